// The interior grid the objects make, and the breadth-first search over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "PathFixture.h"
#include "PathReference.h"

namespace {

using worldtest::makeRow;
using worldtest::placed;
using worldtest::PathTest;
using Path = std::vector<CZQPathFinder::node>;
using Tiles = std::set<std::pair<int, int>>;

// Blocked tiles off the back rows, within the size in use.
Tiles blockedTiles()
{
    // Expected footprints must leave out cells with x or y below 2, because the loops skip them:
    // those rows are blocked without any object. A 3 x 3 footprint anchored at (0, 0) therefore
    // gives an empty set.
    Tiles out;
    CZQPathFinder& f = *CZQPathFinder::getInstance();
    // The bounds come from the finder, so SetMapData has to run before this helper. With a width
    // or height of 2 or less the loops have nothing to visit and the set is empty.
    for (unsigned y = 2; y < f.getHeight(); ++y)
        for (unsigned x = 2; x < f.getWidth(); ++x)
            if (f.getTileState({static_cast<uint8_t>(x), static_cast<uint8_t>(y)}) == CZQPathFinder::kBlocked)
                out.insert({static_cast<int>(x), static_cast<int>(y)});
    return out;
}

// ---- the grid

struct FootprintCase {
    const char* what;
    int w, h;
    // One bit mask per row of cells. In the 2 x 2 mask {0b01, 0b11} the single clear bit leaves
    // (4, 5) free when anchored unmirrored at (5, 5), and (5, 4) when mirrored.
    std::vector<uint16_t> rows;  // empty: all cells
    // The anchor is the footprint's corner with the largest x and y; cells extend back from it.
    // Width 3 at x = 10 covers 8, 9 and 10. Kept as float so that a case can hold a value no
    // integer tile could, such as 1e20f.
    float x, y;
    // 0 lays w along x and h along y; 1 swaps the two axes, so 3 x 1 covers three tiles in y.
    int mirror;
    Tiles blocked;
};

// PathTest supplies finder() and the parameter interface supplies GetParam(), which lets one test
// body run over the whole table of cases.
class FootprintTest : public PathTest, public ::testing::WithParamInterface<FootprintCase> {};

TEST_P(FootprintTest, BlocksTheCellsOfTheMaskBehindTheAnchor)
{
    const FootprintCase& c = GetParam();
    // The RefPtr holds the row for the whole test, since placed() is handed only the raw pointer.
    engine::RefPtr<ObjData> row = makeRow(10, c.w, c.h, c.rows);
    // The expected sets depend on this 14 x 14 size: a 3 x 3 footprint at (14, 3) loses its x = 14
    // column here, and its y = 1 row is then skipped by blockedTiles().
    finder().SetMapData({placed(row.get(), c.x, c.y, c.mirror)}, 14, 14, 64, 32);
    EXPECT_EQ(blockedTiles(), c.blocked) << c.what;
}

// The test name is built from the index because gtest accepts only letters, digits and underscores
// there; the readable text in `what` is printed when the comparison fails. Adding a case in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FootprintTest,
    ::testing::Values(
        FootprintCase{"3 x 1 unmirrored runs along x", 3, 1, {}, 10, 10, 0, {{8, 10}, {9, 10}, {10, 10}}},
        FootprintCase{"3 x 1 mirrored runs along y", 3, 1, {}, 10, 10, 1, {{10, 8}, {10, 9}, {10, 10}}},
        FootprintCase{"2 x 3 unmirrored", 2, 3, {}, 6, 6, 0, {{5, 4}, {6, 4}, {5, 5}, {6, 5}, {5, 6}, {6, 6}}},
        FootprintCase{"2 x 3 mirrored", 2, 3, {}, 6, 6, 1, {{4, 5}, {5, 5}, {6, 5}, {4, 6}, {5, 6}, {6, 6}}},
        FootprintCase{"a hole in the mask stays free", 2, 2, {0b01, 0b11}, 5, 5, 0, {{4, 4}, {5, 4}, {5, 5}}},
        FootprintCase{"a mirrored mask turns with it", 2, 2, {0b01, 0b11}, 5, 5, 1, {{4, 4}, {4, 5}, {5, 5}}},
        FootprintCase{"cells past the map edge are dropped", 3, 3, {}, 14, 3, 0, {{12, 2}, {13, 2}, {12, 3}, {13, 3}}},
        FootprintCase{"cells at negative tiles are dropped", 3, 3, {}, 0, 0, 0, {}},
        FootprintCase{"an anchor beyond any map blocks nothing", 3, 1, {}, 1e20f, 5, 0, {}},
        FootprintCase{"an anchor one byte-wrap away is off the grid", 1, 1, {}, 256 + 5, 5, 0, {}}),
    [](const ::testing::TestParamInfo<FootprintCase>& p) { return "case" + std::to_string(p.index); });

