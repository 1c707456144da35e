#pragma once
// Ground of the order tests: the guest manager's stage (sample guest tables, a shown world view,
// a map whose first layer answers a door and eight chairs, a player of level 14) with the player
// record of cafe 1001, the sample object table, the local game server over real HTTP for the order
// commands, and recorders for what the answers reach (gate tags, daily missions, village quests,
// the windows, the ad manager).
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/AnswerWait.h"
#include "GuestMgrFixture.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "player/CSNGStorageMgr.h"
#include "server/LocalGameServer.h"
#include "shop/ShopApi.h"
#include "support/ServedGame.h"
#include "trade/TradeApi.h"

namespace ordertest {

using guestmgrtest::kNow;

constexpr long kCafe = 1001;
constexpr int kGuest = 3;   // an ordinary guest of the sample list
constexpr int kBread = 4;   // goods of the sample object table
constexpr int kCake = 5;

// An RSLT answer with a Result and the nodes under it.
inline std::string rslt(const std::string& result, const std::string& nodes = " ")
{
    return "<RSLT Result=\"" + result + "\" timestamp=\"" + std::to_string(kNow) + "\">" + nodes + "</RSLT>";
}

// A whole order list: `slots` maps slot n to its attributes without the "_n" (npc_idx, idx_1 ...).
inline std::string orderList(const std::map<int, std::map<std::string, std::string>>& slots,
                             const std::string& extra = "")
{
    std::string attrs;
    for (const auto& [n, fields] : slots)
        for (const auto& [name, value] : fields) {
            const std::size_t under = name.find('_');
            // "idx_1" becomes "idx_n_1"; every other name takes "_n" at its end.
            const std::string full = name.rfind("idx_", 0) == 0 && name != "npc_idx"
                                         ? "idx_" + std::to_string(n) + name.substr(under)
                                         : name + "_" + std::to_string(n);
            attrs += " " + full + "=\"" + value + "\"";
        }
    return rslt("1", "<CafeOrder" + attrs + " " + extra + "/>");
}

class OrderTest : public guestmgrtest::GuestMgrTest {
protected:
    void SetUp() override
    {
        GuestMgrTest::SetUp();
        if (HasFatalFailure())
            return;
        objectTable = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objectTable->Create("Data/ObjectData.csv"));
        ASSERT_NE(goods(kBread), nullptr);
        ASSERT_NE(goods(kCake), nullptr);
        user->getUserData()->setCafeId(static_cast<int32_t>(kCafe));
        user->getUserData()->setAccountId(5001);

        ASSERT_TRUE(testsupport::serveGame(server, kNow));
        testsupport::installConnectedJavaSide(previousJava);
        CurlApi::LoginKeyInit();
        CZQTimer::getShareLocalizaion()->ServerTime = kNow;

        auto& game = appApi().CZQGameLayer;
        game.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool quiet) {
            gates.push_back(tag + (quiet ? "+" : ""));
            return gateOpen;
        });
        game.getisFriendMap.link([this] { return friendMap; });
        game.setCompleteCafeOrder.link([this](bool on) { orderStep.push_back(on); });
        game.getbInitEnd.link([] { return true; });
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate.link(
            [this](int kind, int n) { dailies.push_back({kind, n}); });
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int a, int, int, int, int, int, int) { villages.push_back({kind, a}); });
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return questIndex; });
        auto& ad = shopApi().ZQAd;
        ad.getLastOrderAdTime.link([this] { return adUsed; });
        ad.setLastOrderAdTime.link([this](uint32_t t) { adUsed = t; });
        ad.getCoolTime.link([this] { return adCoolTime; });
        ad.getViewCount.link([this] { return adViews; });
        ad.getDailyLimit.link([this] { return adLimit; });
        ad.getSecretGardenCount.link([this] { return adSecond; });
        ad.fnADCheck.link([this](bool) { return adOffered; });
        ASSERT_NE(build(), nullptr);
    }

    void TearDown() override
    {
        AsyncHttpClient::destroyInstance();
        testsupport::stopServing(server);
        if (previousJava)
            engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        CSNGStorageMgr::deleteDelivery();
        objectTable.reset();
        GuestMgrTest::TearDown();
    }

    // Language texts of the test's own ("id,text" rows) in place of the sample ones.
    void useTexts(const std::string& rows)
    {
        writeTable("Data/Language_en.csv", "Index,Text\n" + rows);
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        CZQLocalizaion::DeleteShareLocalizaion();
    }

    static ObjData* goods(int id)
    {
        return CZQObjectData::_sm_SharedGameObjData ? CZQObjectData::_sm_SharedGameObjData->FindObjData(9, id)
                                                    : nullptr;
    }

    bool answered(const std::string& key, std::size_t n) { return answerwait::answered(server, key, n); }
    std::size_t sent(const std::string& key) const { return server.requestsFor(key).size(); }
    std::string lastP(const std::string& key) const
    {
        const auto asked = server.requestsFor(key);
        return asked.empty() ? std::string() : asked.back().P;
    }
    bool counted(int kind) const
    {
        for (const auto& [k, n] : dailies)
            if (k == kind)
                return true;
        return false;
    }

    // Reads a list into the slots through the refresh reader.
    void holdOrders(const std::map<int, std::map<std::string, std::string>>& slots)
    {
        ASSERT_TRUE(mgr->readserverscript_get_cafe_order(orderList(slots).c_str()));
    }
    const ODER_INFO& slot(int n) const { return mgr->getOrderSlots().at(static_cast<std::size_t>(n - 1)); }

    // A pooled guest sitting down on chair `chair` (its state as it walks there).
    CZQGuest* seat(int index, int chair)
    {
        CZQGuest* guest = pooled(index);
        EXPECT_NE(guest, nullptr);
        if (!guest)
            return nullptr;
        guest->setSitChair(chairs.at(static_cast<std::size_t>(chair)).get());
        chairs.at(static_cast<std::size_t>(chair))->setUsed(true);
        guest->setState(GUEST_TO_CHAIR);
        return guest;
    }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    std::unique_ptr<CZQObjectData> objectTable;
    bool gateOpen = true;
    bool friendMap = false;
    int questIndex = 0;
    uint32_t adUsed = 0;
    int adCoolTime = 0, adViews = 0, adLimit = 0, adSecond = 0;
    bool adOffered = false;
    std::vector<std::string> gates;
    std::vector<bool> orderStep;
    std::vector<std::pair<int, int>> dailies;
    std::vector<std::pair<int, int>> villages;
};

} // namespace ordertest
