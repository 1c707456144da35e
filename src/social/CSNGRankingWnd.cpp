/*
 * Runs the rankings popup: a touch changes the tab, period or scope, get_rank() posts the matching
 * request, and the reply fills that tab's vector, the scrolling list and the player's own row. The
 * three choices live in nTab, nMenu and nScope and have to be set before get_rank() runs, because
 * the command and its arguments are built from them. Row windows keep only a cafe id; on each
 * refill they find the shared window and read the entry at their index from the current tab's
 * vector. The own row is filled separately, from the list or from the player's record.
 */
#include "social/CSNGRankingWnd.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "hud/HudApi.h"
#include "net/CurlApi.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr const char* kCategory = "ranking";
constexpr const char* kGate = "CSNGRankingWnd:692";
// The ranking board's tutorial mark and the tutorial it starts.
constexpr int kTutorialMarkTag = 201;
constexpr int kTutorialHint = 13;
constexpr int kHookOpened = 76;
constexpr const char* kNotReady = " 업데이트 준비중 입니다. ";
constexpr int kImageBoxKind = 0;

// Falls back to the default flag count when the window or its sprite is absent, so flagFrame()
// still gets a count to work with.
int frameCount(CZQBaseSpriteWnd* w)
{
    const CZQBaseSprite* s = w ? w->getWndSprite() : nullptr;
    return s ? static_cast<int>(s->getAniFrames().size()) : ranking::kFlagFrames;
}

} // namespace

CSNGRankingWnd::CSNGRankingWnd() = default;
CSNGRankingWnd::~CSNGRankingWnd() = default;

CSNGRankingWnd* CSNGRankingWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGRankingWnd>(WndSlot::RankingWnd) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGRankingWnd::getReadChildWnd(int kind, int index)
{
    // Radio controls are made here; every other kind goes to makeListChild() along with m_list.
    // Nothing else in the class assigns m_list, so its users test it for null.
    if (kind == WND_KIND_RADIO || kind == WND_KIND_RADIOWND) {
        CZQBaseSpriteWnd* w = makeControl(kind);
        if (w)
            w->setWindType(static_cast<uint8_t>(kind));
        return w;
    }
    return makeListChild(kind, index, kRow, kList, m_list,
                         [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGRankingScrollItemWnd()); },
                         {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool CSNGRankingWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setLabel(kPeriod0, kTextWeekly);
    setLabel(kPeriod1, kTextMonthly);
    setLabel(kPeriod2, kTextAllTime);
    // The qualified call skips any override of setVisible(), so loading the layout hides the node
    // without running show or hide logic.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGRankingWnd::setFlag(int index, const std::string& code)
{
    if (CZQBaseSpriteWnd* flag = WndAtIndex(index))
        flag->ChangeFrame(static_cast<unsigned>(ranking::flagFrame(code, frameCount(flag))));
}

void CSNGRankingWnd::showMedal(int index, int rank)
{
    CZQBaseSpriteWnd* medal = WndAtIndex(index);
    // A rank without a medal yields no frame, and the image is then hidden rather than left on its
    // previous frame.
    const std::optional<int> frame = ranking::medalFrame(rank);
    showWnd(medal, frame.has_value());
    if (medal && frame)
        medal->ChangeFrame(static_cast<unsigned>(*frame));
}

// --- opening --------------------------------------------------------------------------------

void CSNGRankingWnd::setVisible_Ranking(bool show)
{
    if (!show) {
        close();
        return;
    }
    // A window that is not preloaded yet goes through one show and hide before its controls are
    // looked up below.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    setFlag(kScope1, appApi().CZQGameLayer.getCountry());
    // The radio group counts from 1, so tab 0 checks button 1 and tab 5 checks button 6. nTab and
    // nScope survive closing, so the window reopens on the last tab and scope.
    if (auto* head = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(kTab0)))
        head->SetAllCheck(nTab + 1);
    // The period, unlike the tab, goes back to 0 at each opening. This has to precede get_rank(),
    // which picks its command from nMenu.
    setting_MenuText(0);
    get_rank();
    // The tutorial starts only while its mark still hangs on the map's ranking board; removing the
    // mark keeps the next opening from starting it again.
    if (CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown())
        if (const auto board = map->getRankingObj(); board && board->node)
            if (engine::Node* mark = board->node->getChildByTag(kTutorialMarkTag)) {
                mark->removeFromParentAndCleanup(true);
                questsApi().CSNGCheckQuestMgr.startTutorial(kTutorialHint);
            }
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController()) {
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        c->isMessageType_Visible();
    }
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kHookOpened, 0, 0, 0, 0, 0, 0, 0);
}

// Both the close button and setVisible_Ranking(false) end here, so the quest completion is played
// whichever way the window goes away.
void CSNGRankingWnd::close()
{
    setVisible(false);
    questsApi().CSNGVillageQuestWnd.Play_CompleteQuest();
}