// Anchors that do not fit a tile byte lie off the grid; wrapped, most would land on the 14 x 14
// grid (a wide footprint past 256 reaches back onto (2, 5)).
INSTANTIATE_TEST_SUITE_P(
    AnchorsBeyondAByte, FootprintTest,
    ::testing::Values(FootprintCase{"x 255 is off the grid", 1, 1, {}, 255, 5, 0, {}},
                      FootprintCase{"y 256 + 6", 1, 1, {}, 5, 256 + 6, 0, {}},
                      FootprintCase{"x 15 * 256 + 5", 1, 1, {}, 15 * 256 + 5, 5, 0, {}},
                      FootprintCase{"x 4095", 3, 1, {}, 4095, 5, 0, {}},
                      FootprintCase{"x -1", 1, 1, {}, -1, 5, 0, {}},
                      FootprintCase{"x -256 + 5", 1, 1, {}, -256 + 5, 5, 0, {}},
                      FootprintCase{"y -256 + 6 mirrored", 1, 1, {}, 5, -256 + 6, 1, {}},
                      FootprintCase{"a wide footprint anchored just past a byte", 3, 1, {}, 256 + 2, 5, 0, {}}),
    [](const ::testing::TestParamInfo<FootprintCase>& p) { return "case" + std::to_string(p.index); });

TEST_F(PathTest, BackRowsBlockAndEveryOtherTileStartsFree)
{
    finder().SetMapData({}, 6, 5, 64, 32);
    // The limits are written out instead of read from the finder, so a wrong stored size cannot
    // shorten the loop and hide a bad tile.
    for (uint8_t y = 0; y < 5; ++y)
        for (uint8_t x = 0; x < 6; ++x)
            EXPECT_EQ(finder().getTileState({x, y}), (x < 2 || y < 2) ? 1 : 0) << int(x) << "," << int(y);
    EXPECT_EQ(finder().getWidth(), 6u);
    EXPECT_EQ(finder().getHeight(), 5u);
    EXPECT_EQ(finder().getTileWidth(), 64u);
    EXPECT_EQ(finder().getTileHeight(), 32u);
}

