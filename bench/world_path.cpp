// A walker's path search across the largest cafe (42 x 42 tiles) furnished like a busy cafe:
// rows of 2 x 2 tables with a chair on each side, a counter line, machines along the back wall,
// a partition with one door, and rugs that never block. Also the grid rebuild from those objects.
// BM_PathRatios times the finder beside the multimap search it replaced (kept with the world
// tests) in the same run: the ratio is the figure to read, as the machine is noisy.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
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

void BM_PathAcrossTheCafe(benchmark::State& state)
{
    Cafe cafe;
    CZQPathFinder& finder = *CZQPathFinder::getInstance();
    finder.clear();
    finder.SetMapData(cafe.objects, 42, 42, 64, 32);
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
    CZQPathFinder& finder = *CZQPathFinder::getInstance();
    finder.clear();
    finder.SetMapData(cafe.objects, 42, 42, 64, 32);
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
    CZQPathFinder& finder = *CZQPathFinder::getInstance();
    finder.clear();
    finder.SetMapData(cafe.objects, 42, 42, 64, 32);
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

} // namespace

BENCHMARK_MAIN();
