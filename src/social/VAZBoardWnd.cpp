/*
 * Builds the board window from its layout, opens and closes it, and turns released touches into
 * tab changes, a refresh or a close. Opening, refreshing and the tab buttons go through fnMoveTap,
 * which hides the pages and requests the tab's list; the answer handlers fill the lists and then
 * show a page through fnShoeGuestBook, fnBBS or fnNotipyBBS. fnMoveTap ignores a move to the tab
 * m_tab already holds, so a reload first sets m_tab to BOARD_TAP_NONE. A one-second tick runs
 * while the window is visible and ends the refresh button's grey look.
 */
#include "social/VAZBoardWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "net/CZQTimer.h"
#include "player/CSNGFriend.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/VAZCreatePostWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Radio values of the tab group, in layout order.
constexpr int kRadioGuest = 1;
constexpr int kRadioBoard = 2;
constexpr int kRadioNotice = 4;
constexpr float kTickSeconds = 1.0f;

} // namespace

VAZBoardWnd::VAZBoardWnd() = default;
VAZBoardWnd::~VAZBoardWnd() = default;

VAZBoardWnd* VAZBoardWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZBoardWnd>(WndSlot::BoardWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZBoardWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = nullptr;
    // Kind and index must both match for a page. The pointer goes to the member as well as to the
    // caller, so the page members stay null until the layout has been read.
    if (kind == WND_KIND_BASE && index == kGuestPage)
        w = m_guestPage = new VAZGuestBoardWnd();
    else if (kind == WND_KIND_BASE && index == kBoardPage)
        w = m_boardPage = new SNGBBSWnd();
    else if (kind == WND_KIND_BASE && index == kNoticePage)
        w = m_noticePage = new VAZNotipyBBSWnd();
    else
        w = makeControl(kind);
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZBoardWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

bool VAZBoardWnd::closesWritePopup()
{
    VAZCreatePostWnd* popup = VAZCreatePostWnd::shared();
    if (!popup || !popup->isVisible())
        return false;
    popup->setShow(false);
    return true;
}

uint32_t VAZBoardWnd::playerCafe()
{
    // A negative id becomes 0, the value for no cafe; a plain cast would turn -1 into 4294967295.
    return static_cast<uint32_t>(std::max(playersvc::cafeId(), 0L));
}

uint32_t VAZBoardWnd::bookOwner()
{
    if (!appApi().CZQGameLayer.getisFriendMap())
        return playerCafe();
    // On a friend's map, a shown friend of another type, a missing record or an id of 0 or less
    // gives 0, and fnMoveTap then sends no request.
    const auto* shown = dynamic_cast<const CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    const FriendInfo* record = shown ? shown->getFriendInfo() : nullptr;
    return record && record->getCafeId() > 0 ? static_cast<uint32_t>(record->getCafeId()) : 0;
}

// --- opening --------------------------------------------------------------------------------

void VAZBoardWnd::setShow(bool show, bool chained)
{
    if (!show) {
        setVisible(false);
        questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
        if (m_chained) {
            // Cleared before the chain goes on, so a later plain close does not run the chain
            // again.
            m_chained = false;
            continueChain();
        }
        return;
    }
    if (chained && CZQTimer::getShareLocalizaion()->getisFront()) {
        // A running time sale takes the chain's place: the board stays shut and the chain goes on.
        continueChain();
        // Leaves before m_chained is set for this call, since the chain has already gone on.
        return;
    }
    setVisible(true);
    m_chained = chained;
    m_guest.clear();
    m_board.clear();
    m_trade.clear();
    m_notices.clear();
    setShown(kGuestBadge, false);
    const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
    for (int radio : {kTabBoard, kTabTrade, kTabNotice})
        setShown(radio, !friendMap);
    if (friendMap) {
        // Without this, a window last left on the guest book would make fnMoveTap return early and
        // load nothing.
        m_tab = BOARD_TAP_NONE;
        pickRadio(kRadioNotice);
        fnMoveTap(BOARD_TAP_GUEST);
    } else if (m_tab == BOARD_TAP_NONE) {
        pickRadio(kRadioGuest);
        fnMoveTap(BOARD_TAP_NOTICE);
    } else {
        // The last tab is remembered while m_tab is emptied to force a reload. Left on the board,
        // a plain opening returns to the board; a chained one goes to the notices.
        const eBOARD_TAP previous = m_tab;
        m_tab = BOARD_TAP_NONE;
        const eBOARD_TAP to = chained ? BOARD_TAP_NOTICE : previous;
        if (to == BOARD_TAP_BOARD)
            pickRadio(kRadioBoard);
        fnMoveTap(to);
    }
    setShown(kNoticeMark, false);
    appApi().CZQGameLayer.setNoty(false);
    greyRefresh(false);
    m_cooldown = 0;
    // The tick stops itself only when it next finds the window hidden, so closing and reopening
    // within a second keeps the running one; the flag prevents scheduling it twice.
    if (!m_ticking) {
        m_ticking = true;
        schedule(engine::schedule_selector(&VAZBoardWnd::fnResetF5), kTickSeconds);
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController()) {
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        // Coming to the front put the backdrop over the HUD; it goes back under this window.
        c->isMessageType_Visible();
    }
}

void VAZBoardWnd::continueChain()
{
    shopApi().VAZPendantUpgradeWnd.fnPendantUpgradeShow(true, true);
    questsApi().CSNGNew_QuestMgr.updateQuest();
    questsApi().CSNGStoryMgr.updateStory();
}

void VAZBoardWnd::pickRadio(int value)
{
    if (auto* head = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(kTabGuest)))
        head->SetAllCheck(value);
}

