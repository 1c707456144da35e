/*
 * Turns placed objects into two byte grids, one for the interior and one for the outside, and
 * answers tile, placement and path questions from them. SetMapData sets the interior size and
 * cells that the searches, SetMapOutSideAreaDisable and IsInsideMap then rely on, so it has to run
 * first. PathFind tries a cheap walk straight toward the goal and falls back to a full
 * breadth-first search; both share the stamp array. The outside grid is filled by
 * SetMapData_OutObject, but reading it through getTileState_OutMap also writes fixed marks into
 * it. The expansion code rewrites a two-tile strip of the interior grid and keeps the construction
 * nodes.
 */
#include "world/CZQPathFinder.h"

#include "data/ObjData.h"
#include "world/WorldApi.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "world/CBaseMapInfo.h"
#include "world/ClampedInt.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "cafe/CafeApi.h"

namespace {

// Object types the grids treat apart.
constexpr int kTypeDoor = 14;
// Objects of this type are skipped when the interior grid is built, so the tiles under them stay
// as they were.
constexpr int kTypeRug = 78;
constexpr int kTypeEnterable = 60;
// The fixed system object whose footprint the outside state marks again.
constexpr int kOutsideSystemObjectId = -1007;

// A tile coordinate as the grid takes it. A value that does not fit a byte (past 255 or below
// 0) gives a byte off the grid: wrapped, it would land on some other tile of it.
uint8_t toByte(float v)
{
    // Written as a negated range test so that NaN, which fails both comparisons, also gives 255.
    // Values between -1 and 0 pass and truncate to 0.
    if (!(v > -1.0f && v < 256.0f))
        return 255;
    return static_cast<uint8_t>(static_cast<int>(v));
}
// An outside tile coordinate; far-off values all land outside the grid.
int toTile(float v) { return clampedInt(v, -1024, 1024); }

// Null when no manager is shown, it has no layer 0, or that layer has no record, so callers test
// the result before use.
const CBaseMapInfo* layer0Record()
{
    CSNGBaseMapMgr* mgr = CSNGBaseMapMgr::getShown();
    CSNGBaseMapLayer* layer = mgr ? mgr->getMapLayer(0) : nullptr;
    return layer ? layer->getMapInfo() : nullptr;
}

} // namespace

CZQPathFinder* CZQPathFinder::getInstance()
{
    // Created on the first call and never deleted, so the pointer stays valid for the rest of the
    // run.
    static CZQPathFinder* instance = new CZQPathFinder();
    return instance;
}

CZQPathFinder::CZQPathFinder() { clear(); }

void CZQPathFinder::clear()
{
    m_grid.fill(kFree);
    m_owners.fill(sObject{});
    m_nodes.fill(sNode{});
    // With stamps and search number both 0, every node would count as touched; newSearch raises
    // the number to 1 before any search reads them.
    m_stamp.fill(0);
    m_search = 0;
    m_outGrid.fill(kFree);
    m_openHead = m_openTail = 0;
    m_goal = {};
    m_searching = false;
    m_found = false;
    m_width = m_height = m_tileWidth = m_tileHeight = 0;
    m_overlay.clear();
    if (m_overlayBatch)
        m_overlayBatch->removeFromParent();
    m_overlayBatch.reset();
    m_construction[0].reset();
    m_construction[1].reset();
}

