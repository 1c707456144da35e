// The secret garden's grid without a window: the row texts both ways, the reset rule, the path
// check on hand-made grids, the ore draw against the rates it is defined by, and generated grids
// over many seeds.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "petcare/SecretGardenGrid.h"

namespace {

namespace sg = secretgarden;

// Turns six row texts, top row first, into a grid through readRow. Each text needs its full twelve
// characters, because readRow leaves a row untouched when the text is shorter, and the cells would
// then stay at their zero values.
sg::Grid gridOf(const std::array<const char*, 6>& rows)
{
    sg::Grid g{};
    for (int y = 0; y < 6; ++y)
        sg::readRow(g, y, rows[static_cast<std::size_t>(y)]);
    return g;
}

// Takes the column first and the row second, while the grid itself is stored row first, so a
// direct index reads g[y][x]. No bounds are checked here; callers test the range beforehand.
const SecretMapInfo& at(const sg::Grid& g, int x, int y) { return g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; }

// Gives draws that repeat exactly for a given seed. Both lambdas hold the same engine through a
// shared_ptr, so they advance one common sequence, and the engine lives as long as any copy of the
// source.
sg::RandomSource seeded(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937_64>(seed);
    // Shifting 64 bits by 33 leaves 31, so the value is never negative even where long has 32
    // bits. The ore draw is unsigned and can take a full 32 bits.
    return {[engine] { return static_cast<long>((*engine)() >> 33); },
            [engine] { return static_cast<uint32_t>((*engine)() >> 32); }};
}

// Fills slot k with Index k + 1, so the arguments go in the order steel, copper, silver, gold.
sg::Rates rates(std::array<int, 4> rate, std::array<bool, 4> enabled)
{
    sg::Rates r{};
    for (std::size_t k = 0; k < 4; ++k)
        r[k] = {static_cast<int>(k + 1), rate[k], enabled[k]};
    return r;
}

// Grass cells reached from the column-0 grass cells by a plain flood fill (the start cells included).
int floodFromLeft(const sg::Grid& g, bool& farColumn)
{
    std::array<std::array<bool, 12>, 6> seen{};
    std::deque<std::pair<int, int>> open;
    // Every grass cell of column 0 is a start, even one with no grass beside it. This count can
    // therefore exceed the one pathPasses makes, which leaves such isolated cells out.
    for (int y = 0; y < 6; ++y)
        if (at(g, 0, y).block == 0) {
            seen[static_cast<std::size_t>(y)][0] = true;
            open.emplace_back(0, y);
        }
    int n = 0;
    farColumn = false;
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        ++n;
        farColumn = farColumn || x == 11;
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : d) {
            const int nx = x + s[0], ny = y + s[1];
            if (nx < 0 || nx > 11 || ny < 0 || ny > 5 || at(g, nx, ny).block != 0 ||
                seen[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)])
                continue;
            // A cell is marked when it is queued, not when it is taken out; otherwise two
            // neighbours could queue it twice and n would count it twice.
            seen[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)] = true;
            open.emplace_back(nx, ny);
        }
    }
    return n;
}

TEST(GardenGrid, RowTextsBothWays)
{
    sg::Grid g{};
    // One row covers the character groups: '0' is closed grass, '1' rock, '2' opened grass, a
    // small letter an item in a closed cell and a capital the same item in an opened one. 'B' is
    // thus item 2, opened.
    sg::readRow(g, 2, "2a0B11111111");
    struct Cell {
        int x;
        SecretMapInfo want;
    } cells[] = {
        {0, {1, 0, 0}}, {1, {0, 0, 1}}, {2, {0, 0, 0}}, {3, {1, 0, 2}},
        {4, {0, 1, 0}}, {11, {0, 1, 0}},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(at(g, c.x, 2).opened, c.want.opened);
        EXPECT_EQ(at(g, c.x, 2).block, c.want.block);
        EXPECT_EQ(at(g, c.x, 2).item, c.want.item);
    }
    EXPECT_EQ(sg::writeRow(g, 2), "2a0B11111111");
    // Every item letter, closed and opened, travels back as it came.
    sg::readRow(g, 0, "abcdefgABCDE");
    EXPECT_EQ(sg::writeRow(g, 0), "abcdefgABCDE");
    // The fourteen item letters do not fit in twelve cells, so the last two, F and G, are checked
    // in a second row.
    sg::readRow(g, 1, "FG2222000111");
    EXPECT_EQ(sg::writeRow(g, 1), "FG2222000111");
}

