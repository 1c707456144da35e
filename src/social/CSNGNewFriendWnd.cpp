/*
 * Runs the friends window: it fetches the list for the chosen tab, keeps the entries and lays the
 * controls out to match. A tab tap goes through EventPro to get_friends, whose answer arrives in
 * one of three recive_ methods; each passes listAnswer, replaces m_friends and ends in
 * control_FriendPage. That method copies the list for the tab into m_selected, which the rows'
 * indices refer to, so the list's row count must be set from the same array. The help-me list is
 * built separately from a kept login answer, and its records are filled from m_friends when that
 * tab is laid out.
 */
#include "social/CSNGNewFriendWnd.h"

#include "social/CSNGNewFriendScrollItemWnd.h"

#include <algorithm>
#include <sstream>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/XmlAttr.h"
#include "engine/input/TextField.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "social/CSNGNewFriendFacebookWnd.h"
#include "social/CSNGNewFriendSearch.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "friend";
constexpr const char* kGetFriends = "get_friends";
// This command serves two tabs, sent and received; the flag added after the player's cafe id tells
// them apart.
constexpr const char* kGetFollowers = "get_followers";
constexpr const char* kGate = "CSNGNewFriendWnd:1904";
constexpr const char* kRequestTag = "CSNGNewFriendWnd::GetFriends";
// get_followers' flag: the requests the player sent, or the ones received.
constexpr int kFollowersSent = 0;
constexpr int kFollowersReceived = 1;
// While this tutorial step runs, the window shows only the friend list.
constexpr int kFriendsTutorialQuest = 35;
// The best friend sits right after the first entry (the NPC friend).
constexpr std::size_t kBestFriendPlace = 1;
// The caption of the chosen sub-tab.
constexpr uint8_t kChosenR = 145, kChosenG = 245, kChosenB = 70;

// Null while there is no player, so callers check it and fall back to an empty list.
CSNGFriendMgr* friendMgr()
{
    CSNGUser* user = playersvc::player();
    return user ? user->getFriendMgr() : nullptr;
}

// Gives the index of the entry with this cafe id, or list.size() when there is none, so callers
// must compare with the size before indexing. Entries without a FriendInfo are skipped, which
// means a returned index below the size has a record that can be read without a null check.
std::size_t findCafe(const engine::RefArray<CSNGFriend>& list, int32_t cafeId)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const FriendInfo* r = list[i]->getFriendInfo(); r && r->getCafeId() == cafeId)
            return i;
    return list.size();
}

} // namespace

CSNGNewFriendWnd::CSNGNewFriendWnd() = default;
CSNGNewFriendWnd::~CSNGNewFriendWnd() = default;

