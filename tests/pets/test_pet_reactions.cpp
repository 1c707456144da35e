// The pet's reactions and the timed parts of its map tick: the resting motion, care, feeding and
// baby-care animations, the sofa action, parent changes, the stat bonus, the pet-toy play time,
// stage motions, matching with a guest, the rare change, the speedy run and the welcome's guest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PetStatesFixture.h"
#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeLayers.h"
#include "engine/render/LabelTTF.h"
#include "guests/GuestsApi.h"
#include "net/CZQTimer.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"
#include "player/CSNGRareItemDrop.h"
#include "quests/QuestsApi.h"
#include "ui/ZQSeverLodingBar.h"

namespace {

using pettest::kDt;
using pettest::PetStageTest;

// Drives single pets through their reactions and checks the state, motion, icons, child nodes and
// record fields that come out. A test puts a pet on the view, sets its record by hand, then calls
// one reaction directly or lets ticks and frames run so that delayed steps come in their own
// order. Other modules are reached through api links, which tests fill with lambdas that supply an
// answer or count the calls. Those links and the shown map outlive a test, so they are set up and
// taken down around each one.
constexpr int kCatA = 101;
constexpr int kCatB = 102;
constexpr int kDogA = 201;  // baby time 3600 in 3 steps: 1200 s a step

// Adds to the stage fixture a shown map, a known server time and the removal of the links. Tests
// that need cafe objects load them on their own, so a test that does not do so runs on a map
// without a counter or door.
class ReactionTest : public PetStageTest {
protected:
    // A failed ASSERT in the base SetUp only leaves that function, so the check after the call is
    // what keeps the rest from running on a half-built fixture.
    void SetUp() override
    {
        PetStageTest::SetUp();
        if (HasFatalFailure())
            return;
        CSNGBaseMapMgr::setShown(own.get());
        now = testsupport::kServedClock;
        // The timer and the member get the same value, so a start time written as now - 1300 is
        // exactly 1300 s old to the code that reads the server clock.
        CZQTimer::getShareLocalizaion()->ServerTime = now;
    }
    // The linked lambdas hold references to locals of the test body, which are gone by the time
    // this runs. They are unlinked before the base class takes the scene apart, so nothing that
    // happens during that teardown can call into them.
    void TearDown() override
    {
        guestsApi().unlinkAll();
        petcareApi().unlinkAll();
        questsApi().unlinkAll();
        cafeApi().CSNGCatInnerObjMgr.getAttractionObj.unlink();
        appApi().CZQGameLayer.getisFriendMap.unlink();
        petsApi().unlinkAll();
        CSNGRareItemDrop::destroyInstance();
        // The shown map is a plain pointer to the fixture's own map, so it is cleared before the
        // base class has its turn.
        CSNGBaseMapMgr::setShown(nullptr);
        PetStageTest::TearDown();
    }

    // The flag is captured by value, so the link stays valid after the call and a test can switch
    // the answer back and forth.
    void friendMap(bool on)
    {
        appApi().CZQGameLayer.getisFriendMap.link([on] { return on; });
    }

    // A baby of the dog kind (level 0 when built) on a free tile.
    CZQPet* baby()
    {
        // The new record starts with one reference and the RefPtr adds its own; the release leaves
        // the RefPtr as the only local holder. When the function returns, the record lives on
        // through the pet.
        engine::RefPtr<PetInfo> record(new PetInfo());
        record->release();
        record->setIndex(302);
        record->setKind(kDogA);
        record->setLevel(0);
        record->setUserName("pup");
        record->setMapPos({6, 6});
        CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(kDogA, record.get());
        if (!pet)
            return nullptr;
        view->addChild(pet);
        view->InsertZNode(pet, {6, 6}, {1, 1}, false, 0, 2, false);
        pet->setPosition(petPosition(pet, {6, 6}));
        return pet;
    }

