// One drag step of the edit mode on the largest cafe (42 x 42 tiles) with 300 objects: a picked
// wall hanging three tiles long follows the finger one tile along the back wall (the tile maths,
// the placement check that walks the whole wall for overlaps, the outline moved and tinted), as
// the world view's touch-moved handler does it. BM_DragStepRatios times it beside one path search
// across the same cafe in the same run: the ratio is the figure to read, as the machine is noisy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "HostDefaults.h"
#include "app/SubsystemWiring.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "net/KeptLoginAnswers.h"
#include "ui/Updata_User_Info.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CZQPathFinder.h"
#include "world/VAZMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = 42;
constexpr int kTable = 10;
constexpr int kChair = 11;
constexpr int kHanging = 15;
constexpr int kDoor = 14;
// The hanging's row: three tiles along the wall.
constexpr int kHangingLength = 3;

struct Cafe {
    std::unique_ptr<CZQObjectData> table;
    std::unique_ptr<CZQObjectInfo> categories;
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
    KeptLoginAnswers kept;
    engine::RefPtr<VAZMapMgr> maps;
    VAZPanZoomLayer* view = nullptr;  // owned by the scene
    CSNGCatInnerObjMgr* objects = nullptr;
    CSNGCatInnerObj* hanging = nullptr;
    int placed = 0;
    bool ok = false;

    explicit Cafe(engine::Scene* scene)
    {
        engine::FileUtils::instance().addSearchPath(HostDefaults::dataRoot(), true);
        const std::filesystem::path writable = std::filesystem::temp_directory_path() / "cafe-bench-edit";
        std::filesystem::create_directories(writable);
        engine::FileUtils::instance().setWritablePath(writable.string() + "/");
        table = std::make_unique<CZQObjectData>();
        categories = std::make_unique<CZQObjectInfo>();
        if (!table->Create("Data/ObjectData.csv") || !categories->Create("Data/Object.xml"))
            return;
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = new CZQLoadingSpriteMemMgr();
        registry->release();
        wireSubsystems();
        hudApi().CSNGOptionWnd.getKeptAnswers.link([this] { return &kept; });
        kept.setMapScript("<RSLT Result=\"1\"><BaseMap><BaseMapInfo Index=\"0\" CafeId=\"1001\" Type=\"1\" Width=\"42\" "
                          "Height=\"42\" FloorSub=\"1\" WallSub=\"1\"/></BaseMap></RSLT>");
        maps = engine::RefPtr<VAZMapMgr>(VAZMapMgr::create());
        if (!maps->ReadScriptInfo(VAZMapMgr::kDefinitionFile) || !(view = maps->getMap(0)))
            return;
        scene->addChild(view, 0, 0);
        if (view->SetZoomLayer(view->getZoomInfo()) != 1 || !view->getMainMapLayer())
            return;
        view->setScale(1);
        objects = cafe_layers::of(view->getMainMapLayer(), true);
        if (!objects)
            return;
        furnish();
        view->getMainMapLayer()->SetInnerObject();
        view->SetPathFinderAll();
        view->setInputLock(false);
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
        ok = hanging && placed == 300;
    }
    ~Cafe()
    {
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        if (view)
            view->removeFromParentAndCleanup(true);
        maps.reset();
        engine::AutoreleasePool::instance().drain();
        unwireSubsystems();
        CZQPathFinder::getInstance()->clear();
        registry.reset();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        categories.reset();
        table.reset();
    }