// The size members are set before the objects are placed, because IsInsideMap tests each footprint
// tile against them. Where footprints overlap, the later object in the list decides the cell's
// state.
void CZQPathFinder::SetMapData(const std::vector<MapObjectView>& objects, unsigned width, unsigned height,
                               unsigned tileWidth, unsigned tileHeight)
{
    if (width > kGrid || height > kGrid)
        return;
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const int i = cellIndex(static_cast<int>(x), static_cast<int>(y));
            // The first two columns and rows start out blocked; an object placed there later, such
            // as a door, can still change them.
            if (x < 2 || y < 2) {
                m_grid[i] = kBlocked;
            } else {
                m_grid[i] = kFree;
                m_owners[i] = sObject{};
            }
        }
    }
    m_width = width;
    m_height = height;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;

    for (const MapObjectView& o : objects) {
        if (!o.data || !o.visible || o.data->getType() == kTypeRug)
            continue;
        const uint8_t ax = toByte(o.mapPos.x);
        const uint8_t ay = toByte(o.mapPos.y);
        const int w = o.data->getWorkspaceX();
        const int h = o.data->getWorkspaceY();
        for (int i = 0; i < w; ++i) {
            for (int j = 0; j < h; ++j) {
                if (!o.data->getWorkspaceCell(i, j))
                    continue;
                // The anchor is the footprint's front corner; a mirror swaps the footprint's sides.
                stPOINT t;
                // With the anchor at (10, 10), w = 3 and h = 2, the unmirrored footprint covers x
                // 8 to 10 and y 9 to 10; mirrored, it covers x 9 to 10 and y 8 to 10. Workspace
                // cells are still read as (i, j) in both cases.
                if (o.mirror == 0)
                    t = {static_cast<uint8_t>(ax + 1 - w + i), static_cast<uint8_t>(ay + 1 - h + j)};
                else
                    t = {static_cast<uint8_t>(ax + 1 - h + j), static_cast<uint8_t>(ay + 1 - w + i)};
                // A footprint reaching below 0 wraps: anchor x 0 with w = 3 starts at -2, which
                // becomes 254 and is rejected here.
                if (!IsInsideMap(t))
                    continue;
                const int c = cellIndex(t.x, t.y);
                // A door writes no owner, so the cell keeps whatever owner it had.
                if (o.type == kTypeDoor) {
                    m_grid[c] = kPassable;
                } else {
                    m_grid[c] = kBlocked;
                    // Every cell stores the object's anchor rather than its own position, so a
                    // lookup on any covered tile leads back to the same object.
                    m_owners[c] = {o.data->getPuttype(), ax, ay, static_cast<uint8_t>(o.mirror)};
                }
            }
        }
    }
}

// Call it after SetMapData, which would free these cells again and which sets the size looped over
// here. Owners are left alone.
void CZQPathFinder::SetMapOutSideAreaDisable(int cafeWidth, int cafeHeight)
{
    for (unsigned y = 0; y < m_height; ++y) {
        for (unsigned x = 0; x < m_width; ++x) {
            if (static_cast<int>(x) >= cafeWidth || static_cast<int>(y) >= cafeHeight)
                m_grid[cellIndex(static_cast<int>(x), static_cast<int>(y))] = kBlocked;
        }
    }
}


// The bound is the fixed array, not the size in use. Beyond it the owner is reset too, so the
// caller never keeps a stale one.
uint8_t CZQPathFinder::getTileState(stPOINT p, sObject* owner) const
{
    if (!inArray(p.x, p.y)) {
        if (owner)
            *owner = sObject{};
        return kBlocked;
    }
    const int c = cellIndex(p.x, p.y);
    if (owner)
        *owner = m_owners[c];
    return m_grid[c];
}

// State and owner are cleared together, so a freed tile no longer names the object that blocked
// it.
void CZQPathFinder::setENABLETile(stPOINT p)
{
    if (!inArray(p.x, p.y))
        return;
    const int c = cellIndex(p.x, p.y);
    m_grid[c] = kFree;
    m_owners[c] = sObject{};
}

void CZQPathFinder::newSearch()
{
    // A new stamp leaves every node untouched, the goal's too even beyond the size in use.
    if (++m_search == 0) {
        // After the counter wraps, stamps left by long-past searches could equal the new numbers
        // and make fresh nodes look touched. Wiping them and restarting at 1 prevents that.
        m_stamp.fill(0);
        m_search = 1;
    }
}

// The start tile is not tested for being blocked, so a walker standing on a blocked tile can still
// leave it. With checkFirst false, a blocked goal can still be reached as the last step. Callers
// read the result from the back to walk it in order, and get an empty path when start equals goal.
std::vector<CZQPathFinder::node> CZQPathFinder::PathFind(stPOINT start, stPOINT goal, bool passBlocked,
                                                         bool checkFirst)
{
    std::vector<node> path;
    m_searchTiles = 0;
    if (start == goal)
        return path;
    // A start or goal beyond the array has no node to stand on or reach.
    if (!inArray(start.x, start.y) || !inArray(goal.x, goal.y))
        return path;
    // Checked first, the goal is entered like any other tile: one that cannot be entered is
    // never reached, and the search would only find that out after the whole grid.
    const bool goalEnterable = IsInsideMap(goal) && (passBlocked || m_grid[cellIndex(goal.x, goal.y)] != kBlocked);
    if (checkFirst && !goalEnterable)
        return path;
    if (towardGoal(start, goal, passBlocked, path))
        return path;
    return breadthFirst(start, goal, passBlocked, checkFirst);
}

