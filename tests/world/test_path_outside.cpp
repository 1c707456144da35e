// The outside grid left of the cafe: footprints, the fixed blocked zones and placement tests.
#include <gtest/gtest.h>

#include "PathFixture.h"
#include "cafe/CafeApi.h"
#include "world/WorldApi.h"

namespace {

using worldtest::makeRow;
using worldtest::placed;
using worldtest::PathTest;

// A footprint grows from its anchor towards lower x and lower y. With type 60 and value 1 the 4 x
// 4 block becomes a cross: offsets i == 1 (x = -31) or j == 1 (y = 9) take 1, which makes 7 cells,
// and the other 9 take 2.
TEST_F(PathTest, AnEnterableFootprintBlocksOnlyItsSecondRowAndColumn)
{
    finder().setMapDisAble_OutMap(-30, 10, 4, 4, 0, 1, 60);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const uint8_t expected = (i == 1 || j == 1) ? 1 : 2;
            EXPECT_EQ(finder().outCell(-30 - i, 10 - j), expected) << i << "," << j;
        }
    }
    // Nothing around it is touched.
    EXPECT_EQ(finder().outCell(-26, 10), 0);
    EXPECT_EQ(finder().outCell(-30, 11), 0);
    // x = -34 is the first column past the footprint, whose fourth column is -33, so this catches
    // a loop that runs one step too far.
    EXPECT_EQ(finder().outCell(-34, 10), 0);
}

struct OutFootprintCase {
    const char* what;
    int x, y, w, h, mirror;
    uint8_t value;
    int type;
    std::vector<std::pair<int, int>> cells;  // tiles that take the value
};

class OutFootprintTest : public PathTest, public ::testing::WithParamInterface<OutFootprintCase> {};

// Counting the non-zero cells over the whole grid and then checking the listed ones proves the
// exact set: a stray write raises the count, a misplaced one fails the cell check. The cases with
// no cells expect a count of 0, so the fixed zones do not show up in outCell.
TEST_P(OutFootprintTest, WritesTheValueOverTheFootprint)
{
    const OutFootprintCase& c = GetParam();
    finder().setMapDisAble_OutMap(c.x, c.y, c.w, c.h, c.mirror, c.value, c.type);
    int written = 0;
    // The loop bounds are the grid itself, x from -67 to -20 and y from -49 to 77, so no cell
    // outside it is read.
    for (int y = -49; y <= 77; ++y)
        for (int x = -67; x <= -20; ++x)
            written += finder().outCell(x, y) != 0 ? 1 : 0;
    EXPECT_EQ(written, static_cast<int>(c.cells.size())) << c.what;
    for (auto [x, y] : c.cells)
        EXPECT_EQ(finder().outCell(x, y), c.value) << c.what << " at " << x << "," << y;
}

// Mirroring swaps width and height, so 3 x 1 at (-40, 0) runs along y instead of x. Clipping goes
// cell by cell: the anchor (-19, 5) lies one column outside, yet its offsets 1 and 2 land on -20
// and -21 and are written. The type 60 case passes value 2, and then the second row and column get
// no value of their own.
INSTANTIATE_TEST_SUITE_P(
    Footprints, OutFootprintTest,
    ::testing::Values(
        OutFootprintCase{"3 x 1 unmirrored", -40, 0, 3, 1, 0, 1, 5, {{-40, 0}, {-41, 0}, {-42, 0}}},
        OutFootprintCase{"3 x 1 mirrored", -40, 0, 3, 1, 1, 1, 5, {{-40, 0}, {-40, -1}, {-40, -2}}},
        OutFootprintCase{"a type 60 footprint freed", -40, 0, 2, 2, 0, 2, 60, {{-40, 0}, {-41, 0}, {-40, -1}, {-41, -1}}},
        OutFootprintCase{"clipped at the grid's left and top", -66, -48, 3, 3, 0, 1, 5,
                         {{-66, -48}, {-67, -48}, {-66, -49}, {-67, -49}}},
        OutFootprintCase{"clipped at the grid's right", -19, 5, 3, 1, 0, 1, 5, {{-20, 5}, {-21, 5}}},
        OutFootprintCase{"an anchor far right writes nothing", 100, 5, 3, 3, 0, 1, 5, {}},
        OutFootprintCase{"an anchor left of the grid writes nothing", -200, 5, 3, 3, 0, 1, 5, {}},
        OutFootprintCase{"an anchor below the grid writes nothing", -40, 500, 3, 3, 0, 1, 5, {}}),
    [](const ::testing::TestParamInfo<OutFootprintCase>& p) { return "case" + std::to_string(p.index); });

struct OutStateCase {
    int x, y;
    uint8_t expected;
};

class OutStateTest : public PathTest, public ::testing::WithParamInterface<OutStateCase> {};

