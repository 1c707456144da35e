// Pointer steps on a pet: the arrow on the pet of the step's sub-species, the tutorial pet of the
// step's skin standing where the step puts it while the arrow shows, and what the saves of
// tutorial quests 24 and 26 do to the pet of skin 25.
#include "world/PetGroundFixture.h"

#include "PointerQuestTable.h"
#include "data/PetData.h"
#include "quests/CSNGQuestData.h"
#include "engine/core/Director.h"
#include "petcare/PetcareApi.h"
#include "quests/CurrentQuestInfo.h"

namespace {

using pointerquest::arrow;
using pointerquest::fresh;
using pettest_world::kCatA;
using pettest_world::kCatB;

// Sub-species of the sample's kinds 101 and 102.
constexpr int kSubSpeciesA = 8;
constexpr int kSubSpeciesB = 6;

class ScenarioPointerPetTest : public pettest_world::PetGroundTest {
protected:
    void SetUp() override
    {
        PetGroundTest::SetUp();
        if (HasFatalFailure())
            return;
        appApi().CZQGameLayer.getbInitEnd.link([] { return true; });
        fresh();
    }
    void TearDown() override
    {
        fresh();
        PetGroundTest::TearDown();
    }
    // The step as tutorial quest 14, which the player's record saves (or another quest saved).
    void run(const std::string& step, int quest = 14)
    {
        fresh();
        user->getUserData()->setQIdx_Tuto(quest);
        writeResource(CSNGNew_QuestData::kFile, pointerquest::table(quest, step));
    }
    CurrentQuestInfo* tutorial() const { return CSNGNew_QuestMgr::getInstance()->getCurrentQuestInfo(0); }
};

TEST_F(ScenarioPointerPetTest, TheArrowGoesOnThePetOfTheSubSpecies)
{
    CZQPet* a = mapPet(kCatA, {6, 6}, 301);
    CZQPet* b = mapPet(kCatB, {8, 6}, 302);
    ASSERT_TRUE(a && b);
    run("Target=\"2\" TgType=\"" + std::to_string(kSubSpeciesB) + "\"");
    CZQBaseSprite* marker = arrow();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), b);
    EXPECT_TRUE(marker->isVisible());

    run("Target=\"2\" TgType=\"" + std::to_string(kSubSpeciesA) + "\"");
    marker = arrow();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), a);
}

TEST_F(ScenarioPointerPetTest, TheTutorialPetStandsAtTheStepsPointWhileTheArrowShows)
{
    ASSERT_NE(mapPet(kCatB, {8, 6}, 302), nullptr);
    run("Target=\"2\" TgType=\"" + std::to_string(kSubSpeciesB) + "\" PETIndex=\"" + std::to_string(kCatA) +
        "\" SDPosX=\"300\" SDPosY=\"200\"");
    ASSERT_NE(arrow(), nullptr);
    CZQPet* standIn = tutorial()->getSDPetNode();
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->getParent(), cafe);
    ASSERT_NE(standIn->getPetData(), nullptr);
    EXPECT_EQ(standIn->getPetData()->getKind(), kCatA);
    EXPECT_TRUE(standIn->isVisible());
    const engine::Point shown = cafe->convertToWorldSpace(standIn->getPosition());
    EXPECT_NEAR(shown.x, 300, 0.5);
    EXPECT_NEAR(shown.y, 200, 0.5);
    EXPECT_EQ(CSNGNew_QuestMgr::getInstance()->getSDPet(0, 0), standIn) << "skin 0 gives the pet as it is";

    // No pet of sub-species 9: the arrow stays off the map, and so does the stand-in's show.
    run("Target=\"2\" TgType=\"9\" PETIndex=\"" + std::to_string(kCatA) + "\"");
    ASSERT_NE(arrow(), nullptr);
    ASSERT_NE(tutorial()->getSDPetNode(), nullptr);
    EXPECT_FALSE(tutorial()->getSDPetNode()->isVisible());
}

TEST_F(ScenarioPointerPetTest, AnotherSkinReplacesTheTutorialPet)
{
    run("Target=\"2\" TgType=\"9\"");
    ASSERT_NE(arrow(), nullptr);
    CZQPet* first = CSNGNew_QuestMgr::getInstance()->getSDPet(0, kCatA);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CSNGNew_QuestMgr::getInstance()->getSDPet(0, kCatA), first) << "the same skin keeps the pet";
    CZQPet* second = CSNGNew_QuestMgr::getInstance()->getSDPet(0, kCatB);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getPetData()->getKind(), kCatB);
    EXPECT_EQ(first->getParent(), nullptr) << "the old one left the map";
}

