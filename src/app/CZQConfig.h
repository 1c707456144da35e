#pragma once
// The remote configuration and the server selection: the game server base of every request,
// the analytics upload address and the configuration page address.
#include <string>

// A virtual getter and setter per property, named get/set + the property name.
#define CZQ_CONFIG_PROPERTY(type, member, name)                                     \
protected:                                                                          \
    type member;                                                                    \
                                                                                    \
public:                                                                             \
    virtual type get##name() const { return member; }                               \
    virtual void set##name(type value) { member = std::move(value); }

using eINSPECT_TYPE = int;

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

    // The start-up defaults: selector 3, the base pinned (IP mode), the three addresses.
    void DownLoadConfig();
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

public:
    // The kept text of the configuration page (parsed by the application shell).
    const std::string& getConfigAnswer() const { return m_configAnswer; }
    void setConfigAnswer(std::string text) { m_configAnswer = std::move(text); }

private:
    std::string serverBaseOfSelector() const;

    std::string m_configAnswer;
    long m_lastLoadingMark = 0;
    std::string m_loadingTimeText;
    std::string m_loadingTimeSaved;
    int m_adTimes[4] = {0, 0, 0, 0};
    bool m_adTimeSent = false;
};
