/*
 * Runs the event window with its four tabs: missions, points, ranking and mileage shop.
 * setShow_MonthlyEventType2 opens it and picks the first tab, EventPro turns touches into tab
 * changes, claims and requests, and fnChangeTap hides the panels and fills the chosen one from
 * CZQMonthEventAdmin. Ranking answers come in through fnGetMonthlyEventRank_XML, which fills
 * m_ranks for rankAt. The picture cycles and the one-second row tick are tagged repeating actions
 * on the window itself, so stopAllActions ends them together; a tab touch calls it before
 * fnChangeTap, which then starts what the new tab needs.
 */
#include "events/VAZMonthEventType2Wnd.h"

#include <algorithm>

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/VAZMonthEventHelpWnd.h"
#include "events/VAZMonthlyEventMissionHelp.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/SettingsKeys.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "shop/ShopApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

using namespace engine;

namespace {

// Id of the format text that takes the total mission's count and goal.
constexpr int kTextTotal = 48;
constexpr int kSlots = 3;
constexpr int kPremiumPackageTab = 4;
// The tags let a running action be found again, so it is not started twice. The wait tick and both
// picture cycles run on this window. The pulse runs on the total picture, so stopping the window's
// own actions does not end it.
constexpr int kWaitTickTag = 0x5431;
// Ranks 1 to 3 have a medal, drawn with frames 0 to 2.
constexpr int kMedals = 3;
constexpr uint8_t kDecorationOpacity = 200;
// The total mission's pictures step every 2 s, the rank-1 reward's every 1 s.
constexpr float kTotalCycle = 2.0f;
constexpr float kRankCycle = 1.0f;
constexpr int kCycleTag = 0x5432;
constexpr int kRankCycleTag = 0x5433;
constexpr int kPulseTag = 0x5434;
constexpr int kCurrencyFrame = 20;
constexpr const char* kCurrencyIcon = "drop_icon.spr";

// My rank's label shrinks its font for long numbers up to this width.
constexpr int kRankLabelWidth = 100;

CZQMonthEventAdmin* admin() { return CZQMonthEventAdmin::getShareLocalizaion(); }

const tagMONTHEVENTHELPDATA* presentation()
{
    const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
    return e ? e->presentation.get() : nullptr;
}

} // namespace

VAZMonthEventType2Wnd* VAZMonthEventType2Wnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZMonthEventType2Wnd>(WndSlot::MonthEventType2Wnd) : nullptr;
}

// --- layout --------------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZMonthEventType2Wnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = nullptr;
    // All rows share one kind, so the layout index decides the class. An index without a case
    // becomes a plain base control; a new row type therefore needs its own case here.
    if (kind == WND_KIND_SCROLLITEM) {
        switch (index) {
        case kNormalRow: w = new VAZMonthEventType2MissionScrollItem(); break;
        case kSpecialRow: w = new VAZMonthlyEventType2SpecialMissionScrollItem(); break;
        case kRankRow: w = new VAZMonthEventType2RankItem(); break;
        case kRankRewardRow: w = new VAZMonthlyEventType2RankRewardScrollItem(); break;
        case kMileageTabRow: w = new VAZMonthEventType2MileageShopTap(); break;
        case kMileageGoodsRow: w = new VAZMonthEventType2MileageShop(); break;
        default: w = makeControl(WND_KIND_BASE); break;
        }
    } else if (kind == WND_KIND_BASE && index == kPointPanel) {
        m_pointPanel = new VAZMonthEventType2PointScrollItem();
        w = m_pointPanel;
    } else {
        w = makeControl(kind);
    }
    if (!w)
        return nullptr;
    w->setWindType(static_cast<uint8_t>(kind));
    // The lists are remembered while the layout is built, which saves later lookups. The cast
    // gives null if the control is of another class, so the pointers are tested before their
    // methods are called.
    if (kind == WND_KIND_SCROLL_OPT) {
        auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        switch (index) {
        case kNormalList: m_normalList = list; break;
        case kSpecialList: m_specialList = list; break;
        case kRankList: m_rankList = list; break;
        case kRankRewardList: m_rankRewardList = list; break;
        case kMileageTabs: m_mileageTabs = list; break;
        case kMileageItems: m_mileageItems = list; break;
        default: break;
        }
    }
    return w;
}

bool VAZMonthEventType2Wnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZMonthEventType2Wnd::loadLayout()
{
    // A window not yet preloaded goes through one show and hide. fnSettingBanner and fnChangeTap
    // call this first, because they reach for controls and may run before the window has been
    // opened.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
}