    CSNGCatInnerObj* put(int type, int subtype, int x, int y, int mirror = 0)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        const unsigned id = static_cast<unsigned>(++placed);
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setMapPos(engine::Point(static_cast<float>(x), static_cast<float>(y)));
        info->setMirror(static_cast<uint8_t>(mirror));
        return objects->CreateObject(info.get()) ? objects->getInnerObj_atId(static_cast<int>(id)) : nullptr;
    }

    // The subtype of the first sample row of a type with that length along the wall; 0 if none.
    int subtypeOf(int type, int length) const
    {
        for (int subtype = 1; subtype < 100; ++subtype)
            if (const ObjData* row = table->FindObjData(type, subtype, 0); row && row->getWorkspaceY() == length)
                return subtype;
        return 0;
    }

    void furnish()
    {
        const int hangingSubtype = subtypeOf(kHanging, kHangingLength);
        if (!hangingSubtype)
            return;
        put(kDoor, 1, 1, 20);
        // Seven other hangings along the same wall, far from where the picked one is dragged.
        for (int k = 0; k < 7; ++k)
            put(kHanging, hangingSubtype, 2, 26 + k * 2 < kSide ? 26 + k * 2 : kSide - 1);
        // Tables with a chair before and behind, in rows over the room.
        for (int row = 0; placed < 299 && row < 8; ++row)
            for (int column = 0; placed < 299 && column < 13; ++column) {
                const int x = 5 + column * 3;
                const int y = 6 + row * 5;
                put(kTable, 1, x, y);
                if (placed < 299)
                    put(kChair, 1, x, y + 2, 2);
                if (placed < 299)
                    put(kChair, 1, x, y - 2, 0);
            }
        hanging = put(kHanging, hangingSubtype, 2, 6);
    }
};

// The window point over the middle of a node of the view.
engine::Point windowPoint(VAZPanZoomLayer* view, const engine::Node* node)
{
    const engine::Rect box = node->boundingBox();
    return view->convertToWorldSpace(engine::Point(box.midX(), box.midY()));
}

void fingers(void (engine::TouchDispatcher::*phase)(const std::vector<int>&, const std::vector<engine::Point>&),
             engine::Point window)
{
    (engine::TouchDispatcher::instance().*phase)({1}, {engine::Point(window.x, 480 - window.y)});
}

// Each iteration: one drag step (the finger one tile on along the wall, back at the end of the
// run) and one path search, timed apart; the counters are the mean times and their ratio.
void BM_DragStepRatios(benchmark::State& state)
{
    engine::Director::reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    auto cafe = std::make_unique<Cafe>(scene);
    if (!cafe->ok) {
        state.SkipWithError("the cafe was not built");
        cafe.reset();
        engine::Director::reset();
        return;
    }
    VAZPanZoomLayer* view = cafe->view;
    view->setReDesign(true);
    view->setPutType(VAZPanZoomLayer::kPutMove);
    // Pick the hanging up with a finger on it, as the player does.
    const engine::Point start = windowPoint(view, cafe->hanging);
    // The finger over the hanging as it stands on the tile (2, y) of the wall.
    const auto over = [&](int y) {
        return start + view->convertToWorldSpace(view->getLocationFromTilePos({2, static_cast<float>(y)})) -
               view->convertToWorldSpace(view->getLocationFromTilePos({2, 6}));
    };
    fingers(&engine::TouchDispatcher::handleTouchesBegan, start);
    if (view->getSelectObject() != cafe->hanging || !view->getObjectDragging()) {
        state.SkipWithError("the hanging was not picked up");
        fingers(&engine::TouchDispatcher::handleTouchesEnded, start);
        cafe.reset();
        engine::Director::reset();
        return;
    }
    CZQPathFinder& finder = *CZQPathFinder::getInstance();
    const stPOINT from{20, 40};
    const stPOINT to{40, 3};
    const std::size_t steps = finder.PathFind(from, to, false, true).size();
    double drag = 0, path = 0;
    int y = 6;
    for (auto _ : state) {
        y = y >= 20 ? 6 : y + 1;
        const engine::Point at = over(y);
        const auto t0 = Clock::now();
        fingers(&engine::TouchDispatcher::handleTouchesMoved, at);
        const auto t1 = Clock::now();
        auto found = finder.PathFind(from, to, false, true);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(found.data());
        drag += std::chrono::duration<double>(t1 - t0).count();
        path += std::chrono::duration<double>(t2 - t1).count();
    }
    fingers(&engine::TouchDispatcher::handleTouchesEnded, over(y));
    const double n = static_cast<double>(state.iterations());
    state.counters["drag_us"] = drag / n * 1e6;
    state.counters["path_us"] = path / n * 1e6;
    state.counters["drag_vs_path"] = drag / path;
    state.counters["path_steps"] = static_cast<double>(steps);
    cafe.reset();
    engine::Director::reset();
}
BENCHMARK(BM_DragStepRatios);

} // namespace

BENCHMARK_MAIN();
