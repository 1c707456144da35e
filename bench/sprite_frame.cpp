// One frame (director mainLoop) of 1,000 animated sprites built the way the game builds them:
// a grid sprite script of eight frames with per-frame delays, read by name, placed in the scene
// and started as an endless animation. Half of the sprites sit on a world view, some of them
// off screen, so the culling test runs too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
    engine::Director::reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Node* world = engine::Node::create();
    scene->addChild(world);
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
        (i % 2 ? world : static_cast<engine::Node*>(scene))->addChild(sprite);
        sprite->setPosition(static_cast<float>(i % 40) * 30.0f, static_cast<float>(i / 40) * 20.0f);
        sprite->StartAnimation();
    }
    auto& director = engine::Director::instance();
    director.mainLoop(0.025f);
    for (auto _ : state) {
        director.mainLoop(0.025f);
        benchmark::DoNotOptimize(director.getRenderer().commands().data());
    }
    state.counters["draws"] = static_cast<double>(director.getRenderer().commands().size());
    worldApi().VAZPanZoomLayer.current.unlink();
    engine::Director::reset();
    std::error_code ec;
    fs::remove_all(root, ec);
}

} // namespace

BENCHMARK(BM_AnimatedSpritesFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
