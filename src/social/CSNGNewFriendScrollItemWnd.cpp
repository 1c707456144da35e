/*
 * Shows one entry of the friends window's current list and sends the friendship requests behind
 * its buttons. setItemWnd picks the entry by index and lays out portrait, mark, texts and buttons
 * for the open tab. Taps arrive in EventPro; delete, accept, refuse and the best friend change ask
 * in a yes/no box whose callback sends the request, while cancelling a sent request goes out at
 * once. Delete and accept set their entry aside in a member, because the row may show another one
 * when the answer comes. A result of 1 to either takes that entry out of the window's list.
 */
#include "social/CSNGNewFriendScrollItemWnd.h"

#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "guests/CZQAvataPhoto.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/CSNGNewFriendWnd.h"
#include "social/SocialApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "friend";
constexpr const char* kCmdDelete = "delete_friend";
constexpr const char* kCmdAccept = "accept_friend";
constexpr const char* kCmdBest = "set_best_friend";
constexpr const char* kGateDelete = "CSNGNewFriendScrollItemWnd:881";
constexpr const char* kGateAccept = "CSNGNewFriendScrollItemWnd:991";
constexpr const char* kGateBest = "CSNGNewFriendScrollItemWnd:1066";
constexpr const char* kTagDelete = "CSNGNewFriendScrollItemWnd::Delete_Friend";
constexpr const char* kTagFriends = "CSNGNewFriendWnd::GetFriends";
constexpr const char* kNpcPicture = "Data/images/aUI/profile_npc01_pic.png";
constexpr int32_t kNpcCafe = CSNGFriendMgr::kNpcCafeId;
constexpr int kFavoursPerFriend = 5;
// Up to this many favours the friend still counts as having something to do; see the mark in
// setItemWnd.
constexpr int kFavoursBeforeDone = 4;
// A friendship younger than a day cannot be ended from the friend list.
constexpr int64_t kDay = 86400;
constexpr float kPortraitScale = 0.9f;
constexpr float kPortraitLeft = 5;
constexpr float kPortraitDown = -75;
constexpr float kNpcScale = 1.1f;
constexpr int kPushAccepted = 13;
constexpr int kPushAcceptedText = 9181;
constexpr int kVillageQuestBest = 103;
constexpr std::size_t kTextBuffer = 128;

// Result codes whose meaning depends on the request. For a delete, -2 means favours were exchanged
// and -3 that the friendship is too new; for an accept, -2 shows kTextAnswerGone and -3
// kTextAnswerFull.
enum Answer { kAnswerFirst = -2, kAnswerSecond = -3 };

std::string languageText(int id)
{
    CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
    return texts ? texts->getLocalizationText(id) : std::string();
}

CSNGFriendMgr* friendMgr()
{
    CSNGUser* user = playersvc::player();
    return user ? user->getFriendMgr() : nullptr;
}

// Read from the player record on each call and not kept in the row, so a changed best friend shows
// up at the next comparison. Without a record the result is 0.
int32_t bestFriend()
{
    const UserData* r = cafereq::playerRecord();
    return r ? static_cast<int32_t>(r->getBFCafeID()) : 0;
}

// The cafe on screen when it is a friend's.
int32_t visitedCafe()
{
    if (!appApi().CZQGameLayer.getisFriendMap())
        return 0;
    // The cast gives null when the layer's friend is of another type or not set, and the result is
    // then 0, the same as when no friend's cafe is on screen.
    const auto* f = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    return f && f->getFriendInfo() ? f->getFriendInfo()->getCafeId() : 0;
}

void yesNo(int title, int body, engine::Ref* target, engine::SEL_CallFuncND yes)
{
    CZQWndControler::messageBox(title, body, target, yes, MSGBOX_YESNO);
}

} // namespace

CSNGNewFriendScrollItemWnd::CSNGNewFriendScrollItemWnd() = default;
CSNGNewFriendScrollItemWnd::~CSNGNewFriendScrollItemWnd() = default;

