// The depth lists: map actors sorted back to front into z orders of the world view.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/CZQObjectTables.h"
#include "engine/core/Director.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "cafe/CafeApi.h"
#include "outside/OutsideApi.h"

using engine::Point;

namespace {

// The visible area is grown by this much on every side before entries are ordered.
constexpr float kSortMargin = 150;
// Entries this far out at negative x stand in the outside area and are not ordered.
constexpr float kOutsideColumn = -18;

int tileSum(const ZSortData& e) { return static_cast<int>(e.tilePos.x + e.tilePos.y); }

template <class List>
typename List::iterator findNode(List& list, const engine::Node* node)
{
    return std::find_if(list.begin(), list.end(), [node](const ZSortData& e) { return e.node == node; });
}

// Orders the on-screen entries back to front exactly as inserting each, in turn, before the
// first entry already placed that VAZPanZoomLayer::sortsBefore picks (else last) would. That
// rule is no strict weak order, so no comparison sort reproduces it; instead each entry finds
// its slot through a grid of the placed entries' tiles. The rule picks, among the placed
// entries whose tile is on or past the entry's back corner, the first in list order, except
// the entry's own tile (decided by kind) and the back edges of its footprint. So the grid
// answers, for a cell, the first placed entry in its row from that column on, and the first
// in all the rows from that one on; both are Fenwick trees of minima over the reversed
// columns and rows, so a placement and a question each cost log-many cells instead of a
// sweep over the rows and columns behind the tile (tables of the minima themselves would
// answer in one cell, but a placement before many others would then rewrite the whole
// rectangle behind it). A grid as narrow as a cafe's keeps the minima of each row and of each
// tree node over rows as plain tables over the columns instead, which a placement lowers only
// as far as they change. One more exception, objects sharing the
// entry's back corner and tile sum, is rare: when it hits, the list is walked on from there.
class DepthOrder {
public:
    // False when the tiles span too large a grid or are not numbers: then sort by the scan.
    bool order(const std::vector<ZSortData>& in, std::vector<int>& out)
    {
        const int n = static_cast<int>(in.size());
        out.clear();
        if (in.size() >= kMaxEntries || !prepare(in))
            return false;
        m_next.assign(static_cast<std::size_t>(n), -1);
        m_prev.assign(static_cast<std::size_t>(n), -1);
        m_label.assign(static_cast<std::size_t>(n), 0);
        // The index takes as few bits as the entries need, leaving the labels the most room,
        // so that they seldom run out and force a relabelling.
        m_indexBits = std::max(1, static_cast<int>(std::bit_width(in.size())));
        m_indexMask = (Packed{1} << m_indexBits) - 1;
        m_step = (uint64_t{1} << (64 - m_indexBits)) / (static_cast<uint64_t>(n) + 2);
        m_head = m_tail = -1;
        for (int i = 0; i < n; ++i) {
            const int before = firstAfter(i);
            link(i, before);
            insert(i);
        }
        for (int i = m_head; i >= 0; i = m_next[static_cast<std::size_t>(i)])
            out.push_back(i);
        return true;
    }

private:
    static constexpr std::size_t kMaxCells = 128 * 128;
    static constexpr int kMaxNarrowColumns = 64;
    // Whole tiles within this range are indexed by a table instead of a sort.
    static constexpr int kTableLow = -512;
    static constexpr int kTableSize = 1024;

    struct Key {
        float x, y, bx, by;
        int kind;
        bool narrow;
        int sum;
        int cx, cy;
        // The first column and row on or past the back corner, and whether the corner's own
        // column and row are among the tiles' columns and rows.
        int cb, rb;
        bool onColumn, onRow;
    };

