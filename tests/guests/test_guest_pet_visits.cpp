// The visit states that bring a guest and a pet together, on a manual clock: the counter guest's
// wait with its events (restart, pet chosen, match won, match lost), the snack guest given its
// snack, the guest watching a pet, and the arrivals that lead there (to the snack pet, to watch) and
// the manager NPC's arrival at a touched object.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GuestVisitFixture.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "guests/FSG_MatchWait.h"
#include "guests/FSG_Move.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"

namespace {

using visittest::GuestVisitTest;

constexpr int kGuest = 1;
constexpr int kCatA = 101;
// Pet states as the pets number them.
constexpr uint16_t kPetStandby = 0;
constexpr uint16_t kPetChangeMotion = 2;
// Guest motions as the guests number them.
constexpr uint16_t kStandBack = 2, kStandFront = 3, kPleased = 21;

// Adds one cat to the visit fixture. withPet builds the pair, expectReleased and
// expectStaysAsVisitor check how a visit ended, and sendOut clears both away so that a loop can
// build the next pair. The helpers that read the cat dereference it, so withPet must have
// succeeded first.
class GuestPetVisitTest : public GuestVisitTest {
protected:
    // A guest standing on a tile with a cat beside it that waits for it, locked against selling.
    CZQGuest* withPet(engine::Point tile, engine::Point petTile)
    {
        CZQGuest* guest = onMap(kGuest, tile);
        if (!guest)
            return nullptr;
        // The member holds its own reference, so the cat can still be inspected after the guest
        // has let go of it.
        cat = engine::RefPtr<CZQPet>(placePet(kCatA, petTile));
        if (!cat)
            return nullptr;
        // Both flags start out true so that expectReleased sees them change. If they started
        // false, that check would pass without any release.
        cat->setSellLock(true);
        cat->setWaitNPC(true);
        guest->setmatchPet(cat.get());
        return guest;
    }

    // The guest's balloon shows one of the texts of a balloon type.
    bool saysOneOf(const CZQGuest* guest, int type) const
    {
        // A guest without a label counts as saying nothing, so the caller's EXPECT_TRUE fails
        // instead of the test crashing.
        const engine::LabelTTF* label = guest->getTalkLabel();
        if (!label)
            return false;
        const auto& texts = mgr->getGuestTexts(static_cast<BALLOON_TYPE>(type));
        // Which text of the type was picked is not known here, so a match with any one is enough.
        // A type with no texts gives false.
        return std::any_of(texts.begin(), texts.end(), [&](const GUEST_TEXT& t) { return t.text == label->getString(); });
    }

    // The pet let go: sellable, waiting for no guest, no longer the guest's.
    void expectReleased(const CZQGuest* guest) const
    {
        EXPECT_FALSE(cat->getSellLock());
        EXPECT_FALSE(cat->getWaitNPC());
        EXPECT_EQ(guest->getmatchPet(), nullptr);
    }

    // The mirror value of the shown map's counter, from which the tests work out the directions
    // they expect. The gtest ASSERT macros need a void function, so a missing counter is recorded
    // with EXPECT and the test goes on with 0.
    int counterMirror() const
    {
        const auto counter = CSNGBaseMapMgr::getShown()->getCounter();
        EXPECT_TRUE(counter.has_value());
        return counter ? counter->mirror : 0;
    }

    // No one else coming in: the guest enters again as an ordinary visitor (state 0 may at once walk
    // it on to the counter) and holds the entry for itself.
    void expectStaysAsVisitor(const CZQGuest* guest) const
    {
        EXPECT_TRUE(stateOf(guest) == FSG_ENTER || guest->getState() == GUEST_TO_COUNTER) << stateOf(guest);
        EXPECT_EQ(guest->getType(), GUEST_KIND_NORMAL);
        EXPECT_TRUE(mgr->getenterCounterGuest()) << "it holds the entry for itself";
    }

    // Ends one round of a loop. Afterwards the cat member is empty, so withPet has to run again
    // before any helper that reads it.
    void sendOut(CZQGuest* guest)
    {
        guest->LeaveCafe();
        cat->removeFromParentAndCleanup(true);
        // Leaving the parent does not drop the reference held here, so it is given up separately.
        cat = nullptr;
    }

    // Qualified so that the pet fixture's reader is used; the plain stateOf in these tests is
    // called with guests.
    static uint16_t petState(const CZQPet* pet) { return pettest::PetStageTest::stateOf(pet); }