// Depth first over the steps that bring the goal one closer, the x step before the y step as
// in the neighbour order (+x, -x, +y, -y), each tile entered once: a tile whose walks all failed
// fails again from any other way in. The first walk to reach the goal is the first in that
// order of all the shortest paths, which is the path the breadth-first search returns.
bool CZQPathFinder::towardGoal(stPOINT start, stPOINT goal, bool passBlocked, std::vector<node>& path)
{
    newSearch();
    // When the coordinates are equal the sign comes out as -1, but it is never used: the loop
    // skips the step on an axis that already matches the goal.
    const int sx = goal.x > start.x ? 1 : -1;
    const int sy = goal.y > start.y ? 1 : -1;
    const uint8_t xDir = sx > 0 ? kDirPlusX : kDirMinusX;
    const uint8_t yDir = sy > 0 ? kDirPlusY : kDirMinusY;
    // Every walk stays within the rectangle of start and goal, inside the array.
    constexpr int kMaxSteps = 2 * kGrid;
    struct Level {
        uint8_t x, y;
        uint8_t direction;  // the step that entered the tile
        uint8_t tried;      // 0 none, 1 the x step, 2 both
    };
    // Only levels 0 to depth hold valid data. The longest walk crosses the grid with 41 + 41 = 82
    // steps, so the 85 entries are enough.
    std::array<Level, kMaxSteps + 1> walk;
    walk[0] = {start.x, start.y, 0, 0};
    m_stamp[static_cast<std::size_t>(cellIndex(start.x, start.y))] = m_search;
    int depth = 0;
    m_searchTiles = 1;
    while (depth >= 0) {
        Level& at = walk[static_cast<std::size_t>(depth)];
        int nx = at.x;
        int ny = at.y;
        uint8_t direction = 0;
        // The step is marked as tried before it is taken, so coming back to this level after a
        // dead end moves on to the next option instead of repeating it.
        if (at.tried == 0) {
            at.tried = 1;
            if (at.x == goal.x)
                continue;
            nx += sx;
            direction = xDir;
        } else if (at.tried == 1) {
            at.tried = 2;
            if (at.y == goal.y)
                continue;
            ny += sy;
            direction = yDir;
        } else {
            // Both steps are used up, so the walk backs up one tile. Leaving level 0 this way
            // makes depth -1, which ends the loop without a path.
            --depth;
            continue;
        }
        const stPOINT next{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)};
        // Tested before the blocked check, so a blocked goal is accepted; with checkFirst set,
        // PathFind has already turned such a goal away. From (5, 5) to (6, 6) on free tiles, the
        // path is (6, 6) by +y, then (6, 5) by +x. Level 0 is the start and is left out.
        if (next == goal) {
            path.reserve(static_cast<std::size_t>(depth + 1));
            path.push_back({next.x, next.y, direction});
            for (int i = depth; i > 0; --i) {
                const Level& l = walk[static_cast<std::size_t>(i)];
                path.push_back({l.x, l.y, l.direction});
            }
            return true;
        }
        const std::size_t cell = static_cast<std::size_t>(cellIndex(nx, ny));
        // Failed tiles keep their stamp after the walk backs out of them, which is what limits
        // each tile to one visit.
        if (m_stamp[cell] == m_search || !IsInsideMap(next) || (!passBlocked && m_grid[cell] == kBlocked))
            continue;
        m_stamp[cell] = m_search;
        ++m_searchTiles;
        walk[static_cast<std::size_t>(++depth)] = {next.x, next.y, direction, 0};
    }
    return false;
}