    // The distinct values, ascending; for whole values also, per whole value v from the least
    // value `low` to the greatest, the index of the first distinct value >= v, and whether v is
    // one of them.
    void distinct(std::vector<float>& values, bool whole, std::vector<int>& firstAtOrPast, std::vector<uint8_t>& seen,
                  int& low)
    {
        if (!whole || values.empty()) {
            std::sort(values.begin(), values.end());
            values.erase(std::unique(values.begin(), values.end()), values.end());
            firstAtOrPast.clear();
            return;
        }
        const auto [least, greatest] = std::minmax_element(values.begin(), values.end());
        low = static_cast<int>(*least);
        const std::size_t size = static_cast<std::size_t>(static_cast<int>(*greatest) - low + 1);
        seen.assign(size, 0);
        for (float v : values)
            seen[static_cast<std::size_t>(static_cast<int>(v) - low)] = 1;
        values.clear();
        firstAtOrPast.resize(size);
        for (std::size_t k = 0; k < size; ++k) {
            firstAtOrPast[k] = static_cast<int>(values.size());
            if (seen[k])
                values.push_back(static_cast<float>(static_cast<int>(k) + low));
        }
    }
    // The index of the first distinct value >= v, and whether it equals v.
    int firstAtOrPast(const std::vector<float>& values, const std::vector<int>& table, const std::vector<uint8_t>& seen,
                      int low, float v, bool& equal) const
    {
        if (m_whole && v >= static_cast<float>(low) && v < static_cast<float>(low) + static_cast<float>(table.size()) &&
            v == static_cast<float>(static_cast<int>(v))) {
            const std::size_t k = static_cast<std::size_t>(static_cast<int>(v) - low);
            equal = seen[k] != 0;
            return table[k];
        }
        const int at = static_cast<int>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
        equal = at < static_cast<int>(values.size()) && values[static_cast<std::size_t>(at)] == v;
        return at;
    }
    static bool wholeInTable(float v)
    {
        // The range first, so that the conversion is of a value that fits.
        const float inside = v >= kTableLow && v < kTableLow + kTableSize ? v : 0.5f;
        return inside == static_cast<float>(static_cast<int>(inside));
    }

    bool prepare(const std::vector<ZSortData>& in)
    {
        const std::size_t n = in.size();
        m_keys.resize(n);
        bool whole = true;
        bool number = true;
        float minX = n > 0 ? in[0].tilePos.x : 0, maxX = minX;
        float minY = n > 0 ? in[0].tilePos.y : 0, maxY = minY;
        for (std::size_t i = 0; i < n; ++i) {
            const ZSortData& e = in[i];
            Key& k = m_keys[i];
            const Point b = e.backCorner();
            k.x = e.tilePos.x;
            k.y = e.tilePos.y;
            k.bx = b.x;
            k.by = b.y;
            // Gathered without branches: a sort's entries are nearly always all numbers and
            // whole tiles, and the checks ran per entry.
            number &= !std::isnan(k.x) & !std::isnan(k.y) & !std::isnan(k.bx) & !std::isnan(k.by);
            k.kind = e.kind;
            k.narrow = e.size.width < 2;
            k.sum = k.kind == ZSortData::kObject ? tileSum(e) : 0;
            whole &= wholeInTable(k.x) & wholeInTable(k.y);
            minX = std::min(minX, k.x);
            maxX = std::max(maxX, k.x);
            minY = std::min(minY, k.y);
            maxY = std::max(maxY, k.y);
        }
        if (!number)
            return false;
        m_whole = whole;
        if (whole && n > 0 && prepareSpan(minX, maxX, minY, maxY))
            return true;
        m_xs.resize(n);
        m_ys.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            m_xs[i] = m_keys[i].x;
            m_ys[i] = m_keys[i].y;
        }
        distinct(m_xs, whole, m_xTable, m_xSeen, m_xLow);
        distinct(m_ys, whole, m_yTable, m_ySeen, m_yLow);
        m_w = static_cast<int>(m_xs.size());
        m_h = static_cast<int>(m_ys.size());
        if (static_cast<std::size_t>(m_w) * static_cast<std::size_t>(m_h) > kMaxCells)
            return false;
        for (Key& k : m_keys) {
            if (whole) {
                // Every tile is a whole number within the tables.
                k.cx = m_xTable[static_cast<std::size_t>(static_cast<int>(k.x) - m_xLow)];
                k.cy = m_yTable[static_cast<std::size_t>(static_cast<int>(k.y) - m_yLow)];
            } else {
                bool equal = false;
                k.cx = firstAtOrPast(m_xs, m_xTable, m_xSeen, m_xLow, k.x, equal);
                k.cy = firstAtOrPast(m_ys, m_yTable, m_ySeen, m_yLow, k.y, equal);
            }
            // A footprint one tile deep has its back corner on its own column or row.
            k.onColumn = k.onRow = true;
            k.cb = k.bx == k.x ? k.cx : firstAtOrPast(m_xs, m_xTable, m_xSeen, m_xLow, k.bx, k.onColumn);
            k.rb = k.by == k.y ? k.cy : firstAtOrPast(m_ys, m_yTable, m_ySeen, m_yLow, k.by, k.onRow);
        }
        clearGrid();
        return true;
    }