    engine::RefPtr<CZQPet> cat;
};

// --- the counter guest's wait ---------------------------------------------------------------------

TEST_F(GuestPetVisitTest, ACounterGuestWaitsFacingTheCounterWithItsIconAndARestartedWaitRunsAfresh)
{
    // The times below are built on this value. Another setting stops the test here instead of
    // failing it later for a less clear reason.
    ASSERT_EQ(mgr->getmatchWait(), 20);
    CZQGuest* guest = onMap(kGuest, visittest::kCounter);
    ASSERT_NE(guest, nullptr);
    // The type is set before the wait is entered. Its return to normal is one of the signs that
    // the wait is over.
    guest->setType(GUEST_KIND_COUNTER);
    guest->changeState(FSG_MATCHWAIT);
    EXPECT_EQ(guest->getCurMotion(), kStandFront);
    // An unmirrored counter expects direction 2, a mirrored one direction 1.
    EXPECT_EQ(guest->getDirection(), counterMirror() == 0 ? 2 : 1);
    ASSERT_NE(guest->getMatchGuestIcon(), nullptr);
    EXPECT_TRUE(guest->getMatchGuestIcon()->isVisible());

    // Event 0 at 15 s starts the 20 s again: still waiting 20.9 s after it, ordering by 21.2 s.
    seconds(15);
    // The first number of the message picks the event: 0 restarts the wait, 1 reports a chosen
    // pet, 2 a won match and 3 a lost one.
    guest->sendMsg(FSG_MATCHWAIT, {0, 0});
    // This is 35.9 s after the wait first began, so a wait that ignored the restart would have
    // ended long before. The 0.3 s allowed next carry the clock to 21.2 s after the restart.
    seconds(20.9);
    EXPECT_EQ(stateOf(guest), FSG_MATCHWAIT);
    ASSERT_TRUE(until(guest, FSG_ORDER, 0.3));
    EXPECT_EQ(guest->getType(), GUEST_KIND_NORMAL);
    EXPECT_FALSE(guest->getMatchGuestIcon()->isVisible());
}

TEST_F(GuestPetVisitTest, AChosenPetStopsTheWaitRunningOut)
{
    CZQGuest* guest = onMap(kGuest, visittest::kCounter);
    ASSERT_NE(guest, nullptr);
    guest->setType(GUEST_KIND_COUNTER);
    guest->changeState(FSG_MATCHWAIT);
    ASSERT_NE(guest->getMatchWaitIcon(), nullptr);
    // Shown by hand so that event 1 has something to hide; an icon that was hidden already would
    // prove nothing.
    guest->getMatchWaitIcon()->setVisible(true);
    guest->sendMsg(FSG_MATCHWAIT, {1, 0});
    EXPECT_FALSE(guest->getMatchWaitIcon()->isVisible());
    // Well past the 20 s of an ordinary wait, which would have sent the guest on to its order.
    seconds(30);
    EXPECT_EQ(stateOf(guest), FSG_MATCHWAIT) << "a chosen pet is on its way; the guest keeps waiting";
    EXPECT_EQ(guest->getType(), GUEST_KIND_COUNTER);
}

TEST_F(GuestPetVisitTest, AWonMatchIsCelebratedForFourPointOneSecondsThenTheGuestOrders)
{
    CZQGuest* guest = onMap(kGuest, visittest::kCounter);
    ASSERT_NE(guest, nullptr);
    guest->setType(GUEST_KIND_COUNTER);
    guest->changeState(FSG_MATCHWAIT);
    // Choosing the pet first stops the 20 s wait, so only the celebration can move the guest on.
    guest->sendMsg(FSG_MATCHWAIT, {1, 0});
    seconds(1);
    guest->sendMsg(FSG_MATCHWAIT, {2, 0});
    EXPECT_EQ(guest->getCurMotion(), kPleased);
    // The two steps bracket the 4.1 s: nothing may change by 4.05 s, and the order must begin by
    // 4.25 s.
    seconds(4.05);
    EXPECT_EQ(stateOf(guest), FSG_MATCHWAIT);
    ASSERT_TRUE(until(guest, FSG_ORDER, 0.2));
    EXPECT_EQ(guest->getType(), GUEST_KIND_NORMAL);
}

TEST_F(GuestPetVisitTest, ALostMatchSaysSoTurnsTheManagerAndSendsTheGuestOutTwoSecondsLater)
{
    CZQGuest* guest = onMap(kGuest, visittest::kCounter);
    ASSERT_NE(guest, nullptr);
    CZQGuest* manager = mgr->getManager();
    ASSERT_NE(manager, nullptr) << "the cafe's manager NPC";
    guest->setType(GUEST_KIND_COUNTER);
    guest->changeState(FSG_MATCHWAIT);
    guest->sendMsg(FSG_MATCHWAIT, {1, 0});
    // A pleased motion is set by hand so that the return to standing front is a real change.
    guest->ChangeMotion(kPleased);
    // Raised here so that the check at the end can see the departing guest lower it.
    mgr->setenterCounterGuest(true);
    guest->sendMsg(FSG_MATCHWAIT, {3, 0});
    EXPECT_TRUE(saysOneOf(guest, BALLOON_COUNTER_MATCH_FAIL));
    EXPECT_EQ(guest->getCurMotion(), kStandFront);
    // The manager's direction also depends on the mirroring: 3 for a mirrored counter, 2 for one
    // that is not.
    EXPECT_EQ(manager->getDirection(), counterMirror() != 0 ? 3 : 2);
    // 1.95 s and 2.05 s lie on either side of the two seconds, so leaving too early and leaving
    // too late both fail.
    seconds(1.95);
    EXPECT_EQ(stateOf(guest), FSG_MATCHWAIT);
    seconds(0.1);
    EXPECT_TRUE(leavingByTheDoor(guest)) << stateOf(guest);
    EXPECT_FALSE(mgr->getenterCounterGuest());
    ASSERT_NE(guest->getMatchGuestIcon(), nullptr);
    EXPECT_FALSE(guest->getMatchGuestIcon()->isVisible());
}

// --- the snack and the watched pet ----------------------------------------------------------------

TEST_F(GuestPetVisitTest, AGivenSnackCheersThePetAndAfterOneMotionTheGuestStaysOrLeavesByWhoIsComingIn)
{
    for (const bool someoneEntering : {false, true}) {
        SCOPED_TRACE(someoneEntering ? "another guest coming in" : "no one coming in");
        CZQGuest* guest = withPet({6, 10}, {6, 12});
        ASSERT_NE(guest, nullptr);
        guest->setType(GUEST_KIND_SNACK);
        guest->changeState(FSG_SNACKMATCH);
        ASSERT_NE(guest->getMatchCompleteIcon2(), nullptr);
        EXPECT_TRUE(guest->getMatchCompleteIcon2()->isVisible());
        // The cat stands two tiles further along y, and direction 2 looks that way, as for the
        // manager above its object in the last test.
        EXPECT_EQ(guest->getDirection(), 2);

        guest->sendMsg(FSG_SNACKMATCH, {0, 0});
        EXPECT_TRUE(saysOneOf(guest, BALLOON_TABLE_MATCH_SUCCESS));
        EXPECT_EQ(guest->getCurMotion(), kPleased);
        EXPECT_EQ(petState(cat.get()), kPetChangeMotion);
        // getAniTime is in milliseconds, so 2500 would give 2.5 s. It is read after the event
        // because the motion the event starts sets the length.
        const double length = guest->getAniTime() / 1000.0;
        ASSERT_GT(length, 0.1);
        // Set while the motion still plays, since the choice between staying and leaving is made
        // when it ends.
        mgr->setenterCounterGuest(someoneEntering);
        // The visit must end within 0.05 s of the motion's end. Just before it the cat is still
        // locked, which shows that the release waits for the motion too.
        seconds(length - 0.05);
        EXPECT_EQ(stateOf(guest), FSG_SNACKMATCH);
        EXPECT_TRUE(cat->getSellLock());
        seconds(0.1);
        expectReleased(guest);
        if (someoneEntering) {
            EXPECT_TRUE(leavingByTheDoor(guest)) << stateOf(guest);
            EXPECT_EQ(petState(cat.get()), kPetStandby);
            // A guest that leaves keeps its snack type; only one that stays becomes an ordinary
            // visitor again.
            EXPECT_EQ(guest->getType(), GUEST_KIND_SNACK);
        } else {
            expectStaysAsVisitor(guest);
        }
        sendOut(guest);
    }
}

TEST_F(GuestPetVisitTest, AWatchingGuestCheersThenStaysLeavesOrGoesBackToItsChairByItsErrand)
{
    struct Case {
        const char* what;
        uint8_t errand;
        bool someoneEntering;
        bool withChair;
    } cases[] = {
        {"came in to watch, no one else coming", GUEST_TO_WATCH, false, false},
        {"came in to watch, another guest coming", GUEST_TO_WATCH, true, false},
        {"got up from its seat to watch", GUEST_LEAVING_STREET, false, true},
        {"any other errand", GUEST_EATING, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZQGuest* guest = withPet({9, 12}, {9, 14});
        ASSERT_NE(guest, nullptr);
        // One chair serves all the cases, but only the guest that got up from its seat is given
        // it.
        CSNGCatInnerChairObj* chair = chairs().front();
        if (c.withChair) {
            chair->setUsed(true);
            guest->setSitChair(chair);
        }
        // The errand is the guest's own state value. It has to be in place before the watching
        // starts, because it decides how the visit ends.
        guest->setState(c.errand);
        guest->changeState(FSG_SPECTATOR);
        EXPECT_EQ(guest->getDirection(), 2);
        EXPECT_EQ(guest->getCurMotion(), kPleased);
        EXPECT_TRUE(saysOneOf(guest, BALLOON_TABLE_MATCH_SUCCESS));
        EXPECT_EQ(petState(cat.get()), kPetChangeMotion);

        const double length = guest->getAniTime() / 1000.0;
        ASSERT_GT(length, 0.1);
        mgr->setenterCounterGuest(c.someoneEntering);
        seconds(length - 0.05);
        EXPECT_EQ(stateOf(guest), FSG_SPECTATOR);
        seconds(0.1);
        // This errand ends nothing: the guest keeps watching and keeps its cat, so sendOut has to
        // part them.
        if (c.errand == GUEST_EATING) {
            EXPECT_EQ(stateOf(guest), FSG_SPECTATOR) << "nothing to do for it";
            EXPECT_EQ(guest->getmatchPet(), cat.get());
        } else if (c.errand == GUEST_LEAVING_STREET) {
            expectReleased(guest);
            EXPECT_EQ(stateOf(guest), FSG_MOVE);
            EXPECT_EQ(guest->getState(), GUEST_TO_CHAIR);
            const auto& path = state<FSG_Move>(guest, FSG_MOVE)->path();
            // The last step is read below, and calling back() on an empty path is undefined.
            ASSERT_FALSE(path.empty());
            // To the chair's tile less one each way, or one of the three tiles next to that.
            const engine::Point base = chair->getObjInfo()->getMapPos() - engine::Point(1, 1);
            const engine::Point last{static_cast<float>(path.back().x), static_cast<float>(path.back().y)};
            const engine::Point d = last - base;
            // With the chair at 10, 8 the base is 9, 7, and the walk may end at 9, 7, at 10, 7, at
            // 9, 8 or at 10, 8.
            EXPECT_TRUE((d.x == 0 || d.x == 1) && (d.y == 0 || d.y == 1)) << last.x << ", " << last.y;
        } else if (c.someoneEntering) {
            expectReleased(guest);
            EXPECT_TRUE(leavingByTheDoor(guest)) << stateOf(guest);
        } else {
            expectReleased(guest);
            expectStaysAsVisitor(guest);
        }
        // The chair is used again by the next case, so its mark is taken off here.
        chair->setUsed(false);
        sendOut(guest);
    }
}

// --- arrivals by errand ---------------------------------------------------------------------------

TEST_F(GuestPetVisitTest, ArrivingAtAPetTheGuestStartsItsSnackOrItsWatchAndThePetStepsOneTileDown)
{
    struct Case {
        const char* what;
        uint8_t errand;
        uint16_t state;
        bool locks;  // the pet may not be sold while it is watched
    } cases[] = {
        {"to its snack pet", GUEST_TO_SNACK_PET, FSG_SNACKMATCH, false},
        {"to watch", GUEST_TO_WATCH, FSG_SPECTATOR, true},
        {"up from its seat to watch", GUEST_LEAVING_STREET, FSG_SPECTATOR, true},
    };
    // The walk is one tile along x and ends right above the cat, whose step down then takes it
    // from 9, 13 to 9, 14.
    const engine::Point start{8, 12}, target{9, 12}, petTile{9, 13};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CZQGuest* guest = withPet(start, petTile);
        ASSERT_NE(guest, nullptr);
        // withPet locks the cat. Unlocked again, it shows which arrivals set the lock and that the
        // snack arrival leaves it off.
        cat->setSellLock(false);
        // Starting with the back view keeps the front view expected for the snack from being a
        // leftover.
        guest->ChangeMotion(kStandBack);
        guest_states::walkTo(guest, c.errand, GUEST_WALK_TO, target);
        ASSERT_FALSE(state<FSG_Move>(guest, FSG_MOVE)->path().empty());
        ASSERT_TRUE(until(guest, c.state, 3));
        EXPECT_EQ(guest->getMapPos(), target);
        const engine::Point down = petTile + engine::Point(0, 1);
        EXPECT_EQ(cat->getPetInfo()->getMapPos(), down);
        engine::Point at = view->getLocationFromTilePos(down);
        // The cat is drawn above its tile's location by 50 units times its level scale, so a scale
        // of 0.8 would give 40.
        at.y -= 50 * cat->getLevelScale();
        // The position comes from float arithmetic, so a small tolerance is allowed.
        EXPECT_TRUE(cat->getPosition().fuzzyEquals(at, 0.01f));
        EXPECT_EQ(cat->getSellLock(), c.locks);
        if (c.errand == GUEST_TO_SNACK_PET) {
            EXPECT_EQ(guest->getCurMotion(), kStandFront) << "it faces front for its snack";
        }
        sendOut(guest);
    }
}

TEST_F(GuestPetVisitTest, TheManagerArrivingAtATouchedObjectTurnsToItAndStandsBy)
{
    // The object: the first chair, of a 1 x 1 footprint; the manager arrives on each side of it.
    CSNGCatInnerChairObj* chair = chairs().front();
    // This tile is the corner of the footprint with the highest x and y: the left and upper
    // arrivals step back by the object's size, the right and lower ones by a single tile.
    const engine::Point o = chair->getObjInfo()->getMapPos();
    ASSERT_NE(chair->getObjData(), nullptr);
    const float w = chair->getObjData()->getWorkspaceX();
    const float h = chair->getObjData()->getWorkspaceY();
    struct Case {
        const char* what;
        engine::Point arrival;
        uint8_t direction;
        uint16_t motion;
    };
    // With the chair at 5, 5 and a size of 1 x 1, the arrivals are 4, 5 then 6, 5 then 5, 4 and 5,
    // 6.
    const std::vector<Case> cases = {
        {"left of it", {o.x - w, o.y}, 1, kStandFront},
        {"right of it", {o.x + 1, o.y}, 3, kStandBack},
        {"above it", {o.x, o.y - h}, 2, kStandFront},
        {"below it", {o.x, o.y + 1}, 0, kStandBack},
    };
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Walk from whichever neighbour of the arrival tile has a way to it.
        engine::Point start = c.arrival;
        for (const engine::Point step : {engine::Point(0, 1), engine::Point(1, 0), engine::Point(0, -1),
                                         engine::Point(-1, 0), engine::Point(1, 1), engine::Point(-1, -1)}) {
            const engine::Point from = c.arrival + step;
            // The object's own tile is ruled out as a start even if the finder calls it open.
            if (from != o && finder->getTileState(stPOINT::of(from)) != CZQPathFinder::kBlocked) {
                start = from;
                break;
            }
        }
        // The start still equals the arrival when no neighbour was open. There would then be no
        // walk, and so no arrival to test.
        ASSERT_NE(start, c.arrival) << "no open tile beside the arrival";
        CZQGuest* guest = onMap(kGuest, start);
        ASSERT_NE(guest, nullptr);
        // Handed over before the walk, because the arrival turns to this object and then forgets
        // it, as the null check below shows.
        guest->setMasterManagerTouchObj(chair);
        guest_states::walkTo(guest, GUEST_MANAGER_TO_OBJECT, GUEST_WALK_TO, c.arrival);
        ASSERT_FALSE(state<FSG_Move>(guest, FSG_MOVE)->path().empty());
        ASSERT_TRUE(until(guest, FSG_STANDBY, 3));
        EXPECT_EQ(guest->getMapPos(), c.arrival);
        EXPECT_EQ(guest->getDirection(), c.direction);
        EXPECT_EQ(guest->getCurMotion(), c.motion);
        EXPECT_EQ(guest->getMasterManagerTouchObj(), nullptr);
        // The next case puts the same guest index on the map again, so this one leaves first.
        guest->LeaveCafe();
    }
}

} // namespace