std::vector<CZQPathFinder::node> CZQPathFinder::breadthFirst(stPOINT start, stPOINT goal, bool passBlocked,
                                                             bool checkFirst)
{
    std::vector<node> path;
    m_goal = goal;
    m_found = false;
    // A new number is needed even right after towardGoal, whose stamps would otherwise make the
    // tiles it tried look already reached.
    newSearch();
    m_openHead = m_openTail = 0;

    const int startCell = cellIndex(start.x, start.y);
    sNode* current = &m_nodes[static_cast<std::size_t>(startCell)];
    m_stamp[static_cast<std::size_t>(startCell)] = m_search;
    current->state = kStateStart;
    current->step = 0;
    current->key = 0;
    current->parent = nullptr;
    current->x = start.x;
    current->y = start.y;
    m_searching = true;

    while (m_searching) {
        // The order of these four calls settles which of several equally short paths is returned.
        // towardGoal tries x before y to match it, so changing one means changing the other.
        Move(1, 0, current, kDirPlusX, passBlocked, checkFirst);
        Move(-1, 0, current, kDirMinusX, passBlocked, checkFirst);
        Move(0, 1, current, kDirPlusY, passBlocked, checkFirst);
        Move(0, -1, current, kDirMinusY, passBlocked, checkFirst);
        if (m_found) {
            // The goal's key is 0: it would come out of the frontier first.
            current = &m_nodes[static_cast<std::size_t>(cellIndex(goal.x, goal.y))];
            break;
        }
        if (m_openHead == m_openTail)
            break;
        current = &m_nodes[m_open[static_cast<std::size_t>(m_openHead++)]];
        ++m_searchTiles;
    }
    m_searching = false;
    m_openHead = m_openTail = 0;
    if (!m_found)
        return path;
    path.reserve(current->step);
    // Parent links are followed only from nodes reached in this search; nodes it did not reach may
    // still hold links from earlier ones. The start's state ends the walk before the start is
    // added.
    for (const sNode* n = current; n && n->state != kStateStart; n = n->parent)
        path.push_back({n->x, n->y, n->direction});
    return path;
}

// Inline: the search calls it four times a tile.
inline void CZQPathFinder::Move(int dx, int dy, sNode* current, uint8_t direction, bool passBlocked, bool checkFirst)
{
    // Once one of the four calls has reached the goal, the remaining ones do nothing.
    if (!m_searching)
        return;
    const stPOINT next{static_cast<uint8_t>(current->x + dx), static_cast<uint8_t>(current->y + dy)};
    // A wrapped step lands beyond the array: no node there, whatever the order of the checks.
    if (!inArray(next.x, next.y))
        return;
    const int cell = cellIndex(next.x, next.y);
    sNode& n = m_nodes[static_cast<std::size_t>(cell)];
    // passBlocked lifts only the blocked test; the map's size and the one-visit rule still hold.
    const bool admissible =
        IsInsideMap(next) && (passBlocked || m_grid[static_cast<std::size_t>(cell)] != kBlocked) && untouched(cell);
    if (checkFirst && !admissible)
        return;
    // Without checkFirst this comes before the admissible test, so a goal that is blocked or
    // beyond the size in use still ends the search when a neighbour is reached.
    if (next == m_goal) {
        m_stamp[static_cast<std::size_t>(cell)] = m_search;
        n.state = kStateGoal;
        n.x = next.x;
        n.y = next.y;
        n.parent = current;
        n.step = static_cast<uint16_t>(current->step + 1);
        n.direction = direction;
        n.key = 0;
        m_searching = false;
        m_found = true;
        return;
    }
    if (!admissible)
        return;
    // Stamped when queued, not when taken out, so a tile with several reached neighbours enters
    // the queue once. The first way in is also a shortest one, as the queue runs in step order.
    m_stamp[static_cast<std::size_t>(cell)] = m_search;
    n.state = kStateReached;
    n.x = next.x;
    n.y = next.y;
    n.parent = current;
    n.step = static_cast<uint16_t>(current->step + 1);
    n.direction = direction;
    n.key = n.step;
    m_open[static_cast<std::size_t>(m_openTail++)] = static_cast<uint16_t>(cell);
}

// ---- outside grid

uint8_t CZQPathFinder::outCell(int x, int y) const
{
    // Tile (-67, -49) maps to column 0, row 0. Each row is 49 cells long but only 48 are
    // addressable, so the index uses the stride and the bounds use the column count.
    const int column = x + kOutColumnOffset;
    const int row = y + kOutRowOffset;
    return outInGrid(column, row) ? m_outGrid[column + kOutStride * row] : uint8_t{kBlocked};
}

void CZQPathFinder::setMapDisAble_OutMap(int x, int y, int w, int h, int mirror, uint8_t value, int type)
{
    // The footprint extends from the anchor toward smaller x and y, so an anchor below either edge
    // has no cell on the grid. One past the far edges may still reach in, which the test per cell
    // handles.
    if (x + kOutColumnOffset < 0 || y + kOutRowOffset < 0)
        return;
    const int rows = mirror ? w : h;
    const int columns = mirror ? h : w;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const int row = y + kOutRowOffset - j;
            const int column = x + kOutColumnOffset - i;
            if (!outInGrid(column, row))
                continue;
            uint8_t v = value;
            // Only the second row and second column block: a 3 by 3 footprint gets a blocked cross
            // of five cells and four passable corners.
            if (type == kTypeEnterable && value == kBlocked)
                v = (j == 1 || i == 1) ? kBlocked : kPassable;
            m_outGrid[column + kOutStride * row] = v;
        }
    }
}

