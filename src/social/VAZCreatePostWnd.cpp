/*
 * Takes a text from the player and sends it as a guest-book, board or trading post. setShow opens
 * the popup with an empty field and starts a tick that keeps the character count current. The post
 * button runs fnCreatePost, which copies the field's text, puts it through WriteMail and two more
 * checks, picks the command by the board window's open tab and waits for the answer. After a
 * failed check or answer the popup stays open; an accepted post moves the board back to the same
 * tab and closes it.
 */
#include "social/VAZCreatePostWnd.h"

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "engine/input/TextField.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "player/PlayerServices.h"
#include "quests/QuestsApi.h"
#include "social/PostText.h"
#include "social/VAZBoardWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr float kFieldWidth = 496;
constexpr float kFieldHeight = 80;
// The field sits this far from the label it stands on.
constexpr float kFieldDx = -4;
constexpr float kFieldDy = -65;
constexpr int kHookPost = 37;
constexpr int kPushPostKind = 11;

} // namespace

VAZCreatePostWnd::VAZCreatePostWnd() = default;
VAZCreatePostWnd::~VAZCreatePostWnd() = default;

VAZCreatePostWnd* VAZCreatePostWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZCreatePostWnd>(WndSlot::CreatePostWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZCreatePostWnd::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZCreatePostWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Does nothing once the field exists, so setShow can call it at every opening. It has to run after
// the layout is read, because the font size, colour and position come from the label.
void VAZCreatePostWnd::makeField()
{
    CZQBaseSpriteWnd* area = WndAtIndex(kTextArea);
    if (m_field || !area)
        return;
    const stWndInfo* info = area->getWindInfo();
    // The label's FixWidth serves as the font size; without layout info, or with a FixWidth of 0,
    // the size is 18.
    const float size = info && info->FixWidth ? static_cast<float>(info->FixWidth) : 18.0f;
    m_field = engine::TextField::create("", {kFieldWidth, kFieldHeight}, engine::TextHAlignment::Left, "", size);
    if (!m_field)
        return;
    if (info)
        m_field->setColor(engine::Color3B{static_cast<uint8_t>(info->ColorR), static_cast<uint8_t>(info->ColorG),
                                          static_cast<uint8_t>(info->ColorB)});
    m_field->setVerticalAlignment(engine::TextVAlignment::Center);
    m_field->setAnchorPoint(area->getAnchorPoint());
    m_field->setPosition(area->getPositionX() + kFieldDx, area->getPositionY() + kFieldDy);
    // The field is no CZQBaseSpriteWnd, so its tag is counted from WND_TAG_NOT_WINDOW: that value
    // plus the label's index 3.
    area->addChild(m_field, static_cast<int>(getChildrenCount()) + 1,
                   static_cast<int>(WND_TAG_NOT_WINDOW) + static_cast<int>(kTextArea));
}

// --- opening --------------------------------------------------------------------------------

void VAZCreatePostWnd::setShow(bool show)
{
    // Hiding undoes the opening: keyboard, tick, then window. m_ticking must be cleared together
    // with the unschedule, or the next opening would start no tick.
    if (!show) {
        if (m_field)
            m_field->detachWithIME();
        m_ticking = false;
        unschedule(engine::schedule_selector(&VAZCreatePostWnd::fnTextLenTick));
        setVisible(false);
        return;
    }
    // ReadScriptInfo hides the node while the layout loads, so the real show is the separate
    // setVisible(true) below.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    setVisible(true);
    makeField();
    if (m_field)
        m_field->setString("");
    // The flag keeps a second setShow(true) on an open popup from scheduling the tick again.
    if (!m_ticking) {
        m_ticking = true;
        schedule(engine::schedule_selector(&VAZCreatePostWnd::fnTextLenTick));
    }
    const VAZBoardWnd* board = VAZBoardWnd::shared();
    const bool secretShown =
        board && board->getBoardTap() == BOARD_TAP_GUEST && appApi().CZQGameLayer.getisFriendMap();
    // The flag and the picture are reset together, so each opening starts with the switch off and
    // frame 0 showing.
    m_secret = false;
    setShown(kSecret, secretShown);
    setShown(kSecretText, secretShown);
    if (CZQBaseSpriteWnd* s = WndAtIndex(kSecret))
        s->ChangeFrame(0);
    // Called directly so that the count is right at once and does not wait for the scheduler. The
    // window must already be visible here, because on a hidden one the tick unschedules itself.
    fnTextLenTick(0);
    if (CZQWndControler* c = CZQWndControler::sharedUIController()) {
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        c->isMessageType_Visible();
    }
}

void VAZCreatePostWnd::fnTextLenTick(float)
{
    // Covers a window hidden by some way other than setShow(false): the tick then stops itself and
    // clears the flag, so the next opening can start it again.
    if (!isVisible()) {
        m_ticking = false;
        unschedule(engine::schedule_selector(&VAZCreatePostWnd::fnTextLenTick));
        return;
    }
    // The same count that WriteMail holds against the limit, so the label and the refusal agree.
    const int count = posttext::countCharacters(m_field ? m_field->getString() : std::string());
    setLabel(kLength, std::to_string(count) + "/" + std::to_string(posttext::kMaxCharacters));
}

// --- touches --------------------------------------------------------------------------------

int VAZCreatePostWnd::EventPro(stWndEventPrc event)
{
    // An event with any message closes the keyboard first; only a finished touch on the text area
    // opens it again.
    if (m_field)
        m_field->detachWithIME();
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kTextArea:
        if (m_field)
            m_field->attachWithIME();
        break;
    case kSecret:
    case kSecretText:
        // The picture and its caption share this toggle: the first press gives frame 1, the next
        // frame 0.
        m_secret = !m_secret;
        if (CZQBaseSpriteWnd* s = WndAtIndex(kSecret))
            s->ChangeFrame(m_secret ? 1 : 0);
        break;
    case kPost: fnCreatePost(); break;
    case kClose: setShow(false); break;
    default: break;
    }
    return 1;
}

