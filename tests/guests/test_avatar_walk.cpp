// The manager's walk to a touched floor tile under a manual clock and fixed-step frames: the step
// walk with its callbacks and timeline lines, a lost step, a deadline across the 32-bit wrap of
// the millisecond clock, a new order during a walk, and the targets the search does not take.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AvatarWalkFixture.h"
#include "guests/FSA_Move.h"

namespace {

using avatarwalk::AvatarWalkTest;

// The casts are exact for tile numbers of this size, so the result can be compared with == against
// a map position.
engine::Point stepTile(const FSA_Move::Step& s) { return {static_cast<float>(s.x), static_cast<float>(s.y)}; }

// A sum of exactly 1 means one tile along one axis: (4, 12) and (5, 12) pass, the same tile gives
// 0 and a diagonal neighbour gives 2. The exact comparison holds because tiles are whole numbers.
bool adjacent(engine::Point a, engine::Point b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) == 1; }

// Null if the state registered under FSA_MOVE is of another type. The state is looked up by its
// id, not as the current one, so a test can still read its path and deadline once the avatar is
// back in standby.
FSA_Move* walkOf(const CZQAvata* avatar)
{
    return dynamic_cast<FSA_Move*>(avatar->getStateMachine()->getState(FSA_MOVE));
}

// The walking motion of a facing, and the standing one.
uint16_t walkingMotion(uint8_t direction)
{
    return direction == 1 || direction == 2 ? CZQAvata::kMotionWalkFront : CZQAvata::kMotionWalkBack;
}
uint16_t standingMotion(uint8_t direction)
{
    return direction == 1 || direction == 2 ? CZQAvata::kMotionStandFront : CZQAvata::kMotionStandBack;
}

// --- the step walk -----------------------------------------------------------------------------

