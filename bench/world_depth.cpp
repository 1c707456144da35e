// A depth re-sort of the world view's list of 500 map actors, all on screen (the worst case: the
// back-to-front insertion is quadratic in the visible entries), with and without walkers that
// stepped to a new tile since the last sort.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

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
};

World build()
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
    for (int i = 0; i < kActors; ++i) {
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

} // namespace

BENCHMARK(BM_DepthResort)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DepthResortAfterSteps)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