// The first callback of WriteMail's refusal box: the field keeps its text and the keyboard opens
// again to correct it.
void VAZCreatePostWnd::OnKeyboard(engine::Node*, void*)
{
    if (m_field)
        m_field->attachWithIME();
}

// The second callback of the refusal box: the refused text is thrown away and the keyboard stays
// closed.
void VAZCreatePostWnd::CancelKeyboard(engine::Node*, void*)
{
    if (m_field)
        m_field->setString("");
}

// --- the checks -----------------------------------------------------------------------------

bool VAZCreatePostWnd::WriteMail(std::string& text)
{
    if (m_field)
        m_field->detachWithIME();
    CSNGMessageBox* box = CZQWndControler::sharedUIController() ? CZQWndControler::sharedUIController()->getMessageBox()
                                                                : nullptr;
    // Gives false so that a check can return it directly; without a message box the text is
    // refused all the same. A title of 0 becomes an empty title. The leading :: is needed because
    // the parameter named text hides the lookup function.
    auto refuse = [&](int title, int body) {
        if (box)
            box->VAZMessageBox(title > 0 ? ::text(title).c_str() : "",
                               ::text(body).c_str(), MSGBOX_YESNO, this,
                               engine::callfuncND_selector(&VAZCreatePostWnd::OnKeyboard), 0, 0,
                               engine::callfuncND_selector(&VAZCreatePostWnd::CancelKeyboard), nullptr, nullptr);
        return false;
    };
    if (text.empty())
        return refuse(0, kTextEmpty);
    // Counted before bad words are replaced, so the limit applies to what the player typed: 100
    // characters pass and 101 are refused, whatever length the replacement has.
    const int count = posttext::countCharacters(text);
    appApi().CZQGameLayer.CheckBadWordChange(text);
    if (count > posttext::kMaxCharacters)
        return refuse(kTextLongTitle, kTextLong);
    return true;
}

// --- post/create_post, board/create_board, board/create_bs_board ---------------------------

void VAZCreatePostWnd::fnCreatePost()
{
    // A copy, so the replacement of bad words changes what is sent and not what stands in the
    // field.
    std::string body = m_field ? m_field->getString() : std::string();
    if (!WriteMail(body))
        return;
    if (body == text(kTextPlaceholder)) {
        CZQWndControler::messageBox(kTextRefusedTitle, kTextPlaceholderBody);
        return;
    }
    if (const std::optional<int> refusal = posttext::forbiddenText(body)) {
        CZQWndControler::messageBox(kTextRefusedTitle, *refusal);
        return;
    }
    VAZBoardWnd* board = VAZBoardWnd::shared();
    if (!board)
        return;
    const eBOARD_TAP tab = board->getBoardTap();
    const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
    const long own = playersvc::cafeId();
    const uint32_t owner = VAZBoardWnd::bookOwner();
    const char* category = "board";
    const char* command = nullptr;
    RequestParams params;
    switch (tab) {
    case BOARD_TAP_GUEST:
        category = "post";
        command = "create_post";
        // The values go in the order book owner, writer, text, secret flag. The flag is 1 only in
        // a friend's cafe with the switch on.
        params.add(static_cast<long long>(owner)).add(own).add(body).add(friendMap && m_secret ? 1 : 0);
        break;
    case BOARD_TAP_BOARD:
        command = "create_board";
        params.add(own).add(body);
        break;
    case BOARD_TAP_TRADE:
        command = "create_bs_board";
        params.add(own).add(body);
        break;
    // A tab other than these three, BOARD_TAP_NONE included, sends nothing.
    default: return;
    }
    CurlApi api;
    // This call blocks until it is done. On false the popup stays open with its text, so the
    // player can press again.
    if (!api.easyCmdCurlByPost(category, command, params.text(), false))
        return;
    if (api.getResult() != 1) {
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnPopUpGameServerConnectFail();
        return;
    }
    // The push and the quest count belong to a post in a friend's book; a post in the player's own
    // book or on another tab skips both.
    if (tab == BOARD_TAP_GUEST && friendMap) {
        appApi().CZQGameLayer.fnGetRID(owner, kPushPostKind, kTextPushPost);
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kHookPost, 0, 0, 0, 0, 0, 0, 0);
    }
    // The tab is set to BOARD_TAP_NONE first, so fnMoveTap does not start from the tab it is asked
    // to open.
    board->setBoardTap(BOARD_TAP_NONE);
    board->fnMoveTap(tab);
    setShow(false);
}
