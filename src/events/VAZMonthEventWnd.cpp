/*
 * Runs the monthly event window: it opens on a tab chosen from the event's state, fills that tab's
 * panel from CZQMonthEventAdmin and turns touches into claims and requests to it.
 * setShow_MonthlyEvent leads to fnChangeTap, which hides the four panels and calls one show
 * function; that function fills its controls and starts its picture cycle or pulse. The cycles are
 * actions run on the window itself, so stopping the window's actions must go together with
 * clearing m_rankCycling. The month* functions hold no window state and take the control or window
 * they work on.
 */
#include "events/VAZMonthEventWnd.h"

#include <algorithm>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/MonthEventRows.h"
#include "events/VAZMonthEventHelpWnd.h"
#include "events/VAZMonthlyEventMissionHelp.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/SettingsKeys.h"
#include "player/ZQBuffData.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

using namespace engine;

namespace {

using wndctl::putText;

constexpr int kTextCounting = 9973;
constexpr int kTextTotal = 48;  // "%d/%d": the total mission's current count and goal
constexpr int kCurrencyFrame = 20;
constexpr const char* kCurrencyIcon = "drop_icon.spr";
constexpr const char* kLightSprite = "quest_light_a.spr";
constexpr int kRewardsPerRow = 3;
// The total mission's pictures change every 2 s, the rank-1 reward's every 1 s.
constexpr float kTotalCycle = 2.0f;
constexpr float kRankCycle = 1.0f;
// Separate tags let either picture cycle be found or stopped without touching the other, since
// both run on the window node.
constexpr int kCycleTag = 0x4D45;
constexpr int kRankCycleTag = 0x4D46;
// The buff light shows while the total mission's count is 0 or a multiple of this below its goal.
constexpr int kBuffLightStep = 5;

CZQMonthEventAdmin* admin() { return CZQMonthEventAdmin::getShareLocalizaion(); }

// Null when there is no current event and also when the event has no presentation, so callers test
// the result. The pointer is borrowed from the event, so it should be fetched again rather than
// kept.
const tagMONTHEVENTHELPDATA* presentation()
{
    const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
    return e ? e->presentation.get() : nullptr;
}

// Moves a node's anchor to its centre keeping its place on screen.
} // namespace

VAZMonthEventWnd::VAZMonthEventWnd() = default;
VAZMonthEventWnd::~VAZMonthEventWnd() = default;

// Null without a controller, and callers must allow for that.
VAZMonthEventWnd* VAZMonthEventWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZMonthEventWnd>(WndSlot::MonthEventWnd) : nullptr;
}

// --- layout --------------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZMonthEventWnd::getReadChildWnd(int kind, int index)
{
    // Builds the control for one layout entry. Scroll items are told apart by index and get their
    // row class; an unlisted index falls back to a plain base control. Other kinds come straight
    // from makeControl.
    CZQBaseSpriteWnd* w = nullptr;
    if (kind == WND_KIND_SCROLLITEM) {
        switch (index) {
        case kMissionRow: w = new VAZMonthEventMissionScrollItem(); break;
        case kPointRow: w = new VAZMonthEventPointScrollItem(); break;
        case kRankRow: w = new VAZMonthEventRankItem(); break;
        case kRankRewardRow: w = new VAZMonthlyEventRankRewardScrollItem(); break;
        case kMileageTabRow: w = new VAZMonthEventMileageShopTap(); break;
        case kMileageGoodsRow: w = new VAZMonthEventType2MileageShop(); break;
        default: w = makeControl(WND_KIND_BASE); break;
        }
    } else {
        w = makeControl(kind);
    }
    if (!w)
        return nullptr;
    w->setWindType(static_cast<uint8_t>(kind));
    // Keeps borrowed pointers to the lists as the layout creates them. A list the layout lacks, or
    // one of another class, leaves its member null, which is why the tab functions test the lists
    // before filling them.
    if (kind == WND_KIND_SCROLL_OPT) {
        auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        switch (index) {
        case kMissionList: m_missionList = list; break;
        case kPointList: m_pointList = list; break;
        case kRankList: m_rankList = list; break;
        case kRankRewardList: m_rankRewardList = list; break;
        case kMileageTabs: m_mileageTabs = list; break;
        case kMileageItems: m_mileageItems = list; break;
        default: break;
        }
    }
    return w;
}