TEST_F(PathTest, DoorsPassRugsAndHiddenOrUnknownObjectsNeverBlock)
{
    // With height 2 and its anchor at (5, 5) the door covers (5, 4) and (5, 5), which is why both
    // tiles are queried below.
    engine::RefPtr<ObjData> door = makeRow(14, 1, 2);
    engine::RefPtr<ObjData> rug = makeRow(78, 2, 2);
    engine::RefPtr<ObjData> table = makeRow(10, 1, 1);
    MapObjectView hidden = placed(table.get(), 8, 8);
    // The row stays valid here, so visibility alone has to keep (8, 8) free; noRow tests the
    // opposite case, a visible object without data.
    hidden.visible = false;
    MapObjectView noRow = placed(table.get(), 9, 9);
    noRow.data = nullptr;
    finder().SetMapData({placed(door.get(), 5, 5), placed(rug.get(), 7, 7), hidden, noRow}, 12, 12, 64, 32);

    // Filled with nines so that a call that leaves the output untouched fails the comparison with
    // an empty sObject.
    sObject owner{9, 9, 9, 9};
    EXPECT_EQ(finder().getTileState({5, 4}, &owner), CZQPathFinder::kPassable);
    EXPECT_EQ(owner, sObject{}) << "a door has no owner";
    EXPECT_EQ(finder().getTileState({5, 5}), CZQPathFinder::kPassable);
    EXPECT_EQ(blockedTiles(), Tiles{});

    // The door is walked through like a free tile.
    const Path path = finder().PathFind({5, 3}, {5, 6}, false, true);
    // The goal comes first and the start (5, 3) is left out; the 2 in each node is the +y
    // direction of the step into it.
    EXPECT_EQ(path, (Path{{5, 6, 2}, {5, 5, 2}, {5, 4, 2}}));
}

// The first object covers (5, 6) and (6, 6), the second only (6, 6). The overlap goes to whichever
// comes later in the list, so the order of the objects passed to SetMapData matters.
TEST_F(PathTest, BlockedTilesKeepTheirOwnerAndTheLaterObjectWins)
{
    engine::RefPtr<ObjData> first = makeRow(10, 2, 1, {}, 3);
    engine::RefPtr<ObjData> second = makeRow(11, 1, 1, {}, 7);
    finder().SetMapData({placed(first.get(), 6, 6, 0), placed(second.get(), 6, 6, 1)}, 12, 12, 64, 32);

    sObject owner;
    EXPECT_EQ(finder().getTileState({5, 6}, &owner), CZQPathFinder::kBlocked);
    // The owner holds the object's anchor and mirror flag, not the queried tile: asking at (5, 6)
    // answers (6, 6). The leading 3 is the last argument given to makeRow.
    EXPECT_EQ(owner, (sObject{3, 6, 6, 0}));
    EXPECT_EQ(finder().getTileState({6, 6}, &owner), CZQPathFinder::kBlocked);
    EXPECT_EQ(owner, (sObject{7, 6, 6, 1}));

    // Freeing a tile must clear its owner along with its state, or a later query would still name
    // the object.
    finder().setENABLETile({6, 6});
    EXPECT_EQ(finder().getTileState({6, 6}, &owner), CZQPathFinder::kFree);
    EXPECT_EQ(owner, sObject{});
}

TEST_F(PathTest, AGridLargerThanTheArrayLeavesTheOldOneStanding)
{
    engine::RefPtr<ObjData> table = makeRow(10, 1, 1);
    finder().SetMapData({placed(table.get(), 5, 5)}, 10, 10, 64, 32);
    // Width alone, height alone and both together exceed 42, so each dimension needs its own
    // check. The tile size of 8 differs from the stored 64 to show that a refused call changes no
    // setting at all, not only the cells.
    for (auto [w, h] : {std::pair{43u, 10u}, std::pair{10u, 43u}, std::pair{100u, 100u}}) {
        finder().SetMapData({}, w, h, 8, 8);
        EXPECT_EQ(finder().getWidth(), 10u);
        EXPECT_EQ(finder().getHeight(), 10u);
        EXPECT_EQ(finder().getTileWidth(), 64u);
        EXPECT_EQ(finder().getTileState({5, 5}), CZQPathFinder::kBlocked);
    }
    // 42 is the largest accepted: a refill clears the table.
    finder().SetMapData({}, 42, 42, 64, 32);
    EXPECT_EQ(finder().getTileState({5, 5}), CZQPathFinder::kFree);
    // (41, 41) is the last tile of a 42 x 42 grid, so the fill must reach the far corner.
    EXPECT_EQ(finder().getTileState({41, 41}), CZQPathFinder::kFree);
}

