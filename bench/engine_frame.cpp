// One engine frame (scheduler, actions, visit into the draw list, pool drain) with N sprites
// that each run an endless move-and-fade action.
#include <benchmark/benchmark.h>

#include "MovingSprites.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

void buildScene(int count)
{
    using namespace engine;
    Director::reset();
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    bench::addMovingSprites(scene, count);
    Director::instance().mainLoop(0.025f);
}

void BM_Frame(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    buildScene(count);
    auto& director = engine::Director::instance();
    for (auto _ : state) {
        director.mainLoop(0.025f);
        benchmark::DoNotOptimize(director.getRenderer().commands().data());
    }
    state.counters["draws"] = static_cast<double>(director.getRenderer().commands().size());
    engine::Director::reset();
}

} // namespace

BENCHMARK(BM_Frame)->Arg(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