bool VAZMonthEventWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // The qualified call sets the node's own flag and bypasses any override of setVisible, so
    // reading the layout leaves the window hidden.
    Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    // Records the anchor and position as the layout gives them. This must happen before the first
    // pulse, because pulsePicture moves the anchor to the centre and resetPicture restores from
    // these values.
    for (int id : {kTotalPicture, kFinalPicture})
        if (CZQBaseSpriteWnd* p = WndAtIndex(id))
            m_pictureHomes[id] = {p->getAnchorPoint(), p->getPosition()};
    return true;
}

// Entry points that look up controls by index call this first. While getPreLoad() is false the
// window is shown and hidden once; afterwards the call does nothing.
void VAZMonthEventWnd::loadLayout()
{
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
}

// --- opening -------------------------------------------------------------------------------------

void VAZMonthEventWnd::setShow_MonthlyEvent(bool show, int tab)
{
    loadLayout();
    if (!show) {
        closeWindow();
        return;
    }
    setVisible(true);
    // The rank-1 reward pictures start from the first one at each opening; m_totalCursor is not
    // reset here and goes on from where it stood.
    m_rankCursor = 0;
    const tagMONTHEVENTDATA* event = admin()->getCurrentEvent();
    const tagMONTHEVENTHELPDATA* help = presentation();
    if (help && !help->UIBG.empty())
        if (CZQBaseSpriteWnd* bg = WndAtIndex(kBackground))
            bg->setWndImage(help->UIBG.c_str(), 0, false);
    // fnChangeTap also shows the background, and the mileage tab hides it again.
    setShown(kBackground, true);
    // A new event's first opening explains it and forgets which shortcuts were followed.
    if (event && readSetting(settings_keys::kMonthlyEvent) != static_cast<int>(event->start)) {
        if (VAZMonthEventHelpWnd* helpWnd = VAZMonthEventHelpWnd::shared())
            helpWnd->setShow(true);
        writeSetting(settings_keys::kMonthlyEvent, static_cast<int>(event->start));
        for (int i = 0; i < admin()->fnShowMissionCount(); ++i)
            writeSetting(settings_keys::MissionHand(i), false);
    }
    m_mileageTab = 0;
    if (admin()->fnGetEventState() == 1)
        for (int id : {kCounting3, kCounting4, kCounting1, kCounting2, kCounting5, kCounting6})
            setLabel(id, kTextCounting);
    if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
        hud->fnCompleteMonthlyMission(false);
    fnMagnificationBuff();
    // Below 1 the requested tab is ignored and the mileage shop opens. The controls hidden here
    // are not shown again by the other branch.
    if (admin()->fnCurrentEventaggregationTime() < 1) {
        // After the counting only the shop stays usable.
        for (int id : {kTabPoints, kTabMissions, kTabRanking, kBanner, kAttention})
            setShown(id, false);
        fnChangeTap(kTapMileage);
    } else {
        // fnUIOpen can override the caller's tab: 1 leads to the missions, 2 to the points, and
        // another value keeps the tab that was asked for.
        const int waiting = admin()->fnUIOpen();
        fnChangeTap(waiting == 1 ? kTapMissions : waiting == 2 ? kTapPoints : tab);
        if (!isAnimating())
            startWobble();
    }
    // Registers the close button with the controller under the ENDED message, the same message and
    // index that EventPro handles to close the window.
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// Stopping the window's actions also ends the picture cycles. m_rankCycling has to be cleared with
// them, or showRankingTab would believe its cycle still runs and the rank-1 picture would stay
// still after reopening.
void VAZMonthEventWnd::closeWindow()
{
    stopWobble();
    stopAllActions();
    m_rankCycling = false;
    removeLight();
    setVisible(false);
}

void VAZMonthEventWnd::startWobble() { monthStartWobble(WndAtIndex(kAttention)); }

void VAZMonthEventWnd::stopWobble() { monthStopWobble(WndAtIndex(kAttention)); }

// Squashes and stretches the control in four steps of 0.1 s, then rests for 2 s, so one round
// takes 2.4 s. Old actions are stopped first so that repeated calls do not stack, and the anchor
// is centred so that the scaling does not shift the picture.
void monthStartWobble(CZQBaseSpriteWnd* w)
{
    if (!w)
        return;
    w->stopAllActions();
    if (w->getAnchorPoint() != Point{0.5f, 0.5f})
        monthCentreAnchor(w);
    constexpr float kStep = 0.1f;
    constexpr float kPause = 2.0f;
    w->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kStep, 0.95f, 1.05f), ScaleTo::create(kStep, 1.05f, 0.95f), ScaleTo::create(kStep, 0.95f, 1.05f),
        ScaleTo::create(kStep, 1.0f, 1.0f), DelayTime::create(kPause))));
}