TEST_F(AvatarWalkTest, AnOrderedWalkStepsTileByTileFacingEachStepAndStandsAtTheEnd)
{
    // The target is 4 tiles off in x and 2 in y. Steps go along one axis at a time, so the
    // shortest path has 4 + 2 = 6 of them, the size asserted below.
    const engine::Point start{4, 12};
    const engine::Point target{8, 14};
    struct Case {
        const char* name;
        // Decides only what happens on arrival; the steps, timing and log lines on the way are
        // checked alike for both cases.
        uint8_t purpose;  // `State`
        bool standsAtEnd;
    };
    for (const Case& c : {Case{"a walk the player ordered: back to standby", CZQAvata::kStateOrderedWalk, true},
                          Case{"any other purpose: the walk just ends", 0, false}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        CZQAvata* avatar = placeAvatar(AVATA_MINE, start);
        ASSERT_EQ(stateOf(avatar), FSA_STANDBY);
        ASSERT_EQ(avatar->getCurMotion(), CZQAvata::kMotionStandFront);
        orderWalk(avatar, target);
        // Set after the order, so this value is the one in force when the walk ends, whatever the
        // order itself stored.
        avatar->setState(c.purpose);
        // A marker for the end of the walk: an ordered walk drops the touched object on arrival,
        // any other purpose leaves it in place.
        avatar->setMasterManagerTouchObj(chairs()[0]);

        FSA_Move* move = walkOf(avatar);
        ASSERT_NE(move, nullptr);
        // A copy, because an ordered walk empties its path on arrival and the tiles passed are
        // compared with it after that.
        const std::vector<FSA_Move::Step> path = move->path();
        ASSERT_EQ(path.size(), 6u);
        EXPECT_TRUE(adjacent(start, stepTile(path.front())));
        for (std::size_t i = 1; i < path.size(); ++i)
            EXPECT_TRUE(adjacent(stepTile(path[i - 1]), stepTile(path[i]))) << i;
        EXPECT_EQ(stepTile(path.back()), target);
        EXPECT_EQ(stateOf(avatar), FSA_MOVE);
        EXPECT_TRUE(avatar->getIsMoving());
        EXPECT_EQ(move->step(), 0);
        // A step takes Velocity x 0.5 = 0.35 s; 100 ms of grace.
        EXPECT_EQ(move->stepDeadline(), avatar_states::nowMs() + 450);
        EXPECT_EQ(avatar->getDirection(), path.front().direction);
        EXPECT_EQ(avatar->getCurMotion(), walkingMotion(path.front().direction));
        EXPECT_EQ(lines("FSA_Move: the manager walks"),
                  std::vector<std::string>{"FSA_Move: the manager walks to (8, 14) in 6 steps"});

        // Each tile as it is reached, the facing then, and the frame.
        std::vector<engine::Point> passed{start};
        std::vector<uint8_t> facing;
        std::vector<int> reachedAt;
        int frame = 0;
        ASSERT_TRUE(until([&] { return avatar->getMapPos() == target; }, 10, [&] {
            ++frame;
            // A tile is recorded once, on the first frame that shows it. As passed begins with the
            // start tile, it ends one entry longer than facing and reachedAt: 7 against 6 here.
            if (passed.back() != avatar->getMapPos()) {
                passed.push_back(avatar->getMapPos());
                facing.push_back(avatar->getDirection());
                reachedAt.push_back(frame);
                // (The frame of the last tile may already have ended an ordered walk.)
                if (avatar->getMapPos() != target) {
                    EXPECT_EQ(avatar->getCurMotion(), walkingMotion(avatar->getDirection())) << frame;
                }
            }
        }));
        std::vector<engine::Point> expected{start};
        for (const auto& s : path)
            expected.push_back(stepTile(s));
        // Comparing the whole list catches a skipped, repeated or swapped tile as well as a wrong
        // end.
        EXPECT_EQ(passed, expected);
        // On each tile it faces the next step (the last step's own at the end).
        for (std::size_t i = 0; i < facing.size(); ++i)
            EXPECT_EQ(facing[i], path[std::min(i + 1, path.size() - 1)].direction) << i;
        // 0.35 s is 14 frames, give or take the frame that starts the next step.
        for (std::size_t i = 1; i < reachedAt.size(); ++i) {
            // A frame is 25 ms, so 14 frames are the 350 ms of a step. The upper bound of 16
            // frames is 400 ms, still short of the 450 ms deadline, so a healthy walk is not late.
            EXPECT_GE(reachedAt[i] - reachedAt[i - 1], 14) << i;
            EXPECT_LE(reachedAt[i] - reachedAt[i - 1], 16) << i;
        }
        std::vector<std::string> stepped;
        for (const auto& s : path)
            stepped.push_back(engine::formatString("FSA_Move: the manager steps on (%d, %d)", s.x, s.y));
        // One line per path entry in path order; a callback that ran twice for a step would show
        // as an extra line.
        EXPECT_EQ(lines("FSA_Move: the manager steps"), stepped);

        // The loop above stops on the first frame whose map tile is the target. These frames let
        // the end of the walk run before state, position and depth are checked.
        frames(3);
        EXPECT_FALSE(avatar->getIsMoving());
        EXPECT_EQ(avatar->getMapPos(), target);
        EXPECT_TRUE(avatar->getPosition().fuzzyEquals(standPoint(target), 0.01f));
        EXPECT_EQ(depthTile(avatar), target);
        if (c.standsAtEnd) {
            EXPECT_EQ(stateOf(avatar), FSA_STANDBY);
            EXPECT_EQ(avatar->getMasterManagerTouchObj(), nullptr);
            EXPECT_EQ(avatar->getCurMotion(), standingMotion(avatar->getDirection()));
            EXPECT_TRUE(move->path().empty());
            EXPECT_EQ(lines("FSA_Move: the manager stands"),
                      std::vector<std::string>{"FSA_Move: the manager stands at (8, 14)"});
        } else {
            // The avatar no longer moves, yet it keeps the move state and the walking motion:
            // getIsMoving() and the state are separate, and only the ordered purpose leads back to
            // standby here.
            EXPECT_EQ(stateOf(avatar), FSA_MOVE);
            EXPECT_EQ(avatar->getMasterManagerTouchObj(), chairs()[0]);
            EXPECT_EQ(avatar->getCurMotion(), walkingMotion(avatar->getDirection()));
            EXPECT_TRUE(lines("FSA_Move: the manager stands").empty());
        }
        avatar->stopMove();
    }
}

// --- a lost step ---------------------------------------------------------------------------------

TEST_F(AvatarWalkTest, AStepWhoseMoveWasLostResumesAfterMoreThanTenLateFrames)
{
    // A straight line of four steps, (5, 4) to (8, 4), so index 2 is the step towards (7, 4), with
    // walked tiles behind it and one more step ahead.
    const engine::Point start{4, 4};
    const engine::Point target{8, 4};
    struct Case {
        const char* name;
        int lostStep;  // the step whose move is stopped
    };
    for (const Case& c : {Case{"a later step: the index goes back to the avatar's tile", 2},
                          Case{"the first step: its tile becomes the avatar's", 0}}) {
        SCOPED_TRACE(c.name);
        CZQAvata* avatar = placeAvatar(AVATA_MINE, start);
        orderWalk(avatar, target);
        FSA_Move* move = walkOf(avatar);
        ASSERT_EQ(move->path().size(), 4u);
        // For step 0 the condition already holds once the order is given, so the very first move
        // is the one that gets lost.
        ASSERT_TRUE(until([&] { return move->step() == c.lostStep; }, 5));
        const engine::Point stuck = avatar->getMapPos();
        // Takes away the running move together with whatever was to follow it, while the walk
        // keeps its step index and deadline. From here on only the count of late frames can get it
        // going again.
        avatar->stopAllActions();
        const uint32_t deadline = move->stepDeadline();
        // A walk without a step under way has a deadline of 0, so this makes sure there is
        // something to be late for.
        ASSERT_NE(deadline, 0u);

        // Ends on the first frame strictly past the deadline, which is also the first one counted
        // late, hence the 1 expected next.
        ASSERT_TRUE(until([&] { return avatar_states::msAfter(avatar_states::nowMs(), deadline) > 0; }, 2));
        EXPECT_EQ(move->lateFrames(), 1u);
        // One late frame is already counted, so nine more bring the count to ten, the last value
        // at which nothing happens yet.
        frames(static_cast<int>(FSA_Move::kLateFrames) - 1);
        // Ten late frames: still stuck.
        EXPECT_EQ(move->lateFrames(), FSA_Move::kLateFrames);
        EXPECT_EQ(avatar->numberOfRunningActions(), 0u);
        EXPECT_EQ(move->step(), c.lostStep);
        // The eleventh: the walk takes up again from the avatar's tile.
        frames(1);
        EXPECT_EQ(move->lateFrames(), 0u);
        EXPECT_GT(avatar->numberOfRunningActions(), 0u);
        // The resumed walk begins where the avatar stood; it does not jump to the tile of the lost
        // step.
        EXPECT_EQ(avatar->getMapPos(), stuck);
        ASSERT_TRUE(until([&] { return stateOf(avatar) == FSA_STANDBY; }, 5));
        EXPECT_EQ(avatar->getMapPos(), target);
    }
}

// Lateness has to be judged by the difference between clock and deadline, not by which number is
// larger. The clock reads 4294966896 at the start and the deadline is 50, so a plain comparison
// would count late frames at once, 450 ms too early.
TEST_F(AvatarWalkTest, ADeadlinePastTheWrapOfTheMillisecondClockIsNotLateBeforeItComes)
{
    // 400 x 2^32 ms is 1717986918400 ms, where the 32-bit clock reads 0: the walk starts 400 ms
    // before it.
    clock->set(1717986918.0);
    ASSERT_EQ(avatar_states::nowMs(), 0u - 400u);
    CZQAvata* avatar = placeAvatar(AVATA_MINE, {4, 4});
    orderWalk(avatar, {8, 4});
    FSA_Move* move = walkOf(avatar);
    ASSERT_FALSE(move->path().empty());
    EXPECT_EQ(move->stepDeadline(), 50u);  // 450 ms on, past the wrap
    avatar->stopAllActions();

    // 425 ms later the clock has wrapped and the deadline is still ahead.
    frames(17);
    // After 17 frames of 25 ms the clock reads 25. Being below 50 also proves that it wrapped,
    // since before the wrap it reads over four billion.
    ASSERT_LT(avatar_states::nowMs(), 50u);
    EXPECT_EQ(move->lateFrames(), 0u);
    // Once it has passed, the late frames count and the walk resumes after the eleventh.
    ASSERT_TRUE(until([&] { return move->lateFrames() == 1; }, 0.2));
    EXPECT_GE(avatar_states::nowMs(), 50u);
    // The wait above ended with one late frame counted, so these ten take it to the eleventh,
    // which restarts the walk and clears the count.
    frames(static_cast<int>(FSA_Move::kLateFrames));
    EXPECT_EQ(move->lateFrames(), 0u);
    EXPECT_GT(avatar->numberOfRunningActions(), 0u);
    ASSERT_TRUE(until([&] { return stateOf(avatar) == FSA_STANDBY; }, 5));
    EXPECT_EQ(avatar->getMapPos(), engine::Point(8, 4));
}

// --- a new order during a walk ---------------------------------------------------------------------

TEST_F(AvatarWalkTest, ANewOrderKeepsAPathEndingWithinTwoTilesAndReplansFromTheReachedTileOtherwise)
{
    // Six tiles in x and four in y make a walk of ten steps, so at step 2, where the new order
    // comes, most of it is still ahead.
    const engine::Point start{4, 4};
    const engine::Point target{10, 8};
    struct Case {
        const char* name;
        // The limit of two tiles holds for each axis by itself, not for the sum: (2, -2) is four
        // tiles away on foot and still keeps the path, while 3 on a single axis replans.
        engine::Point offset;  // of the new target from the walk's end
        bool replans;
    };
    const std::vector<Case> cases = {
        {"the same tile", {0, 0}, false},
        {"two tiles off in both", {2, -2}, false},
        {"two back in x, one in y", {-2, 1}, false},
        {"three off in x", {3, 0}, true},
        {"three off in y", {0, -3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQAvata* avatar = placeAvatar(AVATA_MINE, start);
        orderWalk(avatar, target);
        FSA_Move* move = walkOf(avatar);
        ASSERT_TRUE(until([&] { return move->step() == 2; }, 5));
        const std::vector<FSA_Move::Step> before = move->path();
        const uint32_t deadline = move->stepDeadline();
        // The tile the avatar is on when the new order arrives. A replanned path must begin next
        // to it, or the avatar would jump back to the old start.
        const engine::Point reached = avatar->getMapPos();
        // Drops the line of the first order, so the counts below belong to the new one.
        log.clear();

        orderWalk(avatar, target + c.offset);
        EXPECT_TRUE(avatar->getIsMoving());
        if (c.replans) {
            ASSERT_FALSE(move->path().empty());
            EXPECT_TRUE(adjacent(reached, stepTile(move->path().front())));
            EXPECT_EQ(stepTile(move->path().back()), target + c.offset);
            EXPECT_EQ(move->step(), 0);
            EXPECT_EQ(lines("FSA_Move: the manager walks").size(), 1u);
            ASSERT_TRUE(until([&] { return stateOf(avatar) == FSA_STANDBY; }, 10));
            EXPECT_EQ(avatar->getMapPos(), target + c.offset);
        } else {
            // Path, index and deadline all stay as they were, so the step under way is neither
            // restarted nor given more time.
            EXPECT_EQ(move->path(), before);
            EXPECT_EQ(move->step(), 2);
            EXPECT_EQ(move->stepDeadline(), deadline);
            EXPECT_TRUE(lines("FSA_Move: the manager walks").empty());
            ASSERT_TRUE(until([&] { return stateOf(avatar) == FSA_STANDBY; }, 10));
            // With the path kept, the avatar goes to the old end: an order for (12, 6), the offset
            // (2, -2), still finishes on (10, 8).
            EXPECT_EQ(avatar->getMapPos(), target);
        }
    }
}

TEST_F(AvatarWalkTest, MessagesOtherThanFourLeaveTheWalkAlone)
{
    CZQAvata* avatar = placeAvatar(AVATA_MINE, {4, 4});
    orderWalk(avatar, {8, 4});
    FSA_Move* move = walkOf(avatar);
    const std::vector<FSA_Move::Step> before = move->path();
    // Four tiles off in x and eight in y from the walk's end, so a message wrongly taken for an
    // order would replan and change the path.
    avatar->setMasterManagerEndPos({4, 12});
    for (const uint16_t code : {0, 1, 3, 5, 16}) {
        avatar->sendMsg(FSA_MOVE, fsm::stFSMEventMsg{code, 0});
        EXPECT_EQ(move->path(), before) << code;
    }
}

// --- targets the search does not take --------------------------------------------------------------

TEST_F(AvatarWalkTest, ATargetOnTheStartIsRedrawnAroundItWithCoordinatesRaisedToTwo)
{
    struct Case {
        const char* name;
        engine::Point start;
    };
    for (const Case& c : {Case{"mid-floor", {8, 8}}, Case{"near the back corner", {3, 3}}}) {
        SCOPED_TRACE(c.name);
        int raised = 0;
        // The replacement target is drawn at random, so the bounds are checked over many draws
        // from a fresh avatar each time.
        for (int i = 0; i < 60; ++i) {
            CZQAvata* avatar = placeAvatar(AVATA_MINE, c.start);
            orderWalk(avatar, c.start);
            const stPOINT drawn = walkOf(avatar)->searchedTarget();
            const engine::Point goal{static_cast<float>(drawn.x), static_cast<float>(drawn.y)};
            EXPECT_NE(goal, c.start);
            // A draw lies 3 below to 4 above the start, then is raised to 2. From (8, 8) that
            // gives 5 to 11 or 12, never 2; from (3, 3) it gives 2 to 7.
            EXPECT_GE(goal.x, std::max(c.start.x - 3, 2.0f));
            EXPECT_LE(goal.x, c.start.x + 4);
            EXPECT_GE(goal.y, std::max(c.start.y - 3, 2.0f));
            EXPECT_LE(goal.y, c.start.y + 4);
            // A drawn tile need not yield a path, so the end is compared only when there is one.
            if (!walkOf(avatar)->path().empty()) {
                EXPECT_EQ(stepTile(walkOf(avatar)->path().back()), goal);
            }
            // Adds 1 at most per draw, also when both coordinates are 2. From (3, 3) about 39 in
            // 64 draws count, some 36 of the 60, far above the 10 asked for.
            raised += drawn.x == 2 || drawn.y == 2;
            avatar->stopMove();
            avatar->removeFromParentAndCleanup(true);
        }
        // From (3, 3) a draw of 0 or 1 becomes 2: three chances in eight per coordinate.
        if (c.start.x == 3)
            EXPECT_GT(raised, 10);
        else
            EXPECT_EQ(raised, 0);
    }
}

TEST_F(AvatarWalkTest, ATargetOffTheGridOrBeyondTheMapIsNeverSearchedDirectly)
{
    const engine::Point start{10, 10};
    struct Case {
        const char* name;
        int mapSide;
        engine::Point target;
        bool direct;
    };
    // The two limits differ: the grid's tiles run from 0 to 41, so 42 is out, while a map of side
    // 20 still accepts a coordinate of 20 and refuses 21.
    const std::vector<Case> cases = {
        {"the grid's last tile on a 42-tile map", 42, {41, 5}, true},
        {"x of 42", 42, {42, 5}, false},
        {"y of 42", 42, {5, 42}, false},
        {"on the map's edge", 20, {20, 5}, true},
        {"beyond the map", 20, {21, 5}, false},
        {"negative: wraps past the grid", 20, {-1, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setMapSize(c.mapSide, c.mapSide);
        CZQAvata* avatar = placeAvatar(AVATA_MINE, start);
        orderWalk(avatar, c.target);
        const stPOINT searched = walkOf(avatar)->searchedTarget();
        const engine::Point goal{static_cast<float>(searched.x), static_cast<float>(searched.y)};
        if (c.direct) {
            EXPECT_EQ(goal, c.target);
        } else {
            // No refused target lies within four tiles of (10, 10), so a tile drawn around the
            // start cannot equal it by chance.
            EXPECT_NE(goal, c.target);
            EXPECT_LE(std::fabs(goal.x - start.x), 4);
            EXPECT_LE(std::fabs(goal.y - start.y), 4);
        }
        avatar->stopMove();
        avatar->removeFromParentAndCleanup(true);
    }
    view->setMapSize(pettest::kCafeSide, pettest::kCafeSide);
}

TEST_F(AvatarWalkTest, WhenNoDrawnTileCanBeTakenTheSearchGivesUpAndTheAvatarWaitsInTheWalk)
{
    struct Case {
        const char* name;
        int mapSide;
        engine::Point start;
    };
    // On a map of side 1 even the lowest drawn coordinate, 2, is beyond the edge. From (120, 120)
    // the draws are 117 to 124, all past the grid's last tile, 41. Neither case depends on luck.
    for (const Case& c : {Case{"a map too small for any drawn tile", 1, {5, 5}},
                          Case{"a start far off the grid", 20, {120, 120}}}) {
        SCOPED_TRACE(c.name);
        view->setMapSize(c.mapSide, c.mapSide);
        log.clear();
        CZQAvata* avatar = placeAvatar(AVATA_MINE, c.start);
        orderWalk(avatar, c.start);
        FSA_Move* move = walkOf(avatar);
        EXPECT_TRUE(move->path().empty());
        EXPECT_EQ(move->stepDeadline(), 0u);
        EXPECT_EQ(avatar->numberOfRunningActions(), 0u);
        // The order is logged once even though no path came of it.
        EXPECT_EQ(lines("FSA_Move: the manager walks").size(), 1u);
        frames(10);
        // Without a path there is no step to finish, so nothing leads back to standby: the avatar
        // keeps the move state and the moving flag until a new order or a stop.
        EXPECT_EQ(stateOf(avatar), FSA_MOVE);
        EXPECT_EQ(avatar->getMapPos(), c.start);
        EXPECT_TRUE(avatar->getIsMoving());
        EXPECT_EQ(avatar->getCurMotion(), CZQAvata::kMotionWalkFront);
        // The next order on a map that has room walks.
        view->setMapSize(pettest::kCafeSide, pettest::kCafeSide);
        // Only a start inside the restored map has somewhere to walk from; the far one is just
        // stopped.
        if (c.start.x < pettest::kCafeSide) {
            orderWalk(avatar, {8, 4});
            EXPECT_FALSE(move->path().empty());
        }
        avatar->stopMove();
    }
}

} // namespace