// --- opening -------------------------------------------------------------------------------------

void VAZMonthEventType2Wnd::setShow_MonthlyEventType2(bool show, int tab)
{
    loadLayout();
    if (!show) {
        // The wobble and the light belong to child controls and need their own stop;
        // stopAllActions covers only the actions running on this window, such as the cycles and
        // the wait tick.
        monthStopWobble(WndAtIndex(kAttention));
        removeLight();
        stopAllActions();
        setVisible(false);
        return;
    }
    setVisible(true);
    const tagMONTHEVENTDATA* event = admin()->getCurrentEvent();
    // The stored start value marks the event already announced. A different start opens the help
    // and is then written back, so the next opening of the same event skips this block.
    if (event && readSetting(settings_keys::kMonthlyEvent) != static_cast<int>(event->start)) {
        if (VAZMonthEventHelpWnd* help = VAZMonthEventHelpWnd::shared())
            help->setShow(true);
        writeSetting(settings_keys::kMonthlyEvent, static_cast<int>(event->start));
        // Always the three slots' hands.
        for (int i = 0; i < kSlots; ++i)
            writeSetting(settings_keys::MissionHand(i), false);
    }
    m_mileageTab = 0;
    m_rankCursor = 0;
    if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
        hud->fnCompleteMonthlyMission(false);
    monthShowMagnificationBuff(this);
    // After the counting only the mileage shop stays usable.
    if (admin()->fnCurrentEventaggregationTime() < 1) {
        // kTabMileage is in neither list, so both branches leave it as it is.
        for (int id : {kTabPoints, kTabMissions, kTabRanking, kBanner, kAttention})
            setShown(id, false);
        fnChangeTap(kTapMileage);
    } else {
        for (int id : {kTabPoints, kTabMissions, kTabRanking, kBanner})
            setShown(id, true);
        const int waiting = admin()->fnUIOpen();
        // A result of 1 from fnUIOpen leads to the missions and 2 to the points, ahead of the tab
        // the caller asked for. With other results the caller's tab is used.
        fnChangeTap(waiting == 1 ? kTapMissions : waiting == 2 ? kTapPoints : tab);
        if (!isAnimating()) {
            setShown(kAttention, true);
            monthStartWobble(WndAtIndex(kAttention));
        }
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void VAZMonthEventType2Wnd::fnEventTimtUpdata(const std::string& text) { setLabel(kTimeLeft, text); }

void VAZMonthEventType2Wnd::fnSettingBanner()
{
    loadLayout();
    if (const tagMONTHEVENTHELPDATA* help = presentation()) {
        monthShowBanner(this, *help);
        setLabel(kTitleText1, help->title_text);
        setLabel(kTitleText2, help->title_text);
        setLabel(kTitle1, help->title);
        setLabel(kTitle2, help->title);
    }
}

// --- tabs ----------------------------------------------------------------------------------------

void VAZMonthEventType2Wnd::removeLight()
{
    // Clearing the pointer makes a repeated call harmless. fnChangeTap relies on that: it removes
    // the old light on each change, before the mission tab may add a new one.
    if (m_light) {
        m_light->removeFromParent();
        m_light = nullptr;
    }
}

// Clears first and fills afterwards: the decoration, the four panels and the light go away, then
// the chosen case shows its own panel. A tab without a case leaves the four panels hidden and
// passes 0 to the radio group.
void VAZMonthEventType2Wnd::fnChangeTap(int tab)
{
    loadLayout();
    m_tab = tab;
    const tagMONTHEVENTHELPDATA* help = presentation();
    if (CZQBaseSpriteWnd* bg = WndAtIndex(kBackground); bg && help && !help->UIBG.empty())
        bg->setWndImage(help->UIBG.c_str(), 0, false);
    setShown(kBackground, true);
    if (CZQBaseSpriteWnd* d = WndAtIndex(kDecoration)) {
        // The turn repeats for ever, so it has to end before turnDecoration adds a new one;
        // otherwise each return to the missions would stack another rotation.
        d->stopAllActions();
        d->setVisible(false);
    }
    for (int panel : {kPanelMissions, kPanelPoints, kPanelRanking, kPanelMileage})
        setShown(panel, false);
    removeLight();
    int radio = 0;
    switch (tab) {
    case kTapMissions: {
        setShown(kPanelMissions, true);
        turnDecoration();
        if (m_normalList) {
            m_normalList->settotalItemCount(kSlots);
            m_normalList->updateScrollWnd(true, 0);
        }
        if (m_specialList) {
            // A negative count becomes 0 before the unsigned cast, where -1 would turn into a huge
            // row count.
            const int shown = std::max(admin()->fnShowMissionCount(), 0);
            m_specialList->settotalItemCount(static_cast<unsigned>(shown));
            m_specialList->updateScrollWnd(true, 0);
            // The list opens on the first mission waiting for its claim.
            int due = 0;
            // A mission is due when its count has reached the goal and it is not yet rewarded.
            // With goals of 5 and counts 5 (rewarded), 3 and 6, due becomes 2. If none is due it
            // stays 0 and the list opens at its top.
            for (int i = 0; i < shown; ++i)
                if (const tagMONTHEVENTMISSION* m = admin()->fnGetMissionData(i); m && m->current >= m->goal && !m->rewarded) {
                    due = i;
                    break;
                }
            m_specialList->MoveToPage(due, false, nullptr, nullptr, true);
        }
        if (const tagMONTHEVENTMISSION* total = admin()->getTotalMission()) {
            // The returned cursor is kept and handed in again by CBMissionImgChange, so the
            // pictures carry on from the previous call. A single picture needs no cycle, and a
            // cycle already running is left alone.
            m_totalCursor = admin()->fnMissionTotalRewardImgSetting(dynamic_cast<CZQImageWnd*>(WndAtIndex(kTotalPicture)),
                                                                    m_totalCursor);
            if (admin()->fnMissionTotalRewardImgCount() > 1 && !getActionByTag(kCycleTag)) {
                Action* cycle = RepeatForever::create(Sequence::create(
                    DelayTime::create(kTotalCycle), CallFunc::create(this, callfunc_selector(&VAZMonthEventType2Wnd::CBMissionImgChange))));
                cycle->setTag(kCycleTag);
                runAction(cycle);
            }
            if (CZQBaseSpriteWnd* picture = WndAtIndex(kTotalPicture)) {
                // A pulse left by the last showing ends; a total at its goal and not taken pulses.
                m_totalHome.settle(picture);
                picture->setScale(1.0f);
                // One beat lasts 0.8 s: 0.4 s up to 1.3 and 0.4 s back to 1.0. The anchor is
                // centred first so that the picture grows from its middle, and the light is kept
                // in m_light for removeLight to find.
                if (total->current >= total->goal && !total->rewarded && !picture->getActionByTag(kPulseTag)) {
                    monthCentreAnchor(picture);
                    m_light = monthAddRewardLight(picture);
                    constexpr float kPulse = 0.4f;
                    Action* pulse = RepeatForever::create(Sequence::create(ScaleTo::create(kPulse, 1.3f), ScaleTo::create(kPulse, 1.0f)));
                    pulse->setTag(kPulseTag);
                    picture->runAction(pulse);
                }
            }
            if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kTotalProgress)))
                bar->setProgress(static_cast<float>(total->current), static_cast<float>(total->goal));
            setLabel(kTotalText, formatChecked(text(kTextTotal), 64, "text 48", total->current, total->goal).value_or(""));
            setShown(kTotalMark, total->current >= total->goal && !total->rewarded);
        }
        setLabel(kMissionPoints, std::to_string(admin()->getPoints()));
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kMissionPointsIcon))
            icon->setWndImage(kCurrencyIcon, kCurrencyFrame, true);
        radio = 2;
        break;
    }
    case kTapPoints: {
        setShown(kPanelPoints, true);
        setLabel(kPoints, std::to_string(admin()->getPoints()));
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kPointsIcon))
            icon->setWndImage(kCurrencyIcon, kCurrencyFrame, true);
        if (m_pointPanel)
            m_pointPanel->setItemWnd(0);
        // The last reward's picture, without the type-1 light and pulse.
        const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
        // The emptiness test must precede back(), which is undefined on an empty vector. A reward
        // with its own image name uses that image, with a negative frame raised to 0; otherwise
        // the buff data sets the picture from the reward's kind, type, subtype and frame.
        if (auto* picture = dynamic_cast<CZQImageWnd*>(WndAtIndex(kFinalPicture)); picture && e && !e->pointRewards.empty()) {
            const tagMONTHEVENTPOINTREWARDDATA& last = *e->pointRewards.back();
            if (!last.changeRewardImage.empty())
                picture->setWndImage(last.changeRewardImage.c_str(), static_cast<unsigned>(std::max(last.pictureFrame, 0)), true);
            else if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
                buff->setWndImgGtype(picture, last.rewardKind, last.rewardType, last.rewardSubtype, last.rewardFrame, true, 0);
        }
        if (help) {
            if (!help->SetSprite.empty())
                for (int id : {kSetPicture1, kSetPicture2})
                    if (CZQBaseSpriteWnd* picture = WndAtIndex(id))
                        picture->setWndImage(help->SetSprite.c_str(), static_cast<unsigned>(std::max(help->Frame, 0)), false);
            setLabel(kZoomText1, help->ZoomText);
            setLabel(kZoomText2, help->ZoomText);
            setLabel(kMainText1, help->MainText);
            setLabel(kMainText2, help->MainText);
        }
        radio = 1;
        break;
    }
    case kTapRanking:
        setShown(kPanelRanking, true);
        // One request: its answer shows at once.
        admin()->fnGetRankForMonthlyEvent(0, 0);
        // The cycle waits 1 s before its first call, so the first picture is set here directly. If
        // the cycle is already running, both steps are skipped and the pictures keep their rhythm.
        if (!getActionByTag(kRankCycleTag)) {
            admin()->fnSetRankingRewardItem(dynamic_cast<CZQImageWnd*>(WndAtIndex(kRankOnePicture)), &m_rankCursor);
            Action* cycle = RepeatForever::create(Sequence::create(
                DelayTime::create(kRankCycle), CallFunc::create(this, callfunc_selector(&VAZMonthEventType2Wnd::fnChangeRewardItemImg))));
            cycle->setTag(kRankCycleTag);
            runAction(cycle);
        }
        // Hidden until fnGetMonthlyEventRank_XML shows it again with the rows of an answer.
        if (m_rankList)
            m_rankList->setVisible(false);
        if (m_rankRewardList) {
            // The last row has no record: it stands for every rank the table does not cover.
            const std::size_t bands = admin()->getCurrentEvent() ? admin()->rankBands().size() : 0;
            m_rankRewardList->settotalItemCount(static_cast<unsigned>(bands + 1));
            m_rankRewardList->updateScrollWnd(true, 0);
        }
        radio = 3;
        break;
    case kTapMileage:
        showMileageTab();
        radio = 4;
        break;
    default: break;
    }
    // The points button is just the way to the group's head. The numbers are 1 for points, 2 for
    // missions, 3 for ranking and 4 for mileage.
    if (auto* r = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(kTabPoints)))
        r->getHead()->SetAllCheck(radio);
}

