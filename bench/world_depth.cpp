// A depth re-sort of the world view's list of 500 map actors, all on screen (the worst case:
// only visible entries are ordered), with and without walkers that jumped to a random tile
// since the last sort (a harder case than a step to a neighbouring tile). BM_DepthRatios times the sort beside the scan it
// replaced (kept with the world tests) on the same lists in the same run, at 500 and 2,000
// actors: read the ratios, as the machine is noisy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "DepthReference.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "cafe/CafeApi.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr int kActors = 500;
constexpr int kWalkers = 200;  // pets and guests; the rest are objects of 1 to 3 tiles a side

struct World {
    VAZPanZoomLayer* view = nullptr;
    std::vector<engine::Node*> walkers;
    std::vector<engine::Point> walkerTiles;
};

World build(int actors = kActors)
{
    engine::Director::reset();
    World w;
    w.view = VAZPanZoomLayer::create();
    w.view->retain();
    w.view->setContentSize({VAZPanZoomLayer::kWorldWidth, VAZPanZoomLayer::kWorldHeight});
    w.view->setAnchorPoint({0.5f, 0.5f});
    w.view->setPosition(engine::Point{400, 240});
    // The object's record type travels in its tag here.
    cafeApi().CSNGCatInnerObj.getObjType.link([](engine::Node* n) { return n->getTag(); });
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> tile(0, 41), side(1, 3), spread(-300, 300);
    for (int i = 0; i < actors; ++i) {
        engine::Node* n = engine::Node::create();
        n->setContentSize({40, 40});
        n->setPosition(engine::Point{3000.0f + static_cast<float>(spread(rng)), 2000.0f + static_cast<float>(spread(rng)) / 2});
        const bool walker = i % 5 < 2;
        n->setTag(walker ? 0 : 11);
        w.view->addChild(n, 0);
        const engine::Point at{static_cast<float>(tile(rng)), static_cast<float>(tile(rng))};
        if (walker) {
            w.view->InsertZNode(n, at, {1, 1}, false, 0, i % 2 ? ZSortData::kPet : ZSortData::kGuest, false);
            w.walkers.push_back(n);
            w.walkerTiles.push_back(at);
        } else {
            const engine::Size size{static_cast<float>(side(rng)), static_cast<float>(side(rng))};
            w.view->InsertZNode(n, at, size, false, static_cast<uint8_t>(i % 3 == 0), ZSortData::kObject, false);
        }
    }
    w.view->ZOrderSorting(true);
    return w;
}

void tearDown(World& w)
{
    w.view->release();
    cafeApi().CSNGCatInnerObj.getObjType.unlink();
    engine::Director::reset();
}

void BM_DepthResort(benchmark::State& state)
{
    World w = build();
    for (auto _ : state) {
        w.view->ZOrderSorting(false);
        benchmark::DoNotOptimize(w.view->getDepthList().size());
    }
    state.counters["entries"] = static_cast<double>(w.view->getDepthList().size());
    tearDown(w);
}

void BM_DepthResortAfterSteps(benchmark::State& state)
{
    World w = build();
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> tile(0, 41);
    for (auto _ : state) {
        for (engine::Node* n : w.walkers)
            w.view->ReorderZNode(n, {static_cast<float>(tile(rng)), static_cast<float>(tile(rng))}, 0);
        w.view->ZOrderSorting(false);
        benchmark::DoNotOptimize(w.view->getDepthList().size());
    }
    tearDown(w);
}

// Each iteration moves the walkers (untimed; argument 2: 0 a jump to a random tile, 1 a step
// to a neighbouring one, as they walk), then sorts the same list twice, timed apart: the world
// view's sort, then the scan with its z orders applied. The scan comes second, so its z orders
// move no node (they are the same): the ratio errs in the scan's favour. The counters are the
// mean times and the ratio of their totals.
void BM_DepthRatios(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    World w = build(static_cast<int>(state.range(0)));
    const auto objType = [](engine::Node* n) { return n->getTag(); };
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> tile(0, 41), direction(0, 3);
    const bool steps = state.range(1) == 1;
    double grid = 0;
    double scan = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < w.walkers.size(); ++i) {
            engine::Point& at = w.walkerTiles[i];
            if (steps) {
                const int d = direction(rng);
                at.x = std::clamp(at.x + (d == 0 ? 1.0f : d == 1 ? -1.0f : 0.0f), 0.0f, 41.0f);
                at.y = std::clamp(at.y + (d == 2 ? 1.0f : d == 3 ? -1.0f : 0.0f), 0.0f, 41.0f);
            } else {
                at = {static_cast<float>(tile(rng)), static_cast<float>(tile(rng))};
            }
            w.view->ReorderZNode(w.walkers[i], at, 0);
        }
        const std::list<ZSortData> before = w.view->getDepthList();
        state.ResumeTiming();
        auto t0 = Clock::now();
        w.view->ZOrderSorting(false);
        auto t1 = Clock::now();
        worldtest::applyReferenceDepthSort(worldtest::referenceDepthSort(*w.view, before, false, objType));
        auto t2 = Clock::now();
        grid += std::chrono::duration<double>(t1 - t0).count();
        scan += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["grid_us"] = grid / n * 1e6;
    state.counters["scan_us"] = scan / n * 1e6;
    state.counters["grid_vs_scan"] = grid / scan;
    tearDown(w);
}

} // namespace

BENCHMARK(BM_DepthRatios)
    ->Args({500, 0})
    ->Args({2000, 0})
    ->Args({500, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DepthResort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DepthResortAfterSteps)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
