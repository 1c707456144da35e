// Time per touch (down and up) routed by the window controller through 150 top-level windows,
// the touch landing on the bottom one so every window is offered it.
#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQWndControler.h"

namespace {

void BM_RouteTouchThrough150Windows(benchmark::State& state)
{
    engine::Director::reset();
    engine::TouchDispatcher::instance().reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    auto* ctrl = new CZQWndControler();
    if (!ctrl->init()) {
        delete ctrl;
        state.SkipWithError("controller init failed");
        return;
    }
    scene->addChild(ctrl, 1);
    constexpr int kWindows = 150;
    for (int i = 0; i < kWindows; ++i) {
        auto* w = new CZQBaseSpriteWnd();
        stWndInfo info;
        // Each window a 100 x 100 box; only the first covers the touch point.
        info.PosX = i == 0 ? 0.0f : 300.0f + static_cast<float>(i % 5);
        info.PosY = 480;
        info.RectW = 100;
        info.RectH = 100;
        info.Index = 1000 + i;
        w->CreateWnd(nullptr, info);
        ctrl->addChild(w, 0);
        w->release();
    }
    engine::Director::instance().mainLoop(0.025f);
    const engine::Point view{50, 50};
    for (auto _ : state) {
        engine::TouchDispatcher::instance().handleTouchesBegan({1}, {view});
        engine::TouchDispatcher::instance().handleTouchesEnded({1}, {view});
        benchmark::DoNotOptimize(ctrl->getUITouch());
    }
    ctrl->removeFromParentAndCleanup(true);
    engine::Director::reset();
    engine::TouchDispatcher::instance().reset();
}
BENCHMARK(BM_RouteTouchThrough150Windows);

} // namespace
BENCHMARK_MAIN();