// The completion rule as the game stands reads the pet of the demand's sub-species.
TEST_F(ScenarioPointerPetTest, TheLiveRuleReadsThePetOfTheSubSpecies)
{
    CZQPet* pet = mapPet(kCatA, {6, 6}, 301);
    ASSERT_NE(pet, nullptr);
    const QuestDemandState live = QuestDemandState::live();
    auto met = [&](int demand, int subSpecies) {
        engine::RefPtr<CSNGQuestData> quest(new CSNGQuestData());
        quest->release();
        auto d = std::make_unique<CDemandData>();
        d->setDemandType(static_cast<uint16_t>(demand));
        d->setItemType(static_cast<uint16_t>(subSpecies));
        quest->setDemand(std::move(d));
        return quest->isCompletQuest(false, live);
    };
    EXPECT_TRUE(met(13, kSubSpeciesA)) << "named: the pet is there";
    EXPECT_FALSE(met(13, kSubSpeciesB));
    pet->getPetInfo()->setPetState(0);
    EXPECT_FALSE(met(10, kSubSpeciesA)) << "still hungry";
    pet->getPetInfo()->setPetState(1);
    EXPECT_TRUE(met(10, kSubSpeciesA)) << "fed";
    EXPECT_FALSE(met(20, kSubSpeciesA));
    pet->getPetInfo()->setSleeping(true);
    EXPECT_TRUE(met(20, kSubSpeciesA)) << "asleep";
}

// Tutorial quest 57's first step hides its arrow and shows the errand window's hungry dummy pet;
// another quest's step does neither.
TEST_F(ScenarioPointerPetTest, Quest57sFirstStepShowsTheHungryDummyPet)
{
    int hungry = 0;
    petcareApi().VAZPetErrandEffectWnd.fnDummyPetHungryEffectStart.link([&hungry] { ++hungry; });
    run("Target=\"2\" TgType=\"9\"", 57);
    ASSERT_NE(arrow(), nullptr);
    EXPECT_EQ(hungry, 1);
    EXPECT_EQ(arrow()->getOpacity(), 0);
    run("Target=\"2\" TgType=\"9\"", 56);
    ASSERT_NE(arrow(), nullptr);
    EXPECT_EQ(hungry, 1);
    EXPECT_EQ(arrow()->getOpacity(), 255);
}

// Tutorial quest 28's save first brings the counter to the screen's centre.
TEST_F(ScenarioPointerPetTest, Quest28BringsTheCounterToTheCentre)
{
    CSNGCatInnerObj* counter = put(4, 1, 0, {12, 14}, 5002);
    ASSERT_NE(counter, nullptr);
    settle();
    run("Target=\"2\" TgType=\"9\"", 28);
    ASSERT_EQ(CSNGNew_QuestMgr::getInstance()->getCurrentQuestIndex(0), 28);
    for (int i = 0; i < 60; ++i)
        engine::Director::instance().mainLoop(0.025f);
    const engine::Point at = counter->getParent()->convertToWorldSpace(counter->getPosition());
    EXPECT_NEAR(at.x, 400, 1);
    EXPECT_NEAR(at.y, 240, 1);
}

// The tutorial's saved quests 24 and 26 send the pet of skin 25 on its errand and back hungry.
struct TutorialPetCase {
    int quest;
    int state;
    bool effectsShown;
};

class ScenarioTutorialPetTest : public ScenarioPointerPetTest,
                                public ::testing::WithParamInterface<TutorialPetCase> {};

TEST_P(ScenarioTutorialPetTest, TheSavedQuestSetsThePetOfSkin25)
{
    CZQPet* pet = mapPet(kCatA, {6, 6}, 301);
    CZQPet* other = mapPet(kCatB, {8, 6}, 302);
    ASSERT_TRUE(pet && other);
    engine::RefPtr<PetData> skin(new PetData());
    skin->release();
    skin->setSubSpecies(25);
    pet->setSkinPetData(skin.get());
    pet->getPetInfo()->setPetState(1);
    // Its errand bubble is built and hidden, as while it waits at home.
    pet->SetPetEffect(PET_EFFECT_ERRAND);
    ASSERT_NE(pet->getEffErrand(), nullptr);
    pet->getEffErrand()->setVisible(false);
    if (pet->getEffErrandItem())
        pet->getEffErrandItem()->setVisible(false);
    other->getPetInfo()->setPetState(1);
    run("Target=\"2\" TgType=\"9\"", GetParam().quest);
    ASSERT_EQ(CSNGNew_QuestMgr::getInstance()->getCurrentQuestIndex(0), GetParam().quest);

    CSNGNew_QuestMgr::getInstance()->onSaveAnswer(true);
    EXPECT_EQ(pet->getPetInfo()->getPetState(), GetParam().state);
    EXPECT_EQ(other->getPetInfo()->getPetState(), 1) << "only the pet of skin 25";
    EXPECT_EQ(pet->getEffErrand()->isVisible(), GetParam().effectsShown);
    if (pet->getEffErrandItem()) {
        EXPECT_EQ(pet->getEffErrandItem()->isVisible(), GetParam().effectsShown);
    }
}

INSTANTIATE_TEST_SUITE_P(Quests, ScenarioTutorialPetTest,
                         ::testing::Values(TutorialPetCase{24, 3, true}, TutorialPetCase{26, 0, false}));

} // namespace
