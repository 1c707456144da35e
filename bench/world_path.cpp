// A walker's path search across the largest cafe (42 x 42 tiles) furnished like a busy cafe:
// rows of 2 x 2 tables with a chair on each side, a counter line, machines along the back wall,
// a partition with one door, and rugs that never block. Also the grid rebuild from those objects.
// BM_PathRatios times the finder beside the multimap search it replaced (kept with the world
// tests) in the same run: the ratio is the figure to read, as the machine is noisy.
// BM_PathVsBoost times it beside Boost.Graph's A* search over the same grid with the same rules.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <boost/property_map/property_map.hpp>

#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "PathReference.h"

#include "data/ObjData.h"
#include "engine/core/Ref.h"
#include "world/CZQPathFinder.h"

namespace {

engine::RefPtr<ObjData> row(int type, int w, int h)
{
    engine::RefPtr<ObjData> r(new ObjData());
    r->release();
    r->setType(static_cast<uint8_t>(type));
    r->setWorkspaceX(static_cast<uint8_t>(w));
    r->setWorkspaceY(static_cast<uint8_t>(h));
    std::array<uint16_t, ObjData::kMaxWorkspace> masks{};
    for (int i = 0; i < w; ++i)
        masks[static_cast<std::size_t>(i)] = static_cast<uint16_t>((1u << h) - 1);
    r->setWorkspace(masks);
    return r;
}

struct Cafe {
    engine::RefPtr<ObjData> table = row(10, 2, 2);
    engine::RefPtr<ObjData> chair = row(11, 1, 1);
    engine::RefPtr<ObjData> counter = row(4, 3, 1);
    engine::RefPtr<ObjData> machine = row(5, 2, 3);
    engine::RefPtr<ObjData> partition = row(12, 1, 1);
    engine::RefPtr<ObjData> door = row(14, 1, 1);
    engine::RefPtr<ObjData> rug = row(78, 4, 4);
    std::vector<MapObjectView> objects;

    void add(const engine::RefPtr<ObjData>& r, int x, int y, int mirror = 0)
    {
        MapObjectView o;
        o.id = static_cast<int>(objects.size()) + 1;
        o.type = r->getType();
        o.mapPos = engine::Point(static_cast<float>(x), static_cast<float>(y));
        o.mirror = mirror;
        o.data = r.get();
        objects.push_back(o);
    }

