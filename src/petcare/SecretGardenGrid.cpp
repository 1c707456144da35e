/*
 * Makes and judges a grid of rock and grass and lays digging shapes over it. generate fills the
 * rows at random, evens out each block of cells and starts again until a path check passes; only
 * then does it hide ores and one box. writeRow and readRow turn rows into text and back. A shape
 * text becomes cells through layShape, whose result feeds the connection check and the list of
 * cells to explore. Grid, rates and random source belong to the caller.
 */
#include "petcare/SecretGardenGrid.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "data/CWellRandom.h"
#include "data/CsvReader.h"

namespace secretgarden {

namespace {

// A row draws from a stock of 4 rocks and 8 grass cells, 12 together.
constexpr int kRowRocks = 4;
constexpr int kRowGrass = 8;
// A row cell turns to rock on three of ten draws while both kinds are left.
constexpr long kRockDraws = 3;
constexpr long kRockOf = 10;
// A block has 3 x 3 = 9 cells. The rock and grass targets must add up to 9, or balanceBlocks could
// not meet both.
constexpr int kBlockSide = 3;
constexpr std::size_t kBlockRocks = 3;
constexpr std::size_t kBlockGrass = 6;
// 46 of the 48 grass cells must be reachable.
constexpr std::size_t kReachableNeeded = 46;
constexpr int kOreDraws = 10;

long mapDraw(RandomSource& random)
{
    // A negative value from a foreign source still indexes inside the range.
    const long v = random.map ? random.map() : 0;
    // Adding 1 before the sign change avoids the overflow that negating the smallest long would
    // cause. So -1 becomes 0 and -5 becomes 4.
    return v < 0 ? -(v + 1) : v;
}

// Gives 0 to n - 1. n must be above 0.
long below(RandomSource& random, long n) { return mapDraw(random) % n; }

// Items count from 1: item 3 is 'c' while closed and 'C' once opened.
char itemLetter(uint8_t item, bool opened) { return static_cast<char>((opened ? 'A' : 'a') + item - 1); }

bool isRock(const Grid& g, int x, int y) { return g[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].block == kRock; }

// Flood fill over everything but rock, through sides and not corners. One Walk serves several
// starts: visited and count carry over, so areas that meet are counted once.
struct Walk {
    const Grid& grid;
    std::array<std::array<bool, kColumns>, kRows> visited{};
    std::size_t count = 0;
    bool farColumn = false;

    // The start cell is not marked or counted here. That happens when the walk steps back onto it
    // from a neighbour, so a start shut in by rock adds nothing.
    void from(int x, int y)
    {
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : steps) {
            const int nx = x + s[0];
            const int ny = y + s[1];
            if (nx < 0 || nx >= kColumns || ny < 0 || ny >= kRows)
                continue;
            bool& seen = visited[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)];
            if (seen || isRock(grid, nx, ny))
                continue;
            seen = true;
            ++count;
            farColumn = farColumn || nx == kColumns - 1;
            from(nx, ny);
        }
    }
};

void place(Grid& grid, uint8_t item, RandomSource& random)
{
    // The tries have no limit, so a closed grass cell without an item must be left. generate needs
    // 11 of them at most, on a grid with at least 46 reachable ones.
    for (;;) {
        const auto x = static_cast<std::size_t>(below(random, kColumns));
        const auto y = static_cast<std::size_t>(below(random, kRows));
        SecretMapInfo& c = grid[y][x];
        if (c.block == kRock || c.opened || c.item != kNoItem)
            continue;
        c.item = item;
        return;
    }
}

// A negative rate counts as zero and cannot lower the total.
int rateOf(const GardenRateInfo& r) { return std::max(0, r.Rate); }

} // namespace

// The two draws come from separate generators, so using one does not advance the other.
RandomSource systemRandom()
{
    return {[] { return lrand48(); }, [] { return CWellRandom::getInstance()->WELLRNG512a(); }};
}

