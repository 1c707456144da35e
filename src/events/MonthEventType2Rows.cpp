// The type-2 window's normal mission rows: a timed slot that is claimed, changed for gold, or,
// after a change, waited out or skipped with time coupons.
#include "events/VAZMonthEventType2Wnd.h"

#include <algorithm>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/VAZMonthlyEventMissionHelp.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestsApi.h"
#include "net/ServerTime.h"
#include "net/SettingsKeys.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"

using namespace engine;

namespace {

constexpr std::size_t kTextCapacity = 256;
constexpr int kTimeCoupons = 72;
constexpr int kVipType = 3;
constexpr int kMaterialType = 9;
constexpr int kCurrencyFrame = 20;
constexpr const char* kCurrencyIcon = "drop_icon.spr";
// The VIP's billboard: 0 open already, 4 can be opened now.
constexpr int kBillboardOpen = 0;
constexpr int kBillboardOpenable = 4;

CZQMonthEventAdmin* admin() { return CZQMonthEventAdmin::getShareLocalizaion(); }

bool farsi() { return readSetting(settings_keys::kInGameLanguage) == "Language_fa"; }

// The slot's mission text: its table row's text with the VIP's or the material's name or the goal.
std::string slotText(const tagMONTHLYEVENTMISSION2SERVERDATAP& s)
{
    // A slot that has no table row shows a blank text.
    if (!s.row)
        return {};
    // The table text is a format with one argument whose type depends on the mission type: a name
    // for VIP and material missions, the goal number otherwise. When formatChecked yields nothing,
    // the label becomes empty.
    const std::string t = text(s.row->Text);
    if (s.missionType == kVipType) {
        const CZQGuestMgr* guests = CZQGuestMgr::shared();
        const std::string name = guests ? guests->fnGetVIPName(CZQGuestMgr::fnGetVIPNum(s.condition)) : std::string();
        return formatChecked(t, kTextCapacity, "slot text", name.c_str()).value_or("");
    }
    // For these two types the slot's condition is the material's subtype. A material missing from
    // the table gives an empty text, not one with a gap in it.
    if (s.missionType == 5 || s.missionType == 10) {
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* row = table ? table->FindObjData(kMaterialType, s.condition) : nullptr;
        return row ? formatChecked(t, kTextCapacity, "slot text", row->getName().c_str()).value_or("") : std::string();
    }
    return formatChecked(t, kTextCapacity, "slot text", s.goal).value_or("");
}

} // namespace

// The result is signed and 64 bits wide, and it reaches zero or less once the wait is over;
// callers treat only a positive value as waiting. With a wait of 600 and a remaining of -200, 400
// seconds are left.
int64_t monthSlotWaitLeft(uint32_t handedOut, int wait, uint32_t now)
{
    return server_time::remaining(now, handedOut) + static_cast<int64_t>(wait);
}

// Shows the two largest units and drops the rest: 3725 seconds show 1 hour and 2 minutes, 125
// seconds show 2 minutes and 5 seconds, and 45 show seconds alone.
std::string monthSlotWaitText(int64_t seconds)
{
    const int h = static_cast<int>(seconds / 3600), m = static_cast<int>(seconds % 3600 / 60), s = static_cast<int>(seconds % 60);
    const bool fa = farsi();
    // In Farsi the two numbers change places, so the text for that language must expect the
    // smaller unit first. The minute branch does the same.
    if (h > 0)
        return formatChecked(text(4), kTextCapacity, "text 4", fa ? m : h, fa ? h : m).value_or("");
    if (m > 0)
        return formatChecked(text(5), kTextCapacity, "text 5", fa ? s : m, fa ? m : s).value_or("");
    return formatChecked(text(6), kTextCapacity, "text 6", s).value_or("");
}

// Each of the four rewards takes a quarter of the bar, whatever its distance in points, and the
// quarter being worked on fills in proportion. With thresholds 10, 20, 40, 80 and 30 points, two
// quarters are full and the third is half full: 25 + 25 + 12.5 = 62.5. The thresholds are expected
// in rising order.
float monthPointBarPercent(const int thresholds[4], int points)
{
    float percent = 0;
    int previous = 0;
    for (int i = 0; i < 4; ++i) {
        // Points equal to a threshold take the other branch, which gives the same full quarter: at
        // 20 points the second step adds 25 * 10 / 10.
        if (thresholds[i] < points) {
            percent += 25;
        } else {
            const int span = thresholds[i] - previous;
            // A reward needing nothing more than the last is full once reached.
            percent += span > 0 ? 25.0f * static_cast<float>(points - previous) / static_cast<float>(span)
                                : (points >= thresholds[i] ? 25.0f : 0.0f);
            break;
        }
        previous = thresholds[i];
    }
    // Negative points would give a negative share of the first quarter; the clamp turns that into
    // an empty bar.
    return std::clamp(percent, 0.0f, 100.0f);
}

