// The pan-and-zoom layer: its position clamp, its scale bounds, the pinch about the fingers'
// centre and the tap point it records.
#include <cmath>

#include "WorldViewFixture.h"

using engine::Point;

namespace worldtest {
namespace {

struct ClampCase {
    float scale;
    Point asked;
    Point kept;
};

class PanClampTest : public WorldViewTest, public ::testing::WithParamInterface<ClampCase> {};

// 6000 x 4000 layer, 800 x 480 window: x stays in [800 - half, half), y in (480 - half, half],
// one point inside each bound.
TEST_P(PanClampTest, KeepsTheLayerOverTheWindow)
{
    const ClampCase& c = GetParam();
    view->setScale(c.scale);
    view->setClampedPosition(c.asked);
    EXPECT_EQ(view->getPosition(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Bounds, PanClampTest,
                         ::testing::Values(ClampCase{1, {-2200, 0}, {-2200, 0}},
                                           ClampCase{1, {-2201, 0}, {-2199, 0}},
                                           ClampCase{1, {3000, 0}, {2999, 0}},
                                           ClampCase{1, {2999, 0}, {2999, 0}},
                                           ClampCase{1, {0, 2000}, {0, 2000}},
                                           ClampCase{1, {0, 2001}, {0, 1999}},
                                           ClampCase{1, {0, -1520}, {0, -1519}},
                                           ClampCase{1, {0, -1519}, {0, -1519}},
                                           // At 0.75 the halves are 2250 and 1500; x moves off its
                                           // upper bound, y may lie on it.
                                           ClampCase{0.75f, {2250, 1500}, {2249, 1500}},
                                           ClampCase{0.75f, {0, 1501}, {0, 1499}},
                                           ClampCase{0.75f, {-1500, -1020}, {-1449, -1019}},
                                           ClampCase{2, {5999, 3999}, {5999, 3999}}));

TEST_F(WorldViewTest, ScaleStaysBetweenItsBounds)
{
    view->setScale(5);
    EXPECT_FLOAT_EQ(view->getScale(), 3.0f);
    view->setScale(0.1f);
    EXPECT_FLOAT_EQ(view->getScale(), 0.7f);
    // A new bound pulls the current scale inside at once.
    view->setScale(2.5f);
    view->setMaxScale(2.0f);
    EXPECT_FLOAT_EQ(view->getScale(), 2.0f);
    view->setScale(0.8f);
    view->setMinScale(1.0f);
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(view->minPossibleScale(), 1.0f);
    // The engine's scale actions and the start-up zoom go around the bound.
    view->setInitMapScale(true);
    EXPECT_FLOAT_EQ(view->getScale(), 0.2f);
}

TEST_F(WorldViewTest, PanModeOneHasNoRubberEffect)
{
    view->setRubberEffectRatio(0.5f);
    EXPECT_FLOAT_EQ(view->rubberEffectRatio(), 0.5f);
    view->setPanMode(1);
    view->setRubberEffectRatio(0.5f);
    EXPECT_FLOAT_EQ(view->rubberEffectRatio(), 0.0f);
}

struct PinchCase {
    const char* name;
    Point from1, from2, to1, to2;  // window points
    float scale;
    Point position;
};

class PinchTest : public WorldViewTest, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(PinchTest, ZoomsAboutTheFingersCentre)
{
    const PinchCase& c = GetParam();
    const Point centre = (c.to1 + c.to2) * 0.5f;
    const Point before = view->convertToNodeSpace((c.from1 + c.from2) * 0.5f);
    fingersDown({1, 2}, {c.from1, c.from2});
    fingersMove({1, 2}, {c.to1, c.to2});
    EXPECT_FLOAT_EQ(view->getScale(), c.scale) << c.name;
    EXPECT_EQ(view->getPosition(), c.position) << c.name;
    if (c.from1 + c.from2 == c.to1 + c.to2) {
        // The map point under a still centre stays under it.
        EXPECT_TRUE(view->convertToNodeSpace(centre).fuzzyEquals(before, 0.01f)) << c.name;
    }
    EXPECT_TRUE(std::isinf(view->gettouchDistance()));
}

INSTANTIATE_TEST_SUITE_P(
    Pinches, PinchTest,
    ::testing::Values(
        PinchCase{"spread twice about the window centre", {300, 240}, {500, 240}, {200, 240}, {600, 240}, 2, {400, 240}},
        // The layer point (3100, 2000) under (500, 240) stays there: 300 + 100 * 2 = 500.
        PinchCase{"spread twice about an off-centre point", {400, 240}, {600, 240}, {300, 240}, {700, 240}, 2, {300, 240}},
        PinchCase{"spread four times stops at the maximum", {350, 240}, {450, 240}, {200, 240}, {600, 240}, 3, {400, 240}},
        PinchCase{"squeeze stops at the minimum", {200, 240}, {600, 240}, {350, 240}, {450, 240}, 0.7f, {400, 240}},
        // Same distance, both fingers 50 points up: a pure pan.
        PinchCase{"two fingers sliding pan the layer", {300, 200}, {500, 200}, {300, 250}, {500, 250}, 1, {400, 290}}));

TEST_F(WorldViewTest, PinchIgnoresATouchWithoutPreviousLocation)
{
    // A finger put down at the view's origin reports (0, 0) as its previous location.
    engine::TouchDispatcher::instance().handleTouchesBegan({1, 2}, {{300, 240}, {0, 0}});
    engine::TouchDispatcher::instance().handleTouchesMoved({1, 2}, {{200, 240}, {100, 100}});
    EXPECT_FLOAT_EQ(view->getScale(), 1.0f);
    EXPECT_EQ(view->getPosition(), (Point{400, 240}));
}

TEST_F(WorldViewTest, OneFingerRecordsItsPointButNeverMovesTheLayer)
{
    fingersDown({1}, {{100, 380}});
    // (100, 380) in the window is 300 left of and 140 above the layer's centre (3000, 2000).
    EXPECT_EQ(view->gettouchPositionInLayer(), (Point{2700, 2140}));
    fingersMove({1}, {{150, 300}});
    EXPECT_EQ(view->gettouchPositionInLayer(), (Point{2750, 2060}));
    EXPECT_EQ(view->getPosition(), (Point{400, 240}));
    fingersUp({1}, {{160, 310}});
    EXPECT_EQ(view->gettouchPositionInLayer(), (Point{2760, 2070}));
    EXPECT_EQ(view->gettouches().size(), 0u);
    EXPECT_FLOAT_EQ(view->gettouchDistance(), 0.0f);
}

TEST_F(WorldViewTest, LiftingAPinchRecordsNoTapPoint)
{
    fingersDown({1, 2}, {{300, 240}, {500, 240}});
    fingersMove({1, 2}, {{250, 240}, {550, 240}});
    const Point afterPinch = view->gettouchPositionInLayer();
    fingersUp({1}, {{250, 240}});
    EXPECT_EQ(view->gettouches().size(), 1u);
    EXPECT_TRUE(std::isinf(view->gettouchDistance()));
    fingersUp({2}, {{550, 240}});
    EXPECT_EQ(view->gettouchPositionInLayer(), afterPinch);
    EXPECT_EQ(view->gettouches().size(), 0u);
    EXPECT_FLOAT_EQ(view->gettouchDistance(), 0.0f);
}

TEST_F(WorldViewTest, TouchListEmptiesOnThreeFingersAndOnCancel)
{
    fingersDown({1, 2, 3}, {{100, 100}, {200, 100}, {300, 100}});
    EXPECT_EQ(view->gettouches().size(), 3u);
    // Lifting one of more than two fingers forgets them all.
    fingersUp({1}, {{100, 100}});
    EXPECT_EQ(view->gettouches().size(), 0u);

    fingersDown({4, 5}, {{100, 100}, {200, 100}});
    fingersMove({4, 5}, {{90, 100}, {210, 100}});
    engine::TouchDispatcher::instance().handleTouchesCancelled({4}, toView({{90, 100}}));
    EXPECT_EQ(view->gettouches().size(), 1u);
    EXPECT_TRUE(std::isinf(view->gettouchDistance()));
    engine::TouchDispatcher::instance().handleTouchesCancelled({5}, toView({{210, 100}}));
    EXPECT_EQ(view->gettouches().size(), 0u);
    EXPECT_FLOAT_EQ(view->gettouchDistance(), 0.0f);
}

} // namespace
} // namespace worldtest
