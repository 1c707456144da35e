// A tap on the own cafe moves the manager's avatar through the world view's own touch handling:
// a tap that did not pan walks it to the floor tile under the finger, from inside the door when
// it stood outside the room; a tap that panned, a tap on a friend's map and a locked view move
// nothing. A tap on an object puts the avatar beside it with the object's name in a balloon; a
// floor tile no path reaches moves nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AvatarWalkFixture.h"
#include "app/AppApi.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestsApiInstallAvatar.h"
#include "world/CZQPathFinder.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

using namespace avatarwalk;
using engine::Point;

namespace {

constexpr Point kFloor{8, 8};

class AvatarTapTest : public AvatarWalkTest {
protected:
    void SetUp() override
    {
        AvatarWalkTest::SetUp();
        if (HasFatalFailure())
            return;
        avatar = mgr->getAvata();
        ASSERT_NE(avatar, nullptr);
        view->setTouchEnabled(true);
        view->setInputLock(false);
    }

    void TearDown() override
    {
        appApi().CZQGameLayer.getisFriendMap.unlink();
        installAvatarLinks(guestsApi().CZQAvata);
        if (avatar && avatar->getParent())
            avatar->removeFromParentAndCleanup(true);
        avatar = nullptr;
        AvatarWalkTest::TearDown();
    }

    // The manager's avatar standing on a tile of the map, as the staff placement puts it.
    void stand(Point tile)
    {
        if (!avatar->getParent())
            view->addChild(avatar, 100);
        view->InsertZNode(avatar, tile, {1, 1}, false, 0, 3, false);
        avatar->setPosition(standPoint(tile));
        avatar->setMapPos(tile);
    }

    // The screen point (view pixels, top-left origin) over the middle of a tile.
    Point screenPointOf(Point tile) const
    {
        const Point inView = view->getLocationFromTilePos(tile, true) + Point{0, 16};
        return engine::Director::instance().convertToUI(view->convertToWorldSpace(inView));
    }

    // A finger down over `tile` and up over the same point, the view dragged by `pan` between.
    void tap(Point tile, Point pan = {})
    {
        auto& touches = engine::TouchDispatcher::instance();
        const Point at = screenPointOf(tile);
        touches.handleTouchesBegan({7}, {at});
        view->setPosition(view->getPosition() + pan);
        touches.handleTouchesEnded({7}, {at});
    }

