#include "guests/CSNGAvataNameWnd.h"

#include <cstring>

#include "app/AppApi.h"
#include "engine/input/TextField.h"
#include "engine/platform/Log.h"
#include "guests/GuestsApi.h"
#include "guests/WndLayout.h"
#include "hud/HudApi.h"
#include "net/CZQPacketSender.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Results of cafe/update_cafe_name.
enum RenameResult { kRenamed = 1, kRenameRefused = -3 };

// The level package that a closing window shows when it was opened from the level-up window.
constexpr int kAttendancePackage = 2;

// The refusal text of a byte the server or the name label cannot take; 0 for any other byte.
int forbiddenText(unsigned char c)
{
    switch (c) {
    case ',': return CSNGAvataNameWnd::kTextComma;
    case '<': return CSNGAvataNameWnd::kTextLess;
    case '>': return CSNGAvataNameWnd::kTextGreater;
    case '&': return CSNGAvataNameWnd::kTextAmpersand;
    case '\'': return CSNGAvataNameWnd::kTextQuote;
    case ' ': return CSNGAvataNameWnd::kTextSpace;
    default: return 0;
    }
}

// The bytes of the UTF-8 character at `at` (1 to 4), or 0 when none starts there: a control byte,
// a continuation byte, an overlong or out-of-range lead, or a character cut short by `left`.
std::size_t utf8Size(const unsigned char* at, std::size_t left)
{
    const unsigned char lead = at[0];
    if (lead < 0x20 || lead == 0x7F)
        return 0;
    std::size_t size = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        size = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        size = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        size = 4;
    else
        return 0;
    if (size > left)
        return 0;
    for (std::size_t b = 1; b < size; ++b)
        if ((at[b] & 0xC0) != 0x80)
            return 0;
    return size;
}

UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

} // namespace

CSNGAvataNameWnd::CSNGAvataNameWnd() = default;
CSNGAvataNameWnd::~CSNGAvataNameWnd() = default;

