/*
 * Chooses the addresses the game talks to, reads the configuration page's answer and turns it into
 * the start decision: update or connect, and login or notice. fnCheckConfigCall fetches the page
 * into m_configAnswer; ReadCheckVersion then sets the default addresses and has fnCheckConfig
 * parse that kept text, so the fetch has to come first. The parse fills the properties and ends in
 * actOnInspectType, which opens the login or a notice box. Apart from that, two small recorders
 * collect loading and ad times and send them through CZQOrvaneLog.
 */
#include "net/CZQConfig.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "net/JavaCalls.h"
#include "data/CZQLocalizaion.h"
#include "data/XmlAttr.h"
#include "engine/platform/XmlDepth.h"
#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "app/AppApi.h"
#include "ui/UiApi.h"

// Constructed during static initialisation, so the constructor may use only what is ready by then:
// the environment and the constexpr defaults above.
CZQConfig CZQConfig::_instance;

namespace {

// Host names of the studio's services; deployments and tests override them by environment.
constexpr const char* kDefaultServerBase = "https://game.petcafe.invalid/";
constexpr const char* kDefaultConfigPage = "https://conf.petcafe.invalid/conf/check_config.html";
constexpr const char* kDefaultLogServer = "https://log.petcafe.invalid/_village/logging/upload_log.php";
constexpr const char* kDefaultAdmobRewardVideoId = "petcafe-admob-reward-video";
constexpr const char* kDefaultUnityAdsGameId = "petcafe-unity-ads";

std::string fromEnvironment(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return (value && *value) ? std::string(value) : std::string(fallback);
}

// "scheme://host[:port]/..." -> scheme and port (port empty when none).
void splitBase(const std::string& base, std::string& scheme, std::string& port)
{
    scheme.clear();
    port.clear();
    const auto sep = base.find("://");
    // Text without "://" leaves both results empty.
    if (sep == std::string::npos)
        return;
    scheme = base.substr(0, sep);
    const auto hostStart = sep + 3;
    const auto hostEnd = base.find('/', hostStart);
    const std::string host = base.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    const auto colon = host.rfind(':');
    // The last colon starts the port: host text "game:8080" gives "8080". A bracketed IPv6 host
    // has colons of its own, so a host with "]" gives an empty port.
    if (colon != std::string::npos && host.find(']') == std::string::npos)
        port = host.substr(colon + 1);
}

bool isIPv4Literal(const std::string& address)
{
    // Tests characters only: at least one dot and otherwise nothing but digits and dots. Host
    // names with letters and IPv6 addresses fail.
    if (address.empty() || address.find('.') == std::string::npos)
        return false;
    for (char c : address)
        if (!(c == '.' || (c >= '0' && c <= '9')))
            return false;
    return true;
}

constexpr const char* kQuitMessage = "Network connection failure. Quit because the communication is not smooth.";
constexpr const char* kQuitTitle = "Network Connection";
constexpr const char* kMaintenanceFa = "\u0633\u0631\u0648\u0631 \u0647\u0627\u06cc \u0628\u0627\u0632\u06cc \u062f\u0631 \u062d\u0627\u0644 \u0628\u0647 \u0631\u0648\u0632 \u0631\u0633\u0627\u0646\u06cc \u0627\u0633\u062a";
constexpr const char* kMaintenanceOther = "Game server maintenance is scheduled.";
constexpr int kMaxConfigAttempts = 3;

// Target of the notice box's close: the login start lives above the configuration.
class NoticeCloseRelay : public engine::Ref {
public:
    void onClosed(engine::Node* node, void* data) { uiApi().CZQWndControler.CBStartLogin(node, data); }
};

NoticeCloseRelay& noticeRelay()
{
    static NoticeCloseRelay* relay = new NoticeCloseRelay();  // lives for the process
    return *relay;
}

// Compares the dot-separated fields as numbers, a missing field being 0: "2.0" is above
// "1.0.5", which the digits run together (20 against 105) would not say. Each field reads as
// fnVersionInt reads a whole text, so stray characters are skipped as before.
bool versionBelow(const std::string& installed, const std::string& required)
{
    std::size_t a = 0;
    std::size_t b = 0;
    // Runs until both texts are used up, so "1.2" against "1.2.0" compares 0 with 0 in the third
    // round and counts as equal.
    while (a < installed.size() || b < required.size()) {
        auto field = [](const std::string& text, std::size_t& at) {
            if (at >= text.size())
                return 0;
            std::size_t end = text.find('.', at);
            if (end == std::string::npos)
                end = text.size();
            const int value = CZQConfig::fnVersionInt(text.substr(at, end - at));
            // After the last field this lies past the end of the text, which makes the next call
            // return 0 and lets the loop finish.
            at = end + 1;
            return value;
        };
        const int mine = field(installed, a);
        const int wanted = field(required, b);
        // The first differing field decides: for "1.9" against "1.10" the first round is 1 and 1,
        // the second 9 and 10, so the result is true.
        if (mine != wanted)
            return mine < wanted;
    }
    return false;
}

} // namespace