// An action stopped in mid-step leaves the scale where it was, for example 1.05 by 0.95, so it is
// set back to 1. The anchor stays centred.
void monthStopWobble(CZQBaseSpriteWnd* w)
{
    if (w) {
        w->stopAllActions();
        w->setScale(1.0f);
    }
}

// The window passed in must have its banner and event icon at the indices of VAZMonthEventWnd. An
// empty file name leaves the picture as it is, and a negative frame becomes 0 because the cast to
// unsigned would turn it into a huge number.
void monthShowBanner(CZQBaseSpriteWnd* window, const tagMONTHEVENTHELPDATA& help)
{
    using W = VAZMonthEventWnd;
    if (CZQBaseSpriteWnd* banner = window->WndAtIndex(W::kBanner); banner && !help.event_img_name.empty())
        banner->setWndImage(help.event_img_name.c_str(), static_cast<unsigned>(std::max(help.event_img_frame, 0)), false);
    if (CZQBaseSpriteWnd* icon = window->WndAtIndex(W::kEventIcon); icon && !help.event_icon.empty()) {
        icon->setWndImage(help.event_icon.c_str(), static_cast<unsigned>(std::max(help.icon_frame, 0)), false);
        if (help.event_icon == "event_banner_img_b.spr" && icon->getWndSprite())
            icon->getWndSprite()->StartAnimation();
    }
}

void VAZMonthEventWnd::fnEventTimtUpdata(const std::string& text) { setLabel(kTimeLeft, text); }

// Loads the layout itself, so the titles can be set before the window was ever opened. Without a
// presentation the old texts stay.
void VAZMonthEventWnd::fnSettingBanner()
{
    loadLayout();
    const tagMONTHEVENTHELPDATA* help = presentation();
    if (!help)
        return;
    monthShowBanner(this, *help);
    setLabel(kTitleText1, help->title_text);
    setLabel(kTitleText2, help->title_text);
    setLabel(kTitle1, help->title);
    setLabel(kTitle2, help->title);
}

void VAZMonthEventWnd::fnMagnificationBuff() { monthShowMagnificationBuff(this); }