// A row text is taken whole or not at all: eleven characters change none of the cells, not even
// the first eleven. In a long enough text each unknown character keeps its own cell, so 'x' over
// 'a' leaves 'a', while '0' over '2' closes the cell again.
TEST(GardenGrid, ShortRowsAndUnknownCharactersLeaveCells)
{
    struct Case {
        const char* what;
        const char* text;
        const char* after;
    } cases[] = {
        {"eleven characters", "00000000000", "1a2B11111111"},
        {"empty", "", "1a2B11111111"},
        {"unknown characters keep their cells", "0x0?h0Z00000", "0a0B10100000"},
        {"extra characters are not read", "000000000000XYZ", "000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sg::Grid g{};
        sg::readRow(g, 4, "1a2B11111111");
        sg::readRow(g, 4, c.text);
        EXPECT_EQ(sg::writeRow(g, 4), c.after);
    }
}

// The last column is judged first and force does not waive it; force waives only the count of 32.
// One opened cell in column 11 is enough, whatever its row.
TEST(GardenGrid, ResetNeedsTheLastColumnAndThirtyTwoOpened)
{
    struct Case {
        bool farColumn;
        int opened;
        bool force;
        sg::ResetVerdict want;
    } cases[] = {
        {false, 40, false, sg::ResetVerdict::FarColumnClosed},
        {false, 40, true, sg::ResetVerdict::FarColumnClosed},
        {true, 31, false, sg::ResetVerdict::TooFewOpened},
        {true, 31, true, sg::ResetVerdict::Allowed},
        {true, 32, false, sg::ResetVerdict::Allowed},
        {true, 1, true, sg::ResetVerdict::Allowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.farColumn) + " " + std::to_string(c.opened) + " " + std::to_string(c.force));
        sg::Grid g{};
        int n = 0;
        if (c.farColumn) {
            g[3][11].opened = 1;
            ++n;
        }
        // Opens cells in columns 0 to 10 only, so column 11 keeps the state the case asks for.
        // With farColumn set, n already stands at 1: for 32 opened cells the loop adds 31.
        for (int i = 0; n < c.opened; ++i) {
            g[static_cast<std::size_t>(i / 11)][static_cast<std::size_t>(i % 11)].opened = 1;
            ++n;
        }
        EXPECT_EQ(sg::openedCount(g), c.opened);
        EXPECT_EQ(sg::resetVerdict(g, c.force), c.want);
    }
}