CZQConfig::CZQConfig()
{
    resetToInitial();
}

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
    // An empty version makes the next fnCheckConfig ask the Java side again.
    m_BundleVersion.clear();
    m_InspectType = 0;
    m_InspectText.clear();
    m_iOSPresentView = true;
    m_IsShow_Ios_Review = m_IsShow_Android_Review = false;
    m_IPAddress.clear();
    m_IPMode = false;
    m_AdmobRewardVideoId = fromEnvironment("CAFE_ADMOB_ID", kDefaultAdmobRewardVideoId);
    m_UnityAdsGameId = fromEnvironment("CAFE_UNITYADS_ID", kDefaultUnityAdsGameId);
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
    // back() needs a non-empty string; fromEnvironment grants it, as an empty variable gives way
    // to the non-empty default.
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

// Only assigns values and fetches nothing.
void CZQConfig::DownLoadConfig()
{
    m_ConfigDown = false;
    m_SomeServer = 3;
    m_IPMode = true;
    m_UseServerUrl = defaultServerBase();
    m_LogServerURL = defaultLogServerUrl();
    m_CDNUrl = defaultConfigPageUrl();
}

std::string CZQConfig::serverBaseOfSelector() const
{
    switch (m_SomeServer) {
    case 0: return m_TestServerUrl;
    case 1: return m_RealServerUrl;
    case 2: return m_ExtraServerUrl;
    // Covers selector 3, the one DownLoadConfig sets, and any unknown value.
    default: return defaultServerBase();
    }
}

void CZQConfig::fnDNSorIP_Change(bool reset, const std::string& address)
{
    if (reset) {
        m_IPMode = false;
        m_UseServerUrl = serverBaseOfSelector();
        // Selector 3 goes back to the default base with the mode set, so a following call with
        // reset false leaves that base alone.
        if (m_SomeServer == 3)
            m_IPMode = true;
    } else if (!m_IPMode) {
        // Set whether or not the base is then pinned, so one address is considered and later ones
        // are ignored until the mode is cleared.
        m_IPMode = true;
        if (m_SomeServer == 3 && isIPv4Literal(address)) {
            // Pinning keeps the scheme and port of the base. An https base is not pinned: an
            // address cannot pass the certificate's name check.
            std::string scheme, port;
            splitBase(m_UseServerUrl.empty() ? defaultServerBase() : m_UseServerUrl, scheme, port);
            if (scheme != "https") {
                m_IPAddress = address;
                // Scheme and port are rebuilt and any path of the old base is dropped. With port
                // 8080 the result is the address, ":8080" and "/"; without a port the colon is
                // left out too.
                m_UseServerUrl = "http://" + address + (port.empty() ? "" : ":" + port) + "/";
            }
        }
    }
    engine::logf("### gameserver : %s ###", m_UseServerUrl.c_str());
}

