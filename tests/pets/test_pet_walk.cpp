// A pet walking the sample cafe on a fixed clock: the wander goes from its tile to its target one
// tile at a time, sits when its walk time is over or no target can be reached and stands up
// again; a pet off the grid stays standing; a pet on a blocked tile first steps off to the nearest
// free one; a touch lets it finish its step before it stops; halfway through a step it is sorted
// at the next step's tile; a pet of a cute order runs to its guest and greets it; a wall clock
// set back does not end a timed state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "PetStatesFixture.h"
#include "cafe/CafeApi.h"
#include "data/ObjData.h"
#include "guests/GuestsApi.h"
#include "pets/FS_InGuestMove.h"
#include "pets/FS_Move.h"
#include "support/EngineFixture.h"
#include "world/ZSortData.h"

namespace {

using pettest::PetStageTest;

constexpr int kCatA = 101;  // Speed 3 s a step, MoveTime 5 s, StayTime 10 s

bool adjacent(engine::Point a, engine::Point b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return (dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1));
}

engine::Point asPoint(const PetWalk::Step& s) { return {static_cast<float>(s.x), static_cast<float>(s.y)}; }

class PetWalkTest : public PetStageTest {
protected:
    FS_Move* move(CZQPet* pet) { return dynamic_cast<FS_Move*>(pet->getStateMachine()->getState(PET_FS_MOVE)); }

    // Frames until the pet is in a state, at most `limit` seconds; false when it never was.
    bool until(CZQPet* pet, uint16_t state, double limit)
    {
        for (int i = 0; i < static_cast<int>(limit / pettest::kDt); ++i) {
            if (stateOf(pet) == state)
                return true;
            frames(1);
        }
        return stateOf(pet) == state;
    }

    // A path grid of its own: blocked tiles on a free 20 x 20 map.
    void blockTiles(const std::vector<std::pair<int, int>>& tiles)
    {
        block = engine::RefPtr<ObjData>(new ObjData());
        block->release();
        block->setType(4);
        block->setWorkspaceX(1);
        block->setWorkspaceY(1);
        std::array<uint16_t, ObjData::kMaxWorkspace> masks{};
        masks[0] = 1;
        block->setWorkspace(masks);
        std::vector<MapObjectView> views;
        for (const auto& [x, y] : tiles) {
            MapObjectView v;
            v.type = 4;
            v.mapPos = engine::Point(static_cast<float>(x), static_cast<float>(y));
            v.data = block.get();
            views.push_back(v);
        }
        CZQPathFinder::getInstance()->SetMapData(views, pettest::kCafeSide, pettest::kCafeSide, 64, 32);
    }

    engine::RefPtr<ObjData> block;
};

TEST_F(PetWalkTest, WanderWalksFromItsTileToTheTargetSitsAndStandsAgain)
{
    loadSampleCafe();
    const engine::Point start{12, 12};
    ASSERT_EQ(CZQPathFinder::getInstance()->getTileState({12, 12}), CZQPathFinder::kFree);
    ::srand48(7);
    CZQPet* pet = placePet(kCatA, start);
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(stateOf(pet), PET_FS_STANDBY);
    ASSERT_TRUE(until(pet, PET_FS_MOVE, 30)) << "standby hands over to the wander";

    FS_Move* wander = move(pet);
    ASSERT_NE(wander, nullptr);
    const std::vector<PetWalk::Step> path = wander->path();
    ASSERT_FALSE(path.empty());
    const engine::Point goal{static_cast<float>(wander->target().x), static_cast<float>(wander->target().y)};
    EXPECT_TRUE(adjacent(asPoint(path.front()), start)) << "the first step leaves the start tile";
    EXPECT_EQ(asPoint(path.back()), goal) << "the last step is the target";
    ASSERT_TRUE(wander->deadline().has_value());

    // The record tile follows the path in order, one neighbouring tile at a time.
    std::vector<engine::Point> visited{start};
    for (int i = 0; i < 2000 && stateOf(pet) == PET_FS_MOVE; ++i) {
        frames(1);
        if (tileOf(pet) != visited.back())
            visited.push_back(tileOf(pet));
    }
    ASSERT_GE(visited.size(), 2u);
    for (std::size_t i = 1; i < visited.size(); ++i) {
        EXPECT_TRUE(adjacent(visited[i], visited[i - 1])) << "step " << i;
        if (i - 1 < path.size()) {
            EXPECT_EQ(visited[i], asPoint(path[i - 1])) << "step " << i;
        }
    }

    // cat_a walks for 5 s at 3 s a step: the step that ends past the deadline ends the walk.
    EXPECT_EQ(stateOf(pet), PET_FS_SIT) << "past its walk time the pet sits";
    EXPECT_EQ(visited.size(), 3u) << "two steps fit in 5 s at 3 s each";
    EXPECT_EQ(pet->getPosition(), petPosition(pet, tileOf(pet))) << "it sits on its tile";
    EXPECT_TRUE(wander->path().empty());
    seconds(9);
    EXPECT_EQ(stateOf(pet), PET_FS_SIT) << "the rest lasts at least StayTime";
    ASSERT_TRUE(until(pet, PET_FS_STANDBY, 4)) << "StayTime + at most 2 s later it stands";
}