// Uses the control indices of VAZMonthEventWnd on the given window. Without a buff the icon is
// hidden and the values and light are left alone.
void monthShowMagnificationBuff(CZQBaseSpriteWnd* window)
{
    using W = VAZMonthEventWnd;
    CZQBaseSpriteWnd* icon = window->WndAtIndex(W::kBuffIcon);
    if (!icon)
        return;
    const bool buff = appApi().CZQGameLayer.getMonthlyMagnificationBuff() > 0;
    icon->setVisible(buff);
    if (!buff)
        return;
    CZQBaseSpriteWnd* light = window->WndAtIndex(W::kBuffLight);
    // The light is stopped and hidden before the decision below, so repeated calls never run two
    // rotations on it.
    if (light) {
        light->stopAllActions();
        light->setVisible(false);
        if (light->getAnchorPoint() != Point{0.5f, 0.5f})
            monthCentreAnchor(light);
    }
    // Values below 2 are shown as "X 1". If the text cannot be formatted, both labels become
    // empty.
    const int value = admin()->fnCurrentApplyMagnificationValue();
    const std::string shown = formatChecked("X %d", 16, "buff value", value < 2 ? 1 : value).value_or("");
    window->setLabel(W::kBuffValue1, shown);
    window->setLabel(W::kBuffValue2, shown);
    const tagMONTHEVENTMISSION* total = admin()->getTotalMission();
    const int count = total ? total->current : 0;
    // With a goal of 50, counts 0, 5 and 10 light it, while 7 and the reached goal 50 do not.
    // Without a total mission the count is taken as 0, so the light shows.
    const bool lit = count == 0 || (total && count != total->goal && count % kBuffLightStep == 0);
    if (light && lit) {
        light->setVisible(true);
        light->runAction(RepeatForever::create(RotateBy::create(0.75f, 90)));
    }
}

// --- tabs ----------------------------------------------------------------------------------------

void VAZMonthEventWnd::selectRadio(int number)
{
    if (auto* radio = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(kTabPoints)))
        radio->getHead()->SetAllCheck(number);
}

// Adds a turning light behind a control and returns it. The control's parent holds the light, so
// the caller must remove it from there; null means there was no control, parent or sprite.
engine::Node* monthAddRewardLight(CZQBaseSpriteWnd* behind)
{
    if (!behind || !behind->getParent())
        return nullptr;
    CZQBaseSprite* light = CZQBaseSprite::create(kLightSprite);
    if (!light)
        return nullptr;
    light->setScale(4.0f);
    light->setAnchorPoint({0.5f, 0.5f});
    const Size s = behind->getContentSize();
    const Point a = behind->getAnchorPoint();
    // Finds the control's centre whatever its anchor is. With anchor (0, 0), size 100 by 80 and
    // position (10, 20), the light goes to (60, 60); with a centred anchor the offset is zero. The
    // control's scale is not counted.
    light->setPosition(behind->getPosition() + Point{(0.5f - a.x) * s.width, (0.5f - a.y) * s.height});
    constexpr float kTurn = 1.65f;
    light->runAction(RepeatForever::create(
        Sequence::create(RotateTo::create(kTurn, 120), RotateTo::create(kTurn, 240), RotateTo::create(kTurn, 360))));
    // The order of -1 draws the light behind siblings of order 0.
    behind->getParent()->addChild(light, -1);
    return light;
}

void VAZMonthEventWnd::addLight(CZQBaseSpriteWnd* behind)
{
    // The window tracks a single light, so the old one goes first; otherwise its pointer would be
    // overwritten and it would stay on the panel.
    removeLight();
    m_light = monthAddRewardLight(behind);
}

void VAZMonthEventWnd::removeLight()
{
    // The pointer is cleared along with the removal, because the parent's release may destroy the
    // node and a later call would then use a dead pointer.
    if (m_light) {
        m_light->removeFromParent();
        m_light = nullptr;
    }
}

// A reward picture back at scale 1, with the layout's anchor and place when a pulse moved them.
void VAZMonthEventWnd::resetPicture(int index)
{
    CZQBaseSpriteWnd* p = WndAtIndex(index);
    if (!p)
        return;
    p->setScale(1.0f);
    // While the window is hidden or animating only the scale is reset; actions, anchor and
    // position stay as they are.
    if (!isVisible() || isAnimating())
        return;
    p->stopAllActions();
    if (const auto home = m_pictureHomes.find(index); home != m_pictureHomes.end()) {
        p->setAnchorPoint(home->second.first);
        p->setPosition(home->second.second);
    }
}