CZQBaseSpriteWnd* CSNGNewFriendScrollItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    // The template's kind alone decides which control is made; the position plays no part.
    return makeControl(kind);
}

// Decides for both setItemWnd and setting_MinusBtn whether the delete button must stay away: for
// the NPC, the best friend and the cafe being visited. A row without a friend record hides it too.
// The test against 0 matters because visitedCafe returns 0 for "none", which would otherwise match
// an entry whose id is 0.
bool CSNGNewFriendScrollItemWnd::hidesDelete() const
{
    const FriendInfo* f = m_friend ? m_friend->getFriendInfo() : nullptr;
    if (!f)
        return true;
    const int32_t cafe = f->getCafeId();
    return cafe == kNpcCafe || cafe == bestFriend() || (cafe != 0 && cafe == visitedCafe());
}

// --- showing an entry ---

void CSNGNewFriendScrollItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    CSNGNewFriendWnd* window = CSNGNewFriendWnd::shared();
    // The conditional may yield a temporary list; binding it to a const reference keeps it alive
    // to the end of the method.
    const auto& list = window ? window->getSelectArray() : engine::RefArray<CSNGFriend>();
    if (!window || index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        // An index outside the list, such as 7 in a list of 7, empties the row. Dropping m_friend
        // matters as much as hiding the controls, since the tap handlers and request methods take
        // their entry from it.
        m_friend.reset();
        for (int i : {kPortraitFrame, kMarker, kLevel, kName, kDelete, kFrame})
            setShown(i, false);
        return;
    }
    m_friend.reset(list.at(static_cast<std::size_t>(index)));
    const FriendInfo* f = m_friend->getFriendInfo();
    if (!f)
        return;
    const bool npc = f->getCafeId() == kNpcCafe;

    CZQBaseSpriteWnd* frame = WndAtIndex(kPortraitFrame);
    CZQBaseSpriteWnd* npcPicture = WndAtIndex(kNpcPortrait);
    // Player friends get a composed avatar and the NPC a fixed picture. Each branch hides the
    // other's control, because a reused row may have shown the other sort before.
    if (!npc && frame) {
        setShown(kNpcPortrait, false);
        frame->setVisible(true);
        // The avatar is built once per row and then only given new looks. After addChild the frame
        // holds it, so release gives up the reference from new and m_portrait stays a plain
        // pointer that lives no longer than the frame's child.
        if (!m_portrait) {
            m_portrait = new CZQAvataPhoto();
            frame->addChild(m_portrait, 1, 0);
            m_portrait->release();
            const engine::Size size = frame->getContentSize();
            m_portrait->setScale(kPortraitScale);
            // For a frame 80 wide this puts the avatar at x = 80 / 2 + 5 = 45 and y = -75. The
            // clipping below cuts it to the frame's own size.
            m_portrait->setPosition(size.width / 2 + kPortraitLeft, kPortraitDown);
            m_portrait->fnSetClipping(0, 0, static_cast<int>(size.width), static_cast<int>(size.height));
        }
        m_portrait->setVisible(true);
        for (int i = 0; i < FriendInfo::kLookSlots; ++i)
            m_portrait->ChangeLooks(static_cast<uint16_t>(f->getLookKind(i)), static_cast<uint16_t>(f->getLookValue(i)),
                                    false);
        // Sorted after all look slots have been changed, so the order fits the new set of parts.
        m_portrait->fnZSort();
    } else if (npc) {
        setShown(kPortraitFrame, false);
        if (npcPicture) {
            npcPicture->setVisible(true);
            npcPicture->setWndImagePNG(kNpcPicture, true);
            npcPicture->setScale(kNpcScale);
        }
    }

    bool marked = false;
    // Favours and help requests count only while the favour count is 4 or less: at 3 of 5 one help
    // request marks the row, at 5 of 5 it does not. The NPC is marked throughout that range
    // without any request. Bus help is looked at separately and marks the row at any count.
    if (f->getFVC() <= kFavoursBeforeDone)
        marked = npc || f->getHelpCount() > 0 || f->getFavorCount() > 0;
    if (!marked)
        marked = f->getBusHelpCount() > 0;
    setShown(kMarker, marked);

    setLabel(kLevel, std::to_string(f->getLevel()));
    setLabel(kName, f->getName());
    setShown(kLevel, true);
    setShown(kName, true);
    setShown(kDelete, window->isDeleteMode());
    setShown(kSpare, false);
    setShown(kFrame, true);
    // A missing control or one of another type makes the cast null and leaves the gauge out; the
    // label below still gives the count, for example "3 / 5".
    if (auto* gauge = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kGauge)))
        gauge->setProgress(static_cast<float>(f->getFVC()), static_cast<float>(kFavoursPerFriend));
    setLabel(kFavours, std::to_string(f->getFVC()) + " / " + std::to_string(kFavoursPerFriend));
    // Must follow the kDelete line above, which looks only at the delete mode and would otherwise
    // leave the button on a protected friend.
    if (hidesDelete())
        setShown(kDelete, false);

    const int tab = window->getCurrentTab();
    if (npc) {
        setShown(kLoginLabel, false);
        setShown(kLoginFrame, false);
    } else {
        // A login time of 0 picks the "today" text, any other value goes into the days format. If
        // the format does not pass the check, the label is left empty. The text is set on each tab
        // but shown only on the friend list.
        const std::string login =
            f->getLoginTime() != 0
                ? formatChecked(languageText(kTextLoginDays), kTextBuffer, "friend row login", f->getLoginTime()).value_or("")
                : languageText(kTextLoginToday);
        setLabel(kLoginLabel, login);
        const bool shown = tab == FRIEND_TAP_FRIENDS;
        setShown(kLoginLabel, shown);
        setShown(kLoginFrame, shown);
    }

    // The groups' buttons stand beside them in the row and show with them.
    for (int g : {kReceivedGroup, kAccept, kRefuse, kFriendsGroup, kBestFriend, kBestCaption, kCancel, kSentGroup})
        setShown(g, false);
    // The grey state and the frame belong to the control and not to the entry, so they are set
    // back here before the tab's case applies its own.
    CZQBaseSpriteWnd* best = WndAtIndex(kBestFriend);
    if (best)
        best->setGray(false, true);
    const bool isBest = f->getCafeId() == bestFriend();
    switch (tab) {
    case FRIEND_TAP_FRIENDS:
        setShown(kFriendsGroup, true);
        setShown(kBestCaption, true);
        if (best) {
            best->ChangeFrame(0);
            best->setVisible(true);
            // Three cases on the friend list: the NPC's button is grey, the current best friend
            // gets a caption of its own, and others get the general one. Among those others, a
            // friend with title 0 gets frame 1, and a tap on it brings up only a message.
            if (npc) {
                best->setGray(true, true);
                setLabel(kBestCaption, kTextBestTitle);
            } else if (isBest) {
                setLabel(kBestCaption, kTextBestOfNpc);
            } else {
                setLabel(kBestCaption, kTextBestTitle);
                if (f->getFriendTitleIndex() == 0)
                    best->ChangeFrame(1);
            }
        }
        break;
    // Here the button only shows who the best friend is: it is grey, and EventPro ignores a tap on
    // it outside the friend list.
    case FRIEND_TAP_HELPME:
        if (best) {
            best->setGray(true, true);
            best->setVisible(true);
        }
        setShown(kFriendsGroup, true);
        setShown(kBestCaption, true);
        setLabel(kBestCaption, isBest ? kTextBestCaption : kTextBestTitle);
        break;
    case FRIEND_TAP_SENT:
        setShown(kCancel, true);
        setShown(kSentGroup, true);
        break;
    case FRIEND_TAP_RECEIVED:
        setShown(kReceivedGroup, true);
        setShown(kAccept, true);
        setShown(kRefuse, true);
        break;
    default: break;
    }
    setting_TitleImage(WndAtIndex(kTitleParent), f->getFriendTitleIndex());
}

