#include "trade/CSNGMarket_Delivery.h"

#include <algorithm>
#include <cstdio>

#include "app/AppApi.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "data/PlayEffect.h"
#include "outside/OutsideApi.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGRareItemDrop.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/CDeliveryItemsWnd.h"
#include "trade/CDelivery_SlotBtn.h"
#include "trade/CSNGMarket_OrderWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "ui/WndSlot.h"

namespace {

constexpr int kFridge = CSNGStorageMgr::kMaterial;
// Players up to this level keep the arrived goods listed until the server's answer.
constexpr int kYoungPlayerLevel = 4;
constexpr int kReportQuest = 6;
constexpr int kDemandClosed = 6;
constexpr float kFullTurn = 180.0f;

CSNGStorageMgr* storage() { return CSNGStorageMgr::getStorageMgr(); }

} // namespace

CSNGMarket_Delivery::CSNGMarket_Delivery() = default;
CSNGMarket_Delivery::~CSNGMarket_Delivery() = default;

CSNGMarket_Delivery* CSNGMarket_Delivery::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGMarket_Delivery>(WndSlot::Market_Delivery) : nullptr;
}

int CSNGMarket_Delivery::energyCost() { return CSNGDeliveryMgr::fnMoveHpPerGood(); }

bool CSNGMarket_Delivery::hasEnergy()
{
    const UserData* r = playersvc::record();
    return r && r->getUserHp() >= energyCost();
}

int CSNGMarket_Delivery::stored() { return storage()->getStorageCount(kFridge); }
int CSNGMarket_Delivery::capacity() { return storage()->getStorageMaxCount(kFridge); }
int CSNGMarket_Delivery::freeCapacity() { return std::max(0, capacity() - stored()); }

// --- layout ---

CZQBaseSpriteWnd* CSNGMarket_Delivery::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_SCROLLITEM) {
        CZQBaseSpriteWnd* row = index == kRow ? new CDeliveryItemsWnd() : new CZQBaseSpriteWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
    if (kind == WND_KIND_SCROLL_OPT && index == kList)
        m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
    return w;
}

bool CSNGMarket_Delivery::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    if (CZQBaseSpriteWnd* needle = WndAtIndex(kNeedle)) {
        // Turned about its centre, where the layout put it.
        const engine::Size size = needle->getContentSize();
        const engine::Point anchor = needle->getAnchorPoint();
        needle->setAnchorPoint({0.5f, 0.5f});
        needle->setPosition(needle->getPositionX() + (0.5f - anchor.x) * size.width,
                            needle->getPositionY() + (0.5f - anchor.y) * size.height);
    }
    return true;
}

CDeliveryItemsWnd* CSNGMarket_Delivery::rowOf(int row) const
{
    if (!m_list)
        return nullptr;
    for (CZQBaseSpriteWnd* slot : m_list->getSlots())
        if (auto* r = dynamic_cast<CDeliveryItemsWnd*>(slot); r && r->getCurrentIndex() == row && r->isVisible())
            return r;
    return nullptr;
}

// --- opening ---

void CSNGMarket_Delivery::setShow(bool show)
{
    if (!getPreLoad() && !isVisible()) {
        setVisible(true);
        setVisible(false);
    }
    if (!show) {
        const bool wasVisible = isVisible();
        setVisible(false);
        m_takingAll = false;
        unschedule(engine::schedule_selector(&CSNGMarket_Delivery::tick_AllDrop));
        unschedule(engine::schedule_selector(&CSNGMarket_Delivery::tick_UpgradeAni));
        m_growRate = 0;
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->setTouchEnabled(true);
        if (wasVisible && !playersvc::isLoging())
            questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandClosed);
        return;
    }
    setShown(kTutorial, playersvc::tutorialQuestIndex(0) > 0);
    m_dropList.clear();
    // A report still waiting keeps the window shut: its goods are not settled yet.
    if (getActionByTag(kReportTag))
        return;
    playEffect(kSound);
    setVisible(true);
    upData_DeliveryWnd();
    CSNGDeliveryMgr* trucks = CSNGDeliveryMgr::getDeleiveryMgr();
    trucks->updateBoxObj();
    updataGage(0);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void CSNGMarket_Delivery::upData_DeliveryWnd()
{
    m_entries.clear();
    for (Complet_DeliveryInfo* arrived : CSNGDeliveryMgr::getDeleiveryMgr()->getCompletList())
        if (arrived->getItem() && arrived->getItem()->getInven() == kFridge && arrived->getCount() > 0)
            m_entries.push_back({.product = arrived->getItem(), .count = arrived->getCount()});
    if (!m_list)
        return;
    m_list->setVisible(!m_entries.empty());
    const int rows = static_cast<int>((m_entries.size() + CDeliveryItemsWnd::kPerRow - 1) / CDeliveryItemsWnd::kPerRow);
    m_list->settotalItemCount(static_cast<unsigned>(rows));
    m_list->updateScrollWnd(false, 0);
}

