// The type-2 window's special mission rows (the event's mission chain) and its point panel of
// four rewards.
#include "events/VAZMonthEventType2Wnd.h"

#include <algorithm>

#include "data/CZQObjectData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/MonthEventShortcuts.h"
#include "events/VAZMonthlyEventMissionHelp.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestsApi.h"
#include "net/SettingsKeys.h"
#include "petcare/PetcareApi.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"

using namespace engine;

namespace {

constexpr std::size_t kTextCapacity = 64;
constexpr int kShortcutGoodsType = 76;
constexpr int kBillboardOpen = 0;
constexpr int kBillboardOpenable = 4;
// Passed both to the in-app shop and, as the tab, to the mystery store, so changing it affects
// both.
constexpr int kPremiumEventTab = 5;
constexpr float kTilt = -30.0f;
// A reward of this component kind shows one in the panel whatever its count.
constexpr int kCountFreeKind = 10;

CZQMonthEventAdmin* admin() { return CZQMonthEventAdmin::getShareLocalizaion(); }

void closeWindow()
{
    // Does nothing when the window does not exist, so shortcuts can call it freely.
    if (VAZMonthEventType2Wnd* w = VAZMonthEventType2Wnd::shared())
        w->setShow_MonthlyEventType2(false, kTapMissions);
}

const std::vector<std::unique_ptr<tagMONTHEVENTPOINTREWARDDATA>>* rewards()
{
    // The list belongs to the current event. It is fetched anew on each use and not stored, so a
    // change of event leaves no stale pointer in a row.
    const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
    return e ? &e->pointRewards : nullptr;
}

bool shown(CZQBaseSpriteWnd* w) { return w && w->isVisible(); }

} // namespace

// --- special mission row: fill -------------------------------------------------------------------

CZQBaseSpriteWnd* VAZMonthlyEventType2SpecialMissionScrollItem::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

// Fills one row from the mission at this index. The row keeps only the index and looks the mission
// up again on each touch, so it holds no pointer into the manager between calls.
void VAZMonthlyEventType2SpecialMissionScrollItem::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    m_home.settle(this);
    m_index = index;
    const tagMONTHEVENTMISSION* m = admin()->fnGetMissionData(index);
    if (!m) {
        // An index without a mission hides the row. m_index is set already, so EventPro finds no
        // mission either and ignores it.
        setVisible(false);
        return;
    }
    if (CZQBaseSpriteWnd* stamp = WndAtIndex(kStamp)) {
        // The stamp has a home of its own because fnSlotEndAction moves its anchor and scale apart
        // from the row's.
        m_stampHome.settle(stamp);
        stamp->setVisible(m->rewarded);
    }
    for (int id : {kTilted1, kTilted2})
        if (CZQBaseSpriteWnd* w = WndAtIndex(id)) {
            // The anchor is moved only when it is not yet central, so refilling the row does not
            // repeat the move. The rotation is an absolute angle and does not add up.
            if (w->getAnchorPoint() != Point{0.5f, 0.5f})
                monthCentreAnchor(w);
            w->setRotation(kTilt);
        }
    const std::string goal = formatChecked("/%d", kTextCapacity, "special goal", m->goal).value_or("");
    setLabel(kGoal1, goal);
    setLabel(kGoal2, goal);
    setLabel(kCurrent, std::to_string(m->current));
    setLabel(kCurrentRed, std::to_string(m->current));
    // Below the goal the number is red. Otherwise the colour from the control's own layout is put
    // back, since an earlier fill of this row may have left it red.
    if (CZQLabelTTFWnd* red = label(kCurrentRed)) {
        const stWndInfo* info = red->getWindInfo();
        if (m->current < m->goal)
            red->setLableColor(255, 0, 0, false);
        else if (info)
            red->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    }
    const std::string points = formatChecked("+ %d", kTextCapacity, "special points", m->rewardPoint).value_or("");
    setLabel(kPoints1, points);
    setLabel(kPoints2, points);
    // Stops the endless pulse of an earlier fill before deciding whether this mission, reached but
    // unclaimed, needs one.
    stopAllActions();
    if (m->current >= m->goal && !m->rewarded) {
        monthCentreAnchor(this);
        constexpr float kPulse = 0.4f;
        runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulse, 1.06f), ScaleTo::create(kPulse, 1.0f))));
    }
    // The last argument is 1 for this mission chain; the normal slots pass 2 in the same call.
    admin()->fnSetTargetUIImg(dynamic_cast<CZQImageWnd*>(WndAtIndex(kTarget)), index, 0, 1);
    const std::string text = monthMissionText(*m);
    setLabel(kText1, text);
    setLabel(kText2, text);

    CZQBaseSpriteWnd* tip = WndAtIndex(kShortcut);
    if (!tip)
        return;
    // Matches on the object's type alone, whatever its kind, and matters only for mission kinds 7
    // and 20 below.
    const bool goods76 = std::any_of(m->conditionObjects.begin(), m->conditionObjects.end(),
                                     [](const tagADDPOINTOBJINFO& g) { return g.type == kShortcutGoodsType; });
    // A nonzero FestRun outranks the kind: the shortcut shows even on a rewarded mission, and
    // EventPro then chooses its prompt by FestRun.
    if (m->FestRun != 0) {
        tip->setVisible(true);
        return;
    }
    switch (m->kind) {
    case 6: case 8: case 10: case 11: case 12: case 13: case 14: case 15: case 17: case 19: tip->setVisible(true); break;
    case 7:
    case 20:
        if (!m->rewarded)
            tip->setVisible(goods76);
        break;
    case 1:
    case 3:
        // A condition of 0 names no VIP. Testing it before the billboard call keeps the lookup
        // from running with 0, and an already open billboard needs no shortcut.
        tip->setVisible(!m->rewarded && m->condition != 0 &&
                        guestsApi().CSNGAvataWnd.fnBillBoardMountCheck(CZQGuestMgr::fnGetVIPNum(m->condition)) != kBillboardOpen);
        break;
    default: tip->setVisible(false); break;
    }
}

