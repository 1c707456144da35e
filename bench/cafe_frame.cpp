// One frame of a furnished cafe against the engine's frame of 2,000 moving sprites, both stepped
// by the same director in the same run; the ratio is the figure to read, as the machine is noisy.
//
// The cafe is the build's sample data on a 42 x 42 map in a world view, 400 interior objects:
// - 60 timed pet toys, half of them ready to play: 2/21 without a lifetime and 2/22 with one of
//   30 days, whose expiry check runs once a second;
// - 30 production machines (29/1), each holding three finished product icons;
// - 8 NPC billboards (70/1) showing their picture, which updates every frame;
// - the mailbox (20/1), the menu board (44/1) and the tourist bus (45/1);
// - 299 pieces without timed work: tables, chairs and counters;
// and two delivery trucks (39/1) driving from the stand in the world view.
// The cafe frame runs every per-frame update and timed check these kinds schedule today, the
// world view's own update and the drawing of the whole scene; the server clock moves one second
// every 40 frames, as it does in the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostDefaults.h"
#include "MovingSprites.h"
#include "app/SubsystemWiring.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CSNGCatInnerTruckObj.h"
#include "cafe/CafeLayers.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "net/CZQTimer.h"
#include "ui/Updata_User_Info.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 0.025f;
constexpr uint32_t kNow = 1700000000;

// The engine's reference frame: 2,000 sprites that each run an endless move-and-fade action.
engine::Node* movingSprites(int count)
{
    engine::Node* root = engine::Node::create();
    bench::addMovingSprites(root, count);
    return root;
}

struct Cafe {
    std::unique_ptr<CZQObjectData> table;
    std::unique_ptr<CZQObjectInfo> categories;
    std::unique_ptr<CSNGBaseMapMgr> map;
    engine::RefPtr<VAZPanZoomLayer> view;
    CZQLoadingSpriteMemMgr* registry = nullptr;
    CSNGCatInnerObjMgr* objects = nullptr;
    int updating = 0;  // objects that run a per-frame update
    int expiryTicks = 0;  // pet toys whose expiry check runs once a second
    bool ok = false;

    Cafe()
    {
        engine::FileUtils::instance().addSearchPath(HostDefaults::dataRoot(), true);
        // The settings the game writes go to a folder of the bench's own, not the working one.
        const std::filesystem::path writable = std::filesystem::temp_directory_path() / "cafe-bench-frame";
        std::filesystem::create_directories(writable);
        engine::FileUtils::instance().setWritablePath(writable.string() + "/");
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;
        table = std::make_unique<CZQObjectData>();
        categories = std::make_unique<CZQObjectInfo>();
        if (!table->Create("Data/ObjectData.csv") || !categories->Create("Data/Object.xml"))
            return;
        const ObjData* mortalToy = table->FindObjData(2, 22, 0);
        if (!mortalToy || mortalToy->getMaxQueue() <= 0)
            return;
        // Each run reads the sprite packs afresh, as the benchmark builds its cafe again.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        wireSubsystems();
        map = std::make_unique<CSNGBaseMapMgr>();
        if (!map->ReadServerScriptInfo("<RSLT Result=\"1\"><BaseMap><BaseMapInfo Index=\"0\" CafeId=\"1\" X=\"0\" Y=\"0\" "
                                       "ObjFile=\"1\" FloorSub=\"1\" Frame=\"0\" WallSub=\"1\" WallFrame=\"0\" "
                                       "Width=\"42\" Height=\"42\" Type=\"1\"/></BaseMap></RSLT>"))
            return;
        view = VAZPanZoomLayer::create();
        objects = cafe_layers::of(map->getMapLayer(0), true);
        if (!view || !objects)
            return;
        view->addChild(map->getMapLayer(0));
        furnish();
        for (int i = 0; i < 2; ++i)
            if (CSNGCatInnerTruckObj* truck = CSNGCatInnerTruckObj::create()) {
                view->addChild(truck, CSNGCatInnerTruckObj::kViewZ, CSNGCatInnerTruckObj::kViewTag);
                truck->setDuration(3600);
                truck->setStartDriving();
                ++updating;
            }
        for (const auto& [key, object] : objects->getObjects()) {
            (void)key;
            updating += object->isUpdateScheduled() ? 1 : 0;
            expiryTicks += object->isExpiryTickScheduled() ? 1 : 0;
        }
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
        ok = objects->getObjects().size() == 400;
    }
    ~Cafe()
    {
        if (Updata_User_Info* flag = Updata_User_Info::_instance)
            flag->setGameLodingEnd(false);
        if (view)
            view->removeFromParentAndCleanup(true);
        view.reset();
        map.reset();
        engine::AutoreleasePool::instance().drain();
        unwireSubsystems();
        if (registry)
            registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        categories.reset();
        table.reset();
        CZQTimer::DeleteShareLocalizaion();
    }