TEST_F(PetWalkTest, WithNoTargetOnTheMapThePetSits)
{
    // Targets are raised to at least (2, 2): none lies on a 2 x 2 map.
    view->setMapSize(2, 2);
    blockTiles({});
    CZQPet* pet = placePet(kCatA, {1, 1});
    ASSERT_NE(pet, nullptr);
    change(pet, PET_FS_MOVE);
    EXPECT_EQ(stateOf(pet), PET_FS_SIT);
    EXPECT_TRUE(move(pet)->path().empty());
    EXPECT_EQ(tileOf(pet), engine::Point(1, 1));
}

TEST_F(PetWalkTest, APetOffTheGridStaysStanding)
{
    blockTiles({});
    struct Case {
        engine::Point tile;
        uint16_t walk;
    };
    for (const Case& c : {Case{{42, 5}, PET_FS_MOVE}, Case{{5, 42}, PET_FS_MOVE}, Case{{42, 42}, PET_FS_INGUESTMOVE},
                          Case{{50, 3}, PET_FS_INGUESTMOVE}}) {
        CZQPet* pet = placePet(kCatA, c.tile);
        ASSERT_NE(pet, nullptr);
        change(pet, c.walk);
        EXPECT_EQ(stateOf(pet), PET_FS_STANDBY) << c.tile.x << "," << c.tile.y << " walk " << c.walk;
        EXPECT_EQ(tileOf(pet), c.tile);
        frames(4);
        EXPECT_EQ(tileOf(pet), c.tile) << "no step was started";
        pet->removeFromParentAndCleanup(true);
    }
}

TEST_F(PetWalkTest, ABlockedStartMovesToTheNearestFreeTile)
{
    // Around (6, 10): up is free after 3 tiles, right after 2, down and left after 3.
    blockTiles({{6, 10}, {6, 9}, {6, 8}, {7, 10}, {6, 11}, {6, 12}, {5, 10}, {4, 10}});
    CZQPet* pet = placePet(kCatA, {6, 10});
    ASSERT_NE(pet, nullptr);
    change(pet, PET_FS_MOVE);
    ASSERT_EQ(stateOf(pet), PET_FS_MOVE);
    const auto& path = move(pet)->path();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(tileOf(pet), engine::Point(8, 10)) << "the nearest free tile is the record's tile";
    EXPECT_EQ(pet->getPosition(), petPosition(pet, {8, 10}));
    EXPECT_TRUE(adjacent(asPoint(path.front()), {8, 10})) << "the walk starts there";
}

TEST_F(PetWalkTest, ABlockedStartWithTiesTakesTheFirstDirectionUpwards)
{
    // Every direction finds a free tile after 2: up (y - 1) is tried first.
    blockTiles({{6, 10}, {6, 9}, {7, 10}, {6, 11}, {5, 10}});
    CZQPet* pet = placePet(kCatA, {6, 10});
    ASSERT_NE(pet, nullptr);
    change(pet, PET_FS_MOVE);
    EXPECT_EQ(tileOf(pet), engine::Point(6, 8));
}