    // Server time at the start of a test, in seconds; the time tests express their start times as
    // offsets from it.
    uint32_t now = 0;
};

// Resting means motion 42, entered through PET_FS_CHANGEMOTION. A pet that may not rest must keep
// both its stop state and the motion it had.
TEST_F(ReactionTest, TheStateControllerSendsOnlyAFreeIdlePetToItsRestingMotion)
{
    struct Case {
        const char* what;
        bool friendMap;
        bool sellLock;
        int stage;
        unsigned short motion;
        int cuteNpc;
        int petState;
        bool rests;
    };
    // The first row meets every condition, and the later ones break it in one field. The exception
    // is the second row, which has two changes: the lock alone forbids resting, but a stage id of
    // 4 beside it allows resting again.
    const Case cases[] = {
        {"idle pet", false, false, 0, 1, 0, 0, true},
        {"locked but on a stage", false, true, 4, 1, 0, 0, true},
        {"locked", false, true, 0, 1, 0, 0, false},
        {"friend's map", true, false, 0, 1, 0, 0, false},
        {"leaving", false, false, 0, 12, 0, 0, false},
        {"with a cute guest", false, false, 0, 1, 2, 0, false},
        {"other pet state", false, false, 0, 1, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        friendMap(c.friendMap);
        CZQPet* pet = placePet(kCatA, {5, 5});
        ASSERT_NE(pet, nullptr);
        // The state goes first and the motion second, so that the row's motion is the one the
        // controller finds, whatever entering the state does to it.
        change(pet, PET_FS_STOP);
        pet->ChangeMotion(c.motion);
        pet->setSellLock(c.sellLock);
        pet->getPetInfo()->setStageObjId(c.stage);
        pet->setCuteNpcIndex(static_cast<int8_t>(c.cuteNpc));
        pet->getPetInfo()->setPetState(static_cast<uint8_t>(c.petState));
        pet->StateController(0.025f);
        EXPECT_EQ(stateOf(pet), c.rests ? PET_FS_CHANGEMOTION : PET_FS_STOP);
        EXPECT_EQ(pet->getCurMotion(), c.rests ? 42 : c.motion);
        // The next row places its pet on the same tile, so this one has to leave first.
        pet->removeFromParentAndCleanup(true);
    }

    // Already resting: left alone.
    friendMap(false);
    CZQPet* pet = placePet(kCatA, {5, 5});
    change(pet, PET_FS_STOP);
    pet->ChangeMotion(42);
    pet->StateController(0.025f);
    // The motion is 42 with or without a second change, so only the state can tell that the
    // controller did not start it over.
    EXPECT_EQ(stateOf(pet), PET_FS_STOP);
}

// A care step is due once more than 1200 s have passed since the start time, whatever step it is:
// the second and third steps also come at 1300 s. The done flags then choose the step, in the
// order 3, 4, 1, and 6 when all three are set.
TEST_F(ReactionTest, BabyCareFollowsTheServerClockAndTheStepFlags)
{
    struct Case {
        const char* what;
        int64_t startOffset;  // Start_BabyTime - now
        std::vector<bool> flags;
        uint32_t duration;
        int subCare;
        bool careIcon;
        int iconFrame;
    };
    // In the fourth row only the first three flags matter: one of them is set, so the result
    // equals the second step's, and the fourth flag adds nothing. At exactly 1200 s no step is due
    // yet. A start 500 s ahead gives a duration of 0, where an unsigned difference would have
    // become 4294966796.
    const Case cases[] = {
        {"step time passed", -1300, {}, 1300, 3, true, 2},
        {"second step", -1300, {true}, 1300, 4, true, 1},
        {"third step", -1300, {true, true}, 1300, 1, true, 0},
        {"flags past the steps", -1300, {true, false, false, true}, 1300, 4, true, 1},
        {"all done", -1300, {true, true, true}, 1300, 6, false, -1},
        {"step time not passed", -100, {}, 100, 0, false, -1},
        {"exactly one step", -1200, {}, 1200, 0, false, -1},
        {"start in the future", 500, {}, 0, 0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZQPet* pet = baby();
        ASSERT_NE(pet, nullptr);
        // The helper sets only level 0; pet state 5 comes from building the pet, and baby care
        // depends on it.
        ASSERT_EQ(pet->getPetInfo()->getPetState(), 5);
        ASSERT_FLOAT_EQ(pet->getBabyCareStep(), 1200.0f);
        PetInfo* info = pet->getPetInfo();
        // The offset is a 64-bit value, so the sum is signed and a negative offset cannot wrap
        // before the cast.
        info->setStart_BabyTime(static_cast<int32_t>(now + c.startOffset));
        info->setIsCares(c.flags);
        // 77 is no row's expected duration, so a tick that left the field alone would be noticed.
        info->setDuration_BabyTime(77);
        // Hidden beforehand, so that an icon seen after the tick was shown by that tick.
        if (pet->getEffCare())
            pet->getEffCare()->setVisible(false);
        pet->tick(kDt);
        EXPECT_EQ(info->getDuration_BabyTime(), c.duration);
        EXPECT_EQ(info->getSubCareState(), c.subCare);
        ASSERT_NE(pet->getEffCare(), nullptr);
        EXPECT_EQ(pet->getEffCare()->isVisible(), c.careIcon);
        // A frame of -1 marks the rows without an icon, where the current frame has no meaning.
        if (c.iconFrame >= 0) {
            EXPECT_EQ(pet->getEffCare()->getCurFrame(), static_cast<unsigned>(c.iconFrame));
        }
        // Steps 3 and 4 also put the pet into motion 24. The other outcomes are left unchecked
        // here.
        if (c.subCare == 3 || c.subCare == 4) {
            EXPECT_EQ(stateOf(pet), PET_FS_CHANGEMOTION);
            EXPECT_EQ(pet->getCurMotion(), 24);
        }
        EXPECT_EQ(pet->getEffCareAni() != nullptr, c.subCare == 3) << "the fly animation only for the first step";
        if (c.subCare == 6) {
            ASSERT_NE(pet->getBabyEffect(), nullptr);
            EXPECT_TRUE(pet->getBabyEffect()->isVisible());
        }
        pet->removeFromParentAndCleanup(true);
    }
}

// Calls setBaby_Care with the elapsed seconds directly, which leaves out the clock; 1300 leads to
// the same step 3 that a start 1300 s ago gives under tick.
TEST_F(ReactionTest, BabyCareReturnsEarlyForGrownPetsAndKindsWithoutSteps)
{
    CZQPet* pet = baby();
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();

    // A grown pet keeps its duration.
    info->setLevel(1);
    info->setPetState(0);
    info->setDuration_BabyTime(77);
    // 5000 s is far past the 1200 s of a step, so only the pet being grown can keep the 77 in
    // place.
    pet->setBaby_Care(5000);
    EXPECT_EQ(info->getDuration_BabyTime(), 77u);

    // A kind without steps stores the time and asks for nothing.
    info->setLevel(0);
    info->setPetState(5);
    // A row with the same kind but no care steps takes the place of the pet's own. The duration
    // must still be stored, because that happens before steps are considered or apart from them.
    engine::RefPtr<PetData> stepless(new PetData());
    stepless->release();
    stepless->setKind(kDogA);
    stepless->setNumber(0);
    // Kept so that the last part runs with the three-step row again; it is put back while the
    // local row is still alive.
    PetData* kindRow = pet->getPetData();
    pet->setPetData(stepless.get());
    info->setSubCareState(0);
    pet->setBaby_Care(5000);
    EXPECT_EQ(info->getDuration_BabyTime(), 5000u);
    EXPECT_EQ(info->getSubCareState(), 0);
    pet->setPetData(kindRow);

    // The care that leaves the step time behind returns the pet to standing.
    info->setIsCares({});
    pet->setBaby_Care(1300);
    ASSERT_EQ(info->getSubCareState(), 3);
    // The elapsed time drops from 1300 to 10, as it does when the start time is renewed. The
    // pending step, its animation and its icon must all go, and the pet returns to motion 1.
    pet->setBaby_Care(10);
    EXPECT_EQ(info->getSubCareState(), 0);
    EXPECT_EQ(pet->getCurMotion(), 1);
    EXPECT_EQ(pet->getEffCareAni(), nullptr);
    EXPECT_FALSE(pet->getEffCare()->isVisible());
}

// The timer gathers the tick times and acts only when it is above 20, then starts again from 0.
TEST_F(ReactionTest, TheStageMotionChangesOnlyOnceTwentySecondsArePast)
{
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    info->setStageObjId(9);
    // The timer needs a pet state other than 0 as well as a stage id, as the last part shows.
    info->setPetState(2);
    change(pet, PET_FS_STOP);
    // 10 and 20 are exact as floats, so two ticks land precisely on the limit, and the extra 0.01
    // s is what crosses it.
    pet->tick(10.0f);
    pet->tick(10.0f);
    EXPECT_FLOAT_EQ(pet->getStageMotionTimer(), 20.0f) << "20 s is not past";
    pet->tick(0.01f);
    EXPECT_FLOAT_EQ(pet->getStageMotionTimer(), 0.0f);
    // The motion is picked from this set and the choice is not fixed, so the test asks only for
    // membership.
    const std::vector<unsigned short> stage{13, 14, 15, 35, 24};
    EXPECT_NE(std::find(stage.begin(), stage.end(), pet->getCurMotion()), stage.end());
    EXPECT_TRUE(pet->getSellLock()) << "a pet on a stage is locked";

    // Pet state 0 keeps no stage timer.
    info->setPetState(0);
    pet->tick(25.0f);
    EXPECT_FLOAT_EQ(pet->getStageMotionTimer(), 0.0f);
}

// Start_PetToy is read as the moment the play ends: the time left is that value minus the server
// time, and never below 0. With the value 40 s in the past the result is 0, not a huge number from
// an unsigned subtraction.
TEST_F(ReactionTest, ThePetToyPlayTimeIsTheSignedTimeLeftAndNeverWraps)
{
    struct Case {
        int64_t startOffset;
        int32_t during;
    };
    for (const Case& c : {Case{40, 40}, Case{0, 0}, Case{-40, 0}}) {
        SCOPED_TRACE(c.startOffset);
        CZQPet* pet = placePet(kCatA, {5, 5});
        ASSERT_NE(pet, nullptr);
        pet->setPettoyUsing(true);
        pet->getPetInfo()->setStart_PetToy(static_cast<int32_t>(now + c.startOffset));
        pet->tick(kDt);
        EXPECT_EQ(pet->getPetToyPlayTime_During(), c.during);
        // The name label is optional, but where a pet has one it stays hidden while the toy is in
        // use.
        if (pet->getPetNameLabel()) {
            EXPECT_FALSE(pet->getPetNameLabel()->isVisible());
        }
        pet->removeFromParentAndCleanup(true);
    }
}

// The sub-care and care states together choose the motion, and unknown pairs fall back to motion
// 1. Whatever the pair, the pet is locked, its record is marked as cared for and the icon goes.
TEST_F(ReactionTest, OneCareAnimationPlaysTheMotionOfItsCareStep)
{
    struct Case {
        const char* what;
        int sub;
        int care;
        int stage;
        unsigned short motion;
        bool overlay;
    };
    // The overlay column tells whether an extra care animation is laid over the pet, which only
    // sleep and bath have. A stage id does not alter the play motion.
    const Case cases[] = {
        {"play", 1, 2, 0, 13, false},
        {"play on a stage", 1, 2, 3, 13, false},
        {"sleep", 4, 1, 0, 15, true},  // the first idle motion
        {"bath", 3, 1, 0, 23, true},
        {"anything else", 2, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZQPet* pet = placePet(kCatA, {5, 5});
        ASSERT_NE(pet, nullptr);
        change(pet, PET_FS_STOP);
        // Motion 0 is expected by no row, so even the fallback to motion 1 shows up as a change.
        pet->ChangeMotion(0);
        // The icon has to exist and be visible first, or its being hidden afterwards would prove
        // nothing.
        pet->SetPetEffect(PET_EFFECT_CARE);
        pet->getEffCare()->setVisible(true);
        PetInfo* info = pet->getPetInfo();
        info->setSubCareState(static_cast<uint8_t>(c.sub));
        info->setCareState(static_cast<uint8_t>(c.care));
        info->setStageObjId(c.stage);
        pet->PlayOnesCareAni();
        EXPECT_EQ(stateOf(pet), PET_FS_CHANGEMOTION);
        EXPECT_EQ(pet->getCurMotion(), c.motion);
        EXPECT_TRUE(info->getCare());
        EXPECT_TRUE(pet->getSellLock());
        EXPECT_FALSE(pet->getEffCare()->isVisible());
        EXPECT_EQ(pet->getEffCareAni() != nullptr, c.overlay);
        pet->removeFromParentAndCleanup(true);
    }
}

// Feeding acts on the record at once, while the food sprite lives on for two rounds of its
// animation. Its end is also the moment that lets the errand window continue.
TEST_F(ReactionTest, FeedingFillsTheHealthAndTheFoodGoesAfterTwoRounds)
{
    // A hide call adds 1 and a show call adds 100, so a final 2 means one hide for each of the two
    // feedings and no show at all.
    int continued = 0;
    auto& errandWnd = petcareApi().VAZPetErrandEffectWnd;
    // The errand window is made to look open and in state 3, the situation in which a feeding has
    // an errand to carry on.
    errandWnd.isVisible.link([] { return true; });
    errandWnd.getState.link([] { return 3; });
    errandWnd.fnErrandEffectShow.link([&continued](bool show, engine::Node*) { continued += show ? 100 : 1; });

    for (uint8_t direction : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(direction);
        CZQPet* pet = placePet(kCatA, {5, 5});
        ASSERT_NE(pet, nullptr);
        change(pet, PET_FS_STOP);
        pet->setDirection(direction);
        PetInfo* info = pet->getPetInfo();
        info->setHP_Current(1);
        info->setCute(true);
        pet->StartFoodAnimation();
        EXPECT_EQ(pet->getCurMotion(), 13);
        // Without this the next check could pass on a pet whose full health is 1 anyway.
        EXPECT_GT(info->getHP_Max(), 1);
        EXPECT_EQ(info->getHP_Current(), info->getHP_Max());
        EXPECT_FALSE(info->getCute());
        CZQBaseSprite* food = pet->getfood_effect();
        ASSERT_NE(food, nullptr);
        EXPECT_EQ(food->getParent(), pet);
        // The food lies in front of the pet, so its side follows the direction: 40 to the right
        // and flipped for direction 1, 40 to the left and unflipped for direction 2.
        EXPECT_EQ(food->isFlipX(), direction == 1);
        EXPECT_FLOAT_EQ(food->getPositionX(), direction == 1 ? 40.0f : -40.0f);
        // Two rounds of the animation, with 0.1 s to spare for the frame in which it is removed.
        seconds(2 * food->getAniFrameTotalTime() + 0.1f);
        EXPECT_EQ(pet->getfood_effect(), nullptr);
        pet->removeFromParentAndCleanup(true);
    }
    EXPECT_EQ(continued, 2) << "the errand window goes on after each feeding";
}

// Waking depends on the motion the pet is in, while the sleep link takes the care animation away
// directly after it was started.
TEST_F(ReactionTest, SleepAndWakeUpThroughTheLinks)
{
    // Fills the pet links with the real functions, so the calls below run the pet's own code
    // rather than a lambda.
    installTickLinks(petsApi());
    auto& links = petsApi().CZQPet;
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    change(pet, PET_FS_STOP);
    pet->getPetInfo()->setSubCareState(4);
    pet->getPetInfo()->setCareState(1);
    pet->PlayOnesCareAni();
    ASSERT_NE(pet->getEffCareAni(), nullptr);
    pet->getPetInfo()->setSleeping(true);

    // PlayOnesCareAni left the pet in motion 15, the first idle motion, and waking takes effect
    // only from motion 24. The animation must therefore survive this call.
    links.EffectPetWakeUp(pet);  // not in the sleeping motion
    EXPECT_NE(pet->getEffCareAni(), nullptr);
    pet->ChangeMotion(24);
    links.EffectPetWakeUp(pet);
    EXPECT_EQ(pet->getEffCareAni(), nullptr);
    EXPECT_FALSE(pet->getPetInfo()->getSleeping());

    // The sub-care and care states are still 4 and 1, so the same sleep animation comes back for
    // the sleep link to remove.
    pet->PlayOnesCareAni();
    ASSERT_NE(pet->getEffCareAni(), nullptr);
    links.EffectPetSleep(pet);
    EXPECT_EQ(pet->getEffCareAni(), nullptr);
}

// The quest report needs only a toy index; the drop needs in addition a toy that still stands in
// the cafe and at least one match.
TEST_F(ReactionTest, ThePetToyRewardReportsTheQuestAndDropsForMatches)
{
    installTickLinks(petsApi());
    std::vector<int> demands;
    // Each demand is recorded, as loading or other code may report some too, and only those with
    // value 14 are counted.
    questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([&demands](int d) { demands.push_back(d); });
    loadSampleCafe();
    serveAndRead(R"(<OBI OID="88" X="12" Y="12" T="2" S="1" F="0" COID="-1" />)");
    loadAll();
    ASSERT_NE(cafe_layers::shown(0), nullptr);
    ASSERT_NE(cafe_layers::shown(0)->getInnerObj_atId(88), nullptr);
    // Leaves one entry waiting in the drop queue; whether it is still there tells whether a reward
    // dropped it.
    CSNGRareItemDrop::getInstance()->setRareItems(2, 1, 0);
    ASSERT_EQ(CSNGRareItemDrop::getInstance()->getQueue().size(), 1u);

    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    // A new record has no toy index, so nothing is reported. This call goes through the link and
    // the later ones use the method, which is the same reward.
    petsApi().CZQPet.RewardPetToy(pet);  // no toy
    EXPECT_EQ(std::count(demands.begin(), demands.end(), 14), 0);

    info->setPetToy_Index(99);  // a toy that is gone
    info->setPetToy_Match_Count(2);
    // Object 99 is not on the map: the quest still counts, but with no toy to drop from the entry
    // stays queued despite two matches.
    pet->RewardPetToy();
    EXPECT_EQ(std::count(demands.begin(), demands.end(), 14), 1);
    EXPECT_EQ(CSNGRareItemDrop::getInstance()->getQueue().size(), 1u);

    info->setPetToy_Index(88);
    info->setPetToy_Match_Count(0);
    pet->RewardPetToy();
    EXPECT_EQ(CSNGRareItemDrop::getInstance()->getQueue().size(), 1u) << "no matches, no drop";
    info->setPetToy_Match_Count(2);
    pet->RewardPetToy();
    // Three reports by now: the missing toy, the toy without matches and the toy with two matches.
    EXPECT_EQ(std::count(demands.begin(), demands.end(), 14), 3);
    EXPECT_TRUE(CSNGRareItemDrop::getInstance()->getQueue().empty());
}

// The action turns the stage id into a come-back record that remembers the sofa. While that record
// exists no other action starts, so the remembered sofa cannot be overwritten.
TEST_F(ReactionTest, TheSofaActionIsMadeOnceAndLiftsThePetOffItsSofa)
{
    loadSampleCafe();
    serveAndRead(R"(<OBI OID="91" X="12" Y="12" T="2" S="1" F="0" COID="-1" />)");
    loadAll();
    CSNGCatInnerObj* sofa = cafe_layers::shown(0)->getInnerObj_atId(91);
    ASSERT_NE(sofa, nullptr);
    ASSERT_NE(sofa->getObjData(), nullptr);
    // A toy row without a charge time is a sofa (this fixture's own table).
    sofa->getObjData()->setChargeTime(0);

    CZQPet* pet = placePet(kCatA, {12, 12});
    ASSERT_NE(pet, nullptr);
    change(pet, PET_FS_STOP);
    PetInfo* info = pet->getPetInfo();
    info->setStageObjId(91);
    pet->setPickup(true);
    const float y = pet->getPositionY();
    // With true the pet is also moved: 60 down from where it was, no longer picked up, off its
    // stage and in standby.
    EXPECT_TRUE(pet->fnPetSofaActionPlay(true));
    ASSERT_NE(pet->getComeBackPetSofa(), nullptr);
    EXPECT_EQ(pet->getComeBackPetSofa()->sofaId, 91);
    EXPECT_EQ(pet->getComeBackPetSofa()->state, 1);
    EXPECT_EQ(info->getStageObjId(), 0);
    EXPECT_FLOAT_EQ(pet->getPositionY(), y - 60);
    EXPECT_FALSE(pet->getPickup());
    EXPECT_EQ(stateOf(pet), PET_FS_STANDBY);

    // A pending return blocks the next action.
    info->setStageObjId(91);
    EXPECT_FALSE(pet->fnPetSofaActionPlay(true));
    // The refused call must leave the record untouched; a second action would have cleared the id
    // to 0 as the first one did.
    EXPECT_EQ(info->getStageObjId(), 91);

    // Without moving, only the record is made.
    CZQPet* other = placePet(kCatA, {3, 3}, 305);
    change(other, PET_FS_STOP);
    other->getPetInfo()->setStageObjId(91);
    const engine::Point at = other->getPosition();
    EXPECT_TRUE(other->fnPetSofaActionPlay(false));
    EXPECT_EQ(other->getPosition(), at);
    EXPECT_EQ(stateOf(other), PET_FS_STOP);
    EXPECT_EQ(other->getComeBackPetSofa()->sofaId, 91);
}

// The first real change saves z-order, tag and position; a later change with -1 for z-order and
// tag brings them back.
TEST_F(ReactionTest, ChangingParentSavesAndRestoresThePlace)
{
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    // The pet leaves one parent before it joins the next, and this hold keeps it alive whatever
    // the parents release.
    engine::RefPtr<CZQPet> hold(pet);
    view->reorderChild(pet, 3);
    pet->setTag(7);
    pet->setPosition({11, 22});
    engine::Node* leave = engine::Node::create();
    // A child with this tag goes away on a real change, so its presence afterwards tells a change
    // from a call that did nothing.
    pet->addChild(leave, 0, CZQPet::kTagParentLeave);
    engine::Node* window = engine::Node::create();
    scene->addChild(window);

    pet->fnChangeParent(nullptr, 5, 9);
    pet->fnChangeParent(view, 5, 9);
    EXPECT_EQ(pet->getParent(), view) << "null or the same parent: nothing";
    EXPECT_NE(pet->getChildByTag(CZQPet::kTagParentLeave), nullptr);

    pet->fnChangeParent(window, 5, 9);
    EXPECT_EQ(pet->getParent(), window);
    EXPECT_EQ(pet->getZOrder(), 5);
    EXPECT_EQ(pet->getTag(), 9);
    EXPECT_EQ(pet->getChildByTag(CZQPet::kTagParentLeave), nullptr);

    // A position inside the window that must not follow the pet home; the saved (11, 22) has to
    // win.
    pet->setPosition({50, 60});
    pet->fnChangeParent(view, -1, -1);
    EXPECT_EQ(pet->getParent(), view);
    EXPECT_EQ(pet->getZOrder(), 3);
    EXPECT_EQ(pet->getTag(), 7);
    // The outer parentheses keep the comma inside the braces from being read as another macro
    // argument.
    EXPECT_EQ(pet->getPosition(), (engine::Point{11, 22}));
}

// The bonus comes from the level of the asked stat and is 0 for levels of 0 or below. Costumes are
// counted by slots that are not 0.
TEST_F(ReactionTest, TheStatBonusAndTheWornCostumes)
{
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    PetInfo* info = pet->getPetInfo();
    struct Case {
        CZQPet::ePET_SKILL stat;
        int level;
        int bonus;
    };
    const Case cases[] = {
        {CZQPet::PET_SKILL_SKILL, 7, 2}, {CZQPet::PET_SKILL_GRACE, 9, 1}, {CZQPet::PET_SKILL_CHARM, 5, 60},
        {CZQPet::PET_SKILL_SKILL, 0, 0}, {CZQPet::PET_SKILL_GRACE, 0, 0}, {CZQPet::PET_SKILL_CHARM, 0, 0},
        {CZQPet::PET_SKILL_CHARM, -4, 0},
    };
    for (const Case& c : cases) {
        // All three levels get the same value, so the difference between rows comes from the stat
        // that is asked for.
        info->setSkill_Level(c.level);
        info->setGrace_Level(c.level);
        info->setCharming_Level(c.level);
        EXPECT_EQ(pet->fnGetCalculAddDetail(c.stat), c.bonus) << c.stat << " at level " << c.level;
    }
    EXPECT_EQ(pet->fnGetCalculAddDetail(static_cast<CZQPet::ePET_SKILL>(3)), 0);

    EXPECT_EQ(pet->getWearCosCount(), 0);
    // Five slots of which two are empty, hence a count of 3.
    info->wornCostumes() = {4, 0, 9, 0, 2};
    EXPECT_EQ(pet->getWearCosCount(), 3);
    // A pet without a record must answer 0 to both questions. The local info pointer is not used
    // after this, as the pet may have been its last holder.
    pet->setPetInfo(nullptr);
    EXPECT_EQ(pet->getWearCosCount(), 0);
    EXPECT_EQ(pet->fnGetCalculAddDetail(CZQPet::PET_SKILL_CHARM), 0);
}

// An unknown result makes no label. A known one makes a label that blocks further ones until it
// has removed itself.
TEST_F(ReactionTest, TheMatchTextShowsOneAtATime)
{
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    pet->setMatchText(7);
    EXPECT_EQ(pet->getChildByTag(CZQPet::kTagMatchText), nullptr);
    pet->setMatchText(0);
    auto* first = dynamic_cast<engine::LabelTTF*>(pet->getChildByTag(CZQPet::kTagMatchText));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getColor().r, 255);
    EXPECT_EQ(first->getColor().g, 0);
    pet->setMatchText(1);
    // The same node as before: the second text neither replaces the first nor is added beside it.
    EXPECT_EQ(pet->getChildByTag(CZQPet::kTagMatchText), first);
    // Long enough for the label to run out, after which a new text is accepted again.
    seconds(3.6);
    EXPECT_EQ(pet->getChildByTag(CZQPet::kTagMatchText), nullptr);
    pet->setMatchText(1);
    EXPECT_NE(pet->getChildByTag(CZQPet::kTagMatchText), nullptr);
}

// The tap has two halves. At once the pet is locked, the icon hidden, match mode ended and the
// guest told to wait; the walk to the guest starts only when the gauge is full.
TEST_F(ReactionTest, TheMatchIconSendsThePetToTheGuestAfterTheWaitGauge)
{
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
    loadSampleCafe();
    // The side of the guest the pet goes to depends on the counter, so the result below needs one
    // on the map.
    ASSERT_TRUE(own->getCounter().has_value());
    // Held here because the guest is in no scene, and the many frames run below would otherwise be
    // free to release it.
    engine::RefPtr<engine::Node> guest(engine::Node::create());
    struct Sent {
        int state, code, param;
    };
    std::vector<Sent> sent;
    auto& guests = guestsApi();
    guests.CZQGuestMgr.getmatchGuest.link([&guest] { return guest.get(); });
    guests.CZQGuest.getMapPos.link([](engine::Node*) { return engine::Point{8, 6}; });
    guests.CZQGuest.sendMsg.link(
        [&sent](engine::Node*, int state, int code, int param) { sent.push_back({state, code, param}); });

    CZQPet* pet = placePet(kCatA, {3, 3});
    ASSERT_NE(pet, nullptr);
    ASSERT_NE(pet->getPetMatchEffect(), nullptr);
    // Switched on first, so that finding it off after the tap is a result of the tap.
    view->setisPetMatchMode(true);

    // Not while the icon is hidden, nor in care state 3, nor on a friend's map.
    pet->IconSelected();
    EXPECT_FALSE(pet->getSellLock());
    // From here the icon stays visible, and each following refusal has only its own cause, since
    // the care state goes back to 1 before the friend's map is tried.
    pet->getPetMatchEffect()->setVisible(true);
    pet->getPetInfo()->setCareState(3);
    pet->IconSelected();
    EXPECT_FALSE(pet->getSellLock());
    pet->getPetInfo()->setCareState(1);
    friendMap(true);
    pet->IconSelected();
    EXPECT_FALSE(pet->getSellLock());
    friendMap(false);

    pet->IconSelected();
    EXPECT_TRUE(pet->getSellLock());
    EXPECT_FALSE(pet->getPetMatchEffect()->isVisible());
    EXPECT_NE(pet->getChildByTag(ZQSeverLodingBar::kTagFill), nullptr);
    EXPECT_FALSE(view->getisPetMatchMode());
    ASSERT_EQ(sent.size(), 1u);
    // The guest gets a single message, state 6 with code 1, and gets it at the tap, not on the
    // pet's arrival.
    EXPECT_EQ(sent[0].state, 6);
    EXPECT_EQ(sent[0].code, 1);
    EXPECT_EQ(sent[0].param, 0);
    EXPECT_EQ(tileOf(pet), (engine::Point{3, 3})) << "the pet waits for the gauge";

    seconds(ZQSeverLodingBar::kFillSeconds + 0.2);
    // The guest stands on (8, 6) and the pet takes the next tile in y.
    EXPECT_EQ(tileOf(pet), (engine::Point{8, 7})) << "beside the guest, the counter not mirrored";
    EXPECT_EQ(pet->getDirection(), 1);
    EXPECT_EQ(pet->getChildByTag(ZQSeverLodingBar::kTagFill), nullptr);
}

// The guest is looked up when the walk begins, not when the icon is tapped, so it can have gone in
// between. The lock from the tap must then be undone, or the pet would stay locked for good.
TEST_F(ReactionTest, GoingToTheGuestNeedsAGuestToMatch)
{
    loadSampleCafe();
    CZQPet* pet = placePet(kCatA, {3, 3});
    ASSERT_NE(pet, nullptr);
    change(pet, PET_FS_STOP);
    // The icon's tap locked the pet; the guest went before the gauge was full.
    pet->setSellLock(true);
    // No guest is linked yet, so the lookup finds none.
    pet->gotoGuest();
    EXPECT_EQ(stateOf(pet), PET_FS_STOP);
    EXPECT_EQ(tileOf(pet), (engine::Point{3, 3}));
    EXPECT_FALSE(pet->getSellLock()) << "a pet with no guest to walk to is let go";

    engine::RefPtr<engine::Node> guest(engine::Node::create());
    guestsApi().CZQGuestMgr.getmatchGuest.link([&guest] { return guest.get(); });
    guestsApi().CZQGuest.getMapPos.link([](engine::Node*) { return engine::Point{8, 6}; });
    pet->gotoGuest();
    EXPECT_EQ(stateOf(pet), PET_FS_MATCH);
    EXPECT_EQ(tileOf(pet), (engine::Point{8, 7}));
}

// A change is accepted only to another kind of the same sub-species. PreKind keeps the kind to
// return to, and it is 0 when there is none.
TEST_F(ReactionTest, TheRareChangePlaysItsEffectOnceAndChangingBackOnlyChangesTheLooks)
{
    loadSampleCafe();
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    PetData* common = pet->getPetData();
    ASSERT_NE(common, nullptr);
    // A rare kind of the same sub-species, with the looks of another cat.
    engine::RefPtr<PetData> rare(new PetData());
    rare->release();
    rare->setKind(105);
    rare->setSubSpecies(common->getSubSpecies());
    rare->setPack(common->getPack());
    rare->setLooks({{6, 1}, {8, 1}});
    // The effect sprite is recognised among the children by its z-order of 39, leaving out the
    // food and the level-up sprites that the pet can name itself.
    const auto levelUps = [pet] {
        int n = 0;
        for (engine::Node* child : pet->getChildren())
            n += child->getZOrder() == 39 && dynamic_cast<CZQBaseSprite*>(child) && child != pet->getfood_effect() &&
                         child != pet->getLevelUpEffectImage() && child != pet->getLevelUpEffectText()
                     ? 1
                     : 0;
        return n;
    };

    // The same kind, another sub-species, or no row: only PreKind is cleared.
    pet->setPreKind(55);
    // 55 stands for an old value: a refused change clears it but keeps the pet's current row.
    pet->ChangeRarePet(common);
    EXPECT_EQ(pet->getPreKind(), 0);
    pet->setPreKind(55);
    pet->ChangeRarePet(pets->getPetData(kCatB));
    EXPECT_EQ(pet->getPreKind(), 0);
    EXPECT_EQ(pet->getPetData(), common);
    pet->ChangeRarePet(nullptr);
    EXPECT_EQ(pet->getPetData(), common);

    // A pet coming in (pet state 3) is put in front of the door; this table has no door row, so
    // the layer is shown one.
    engine::RefPtr<engine::Node> doorNode(engine::Node::create());
    // Supplies one door, type 14 at (1, 9), through the link that the map reads its objects from;
    // the node is held by the test for as long as the map refers to it.
    cafeApi().CSNGCatInnerObjMgr.getObjects.link([&doorNode](int) {
        MapObjectView door;
        door.type = 14;
        door.mapPos = {1, 9};
        door.node = doorNode.get();
        return std::vector<MapObjectView>{door};
    });
    ASSERT_TRUE(own->getDoor().has_value());
    ASSERT_EQ(own->getDoor()->mapPos, (engine::Point{1, 9}));
    pet->getPetInfo()->setPetState(3);
    pet->ChangeRarePet(rare.get());
    EXPECT_EQ(pet->getPreKind(), kCatA);
    EXPECT_EQ(pet->getPetData(), rare.get());
    EXPECT_EQ(levelUps(), 1);
    // Being put before the door also finishes the coming in, which takes the pet state from 3 to
    // 2.
    EXPECT_EQ(pet->getPetInfo()->getPetState(), 2);
    // The place is one tile less in x and two more in y than the door: (1 - 1, 9 + 2).
    EXPECT_EQ(tileOf(pet), (engine::Point{0, 11})) << "the door stands at (1, 9)";
    EXPECT_EQ(pet->getLook(6), 1);

    seconds(1.5);
    EXPECT_EQ(levelUps(), 0) << "the level-up sprite removes itself";
    // PreKind is 101 here, the kind of this row, so this is a way back and leaves no kind to
    // return to.
    pet->ChangeRarePet(common);
    EXPECT_EQ(pet->getPreKind(), 0);
    EXPECT_EQ(pet->getPetData(), common);
    EXPECT_EQ(levelUps(), 0) << "changing back plays no effect";
}

// The looks and the door are separate steps: the kind changes all the same, while the tile and pet
// state 3 stay because there is nowhere to put the pet.
TEST_F(ReactionTest, TheRareChangeWithoutADoorLeavesThePetWhereItIs)
{
    // No cafe objects: the map has no door.
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    engine::RefPtr<PetData> rare(new PetData());
    rare->release();
    rare->setKind(106);
    rare->setSubSpecies(pet->getPetData()->getSubSpecies());
    rare->setPack(pet->getPetData()->getPack());
    pet->getPetInfo()->setPetState(3);
    pet->ChangeRarePet(rare.get());
    EXPECT_EQ(pet->getPetData(), rare.get());
    EXPECT_EQ(tileOf(pet), (engine::Point{5, 5}));
    EXPECT_EQ(pet->getPetInfo()->getPetState(), 3);
}

// The run has four legs: to the near end, along to the far end, back to the near end and home.
// Each leg's end sets the direction and motion for the next.
TEST_F(ReactionTest, TheSpeedyRunGoesAlongTheFrontAndBack)
{
    engine::RefPtr<PetInfo> info(new PetInfo());
    info->release();
    info->setIndex(310);
    info->setLevel(5);
    info->setMapPos({4, 4});
    CZQPet* pet = CZQPetCreator::getInstance()->PetCreate_Speedy(kCatA, info.get());
    ASSERT_NE(pet, nullptr);
    view->addChild(pet);
    // The run only shows the care icon, so it has to be made beforehand.
    pet->SetPetEffect(PET_EFFECT_CARE);
    const engine::Point start = view->getLocationFromTilePos({4, 4});
    pet->setPosition(start);
    const engine::Point nearEnd = view->getLocationFromTilePos({7, -6});
    const engine::Point farEnd = view->getLocationFromTilePos({50, -6});
    // One frame into the next leg is allowed for.
    const double homeStep = std::hypot(nearEnd.x - start.x, nearEnd.y - start.y) / 20;
    const auto near = [pet, homeStep](engine::Point p) {
        return std::hypot(pet->getPositionX() - p.x, pet->getPositionY() - p.y) < std::max(8.0, homeStep + 1);
    };

    pet->goSpeedyMovingAction(1, 3);
    EXPECT_EQ(pet->getSpeedyCnt(), 3);
    EXPECT_EQ(pet->getCurMotion(), 44);
    EXPECT_EQ(pet->getDirection(), 2);
    ASSERT_NE(pet->getEffCare(), nullptr);
    EXPECT_TRUE(pet->getEffCare()->isVisible());

    // Frames of 25 ms to just past the end of each leg; back home the speedy tick takes the motion.
    struct Leg {
        int frames;
        engine::Point at;
        int direction;
        int motion;
    };
    // The direction and motion are those of the leg that has just begun, since each check comes
    // shortly after a leg's end. 21 frames are one more than the 20 of a short leg. A motion of -1
    // is not checked.
    const Leg legs[] = {
        {21, nearEnd, 1, 44},
        {400, farEnd, 3, 43},
        {400, nearEnd, 0, 43},
        {21, start, 2, -1},
    };
    for (const Leg& leg : legs) {
        frames(leg.frames);
        SCOPED_TRACE(leg.direction);
        EXPECT_TRUE(near(leg.at)) << pet->getPositionX() << ", " << pet->getPositionY();
        EXPECT_EQ(pet->getDirection(), leg.direction);
        if (leg.motion >= 0) {
            EXPECT_EQ(pet->getCurMotion(), leg.motion);
        }
        // Direction 3 is taken at the far end, where the way back begins.
        if (leg.direction == 3) {
            ASSERT_NE(pet->getEffErrand(), nullptr);
            EXPECT_TRUE(pet->getEffErrand()->isVisible()) << "the item bubble on the way back";
        }
    }
    EXPECT_FALSE(pet->getEffCare()->isVisible());
    pet->removeFromParentAndCleanup(true);
}

// The end of a welcome normally sends the guest on. Here the guest has no parent any more, so the
// pet must drop its hold and turn the effect off without setting a state or sending a message.
TEST_F(ReactionTest, AWelcomedGuestThatLeftIsOnlyLetGo)
{
    loadSampleCafe();
    ASSERT_TRUE(own->getCounter().has_value());
    // Counts state changes and messages together, as neither may happen.
    int calls = 0;
    auto& guest = guestsApi().CZQGuest;
    guest.getMapPos.link([](engine::Node*) { return engine::Point{4, 6}; });
    int effectOff = 0;
    guest.setOrderCompleteEffect.link([&effectOff](engine::Node*, bool on) { effectOff += on ? 0 : 1; });
    guest.setState.link([&calls](engine::Node*, int) { ++calls; });
    guest.sendMsgPoint.link([&calls](engine::Node*, int, int, engine::Point) { ++calls; });
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);

    engine::Node* visitor = engine::Node::create();
    view->addChild(visitor);
    ASSERT_TRUE(pet->fnPetWelcome(visitor));
    // The guest leaves the map and its last holder lets go: the pet's hold keeps it.
    view->removeChild(visitor, true);
    // Node::create leaves a reference in the pool; draining it makes the pet the only holder, so
    // the reads of the visitor below rely on the pet's hold alone.
    engine::AutoreleasePool::instance().drain();
    ASSERT_EQ(pet->getWelcomNPC(), visitor);
    EXPECT_EQ(visitor->getParent(), nullptr);
    // Nine ticks of half a second, 4.5 s in all, carry the welcome past its end.
    for (int i = 0; i < 9; ++i)
        pet->fnWelcomeTick(0.5f);
    EXPECT_FALSE(pet->getWelcome());
    EXPECT_EQ(pet->getWelcomNPC(), nullptr);
    EXPECT_EQ(calls, 0) << "a guest off the map is not put back on its way";
    EXPECT_EQ(effectOff, 1);
}

// Three situations are tried in turn: no pet shown in the menu, another node shown, and this pet
// shown. Only the last may close it.
TEST_F(ReactionTest, TheWelcomeClosesThePetMenuOnlyForThisPet)
{
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    engine::Node* shown = nullptr;
    int closed = 0;
    auto& menu = petcareApi().CSNGPetMenuWnd;
    menu.getShownPet.link([&shown] { return shown; });
    // A show call would add 100, so a total of 1 means exactly one close.
    menu.setShow_PetMenu.link([&closed](bool show, engine::Node*, bool) { closed += show ? 100 : 1; });
    pet->fnGuestReadyWelcome();
    EXPECT_EQ(closed, 0);
    engine::RefPtr<engine::Node> other(engine::Node::create());
    shown = other.get();
    pet->fnGuestReadyWelcome();
    EXPECT_EQ(closed, 0);
    shown = pet;
    pet->fnGuestReadyWelcome();
    EXPECT_EQ(closed, 1);
}

// Finding the icon also delivers the tap: the pet that is returned is locked and loses its icon.
// Of two overlapping icons only the one drawn on top may react.
TEST_F(ReactionTest, TheManagerTellsOnlyTheTopIconsPetAndTakesBackRareKinds)
{
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
    CZQPetMgr mgr(view);
    mgr.setTouchPet(true);
    CZQPet* below = placePet(kCatA, {5, 5}, 311);
    CZQPet* above = placePet(kCatA, {5, 5}, 312);
    ASSERT_NE(below, nullptr);
    ASSERT_NE(above, nullptr);
    // The lower pet is also the first one added to the manager, and the z-orders make the other
    // one the top pet.
    view->reorderChild(below, 1);
    view->reorderChild(above, 2);
    for (CZQPet* pet : {below, above}) {
        ASSERT_NE(pet->getPetMatchEffect(), nullptr);
        pet->getPetMatchEffect()->setVisible(true);
        pet->setPosition(below->getPosition());
        mgr.AddObject(pet);
    }
    const engine::Point at = above->getPetMatchEffect()->getPosition();
    const engine::Point origin = above->boundingBox().origin;
    // The icon's position is relative to the pet, so the origin of the pet's bounding box is added
    // to get a point in the view.
    const engine::Point tap{origin.x + at.x, origin.y + at.y};
    // Makes sure the tap really lies on both icons; otherwise the upper pet would win without the
    // drawing order being tested.
    ASSERT_TRUE(below->IsTouchIcon(tap));
    EXPECT_EQ(mgr.getSearchPetIconAtTouch(tap), above);
    EXPECT_TRUE(above->getSellLock());
    EXPECT_FALSE(above->getPetMatchEffect()->isVisible());
    EXPECT_FALSE(below->getSellLock());
    EXPECT_TRUE(below->getPetMatchEffect()->isVisible());

    // A pet changed to a rare kind takes back the kind it had.
    engine::RefPtr<PetData> rare(new PetData());
    rare->release();
    rare->setKind(107);
    rare->setSubSpecies(below->getPetData()->getSubSpecies());
    rare->setPack(below->getPetData()->getPack());
    PetData* common = below->getPetData();
    below->ChangeRarePet(rare.get());
    ASSERT_EQ(below->getPreKind(), kCatA);
    // Goes over the manager's pets and returns each one with a PreKind to that kind's row. The
    // upper pet has none and keeps its kind.
    mgr.setPrePetKind();
    EXPECT_EQ(below->getPetData(), common);
    EXPECT_EQ(below->getPreKind(), 0);
    EXPECT_EQ(above->getPetData()->getKind(), kCatA);
}

} // namespace
