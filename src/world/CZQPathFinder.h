#pragma once
// The one walkability model of the shown cafe: the interior tile grid with the owner of every
// blocked tile, the outside grid left of the cafe, and a four-neighbour breadth-first search
// (tried first as a walk that only ever steps toward the goal, which finds the same path when
// one exists).
// Every grid access is bounds-checked: callers pass tiles as bytes, and a negative tile wraps to a
// large one.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Geometry.h"
#include "world/MapObjectView.h"

namespace engine {
class Node;
class Sprite;
}

// A tile as the search takes it: x then y, one unsigned byte each.
struct stPOINT {
    uint8_t x = 0;
    uint8_t y = 0;
    constexpr bool operator==(const stPOINT&) const = default;
    // A map tile as the search takes it: each whole coordinate as a byte, so a negative one
    // wraps off the grid, where every lookup reads blocked.
    static constexpr stPOINT of(engine::Point tile)
    {
        return {static_cast<uint8_t>(static_cast<int>(tile.x)), static_cast<uint8_t>(static_cast<int>(tile.y))};
    }
};

// The owner of a blocked interior tile.
struct sObject {
    uint8_t putType = 0;  // Puttype of the owner's object-data row
    uint8_t x = 0;        // owner's anchor tile
    uint8_t y = 0;
    uint8_t mirror = 0;
    constexpr bool operator==(const sObject&) const = default;
};

// One search node per interior tile.
struct sNode {
    sNode* parent = nullptr;
    uint8_t x = 0;
    uint8_t y = 0;
    int state = 0;          // 0 start, 1 goal reached, 2 reached, 3 untouched
    uint8_t direction = 0;  // step that reached it: 0 -y, 1 +x, 2 +y, 3 -x
    uint16_t step = 0;
    uint16_t key = 0;
};

class CZQPathFinder {
public:
    static constexpr int kGrid = 42;       // interior grid side
    static constexpr int kOutRows = 127;   // outside grid rows (tile y + 49)
    static constexpr int kOutStride = 49;  // outside cells per row
    static constexpr int kOutColumns = 48; // usable columns (tile x + 67)
    static constexpr int kOutColumnOffset = 67;
    static constexpr int kOutRowOffset = 49;

    // Tile states of both grids.
    enum : uint8_t {
        kFree = 0,
        kBlocked = 1,
        kPassable = 2,  // doors inside; enterable type-60 cells outside
    };
    // Step directions.
    enum : uint8_t { kDirMinusY = 0, kDirPlusX = 1, kDirPlusY = 2, kDirMinusX = 3 };
    // Node states.
    enum { kStateStart = 0, kStateGoal = 1, kStateReached = 2, kStateUntouched = 3 };

    // One step of a path: the tile entered and the direction that entered it.
    struct node {
        uint16_t x = 0;
        uint16_t y = 0;
        uint8_t direction = 0;
        constexpr bool operator==(const node&) const = default;
    };

    static CZQPathFinder* getInstance();

    // Rebuilds the interior grid from a layer's interior objects; a size above 42 changes nothing.
    void SetMapData(const std::vector<MapObjectView>& objects, unsigned width, unsigned height,
                    unsigned tileWidth, unsigned tileHeight);
    // Rebuilds the outside grid from the outside objects; a and b must be below 43.
    void SetMapData_OutObject(const std::vector<MapObjectView>& objects, int a, int b);
    // Blocks every cell at x >= cafeWidth or y >= cafeHeight within the size in use.
    void SetMapOutSideAreaDisable(int cafeWidth, int cafeHeight);

    // Also inside the array: the size in use never exceeds it.
    bool IsInsideMap(stPOINT p) const
    {
        return m_width > 0 && m_height > 0 && p.x <= m_width - 1 && p.y <= m_height - 1;
    }
    // The grid value (blocked for a tile beyond the grid); copies the owner when asked.
    uint8_t getTileState(stPOINT p, sObject* owner = nullptr) const;
    void setENABLETile(stPOINT p);

    void setMapDisAble_OutMap(int x, int y, int w, int h, int mirror, uint8_t value, int type);
    uint8_t getTileState_OutMap(int x, int y, sObject* owner = nullptr);
    bool getIsOutMap_Enable(int x, int y, int w, int h, int mirror, int type);
    // The outside grid's red and green overlay on the world view.
    void setting_Map_Area(bool show);

    // The expansion strip, and with mode 0 or 1 the construction site removed or placed.
    void fnsetMapDisable(int width, int height, int mode);
    void fnExpentComplateEffect();

    // The path from the goal back to the first step after the start; empty when not found.
    std::vector<node> PathFind(stPOINT start, stPOINT goal, bool passBlocked, bool checkFirst);
    // Tiles the last PathFind took up to step on from, for the benchmarks.
    int lastSearchTiles() const { return m_searchTiles; }

    unsigned getWidth() const { return m_width; }
    unsigned getHeight() const { return m_height; }
    unsigned getTileWidth() const { return m_tileWidth; }
    unsigned getTileHeight() const { return m_tileHeight; }
    // The outside cell of a tile, whatever its value; 1 outside the grid.
    uint8_t outCell(int x, int y) const;
    engine::Node* getConstruction(int slot) const;

    // Back to the state of first use (grids, nodes, sites and overlay dropped).
    void clear();

private:
    CZQPathFinder();

    static bool inArray(int x, int y) { return x >= 0 && y >= 0 && x < kGrid && y < kGrid; }
    static int cellIndex(int x, int y) { return x + kGrid * y; }
    static bool outInGrid(int column, int row)
    {
        return column >= 0 && column < kOutColumns && row >= 0 && row < kOutRows;
    }
    void Move(int dx, int dy, sNode* current, uint8_t direction, bool passBlocked, bool checkFirst);
    // A fresh stamp: every node untouched.
    void newSearch();
    // A path of only steps toward the goal, if there is one: then no path is shorter, and the first
    // such path in the search's neighbour order is the one the breadth-first search returns.
    bool towardGoal(stPOINT start, stPOINT goal, bool passBlocked, std::vector<node>& path);
    std::vector<node> breadthFirst(stPOINT start, stPOINT goal, bool passBlocked, bool checkFirst);
    bool untouched(int cell) const { return m_stamp[static_cast<std::size_t>(cell)] != m_search; }
    void setStrip(int width, int height, int direction, uint8_t value);
    int expandDirection() const;
    uint8_t stripValue() const;

    std::array<uint8_t, kGrid * kGrid> m_grid{};
    std::array<sObject, kGrid * kGrid> m_owners{};
    std::array<sNode, kGrid * kGrid> m_nodes{};
    // A node is untouched unless it carries the current search's stamp: no reset per search.
    std::array<uint32_t, kGrid * kGrid> m_stamp{};
    uint32_t m_search = 0;
    int m_searchTiles = 0;
    std::array<uint8_t, kOutRows * kOutStride> m_outGrid{};
    // The frontier. Keys are step counts, rising by one, and ties go last: a plain queue. Each
    // node enters it at most once a search, so it never holds more than the grid.
    std::array<uint16_t, kGrid * kGrid> m_open{};
    int m_openHead = 0;
    int m_openTail = 0;
    stPOINT m_goal;
    bool m_searching = false;
    bool m_found = false;
    unsigned m_width = 0;
    unsigned m_height = 0;
    unsigned m_tileWidth = 0;
    unsigned m_tileHeight = 0;
    std::vector<engine::RefPtr<engine::Sprite>> m_overlay;
    engine::RefPtr<engine::Node> m_overlayBatch;
    std::array<engine::RefPtr<engine::Node>, 2> m_construction;
};