TEST_F(PathTest, TilesBeyondTheCafeSizeAreBorders)
{
    finder().SetMapData({}, 12, 12, 64, 32);
    // The two values are the first x and the first y that count as outside: x = 7 stays free and x
    // = 8 is a border, likewise y = 9 and y = 10.
    finder().SetMapOutSideAreaDisable(8, 10);
    for (uint8_t y = 2; y < 12; ++y)
        for (uint8_t x = 2; x < 12; ++x)
            EXPECT_EQ(finder().getTileState({x, y}), (x >= 8 || y >= 10) ? 1 : 0) << int(x) << "," << int(y);
    // A border is never stepped on.
    EXPECT_TRUE(finder().PathFind({3, 3}, {9, 3}, false, true).empty());
}

// ---- the search

struct SearchCase {
    const char* what;
    std::vector<std::string> picture;
    stPOINT start, goal;
    // passBlocked lets the search step on blocked tiles. checkFirst tests a tile's state before
    // comparing it with the goal, so a blocked goal cannot be reached; with false the goal
    // comparison comes first and a blocked goal ends the path.
    bool passBlocked, checkFirst;
    // Each node is x, y and the direction of the step into it: 0 is -y, 1 is +x, 2 is +y, 3 is -x.
    // Empty stands both for no path and for a start that equals the goal.
    Path expected;
};

class SearchTest : public PathTest, public ::testing::WithParamInterface<SearchCase> {};

// Whole paths are compared, not just lengths, so the choice between equally short paths is part of
// the contract. The cases fix the preference as +x, -x, +y, -y; changing the order in which
// neighbours are tried breaks them.
TEST_P(SearchTest, ReturnsTheGoalFirstAndTheStepAfterTheStartLast)
{
    const SearchCase& c = GetParam();
    draw(c.picture);
    EXPECT_EQ(finder().PathFind(c.start, c.goal, c.passBlocked, c.checkFirst), c.expected) << c.what;
}

// Tiles are (x, y) with x along a row; rows 0 and 1 and columns 0 and 1 are the back rows.
const std::vector<std::string> kOpen = {
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};
// The pillar is at (3, 4). From (2, 4) to (4, 4) the detours through y = 3 and y = 5 both take
// four steps, so only the preference for +y decides.
const std::vector<std::string> kPillar = {
    "........",
    "........",
    "........",
    "........",
    "...#....",
    "........",
    "........",
    "........",
};
// Only four rows high and eight wide, which also makes (8, 3) the first tile past the right edge
// for the cases with a goal outside the size in use.
const std::vector<std::string> kTableAt52 = {
    "........",
    "........",
    ".....#..",
    "........",
};
// The goal (5, 4) is itself free, but its four neighbours are blocked. Neither order of the goal
// test helps, as no neighbour can be stepped on to get there.
const std::vector<std::string> kEnclosed = {
    "........",
    "........",
    "........",
    ".....#..",
    "....#.#.",
    ".....#..",
    "........",
};
// With (2, 3) blocked, (2, 2) is a dead end for a shortest path to (2, 4). From (5, 2) the path
// may go in -x only as far as (3, 2) before turning to +y; its five steps equal the tile distance
// 3 + 2.
const std::vector<std::string> kPocket = {
    "........",
    "........",
    "........",
    "..#.....",
    "........",
};
// Column 4 is blocked from y = 2 to the last row, and the back rows close the gap above it, so the
// two sides are connected only when blocked tiles may be passed.
const std::vector<std::string> kWall = {
    "........",
    "........",
    "....#...",
    "....#...",
    "....#...",
    "....#...",
};

