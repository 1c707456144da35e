#pragma once
// Ground of the trade window tests: the cafe ground (object table of the test's own, the shown
// map's manager, the subsystems wired), the UI pack, the real window controller, a player of
// cafe 1001 and the local game server over real HTTP; the network gate passes and the tutorial
// quest is the fixture's.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cafe/CafeFixture.h"
#include "app/AppApi.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSprPacker.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/LabelTTF.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"

namespace tradetest {

constexpr long kCafe = 1001;
constexpr int kPlayerLevel = 10;

class TradeTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        if (HasFatalFailure())
            return;
        registry = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        CZQObjectTables::DeleteObjTables();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        ASSERT_TRUE(testsupport::serveGame(server));
        testsupport::installConnectedJavaSide(previousJava);
        CurlApi::LoginKeyInit();

        user = CSNGUser::create();
        auto* record = new UserData();
        record->setCafeId(static_cast<int32_t>(kCafe));
        record->setLevel(kPlayerLevel);
        record->setCash(100);
        record->setGold(5000);
        record->setRealGold(5000);
        record->setUserHp(40);
        user->setUserData(record);
        record->release();
        appApi().CZQGameLayer.getUser.link([this] { return user.get(); });
        appApi().CZQGameLayer.fnNetworkCountCheck.link([](const std::string&, bool, bool, bool) { return true; });
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return quest; });
        CSNGStorageMgr::deleteDelivery();
        // Trucks and arrived goods hold rows of the table: each test starts without them.
        CSNGDeliveryMgr::resetDeleiveryMgr();
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);

        controller = new CZQWndControler();
        controller->init();
        scene->addChild(controller);
    }

    void TearDown() override
    {
        AsyncHttpClient::destroyInstance();
        CSNGDeliveryMgr::resetDeleiveryMgr();
        CSNGStorageMgr::deleteDelivery();
        CZQObjectTables::DeleteObjTables();
        testsupport::stopServing(server);
        if (previousJava)
            engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        CafeTest::TearDown();
        if (registry)
            registry->release();
    }

    // A window of class W read from its layout in the sample data, at its controller slot.
    template <class W>
    W* install(WndSlot slot)
    {
        auto* w = new W();
        w->SetIndex(W::kIndex);
        controller->setWnd(slot, w);
        controller->addChild(w);
        w->release();
        EXPECT_TRUE(w->ReadScriptInfo(W::kLayout));
        return w;
    }

    // The object table of these rows under the full header.
    void useTable(const std::string& rows)
    {
        table.reset();
        writeResource("Data/ObjectData.csv", cafetest::enciphered(std::string(cafetest::kHeader) + rows));
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
    }
    void useTexts(const std::string& rows)
    {
        writeResource("Data/Language_en.csv", cafetest::enciphered("Index,Text\r\n" + rows));
        CZQLocalizaion::DeleteShareLocalizaion();
    }

    static engine::Point centreOf(CZQBaseSpriteWnd* w)
    {
        const engine::Rect box = w->boundingBox();
        return w->getParent()->convertToWorldSpace(engine::Point(box.midX(), box.midY()));
    }
    // Touches in design points through the dispatcher, as the player's finger.
    static engine::Point view(const engine::Point& p) { return {p.x, 480 - p.y}; }
    void down(const engine::Point& p) { engine::TouchDispatcher::instance().handleTouchesBegan({1}, {view(p)}); }
    void move(const engine::Point& p) { engine::TouchDispatcher::instance().handleTouchesMoved({1}, {view(p)}); }
    void up(const engine::Point& p) { engine::TouchDispatcher::instance().handleTouchesEnded({1}, {view(p)}); }
    // A finger from a control's centre through the offsets, then lifted.
    void drag(CZQBaseSpriteWnd* control, const std::vector<engine::Point>& offsets)
    {
        ASSERT_NE(control, nullptr);
        const engine::Point start = centreOf(control);
        down(start);
        engine::Point last = start;
        for (const engine::Point& o : offsets) {
            last = {start.x + o.x, start.y + o.y};
            move(last);
        }
        up(last);
    }
    void frames(int n, float dt = testsupport::kFrameDt)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(dt);
    }
    // The texts floated by the controller's fading label.
    std::string fadedText() const
    {
        for (engine::Node* child : controller->getChildren())
            if (auto* l = dynamic_cast<engine::LabelTTF*>(child); l && child->getTag() == CZQWndControler::kOverlayTag)
                return l->getString();
        return {};
    }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    engine::Scene* scene = nullptr;
    CZQLoadingSpriteMemMgr* registry = nullptr;
    engine::RefPtr<CSNGUser> user;
    CZQWndControler* controller = nullptr;
    int quest = 0;
};

} // namespace tradetest