void VAZMonthEventWnd::pulsePicture(int index, float scale)
{
    CZQBaseSpriteWnd* p = WndAtIndex(index);
    if (!p)
        return;
    // Scaling works around the anchor, so it is centred first to let the picture grow evenly. The
    // check avoids moving an anchor that is already centred.
    if (p->getAnchorPoint() != Point{0.5f, 0.5f})
        monthCentreAnchor(p);
    constexpr float kPulse = 0.4f;
    p->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(kPulse, scale), ScaleTo::create(kPulse, 1.0f))));
}

// Switches the panel without stopping the window's actions; the touch handler does that itself
// before calling. An unknown tab leaves all four panels hidden.
void VAZMonthEventWnd::fnChangeTap(int tab)
{
    loadLayout();
    m_tab = tab;
    setShown(kBackground, true);
    for (int panel : {kPanelMissions, kPanelPoints, kPanelRanking, kPanelMileage})
        setShown(panel, false);
    selectRadio(0);
    // The light belongs to the tab being left, and the new tab adds its own if a reward is due.
    removeLight();
    switch (tab) {
    case kTapMissions: showMissionTab(); break;
    case kTapPoints: showPointTab(); break;
    case kTapRanking: showRankingTab(); break;
    case kTapMileage: showMileageTab(); break;
    default: break;
    }
}

void VAZMonthEventWnd::showMissionTab()
{
    setShown(kPanelMissions, true);
    if (m_missionList) {
        // The manager's count is the rows; a negative count would make a huge list.
        m_missionList->settotalItemCount(static_cast<unsigned>(std::max(admin()->fnShowMissionCount(), 0)));
        m_missionList->updateScrollWnd(true, 0);
    }
    const tagMONTHEVENTMISSION* total = admin()->getTotalMission();
    if (total) {
        // The reset has to come before pulsePicture, since it stops the picture's actions and
        // would end a pulse started earlier.
        resetPicture(kTotalPicture);
        m_totalCursor = admin()->fnMissionTotalRewardImgSetting(dynamic_cast<CZQImageWnd*>(WndAtIndex(kTotalPicture)),
                                                                m_totalCursor);
        // A cycle is needed only for two or more pictures. The tag check keeps a second call on
        // the same tab from adding another cycle, which would change the pictures too fast.
        if (admin()->fnMissionTotalRewardImgCount() > 1 && !getActionByTag(kCycleTag)) {
            Action* cycle = RepeatForever::create(Sequence::create(
                DelayTime::create(kTotalCycle), CallFunc::create(this, callfunc_selector(&VAZMonthEventWnd::CBMissionImgChange))));
            cycle->setTag(kCycleTag);
            runAction(cycle);
        }
        // Due means reached but not yet claimed. The same condition guards the touch on this
        // picture in EventPro.
        const bool due = total->current >= total->goal && !total->rewarded;
        if (due) {
            addLight(WndAtIndex(kTotalPicture));
            pulsePicture(kTotalPicture, 1.3f);
        }
        if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kTotalProgress)))
            bar->setProgress(static_cast<float>(total->current), static_cast<float>(total->goal));
        setLabel(kTotalText, formatChecked(text(kTextTotal), 64, "text 48", total->current, total->goal).value_or(""));
        setShown(kTotalMark, due);
    }
    setLabel(kMissionPoints, std::to_string(admin()->getPoints()));
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kMissionPointsIcon))
        icon->setWndImage(kCurrencyIcon, kCurrencyFrame, true);
    selectRadio(2);
}

void VAZMonthEventWnd::CBMissionImgChange()
{
    // The cycle ends itself here when the tab was changed through fnChangeTap directly, which
    // leaves the window's actions running.
    if (!isVisible() || m_tab != kTapMissions) {
        stopActionByTag(kCycleTag);
        return;
    }
    m_totalCursor = admin()->fnMissionTotalRewardImgSetting(dynamic_cast<CZQImageWnd*>(WndAtIndex(kTotalPicture)),
                                                            m_totalCursor);
}