    // Whole tiles over a small span (a cafe's are) index the grid by the tile itself: no
    // sorting of distinct values, and empty columns and rows cost only their cells. A corner
    // on an empty column or row finds nothing there, as if it were past it.
    bool prepareSpan(float minX, float maxX, float minY, float maxY)
    {
        const int lowX = static_cast<int>(minX);
        const int lowY = static_cast<int>(minY);
        m_w = static_cast<int>(maxX) - lowX + 1;
        m_h = static_cast<int>(maxY) - lowY + 1;
        if (m_w > kMaxNarrowColumns || static_cast<std::size_t>(m_w) * static_cast<std::size_t>(m_h) > kMaxCells)
            return false;
        // The first column at or past v, and whether v is one.
        const auto place = [](float v, float low, float high, int& on) {
            // Clamped to whole values around the span, so the conversion fits; no ceil call.
            const float t = std::clamp(v, low - 1, high + 1);
            const float whole = static_cast<float>(static_cast<int>(t));
            const float c = whole < t ? whole + 1 : whole;
            on = c == v && v >= low && v <= high;
            return static_cast<int>(std::clamp(c, low, high + 1) - low);
        };
        for (Key& k : m_keys) {
            k.cx = static_cast<int>(k.x) - lowX;
            k.cy = static_cast<int>(k.y) - lowY;
            // Also for a corner on the own tile, which places it there: no branch on the shape.
            int on = 1;
            k.cb = place(k.bx, minX, maxX, on);
            k.onColumn = on != 0;
            k.rb = place(k.by, minY, maxY, on);
            k.onRow = on != 0;
        }
        clearGrid();
        return true;
    }

    // Two objects of the same back corner and tile sum: never one before the other.
    bool sharesCorner(int i, int j) const
    {
        const Key& e = m_keys[static_cast<std::size_t>(i)];
        const Key& s = m_keys[static_cast<std::size_t>(j)];
        return e.kind == ZSortData::kObject && s.kind == ZSortData::kObject && e.sum == s.sum && s.bx == e.bx &&
               s.by == e.by;
    }

    // VAZPanZoomLayer::sortsBefore over the keys.
    bool before(int i, int j) const
    {
        const Key& e = m_keys[static_cast<std::size_t>(i)];
        const Key& s = m_keys[static_cast<std::size_t>(j)];
        if (sharesCorner(i, j))
            return false;
        if (e.bx <= s.x && e.by <= s.y) {
            if (e.x == s.x && e.y == s.y)
                return (e.kind == ZSortData::kObject && s.kind != ZSortData::kObject) ||
                       (e.kind == ZSortData::kGuest && s.kind == ZSortData::kPet);
            if (e.bx == s.x || e.by == s.y)
                return e.x < s.x || e.y < s.y || e.narrow;
            return true;
        }
        return false;
    }

    // The grid holds entries as their list-order label over their index, so the earlier of two
    // is the smaller number.
    using Packed = uint64_t;
    static constexpr std::size_t kMaxEntries = std::size_t{1} << 21;
    static constexpr Packed kNone = UINT64_MAX;

    Packed packed(int i) const
    {
        return m_label[static_cast<std::size_t>(i)] << m_indexBits | static_cast<Packed>(i);
    }
    // Keeps the earlier of two entries in list order.
    static void add(Packed& s, Packed p) { s = p < s ? p : s; }

    void clearGrid()
    {
        const std::size_t cells = static_cast<std::size_t>(m_w) * static_cast<std::size_t>(m_h);
        m_narrowGrid = m_w <= kMaxNarrowColumns;
        m_tile.assign(cells, Tile{});
        m_rowTree.assign(cells, kNone);
        m_tree.assign(cells, kNone);
    }

    std::size_t at(int column, int row) const { return static_cast<std::size_t>(column + m_w * row); }

    // Makes p the first entry of cells [0, column] of a row of suffix minima; false when p is
    // not earlier than the entry of cell `column`, and so changes nothing.
    static bool lowerSuffix(Packed* cells, int column, Packed p)
    {
        if (!(p < cells[column]))
            return false;
        for (int c = column; c >= 0 && p < cells[c]; --c)
            cells[c] = p;
        return true;
    }

