/*
 * Runs the premium shop window: it picks up the layout's lists, labels and radios as they are
 * built, decides whether the shop may open, switches tabs and settles a store purchase.
 * fnShowInApp refreshes the header and the tab buttons and then hands over to fnChangeTap, which
 * hides the lists and fills the one of the chosen tab. m_purchase and the pending package and
 * event pointers can be set from outside through accessors; fnBillingResult books what they point
 * to and closes the shop through fnShowInApp again.
 */
#include "shop/VAZInAppUINew.h"

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "net/SettingsKeys.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "quests/QuestsApi.h"
#include "events/EventsApi.h"
#include "shop/ShopApi.h"
#include "shop/VAZInAppUINew_Event.h"
#include "shop/VAZInAppUINew_GoldCash.h"
#include "shop/VAZInAppUINew_Package.h"
#include "shop/VAZInAppUINew_Special.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollItemWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

#include <algorithm>

namespace {

using wndctl::showWnd;

// The header labels shrink their font from these values on.
constexpr int kGoldFontThreshold = 1000000;
constexpr int kCashFontThreshold = 100;
constexpr int kCouponFontThreshold = 1000000;
// The fading label of a refusal: its size and colour.
constexpr int kFadeSize = 20;
const engine::Color3B kFadeColour{0, 255, 255};
// Players up to this level have no premium shop.
constexpr int kLowestShopLevel = 3;
// Text buffer of the pending-purchase box.
// The mystery store's goods placed in the premium shop.
constexpr int kPremiumShopKind = 1;
// Countdown texts: days and hours, hours and minutes, minutes and seconds, seconds.
constexpr int kTextDays = 3;
constexpr int kTextHours = 4;
constexpr int kTextMinutes = 5;
constexpr int kTextSeconds = 6;
constexpr std::size_t kTextBuffer = 256;
// Monthly-mission kind counted for a bought event gacha entry.
constexpr int kEventGachaMission = 8;

// The radios by tab number (1 gold .. 5 event).
constexpr int kTabRadios[5] = {VAZInAppUINew::kTabGold, VAZInAppUINew::kTabCash, VAZInAppUINew::kTabSpecial,
                               VAZInAppUINew::kTabPackage, VAZInAppUINew::kTabEvent};

bool shown(const CZQBaseSpriteWnd* w) { return w && w->isVisible(); }

// With BuyType 0 the count is ignored and only the bought flag ends the offer. With another
// BuyType and a BuyCount of 3, the package is sold out once boughtCount reaches 3.
bool soldOut(const tagPACKAGEINFO& p) { return p.bought != 0 || (p.BuyType != 0 && p.boughtCount >= p.BuyCount); }

} // namespace

VAZInAppUINew::VAZInAppUINew() = default;
VAZInAppUINew::~VAZInAppUINew() = default;

VAZInAppUINew* VAZInAppUINew::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZInAppUINew>(WndSlot::InAppUINew) : nullptr;
}

// --- countdowns ------------------------------------------------------------------------------

// "%d d %d h" and the rest: the first unit that is not zero decides.
std::string VAZInAppUINew::countdownText(int64_t left)
{
    // Each unit is the remainder below the next larger one: 93784 seconds split into 1 day, 2
    // hours, 3 minutes and 4 seconds, of which the text shows days 1 and hours 2.
    const int days = static_cast<int>(left / 86400);
    const int hours = static_cast<int>(left % 86400 / 3600);
    const int minutes = static_cast<int>(left % 3600 / 60);
    const int seconds = static_cast<int>(left % 60);
    int id = kTextSeconds;
    int a = seconds;
    int b = 0;
    // The larger unit wins as soon as it reaches 1: 3600 seconds read 1 hour 0 minutes, 3599 read
    // 59 minutes 59 seconds.
    if (days >= 1) {
        id = kTextDays, a = days, b = hours;
    } else if (hours >= 1) {
        id = kTextHours, a = hours, b = minutes;
    } else if (minutes > 0) {
        id = kTextMinutes, a = minutes, b = seconds;
    }
    // The seconds text takes a single value, so it is formatted before the swap and the two-value
    // call. If the format yields nothing, the caller gets an empty string.
    if (id == kTextSeconds)
        return formatChecked(text(id), kTextBuffer, "premium countdown", a).value_or(std::string());
    // Under this language setting the smaller unit is passed first: days 1 and hours 2 go in as 2,
    // 1.
    if (readSetting(settings_keys::kInGameLanguage) == "Language_fa")
        std::swap(a, b);
    return formatChecked(text(id), kTextBuffer, "premium countdown", a, b).value_or(std::string());
}