std::string writeRow(const Grid& grid, int y)
{
    std::string out;
    if (y < 0 || y >= kRows)
        return out;
    for (const SecretMapInfo& c : grid[static_cast<std::size_t>(y)]) {
        // The item is tested first, so an opened cell with an item keeps its letter, in upper
        // case, and does not become '2'.
        if (c.item >= kSteel && c.item <= kBigBox)
            out += itemLetter(c.item, c.opened != 0);
        else if (c.opened)
            out += '2';
        else
            out += c.block == kRock ? '1' : '0';
    }
    return out;
}

// A row out of range or a text that is too short changes nothing, and an unknown character leaves
// its cell as it was. '2' does not tell the ground, so it is read as opened grass.
void readRow(Grid& grid, int y, std::string_view text)
{
    if (y < 0 || y >= kRows || text.size() < static_cast<std::size_t>(kColumns))
        return;
    for (std::size_t x = 0; x < static_cast<std::size_t>(kColumns); ++x) {
        const char ch = text[x];
        SecretMapInfo& c = grid[static_cast<std::size_t>(y)][x];
        if (ch == '0' || ch == '1' || ch == '2')
            c = {static_cast<uint8_t>(ch == '2'), static_cast<uint8_t>(ch == '1' ? kRock : kGrass), kNoItem};
        else if (ch >= 'a' && ch <= 'g')
            c = {0, kGrass, static_cast<uint8_t>(ch - 'a' + 1)};
        else if (ch >= 'A' && ch <= 'G')
            c = {1, kGrass, static_cast<uint8_t>(ch - 'A' + 1)};
    }
}

int openedCount(const Grid& grid)
{
    int n = 0;
    for (const auto& row : grid)
        for (const SecretMapInfo& c : row)
            n += c.opened ? 1 : 0;
    return n;
}

bool columnOpened(const Grid& grid, int x)
{
    if (x < 0 || x >= kColumns)
        return false;
    return std::any_of(grid.begin(), grid.end(), [x](const auto& row) { return row[static_cast<std::size_t>(x)].opened != 0; });
}

// force lifts only the count of opened cells. With the far column closed, a forced reset is still
// refused.
ResetVerdict resetVerdict(const Grid& grid, bool force)
{
    if (!columnOpened(grid, kColumns - 1))
        return ResetVerdict::FarColumnClosed;
    if (openedCount(grid) < kResetOpened && !force)
        return ResetVerdict::TooFewOpened;
    return ResetVerdict::Allowed;
}

// Starts from each open cell of the first column. If that column is all rock, nothing is walked
// and the answer is false.
bool pathPasses(const Grid& grid)
{
    Walk walk{grid};
    bool walked = false;
    for (int y = 0; y < kRows; ++y) {
        if (isRock(grid, 0, y))
            continue;
        walked = true;
        walk.from(0, y);
    }
    return walked && walk.count >= kReachableNeeded && walk.farColumn;
}

// Leaves each block with 3 rocks and 6 grass cells. With 5 rocks, 2 random ones turn to grass;
// with 1 rock, 2 of the 8 grass cells turn to rock. The grid's sides must be multiples of 3, as
// the edge is not tested.
void balanceBlocks(Grid& grid, RandomSource& random)
{
    for (int y0 = 0; y0 < kRows; y0 += kBlockSide) {
        for (int x0 = 0; x0 < kColumns; x0 += kBlockSide) {
            const auto list = [&](uint8_t block) {
                std::vector<SecretMapInfo*> cells;
                for (int x = x0; x < x0 + kBlockSide; ++x)
                    for (int y = y0; y < y0 + kBlockSide; ++y)
                        if (SecretMapInfo& c = grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; c.block == block)
                            cells.push_back(&c);
                return cells;
            };
            const auto thin = [&](std::vector<SecretMapInfo*> cells, std::size_t keep, uint8_t into) {
                while (cells.size() > keep) {
                    const auto at = static_cast<std::size_t>(below(random, static_cast<long>(cells.size())));
                    cells[at]->block = into;
                    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
                }
            };
            thin(list(kRock), kBlockRocks, kGrass);
            thin(list(kGrass), kBlockGrass, kRock);
        }
    }
}