// Records the period and copies the option's own text into the period label; it sends no request,
// so callers follow it with get_rank(). Menu 2 copies label 44 into label 40, and a value other
// than 1 or 2 selects label 42.
void CSNGRankingWnd::setting_MenuText(int menu)
{
    nMenu = menu;
    const int option = menu == 1 ? kPeriod1 : menu == 2 ? kPeriod2 : kPeriod0;
    if (CZQLabelTTFWnd* l = label(option))
        setLabel(kPeriodLabel, l->getString());
    setShown(kPeriodMenu, false);
}

// --- ranking/get_weekly_rank_*, ranking/get_rank_* -----------------------------------------

void CSNGRankingWnd::get_rank()
{
    // A period and tab pair without a command leaves the window as it is.
    const char* command = ranking::command(nMenu, nTab);
    if (!command)
        return;
    if (!cafereq::post(kGate, kCategory, command, RequestParams(cafereq::playerCafeId()).add(0).add(0).add(nScope),
                       this, httpresponse_selector(&CSNGRankingWnd::recive_get_rank), command))
        return;
    // Reached only once the request has been accepted: the old rows and own row are taken away
    // until the reply arrives. If posting fails, they stay on screen.
    if (m_list)
        m_list->setVisible(false);
    setMyRankInfo(nullptr);
}

void CSNGRankingWnd::recive_get_rank(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // On failure the list stays hidden and the own row blank, as get_rank() left them.
    if (!reply.succeeded())
        return;
    ReadServerData_get_rank(reply.text().c_str());
    if (!m_list)
        return;
    // The vector must be filled before this point, since updating the list makes rows read their
    // entries from it. Without a list, the own row has still been updated above.
    m_list->settotalItemCount(static_cast<unsigned>(vecRank[static_cast<std::size_t>(nTab)].size()));
    m_list->updateScrollWnd(true, 0);
    m_list->setVisible(true);
}

void CSNGRankingWnd::ReadServerData_get_rank(const char* answer)
{
    std::vector<Rank_Info>& entries = vecRank[static_cast<std::size_t>(nTab)];
    // Clearing first means an unreadable answer leaves the tab empty instead of showing the
    // previous ranking.
    entries.clear();
    AnswerDocument doc;
    const ranking::RankRead read =
        ranking::readRanks(doc.parseFromFirstTag(answer) ? doc.top() : nullptr, nScope, static_cast<int>(cafereq::playerCafeId()));
    if (!read.hasRanks) {
        setMyRankInfo(nullptr);
        return;
    }
    setShown(kScopeShown, nScope != 2);
    entries = read.entries;
    // own is an index into the entries just copied; the pointer is used at once, before the vector
    // can change again.
    if (read.own) {
        setMyRankInfo(&entries[*read.own]);
        return;
    }
    // A score of zero or less counts as not ranked, so the own row is blanked.
    if (read.myScore <= 0) {
        setMyRankInfo(nullptr);
        return;
    }
    // Outside the list: the own row from the player's own record.
    Rank_Info mine;
    mine.rank = read.myRank;
    mine.score = read.myScore;
    const std::string country = appApi().CZQGameLayer.getCountry();
    // An empty country code is replaced by KR so that the flag has a code to look up.
    mine.country = country.empty() ? "KR" : country;
    if (const UserData* me = playersvc::record()) {
        mine.name = me->getName();
        mine.level = me->getLevel();
    }
    setMyRankInfo(&mine);
}

void CSNGRankingWnd::setMyRankInfo(const Rank_Info* entry)
{
    // A null entry means there is nothing to show for the player, and each own-row control is
    // blanked or hidden.
    if (!entry) {
        setShown(kOwnFlag, false);
        setShown(kMedal, false);
        for (int l : {kScore, kRank, kLevel, kName})
            setLabel(l, std::string());
        setShown(kKindIcon, false);
        setShown(kOwnBack, false);
        return;
    }
    setFlag(kOwnFlag, entry->country);
    setShown(kOwnFlag, true);
    setLabel(kRank, std::to_string(entry->rank));
    setLabel(kLevel, std::to_string(entry->level));
    setLabel(kName, entry->name);
    setLabel(kScore, std::to_string(entry->score));
    showMedal(kMedal, entry->rank);
    // The own icon's frame is the tab number itself, whereas list rows map tabs to frames
    // separately.
    const bool kindShown = nTab == 0 || nTab == 2 || nTab == 3 || nTab == 5;
    setShown(kKindIcon, kindShown);
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kKindIcon); icon && kindShown)
        icon->ChangeFrame(static_cast<unsigned>(nTab));
    setShown(kOwnHidden, false);
    setShown(kPeriodMenu, false);
    setShown(kOwnBack, true);
}

// Returns a copy, and an empty vector for a tab outside 0 to 5.
std::vector<Rank_Info> CSNGRankingWnd::getvector_Rank() const
{
    return nTab >= 0 && nTab < 6 ? vecRank[static_cast<std::size_t>(nTab)] : std::vector<Rank_Info>();
}

// Clears the visit button on every slot so that only the row tapped next shows one.
void CSNGRankingWnd::ScrollItem_All_VisitOff()
{
    if (!m_list)
        return;
    for (CZQBaseSpriteWnd* slot : m_list->getSlots())
        if (slot)
            slot->setShown(CSNGRankingScrollItemWnd::kVisit, false);
}

