// The world view's frame update under the director's fixed-step frames: flick decay, edge
// scroll, the timed depth re-sort and the HUD hide timer.
#include <cmath>

#include "WorldViewFixture.h"
#include "player/CSNGStorageMgr.h"
#include "cafe/CafeApi.h"
#include "world/WorldApi.h"

using engine::Point;

namespace worldtest {
namespace {

TEST_F(WorldViewTest, FlickIsCappedThenDecaysByATenthAFrame)
{
    // From x = 0 the position equals the distance flicked, and the whole glide of about 495 points
    // stays clear of the pan clamp.
    view->setClampedPosition({0, 0});
    view->setFlickDirection({1, 0});
    // 120 is above the cap of 50, so the first frame moves 50 points; uncapped it would move 120.
    view->setFlickSpeed(120);
    view->setFlickActive(true);
    // Each frame moves by the speed before its decay: 50, 45, 40.5, 36.45 ...
    const float expected[] = {50, 95, 135.5f, 171.95f};
    for (float x : expected) {
        frames(1);
        EXPECT_NEAR(view->getPosition().x, x, 1e-3) << "flick time " << view->getFlickTime();
    }
    // 50 * 0.9^k first falls to 0.5 or below at k = 44: the flick stops on that frame.
    frames(39);
    // 4 + 39 = 43 frames have run and the speed is 50 * 0.9^43, about 0.54, which is still above
    // the stop limit of 0.5.
    EXPECT_TRUE(view->getFlickActive());
    frames(1);
    EXPECT_FALSE(view->getFlickActive());
    EXPECT_FLOAT_EQ(view->getFlickTime(), 0.0f);
    const Point stopped = view->getPosition();
    // The 44 steps form a geometric series: 50 * (1 - 0.9^44) / (1 - 0.9), about 495.15. The
    // tolerance leaves room for float error summed over the frames.
    EXPECT_NEAR(stopped.x, 500 * (1 - std::pow(0.9, 44)), 0.05);
    frames(5);
    EXPECT_EQ(view->getPosition(), stopped);
}

TEST_F(WorldViewTest, FlickStopsAtThePanClamp)
{
    // The flick reaches 2950, then 2995; the third step of 40.5 would pass the bound of 3000, so
    // the clamp puts x at 2999. Later steps push against the bound again and end at the same
    // point.
    view->setClampedPosition({2900, 0});
    view->setFlickDirection({1, 0});
    view->setFlickSpeed(50);
    view->setFlickActive(true);
    frames(10);
    EXPECT_EQ(view->getPosition(), (Point{2999, 0}));
}

struct EdgeCase {
    uint8_t dir;
    Point start;
    Point after10;
};

class EdgeScrollTest : public WorldViewTest, public ::testing::WithParamInterface<EdgeCase> {};

// Ten frames at 9 points give 90. The two rows near a bound get there on the sixth frame: from
// -2150 five steps reach -2195, the next would be -2204, and the clamp leaves -2199 for that frame
// and the rest.
TEST_P(EdgeScrollTest, NinePointsAFrameInsideTheClamp)
{
    const EdgeCase& c = GetParam();
    view->setClampedPosition(c.start);
    view->setEdgeScrollDir(c.dir);
    frames(10);
    EXPECT_EQ(view->getPosition(), c.after10);
}

INSTANTIATE_TEST_SUITE_P(Directions, EdgeScrollTest,
                         ::testing::Values(EdgeCase{VAZPanZoomLayer::kEdgeNone, {0, 0}, {0, 0}},
                                           EdgeCase{VAZPanZoomLayer::kEdgeLeft, {0, 0}, {90, 0}},
                                           EdgeCase{VAZPanZoomLayer::kEdgeRight, {0, 0}, {-90, 0}},
                                           EdgeCase{VAZPanZoomLayer::kEdgeTop, {0, 0}, {0, -90}},
                                           EdgeCase{VAZPanZoomLayer::kEdgeBottom, {0, 0}, {0, 90}},
                                           EdgeCase{VAZPanZoomLayer::kEdgeRight, {-2150, 0}, {-2199, 0}},
                                           EdgeCase{VAZPanZoomLayer::kEdgeBottom, {0, 1950}, {0, 1999}}));

TEST_F(WorldViewTest, NothingMovesBeforeTheLoadingEndsOrWhileHidden)
{
    // The scroll direction stays set through both blocked phases, so the single free frame at the
    // end moves exactly 9 points and nothing is made up for the frames that were held back.
    view->setEdgeScrollDir(VAZPanZoomLayer::kEdgeLeft);
    Updata_User_Info::GetInstance()->setGameLodingEnd(false);
    frames(5);
    EXPECT_EQ(view->getPosition(), (Point{400, 240}));
    Updata_User_Info::GetInstance()->setGameLodingEnd(true);
    view->setVisible(false);
    frames(5);
    EXPECT_EQ(view->getPosition(), (Point{400, 240}));
    view->setVisible(true);
    frames(1);
    EXPECT_EQ(view->getPosition(), (Point{409, 240}));
}

// One node in the middle of the window whose z shows when a sort ran.
class ResortTest : public WorldViewTest {
protected:
    void SetUp() override
    {
        WorldViewTest::SetUp();
        actor = engine::Node::create();
        // This is the centre of the 6000 x 4000 layer, which the fixture's start position shows at
        // (400, 240).
        actor->setPosition(engine::Point{3000, 2000});
        actor->setContentSize({10, 10});
        // The node goes in with z 0, so a z of kSortFirstZ can only come from a sort.
        view->addChild(actor, 0);
        view->InsertZNode(actor, {5, 5}, {1, 1}, false, 0, ZSortData::kPet, false);
    }
    engine::Node* actor = nullptr;
};

TEST_F(ResortTest, SortsOnceTheTimerPassesHalfASecond)
{
    frames(19);  // 0.475 s
    EXPECT_EQ(actor->getZOrder(), 0);
    // 21 frames make 0.525 s. Two frames are run, not one, because the summed float steps may or
    // may not have passed 0.5 at frame 20; the timer then reads 0 or one step of 0.025, both under
    // 0.03.
    frames(2);
    EXPECT_EQ(actor->getZOrder(), VAZPanZoomLayer::kSortFirstZ);
    EXPECT_LT(VAZPanZoomLayer::sortTimer(), 0.03f) << "the timer starts again after each sort";
}

TEST_F(ResortTest, NoSortWhileSwitchedOffButTheTimerKeepsRunning)
{
    view->setUpdateZSort(false);
    // 100 frames of 0.025 s are 2.5 s, enough for several sorts if the switch did not hold them
    // back.
    frames(100);
    EXPECT_EQ(actor->getZOrder(), 0);
    EXPECT_GT(VAZPanZoomLayer::sortTimer(), 2.0f);
    view->setUpdateZSort(true);
    // The timer is already past its limit, so the first frame after switching on sorts at once and
    // the timer restarts from zero.
    frames(1);
    EXPECT_EQ(actor->getZOrder(), VAZPanZoomLayer::kSortFirstZ);
    EXPECT_FLOAT_EQ(VAZPanZoomLayer::sortTimer(), 0.0f);
}

TEST_F(ResortTest, TheTimedSortUsesAndClearsTheFullSortFlag)
{
    // A floor piece on screen stays in the list only in a full sort.
    engine::Node* floor = engine::Node::create();
    floor->setPosition(engine::Point{3000, 2000});
    view->addChild(floor, 7);
    // The type comes from this link; the actor gets 0, so only the floor piece is treated as
    // floor.
    cafeApi().CSNGCatInnerObj.getObjType.link([floor](engine::Node* n) { return n == floor ? VAZPanZoomLayer::kTypeFloor : 0; });
    view->InsertZNode(floor, {1, 1}, {2, 2}, false, 0, ZSortData::kObject, false);
    view->setAllZSort(true);
    frames(21);
    EXPECT_FALSE(view->getAllZSort());
    EXPECT_EQ(view->getDepthList().size(), 2u);
    // Staying in the list does not renumber the floor piece: it keeps the z of 7 it was added
    // with.
    EXPECT_EQ(floor->getZOrder(), 7);
    frames(21);
    EXPECT_EQ(view->getDepthList().size(), 1u) << "a plain sort drops the floor piece";
    EXPECT_EQ(floor->getZOrder(), 7);
}

TEST_F(WorldViewTest, HudHideTimerWrapsAfterThirtySeconds)
{
    // 29.99 + 0.025 passes 30, and the timer drops to zero without carrying the excess over. Four
    // more frames then give 0.1.
    view->setUIHideTick(29.99f);
    frames(1);
    EXPECT_FLOAT_EQ(view->getUIHideTick(), 0.0f);
    frames(4);
    EXPECT_NEAR(view->getUIHideTick(), 0.1f, 1e-5);
}

TEST_F(WorldViewTest, TheStockTickRunsUntilTheStorageHasNothingToUpload)
{
    const auto tick = engine::schedule_selector(&VAZPanZoomLayer::tick_for_Stock);
    ASSERT_TRUE(worldApi().VAZPanZoomLayer.tick_for_Stock.linked()) << "the shown view answers the storage manager";
    worldApi().VAZPanZoomLayer.tick_for_Stock(true);
    // Asking twice must leave nothing extra behind: a single frame with an empty queue still ends
    // the tick.
    worldApi().VAZPanZoomLayer.tick_for_Stock(true);
    EXPECT_TRUE(view->isScheduled(tick));
    ASSERT_TRUE(CSNGStorageMgr::getStorageMgr()->getStockQueue().empty());
    frames(1);
    EXPECT_FALSE(view->isScheduled(tick)) << "an empty queue ends the tick";
    CSNGStorageMgr::deleteDelivery();
}

} // namespace
} // namespace worldtest