// --- special mission row: touches ----------------------------------------------------------------

int VAZMonthlyEventType2SpecialMissionScrollItem::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    tagMONTHEVENTMISSION* m = admin()->fnGetMissionData(m_index);
    if (!m)
        return 1;
    // A touch on the shortcut always returns from this block, so it can never also claim the
    // mission.
    if (event.index == kShortcut) {
        // Each prompt reports back to this row, and the given method runs as its callback.
        const auto ask = [this](int title, int body, SEL_CallFuncND yes) {
            CZQWndControler::messageBox(title, body, this, yes, MSGBOX_YESNO);
        };
        using Self = VAZMonthlyEventType2SpecialMissionScrollItem;
        // The four FestRun prompts differ only in their text. They share one callback, which reads
        // FestRun again to pick the destination.
        switch (m->FestRun) {
        case 0:
            switch (m->kind) {
            case 1:
            case 3:
                if (guestsApi().CSNGAvataWnd.fnBillBoardMountCheck(CZQGuestMgr::fnGetVIPNum(m->condition)) == kBillboardOpenable)
                    questsApi().CSNGDaily_GuideWnd.setShow_MonthlyGuide(true, 3588, 3589, "shortcut_ta.spr", m->kind);
                else if (VAZMonthlyEventMissionHelp* help = VAZMonthlyEventMissionHelp::shared())
                    help->setMonthlyEventMissionHelpShow(true, m);
                // Written whichever of the two guides was opened; the claim reel in fnSlotAction
                // sets the same key back to false.
                writeSetting(settings_keys::MissionHand(m_index), true);
                break;
            case 7:
            case 14:
                if (VAZMonthlyEventMissionHelp* help = VAZMonthlyEventMissionHelp::shared())
                    help->setMonthlyEventMissionHelpShow(true, m);
                break;
            case 8: ask(kTextShopTitle, kTextShopBody, callfuncND_selector(&Self::fnGoPromiumShopEventTap)); break;
            case 15: ask(kTextDyeTitle, kTextDyeBody, callfuncND_selector(&Self::fnPetDyeMissionTip)); break;
            default: break;
            }
            break;
        case 1: ask(kTextTipTitle, 12195, callfuncND_selector(&Self::fnMissionTipNextConnect)); break;
        case 2: ask(kTextTipTitle, 12197, callfuncND_selector(&Self::fnMissionTipNextConnect)); break;
        case 3: ask(kTextTipTitle, 12196, callfuncND_selector(&Self::fnMissionTipNextConnect)); break;
        case 4: ask(kTextTipTitle, 12221, callfuncND_selector(&Self::fnMissionTipNextConnect)); break;
        default: break;
        }
        return 1;
    }
    const tagMONTHEVENTMISSION* total = admin()->getTotalMission();
    // A claim needs the goal reached, no earlier reward and a chain total to count against.
    if (m->current < m->goal || m->rewarded || !total)
        return 1;
    // Chooses the closing animation before the request goes out, with the + 1 standing for the
    // claim being made. With a total goal of 12, a current of 8 gives 9 < 10 and the row spins; a
    // current of 9 gives 10 < 10, which is false, and the stamp drops instead.
    const bool more = total->current + 1 < total->goal - 2;
    admin()->fnRewardCafeMonthlyEvent(m_index + 1, this,
                                      more ? callfunc_selector(&VAZMonthlyEventType2SpecialMissionScrollItem::fnSlotAction)
                                           : callfunc_selector(&VAZMonthlyEventType2SpecialMissionScrollItem::fnSlotEndAction));
    return 1;
}