void CSNGMarket_Delivery::setNeedle(float shownStored, float shownCapacity)
{
    // A storage without capacity has no room: the needle stands at full.
    const float turn = shownCapacity > 0 ? std::min(kFullTurn, shownStored / shownCapacity * kFullTurn) : kFullTurn;
    m_needleAngle = turn;
    if (CZQBaseSpriteWnd* needle = WndAtIndex(kNeedle))
        needle->setRotation(turn);
}

void CSNGMarket_Delivery::updataGage(int pending)
{
    const int shown = stored() + pending;
    const int cap = capacity();
    char line[32];
    std::snprintf(line, sizeof line, "%d/%d", shown, cap);
    setLabel(kStorageCount, line);
    setLabel(kStorageCount2, line);
    setNeedle(static_cast<float>(shown), static_cast<float>(cap));
    m_shownCapacity = static_cast<float>(cap);
    m_growRate = 0;
    const UserData* r = playersvc::record();
    const int owned = r ? r->getMaxTruckCount() : 0;
    const int inUse = owned - CSNGDeliveryMgr::getDeleiveryMgr()->getUseTruck();
    if (const auto trucks = formatChecked(text(kTextTruckCount), 128, "arrival truck count", inUse, owned))
        setLabel(kTrucks, *trucks);
}

void CSNGMarket_Delivery::updataGage_Expend()
{
    if (!isVisible())
        return;
    const int cap = capacity();
    CZQBaseSpriteWnd* picture = WndAtIndex(kStorageImage);
    if (static_cast<float>(cap) <= m_shownCapacity) {
        char line[32];
        std::snprintf(line, sizeof line, "%d/%d", stored(), cap);
        setLabel(kStorageCount, line);
        setLabel(kStorageCount2, line);
        setNeedle(static_cast<float>(stored()), static_cast<float>(cap));
        m_growRate = 0;
        unschedule(engine::schedule_selector(&CSNGMarket_Delivery::tick_UpgradeAni));
        if (picture) {
            picture->stopAllActions();
            picture->setScale(1.0f);
        }
        return;
    }
    if (m_growRate <= 0) {
        m_growRate = (static_cast<float>(cap) - m_shownCapacity) / kGrowTime;
        schedule(engine::schedule_selector(&CSNGMarket_Delivery::tick_UpgradeAni));
        if (picture) {
            using namespace engine;
            picture->runAction(RepeatForever::create(Sequence::create(
                ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1.0f), DelayTime::create(0.3f))));
        }
    }
    char line[32];
    std::snprintf(line, sizeof line, "%d/%d", stored(), static_cast<int>(m_shownCapacity));
    setLabel(kStorageCount, line);
    setLabel(kStorageCount2, line);
    setNeedle(static_cast<float>(stored()), m_shownCapacity);
}

void CSNGMarket_Delivery::tick_UpgradeAni(float dt)
{
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGMarket_Delivery::tick_UpgradeAni));
        updataGage(0);
        if (CZQBaseSpriteWnd* picture = WndAtIndex(kStorageImage)) {
            picture->stopAllActions();
            picture->setScale(1.0f);
        }
        return;
    }
    m_shownCapacity += dt * m_growRate;
    updataGage_Expend();
}

void CSNGMarket_Delivery::openExpansion(bool withCallback)
{
    // The callback counts a grown capacity up on the gauge when the popup closes.
    outsideApi().CSNGPopUp_Extend.setShow_Lake(
        kFridge, this, withCallback ? engine::callfunc_selector(&CSNGMarket_Delivery::updataGage_Expend) : nullptr,
        true);
}

// --- recording and the report ---