TEST_F(PetWalkTest, ATouchLetsTheStepFinishThenTheWalkStops)
{
    loadSampleCafe();
    ::srand48(3);
    CZQPet* pet = placePet(kCatA, {12, 12});
    ASSERT_NE(pet, nullptr);
    change(pet, PET_FS_MOVE);
    ASSERT_EQ(stateOf(pet), PET_FS_MOVE);
    FS_Move* wander = move(pet);
    ASSERT_FALSE(wander->path().empty());
    const engine::Point stepping = asPoint(wander->path().front());
    frames(40);  // a third of the way into the first step
    ASSERT_EQ(tileOf(pet), engine::Point(12, 12));
    ASSERT_TRUE(pet->getCurMotion() == 10 || pet->getCurMotion() == 11) << pet->getCurMotion();

    pet->getStateMachine()->sendMsg(PET_FS_MOVE, fsm::stFSMEventMsg{1, PET_FS_STANDBY});
    frames(1);
    EXPECT_EQ(stateOf(pet), PET_FS_MOVE) << "the step is not cut short";
    ASSERT_TRUE(until(pet, PET_FS_STANDBY, 4));
    EXPECT_EQ(tileOf(pet), stepping) << "it stopped on the tile it was stepping into";
    EXPECT_EQ(pet->getPosition(), petPosition(pet, stepping));
    EXPECT_FALSE(wander->stopRequested());
    EXPECT_TRUE(pet->getCurMotion() != 10 && pet->getCurMotion() != 11) << "walking motion put back";

    // A stop asked of a walk that then ends another way is not left for the next walk, which
    // goes on past its first step.
    change(pet, PET_FS_MOVE);
    ASSERT_EQ(stateOf(pet), PET_FS_MOVE);
    pet->getStateMachine()->sendMsg(PET_FS_MOVE, fsm::stFSMEventMsg{1, PET_FS_STANDBY});
    change(pet, PET_FS_SIT);
    EXPECT_FALSE(wander->stopRequested());
    change(pet, PET_FS_MOVE);
    ASSERT_EQ(stateOf(pet), PET_FS_MOVE);
    const engine::Point from = tileOf(pet);
    seconds(3.2);
    EXPECT_EQ(stateOf(pet), PET_FS_MOVE);
    EXPECT_NE(tileOf(pet), from);
}

TEST_F(PetWalkTest, HalfwayThroughAStepThePetIsSortedAtTheNextStepsTile)
{
    blockTiles({});
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    change(pet, PET_FS_MOVE);
    ASSERT_EQ(stateOf(pet), PET_FS_MOVE);
    // A walk of its own, straight down the free grid: (5, 6), (5, 7), (5, 8).
    pet->stopAllActions();
    engine::Point goal{5, 8};
    pet->getStateMachine()->sendMsg(PET_FS_MOVE, fsm::stFSMEventMsg{0, reinterpret_cast<intptr_t>(&goal)});
    FS_Move* wander = move(pet);
    ASSERT_EQ(wander->path().size(), 3u);
    ASSERT_EQ(asPoint(wander->path()[0]), engine::Point(5, 6));
    ASSERT_EQ(asPoint(wander->path()[1]), engine::Point(5, 7));
    auto sortedAt = [&]() -> std::optional<engine::Point> {
        for (const ZSortData& entry : view->getDepthList())
            if (entry.node == pet)
                return entry.tilePos;
        return std::nullopt;
    };
    // cat_a takes 3 s a step; the first half-step comes after 1.5 s.
    seconds(1.4);
    EXPECT_EQ(sortedAt(), engine::Point(5, 5)) << "before the half-step it is sorted where it stands";
    seconds(0.2);
    EXPECT_EQ(tileOf(pet), engine::Point(5, 5)) << "the record tile moves only at the step end";
    EXPECT_EQ(sortedAt(), engine::Point(5, 7)) << "the tile of the step after the one it walks into";
}