    // The first placed entry of row `row` in column `column` or past it.
    Packed rowFrom(int column, int row) const
    {
        if (m_narrowGrid)
            return m_rowTree[at(column, row)];
        Packed s = kNone;
        const Packed* tree = &m_rowTree[at(0, row)];
        for (int k = m_w - 1 - column; k >= 0; k = (k & (k + 1)) - 1)
            add(s, tree[k]);
        return s;
    }
    // The first placed entry in column `column` or past it of row `row` or past it.
    Packed cornerFrom(int column, int row) const
    {
        if (m_narrowGrid) {
            Packed s = kNone;
            for (int a = m_h - 1 - row; a >= 0; a = (a & (a + 1)) - 1)
                add(s, m_tree[at(column, a)]);
            return s;
        }
        // The columns' cells are the same in every row's tree: listed once.
        int columns[32];
        int count = 0;
        for (int b = m_w - 1 - column; b >= 0; b = (b & (b + 1)) - 1)
            columns[count++] = b;
        Packed s = kNone;
        for (int a = m_h - 1 - row; a >= 0; a = (a & (a + 1)) - 1) {
            const Packed* tree = &m_tree[at(0, a)];
            for (int k = 0; k < count; ++k)
                add(s, tree[columns[k]]);
        }
        return s;
    }

    // The placed entries of rows [low, high) in column `column` or past it.
    void rows(Packed& s, int column, int low, int high) const
    {
        if (column >= m_w || low >= high)
            return;
        if (high == m_h) {
            add(s, cornerFrom(column, low));
            return;
        }
        for (int r = low; r < high; ++r)
            add(s, rowFrom(column, r));
    }

    // The entry that entry i goes before, or -1 for last.
    int firstAfter(int i) const
    {
        const Key& e = m_keys[static_cast<std::size_t>(i)];
        const bool onColumn = e.onColumn;
        const bool onRow = e.onRow;
        const int cb = e.cb;
        const int rb = e.rb;
        const bool ownTileInside = e.x >= e.bx && e.y >= e.by;
        // The back edges (on the corner's column or row) count only past the entry's own tile,
        // or everywhere for a narrow footprint.
        const int rowStart = (e.y < e.by || e.narrow) ? cb : std::max(cb, e.cx + 1);
        const int columnStartBelow = (e.x < e.bx || e.narrow) ? cb : cb + (onColumn ? 1 : 0);
        const int columnStartAbove = cb;

        Packed s = kNone;
        const auto row = [&](int r, int start) {
            if (ownTileInside && r == e.cy) {
                // The own tile is decided by kind, never by position.
                for (int c = start; c < e.cx; ++c)
                    add(s, m_tile[at(c, r)].first[0]);
                if (std::max(start, e.cx + 1) < m_w)
                    add(s, rowFrom(std::max(start, e.cx + 1), r));
                return;
            }
            if (start < m_w)
                add(s, rowFrom(start, r));
        };
        const auto span = [&](int low, int high, int start) {
            if (low >= high)
                return;
            if (ownTileInside && e.cy >= low && e.cy < high) {
                rows(s, start, low, e.cy);
                row(e.cy, start);
                rows(s, start, e.cy + 1, high);
                return;
            }
            rows(s, start, low, high);
        };
        int r = rb;
        if (onRow) {
            row(rb, rowStart);
            ++r;
        }
        // Rows past the corner's row: up to the entry's own row, then beyond it.
        const int split = std::max(r, std::min(m_h, e.cy + 1));
        span(r, split, columnStartBelow);
        span(split, m_h, columnStartAbove);
        if (ownTileInside) {
            const std::size_t own = at(e.cx, e.cy);
            if (e.kind == ZSortData::kObject) {
                add(s, m_tile[own].first[ZSortData::kPet]);
                add(s, m_tile[own].first[ZSortData::kGuest]);
            } else if (e.kind == ZSortData::kGuest) {
                add(s, m_tile[own].first[ZSortData::kPet]);
            }
        }
        // Every entry before s fails the rule, and s passes it unless it shares the back corner
        // and sum; then the list is walked on.
        if (s == kNone)
            return -1;
        const int first = static_cast<int>(s & m_indexMask);
        if (!sharesCorner(i, first))
            return first;
        for (int k = m_next[static_cast<std::size_t>(first)]; k >= 0; k = m_next[static_cast<std::size_t>(k)])
            if (before(i, k))
                return k;
        return -1;
    }

