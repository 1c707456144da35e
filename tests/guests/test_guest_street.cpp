// The street walk around the cafe, on a manual clock with fixed-step frames: a walker from each
// end of the street, the corners it turns at (the focus NPC's turn among them), the approach tile
// in a friend's cafe and in the own cafe, the visitor at the door with its order come or its
// request still out, and a leaving walker that reaches an exit and goes back to the manager.
// The WELL512a draws that pick a way are steered by peeking at the generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GuestWalkFixture.h"
#include "world/ZSortData.h"

namespace {

using walktest::GuestWalkTest;
using Street = FSG_MoveCafe;

constexpr int kGuest = 1;

bool adjacent(engine::Point a, engine::Point b)
{
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) == 1;
}

// The tiles a walker stands on, in order, and the parity its walk is steered to at given tiles.
struct Route {
    std::vector<engine::Point> tiles;
    std::map<std::pair<float, float>, bool> steer;  // tile of `next` -> parity of the draw there
    std::pair<float, float> steered{1000, 1000};

    void track(const CZQGuest* guest, const Street* street)
    {
        if (tiles.empty() || tiles.back() != guest->getMapPos())
            tiles.push_back(guest->getMapPos());
        const std::pair<float, float> next{street->next().x, street->next().y};
        if (const auto it = steer.find(next); it != steer.end() && steered != next) {
            walktest::steerNextDraw(it->second);
            steered = next;
        }
    }
    bool passes(engine::Point tile) const { return std::find(tiles.begin(), tiles.end(), tile) != tiles.end(); }
};

const ZSortData* depthEntry(const VAZPanZoomLayer* view, const engine::Node* node)
{
    for (const ZSortData& entry : view->getDepthList())
        if (entry.node == node)
            return &entry;
    return nullptr;
}

// --- from the ends to the approach tile -------------------------------------------------------------

TEST_F(GuestWalkTest, FromEachEndAWalkerFollowsTheStreetToTheApproachTile)
{
    struct Case {
        const char* name;
        engine::Point start;
        uint8_t direction;
        engine::Point first;  // the first tile off the end
        std::vector<engine::Point> corners;
        engine::Point approach;
    };
    const std::vector<Case> cases = {
        {"from (-7, 50), north then east", Street::kEndA, 0, {-7, 49}, {Street::kCornerA, Street::kCornerB},
         Street::kApproachWest},
        {"from (44, -7), west", Street::kEndB, 1, {43, -7}, {Street::kCornerC}, Street::kApproach},
    };
    // No free chair: the walker goes by.
    for (CSNGCatInnerChairObj* chair : chairs())
        chair->setUsed(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQGuest* guest = onStreet(kGuest, c.start, c.direction);
        ASSERT_NE(guest, nullptr);
        EXPECT_EQ(stateOf(guest), FSG_MOVECAFE);
        EXPECT_EQ(street(guest)->next(), c.start);
        Route route;
        // The odd draw turns the walker toward the cafe at its first corner.
        route.steer[{c.corners.front().x, c.corners.front().y}] = true;
        ASSERT_TRUE(until([&] { return guest->getMapPos() == c.approach; }, 60,
                          [&] { route.track(guest, street(guest)); }));
        route.tiles.push_back(c.approach);
        ASSERT_GE(route.tiles.size(), 3u);
        EXPECT_EQ(route.tiles[0], c.start);
        EXPECT_EQ(route.tiles[1], c.first);
        for (std::size_t i = 1; i < route.tiles.size(); ++i)
            EXPECT_TRUE(adjacent(route.tiles[i - 1], route.tiles[i])) << i;
        for (const engine::Point corner : c.corners)
            EXPECT_TRUE(route.passes(corner)) << corner.x << ", " << corner.y;
        EXPECT_EQ(guest->getState(), GUEST_STREET);
        EXPECT_EQ(guest->getSitChair(), nullptr);
        // The figure stands on its tile.
        EXPECT_TRUE(guest->getPosition().fuzzyEquals(guest_states::standPoint(guest, c.approach), 0.01f));
        guest->LeaveCafe();
    }
}

// --- corners --------------------------------------------------------------------------------------

TEST_F(GuestWalkTest, FromTheEastTheCornerAtFortyTurnsTheFocusNpcAlwaysWest)
{
    struct Case {
        bool focus;
        bool odd;
        engine::Point end;
    };
    const std::vector<Case> cases = {
        {true, true, Street::kCornerB},
        {true, false, Street::kCornerB},
        {false, true, Street::kCornerB},
        {false, false, Street::kCornerD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus ? "focus NPC" : "walker") + (c.odd ? ", odd" : ", even"));
        CZQGuest* guest = pooled(kGuest);
        ASSERT_NE(guest, nullptr);
        guest->setFocus_NPC(c.focus);
        guest = onStreet(kGuest, Street::kEndB, 1);
        Route route;
        route.steer[{Street::kCornerC.x, Street::kCornerC.y}] = c.odd;
        mgr->setenterCounterGuest(true);
        ASSERT_TRUE(until([&] { return guest->getMapPos() == Street::kCornerC; }, 10,
                          [&] { route.track(guest, street(guest)); }));
        EXPECT_EQ(street(guest)->end(), c.end);
        // A corner clears the manager's counter-guest flag.
        EXPECT_FALSE(mgr->getenterCounterGuest());
        guest->setFocus_NPC(false);
        guest->LeaveCafe();
    }
}