// The two numbers only decide whether the rebuild happens. The fill drops every earlier mark,
// including those written by getTileState_OutMap, which puts them back when it is next asked.
void CZQPathFinder::SetMapData_OutObject(const std::vector<MapObjectView>& objects, int a, int b)
{
    if (a >= 43 || b >= 43)
        return;
    m_outGrid.fill(kFree);
    for (const MapObjectView& o : objects) {
        if (!o.data || !o.visible)
            continue;
        setMapDisAble_OutMap(toTile(o.mapPos.x), toTile(o.mapPos.y), o.data->getWorkspaceX(),
                             o.data->getWorkspaceY(), o.mirror, kBlocked, o.data->getType());
    }
}

uint8_t CZQPathFinder::getTileState_OutMap(int x, int y, sObject* owner)
{
    (void)owner;
    const int column = x + kOutColumnOffset;
    const int row = y + kOutRowOffset;
    // The last condition cuts off a diagonal: at x = -67, y = 33 is blocked (1 < 2) while y = 32
    // is not (1 < 1).
    const bool fixedZone = (x >= -26 && x <= -19 && y >= -49 && y <= -42) ||
                           (x >= -59 && x <= -52 && y >= -49 && y <= -42) ||
                           (x >= -67 && x <= -60 && y >= -49 && y <= -35) || (x + 68 < y - 31);
    if (fixedZone) {
        if (outInGrid(column, row))
            m_outGrid[column + kOutStride * row] = kBlocked;
        return kBlocked;
    }
    // The first matching object is marked again on each query that gets this far, since a rebuild
    // of the grid may have wiped it. It is shifted one tile toward smaller x, and type 0 makes its
    // whole footprint blocked.
    for (const MapObjectView& o : cafeApi().CSNGCatInnerObjMgr.getObjects(0)) {
        if (o.id != kOutsideSystemObjectId || !o.data)
            continue;
        setMapDisAble_OutMap(toTile(o.mapPos.x) - 1, toTile(o.mapPos.y), o.data->getWorkspaceX(),
                             o.data->getWorkspaceY(), o.mirror, kBlocked, 0);
        break;
    }
    return outCell(x, y);
}

// Covers the same cells setMapDisAble_OutMap would mark for these arguments, and fails if one of
// them is off the grid. It asks through getTileState_OutMap, so the fixed marks are written as a
// side effect.
bool CZQPathFinder::getIsOutMap_Enable(int x, int y, int w, int h, int mirror, int type)
{
    if (x < -kOutColumnOffset || y < -kOutRowOffset)
        return false;
    const int ni = mirror ? h : w;
    const int nj = mirror ? w : h;
    for (int i = 0; i < ni; ++i) {
        for (int j = 0; j < nj; ++j) {
            const int tx = x - i;
            const int ty = y - j;
            if (!outInGrid(tx + kOutColumnOffset, ty + kOutRowOffset))
                return false;
            const uint8_t state = getTileState_OutMap(tx, ty);
            // A type-60 object may overlap passable cells; other types need every cell free.
            const bool taken = type == kTypeEnterable ? state == kBlocked : state != kFree;
            if (taken)
                return false;
        }
    }
    return true;
}