TEST_F(PetWalkTest, APetOfACuteOrderRunsToItsGuestAndGreetsIt)
{
    loadSampleCafe();
    engine::RefPtr<engine::Node> guest(engine::Node::create());
    bool guestHere = true;
    int talks = 0;
    std::vector<std::pair<int, int>> guestEvents;
    auto& mgr = guestsApi().CZQGuestMgr;
    mgr.SerchGuest_atGuestIndex.link([&](int index) { return index == 17 && guestHere ? guest.get() : nullptr; });
    mgr.addTalkBalloonToGuest.link([&](int kind, int, int, engine::Node* g, int) {
        EXPECT_EQ(kind, 4);
        EXPECT_EQ(g, guest.get());
        ++talks;
    });
    guestsApi().CZQGuest.getMapPos.link([](engine::Node*) { return engine::Point(15, 12); });
    guestsApi().CZQGuest.sendMsg.link([&](engine::Node*, int state, int code, int) { guestEvents.push_back({state, code}); });
    ASSERT_EQ(CZQPathFinder::getInstance()->getTileState({15, 12}), CZQPathFinder::kFree);

    for (bool stays : {true, false}) {
        SCOPED_TRACE(stays ? "the guest waits" : "the guest leaves");
        guestHere = true;
        talks = 0;
        guestEvents.clear();
        CZQPet* pet = placePet(kCatA, {12, 12});
        ASSERT_NE(pet, nullptr);
        pet->setCuteNpcIndex(17);
        testsupport::LogCapture log;
        change(pet, PET_FS_INGUESTMOVE);
        ASSERT_EQ(stateOf(pet), PET_FS_INGUESTMOVE);
        EXPECT_TRUE(log.contains("CZQPet: pet 301 walks (12, 12) -> (15, 12)"));
        EXPECT_EQ(pet->getCurMotion(), 40) << "the run to a guest";
        std::vector<engine::Point> visited{tileOf(pet)};
        if (!stays) {
            seconds(0.7);  // one step at 0.2 x 3 s
            guestHere = false;
        }
        for (int i = 0; i < 400 && stateOf(pet) == PET_FS_INGUESTMOVE; ++i) {
            frames(1);
            if (tileOf(pet) != visited.back())
                visited.push_back(tileOf(pet));
        }
        if (stays) {
            EXPECT_EQ(visited, (std::vector<engine::Point>{{12, 12}, {13, 12}, {14, 12}, {15, 12}}));
            EXPECT_EQ(stateOf(pet), PET_FS_CHANGEMOTION);
            EXPECT_TRUE(pet->getCurMotion() >= 13 && pet->getCurMotion() <= 15) << pet->getCurMotion();
            EXPECT_EQ(talks, 1);
            EXPECT_EQ(guestEvents, (std::vector<std::pair<int, int>>{{5, 1}}));
        } else {
            EXPECT_EQ(stateOf(pet), PET_FS_STANDBY) << "its guest is gone";
            EXPECT_EQ(talks, 0);
            EXPECT_TRUE(guestEvents.empty());
        }
        pet->removeFromParentAndCleanup(true);
    }
}

TEST_F(PetWalkTest, APetWalledInFromItsGuestIsPutByTheGuestOnTheMap)
{
    blockTiles({{4, 5}, {6, 5}, {5, 4}, {5, 6}});
    engine::RefPtr<engine::Node> guest(engine::Node::create());
    guestsApi().CZQGuestMgr.SerchGuest_atGuestIndex.link([&](int index) { return index == 17 ? guest.get() : nullptr; });
    guestsApi().CZQGuest.getMapPos.link([](engine::Node*) { return engine::Point(15, 12); });
    CZQPet* pet = placePet(kCatA, {5, 5});
    ASSERT_NE(pet, nullptr);
    pet->setCuteNpcIndex(17);
    change(pet, PET_FS_INGUESTMOVE);
    EXPECT_EQ(pet->getCurMotion(), 40);
    EXPECT_EQ(tileOf(pet), engine::Point(15, 12)) << "by its guest, not 51 tiles past it";
    const engine::Point at = pet->getPosition();
    const engine::Point guestAt = view->getLocationFromTilePos({15, 12});
    EXPECT_FLOAT_EQ(at.x, guestAt.x);
    EXPECT_FLOAT_EQ(at.y, guestAt.y - 50.0f);
}

