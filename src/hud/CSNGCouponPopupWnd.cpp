/*
 * Builds the coupon popup and redeems the code typed in it. Reading the layout catches the message
 * label and lays a text field over the input box; taps then reach EventPro, which edits the field,
 * closes the popup or calls fnRedeem. That method posts the code and waits for the answer before
 * it returns. Success closes the popup, while each failure only changes the message line and
 * leaves the code in place. The field and label stay null until the layout is read, so their users
 * test them first.
 */
#include "hud/CSNGCouponPopupWnd.h"

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CellConvert.h"
#include "net/JavaCalls.h"
#include "engine/input/TextField.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

enum CouponResult { kRedeemed = 1, kNoAnswer = 0, kUsed = -5, kExpired = -6 };

// Gives 0 when there is no user or no record yet, so a request can be formed without a player.
long playerCafeId()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    UserData* record = user ? user->getUserData() : nullptr;
    return record ? record->getCafeId() : 0;
}

} // namespace

CSNGCouponPopupWnd::CSNGCouponPopupWnd() = default;
CSNGCouponPopupWnd::~CSNGCouponPopupWnd() = default;

CSNGCouponPopupWnd* CSNGCouponPopupWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGCouponPopupWnd>(WndSlot::CouponPopupWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGCouponPopupWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    // ReadScriptInfo takes the font size from this label, so it must be caught while the children
    // are being read.
    if (kind == WND_KIND_LABELTTF && index == kMessage)
        m_textLabel = dynamic_cast<CZQLabelTTFWnd*>(w);
    return w;
}

bool CSNGCouponPopupWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    if (CZQBaseSpriteWnd* box = WndAtIndex(kInputBox)) {
        const bool chinese = readSetting(settings_keys::kInGameLanguage) == "Language_zh";
        const stWndInfo* labelInfo = m_textLabel ? m_textLabel->getWindInfo() : nullptr;
        // The label's FixWidth serves as the field's font size: 24 gives 24.0, while a missing
        // label or a 0 gives 18.
        const float size = labelInfo && labelInfo->FixWidth ? static_cast<float>(labelInfo->FixWidth) : 18.0f;
        // An empty font name is the engine's default font.
        m_textField = engine::TextField::create("", box->getContentSize(), engine::TextHAlignment::Center,
                                                chinese ? std::string() : std::string(kFont), size);
        if (m_textField) {
            m_textField->setColor(engine::Color3B{0, 0, 0});
            m_textField->setVerticalAlignment(engine::TextVAlignment::Center);
            m_textField->setAnchorPoint(box->getAnchorPoint());
            // The box is a direct child: its own position places the field over it.
            m_textField->setPosition(box->getPosition());
            m_textField->setString("");
            // The order is one above the child count, and the tag is WND_TAG_NOT_WINDOW plus 4,
            // the box's index.
            addChild(m_textField, static_cast<int>(getChildrenCount()) + 1,
                     static_cast<int>(WND_TAG_NOT_WINDOW) + static_cast<int>(kInputBox));
        }
    }
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGCouponPopupWnd::showMessage(int textId)
{
    if (m_textLabel)
        m_textLabel->setString(text(textId).c_str());
}

void CSNGCouponPopupWnd::SetShow(bool show)
{
    if (show) {
        // The first show reads the layout; the message line exists only after that.
        if (!getPreLoad()) {
            setVisible(true);
            setVisible(false);
        }
        // Replaces an error left from an earlier attempt. The field's text is not reset here.
        showMessage(kTextPrompt);
        if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
            ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    }
    setVisible(show);
}

int CSNGCouponPopupWnd::EventPro(stWndEventPrc event)
{
    // Runs for each event, even those the next test drops, so touching another control closes the
    // keyboard. A finished tap on the box attaches it again below.
    if (m_textField)
        m_textField->detachWithIME();
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kInputBox:
        if (m_textField) {
            m_textField->setString("");
            m_textField->attachWithIME();
        }
        break;
    case kPaste:
        if (m_textField) {
            const std::string pasted = getPaste();
            // An empty clipboard leaves the typed text alone.
            if (!pasted.empty())
                m_textField->setString(pasted);
        }
        break;
    case kClose: SetShow(false); break;
    case kRedeem: fnRedeem(); break;
    default: break;
    }
    return 1;
}

void CSNGCouponPopupWnd::fnRedeem()
{
    const std::string code = m_textField ? m_textField->getString() : std::string();
    if (code.empty())
        return;
    // A code such as "AB,12" is turned away here, before any request is formed.
    if (code.find_first_of(kSeparators) != std::string::npos) {
        showMessage(kTextInvalid);
        return;
    }
    RequestParams params(playerCafeId());
    params.add(code);
    // Caps the text at 1023 characters, one less than the buffer size.
    params.limit(kParamsBuffer - 1);
    CurlApi api;
    const bool sent = api.easyCmdCurlByPost("gift", "set_coupon_gift", params.text(), false);
    const int result = clampTo<int>(api.getResult());
    if (sent && result == kRedeemed) {
        showMessage(kTextPrompt);
        CZQWndControler::messageBox(kTextDoneTitle, kTextDoneBody);
        appApi().CZQGameLayer.setisPresent(true);
        // The mailbox lights up only if a map is shown and has one; the redemption counts either
        // way.
        if (CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown())
            if (const auto mailbox = map->getMailBox())
                cafeApi().CSNGCatInnerObj.fnMailBoxEffect(mailbox->node);
        if (m_textField)
            m_textField->setString("");
        SetShow(false);
        return;
    }
    // Reached on failure only. The popup stays open so the player can read the reason and try
    // again.
    switch (result) {
    case kUsed: showMessage(kTextUsed); break;
    case kExpired: showMessage(kTextExpired); break;
    case kNoAnswer: showMessage(kTextNoAnswer); break;
    default: showMessage(kTextInvalid); break;
    }
}
