#pragma once
// Ground of the edit-mode tests: a cafe map as the game builds it (the definitions' view of index
// 0 with its tile map, one main layer of the size the test asks), the build tree's object tables
// and object sprites, the interior objects the test puts on the main layer placed in the view with
// the path grid fed, the player record, and the local game server for the commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WorldViewFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/platform/JavaSide.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "net/KeptLoginAnswers.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGUser.h"
#include "server/LocalGameServer.h"
#include "support/ServedGame.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/VAZMapMgr.h"

namespace edittest {

class EditTest : public worldtest::WorldViewTest {
protected:
    // The main layer's size in tiles; a test may change it before SetUp builds the map.
    int mapWidth = 20;
    int mapHeight = 20;

    void SetUp() override
    {
        // The subsystems answer each other before the view is made, which links itself in.
        wireSubsystems();
        hudApi().CSNGOptionWnd.getKeptAnswers.link([this] { return &kept; });
        WorldViewTest::SetUp();
        // The fixture's bare view leaves: the cafe's view is the shown one.
        view->removeFromParent();
        view = nullptr;
        CZQPathFinder::getInstance()->clear();
        CZQTimer::getShareLocalizaion()->ServerTime = testsupport::kServedClock;

        // The build tree's tables name every kind with its sprite.
        removeResource("Data/ObjectData.csv");
        removeResource("Data/Object.xml");
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        CZQObjectTables::DeleteObjTables();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = new CZQLoadingSpriteMemMgr();
        registry->release();

        user = new CSNGUser();
        // TQI 14: the tutorial is behind this player (the sample tutorial limits one at quest 1).
        ASSERT_TRUE(user->ReadServerScriptInfo(
            "<RSLT Result=\"1\" timestamp=\"1700000000\"><User><UD AID=\"5\" CID=\"1001\" CL=\"10\" "
            "G=\"100000\" C=\"1000\" TQI=\"14\"/></User></RSLT>"));
        user->setInvenMgr(new CSNGInvenMgr());
        appApi().CZQGameLayer.getUser.link([this] { return user; });

        const std::string w = std::to_string(mapWidth), h = std::to_string(mapHeight);
        kept.setMapScript(("<RSLT Result=\"1\"><BaseMap><BaseMapInfo Index=\"0\" CafeId=\"1001\" Type=\"1\" Width=\"" + w +
                           "\" Height=\"" + h + "\" FloorSub=\"1\" WallSub=\"1\"/></BaseMap></RSLT>")
                              .c_str());
        maps = engine::RefPtr<VAZMapMgr>(VAZMapMgr::create());
        ASSERT_TRUE(maps->ReadScriptInfo(VAZMapMgr::kDefinitionFile));
        cafe = maps->getMap(0);
        ASSERT_NE(cafe, nullptr);
        scene->addChild(cafe, 0, 0);
        ASSERT_EQ(cafe->SetZoomLayer(cafe->getZoomInfo()), 1);
        cafe->setScale(1);
        cafe->setPosition(engine::Point{400, 240});
        layer = cafe->getMainMapLayer();
        ASSERT_NE(layer, nullptr);
        objects = cafe_layers::of(layer, true);
        ASSERT_NE(objects, nullptr);
        cafe->setInputLock(false);
    }

    void TearDown() override
    {
        stopServer();
        engine::Director::instance().getRunningScene()->removeAllChildrenWithCleanup(true);
        cafe = nullptr;
        layer = nullptr;
        maps = nullptr;
        engine::AutoreleasePool::instance().drain();
        if (user)
            user->release();
        user = nullptr;
        CZQObjectTables::DeleteObjTables();
        registry.reset();
        categories.reset();
        table.reset();
        CSNGBaseMapMgr::setShown(nullptr);
        CZQPathFinder::getInstance()->clear();
        CZQTimer::DeleteShareLocalizaion();
        WorldViewTest::TearDown();
    }

    // An object of the sample table filed on the main layer, as the loading makes it; null when
    // none was made. settle() places it in the view.
    CSNGCatInnerObj* put(int type, int subtype, int frame, engine::Point tile, unsigned id, uint8_t mirror = 0)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setObjSpriteFrame(frame);
        info->setMapPos(tile);
        info->setMirror(mirror);
        return objects->CreateObject(info.get()) ? objects->getInnerObj_atId(static_cast<int>(id)) : nullptr;
    }

    // Every filed object stands in the view at its tile, depth sorted, and the path grid is fed.
    void settle()
    {
        layer->SetInnerObject();
        cafe->SetPathFinderAll();
    }

    // The window point (origin bottom left) that shows a point of the view.
    engine::Point windowPointOf(engine::Point inView) const { return cafe->convertToWorldSpace(inView); }
    // The window point over the middle of an object's picture.
    engine::Point windowPointOf(const engine::Node* object) const
    {
        const engine::Rect box = object->boundingBox();
        return windowPointOf(engine::Point(box.midX(), box.midY()));
    }

    // The local game server, serving the sample answers with per-cafe state.
    testserver::LocalGameServer& startServer()
    {
        if (!m_serving) {
            EXPECT_TRUE(testsupport::serveGame(server));
            testsupport::installConnectedJavaSide(m_previousJava);
            m_serving = true;
        }
        return server;
    }
    void stopServer()
    {
        if (!m_serving)
            return;
        engine::setJavaSide(std::move(m_previousJava));
        testsupport::stopServing(server);
        m_serving = false;
    }

    KeptLoginAnswers kept;
    std::unique_ptr<CZQObjectData> table;
    std::unique_ptr<CZQObjectInfo> categories;
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
    CSNGUser* user = nullptr;
    engine::RefPtr<VAZMapMgr> maps;
    VAZPanZoomLayer* cafe = nullptr;       // owned by the scene
    CSNGBaseMapLayer* layer = nullptr;     // the main layer, owned by the view's map manager
    CSNGCatInnerObjMgr* objects = nullptr; // the main layer's interior objects
    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};

private:
    bool m_serving = false;
    std::unique_ptr<engine::JavaSide> m_previousJava;
};

} // namespace edittest
