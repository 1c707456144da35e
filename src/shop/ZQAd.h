#pragma once
// The rewarded-video manager: whether an ad may be offered now, which of the three networks shows
// it, the platform's outcome and the reward callback of the feature that asked. It also keeps the
// server's ad settings (daily limit, minimum level, counts, the network order), retries networks
// that failed to load and answers the back key's full-screen cool-time question.
//
// The networks live on the Java side; this class only starts them, asks whether one is ready,
// asks for a show and receives a result code (1 reward earned, 3 closed, -1..-3 a network failed).
#include <cstdint>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "net/CZQConfig.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"

class AsyncHttpClient;
class AsyncHttpResponse;

// Network numbers of the server's rotation text and of the analytics "Ad" field.
inline constexpr eAD_NAME eAD_NAME_UNITYADS = 1;
inline constexpr eAD_NAME eAD_NAME_ADMOB_REWARD_VIDEO = 2;
inline constexpr eAD_NAME eAD_NAME_APPLOVIN = 3;

enum eUNITYADS_ORDER_REWARD_KIND : int {
    eUNITYADS_ORDER_REWARD_KIND_1 = 1,
    eUNITYADS_ORDER_REWARD_KIND_2 = 2,
    eUNITYADS_ORDER_REWARD_KIND_3 = 3,
};

class ZQAd : public engine::Node {
public:
    using XmlNode = rapidxml::xml_node<char>;

    // Result codes of the Java side.
    static constexpr int kResultRewarded = 1;
    static constexpr int kResultClosed = 3;
    // Failure codes are the negated network number.
    static constexpr int kFailUnityAds = -1;
    static constexpr int kFailAdmob = -2;
    static constexpr int kFailAppLovin = -3;

    // A settings refresh is due once the counter reaches this (the 75th check from the start
    // value, then every 90th).
    static constexpr int kRefreshAt = 89;
    static constexpr int kRefreshCounterStart = 15;
    // A failed network is started or reloaded again this long after its failure.
    static constexpr uint32_t kRetryAfterSeconds = 59;
    // The third failure in a row is reported; AdMob and AppLovin then stop retrying.
    static constexpr int kFailReportAt = 3;
    static constexpr int kDefaultDailyLimit = 45;
    static constexpr int kDefaultMinLevel = 9;
    // Cool time of a full-screen kind without a setting of its own.
    static constexpr uint32_t kOtherFullscreenCoolTime = 30;

    // The one manager, made on first use and kept for the run.
    static ZQAd* getShareLocalizaion();
    // The manager when it has been made; null otherwise (nothing is made).
    static ZQAd* existing();
    // Drops the manager (tests); the next access makes a fresh one.
    static void DeleteShareLocalizaion();

    bool init() override { return true; }
    std::string_view kindName() const override { return "ZQAd"; }

    virtual int getAD_Result() const { return m_AD_Result; }
    virtual void setAD_Result(int v) { m_AD_Result = v; }
    virtual bool getGameInitLock() const { return m_GameInitLock; }
    virtual void setGameInitLock(bool v) { m_GameInitLock = v; }
    virtual int getAdMobFullScreenViewCheck() const { return m_AdMobFullScreenViewCheck; }
    virtual void setAdMobFullScreenViewCheck(int v) { m_AdMobFullScreenViewCheck = v; }
    virtual int getLog() const { return m_Log; }
    virtual void setLog(int v) { m_Log = v; }
    virtual bool getLoginCheck() const { return m_LoginCheck; }
    virtual void setLoginCheck(bool v) { m_LoginCheck = v; }
    virtual bool getUnityAdsFail() const { return m_net[0].failed; }
    virtual void setUnityAdsFail(bool v) { m_net[0].failed = v; }
    virtual bool getAdmobFail() const { return m_net[1].failed; }
    virtual void setAdmobFail(bool v) { m_net[1].failed = v; }
    virtual bool getAppLovinFail() const { return m_net[2].failed; }
    virtual void setAppLovinFail(bool v) { m_net[2].failed = v; }

    // --- start-up -------------------------------------------------------------------------------
    // (Re)schedules the one-second tick.
    void fnInit();
    // Each network is started once; later calls do nothing.
    void fnAdmobRewardVideoInit(const char* id);
    void UnityAdsInit(const char* id);
    void fnAppLovinInit();
    // One "ad_error" record per network that failed during loading.
    void fnADFailLog();

    // --- offering and showing ---------------------------------------------------------------
    // True when an ad may be offered now; also picks the network that will show it.
    bool fnADCheck(bool noRefresh);
    // Shows an ad on the picked network; `callback` runs on `target` once the reward is earned.
    void fnADShow(engine::Ref* target, engine::SEL_CallFunc callback);
    // The platform's outcome of a show.
    void UnityAdsResult(int code);

