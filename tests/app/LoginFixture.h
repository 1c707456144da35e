#pragma once
// Ground of the login tests: the packed sample data with the UI sprite pack, a running scene,
// the local game server serving the sample answer folder (the device account unless a test picks
// another), a recording Java side with a network, and a game layer with its window controller,
// so the start window, the account choice, the cafe creation and the message box are the real
// ones of the login batch. Touches go through the engine's touch dispatcher.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "net/CZQTimer.h"
#include "app/GameApplication.h"
#include "net/JavaCalls.h"
#include "ui/Updata_User_Info.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TextField.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/render/Sprite.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SceneDump.h"
#include "net/AsyncHttpClient.h"
#include "app/CSNGManagerCreateWnd.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/KeptLoginAnswers.h"
#include "app/LoginSupport.h"
#include "app/SubsystemWiring.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "app/VAZAccountChoice.h"
#include "server/LocalGameServer.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"
#include "support/ServedGame.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQActionPlay.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/CZQWndTable.h"
#include "ui/UiApi.h"

namespace logintest {

constexpr float kDt = 0.025f;
constexpr long long kNow = 1700000000;

// Every request of a whole device login, in order, up to the hand-over.
inline const std::vector<std::string>& deviceLoginKeys()
{
    static const std::vector<std::string> keys = {
        "auth/login",
        "bill/set_push_event_gift",
        "cafe/get_cafe",
        "cafe/get_cafe_map",
        "pet/get_pets",
        "incafe_objs/get_incafe_objs_with_compress",
        "incafe_objs/get_landmark_objs",
        "outcafe_objs/get_outcafe_objs",
        "cafe/get_tile_wall",
        "system_objs/get_sys_objs_order_for_login",
        "friend/get_friends_for_login",
        "friend/get_followers",
        "friend/get_followers",
        "post/get_posts_for_login",
        "gift/get_gifts",
        "bill/get_cash_gifts",
        "collection/get_collections",
        "order/delievery_truck_order_for_login",
        "order/get_storage_for_login",
        "order/get_truck_order_for_login",
        "board/get_notice_list",
        // The own favour lists, on the blocking road.
        "friend/get_favors",
    };
    return keys;
}

// What the hand-over sends once the login has ended: the attendance stamp (the sample cafe
// attended today, so get_attention does not follow), then the game layer's eighteen login reads
// that start the loading chain.
inline const std::vector<std::string>& handOverKeys()
{
    static const std::vector<std::string> keys = {
        "cafe/set_attention",
        "cafe/get_cafe_login_info",
        "event/get_event_login_info",
        "event/get_monthly_event_info",
        "friend/get_friend_login_info",
        "post/get_post_login_info",
        "sell_stand/get_sell_stand_login_info",
        "bill/get_payment_history",
        "cafe/get_cafe_event",
        "collection/get_pet_cols",
        "friend/get_favor_landmark",
        "npc/get_npc",
        "order/get_cafe_order_for_login",
        "order/get_bus_order_for_login",
        "pet_hotel/get_pet_hotel_info",
        "quest_speedy/get_quest_speedy",
        "mystery_store/get_mystery_store_info_for_login",
        "secret_garden/get_secret_garden_info",
        "system_objs/get_sys_objs_info",
        // The gift balloon and the ad manager's settings follow the reads.
        "event/get_baloon_ad",
        "order/get_cafe_ad_info",
    };
    return keys;
}

// A whole device login followed by its hand-over.
inline std::vector<std::string> deviceLoginAndHandOverKeys()
{
    std::vector<std::string> keys = deviceLoginKeys();
    keys.insert(keys.end(), handOverKeys().begin(), handOverKeys().end());
    return keys;
}

class LoginTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        // The built subsystems answer as in the game; a test links what it records over them.
        unwireSubsystems();
        wireSubsystems();
        engine::SettingsStore::instance().reload();
        engine::ProtectedStore::instance().reload();
        writeSetting(settings_keys::kInGameLanguage, std::string("Language_en"));
        CZQLocalizaion::DeleteShareLocalizaion();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        uiApi().CZQWndControler.fnPopUpGameServerConnectFail.link([this] { ++connectFails; });
        keptLoginAnswers() = KeptLoginAnswers{};
        CZQWndTable::clearAdded();
        CZQOrvaneLog::instance().reset();
        engine::TextField::resetKeyboard();

        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        ASSERT_TRUE(testsupport::serveGame(server, kNow));
        CurlApi::LoginKeyInit();
        java = testsupport::installConnectedJavaSide(m_previousJava);

