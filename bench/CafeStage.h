#pragma once
// The furnished cafe the frame benchmarks stand on: the build's sample data on a 42 x 42 map in a
// world view, 400 interior objects:
// - 60 timed pet toys, half of them ready to play: 2/21 without a lifetime and 2/22 with one of
//   30 days, whose expiry check runs once a second;
// - 30 production machines (29/1), each holding three finished product icons;
// - 8 NPC billboards (70/1) showing their picture, which updates every frame;
// - the mailbox (20/1), the menu board (44/1) and the tourist bus (45/1);
// - 299 pieces without timed work: tables, chairs and counters;
// and two delivery trucks (39/1) driving from the stand in the world view.
#include <filesystem>
#include <memory>

#include "ActorStage.h"
#include "CafeMap.h"
#include "HostDefaults.h"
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
#include "engine/core/Ref.h"
#include "engine/platform/FileUtils.h"
#include "net/CZQTimer.h"
#include "ui/Updata_User_Info.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace bench {

struct CafeOptions {
    // The 400 objects and the trucks; without them the stage is the empty cafe.
    bool furnished = true;
    // The view over the sample's tile map with the objects moved into it, in its depth list and
    // in the path grid, as the game shows the cafe; otherwise they stay on their map layer.
    bool onWorldMap = false;
};

struct Cafe {
    static constexpr uint32_t kNow = 1700000000;
    static constexpr int kSide = 42;
    static constexpr int kPieces = 400;

    std::unique_ptr<CZQObjectData> table;
    std::unique_ptr<CZQObjectInfo> categories;
    std::unique_ptr<CSNGBaseMapMgr> map;
    engine::RefPtr<VAZPanZoomLayer> view;
    CZQLoadingSpriteMemMgr* registry = nullptr;
    CSNGCatInnerObjMgr* objects = nullptr;
    int updating = 0;  // objects that run a per-frame update
    int expiryTicks = 0;  // pet toys whose expiry check runs once a second
    bool ok = false;

    explicit Cafe(CafeOptions options = {})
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
        map = openCafeMap();
        if (!map)
            return;
        view = options.onWorldMap ? openWorldView(kSide) : engine::RefPtr<VAZPanZoomLayer>(VAZPanZoomLayer::create());
        objects = cafe_layers::of(map->getMapLayer(0), true);
        if (!view || !objects)
            return;
        view->addChild(map->getMapLayer(0));
        if (options.furnished)
            furnish();
        for (int i = 0; options.furnished && i < 2; ++i)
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
        if (options.onWorldMap) {
            CSNGBaseMapLayer* layer = map->getMapLayer(0);
            layer->setWorldView(view.get());
            layer->SetInnerObject();
            layer->setPathFinder(kSide, kSide, 64, 32);
        }
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
        ok = objects->getObjects().size() == (options.furnished ? kPieces : 0u);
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

} // namespace bench