    // --- server settings ----------------------------------------------------------------------
    // order/get_cafe_ad_info; true when the request was made.
    bool get_cafe_ad_info(bool blocking);
    void get_cafe_ad_info_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The `CafeOrder` element of an answer (also of the cafe order answers).
    void fnApplyCafeOrder(XmlNode* cafeOrder);
    void fnUnityAdsInfoInit(int coolTime, uint32_t countDay, uint32_t lastOrderAd, int count, int limit, int minLevel);
    void fnUnityAdsSecretGardenInfoInit(int count, int time);
    // Up to three comma-separated reward counts of the order reward kinds 1..3.
    void fnUnityAdsRewardInfoInit(const char* text);
    int fnUnityAdsCafeOrderRewardCount(int kind) const;
    // The `ADI` node of an answer: full-screen cool times and switches, and at login the monthly
    // reward multiplier.
    void fnSettingAdmobFullScreanCoolTime(XmlNode* adi, bool atLogin);
    // Whether the cool time of a full-screen kind has passed since `since`.
    bool isAdMobFullscreenView(uint32_t since, int kind) const;

    // --- internal steps, public for the tick and the tests -----------------------------------
    bool fnAdViewCountCheck();
    eAD_NAME fnCurrentADName() const;
    bool fnADFailOneMinAfterCheck(uint32_t time) const;
    void fnTick(float dt);
    bool UnityAdsViewCheck();
    bool fnAdmobRewardShowCheck();
    bool fnAppLovinWatchCheck();
    void UnityAdsShow(engine::Ref* target, engine::SEL_CallFunc callback);
    void fnAdmobRewardVideoShow(engine::Ref* target, engine::SEL_CallFunc callback);
    void fnAppLovinWatch(engine::Ref* target, engine::SEL_CallFunc callback);

    // --- read by the guest, order board and secret-garden features -----------------------------
    int getCoolTime() const { return m_T; }
    uint32_t getLastOrderAdTime() const { return m_ADUT; }
    int getViewCount() const { return m_ADC; }
    uint32_t getViewCountDay() const { return m_ADCT; }
    int getDailyLimit() const { return m_LC; }
    int getMinLevel() const { return m_LL; }
    int getSecretGardenCount() const { return m_SGC; }
    int getSecretGardenTime() const { return m_SGT; }
    // Each watched order advertisement raises the second daily count by one.
    void addSecretGardenCount() { ++m_SGC; }
    void setLastOrderAdTime(uint32_t seconds) { m_ADUT = seconds; }
    eAD_NAME getSelectedAd() const { return m_selected; }
    int getRefreshCounter() const { return m_refreshCounter; }
    const std::vector<eAD_NAME>& getRotation() const { return m_rotation; }
    int getShowCount() const { return m_showCount; }
    bool hasPendingCallback() const { return m_target.get() != nullptr; }
    bool getRewarded() const { return m_rewarded; }
    int16_t getFailCount(eAD_NAME network) const;
    uint32_t getFailTime(eAD_NAME network) const;
    uint32_t getFullscreenCoolTime(int kind) const { return kind == 0 ? m_E : m_F; }
    int16_t getFullscreenSwitch(int i) const { return (i >= 0 && i < 3) ? m_OF[i] : 0; }

private:
    struct NetworkFailure {
        bool failed = false;
        int16_t count = 0;
        uint32_t time = 0;
    };
    NetworkFailure* failureOf(eAD_NAME network);
    const NetworkFailure* failureOf(eAD_NAME network) const;
    void keepCallback(engine::Ref* target, engine::SEL_CallFunc callback);
    void clearCallback();
    // Common steps of the three network shows before the platform is asked.
    void prepareShow(eAD_NAME network, engine::Ref* target, engine::SEL_CallFunc callback);
    // A show that will bring no close: unlocks the game, lets the feature go and opens the gate.
    void endFailedShow();
    void sendRecord(const char* action, const std::string& detail);

    // The pending callback: held while an ad is on screen so that its window cannot go away.
    engine::RefPtr<engine::Ref> m_target;
    engine::SEL_CallFunc m_callback = nullptr;
    int32_t m_AD_Result = 0;
    bool m_unityStarted = false;
    bool m_GameInitLock = false;
    bool m_rewarded = false;
    int32_t m_ADC = 0;
    uint32_t m_ADCT = 0;
    int32_t m_T = 0;
    uint32_t m_ADUT = 0;
    int32_t m_rewardCounts[3] = {0, 0, 0};
    int32_t m_LC = kDefaultDailyLimit;
    int32_t m_LL = kDefaultMinLevel;
    int32_t m_SGC = 0;
    int32_t m_SGT = 0;
    int32_t m_AdMobFullScreenViewCheck = 0;
    uint32_t m_E = 0;
    uint32_t m_F = 0;
    int16_t m_OF[3] = {1, 1, 1};
    bool m_admobStarted = false;
    eAD_NAME m_selected = eAD_NAME_ADMOB_REWARD_VIDEO;
    int32_t m_Log = 0;
    int32_t m_refreshCounter = kRefreshCounterStart;
    std::vector<eAD_NAME> m_rotation;
    int32_t m_showCount = 0;
    // The network asked for the show under way; 0 when none is.
    eAD_NAME m_showing = 0;
    bool m_LoginCheck = false;
    // Unity Ads, AdMob, AppLovin.
    NetworkFailure m_net[3];
};
