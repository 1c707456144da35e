// cafe-host: plays the part of the Android glue on a desktop, headless, stepping frames at the
// animation interval in virtual time. By default it runs the game's own start-up against the
// local game server started in-process with the sample answers; --demo runs the engine demo.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DemoScene.h"
#include "GameRun.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/SceneDump.h"

namespace {

struct Options {
    int frames = 400;
    bool dump = true;
    bool demo = false;
    std::string language = "en";
};

void usage()
{
    std::puts("usage: cafe-host [--frames N] [--no-dump] [--language CODE] [--demo]\n"
              "  --frames N       frames to run at the animation interval (default 400)\n"
              "  --no-dump        do not print the scene dump of the last frame\n"
              "  --language CODE  the device language the Java side reports (default en)\n"
              "  --demo           run the engine demo scene instead of the game");
}

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
            o.frames = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--no-dump")) {
            o.dump = false;
        } else if (!std::strcmp(argv[i], "--demo")) {
            o.demo = true;
        } else if (!std::strcmp(argv[i], "--language") && i + 1 < argc) {
            o.language = argv[++i];
        } else {
            usage();
            return false;
        }
    }
    return o.frames >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options opts;
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        usage();
        return 0;
    }
    if (!parse(argc, argv, opts))
        return 2;
    engine::setLogSink([](std::string_view line) { std::printf("%.*s\n", static_cast<int>(line.size()), line.data()); });
    if (!opts.demo) {
        GameRunOptions game;
        game.frames = opts.frames;
        game.dump = opts.dump;
        game.language = opts.language;
        game.dataRoot = CAFE_HOST_DATA_ROOT;
        game.answers = CAFE_HOST_ANSWERS;
        return runGame(game);
    }

    auto& director = engine::Director::instance();
    director.setFrameSize({1280, 720});
    director.setDesignResolutionSize(800, 480, engine::ResolutionPolicy::NoBorder);
    director.setAnimationInterval(0.025);
    DemoScene* scene = DemoScene::create();
    scene->retain();
    director.runWithScene(scene);

    const auto dt = static_cast<float>(director.getAnimationInterval());
    for (int i = 0; i < opts.frames; ++i)
        director.mainLoop(dt);

    engine::logf("cafe-host: %llu frames of %.3f s (%.1f s of game time)",
                 static_cast<unsigned long long>(director.getTotalFrames()), dt, opts.frames * dt);
    engine::logf("cafe-host: %d clock ticks, %d pet hops finished, %zu draw commands in the last frame",
                 scene->secondsTicked(), scene->bouncesFinished(), director.getRenderer().commands().size());
    if (opts.dump)
        std::fputs(engine::SceneDump::running().c_str(), stdout);
    director.end();
    scene->release();
    return 0;
}
