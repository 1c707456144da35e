// The scenario tutorial's staged scenes: the errand (closes at 16 s, the pet's lock lifted and its
// errand marks shown), the hunger motion (closes 4 s after it starts) and the next pet (closes at
// 10.8 s; the same kind again closes at once). While a scene shows, the tutorial NPC and pet are
// hidden; afterwards each has the visibility it had before. The sample kitten 306 is the real pet;
// kind 13 (sub-species 2) is the next pet.
#include "PetInfoFixture.h"

#include "data/CZQSprPacker.h"
#include "guests/CZQGuest.h"
#include "petcare/VAZPetErrandEffectWnd.h"
#include "quests/QuestsApi.h"

namespace petinfotest {
namespace {

using W = VAZPetErrandEffectWnd;

int framesFor(float seconds) { return static_cast<int>(seconds / logintest::kDt + 0.5f); }

constexpr int kNextKind = 13;

class TutorialScenesTest : public PetInfoTest {
protected:
    void SetUp() override
    {
        PetInfoTest::SetUp();
        if (HasFatalFailure())
            return;
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        npc = engine::Node::create();
        pet = engine::Node::create();
        questsApi().CSNGNew_QuestMgr.getSDNpc.link([this](int line, int) { return line == 0 ? npc.get() : nullptr; });
        questsApi().CSNGNew_QuestMgr.getSDPet.link([this](int line, int) { return line == 0 ? pet.get() : nullptr; });
        ASSERT_NE(W::shared(), nullptr);
    }
    void TearDown() override
    {
        npc.reset();
        pet.reset();
        PetInfoTest::TearDown();
    }
    static W* scene() { return W::shared(); }

    engine::RefPtr<engine::Node> npc;
    engine::RefPtr<engine::Node> pet;
};

// The tutorial's actors are hidden during each scene and get back what they had, a hidden NPC
// staying hidden; each scene closes itself at its own time.
TEST_F(TutorialScenesTest, EachSceneHidesTheTutorialActorsAndRestoresThem)
{
    auto& links = petcareApi().VAZPetErrandEffectWnd;
    const struct {
        const char* what;
        int scene;
        float length;
        bool npcShown;
    } cases[] = {
        {"errand, NPC shown", W::kErrand, 16.0f, true},
        {"errand, NPC hidden before", W::kErrand, 16.0f, false},
        {"hunger", W::kHunger, 4.0f, true},
        {"next pet", W::kNextPet, 10.8f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        npc->setVisible(c.npcShown);
        pet->setVisible(true);
        kitten->setSellLock(true);
        if (c.scene == W::kErrand) {
            links.fnErrandEffectShow(true, kitten.get());
        } else if (c.scene == W::kHunger) {
            // As the pet does: prepared, hidden, then started by the scenario step.
            links.fnHungryEffectShow(true, kitten.get());
            links.hide();
            EXPECT_FALSE(links.isVisible());
            links.fnDummyPetHungryEffectStart();
        } else {
            links.fnNextPetShow(true, kNextKind, true);
        }
        frames(1);
        EXPECT_EQ(links.getState(), c.scene);
        EXPECT_FALSE(npc->isVisible());
        EXPECT_FALSE(pet->isVisible());
        ASSERT_NE(scene()->getPetCopy(), nullptr);
        EXPECT_NE(scene()->getPetCopy(), kitten.get()) << "a copy, not the real pet";
        EXPECT_EQ(scene()->getPetCopy()->getParent(), scene()->WndAtIndex(W::kPetStage));
        frames(framesFor(c.length - 0.2f));
        EXPECT_EQ(links.getState(), c.scene) << "still playing just before its end";
        frames(framesFor(0.4f));
        EXPECT_EQ(links.getState(), 0);
        EXPECT_FALSE(links.isVisible());
        EXPECT_EQ(scene()->getPetCopy(), nullptr);
        EXPECT_EQ(scene()->getCustomer(), nullptr);
        EXPECT_EQ(npc->isVisible(), c.npcShown);
        EXPECT_TRUE(pet->isVisible());
        if (c.scene == W::kErrand) {
            EXPECT_FALSE(kitten->getSellLock()) << "the errand's end frees the pet";
        }
    }
}

// The errand stages the pet's copy and a customer; opening it again for the same pet keeps the
// staged copy; the customer is charmed at 6 s.
TEST_F(TutorialScenesTest, TheErrandKeepsTheCopyOfTheSamePet)
{
    auto& links = petcareApi().VAZPetErrandEffectWnd;
    links.fnErrandEffectShow(true, kitten.get());
    frames(1);
    CZQPet* copy = scene()->getPetCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag(), W::kTagPetCopy);
    ASSERT_NE(scene()->getCustomer(), nullptr);
    EXPECT_EQ(scene()->getCustomer()->getParent(), scene()->WndAtIndex(W::kCustomerStage));
    EXPECT_EQ(scene()->getCustomer()->getVipNumber(), 5);
    links.fnErrandEffectShow(true, kitten.get());
    EXPECT_EQ(scene()->getPetCopy(), copy) << "kept, not rebuilt";
    frames(framesFor(6.2f));
    ASSERT_NE(scene()->getCustomer(), nullptr);
    EXPECT_EQ(scene()->getCustomer()->getCurMotion(), 39) << "charmed at 6 s";
    links.fnErrandEffectShow(false, nullptr);
    EXPECT_FALSE(links.isVisible());
    EXPECT_TRUE(npc->isVisible());
}

// The next pet wears its sub-species' default colours; the same kind asked again closes the scene
// at once, and no step of the closed scene comes back.
TEST_F(TutorialScenesTest, TheSameNextPetAgainCloses)
{
    auto& links = petcareApi().VAZPetErrandEffectWnd;
    links.fnNextPetShow(true, kNextKind, true);
    ASSERT_NE(scene()->getPetCopy(), nullptr);
    EXPECT_EQ(scene()->getPetCopy()->getTag(), W::kTagNextPet);
    const PetInfo* look = scene()->getPetCopy()->getPetInfo();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->getSkinKindIndex(), kNextKind);
    EXPECT_EQ(look->getType_1_Color(), 11);
    EXPECT_EQ(look->getType_3_Color(), 11);
    frames(framesFor(2.0f));
    links.fnNextPetShow(true, kNextKind, true);
    EXPECT_FALSE(links.isVisible());
    EXPECT_EQ(links.getState(), 0);
    EXPECT_TRUE(npc->isVisible());
    frames(framesFor(10.0f));
    EXPECT_FALSE(links.isVisible());
    EXPECT_TRUE(npc->isVisible());
}

TEST(TutorialSceneColours, BySubSpecies)
{
    const struct {
        int subSpecies, c1, c2, c3;
    } cases[] = {{2, 11, 11, 11}, {6, 11, 11, 19}, {17, 17, 17, 15}, {26, 12, 12, 12}, {80, 73, 73, 73},
                 {50, 111, 111, 111}, {3, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subSpecies);
        const W::Colours got = W::defaultColours(c.subSpecies);
        EXPECT_EQ(got.c1, c.c1);
        EXPECT_EQ(got.c2, c.c2);
        EXPECT_EQ(got.c3, c.c3);
    }
}

} // namespace
} // namespace petinfotest
