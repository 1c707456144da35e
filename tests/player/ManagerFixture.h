/*
 * Gives a test a logged-in player, a running scene and a local server, so that manager code sends
 * its requests over HTTP and its effects can be read back afterwards. SetUp clears the shared
 * singletons, links the subsystems again and logs in; TearDown undoes this on the same singletons,
 * so tests don't see each other's state. A test fills the tables with useItems or
 * useSampleCategoriesAndPets, acts, and waits with answered before it checks anything that depends
 * on a server answer. Results then show in three places: the server's requests, the lines in
 * calls, and the message boxes logged in boxes.
 */
#pragma once
// Ground of the inventory, friend, storage and truck tests: the player fixture with a small
// object table of this test, the local game server on 127.0.0.1 with the configuration pointed
// at it, and every outside link recorded as a line of text.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "PlayerFixture.h"
#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "net/JavaCalls.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/CZQPetData.h"
#include "data/TableFixture.h"
#include "app/SubsystemWiring.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "support/EngineFixture.h"
#include "trade/TradeApi.h"
#include "cafe/CafeApi.h"
#include "ui/CZQWndControler.h"
#include "world/WorldApi.h"
#include "server/LocalGameServer.h"
#include "support/ServedGame.h"
#include "support/AnswerWait.h"

namespace playertest {

// One row of the test's object table.
struct Item {
    // Must not be null, like name: useItems turns both into strings. Neither is quoted in the CSV,
    // so a comma inside one would shift the columns after it.
    const char* group;  // the group's name on its first row, "-1" after
    int type, index, subtype, frame;
    int inven;          // storage kind: 2 material, 3 product
    int gold, reqLevel, reqFacil, buildTime;
    float orderTime;
    const char* name;   // the log name
};

class ManagerTest : public PlayerTest {
protected:
    // Same number as CID in the login of SetUp, so the cafe the game layer reports is the one the
    // player logged in with.
    static constexpr long kCafe = 70;
    // Time handed to the local server. The login answer in SetUp carries timestamp 100000 instead,
    // so don't mix the two clocks when working out times.
    static constexpr unsigned kNow = 1700000000;

    void SetUp() override
    {
        // Has to come first: it creates the java object and the player that the lines below use.
        PlayerTest::SetUp();
        engine::Director::reset();
        engine::Director::instance().runWithScene(engine::Scene::create());
        ASSERT_TRUE(testsupport::serveGame(server, kNow));
        CurlApi::LoginKeyInit();
        java->setResult(kEngineHelperClass, "getConnectivityStatus", 1);
        // Drops the links PlayerTest::SetUp has just made, which is why links.link() runs a second
        // time below.
        unwireSubsystems();
        CZQObjectTables::DeleteObjTables();
        CZQLocalizaion::DeleteShareLocalizaion();
        CSNGStorageMgr::deleteDelivery();
        CSNGDeliveryMgr::resetDeleiveryMgr();
        links.link();
        // Comes after unwireSubsystems, which would otherwise remove the recorders again.
        recordLinks();
        // A bare window controller: its message box is not built, so every box is logged.
        controller = new CZQWndControler();
        // Capturing starts before the login, so a box asked for during the login is also found by
        // boxShown.
        boxes = std::make_unique<testsupport::LogCapture>();
        links.cafe = kCafe;
        ASSERT_TRUE(login("AID=\"7\" CID=\"70\" CL=\"12\" G=\"1000\" HP=\"40\""));
    }

    void TearDown() override
    {
        // The HTTP client goes while the managers, the links and the server still exist; the
        // server is stopped further down.
        AsyncHttpClient::destroyInstance();
        CSNGStorageMgr::deleteDelivery();
        CSNGDeliveryMgr::resetDeleiveryMgr();
        boxes.reset();
        CSNGStandPopBuffMgr::destroyInstance();
        // A failed ASSERT in SetUp leaves it early, yet gtest still runs TearDown, so the
        // controller may never have been created.
        if (controller)
            controller->release();
        controller = nullptr;
        unwireSubsystems();
        // The tables stay null in tests that never load them, and deleting null does nothing.
        delete objectData;
        objectData = nullptr;
        delete objectInfo;
        objectInfo = nullptr;
        delete petData;
        petData = nullptr;
        CZQObjectTables::DeleteObjTables();
        CZQLocalizaion::DeleteShareLocalizaion();
        testsupport::stopServing(server);
        CurlApi::LoginKeyInit();
        engine::Director::reset();
        PlayerTest::TearDown();
    }

