// The HUD's 0.5 s tick: banners, badges and countdowns polled from other managers, and the gold
// and ribbon roll-up toward the server's values.
#include "hud/CZQHudInfoLayer.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "net/CZQTimer.h"
#include "net/ServerTime.h"
#include "pets/CSNGPetCollectionMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// A roll-up that has run this long shows the final values at once.
constexpr float kRollSnapSeconds = 1.5f;
// Differences up to these step by 1 and 2 a tick; larger ones by a 120th of the first difference.
constexpr int64_t kStepOneUpTo = 240;
constexpr int64_t kStepTwoUpTo = 360;
constexpr int64_t kStepDivisor = 120;
// Currency icon pulses: 8 for gold, 4 for ribbons; the falling number's effect kinds.
constexpr unsigned kGoldPulses = 8;
constexpr unsigned kCashPulses = 4;
constexpr int kGoldEffectKind = 0;
constexpr int kCashEffectKind = 8;
constexpr float kPulseSeconds = 0.1f;
constexpr float kPulseScale = 1.1f;
constexpr float kNumberDownSeconds = 0.3f;
// Cafe-event types whose icon counts down to the event record's end.
constexpr int kTimedEventTypes[] = {2, 10, 11, 12};
// The pet-matching bonus shows above 1 and from level 10.
constexpr int kPetMatchingLevel = 9;
// The monthly event shows from level 7; the landmark buff index a lapsed buff falls back to.
constexpr int kMonthlyLevel = 6;
constexpr int kBuffFallbackLevel = 12;
constexpr float kInspectPulseGrow = 0.2f;
constexpr float kInspectPulseTime = 0.5f;
// A countdown text is formed in a buffer of this size.
constexpr std::size_t kTextBuffer = 128;

int clampedInt(int64_t value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

uint32_t clampedUnsigned(int64_t value)
{
    return value < 0 ? 0u : value > static_cast<int64_t>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(value);
}

bool isFarsi() { return appApi().CZQGameLayer.getLanguage() == "Language_fa"; }

bool shown(CZQBaseSpriteWnd* w) { return w && w->isVisible(); }

// A visibility that changes only when it has to.
void show(CZQBaseSpriteWnd* w, bool on)
{
    if (w && w->isVisible() != on)
        w->setVisible(on);
}

} // namespace

// --- countdown texts -------------------------------------------------------------------------

std::string CZQHudInfoLayer::countdownText(int64_t seconds, const CountdownTexts& texts)
{
    if (seconds < 0)
        seconds = 0;
    const int days = clampedInt(seconds / 86400);
    const int hours = static_cast<int>((seconds % 86400) / 3600);
    const int minutes = static_cast<int>((seconds % 3600) / 60);
    const int secs = static_cast<int>(seconds % 60);
    int id = texts.second;
    int first = secs;
    int second = 0;
    bool pair = true;
    if (days > 0) {
        id = texts.day;
        first = days;
        second = hours;
    } else if (hours > 0) {
        id = texts.hour;
        first = hours;
        second = minutes;
    } else if (minutes > 0) {
        id = texts.minute;
        first = minutes;
        second = secs;
    } else {
        pair = false;
    }
    const std::string fmt = text(id);
    std::optional<std::string> out;
    if (!pair)
        out = formatChecked(fmt, kTextBuffer, "hud countdown", first);
    else if (isFarsi())
        out = formatChecked(fmt, kTextBuffer, "hud countdown", second, first);
    else
        out = formatChecked(fmt, kTextBuffer, "hud countdown", first, second);
    return out.value_or(std::string());
}

// --- roll-up ---------------------------------------------------------------------------------

int64_t CZQHudInfoLayer::rollStep(int64_t difference, int64_t taken)
{
    const int64_t d = std::llabs(difference);
    if (d == 0)
        return 0;
    int64_t step = 1;
    if (d > kStepTwoUpTo)
        step = std::llabs(taken) / kStepDivisor;
    else if (d > kStepOneUpTo)
        step = 2;
    // A step never passes the value it rolls toward, and always moves.
    return std::clamp<int64_t>(step, 1, d);
}