    Cafe()
    {
        // Dining area: 5 x 4 tables, each with a chair on its four sides.
        for (int ty = 0; ty < 4; ++ty) {
            for (int tx = 0; tx < 5; ++tx) {
                const int x = 8 + tx * 6;
                const int y = 8 + ty * 6;
                add(table, x, y);
                add(chair, x - 2, y);
                add(chair, x + 1, y - 1);
                add(chair, x, y + 1, 1);
                add(chair, x - 1, y - 2, 1);
            }
        }
        add(rug, 20, 34);
        // A partition across the room at y = 32 with one door.
        for (int x = 2; x < 42; ++x)
            add(x == 30 ? door : partition, x, 32);
        // Counter line and machines in the kitchen behind it.
        for (int x = 6; x < 40; x += 4)
            add(counter, x, 35);
        for (int x = 4; x < 40; x += 3)
            add(machine, x, 40, x % 2);
    }
};

// The finder afresh with the grid of the cafe's objects.
CZQPathFinder& gridOf(const Cafe& cafe)
{
    CZQPathFinder& finder = *CZQPathFinder::getInstance();
    finder.clear();
    finder.SetMapData(cafe.objects, 42, 42, 64, 32);
    return finder;
}

void BM_PathAcrossTheCafe(benchmark::State& state)
{
    Cafe cafe;
    CZQPathFinder& finder = gridOf(cafe);
    // From the kitchen corner, through the door, to the far front of the dining room.
    const stPOINT start{40, 37};
    const stPOINT goal{3, 3};
    std::size_t steps = finder.PathFind(start, goal, false, true).size();
    if (steps == 0)
        state.SkipWithError("no path through the sample cafe");
    for (auto _ : state) {
        auto path = finder.PathFind(start, goal, false, true);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_PathAcrossTheCafe);

void BM_UnreachableGoal(benchmark::State& state)
{
    // The worst case: the whole reachable grid is searched before giving up.
    Cafe cafe;
    CZQPathFinder& finder = gridOf(cafe);
    for (auto _ : state) {
        auto path = finder.PathFind({3, 3}, {8, 8}, false, true);  // a table tile
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BM_UnreachableGoal);

void BM_RebuildGrid(benchmark::State& state)
{
    Cafe cafe;
    CZQPathFinder& finder = *CZQPathFinder::getInstance();
    for (auto _ : state) {
        finder.SetMapData(cafe.objects, 42, 42, 64, 32);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(cafe.objects.size());
}
BENCHMARK(BM_RebuildGrid);

// Both searches over the same grid in each iteration, timed apart; the counters are the mean
// times and the ratio of their totals. The paths must be the same.
void BM_PathRatios(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Cafe cafe;
    CZQPathFinder& finder = gridOf(cafe);
    worldtest::ReferencePathSearch reference(finder);
    const stPOINT start{40, 37};
    const stPOINT goal{3, 3};
    if (finder.PathFind(start, goal, false, true) != reference.find(start, goal, false, true))
        state.SkipWithError("the finder and the reference disagree");
    double queue = 0;
    double multimap = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto a = finder.PathFind(start, goal, false, true);
        auto t1 = Clock::now();
        auto b = reference.find(start, goal, false, true);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
        queue += std::chrono::duration<double>(t1 - t0).count();
        multimap += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["queue_us"] = queue / n * 1e6;
    state.counters["multimap_us"] = multimap / n * 1e6;
    state.counters["queue_vs_multimap"] = queue / multimap;
}
BENCHMARK(BM_PathRatios);

// ---- the same search by Boost.Graph

// The finder's rules as a graph: a vertex per tile of the size in use, an edge between
// four-neighbours when the tile stepped onto is not blocked (doors pass), every step costing 1.
// The search's heuristic is the tile distance, which no path undercuts.
class BoostGrid {
public:
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;
    using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

    explicit BoostGrid(const CZQPathFinder& finder)
        : m_width(static_cast<int>(finder.getWidth())), m_height(static_cast<int>(finder.getHeight())),
          m_graph(static_cast<std::size_t>(m_width * m_height)), m_predecessor(boost::num_vertices(m_graph)),
          m_distance(boost::num_vertices(m_graph)), m_rank(boost::num_vertices(m_graph))
    {
        constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                for (const auto& d : kSteps) {
                    const int nx = x + d[0];
                    const int ny = y + d[1];
                    if (nx < 0 || ny < 0 || nx >= m_width || ny >= m_height)
                        continue;
                    const stPOINT to{static_cast<uint8_t>(nx), static_cast<uint8_t>(ny)};
                    if (finder.getTileState(to) != CZQPathFinder::kBlocked)
                        boost::add_edge(vertex(x, y), vertex(nx, ny), m_graph);
                }
    }

    // Tiles the last search took off its queue.
    int examined() const { return m_examined; }

    // Steps of the shortest path, -1 when the goal cannot be reached.
    int find(stPOINT start, stPOINT goal)
    {
        const Vertex from = vertex(start.x, start.y);
        const Vertex to = vertex(goal.x, goal.y);
        const auto index = boost::get(boost::vertex_index, m_graph);
        m_examined = 0;
        try {
            boost::astar_search(
                m_graph, from, Distance{this, goal},
                boost::weight_map(boost::make_static_property_map<boost::graph_traits<Graph>::edge_descriptor>(1))
                    .predecessor_map(boost::make_iterator_property_map(m_predecessor.begin(), index))
                    .distance_map(boost::make_iterator_property_map(m_distance.begin(), index))
                    .rank_map(boost::make_iterator_property_map(m_rank.begin(), index))
                    .visitor(StopAt{to, &m_examined}));
        } catch (Found) {
            int steps = 0;
            for (Vertex v = to; v != from; v = m_predecessor[v])
                ++steps;
            return steps;
        }
        return -1;
    }

private:
    struct Found {};
    // Boost's way to end a search early: leave it when the goal is taken off the queue.
    struct StopAt : boost::default_astar_visitor {
        Vertex goal;
        int* examined;
        StopAt(Vertex g, int* count) : goal(g), examined(count) {}
        void examine_vertex(Vertex v, const Graph&) const
        {
            ++*examined;
            if (v == goal)
                throw Found{};
        }
    };
    struct Distance : boost::astar_heuristic<Graph, int> {
        const BoostGrid* grid;
        stPOINT goal;
        Distance(const BoostGrid* g, stPOINT to) : grid(g), goal(to) {}
        int operator()(Vertex v) const
        {
            const int x = static_cast<int>(v) % grid->m_width;
            const int y = static_cast<int>(v) / grid->m_width;
            return std::abs(x - goal.x) + std::abs(y - goal.y);
        }
    };

    Vertex vertex(int x, int y) const { return static_cast<Vertex>(x + m_width * y); }

    int m_width;
    int m_height;
    Graph m_graph;
    std::vector<Vertex> m_predecessor;
    std::vector<int> m_distance;
    std::vector<int> m_rank;
    int m_examined = 0;
};

int freeTiles(const CZQPathFinder& finder)
{
    int free = 0;
    for (uint8_t y = 0; y < finder.getHeight(); ++y)
        for (uint8_t x = 0; x < finder.getWidth(); ++x)
            free += finder.getTileState({x, y}) != CZQPathFinder::kBlocked ? 1 : 0;
    return free;
}

// Both searches over the same cafe in each iteration, timed apart, after checking that they
// agree on the step count of several routes (one unreachable). The graph is built once, outside
// the timing; the finder needs no build of its own beyond its grid.
void BM_PathVsBoost(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Cafe cafe;
    CZQPathFinder& finder = gridOf(cafe);
    BoostGrid boost(finder);
    const std::pair<stPOINT, stPOINT> routes[] = {
        {{40, 37}, {3, 3}},   // kitchen to the front, through the door
        {{3, 3}, {40, 37}},   // and back
        {{20, 20}, {21, 21}}, // between two tables
        {{1, 33}, {41, 31}},  // along the partition to the door and round
        {{3, 3}, {8, 8}},     // a table tile: no path
    };
    for (const auto& [from, to] : routes) {
        const auto ours = finder.PathFind(from, to, false, true);
        const int steps = ours.empty() ? -1 : static_cast<int>(ours.size());
        const int theirs = boost.find(from, to);
        if (steps != theirs) {
            const std::string why = "the finder and Boost disagree: " + std::to_string(steps) + " against " +
                                    std::to_string(theirs) + " steps";
            state.SkipWithError(why.c_str());
            return;
        }
    }
    const stPOINT start = routes[0].first;
    const stPOINT goal = routes[0].second;
    double oursTotal = 0;
    double boostTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto path = finder.PathFind(start, goal, false, true);
        const auto t1 = Clock::now();
        const int steps = boost.find(start, goal);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(path.data());
        benchmark::DoNotOptimize(steps);
        oursTotal += std::chrono::duration<double>(t1 - t0).count();
        boostTotal += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursTotal / n * 1e6;
    state.counters["boost_us"] = boostTotal / n * 1e6;
    state.counters["ours_vs_boost"] = oursTotal / boostTotal;
    // The tiles each search took up to step on from, and the free tiles of the cafe.
    state.counters["boost_examined"] = boost.examined();
    finder.PathFind(start, goal, false, true);
    state.counters["ours_examined"] = finder.lastSearchTiles();
    state.counters["free_tiles"] = freeTiles(finder);
}
BENCHMARK(BM_PathVsBoost);

} // namespace

BENCHMARK_MAIN();