// The test writes no cell itself, so a 1 here comes from the zones, the edge or the bounds check
// and not from a placed footprint.
TEST_P(OutStateTest, FixedZonesAndTheDiagonalEdgeAlwaysBlock)
{
    const OutStateCase& c = GetParam();
    EXPECT_EQ(finder().getTileState_OutMap(c.x, c.y), c.expected) << c.x << "," << c.y;
}

// Some cases are neighbours across a border: (-60, 40) is blocked while (-60, 39) is free, which
// pins the edge in that column to a single row.
INSTANTIATE_TEST_SUITE_P(
    Zones, OutStateTest,
    ::testing::Values(OutStateCase{-22, -45, 1}, OutStateCase{-26, -49, 1}, OutStateCase{-19, -42, 1},
                      OutStateCase{-55, -45, 1}, OutStateCase{-63, -36, 1}, OutStateCase{-60, -35, 1},
                      OutStateCase{-60, 40, 1}, OutStateCase{-67, 37, 1}, OutStateCase{-60, 39, 0},
                      OutStateCase{-27, -45, 0}, OutStateCase{-40, 0, 0}, OutStateCase{-59, -41, 0},
                      // Beyond the grid the state is blocked, never a cell read outside it.
                      OutStateCase{-100, 0, 1}, OutStateCase{0, 0, 1}, OutStateCase{-40, 300, 1}),
    [](const ::testing::TestParamInfo<OutStateCase>& p) { return "case" + std::to_string(p.index); });

TEST_F(PathTest, TheOutsideSystemObjectOfLayerZeroIsMarkedAgain)
{
    engine::RefPtr<ObjData> row = makeRow(42, 2, 2);
    cafeApi().CSNGCatInnerObjMgr.getObjects.link([&](int layer) {
        std::vector<MapObjectView> out;
        if (layer == 0)
            out.push_back(placed(row.get(), -30, 5, 0, -1007));
        return out;
    });
    // Its footprint is anchored one tile left of its map position.
    EXPECT_EQ(finder().getTileState_OutMap(-40, 0), 0);
    // The state query above makes the finder read the object and write its cells, so it has to
    // come before these reads. From map position (-30, 5) the anchor becomes (-31, 5), and 2 x 2
    // tiles reach to (-32, 4).
    for (auto [x, y] : {std::pair{-31, 5}, std::pair{-32, 5}, std::pair{-31, 4}, std::pair{-32, 4}})
        EXPECT_EQ(finder().outCell(x, y), 1) << x << "," << y;
    EXPECT_EQ(finder().outCell(-30, 5), 0);
}

TEST_F(PathTest, OutsideObjectsFillTheGridAfterClearingIt)
{
    engine::RefPtr<ObjData> shed = makeRow(62, 2, 1);
    engine::RefPtr<ObjData> house = makeRow(60, 3, 3);
    // A leftover mark away from every object's footprint; it shows below whether the old grid was
    // cleared.
    finder().setMapDisAble_OutMap(-50, 20, 1, 1, 0, 1, 0);
    MapObjectView hidden = placed(shed.get(), -45, 30);
    hidden.visible = false;
    // The last shed sits at 1e20, far beyond the range of int, where a plain float to int
    // conversion is undefined in C++. The call has to survive it and still paint the other
    // objects.
    finder().SetMapData_OutObject({placed(shed.get(), -40, 10), placed(house.get(), -30, 10), hidden,
                                   placed(shed.get(), -1e20f, 1e20f)},
                                  0, 0);

    EXPECT_EQ(finder().outCell(-50, 20), 0) << "cleared first";
    EXPECT_EQ(finder().outCell(-40, 10), 1);
    EXPECT_EQ(finder().outCell(-41, 10), 1);
    EXPECT_EQ(finder().outCell(-30, 10), 2);
    // The house is type 60, so its second column at -31 blocks while its anchor at -30 is
    // enterable. These objects are anchored at their map position, without a shift.
    EXPECT_EQ(finder().outCell(-31, 10), 1);
    EXPECT_EQ(finder().outCell(-45, 30), 0);

    // a or b of 43 and more is refused and leaves the grid as it is.
    finder().SetMapData_OutObject({}, 43, 0);
    // The refused call carried an empty list, so clearing the grid before checking a and b would
    // leave 0 here.
    EXPECT_EQ(finder().outCell(-40, 10), 1);
}

struct EnableCase {
    const char* what;
    int x, y, w, h, mirror, type;
    bool expected;
};

class OutEnableTest : public PathTest, public ::testing::WithParamInterface<EnableCase> {
protected:
    void SetUp() override
    {
        PathTest::SetUp();
        finder().setMapDisAble_OutMap(-40, 10, 1, 1, 0, 1, 0);  // one blocked cell
        finder().setMapDisAble_OutMap(-30, 10, 1, 1, 0, 2, 0);  // one enterable cell
    }
};