    // Puts entry i into the list before entry `before` (last when -1), with an order label.
    void link(int i, int before)
    {
        const std::size_t u = static_cast<std::size_t>(i);
        if (before < 0) {
            m_label[u] = m_tail < 0 ? m_step : m_label[static_cast<std::size_t>(m_tail)] + m_step;
            m_prev[u] = m_tail;
            if (m_tail >= 0)
                m_next[static_cast<std::size_t>(m_tail)] = i;
            else
                m_head = i;
            m_tail = i;
            return;
        }
        const std::size_t v = static_cast<std::size_t>(before);
        const int p = m_prev[v];
        m_prev[u] = p;
        m_next[u] = before;
        m_prev[v] = i;
        if (p >= 0)
            m_next[static_cast<std::size_t>(p)] = i;
        else
            m_head = i;
        uint64_t low = p >= 0 ? m_label[static_cast<std::size_t>(p)] : 0;
        uint64_t high = m_label[v];
        if (high - low < 2) {
            // Out of room between the neighbours: spread every label again.
            uint64_t label = 0;
            for (int k = m_head; k >= 0; k = m_next[static_cast<std::size_t>(k)])
                if (k != i)
                    m_label[static_cast<std::size_t>(k)] = label += m_step;
            // The grid holds the old labels: place the entries again.
            clearGrid();
            for (int k = m_head; k >= 0; k = m_next[static_cast<std::size_t>(k)])
                if (k != i)
                    insert(k);
            low = p >= 0 ? m_label[static_cast<std::size_t>(p)] : 0;
            high = m_label[v];
        }
        m_label[u] = low + (high - low) / 2;
    }

    void insert(int i)
    {
        const Key& e = m_keys[static_cast<std::size_t>(i)];
        const std::size_t own = at(e.cx, e.cy);
        const Packed p = packed(i);
        Tile& tile = m_tile[own];
        add(tile.first[0], p);
        add(tile.first[e.kind == ZSortData::kPet || e.kind == ZSortData::kGuest ? e.kind : ZSortData::kObject], p);
        if (m_narrowGrid) {
            // Suffix minima rise with the column, so an update stops at the first cell already
            // holding an earlier entry. The row itself and then the row nodes on the way up
            // cover ever more rows: once one keeps its cells, the rest keep theirs.
            if (!lowerSuffix(&m_rowTree[at(0, e.cy)], e.cx, p))
                return;
            for (int a = m_h - 1 - e.cy; a < m_h && lowerSuffix(&m_tree[at(0, a)], e.cx, p); a |= a + 1) {
            }
            return;
        }
        Packed* rowTree = &m_rowTree[at(0, e.cy)];
        int columns[32];
        int count = 0;
        for (int k = m_w - 1 - e.cx; k < m_w; k |= k + 1) {
            add(rowTree[k], p);
            columns[count++] = k;
        }
        for (int a = m_h - 1 - e.cy; a < m_h; a |= a + 1) {
            Packed* tree = &m_tree[at(0, a)];
            for (int k = 0; k < count; ++k)
                add(tree[columns[k]], p);
        }
    }

    uint64_t m_step = 0;  // between labels given out at the end, so that n of them fit
    int m_indexBits = 1;
    Packed m_indexMask = 1;

    std::vector<Key> m_keys;
    std::vector<float> m_xs, m_ys;
    bool m_whole = false;
    std::vector<int> m_xTable, m_yTable;
    std::vector<uint8_t> m_xSeen, m_ySeen;
    int m_xLow = 0, m_yLow = 0;
    int m_w = 0, m_h = 0;
    // Per cell: the first placed entry on its tile, and of its pets and guests (read together).
    // The trees are indexed by reversed column (and, for m_tree, reversed row).
    struct Tile {
        // Indexed by kind; slot 0 holds any kind, and the objects' slot is not read.
        Packed first[4] = {kNone, kNone, kNone, kNone};
    };
    std::vector<Tile> m_tile;
    // A grid of at most kMaxNarrowColumns columns keeps, instead of the trees over columns,
    // per row the first placed entry from each column on (m_rowTree), and per node of a tree
    // over reversed rows the same over its rows (m_tree): a question then reads one cell per
    // row node, and a placement lowers a short run of cells per row node.
    bool m_narrowGrid = false;
    std::vector<Packed> m_rowTree, m_tree;
    std::vector<int> m_next, m_prev;
    std::vector<uint64_t> m_label;
    int m_head = -1, m_tail = -1;
};