// --- layout -----------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZInAppUINew::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = nullptr;
        // An index without a row class of its own still gets a plain scroll item, so this branch
        // does not return null.
        if (index == kGoldCashRow)
            row = new VAZInAppUINew_GoldCash();
        else if (index == kPackageRow)
            row = new VAZInAppUINew_Package();
        else if (index == kSpecialRow)
            row = new VAZInAppUINew_Special();
        else if (index == kEventRow)
            row = new VAZInAppUINew_Event();
        else
            row = new CZQScrollItemWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF,
                                               WND_KIND_RADIO, WND_KIND_RADIOWND, WND_KIND_SCROLL_OPT});
    if (!w)
        return nullptr;
    w->setWindType(static_cast<uint8_t>(kind));
    // Controls that the tabs and the header need later are remembered by their layout index. A
    // control absent from the layout, or of another class than the cast expects, leaves its member
    // null, which is why the users of these members test them first.
    if (kind == WND_KIND_SCROLL_OPT) {
        auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        switch (index) {
        case kGoldCashList: m_goldCashList = list; break;
        case kSpecialList: m_BuffScroll = list; break;
        case kPackageList: m_PackageScroll = list; break;
        case kEventList: m_eventList = list; break;
        default: break;
        }
    } else if (kind == WND_KIND_LABELTTF) {
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(w);
        switch (index) {
        case kGoldLabel: m_GoldLB = label; break;
        case kCashLabel: m_CashLB = label; break;
        case kTimeCouponLabel: m_TimeCouponLB = label; break;
        case kEmpty: m_empty = label; break;
        default: break;
        }
    } else if (kind == WND_KIND_RADIO) {
        for (int tab = 1; tab <= 5; ++tab)
            if (kTabRadios[tab - 1] == index)
                m_radios[tab - 1] = dynamic_cast<CZQRadioButtonWnd*>(w);
    }
    return w;
}

bool VAZInAppUINew::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    // This sets the radios only: m_CurrentTap stays at kDefaultTab and no list is filled until
    // fnChangeTap runs.
    checkRadio(INAPP_TAP_GOLD);
    return true;
}

CZQRadioButtonWnd* VAZInAppUINew::radioOf(int tab) const
{
    // Tabs count from 1 and the array from 0; tab 0 and anything beyond 5 give null instead of
    // reading outside the array.
    return tab >= 1 && tab <= 5 ? m_radios[tab - 1] : nullptr;
}

// Checks one tab's radio and unchecks the others; 0 unchecks all.
void VAZInAppUINew::checkRadio(int tab)
{
    // The number is kept even when that tab has no radio. Tab 0 matches none of 1 to 5, so each
    // radio goes back to its normal frame.
    m_checkedTab = tab;
    for (int t = 1; t <= 5; ++t)
        if (CZQRadioButtonWnd* r = radioOf(t))
            r->ChangeBtnFrame(t == tab ? BUTTON_FRAME_PRESSED : BUTTON_FRAME_NORMAL);
}

// --- opening ----------------------------------------------------------------------------------

void VAZInAppUINew::fnShowInApp(bool show, int tap, bool stayOnPackage)
{
    if (!getPreLoad())
        setVisible(false);
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    if (show) {
        const int quest = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0);
        // A positive quest index refuses the opening for every tab, before the player's level is
        // looked at.
        if (quest > 0) {
            if (ui)
                ui->setActionLabel_Fade(kFadeSize, text(kTextTutorial).c_str(), kFadeColour);
            return;
        }
        const UserData* player = cafereq::playerRecord();
        // The level counts only while the quest index is negative: at -1 a level 3 player is
        // refused and a level 4 player gets in, and at 0 the level is not tested. Gold and cash
        // refusals explain themselves in a message box; for other tabs the call returns silently.
        if (quest < 0 && player && player->getLevel() <= kLowestShopLevel) {
            if (tap == INAPP_TAP_GOLD)
                CZQWndControler::messageBox(kTextLowLevelGold, kTextLowLevel);
            else if (tap == INAPP_TAP_CASH)
                CZQWndControler::messageBox(kTextLowLevelCash, kTextLowLevel);
            return;
        }
    }
    if (!show) {
        // When the purchase record refuses, nothing below runs, so the item name and the pending
        // package are still there for fnBillingResult.
        if (m_purchase.refuseClose())
            return;
        setVisible(false);
        m_purchase.setInAppItemName(std::string());
        m_BuyPackage = nullptr;
        return;
    }
    // The first call may read the layout, which fills the label, radio and list members used from
    // here on.
    setVisible(true);
    showHeader();
    if (ui)
        ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    // This must come before the event radio is tested below, since it decides whether that radio
    // is visible.
    placeTabButtons();
    if (tap != kDefaultTab && tap != INAPP_TAP_PACKAGE) {
        fnChangeTap(tap);
        return;
    }
    // While the event radio is visible, stayOnPackage alone decides: even a request for the
    // package tab lands on the event tab when the flag is false. Without it, the package tab opens
    // on request and the default is gold.
    if (shown(radioOf(INAPP_TAP_EVENT)))
        fnChangeTap(stayOnPackage ? INAPP_TAP_PACKAGE : INAPP_TAP_EVENT);
    else
        fnChangeTap(tap == INAPP_TAP_PACKAGE ? INAPP_TAP_PACKAGE : INAPP_TAP_GOLD);
}

