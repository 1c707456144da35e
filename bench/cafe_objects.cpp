// The interior objects of the largest cafe (42 x 42 tiles): 60 tables of 2 x 2 tiles with a chair
// in front and behind each (120 chairs), 300 other objects of one tile along the right side, and a
// door at the front.
// - The full re-check of which chairs and tables guests can use: BM_SeatingRatios times it beside
//   the path searches from the door that it has to make (the same searches, in the same order, on
//   the same grid): the ratio is the figure to read, as the machine is noisy.
// - The load: 500 such records as an object list answer (19 more of the others), read and then
//   built one record per loading step, as the loading chain does; the worst step is the figure,
//   against the 25 ms frame.
// - The minimap tick: what the minimap window asks every 0.3 s of its ten entries, linked to
//   objects of that cafe; `tick_us` beside `list_copy_us`, one copy of the object list, which
//   each look-up of an entry's building used to make.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CafeMap.h"
#include "LoadingSteps.h"
#include "app/SubsystemWiring.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeLayers.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQMiniMapAdmin.h"
#include "world/CZQPathFinder.h"
#include "world/WorldApi.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTable = 10;
constexpr int kChair = 11;
constexpr int kDoor = 14;
constexpr int kOther = 3;

void writeEnciphered(const std::filesystem::path& file, const std::string& plain)
{
    auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(packed->data()), static_cast<std::streamsize>(packed->size()));
}

// One object-table row of a type whose w x h footprint blocks every tile.
std::string csvRow(int type, int w, int h)
{
    std::vector<std::string> cells(56, "0");
    cells[0] = "Bench" + std::to_string(type);
    cells[1] = std::to_string(type);
    cells[2] = "1";
    cells[5] = "-1";
    cells[6] = "1";
    cells[20] = "row_" + std::to_string(type);
    cells[21] = "-1";
    cells[24] = "-1";
    cells[26] = std::to_string(w);
    cells[27] = std::to_string(h);
    for (int i = 0; i < w && i < 3; ++i)
        cells[static_cast<std::size_t>(28 + i)] = std::to_string((1 << h) - 1);
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i ? "," : "") + cells[i];
    return line + "\r\n";
}

constexpr const char* kHeader =
    "groupname,type,index,NameIndex,ExplainIndex,titlename,subtype,spriteframe,puttype,category,subcategory,"
    "sellable,inven,gold,cash,reqlevel,exp,ReactionMotion,DefaultDiction,IconFrame,name,ReactionPets,MaxCount,"
    "feed,objsoundfile,aniobj,workspacex,workspacey,workspace0,workspace1,workspace2,connect,qscore,newobj,visible,"
    "sortindex,chargetime,rewardgold,rewardexp,rewardCash,ReqFacil,BuildTime,BasicQueue,MaxQueue,OrderTime,"
    "NeedRibon,IngIndex1,Amount1,IngIndex2,Amount2,IngIndex3,Amount3,IngIndex4,Amount4,OrderAllowed,AddReqLevel\r\n";

struct Cafe {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "cafe_seating_bench";
    std::unique_ptr<CZQObjectData> table;
    std::unique_ptr<CZQObjectInfo> categories;
    std::unique_ptr<CSNGBaseMapMgr> map;
    CSNGCatInnerObjMgr* objects = nullptr;
    std::vector<CSNGCatInnerChairObj*> chairs;  // in the manager's order
    stPOINT door{20, 40};
    bool ok = false;