// Switches the delete button of a filled row without filling it again. Turning the mode on still
// leaves the button hidden where hidesDelete says so.
void CSNGNewFriendScrollItemWnd::setting_MinusBtn(bool on)
{
    if (!isVisible() || !m_friend || !WndAtIndex(kDelete))
        return;
    setShown(kDelete, on && !hidesDelete());
}

void CSNGNewFriendScrollItemWnd::setting_TitleImage(engine::Node* parent, int title)
{
    // Kept by the row and updated: rows are reused for other entries as the list scrolls.
    m_badge.draw(parent, title);
}

// --- touches ---

int CSNGNewFriendScrollItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    CSNGNewFriendWnd* window = CSNGNewFriendWnd::shared();
    // Without a window the tab becomes -1 and the range check below returns, so the cases further
    // down can use window without testing it again.
    const int tab = window ? window->getCurrentTab() : -1;
    if (tab < FRIEND_TAP_FRIENDS || tab > FRIEND_TAP_RECEIVED)
        return 1;
    const FriendInfo* f = m_friend ? m_friend->getFriendInfo() : nullptr;
    switch (event.index) {
    case kTouch:
        // On the friend list a visit is held back in delete mode, so a near miss of the delete
        // button does not leave for the cafe. The other tabs do not look at the mode.
        if (f && (tab != FRIEND_TAP_FRIENDS || !window->isDeleteMode()))
            socialApi().CSNGNewFriendWnd.MoveFriendMap(f->getCafeId());
        break;
    case kDelete:
        if (tab == FRIEND_TAP_FRIENDS)
            yesNo(kTextDeleteTitle, kTextAskDelete, this,
                  engine::callfuncND_selector(&CSNGNewFriendScrollItemWnd::fnDeleteFriendPopup));
        break;
    case kBestFriend:
        // f is needed because the choice of question reads the entry's cafe id and title. Both
        // questions lead to the same callback, which works out again whether to set or clear.
        if (tab != FRIEND_TAP_FRIENDS || window->isDeleteMode() || !f)
            break;
        if (f->getCafeId() == bestFriend())
            yesNo(kTextBestTitle, kTextBestClear, this,
                  engine::callfuncND_selector(&CSNGNewFriendScrollItemWnd::fnSet_best_friends_To_Server));
        else if (f->getFriendTitleIndex() != 0)
            yesNo(kTextBestTitle, kTextBestChoose, this,
                  engine::callfuncND_selector(&CSNGNewFriendScrollItemWnd::fnSet_best_friends_To_Server));
        else
            CZQWndControler::messageBox(kTextBestTitle, kTextNoTitle);
        break;
    case kCancel:
        // Cancelling uses the same request as deleting a friend, but without a question first.
        if (tab == FRIEND_TAP_SENT)
            Delete_Friend(0);
        break;
    case kAccept:
        if (tab != FRIEND_TAP_RECEIVED)
            break;
        // With 98 friends the question still appears; with 99, or without a friend manager, the
        // player gets the "full" message.
        if (CSNGFriendMgr* friends = friendMgr(); friends && friends->getTotalFriends() < kMaxFriends) {
            // Accept and refuse share one callback, so the choice has to be stored before the box
            // opens. Refusing needs no look at the friend total.
            m_refuse = false;
            yesNo(kTextAcceptTitle, kTextAcceptBody, this,
                  engine::callfuncND_selector(&CSNGNewFriendScrollItemWnd::fnAccept_friend_To_Server));
        } else {
            CZQWndControler::messageBox(kTextFriendsTitle, kTextFull);
        }
        break;
    case kRefuse:
        if (tab != FRIEND_TAP_RECEIVED)
            break;
        m_refuse = true;
        yesNo(kTextRefuseTitle, kTextRefuseBody, this,
              engine::callfuncND_selector(&CSNGNewFriendScrollItemWnd::fnAccept_friend_To_Server));
        break;
    default: break;
    }
    return 1;
}