// The shortcut leads away; the record's kind stays as the manager holds it.
void VAZMonthlyEventType2SpecialMissionScrollItem::fnMissionTipNextConnect(Node*, void*)
{
    // The answer to the prompt arrives later, so the mission is looked up again and may be gone by
    // then.
    const tagMONTHEVENTMISSION* m = admin()->fnGetMissionData(m_index);
    if (!m)
        return;
    const tagADDPOINTOBJINFO* object = nullptr;
    // Picks the first condition object of kind 0; later ones are ignored. It stays null when there
    // is none, which FestRun 1 and 3 check before going on.
    for (const auto& g : m->conditionObjects)
        if (g.kind == 0 && !object)
            object = &g;
    switch (m->FestRun) {
    case 1: {
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        // The row is resolved before the window closes, so when nothing is found the player stays
        // where they were.
        ObjData* row = object && table ? table->FindObjData(object->type, object->subtype, object->frame) : nullptr;
        if (!row)
            return;
        closeWindow();
        // The object to point out is handed over before the shop is shown.
        shopApi().CSNGShopWnd.setIndicateObjData(row);
        shopApi().CSNGShopWnd.SetShow(true);
        break;
    }
    case 2:
        closeWindow();
        shopApi().VAZInAppUINew.fnShowInApp(true, kPremiumEventTab, true);
        break;
    case 3:
        if (!object)
            return;
        closeWindow();
        // The explicit tab means the store does not search for the one holding the object. With
        // the store missing, locked or unfinished, toMysteryStore handles that case after this
        // window has closed.
        monthshortcut::toMysteryStore(object, kPremiumEventTab);
        break;
    case 4:
        // The hotel opens with its monthly help, whatever the building's state.
        closeWindow();
        // The request for help applies to the next opening, so it has to come before the window is
        // shown.
        petcareApi().CSNGPetHotelWnd.setShowHelpAtNextOpen(true);
        petcareApi().CSNGPetHotelWnd.setShow_PetHotelWnd(true);
        break;
    default: break;
    }
}

void VAZMonthlyEventType2SpecialMissionScrollItem::fnPetDyeMissionTip(Node*, void*)
{
    // Only the dyeing window depends on the building being ready; this window closes in either
    // case.
    monthshortcut::toDyeHouse();
    closeWindow();
}

void VAZMonthlyEventType2SpecialMissionScrollItem::fnGoPromiumShopEventTap(Node*, void*)
{
    // Opens the same page as FestRun 2 above, but with false as the last argument.
    shopApi().VAZInAppUINew.fnShowInApp(true, kPremiumEventTab, false);
    closeWindow();
}

// --- special mission row: after a claim ------------------------------------------------------------

void VAZMonthlyEventType2SpecialMissionScrollItem::fnSlotAction()
{
    // Returns the row from its pulse to its resting place, then centres it again so the reel
    // squashes it towards the middle. Stopping the old actions comes before the new one, which
    // would otherwise be stopped too.
    m_home.restore(this);
    monthCentreAnchor(this);
    stopAllActions();
    const auto reel = [](float down, float up) {
        return Sequence::create(ScaleTo::create(down, 1.0f, 0.05f), ScaleTo::create(up, 1.0f, 1.0f));
    };
    runAction(Sequence::create(reel(0.1f, 0.05f), reel(0.1f, 0.05f), reel(0.1f, 0.05f), reel(0.1f, 0.1f), reel(0.2f, 0.4f),
                               CallFunc::create(this, callfunc_selector(&VAZMonthlyEventType2SpecialMissionScrollItem::fnStopAction))));
    writeSetting(settings_keys::MissionHand(m_index), false);
}

