/*
 * Runs the window in which a player names a new cafe and picks one of two options. ReadScriptInfo
 * loads the controls and lays a text field over the name box; EventPro then turns finished touches
 * into a choice, typing or the request. fnCreateCafePacket sends the name and the choice, and the
 * result code decides whether the window closes or clears the field for another try. The text
 * field can be missing, so each method that uses it tests for it first.
 */
#include "app/CSNGManagerCreateWnd.h"

#include "app/CZQGameLayer.h"
#include "data/CZQLocalizaion.h"
#include "data/CellConvert.h"
#include "net/CZQOrvaneLog.h"
#include "net/CZQPacketSender.h"
#include "net/CurlApi.h"
#include "app/LoginSupport.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Refusal codes of cafe/create_cafe.
enum CreateResult { kCreated = 1, kInvalidName = -9, kNameTaken = -20020, kNameRefused = -20019 };

} // namespace

CSNGManagerCreateWnd::CSNGManagerCreateWnd() = default;
CSNGManagerCreateWnd::~CSNGManagerCreateWnd() = default;

CSNGManagerCreateWnd* CSNGManagerCreateWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGManagerCreateWnd>(WndSlot::ManagerCreateWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGManagerCreateWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControl(kind);
}

bool CSNGManagerCreateWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Looked up only after the base read, which loads the layout's controls. A layout without this
    // box still loads, just without a text field.
    if (CZQBaseSpriteWnd* box = WndAtIndex(kNameBox)) {
        const stWndInfo* info = box->getWindInfo();
        CZQGameLayer* layer = login::gameLayer();
        const bool chinese = layer && layer->getLanguage() == "Language_zh";
        // The box's FixWidth serves as the font size; 18 is used when the box has no info.
        const float size = info ? static_cast<float>(info->FixWidth) : 18.0f;
        // An empty font name is the engine's default font.
        m_nameField = engine::TextField::create("", box->getContentSize(), engine::TextHAlignment::Center,
                                                chinese ? std::string() : std::string(kFont), size);
        if (m_nameField) {
            if (info)
                m_nameField->setColor(engine::Color3B{info->ColorR, info->ColorG, info->ColorB});
            m_nameField->setVerticalAlignment(engine::TextVAlignment::Center);
            m_nameField->setAnchorPoint(box->getAnchorPoint());
            m_nameField->setPosition(box->getPosition());
            addChild(m_nameField, static_cast<int>(kNameBox) + 1, static_cast<int>(WND_TAG_NOT_WINDOW) + static_cast<int>(kNameBox));
        }
    }
    // Sets m_choice and the option frames together, so that what is shown matches what a confirm
    // sends.
    setChoice(0);
    setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Frame 1 marks the picked option and frame 0 the other: choice 1 gives option A frame 0 and
// option B frame 1.
void CSNGManagerCreateWnd::setChoice(int choice)
{
    m_choice = choice;
    if (CZQBaseSpriteWnd* a = WndAtIndex(kOptionA))
        a->ChangeFrame(choice == 0 ? 1 : 0);
    if (CZQBaseSpriteWnd* b = WndAtIndex(kOptionB))
        b->ChangeFrame(choice == 1 ? 1 : 0);
}

int CSNGManagerCreateWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kOptionA: setChoice(0); break;
    case kOptionB: setChoice(1); break;
    case kNameBox:
        if (m_nameField) {
            // Each tap on the box discards the text typed so far before the keyboard opens.
            m_nameField->setString("");
            m_nameField->attachWithIME();
        }
        break;
    case kConfirm: fnCreateCafePacket(); break;
    default: break;
    }
    return 1;
}

// Leaves the window open so that the player can try again. The name comes from the caller's own
// copy, so clearing the field first does not empty it in the message.
void CSNGManagerCreateWnd::refuse(int titleText, int bodyText, const std::string& name)
{
    if (m_nameField)
        m_nameField->setString("");
    CZQWndControler::messageBoxText(text(titleText), login::formatWithText(text(bodyText), name, kMessageBuffer));
}

void CSNGManagerCreateWnd::fnCreateCafePacket()
{
    CZQGameLayer* layer = login::gameLayer();
    const std::string name = m_nameField ? m_nameField->getString() : std::string();
    // The server splits the request and its own records at these characters: such a name could
    // add fields of its own, so it never leaves the device.
    if (name.find_first_of(kSeparators) != std::string::npos) {
        refuse(kTextInvalidTitle, kTextInvalidBody, name);
        return;
    }
    const long cafeId = layer ? layer->getCafeId() : 0;
    const std::string social =
        layer && layer->getFacebookUserData() ? layer->getFacebookUserData()->getFacebookId() : std::string();
    CZQPacketSender* sender = CZQPacketSender::getPacketSender()->create_cafe(static_cast<int>(cafeId), social, name, m_choice);
    // Tested before the result code: a failed exchange reports the connection failure and closes
    // the window, while a refusal by the server is handled in the switch.
    if (!sender->getSucceeded()) {
        login::connectFail();
        setVisible(false);
        return;
    }
    switch (clampTo<int>(sender->getResult())) {
    case kCreated:
        if (layer) {
            layer->setStartIntro(true);
            // This calls the layer itself, not the link in AppApiInstall.cpp, so that link's check
            // for negative seconds does not apply and kPushAfter must not be negative.
            layer->fnSetLocalPushWin(kPushKind, kPushAfter, text(kTextPushDayAfter));
        }
        CZQOrvaneLog::instance().SendLog("start_login", "create_cafe", "");
        CurlApi::LoginKeyInit();
        if (layer)
            layer->setCreateID(true);
        setVisible(false);
        break;
    case kInvalidName: refuse(kTextInvalidTitle, kTextInvalidBody, name); break;
    case kNameTaken: refuse(kTextTakenTitle, kTextTakenBody, name); break;
    // Shares its title with a taken name; only the body text tells the two apart.
    case kNameRefused: refuse(kTextTakenTitle, kTextRefusedBody, name); break;
    default: break;
    }
}