CSNGAvataNameWnd* CSNGAvataNameWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGAvataNameWnd>(WndSlot::AvataNameWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGAvataNameWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool CSNGAvataNameWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    if (CZQBaseSpriteWnd* box = WndAtIndex(kInputBox)) {
        m_textField = engine::TextField::create("", box->getContentSize(), engine::TextHAlignment::Center, kFont,
                                                kFontSize);
        if (m_textField) {
            m_textField->setColor(engine::Color3B{80, 30, 30});
            m_textField->setVerticalAlignment(engine::TextVAlignment::Center);
            m_textField->setAnchorPoint(box->getAnchorPoint());
            // Where control 4 is on screen, whichever panel of the window holds it.
            const engine::Node* holder = box->getParent() ? box->getParent() : this;
            m_textField->setPosition(convertToNodeSpace(holder->convertToWorldSpace(box->getPosition())));
            addChild(m_textField, static_cast<int>(getChildrenCount()) + 1,
                     static_cast<int>(WND_TAG_NOT_WINDOW) + static_cast<int>(kInputBox));
        }
    }
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGAvataNameWnd::setShow_AvataNameWnd(bool show, int mode, bool attendance)
{
    if (!show) {
        if (m_isAttendance) {
            m_isAttendance = false;
            shopApi().VAZPackageWnd.fnPackageShow(
                true, ZQBuffData::getShareGameBuffData()->fnGetLevelLimitPackage(kAttendancePackage), false);
        }
        setVisible(false);
        return;
    }
    readLayoutHidden(*this);
    m_mode = mode;
    if (mode == kModeRename) {
        // Empty: the device's user key, which the name equals until one is chosen, is a credential.
        if (m_textField)
            m_textField->setString("");
        m_isAttendance = attendance;
        setLabel(kTitle, kTextRenameTitle);
        setLabel(kOkCaption, kTextRenameOk);
        setLabel(kMessage, kTextRenameMessage);
        setLabel(kHint, kTextRenameHint);
    } else if (mode == kModeWithdraw) {
        if (m_textField)
            m_textField->setString("");
        setLabel(kTitle, kTextWithdrawTitle);
        setLabel(kOkCaption, kTextWithdrawOk);
        setLabel(kMessage, kTextWithdrawMessage);
        setLabel(kHint, kTextWithdrawHint);
    }
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

int CSNGAvataNameWnd::EventPro(stWndEventPrc event)
{
    if (m_textField)
        m_textField->detachWithIME();
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kInputBox:
        if (m_textField) {
            m_textField->setString("");
            m_textField->attachWithIME();
            m_textField->setVisible(true);
        }
        break;
    case kClose: setShow_AvataNameWnd(false, m_mode, false); break;
    case kOk:
        if (m_mode == kModeRename)
            fnRename();
        else if (m_mode == kModeWithdraw)
            fnWithdraw();
        break;
    default: break;
    }
    return 1;
}

void CSNGAvataNameWnd::refuse(int textId)
{
    CZQWndControler::messageBox(kTextRuleTitle, textId, this, engine::callfuncND_selector(&CSNGAvataNameWnd::OnKeyboard));
}

bool CSNGAvataNameWnd::checkName(const char* name)
{
    if (m_textField)
        m_textField->detachWithIME();
    if (!name || !*name) {
        refuse(kTextEmpty);
        return false;
    }
    if (appApi().CZQGameLayer.CheckBadWord(name)) {
        refuse(kTextBadWord);
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(name);
    const std::size_t length = std::strlen(name);
    int units = 0;
    int narrow = 0;
    // Whole characters: the walk never reads past the end, and a byte that starts no character
    // of well-formed UTF-8, a character cut short or a control byte refuses the name.
    for (std::size_t i = 0; i < length;) {
        if (const int text = forbiddenText(bytes[i])) {
            refuse(text);
            return false;
        }
        const std::size_t size = utf8Size(bytes + i, length - i);
        if (size == 0) {
            refuse(kTextInvalid);
            return false;
        }
        if (size >= 3) {
            // A wide character is as broad as two narrow ones.
            units += 2;
            engine::logf("checkName :: pName[%d] = %d :: strSize=%d", static_cast<int>(i), bytes[i], units);
        } else {
            // One or two bytes: each byte one unit and one narrow character.
            for (std::size_t b = 0; b < size; ++b) {
                ++units;
                ++narrow;
                engine::logf("checkName :: pName[%d] = %d :: strSize=%d", static_cast<int>(i + b), bytes[i + b], units);
            }
        }
        i += size;
    }
    // A name of many narrow characters gets the tighter limit.
    const int limit = narrow >= kManyNarrow ? kMaxUnitsManyNarrow : kMaxUnits;
    if (units > limit) {
        refuse(kTextTooLong);
        return false;
    }
    return true;
}

void CSNGAvataNameWnd::OnKeyboard(engine::Node*, void* data)
{
    if (!m_textField)
        return;
    if (data)
        m_textField->attachWithIME();
    else
        m_textField->setString("");
}

void CSNGAvataNameWnd::AcountOutGame(engine::Node* node, void* data)
{
    hudApi().CSNGOptionWnd.AcountOutGame(node, data);
}

void CSNGAvataNameWnd::fnRename()
{
    const std::string name = m_textField ? m_textField->getString() : std::string();
    if (!checkName(name.c_str()) || name.empty())
        return;
    CZQPacketSender* sender =
        CZQPacketSender::getPacketSender()->update_cafe_name(static_cast<int>(appApi().CZQGameLayer.getCafeId()), name);
    // A request that did not complete keeps an older result: nothing may follow from it.
    if (!sender->getSucceeded())
        return;
    switch (static_cast<int>(sender->getResult())) {
    case kRenamed: {
        setShow_AvataNameWnd(false, m_mode, false);
        UserData* record = playerRecord();
        if (record) {
            record->setLoginId(name);
            record->setName(name);
        }
        if (CZQLabelTTFWnd* label = hudApi().CZQHudInfoLayer.getText_CafeName())
            label->setString(name.c_str());
        guestsApi().CZQAvata.changeName(record ? record->getName() : name, false, 0);
        break;
    }
    case kRenameRefused: CZQWndControler::messageBox(kTextRefusedTitle, kTextRefusedBody); break;
    default: break;
    }
}

void CSNGAvataNameWnd::fnWithdraw()
{
    const std::string word = m_textField ? m_textField->getString() : std::string();
    if (word != kWithdrawWord) {
        CZQWndControler::messageBox(kTextWrongWordTitle, kTextWrongWordBody);
        return;
    }
    setShow_AvataNameWnd(false, m_mode, false);
    CZQWndControler::messageBox(kTextWithdrawAskTitle, kTextWithdrawAskBody, this,
                                engine::callfuncND_selector(&CSNGAvataNameWnd::AcountOutGame), kWithdrawBoxType);
}