void VAZMonthlyEventType2SpecialMissionScrollItem::fnSlotEndAction()
{
    CZQBaseSpriteWnd* stamp = WndAtIndex(kStamp);
    // Without a stamp there is nothing to animate, so the final step runs directly and the tab is
    // still refreshed.
    if (!stamp) {
        fnStopAction();
        return;
    }
    // The pop runs around the stamp's own scale.
    const float base = stamp->getScale();
    stamp->stopAllActions();
    stamp->setVisible(true);
    // The stamp appears at twice its size and settles: from a base of 0.8 it goes 1.6, 0.72, 0.96,
    // 0.8. It then rests for half a second before fnStopAction refreshes the tab.
    stamp->setScale(2.0f * base);
    if (stamp->getAnchorPoint() != Point{0.5f, 0.5f})
        monthCentreAnchor(stamp);
    constexpr float kStep = 0.2f;
    stamp->runAction(Sequence::create(ScaleTo::create(kStep, 0.9f * base), ScaleTo::create(kStep, 1.2f * base),
                                      ScaleTo::create(kStep, base), DelayTime::create(0.5f),
                                      CallFunc::create(this, callfunc_selector(&VAZMonthlyEventType2SpecialMissionScrollItem::fnStopAction))));
}

// Common end of both claim animations. Row and stamp are put back even when the window is hidden
// or another tab is shown, because the row object may be filled again later.
void VAZMonthlyEventType2SpecialMissionScrollItem::fnStopAction()
{
    m_home.restore(this);
    stopAllActions();
    setScale(1.0f);
    if (CZQBaseSpriteWnd* stamp = WndAtIndex(kStamp))
        m_stampHome.restore(stamp);
    // Another tab chosen meanwhile stays.
    if (VAZMonthEventType2Wnd* w = VAZMonthEventType2Wnd::shared(); w && w->isVisible() && w->getCurrentTab() == kTapMissions)
        w->fnChangeTap(kTapMissions);
}

// --- point panel ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZMonthEventType2PointScrollItem::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZMonthEventType2PointScrollItem::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    m_row = index;
    // The first fill shows an amount of 1 for the count-free kind; setItemUpdate shows the real
    // count instead.
    fill(false);
}

void VAZMonthEventType2PointScrollItem::setItemUpdate() { fill(true); }

void VAZMonthEventType2PointScrollItem::fill(bool amountAlways)
{
    // All frames start hidden, so slots past the end of the list, or a panel without an event,
    // stay empty. fnClearEffect also relies on this to tell used slots from unused ones.
    for (int s = 0; s < kSlots; ++s)
        setShown(kFrame[s], false);
    const auto* list = rewards();
    if (!list || m_row < 0)
        return;
    const int n = static_cast<int>(list->size());
    const int received = static_cast<int>(admin()->getReceived());
    // Row r starts at reward kSlots * r; with four slots, row 1 covers rewards 4 to 7. The second
    // bound ends a partly filled last row.
    for (int b = kSlots * m_row; b < kSlots * m_row + kSlots && b < n; ++b) {
        const int s = b - kSlots * m_row;
        const tagMONTHEVENTPOINTREWARDDATA& r = *(*list)[static_cast<std::size_t>(b)];
        setShown(kFrame[s], true);
        auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon[s]));
        if (icon) {
            // Stops a pulse left from an earlier fill and resets the scale it may have been caught
            // at.
            icon->stopAllActions();
            icon->setScale(1.0f);
            if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
                buff->setWndImgGtype(icon, r.rewardKind, r.rewardType, r.rewardSubtype, r.rewardFrame, true, 0);
        }
        // Rewards are claimed strictly in order, so a count is enough: with 2 received, rewards 0
        // and 1 carry the mark.
        setShown(kMark[s], b < received);
        // Pulses each reward whose points are reached but which is not yet received. Several can
        // pulse together, though one touch claims only the next in order.
        if (b >= received && admin()->getPoints() >= r.threshold && icon && icon->isVisible()) {
            constexpr float kPulse = 0.4f;
            icon->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulse, 1.3f), ScaleTo::create(kPulse, 1.0f))));
        }
        setLabel(kNeededA[s], std::to_string(r.threshold));
        setLabel(kNeededB[s], std::to_string(r.threshold));
        // For the count-free kind the record's count is shown only on an update; on the first fill
        // the label reads "X 1".
        const int amount = amountAlways || r.rewardKind != kCountFreeKind ? r.count : 1;
        setLabel(kAmount[s], formatChecked("X %d", kTextCapacity, "point amount", amount).value_or(""));
    }
    // Fewer than four rewards leave the bar as it is.
    if (n >= kSlots)
        if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kBar))) {
            int thresholds[kSlots];
            // Takes the first rewards of the whole list, not those of this row, to match the fixed
            // number of thresholds monthPointBarPercent reads.
            for (int s = 0; s < kSlots; ++s)
                thresholds[s] = (*list)[static_cast<std::size_t>(s)]->threshold;
            bar->setProgressPercent(monthPointBarPercent(thresholds, admin()->getPoints()));
        }
}