    // `furnish`: place the objects; otherwise only the table, the categories and the map.
    explicit Cafe(bool furnish = true)
    {
        writeEnciphered(dir / "Data/ObjectData.csv", std::string(kHeader) + csvRow(kTable, 2, 2) + csvRow(kChair, 1, 1) +
                                                         csvRow(kDoor, 1, 1) + csvRow(kOther, 1, 1));
        std::string index = "<Object>";
        for (int type : {kOther, kTable, kChair, kDoor}) {
            const std::string t = std::to_string(type);
            index += "<Object_Info Index=\"" + t + "\" Type=\"" + t + "\" ObJectFile=\"Data/Obj_" + t + ".xml\"/>";
            writeEnciphered(dir / ("Data/Obj_" + t + ".xml"),
                            "<Object><Object_Info Index=\"1\" ObJectFile=\"obj_" + t + "_front.spr\" sx=\"1\" sy=\"1\"/></Object>");
        }
        writeEnciphered(dir / "Data/Object.xml", index + "</Object>");
        engine::FileUtils::instance().addSearchPath(dir.string(), true);
        table = std::make_unique<CZQObjectData>();
        categories = std::make_unique<CZQObjectInfo>();
        if (!table->Create("Data/ObjectData.csv") || !categories->Create("Data/Object.xml"))
            return;
        wireSubsystems();
        map = bench::openCafeMap();
        if (!map)
            return;
        objects = cafe_layers::of(map->getMapLayer(0), true);
        if (!furnish) {
            ok = objects != nullptr;
            return;
        }
        unsigned id = 1;
        const auto put = [&](int type, int x, int y, int mirror) {
            engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
            info->release();
            info->setObjsId(id++);
            info->setObjType(type);
            info->setObjSubType(1);
            info->setMapPos(engine::Point(static_cast<float>(x), static_cast<float>(y)));
            info->setMirror(static_cast<uint8_t>(mirror));
            return objects->CreateObject(info.get());
        };
        put(kDoor, door.x, door.y, 0);
        // Six rows of ten tables; the chairs face them from the front (2) and from behind (0).
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 10; ++column) {
                const int x = 4 + column * 3;
                const int y = 6 + row * 6;
                put(kTable, x, y, 0);
                put(kChair, x, y + 2, 2);
                put(kChair, x, y - 2, 0);
            }
        int others = 0;
        for (int x = 34; x < 42 && others < 300; ++x)
            for (int y = 2; y < 42 && others < 300; ++y)
                others += put(kOther, x, y, 0) ? 1 : 0;
        for (const auto& [key, object] : objects->getObjects()) {
            (void)key;
            if (auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(object))
                chairs.push_back(chair);
        }
        CZQPathFinder::getInstance()->clear();
        CZQPathFinder::getInstance()->SetMapData(cafeApi().CSNGCatInnerObjMgr.getObjects(0), 42, 42, 64, 32);
        ok = chairs.size() == 120 && others == 300 && objects->getObjects().size() == 481;
    }
    ~Cafe()
    {
        map.reset();
        engine::AutoreleasePool::instance().drain();
        unwireSubsystems();
        categories.reset();
        table.reset();
        std::filesystem::remove_all(dir);
    }

    // The searches the re-check makes for one chair: the first reachable of its four tiles.
    int searchesFor(const CSNGCatInnerChairObj& chair) const
    {
        const engine::Point at = chair.getObjInfo()->getMapPos();
        const auto b = [](float v) { return static_cast<uint8_t>(static_cast<int>(v)); };
        const std::array<stPOINT, 4> goals{stPOINT{b(at.x - 1), b(at.y - 1)}, stPOINT{b(at.x - 1), b(at.y)},
                                           stPOINT{b(at.x), b(at.y - 1)}, stPOINT{b(at.x), b(at.y)}};
        int made = 0;
        for (const stPOINT& goal : goals) {
            ++made;
            if (!CZQPathFinder::getInstance()->PathFind(door, goal, false, false).empty())
                break;
        }
        return made;
    }
};

void BM_CheckPossbleObject(benchmark::State& state)
{
    Cafe cafe;
    if (!cafe.ok) {
        state.SkipWithError("the cafe was not built");
        return;
    }
    for (auto _ : state)
        worldApi().CSNGBaseMapMgr.CheckPossbleObject(false);
    int bound = 0;
    for (const CSNGCatInnerChairObj* chair : cafe.chairs)
        bound += chair->getdependencyTable() ? 1 : 0;
    state.counters["bound_chairs"] = bound;
}
BENCHMARK(BM_CheckPossbleObject)->Unit(benchmark::kMicrosecond);

// Both in each iteration, timed apart; the counters are the mean times and the ratio of the
// totals.
void BM_SeatingRatios(benchmark::State& state)
{
    Cafe cafe;
    if (!cafe.ok) {
        state.SkipWithError("the cafe was not built");
        return;
    }
    int searches = 0;
    for (const CSNGCatInnerChairObj* chair : cafe.chairs)
        searches += cafe.searchesFor(*chair);
    double check = 0;
    double paths = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        worldApi().CSNGBaseMapMgr.CheckPossbleObject(false);
        const auto t1 = Clock::now();
        int made = 0;
        for (const CSNGCatInnerChairObj* chair : cafe.chairs)
            made += cafe.searchesFor(*chair);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(made);
        check += std::chrono::duration<double>(t1 - t0).count();
        paths += std::chrono::duration<double>(t2 - t1).count();
    }
    int bound = 0;
    for (const CSNGCatInnerChairObj* chair : cafe.chairs)
        bound += chair->getdependencyTable() ? 1 : 0;
    if (bound != 120)
        state.SkipWithError("not every chair was bound");
    const double n = static_cast<double>(state.iterations());
    state.counters["check_us"] = check / n * 1e6;
    state.counters["searches_us"] = paths / n * 1e6;
    state.counters["searches"] = searches;
    state.counters["check_vs_searches"] = check / paths;
}
BENCHMARK(BM_SeatingRatios)->Unit(benchmark::kMicrosecond);

