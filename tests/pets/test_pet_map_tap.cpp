// The world view's tap on a pet at touch began, against the pets of a shown manager and the local
// game server: which bubble or body was hit and what it starts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PetServerFixture.h"
#include "data/CZQObjectData.h"
#include "engine/input/Touch.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGStorageMgr.h"
#include "ui/UiApi.h"

namespace {

using pettest::PetServerTest;
using pettest::rslt;

class PetMapTapTest : public PetServerTest {
protected:
    void SetUp() override
    {
        PetServerTest::SetUp();
        if (HasFatalFailure())
            return;
        // The wait gauge's sprites.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        manager = std::make_shared<CZQPetMgr>(view);
        view->setPetMgr(manager);
        ASSERT_EQ(CZQPetMgr::shown(), manager.get());
        view->setInputLock(false);
        uiApi().CZQWndControler.CheckLake_At_OneObj.link(
            [this](engine::Node* target, ObjData*, int count, int) { shortages.push_back({target, count}); });
    }

    void TearDown() override
    {
        if (view)
            view->setPetMgr(nullptr);
        manager.reset();
        PetServerTest::TearDown();
    }

    CZQPet* filed(int kind, engine::Point tile, int index)
    {
        CZQPet* pet = placePet(kind, tile, index);
        if (pet)
            manager->AddObject(pet);
        return pet;
    }

    // A tap at a point of the view's space, handed to the view as the touch began.
    bool tapAt(engine::Point inView)
    {
        const engine::Point world = view->convertToWorldSpace(inView);
        engine::Touch touch(0, engine::Director::instance().convertToUI(world));
        return view->SetSelectTouchPet(&touch);
    }
    // The middle of the points the pet's icon test takes; nullopt without a shown icon.
    static std::optional<engine::Point> iconPoint(CZQPet* pet)
    {
        float sx = 0, sy = 0;
        int n = 0;
        const engine::Point at = pet->getPosition();
        for (float dy = 0; dy <= 600; dy += 4)
            for (float dx = -300; dx <= 300; dx += 4)
                if (pet->IsTouchIcon(at + engine::Point(dx, dy)))
                    sx += at.x + dx, sy += at.y + dy, ++n;
        if (n == 0)
            return std::nullopt;
        return engine::Point(sx / static_cast<float>(n), sy / static_cast<float>(n));
    }
    bool tapIcon(CZQPet* pet)
    {
        const std::optional<engine::Point> at = iconPoint(pet);
        EXPECT_TRUE(at.has_value()) << "the pet shows an icon";
        return at && tapAt(*at);
    }

    // The care icon a due baby-care step shows.
    static void showCareIcon(CZQPet* pet)
    {
        if (!pet->getEffCare())
            pet->SetPetEffect(PET_EFFECT_CARE);
        if (pet->getEffCare())
            pet->getEffCare()->setVisible(true);
    }

