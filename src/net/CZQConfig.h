#pragma once
// The remote configuration and the server selection: the game server base of every request,
// the analytics upload address and the configuration page address.
#include <functional>
#include <string>

#include "data/GameProperty.h"

// The notice type of the configuration page: 0 normal start, 1 maintenance (no start),
// 2 notice then start, 3 start only for build type 3.
using eINSPECT_TYPE = int;
// Sections of the loading road, numbered in the order they are reached (0..47).
using eLOADGING_SECTION = int;
// Ad networks 0..3 of the ad-time record.
using eAD_NAME = int;

class CZQConfig {
public:
    static CZQConfig _instance;
    static CZQConfig& instance() { return _instance; }

    CZQConfig();
    virtual ~CZQConfig() = default;
    CZQConfig(const CZQConfig&) = delete;
    CZQConfig& operator=(const CZQConfig&) = delete;

    // The addresses used when the environment does not override them (CAFE_SERVER_BASE,
    // CAFE_CONFIG_URL, CAFE_LOG_URL). The server base always ends with "/".
    static std::string defaultServerBase();
    static std::string defaultConfigPageUrl();
    static std::string defaultLogServerUrl();

    // Sections with a meaning of their own in the loading-time log.
    static constexpr eLOADGING_SECTION kSectionStart = 0;
    static constexpr eLOADGING_SECTION kSectionLoginStart = 2;
    static constexpr eLOADGING_SECTION kSectionLoadingEnd = 47;
    // Title text id of the notice box.
    static constexpr int kNoticeTitleText = 223;

    // One attempt to fetch the configuration page (retrying at once on an empty answer); after
    // the third failed attempt the Java quit dialog shows and the result is false.
    bool fnCheckConfigCall();
    // The defaults, then the kept answer parsed; true.
    bool ReadCheckVersion();
    // The start-up defaults: selector 3, the base pinned (IP mode), the three addresses.
    void DownLoadConfig();
    // Parses the kept answer and acts on the notice type.
    void fnCheckConfig();
    // The decimal digits of a version text as one number ("1.10.2" is 1102); 0 when none.
    static int fnVersionInt(const std::string& text);
    // BundleVersion from the version the Java side reported.
    void fnGetAppVersion();
    // One mark of the loading-time log; the end section sends the log as one analytics record.
    void fnLoadingTimeCheck(eLOADGING_SECTION section, int seconds);
    // One ad network's load time; once networks 1..3 all have one they go out as one record.
    void fnADLoadingTimeCheck(eAD_NAME network, int value);
    // The running loading-time text ("3,7,20,").
    const std::string& getLoadingTimeText() const { return m_loadingTimeText; }
    // After a blocking request: reset true falls back to the selector's base; reset false with
    // IP mode clear pins the base to the answering address.
    void fnDNSorIP_Change(bool reset, const std::string& address);

    // Every property back to its initial value (a fresh process, for tests and the host).
    void resetToInitial();

    CZQ_GAME_PROPERTY(int, RetryCount);
    CZQ_GAME_PROPERTY(bool, Emergency);
    CZQ_GAME_PROPERTY(bool, AndroidEmergency);
    CZQ_GAME_PROPERTY(int, TestVersion);
    CZQ_GAME_PROPERTY(std::string, TestServerUrl);
    CZQ_GAME_PROPERTY(std::string, TestResourceUrl);
    CZQ_GAME_PROPERTY(std::string, TestResourceVersion);
    CZQ_GAME_PROPERTY(int, RealVersion);
    CZQ_GAME_PROPERTY(std::string, RealServerUrl);
    CZQ_GAME_PROPERTY(std::string, RealResourceUrl);
    CZQ_GAME_PROPERTY(std::string, RealResourceVersion);
    CZQ_GAME_PROPERTY(int, ExtraVersion);
    CZQ_GAME_PROPERTY(std::string, ExtraServerUrl);
    CZQ_GAME_PROPERTY(std::string, ExtraResourceUrl);
    CZQ_GAME_PROPERTY(std::string, ExtraResourceVersion);
    CZQ_GAME_PROPERTY(bool, ConfigDown);
    CZQ_GAME_PROPERTY(std::string, ConfigText);
    CZQ_GAME_PROPERTY(std::string, ConfigTitle);
    CZQ_GAME_PROPERTY(std::string, AndroidConfigText);
    CZQ_GAME_PROPERTY(std::string, AndroidConfigTitle);
    CZQ_GAME_PROPERTY(int, BuildVersion);
    CZQ_GAME_PROPERTY(std::string, CDNUrl);
    CZQ_GAME_PROPERTY(bool, RealConnect);
    CZQ_GAME_PROPERTY(std::string, UseGamePage);
    CZQ_GAME_PROPERTY(char, SomeServer);
    CZQ_GAME_PROPERTY(std::string, LogServerURL);
    CZQ_GAME_PROPERTY(std::string, UseServerUrl);
    CZQ_GAME_PROPERTY(std::string, UseResourceUrl);
    CZQ_GAME_PROPERTY(std::string, UseResourceVersion);
    CZQ_GAME_PROPERTY(bool, Update);
    CZQ_GAME_PROPERTY(bool, NoGameStart);
    CZQ_GAME_PROPERTY(int, FailTest);
    CZQ_GAME_PROPERTY(bool, AndroidPopupNotify);
    CZQ_GAME_PROPERTY(std::string, AndroidPopupNotifyText);
    CZQ_GAME_PROPERTY(bool, PopupNotify);
    CZQ_GAME_PROPERTY(std::string, PopupNotifyText);
    CZQ_GAME_PROPERTY(std::string, PopupNotifyUrl);
    CZQ_GAME_PROPERTY(std::string, InitWebUrl);
    CZQ_GAME_PROPERTY(bool, PushAlram);
    CZQ_GAME_PROPERTY(std::string, BundleVersion);
    CZQ_GAME_PROPERTY(eINSPECT_TYPE, InspectType);
    CZQ_GAME_PROPERTY(std::string, InspectText);
    CZQ_GAME_PROPERTY(bool, iOSPresentView);
    CZQ_GAME_PROPERTY(bool, IsShow_Ios_Review);
    CZQ_GAME_PROPERTY(bool, IsShow_Android_Review);
    CZQ_GAME_PROPERTY(std::string, IPAddress);
    CZQ_GAME_PROPERTY(bool, IPMode);
    // The rewarded-video networks' ids (CAFE_ADMOB_ID, CAFE_UNITYADS_ID override the defaults).
    CZQ_GAME_PROPERTY(std::string, AdmobRewardVideoId);
    CZQ_GAME_PROPERTY(std::string, UnityAdsGameId);

public:
    // The kept text of the configuration page (parsed by the application shell).
    const std::string& getConfigAnswer() const { return m_configAnswer; }
    void setConfigAnswer(std::string text) { m_configAnswer = std::move(text); }

private:
    std::string serverBaseOfSelector() const;
    void actOnInspectType();
    void showNoticeBox(bool startLoginOnClose);

    std::string m_configAnswer;
    long m_lastLoadingMark = 0;
    std::string m_loadingTimeText;
    std::string m_loadingTimeSaved;
    int m_adTimes[4] = {0, 0, 0, 0};
    bool m_adTimeSent = false;
};
