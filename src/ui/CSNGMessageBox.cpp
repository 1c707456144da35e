/*
 * Shows one message at a time and routes the pressed button to the caller's callback.
 * VAZMessageBox() packs its arguments into a Request, which either goes straight to show() or
 * waits in m_queue. show() picks the panel, the buttons and captions, and stores the target and
 * callbacks last. EventPro() hides the box, starts the callback, clears the stored answer and lets
 * showNextQueued() bring up the next request. The mail amounts are set through the setters before
 * the call, and each Request takes its own copy of them.
 */
#include "ui/CSNGMessageBox.h"

#include "data/CZQLocalizaion.h"
#include "engine/actions/Actions.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Captions by make type; 0 keeps what the layout script wrote.
struct MakeRow {
    int yesText;
    int noText;
    bool extraClose;  // control 46 shown
};

// Make types 1 and 4 to 14; 0 is OK only, 2, 3 and above 14 leave the buttons alone.
bool captionsOf(int makeType, MakeRow& row)
{
    // A true result makes show() put up the yes/no pair and apply the row; false leaves row
    // untouched. MSGBOX_YES603, for example, sets captions 603 and 517 and also shows control 46.
    switch (makeType) {
    case MSGBOX_YESNO: row = {3191, 57, false}; return true;
    case MSGBOX_YES564: row = {564, 0, false}; return true;
    case MSGBOX_YES12036: row = {12036, 0, false}; return true;
    case MSGBOX_YES128: row = {128, 0, false}; return true;
    case MSGBOX_YES767: row = {767, 0, false}; return true;
    case MSGBOX_YES3629: row = {3629, 3628, false}; return true;
    case MSGBOX_YES2716: row = {2716, 0, false}; return true;
    case MSGBOX_YES2687: row = {2687, 57, false}; return true;
    case MSGBOX_YES3655: row = {3655, 1030, false}; return true;
    case MSGBOX_YES988: row = {988, 57, false}; return true;
    case MSGBOX_YES603: row = {603, 517, true}; return true;
    case MSGBOX_YES3681: row = {3681, 57, true}; return true;
    default: return false;
    }
}

} // namespace

CSNGMessageBox::CSNGMessageBox() = default;
CSNGMessageBox::~CSNGMessageBox() = default;

// Creates the five controls the box keeps pointers to by their index, whatever kind the script
// names, and stamps that kind on them afterwards. The pointers are null until the layout has been
// read, hence the null checks in show().
CZQBaseSpriteWnd* CSNGMessageBox::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = nullptr;
    switch (index) {
    case kBody: m_innerMsg = new CZQLabelTTFWnd(); w = m_innerMsg; break;
    case kTitle: m_titleMsg = new CZQLabelTTFWnd(); w = m_titleMsg; break;
    case kYes: m_yesBtn = new CZQButtonWnd(); w = m_yesBtn; break;
    case kNo: m_noBtn = new CZQButtonWnd(); w = m_noBtn; break;
    case kOk: m_okBtn = new CZQButtonWnd(); w = m_okBtn; break;
    default:
        // Other kinds are not part of the box.
        return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    }
    w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool CSNGMessageBox::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // As a popup the box also counts for the backdrop input switch in CZQActionPlay. The
    // backdrop's tap rule returns before its popup search while this box is visible.
    setType(WND_TYPE_POPUP);
    setVisible(false);
    return true;
}

void CSNGMessageBox::setIcon(int index, int frame)
{
    if (CZQBaseSpriteWnd* w = WndAtIndex(index))
        w->ChangeFrame(static_cast<unsigned>(frame));
}

void CSNGMessageBox::VAZMessageBox(const char* title, const char* message, int makeType, engine::Ref* target,
                                   engine::SEL_CallFuncND yes, int kind, int number, engine::SEL_CallFuncND no,
                                   const char* text2, const char* text3)
{
    // The texts are copied into strings because a queued request outlives this call and the
    // caller's buffers may not. An empty extra text counts the same as a null one.
    Request r;
    r.title = title ? title : "";
    r.message = message ? message : "";
    r.hasText2 = text2 && *text2;
    r.hasText3 = text3 && *text3;
    r.text2 = r.hasText2 ? text2 : "";
    r.text3 = r.hasText3 ? text3 : "";
    r.makeType = makeType;
    r.target = engine::RefPtr<engine::Ref>(target);
    r.yes = yes;
    r.no = no;
    r.kind = kind;
    r.number = number;
    // The amounts are captured now, so setters called for a later message do not change one that
    // is already waiting.
    r.cash = m_mailCash, r.gold = m_mailGold, r.stamp = m_mailStamp, r.token = m_mailToken, r.coupon = m_mailCoupon;
    r.tab = m_mailTap;
    // The shown message still waits for its answer: this one waits its turn.
    const bool pending = m_target && (m_yesCallback || m_noCallback);
    // Both parts count: a visible box with a callback but no target, or a target but no callback,
    // is not waiting for anything and is replaced at once.
    if (isVisible() && pending) {
        m_queue.push_back(std::move(r));
        return;
    }
    show(r);
}

