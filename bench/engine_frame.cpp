// One engine frame (scheduler, actions, visit into the draw list, pool drain) with N sprites
// that each run an endless move-and-fade action.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

void buildScene(int count)
{
    using namespace engine;
    Director::reset();
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    Texture2D* texture = TextureCache::instance().addTexture("bench:white", 32, 32);
    for (int i = 0; i < count; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(static_cast<float>(i % 80) * 10.0f, static_cast<float>(i / 80) * 10.0f);
        s->setZOrder(i % 7);
        auto* move = MoveBy::create(0.5f + static_cast<float>(i % 5) * 0.1f, Point{20, 10});
        auto* there = Spawn::create(move, FadeTo::create(0.5f, 128));
        auto* back = Spawn::create(move->reverse(), FadeTo::create(0.5f, 255));
        s->runAction(RepeatForever::create(Sequence::create(there, back)));
        scene->addChild(s);
    }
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