void CSNGMarket_Delivery::setDropObj(ObjData* product, int n)
{
    stopActionByTag(kReportTag);
    auto it = std::find_if(m_dropList.begin(), m_dropList.end(), [&](const auto& e) { return e.first == product; });
    if (it == m_dropList.end())
        m_dropList.emplace_back(product, n);
    else
        it->second += n;
    if (playersvc::playerLevel() > kYoungPlayerLevel) {
        CSNGDeliveryMgr::getDeleiveryMgr()->SubCompletDeliverty(product, n, true);
        updataGage(0);
    }
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.product == product; });
    if (entry != m_entries.end()) {
        entry->count -= n;
        if (entry->count <= 0) {
            m_entries.erase(entry);
            --m_runIndex;
        }
    }
    if (m_list) {
        const int rows =
            static_cast<int>((m_entries.size() + CDeliveryItemsWnd::kPerRow - 1) / CDeliveryItemsWnd::kPerRow);
        m_list->settotalItemCount(static_cast<unsigned>(rows));
        // The buttons point into the list: bind them again.
        m_list->updateScrollWnd(false, 0);
    }
    if (m_entries.empty()) {
        if (m_list)
            m_list->setVisible(false);
        if (m_takingAll)
            endDropObj();
    }
}

void CSNGMarket_Delivery::changeDropState(bool cancelOnly)
{
    stopActionByTag(kReportTag);
    if (cancelOnly)
        return;
    m_takingAll = false;
    const float delay = playersvc::tutorialQuestIndex(0) == kReportQuest ? kTutorialReportDelay : kReportDelay;
    using namespace engine;
    Action* report = Sequence::create(DelayTime::create(delay),
                                      CallFunc::create([this] { SendDropObj(); }));
    report->setTag(kReportTag);
    runAction(report);
}

void CSNGMarket_Delivery::SendDropObj()
{
    if (m_dropList.empty()) {
        appApi().CZQGameLayer.setStock_truck_order_Check(false);
        storage()->setEach_Storage(kFridge);
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->setTouchEnabled(true);
        return;
    }
    int items = 0;
    for (const auto& [product, n] : m_dropList)
        items += n;
    const auto list = std::move(m_dropList);
    m_dropList.clear();
    CSNGDeliveryMgr::getDeleiveryMgr()->Drop_Objs(list);
    CSNGRareItemDrop::getInstance()->RareItemDrop(CZQEffectAction::GetInstance()->getLast_Effect_Pos(), "Unload", items);
    m_taken = 0;
}

void CSNGMarket_Delivery::endDropObj()
{
    m_takingAll = false;
    unschedule(engine::schedule_selector(&CSNGMarket_Delivery::tick_AllDrop));
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->setTouchEnabled(true);
    changeDropState(false);
}

void CSNGMarket_Delivery::tick_AllDrop(float dt)
{
    if (!m_takingAll)
        return;
    m_takeAllTimer += dt;
    if (m_takeAllTimer + 1e-4f < kTakeAllStep)
        return;
    m_takeAllTimer = 0;
    if (freeCapacity() <= 0) {
        openExpansion(false);
        endDropObj();
        return;
    }
    if (!hasEnergy()) {
        endDropObj();
        uiApi().CZQWndControler.fnLackAvataHP();
        return;
    }
    if (m_runIndex < 0)
        m_runIndex = 0;
    CDeliveryItemsWnd* row = rowOf(m_runIndex / CDeliveryItemsWnd::kPerRow);
    if (!row) {
        m_runIndex = 0;
        return;
    }
    row->AllDrop(m_runIndex);
}

// --- touches ---

int CSNGMarket_Delivery::EventPro(stWndEventPrc event)
{
    if (event.index == kTakeAll && event.message == WND_MSG_BEGAN) {
        if (m_takingAll || m_entries.empty())
            return 1;
        if (!hasEnergy()) {
            uiApi().CZQWndControler.fnLackAvataHP();
            setShow(false);
            return 1;
        }
        if (stored() >= capacity()) {
            openExpansion(false);
            return 1;
        }
        m_runIndex = 0;
        m_taken = 0;
        m_takingAll = true;
        m_takeAllTimer = 0;
        if (m_list)
            m_list->MoveToPage(0, false, nullptr, nullptr, true);
        if (!appApi().CZQGameLayer.fnNetworkCountCheck("CSNGMarket_Delivery:871", true, false, false)) {
            m_takingAll = false;
            return 1;
        }
        appApi().CZQGameLayer.setStock_truck_order_Check(true);
        schedule(engine::schedule_selector(&CSNGMarket_Delivery::tick_AllDrop));
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->setTouchEnabled(false);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: setShow(false); break;
    case kOpenMarket:
        setShow(false);
        if (CSNGMarket_OrderWnd* market = CSNGMarket_OrderWnd::shared())
            market->setShow(nullptr, CSNGMarket_OrderWnd::kMarket1);
        break;
    default: break;
    }
    return 1;
}