bool CZQConfig::fnCheckConfigCall()
{
    // An empty answer is retried at once; the attempt number sets the GET's time-out.
    for (;;) {
        // Counts before the test: attempts 1, 2 and 3 fetch, and the next pass reaches 4 and gives
        // up. The count is not cleared here but in fnCheckConfig, so calls without a parse between
        // them share the three attempts.
        ++m_RetryCount;
        if (m_RetryCount > kMaxConfigAttempts) {
            engine::logLine("fnCheckConfig In m_nRetryCount > 3");
            showDialog_QuitJNI(kQuitMessage, kQuitTitle);
            return false;
        }
        m_CDNUrl = defaultConfigPageUrl();
        CurlApi api;
        m_configAnswer = api.easyCmdCurl(m_CDNUrl, m_RetryCount);
        if (!m_configAnswer.empty())
            return true;
        engine::logLine("fnCheckConfig In str.empty == true, curle_ok");
    }
}

bool CZQConfig::ReadCheckVersion()
{
    // The defaults come first because parsing ends by opening the login or a notice, which should
    // find the addresses in place. The result is true even when the answer could not be parsed.
    DownLoadConfig();
    fnCheckConfig();
    return true;
}

void CZQConfig::fnGetAppVersion()
{
    m_BundleVersion = GetVersionJNI();
}