INSTANTIATE_TEST_SUITE_P(
    Paths, SearchTest,
    ::testing::Values(
        SearchCase{"start equal to goal", kOpen, {4, 4}, {4, 4}, false, false, {}},
        SearchCase{"a straight run", kOpen, {2, 2}, {5, 2}, false, true, {{5, 2, 1}, {4, 2, 1}, {3, 2, 1}}},
        SearchCase{"a straight run back toward -x", kOpen, {6, 3}, {3, 3}, false, true,
                   {{3, 3, 3}, {4, 3, 3}, {5, 3, 3}}},
        SearchCase{"+x wins over +y at every branching", kOpen, {2, 2}, {4, 3}, false, true,
                   {{4, 3, 2}, {4, 2, 1}, {3, 2, 1}}},
        SearchCase{"-x wins over +y", kOpen, {5, 3}, {4, 4}, false, true, {{4, 4, 2}, {4, 3, 3}}},
        SearchCase{"+y wins over -y around an obstacle", kPillar, {2, 4}, {4, 4}, false, true,
                   {{4, 4, 0}, {4, 5, 1}, {3, 5, 1}, {2, 5, 2}}},
        SearchCase{"-x as long as a shortest path goes on from there, then +y", kPocket, {5, 2}, {2, 4}, false, true,
                   {{2, 4, 3}, {3, 4, 2}, {3, 3, 2}, {3, 2, 3}, {4, 2, 3}}},
        SearchCase{"a blocked goal is reached with the goal test first", kTableAt52, {2, 2}, {5, 2}, false, false,
                   {{5, 2, 1}, {4, 2, 1}, {3, 2, 1}}},
        SearchCase{"a blocked goal is never reached with the check first", kTableAt52, {2, 2}, {5, 2}, false, true, {}},
        SearchCase{"an enclosed goal, goal test first", kEnclosed, {2, 2}, {5, 4}, false, false, {}},
        SearchCase{"an enclosed goal, check first", kEnclosed, {2, 2}, {5, 4}, false, true, {}},
        SearchCase{"passing blocked tiles walks through a wall", kWall, {2, 4}, {6, 4}, true, true,
                   {{6, 4, 1}, {5, 4, 1}, {4, 4, 1}, {3, 4, 1}}},
        SearchCase{"a wall without a door cuts the map", kWall, {2, 4}, {6, 4}, false, true, {}},
        SearchCase{"a goal just outside the size in use, goal test first", kTableAt52, {6, 3}, {8, 3}, false, false,
                   {{8, 3, 1}, {7, 3, 1}}},
        SearchCase{"a goal just outside the size in use, check first", kTableAt52, {6, 3}, {8, 3}, false, true, {}},
        SearchCase{"a start on the back row steps nowhere", kOpen, {0, 3}, {2, 3}, false, true, {}}),
    [](const ::testing::TestParamInfo<SearchCase>& p) { return "case" + std::to_string(p.index); });

TEST_F(PathTest, APathThroughADoorIsShortestAndEveryStepIsANeighbour)
{
    draw({
        "........",
        "........",
        "....#...",
        "....D...",
        "....#...",
        "....#...",
    });
    const stPOINT start{2, 4};
    const Path path = finder().PathFind(start, {6, 4}, false, true);
    // The tile distance is 4, but the door lies one row up at y = 3, so the path needs one step
    // up, four across and one down.
    ASSERT_EQ(path.size(), 6u);
    EXPECT_EQ(path.front(), (CZQPathFinder::node{6, 4, 2}));
    // Node equality includes the direction, so this also requires the door to be entered by a +x
    // step.
    EXPECT_NE(std::find(path.begin(), path.end(), CZQPathFinder::node{4, 3, 1}), path.end());
    // Each element's direction is the step from the next element (or the start) into it.
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The start is not in the path, so the last element has no successor to compare with and
        // is measured from the start instead.
        const int px = i + 1 < path.size() ? path[i + 1].x : start.x;
        const int py = i + 1 < path.size() ? path[i + 1].y : start.y;
        const int dx = path[i].x - px;
        const int dy = path[i].y - py;
        // The final 0 catches everything that is not one of the other three steps; the length
        // check below is what narrows it to a real -y step.
        const uint8_t expected = dx == 1 ? 1 : dx == -1 ? 3 : dy == 1 ? 2 : 0;
        EXPECT_EQ(std::abs(dx) + std::abs(dy), 1) << i;
        EXPECT_EQ(path[i].direction, expected) << i;
    }
}