void VAZMonthEventWnd::showPointTab()
{
    setShown(kPanelPoints, true);
    const tagMONTHEVENTDATA* event = admin()->getCurrentEvent();
    const std::size_t n = event ? event->pointRewards.size() : 0;
    if (m_pointList) {
        // Rounds up to whole rows of three: 7 rewards give (7 + 2) / 3 = 3 rows, and none give 0.
        m_pointList->settotalItemCount(static_cast<unsigned>((n + kRewardsPerRow - 1) / kRewardsPerRow));
        m_pointList->updateScrollWnd(true, 0);
        // Scrolls to the row of the next reward to take: with 4 received, 4 / 3 = 1, the row
        // holding rewards 3 to 5 counted from 0.
        m_pointList->MoveToPage(static_cast<int>(admin()->getReceived() / kRewardsPerRow), false, nullptr, nullptr, true);
    }
    setLabel(kPoints, std::to_string(admin()->getPoints()));
    if (n > 0) {
        resetPicture(kFinalPicture);
        const tagMONTHEVENTPOINTREWARDDATA& last = *event->pointRewards.back();
        if (auto* picture = dynamic_cast<CZQImageWnd*>(WndAtIndex(kFinalPicture))) {
            // The reward's own picture wins; without one it is looked up from the reward's kind,
            // type and subtype.
            if (!last.changeRewardImage.empty())
                picture->setWndImage(last.changeRewardImage.c_str(), static_cast<unsigned>(std::max(last.pictureFrame, 0)), true);
            else if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
                buff->setWndImgGtype(picture, last.rewardKind, last.rewardType, last.rewardSubtype, last.rewardFrame, true, 0);
        }
        if (admin()->getPoints() >= last.threshold && admin()->getReceived() < n) {
            addLight(WndAtIndex(kFinalPicture));
            pulsePicture(kFinalPicture, 1.1f);
        }
    }
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kPointsIcon))
        icon->setWndImage(kCurrencyIcon, kCurrencyFrame, true);
    selectRadio(1);
}

void VAZMonthEventWnd::showRankingTab()
{
    // Set before the request goes out, so that the flag already holds when an answer is handled.
    m_firstRankRequest = true;
    admin()->fnGetRankForMonthlyEvent(0, 0);
    setShown(kPanelRanking, true);
    selectRadio(3);
    if (m_rankList)
        m_rankList->setVisible(false);
    // The first picture is set at once, as the cycle waits 1 s before its first change. The flag
    // keeps a repeated call from adding a second cycle.
    if (!m_rankCycling) {
        m_rankCycling = true;
        admin()->fnSetRankingRewardItem(dynamic_cast<CZQImageWnd*>(WndAtIndex(kRankOnePicture)), &m_rankCursor);
        Action* cycle = RepeatForever::create(Sequence::create(
            DelayTime::create(kRankCycle), CallFunc::create(this, callfunc_selector(&VAZMonthEventWnd::fnChangeRewardItemImg))));
        cycle->setTag(kRankCycleTag);
        runAction(cycle);
    }
    if (m_rankRewardList) {
        // The last row has no record: it stands for every rank the table does not cover.
        const std::size_t bands = admin()->getCurrentEvent() ? admin()->rankBands().size() : 0;
        m_rankRewardList->settotalItemCount(static_cast<unsigned>(bands + 1));
        m_rankRewardList->updateScrollWnd(true, 0);
    }
}

void VAZMonthEventWnd::fnChangeRewardItemImg()
{
    // Checks visibility but not the tab. Clearing the flag lets the next visit to the ranking
    // start a new cycle.
    if (!isVisible()) {
        stopActionByTag(kRankCycleTag);
        m_rankCycling = false;
        return;
    }
    admin()->fnSetRankingRewardItem(dynamic_cast<CZQImageWnd*>(WndAtIndex(kRankOnePicture)), &m_rankCursor);
}

