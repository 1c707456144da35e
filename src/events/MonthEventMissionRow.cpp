// A mission row of the type-1 window: what to do, progress, the reward; a touch claims a due
// reward, the shortcut leads to where the mission is done.
#include "events/MonthEventRows.h"

#include <algorithm>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQPetData.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/MonthEventShortcuts.h"
#include "events/VAZMonthEventWnd.h"
#include "events/VAZMonthlyEventMissionHelp.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestsApi.h"
#include "net/SettingsKeys.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

using namespace engine;

namespace {

using wndctl::putText;
using wndctl::showWnd;

// Passed to formatChecked as the capacity for each mission text built below.
constexpr std::size_t kTextCapacity = 512;
constexpr int kCurrencyFrame = 20;
constexpr const char* kCurrencyIcon = "drop_icon.spr";
// A goods entry of this type is what kinds 7 and 20 lead to.
constexpr int kShortcutGoodsType = 76;
// The VIP's billboard: 0 open already, 4 can be opened now.
constexpr int kBillboardOpen = 0;
constexpr int kBillboardOpenable = 4;
// Kind 4 missions store only a subtype in their condition; this type completes the key for the
// object table.
constexpr int kMaterialType = 9;
constexpr int kPremiumEventTab = 5;
// A draw-box mission (kind 19) opens the mystery store on its draw tab.
constexpr int kStoreGachaTab = 3;

CZQMonthEventAdmin* admin() { return CZQMonthEventAdmin::getShareLocalizaion(); }

// Decides the argument order in withName, where the Persian texts expect the goal before the name.
bool farsi() { return readSetting(settings_keys::kInGameLanguage) == "Language_fa"; }

// The mission's condition is not a VIP number itself; fnGetVIPNum translates it first. Without a
// guest manager the name is empty.
std::string vipName(int condition)
{
    const CZQGuestMgr* guests = CZQGuestMgr::shared();
    return guests ? guests->fnGetVIPName(CZQGuestMgr::fnGetVIPNum(condition)) : std::string();
}

std::string goodsName(int kind, int type, int subtype, int frame)
{
    const ZQBuffData* buff = ZQBuffData::getShareGameBuffData();
    return buff ? buff->setWndLBGtype(kind, type, subtype, frame, false) : std::string();
}

// A text without conversions is shown as it stands.
bool plain(const std::string& t) { return formatMatches(t, ""); }

// The text of an id with the goal; a name and the goal take the stored language's order.
std::string withGoal(int id, int goal)
{
    // "Serve %d guests" with goal 5 becomes "Serve 5 guests", while a text without a conversion is
    // returned untouched. If the stored text does not fit a single number, the result is an empty
    // string.
    const std::string t = text(id);
    return plain(t) ? t : formatChecked(t, kTextCapacity, "mission text", goal).value_or("");
}
std::string withName(int id, const std::string& name, int goal)
{
    const std::string t = text(id);
    if (plain(t))
        return t;
    // The name is a string and the goal a number, so the order must match the stored text. For
    // "Latte" and 3, most languages need a text such as "%s x %d", the Persian one "%d x %s". A
    // text in the other order fails the check and leaves the line empty.
    if (farsi())
        return formatChecked(t, kTextCapacity, "mission text", goal, name.c_str()).value_or("");
    return formatChecked(t, kTextCapacity, "mission text", name.c_str(), goal).value_or("");
}
std::string nameOnly(int id, const std::string& name)
{
    // For missions whose sentence names a thing and has no place for the goal.
    const std::string t = text(id);
    return plain(t) ? t : formatChecked(t, kTextCapacity, "mission text", name.c_str()).value_or("");
}

void closeWindow()
{
    if (VAZMonthEventWnd* w = VAZMonthEventWnd::shared())
        w->setShow_MonthlyEvent(false, kTapMissions);
}

} // namespace

