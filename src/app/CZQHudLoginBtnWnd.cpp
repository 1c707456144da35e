/*
 * Turns a press on the title screen into a login id and a sign-in kind and gives both to runLogin,
 * which sends the login request and the loads. EventPro hides the window and picks the kind; Login
 * first lets the remote configuration stop the attempt, then resolves the id, going through
 * preLogin when a Google id meets a different device key. runLogin keeps the id in m_loginId,
 * where the leave popup's callback finds it for the cancel request. Once the loads are through,
 * the scheduled initGameLayer starts the game layer.
 */
#include "app/CZQHudLoginBtnWnd.h"

#include "data/CZQLocalizaion.h"
#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "data/FormatCheck.h"
#include "data/XmlAttr.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "app/LoginSupport.h"
#include "net/RequestParams.h"
#include "net/SettingsKeys.h"
#include "ui/CZQButtonWnd.h"
#include "hud/VAZPopupUpdateWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kGoogleKind = "101";
constexpr const char* kDeviceKind = "111";
// Android notice texts are shown cut to these lengths.
constexpr std::size_t kNoticeTitleMax = 127;
constexpr std::size_t kNoticeTextMax = 255;
// Inspection types the start acts on.
enum InspectType { kInspectNone = 0, kInspectUpdatePage = 1, kInspectNotice = 2, kInspectNoticePage = 3 };
// Pages of the update notice popup.
enum UpdatePage { kPageUpdate = 0, kPageNotice = 1 };
// Message box kind of the leave popup: yes and no.
constexpr int kLeaveBoxType = 6;
constexpr std::size_t kTextBuffer = 256;

// Cuts at a byte count without leaving half a UTF-8 character.
std::string cutText(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // text[cut] is the first byte to be dropped. While it is a continuation byte (10xxxxxx) the
    // cut would split a character, so it moves back to that character's lead byte. With three-byte
    // characters and a limit of 127, byte 127 is the middle of the 43rd character; the cut moves
    // to 126 and 42 whole characters remain.
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

} // namespace

CZQHudLoginBtnWnd::CZQHudLoginBtnWnd() = default;
CZQHudLoginBtnWnd::~CZQHudLoginBtnWnd() = default;

CZQHudLoginBtnWnd* CZQHudLoginBtnWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CZQHudLoginBtnWnd>(WndSlot::LoginBtnWnd) : nullptr;
}

bool CZQHudLoginBtnWnd::CreateWnd(CZQBaseSpriteWnd* parent, const char* file)
{
    setContentSize({800.0f * m_fReSolution, 480.0f * m_fReSolutionY});
    setPosition(0, engine::Director::instance().getWinSize().height);
    CZQBaseSpriteWnd::CreateWnd(parent, file, 0, false);
    setType(kWindowType);

    auto* button = new CZQButtonWnd();
    button->SetIndex(kStartBtn);
    button->setPosition(kStartX, kStartY);
    button->CreateWnd(this, kStartSprite);
    button->setVisible(true);
    button->release();  // the window holds it
    // Kept as a plain pointer without a reference of its own, so it is good only while the button
    // stays a child of this window.
    setStartBtn(button);
    return true;
}

// The Google flag goes before an inspection, and an inspection before the confirmation box. Every
// path returns 1, whether or not the event was used.
int CZQHudLoginBtnWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    if (event.index != kStartArea && event.index != kStartBtn)
        return 1;
    setVisible(false);
    CZQGameLayer* layer = login::gameLayer();
    if (layer && layer->getIsGoogleLogin()) {
        Login(kGoogleKind);
    } else if (CZQConfig::instance().getInspectType() != kInspectNone) {
        // The sequence itself shows the inspection notice.
        Login(kDeviceKind);
    } else {
        CZQWndControler::messageBox(kTextGuestTitle, kTextGuestBody, this, engine::callfuncND_selector(&CZQHudLoginBtnWnd::Guest_Login));
    }
    return 1;
}

void CZQHudLoginBtnWnd::Guest_Login(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    Login(kDeviceKind);
}

void CZQHudLoginBtnWnd::CBStartLogin(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    if (CZQGameLayer* layer = login::gameLayer())
        layer->IsShowFacebookLoginPage();
}

void CZQHudLoginBtnWnd::LoginOk(bool keepSpinner)
{
    setVisible(true);
    if (!keepSpinner)
        if (CZQGameLayer* layer = login::gameLayer())
            layer->fnShowProgress(false);
}