void VAZBoardWnd::hidePages()
{
    for (CZQBaseSpriteWnd* page : {static_cast<CZQBaseSpriteWnd*>(m_guestPage),
                                   static_cast<CZQBaseSpriteWnd*>(m_boardPage),
                                   static_cast<CZQBaseSpriteWnd*>(m_noticePage)})
        if (page)
            page->setVisible(false);
}

void VAZBoardWnd::fnShoeGuestBook()
{
    hidePages();
    if (m_guestPage)
        m_guestPage->setShow(true);
}

void VAZBoardWnd::fnBBS()
{
    hidePages();
    if (m_boardPage)
        m_boardPage->setShow(true);
}

void VAZBoardWnd::fnNotipyBBS()
{
    hidePages();
    if (m_noticePage)
        m_noticePage->setShow(true);
}

// --- tabs -----------------------------------------------------------------------------------

void VAZBoardWnd::fnMoveTap(eBOARD_TAP tab)
{
    if (tab == m_tab)
        return;
    // Set before the requests below, because fnGetBoardList reads m_tab to choose between the
    // board and the trading forum.
    m_tab = tab;
    setShown(kRefresh, true);
    setShown(kWrite, true);
    hidePages();
    switch (tab) {
    case BOARD_TAP_GUEST: {
        const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
        const uint32_t owner = bookOwner();
        if (owner == 0) {
            m_guest.clear();
            break;
        }
        // The second argument marks the player's own book: 1 at home, 0 on a friend's map.
        fnGetPosts(owner, friendMap ? 0 : 1, false);
        break;
    }
    case BOARD_TAP_BOARD:
    case BOARD_TAP_TRADE: fnGetBoardList(0); break;
    case BOARD_TAP_NOTICE:
        setShown(kRefresh, false);
        setShown(kWrite, false);
        fnGetNoticelist(false);
        break;
    default: break;
    }
}

std::vector<tagBOARDMESSAGE>* VAZBoardWnd::currentList()
{
    switch (m_tab) {
    case BOARD_TAP_GUEST: return &m_guest;
    case BOARD_TAP_BOARD: return &m_board;
    case BOARD_TAP_TRADE: return &m_trade;
    default: return nullptr;
    }
}

void VAZBoardWnd::dropId(std::vector<tagBOARDMESSAGE>& list, uint32_t id)
{
    // Removes each post with this id; an id that is not in the list changes nothing.
    list.erase(std::remove_if(list.begin(), list.end(), [id](const tagBOARDMESSAGE& p) { return p.id == id; }),
               list.end());
}

// --- refresh --------------------------------------------------------------------------------

void VAZBoardWnd::greyRefresh(bool grey)
{
    m_refreshGrey = grey;
    if (CZQBaseSpriteWnd* b = WndAtIndex(kRefresh))
        b->setGray(grey, true);
}

// Also while grey: the grey look is all the cool-down does.
void VAZBoardWnd::fnRefresh()
{
    greyRefresh(true);
    // Emptying m_tab lets fnMoveTap accept the same tab again and send its request; fnMoveTap then
    // puts the old value back.
    const eBOARD_TAP previous = m_tab;
    m_tab = BOARD_TAP_NONE;
    fnMoveTap(previous);
    // A refresh while the button is still grey starts the count again from the full 10 seconds.
    m_cooldown = kRefreshCooldown;
}

void VAZBoardWnd::fnResetF5(float dt)
{
    if (!isVisible()) {
        m_ticking = false;
        unschedule(engine::schedule_selector(&VAZBoardWnd::fnResetF5));
        return;
    }
    if (!m_refreshGrey)
        return;
    m_cooldown -= dt;
    // The test is strict: with ticks of exactly 1 second, the tenth brings 10 down to 0 and the
    // button stays grey, and the eleventh reaches -1 and restores it.
    if (m_cooldown < 0) {
        greyRefresh(false);
        m_cooldown = 0;
    }
}

// --- touches --------------------------------------------------------------------------------

int VAZBoardWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The touch that closes the write popup is used up here, so it does not also switch a tab or
    // press a button beneath.
    if (closesWritePopup())
        return 1;
    setShown(kGuestBadge, false);
    switch (event.index) {
    case kTabGuest: fnMoveTap(BOARD_TAP_GUEST); break;
    case kTabBoard: fnMoveTap(BOARD_TAP_BOARD); break;
    case kTabTrade: fnMoveTap(BOARD_TAP_TRADE); break;
    case kTabNotice: fnMoveTap(BOARD_TAP_NOTICE); break;
    case kWrite:
        if (VAZCreatePostWnd* popup = VAZCreatePostWnd::shared())
            popup->setShow(true);
        break;
    case kClose: setShow(false, false); break;
    case kRefresh: fnRefresh(); break;
    default: break;
    }
    return 1;
}