// --- the approach tile --------------------------------------------------------------------------------

TEST_F(GuestWalkTest, AtTheApproachTileAWalkerInAFriendsCafeNeverBecomesAVisitor)
{
    serve();
    if (HasFatalFailure())
        return;
    appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    ASSERT_EQ(usedChairs(), 0);
    // Held, so a walker wrongly taken off the street fails the checks rather than crashing them.
    const engine::RefPtr<CZQGuest> held(onStreet(kGuest, Street::kEndB, 1));
    CZQGuest* guest = held.get();
    ASSERT_NE(guest, nullptr);
    Route route;
    route.steer[{Street::kCornerC.x, Street::kCornerC.y}] = true;
    // At the approach tile the odd draw sends it back east.
    route.steer[{Street::kApproach.x, Street::kApproach.y}] = true;
    ASSERT_TRUE(until([&] { return guest->getMapPos() == Street::kApproach; }, 30,
                      [&] { route.track(guest, street(guest)); }));
    EXPECT_EQ(street(guest)->end(), Street::kCornerC);
    EXPECT_EQ(mgr->getDoorGuest(), 0);
    EXPECT_EQ(usedChairs(), 0);
    EXPECT_EQ(guest->getSitChair(), nullptr);
    EXPECT_EQ(guest->getState(), GUEST_STREET);
    frames(40);
    EXPECT_TRUE(server->requestsFor(kCreateOrder).empty());
    EXPECT_GT(guest->getMapPos().x, Street::kApproach.x);
}

// Walks a walker from the east end to the approach tile in the own cafe, where it asks for its
// order and takes a chair; the request is then answered for another guest, so that the test
// decides what the walker finds at the door.
class GuestVisitorTest : public GuestWalkTest {
protected:
    CZQGuest* visitor()
    {
        serve();
        if (HasFatalFailure())
            return nullptr;
        CZQGuest* guest = onStreet(kGuest, Street::kEndB, 1);
        if (!guest)
            return nullptr;
        route.steer[{Street::kCornerC.x, Street::kCornerC.y}] = true;
        EXPECT_TRUE(until([&] { return guest->getMapPos() == Street::kApproach; }, 30, track(guest)));
        EXPECT_EQ(street(guest)->end(), walktest::kBehindDoor);
        EXPECT_EQ(mgr->getDoorGuest(), kGuest);
        EXPECT_EQ(usedChairs(), 1);
        EXPECT_NE(guest->getSitChair(), nullptr);
        EXPECT_TRUE(guest->getSitChair() && guest->getSitChair()->getUsed());
        mgr->setDoorGuest(99);
        EXPECT_TRUE(settle());
        EXPECT_EQ(server->requestsFor(kCreateOrder).size(), 1u);
        EXPECT_EQ(mgr->getDoorGuest(), 0);
        EXPECT_NE(street(guest)->next(), walktest::kDoorOutside);
        return guest;
    }
    std::function<void()> track(CZQGuest* guest)
    {
        return [this, guest] { route.track(guest, street(guest)); };
    }
    Route route;
};

