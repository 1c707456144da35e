#pragma once
// Ground of the pet request tests: the pet stage (sample cafe, world view, pet table, manual clock,
// fixed-step frames) served by the local game server over HTTP, the player record of cafe 1001,
// an open or closed request gate, and what the answers show (message boxes, quests, game quits).
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "PetFixture.h"
#include "PetStatesFixture.h"
#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "engine/platform/JavaSide.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "server/LocalGameServer.h"
#include "support/ServedGame.h"
#include "ui/UiApi.h"
#include "support/AnswerWait.h"

namespace pettest {

constexpr long kServedCafe = 1001;

// An RSLT answer with a Result and the nodes under it.
inline std::string rslt(const std::string& result, const std::string& nodes = " ")
{
    return "<RSLT Result=\"" + result + "\" timestamp=\"{{timestamp}}\">" + nodes + "</RSLT>";
}

class PetServerTest : public PetStageTest {
protected:
    void SetUp() override
    {
        PetStageTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::serveGame(server, testsupport::kServedClock));
        testsupport::installConnectedJavaSide(previousJava);
        CurlApi::LoginKeyInit();
        CZQTimer::getShareLocalizaion()->ServerTime = testsupport::kServedClock;

        user = CSNGUser::create();
        user->retain();
        auto* record = new UserData();
        record->setAccountId(5001);
        record->setCafeId(static_cast<int32_t>(kServedCafe));
        record->setLevel(10);
        // The tutorial is behind this player: the sample tutorial limits a player at quest 1.
        record->setQIdx_Tuto(14);
        user->setUserData(record);
        record->release();
        appApi().CZQGameLayer.getUser.link([this] { return user; });
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool) {
            gates.push_back(tag);
            return gateOpen;
        });
        appApi().CZQGameLayer.QuitApp_MustOut.link([this] { ++quits; });
        appApi().CZQGameLayer.getbInitEnd.link([] { return true; });
        uiApi().CZQWndControler.exists.link([] { return true; });
        uiApi().CZQWndControler.VAZMessageBox.link(
            [this](const std::string& title, const std::string& body, int, engine::Ref* target,
                   engine::SEL_CallFuncND yes) {
                boxes.push_back(title + "/" + body);
                boxTarget = target;
                boxButton = yes;
            });
        questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([this](int demand) { demands.push_back(demand); });
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int, int, int, int, int, int, int) { village.push_back(kind); });
    }

    void TearDown() override
    {
        AsyncHttpClient::destroyInstance();
        testsupport::stopServing(server);
        engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        PetStageTest::TearDown();
        if (user)
            user->release();
    }

    // Steps frames until `key` was asked `n` times in all and its answer was handled; true when
    // it came and no request is left in flight.
    bool answered(const std::string& key, std::size_t n)
    {
        bool arrived = false;
        for (int i = 0; i < 300 && !arrived; ++i) {
            engine::Director::instance().mainLoop(kDt);
            arrived = server.waitForRequests(key, n, std::chrono::milliseconds(10));
        }
        return answerwait::handBack(kDt) && arrived;
    }
    // The next answer of a key that only this helper awaits.
    bool answeredNext(const std::string& key) { return answered(key, ++m_awaited[key]); }
    std::size_t sent(const std::string& key) const { return server.requestsFor(key).size(); }
    // The P field of the last request of a key; empty when none was sent.
    std::string lastP(const std::string& key) const
    {
        const auto asked = server.requestsFor(key);
        return asked.empty() ? std::string() : asked.back().P;
    }
    // The message box a text pair shows, as recorded ("title/body" of the language texts).
    static std::string box(int title, int body)
    {
        return (title > 0 ? text(title) : std::string()) + "/" + text(body);
    }
    UserData* record() const { return user->getUserData(); }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    CSNGUser* user = nullptr;
    bool gateOpen = true;
    int quits = 0;
    std::vector<std::string> gates;
    std::vector<std::string> boxes;
    engine::Ref* boxTarget = nullptr;
    engine::SEL_CallFuncND boxButton = nullptr;
    std::vector<int> demands;
    std::vector<int> village;

private:
    std::map<std::string, std::size_t> m_awaited;
};

} // namespace pettest
