#include "events/VAZMonthEventType2Wnd.h"

#include <algorithm>

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/XmlAttr.h"
#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "events/CZQMonthEventAdmin.h"
#include "events/VAZMonthEventHelpWnd.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/AnswerDocument.h"
#include "net/SettingsKeys.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "shop/ShopApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

using namespace engine;

namespace {

constexpr int kTextTotal = 48;
constexpr int kSlots = 3;
// The point panel: four rewards, slot 0 to 3.
constexpr int kPanelRewards = 4;
constexpr int kPanelFrame[kPanelRewards] = {10, 9, 8, 7};
constexpr int kPanelMark[kPanelRewards] = {27, 28, 29, 30};
constexpr int kPanelIcon[kPanelRewards] = {14, 13, 12, 11};
constexpr int kPanelNeededA[kPanelRewards] = {26, 24, 22, 20};
constexpr int kPanelNeededB[kPanelRewards] = {25, 23, 21, 19};
constexpr int kPanelAmount[kPanelRewards] = {18, 17, 16, 15};
constexpr int kPanelBar = 2;
constexpr int kPremiumPackageTab = 4;
constexpr int kWaitTickTag = 0x5431;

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
    if (kind == WND_KIND_SCROLLITEM)
        w = index == kNormalRow ? new VAZMonthEventType2MissionScrollItem() : makeControl(WND_KIND_BASE);
    else
        w = makeControl(kind);
    if (!w)
        return nullptr;
    w->setWindType(static_cast<uint8_t>(kind));
    if (kind == WND_KIND_SCROLL_OPT) {
        auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        if (index == kNormalList)
            m_normalList = list;
        else if (index == kSpecialList)
            m_specialList = list;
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
        stopAllActions();
        setVisible(false);
        return;
    }
    setVisible(true);
    const tagMONTHEVENTDATA* event = admin()->getCurrentEvent();
    if (event && readSetting(settings_keys::kMonthlyEvent) != static_cast<int>(event->start)) {
        if (VAZMonthEventHelpWnd* help = VAZMonthEventHelpWnd::shared())
            help->setShow(true);
        writeSetting(settings_keys::kMonthlyEvent, static_cast<int>(event->start));
        // Always the three slots' hands.
        for (int i = 0; i < kSlots; ++i)
            writeSetting(settings_keys::MissionHand(i), false);
    }
    if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
        hud->fnCompleteMonthlyMission(false);
    if (admin()->fnCurrentEventaggregationTime() < 1) {
        for (int id : {kTabPoints, kTabMissions, kTabRanking})
            setShown(id, false);
        fnChangeTap(kTapMileage);
    } else {
        for (int id : {kTabPoints, kTabMissions, kTabRanking})
            setShown(id, true);
        const int waiting = admin()->fnUIOpen();
        fnChangeTap(waiting == 1 ? kTapMissions : waiting == 2 ? kTapPoints : tab);
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void VAZMonthEventType2Wnd::fnEventTimtUpdata(const std::string& text) { setLabel(kTimeLeft, text); }

void VAZMonthEventType2Wnd::fnSettingBanner()
{
    loadLayout();
    if (const tagMONTHEVENTHELPDATA* help = presentation()) {
        setLabel(kTitleText1, help->title_text);
        setLabel(kTitleText2, help->title_text);
        setLabel(kTitle1, help->title);
        setLabel(kTitle2, help->title);
    }
}

// --- tabs ----------------------------------------------------------------------------------------

void VAZMonthEventType2Wnd::fnChangeTap(int tab)
{
    loadLayout();
    m_tab = tab;
    const tagMONTHEVENTHELPDATA* help = presentation();
    if (CZQBaseSpriteWnd* bg = WndAtIndex(kBackground); bg && help && !help->UIBG.empty())
        bg->setWndImage(help->UIBG.c_str(), 0, false);
    setShown(kBackground, true);
    setShown(kDecoration, false);
    for (int panel : {kPanelMissions, kPanelPoints, kPanelRanking, kPanelMileage})
        setShown(panel, false);
    int radio = 0;
    switch (tab) {
    case kTapMissions: {
        setShown(kPanelMissions, true);
        setShown(kDecoration, true);
        if (m_normalList) {
            m_normalList->settotalItemCount(kSlots);
            m_normalList->updateScrollWnd(true, 0);
        }
        if (m_specialList) {
            m_specialList->settotalItemCount(static_cast<unsigned>(std::max(admin()->fnShowMissionCount(), 0)));
            m_specialList->updateScrollWnd(true, 0);
        }
        if (const tagMONTHEVENTMISSION* total = admin()->getTotalMission()) {
            if (auto* bar = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kTotalProgress)))
                bar->setProgress(static_cast<float>(total->current), static_cast<float>(total->goal));
            setLabel(kTotalText, formatChecked(text(kTextTotal), 64, "text 48", total->current, total->goal).value_or(""));
            setShown(kTotalMark, total->current >= total->goal && !total->rewarded);
        }
        radio = 2;
        break;
    }
    case kTapPoints: {
        setShown(kPanelPoints, true);
        setLabel(kPoints, std::to_string(admin()->getPoints()));
        CZQBaseSpriteWnd* panel = WndAtIndex(kPointPanel);
        const tagMONTHEVENTDATA* e = admin()->getCurrentEvent();
        if (panel && e) {
            const int received = static_cast<int>(admin()->getReceived());
            for (int s = 0; s < kPanelRewards; ++s) {
                const bool has = s < static_cast<int>(e->pointRewards.size());
                panel->setShown(kPanelFrame[s], has);
                if (!has)
                    continue;
                const tagMONTHEVENTPOINTREWARDDATA& r = *e->pointRewards[static_cast<std::size_t>(s)];
                if (auto* icon = dynamic_cast<CZQImageWnd*>(panel->WndAtIndex(kPanelIcon[s])))
                    if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
                        buff->setWndImgGtype(icon, r.rewardKind, r.rewardType, r.rewardSubtype, r.rewardFrame, true, 0);
                panel->setShown(kPanelMark[s], s < received);
                panel->setLabel(kPanelNeededA[s], std::to_string(r.threshold));
                panel->setLabel(kPanelNeededB[s], std::to_string(r.threshold));
                panel->setLabel(kPanelAmount[s], formatChecked("X %d", 32, "point amount", r.count).value_or(""));
            }
            // Fewer than four rewards leave the bar as it is.
            if (e->pointRewards.size() >= kPanelRewards)
                if (auto* bar = dynamic_cast<CZQProgressWnd*>(panel->WndAtIndex(kPanelBar))) {
                    int thresholds[kPanelRewards];
                    for (int s = 0; s < kPanelRewards; ++s)
                        thresholds[s] = e->pointRewards[static_cast<std::size_t>(s)]->threshold;
                    bar->setProgressPercent(monthPointBarPercent(thresholds, admin()->getPoints()));
                }
        }
        if (help) {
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
        admin()->fnGetRankForMonthlyEvent(0, 0);
        radio = 3;
        break;
    case kTapMileage:
        setShown(kPanelMileage, true);
        fnResetMileagePoint();
        setShown(kBackground, false);
        radio = 4;
        break;
    default: break;
    }
    if (auto* r = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(kTabPoints)))
        r->getHead()->SetAllCheck(radio);
}

void VAZMonthEventType2Wnd::startWaitTicks()
{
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
    if (isVisible() && m_normalList)
        for (CZQBaseSpriteWnd* slot : m_normalList->getSlots())
            if (auto* row = dynamic_cast<VAZMonthEventType2MissionScrollItem*>(slot); row && row->isVisible() && row->isWaiting()) {
                row->fnTick(1.0f);
                waiting = waiting || row->isWaiting();
            }
    if (!waiting)
        stopActionByTag(kWaitTickTag);
}

void VAZMonthEventType2Wnd::fnStopAction()
{
    if (m_tab == kTapPoints)
        fnChangeTap(kTapPoints);
}

// Every answer shows at once: the type-2 tab asks only once.
void VAZMonthEventType2Wnd::fnGetMonthlyEventRank_XML(int, const std::string& answer)
{
    AnswerDocument doc;
    AnswerDocument::Node* root = doc.parseFromFirstTag(answer) ? doc.top() : nullptr;
    AnswerDocument::Node* ranks = root ? root->first_node("RANKS") : nullptr;
    if (!ranks)
        return;
    const int score = attributeAs<int>(ranks, "MS");
    const int rank = score == 0 ? 0 : attributeAs<int>(ranks, "MR");
    setLabel(kMyRank, std::to_string(rank));
    setLabel(kMyScore, std::to_string(score));
    if (CZQBaseSpriteWnd* medal = WndAtIndex(kMyMedal)) {
        medal->setVisible(rank >= 1 && rank <= 3);
        if (medal->isVisible())
            medal->ChangeFrame(static_cast<unsigned>(rank - 1));
    }
}

void VAZMonthEventType2Wnd::fnResetMileagePoint()
{
    const UserData* me = cafereq::playerRecord();
    setLabel(kMileage, std::to_string(me ? me->getEventMileage() : 0));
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
    switch (event.index) {
    case kTabPoints: fnChangeTap(kTapPoints); break;
    case kTabMissions: fnChangeTap(kTapMissions); break;
    case kTabRanking: fnChangeTap(kTapRanking); break;
    case kTabMileage: fnChangeTap(kTapMileage); break;
    case kPopupButton: setShown(kPopup, true); break;
    case kPremium:
        shopApi().VAZInAppUINew.fnShowInApp(true, kPremiumPackageTab, false);
        setShow_MonthlyEventType2(false, kTapMissions);
        break;
    case kClose: setShow_MonthlyEventType2(false, kTapMissions); break;
    case kHelp:
        if (VAZMonthEventHelpWnd* help = VAZMonthEventHelpWnd::shared())
            help->setShow(true);
        break;
    default: break;
    }
    return 1;
}