void VAZInAppUINew::showHeader()
{
    const UserData* player = cafereq::playerRecord();
    const struct {
        CZQLabelTTFWnd* label;
        int value;
        int threshold;
    } header[] = {
        {m_GoldLB, player ? static_cast<int>(player->getGold()) : 0, kGoldFontThreshold},
        {m_CashLB, player ? static_cast<int>(player->getCash()) : 0, kCashFontThreshold},
        {m_TimeCouponLB, player ? player->getTimeCoupon() : 0, kCouponFontThreshold},
    };
    // Each label gets its number first and then a font size chosen from the same number and its
    // threshold. With no player record the labels read 0.
    for (const auto& h : header) {
        if (!h.label)
            continue;
        h.label->setInt(h.value);
        h.label->fnResizeFontSize(h.value, h.threshold);
    }
}

void VAZInAppUINew::placeTabButtons()
{
    const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
    CZQRadioButtonWnd* cash = radioOf(INAPP_TAP_CASH);
    CZQRadioButtonWnd* gold = radioOf(INAPP_TAP_GOLD);
    // The layout position is saved once, before the button is first moved. Saving it on each
    // opening would record the gold button's place after a visit to a friend's map, and the cash
    // button could not return.
    if (cash && !m_cashButtonPlace)
        m_cashButtonPlace = cash->getPosition();
    // The saved place can be dereferenced here because the step above fills it whenever the cash
    // button exists.
    if (cash)
        cash->setPosition(friendMap && gold ? gold->getPosition() : *m_cashButtonPlace);
    for (int tab = 1; tab <= 5; ++tab) {
        // On a friend's map only the cash tab remains. Elsewhere all tabs show except the event
        // tab, which also needs a running event gacha.
        bool on = tab == INAPP_TAP_CASH || !friendMap;
        if (tab == INAPP_TAP_EVENT && !friendMap)
            on = ZQBuffData::getShareGameBuffData()->isEventGacha();
        showWnd(radioOf(tab), on);
    }
}

// --- tabs -------------------------------------------------------------------------------------

void VAZInAppUINew::fnChangeTap(int tab)
{
    // On a friend's map a request for another tab only puts the check back on the cash radio;
    // m_CurrentTap and the lists stay as they were.
    if (appApi().CZQGameLayer.getisFriendMap() && tab != INAPP_TAP_CASH) {
        checkRadio(INAPP_TAP_CASH);
        return;
    }
    m_CurrentTap = tab;
    // Everything is hidden first, the empty label included, so each case below shows just what its
    // tab needs and nothing of the previous tab remains.
    for (CZQBaseSpriteWnd* list : {static_cast<CZQBaseSpriteWnd*>(m_goldCashList), static_cast<CZQBaseSpriteWnd*>(m_BuffScroll),
                                   static_cast<CZQBaseSpriteWnd*>(m_PackageScroll), static_cast<CZQBaseSpriteWnd*>(m_eventList),
                                   static_cast<CZQBaseSpriteWnd*>(m_empty)})
        showWnd(list, false);
    checkRadio(0);
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    auto fill = [](CZQScrollWnd_Optimization* list, int rows) {
        if (!list)
            return;
        list->setVisible(true);
        // A negative count is raised to 0, because as an unsigned value -1 would ask for
        // 4294967295 rows.
        list->settotalItemCount(static_cast<unsigned>(std::max(0, rows)));
        list->updateScrollWnd(true, 0);
    };
    switch (tab) {
    case INAPP_TAP_GOLD:
    case INAPP_TAP_CASH:
        // Gold and cash share this list and its fixed row count; what tells them apart is
        // m_CurrentTap, set above before the list is refreshed.
        fill(m_goldCashList, static_cast<int>(kGoldCashRows));
        checkRadio(tab);
        break;
    case INAPP_TAP_SPECIAL: {
        const int rows = static_cast<int>(shopApi().CSNGNewMagicShopWnd.fnMagicShopDataWhere(kPremiumShopKind).size());
        fill(m_BuffScroll, rows);
        checkRadio(tab);
        showWnd(m_empty, rows <= 0);
        break;
    }
    case INAPP_TAP_PACKAGE: {
        // Buff rows and available packages share one list, so 2 buffs and 3 packages make 5 rows,
        // and the empty label appears only when both counts are 0.
        const int rows = buffs->fnGetBuffDataCount() + buffs->fnAvailabilityPackage(INAPP_TAP_PACKAGE);
        fill(m_PackageScroll, rows);
        checkRadio(tab);
        // Entering the tab drops a package chosen earlier, so a later billing result cannot count
        // it.
        m_BuyPackage = nullptr;
        showWnd(m_empty, rows <= 0);
        break;
    }
    case INAPP_TAP_EVENT:
        checkRadio(tab);
        fill(m_eventList, buffs->fnGetEventCount());
        // The jump needs the rows that fill has just set up. It happens only when a box kind was
        // requested through setEventGachaScrollGO.
        if (m_EventGachaScrollGO > 0 && m_eventList) {
            // The kind is reset below, before a moving list arrives: the pulse keeps its own copy.
            m_pulseKind = m_EventGachaScrollGO;
            m_eventList->MoveToPage(buffs->fnFindNumberGachaKind(m_EventGachaScrollGO), false, this,
                                    engine::callfunc_selector(&VAZInAppUINew::CBEventTapItemImgAction), true);
        }
        // The request serves one opening of the tab; the next visit starts without a jump unless a
        // kind is set again.
        m_EventGachaScrollGO = 0;
        break;
    default: break;
    }
}