// The rates are separate limits, not added up, and gold is asked first. With gold 2, silver 8 and
// copper 20, a draw of 1 gives gold, 5 silver, 10 copper and 50 steel.
int oreOfDraw(const Rates& rates, uint32_t r)
{
    const auto under = [&](int kind) {
        return rates[static_cast<std::size_t>(kind)].enabled && static_cast<int64_t>(r) < rateOf(rates[static_cast<std::size_t>(kind)]);
    };
    if (under(kGold - 1))
        return kGold;
    if (under(kSilver - 1))
        return kSilver;
    if (under(kCopper - 1))
        return kCopper;
    return rates[0].enabled ? kSteel : kNoItem;
}

Grid generate(const Rates& rates, RandomSource& random)
{
    Grid grid{};
    do {
        grid = Grid{};
        for (auto& row : grid) {
            int rocks = kRowRocks;
            int grass = kRowGrass;
            for (SecretMapInfo& c : row) {
                // While both stocks last, draws 0 to 2 out of 0 to 9 give rock. Once one stock is
                // empty, the other fills the rest of the row.
                const bool rock = grass > 0 && rocks > 0 ? below(random, kRockOf) < kRockDraws : rocks > 0;
                c.block = rock ? kRock : kGrass;
                (rock ? rocks : grass) -= 1;
            }
        }
        balanceBlocks(grid, random);
    } while (!pathPasses(grid));

    uint32_t total = 0;
    for (const GardenRateInfo& r : rates)
        total += r.enabled ? static_cast<uint32_t>(rateOf(r)) : 0;
    std::array<int, kOreKinds> drawn{};
    // A total of 0 would make the modulo divide by zero; the grid then gets only the box.
    if (total > 0) {
        for (int made = 0; made < kOreDraws;) {
            const uint32_t r = (random.ore ? random.ore() : 0) % total;
            // A draw without ore, possible when the kind in rates[0] is off, is repeated and not
            // counted.
            if (const int ore = oreOfDraw(rates, r); ore != kNoItem) {
                ++drawn[static_cast<std::size_t>(ore - 1)];
                ++made;
            }
        }
    }
    for (int kind = 0; kind < kOreKinds; ++kind)
        for (int n = 0; n < drawn[static_cast<std::size_t>(kind)]; ++n)
            place(grid, static_cast<uint8_t>(kind + 1), random);
    place(grid, kBigBox, random);
    return grid;
}

namespace {

constexpr const char* kZeroShape = "000000000000000000000000000";
// Three characters make an entry: a mark and two offsets. Here 113 puts the anchor at column 1,
// row 3 of the preview, and 210 and 320 add the cells one and two further along x.
constexpr const char* kLineShape = "113210320000000000000000000";
constexpr std::size_t kShapeLength = 27;
// The connection walk stops after this many nodes, as cycles are not pruned.
constexpr int kTreeNodes = 201;
constexpr int kCosts[3] = {9, 12, 15};
constexpr int kAutoCost = 9;
constexpr int kAutoLeastHp = 9;

// The index is not checked here, so callers first make sure that the text has its 27 characters.
bool entryUsed(const std::string& shape, int i)
{
    const char mark = shape[static_cast<std::size_t>(i) * 3];
    return mark >= '1' && mark <= '9';
}

int digit(const std::string& shape, int i, int k)
{
    const char ch = shape[static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(k)];
    return ch >= '0' && ch <= '9' ? ch - '0' : 0;
}

} // namespace

// An all-zero text has no used entry and would select nothing, so the line shape takes its place.
std::string skillShape(const std::string& text) { return text == kZeroShape ? kLineShape : text; }

Selection layShape(const Grid& grid, const std::string& shape, int x, int y)
{
    Selection out{};
    if (shape.size() < kShapeLength || x < 0 || x >= kColumns || y < 0 || y >= kRows)
        return out;
    for (int i = 0; i < kShapeEntries; ++i) {
        if (!entryUsed(shape, i))
            continue;
        if (i == 0) {
            // The anchor lies on the given cell itself. Its two digits matter only to previewOf,
            // and rock is not tested for it.
            out[0] = {x, y, true, true};
            continue;
        }
        const int cx = x + digit(shape, i, 1);
        const int cy = y - digit(shape, i, 2);
        if (cx < 0 || cx >= kColumns || cy < 0 || cy >= kRows)
            continue;
        // An entry on rock keeps its slot with one flag off, so exploreCells leaves it out.
        out[static_cast<std::size_t>(i)] = {cx, cy, !isRock(grid, cx, cy), true};
    }
    return out;
}