TEST_F(PathTest, ASecondSearchStartsFromCleanNodes)
{
    draw(kOpen);
    const Path first = finder().PathFind({2, 2}, {7, 7}, false, true);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(finder().PathFind({2, 2}, {7, 7}, false, true), first);
    // Starts on the old goal and heads for a tile next to it, in an area the earlier searches
    // reached: visited marks or parents left from them would lose or alter this one-step path.
    EXPECT_EQ(finder().PathFind({7, 7}, {6, 7}, false, true), (Path{{6, 7, 3}}));
}

// Tiles arrive as bytes: a negative tile wraps to a large one. None of these may touch memory
// outside the grids (the sanitizer run proves it) and none finds a path.
TEST_F(PathTest, TilesBeyondTheGridNeverIndexOutsideIt)
{
    draw(kOpen);
    // 42 is the first index off the grid and 255 is what 0 - 1 becomes in a byte. The last pair
    // puts the goal exactly where a wrapped -x step from x = 0 would land, so the step has to be
    // dropped before the goal comparison.
    const std::vector<std::pair<stPOINT, stPOINT>> searches = {
        {{2, 2}, {255, 41}}, {{2, 2}, {42, 41}}, {{2, 2}, {41, 42}}, {{2, 2}, {200, 200}},
        {{255, 41}, {2, 2}}, {{42, 42}, {3, 3}}, {{0, 41}, {255, 41}},
    };
    // All four flag combinations run, because passing blocked tiles or testing the goal first each
    // relaxes a check that could otherwise hide a bad index.
    for (bool checkFirst : {false, true}) {
        for (bool passBlocked : {false, true}) {
            for (const auto& [start, goal] : searches)
                EXPECT_TRUE(finder().PathFind(start, goal, passBlocked, checkFirst).empty())
                    << int(start.x) << "," << int(start.y) << " -> " << int(goal.x) << "," << int(goal.y);
        }
    }
    // A full 42 x 42 grid searched from its corner with blocked tiles passable: the wrapped
    // steps off the low edges are skipped.
    finder().SetMapData({}, 42, 42, 64, 32);
    // 41 + 41 = 82 steps, the plain tile distance, since the back rows do not hinder a search that
    // passes blocked tiles.
    EXPECT_EQ(finder().PathFind({0, 0}, {41, 41}, true, false).size(), 82u);
    EXPECT_EQ(finder().PathFind({41, 41}, {0, 0}, true, true).size(), 82u);

    sObject owner{1, 2, 3, 4};
    // Off the grid the answer is blocked, and the prefilled owner must come back empty, not
    // untouched.
    EXPECT_EQ(finder().getTileState({255, 255}, &owner), CZQPathFinder::kBlocked);
    EXPECT_EQ(owner, sObject{});
    EXPECT_FALSE(finder().IsInsideMap({42, 0}));
    EXPECT_FALSE(finder().IsInsideMap({0, 255}));
    // These two calls have no expectation of their own; they are made so that a write outside the
    // grid would show under the sanitizer.
    finder().setENABLETile({255, 3});
    finder().setENABLETile({3, 42});
}

TEST_F(PathTest, AnEmptyGridHasNoInsideAndNoPath)
{
    // Before any map arrives the size in use is 0 x 0: width - 1 must not wrap to "everything".
    EXPECT_FALSE(finder().IsInsideMap({0, 0}));
    // (41, 41) fits the storage but not the size in use, so the check has to go by the current
    // width and height.
    EXPECT_FALSE(finder().IsInsideMap({41, 41}));
    EXPECT_TRUE(finder().PathFind({3, 3}, {5, 3}, false, true).empty());
}

