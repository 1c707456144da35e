#pragma once
// Ground of the map-wide effect and special-object tests: the sample object tables of the build
// tree (every kind of the cafe with its sprite), the effect pack read, the player and the world
// view's tile maths linked to a grid of 100 points per tile.
#include <gtest/gtest.h>

#include <memory>

#include "CafeFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGUser.h"
#include "world/WorldApi.h"

namespace cafetest {

class MapObjectsTest : public CafeTest {
protected:
    static constexpr float kTilePoints = 100;

    void SetUp() override
    {
        CafeTest::SetUp();
        // The build tree's tables name every kind with its sprite.
        removeResource("Data/ObjectData.csv");
        removeResource("Data/Object.xml");
        table.reset();
        categories.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        CZQObjectTables::DeleteObjTables();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = new CZQLoadingSpriteMemMgr();
        registry->release();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);

        engine::Director::reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);

        user = new CSNGUser();
        ASSERT_TRUE(user->ReadServerScriptInfo(
            "<RSLT Result=\"1\" timestamp=\"1700000000\"><User><UD AID=\"5\" CID=\"1001\" CL=\"10\"/></User></RSLT>"));
        user->setInvenMgr(new CSNGInvenMgr());
        appApi().CZQGameLayer.getUser.link([this] { return user; });
        worldApi().VAZPanZoomLayer.getLocationFromTilePos.link(
            [](engine::Point tile) { return engine::Point(tile.x * kTilePoints, tile.y * kTilePoints); });
        worldApi().VAZPanZoomLayer.getCurMapSize.link([this] { return mapSize; });
        mgr = cafe_layers::of(ownLayer, true);
        ASSERT_NE(mgr, nullptr);
    }

    void TearDown() override
    {
        if (user)
            user->release();
        CZQObjectTables::DeleteObjTables();
        registry.reset();
        engine::Director::reset();
        CafeTest::TearDown();
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(0.025f);
    }

    // A placed object made the way the loading makes it; null when none was made.
    CSNGCatInnerObj* put(int type, int subtype, int frame, engine::Point tile, unsigned id, uint8_t mirror = 0)
    {
        auto* info = new CSNGObjectInfo();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setObjSpriteFrame(frame);
        info->setMapPos(tile);
        info->setMirror(mirror);
        const bool made = mgr->CreateObject(info);
        info->release();
        return made ? mgr->getInnerObj_atId(static_cast<int>(id)) : nullptr;
    }

    // Moves a piece until the location of its tile falls on its picture, as the world view
    // draws it; false when it never does.
    static bool drawOverTile(CSNGCatInnerObj* o)
    {
        const engine::Point at = worldApi().VAZPanZoomLayer.getLocationFromTilePos(o->getObjInfo()->getMapPos());
        for (float dx = 0; dx < 200; dx += 8)
            for (float dy = 0; dy < 200; dy += 8) {
                o->setPosition({at.x - dx, at.y - dy});
                if (o->IsTouch(at))
                    return true;
            }
        return false;
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
    CSNGUser* user = nullptr;
    CSNGCatInnerObjMgr* mgr = nullptr;
    engine::Size mapSize{20, 20};
};

} // namespace cafetest