bool CZQHudInfoLayer::tickRollUp(float dt)
{
    if (!m_bAction)
        return true;
    UserData* record = playerRecord();
    if (!record)
        return true;
    m_fDelayTime += dt;
    if (m_fDelayTime > kRollSnapSeconds) {
        m_bAction = false;
        m_fDelayTime = 0;
        m_DiffrentAcount = 0;
        m_DiffrentAcountCash = 0;
        record->setGold(record->getRealGold());
        record->setCash(record->getRealCash());
        if (m_LabelGold)
            m_LabelGold->setInt(clampedInt(record->getGold()));
        if (m_LabelCash)
            m_LabelCash->setInt(clampedInt(record->getCash()));
        return false;
    }
    tradeApi().CSNGSellStandWnd.setGoldAndDiaUpDataAction();

    const int64_t dG = int64_t{record->getRealGold()} - int64_t{record->getGold()};
    const int64_t dC = int64_t{record->getRealCash()} - int64_t{record->getCash()};
    if (m_DiffrentAcount == 0 && dG != 0) {
        m_DiffrentAcount = clampedInt(dG);
        ScaleAction(1, clampedInt(dG));
    }
    if (m_DiffrentAcountCash == 0 && dC != 0) {
        m_DiffrentAcountCash = clampedInt(dC);
        ScaleAction(2, clampedInt(dC));
    }
    m_DiffrentAcount = clampedInt(std::llabs(int64_t{m_DiffrentAcount}));
    m_DiffrentAcountCash = clampedInt(std::llabs(int64_t{m_DiffrentAcountCash}));

    const int64_t stepGold = rollStep(dG, m_DiffrentAcount);
    const int64_t stepCash = rollStep(dC, m_DiffrentAcountCash);
    record->setGold(clampedUnsigned(int64_t{record->getGold()} + (dG > 0 ? stepGold : -stepGold)));
    record->setCash(clampedUnsigned(int64_t{record->getCash()} + (dC > 0 ? stepCash : -stepCash)));
    if (m_LabelGold)
        m_LabelGold->setInt(clampedInt(record->getGold()));
    if (m_LabelCash)
        m_LabelCash->setInt(clampedInt(record->getCash()));

    if (dG == 0 && dC == 0) {
        m_bAction = false;
        m_fDelayTime = 0;
        m_DiffrentAcount = 0;
        m_DiffrentAcountCash = 0;
        record->setRealGold(record->getGold());
        record->setRealCash(record->getCash());
    }
    return true;
}

void CZQHudInfoLayer::ScaleAction(int kind, int diff)
{
    if (kind != 1 && kind != 2)
        return;
    CZQBaseSpriteWnd* icon = WndAtIndex(kind == 1 ? kGoldIcon : kCashIcon);
    if (icon) {
        if (icon->getAnchorPoint() == engine::Point(0, 1)) {
            const engine::Size size = icon->getContentSize();
            icon->setAnchorPoint({0.5f, 0.5f});
            icon->setPosition(icon->getPositionX() + size.width / 2, icon->getPositionY() - size.height / 2);
        }
        using namespace engine;
        icon->runAction(Sequence::create(
            Repeat::create(Sequence::create(ScaleTo::create(kPulseSeconds, kPulseScale),
                                            ScaleTo::create(kPulseSeconds, 1.0f)),
                           kind == 1 ? kGoldPulses : kCashPulses),
            CallFuncND::create(this, callfuncND_selector(&CZQHudInfoLayer::EndAction), nullptr)));
    }
    CZQEffectAction::GetInstance()->SetEffect_Number_Down_Action(
        {0, 0}, kind == 1 ? kGoldEffectKind : kCashEffectKind, kNumberDownSeconds, diff);
}