void VAZMonthEventWnd::showMileageTab()
{
    setShown(kPanelMileage, true);
    if (m_mileageTabs) {
        m_mileageTabs->settotalItemCount(static_cast<unsigned>(std::max(admin()->fnMonthlyMileageShopTapCount(), 0)));
        m_mileageTabs->updateScrollWnd(true, 0);
    }
    // Selects the goods of the first category before the shop lists are reset.
    admin()->fnMaileageShopDataSetting(admin()->fnFineFrameNumberforIndex(0));
    fnMileageShopScrollReset();
    selectRadio(4);
    fnResetMileagePoint();
    // Must come after fnChangeTap has shown the background, which this tab does without.
    setShown(kBackground, false);
}

// After the final point reward: the pictures stop and the point rows show every reward taken.
void VAZMonthEventWnd::fnStopAction()
{
    // Also the callback handed to the admin with both claims made in EventPro, so it has to cope
    // with either tab being open.
    removeLight();
    resetPicture(kTotalPicture);
    resetPicture(kFinalPicture);
    if (!m_pointList)
        return;
    // Refills the visible rows in place, without rebuilding the list or moving its scroll
    // position.
    for (CZQBaseSpriteWnd* slot : m_pointList->getSlots())
        if (auto* row = dynamic_cast<VAZMonthEventPointScrollItem*>(slot); row && row->isVisible())
            row->setItemUpdate();
}

// --- touches -------------------------------------------------------------------------------------

int VAZMonthEventWnd::EventPro(stWndEventPrc event)
{
    // Acts on the end of a touch; other messages return 1 without effect.
    if (event.message != WND_MSG_ENDED)
        return 1;
    // Ignores touches while the window is hidden or animating. The window's actions and
    // m_rankCycling are cleared together before the switch, so the new tab starts its own cycle
    // afresh. The attention picture stops wobbling and fnChangeTap does not restart it.
    const auto changeTab = [this](int tab) {
        if (!isVisible() || isAnimating())
            return;
        stopWobble();
        stopAllActions();
        m_rankCycling = false;
        fnChangeTap(tab);
    };
    switch (event.index) {
    case kTabPoints: changeTab(kTapPoints); break;
    case kTabMissions: changeTab(kTapMissions); break;
    case kTabRanking: changeTab(kTapRanking); break;
    case kTabMileage: changeTab(kTapMileage); break;
    case kTotalPicture:
        if (const tagMONTHEVENTMISSION* total = admin()->getTotalMission();
            total && total->current >= total->goal && !total->rewarded)
            admin()->fnRewardCafeMonthlyEvent(0, this, callfunc_selector(&VAZMonthEventWnd::fnStopAction));
        break;
    case kFinalPicture: {
        const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
        // The final reward can be claimed here only when it is the last one left: with 5 rewards,
        // 4 must have been received and the points must reach its threshold.
        if (e && !e->pointRewards.empty() && admin()->getPoints() >= e->pointRewards.back()->threshold &&
            admin()->getReceived() + 1 == e->pointRewards.size())
            admin()->fnRewardCafeMonthlyPevent(this, callfunc_selector(&VAZMonthEventWnd::fnStopAction));
        break;
    }
    case kRankRefresh: admin()->fnGetRankForMonthlyEvent(0, 0); break;
    case kClose:
    case kClose2: setShow_MonthlyEvent(false, kTapMissions); break;
    case kHelp:
        if (VAZMonthEventHelpWnd* help = VAZMonthEventHelpWnd::shared())
            help->setShow(true);
        break;
    // Asks for the ranking with mode 1 and the player's own rank, where the refresh button sends 0
    // and 0.
    case kRankAroundMe: admin()->fnGetRankForMonthlyEvent(1, m_myRank); break;
    case kRankHelp:
        if (VAZMonthlyEventMissionHelp* tip = VAZMonthlyEventMissionHelp::shared())
            tip->setMonthlyEventRankHelpShow(true);
        break;
    case kBuffIcon:
        if (VAZMonthlyEventMissionHelp* tip = VAZMonthlyEventMissionHelp::shared())
            tip->setMonthlyEventMagnificationBuffShow(true);
        break;
    default: break;
    }
    return 1;
}