bool CZQHudLoginBtnWnd::Login(const char* kindText, int unused)
{
    (void)unused;
    CZQGameLayer* layer = login::gameLayer();
    if (!layer)
        return false;
    CZQConfig& config = CZQConfig::instance();
    login::stamp(2);
    setVisible(false);

    // Start checks of the remote configuration.
    switch (config.getInspectType()) {
    case kInspectNotice:
        CZQWndControler::messageBoxText(text(CZQConfig::kNoticeTitleText), config.getInspectText(), this,
                              engine::callfuncND_selector(&CZQHudLoginBtnWnd::CBStartLogin));
        // Cleared once the box is up, so the next Login passes this check instead of showing the
        // same notice again.
        config.setInspectType(kInspectNone);
        return false;
    case kInspectNoticePage:
        VAZPopupUpdateWnd::fnPopupUpdateInit(kPageNotice);
        setVisible(true);
        LoginOk(false);
        return false;
    case kInspectUpdatePage:
        VAZPopupUpdateWnd::fnPopupUpdateInit(kPageUpdate);
        return false;
    default:
        break;
    }
    if (config.getUpdate()) {
        VAZPopupUpdateWnd::fnPopupUpdateInit(kPageUpdate);
        return false;
    }
    if (config.getAndroidEmergency() && config.getRealConnect()) {
        CZQWndControler::messageBoxText(cutText(config.getAndroidConfigTitle(), kNoticeTitleMax),
                              cutText(config.getAndroidConfigText(), kNoticeTextMax));
        setVisible(true);
        return false;
    }

    // The login id and the kind.
    layer->setIsLoging(true);
    layer->setbInitEnd(false);
    // Both branches below read the key back from the layer, so it must be set first.
    // ReadServerAcountInfo gives the layer a key after each login but saves it only for some id
    // lengths; reloading the saved one keeps an unsaved key of an earlier attempt from being used
    // as the device's.
    layer->setUKey(readSetting(settings_keys::kSaveUKey));
    layer->fnShowProgress(true);
    const std::string given = kindText ? kindText : "";
    std::string kind = given;
    std::string loginId;
    if (given == kDeviceKind) {
        const std::string remembered = readSetting(settings_keys::kTestLoginID);
        // A remembered id takes the place of the device key and goes out with an empty kind. The
        // Google branch writes the same setting, so a device start after a Google attempt sends
        // the id of that attempt.
        if (!remembered.empty()) {
            loginId = remembered;
            kind.clear();
        } else {
            loginId = layer->getUKey();
        }
    } else if (given == kGoogleKind) {
        loginId = layer->getGoogleId();
        layer->setIsGoogleLogin(true);
        const std::string deviceKey = layer->getUKey();
        // The pre-login is needed only when a saved device key exists and differs from the Google
        // id. loginId is passed as input and output at once: preLogin builds its parameters from
        // it before writing the new value, and that order must stay.
        if (!deviceKey.empty() && deviceKey != loginId && !preLogin(loginId, deviceKey, loginId))
            return false;
        // Stored before the login request goes out, so the id is remembered even when the server
        // then turns the login down.
        writeSetting(settings_keys::kTestLoginID, loginId);
    }
    login::stamp(3);

    Road road;
    road.stamps = true;
    road.handOver = this;
    road.handOverStep = engine::schedule_selector(&CZQHudLoginBtnWnd::initGameLayer);
    return runLogin(loginId, kind, road);
}

bool CZQHudLoginBtnWnd::preLogin(const std::string& googleId, const std::string& deviceKey, std::string& loginId)
{
    CZQGameLayer* layer = login::gameLayer();
    RequestParams params;
    params.add(googleId).add(deviceKey).limit(kMaxParams);
    CurlApi api;
    if (!api.easyCmdCurlByPost("auth", "pre_login", params.text(), false)) {
        setVisible(true);
        layer->fnShowProgress(false);
        return false;
    }
    const double result = api.getResult();
    // Result 1 leaves the choice of cafe to ReadServerAcountSelect, 0 and 2 keep the Google id,
    // and any other value ends the attempt.
    if (result == 1) {
        loginId = ReadServerAcountSelect(api.getResponseXml().c_str());
        // The reader has already decided what is on screen, so only the spinner is left to hide;
        // showing this window here would bring it up beside an open account choice.
        if (loginId.empty()) {
            layer->fnShowProgress(false);
            return false;
        }
    } else if (result == 0 || result == 2) {
        loginId = googleId;
    } else {
        setVisible(true);
        layer->fnShowProgress(false);
        return false;
    }
    loginId += ' ';
    return true;
}