void CZQHudInfoLayer::EndAction(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    for (int index : {int{kGoldIcon}, int{kCashIcon}}) {
        CZQBaseSpriteWnd* icon = WndAtIndex(index);
        if (!icon || !icon->getWindInfo())
            continue;
        icon->setAnchorPoint({0, 1});
        icon->setPosition(icon->getWindInfo()->PosX, icon->getWindInfo()->PosY);
    }
}

// --- the tick --------------------------------------------------------------------------------

void CZQHudInfoLayer::tick(float dt)
{
    const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
    fnEventPetGachaSale();
    tickInspect(friendMap);
    tickCollectionBanner(friendMap);
    if (!tickRollUp(dt))
        return;
    tickEventIcon(friendMap);
    tickHealth();
    tickDailyMission();
    tickLandmarkBuff(friendMap);
    setShown(kBuffEndMark, !friendMap && ZQBuffData::getShareGameBuffData()->fnBuffEndTimeCheck() != nullptr);
    if (!friendMap && !appApi().CZQGameLayer.getbFriendLoding())
        tickPackages(friendMap);
    tickMonthly(friendMap);
    tickMapButtons(friendMap);
    setShown(kDailyDot, !appApi().CZQGameLayer.getDailyMissionUpdate());
    tickTimeSale();
    tickInAppBonus();
}

void CZQHudInfoLayer::tickInspect(bool friendMap)
{
    CZQBaseSpriteWnd* button = WndAtIndex(kInspect);
    if (friendMap) {
        m_nInspectState = false;
        CZQWndControler::Action_ScaleBtn(button, false, kInspectPulseTime, kInspectPulseGrow);
        return;
    }
    CSNGAvataWnd* avatar = CSNGAvataWnd::shared();
    const bool inspect = avatar && avatar->fnAllCheckInspect();
    if (inspect)
        show(button, true);
    if (inspect != m_nInspectState) {
        CZQWndControler::Action_ScaleBtn(button, inspect, kInspectPulseTime, kInspectPulseGrow);
        m_nInspectState = inspect;
    }
}

void CZQHudInfoLayer::tickCollectionBanner(bool friendMap)
{
    if (friendMap)
        return;
    if (CSNGPetCollectionMgr* book = CSNGPetCollectionMgr::getShareLocalizaion())
        book->fnMainHUDBannerShow(WndAtIndex(kCollectionImg1), WndAtIndex(kCollectionImg2),
                                  label(kCollectionLabel1), label(kCollectionLabel2), label(kCollectionLabel3));
}

void CZQHudInfoLayer::petMatchingIcon(bool friendMap)
{
    auto& events = eventsApi().CSNGEventMgr;
    UserData* record = playerRecord();
    const int level = record ? record->getLevel() : 0;
    if (events.fnPetMatchingEventCheck() > 1.0f && level > kPetMatchingLevel && !friendMap) {
        const long left = events.fnPetMatchingEventTimer();
        if (left > 0)
            setLabelText(WndAtIndex(kEventTime), countdownText(left, kCountdownEvent));
        show(m_EventImage, true);
        return;
    }
    show(m_EventImage, false);
}

void CZQHudInfoLayer::tickEventIcon(bool friendMap)
{
    if (!m_EventImage)
        return;
    auto& events = eventsApi().CSNGEventMgr;
    if (events.getisEventCheck() && !friendMap) {
        const std::optional<CafeEventRecord> current = events.getCurrentEvent();
        const bool timed = current && std::find(std::begin(kTimedEventTypes), std::end(kTimedEventTypes),
                                                current->type) != std::end(kTimedEventTypes);
        if (timed) {
            const int64_t left = server_time::remaining(server_time::serverNow(), current->end);
            if (left <= 0) {
                show(m_EventImage, false);
            } else {
                setLabelText(WndAtIndex(kEventTime), countdownText(left, kCountdownEvent));
                show(m_EventImage, true);
            }
            return;
        }
        petMatchingIcon(friendMap);
        return;
    }
    if (m_EventImage->isVisible())
        petMatchingIcon(friendMap);
}