    // Writes and reads the test's object table (replacing the sample one).
    void useItems(const std::vector<Item>& items)
    {
        // The column order differs from the field order of Item: name sits between reqlevel and
        // ReqFacil. A change to one of them needs a matching change in the row built below.
        std::string csv = "groupname,type,index,subtype,spriteframe,inven,gold,reqlevel,name,ReqFacil,BuildTime,OrderTime\n";
        for (const Item& i : items) {
            // std::to_string writes a float with six decimals, so an orderTime of 1.5 becomes
            // 1.500000.
            csv += std::string(i.group) + "," + std::to_string(i.type) + "," + std::to_string(i.index) + "," +
                   std::to_string(i.subtype) + "," + std::to_string(i.frame) + "," + std::to_string(i.inven) + "," +
                   std::to_string(i.gold) + "," + std::to_string(i.reqLevel) + "," + i.name + "," +
                   std::to_string(i.reqFacil) + "," + std::to_string(i.buildTime) + "," +
                   std::to_string(i.orderTime) + "\n";
        }
        writeResource("Data/ObjectData.csv", tabletest::encipher(tabletest::crlf(csv)));
        // Lets a test call useItems more than once. Pointers obtained from item() before the
        // second call belong to the deleted table.
        delete objectData;
        objectData = new CZQObjectData();
        // An ASSERT in a helper returns from the helper alone; the calling test goes on with a
        // failure recorded.
        ASSERT_TRUE(objectData->ReadScriptInfo("Data/ObjectData.csv"));
    }
    // The sample category and pet tables.
    void useSampleCategoriesAndPets()
    {
        // Call this at most once per test: unlike useItems, it overwrites the pointers without
        // deleting the old tables.
        objectInfo = new CZQObjectInfo();
        ASSERT_TRUE(objectInfo->ReadScriptInfo("Data/Object.xml"));
        petData = new CZQPetData();
        ASSERT_TRUE(petData->ReadScriptInfo("Data/PetData.csv"));
    }
    ObjData* item(int type, int subtype, int frame) const { return objectData->FindObjData(type, subtype, frame); }

    // Steps frames until `key` was answered `n` times in all and the answer was handed back.
    bool answered(const std::string& key, std::size_t n = 1)
    {
        // n counts from the start of the test, not from the last call. After one answered request
        // for a key, waiting for the next needs n = 2. The wait is limited to two seconds.
        const bool arrived = server.waitForRequests(key, n, std::chrono::seconds(2));
        // handBack stands first so that it runs even if the request never arrived; with the
        // operands swapped, && would skip it.
        return answerwait::handBack() && arrived;
    }
    std::vector<std::string> commands() const
    {
        // Keys in the order the server lists its requests, for tests that compare whole sequences.
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            out.push_back(r.key);
        return out;
    }
    bool called(const std::string& line) const
    {
        // Compares whole lines, so the arguments must be written exactly as recordLinks formats
        // them, as in "daily 2 1".
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    }
    // The window controller was asked for a box with these texts.
    bool boxShown(const std::string& title, const std::string& body) const
    {
        // Matches the log line of the bare controller, including the closing (0); a box logged
        // with another number there is not found.
        return boxes && boxes->contains("VAZMessageBox without a message box: " + title + " / " + body + " (0)");
    }

    testserver::LocalGameServer server;
    CZQObjectData* objectData = nullptr;
    CZQObjectInfo* objectInfo = nullptr;
    CZQPetData* petData = nullptr;
    // What the managers asked of the outside links, in order.
    std::vector<std::string> calls;
    CZQWndControler* controller = nullptr;
    std::unique_ptr<testsupport::LogCapture> boxes;

private:
    void recordLinks()
    {
        // The linked functions hold copies of note, and through it a pointer to this fixture. They
        // must be unwired before the fixture is destroyed, which TearDown does.
        auto note = [this](std::string s) { calls.push_back(std::move(s)); };
        // The last three arguments are dropped. Kind 3 with 1, 2, 3, 4 gives "village 3 1,2,3,4".
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link([note](int kind, int a, int b, int c, int d, int, int, int) {
            note("village " + std::to_string(kind) + " " + std::to_string(a) + "," + std::to_string(b) + "," +
                 std::to_string(c) + "," + std::to_string(d));
        });
        questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([note](int demand) { note("demand " + std::to_string(demand)); });
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate.link(
            [note](int kind, int n) { note("daily " + std::to_string(kind) + " " + std::to_string(n)); });
        worldApi().CSNGBaseMapMgr.setMenu.link([note] { note("setMenu"); });
        hudApi().CSNGStroageWnd.updateWnd.link([note] { note("storageWnd"); });
        hudApi().CSNGStroageWnd.updateGage.link([note] { note("gauge"); });
        // A reference, because link must act on the shared table and not on a copy.
        auto& market = tradeApi().CSNGMarket_OrderWnd;
        market.NoGoldEffect.link([note] { note("noGold"); });
        market.NoTruckEffect.link([note] { note("noTruck"); });
        market.hide.link([note] { note("marketHide"); });
        market.Updata_Truck_State.link([note] { note("truckState"); });
        // Records just whether an object was passed, not which one.
        market.setShow_Market_OrderWnd.link([note](engine::Ref* obj) { note(obj ? "marketWnd obj" : "marketWnd"); });
        auto& arrival = tradeApi().CSNGMarket_Delivery;
        arrival.hide.link([note] { note("arrivalHide"); });
        arrival.show.link([note] { note("arrivalShow"); });
        arrival.refresh.link([note] { note("arrivalRefresh"); });
        cafeApi().CSNGCatInnerObj.setMoveStandVisible.link([note] { note("moveStand"); });
        hudApi().CZQWndControler.setTouchEnable.link([note] { note("touches"); });
    }
};

} // namespace playertest