TEST_F(PetWalkTest, AnErrandPetLeavesByTheDoorWalksOutsideAndComesHome)
{
    loadSampleCafe();
    // The sample door stands at (1, 9); this table has no door row, so the layer is shown one.
    engine::RefPtr<engine::Node> doorNode(engine::Node::create());
    doorNode->setPosition({100, 200});
    showDoor(doorNode.get());
    CZQPet* pet = placePet(kCatA, {5, 12});
    ASSERT_NE(pet, nullptr);
    pet->getPetInfo()->setPetState(3);
    change(pet, PET_FS_INGUESTMOVE);
    ASSERT_EQ(stateOf(pet), PET_FS_INGUESTMOVE);
    ASSERT_TRUE(until(pet, PET_FS_WALKINGMOVE, 20)) << "it reaches the tile by the door";
    EXPECT_EQ(tileOf(pet), engine::Point(0, 8)) << "the door's tile less (1, 1)";
    EXPECT_TRUE(pet->getSellLock());

    std::vector<engine::Point> outside{tileOf(pet)};
    for (int i = 0; i < 2000 && stateOf(pet) == PET_FS_WALKINGMOVE; ++i) {
        frames(1);
        if (tileOf(pet) != outside.back())
            outside.push_back(tileOf(pet));
    }
    ASSERT_EQ(stateOf(pet), PET_FS_STANDBY) << "it came home";
    EXPECT_EQ(tileOf(pet), engine::Point(0, 11)) << "the door's tile + (-1, 2)";
    EXPECT_EQ(pet->getPetInfo()->getPetState(), 4);
    EXPECT_FALSE(pet->getSellLock());
    for (std::size_t i = 1; i + 1 < outside.size(); ++i) {
        EXPECT_TRUE(adjacent(outside[i], outside[i - 1])) << i;
    }
    // Out along y first to the gate's row, then x to the gate, which it reached from the side:
    // home again, y first.
    const auto at = [&](engine::Point p) { return std::find(outside.begin(), outside.end(), p) - outside.begin(); };
    const auto n = static_cast<long>(outside.size());
    EXPECT_LT(at({0, -7}), at({1, -7}));
    EXPECT_LT(at({1, -7}), at({12, -7}));
    EXPECT_LT(at({12, -7}), at({12, 11}));
    EXPECT_LT(at({12, 11}), at({2, 11}));
    EXPECT_EQ(at({2, 11}), n - 2) << "the last step reaches home, (1, 11), and the pet stands by the door";
    EXPECT_EQ(at({-6, -7}), n) << "the young cafe's pet never went further";
}

TEST_F(PetWalkTest, AWallClockSetBackDoesNotEndATimedState)
{
    blockTiles({});
    struct Case {
        const char* name;
        std::function<void(CZQPet*)> start;
        uint16_t state;
    };
    const std::vector<Case> cases = {
        {"a motion of 4 s", [](CZQPet* p) {
             p->getStateMachine()->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{13, 7});
             change(p, PET_FS_CHANGEMOTION);
         }, PET_FS_CHANGEMOTION},
        {"a rest", [](CZQPet* p) { change(p, PET_FS_SIT); }, PET_FS_SIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQPet* pet = placePet(kCatA, {5, 5});
        ASSERT_NE(pet, nullptr);
        c.start(pet);
        ASSERT_EQ(stateOf(pet), c.state);
        clock->advance(-3600);
        frames(8);
        EXPECT_EQ(stateOf(pet), c.state) << "an hour back is no time passed";
        pet->removeFromParentAndCleanup(true);
    }
}

} // namespace