// --- the leave popup -----------------------------------------------------------------------

std::string CZQHudLoginBtnWnd::leaveBody(unsigned requestedAt, unsigned now, bool persian)
{
    // A leave whose day has passed has no time left (unsigned arithmetic would wrap to years).
    const unsigned long long due = static_cast<unsigned long long>(requestedAt) + kLeaveDelay;
    const unsigned r = due > now ? static_cast<unsigned>(due - now) : 0u;
    // For a leave asked at 1700000000 and seen at 1700200000, r is 1096000: 12 days, 16 hours, 26
    // minutes and 40 seconds. Only the two largest units are shown, here 12 days and 16 hours, and
    // the body gets 13 as its day number.
    const int d = static_cast<int>(r / 86400);
    const int h = static_cast<int>((r - 86400u * static_cast<unsigned>(d)) / 3600);
    const int m = static_cast<int>((r - 86400u * static_cast<unsigned>(d) - 3600u * static_cast<unsigned>(h)) / 60);
    const int s = static_cast<int>(r % 60);

    // The largest unit first; Persian puts the smaller one first.
    auto pair = [&](int textId, int big, int small) {
        const std::string pattern = text(textId);
        return formatChecked(pattern, kTextBuffer, "leave time", persian ? small : big, persian ? big : small)
            .value_or(pattern);
    };
    std::string left;
    if (d > 0)
        left = pair(kTextLeftDays, d, h);
    else if (h > 0)
        left = pair(kTextLeftHours, h, m);
    else if (m > 0)
        left = pair(kTextLeftMinutes, m, s);
    else {
        const std::string pattern = text(kTextLeftSeconds);
        left = formatChecked(pattern, kTextBuffer, "leave time", s).value_or(pattern);
    }

    const std::string body = text(kTextLeaveBody);
    // The Persian body takes the time text first and the day number second, so its placeholders
    // must stand in that order. A body that cannot be filled is shown as its bare pattern.
    if (persian)
        return formatChecked(body, kTextBuffer, "leave notice", left.c_str(), d + 1).value_or(body);
    return formatChecked(body, kTextBuffer, "leave notice", d + 1, left.c_str()).value_or(body);
}

void CZQHudLoginBtnWnd::fnLeaveCafeDayPopup(const char* answer)
{
    const AnswerDocument doc(answer ? answer : "");
    if (!doc.top())
        return;
    login::XmlNode* account = doc.top()->first_node("ACCOUNTID");
    if (!account)
        return;
    // Both times come from the same answer, so a wrong device clock does not change the remaining
    // time.
    const auto now = wrapTo<unsigned>(first_attributeVal(doc.top(), "timestamp"));
    const auto requested = wrapTo<unsigned>(first_attributeVal(account, "LRTS"));
    CZQGameLayer* layer = login::gameLayer();
    const bool persian = layer && layer->getLanguage() == "Language_fa";
    CZQWndControler::messageBoxText(text(kTextLeaveTitle), leaveBody(requested, now, persian), this,
                          engine::callfuncND_selector(&CZQHudLoginBtnWnd::AcountOutMessage), kLeaveBoxType);
}

void CZQHudLoginBtnWnd::AcountOutMessage(engine::Node* node, void* data)
{
    (void)node;
    // Null data ends the callback without a request. The id is the one runLogin stored before
    // sending, so the cancel names the account that the leave answer was about.
    if (!data || m_loginId.empty())
        return;
    CurlApi api;
    RequestParams params;
    params.add(m_loginId).limit(kMaxParams);
    // Only a result of 1 means the server took the cancel back; anything else is a failure.
    const bool cancelled = api.easyCmdCurlByPost("auth", "leave_cancel_cafe", params.text(), false) && api.getResult() == 1;
    CZQWndControler::messageBox(kTextCancelTitle, cancelled ? kTextCancelDone : kTextCancelFailed);
    setVisible(true);
}

// --- hand-over -------------------------------------------------------------------------------

void CZQHudLoginBtnWnd::initGameLayer(float dt)
{
    (void)dt;
    unschedule(engine::schedule_selector(&CZQHudLoginBtnWnd::initGameLayer));
    login::startGameLayer();
}
