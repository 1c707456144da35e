/*
 * Runs a breadth-first search over four-way tile steps, on a copy of a finder's blocked cells
 * taken at construction. Each find() resets the nodes, then takes the nearest open node and lets
 * move() file its neighbours, until the goal comes out or nothing is left open. The route is then
 * read back through the parent links. Nodes and search flags are members, so one object runs one
 * search at a time.
 */
#pragma once
// The path search as it stood before its frontier became a queue: an ordered multimap keyed by
// step count and every node of the size in use reset per search. The random-grid test holds
// the finder's paths to it and the path benchmark times the finder against it.
#include <array>
#include <map>
#include <vector>

#include "world/CZQPathFinder.h"

namespace worldtest {

class ReferencePathSearch {
public:
    // Reads the grid of the finder as it stands.
    explicit ReferencePathSearch(const CZQPathFinder& finder) : m_finder(finder)
    {
        for (int y = 0; y < kGrid; ++y)
            for (int x = 0; x < kGrid; ++x)
                m_grid[static_cast<std::size_t>(x + kGrid * y)] =
                    finder.getTileState({static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    }

    // The path runs from the goal back to the start, with the start left out. It is empty when
    // both are the same tile, when either is off the array, or when no route exists.
    std::vector<CZQPathFinder::node> find(stPOINT start, stPOINT goal, bool passBlocked, bool checkFirst)
    {
        std::vector<CZQPathFinder::node> path;
        if (start == goal || !inArray(start.x, start.y) || !inArray(goal.x, goal.y))
            return path;
        m_goal = goal;
        m_found = false;
        for (unsigned y = 0; y < m_finder.getHeight(); ++y) {
            for (unsigned x = 0; x < m_finder.getWidth(); ++x) {
                sNode& n = m_nodes[x + kGrid * y];
                n.state = CZQPathFinder::kStateUntouched;
                n.step = 0;
                n.key = 0;
                n.parent = nullptr;
            }
        }
        // The goal only has to be inside the array, so it may lie beyond the map's width and
        // height, where the loop above resets nothing.
        sNode& g = m_nodes[static_cast<std::size_t>(goal.x + kGrid * goal.y)];
        g.state = CZQPathFinder::kStateUntouched;
        g.step = 0;
        g.key = 0;
        g.parent = nullptr;
        m_open.clear();
        sNode* current = &m_nodes[static_cast<std::size_t>(start.x + kGrid * start.y)];
        current->state = CZQPathFinder::kStateStart;
        current->step = 0;
        current->parent = nullptr;
        current->x = start.x;
        current->y = start.y;
        m_searching = true;
        while (m_searching) {
            // This order settles ties: equal keys leave the multimap in insertion order. On open
            // ground from (5,5) to (7,5), (6,5) is filed first and taken first, its +x step meets
            // the goal, and the path is (7,5), (6,5).
            move(1, 0, current, CZQPathFinder::kDirPlusX, passBlocked, checkFirst);
            move(-1, 0, current, CZQPathFinder::kDirMinusX, passBlocked, checkFirst);
            move(0, 1, current, CZQPathFinder::kDirPlusY, passBlocked, checkFirst);
            move(0, -1, current, CZQPathFinder::kDirMinusY, passBlocked, checkFirst);
            if (m_open.empty())
                break;
            current = m_open.begin()->second;
            m_open.erase(m_open.begin());
        }
        m_searching = false;
        m_open.clear();
        if (!m_found)
            return path;
        for (const sNode* n = current; n && n->state != CZQPathFinder::kStateStart; n = n->parent)
            path.push_back({n->x, n->y, n->direction});
        return path;
    }

private:
    static constexpr int kGrid = CZQPathFinder::kGrid;
    static bool inArray(int x, int y) { return x >= 0 && y >= 0 && x < kGrid && y < kGrid; }

    void move(int dx, int dy, sNode* current, uint8_t direction, bool passBlocked, bool checkFirst)
    {
        if (!m_searching)
            return;
        // A step to -1 wraps to 255 here, so it is the upper bound in inArray that turns it away.
        const stPOINT next{static_cast<uint8_t>(current->x + dx), static_cast<uint8_t>(current->y + dy)};
        if (!inArray(next.x, next.y))
            return;
        sNode& n = m_nodes[static_cast<std::size_t>(next.x + kGrid * next.y)];
        const bool admissible = m_finder.IsInsideMap(next) &&
                                (passBlocked || m_grid[static_cast<std::size_t>(next.x + kGrid * next.y)] !=
                                                    CZQPathFinder::kBlocked) &&
                                n.state == CZQPathFinder::kStateUntouched;
        // With checkFirst a blocked goal is refused unless passBlocked is set; without it the goal
        // is entered even when blocked.
        if (checkFirst && !admissible)
            return;
        const bool isGoal = next == m_goal;
        if (!isGoal && !admissible)
            return;
        n.state = isGoal ? CZQPathFinder::kStateGoal : CZQPathFinder::kStateReached;
        n.x = next.x;
        n.y = next.y;
        n.parent = current;
        n.step = static_cast<uint16_t>(current->step + 1);
        n.direction = direction;
        // Other keys are at least 1, so 0 brings the goal out next and leaves it in current for
        // the walk back.
        n.key = isGoal ? 0 : n.step;
        if (isGoal) {
            m_searching = false;
            m_found = true;
        }
        m_open.emplace(n.key, &n);
    }

    // Must outlive this object: size and bounds are asked live, while blocked cells come from the
    // copy.
    const CZQPathFinder& m_finder;
    std::array<uint8_t, kGrid * kGrid> m_grid{};
    std::array<sNode, kGrid * kGrid> m_nodes{};
    std::multimap<uint16_t, sNode*> m_open;
    stPOINT m_goal;
    bool m_searching = false;
    bool m_found = false;
};

} // namespace worldtest
