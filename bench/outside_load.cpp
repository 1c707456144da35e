// The outside grounds of a full map layer, loaded as the loading chain loads them, each loading
// step timed against the 25 ms frame:
// - the manager made: the obstacle layout of 127 columns with 320 obstacles and its clearing
//   table read (BM_LayoutRead);
// - the list of 300 outside objects read and built one record per loading step
//   (BM_ListOnePerStep: the worst step is the figure);
// - the obstacles made in the one step that makes them all: the presence text of 320 characters
//   asked of the local game server on the blocking road and read, then every obstacle still
//   present built (BM_ObstaclesStep).
// The sample data gives the rows, categories and sprites; the layout and clearing tables of the
// bench lie in a folder searched first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LoadingSteps.h"
#include "app/SubsystemWiring.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "HostDefaults.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/RecordingJavaSide.h"
#include "net/CZQConfig.h"
#include "net/JavaCalls.h"
#include "net/CZQTimer.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/OutsideLayers.h"
#include "server/LocalGameServer.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned kClock = 1700000000;
constexpr int kObstacles = 320;
constexpr int kObjects = 300;
constexpr int kColumns = 127;
constexpr int kRows = 48;

void writeFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string enciphered(const std::string& plain)
{
    auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

// Obstacle n (1 to 320) on row 1 + (n - 1) / 8 and every 16th column: the whole outside grid
// holds them, cell values in file order.
std::string layout()
{
    std::string csv = "Row";
    for (int j = 1; j <= kColumns; ++j)
        csv += "," + std::to_string(j);
    csv += "\n";
    for (int r = 1; r <= kRows; ++r) {
        csv += std::to_string(r);
        for (int j = 1; j <= kColumns; ++j) {
            const int n = (r - 1) * 8 + (j - 1) / 16 + 1;
            const bool cell = (j - 1) % 16 == 0 && n <= kObstacles;
            csv += "," + std::to_string(cell ? n : 0);
        }
        csv += "\n";
    }
    return csv;
}

// Obstacle a is a tree, rock or pond by turns, cleared with tool a % 4.
std::string clearingTable()
{
    static const int subtypes[] = {3, 4, 9, 10, 1, 13};
    std::string csv = "Index,HuddleObjSubType,ToolSubType,NeedToolAmount\n";
    for (int a = 1; a <= kObstacles; ++a)
        csv += std::to_string(a) + "," + std::to_string(subtypes[a % 6]) + "," + std::to_string(a % 4) + ",1\n";
    return csv;
}

// Every tenth obstacle was cleared.
std::string presence()
{
    std::string objs(kObstacles, '0');
    for (int i = 9; i < kObstacles; i += 10)
        objs[static_cast<std::size_t>(i)] = '1';
    return "<RSLT Result=\"1\" timestamp=\"1700000000\"><ClearingInfo OBJS=\"" + objs + "\"/></RSLT>";
}

// 300 windmills, upgrade buildings and signs over the outside grid, built.
std::string objectList()
{
    static const int kinds[][2] = {{63, 1}, {67, 1}, {61, 31}};
    std::string list = "<RSLT Result=\"1\" timestamp=\"1700000000\"><ObjectMgr>";
    for (int i = 0; i < kObjects; ++i) {
        const int x = -67 + (i % 16) * 3;
        const int y = -49 + (i / 16) * 6;
        list += "<ObjectInfo OID=\"" + std::to_string(5000 + i) + "\" X=\"" + std::to_string(x) + "\" Y=\"" +
                std::to_string(y) + "\" T=\"" + std::to_string(kinds[i % 3][0]) + "\" ST=\"" +
                std::to_string(kinds[i % 3][1]) + "\" F=\"0\" M=\"" + std::to_string(i % 2) +
                "\" SL=\"0\" CT=\"1699000000\" DV=\"0\" BC=\"1\"/>";
    }
    return list + "</ObjectMgr></RSLT>";
}

struct Ground {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "cafe_outside_bench";
    engine::RefPtr<CZQLoadingSpriteMemMgr> sprites;
    std::unique_ptr<CZQObjectData> table;
    std::unique_ptr<CZQObjectInfo> categories;
    std::unique_ptr<testserver::LocalGameServer> server;
    std::unique_ptr<engine::JavaSide> previousJava;
    bool ok = false;

    Ground()
    {
        writeFile(dir / "Data/DummyObject.csv", layout());
        writeFile(dir / "Data/ClearingObject.csv", enciphered(clearingTable()));
        engine::FileUtils::instance().addSearchPath(HostDefaults::dataRoot(), true);
        engine::FileUtils::instance().addSearchPath(dir.string(), true);
        // A fresh cache and registry: the packs are read again into this run's registry.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        sprites = engine::RefPtr<CZQLoadingSpriteMemMgr>(new CZQLoadingSpriteMemMgr());
        sprites->release();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Object.Pack", true);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", true);
        table = std::make_unique<CZQObjectData>();
        categories = std::make_unique<CZQObjectInfo>();
        if (!table->Create("Data/ObjectData.csv") || !categories->Create("Data/Object.xml"))
            return;
        server = std::make_unique<testserver::LocalGameServer>(testserver::LocalGameServer::defaultAnswerFolder());
        if (!server->start())
            return;
        server->setClock(kClock);
        server->setAnswer("outcafe_objs/get_clearing_objs", presence());
        // A network to send over.
        auto java = std::make_unique<engine::RecordingJavaSide>();
        java->setResult(kEngineHelperClass, "getConnectivityStatus", 1);
        previousJava = engine::setJavaSide(std::move(java));
        setenv("CAFE_SERVER_BASE", server->baseUrl().c_str(), 1);
        CZQConfig::instance().resetToInitial();
        CZQConfig::instance().DownLoadConfig();
        CZQTimer::getShareLocalizaion()->ServerTime = kClock;
        wireSubsystems();
        ok = true;
    }
    ~Ground()
    {
        engine::AutoreleasePool::instance().drain();
        unwireSubsystems();
        if (server)
            server->stop();
        unsetenv("CAFE_SERVER_BASE");
        if (previousJava)
            engine::setJavaSide(std::move(previousJava));
        categories.reset();
        table.reset();
        std::filesystem::remove_all(dir);
    }
};