// Null when the controller doesn't exist yet or its slot gives no window of this type.
CSNGNewFriendWnd* CSNGNewFriendWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGNewFriendWnd>(WndSlot::NewFriendWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGNewFriendWnd::getReadChildWnd(int kind, int index)
{
    // The search panel is remembered as it is built, because search results, the keyboard and the
    // panel's reset are all reached through m_search later.
    if (kind == WND_KIND_BASE && index == kSearchPanel) {
        m_search = new CSNGNewFriendSearch();
        m_search->setWindType(static_cast<uint8_t>(kind));
        return m_search;
    }
    if (kind == WND_KIND_SCROLLITEM && index == kSnsRow) {
        CZQBaseSpriteWnd* row = new CSNGNewFriendFacebookWnd();
        row->setWindType(static_cast<uint8_t>(kind));
        return row;
    }
    // The friend row template needs its own class for its buttons and data; other kinds fall
    // through to the stock control, which may be null, hence the check before setWindType.
    CZQBaseSpriteWnd* w = kind == WND_KIND_SCROLLITEM && index == kFriendRow
                              ? static_cast<CZQBaseSpriteWnd*>(new CSNGNewFriendScrollItemWnd())
                              : makeControl(kind);
    // Two optimized lists live in this layout and are told apart by index alone. A failed cast
    // stores null, and the code that uses either pointer checks for that.
    if (kind == WND_KIND_SCROLL_OPT) {
        auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        if (index == kFriendList)
            m_list = list;
        else if (index == kSnsList)
            m_snsList = list;
    }
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

// Fails when the base class can't read the layout, and then neither the hiding nor the popup type
// is applied.
bool CSNGNewFriendWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Makes sure the layout has been asked for before controls are looked up by index. Without a
// preloaded layout, the setVisible call is what starts the reading, and passing false keeps the
// window off the screen meanwhile.
void CSNGNewFriendWnd::loadLayout()
{
    if (!getPreLoad())
        setVisible(false);
}

// An index the layout doesn't hold is ignored, so callers needn't check for the control first.
void CSNGNewFriendWnd::frameOf(int index, int frame)
{
    if (CZQBaseSpriteWnd* w = WndAtIndex(index))
        w->ChangeFrame(static_cast<unsigned>(frame));
}

// --- opening --------------------------------------------------------------------------------

void CSNGNewFriendWnd::setshow_Friends(bool show)
{
    // Must come first, since the frames, badges and lists below are looked up in the loaded
    // layout.
    loadLayout();
    // Until a list has been taken over there is nothing to show, so the window starts with the
    // friends button marked and both the list and the search panel hidden. Later openings keep the
    // previous layout until an answer replaces it.
    if (!m_holdsList) {
        pickTab(FRIEND_TAP_FRIENDS);
        if (m_list)
            m_list->setVisible(false);
        setShown(kSearchPanel, false);
    }
    if (show) {
        // Opening leaves delete mode, and the toggle's frame is reset along with the flag so the
        // two agree.
        auto& layer = appApi().CZQGameLayer;
        m_deleteMode = false;
        frameOf(kEditToggle, 0);
        setShown(kBadgeHelpMe, layer.getFriendHelpMe());
        setShown(kBadgeSent, false);
        const bool received = layer.getFriendFollow();
        setShown(kBadgeReceived, received);
        // Waiting friend requests take priority over the tab the player last used. The tab is
        // changed before the switch below, so that switch then asks for the received list.
        if (received) {
            m_tab = FRIEND_TAP_RECEIVED;
            pickTab(m_tab);
        }
        // The help-me tab asks for the friend list as well, because its rows take their names,
        // levels and looks from there. The search tab needs no request and is just laid out;
        // clearing m_addView beforehand lets that layout reset the panel.
        if (m_refreshOnOpen) {
            m_addView = false;
            switch (m_tab) {
            case FRIEND_TAP_FRIENDS:
            case FRIEND_TAP_RECEIVED: get_friends(static_cast<eFRIEND_UI_TAP>(m_tab)); break;
            case FRIEND_TAP_HELPME: get_friends(FRIEND_TAP_FRIENDS); break;
            case FRIEND_TAP_SEARCH: control_FriendPage(); break;
            default: break;
            }
        }
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    }
    // Runs for both values: closing passes through here too, skipping the badge and request steps
    // above.
    setVisible(show);
}

// Marks the tab's button as the chosen one.
void CSNGNewFriendWnd::pickTab(int tab)
{
    // The position in this array is compared with the tab number, so the order must follow the
    // FRIEND_TAP_ values. A tab number with no place here leaves all the buttons at frame 0.
    constexpr int kButtons[] = {kTabFriends, kTabHelpMe, kTabSent, kTabReceived, kTabSearch};
    for (int t = 0; t < static_cast<int>(std::size(kButtons)); ++t)
        frameOf(kButtons[t], t == tab ? 1 : 0);
}

// Files the current page under the tab in m_tab, so it must run before m_tab changes. The friends
// and help-me tabs each keep their own page; leaving another tab through here sets both back to 0.
// For example, going from page 3 of the friends tab to help-me stores 3 in m_savedPage0, and
// coming straight back scrolls to page 3 again.
void CSNGNewFriendWnd::fnSaveScrollMoveToPage()
{
    const int page = m_list ? m_list->getCurrentPageNum() : 0;
    if (m_tab == FRIEND_TAP_FRIENDS) {
        m_savedPage0 = page;
    } else if (m_tab == FRIEND_TAP_HELPME) {
        m_savedPage1 = page;
    } else {
        m_savedPage0 = 0;
        m_savedPage1 = 0;
    }
}

// The record is passed on for the panel to copy; without a panel the call does nothing.
void CSNGNewFriendWnd::set_serch_friend(FriendInfo* record)
{
    if (m_search)
        m_search->fnSetFriendInfo(record);
}

// --- friend/get_friends, friend/get_followers -------------------------------------------------

void CSNGNewFriendWnd::get_friends(eFRIEND_UI_TAP tab)
{
    // The switch picks the command, the flag and the answer method together, so a request can't be
    // answered by the reader of another list. The sent tab sends the own cafe id followed by 0,
    // the received tab the id followed by 1. Tabs without a server list return before anything is
    // sent.
    const long own = playersvc::cafeId();
    RequestParams params(own);
    SEL_HttpResponse answer = nullptr;
    const char* command = kGetFriends;
    switch (tab) {
    case FRIEND_TAP_FRIENDS: answer = httpresponse_selector(&CSNGNewFriendWnd::recive_get_friends); break;
    case FRIEND_TAP_SENT:
        command = kGetFollowers;
        params.add(kFollowersSent);
        answer = httpresponse_selector(&CSNGNewFriendWnd::recive_get_friends_for_req);
        break;
    case FRIEND_TAP_RECEIVED:
        command = kGetFollowers;
        params.add(kFollowersReceived);
        answer = httpresponse_selector(&CSNGNewFriendWnd::recive_get_friends_for_follow);
        break;
    default: return;
    }
    // Checked before the list is emptied, so a refused request leaves the rows on screen as they
    // were.
    if (!playersvc::gate(kGate))
        return;
    // Rows of the previous list are dropped at once, so they don't stand under the new tab while
    // the answer is on its way.
    if (m_list) {
        m_list->settotalItemCount(0);
        m_list->updateScrollWnd(true, 0);
    }
    cafereq::send(kCategory, command, params, this, answer, kRequestTag);
}

// The steps shared by the three list answers. Results 0 and 1 both count as good; with another
// result, or a failed reply, the window closes and text stays untouched, so the caller must return
// on false. On success text holds the answer to parse and the window is shown.
bool CSNGNewFriendWnd::listAnswer(AsyncHttpResponse* response, int tab, std::string& text)
{
    const CurlAnswer reply(response);
    if (!reply.passed() || (reply.result() != 1 && reply.result() != 0)) {
        // The flag of the failed tab is cleared as well. For the received tab this matters on the
        // next opening: a flag left set would send the player straight back to that tab.
        setshow_Friends(false);
        if (tab == FRIEND_TAP_SENT)
            appApi().CZQGameLayer.setFriendFriendReq(false);
        else if (tab == FRIEND_TAP_RECEIVED)
            appApi().CZQGameLayer.setFriendFollow(false);
        return false;
    }
    text = reply.text();
    setVisible(true);
    // The old rows go before the caller replaces m_friends, whose entries they were showing.
    if (m_list)
        m_list->deleteAll();
    return true;
}

// Serves both the friends and the help-me tab, since both ask for the friend list;
// control_FriendPage then chooses by m_tab what to show.
void CSNGNewFriendWnd::recive_get_friends(AsyncHttpClient*, AsyncHttpResponse* response)
{
    std::string text;
    if (!listAnswer(response, FRIEND_TAP_FRIENDS, text))
        return;
    CSNGFriendMgr* friends = friendMgr();
    // The answer is parsed only while one of its two tabs is still chosen. If the player has moved
    // on, the manager's list is taken as it stands.
    if (friends && (m_tab == FRIEND_TAP_FRIENDS || m_tab == FRIEND_TAP_HELPME))
        friends->ReadSeverScriptInfo(text.c_str());
    m_friends = friends ? friends->getFriendList() : engine::RefArray<CSNGFriend>();
    m_holdsList = true;
    const UserData* record = playersvc::record();
    const int32_t best = record ? static_cast<int32_t>(record->getBFCafeID()) : 0;
    // Moves the best friend up to index 1 by a swap, so the entry that was there takes the vacated
    // place: a best friend at index 4 trades places with index 1 and the rest keep their order.
    // The size check guarantees that index 1 exists, and a best friend already at 0 or 1 isn't
    // moved. Cafe ids of 1 and below count as having no best friend.
    if (m_tab == FRIEND_TAP_FRIENDS && best > 1 && m_friends.size() > kBestFriendPlace) {
        const std::size_t at = findCafe(m_friends, best);
        if (at < m_friends.size() && at > kBestFriendPlace)
            std::swap(m_friends.raw()[at], m_friends.raw()[kBestFriendPlace]);
    }
    // Rebuilt before the layout so that m_bestFriends and m_friends describe the same answer.
    rebuildBestFriends();
    control_FriendPage();
}

// Takes the same path as the friend list, but reads into the manager's sent-request list and does
// no best-friend reordering. With no friend manager the tab is laid out empty.
void CSNGNewFriendWnd::recive_get_friends_for_req(AsyncHttpClient*, AsyncHttpResponse* response)
{
    std::string text;
    if (!listAnswer(response, FRIEND_TAP_SENT, text))
        return;
    CSNGFriendMgr* friends = friendMgr();
    if (friends)
        friends->ReadSeverScriptInfo_for_req(text.c_str());
    m_friends = friends ? friends->getFriendReqList() : engine::RefArray<CSNGFriend>();
    m_holdsList = true;
    rebuildBestFriends();
    control_FriendPage();
}

// As for the sent requests, with the manager's received list as the source.
void CSNGNewFriendWnd::recive_get_friends_for_follow(AsyncHttpClient*, AsyncHttpResponse* response)
{
    std::string text;
    if (!listAnswer(response, FRIEND_TAP_RECEIVED, text))
        return;
    CSNGFriendMgr* friends = friendMgr();
    if (friends)
        friends->ReadSeverScriptInfo_for_follow(text.c_str());
    m_friends = friends ? friends->getFriendFollowList() : engine::RefArray<CSNGFriend>();
    m_holdsList = true;
    rebuildBestFriends();
    control_FriendPage();
}

// Starts from an empty array each time, so entries from the previous list don't linger. An entry
// counts when its record exists and its best-friend value isn't 0.
void CSNGNewFriendWnd::rebuildBestFriends()
{
    m_bestFriends = engine::RefArray<CSNGFriend>();
    for (CSNGFriend* f : m_friends)
        if (const FriendInfo* r = f->getFriendInfo(); r && r->getBestFriend() != 0)
            m_bestFriends.push_back(f);
}

// --- tabs -----------------------------------------------------------------------------------

void CSNGNewFriendWnd::showPage(int textId, std::size_t count)
{
    // Joins the localized caption and the number with a space; a caption "Friends" with 12 entries
    // reads "Friends 12".
    setShown(kPageLabel, true);
    setLabel(kPageLabel, engine::formatString("%s %d", text(textId).c_str(), static_cast<int>(count)));
}

// The count is set before the scroll position, since the page refers to the new rows. Page 0 calls
// updateScrollWnd(true, 0), a saved page 3 calls updateScrollWnd(false, 3).
void CSNGNewFriendWnd::listCount(std::size_t count, int page)
{
    if (!m_list)
        return;
    m_list->settotalItemCount(static_cast<unsigned>(count));
    m_list->updateScrollWnd(page == 0, page);
}

// Lays out the whole window for m_tab from data already held; it sends no request, so it can be
// called again after any local change. Controls are shared between tabs and keep their state, so
// each case must set those another tab may have left shown or hidden.
void CSNGNewFriendWnd::control_FriendPage()
{
    auto& layer = appApi().CZQGameLayer;
    auto showList = [this](bool on) {
        if (m_list)
            m_list->setVisible(on);
    };
    auto showSns = [this](bool on) {
        if (m_snsList)
            m_snsList->setVisible(on);
        setShown(kSnsEmpty, on);
    };
    // Tabs other than friends have no delete mode, so the flag and the toggle's frame are reset
    // together. The friends case doesn't call this, which lets a layout after a removal stay in
    // delete mode.
    auto editOff = [this] {
        setShown(kEditToggle, false);
        m_deleteMode = false;
        frameOf(kEditToggle, 0);
    };
    setShown(kTabZeroOnly, false);
    pickTab(m_tab);
    switch (m_tab) {
    case FRIEND_TAP_FRIENDS:
        setShown(kTabZeroOnly, true);
        showList(true);
        setShown(kEditToggle, true);
        setShown(kPageLabel, true);
        setShown(kSnsBtn, true);
        setShown(kSearchPanel, false);
        setShown(kSubTabBar, false);
        showSns(false);
        // Set before listCount so that the row count and the array behind the rows agree.
        m_selected = m_friends;
        if (!m_friends.empty()) {
            listCount(m_friends.size(), m_savedPage0);
            showPage(kTextFriends, m_friends.size());
        } else {
            showList(false);
        }
        break;
    case FRIEND_TAP_HELPME:
        showList(true);
        setShown(kSearchPanel, false);
        setShown(kPageLabel, false);
        editOff();
        setShown(kSubTabBar, false);
        showSns(false);
        setShown(kSnsBtn, false);
        // Opening the tab counts as having seen the news, so both the badge and the flag that
        // would show it on the next opening are cleared.
        setShown(kBadgeHelpMe, false);
        layer.setFriendHelpMe(false);
        m_selected = m_helpMe;
        // Entries start with just a cafe id, so their records are filled here, before the rows are
        // counted and shown. The update writes into the records and leaves the order and number of
        // entries alone.
        fnUpdateFriendHelpMe();
        if (!m_helpMe.empty()) {
            listCount(m_helpMe.size(), m_savedPage1);
            showPage(kTextHelpMe, m_helpMe.size());
        } else {
            showList(false);
            showPage(kTextHelpMe, 0);
        }
        break;
    case FRIEND_TAP_SENT:
    case FRIEND_TAP_RECEIVED: {
        // The two request tabs differ in their badge, flag and caption; the list itself is
        // whatever the matching answer put in m_friends.
        const bool sent = m_tab == FRIEND_TAP_SENT;
        showList(sent);
        setShown(kPageLabel, sent);
        setShown(kSearchPanel, false);
        editOff();
        setShown(kSubTabBar, false);
        showSns(false);
        setShown(kSnsBtn, false);
        setShown(sent ? kBadgeSent : kBadgeReceived, false);
        if (sent)
            layer.setFriendFriendReq(false);
        else
            layer.setFriendFollow(false);
        m_selected = m_friends;
        const int caption = sent ? kTextSent : kTextReceived;
        if (!m_friends.empty()) {
            // Scrolling a list with rows shows it again.
            listCount(m_friends.size(), 0);
            showPage(caption, m_friends.size());
        } else {
            showList(false);
            showPage(caption, 0);
        }
        break;
    }
    case FRIEND_TAP_SEARCH:
        setShown(kSearchPanel, true);
        setShown(kSubTabBar, true);
        showList(false);
        setShown(kPageLabel, false);
        editOff();
        showSns(false);
        setShown(kSnsBtn, false);
        colourCaption(kSearchCaption);
        // The results stay while a request answered from them lays the tab out again.
        if (!m_addView && m_search)
            m_search->fnInit();
        break;
    case FRIEND_TAP_SNS: {
        setShown(kSubTabBar, true);
        showList(false);
        setShown(kPageLabel, false);
        editOff();
        setShown(kSearchPanel, false);
        setShown(kSnsBtn, false);
        colourCaption(kSnsCaption);
        // The array may be missing, which is treated as no friends: the list gets 0 rows and the
        // empty label shows.
        engine::RefArray<engine::Ref>* sns = layer.getFacebookFriendInfo();
        const std::size_t count = sns ? sns->size() : 0;
        if (m_snsList) {
            m_snsList->setVisible(true);
            m_snsList->settotalItemCount(static_cast<unsigned>(count));
            m_snsList->updateScrollWnd(true, 0);
        }
        setShown(kSnsEmpty, count == 0);
        break;
    }
    default: break;
    }
    setting_FavorItemView(false);
}

void CSNGNewFriendWnd::colourCaption(int index)
{
    if (auto* caption = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(index)))
        caption->setLableColor(kChosenR, kChosenG, kChosenB, false);
}

// --- touches --------------------------------------------------------------------------------

int CSNGNewFriendWnd::EventPro(stWndEventPrc event)
{
    // Done for every message, before the ended check, so the keyboard closes as soon as the player
    // touches one of the window's controls.
    if (engine::TextField* field = m_search ? m_search->getSearch() : nullptr)
        field->detachWithIME();
    if (event.message != WND_MSG_ENDED)
        return 1;
    // During this step every finished touch, whatever its control, goes back to the friends tab
    // and asks for the list again; the switch below isn't reached.
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == kFriendsTutorialQuest) {
        m_tab = FRIEND_TAP_FRIENDS;
        pickTab(m_tab);
        get_friends(FRIEND_TAP_FRIENDS);
        return 1;
    }
    // Returns false for the tab already open, so tapping it again sends no second request. The
    // page is saved before m_tab changes because it is filed under the old tab.
    auto toTab = [this](int tab, bool save) {
        if (m_tab == tab)
            return false;
        if (save)
            fnSaveScrollMoveToPage();
        m_tab = tab;
        return true;
    };
    switch (event.index) {
    case kTabFriends:
    case kTabHelpMe:
        // Both tabs fetch the friend list; m_tab, already changed by toTab, decides what the
        // answer shows.
        if (toTab(event.index == kTabFriends ? FRIEND_TAP_FRIENDS : FRIEND_TAP_HELPME, true))
            get_friends(FRIEND_TAP_FRIENDS);
        break;
    case kTabSent:
        if (toTab(FRIEND_TAP_SENT, true))
            get_friends(FRIEND_TAP_SENT);
        break;
    case kTabReceived:
        if (toTab(FRIEND_TAP_RECEIVED, true))
            get_friends(FRIEND_TAP_RECEIVED);
        break;
    case kTabSearch:
    case kSubSearch:
        // The sub-tab button passes false, so moving between the search and social pages leaves
        // the saved pages alone.
        if (toTab(FRIEND_TAP_SEARCH, event.index == kTabSearch))
            control_FriendPage();
        break;
    case kSubSns:
    case kSnsBtn:
        // Without a login the login page is asked for and m_tab stays as it was, so the player
        // remains on the current tab.
        if (!appApi().CZQGameLayer.getisFacebookLogin()) {
            appApi().CZQGameLayer.IsShowFacebookLoginPage();
        } else {
            m_tab = FRIEND_TAP_SNS;
            control_FriendPage();
        }
        break;
    case kEditToggle:
        m_deleteMode = !m_deleteMode;
        frameOf(kEditToggle, m_deleteMode ? 1 : 0);
        // Leaving delete mode reopens the window in place, which resets the badges and fetches the
        // tab's list again.
        if (!m_deleteMode && m_refreshOnOpen)
            setshow_Friends(true);
        break;
    case kClose:
        setVisible(false);
        // m_tab is kept on closing, so the next opening can return to the same tab and page.
        fnSaveScrollMoveToPage();
        break;
    case kHelp:
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->showWndController_HelpWnd(true, kLayout);
        break;
    case kShortcut69:
    case kShortcut68: setVisible(false); break;
    default: break;
    }
    return 1;
}

