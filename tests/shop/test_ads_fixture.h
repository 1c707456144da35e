#pragma once
// Ground of the video-ad and balloon tests: a game layer with a player at level 20, the server
// clock set, the local game server, a recording Java side whose three ad networks can be made
// ready, the application object the Java side reports results to, and the analytics records the
// Java side was handed, decoded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CZQGameLayer.h"
#include "net/CZQTimer.h"
#include "app/GameApplication.h"
#include "app/GameLayerFixture.h"
#include "net/CZQOrvaneLog.h"
#include "net/SettingsKeys.h"
#include "shop/ZQAd.h"
#include "shop/ZQBollonAdMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "support/PercentDecoded.h"

namespace adstest {

constexpr unsigned kNow = 1700000000;
constexpr long kCafe = 70;

// Analytics numbers of the "cafe" (3) and "event" (21) categories and of their ad actions.
constexpr int kCafeLog = 3, kAdClose = 24, kAdError = 25, kAdFailLoad = 26, kAdMaxCount = 27;
constexpr int kEventLog = 21, kBalloonDone = 7, kBalloonDoneNo = 8;

// Java methods of the three networks, indexed by network number - 1.
struct NetworkMethods {
    const char* ready;
    const char* show;
};
inline constexpr NetworkMethods kMethods[3] = {
    {"isUnityAdsJNI", "UnityAdsShowJNI"},
    {"isAdmobRewardVideoJNI", "AdmobRewardVideoShowJNI"},
    {"isAppLovinWatchCheckJNI", "AppLovinShowJNI"},
};

// A feature that offered an ad and waits for its reward.
class RewardProbe : public engine::Node {
public:
    static RewardProbe* create() { return engine::create<RewardProbe>(); }
    bool init() override { return true; }
    void onReward() { ++rewards; }
    int rewards = 0;
};

inline std::string percentDecode(const std::string& text) { return testsupport::percentDecoded(text, true); }

class AdsTest : public gltest::GameLayerTest {
protected:
    void SetUp() override
    {
        GameLayerTest::SetUp();
        ZQAd::DeleteShareLocalizaion();
        ZQBollonAdMgr::DeleteShareUpgradeObjectData();
        CZQOrvaneLog::instance().reset();
        writeSetting(settings_keys::kInGameCountry, std::string("KR"));
        writeSetting(settings_keys::kBallonAD, 0);
        app = new GameApplication();

        ASSERT_NE(makeLayer(), nullptr);
        user = CSNGUser::create();
        auto* r = new UserData();
        r->setCafeId(static_cast<int32_t>(kCafe));
        r->setLevel(20);
        user->setUserData(r);
        r->release();
        layer->setUser(user);
        layer->setCafeId(kCafe);
        CZQTimer* clock = CZQTimer::getShareLocalizaion();
        clock->fnSetServerTime(kNow);
        clock->setMidNightTime(3600);  // seconds to the next server midnight
        java->clearCalls();
    }

    void TearDown() override
    {
        ZQAd::DeleteShareLocalizaion();
        ZQBollonAdMgr::DeleteShareUpgradeObjectData();
        delete app;
        app = nullptr;
        CZQOrvaneLog::instance().reset();
        GameLayerTest::TearDown();
    }

    ZQAd* ad() { return ZQAd::getShareLocalizaion(); }
    UserData* record() { return user->getUserData(); }
    uint32_t now() const { return CZQTimer::getShareLocalizaion()->ServerTime; }
    void setNow(uint32_t t) { CZQTimer::getShareLocalizaion()->ServerTime = t; }

    // Which networks answer that a video is ready (Unity Ads, AdMob, AppLovin).
    void ready(bool unity, bool admob, bool applovin)
    {
        const bool r[3] = {unity, admob, applovin};
        for (int i = 0; i < 3; ++i)
            java->setResult(kEngineHelperClass, kMethods[i].ready, r[i]);
    }
    // The network whose show the Java side was asked for last; 0 when none.
    int lastShown() const
    {
        const auto& calls = java->calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            for (int i = 0; i < 3; ++i)
                if (it->method.name == kMethods[i].show)
                    return i + 1;
        return 0;
    }
    std::size_t shows() const
    {
        std::size_t n = 0;
        for (const auto& m : kMethods)
            n += javaCalls(m.show);
        return n;
    }
    // Plays the Java side's result entry point.
    void javaResult(int code) { app->fnUnityAdsResult(code); }

    // Answers carry the server's time, which the central check sets the clock to (kNow).
    // The settings answer of order/get_cafe_ad_info with these attributes of `CafeOrder`.
    void cafeAdInfo(const std::string& attributes)
    {
        server.setAnswer("order/get_cafe_ad_info", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><CafeOrder " + attributes + " /></RSLT>");
    }

    // Decoded analytics records handed to the Java side, oldest first.
    std::vector<std::string> records() const
    {
        std::vector<std::string> out;
        for (const auto& call : java->callsTo(kEngineHelperClass, "SendPetLog"))
            if (!call.args.empty())
                if (const auto* text = std::get_if<std::string>(&call.args[0]))
                    out.push_back(percentDecode(*text));
        return out;
    }
    // Records of one category and action number.
    std::vector<std::string> recordsOf(int logId, int detailId) const
    {
        const std::string key = "\"I_LogId\":" + std::to_string(logId) + ",\"I_LogDetailId\":" + std::to_string(detailId) + ",";
        std::vector<std::string> out;
        for (const std::string& r : records())
            if (r.find(key) != std::string::npos)
                out.push_back(r);
        return out;
    }
    GameApplication* app = nullptr;
    CSNGUser* user = nullptr;
};

} // namespace adstest