Preview previewOf(const std::string& shape)
{
    Preview out{};
    if (shape.size() < kShapeLength || !entryUsed(shape, 0))
        return out;
    const int ax = digit(shape, 0, 1);
    const int ay = digit(shape, 0, 2);
    const auto put = [&](int col, int row, PreviewSquare kind) {
        if (col >= 0 && col < kPreviewSide && row >= 0 && row < kPreviewSide)
            out[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = kind;
    };
    // The second digit is added here, while layShape subtracts it, so preview rows run against the
    // grid's y.
    for (int i = 1; i < kShapeEntries; ++i)
        if (entryUsed(shape, i))
            put(ax + digit(shape, i, 1), ay + digit(shape, i, 2), PreviewSquare::Covered);
    // Written last, so the anchor wins if a covered square falls on the same place.
    put(ax, ay, PreviewSquare::Anchor);
    return out;
}

std::array<bool, kShapeEntries> connectedEntries(const Grid& grid, const Selection& selection)
{
    std::array<bool, kShapeEntries> in{};
    if (!selection[0].selected)
        return in;
    int visited = 0;
    const std::function<void(int, int)> walk = [&](int node, int parent) {
        if (++visited > kTreeNodes)
            return;
        in[static_cast<std::size_t>(node)] = true;
        const SecretAreaInfo& at = selection[static_cast<std::size_t>(node)];
        for (int i = 1; i < kShapeEntries; ++i) {
            const SecretAreaInfo& e = selection[static_cast<std::size_t>(i)];
            if (i == parent || i == node || !e.selected || isRock(grid, e.x, e.y))
                continue;
            // Only cells that share a side connect. In a line of three, rock in the middle cuts
            // off the third, which is 2 away from the anchor.
            if (std::abs(e.x - at.x) + std::abs(e.y - at.y) == 1)
                walk(i, node);
        }
    };
    walk(0, -1);
    return in;
}

std::string exploreCells(const Selection& selection)
{
    std::string out;
    for (int i = 0; i < kShapeEntries; ++i) {
        const SecretAreaInfo& e = selection[static_cast<std::size_t>(i)];
        if (!e.selected || !e.valid)
            continue;
        out += std::to_string(cellNumber(e.x, e.y));
        // The separator depends on the entry's index, so a list whose last cell is not from the
        // final entry ends in '^'.
        if (i != kShapeEntries - 1)
            out += '^';
    }
    return out;
}

int skillCost(int skill, int reduction)
{
    return skill >= 1 && skill <= 3 ? kCosts[skill - 1] - reduction : 0;
}

bool canStartDrag(int skill, int hp, int reduction)
{
    if (skill < 1 || skill > 3)
        return false;
    // Only skill 1 is weighed at its reduced cost. With a reduction of 3, skill 2 needs 12 hp to
    // start, while canDrop asks for 9.
    return hp >= (skill == 1 ? skillCost(1, reduction) : kCosts[skill - 1]);
}

bool canDrop(int skill, int hp, int reduction) { return skill >= 1 && skill <= 3 && hp >= skillCost(skill, reduction); }

// 20 hp give 2 digs; below 9 there are none.
int autoDigs(int hp) { return hp >= kAutoLeastHp ? hp / kAutoCost : 0; }

bool readRates(Rates& rates, const char* text)
{
    CsvReader csv;
    if (!csv.CSVRead(text))
        return false;
    // Row 0 is skipped, as the data starts at row 1. Kinds without a row keep their old values,
    // and enabled is not set here.
    for (int r = 1; r < csv.getRowCount() && r <= kOreKinds; ++r) {
        GardenRateInfo& row = rates[static_cast<std::size_t>(r - 1)];
        row.Index = csv.getDataInt(r, "Index");
        row.Rate = csv.getDataInt(r, "Rate");
    }
    return true;
}

} // namespace secretgarden