// Same tile, footprint, kind and mirror: all the placement rule reads.
bool samePlace(const ZSortData& a, const ZSortData& b)
{
    return a.tilePos == b.tilePos && a.size == b.size && a.kind == b.kind && a.mirror == b.mirror;
}

// The orders of the last two distinct inputs.
class DepthMemo {
public:
    const std::vector<int>* find(const std::vector<ZSortData>& in) const
    {
        for (const Slot& slot : m_slots)
            if (slot.valid && slot.input.size() == in.size() && std::equal(in.begin(), in.end(), slot.input.begin(), samePlace))
                return &slot.order;
        return nullptr;
    }
    // The slot for a new input's order, replacing the older of the two.
    std::vector<int>& store(const std::vector<ZSortData>& in)
    {
        Slot& slot = m_slots[m_next];
        m_next ^= 1;
        slot.valid = true;
        slot.input.assign(in.begin(), in.end());
        slot.order.clear();
        return slot.order;
    }

private:
    struct Slot {
        bool valid = false;
        std::vector<ZSortData> input;
        std::vector<int> order;
    };
    Slot m_slots[2];
    int m_next = 0;
};

} // namespace

void VAZPanZoomLayer::insertInto(std::list<ZSortData>& list, const ZSortData& entry)
{
    if (!m_UpdateZSort || !entry.node)
        return;
    if (&list == &m_depthList) {
        if (m_depthIndex.count(entry.node))
            return;
        list.push_back(entry);
        m_depthIndex.emplace(entry.node, std::prev(list.end()));
        return;
    }
    if (findNode(list, entry.node) != list.end())
        return;
    list.push_back(entry);
}

void VAZPanZoomLayer::InsertZNode(engine::Node* node, Point tilePos, engine::Size size, bool fixedLow,
                                  uint8_t mirror, int kind, bool top)
{
    insertInto(m_depthList, ZSortData{node, tilePos, size, fixedLow, kind, mirror, top});
}

void VAZPanZoomLayer::InsertZNode_Out(engine::Node* node, Point tilePos, engine::Size size, bool fixedLow,
                                      uint8_t mirror, int kind, bool top)
{
    insertInto(m_outDepthList, ZSortData{node, tilePos, size, fixedLow, kind, mirror, top});
}

void VAZPanZoomLayer::RemoveZNode(engine::Node* node)
{
    if (!m_UpdateZSort)
        return;
    if (auto it = m_depthIndex.find(node); it != m_depthIndex.end()) {
        m_depthList.erase(it->second);
        m_depthIndex.erase(it);
    }
}

void VAZPanZoomLayer::ReorderZNode(engine::Node* node, Point tilePos, uint8_t mirror)
{
    if (!m_UpdateZSort)
        return;
    if (auto it = m_depthIndex.find(node); it != m_depthIndex.end()) {
        it->second->tilePos = tilePos;
        it->second->mirror = mirror;
    }
}

void VAZPanZoomLayer::setZNodeTop(engine::Node* node, bool top)
{
    if (!m_UpdateZSort)
        return;
    if (auto it = m_depthIndex.find(node); it != m_depthIndex.end())
        it->second->top = top;
}

void VAZPanZoomLayer::removeChild(engine::Node* child, bool cleanup)
{
    // The entries do not own their nodes: a node leaving the world view leaves both lists even
    // while sorting is switched off, so no sort ever reaches a freed node.
    if (auto it = m_depthIndex.find(child); it != m_depthIndex.end()) {
        m_depthList.erase(it->second);
        m_depthIndex.erase(it);
    }
    m_outDepthList.remove_if([child](const ZSortData& e) { return e.node == child; });
    LayerPanZoom::removeChild(child, cleanup);
}

void VAZPanZoomLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    m_depthList.clear();
    m_depthIndex.clear();
    m_outDepthList.clear();
    LayerPanZoom::removeAllChildrenWithCleanup(cleanup);
}