// --- the help-me list -----------------------------------------------------------------------

void CSNGNewFriendWnd::get_favored_history()
{
    // Reads the cafe ids out of the kept login answer: the CIDS attribute of RH inside FR1,
    // separated by commas. A missing node or attribute acts as an empty list.
    auto& layer = appApi().CZQGameLayer;
    const std::string kept = layer.getget_friend_login_info();
    if (kept.empty()) {
        layer.setFriendHelpMe(false);
        return;
    }
    AnswerDocument doc;
    rapidxml::xml_node<char>* fr1 = doc.parseFromFirstTag(kept) && doc.top() ? doc.top()->first_node("FR1") : nullptr;
    rapidxml::xml_node<char>* rh = fr1 ? fr1->first_node("RH") : nullptr;
    const char* ids = rh ? first_attributeChar(rh, "CIDS") : nullptr;
    std::stringstream list(ids ? ids : "");
    for (std::string id; std::getline(list, id, ',');) {
        char* end = nullptr;
        const unsigned long cafe = std::strtoul(id.c_str(), &end, 10);
        // Pieces without a leading number, and the id 0, are passed over: "12,x,0,7" adds 12 and
        // 7.
        if (end != id.c_str() && cafe > 0 && cafe <= UINT32_MAX)
            fnAddFavedID(static_cast<unsigned>(cafe));
    }
    // Set from the list, not from the ids read, because fnAddFavedID may turn down every one of
    // them.
    layer.setFriendHelpMe(!m_helpMe.empty());
}