// The limit is 46 grass cells reached from column 0, with column 11 among them. Three open rows
// give 36, so ten more cells in the fourth row pass and nine do not. In the isolated-cell case a
// plain flood would also reach 46, and the expected failure shows that the lone start cell is left
// out.
TEST(GardenGrid, PathCheck)
{
    struct Case {
        const char* what;
        std::array<const char*, 6> rows;
        bool passes;
    } cases[] = {
        {"46 reached with the last column",
         {"000000000000", "000000000000", "000000000000", "000000000011", "111111111111", "111111111111"},
         true},
        {"45 reached",
         {"000000000000", "000000000000", "000000000000", "000000000111", "111111111111", "111111111111"},
         false},
        {"an isolated cell of column 0 is not counted",
         {"000000000000", "000000000000", "000000000000", "000000000111", "111111111111", "011111111111"},
         false},
        {"46 reached without the last column",
         {"000000000001", "000000000001", "000000000001", "000000000001", "001111111111", "111111111111"},
         false},
        {"column 0 all rock",
         {"100000000000", "100000000000", "100000000000", "100000000000", "100000000000", "100000000000"},
         false},
        {"two rows joined through one cell of column 0",
         {"000000000000", "000000000000", "000000000000", "011111111111", "000000000000", "111111111111"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sg::pathPasses(gridOf(c.rows)), c.passes);
    }
}

// The rates are limits a draw is compared with, smallest first, and not shares added up. Of the
// draws 0 to 99, gold takes 5, silver 10 (5 to 14), copper 15 (15 to 29) and steel the remaining
// 70, including those at 50 and above.
TEST(GardenGrid, OreDrawComparesTheRatesOneByOne)
{
    const sg::Rates all = rates({50, 30, 15, 5}, {true, true, true, true});
    for (uint32_t r = 0; r < 100; ++r) {
        SCOPED_TRACE(r);
        const int want = r < 5 ? 4 : r < 15 ? 3 : r < 30 ? 2 : 1;
        EXPECT_EQ(sg::oreOfDraw(all, r), want);
    }
    // Gold locked: its draws fall through to the next rate they are under.
    const sg::Rates noGold = rates({50, 30, 15, 5}, {true, true, true, false});
    // Draw 0 is under silver's 15, the next limit once gold is out. Draw 20 is not, but it is
    // under copper's 30.
    EXPECT_EQ(sg::oreOfDraw(noGold, 0), 3);
    EXPECT_EQ(sg::oreOfDraw(noGold, 20), 2);
    // Steel locked: a draw above every other rate is made again.
    const sg::Rates noSteel = rates({50, 30, 15, 5}, {false, true, true, true});
    // The comparison is strict: 29 is under copper's 30 and 30 is not. The result 0 means no ore
    // was chosen and asks the caller for another draw.
    EXPECT_EQ(sg::oreOfDraw(noSteel, 29), 2);
    EXPECT_EQ(sg::oreOfDraw(noSteel, 30), 0);
    EXPECT_EQ(sg::oreOfDraw(noSteel, 49), 0);
}

// Tally of one grid by item code, where 0 is an empty cell, 1 to 4 are the ores and 7 is the box.
// misplaced counts items lying on rock or in a cell that is already opened.
struct Counts {
    std::array<int, 8> items{};
    int misplaced = 0;
};

Counts countItems(const sg::Grid& g)
{
    Counts c;
    for (const auto& row : g)
        for (const SecretMapInfo& cell : row) {
            ++c.items[cell.item];
            if (cell.item != 0 && (cell.block != 0 || cell.opened))
                ++c.misplaced;
        }
    return c;
}

TEST(GardenGrid, GeneratedGridsOverManySeeds)
{
    const sg::Rates all = rates({50, 30, 15, 5}, {true, true, true, true});
    // Each seed gets its own source, so a failing seed shown by the trace can be run alone with
    // the same result.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        sg::RandomSource random = seeded(seed);
        const sg::Grid g = sg::generate(all, random);
        // Walks the eight 3 by 3 blocks that tile the grid. Three rocks in each make 24, which
        // leaves 48 grass cells, so the path limit of 46 allows at most two of them to be cut off.
        for (int y0 = 0; y0 < 6; y0 += 3)
            for (int x0 = 0; x0 < 12; x0 += 3) {
                int rocks = 0;
                for (int y = y0; y < y0 + 3; ++y)
                    for (int x = x0; x < x0 + 3; ++x)
                        rocks += at(g, x, y).block;
                ASSERT_EQ(rocks, 3) << "block at " << x0 << "," << y0;
            }
        bool far = false;
        // Checked with the flood fill above rather than with pathPasses, so a mistake in the path
        // check cannot hide itself here.
        EXPECT_GE(floodFromLeft(g, far), 46);
        EXPECT_TRUE(far);
        EXPECT_EQ(sg::openedCount(g), 0);
        const Counts c = countItems(g);
        EXPECT_EQ(c.items[1] + c.items[2] + c.items[3] + c.items[4], 10);
        EXPECT_EQ(c.items[7], 1);
        EXPECT_EQ(c.items[5] + c.items[6], 0);
        EXPECT_EQ(c.misplaced, 0);
    }
}