int VAZMonthEventType2PointScrollItem::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    const auto* list = rewards();
    // The empty list must be ruled out here: n - 1 below is unsigned and would wrap round to a
    // huge number.
    if (!list || list->empty())
        return 1;
    const unsigned n = static_cast<unsigned>(list->size());
    // Only when the last reward alone is left and its points are reached is it claimed directly.
    // In every other case fnCheckRewatd looks for the next due reward in this row.
    if (admin()->getReceived() != n - 1 || admin()->getPoints() < list->back()->threshold) {
        fnCheckRewatd();
        return 1;
    }
    // The final reward: its mark shows on the server's yes (the callback), not before.
    admin()->fnRewardCafeMonthlyPevent(this, callfunc_selector(&VAZMonthEventType2PointScrollItem::fnClearEffect));
    return 1;
}

// Claims at most one reward per call and tells whether a request was sent. It sends none when the
// next reward in order belongs to another row.
bool VAZMonthEventType2PointScrollItem::fnCheckRewatd()
{
    const auto* list = rewards();
    if (!list || m_row < 0)
        return false;
    const int received = static_cast<int>(admin()->getReceived());
    for (int b = kSlots * m_row; b < kSlots * m_row + kSlots && b < static_cast<int>(list->size()); ++b) {
        const tagMONTHEVENTPOINTREWARDDATA& r = *(*list)[static_cast<std::size_t>(b)];
        // The match with the received count enforces the order. With 1 received and points enough
        // for rewards 1 and 2, only reward 1 is asked for; reward 2 needs another touch.
        if (!r.received && admin()->getPoints() >= r.threshold && b == received) {
            admin()->fnRewardCafeMonthlyPevent(this, callfunc_selector(&VAZMonthEventType2PointScrollItem::fnClearEffect));
            return true;
        }
    }
    return false;
}

// Runs as the callback of a claim. It finds the claimed reward by looking for the first used slot
// whose mark is still hidden, which works because marks appear in order, and it returns after that
// one.
void VAZMonthEventType2PointScrollItem::fnClearEffect()
{
    for (int s = 0; s < kSlots; ++s) {
        CZQBaseSpriteWnd* mark = WndAtIndex(kMark[s]);
        if (!mark || !shown(WndAtIndex(kFrame[s])) || mark->isVisible())
            continue;
        // Ends the pulse that invited the claim, so the icon rests at its normal size under the
        // mark.
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon[s])) {
            icon->stopAllActions();
            icon->setScale(1.0f);
        }
        mark->setVisible(true);
        mark->setScale(2.0f);
        if (mark->getAnchorPoint() != Point{0.5f, 0.5f})
            monthCentreAnchor(mark);
        constexpr float kStep = 0.2f;
        // The mark drops from double size, bounces and rests for half a second before the reward
        // popup opens through fnNextAction.
        mark->runAction(Sequence::create(ScaleTo::create(kStep, 0.9f), ScaleTo::create(kStep, 1.2f), ScaleTo::create(kStep, 1.0f),
                                         DelayTime::create(0.5f),
                                         CallFunc::create(this, callfunc_selector(&VAZMonthEventType2PointScrollItem::fnNextAction))));
        return;
    }
}

void VAZMonthEventType2PointScrollItem::fnNextAction()
{
    // The popup takes an index counted from 0, hence the - 1: a received count of 3 shows reward
    // 2.
    questsApi().CSNGVillageQuestRewardPopupWnd.setShow_MonthlyEventPointRewardWnd(
        true, static_cast<int>(admin()->getReceived()) - 1);
}
