// One frame of a furnished cafe against the engine's frame of 2,000 moving sprites, both stepped
// by the same director in the same run; the ratio is the figure to read, as the machine is noisy.
//
// The cafe is the stage of CafeStage.h: 400 interior objects and two trucks driving.
// The cafe frame runs every per-frame update and timed check these kinds schedule today, the
// world view's own update and the drawing of the whole scene; the server clock moves one second
// every 40 frames, as it does in the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "CafeStage.h"
#include "MovingSprites.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "net/CZQTimer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 0.025f;

// The engine's reference frame: 2,000 sprites that each run an endless move-and-fade action.
engine::Node* movingSprites(int count)
{
    engine::Node* root = engine::Node::create();
    bench::addMovingSprites(root, count);
    return root;
}

// Each iteration steps one cafe frame and one frame of the 2,000 sprites, timed apart; each
// scene is attached to the running scene only for its own frame. The counters are the mean
// times and the ratio of the totals (the iteration time also holds the untimed attaching).
void BM_CafeFrameVsEngineFrame(benchmark::State& state)
{
    engine::Director::reset();
    engine::Scene* scene = engine::Scene::create();
    auto& director = engine::Director::instance();
    director.runWithScene(scene);
    director.mainLoop(0);
    auto cafe = std::make_unique<bench::Cafe>();
    if (!cafe->ok) {
        state.SkipWithError("the cafe was not built");
        cafe.reset();
        engine::Director::reset();
        return;
    }
    engine::RefPtr<engine::Node> sprites(movingSprites(2000));
    const auto frameOf = [&](engine::Node* root) {
        scene->addChild(root);
        const auto t0 = Clock::now();
        director.mainLoop(kFrame);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        root->removeFromParentAndCleanup(false);
        return seconds;
    };
    double cafeTotal = 0;
    double spriteTotal = 0;
    long frames = 0;
    for (auto _ : state) {
        if (++frames % 40 == 0)
            ++CZQTimer::getShareLocalizaion()->ServerTime;
        cafeTotal += frameOf(cafe->view.get());
        spriteTotal += frameOf(sprites.get());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cafe_us"] = cafeTotal / n * 1e6;
    state.counters["sprites_us"] = spriteTotal / n * 1e6;
    state.counters["cafe_vs_sprites"] = cafeTotal / spriteTotal;
    state.counters["updating"] = cafe->updating;
    state.counters["expiry_ticks"] = cafe->expiryTicks;
    sprites.reset();
    cafe.reset();
    engine::Director::reset();
}
BENCHMARK(BM_CafeFrameVsEngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