// --- friend/delete_friend ---

void CSNGNewFriendScrollItemWnd::fnDeleteFriendPopup(engine::Node*, void*) { Delete_Friend(0); }

void CSNGNewFriendScrollItemWnd::Delete_Friend(int)
{
    // The conditions are tested again here, because time passes while the question is open and the
    // cancel button calls this method directly.
    if (!cafereq::passGate(kGateDelete) || !m_friend || !m_friend->getFriendInfo())
        return;
    const FriendInfo* f = m_friend->getFriendInfo();
    if (f->getCafeId() == kNpcCafe)
        return;
    // A count other than 0 stops the request before it is sent. The server can give the same
    // refusal as -2, which shows the same text.
    if (f->getFVC() != 0) {
        CZQWndControler::messageBox(kTextDeleteTitle, kTextFavoured);
        return;
    }
    if (f->getCafeId() == bestFriend()) {
        CZQWndControler::messageBox(kTextDeleteTitle, kTextIsBest);
        return;
    }
    if (f->getCafeId() == visitedCafe())
        return;
    CSNGNewFriendWnd* window = CSNGNewFriendWnd::shared();
    // The age limit applies to the friend list only, so a sent request can be cancelled at once.
    // At 86399 seconds the delete is refused, at 86400 it goes through.
    const bool friendList = window && window->getCurrentTab() == FRIEND_TAP_FRIENDS;
    // Signed: a friendship time ahead of the clock is younger than a day too.
    if (friendList && server_time::elapsed(server_time::serverNow(), static_cast<uint32_t>(f->getFriendTime())) < kDay) {
        CZQWndControler::messageBox(kTextDeleteTitle, kTextTooNew);
        return;
    }
    // Keeps a reference to the entry until the answer arrives, even if the row is filled with
    // another friend in the meantime.
    m_deleting = m_friend;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<long>(f->getCafeId()));
    cafereq::send(kCategory, kCmdDelete, params, this,
                  httpresponse_selector(&CSNGNewFriendScrollItemWnd::recive_Delete_Friend), kTagDelete);
}