int VAZPanZoomLayer::objectTypeOf(const ZSortData& entry) const
{
    if (entry.kind != ZSortData::kObject)
        return 0;
    return cafeApi().CSNGCatInnerObj.getObjType(entry.node);
}

bool VAZPanZoomLayer::sortsBefore(const ZSortData& e, const ZSortData& s) const
{
    const Point eb = e.backCorner();
    const bool bothObjects = e.kind == ZSortData::kObject && s.kind == ZSortData::kObject;
    if (bothObjects && tileSum(e) == tileSum(s) && s.backCorner() == eb)
        return false;
    if (eb.x <= s.tilePos.x && eb.y <= s.tilePos.y) {
        if (e.tilePos == s.tilePos)
            return (e.kind == ZSortData::kObject && s.isWalker()) ||
                   (e.kind == ZSortData::kGuest && s.kind == ZSortData::kPet);
        if (eb.x == s.tilePos.x || eb.y == s.tilePos.y)
            return e.tilePos.x < s.tilePos.x || e.tilePos.y < s.tilePos.y || e.size.width < 2;
        return true;
    }
    return false;
}

void VAZPanZoomLayer::ZOrderSorting(bool all)
{
    if (!m_UpdateZSort)
        return;
    using Entry = std::list<ZSortData>::iterator;
    struct Typed {
        Entry it;
        int type;
    };
    // Kept from sort to sort (main thread only); taken out while in use, so a sort reached from
    // inside this one would only start empty ones.
    struct Buffers {
        std::vector<Typed> offScreen, onScreen;
        std::vector<ZSortData> places;
        std::vector<std::pair<engine::Node*, int>> zOrders, rugs;
    };
    static Buffers kept;
    Buffers buffers = std::move(kept);
    std::vector<Typed>& offScreen = buffers.offScreen;
    std::vector<Typed>& onScreen = buffers.onScreen;
    std::vector<ZSortData>& places = buffers.places;
    std::list<ZSortData> entries;
    entries.swap(m_depthList);
    const std::size_t count = entries.size();
    if (offScreen.size() < count) {
        offScreen.resize(count);
        onScreen.resize(count);
    }
    places.resize(count);
    std::size_t offCount = 0;
    std::size_t onCount = 0;

    const engine::Size win = engine::Director::instance().getWinSize();
    const Point low = convertToNodeSpace(Point{0, 0});
    const Point high = convertToNodeSpace(Point{win.width, win.height});
    engine::Rect visible(std::min(low.x, high.x) - kSortMargin, std::min(low.y, high.y) - kSortMargin,
                         std::abs(high.x - low.x) + 2 * kSortMargin, std::abs(high.y - low.y) + 2 * kSortMargin);

    // Each entry's record type is asked once a sort.
    for (Entry it = entries.begin(); it != entries.end(); ++it) {
        const ZSortData& e = *it;
        const int type = objectTypeOf(e);
        const engine::Rect box(e.node->getPosition(), e.node->getContentSize());
        if (!box.intersectsRect(visible)) {
            offScreen[offCount++] = {it, type};
            continue;
        }
        if (!all && (type == kTypeDoor || type == kTypeWall || type == kTypeWallHung || type == kTypeFloor))
            continue;  // fixed depth: the node keeps its z and leaves the list
        if (e.tilePos.x <= kOutsideColumn)
            continue;
        onScreen[onCount] = {it, type};
        places[onCount++] = e;
    }
    places.resize(onCount);

    // The order is a function of the entries' places and list order alone, so the last two
    // sorts are remembered: a list whose entries stand still settles into its order or swings
    // between two, and then no sort is done again until something moves.
    static DepthMemo memo;  // main thread only; keeps its buffers from sort to sort
    const std::vector<int>* order = memo.find(places);
    if (!order) {
        static DepthOrder depthOrder;
        std::vector<int>& fresh = memo.store(places);
        if (!depthOrder.order(places, fresh)) {
            fresh.clear();
            for (int i = 0; i < static_cast<int>(places.size()); ++i) {
                auto at = std::find_if(fresh.begin(), fresh.end(), [&](int s) {
                    return sortsBefore(places[static_cast<std::size_t>(i)], places[static_cast<std::size_t>(s)]);
                });
                fresh.insert(at, i);
            }
        }
        order = &fresh;
    }
    // Back to front: the off-screen entries in list order, then the on-screen ones sorted.
    const std::size_t total = offCount + order->size();
    const auto nth = [&](std::size_t k) -> const Typed& {
        return k < offCount ? offScreen[k] : onScreen[static_cast<std::size_t>((*order)[k - offCount])];
    };

    // Handed out in order, then set at once: the children are sorted once, not moved one by one.
    std::vector<std::pair<engine::Node*, int>>& zOrders = buffers.zOrders;
    std::vector<std::pair<engine::Node*, int>>& rugs = buffers.rugs;
    zOrders.clear();
    rugs.clear();
    zOrders.reserve(total + 2);

    // The landmark's base and back piece lie under everything of their list.
    for (const auto& [from, to] : {std::pair{std::size_t{0}, offCount}, std::pair{offCount, total}}) {
        for (std::size_t k = from; k < to; ++k) {
            const Typed& t = nth(k);
            if (t.type == kTypeLandmarkBase || t.type == kTypeLandmarkBack) {
                zOrders.emplace_back(t.it->node, t.type == kTypeLandmarkBase ? 0 : 1);
                break;
            }
        }
    }
    // Rugs take their z before the kept entries take theirs: gathered apart, put in after.
    const std::size_t rugsAt = zOrders.size();

    // The kept entries move over whole, so the node index stays valid; the rest leave it.
    int counter = kSortFirstZ;
    engine::Node* outline = getChildByTag(kTagPickOutline);
    engine::Node* selected = outline ? m_selectObject.get() : nullptr;
    for (std::size_t k = 0; k < total; ++k) {
        const Typed& t = nth(k);
        const Entry it = t.it;
        const ZSortData& e = *it;
        if (t.type == kTypeLandmarkBase)
            continue;
        if (t.type == kTypeRug) {
            rugs.emplace_back(e.node, tileSum(e));
            continue;
        }
        m_depthList.splice(m_depthList.end(), entries, it);
        if (t.type == kTypeFloor)
            continue;
        if (t.type == kTypeBalloonStand) {
            zOrders.emplace_back(e.node, kBalloonStandZ);
            continue;
        }
        if (outline && e.node == selected)
            zOrders.emplace_back(outline, counter);
        if (e.fixedLow)
            zOrders.emplace_back(e.node, kFixedLowZ);
        else if (e.top)
            zOrders.emplace_back(e.node, kTopZ);
        else if (e.isWalker() && e.mirror == 1)
            zOrders.emplace_back(e.node, kMirroredWalkerZ);
        else
            zOrders.emplace_back(e.node, counter++);
    }
    if (!rugs.empty())
        zOrders.insert(zOrders.begin() + static_cast<std::ptrdiff_t>(rugsAt), rugs.begin(), rugs.end());
    for (const ZSortData& e : entries)
        m_depthIndex.erase(e.node);
    setZOrders(zOrders);
    kept = std::move(buffers);
}