// With nothing unlocked, or with all rates zero, no draw could ever pick an ore, so generation has
// to end without ores instead of drawing again forever. With gold alone the enabled total is 5,
// and every draw from 0 to 4 is under gold's rate.
TEST(GardenGrid, GeneratedOresFollowTheUnlockedKinds)
{
    struct Case {
        const char* what;
        sg::Rates rates;
        std::array<int, 5> ores; // none, steel, copper, silver, gold
    } cases[] = {
        {"steel only", rates({50, 30, 15, 5}, {true, false, false, false}), {0, 10, 0, 0, 0}},
        {"nothing unlocked", rates({50, 30, 15, 5}, {false, false, false, false}), {0, 0, 0, 0, 0}},
        {"no rates read", rates({0, 0, 0, 0}, {true, true, true, true}), {0, 0, 0, 0, 0}},
        {"gold only", rates({50, 30, 15, 5}, {false, false, false, true}), {0, 0, 0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sg::RandomSource random = seeded(7);
        const Counts got = countItems(sg::generate(c.rates, random));
        // Starts at 1, so the first number of each expected list, the one for no ore, is not
        // compared.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(got.items[static_cast<std::size_t>(k)], c.ores[static_cast<std::size_t>(k)]) << "ore " << k;
        EXPECT_EQ(got.items[7], 1) << "the box is placed whatever the ores";
    }
}

TEST(GardenGrid, DrawAboveTheEnabledRatesIsMadeAgain)
{
    // Steel locked: total 50; the first draw (40) falls above copper's 30 and is not counted.
    sg::RandomSource random = seeded(11);
    int oreDraws = 0;
    // Replaces only the ore draw; the other draws still come from the seeded engine. The later
    // value 20 is not under silver's 15 but is under copper's 30, so each of those draws gives
    // copper.
    random.ore = [&oreDraws] { return ++oreDraws == 1 ? 40u : 20u; };
    const Counts got = countItems(sg::generate(rates({50, 30, 15, 5}, {false, true, true, true}), random));
    // One rejected draw plus ten that lay an ore: a rejected draw must not use up one of the ten
    // ores.
    EXPECT_EQ(oreDraws, 11);
    EXPECT_EQ(got.items[2], 10);
    EXPECT_EQ(got.items[1] + got.items[3] + got.items[4], 0);
}

TEST(GardenGrid, RateTableRows)
{
    sg::Rates r{};
    // The header line is skipped, and the row with index 5 has no slot among the four, so it must
    // not disturb them or make the read fail.
    ASSERT_TRUE(sg::readRates(r, "Index,Rate\n1,50\n2,30\n3,15\n4,5\n5,99\n"));
    EXPECT_EQ(r[0].Rate, 50);
    EXPECT_EQ(r[1].Rate, 30);
    EXPECT_EQ(r[2].Rate, 15);
    EXPECT_EQ(r[3].Rate, 5);
    EXPECT_EQ(r[3].Index, 4);
    // An empty text reports failure and leaves the rates that were there before.
    sg::Rates kept = rates({1, 2, 3, 4}, {false, false, false, false});
    EXPECT_FALSE(sg::readRates(kept, ""));
    EXPECT_EQ(kept[2].Rate, 3);
}

// A skill text is nine entries of three digits: a mark, then a column and a row. Mark 0 leaves the
// entry out. For later entries the digits are offsets from the anchor, and a row offset goes up,
// lowering y. Cells are sent as y * 12 + x: "912" from the anchor at 5,2 lands on 6,0 and is sent
// as 6, after the anchor's 29.
TEST(GardenSkills, ShapesLaidOnTheGrid)
{
    const std::array<const char*, 6> open = {"000000000000", "000000000000", "000000000000",
                                             "001000000000", "000000000000", "000000000000"};
    // Entry 8 alone after the anchor: two cells up and one right.
    const std::string lastEntry = std::string("100") + std::string(21, '0') + "912";
    struct Case {
        const char* what;
        std::string skill;
        int x, y;
        std::string sent;
        std::vector<int> dug; // entries joined to the anchor
    } cases[] = {
        {"the all-zero text is the three-cell line", "000000000000000000000000000", 4, 3, "40^41^42^", {0, 1, 2}},
        {"a rock mid-line cuts the far cell off", "000000000000000000000000000", 1, 3, "37^39^", {0}},
        {"cells off the grid are skipped", "000000000000000000000000000", 11, 0, "11^", {0}},
        {"the ninth entry ends without a separator", lastEntry, 5, 2, "29^6", {0}},
        {"an unused mark leaves the entry out", "113010320000000000000000000", 4, 0, "4^6^", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sg::Grid g = gridOf(open);
        const sg::Selection sel = sg::layShape(g, sg::skillShape(c.skill), c.x, c.y);
        EXPECT_EQ(sg::exploreCells(sel), c.sent);
        // Sent and joined differ: rocks and cells off the grid are not sent, and a sent cell
        // counts as joined only if the shape's own cells link it to the anchor. With 38 a rock, 39
        // is sent but not joined to 37.
        const auto joined = sg::connectedEntries(g, sel);
        std::vector<int> dug;
        for (int i = 0; i < 9; ++i)
            if (joined[static_cast<std::size_t>(i)])
                dug.push_back(i);
        EXPECT_EQ(dug, c.dug);
    }
}

// Here the anchor's own digits matter: they give its square in the icon, and the other entries are
// added to it. In "113210320" the anchor is at column 1, row 3, and offsets 1,0 and 2,0 give
// columns 2 and 3. A row offset raises the row index here, unlike on the grid.
TEST(GardenSkills, PreviewSquaresInsideTheIcon)
{
    using Q = sg::PreviewSquare;
    struct Square {
        int col, row;
        Q kind;
    };
    struct Case {
        const char* what;
        std::string shape;
        std::vector<Square> marked; // every square not listed stays blank
    } cases[] = {
        {"the line: anchor at its digits, two cells to its right", "113210320000000000000000000",
         {{1, 3, Q::Anchor}, {2, 3, Q::Covered}, {3, 3, Q::Covered}}},
        {"entry 8 offset from an anchor in the corner", std::string("100") + std::string(21, '0') + "912",
         {{0, 0, Q::Anchor}, {1, 2, Q::Covered}}},
        {"squares off the preview are dropped", "155910000000000000000000000", {{5, 5, Q::Anchor}}},
        {"no anchor, no preview", "013210320000000000000000000", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sg::Preview p = sg::previewOf(c.shape);
        sg::Preview want{};
        for (const Square& q : c.marked)
            want[static_cast<std::size_t>(q.row)][static_cast<std::size_t>(q.col)] = q.kind;
        // The whole preview is compared, so a square marked by mistake fails the case as well as a
        // missing one.
        EXPECT_EQ(p, want);
    }
}

// Skills 1, 2 and 3 need 8, 12 and 15 HP to start a drag. At the drop the reduction helps skills 2
// and 3, so 11 HP with a reduction of 1 is enough for skill 2, but skill 1 still fails with 7.
TEST(GardenSkills, HpNeededToDragDropAndAutoExplore)
{
    struct Case {
        int skill, hp, reduction;
        bool start, drop;
    } cases[] = {
        {2, 11, 1, false, true}, // the reduction counts at the drop only
        {2, 12, 1, true, true},  {1, 8, 1, true, true}, {1, 7, 1, false, false},
        {3, 14, 1, false, true}, {3, 15, 0, true, true}, {3, 14, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skill) + " " + std::to_string(c.hp) + " " + std::to_string(c.reduction));
        EXPECT_EQ(sg::canStartDrag(c.skill, c.hp, c.reduction), c.start);
        EXPECT_EQ(sg::canDrop(c.skill, c.hp, c.reduction), c.drop);
    }
    // The pairs sit on both sides of each step: one dig for every full 9 HP, rounded down, so 17
    // gives one, 18 gives two and 40 gives four.
    const std::pair<int, int> digs[] = {{8, 0}, {9, 1}, {17, 1}, {18, 2}, {40, 4}};
    for (const auto& [hp, n] : digs)
        EXPECT_EQ(sg::autoDigs(hp), n) << hp;
}

} // namespace