void CSNGNewFriendScrollItemWnd::recive_Delete_Friend(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // The entry is taken out first, so each way out of this method leaves m_deleting empty for the
    // next request.
    const engine::RefPtr<CSNGFriend> deleted = std::move(m_deleting);
    m_deleting.reset();
    const CurlAnswer reply(response);
    if (!reply.passed() || !deleted)
        return;
    const int result = static_cast<int>(reply.result());
    if (result == kAnswerFirst) {
        CZQWndControler::messageBox(kTextDeleteTitle, kTextFavoured);
        return;
    }
    if (result == kAnswerSecond) {
        CZQWndControler::messageBox(kTextRefuseTitle, kTextTooNew);
        return;
    }
    if (result != 1)
        return;
    CSNGNewFriendWnd* window = CSNGNewFriendWnd::shared();
    // Only a friend leaving the friend list lowers the count; a cancelled request was none.
    const bool wasFriend = window && window->getCurrentTab() != FRIEND_TAP_SENT;
    if (window) {
        window->fnSaveScrollMoveToPage();
        window->fnRemoveEntry(deleted.get());
    }
    // The row may already show someone else; only if it still holds the deleted friend is its
    // entry dropped.
    if (m_friend == deleted)
        m_friend.reset();
    CZQOrvaneLog::instance().SendLog("friend", "delete_friend", "");
    // The total is adjusted here by hand, for example from 12 to 11; EventPro compares it with
    // kMaxFriends before an accept.
    if (CSNGFriendMgr* friends = friendMgr(); friends && wasFriend)
        friends->setTotalFriends(friends->getTotalFriends() - 1);
}

// --- friend/accept_friend ---