void VAZMonthEventType2Wnd::CBMissionImgChange()
{
    // The cycle ends itself once the window is hidden or another tab is chosen. That frees the
    // tag, so the next visit to the missions can start a new cycle.
    if (!isVisible() || m_tab != kTapMissions) {
        stopActionByTag(kCycleTag);
        return;
    }
    m_totalCursor = admin()->fnMissionTotalRewardImgSetting(dynamic_cast<CZQImageWnd*>(WndAtIndex(kTotalPicture)), m_totalCursor);
}

void VAZMonthEventType2Wnd::fnChangeRewardItemImg()
{
    // Only visibility is tested here, not the tab. A touch on another tab ends this cycle through
    // stopAllActions in EventPro.
    if (!isVisible()) {
        stopActionByTag(kRankCycleTag);
        return;
    }
    admin()->fnSetRankingRewardItem(dynamic_cast<CZQImageWnd*>(WndAtIndex(kRankOnePicture)), &m_rankCursor);
}

// The mission tab's decoration turns once in 4 s, for ever, around its centre off its layout place.
void VAZMonthEventType2Wnd::turnDecoration()
{
    CZQBaseSpriteWnd* d = WndAtIndex(kDecoration);
    if (!d)
        return;
    d->setVisible(true);
    d->setOpacity(kDecorationOpacity);
    const stWndInfo* info = d->getWindInfo();
    const Size size = d->getContentSize();
    d->setAnchorPoint({0.5f, 0.5f});
    // With the anchor in the centre, half the size has to be added to the layout's corner to keep
    // the picture in place; 3 and 20 then shift it. A 200 by 100 picture laid out at (50, 400) is
    // placed at (153, 370).
    if (info)
        d->setPosition(static_cast<float>(info->PosX) + size.width / 2 + 3, static_cast<float>(info->PosY) - size.height / 2 + 20);
    d->setRotation(0);
    d->runAction(RepeatForever::create(Sequence::create(RotateTo::create(4.0f, 359), RotateTo::create(0, 0))));
}