TEST_F(GuestVisitorTest, AVisitorWhoseOrderHasComeIsLetInAndEntersBehindTheDoor)
{
    CZQGuest* guest = visitor();
    ASSERT_NE(guest, nullptr);
    ODER_INFO order;
    order.guestIndex = kGuest;
    order.items[0] = 4;
    order.count = 1;
    mgr->fnCreateOrderTemporaryStorage(order, 2);
    CSNGCatInnerObj* door = doorObject();
    ASSERT_NE(door, nullptr);

    bool doorSeen = false;
    std::map<std::pair<float, float>, int> lowFlag;  // depth-list flag by tile
    ASSERT_TRUE(until([&] { return stateOf(guest) != FSG_MOVECAFE; }, 30, [&] {
        const engine::Point at = guest->getMapPos();
        if (at == walktest::kDoorOutside && !doorSeen) {
            doorSeen = true;
            EXPECT_GT(door->getCloseDoorTime(), 0.9f);
            EXPECT_EQ(door->getCurFrame(), 1);
        }
        if (const ZSortData* entry = depthEntry(view, guest); entry && entry->tilePos == at)
            lowFlag[{at.x, at.y}] = entry->mirror;
    }));
    EXPECT_TRUE(doorSeen);
    // In behind the door: the entry (which may at once send it on to the counter).
    EXPECT_EQ(guest->getStateMachine()->getPreviousId(), FSG_MOVECAFE);
    EXPECT_TRUE(stateOf(guest) == FSG_ENTER || (stateOf(guest) == FSG_MOVE && guest->getState() == GUEST_TO_COUNTER))
        << stateOf(guest);
    EXPECT_EQ(guest->getMapPos(), walktest::kBehindDoor);
    // Just in front of the cafe the walker draws below its front: x within 3 of the door, y from
    // 7 before it up to the tile before the door's front.
    const std::vector<std::pair<std::pair<float, float>, int>> expected = {
        {{0, -3}, 0}, {{0, 1}, 0}, {{0, 2}, 1}, {{0, 5}, 1}, {{0, 7}, 1}, {{0, 8}, 0}, {{3, -7}, 0}};
    for (const auto& [tile, flag] : expected) {
        ASSERT_TRUE(lowFlag.count(tile)) << tile.first << ", " << tile.second;
        EXPECT_EQ(lowFlag[tile], flag) << tile.first << ", " << tile.second;
    }
}

TEST_F(GuestVisitorTest, AVisitorWhoseRequestIsOpenWaitsAtTheDoorAndLeavesWhenItIsDropped)
{
    const engine::RefPtr<CZQGuest> held(visitor());  // a visitor wrongly dropped fails, not crashes
    CZQGuest* guest = held.get();
    ASSERT_NE(guest, nullptr);
    // Its request is still out.
    mgr->setDoorGuest(kGuest);
    const engine::Point before{0, 7};
    ASSERT_TRUE(until([&] { return street(guest)->next() == walktest::kDoorOutside; }, 30, track(guest)));
    ASSERT_TRUE(until([&] { return guest->getCurMotion() == CZQGuest::kMotionDoorWait; }, 1));
    // It looks again every second and stays.
    for (int second = 0; second < 3; ++second) {
        seconds(1);
        EXPECT_EQ(guest->getMapPos(), before) << second;
        EXPECT_EQ(guest->getCurMotion(), CZQGuest::kMotionDoorWait) << second;
        EXPECT_EQ(guest->getState(), GUEST_STREET) << second;
        EXPECT_EQ(street(guest)->next(), walktest::kDoorOutside) << second;
    }
    // The request is dropped: at the next look it turns back into a leaving walker.
    mgr->setDoorGuest(0);
    ASSERT_TRUE(until([&] { return guest->getState() == GUEST_LEAVING_STREET; }, 1.05));
    EXPECT_EQ(street(guest)->end(), Street::kApproach);
    EXPECT_EQ(guest->getMapPos(), engine::Point(0, 6));
    ASSERT_TRUE(until([&] { return guest->getMapPos() == engine::Point(1, 6); }, 2));
    EXPECT_EQ(stateOf(guest), FSG_MOVECAFE);
}

// --- a leaving walker ---------------------------------------------------------------------------------

TEST_F(GuestWalkTest, ALeavingWalkerGoesOutAtAnExitAndBackToTheManager)
{
    struct Case {
        const char* name;
        bool oddAtApproach;
        engine::Point corner;  // where the second draw is taken
        engine::Point exit;
    };
    const std::vector<Case> cases = {
        {"east: the corner's even draw still leads out", true, Street::kCornerC, Street::kEndB},
        {"west and south: the corner's even draw still leads out", false, Street::kCornerA, Street::kEndA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZQGuest* guest = onMap(kGuest, walktest::kDoor);
        ASSERT_NE(guest, nullptr);
        guest->MoveCafe();
        EXPECT_EQ(guest->getMapPos(), walktest::kDoorOutside);
        EXPECT_EQ(guest->getState(), GUEST_LEAVING_STREET);
        EXPECT_EQ(street(guest)->end(), Street::kApproach);
        Route route;
        route.steer[{Street::kApproach.x, Street::kApproach.y}] = c.oddAtApproach;
        route.steer[{c.corner.x, c.corner.y}] = false;
        ASSERT_TRUE(until([&] { return !guest->getUsed(); }, 80, [&] {
            if (stateOf(guest) == FSG_MOVECAFE)
                route.track(guest, street(guest));
        }));
        EXPECT_EQ(stateOf(guest), FSG_STANDBY);
        ASSERT_FALSE(route.tiles.empty());
        EXPECT_TRUE(adjacent(route.tiles.back(), c.exit));
        EXPECT_TRUE(route.passes(c.corner));
        ASSERT_FALSE(mgr->getRecentLeavers().empty());
        EXPECT_EQ(mgr->getRecentLeavers().back(), kGuest);
    }
}

} // namespace