void CZQHudInfoLayer::tickHealth()
{
    if (!m_AvataHPText || !m_AvataHPProgress)
        return;
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    UserData* record = user ? user->getUserData() : nullptr;
    if (!record)
        return;
    const int hp = record->getUserHp();
    const int max = user->getUserHpMax();
    // Before the avatar exists the maximum is 0: an empty bar, not a division by it.
    m_AvataHPProgress->setProgressPercent(max > 0 ? static_cast<float>(hp) / static_cast<float>(max) * 100.0f : 0.0f);
    const std::string text = engine::formatString("%d", hp);
    m_AvataHPText->setString(text.c_str());
    if (m_AvataHPText2)
        m_AvataHPText2->setString(text.c_str());
}

void CZQHudInfoLayer::tickDailyMission()
{
    const std::optional<DailyMissionTotal> total = questsApi().VAZDailyMissionWnd.getTotalDailyMission();
    if (!total) {
        show(m_MissionProgress, false);
        show(m_MissionCountLB, false);
        show(m_MissionCountLB2, false);
        show(m_MissionCompleteImg, false);
        return;
    }
    if (m_MissionProgress) {
        show(m_MissionProgress, true);
        m_MissionProgress->setProgress(static_cast<float>(total->count), static_cast<float>(total->target));
    }
    const std::string text = engine::formatString("%d/%d", total->count, total->target);
    for (CZQLabelTTFWnd* label : {m_MissionCountLB, m_MissionCountLB2}) {
        if (!label)
            continue;
        show(label, true);
        label->setString(text.c_str());
    }
    if (m_MissionCompleteImg) {
        const bool reached = total->count >= total->target && !total->rewardTaken;
        show(m_MissionCompleteImg, reached);
        if (CZQBaseSprite* sprite = m_MissionCompleteImg->getWndSprite()) {
            if (reached)
                sprite->StartAnimation();
            else
                sprite->StopAnimation();
        }
    }
}

void CZQHudInfoLayer::tickLandmarkBuff(bool friendMap)
{
    CZQBaseSpriteWnd* pendant = WndAtIndex(kPendant);
    UserData* record = playerRecord();
    if (!pendant || !record)
        return;
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    bool none = false;
    if (!buffs->fnCheckBuffDoItNow(record->getLMI(), record->getLMET())) {
        record->setLMI(record->getLevel() <= kBuffFallbackLevel ? 1 : 0);
        none = true;
    }
    tagBUFFITEMDATA* buff = none ? nullptr : buffs->fnGetBuffData_At_Index(record->getLMI());
    pendant->ChangeFrame(buff ? buff->frame : 0);
    if (buff)
        fnLandMarkBuffShopAction(false);
    const bool panel = !friendMap && buff;
    setShown(kBuffPanel, panel);
    setShown(kBuffEndText, panel);
    if (panel)
        setLabelText(WndAtIndex(kBuffEndText), buffs->fnGetEndConditionText(buff, 0, true, true));
}