// One map layer with its outside manager; the manager's making reads the layout tables.
struct Layer {
    std::unique_ptr<CSNGBaseMapMgr> map;
    CSNGCatOutObjMgr* outside = nullptr;

    Layer()
    {
        CZQPathFinder::getInstance()->clear();
        map = std::make_unique<CSNGBaseMapMgr>(0);
        engine::RefPtr<CBaseMapInfo> info(new CBaseMapInfo());
        info->release();
        if (!map->CreateMapLayer(info.get()))
            return;
        CSNGBaseMapMgr::setShown(map.get());
        outside = outside_layers::of(map->getMapLayer(0), true);
    }
    ~Layer()
    {
        outside_layers::drop(map->getMapLayer(0));
        CSNGBaseMapMgr::setShown(nullptr);
        map.reset();
        engine::AutoreleasePool::instance().drain();
    }
};

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void BM_LayoutRead(benchmark::State& state)
{
    Ground ground;
    if (!ground.ok) {
        state.SkipWithError("the ground was not made");
        return;
    }
    double total = 0;
    std::size_t entries = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Layer layer;
        total += seconds(t0);
        state.PauseTiming();
        entries = layer.outside ? layer.outside->getDummyEntries().size() : 0;
        state.ResumeTiming();
    }
    if (entries != kObstacles)
        state.SkipWithError("the layout did not give every obstacle");
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["step_ms"] = mean * 1e3;
    state.counters["step_vs_frame"] = mean / 0.025;
}
BENCHMARK(BM_LayoutRead)->Unit(benchmark::kMillisecond);

void BM_ListOnePerStep(benchmark::State& state)
{
    Ground ground;
    if (!ground.ok) {
        state.SkipWithError("the ground was not made");
        return;
    }
    const std::string list = objectList();
    bench::LoadingSteps steps;
    std::size_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto layer = std::make_unique<Layer>();
        if (!layer->outside) {
            state.SkipWithError("no outside manager");
            return;
        }
        state.ResumeTiming();
        layer->outside->ReadSeverScriptInfo(list.c_str());
        steps.timeAll([&] { return layer->outside->CreateLoadingObject(); });
        state.PauseTiming();
        built = layer->outside->getObjects().size();
        layer.reset();
        state.ResumeTiming();
    }
    if (built != kObjects)
        state.SkipWithError(("not every record became an object: " + std::to_string(built)).c_str());
    state.counters["objects"] = static_cast<double>(built);
    steps.reportMicroseconds(state);
}
BENCHMARK(BM_ListOnePerStep)->Unit(benchmark::kMillisecond);

void BM_ObstaclesStep(benchmark::State& state)
{
    Ground ground;
    if (!ground.ok) {
        state.SkipWithError("the ground was not made");
        return;
    }
    bench::LoadingSteps steps;
    std::size_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto layer = std::make_unique<Layer>();
        if (!layer->outside) {
            state.SkipWithError("no outside manager");
            return;
        }
        state.ResumeTiming();
        steps.time([&] {
            layer->outside->Create_OutMap_Dummy();
            return true;
        });
        state.PauseTiming();
        built = layer->outside->getObjects().size();
        layer.reset();
        state.ResumeTiming();
    }
    const int present = kObstacles - kObstacles / 10;
    if (built != static_cast<std::size_t>(present))
        state.SkipWithError(("not every present obstacle was built: " + std::to_string(built)).c_str());
    state.counters["obstacles"] = static_cast<double>(built);
    state.counters["step_ms"] = steps.mean() * 1e3;
    state.counters["worst_step_ms"] = steps.worst * 1e3;
    state.counters["step_vs_frame"] = steps.mean() / bench::LoadingSteps::kFrame;
}
BENCHMARK(BM_ObstaclesStep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