void VAZMonthEventType2Wnd::startWaitTicks()
{
    // One tick serves all waiting rows. A second action would make their time run twice as fast,
    // so a call while one is running does nothing. After stopAllActions the tick resumes only when
    // this is called again.
    if (getActionByTag(kWaitTickTag))
        return;
    Action* tick = RepeatForever::create(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create(this, callfunc_selector(&VAZMonthEventType2Wnd::tickWaitingRows))));
    tick->setTag(kWaitTickTag);
    runAction(tick);
}

void VAZMonthEventType2Wnd::tickWaitingRows()
{
    bool waiting = false;
    // Only visible rows that are still waiting are advanced, by the same 1 second the action
    // delays. isWaiting is asked again after fnTick, so the tick stops in the very pass in which
    // the last row finishes. A hidden window counts as having no waiting row and stops it too.
    if (isVisible() && m_normalList)
        for (CZQBaseSpriteWnd* slot : m_normalList->getSlots())
            if (auto* row = dynamic_cast<VAZMonthEventType2MissionScrollItem*>(slot); row && row->isVisible() && row->isWaiting()) {
                row->fnTick(1.0f);
                waiting = waiting || row->isWaiting();
            }
    if (!waiting)
        stopActionByTag(kWaitTickTag);
}

// After the final point reward: the pictures stop; the rows stay as the claim left them.
void VAZMonthEventType2Wnd::fnStopAction()
{
    // Handed to the admin as the callback of the final picture's claim. A pulse can be cut off at
    // any size between 1.0 and 1.3, so the scale is set back by hand. The total picture, whose
    // anchor the pulse had centred, is also restored through m_totalHome.
    for (int id : {kTotalPicture, kFinalPicture})
        if (CZQBaseSpriteWnd* picture = WndAtIndex(id)) {
            picture->stopAllActions();
            picture->setScale(1.0f);
        }
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kTotalPicture))
        m_totalHome.restore(picture);
}

