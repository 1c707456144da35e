// The central answer check of a typical answer, and one asynchronous round trip to the local
// game server (send, network thread, one frame's dispatch, callback, check).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <rapidxml/rapidxml.hpp>

#include "net/CZQConfig.h"
#include "net/JavaCalls.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/RecordingJavaSide.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "server/LocalGameServer.h"

namespace {

// Times the answer check alone, the check against a bare parse of the same text, and a full
// request to a local server. The first two feed one synthetic answer to checkAnswerText, which
// CheckOnly makes public with its using-declaration. The round trip swaps in process-wide state
// (server address, Java side, running scene), sends one request per iteration and steps the
// director until Receiver has counted the answer.
class CheckOnly : public CurlApi {
public:
    using CurlApi::checkAnswerText;
};

// About 20 KB: the common header nodes and a list of a feature's own records.
std::string typicalAnswer()
{
    std::string text = R"(<RSLT Result="1" timestamp="1700000000" estamp="0">)";
    text += R"(<DailyAttention CafeId="7" CheckCount="3" CheckStatus="1"/>)";
    text += R"(<RareItem T="3" ST="4" F="5"/>)";
    int i = 0;
    // The size is tested before each append, so the text ends past 20480 bytes by less than one
    // record, plus the closing tag.
    while (text.size() < 20 * 1024) {
        text += "<OBJ ID=\"" + std::to_string(100000 + i) +
                "\" T=\"2\" ST=\"14\" F=\"3\" X=\"12.5\" Y=\"7.25\" M=\"0\" CT=\"1699999000\" ET=\"1700003600\"/>";
        ++i;
    }
    text += "</RSLT>";
    return text;
}

void BM_CentralCheck20KB(benchmark::State& state)
{
    const std::string answer = typicalAnswer();
    CheckOnly api;
    for (auto _ : state) {
        bool ok = api.checkAnswerText(answer);
        benchmark::DoNotOptimize(ok);
    }
    // Iterations times text length lets the library report bytes per second beside the time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(answer.size()));
}
BENCHMARK(BM_CentralCheck20KB);

// The check beside a bare RapidXML parse of the same bytes (copied first, as the check's own parse
// needs a writable text), timed apart in each iteration; the counter is the ratio of the totals.
void BM_CentralCheckVsRapidXml(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string answer = typicalAnswer();
    CheckOnly api;
    double check = 0;
    double bare = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bool ok = api.checkAnswerText(answer);
        benchmark::DoNotOptimize(ok);
        const auto t1 = Clock::now();
        {
            // The parse writes terminators into its buffer, so each iteration needs a fresh copy,
            // and the cost of copying counts towards the bare time. The document points into the
            // copy, which is declared first and so outlives it.
            std::string copy = answer;
            rapidxml::xml_document<char> doc;
            doc.parse<0>(copy.data());
            benchmark::DoNotOptimize(doc.first_node());
        }
        // Read after the block closes, so freeing the document and the copy is timed too.
        const auto t2 = Clock::now();
        check += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    // Seconds per iteration in microseconds: 0.05 s over 1000 iterations gives 50.
    state.counters["check_us"] = check / n * 1e6;
    state.counters["rapidxml_us"] = bare / n * 1e6;
    state.counters["check_vs_rapidxml"] = check / bare;
}
BENCHMARK(BM_CentralCheckVsRapidXml);

class Receiver : public engine::Node {
public:
    static Receiver* create() { return engine::create<Receiver>(); }
    bool init() override { return true; }
    void recive(AsyncHttpClient*, AsyncHttpResponse* response)
    {
        CurlApi api;
        // The verdict is stored before the count goes up, because the waiting loop takes a changed
        // count as the sign that ok can be read.
        ok = api.handleCurlData2(response);
        ++answers;
    }
    int answers = 0;
    bool ok = false;
};

void BM_AsyncRoundTrip(benchmark::State& state)
{
    testserver::LocalGameServer server;
    if (!server.start()) {
        state.SkipWithError("local server did not start");
        return;
    }
    server.setAnswer("cafe/ping", R"(<RSLT Result="1" timestamp="{{timestamp}}"> </RSLT>)");
    // The final 1 makes setenv replace a value already present.
    setenv("CAFE_SERVER_BASE", server.baseUrl().c_str(), 1);
    CZQConfig::instance().DownLoadConfig();
    auto java = std::make_unique<engine::RecordingJavaSide>();
    java->setResult(kEngineHelperClass, "getConnectivityStatus", 1);
    auto previous = engine::setJavaSide(std::move(java));
    engine::Director::instance().runWithScene(engine::Scene::create());
    Receiver* receiver = Receiver::create();
    // This reference is held across all iterations and given back after the loop.
    receiver->retain();

    for (auto _ : state) {
        const int before = receiver->answers;
        AsyncHttpRequest* request = CurlApi::makeGameRequest("cafe", "ping", RequestParams(7L), receiver,
                                                             httpresponse_selector(&Receiver::recive), "Bench::recive");
        AsyncHttpClient::getInstance()->send(request);
        request->release();
        // Bounds the wait at five seconds, so a lost answer can't spin the loop forever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (receiver->answers == before && std::chrono::steady_clock::now() < deadline)
            engine::Director::instance().mainLoop(0.025f);
        if (!receiver->ok) {
            state.SkipWithError("answer not accepted");
            // Leaves the loop rather than the function, so that the teardown below still runs.
            break;
        }
    }

    // The client goes before the receiver that its requests name as their target.
    AsyncHttpClient::destroyInstance();
    receiver->release();
    engine::Director::reset();
    engine::setJavaSide(std::move(previous));
    server.stop();
}
BENCHMARK(BM_AsyncRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