void CSNGNewFriendScrollItemWnd::fnAccept_friend_To_Server(engine::Node*, void*)
{
    if (!cafereq::passGate(kGateAccept) || !m_friend || !m_friend->getFriendInfo())
        return;
    // The entry and the choice are copied together. m_refuse can change with the next tap on
    // either button, while m_answerRefuses still tells what this request asked for.
    m_answering = m_friend;
    m_answerRefuses = m_refuse;
    RequestParams params(cafereq::playerCafeId());
    // The second field is 1 for a refusal and 0 for an acceptance, after the id of the asking
    // cafe.
    params.add(static_cast<long>(m_friend->getFriendInfo()->getCafeId())).add(m_refuse ? 1 : 0);
    cafereq::send(kCategory, kCmdAccept, params, this,
                  httpresponse_selector(&CSNGNewFriendScrollItemWnd::fnAccept_friend_From_Server), kTagFriends);
}

void CSNGNewFriendScrollItemWnd::fnAccept_friend_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const engine::RefPtr<CSNGFriend> asked = std::move(m_answering);
    m_answering.reset();
    const bool refused = m_answerRefuses;
    const CurlAnswer reply(response);
    if (!reply.passed() || !asked || !asked->getFriendInfo())
        return;
    const int result = static_cast<int>(reply.result());
    if (result == kAnswerFirst || result == kAnswerSecond) {
        CZQWndControler::messageBox(kTextAnswerTitle, result == kAnswerFirst ? kTextAnswerGone : kTextAnswerFull);
        return;
    }
    // Any other code leaves the entry in the list and the friend total as it was.
    if (result != 1)
        return;
    // Only an acceptance sends the push notice and raises the total. A refusal skips both and goes
    // straight to the removal below, which the two share.
    if (!refused) {
        appApi().CZQGameLayer.fnGetRID(static_cast<unsigned>(asked->getFriendInfo()->getCafeId()), kPushAccepted,
                                       kPushAcceptedText);
        if (CSNGFriendMgr* friends = friendMgr())
            friends->setTotalFriends(friends->getTotalFriends() + 1);
    }
    if (CSNGNewFriendWnd* window = CSNGNewFriendWnd::shared())
        window->fnRemoveEntry(asked.get());
}

// --- friend/set_best_friend ---

void CSNGNewFriendScrollItemWnd::fnSet_best_friends_To_Server(engine::Node*, void*)
{
    if (!cafereq::passGate(kGateBest) || !m_friend || !m_friend->getFriendInfo())
        return;
    const FriendInfo* f = m_friend->getFriendInfo();
    if (f->getFriendTitleIndex() == 0)
        return;
    RequestParams params(cafereq::playerCafeId());
    // The request works as a toggle: the current best friend's own id becomes 0, which clears the
    // choice, and any other friend's id replaces it. With best friend 40, a tap on 40 sends 0 and
    // a tap on 52 sends 52.
    params.add(static_cast<long>(f->getCafeId() == bestFriend() ? 0 : f->getCafeId()));
    cafereq::send(kCategory, kCmdBest, params, this,
                  httpresponse_selector(&CSNGNewFriendScrollItemWnd::fnSet_best_friends_From_Server), kTagFriends);
}

void CSNGNewFriendScrollItemWnd::fnSet_best_friends_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // The central check has taken the answer's BF into the player record.
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    fnLinkBtnNameChange();
    // Other rows need their captions set too, since the friend who was best until now may be on
    // one of them.
    if (CSNGNewFriendWnd* window = CSNGNewFriendWnd::shared())
        window->fnLinkBtnNameChangeAll();
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageQuestBest, 0, 0, 0, 0, 0, 0, 0);
}

void CSNGNewFriendScrollItemWnd::fnLinkBtnNameChange()
{
    // The row can be empty by the time an answer arrives; there is then no caption to set.
    const FriendInfo* f = m_friend ? m_friend->getFriendInfo() : nullptr;
    if (!f)
        return;
    setLabel(kBestCaption, f->getCafeId() == bestFriend() ? kTextBestCaption : kTextBestTitle);
}
