// The expansion strip of the interior grid and the construction site that stands on it.
#include <gtest/gtest.h>

#include "PathFixture.h"
#include "engine/core/Node.h"
#include "cafe/CafeApi.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

using worldtest::layerInfo;
using worldtest::mapAnswer;
using worldtest::MapTest;

class StripTest : public MapTest {
protected:
    // A 24 x 20 cafe whose layer 0 has the Expand value given; the grid is all free inside.
    void cafe(int expand)
    {
        m_mgr = std::make_unique<CSNGBaseMapMgr>();
        ASSERT_TRUE(m_mgr->ReadServerScriptInfo(
            mapAnswer(layerInfo(0, 1, 24, 20, "Expand=\"" + std::to_string(expand) + "\"")).c_str()));
        finder().SetMapData({}, 24, 24, 64, 32);
    }

    // Cells that read blocked, inside the 24 x 24 grid and off its back rows.
    std::vector<std::pair<int, int>> blocked() const
    {
        std::vector<std::pair<int, int>> out;
        for (uint8_t y = 2; y < 24; ++y)
            for (uint8_t x = 2; x < 24; ++x)
                if (finder().getTileState({x, y}) == CZQPathFinder::kBlocked)
                    out.push_back({x, y});
        return out;
    }

    std::unique_ptr<CSNGBaseMapMgr> m_mgr;
};

TEST_F(StripTest, AHeightExpansionBlocksTheLastTwoRowsAcrossTheWholeWidth)
{
    cafe(3);  // idle, growing the height
    finder().fnsetMapDisable(24, 20, 2);
    std::vector<std::pair<int, int>> expected;
    for (int y = 18; y <= 19; ++y)
        for (int x = 2; x < 24; ++x)
            expected.push_back({x, y});
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    EXPECT_EQ(blocked(), expected) << "columns 20 to 23 lie past the height and still belong to the strip";
}

TEST_F(StripTest, AWidthExpansionBlocksTheLastTwoColumnsDownTheHeightOnly)
{
    cafe(2);  // idle, growing the width
    finder().fnsetMapDisable(24, 20, 2);
    for (uint8_t y = 2; y < 24; ++y) {
        for (uint8_t x = 2; x < 24; ++x) {
            const bool strip = (x == 22 || x == 23) && y < 20;
            EXPECT_EQ(finder().getTileState({x, y}), strip ? 1 : 0) << int(x) << "," << int(y);
        }
    }
}

TEST_F(StripTest, ARunningExpansionFreesTheStrip)
{
    cafe(1);
    finder().SetMapOutSideAreaDisable(22, 20);
    finder().fnsetMapDisable(24, 20, 2);
    EXPECT_EQ(finder().getTileState({22, 5}), CZQPathFinder::kFree);
    EXPECT_EQ(finder().getTileState({23, 19}), CZQPathFinder::kFree);
    EXPECT_EQ(finder().getTileState({22, 20}), CZQPathFinder::kBlocked) << "below the strip the border stays";
}

TEST_F(StripTest, AStripNearTheGridEdgeStaysInsideIt)
{
    cafe(3);
    finder().SetMapData({}, 42, 42, 64, 32);
    // Sizes past the grid and below zero must not write outside it.
    finder().fnsetMapDisable(60, 43, 2);
    finder().fnsetMapDisable(-5, 1, 2);
    EXPECT_EQ(finder().getTileState({41, 41}), CZQPathFinder::kBlocked);
    EXPECT_EQ(finder().getTileState({40, 40}), CZQPathFinder::kFree);
}

TEST_F(StripTest, WithoutAMapLayerNothingChanges)
{
    finder().SetMapData({}, 24, 24, 64, 32);
    finder().fnsetMapDisable(24, 20, 1);
    EXPECT_TRUE(blocked().empty());
}

TEST_F(StripTest, TheConstructionSiteIsPlacedMovedAndRemoved)
{
    int created = 0, moved = 0, removed = 0;
    std::vector<bool> flags;
    cafeApi().VAZCatInnerConstruction.fnCreate.link([&](bool flag) {
        ++created;
        flags.push_back(flag);
        return engine::Node::create();
    });
    cafeApi().VAZCatInnerConstruction.fnSetPosition.link([&](engine::Node*, bool flag) {
        ++moved;
        flags.push_back(flag);
    });
    cafeApi().VAZCatInnerConstruction.fnRemoveChild.link([&](engine::Node*) { ++removed; });

    cafe(2);  // width: slot 1, flag true
    finder().fnsetMapDisable(24, 20, 1);
    ASSERT_EQ(created, 1);
    engine::Node* site = finder().getConstruction(1);
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(finder().getConstruction(0), nullptr);

    // Without a parent the old site is replaced; with one it is only moved.
    finder().fnsetMapDisable(24, 20, 1);
    EXPECT_EQ(created, 2);
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    parent->addChild(finder().getConstruction(1));
    finder().fnsetMapDisable(24, 20, 1);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(flags, (std::vector<bool>{true, true, true}));

    finder().fnsetMapDisable(24, 20, 0);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(finder().getConstruction(1), nullptr);

    // In redesign the strip is set but the site is left alone.
    worldApi().VAZPanZoomLayer.getCurrent_MapMode.link([] { return 3; });
    finder().fnsetMapDisable(24, 20, 1);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(finder().getTileState({22, 3}), CZQPathFinder::kBlocked);
}

TEST_F(StripTest, TheCompletedExpansionUsesTheShownMapSizeAndPlaysTheEffect)
{
    int effects = 0;
    cafeApi().VAZCatInnerConstruction.fnCreate.link([](bool) { return engine::Node::create(); });
    cafeApi().CSNGCatInnerObj.fnBallonEffeft.link([&](engine::Node*) { ++effects; });
    engine::RefPtr<VAZPanZoomLayer> view(VAZPanZoomLayer::create());  // the shown world view
    ASSERT_EQ(VAZPanZoomLayer::current(), view.get());
    view->setMapSize(20, 20);
    cafe(3);  // height: slot 0
    finder().fnsetMapDisable(24, 20, 1);
    finder().SetMapData({}, 24, 24, 64, 32);
    finder().fnExpentComplateEffect();
    EXPECT_EQ(effects, 1);
    EXPECT_EQ(finder().getTileState({19, 18}), CZQPathFinder::kBlocked);
    EXPECT_EQ(finder().getTileState({21, 18}), CZQPathFinder::kFree) << "the shown width is 20";
    EXPECT_EQ(finder().getTileState({5, 17}), CZQPathFinder::kFree);
}

} // namespace
