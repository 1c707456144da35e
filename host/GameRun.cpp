#include "GameRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/CZQDownLoadingLayer.h"
#include "app/JavaCalls.h"
#include "app/JniEntryPoints.h"
#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SceneDump.h"
#include "server/LocalGameServer.h"

namespace fs = std::filesystem;

namespace {

// A fresh writable folder per run, like a first start on a new device.
std::string makeWritableFolder()
{
    std::string pattern = (fs::temp_directory_path() / "cafe-host-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// A first start shows the language picker; the player keeps the preselected language and
// taps OK, as a player would, one second in.
constexpr int kPickerTapFrame = 40;

void tapLanguageOk()
{
    auto& director = engine::Director::instance();
    const engine::Size win = director.getWinSize();
    const engine::Point gl(win.width / 2, win.height / 2 + CZQDownLoadingLayer::kOkOffsetY);
    engine::TouchDispatcher::instance().tap(director.convertToUI(gl));
}

} // namespace

int runGame(const GameRunOptions& options)
{
    testserver::LocalGameServer server(options.answers);
    if (!server.start()) {
        std::fprintf(stderr, "cafe-host: the local game server did not start\n");
        return 1;
    }
    const std::string base = server.baseUrl();
    setenv("CAFE_SERVER_BASE", base.c_str(), 1);
    setenv("CAFE_CONFIG_URL", (base + "conf/check_config.html").c_str(), 1);
    setenv("CAFE_LOG_URL", (base + "_village/logging/upload_log.php").c_str(), 1);
    engine::logf("cafe-host: local game server at %s", base.c_str());

    const std::string writable = makeWritableFolder();
    if (writable.empty()) {
        std::fprintf(stderr, "cafe-host: no writable folder\n");
        return 1;
    }
    engine::FileUtils::instance().setWritablePath(writable);
    engine::FileUtils::instance().setSearchPaths({options.dataRoot});

    // The device as Android would report it.
    auto java = std::make_unique<engine::RecordingJavaSide>();
    java->setResult(kEngineHelperClass, "getLanguage", options.language);
    java->setResult(kEngineHelperClass, "getContry", std::string("US"));
    java->setResult(kEngineHelperClass, "getConnectivityStatus", 1);
    engine::RecordingJavaSide* recorder = java.get();
    auto previous = engine::setJavaSide(std::move(java));

    // The render surface exists: the glue creates the application object, which starts.
    onRenderSurfaceCreated(1280, 720);
    auto& director = engine::Director::instance();
    const auto dt = static_cast<float>(director.getAnimationInterval());
    for (int i = 0; i < options.frames; ++i) {
        if (i == kPickerTapFrame && engine::SettingsStore::instance().getString("InGameLanguage").empty()) {
            engine::logf("cafe-host: the language picker is up; tapping OK");
            tapLanguageOk();
        }
        if (director.isAnimating())
            director.mainLoop(dt);
    }

    engine::logf("cafe-host: %llu frames of %.3f s", static_cast<unsigned long long>(director.getTotalFrames()), dt);
    for (const auto& r : server.requests())
        engine::logf("cafe-host: server got %s %s", r.method.c_str(), r.path.c_str());
    std::map<std::string, int> javaCalls;
    for (const auto& c : recorder->calls())
        ++javaCalls[c.method.name];
    for (const auto& [name, count] : javaCalls)
        engine::logf("cafe-host: Java side called %s x%d", name.c_str(), count);
    engine::logf("cafe-host: stored language \"%s\"",
                 engine::SettingsStore::instance().getString("InGameLanguage").c_str());
    if (options.dump)
        std::fputs(engine::SceneDump::running().c_str(), stdout);

    director.end();
    resetEntryPointState();
    engine::setJavaSide(std::move(previous));
    std::error_code ec;
    fs::remove_all(writable, ec);
    return 0;
}