// Where setMapDisAble_OutMap clips, getIsOutMap_Enable refuses: width 3 from x = -66 needs column
// -68, and that one tile off the grid makes the whole footprint unfit.
TEST_P(OutEnableTest, AFootprintFitsOnlyOnFreeCellsInsideTheGrid)
{
    const EnableCase& c = GetParam();
    EXPECT_EQ(finder().getIsOutMap_Enable(c.x, c.y, c.w, c.h, c.mirror, c.type), c.expected) << c.what;
}

// At (-39, 10) a 2 x 1 footprint reaches -40 and meets the blocked cell; mirrored it covers (-39,
// 10) and (-39, 9) and fits. Type 60 accepts a cell of value 2 where type 5 does not, and value 1
// stops both. SetUp writes nothing in the fixed zone, so that refusal shows the zones count as
// well as the stored cells.
INSTANTIATE_TEST_SUITE_P(
    Placement, OutEnableTest,
    ::testing::Values(EnableCase{"free ground", -45, 5, 3, 3, 0, 5, true},
                      EnableCase{"over a blocked cell", -39, 10, 2, 1, 0, 5, false},
                      EnableCase{"mirrored away from the blocked cell", -39, 10, 2, 1, 1, 5, true},
                      EnableCase{"over an enterable cell", -30, 10, 1, 1, 0, 5, false},
                      EnableCase{"type 60 over an enterable cell", -30, 10, 1, 1, 0, 60, true},
                      EnableCase{"type 60 over a blocked cell", -40, 10, 1, 1, 0, 60, false},
                      EnableCase{"anchor left of the grid", -68, 5, 1, 1, 0, 5, false},
                      EnableCase{"anchor above the grid", -45, -50, 1, 1, 0, 5, false},
                      EnableCase{"footprint crossing the left edge", -66, 5, 3, 1, 0, 5, false},
                      EnableCase{"anchor right of the grid", -19, 5, 1, 1, 0, 5, false},
                      EnableCase{"in a fixed zone", -22, -45, 1, 1, 0, 5, false}),
    [](const ::testing::TestParamInfo<EnableCase>& p) { return "case" + std::to_string(p.index); });

} // namespace

namespace {

using worldtest::MapTest;

TEST_F(MapTest, TheOverlayPaintsBlockedCellsRedAndFreeOnesGreen)
{
    engine::RefPtr<engine::Node> view(engine::Node::create());
    worldApi().VAZPanZoomLayer.current.link([&] { return view.get(); });
    worldApi().VAZPanZoomLayer.getLocationFromTilePos.link([](engine::Point t) { return engine::Point(t.x * 10, t.y * 10); });
    finder().setMapDisAble_OutMap(-40, 0, 1, 1, 0, 1, 0);

    finder().setting_Map_Area(true);
    ASSERT_EQ(view->getChildrenCount(), 1u);
    engine::Node* batch = view->getChildren().at(0);
    EXPECT_EQ(batch->getZOrder(), 1);
    // One sprite for each cell, 48 columns by 127 rows or 6096 in all, hidden ones included. The
    // ASSERT ends the test before the index lookups below could run past a shorter list.
    ASSERT_EQ(batch->getChildrenCount(), 48u * 127u);
    // Sprite of column c and row r sits at index 127 c + r among the batch's children.
    const auto sprite = [&](int x, int y) { return batch->getChildren().at(static_cast<std::size_t>(127 * (x + 67) + y + 49)); };
    // Cell (-40, 0) is column 27 and row 49, so its sprite is child 127 * 27 + 49 = 3478.
    EXPECT_EQ(sprite(-40, 0)->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(sprite(-41, 0)->getColor(), (engine::Color3B{0, 255, 0}));
    // No call wrote this cell. It is red because the overlay colours by the tile's state, fixed
    // zones included, and not by the stored value alone.
    EXPECT_EQ(sprite(-22, -45)->getColor(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(sprite(-41, 0)->getPosition(), engine::Point(-410, 0));
    EXPECT_EQ(sprite(-41, 0)->getOpacity(), 50);
    EXPECT_FALSE(sprite(-67, 77)->isVisible()) << "past the diagonal edge of the ground";
    // This sprite shares row 77 with the hidden one, so hiding depends on column and row together,
    // not on the row alone.
    EXPECT_TRUE(sprite(-20, 77)->isVisible());

    // A refresh recolours, a hide hides all, and the overlay is built once.
    finder().setMapDisAble_OutMap(-40, 0, 1, 1, 0, 0, 0);
    finder().setting_Map_Area(true);
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(sprite(-40, 0)->getColor(), (engine::Color3B{0, 255, 0}));
    finder().setting_Map_Area(false);
    EXPECT_FALSE(sprite(-41, 0)->isVisible());
    EXPECT_FALSE(sprite(-20, 77)->isVisible());
}

} // namespace