// Picks the sentence in two stages: a text id stored with the mission wins over the one chosen by
// kind. Where a name must be looked up and its table or row is missing, most branches return an
// empty string, so the row shows no text instead of a sentence with a gap.
std::string monthMissionText(const tagMONTHEVENTMISSION& m)
{
    if (m.missionText >= 1)
        return withGoal(m.missionText, m.goal);
    switch (m.kind) {
    // Condition 0 asks for no particular VIP, so the text carries just the goal; another condition
    // puts that VIP's name in front.
    case 1: return m.condition == 0 ? withGoal(900, m.goal) : withName(7701, vipName(m.condition), m.goal);
    case 2: return withGoal(904, m.goal);
    case 3: return withName(7703, m.condition == 0 ? std::string() : vipName(m.condition), m.goal);
    case 4: {
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* row = table ? table->FindObjData(kMaterialType, m.condition) : nullptr;
        return row ? withName(7704, row->getName(), m.goal) : std::string();
    }
    case 5: return withGoal(908, m.goal);
    case 6: return withGoal(918, m.goal);
    // Only the first id names the goods, even if the mission accepts several.
    case 8: return m.conditionIds.empty() ? std::string()
                                          : withName(7700, goodsName(6, m.conditionIds.front(), 0, 0), m.goal);
    case 9: return withGoal(7702, m.goal);
    case 10: return withGoal(909, m.goal);
    case 11: return withGoal(921, m.goal);
    case 12: return withGoal(7708, m.goal);
    case 13: return withGoal(7709, m.goal);
    case 14: return withGoal(7710, m.goal);
    case 15: return withGoal(7713, m.goal);
    case 16: {
        const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
        const PetData* pet = pets ? pets->getPetData(m.condition) : nullptr;
        return pet ? nameOnly(11765, pet->getName()) : std::string();
    }
    case 17: return withGoal(7714, m.goal);
    case 18: return withGoal(3681, m.goal);
    case 19: {
        if (m.conditionObjects.empty())
            return {};
        const tagADDPOINTOBJINFO& g = m.conditionObjects.front();
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* row = table ? table->FindObjData(g.type, g.subtype, g.frame) : nullptr;
        return row ? nameOnly(11751, row->getName()) : std::string();
    }
    case 7:
    case 20: {
        if (m.conditionObjects.empty())
            return {};
        const tagADDPOINTOBJINFO& g = m.conditionObjects.front();
        // Both kinds describe the first listed object. An empty name ends here, since nameOnly
        // would otherwise build a sentence around nothing.
        const std::string name = goodsName(g.kind, g.type, g.subtype, g.frame);
        return name.empty() ? std::string() : nameOnly(7707, name);
    }
    default: return {};
    }
}

// Moves the anchor to the middle without moving the node on screen, so later scaling grows from
// the centre. The old anchor is read first because the shift depends on it: a 200 wide node
// anchored at x 0 moves by 100 at scale 1 and by 50 at scale 0.5. On a node already centred the
// shift is zero.
void monthCentreAnchor(Node* n)
{
    const Point a = n->getAnchorPoint();
    const Size s = n->getContentSize();
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(n->getPosition() + Point{(0.5f - a.x) * s.width * n->getScaleX(), (0.5f - a.y) * s.height * n->getScaleY()});
}

// The first call records the row's anchor and position, so it has to come before anything centres
// the row. Afterwards a centred anchor is the sign that a pulse or claim animation was left on the
// row; only then is the row put back, stilled and returned to scale 1.
void MonthRowHome::settle(Node* row)
{
    if (!m_home) {
        m_home = std::pair{row->getAnchorPoint(), row->getPosition()};
        return;
    }
    if (row->getAnchorPoint() == Point{0.5f, 0.5f}) {
        restore(row);
        row->stopAllActions();
        row->setScale(1.0f);
    }
}

// Does nothing until settle has recorded a home, so the animation callbacks may call it at any
// time. Scale and running actions are left to the caller.
void MonthRowHome::restore(Node* row) const
{
    if (!m_home)
        return;
    row->setAnchorPoint(m_home->first);
    row->setPosition(m_home->second);
}

