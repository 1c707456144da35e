// cafe-host: plays the part of the Android glue on a desktop, headless, stepping frames at the
// animation interval in virtual time. By default it runs the game's own start-up against the
// local game server started in-process with the sample answers and prints its timeline;
// --demo runs the engine demo; --links lists the calls that are still unlinked.
#include <cstdio>
#include <string>

#include "DemoScene.h"
#include "GameRun.h"
#include "HostCommandLine.h"
#include "LinkReport.h"
#include "app/SubsystemWiring.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/SceneDump.h"

int main(int argc, char** argv)
{
    HostCommandLine line;
    if (!line.parse(argc, argv)) {
        std::fprintf(stderr, "cafe-host: %s\n(cafe-host --help lists the options)\n", line.error().c_str());
        return static_cast<int>(HostExit::BadUsage);
    }
    if (line.help()) {
        std::fputs(HostCommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (line.links()) {
        wireSubsystems();
        std::fputs(unlinkedCallsReport(subsystemTables()).c_str(), stdout);
        return 0;
    }
    if (!line.demo()) {
        GameRun run(line.options());
        const HostExit code = run.run();
        std::fflush(stdout);
        return static_cast<int>(code);
    }

    const GameRunOptions& opts = line.options();
    engine::setLogSink([](std::string_view text) { std::printf("%.*s\n", static_cast<int>(text.size()), text.data()); });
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
        std::fputs(engine::SceneDump::running(true).c_str(), stdout);
    director.end();
    scene->release();
    return 0;
}