// --- touches --------------------------------------------------------------------------------

int CSNGRankingWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // Choosing the current tab again sends no request; the scope and period pickers below work the
    // same way.
    auto pickTab = [&](int tab) {
        if (tab == nTab)
            return;
        nTab = tab;
        get_rank();
    };
    auto pickScope = [&](int scope) {
        if (scope == nScope)
            return;
        nScope = scope;
        get_rank();
    };
    auto pickMenu = [&](int menu) {
        if (menu == nMenu)
            return;
        setting_MenuText(menu);
        get_rank();
    };
    switch (event.index) {
    case kTab0: pickTab(0); break;
    case kTab2: pickTab(2); break;
    case kTab3: pickTab(3); break;
    case kTab5: pickTab(5); break;
    // These tabs only bring up the notice and hide the list; nTab never becomes 1 or 4.
    case kTab1:
    case kTab4:
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->VAZImageMessageBox(kImageBoxKind, kNotReady, nullptr, nullptr);
        if (m_list)
            m_list->setVisible(false);
        break;
    case kClose: close(); break;
    case kPeriodBtn:
        if (CZQBaseSpriteWnd* menu = WndAtIndex(kPeriodMenu))
            menu->setVisible(!menu->isVisible());
        break;
    case kPeriod0: pickMenu(0); break;
    case kPeriod1: pickMenu(1); break;
    case kPeriod2: pickMenu(2); break;
    case kScope0: pickScope(0); break;
    case kScope1: pickScope(1); break;
    case kScope2: pickScope(2); break;
    case kReward: hudApi().CSNGRewardListWnd.setShow_RewardList_For_Ranking(true); break;
    default: break;
    }
    // These touches also fold the period menu away, even if the choice did not change. The period
    // button is left out because hiding the menu here would undo its toggle.
    switch (event.index) {
    case kClose:
    case kReward:
    case kTab0:
    case kTab2:
    case kTab3:
    case kTab5:
    case kScope0:
    case kScope1:
    case kScope2: setShown(kPeriodMenu, false); break;
    default: break;
    }
    return 1;
}

// --- rows -----------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGRankingScrollItemWnd::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void CSNGRankingScrollItemWnd::setItemWnd(int index)
{
    CSNGRankingWnd* wnd = CSNGRankingWnd::shared();
    const std::vector<Rank_Info> entries = wnd ? wnd->getvector_Rank() : std::vector<Rank_Info>();
    // A slot beyond the end of the list is hidden and loses its cafe id, so it cannot lead to the
    // cafe it showed before.
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        m_cafeId = 0;
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    const Rank_Info& e = entries[static_cast<std::size_t>(index)];
    if (CZQBaseSpriteWnd* flag = WndAtIndex(kFlag)) {
        const CZQBaseSprite* s = flag->getWndSprite();
        flag->ChangeFrame(static_cast<unsigned>(
            ranking::flagFrame(e.country, s ? static_cast<int>(s->getAniFrames().size()) : ranking::kFlagFrames)));
    }
    setLabel(kRank, std::to_string(e.rank));
    // Level 0 is shown as blank text.
    setLabel(kLevel, e.level == 0 ? std::string() : std::to_string(e.level));
    setLabel(kName, e.name);
    // The score is hidden for period 2, although its text is still set.
    setShown(kScore, wnd->getMenu() != 2);
    setLabel(kScore, std::to_string(e.score));
    m_cafeId = e.cafeId;
    CZQBaseSpriteWnd* medal = WndAtIndex(kMedal);
    // Row medals follow the list position, not the rank: index 0 gets frame 0 and index 3 gets
    // none. The own row goes by rank instead.
    showWnd(medal, index <= 2);
    if (medal && index <= 2)
        medal->ChangeFrame(static_cast<unsigned>(index));
    const int tab = wnd->getTab();
    // Tab 3 gives frame 2, for example, while tab 0 gives -1, which hides the icon.
    const int iconFrame = tab == 2 ? 0 : tab == 3 ? 2 : tab == 5 ? 5 : -1;
    CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    showWnd(icon, iconFrame >= 0);
    if (icon && iconFrame >= 0)
        icon->ChangeFrame(static_cast<unsigned>(iconFrame));
    // The slot may have shown another entry with its visit button open, so each refill starts with
    // it hidden.
    setShown(kVisit, false);
}

int CSNGRankingScrollItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    CSNGRankingWnd* wnd = CSNGRankingWnd::shared();
    CZQBaseSpriteWnd* visit = WndAtIndex(kVisit);
    if (!wnd || !visit)
        return 1;
    // The first tap only reveals this row's visit button, after hiding those of the other rows;
    // the next tap goes on to the visit.
    if (!visit->isVisible()) {
        wnd->ScrollItem_All_VisitOff();
        visit->setVisible(true);
        return 1;
    }
    if (m_cafeId == 0)
        return 1;
    // The id is copied before the window closes, so nothing closing does to this row can change
    // the destination.
    const int cafe = m_cafeId;
    wnd->setVisible_Ranking(false);
    CSNGUser* user = playersvc::player();
    if (CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr)
        friends->move_FriendCafe(cafe, true);
    return 1;
}