        layer = CZQGameLayer::create();
        ASSERT_NE(layer, nullptr);
        layer->retain();
        scene->addChild(layer);
        layer->setLanguage("Language_en");
        ASSERT_TRUE(layer->fnCreateWndControler());
        ctrl = CZQWndControler::sharedUIController();
        ASSERT_NE(ctrl, nullptr);
        frames(1);
    }

    void TearDown() override
    {
        if (layer) {
            layer->removeFromParentAndCleanup(true);
            layer->release();
            layer = nullptr;
        }
        frames(1);
        AsyncHttpClient::destroyInstance();
        keptLoginAnswers() = KeptLoginAnswers{};
        unwireSubsystems();
        CZQWndTable::clearAdded();
        engine::setJavaSide(std::move(m_previousJava));
        testsupport::stopServing(server);
        CurlApi::LoginKeyInit();
        engine::TextField::resetKeyboard();
        testsupport::resetEngine();
        CZQTimer::DeleteShareLocalizaion();
        CZQLocalizaion::DeleteShareLocalizaion();
        m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        engine::ProtectedStore::instance().reload();
        DataTest::TearDown();
    }

    void frames(int n, float dt = kDt)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(dt);
    }

    // Every window of the game made, as the loading chain makes them, and one frame stepped.
    void makeGameWindows()
    {
        ctrl->GameCreateWnd();
        while (ctrl->SetLodingUiList() == 1) {
        }
        frames(1);
    }

    // Steps frames until the server answered `key` `n` times and its answer was handled.
    bool answered(const std::string& key, std::size_t n = 1)
    {
        for (int i = 0; i < 400 && server.requestsFor(key).size() < n; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (server.requestsFor(key).size() < n)
            return false;
        frames(20);
        handedBack();
        return true;
    }
    // A request seen on the server may not be answered yet on a loaded machine: the server's state
    // and the game's handling are read once nothing is in flight (at most 2 s more).
    void handedBack()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (AsyncHttpClient::getInstance()->getRequestsInFlight() != 0 && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void answerWith(const std::string& key, int result)
    {
        server.setAnswer(key, "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"1700000000\"> </RSLT>");
    }

    // --- the windows -------------------------------------------------------------------------
    CZQHudLoginBtnWnd* start() const { return ctrl->getWndAs<CZQHudLoginBtnWnd>(WndSlot::LoginBtnWnd); }
    VAZAccountChoice* choice() const { return ctrl->getWndAs<VAZAccountChoice>(WndSlot::AccountChoice); }
    CSNGManagerCreateWnd* creation() const { return ctrl->getWndAs<CSNGManagerCreateWnd>(WndSlot::ManagerCreateWnd); }
    CSNGMessageBox* box() const { return ctrl->getMessageBox(); }

    // A tap on the centre of a window, as the finger gives it (view points, top-left origin).
    void tap(CZQBaseSpriteWnd* wnd)
    {
        ASSERT_NE(wnd, nullptr);
        const engine::Size s = wnd->getContentSize();
        const engine::Point p = wnd->convertToWorldSpace({s.width / 2, s.height / 2});
        engine::TouchDispatcher::instance().tap({p.x, 480 - p.y});
        frames(2);
    }
    void tapControl(CZQBaseSpriteWnd* wnd, int index)
    {
        ASSERT_NE(wnd, nullptr);
        tap(wnd->WndAtIndex(index));
    }
    // The start button pressed on a shown start window.
    void pressStart()
    {
        start()->setVisible(true);
        frames(1);
        tap(start()->getStartBtn());
    }
    // Answers the shown message box: yes / OK, or no.
    void answerBox(bool yes)
    {
        ASSERT_TRUE(box()->isVisible());
        const int button = box()->getMakeType() == MSGBOX_OK ? CSNGMessageBox::kOk
                                                             : (yes ? CSNGMessageBox::kYes : CSNGMessageBox::kNo);
        tapControl(box(), button);
        frames(2);
    }
    bool boxShows(const std::string& text) const
    {
        return box()->isVisible() && engine::SceneDump::running().find(text) != std::string::npos;
    }
    static std::string text(int id) { return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(id); }
    // A data file written enciphered, as the build writes the sample data.
    void writeEnciphered(const std::string& rel, std::string_view plain)
    {
        auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(plain.data()),
                                                             plain.size());
        ASSERT_TRUE(packed.has_value());
        writeResource(rel, std::string(packed->begin(), packed->end()));
    }

    // --- the player ------------------------------------------------------------------------------
    struct Player {
        long cafe = 0;
        int account = 0;
        int level = 1;
        uint32_t gold = 0;
        uint32_t cash = 0;
    };
    // The player as both sides hold it: the game layer's record (shown and confirmed numbers
    // alike) and the server's record of the same cafe. Answers' records apply from now on, as
    // once the game has loaded.
    engine::RefPtr<CSNGUser> playAs(const Player& p)
    {
        layer->setbInitEnd(true);
        engine::RefPtr<CSNGUser> user(CSNGUser::create());
        auto* made = new UserData();
        made->setCafeId(static_cast<int32_t>(p.cafe));
        made->setAccountId(p.account);
        made->setLevel(p.level);
        made->setGold(p.gold);
        made->setCash(p.cash);
        made->setRealGold(p.gold);
        made->setRealCash(p.cash);
        user->setUserData(made);
        made->release();
        layer->setUser(user.get());
        layer->setCafeId(p.cafe);
        server.seedCafe(p.cafe);
        auto state = server.cafeState(p.cafe);
        EXPECT_TRUE(state.has_value());
        if (state) {
            state->player.set("AID", std::int64_t{p.account});
            state->player.set("CID", std::int64_t{p.cafe});
            state->player.set("CL", std::int64_t{p.level});
            state->player.set("G", std::int64_t{p.gold});
            state->player.set("C", std::int64_t{p.cash});
            server.setCafeState(p.cafe, *state);
        }
        return user;
    }

    // --- what went out -------------------------------------------------------------------------
    std::vector<std::string> keys() const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            if (!r.key.empty() && r.key != testserver::kLogUploadKey)
                out.push_back(r.key);
        return out;
    }
    // The P fields of the only (or the n-th) request for a key.
    std::vector<std::string> fields(const std::string& key, std::size_t n = 0) const
    {
        const auto rs = server.requestsFor(key);
        return n < rs.size() ? rs[n].pFields : std::vector<std::string>{};
    }
    // How often the login handed over to the game layer, seen as the first of its login reads
    // reaching the server.
    int handOvers() const { return static_cast<int>(server.requestsFor("cafe/get_cafe_login_info").size()); }
    // The loading tip the hand-over shows over the loading screen (the sample data has tips, so
    // the tip's backing shows with it).
    bool loadingTipShown() const
    {
        const engine::Sprite* back = layer->getLoadingTipBack();
        return back && back->getParent() == layer && back->isVisible();
    }

    // Whether the Java spinner was last asked to show.
    bool spinnerOn() const
    {
        bool on = false;
        for (const auto& c : java->calls()) {
            if (c.method.name == "fnStartProgress")
                on = true;
            else if (c.method.name == "fnStopProgress")
                on = false;
        }
        return on;
    }
    // The analytics records handed to the Java side, as their texts.
    std::vector<std::string> logRecords() const
    {
        std::vector<std::string> out;
        for (const auto& c : java->callsTo(kEngineHelperClass, "SendPetLog"))
            if (!c.args.empty())
                if (const auto* s = std::get_if<std::string>(&c.args[0]))
                    out.push_back(*s);
        return out;
    }

    engine::Scene* scene = nullptr;
    CZQGameLayer* layer = nullptr;
    CZQWndControler* ctrl = nullptr;
    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    engine::RecordingJavaSide* java = nullptr;
    int connectFails = 0;

private:
    CZQLoadingSpriteMemMgr* m_registry = nullptr;
    std::unique_ptr<engine::JavaSide> m_previousJava;
};

} // namespace logintest
