// One frame (director mainLoop) of 1,000 animated sprites built the way the game builds them:
// a grid sprite script of eight frames with per-frame delays, read by name, placed in the scene
// and started as an endless animation. Half of the sprites sit on a world view, some of them
// off screen, so the culling test runs too. The engine's reference frame of 1,000 moving sprites
// is stepped by the same director in the same run: `animated_vs_engine` is the figure to read
// (target: at most 1.3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SceneFrames.h"
#include "data/CZQBaseSprite.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngFile.h"
#include "world/WorldApi.h"

namespace {

namespace fs = std::filesystem;

fs::path writeData()
{
    std::string pattern = (fs::temp_directory_path() / "cafe-bench-spr-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    fs::path root = pattern;
    fs::create_directories(root / "Data/img");
    engine::png::writePlain((root / "Data/img/walk.png").string(), 128, 64, {255, 255, 255, 255});
    std::ofstream spr(root / "walk.spr");
    spr << "<Sprite><Info MakeType=\"1\" SpriteName=\"Data/img/walk.png\" WidthCount=\"4\" TotalCount=\"8\" "
           "FrameWidth=\"32\" FrameHeight=\"32\" AnchorType=\"5\" AniRepeat=\"1\"/></Sprite><Frames>";
    for (int i = 0; i < 8; ++i)
        spr << "<F FrameNo=\"" << i << "\" FrameDelay=\"0." << (i % 3 + 1) << "\" ScaleX=\"1\" ScaleY=\"1\" Alpha=\""
            << i * 10 << "\"><CrashRectInfo Left=\"0\" Top=\"0\" Width=\"32\" Height=\"32\" Type=\"1\"/></F>";
    spr << "</Frames>";
    return root;
}

void BM_AnimatedSpritesFrame(benchmark::State& state)
{
    const fs::path root = writeData();
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({root.string()});
    bench::SceneFrames frames;
    // The animated sprites hang under one node, so that they and the reference take turns.
    engine::RefPtr<engine::Node> animated(engine::Node::create());
    engine::Node* world = engine::Node::create();
    animated->addChild(world);
    worldApi().VAZPanZoomLayer.current.link([world] { return world; });

    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto* sprite = new CZQBaseSprite(false);
        if (!sprite->AddSpriteScriptInfo("walk.spr")) {
            state.SkipWithError("walk.spr did not build");
            sprite->release();
            return;
        }
        // Every other sprite on the world view, spread past the screen's right edge.
        (i % 2 ? world : animated.get())->addChild(sprite);
        sprite->setPosition(static_cast<float>(i % 40) * 30.0f, static_cast<float>(i / 40) * 20.0f);
        sprite->StartAnimation();
    }
    auto& director = engine::Director::instance();
    frames.frameOf(animated.get(), [] {});
    double animatedTotal = 0;
    double engineTotal = 0;
    std::size_t draws = 0;
    for (auto _ : state) {
        animatedTotal += frames.frameOf(animated.get(), [] {});
        draws = director.getRenderer().commands().size();
        engineTotal += frames.spriteFrame();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(draws);
    state.counters["animated_us"] = animatedTotal / n * 1e6;
    state.counters["engine_us"] = engineTotal / n * 1e6;
    state.counters["animated_vs_engine"] = animatedTotal / engineTotal;
    worldApi().VAZPanZoomLayer.current.unlink();
    animated.reset();
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace

BENCHMARK(BM_AnimatedSpritesFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