CZQBaseSpriteWnd* VAZMonthEventType2MissionScrollItem::getReadChildWnd(int kind, int)
{
    // Only the listed control kinds are asked for here. A null result is passed on without a kind
    // being set.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZMonthEventType2MissionScrollItem::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    // Rows are filled again and again, so the waiting flag is cleared first and set only on the
    // waiting path below.
    m_slot = index;
    m_waiting = false;
    const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
    if (index < 0 || index >= CZQMonthEventAdmin::kSlots || !e) {
        // Slot -1 marks the row as unused; fnTick and EventPro both ignore it until the next valid
        // fill.
        m_slot = -1;
        setVisible(false);
        return;
    }
    // Runs before the anchor is changed below. fnSlotAction and fnStopAction later go back through
    // the same m_home.
    m_home.settle(this);
    const tagMONTHLYEVENTMISSION2SERVERDATAP& s = admin()->slot(index);
    // A VIP guest's slot leads to its billboard while that is not open yet.
    const bool tip = s.missionType == kVipType &&
                     guestsApi().CSNGAvataWnd.fnBillBoardMountCheck(CZQGuestMgr::fnGetVIPNum(s.condition)) != kBillboardOpen;
    setShown(kShortcut, tip);
    setShown(kHand, tip);
    // A start of 0 means the slot is not being waited for, whatever the event's wait is.
    const int64_t left = s.start ? monthSlotWaitLeft(s.start, e->wait, server_time::serverNow()) : 0;
    if (left > 0) {
        m_waiting = true;
        setShown(kWaiting, true);
        setLabel(kWaitText, slotText(s));
        setShown(kChange, false);
        // Fills the countdown and the skip price at once, without waiting a second for the first
        // tick. It must follow m_waiting = true, because fnTick returns early for a row that is
        // not waiting.
        fnTick(0);
        // The window's clock ticks the waiting rows once a second.
        if (VAZMonthEventType2Wnd* w = VAZMonthEventType2Wnd::shared())
            w->startWaitTicks();
        return;
    }
    if (CZQBaseSpriteWnd* c = WndAtIndex(kCurrency))
        c->setWndImage(kCurrencyIcon, kCurrencyFrame, true);
    setLabel(kProgress, std::to_string(s.current) + "/" + std::to_string(s.goal));
    if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kBar)))
        bar->setProgress(static_cast<float>(s.current), static_cast<float>(s.goal));
    setShown(kStamp, s.rewarded);
    setShown(kHidden, false);
    const bool due = s.current >= s.goal && !s.rewarded;
    setShown(kHighlight, due);
    // The pulse repeats forever, so it has to be stopped on a refill; otherwise a claimed row
    // would go on pulsing or a second pulse would pile on top.
    stopAllActions();
    if (due) {
        // Scaling works around the anchor point, so the anchor moves to the centre to make the row
        // swell evenly.
        monthCentreAnchor(this);
        constexpr float kPulse = 0.4f;
        runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulse, 1.06f), ScaleTo::create(kPulse, 1.0f))));
    }
    admin()->fnSetTargetUIImg(dynamic_cast<CZQImageWnd*>(WndAtIndex(kTarget)), index, 0, 2);
    setLabel(kPoints, std::to_string(s.point));
    setLabel(kText, slotText(s));
    // Puts back the ordinary layout for a row whose wait has just ended.
    setShown(kWaiting, false);
    setShown(kChange, true);
}

void VAZMonthEventType2MissionScrollItem::fnTick(float)
{
    const VAZMonthEventType2Wnd* w = VAZMonthEventType2Wnd::shared();
    const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
    // Ticks may reach rows whose window is hidden, whose event has gone or whose wait is over;
    // those do nothing.
    if (!w || !w->isVisible() || !e || m_slot < 0 || !m_waiting)
        return;
    const tagMONTHLYEVENTMISSION2SERVERDATAP& s = admin()->slot(m_slot);
    const int64_t left = monthSlotWaitLeft(s.start, e->wait, server_time::serverNow());
    // The wait has run out, so the whole row is refilled as a normal slot. setItemWnd clears
    // m_waiting and computes the time again, now zero or less, so it does not call back into this
    // method.
    if (left <= 0) {
        setItemWnd(m_slot);
        return;
    }
    const CZQObjectTables* tables = CZQObjectTables::getObjTables();
    // The cast is there because the lookup is not a const method. The price is two coupons for
    // each ribbon, so 3 ribbons show "6"; with no tables it shows "0".
    const int ribbons = tables ? const_cast<CZQObjectTables*>(tables)->getNeedRibbonAtOrderTime(static_cast<int>(left)) : 0;
    setLabel(kSkipPrice, std::to_string(2 * ribbons));
    const std::string time = monthSlotWaitText(left);
    const std::string head = text(kTextWaitLabel);
    // Farsi puts the time before the heading, other languages after it.
    setLabel(kWaitLeft, farsi() ? time + " " + head : head + " " + time);
}