    CSNGCatInnerObj* put(uint32_t id, int type, int subtype, int x, int y, int32_t readyAt = 0)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setMapPos(engine::Point(static_cast<float>(x), static_cast<float>(y)));
        info->setBuildTime(kNow);
        info->setBuildCnk(1);
        info->setGoAttrTime(readyAt);
        if (!objects->CreateObject(info.get()))
            return nullptr;
        return objects->getInnerObj_atId(static_cast<int>(id));
    }

    void furnish()
    {
        uint32_t id = 1;
        int at = 0;
        const auto next = [&](int type, int subtype, int32_t readyAt = 0) {
            const int x = 1 + at % 40;
            const int y = 1 + at / 40 * 4;
            ++at;
            return put(id++, type, subtype, x, y, readyAt);
        };
        for (int i = 0; i < 60; ++i)
            next(2, i % 2 ? 22 : 21, static_cast<int32_t>(i % 4 < 2 ? kNow - 5 : kNow + 3600));
        ObjData* bread = table->FindObjData(9, 4, 0);
        for (int i = 0; i < 30; ++i) {
            CSNGCatInnerObj* machine = next(29, 1);
            for (int k = 0; machine && bread && k < 3; ++k) {
                engine::RefPtr<CProductInfo> done(new CProductInfo());
                done->release();
                done->setProduct_Id(static_cast<uint32_t>(1000 + i * 3 + k));
                done->setMachine_Id(static_cast<int32_t>(machine->getObjInfo()->getObjsId()));
                done->setProduct_ObjData(bread);
                done->setOrderTime(static_cast<int32_t>(kNow - 60));
                machine->AddProduct(done.get());
            }
            if (machine)
                machine->InitProduct();
        }
        for (int i = 0; i < 8; ++i)
            if (CSNGCatInnerObj* board = next(70, 1))
                board->fnNPCBillBoardEffect(6 + i % 3, 0);
        next(20, 1);
        next(44, 1);
        next(45, 1);
        const int kinds[][2] = {{10, 1}, {11, 1}, {4, 1}};
        for (int i = 0; i < 299; ++i)
            next(kinds[i % 3][0], kinds[i % 3][1]);
    }
};

// Each iteration steps one cafe frame and one frame of the 2,000 sprites, timed apart; each
// scene is attached to the running scene only for its own frame. The counters are the mean
// times and the ratio of the totals (the iteration time also holds the untimed attaching).
void BM_CafeFrameVsEngineFrame(benchmark::State& state)
{
    engine::Director::reset();
    engine::Scene* scene = engine::Scene::create();
    auto& director = engine::Director::instance();
    director.runWithScene(scene);
    director.mainLoop(0);
    auto cafe = std::make_unique<Cafe>();
    if (!cafe->ok) {
        state.SkipWithError("the cafe was not built");
        cafe.reset();
        engine::Director::reset();
        return;
    }
    engine::RefPtr<engine::Node> sprites(movingSprites(2000));
    const auto frameOf = [&](engine::Node* root) {
        scene->addChild(root);
        const auto t0 = Clock::now();
        director.mainLoop(kFrame);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        root->removeFromParentAndCleanup(false);
        return seconds;
    };
    double cafeTotal = 0;
    double spriteTotal = 0;
    long frames = 0;
    for (auto _ : state) {
        if (++frames % 40 == 0)
            ++CZQTimer::getShareLocalizaion()->ServerTime;
        cafeTotal += frameOf(cafe->view.get());
        spriteTotal += frameOf(sprites.get());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cafe_us"] = cafeTotal / n * 1e6;
    state.counters["sprites_us"] = spriteTotal / n * 1e6;
    state.counters["cafe_vs_sprites"] = cafeTotal / spriteTotal;
    state.counters["updating"] = cafe->updating;
    state.counters["expiry_ticks"] = cafe->expiryTicks;
    sprites.reset();
    cafe.reset();
    engine::Director::reset();
}
BENCHMARK(BM_CafeFrameVsEngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