const MonthRankRecord* VAZMonthEventType2Wnd::rankAt(int index) const
{
    // Gives null outside the list, so callers must test the result. The pointer leads into m_ranks
    // and must not be kept across the next answer, which fills that vector anew.
    return index >= 0 && index < static_cast<int>(m_ranks.size()) ? &m_ranks[static_cast<std::size_t>(index)] : nullptr;
}

// Every answer shows at once: the type-2 tab asks only once.
void VAZMonthEventType2Wnd::fnGetMonthlyEventRank_XML(int type, const std::string& answer)
{
    monthReadRanking(answer, m_ranks, m_myRank, m_myScore);
    const UserData* me = cafereq::playerRecord();
    if (m_rankList) {
        m_rankList->setVisible(true);
        m_rankList->settotalItemCount(static_cast<unsigned>(m_ranks.size()));
        m_rankList->updateScrollWnd(true, 0);
        // Only type 1 looks for the player's own row, by cafe id. A match replaces m_myRank with
        // that row's rank and scrolls the list to it; without a match the rank read from the
        // answer stands.
        for (std::size_t i = 0; type == 1 && me && i < m_ranks.size(); ++i)
            if (m_ranks[i].cafeId == me->getCafeId()) {
                m_myRank = m_ranks[i].rank;
                m_rankList->MoveToPage(static_cast<int>(i), false, nullptr, nullptr, true);
                break;
            }
    }
    if (CZQLabelTTFWnd* l = label(kMyRank))
        l->fnResizeFontSize(m_myRank, kRankLabelWidth);
    setLabel(kMyRank, std::to_string(m_myRank));
    setLabel(kMyScore, std::to_string(m_myScore));
    setLabel(kMyLevel, std::to_string(me ? me->getLevel() : 0));
    if (me)
        setLabel(kMyName, me->getName());
    if (CZQBaseSpriteWnd* medal = WndAtIndex(kMyMedal)) {
        // Rank 2 shows frame 1; rank 0 or 4 hides the medal. The frame is changed only while it is
        // visible, so rank 0 never reaches the cast as -1.
        medal->setVisible(m_myRank >= 1 && m_myRank <= kMedals);
        if (medal->isVisible())
            medal->ChangeFrame(static_cast<unsigned>(m_myRank - 1));
    }
    // Comes last because the search above may still have changed m_myRank.
    monthFocusRankRewards(m_rankRewardList, m_myRank);
}