// Adds an entry only for a cafe found in m_friends and not yet in m_helpMe, so repeated ids or a
// second reading of the same answer add nothing. The new record carries just the cafe id.
void CSNGNewFriendWnd::fnAddFavedID(unsigned cafeId)
{
    // The login answer may be read before the window has fetched a list, so the manager's friend
    // list is borrowed; otherwise no id could match.
    if (!m_holdsList) {
        if (CSNGFriendMgr* friends = friendMgr()) {
            m_friends = friends->getFriendList();
            m_holdsList = true;
        }
    }
    const auto id = static_cast<int32_t>(cafeId);
    if (findCafe(m_friends, id) == m_friends.size() || findCafe(m_helpMe, id) != m_helpMe.size())
        return;
    auto* record = new FriendInfo();
    record->setCafeId(id);
    m_helpMe.push_back(CSNGFriend::Create(record));
    appApi().CZQGameLayer.setFriendHelpMe(!m_helpMe.empty());
}

// Copies the friend's details into each help-me record by cafe id. An entry whose cafe is no
// longer in m_friends keeps what it had.
void CSNGNewFriendWnd::fnUpdateFriendHelpMe()
{
    if (m_helpMe.empty() || m_friends.empty())
        return;
    for (CSNGFriend* entry : m_helpMe) {
        FriendInfo* r = entry->getFriendInfo();
        const std::size_t at = findCafe(m_friends, r->getCafeId());
        if (at == m_friends.size())
            continue;
        const FriendInfo* k = m_friends[at]->getFriendInfo();
        r->setLoginTime(k->getLoginTime());
        r->setFVC(k->getFVC());
        r->setFVT(k->getFVT());
        r->setCafeStatus(k->getCafeStatus());
        r->setFriendTitleIndex(k->getFriendTitleIndex());
        r->setFavorCount(k->getFavorCount());
        r->setFriendTime(k->getFriendTime());
        r->setName(k->getName());
        r->setLevel(k->getLevel());
        r->setFacebookId(k->getFacebookId());
        r->setFacebookUrl(k->getFacebookUrl());
        for (int slot = 0; slot < FriendInfo::kLookSlots; ++slot)
            r->setLookValue(slot, k->getLookValue(slot));
    }
}

