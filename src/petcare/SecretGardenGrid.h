#pragma once
// The secret garden's 12 x 6 dig grid without any window: the row texts the server keeps, the ore
// rate table, the reset rule, and the generator of a new grid with its 3 x 3 balancing and path
// check. The draws come from a source the caller hands in, so a test replays a grid from a seed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// One cell: dug open, grass (0) or rock (1), item 0 none, 1 to 4 ores (steel, copper, silver,
// gold), 5 food, 6 and 7 random boxes.
struct SecretMapInfo {
    uint8_t opened = 0;
    uint8_t block = 0;
    uint8_t item = 0;
};

// One row of the ore rate table; the row's place in the file is the ore kind (steel first).
struct GardenRateInfo {
    int Index = 0;
    int Rate = 0;
    bool enabled = false;
};

namespace secretgarden {

constexpr int kColumns = 12;
constexpr int kRows = 6;
constexpr int kOreKinds = 4;

enum Block : uint8_t { kGrass = 0, kRock = 1 };
enum Item : uint8_t { kNoItem = 0, kSteel = 1, kCopper = 2, kSilver = 3, kGold = 4, kFood = 5, kBox = 6, kBigBox = 7 };

using Grid = std::array<std::array<SecretMapInfo, kColumns>, kRows>;
using Rates = std::array<GardenRateInfo, kOreKinds>;

// The two draws of the game: `map` stands for the system generator (lrand48, non-negative), `ore`
// for the WELL generator of the ore draws and the pick of the digging pet.
struct RandomSource {
    std::function<long()> map;
    std::function<uint32_t()> ore;
};
// lrand48 and the shared WELL generator.
RandomSource systemRandom();

// A cell's number in requests.
constexpr int cellNumber(int x, int y) { return y * kColumns + x; }

// The 12-character text of row y.
std::string writeRow(const Grid& grid, int y);
// Reads row y; a text shorter than 12 characters leaves the row, an unknown character its cell.
void readRow(Grid& grid, int y, std::string_view text);

int openedCount(const Grid& grid);
bool columnOpened(const Grid& grid, int x);

// Opened cells a reset needs (with one of the last column opened).
constexpr int kResetOpened = 32;
enum class ResetVerdict {
    FarColumnClosed, // no cell of column 11 dug: nothing happens
    TooFewOpened,    // column 11 dug, fewer than 32 opened and not forced
    Allowed,
};
ResetVerdict resetVerdict(const Grid& grid, bool force);

// The path check: at least 46 grass cells reached from column 0 (a start cell counts only when a
// neighbour reaches back to it) and one of them in column 11.
bool pathPasses(const Grid& grid);
// Every 3 x 3 block to exactly 3 rocks and 6 grass cells.
void balanceBlocks(Grid& grid, RandomSource& random);
// The ore of one draw r (already reduced by the enabled total): the rates compared one by one,
// gold first; 0 when the draw must be made again.
int oreOfDraw(const Rates& rates, uint32_t r);
// A whole new grid: rows of 4 rocks and 8 grass, balanced, drawn again until the path check
// passes, then 10 ores of the enabled kinds and one random box on closed grass.
Grid generate(const Rates& rates, RandomSource& random);

// --- skills -------------------------------------------------------------------------------------

// One cell a dragged skill covers; entry 0 is the anchor (the touched cell).
struct SecretAreaInfo {
    int x = 0;
    int y = 0;
    bool valid = false;    // not a rock
    bool selected = false; // the entry is in use
};
constexpr int kShapeEntries = 9;
using Selection = std::array<SecretAreaInfo, kShapeEntries>;

// A pet's 27-character skill text as used: the all-zero text stands for the three-cell line.
std::string skillShape(const std::string& text);
// The shape laid with its anchor on grass cell (x, y): entry i covers (x + dx, y - dy); entries off
// the grid or not in use stay clear.
Selection layShape(const Grid& grid, const std::string& shape, int x, int y);
// The 6 x 6 preview of a shape inside its skill icon, [row][column], row 0 at the bottom: the
// anchor at its own digits, every other used entry offset from it; squares off the preview stay
// blank.
enum class PreviewSquare : uint8_t { Blank, Anchor, Covered };
constexpr int kPreviewSide = 6;
using Preview = std::array<std::array<PreviewSquare, kPreviewSide>, kPreviewSide>;
Preview previewOf(const std::string& shape);
// The entries joined to the anchor through grass neighbours: only these are dug open.
std::array<bool, kShapeEntries> connectedEntries(const Grid& grid, const Selection& selection);
// The explore request's cell list: each selected grass entry's number and "^", no "^" after the
// ninth entry.
std::string exploreCells(const Selection& selection);

// HP a skill (1 to 3) costs a pet whose title takes `reduction` off.
int skillCost(int skill, int reduction);
// Touch-down on a skill icon: the reduction counts for skill 1 only.
bool canStartDrag(int skill, int hp, int reduction);
// The drop: every skill's cost less the reduction.
bool canDrop(int skill, int hp, int reduction);
// Auto-explore digs a pet pays for: HP / 9 when above 8 HP.
int autoDigs(int hp);

// Rows of "Data/GardenRate.csv" into the table (rows past the fourth ignored); false on a parse
// failure, the table then left as it is.
bool readRates(Rates& rates, const char* text);

} // namespace secretgarden