void VAZMonthEventType2Wnd::fnResetMileagePoint()
{
    const UserData* me = cafereq::playerRecord();
    setLabel(kMileage, std::to_string(me ? me->getEventMileage() : 0));
}

void VAZMonthEventType2Wnd::showMileageTab()
{
    setShown(kPanelMileage, true);
    if (m_mileageTabs) {
        m_mileageTabs->settotalItemCount(static_cast<unsigned>(std::max(admin()->fnMonthlyMileageShopTapCount(), 0)));
        m_mileageTabs->updateScrollWnd(true, 0);
    }
    // The first tab's goods must be set before fnMileageShopScrollReset, which takes its row count
    // from currentMileageItems.
    admin()->fnMaileageShopDataSetting(admin()->fnFineFrameNumberforIndex(0));
    fnMileageShopScrollReset();
    fnResetMileagePoint();
    // fnChangeTap has just shown the background for every tab; the mileage shop takes it away
    // again.
    setShown(kBackground, false);
}

void VAZMonthEventType2Wnd::fnMileageShopTapChoise(int index)
{
    m_mileageTab = index;
    if (!m_mileageTabs)
        return;
    int position = 0;
    // The position counts visible tabs only. fnChoise gets false for the chosen tab and true for
    // the others: index 1 among three tabs passes true, false, true.
    for (CZQBaseSpriteWnd* slot : m_mileageTabs->getSlots())
        if (auto* tab = dynamic_cast<VAZMonthEventMileageShopTap*>(slot); tab && tab->isVisible())
            tab->fnChoise(position++ != index);
}

void VAZMonthEventType2Wnd::fnMileageShopScrollReset()
{
    if (!m_mileageItems)
        return;
    m_mileageItems->settotalItemCount(static_cast<unsigned>(admin()->currentMileageItems().size()));
    m_mileageItems->updateScrollWnd(true, 0);
}

// --- touches -------------------------------------------------------------------------------------

int VAZMonthEventType2Wnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // An open popup takes the touch and only closes.
    if (CZQBaseSpriteWnd* popup = WndAtIndex(kPopup); popup && popup->isVisible()) {
        popup->setVisible(false);
        return 1;
    }
    const auto changeTab = [this](int tab) {
        if (!isVisible() || isAnimating())
            return;
        monthStopWobble(WndAtIndex(kAttention));
        // Ends the old tab's cycles so that their tags are free when fnChangeTap looks for them.
        // The wait tick ends here as well. Touches during the window's animation are ignored.
        stopAllActions();
        fnChangeTap(tab);
    };
    switch (event.index) {
    case kTabPoints: changeTab(kTapPoints); break;
    case kTabMissions: changeTab(kTapMissions); break;
    case kTabRanking: changeTab(kTapRanking); break;
    case kTabMileage: changeTab(kTapMileage); break;
    case kPopupButton: setShown(kPopup, true); break;
    case kPremium:
        shopApi().VAZInAppUINew.fnShowInApp(true, kPremiumPackageTab, false);
        setShow_MonthlyEventType2(false, kTapMissions);
        break;
    case kFinalPicture: {
        const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
        // The last reward can be claimed only when its points are reached and all the others have
        // been received. With 10 rewards, 9 received passes, as 9 + 1 is 10; once the tenth is
        // taken, 10 + 1 no longer matches and a further touch does nothing.
        if (e && !e->pointRewards.empty() && admin()->getPoints() >= e->pointRewards.back()->threshold &&
            admin()->getReceived() + 1 == e->pointRewards.size())
            admin()->fnRewardCafeMonthlyPevent(this, callfunc_selector(&VAZMonthEventType2Wnd::fnStopAction));
        break;
    }
    case kRankRefresh: admin()->fnGetRankForMonthlyEvent(0, 0); break;
    // Sends the rank known from the latest answer, while a refresh sends 0 for both values.
    case kRankAroundMe: admin()->fnGetRankForMonthlyEvent(1, m_myRank); break;
    case kRankHelp:
        if (VAZMonthlyEventMissionHelp* tip = VAZMonthlyEventMissionHelp::shared())
            tip->setMonthlyEventRankHelpShow(true);
        break;
    case kClose:
    case kClose2: setShow_MonthlyEventType2(false, kTapMissions); break;
    case kHelp:
        if (VAZMonthEventHelpWnd* help = VAZMonthEventHelpWnd::shared())
            help->setShow(true);
        break;
    default: break;
    }
    return 1;
}
