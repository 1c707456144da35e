// A whole device-account login against the in-process local server with the sample answers:
// the login request and every load after it, on the blocking road. Besides the wall time per
// login it reports how much of it is spent outside the transfers: the same requests are replayed
// as bare libcurl transfers, and the difference is the client's own work (building requests, the
// central check, the readers, the player record, the kept texts). It also counts the TCP
// connections the server accepted over the whole run: the blocking road keeps one alive.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "net/JavaCalls.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "net/CurlApi.h"
#include "net/CurlTransfer.h"
#include "server/LocalGameServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The requests of one login as they went out, to replay them without the client around them.
struct SentRequest {
    std::string url;
    std::string body;
};

// `pool` null: every transfer on a connection of its own, as the blocking road used to do.
double replaySeconds(const std::vector<SentRequest>& sent, CurlConnectionPool* pool)
{
    const auto begin = Clock::now();
    for (const SentRequest& r : sent) {
        CurlTransfer t(pool);
        curl_easy_setopt(t.handle(), CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(t.handle(), CURLOPT_POSTFIELDS, r.body.c_str());
        curl_easy_setopt(t.handle(), CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
        curl_easy_setopt(t.handle(), CURLOPT_ACCEPT_ENCODING, "gzip,deflate");
        t.collectBody();
        t.perform();
        benchmark::DoNotOptimize(t.body().data());
    }
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

void BM_DeviceLogin(benchmark::State& state)
{
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "cafe-bench-login";
    std::filesystem::create_directories(writable);
    engine::FileUtils::instance().setWritablePath(writable.string() + "/");
    engine::SettingsStore::instance().reload();
    engine::ProtectedStore::instance().reload();

    testserver::LocalGameServer server(testserver::LocalGameServer::defaultAnswerFolder());
    if (!server.start()) {
        state.SkipWithError("local server did not start");
        return;
    }
    setenv("CAFE_SERVER_BASE", server.baseUrl().c_str(), 1);
    CZQConfig::instance().resetToInitial();
    CZQConfig::instance().DownLoadConfig();
    auto java = std::make_unique<engine::RecordingJavaSide>();
    java->setResult(kEngineHelperClass, "getConnectivityStatus", 1);
    auto previous = engine::setJavaSide(std::move(java));
    engine::LogSink previousLog = engine::setLogSink([](std::string_view) {});
    engine::Director::instance().runWithScene(engine::Scene::create());
    CZQGameLayer* layer = CZQGameLayer::create();
    layer->retain();
    engine::Director::instance().getRunningScene()->addChild(layer);
    auto* start = new CZQHudLoginBtnWnd();
    start->CreateWnd(nullptr, static_cast<const char*>(nullptr));
    layer->addChild(start);
    start->release();

    auto loginOnce = [&] {
        CurlApi::LoginKeyInit();
        const bool ok = start->Login("111");
        // Only the login is measured: the loading chain's hand-over step is not run.
        start->unschedule(engine::schedule_selector(&CZQHudLoginBtnWnd::initGameLayer));
        return ok;
    };

    // One login to learn its requests.
    server.clearRequests();
    if (!loginOnce()) {
        state.SkipWithError("login did not reach the hand-over");
        return;
    }
    std::vector<SentRequest> sent;
    for (const auto& r : server.requests())
        if (!r.key.empty() && r.key != testserver::kLogUploadKey)
            sent.push_back({server.baseUrl() + r.key + ".php", r.body});
    const std::size_t connectionsOfFirstLogin = server.connectionsAccepted();
    constexpr int kReplays = 20;
    double transfers = 0;
    double freshTransfers = 0;
    {
        CurlConnectionPool pool;
        for (int i = 0; i < kReplays; ++i) {
            transfers += replaySeconds(sent, &pool);
            freshTransfers += replaySeconds(sent, nullptr);
        }
    }
    transfers /= kReplays;
    freshTransfers /= kReplays;
    const std::size_t connectionsBeforeLogins = server.connectionsAccepted();

    double total = 0;
    int64_t logins = 0;
    for (auto _ : state) {
        server.clearRequests();
        const auto begin = Clock::now();
        const bool ok = loginOnce();
        total += std::chrono::duration<double>(Clock::now() - begin).count();
        ++logins;
        if (!ok) {
            state.SkipWithError("login did not reach the hand-over");
            break;
        }
    }
    if (logins > 0) {
        const double perLogin = total / static_cast<double>(logins);
        state.counters["requests"] = static_cast<double>(sent.size());
        state.counters["transfers_us"] = transfers * 1e6;
        state.counters["fresh_connection_transfers_us"] = freshTransfers * 1e6;
        state.counters["outside_share"] = perLogin > 0 ? 1.0 - transfers / perLogin : 0.0;
        // The configuration page and the first login, from a client with no connection yet.
        state.counters["connections_first_login"] = static_cast<double>(connectionsOfFirstLogin);
        state.counters["connections_per_login"] =
            static_cast<double>(server.connectionsAccepted() - connectionsBeforeLogins) / static_cast<double>(logins);
    }

    layer->removeFromParentAndCleanup(true);
    layer->release();
    engine::Director::reset();
    engine::setLogSink(std::move(previousLog));
    engine::setJavaSide(std::move(previous));
    server.stop();
    unsetenv("CAFE_SERVER_BASE");
}
BENCHMARK(BM_DeviceLogin)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