// --- fill ----------------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZMonthEventMissionScrollItem::getReadChildWnd(int kind, int)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_PROGRESS});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZMonthEventMissionScrollItem::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    // Rows are reused for other missions, so traces of the last animation are cleared before the
    // due check below may centre and pulse the row again.
    m_home.settle(this);
    m_index = index;
    const tagMONTHEVENTMISSION* m = admin()->fnGetMissionData(index);
    if (!m) {
        setVisible(false);
        return;
    }
    // A replacement picture stored with the mission wins over the one derived from the reward's
    // goods ids.
    if (auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kReward))) {
        if (!m->changeRewardImage.empty())
            icon->setWndImage(m->changeRewardImage.c_str(), 0, true);
        else if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
            buff->setWndImgGtype(icon, m->rewardKind, m->rewardType, m->rewardSubtype, m->rewardFrame, true, 0);
    }
    setLabel(kAmount, std::to_string(m->amount));
    if (CZQBaseSpriteWnd* c = WndAtIndex(kCurrency))
        c->setWndImage(kCurrencyIcon, kCurrencyFrame, true);
    setLabel(kProgress, std::to_string(m->current) + "/" + std::to_string(m->goal));
    if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kBar)))
        bar->setProgress(static_cast<float>(m->current), static_cast<float>(m->goal));
    setShown(kStamp, m->rewarded);
    setShown(kHighlight, false);
    setShown(kHidden, false);
    // A reward is due from the moment the goal is reached until it is claimed: 5/5 unclaimed
    // pulses, 4/5 does not, and 5/5 claimed shows the stamp instead.
    const bool due = m->current >= m->goal && !m->rewarded;
    // The pulse repeats forever, so a refill has to stop the old one first or two would scale the
    // row at once.
    stopAllActions();
    if (due) {
        monthCentreAnchor(this);
        constexpr float kPulse = 0.4f;
        // One beat lasts 0.8 seconds, 0.4 up to 1.06 and 0.4 back. The anchor was centred just
        // before so the row swells evenly on all sides.
        runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulse, 1.06f), ScaleTo::create(kPulse, 1.0f))));
        setShown(kHighlight, true);
    }
    admin()->fnSetTargetUIImg(dynamic_cast<CZQImageWnd*>(WndAtIndex(kTarget)), index, 0, 1);
    setLabel(kPoints, std::to_string(m->rewardPoint));
    setLabel(kText, monthMissionText(*m));

    CZQBaseSpriteWnd* tip = WndAtIndex(kShortcut);
    CZQBaseSpriteWnd* hand = WndAtIndex(kHand);
    // The shortcut button and its hand are decided together; a layout lacking either one ends the
    // fill here, with everything else already set.
    if (!tip || !hand)
        return;
    const auto both = [&](bool on) {
        tip->setVisible(on);
        hand->setVisible(on);
    };
    const bool goods76 = std::any_of(m->conditionObjects.begin(), m->conditionObjects.end(),
                                     [](const tagADDPOINTOBJINFO& g) { return g.type == kShortcutGoodsType; });
    // A nonzero FestRun has its own destination in shortcut, so the button shows whatever the
    // mission's kind is, claimed or not.
    if (m->FestRun != 0) {
        both(true);
        return;
    }
    switch (m->kind) {
    case 6: case 8: case 10: case 11: case 12: case 13: case 14: case 15: case 17: case 19: both(true); break;
    case 7:
    case 20:
        // A rewarded row keeps what it showed.
        if (!m->rewarded)
            both(goods76);
        break;
    case 1:
    case 3: {
        // The order of the tests matters: the billboard is asked about only for an unclaimed
        // mission that names a VIP. Once that billboard is open the shortcut has no more use and
        // disappears.
        const bool open = !m->rewarded && m->condition != 0 &&
                          guestsApi().CSNGAvataWnd.fnBillBoardMountCheck(CZQGuestMgr::fnGetVIPNum(m->condition)) != kBillboardOpen;
        tip->setVisible(open);
        // The hand is a first-time hint. After one use the stored MissionHand flag hides it while
        // the button stays; fnSlotAction clears the flag when the slot gets another mission.
        hand->setVisible(open && !readSetting(settings_keys::MissionHand(index)));
        break;
    }
    default: both(false); break;
    }
}

// --- touches -------------------------------------------------------------------------------------

int VAZMonthEventMissionScrollItem::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    tagMONTHEVENTMISSION* m = admin()->fnGetMissionData(m_index);
    if (!m)
        return 1;
    // The shortcut is handled before the claim test, so it works on a mission still in progress,
    // and touching it on a due row does not claim the reward.
    if (event.index == kShortcut) {
        shortcut(*m);
        return 1;
    }
    const tagMONTHEVENTMISSION* total = admin()->getTotalMission();
    if (m->current < m->goal || m->rewarded || !total)
        return 1;
    // The chain's last missions leave the slot empty: no new mission rolls in.
    const bool more = total->current + 1 < total->goal - 2;
    // The claim counts missions from 1, so row 0 asks for mission 1. The row only passes its
    // callback along; the animation chosen here begins when the manager calls back.
    admin()->fnRewardCafeMonthlyEvent(m_index + 1, this,
                                      more ? callfunc_selector(&VAZMonthEventMissionScrollItem::fnSlotAction)
                                           : callfunc_selector(&VAZMonthEventMissionScrollItem::fnSlotEndAction));
    return 1;
}