void CSNGMessageBox::show(const Request& r)
{
    // This has to come before the labels are touched: until the script is read the control
    // pointers are null and the writes below would be skipped.
    if (!getPreLoad() && !getUILoadingFileName().empty())
        setVisible(false);  // the first hide reads the layout script
    if (m_innerMsg)
        m_innerMsg->setVisible(true);

    // The previous message may have left these two visible, so they are hidden first and shown
    // again only when this request needs them.
    setShown(kExtraClose, false);
    setShown(kTwoTextMessage, false);
    // Both extra texts are needed. With text2 set and text3 empty, the message takes the ordinary
    // layout and text2 is not shown.
    if (r.hasText2 && r.hasText3) {
        setShown(kPanelTwoTexts, true);
        setLabel(kTwoTextA, r.text2);
        setLabel(kTwoTextB, r.text3);
        if (m_innerMsg)
            m_innerMsg->setVisible(false);
        setShown(kTwoTextMessage, true);
        setLabel(kTwoTextMessage, r.message);
    } else {
        setShown(kPanelTwoTexts, false);
    }

    // The old answer is dropped before the new content goes in, so the early return for an empty
    // mail leaves nothing pending. The request holds its own reference to the target, which
    // therefore survives the reset even if it is the same object.
    m_call = false;
    m_target.reset();
    m_yesCallback = m_noCallback = nullptr;
    setVisible(true);
    m_makeType = static_cast<uint8_t>(r.makeType);
    if (m_titleMsg)
        m_titleMsg->setString(r.title.c_str());

    // The three content panels exclude each other, so each case shows one and hides the other two.
    // An unknown kind is shown as plain text.
    switch (static_cast<MESSAGE_KIND>(r.kind)) {
    case MESSAGE_KIND::COUNT:
        setShown(kPanelCount, true);
        setShown(kPanelText, false);
        setShown(kPanelMail, false);
        setIcon(kCountIcon, 2);
        if (CZQLabelTTFWnd* count = label(kCountNumber))
            count->setInt(r.number);
        setLabel(kCountText, r.message);
        break;
    case MESSAGE_KIND::MAIL:
        setShown(kPanelMail, true);
        setShown(kPanelText, false);
        setShown(kPanelCount, false);
        // The box must be hidden before the queue is asked, because showNextQueued() does nothing
        // while it is visible. The callbacks of this request are not stored, so they do not run.
        if (!fillMail(r)) {
            setVisible(false);
            showNextQueued();
            return;
        }
        setLabel(kMailText, r.message);
        break;
    default:
        setShown(kPanelText, true);
        setShown(kPanelCount, false);
        setShown(kPanelMail, false);
        if (m_innerMsg)
            m_innerMsg->setString(r.message.c_str());
        break;
    }

    CZQWndControler* controller = CZQWndControler::sharedUIController();
    MakeRow row{};
    if (r.makeType == MSGBOX_OK) {
        if (m_okBtn)
            m_okBtn->setVisible(true);
        if (m_yesBtn)
            m_yesBtn->setVisible(false);
        if (m_noBtn)
            m_noBtn->setVisible(false);
        setShown(kYesCaption, false);
        setShown(kNoCaption, false);
    } else if (captionsOf(r.makeType, row)) {
        if (m_okBtn)
            m_okBtn->setVisible(false);
        if (m_yesBtn)
            m_yesBtn->setVisible(true);
        if (m_noBtn)
            m_noBtn->setVisible(true);
        setShown(kYesCaption, true);
        setShown(kNoCaption, true);
        if (row.yesText)
            setLabel(kYesCaption, text(row.yesText));
        if (row.noText)
            setLabel(kNoCaption, text(row.noText));
        if (row.extraClose)
            setShown(kExtraClose, true);
    }
    // Closing through the registered control counts as an answer: make type 0 uses OK and so the
    // yes callback with 1, the others use no and so the no callback with 0.
    if (controller)
        controller->fnADDCLoseUIInfo(this, r.makeType == MSGBOX_OK ? kOk : kNo, WND_MSG_ENDED);

    m_target = r.target;
    m_yesCallback = r.yes;
    m_noCallback = r.no;
    m_call = m_target && m_yesCallback;
}