void CZQHudInfoLayer::tickPackages(bool friendMap)
{
    (void)friendMap;
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    CZQBaseSpriteWnd* package = WndAtIndex(kPackage);
    CZQBaseSpriteWnd* onePlusOne = WndAtIndex(kOnePlusOne);
    // The layout may lack either control: each is checked like every other look-up.
    if (buffs->fnPetPackageCheck()) {
        show(package, false);
        show(onePlusOne, false);
        CZQBaseSpriteWnd* time = WndAtIndex(kPetPackageTime);
        setLabelText(time, countdownText(buffs->fnPetPackageTimer(), kCountdownEvent));
        show(time, true);
        return;
    }
    if (const long left = buffs->fnOnePlusOneCheckTime(); left > 0) {
        const bool saleHidden = !shown(WndAtIndex(kTimeSale));
        if (onePlusOne && !onePlusOne->isVisible() && saleHidden)
            onePlusOne->setVisible(true);
        if (package && package->isVisible() && saleHidden)
            package->setVisible(false);
        const std::string countdown = countdownText(left, kCountdownOnePlusOne);
        const std::string head = text(kTextOnePlusOne);
        setLabelText(WndAtIndex(kOnePlusOneTime), isFarsi() ? countdown + " " + head : head + " " + countdown);
    } else {
        show(onePlusOne, false);
        if (package) {
            if (const long offer = buffs->fnShortTime(); offer > 0) {
                for (int index : {int{kPackage}, int{kPackageEffect}, int{kShortOfferFrame}, int{kShortOfferTime}})
                    show(WndAtIndex(index), true);
                setLabelText(WndAtIndex(kShortOfferTime), countdownText(offer, kCountdownEvent));
            } else {
                for (int index : {int{kPackageEffect}, int{kShortOfferFrame}, int{kShortOfferTime}})
                    show(WndAtIndex(index), false);
            }
        }
    }
    if (shown(onePlusOne))
        show(m_PetGachaSale, false);
}

void CZQHudInfoLayer::tickMonthly(bool friendMap)
{
    CZQBaseSpriteWnd* button = WndAtIndex(kMonthly);
    UserData* record = playerRecord();
    if (!record || record->getLevel() <= kMonthlyLevel || friendMap) {
        show(button, false);
        return;
    }
    auto& monthly = eventsApi().CZQMonthEventAdmin;
    if (monthly.fnCurrentEventaggregationTime() <= 0) {
        show(button, false);
        return;
    }
    const long left = monthly.fnCurrentEventTimer();
    const std::string shownText = left > 0 ? countdownText(left, kCountdownMonthly) : text(kTextAggregation);
    show(button, true);
    setLabelText(WndAtIndex(kMonthlyTime), shownText);
    monthly.fnEventTimtUpdata(monthly.getCurrentEventType(), shownText);
}

void CZQHudInfoLayer::tickMapButtons(bool friendMap)
{
    CZQBaseSpriteWnd* mapMode = WndAtIndex(kMapMode);
    CZQBaseSpriteWnd* miniMap = WndAtIndex(kMiniMap);
    if (friendMap) {
        show(mapMode, false);
        show(miniMap, false);
        return;
    }
    const bool tutorial = questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) > 0;
    show(mapMode, !tutorial);
    show(miniMap, !tutorial);
    if (tutorial)
        show(WndAtIndex(kMonthly), false);
}

void CZQHudInfoLayer::tickTimeSale()
{
    CZQBaseSpriteWnd* banner = WndAtIndex(kTimeSale);
    if (!shown(banner))
        return;
    CZQTimer* clock = CZQTimer::getShareLocalizaion();
    const std::optional<TimeSaleInfo>& sale = clock->getCurrentSale();
    const int64_t end = int64_t{clock->getSaleStart()} + (sale ? int64_t{sale->time} : 0);
    const int64_t left = std::max<int64_t>(0, end - int64_t{server_time::serverNow()});
    setLabelText(WndAtIndex(kTimeSaleTime), countdownText(left, kCountdownSale));
}

void CZQHudInfoLayer::tickInAppBonus()
{
    CZQBaseSpriteWnd* banner = WndAtIndex(kInAppBonus);
    if (!shown(banner))
        return;
    const int64_t left = server_time::remaining(server_time::serverNow(), shopApi().CSNGInAppBonusWnd.getEndTime());
    if (left < 0) {
        banner->setVisible(false);
        return;
    }
    setLabelText(WndAtIndex(kInAppBonusTime), countdownText(left, kCountdownSale));
}