int VAZMonthEventType2MissionScrollItem::EventPro(stWndEventPrc event)
{
    // Acts only when a touch ends, so one press does not count twice, and not at all on an unused
    // row.
    if (event.message != WND_MSG_ENDED || m_slot < 0)
        return 1;
    switch (event.index) {
    case kSkip: {
        CZQWndControler* c = CZQWndControler::sharedUIController();
        const CZQLabelTTFWnd* price = label(kSkipPrice);
        // The price is read back from the label fnTick wrote, so that label must hold a plain
        // number. A missing label counts as a price of 0.
        const int need = price ? std::atoi(price->getString().c_str()) : 0;
        // The question appears only when the coupon check passes; the request itself goes out from
        // fnSuccessPopup.
        if (c && c->fnCheckCashGold(kTimeCoupons, need))
            CZQWndControler::messageBox(kTextSkipTitle, kTextSkipBody, this,
                                        callfuncND_selector(&VAZMonthEventType2MissionScrollItem::fnSuccessPopup), MSGBOX_YESNO);
        break;
    }
    case kChange:
        // Each gold reset already made raises the price by one step: after two resets it is the
        // base plus two steps. The change is requested only from the callback.
        shopApi().VAZCharge.fnChargeShow(true, kChargeKind, kChangeBase + kChangeStep * admin()->getGoldResets(), this,
                                         callfuncND_selector(&VAZMonthEventType2MissionScrollItem::CBChangeMissionPOpup), nullptr);
        break;
    case kShortcut: {
        tagMONTHLYEVENTMISSION2SERVERDATAP& s = admin()->slot(m_slot);
        if (s.missionType != kVipType)
            break;
        // A billboard that can be opened now leads to the guide; in any other state the mission
        // help is shown for this slot.
        if (guestsApi().CSNGAvataWnd.fnBillBoardMountCheck(CZQGuestMgr::fnGetVIPNum(s.condition)) == kBillboardOpenable)
            questsApi().CSNGDaily_GuideWnd.setShow_MonthlyGuide(true, 3588, 3589, "shortcut_ta.spr", kVipType);
        else if (VAZMonthlyEventMissionHelp* help = VAZMonthlyEventMissionHelp::shared())
            help->setMonthlyEventType2MissionHelpShow(true, &s);
        break;
    }
    default:
        // A touch on any other control tries to claim the slot. The manager's check comes first,
        // so an unclaimable slot sends no request.
        if (admin()->fnMonthlyEventType2MissionCheck(m_slot))
            admin()->fnRewardCafeMonthlyEventType2(m_slot + 1, this, callfunc_selector(&VAZMonthEventType2MissionScrollItem::fnSlotAction));
        break;
    }
    return 1;
}

// Slots count from 0 here but from 1 in the manager's requests, hence the + 1 in this and the
// other requests.
void VAZMonthEventType2MissionScrollItem::fnSuccessPopup(Node*, void*) { admin()->fnResetTimeMonthlyEventType2Nomal(m_slot + 1); }

// The new mission is brought in by the same reel as a claim, through fnSlotAction.
void VAZMonthEventType2MissionScrollItem::CBChangeMissionPOpup(Node*, void*)
{
    admin()->fnResetMonthlyNomalEventType2(m_slot + 1, this, callfunc_selector(&VAZMonthEventType2MissionScrollItem::fnSlotAction));
}

// Plays a slot-machine reel: the row is squashed to a twentieth of its height and opened again
// five times, the last turn slower, about 1.25 seconds in all. The row still shows its old
// contents during this; fnStopAction refills it at the end. The running pulse is stopped first
// because it would fight over the same scale.
void VAZMonthEventType2MissionScrollItem::fnSlotAction()
{
    m_home.restore(this);
    monthCentreAnchor(this);
    stopAllActions();
    const auto reel = [](float down, float up) {
        return Sequence::create(ScaleTo::create(down, 1.0f, 0.05f), ScaleTo::create(up, 1.0f, 1.0f));
    };
    runAction(Sequence::create(reel(0.1f, 0.05f), reel(0.1f, 0.05f), reel(0.1f, 0.05f), reel(0.1f, 0.1f), reel(0.2f, 0.4f),
                               CallFunc::create(this, callfunc_selector(&VAZMonthEventType2MissionScrollItem::fnStopAction))));
    writeSetting(settings_keys::MissionHand(m_slot), false);
}

void VAZMonthEventType2MissionScrollItem::fnStopAction()
{
    // Undoes the centred anchor and the scale before the tab is rebuilt, so the refill starts from
    // the row's resting place.
    m_home.restore(this);
    stopAllActions();
    setScale(1.0f);
    // Another tab chosen meanwhile stays.
    if (VAZMonthEventType2Wnd* w = VAZMonthEventType2Wnd::shared(); w && w->isVisible() && w->getCurrentTab() == kTapMissions)
        w->fnChangeTap(kTapMissions);
}