void VAZPanZoomLayer::ZOrderSorting_OutObject()
{
    if (!m_UpdateZSort)
        return;
    const bool moving = getChildByTag(kTagPickOutline) != nullptr;
    for (const ZSortData& e : m_outDepthList) {
        Point pos = e.tilePos;
        if (moving && e.node == m_selectOutObject.get())
            if (auto current = outsideApi().CSNGCatOutObj.getMapPos(e.node))
                pos = *current;
        if (e.fixedLow)
            e.node->setZOrder(kFixedLowOutZ);
        else if (e.top)
            e.node->setZOrder(kTopZ);
        else if (e.isWalker() && e.mirror == 1)
            e.node->setZOrder(kMirroredWalkerZ);
        else
            e.node->setZOrder(static_cast<int>(pos.x + pos.y + kOutZBase));
    }
}

namespace {

constexpr int kTypeTable = 10;
constexpr int kTypeChair = 11;

} // namespace

bool VAZPanZoomLayer::CheckTableCnt() const
{
    const int placed = m_mapMgr ? m_mapMgr->getObjectCount(kTypeTable, 0, 0) : 0;
    return placed >= CZQObjectTables::getObjTables()->getCafeExpend_MaxCount(0, 0);
}

bool VAZPanZoomLayer::CheckChairCnt() const
{
    const int placed = m_mapMgr ? m_mapMgr->getObjectCount(kTypeChair, 0, 0) : 0;
    return placed >= CZQObjectTables::getObjTables()->getCafeExpend_MaxCount(0, 1);
}