    CZQAvata* avatar = nullptr;
};

TEST_F(AvatarTapTest, ATapOnTheFloorWalksTheAvatarThereTileByTile)
{
    stand({9, 14});
    tap(kFloor);
    EXPECT_EQ(avatar->getStateId(), FSA_MOVE);
    EXPECT_EQ(avatar->getMasterManagerEndPos(), kFloor);
    EXPECT_EQ(avatar->getTouchPos(), kFloor);
    EXPECT_EQ(avatar->getState(), CZQAvata::kStateOrderedWalk);
    ASSERT_EQ(lines("FSA_Move: the manager walks to (8, 8)").size(), 1u);

    ASSERT_TRUE(until([&] { return avatar->getStateId() == FSA_STANDBY; }, 10));
    EXPECT_EQ(avatar->getMapPos(), kFloor);
    const uint16_t motion = avatar->getCurMotion();
    EXPECT_TRUE(motion == CZQAvata::kMotionStandFront || motion == CZQAvata::kMotionStandBack) << motion;
    EXPECT_EQ(lines("FSA_Move: the manager stands at (8, 8)").size(), 1u);
}

TEST_F(AvatarTapTest, FromOutsideTheRoomTheAvatarFirstStepsInThroughTheDoor)
{
    const auto door = CSNGBaseMapMgr::getShown() ? CSNGBaseMapMgr::getShown()->getDoor() : std::nullopt;
    ASSERT_TRUE(door);
    ASSERT_EQ(door->mirror, 0) << "the sample door faces the street";
    // By the door, one tile out in y: the staff placement's spot, outside the room's x >= 2.
    const Point outside{door->mapPos.x, door->mapPos.y + 1};
    ASSERT_LT(outside.x, 2);
    stand(outside);
    tap(kFloor);
    // Put just inside the door (two tiles in from it), and walking from there.
    const Point inside{door->mapPos.x, door->mapPos.y - 2};
    EXPECT_EQ(avatar->getMapPos(), inside);
    EXPECT_EQ(avatar->getPosition(), standPoint(inside));
    ASSERT_EQ(avatar->getStateId(), FSA_MOVE);
    ASSERT_EQ(lines("FSA_Move: the manager walks to (8, 8)").size(), 1u);
    ASSERT_TRUE(until([&] { return avatar->getStateId() == FSA_STANDBY; }, 20));
    EXPECT_EQ(avatar->getMapPos(), kFloor);
}

TEST_F(AvatarTapTest, APanAFriendsMapOrALockedViewMovesNothing)
{
    struct Case {
        const char* what;
        Point pan;
        bool friendMap;
        bool locked;
    } cases[] = {
        {"the finger dragged the view 12 points", {12, 0}, false, false},
        {"a friend's map", {}, true, false},
        {"the view's input locked", {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stand({9, 14});
        appApi().CZQGameLayer.getisFriendMap.link([&c] { return c.friendMap; });
        view->setInputLock(c.locked);
        tap(kFloor, c.pan);
        EXPECT_EQ(avatar->getStateId(), FSA_STANDBY);
        EXPECT_EQ(avatar->getMapPos(), Point(9, 14));
        EXPECT_TRUE(lines("FSA_Move: the manager walks to").empty());
        view->setPosition(view->getPosition() - c.pan);
    }
    // The same tap with nothing in its way walks.
    appApi().CZQGameLayer.getisFriendMap.link([] { return false; });
    view->setInputLock(false);
    tap(kFloor);
    EXPECT_EQ(avatar->getStateId(), FSA_MOVE);
}

TEST_F(AvatarTapTest, ATapOnAnObjectPutsTheAvatarBesideItAndNamesTheObject)
{
    std::vector<std::string> balloons;
    guestsApi().CZQAvata.setBalloon.link([&](bool, float, const std::string& text) { balloons.push_back(text); });
    stand({9, 14});
    // The door (1, 9) is the sample object with a picture to tap.
    const std::optional<MapObjectView> door = CSNGBaseMapMgr::getShown()->getDoor();
    ASSERT_TRUE(door && door->node);
    // The row's display name (its NameIndex text in the player's language).
    ObjData* row = CZQObjectData::_sm_SharedGameObjData->FindObjData(14, 1, 0);
    ASSERT_NE(row, nullptr);
    row->setName("Front door");
    const engine::Rect box = door->node->boundingBox();
    const Point middle{box.midX(), box.midY()};
    ASSERT_EQ(CSNGBaseMapMgr::getShown()->getChoiceObject(middle), door->node);
    view->fnMasterManagerMove(view->getTilePosFromLocation(middle), middle);
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0], "Front door");
    EXPECT_EQ(avatar->getMapPos(), Point(2, 9)) << "in front of the door, the first goal";
}

TEST_F(AvatarTapTest, AFloorTileNoPathReachesMovesNothingWhateverElseIsReachable)
{
    stand({9, 14});
    CZQPathFinder* grid = CZQPathFinder::getInstance();
    // The corner of the grid opened up and reachable: it is no goal of a tap elsewhere.
    for (Point open : {Point(0, 0), Point(1, 0), Point(0, 1), Point(1, 1), Point(1, 2)})
        grid->setENABLETile(stPOINT::of(open));
    ASSERT_FALSE(grid->PathFind(stPOINT::of({9, 14}), stPOINT::of({0, 0}), false, true).empty());
    const Point wall{0, 5}; // a blocked tile of the wall's row, with nothing on it to tap
    ASSERT_TRUE(grid->PathFind(stPOINT::of({9, 14}), stPOINT::of(wall), false, true).empty());
    const Point at = view->getLocationFromTilePos(wall, true) + Point{0, 16};
    ASSERT_EQ(CSNGBaseMapMgr::getShown()->getChoiceObject(at), nullptr);
    view->fnMasterManagerMove(wall, at);
    EXPECT_EQ(avatar->getStateId(), FSA_STANDBY);
    EXPECT_EQ(avatar->getMapPos(), Point(9, 14));
    EXPECT_TRUE(lines("FSA_Move: the manager walks to").empty());
}

} // namespace
