// The pet menu's opening: placed over the pet and kept on screen, the player's level locks, the
// baby layout, the tutorial's gating of taps, the refusals and the pet's state on closing.
#include "PetMenuFixture.h"

#include "hud/HudApi.h"

namespace petcaretest {
namespace {

// The expected centre is the pet's position raised by 50, then held within x 250 to 550 and y 200
// to 250. The shift is the held centre minus the raised point. For the pet at (700, 160) the
// raised point is (700, 210), x is held at 550, and the map moves by 550 - 700 = -150, so the pet
// stays under its menu.
struct PlacementCase {
    const char* what;
    engine::Point pet;      // the pet's screen position
    engine::Point centre;   // where the menu's centre goes
    engine::Point shift;    // how far the map moves
};

TEST_F(PetMenuTest, TheMenuStaysOnScreenAndTheMapMovesByWhatWasCut)
{
    CZQPet* pet = cat(301, M::kReady);
    ASSERT_NE(pet, nullptr);
    const PlacementCase cases[] = {
        {"near the left edge", {100, 190}, {250, 240}, {150, 0}},
        {"high: 300 lifted to 350", {400, 300}, {400, 250}, {0, -100}},
        {"low: 100 lifted to 150", {400, 100}, {400, 200}, {0, 50}},
        {"right and inside the band", {700, 160}, {550, 210}, {-150, 0}},
        {"inside the band", {300, 170}, {300, 220}, {0, 0}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one menu and one view, so the menu is closed and any movement still
        // running on the view is stopped before the pet is placed. Otherwise the pet could drift
        // from the position the row names.
        menu->setShow_PetMenu(false, nullptr, false);
        view->stopAllActions();
        putOnScreen(pet, c.pet);
        menu->setShow_PetMenu(true, pet, false);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_NEAR(menuCentre().x, c.centre.x, 0.01);
        EXPECT_NEAR(menuCentre().y, c.centre.y, 0.01);
        EXPECT_NEAR(menu->getMapShift().x, c.shift.x, 0.01);
        EXPECT_NEAR(menu->getMapShift().y, c.shift.y, 0.01);
    }
}

// Frame 1 is the locked icon and frame 0 the open one. Play and dye open at level 5; cute is still
// locked at 5 and open at 7; walk is still locked at 7 and open at 10. Dye is checked by its frame
// alone.
struct LockCase {
    int level;
    int walkFrame, playFrame;
    bool walkLock, playLock;
    int cuteFrame;
    bool cuteLock;
    int dyeFrame;
};

TEST_F(PetMenuTest, LevelLocksOfWalkPlayCuteAndDye)
{
    CZQPet* pet = cat(301, M::kReady);
    ASSERT_NE(pet, nullptr);
    const LockCase cases[] = {
        {4, 1, 1, true, true, 1, true, 1},
        {5, 1, 0, true, false, 1, true, 0},
        {7, 1, 0, true, false, 0, false, 0},
        {10, 0, 0, false, false, 0, false, 0},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.level);
        menu->setShow_PetMenu(false, nullptr, false);
        frames(1);
        // The level changes while the menu is closed, so the next opening has to work the locks
        // out afresh.
        record()->setLevel(c.level);
        open(pet);
        EXPECT_EQ(frameOf(M::kWalk), c.walkFrame);
        EXPECT_EQ(frameOf(M::kPlay), c.playFrame);
        EXPECT_EQ(shown(M::kWalkLock), c.walkLock);
        EXPECT_EQ(shown(M::kPlayLock), c.playLock);
        EXPECT_EQ(frameOf(M::kCute), c.cuteFrame);
        EXPECT_EQ(shown(M::kCuteLock), c.cuteLock);
        EXPECT_EQ(frameOf(M::kDye), c.dyeFrame);
    }
}

TEST_F(PetMenuTest, LockedWalkAndPlayDoNotAnswer)
{
    // Level 4 is below both thresholds, 5 for play and 10 for walk. A locked control swallows its
    // tap: no game starts, and the menu stays open too.
    record()->setLevel(4);
    open(cat(301, M::kReady));
    tap(M::kWalk);
    tap(M::kPlay);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(PetMenuTest, ABabyHasItsOwnLayoutAndItsGaugeOpensTheBabyCare)
{
    CZQPet* pet = cat(302, M::kBaby, {12, 8});
    ASSERT_NE(pet, nullptr);
    pet->getPetInfo()->setLevel(0);
    // Read before the opening, because showing a baby lowers the tail by 16; both later checks
    // compare with this value.
    const engine::Point tailBefore = menu->WndAtIndex(M::kGaugeTail)->getPosition();
    open(pet);
    EXPECT_FALSE(shown(M::kErrand));
    EXPECT_TRUE(shown(M::kBabyMark));
    EXPECT_FALSE(shown(M::kErrandNowFirst));
    EXPECT_FLOAT_EQ(menu->WndAtIndex(M::kGaugeTail)->getPosition().y, tailBefore.y - 16);
    EXPECT_EQ(frameOf(M::kWalk), 1);
    EXPECT_EQ(frameOf(M::kPlay), 1);
    EXPECT_TRUE(shown(M::kWalkLock));
    EXPECT_TRUE(shown(M::kPlayLock));
    // Food 10 sits at frame 3 of the 8-frame icon: 7 is its grey half.
    EXPECT_EQ(frameOf(M::kFeed), 7);
    tap(M::kGaugeFrame);
    EXPECT_TRUE(called("baby care"));
    EXPECT_FALSE(menu->isVisible());

    // Opening a grown pet next puts the tail back.
    open(cat(301, M::kReady));
    EXPECT_FLOAT_EQ(menu->WndAtIndex(M::kGaugeTail)->getPosition().y, tailBefore.y);
    EXPECT_TRUE(shown(M::kErrand));
}

TEST_F(PetMenuTest, FeedAndErrandIconsFollowThePetsState)
{
    CZQPet* pet = cat(301, M::kHungry);
    // Food 10 at frame 3 and the errand's good 2 at frame 0 of 8: the grey halves add 4.
    const struct {
        // A hungry pet lights the feed icon, a ready one the errand icon, and a digesting one
        // neither, which gives 3 + 4 = 7 and 0 + 4 = 4.
        uint8_t state;
        int feed, errand;
    } cases[] = {{M::kHungry, 3, 4}, {M::kDigesting, 7, 4}, {M::kReady, 7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        menu->setShow_PetMenu(false, nullptr, false);
        pet->getPetInfo()->setPetState(c.state);
        // Stamping the wait with the current served time keeps the digesting row digesting; with a
        // wait that has run out, opening the menu would turn the pet ready.
        pet->getPetInfo()->setErrandTime(testsupport::kServedClock);
        open(pet);
        EXPECT_EQ(frameOf(M::kFeed), c.feed);
        EXPECT_EQ(frameOf(M::kErrand), c.errand);
    }
}

TEST_F(PetMenuTest, HpAndLevelTexts)
{
    CZQPet* pet = cat(301, M::kReady);
    pet->getPetInfo()->setHP_Current(42);
    // The growth is read from the pet tables, so the expected maximum follows the data instead of
    // a number written here.
    const int salon = pets->getPetSalonData_Grade(0, 1);
    open(pet);
    // cat_a's HP is 100, plus its salon growth at grade 1 (rarity 0 + 1).
    EXPECT_EQ(labelOf(M::kHpText), "42 / " + std::to_string(100 + salon));
    EXPECT_EQ(labelOf(M::kHpCopy), labelOf(M::kHpText));
    EXPECT_EQ(labelOf(M::kLevel), "L5");
    EXPECT_EQ(labelOf(M::kLevelCopy), "L5");
}

// One tutorial quest with the control it leaves working. The state matters because a feed needs a
// hungry pet; without it the allowed tap could fail for a reason that has nothing to do with the
// quest.
struct GateCase {
    int quest;
    uint8_t state;         // the pet's, so that the allowed control is available
    int allowed;           // 0: none
    const char* effect;    // what the allowed tap does
};

TEST_F(PetMenuTest, DuringATutorialQuestOnlyItsControlAnswers)
{
    // Level 10 unlocks walk and play, so a walk tap that does nothing is refused by the quest and
    // not by the level lock.
    record()->setLevel(10);
    const GateCase cases[] = {
        {26, M::kHungry, M::kFeed, "shortage 10 x1 mode 2 for the pet"},
        {32, M::kReady, M::kHeal, "recovery 9/35"},
        {40, M::kReady, M::kWalk, "game 99"},
        {41, M::kHungry, 0, ""},
    };
    CZQPet* pet = cat(301, M::kHungry);
    // 20 HP leaves something to heal and is still above the 10 a walk needs, so quest 40 reaches
    // its game instead of the recovery offer.
    pet->getPetInfo()->setHP_Current(20);
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.quest);
        // Calls left from the previous quest's allowed tap would break the check that refused taps
        // do nothing.
        calls.clear();
        menu->setShow_PetMenu(false, nullptr, false);
        quest = c.quest;
        pet->getPetInfo()->setPetState(c.state);
        open(pet);
        // The info button closes the menu outside the tutorial; here it is refused.
        tap(M::kInfo);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(called("info"));
        // The refused controls are tapped first, while the record is still empty; after the
        // allowed tap an empty record would prove nothing.
        for (int control : {M::kFeed, M::kHeal, M::kWalk})
            if (control != c.allowed)
                tap(control);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(menu->isVisible());
        // Quest 41 allows none of the three controls, so its row ends with the refusals.
        if (c.allowed != 0) {
            tap(c.allowed);
            EXPECT_TRUE(called(c.effect));
        }
    }
}

TEST_F(PetMenuTest, OutsideTheTutorialInfoOpensThePetInfoAndAnyOtherControlCloses)
{
    CZQPet* pet = cat(301, M::kReady);
    open(pet);
    tap(M::kInfo);
    EXPECT_TRUE(called("info"));
    EXPECT_FALSE(menu->isVisible());
    open(pet);
    tap(M::kMessageTitle);
    EXPECT_FALSE(menu->isVisible());
    open(pet);
    // The inert control is the exception: its tap is taken without closing the menu.
    tap(M::kInert);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(PetMenuTest, OneAnalyticsRecordAnOpeningDuringTheTutorial)
{
    CZQPet* pet = cat(301, M::kReady);
    // Compared as a difference, so records sent earlier by the fixture do not count.
    std::size_t before = logsSent();
    open(pet);
    EXPECT_EQ(logsSent(), before) << "outside the tutorial";
    menu->setShow_PetMenu(false, nullptr, false);
    quest = 13;
    before = logsSent();
    open(pet);
    EXPECT_EQ(logsSent(), before + 1);
}

TEST_F(PetMenuTest, RefusedForARefusedPetAndWhileTheRecoveryPopupShows)
{
    CZQPet* refused = cat(301, M::kRefused);
    open(refused);
    EXPECT_FALSE(menu->isVisible());

    record()->setLevel(10);
    CZQPet* pet = cat(303, M::kReady, {13, 14});
    open(pet);
    ASSERT_TRUE(menu->isVisible());
    recoveryShown = true;
    // The menu is already open here, so this second show has to hide it, not merely decline to
    // open it.
    menu->setShow_PetMenu(true, pet, false);
    EXPECT_FALSE(menu->isVisible());
    // The walk and play controls are checked on the hidden menu as well: at level 10 both have
    // their open frame and no lock.
    EXPECT_TRUE(shown(M::kWalkNow));
    EXPECT_TRUE(shown(M::kPlayNow));
    EXPECT_EQ(frameOf(M::kWalk), 0);
    EXPECT_EQ(frameOf(M::kPlay), 0);
    EXPECT_FALSE(shown(M::kWalkLock));
    EXPECT_FALSE(shown(M::kPlayLock));
}

TEST_F(PetMenuTest, ClosingPutsThePetOnStandbyUnlessItKeepsItsState)
{
    constexpr uint16_t kStandby = 0;
    constexpr uint16_t kToGuest = 6;
    CZQPet* pet = cat(301, M::kReady);
    open(pet);
    // State 6 is set by hand because it differs from standby: if closing touched the pet, the
    // state would read 0.
    change(pet, kToGuest);
    menu->setShow_PetMenu(false, nullptr, true);
    EXPECT_EQ(stateOf(pet), kToGuest);
    EXPECT_EQ(menu->getSelectPet(), pet) << "kept after closing";
    open(pet);
    // Set again after the opening, so that the closing alone can account for the 0 below. The
    // third argument of setShow_PetMenu is what differs between the two closings.
    change(pet, kToGuest);
    menu->setShow_PetMenu(false, nullptr, false);
    EXPECT_EQ(stateOf(pet), kStandby);
}

TEST_F(PetMenuTest, ThePetTapOpensTheMenuOnlyForAPetThatMayOpenIt)
{
    CZQPet* pet = cat(301, M::kReady);
    pet->setNotOpenPetMenu(true);
    hudApi().CZQWndControler.ChangeStatePetinfoWnd(pet, {});
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(pet->getNotOpenPetMenu()) << "the flag is spent on the refused tap";
    // The one-time flag is already spent, so this refusal comes from the sell lock. Unlike the
    // flag, the lock holds until it is cleared.
    pet->setSellLock(true);
    hudApi().CZQWndControler.ChangeStatePetinfoWnd(pet, {});
    EXPECT_FALSE(menu->isVisible());
    pet->setSellLock(false);
    hudApi().CZQWndControler.ChangeStatePetinfoWnd(pet, {});
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(petcareApi().CSNGPetMenuWnd.getShownPet(), pet);
    // A tap with no pet closes the menu, and getShownPet then gives null, whereas getSelectPet
    // still returns its pet after an ordinary closing.
    hudApi().CZQWndControler.ChangeStatePetinfoWnd(nullptr, {});
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(petcareApi().CSNGPetMenuWnd.getShownPet(), nullptr);
}

} // namespace
} // namespace petcaretest
