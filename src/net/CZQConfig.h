#pragma once
// The remote configuration and the server selection: the game server base of every request,
// the analytics upload address and the configuration page address.
#include <functional>
#include <string>

// A virtual getter and setter per property, named get/set + the property name.
#define CZQ_CONFIG_PROPERTY(type, member, name)                                     \
protected:                                                                          \
    type member;                                                                    \
                                                                                    \
public:                                                                             \
    virtual type get##name() const { return member; }                               \
    virtual void set##name(type value) { member = std::move(value); }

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

    // Where the configuration reaches the main game layer and the window controller's login
    // start, which are built after it. Unset entries answer as if those were not there.
    struct Links {
        // CZQGameLayer::IsShowFacebookLoginPage: the login choice.
        std::function<void()> showLoginChoice;
        // CZQGameLayer::getBuildType; unset reads 0.
        std::function<int()> buildType;
        // CZQWndControler::CBStartLogin: login begins when the notice box is closed.
        std::function<void()> startLogin;
    };
    static Links& links();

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

    CZQ_CONFIG_PROPERTY(int, m_RetryCount, RetryCount)
    CZQ_CONFIG_PROPERTY(bool, m_Emergency, Emergency)
    CZQ_CONFIG_PROPERTY(bool, m_AndroidEmergency, AndroidEmergency)
    CZQ_CONFIG_PROPERTY(int, m_TestVersion, TestVersion)
    CZQ_CONFIG_PROPERTY(std::string, m_TestServerUrl, TestServerUrl)
    CZQ_CONFIG_PROPERTY(std::string, m_TestResourceUrl, TestResourceUrl)
    CZQ_CONFIG_PROPERTY(std::string, m_TestResourceVersion, TestResourceVersion)
    CZQ_CONFIG_PROPERTY(int, m_RealVersion, RealVersion)
    CZQ_CONFIG_PROPERTY(std::string, m_RealServerUrl, RealServerUrl)
    CZQ_CONFIG_PROPERTY(std::string, m_RealResourceUrl, RealResourceUrl)
    CZQ_CONFIG_PROPERTY(std::string, m_RealResourceVersion, RealResourceVersion)
    CZQ_CONFIG_PROPERTY(int, m_ExtraVersion, ExtraVersion)
    CZQ_CONFIG_PROPERTY(std::string, m_ExtraServerUrl, ExtraServerUrl)
    CZQ_CONFIG_PROPERTY(std::string, m_ExtraResourceUrl, ExtraResourceUrl)
    CZQ_CONFIG_PROPERTY(std::string, m_ExtraResourceVersion, ExtraResourceVersion)
    CZQ_CONFIG_PROPERTY(bool, m_ConfigDown, ConfigDown)
    CZQ_CONFIG_PROPERTY(std::string, m_ConfigText, ConfigText)
    CZQ_CONFIG_PROPERTY(std::string, m_ConfigTitle, ConfigTitle)
    CZQ_CONFIG_PROPERTY(std::string, m_AndroidConfigText, AndroidConfigText)
    CZQ_CONFIG_PROPERTY(std::string, m_AndroidConfigTitle, AndroidConfigTitle)
    CZQ_CONFIG_PROPERTY(int, m_BuildVersion, BuildVersion)
    CZQ_CONFIG_PROPERTY(std::string, m_CDNUrl, CDNUrl)
    CZQ_CONFIG_PROPERTY(bool, m_RealConnect, RealConnect)
    CZQ_CONFIG_PROPERTY(std::string, m_UseGamePage, UseGamePage)
    CZQ_CONFIG_PROPERTY(char, m_SomeServer, SomeServer)
    CZQ_CONFIG_PROPERTY(std::string, m_LogServerURL, LogServerURL)
    CZQ_CONFIG_PROPERTY(std::string, m_UseServerUrl, UseServerUrl)
    CZQ_CONFIG_PROPERTY(std::string, m_UseResourceUrl, UseResourceUrl)
    CZQ_CONFIG_PROPERTY(std::string, m_UseResourceVersion, UseResourceVersion)
    CZQ_CONFIG_PROPERTY(bool, m_Update, Update)
    CZQ_CONFIG_PROPERTY(bool, m_NoGameStart, NoGameStart)
    CZQ_CONFIG_PROPERTY(int, m_FailTest, FailTest)
    CZQ_CONFIG_PROPERTY(bool, m_AndroidPopupNotify, AndroidPopupNotify)
    CZQ_CONFIG_PROPERTY(std::string, m_AndroidPopupNotifyText, AndroidPopupNotifyText)
    CZQ_CONFIG_PROPERTY(bool, m_PopupNotify, PopupNotify)
    CZQ_CONFIG_PROPERTY(std::string, m_PopupNotifyText, PopupNotifyText)
    CZQ_CONFIG_PROPERTY(std::string, m_PopupNotifyUrl, PopupNotifyUrl)
    CZQ_CONFIG_PROPERTY(std::string, m_InitWebUrl, InitWebUrl)
    CZQ_CONFIG_PROPERTY(bool, m_PushAlram, PushAlram)
    CZQ_CONFIG_PROPERTY(std::string, m_BundleVersion, BundleVersion)
    CZQ_CONFIG_PROPERTY(eINSPECT_TYPE, m_InspectType, InspectType)
    CZQ_CONFIG_PROPERTY(std::string, m_InspectText, InspectText)
    CZQ_CONFIG_PROPERTY(bool, m_iOSPresentView, iOSPresentView)
    CZQ_CONFIG_PROPERTY(bool, m_IsShow_Ios_Review, IsShow_Ios_Review)
    CZQ_CONFIG_PROPERTY(bool, m_IsShow_Android_Review, IsShow_Android_Review)
    CZQ_CONFIG_PROPERTY(std::string, m_IPAddress, IPAddress)
    CZQ_CONFIG_PROPERTY(bool, m_IPMode, IPMode)
    // The rewarded-video networks' ids (CAFE_ADMOB_ID, CAFE_UNITYADS_ID override the defaults).
    CZQ_CONFIG_PROPERTY(std::string, m_AdmobRewardVideoId, AdmobRewardVideoId)
    CZQ_CONFIG_PROPERTY(std::string, m_UnityAdsGameId, UnityAdsGameId)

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