// The object list of the furnished cafe: the door, the tables with their two chairs, `others`.
std::string furnishedList(int others)
{
    std::string list = "<RSLT Result=\"1\" timestamp=\"1700000000\"><ObjectMgr>";
    unsigned id = 1;
    const auto obi = [&](int type, int x, int y, int mirror) {
        list += "<OBI OID=\"" + std::to_string(id++) + "\" X=\"" + std::to_string(x) + "\" Y=\"" + std::to_string(y) +
                "\" T=\"" + std::to_string(type) + "\" S=\"1\" F=\"0\" M=\"" + std::to_string(mirror) +
                "\" COID=\"-1\" LS=\"0\" AT=\"0\" GAT=\"0\" DRB=\"0\" CT=\"0\" BC=\"1\" CCS=\"0\" SL=\"0\"/>";
    };
    obi(kDoor, 20, 40, 0);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 10; ++column) {
            const int x = 4 + column * 3;
            const int y = 6 + row * 6;
            obi(kTable, x, y, 0);
            obi(kChair, x, y + 2, 2);
            obi(kChair, x, y - 2, 0);
        }
    int placed = 0;
    for (int x = 34; x < 42 && placed < others; ++x)
        for (int y = 2; y < 42 && placed < others; ++y, ++placed)
            obi(kOther, x, y, 0);
    return list + "</ObjectMgr></RSLT>";
}

// Each iteration loads the list into a fresh cafe (made outside the timing); the counters are the
// mean and the worst step, and the worst step's share of a 25 ms frame.
void BM_LoadObjectsOnePerStep(benchmark::State& state)
{
    constexpr int kRecords = 500;
    const std::string list = furnishedList(kRecords - 181);
    bench::LoadingSteps steps;
    std::size_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto cafe = std::make_unique<Cafe>(false);
        if (!cafe->ok) {
            state.SkipWithError("the cafe was not built");
            return;
        }
        state.ResumeTiming();
        cafe->objects->ReadSeverScriptInfo(list.c_str());
        steps.timeAll([&] { return cafe->objects->CreateLoadingObject(); });
        state.PauseTiming();
        built = cafe->objects->getObjects().size();
        cafe.reset();
        state.ResumeTiming();
    }
    if (built != kRecords)
        state.SkipWithError("not every record became an object");
    state.counters["records"] = static_cast<double>(built);
    steps.reportMicroseconds(state);
}
BENCHMARK(BM_LoadObjectsOnePerStep)->Unit(benchmark::kMillisecond);

void BM_MiniMapTick(benchmark::State& state)
{
    Cafe cafe;
    if (!cafe.ok) {
        state.SkipWithError("the cafe was not built");
        return;
    }
    // Ten entries over the cafe's kinds of objects, with the shipped file's kinds of conditions.
    std::string csv = "index,type,subtype,frame,condition\r\n";
    const int types[] = {kDoor, kTable, kChair, kOther, kOther, kTable, kChair, kOther, kDoor, kOther};
    for (int i = 0; i < 10; ++i)
        csv += std::to_string(i) + "," + std::to_string(types[i]) + ",1,0,14#0^1#1^2#2^3#2#1^19#1\r\n";
    writeEnciphered(cafe.dir / CZQMiniMapAdmin::kFile, csv);
    CZQMiniMapAdmin* admin = CZQMiniMapAdmin::getShareLocalizaion();
    admin->fnMinimapInfoSetting();
    int linked = 0;
    for (int i = 0; i < admin->getInfoCount(); ++i)
        linked += admin->fnLinkedObject(admin->fnGetInfo(i)) ? 1 : 0;
    if (linked != 10) {
        state.SkipWithError("the entries were not linked");
        CZQMiniMapAdmin::DeleteShareLocalizaion();
        return;
    }
    double tickTotal = 0;
    double copyTotal = 0;
    int marks = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < admin->getInfoCount(); ++i) {
            const tagMINIMAPINFOMATION* entry = admin->fnGetInfo(i);
            uint32_t built = 0;
            if (!admin->getBuildTime(entry, built))
                continue;
            if (admin->fnWantCondition(entry, eMINIMAP_CONDITION_UNLOCK) && admin->fnLockCheck(entry) && built == 0)
                continue;
            marks += admin->fnDotAndNewHowShow(entry);
        }
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(cafeApi().CSNGCatInnerObjMgr.getObjects(0).size());
        const auto t2 = Clock::now();
        tickTotal += std::chrono::duration<double>(t1 - t0).count();
        copyTotal += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["tick_us"] = tickTotal / n * 1e6;
    state.counters["list_copy_us"] = copyTotal / n * 1e6;
    state.counters["objects"] = static_cast<double>(cafe.objects->getObjects().size());
    state.counters["marks"] = static_cast<double>(marks) / n;
    CZQMiniMapAdmin::DeleteShareLocalizaion();
}
BENCHMARK(BM_MiniMapTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