// FestRun picks the destination first, and only at 0 does the mission's kind decide. Help popups
// open directly, whereas trips to a shop or another place ask first and continue in the handler
// given to ask.
void VAZMonthEventMissionScrollItem::shortcut(tagMONTHEVENTMISSION& m)
{
    const auto ask = [this](int title, int body, SEL_CallFuncND yes) {
        CZQWndControler::messageBox(title, body, this, yes, MSGBOX_YESNO);
    };
    switch (m.FestRun) {
    case 0:
        switch (m.kind) {
        case 1:
        case 3:
            // A billboard that can be opened now leads to the guide; in other states the player
            // gets the mission's help tip.
            if (guestsApi().CSNGAvataWnd.fnBillBoardMountCheck(CZQGuestMgr::fnGetVIPNum(m.condition)) == kBillboardOpenable)
                questsApi().CSNGDaily_GuideWnd.setShow_MonthlyGuide(true, 3588, 3589, "shortcut_ta.spr", m.kind);
            else if (VAZMonthlyEventMissionHelp* tip = VAZMonthlyEventMissionHelp::shared())
                tip->setMonthlyEventMissionHelpShow(true, &m);
            // The hint counts as used on the first touch, whichever window opened. Saving it keeps
            // the hand hidden when setItemWnd refills the row.
            writeSetting(settings_keys::MissionHand(m_index), true);
            setShown(kHand, false);
            break;
        case 7:
        case 14:
        case 20:
            if (VAZMonthlyEventMissionHelp* tip = VAZMonthlyEventMissionHelp::shared())
                tip->setMonthlyEventMissionHelpShow(true, &m);
            break;
        case 6:
        case 10:
        case 11:
        case 12:
        case 13: {
            // Pairs a mission kind with its help page, as the two numberings differ: kind 10 opens
            // page 8 and kind 12 page 4. A kind added to the case labels above needs a pair here,
            // or its touch opens nothing.
            static constexpr std::pair<int, int> kPages[] = {{6, 6}, {10, 8}, {11, 7}, {12, 4}, {13, 5}};
            for (const auto& [kind, page] : kPages)
                if (kind == m.kind)
                    if (VAZMonthlyEventMissionHelp* help = VAZMonthlyEventMissionHelp::shared())
                        help->setShow_HelpData(true, page);
            break;
        }
        case 8: ask(kTextShopTitle, kTextShopBody, callfuncND_selector(&VAZMonthEventMissionScrollItem::fnGoPromiumShopEventTap)); break;
        case 15: ask(kTextDyeTitle, kTextDyeBody, callfuncND_selector(&VAZMonthEventMissionScrollItem::fnPetDyeMissionTip)); break;
        default: break;
        }
        break;
    case 1: ask(kTextTipTitle, 12195, callfuncND_selector(&VAZMonthEventMissionScrollItem::fnMissionTipNextConnect)); break;
    case 2: ask(kTextTipTitle, 12197, callfuncND_selector(&VAZMonthEventMissionScrollItem::fnMissionTipNextConnect)); break;
    case 3:
        // Kind 19 leads to the store's draw tab and not to certain goods, so it asks with its own
        // text.
        ask(kTextTipTitle, m.kind == 19 ? 12222 : 12196,
            callfuncND_selector(&VAZMonthEventMissionScrollItem::fnMissionTipNextConnect));
        break;
    case 4: ask(kTextTipTitle, 12221, callfuncND_selector(&VAZMonthEventMissionScrollItem::fnMissionTipNextConnect)); break;
    default: break;
    }
}

// The shortcut leads away; the mission's record stays as the manager holds it (its kind decides
// how the next recount counts it).
void VAZMonthEventMissionScrollItem::fnMissionTipNextConnect(Node*, void*)
{
    // Runs on the player's Yes, some time after the touch, so the mission is looked up again by
    // its index.
    const tagMONTHEVENTMISSION* m = admin()->fnGetMissionData(m_index);
    if (!m)
        return;
    // Looks for the first object of goods kind 0; objects of other kinds are passed over because
    // the destinations below need a goods entry.
    const auto firstObject = [m]() -> const tagADDPOINTOBJINFO* {
        for (const auto& g : m->conditionObjects)
            if (g.kind == 0)
                return &g;
        return nullptr;
    };
    switch (m->FestRun) {
    case 1: {
        const tagADDPOINTOBJINFO* g = firstObject();
        const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
        ObjData* row = g && table ? table->FindObjData(g->type, g->subtype, g->frame) : nullptr;
        // Giving up before closeWindow leaves the player in the event window when the goods are
        // not in the table.
        if (!row)
            return;
        closeWindow();
        // The goods are marked before the shop is shown, so the shop already knows what to point
        // at when it opens.
        shopApi().CSNGShopWnd.setIndicateObjData(row);
        shopApi().CSNGShopWnd.SetShow(true);
        break;
    }
    // Shares the handler of the kind 8 question. That handler uses neither argument and closes the
    // event window itself.
    case 2: fnGoPromiumShopEventTap(nullptr, nullptr); break;
    case 3:
        if (m->kind == 7 || m->kind == 20) {
            const tagADDPOINTOBJINFO* g = firstObject();
            if (!g)
                return;
            closeWindow();
            // g points into the mission's record held by the manager, so closing the window just
            // before must leave that record in place.
            monthshortcut::toMysteryStore(g, std::nullopt);
        } else if (m->kind == 19) {
            closeWindow();
            // No goods are pointed at here; the tab number alone decides what the store opens on.
            monthshortcut::toMysteryStore(nullptr, kStoreGachaTab);
        }
        break;
    case 4:
        closeWindow();
        monthshortcut::toPetHotel();
        break;
    default: break;
    }
}