// --- the rows' changes (CSNGNewFriendScrollItemWnd) --------------------------------------------

void CSNGNewFriendWnd::fnRemoveEntry(CSNGFriend* entry)
{
    // The entry may be held only by these lists.
    const engine::RefPtr<CSNGFriend> held(entry);
    // On the help-me tab just the help-me entry goes and the friend stays in m_friends; on the
    // other tabs the entry leaves m_friends.
    m_selected.remove(entry);
    (m_tab == FRIEND_TAP_HELPME ? m_helpMe : m_friends).remove(entry);
    // Laying the tab out again corrects the row count and the number in the caption.
    control_FriendPage();
}

// Refreshes the link button on rows in use without rebuilding the list. Rows with a negative
// index, or one past the end of m_selected, are skipped: with 5 entries, indices 0 to 4 are
// refreshed.
void CSNGNewFriendWnd::fnLinkBtnNameChangeAll()
{
    if (!m_list)
        return;
    for (CZQBaseSpriteWnd* row : m_list->getSlots())
        if (auto* r = dynamic_cast<CSNGNewFriendScrollItemWnd*>(row);
            r && r->getCurrentIndex() >= 0 && static_cast<std::size_t>(r->getCurrentIndex()) < m_selected.size())
            r->fnLinkBtnNameChange();
}