void CZQPathFinder::setting_Map_Area(bool show)
{
    const auto paint = [this](engine::Sprite* s, int c, int r) {
        // The same diagonal as in getTileState_OutMap, in grid coordinates: c + 1 is x + 68 and r
        // - 80 is y - 31. Tiles behind it are hidden instead of painted red.
        if (c + 1 < r - 80) {
            s->setVisible(false);
            return;
        }
        s->setVisible(true);
        s->setColor(getTileState_OutMap(c - kOutColumnOffset, r - kOutRowOffset) == kBlocked
                        ? engine::Color3B{255, 0, 0}
                        : engine::Color3B{0, 255, 0});
    };
    if (!show) {
        for (auto& s : m_overlay)
            s->setVisible(false);
        return;
    }
    // The sprites are built on the first show and only repainted or hidden after that. If there is
    // no view or batch yet, the list stays empty and the next call tries again.
    if (m_overlay.empty()) {
        engine::Node* view = worldApi().VAZPanZoomLayer.current();
        if (!view)
            return;
        engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("Data/images/tile_check.png", 29);
        if (!batch)
            return;
        view->addChild(batch, 1);
        m_overlayBatch = batch;
        m_overlay.resize(static_cast<std::size_t>(kOutColumns * kOutRows));
        for (int c = 0; c < kOutColumns; ++c) {
            for (int r = 0; r < kOutRows; ++r) {
                engine::Sprite* s = engine::Sprite::createWithTexture(batch->getTexture(), engine::Rect(0, 0, 32, 16));
                if (!s)
                    continue;
                s->setScale(2.0f);
                s->setOpacity(50);
                const engine::Point tile(static_cast<float>(c - kOutColumnOffset), static_cast<float>(r - kOutRowOffset));
                s->setPosition(worldApi().VAZPanZoomLayer.getLocationFromTilePos(tile));
                batch->addChild(s);
                // Stored column by column, unlike m_outGrid, which runs row by row; the repaint
                // loop below uses the same index.
                m_overlay[static_cast<std::size_t>(kOutRows * c + r)] = s;
                paint(s, c, r);
            }
        }
        return;
    }
    for (int c = 0; c < kOutColumns; ++c) {
        for (int r = 0; r < kOutRows; ++r) {
            if (engine::Sprite* s = m_overlay[static_cast<std::size_t>(kOutRows * c + r)].get())
                paint(s, c, r);
        }
    }
}

// ---- expansion strip

int CZQPathFinder::expandDirection() const
{
    const CBaseMapInfo* record = layer0Record();
    return record ? record->getExpandDirection() : 0;
}

uint8_t CZQPathFinder::stripValue() const
{
    const CBaseMapInfo* record = layer0Record();
    return record && record->getisExpand() == 1 ? kFree : kBlocked;
}

// For width 20 and height 22, direction 1 covers rows 20 and 21 over x 0 to 19; any other
// direction covers columns 18 and 19 over y 0 to 21. Sizes under 2 give negative tiles, which
// inArray drops. Owners are not touched.
void CZQPathFinder::setStrip(int width, int height, int direction, uint8_t value)
{
    // The strip runs the whole length of the side it grows: rows bounded by the height, columns
    // by the width.
    if (direction == 1) {
        for (int y = height - 2; y <= height - 1; ++y)
            for (int x = 0; x <= width - 1; ++x)
                if (inArray(x, y))
                    m_grid[cellIndex(x, y)] = value;
    } else {
        for (int x = width - 2; x <= width - 1; ++x)
            for (int y = 0; y <= height - 1; ++y)
                if (inArray(x, y))
                    m_grid[cellIndex(x, y)] = value;
    }
}

engine::Node* CZQPathFinder::getConstruction(int slot) const
{
    return slot == 0 || slot == 1 ? m_construction[static_cast<std::size_t>(slot)].get() : nullptr;
}

// The strip is rewritten whatever the mode; map modes 3 and 4 stop only the handling of the site.
// Direction 1 uses slot 0, any other direction slot 1.
void CZQPathFinder::fnsetMapDisable(int width, int height, int mode)
{
    if (!layer0Record())
        return;
    const int direction = expandDirection();
    setStrip(width, height, direction, stripValue());
    const int slot = direction == 1 ? 0 : 1;
    const bool flag = slot == 1;
    const int mapMode = worldApi().VAZPanZoomLayer.getCurrent_MapMode();
    if (mapMode == 3 || mapMode == 4)
        return;
    auto& construction = cafeApi().VAZCatInnerConstruction;
    engine::RefPtr<engine::Node>& site = m_construction[static_cast<std::size_t>(slot)];
    if (mode == 0) {
        if (site)
            construction.fnRemoveChild(site.get());
        site.reset();
    } else if (mode == 1) {
        // A site still attached to a parent is moved; a detached one is dropped and created anew.
        if (site && site->getParent()) {
            construction.fnSetPosition(site.get(), flag);
            return;
        }
        site.reset();
        site = construction.fnCreate(flag);
    }
}

void CZQPathFinder::fnExpentComplateEffect()
{
    if (!layer0Record())
        return;
    const VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // Without a view the size is expected to be empty, and a zero size makes setStrip write
    // nothing.
    const engine::Size size = view ? view->getCurMapSize() : engine::Size();
    const int direction = expandDirection();
    setStrip(static_cast<int>(size.width), static_cast<int>(size.height), direction, stripValue());
    engine::Node* site = m_construction[direction == 1 ? 0 : 1].get();
    if (site)
        cafeApi().CSNGCatInnerObj.fnBallonEffeft(site);
}
