/*
 * Holds the server selection and the remote settings in one shared instance and works out the base
 * address for requests. resetToInitial gives the blank state, and DownLoadConfig then fills in the
 * addresses from the environment or the built-in defaults, without any network access of its own.
 * Later fnDNSorIP_Change either returns to the base of the selector or swaps the host for a
 * numeric address; m_SomeServer and m_IPMode together decide which of these takes effect.
 */
#include "app/CZQConfig.h"

#include <cstdlib>

#include "engine/platform/Log.h"

CZQConfig CZQConfig::_instance;

namespace {

// Host names of the studio's services; deployments and tests override them by environment.
constexpr const char* kDefaultServerBase = "https://game.petcafe.invalid/";
constexpr const char* kDefaultConfigPage = "https://conf.petcafe.invalid/conf/check_config.html";
constexpr const char* kDefaultLogServer = "https://log.petcafe.invalid/_village/logging/upload_log.php";

// A variable that is set but empty counts as unset, so the result is not empty as long as the
// fallback is not. defaultServerBase relies on that when it calls back().
std::string fromEnvironment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : std::string(fallback);
}

// "scheme://host[:port]/..." -> scheme and port (port empty when none).
void splitBase(const std::string& base, std::string& scheme, std::string& port)
{
    scheme.clear();
    port.clear();
    const auto sep = base.find("://");
    if (sep == std::string::npos)
        return;
    scheme = base.substr(0, sep);
    const auto hostStart = sep + 3;
    const auto hostEnd = base.find('/', hostStart);
    const std::string host = base.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    const auto colon = host.rfind(':');
    if (colon != std::string::npos && host.find(']') == std::string::npos)
        port = host.substr(colon + 1);
}

bool isIPv4Literal(const std::string& address)
{
    if (address.empty() || address.find('.') == std::string::npos)
        return false;
    for (char c : address)
        if (!(c == '.' || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

CZQConfig::CZQConfig()
{
    resetToInitial();
}

// The selector goes to 0 here, while DownLoadConfig sets it to 3. A new property needs a line here
// too, or a reset keeps its old value.
void CZQConfig::resetToInitial()
{
    m_RetryCount = 0;
    m_Emergency = m_AndroidEmergency = false;
    m_TestVersion = -1;
    m_TestServerUrl.clear();
    m_TestResourceUrl.clear();
    m_TestResourceVersion.clear();
    m_RealVersion = -1;
    m_RealServerUrl.clear();
    m_RealResourceUrl.clear();
    m_RealResourceVersion.clear();
    m_ExtraVersion = 0;
    m_ExtraServerUrl.clear();
    m_ExtraResourceUrl.clear();
    m_ExtraResourceVersion.clear();
    m_ConfigDown = false;
    m_ConfigText.clear();
    m_ConfigTitle.clear();
    m_AndroidConfigText.clear();
    m_AndroidConfigTitle.clear();
    m_BuildVersion = -1;
    m_CDNUrl.clear();
    m_RealConnect = false;
    m_UseGamePage.clear();
    m_SomeServer = 0;
    m_LogServerURL.clear();
    m_UseServerUrl.clear();
    m_UseResourceUrl.clear();
    m_UseResourceVersion.clear();
    m_Update = m_NoGameStart = false;
    m_FailTest = 0;
    m_AndroidPopupNotify = false;
    m_AndroidPopupNotifyText.clear();
    m_PopupNotify = false;
    m_PopupNotifyText.clear();
    m_PopupNotifyUrl.clear();
    m_InitWebUrl.clear();
    m_PushAlram = false;
    m_BundleVersion.clear();
    m_InspectType = 0;
    m_InspectText.clear();
    m_iOSPresentView = true;
    m_IsShow_Ios_Review = m_IsShow_Android_Review = false;
    m_IPAddress.clear();
    m_IPMode = false;
    m_configAnswer.clear();
    m_lastLoadingMark = 0;
    m_loadingTimeText.clear();
    m_loadingTimeSaved.clear();
    for (int& t : m_adTimes)
        t = 0;
    m_adTimeSent = false;
}

std::string CZQConfig::defaultServerBase()
{
    std::string base = fromEnvironment("CAFE_SERVER_BASE", kDefaultServerBase);
    if (base.back() != '/')
        base += '/';
    return base;
}

std::string CZQConfig::defaultConfigPageUrl()
{
    return fromEnvironment("CAFE_CONFIG_URL", kDefaultConfigPage);
}

std::string CZQConfig::defaultLogServerUrl()
{
    return fromEnvironment("CAFE_LOG_URL", kDefaultLogServer);
}

void CZQConfig::DownLoadConfig()
{
    m_ConfigDown = false;
    m_SomeServer = 3;
    m_IPMode = true;
    m_UseServerUrl = defaultServerBase();
    m_LogServerURL = defaultLogServerUrl();
    m_CDNUrl = defaultConfigPageUrl();
}

// Selectors 0 to 2 return the stored address as it is, which is empty until it has been set; other
// values give the default base.
std::string CZQConfig::serverBaseOfSelector() const
{
    switch (m_SomeServer) {
    case 0: return m_TestServerUrl;
    case 1: return m_RealServerUrl;
    case 2: return m_ExtraServerUrl;
    default: return defaultServerBase();
    }
}

void CZQConfig::fnDNSorIP_Change(bool reset, const std::string& address)
{
    if (reset) {
        m_IPMode = false;
        m_UseServerUrl = serverBaseOfSelector();
        // Selector 3 sets the flag again at once, so a following call with reset false leaves the
        // base alone until something else clears the flag.
        if (m_SomeServer == 3)
            m_IPMode = true;
    } else if (!m_IPMode) {
        // The flag is set even when no pinning follows, so each clearing of it allows one attempt.
        m_IPMode = true;
        if (m_SomeServer == 3 && isIPv4Literal(address)) {
            // Pinning keeps the scheme and port of the base. An https base is not pinned: an
            // address cannot pass the certificate's name check.
            std::string scheme, port;
            splitBase(m_UseServerUrl.empty() ? defaultServerBase() : m_UseServerUrl, scheme, port);
            if (scheme != "https") {
                m_IPAddress = address;
                // With port 8080 the result ends in ":8080/"; a path in the old base is not
                // carried over.
                m_UseServerUrl = "http://" + address + (port.empty() ? "" : ":" + port) + "/";
            }
        }
    }
    engine::logf("### gameserver : %s ###", m_UseServerUrl.c_str());
}