    std::shared_ptr<CZQPetMgr> manager;
    std::vector<std::pair<engine::Node*, int>> shortages;
};

TEST_F(PetMapTapTest, TheFavourMarkAsksForCareBehindTheWaitGauge)
{
    // A record with a friend's favour shows the favour icon from its build on.
    engine::RefPtr<PetInfo> favoured(new PetInfo());
    favoured->release();
    favoured->setIndex(303);
    favoured->setKind(pettest::kCatB);
    favoured->setLevel(3);
    favoured->setPetState(2);
    favoured->setUserName("Nabi");
    favoured->setFavorId(5);
    favoured->setMapPos({13, 14});
    CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(pettest::kCatB, favoured.get());
    ASSERT_NE(pet, nullptr);
    view->addChild(pet);
    pet->setPosition(petPosition(pet, {13, 14}));
    manager->AddObject(pet);
    ASSERT_TRUE(pet->getEffFavor() && pet->getEffFavor()->isVisible());
    server.setAnswer("pet/care_pet", rslt("1", "<PetCareInfo CareKind=\"1\" PetLevel=\"5\"/>"));

    EXPECT_TRUE(tapIcon(pet));
    EXPECT_FALSE(pet->getEffFavor()->isVisible());
    EXPECT_TRUE(pet->getPetInfo()->getCare());
    EXPECT_NE(pet->getChildByTag(CZQPet::kTagWaitGauge2), nullptr) << "the care waits behind the gauge";
    EXPECT_EQ(sent("pet/care_pet"), 0u);
    ASSERT_TRUE(answeredNext("pet/care_pet"));
    EXPECT_EQ(pet->getChildByTag(CZQPet::kTagWaitGauge2), nullptr) << "the answer takes the gauge down";
}

TEST_F(PetMapTapTest, ATalkBubbleTapAsksForTheTalkReward)
{
    CZQPet* pet = filed(pettest::kCatA, {6, 9}, 301);
    ASSERT_NE(pet, nullptr);
    server.setAnswer("pet/reward_bubble_for_pet", rslt("1", "<RBFP RT=\"G\" CNT=\"5\" CT=\"60\"/>"));
    pet->fnPetTalkSetting("Hello", 1);
    EXPECT_TRUE(tapIcon(pet));
    EXPECT_EQ(pet->getPetTalkState(), PET_TALK_REWARD);
    EXPECT_TRUE(answeredNext("pet/reward_bubble_for_pet"));
}

TEST_F(PetMapTapTest, ABabyFedAtStepOneUsesMilkFromStorageOrAsksForIt)
{
    CZQPet* baby = filed(pettest::kDogA, {12, 8}, 302);
    ASSERT_NE(baby, nullptr);
    PetInfo* info = baby->getPetInfo();
    info->setLevel(0);
    info->setPetState(5);
    info->setSubCareState(1);
    info->setStart_BabyTime(1600000000);
    showCareIcon(baby);
    ASSERT_TRUE(baby->getEffCare() && baby->getEffCare()->isVisible());
    ObjData* milk = CZQObjectData::_sm_SharedGameObjData->FindObjData(9, 2);
    ASSERT_NE(milk, nullptr);

    // Without milk the shortage popup asks for one and nothing is sent.
    EXPECT_TRUE(tapIcon(baby));
    ASSERT_EQ(shortages.size(), 1u);
    EXPECT_EQ(shortages[0].first, baby);
    EXPECT_EQ(shortages[0].second, 1);
    EXPECT_EQ(info->getStart_BabyTime(), 0) << "the tap clears the care's start";
    frames(10);
    EXPECT_EQ(sent("pet/care_baby_pet"), 0u);

    // With milk in storage the care step is asked for; a refused care keeps the milk.
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(milk, 2, false);
    server.setAnswer("pet/care_baby_pet", rslt("-1"));
    info->setSubCareState(1);
    showCareIcon(baby);
    EXPECT_TRUE(tapIcon(baby));
    EXPECT_TRUE(answeredNext("pet/care_baby_pet"));
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(milk), 2);

    // The one that succeeds takes one, when its answer comes.
    server.setAnswer("pet/care_baby_pet", rslt("1", "<CareBabyPet Rst=\"011\" PLy=\"3\" PHp=\"40\" UT=\"{{timestamp}}\"/>"));
    info->setSubCareState(1);
    showCareIcon(baby);
    EXPECT_TRUE(tapIcon(baby));
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(milk), 2) << "not before the answer";
    EXPECT_TRUE(answeredNext("pet/care_baby_pet"));
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(milk), 1);
}

TEST_F(PetMapTapTest, ABodyTapTakesThePetUpUnlessTheViewHoldsTaps)
{
    CZQPet* pet = filed(pettest::kCatA, {6, 9}, 301);
    ASSERT_NE(pet, nullptr);
    // A point of the body: the pet's own hit test decides.
    std::optional<engine::Point> body;
    const engine::Point at = pet->getPosition();
    for (float dy = -50; dy <= 200 && !body; dy += 4)
        for (float dx = -100; dx <= 100 && !body; dx += 4)
            if (pet->IsTouch(at + engine::Point(dx, dy)))
                body = at + engine::Point(dx + 2, dy + 2);
    ASSERT_TRUE(body.has_value());

    struct Case {
        const char* name;
        bool inputLock;
        bool redesign;
        bool used;
        int carried;
    };
    const Case cases[] = {
        {"a plain tap carries the pet", false, false, true, 301},
        {"while input is held the tap is swallowed", true, false, true, 0},
        {"in redesign pets take no taps", false, true, false, 0},
    };
    for (const Case& c : cases) {
        view->setTouchedPetIndex(0);
        view->setInputLock(c.inputLock);
        view->setReDesignFlag(c.redesign);
        EXPECT_EQ(tapAt(*body), c.used) << c.name;
        EXPECT_EQ(view->getTouchedPetIndex(), c.carried) << c.name;
    }
    view->setReDesignFlag(false);
    EXPECT_FALSE(tapAt(at + engine::Point(400, 400))) << "a tap beside every pet is not used";
}

} // namespace