// Collects the positive amounts of the chosen tab and fills the panel built for that many. Tab 1
// with cash 5, gold 0 and token 3 gives two rewards, so used is 1 and kMailTwo shows 5 with icon
// frame 2 and 3 with frame 6. A tab other than 1 or 2 yields no rewards.
bool CSNGMessageBox::fillMail(const Request& r)
{
    struct Reward {
        int amount;
        int icon;
    };
    std::vector<Reward> rewards;
    if (r.tab == 1) {
        for (Reward w : {Reward{r.cash, kIconCash}, Reward{r.gold, kIconGold}, Reward{r.token, kIconToken}})
            if (w.amount > 0)
                rewards.push_back(w);
    } else if (r.tab == 2) {
        for (Reward w : {Reward{r.stamp, kIconStamp}, Reward{r.coupon, kIconCoupon}})
            if (w.amount > 0)
                rewards.push_back(w);
    }
    if (rewards.empty())
        return false;
    struct Panel {
        int panel;
        int icons[3];
        int counts[3];
    };
    static constexpr Panel kPanels[] = {
        {kMailOne, {kMailOneIcon}, {kMailOneCount}},
        {kMailTwo, {kMailTwoIcon1, kMailTwoIcon2}, {kMailTwoCount1, kMailTwoCount2}},
        {kMailThree, {kMailThreeIcon1, kMailThreeIcon2, kMailThreeIcon3}, {kMailThreeCount1, kMailThreeCount2, kMailThreeCount3}},
    };
    // At most three rewards are collected, so this stays within kPanels. The zero entries padding
    // the shorter rows are not reached, since row n holds n + 1 controls.
    const std::size_t used = rewards.size() - 1;
    for (std::size_t p = 0; p < 3; ++p)
        setShown(kPanels[p].panel, p == used);
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        setIcon(kPanels[used].icons[i], rewards[i].icon);
        if (CZQLabelTTFWnd* count = label(kPanels[used].counts[i]))
            count->setInt(rewards[i].amount);
    }
    return true;
}

// Runs the callback as an action on the box instead of calling it directly, so the caller's code
// does not run in the middle of EventPro(). The 1 or 0 travels in the data pointer itself and must
// not be dereferenced.
void CSNGMessageBox::answer(engine::SEL_CallFuncND callback, intptr_t data)
{
    if (m_target && callback)
        runAction(engine::CallFuncND::create(m_target.get(), callback, reinterpret_cast<void*>(data)));
}

int CSNGMessageBox::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kYes:
        m_ok = true;
        setVisible(false);
        answer(m_yesCallback, 1);
        break;
    case kNo:
        m_ok = false;
        setVisible(false);
        answer(m_noCallback, 0);
        break;
    case kOk:
        setVisible(false);
        answer(m_yesCallback, 1);
        // Queued requests are unaffected by this reset, and showNextQueued() loads the amounts of
        // the next one.
        m_mailCash = m_mailGold = m_mailStamp = m_mailToken = m_mailCoupon = 0;
        break;
    // Closes without an answer: neither callback runs, and m_ok keeps its value.
    case kExtraClose:
        setVisible(false);
        break;
    default:
        return 1;
    }
    // The answer is on its way: forget the callbacks, then the next message may show.
    m_target.reset();
    // This must follow answer(), which reads the target, and precede showNextQueued(), which
    // stores the next message's callbacks in the same fields.
    m_yesCallback = m_noCallback = nullptr;
    m_call = false;
    showNextQueued();
    return 1;
}

void CSNGMessageBox::showNextQueued()
{
    if (m_queue.empty() || isVisible())
        return;
    // The request leaves the queue before it is shown, because show() calls back into this method
    // when a mail has no rewards. Were it still at the front, it would be taken again without end.
    Request next = std::move(m_queue.front());
    m_queue.pop_front();
    // show() reads the amounts from the request; these writes keep the getters in step with the
    // message on screen.
    m_mailCash = next.cash, m_mailGold = next.gold, m_mailStamp = next.stamp, m_mailToken = next.token;
    m_mailCoupon = next.coupon, m_mailTap = next.tab;
    show(next);
}

void CSNGMessageBox::cleanup()
{
    m_queue.clear();
    m_target.reset();
    m_yesCallback = m_noCallback = nullptr;
    m_call = false;
    CZQBaseSpriteWnd::cleanup();
}
