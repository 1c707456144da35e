// A guest's walk on the cafe grid under a manual clock and fixed-step frames: the step walk along
// the path, what each errand does on arrival, a target the walk cannot take, a start far off the
// grid, a step whose move was lost, the manager NPC's follow event, and a cafe without a door.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GuestWalkFixture.h"
#include "guests/GuestsApi.h"

namespace {

using walktest::GuestWalkTest;

constexpr int kGuest = 1;

engine::Point stepTile(const FSG_Move::Step& s)
{
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

// True for tiles that share an edge: (4,12) and (5,12) give 1 + 0 = 1. A diagonal neighbour such
// as (5,13) gives 2 and a repeated tile gives 0, so both fail. The exact comparison holds because
// tiles are whole numbers, which float represents exactly.
bool adjacent(engine::Point a, engine::Point b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) == 1;
}

// --- the step walk -----------------------------------------------------------------------------

TEST_F(GuestWalkTest, AWalkGoesTileByTileAlongItsPathOnItsStepTimeAndStopsOnTheLastTile)
{
    // Start and target differ by 4 in x and 2 in y, so the shortest walk without diagonals has 4 +
    // 2 = 6 steps. The size check below relies on the path listing the target but not the start
    // tile.
    const engine::Point start{4, 12};
    const engine::Point target{8, 14};
    CZQGuest* guest = onMap(kGuest, start);
    ASSERT_NE(guest, nullptr);
    guest->ChangeMotion(CZQGuest::kMotionStandFront);
    // An errand with no arrival of its own: the guest stays in the walk.
    guest_states::walkTo(guest, GUEST_EATING, GUEST_WALK_TO, target);
    EXPECT_EQ(stateOf(guest), FSG_MOVE);
    EXPECT_EQ(guest->getState(), GUEST_EATING);

    FSG_Move* move = walk(guest);
    const std::vector<FSG_Move::Step> path = move->path();
    ASSERT_EQ(path.size(), 6u);
    EXPECT_EQ(stepTile(path.back()), target);
    EXPECT_TRUE(adjacent(start, stepTile(path.front())));
    for (std::size_t i = 1; i < path.size(); ++i)
        EXPECT_TRUE(adjacent(stepTile(path[i - 1]), stepTile(path[i]))) << i;
    EXPECT_EQ(move->step(), 0);
    // Velocity 0.7 s and 100 ms of grace.
    EXPECT_EQ(move->stepDeadline(), guest_states::nowMs() + 800);
    EXPECT_TRUE(guest->getCurMotion() == CZQGuest::kMotionWalkFront ||
                guest->getCurMotion() == CZQGuest::kMotionWalkBack);
    EXPECT_EQ(guest->getDirection(), path.front().direction);

    // The tiles the guest stands on, in order, and when it reached each.
    std::vector<engine::Point> passed;
    std::vector<int> reachedAt;
    int frame = 0;
    ASSERT_TRUE(until([&] { return guest->getMapPos() == target; }, 10, [&] {
        ++frame;
        if (passed.empty() || passed.back() != guest->getMapPos()) {
            passed.push_back(guest->getMapPos());
            reachedAt.push_back(frame);
        }
    }));
    // The wait ends on the frame that finds the guest on the target, before the callback can
    // record it, so the target is added by hand. It gets no entry in reachedAt, which therefore
    // ends with the tile before it.
    passed.push_back(target);
    std::vector<engine::Point> expected{start};
    for (const auto& s : path)
        expected.push_back(stepTile(s));
    EXPECT_EQ(passed, expected);
    // Each step takes its 0.7 s (28 frames), give or take the frame that starts the next one.
    for (std::size_t i = 2; i < reachedAt.size(); ++i) {
        // At 25 ms a frame, 0.7 s is 28 frames. reachedAt holds the start and the five tiles
        // before the target, so the loop compares four intervals. The one from index 0 to 1 is
        // left out because index 0 marks the first recorded frame and no arrival on a tile.
        EXPECT_GE(reachedAt[i] - reachedAt[i - 1], 28) << i;
        EXPECT_LE(reachedAt[i] - reachedAt[i - 1], 30) << i;
    }
    // On the last tile at its stand point, still in the walk.
    frames(40);
    EXPECT_EQ(stateOf(guest), FSG_MOVE);
    EXPECT_EQ(guest->getMapPos(), target);
    EXPECT_TRUE(guest->getPosition().fuzzyEquals(guest_states::standPoint(guest, target), 0.01f));
    EXPECT_EQ(guest->getState(), GUEST_EATING);
}

// --- arrival by errand ---------------------------------------------------------------------------

TEST_F(GuestWalkTest, OnArrivalTheErrandNamesTheNextState)
{
    // One errand per row. before runs once the guest is on the map and prior to walkTo; after runs
    // once the arrival has been waited for. Either may be nullptr, which makes an empty
    // std::function; calling one would throw, hence the tests in the loop.
    struct Case {
        const char* name;
        uint8_t errand;
        uint16_t code;
        engine::Point start;
        engine::Point target;
        uint16_t state;  // the first state after the walk's last step
        std::function<void(CZQGuest*)> before;
        std::function<void(CZQGuest*)> after;
    };
    CSNGCatInnerObj* door = doorObject();
    ASSERT_NE(door, nullptr);
    CSNGCatInnerChairObj* chair = chairs()[0];
    const std::vector<Case> cases = {
        {"to its chair: seated", GUEST_TO_CHAIR, GUEST_WALK_TO, {6, 4}, {7, 4}, FSG_SIT,
         [&](CZQGuest* g) {
             chair->setUsed(true);
             g->setSitChair(chair);
         },
         [&](CZQGuest* g) { EXPECT_EQ(g->getState(), GUEST_SEATED); }},
        {"to the counter: its stored order is dropped, it orders", GUEST_TO_COUNTER, GUEST_WALK_TO, {5, 9},
         walktest::kCounter, FSG_ORDER,
         [&](CZQGuest* g) {
             // Leaves an order in the temporary storage for this guest. fnTemporaryStorageCheck
             // returns false while one is stored, so the true expected after the arrival means
             // that the order is gone.
             ODER_INFO order;
             order.guestIndex = g->getGuestIndex();
             order.items[0] = 4;
             order.count = 1;
             mgr->fnCreateOrderTemporaryStorage(order, 1);
             ASSERT_FALSE(mgr->fnTemporaryStorageCheck(g->getGuestIndex()));
         },
         [&](CZQGuest* g) { EXPECT_TRUE(mgr->fnTemporaryStorageCheck(g->getGuestIndex())); }},
        {"to the door: frees its chair, opens the door and walks out", GUEST_TO_DOOR, GUEST_WALK_TO, {3, 8},
         walktest::kDoorInside, FSG_MOVE,
         [&](CZQGuest* g) {
             // Puts in place what the arrival has to undo: a used chair, the guest's link to it,
             // the completed-order flag and a door at frame 0 with no closing time. Starting from
             // the opposite values gives the checks in after their meaning.
             chair->setUsed(true);
             g->setSitChair(chair);
             g->setCompletOrder(true);
             door->setCloseDoorTime(0);
             door->ChangeFrame(0);
         },
         [&](CZQGuest* g) {
             EXPECT_EQ(g->getState(), GUEST_OUT_DOOR);
             EXPECT_EQ(g->getSitChair(), nullptr);
             EXPECT_FALSE(chair->getUsed());
             EXPECT_FALSE(g->getCompletOrder());
             EXPECT_GT(door->getCloseDoorTime(), 0.9f);
             EXPECT_EQ(door->getCurFrame(), 1);
             ASSERT_FALSE(walk(g)->path().empty());
             EXPECT_EQ(stepTile(walk(g)->path().back()), walktest::kDoorOutside);
         }},
        {"out through the door: the street", GUEST_OUT_DOOR, GUEST_WALK_OUT_DOOR, walktest::kDoorInside,
         walktest::kDoorOutside, FSG_MOVECAFE, nullptr,
         [&](CZQGuest* g) {
             // From the door's tile the street walk starts in front of it, on its way out.
             EXPECT_EQ(g->getMapPos(), walktest::kDoorOutside);
             EXPECT_EQ(g->getState(), GUEST_LEAVING_STREET);
             EXPECT_EQ(street(g)->end(), FSG_MoveCafe::kApproach);
         }},
        {"any other errand: it stays in the walk", GUEST_SEATED, GUEST_WALK_TO, {6, 4}, {7, 4}, FSG_MOVE, nullptr,
         [&](CZQGuest* g) {
             frames(30);
             EXPECT_EQ(stateOf(g), FSG_MOVE);
             EXPECT_EQ(g->getMapPos(), engine::Point(7, 4));
             EXPECT_EQ(g->getState(), GUEST_SEATED);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQGuest* guest = onMap(kGuest, c.start);
        ASSERT_NE(guest, nullptr);
        if (c.before)
            c.before(guest);
        guest_states::walkTo(guest, c.errand, c.code, c.target);
        ASSERT_FALSE(walk(guest)->path().empty());
        // Frames until the arrival hands the guest on (a new state or errand).
        until([&] { return stateOf(guest) != FSG_MOVE || guest->getState() != c.errand; }, 5);
        // The result of the wait is not asserted, since the row that stays in the walk never meets
        // its condition. A guest handed to the street may already have been moved, so that case
        // skips the general position check and its row checks the tile itself.
        EXPECT_EQ(guest->getMapPos() == c.target || c.state == FSG_MOVECAFE, true);
        EXPECT_EQ(stateOf(guest), c.state);
        if (c.after)
            c.after(guest);
        guest->LeaveCafe();
        chair->setUsed(false);
    }
}

// --- targets the walk cannot take ---------------------------------------------------------------

TEST_F(GuestWalkTest, ATargetOffTheGridOrTheMapIsReplacedByATileNearTheStartNeverBelowTwo)
{
    struct Case {
        const char* name;
        engine::Point start;
        engine::Point target;
    };
    const std::vector<Case> cases = {
        {"beyond the 42 x 42 grid", {10, 10}, {60, 60}},
        {"negative", {10, 12}, {-3, 5}},
        {"on the grid but beyond the 20 x 20 map", {15, 15}, {30, 10}},
        {"the start itself", {12, 12}, {12, 12}},
        {"near the back corner: never below 2", {3, 2}, {50, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int walked = 0;
        for (int i = 0; i < 40; ++i) {
            CZQGuest* guest = onMap(kGuest, c.start);
            ASSERT_NE(guest, nullptr);
            guest_states::walkTo(guest, GUEST_EATING, GUEST_WALK_TO, c.target);
            const auto& path = walk(guest)->path();
            // A try whose drawn tile gives no path is allowed and has no goal to check. walked
            // counts the others, and the check after the loop demands more than 20 of 40, so a row
            // cannot pass without testing goals.
            if (path.empty())
                continue;
            ++walked;
            const engine::Point goal = stepTile(path.back());
            EXPECT_NE(goal, c.start);
            // The goal lies from 3 tiles below to 4 above the start on each axis, with a floor of
            // 2. From (10,10) that is 7 to 14 on both. From (3,2) x runs from max(0, 2) = 2 to 7
            // and y from max(-1, 2) = 2 to 6.
            EXPECT_GE(goal.x, std::max(c.start.x - 3, 2.0f));
            EXPECT_LE(goal.x, c.start.x + 4);
            EXPECT_GE(goal.y, std::max(c.start.y - 3, 2.0f));
            EXPECT_LE(goal.y, c.start.y + 4);
            guest->LeaveCafe();
        }
        EXPECT_GT(walked, 20);
    }
}

TEST_F(GuestWalkTest, AStartFarOffTheGridEndsTheSearchAndALeavingGuestStillGoesOutThroughTheDoor)
{
    struct Case {
        const char* name;
        engine::Point start;
        int mapSide;  // the world view's map size
    };
    const std::vector<Case> cases = {
        {"beyond the grid", {50, 50}, 20},
        {"the street's end", {-7, 50}, 20},
        {"negative", {-20, -20}, 20},
        {"a map too small for any drawn tile", {5, 5}, 1},
    };
    for (const Case& c : cases) {
        for (const uint8_t errand : {GUEST_EATING, GUEST_TO_DOOR}) {
            SCOPED_TRACE(std::string(c.name) + (errand == GUEST_TO_DOOR ? ", leaving" : ""));
            // In the last row the map has side 1 while drawn tiles are never below 2, so no
            // replacement for the target (60,60) can lie on it. The other rows keep a side of 20
            // and put the start itself out of reach.
            view->setMapSize(c.mapSide, c.mapSide);
            CZQGuest* guest = onMap(kGuest, c.start);
            ASSERT_NE(guest, nullptr);
            guest_states::walkTo(guest, errand, GUEST_WALK_TO, {60, 60});
            // No frame has run yet: walkTo itself ends the search and, for a guest on its way to
            // the door, already hands it to the street. The path can still be read then, although
            // the walk is no longer the current state.
            EXPECT_TRUE(walk(guest)->path().empty());
            if (errand == GUEST_TO_DOOR) {
                // Put on the door's tile, it carries on in the street in front of the door.
                EXPECT_EQ(stateOf(guest), FSG_MOVECAFE);
                EXPECT_EQ(guest->getMapPos(), walktest::kDoorOutside);
                EXPECT_EQ(guest->getState(), GUEST_LEAVING_STREET);
            } else {
                EXPECT_EQ(stateOf(guest), FSG_MOVE);
                EXPECT_EQ(guest->getMapPos(), c.start);
                frames(5);
                EXPECT_EQ(guest->getMapPos(), c.start);
            }
            guest->LeaveCafe();
            view->setMapSize(pettest::kCafeSide, pettest::kCafeSide);
        }
    }
}

// --- a lost step ---------------------------------------------------------------------------------

TEST_F(GuestWalkTest, AStepWhoseMoveWasLostResumesAfterTenLateFrames)
{
    const engine::Point start{4, 4};
    const engine::Point target{8, 4};
    struct Case {
        const char* name;
        int lostStep;  // the step whose move is stopped
    };
    for (const Case& c : {Case{"a later step: the index goes back to the guest's tile", 2},
                          Case{"the first step: its tile becomes the guest's", 0}}) {
        SCOPED_TRACE(c.name);
        CZQGuest* guest = onMap(kGuest, start);
        ASSERT_NE(guest, nullptr);
        guest_states::walkTo(guest, GUEST_EATING, GUEST_WALK_TO, target);
        FSG_Move* move = walk(guest);
        ASSERT_EQ(move->path().size(), 4u);
        ASSERT_TRUE(until([&] { return move->step() == c.lostStep; }, 5));
        const engine::Point stuck = guest->getMapPos();
        // Stopping the actions removes the move but tells the walk nothing, so it can notice the
        // loss only through its deadline. For lost step 0 the condition above already holds when
        // walkTo returns.
        guest->stopAllActions();
        const int64_t deadline = move->stepDeadline();
        ASSERT_GT(deadline, 0);

        // The frame that first passes the deadline already counts as late, so one more frame
        // brings the counter to 2. With kLateFrames at 10 the loop runs nine frames and checks 2
        // to 10.
        ASSERT_TRUE(until([&] { return guest_states::nowMs() > deadline; }, 2));
        for (int late = 1; late <= FSG_Move::kLateFrames - 1; ++late) {
            frames(1);
            EXPECT_EQ(move->lateFrames(), late + 1);
        }
        // Ten late frames: still stuck.
        EXPECT_EQ(move->lateFrames(), FSG_Move::kLateFrames);
        EXPECT_EQ(guest->numberOfRunningActions(), 0u);
        EXPECT_EQ(move->step(), c.lostStep);
        // The eleventh: the walk takes up again from the guest's tile.
        frames(1);
        // Resuming clears the counter and starts a new move in the same frame. The guest is still
        // on the tile where it got stuck, so it walks on from there and is not carried to the tile
        // it missed.
        EXPECT_EQ(move->lateFrames(), 0);
        EXPECT_GT(guest->numberOfRunningActions(), 0u);
        EXPECT_EQ(guest->getMapPos(), stuck);
        ASSERT_TRUE(until([&] { return guest->getMapPos() == target; }, 5));
        guest->LeaveCafe();
    }
}

// --- the manager NPC's follow event ----------------------------------------------------------------

TEST_F(GuestWalkTest, FollowingTheEndPosKeepsAWalkThatEndsWithinTwoTilesAndRestartsOtherwise)
{
    const engine::Point start{4, 4};
    const engine::Point target{10, 8};
    struct Case {
        const char* name;
        engine::Point offset;  // of the new end position from the walk's end
        bool restarts;
    };
    // The tolerance applies to each axis on its own: from the end (10,8) an offset of (2,-2) gives
    // (12,6) and keeps the walk though the tiles are four steps apart, while (3,0) gives (13,8)
    // and restarts it.
    const std::vector<Case> cases = {
        {"the same tile", {0, 0}, false},
        {"two tiles off in both", {2, -2}, false},
        {"two back in x, one in y", {-2, 1}, false},
        {"three off in x", {3, 0}, true},
        {"three off in y", {0, -3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQGuest* guest = onMap(kGuest, start);
        ASSERT_NE(guest, nullptr);
        guest_states::walkTo(guest, GUEST_EATING, GUEST_WALK_TO, target);
        FSG_Move* move = walk(guest);
        // Step 2 tells the outcomes apart: a restarted walk goes back to step 0, a kept one stays
        // at 2 with the same path and deadline.
        ASSERT_TRUE(until([&] { return move->step() == 2; }, 5));
        const std::vector<FSG_Move::Step> before = move->path();
        const int64_t deadline = move->stepDeadline();

        // The event carries 0 as its parameter, so the walk takes the new end from the guest; it
        // has to be set before the message goes out. The checks follow without a frame in between,
        // so the message is handled inside sendMsg.
        guest->setMasterManagerEndPos(target + c.offset);
        guest->sendMsg(FSG_MOVE, fsm::stFSMEventMsg{GUEST_WALK_FOLLOW_END_POS, 0});
        if (c.restarts) {
            ASSERT_FALSE(move->path().empty());
            EXPECT_EQ(stepTile(move->path().back()), target + c.offset);
            EXPECT_EQ(move->step(), 0);
            ASSERT_TRUE(until([&] { return guest->getMapPos() == target + c.offset; }, 10));
        } else {
            EXPECT_EQ(move->path(), before);
            EXPECT_EQ(move->step(), 2);
            EXPECT_EQ(move->stepDeadline(), deadline);
            ASSERT_TRUE(until([&] { return guest->getMapPos() == target; }, 10));
        }
        guest->LeaveCafe();
    }
}

TEST_F(GuestWalkTest, EventsBeyondFourAndEventOneLeaveTheWalkAlone)
{
    CZQGuest* guest = onMap(kGuest, {4, 4});
    ASSERT_NE(guest, nullptr);
    guest_states::walkTo(guest, GUEST_EATING, GUEST_WALK_TO, {8, 4});
    const std::vector<FSG_Move::Step> before = walk(guest)->path();
    engine::Point elsewhere{4, 10};
    for (const uint16_t code : {uint16_t(GUEST_WALK_NOTHING), uint16_t(5), uint16_t(9)}) {
        // The message points to another tile, so a code mistaken for a walk order would have
        // somewhere to go and the path would change. elsewhere is declared outside the loop and
        // outlives the messages.
        guest->sendMsg(FSG_MOVE, fsm::stFSMEventMsg{code, reinterpret_cast<intptr_t>(&elsewhere)});
        EXPECT_EQ(walk(guest)->path(), before) << code;
    }
}

// --- a cafe without a door ------------------------------------------------------------------------

TEST_F(GuestWalkTest, WithoutADoorTheStepsThatNeedItDoNothing)
{
    CZQGuest* guest = onMap(kGuest, {6, 6});
    ASSERT_NE(guest, nullptr);
    CSNGBaseMapMgr::setShown(nullptr);
    ASSERT_FALSE(guest_states::door().has_value());

    EXPECT_FALSE(guest_states::leaveByDoor(guest));
    EXPECT_EQ(stateOf(guest), FSG_STANDBY);
    EXPECT_EQ(guest->getState(), GUEST_ENTERED);

    // A leaving guest with no way anywhere stays where it is.
    view->setMapSize(1, 1);
    // On a map of side 1 no path is found. A guest heading for the door would then be put on the
    // door's tile, but with no door it keeps its tile and stays in the walk.
    guest_states::walkTo(guest, GUEST_TO_DOOR, GUEST_WALK_TO, {60, 60});
    EXPECT_EQ(stateOf(guest), FSG_MOVE);
    EXPECT_EQ(guest->getMapPos(), engine::Point(6, 6));
    view->setMapSize(pettest::kCafeSide, pettest::kCafeSide);

    // Walking out through a door that is not there: it stands at its last tile.
    guest_states::walkTo(guest, GUEST_OUT_DOOR, GUEST_WALK_TO, {6, 8});
    ASSERT_TRUE(until([&] { return guest->getMapPos() == engine::Point(6, 8); }, 5));
    frames(3);
    EXPECT_EQ(stateOf(guest), FSG_MOVE);
    EXPECT_EQ(guest->getState(), GUEST_OUT_DOOR);
    CSNGBaseMapMgr::setShown(own.get());
}

} // namespace