// The frontier is a queue, nodes carry a search stamp instead of a reset, and a walk toward the
// goal comes first: over random grids of every size, with walls, doors and goals anywhere
// (beyond the size in use and off the grid too), every search gives the path of the multimap
// search it replaced. The finder keeps its nodes from grid to grid, as it does in the game.
TEST_F(PathTest, RandomGridsGiveThePathsOfTheOrderedFrontier)
{
    // The fixed seed repeats the same run on one standard library. The distributions may turn the
    // same engine output into other numbers elsewhere, so the totals at the end are compared with
    // loose lower limits.
    std::mt19937 rng(20261227);
    std::uniform_int_distribution<int> side(1, 42), percent(0, 99), coord(0, 44);
    int found = 0;
    int straight = 0;
    int detour = 0;
    for (int grid = 0; grid < 200; ++grid) {
        const int w = side(rng);
        const int h = side(rng);
        // Halving caps the walls at 49 percent, so that dense grids still leave some paths open.
        const int walls = percent(rng) / 2;
        std::vector<MapObjectView> objects;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int roll = percent(rng);
                // One roll decides the tile: with walls = 20, rolls 0 to 19 place a block, 20 to
                // 22 a door, and the rest leave it free.
                if (roll < walls)
                    objects.push_back(placed(m_block.get(), static_cast<float>(x), static_cast<float>(y)));
                else if (roll < walls + 3)
                    objects.push_back(placed(m_door.get(), static_cast<float>(x), static_cast<float>(y)));
            }
        }
        finder().SetMapData(objects, static_cast<unsigned>(w), static_cast<unsigned>(h), 64, 32);
        // Built after SetMapData because it takes the finder as its source, and anew for each
        // grid.
        worldtest::ReferencePathSearch reference(finder());
        for (int search = 0; search < 24; ++search) {
            // About 3 percent of tiles get x = 255, 67 percent fall within the size in use, and
            // the rest range over 0 to 44, where 42 to 44 are off the grid. Braced initialisers
            // evaluate left to right, so x is drawn before y on every compiler.
            const auto tile = [&] {
                const int roll = percent(rng);
                if (roll < 3)
                    return stPOINT{255, static_cast<uint8_t>(coord(rng))};
                if (roll < 70)  // mostly within the size in use
                    return stPOINT{static_cast<uint8_t>(coord(rng) % w), static_cast<uint8_t>(coord(rng) % h)};
                return stPOINT{static_cast<uint8_t>(coord(rng)), static_cast<uint8_t>(coord(rng))};
            };
            const stPOINT start = tile();
            const stPOINT goal = tile();
            const bool passBlocked = percent(rng) < 20;
            const bool checkFirst = percent(rng) < 50;
            const Path expected = reference.find(start, goal, passBlocked, checkFirst);
            // ASSERT stops at the first mismatch, and the message gives the grid, both tiles and
            // both flags needed to find that search again.
            ASSERT_EQ(finder().PathFind(start, goal, passBlocked, checkFirst), expected)
                << "grid " << grid << " (" << w << " x " << h << ") from " << int(start.x) << "," << int(start.y)
                << " to " << int(goal.x) << "," << int(goal.y) << " pass " << passBlocked << " check " << checkFirst;
            found += expected.empty() ? 0 : 1;
            // A path no longer than the tile distance is found walking toward the goal; a longer
            // one needs the whole search.
            const int distance = std::abs(start.x - goal.x) + std::abs(start.y - goal.y);
            // Paths leave out the start, so their size is the number of steps. From (2, 4) to (6,
            // 4), size 4 counts as straight and size 6 as a detour.
            if (!expected.empty())
                ++(static_cast<int>(expected.size()) == distance ? straight : detour);
        }
    }
    // The comparison means something only if many searches do find a path, both ways.
    EXPECT_GT(found, 700);
    // Out of 200 x 24 = 4800 searches, both kinds need their own minimum: a total alone could be
    // met by straight paths while the full search went almost untested.
    EXPECT_GT(straight, 200);
    EXPECT_GT(detour, 100);
}

} // namespace