void VAZInAppUINew::fnMovePackagePage(int page)
{
    if (m_PackageScroll)
        m_PackageScroll->MoveToPage(page, false, nullptr, nullptr, true);
}

int VAZInAppUINew::EventPro(stWndEventPrc event)
{
    // Only the end of a touch acts. The shortcut buttons beside the header amounts lead to the
    // same fnChangeTap calls as the radios.
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kTabPackage: fnChangeTap(INAPP_TAP_PACKAGE); break;
    case kTabSpecial: fnChangeTap(INAPP_TAP_SPECIAL); break;
    case kTabCash:
    case kCashShortcut: fnChangeTap(INAPP_TAP_CASH); break;
    case kTabGold:
    case kGoldShortcut:
    case kCouponShortcut: fnChangeTap(INAPP_TAP_GOLD); break;
    case kTabEvent: fnChangeTap(INAPP_TAP_EVENT); break;
    case kClose: fnShowInApp(false, kDefaultTab, false); break;
    default: break;
    }
    return 1;
}

void VAZInAppUINew::CBEventTapItemImgAction()
{
    // The kind is taken and cleared at once, so a second callback without a new jump passes 0 to
    // the rows.
    const int kind = m_pulseKind;
    m_pulseKind = 0;
    if (!m_eventList)
        return;
    // The walk stops at the first slot that is no event row or has no entry, so rows after such a
    // gap do not pulse.
    for (CZQBaseSpriteWnd* slot : m_eventList->getSlots()) {
        auto* row = dynamic_cast<VAZInAppUINew_Event*>(slot);
        if (!row || !row->getEntry())
            break;
        row->fnScaleAction(kind);
    }
}

// --- the pending purchase ---------------------------------------------------------------------

std::optional<std::string> VAZInAppUINew::pendingPurchase() const
{
    // The window's visibility is handed to the record, which decides from it whether there is a
    // name to report.
    return m_purchase.whileShown(isVisible());
}

void VAZInAppUINew::fnBillingResult(bool success)
{
    // The flag is cleared before anything else, because the closing call at the end asks the same
    // record whether it refuses.
    m_purchase.setisInApp(false);
    if (!success) {
        m_BuyEventGacha = nullptr;
        return;
    }
    if (!isVisible())
        return;
    // The pointer leads to the shared ZQBuffData record, so the count raised here is the one the
    // package list sees. With BuyCount 3 and boughtCount 2, this purchase makes it 3 and sets
    // bought; a package already sold out is not counted again.
    if (m_BuyPackage && m_BuyPackage->BuyType != 0 && !soldOut(*m_BuyPackage)) {
        ++m_BuyPackage->boughtCount;
        if (soldOut(*m_BuyPackage))
            m_BuyPackage->bought = 1;
    }
    // The entry's amount and kind go to the monthly mission counter, and the pointer is then
    // dropped so that a later result does not count the same purchase twice.
    if (m_BuyEventGacha) {
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kEventGachaMission, m_BuyEventGacha->amount,
                                                               m_BuyEventGacha->kind, 0, 0, 0, 0);
        m_BuyEventGacha = nullptr;
    }
    // Closing also clears the item name and m_BuyPackage, so the package has to be booked before
    // this call.
    fnShowInApp(false, kDefaultTab, false);
}