int CZQConfig::fnVersionInt(const std::string& text)
{
    // Saturates: the required version comes from the network.
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        // The value is at most INT_MAX before this step, so ten times it plus 9 still fits a long
        // long and the test below sees the true number.
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

void CZQConfig::fnCheckConfig()
{
    // Must be known before the comparison with the required version below.
    if (m_BundleVersion.empty())
        fnGetAppVersion();
    m_RetryCount = 0;

    // rapidxml parses in place: it needs writable, zero-terminated text and its nodes point into
    // it. The copy keeps m_configAnswer intact and has to live as long as the nodes are used.
    std::vector<char> buffer(m_configAnswer.begin(), m_configAnswer.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> doc;
    rapidxml::xml_node<char>* root = nullptr;
    try {
        // Checked before the parse because rapidxml descends into nested elements recursively, and
        // deep nesting costs stack. A refused text leaves root null, like a parse error.
        if (engine::xmlDepthAllowed(m_configAnswer)) {
            doc.parse<0>(buffer.data());
            root = doc.first_node("RSLT");
        }
    } catch (const rapidxml::parse_error&) {
        root = nullptr;
    }

    if (root && attributeAs<int>(root, "Result") == 1) {
        const char* aver = first_attributeChar(root, "aver");
        // A missing version becomes empty text, whose fields all read 0, so no installed version
        // is below it and the connect branch is taken.
        const std::string required = aver ? aver : "";

        rapidxml::xml_node<char>* config = root->first_node("CONFIG");
        // The two review flags are only raised here; a later answer with 0 does not lower them,
        // resetToInitial does.
        if (config && first_attributeVal(config, "IR") != 0)
            m_IsShow_Ios_Review = true;
        if (config && first_attributeVal(config, "AR") != 0)
            m_IsShow_Android_Review = true;
        // Equal versions connect. Each branch raises its own flag and leaves the other as it was.
        if (versionBelow(m_BundleVersion, required))
            m_Update = true;
        else
            m_RealConnect = true;
        const char* page = config ? first_attributeChar(config, "aurl") : nullptr;
        m_UseGamePage = page ? page : "";

        rapidxml::xml_node<char>* notice = root->first_node("NOTICE");
        // No NOTICE element means type 0, the normal start.
        m_InspectType = notice ? attributeAs<int>(notice, "TYPE") : 0;
        const std::string language = getLanguage();
        // Only Korean shows the text from the page; the other languages get a built-in sentence.
        if (language == "ko") {
            const char* text = notice ? first_attributeChar(notice, "TEXT") : nullptr;
            m_InspectText = text ? text : "";
        } else if (language == "fa") {
            m_InspectText = kMaintenanceFa;
        } else {
            m_InspectText = kMaintenanceOther;
        }
    }
    // Runs after a failed parse too. The type then keeps its earlier value, which is 0 after a
    // reset, so the login page opens.
    actOnInspectType();
}

void CZQConfig::actOnInspectType()
{
    switch (m_InspectType) {
    case 0:
        appApi().CZQGameLayer.IsShowFacebookLoginPage();
        break;
    case 1:
        // The no-start flag is raised only together with the box, so without the window controller
        // type 1 does nothing.
        if (uiApi().CZQWndControler.exists()) {
            showNoticeBox(false);
            m_NoGameStart = true;
        }
        break;
    case 2:
        if (uiApi().CZQWndControler.exists())
            showNoticeBox(true);
        break;
    case 3:
        if (appApi().CZQGameLayer.getBuildType() == 3)
            appApi().CZQGameLayer.IsShowFacebookLoginPage();
        break;
    // An unknown type opens neither the login nor a box.
    default:
        break;
    }
}

void CZQConfig::showNoticeBox(bool startLoginOnClose)
{
    CZQLocalizaion* loc = CZQLocalizaion::getShareLocalizaion();
    const std::string title = loc ? loc->getLocalizationText(kNoticeTitleText) : std::string();
    // With no target and no selector, closing the box starts nothing.
    engine::Ref* target = startLoginOnClose ? &noticeRelay() : nullptr;
    const engine::SEL_CallFuncND closed =
        startLoginOnClose ? static_cast<engine::SEL_CallFuncND>(&NoticeCloseRelay::onClosed) : nullptr;
    uiApi().CZQWndControler.VAZMessageBox(title, m_InspectText, 0, target, closed);
}

void CZQConfig::fnLoadingTimeCheck(eLOADGING_SECTION section, int seconds)
{
    const long now = static_cast<long>(engine::Clock::nowSeconds());
    // A non-zero argument is taken as the duration itself; 0 means the time since the previous
    // mark. With the previous mark at 1000 and the clock at 1007, the text is "7,".
    const long mark = seconds != 0 ? seconds : now - m_lastLoadingMark;
    const std::string text = engine::formatString("%ld,", mark);

    if (section == kSectionStart) {
        // the first mark only starts the clock
    } else if (section == kSectionLoginStart) {
        // A second login attempt starts again from the first one's text.
        if (m_loadingTimeSaved.empty()) {
            m_loadingTimeText += text;
            m_loadingTimeSaved = m_loadingTimeText;
        } else {
            // Drops what the first attempt added after its login mark: saved "2,3," and running
            // "2,3,9,4," go back to "2,3,". The new attempt's own login mark is not added.
            m_loadingTimeText = m_loadingTimeSaved;
        }
    } else {
        m_loadingTimeText += text;
        if (section == kSectionLoadingEnd)
            CZQOrvaneLog::instance().SendLog("start_login", "initEnd_1", m_loadingTimeText);
    }
    // Done for every section, the start included, so each measured mark counts from the one before
    // it.
    m_lastLoadingMark = now;
}

void CZQConfig::fnADLoadingTimeCheck(eAD_NAME network, int value)
{
    // m_adTimes has four entries, so this guards the index.
    if (network < 0 || network > 3)
        return;
    m_adTimes[network] = value;
    engine::logf("### eAD : %d  nCheck : %d ###", network, value);
    // 0 stands for not reported yet, so a network reporting 0 holds the record back. Network 0 is
    // stored but not waited for.
    if (m_adTimeSent || m_adTimes[1] == 0 || m_adTimes[2] == 0 || m_adTimes[3] == 0)
        return;
    // Later times are still stored but send nothing until resetToInitial clears this.
    m_adTimeSent = true;
    CZQOrvaneLog::instance().SendLog("start_login", "ADtime",
                                     engine::formatString("%d,%d,%d", m_adTimes[1], m_adTimes[2], m_adTimes[3]));
}