void VAZMonthEventMissionScrollItem::fnPetDyeMissionTip(Node*, void*)
{
    monthshortcut::toDyeHouse();
    closeWindow();
}

void VAZMonthEventMissionScrollItem::fnGoPromiumShopEventTap(Node*, void*)
{
    // Ignores its arguments, so it serves both as a message box answer and as a direct call from
    // fnMissionTipNextConnect. The shop is opened first and the event window closed behind it.
    shopApi().VAZInAppUINew.fnShowInApp(true, kPremiumEventTab, false);
    closeWindow();
}

// --- after a claim -------------------------------------------------------------------------------

void VAZMonthEventMissionScrollItem::fnSlotAction()
{
    // The claimed row is usually still pulsing. It goes back to its recorded place, is centred
    // from there and loses the pulse, which would otherwise fight the reel over the scale.
    m_home.restore(this);
    monthCentreAnchor(this);
    stopAllActions();
    // One turn squashes the row to 5 percent of its height and opens it again, with the width
    // unchanged, like a slot reel.
    const auto reel = [](float down, float up) {
        return Sequence::create(ScaleTo::create(down, 1.0f, 0.05f), ScaleTo::create(up, 1.0f, 1.0f));
    };
    // Three quick turns and two slower ones take 1.25 seconds together: 3 x 0.15, then 0.2, then
    // 0.6. fnStopAction comes last in the sequence and refills the rows, so the new mission
    // appears after the reel has stopped.
    runAction(Sequence::create(reel(0.1f, 0.05f), reel(0.1f, 0.05f), reel(0.1f, 0.05f), reel(0.1f, 0.1f),
                               reel(0.2f, 0.4f), CallFunc::create(this, callfunc_selector(&VAZMonthEventMissionScrollItem::fnStopAction))));
    // The slot is about to hold another mission, which should show its hand again.
    writeSetting(settings_keys::MissionHand(m_index), false);
}

void VAZMonthEventMissionScrollItem::fnSlotEndAction()
{
    CZQBaseSpriteWnd* stamp = WndAtIndex(kStamp);
    // Without a stamp there is nothing to animate, but fnStopAction must still run or the tab
    // would keep showing the mission as unclaimed.
    if (!stamp) {
        fnStopAction();
        return;
    }
    stamp->stopAllActions();
    stamp->setVisible(true);
    stamp->setScale(2.0f);
    if (stamp->getAnchorPoint() != Point{0.5f, 0.5f})
        monthCentreAnchor(stamp);
    constexpr float kStep = 0.2f;
    // The stamp drops from double size to 0.9, bounces to 1.2 and settles at 1.0 in 0.6 seconds.
    // The half second after it lets the player see the stamp before fnStopAction refills the tab.
    stamp->runAction(Sequence::create(ScaleTo::create(kStep, 0.9f), ScaleTo::create(kStep, 1.2f), ScaleTo::create(kStep, 1.0f),
                                      DelayTime::create(0.5f),
                                      CallFunc::create(this, callfunc_selector(&VAZMonthEventMissionScrollItem::fnStopAction))));
}

// Both claim animations end here. The row returns to its recorded anchor, position and scale
// before the tab is refilled, so the refill starts from a row at rest and a newly due mission can
// centre and pulse it afresh.
void VAZMonthEventMissionScrollItem::fnStopAction()
{
    m_home.restore(this);
    stopAllActions();
    setScale(1.0f);
    // A player who moved to another tab during the animation stays there; showing the mission
    // tab again refills its rows anyway.
    if (VAZMonthEventWnd* w = VAZMonthEventWnd::shared(); w && w->isVisible() && w->getCurrentTab() == kTapMissions)
        w->fnChangeTap(kTapMissions);
}
