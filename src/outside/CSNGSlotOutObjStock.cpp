// Harvesting a slot building: the stamina a product costs, the product into storage at once, and
// the batch of harvested items that goes to the server half a second after the last harvest.
//
// The items of a batch move to the sent queue when it goes out, so a harvest made while its
// answer is awaited starts a batch of its own (through the gate) instead of being emptied with an
// answer that never listed it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "cafe/CafeFlyOut.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/ZQUpgradeObjectData.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"

namespace {

constexpr const char* kCategory = "system_objs";
constexpr int kStandBuffHarvestHp = 6;
constexpr int kRewardStamina = 14;
// The server kept the stamina of the batch: nothing is given back.
constexpr int kResultStaminaKept = -10;
constexpr int kDailyHarvests = 16;
constexpr int kDailyStamina = 8;
constexpr int kMonthMissionHarvest = 10;

// Stamina is added and subtracted in 64 bits and narrowed here through clampTo, so a sum beyond
// the 16-bit field stops at its limit: 32760 + 20 gives 32767 and does not turn negative.
int16_t toHp(int64_t v) { return clampTo<int16_t>(static_cast<double>(v)); }

} // namespace

// Looks up the stamina price of the building time left after the upgrade's time cut, then takes
// off the stand buff and the building's own stamina upgrade. The result can fall below zero, so
// both callers floor it at 0. A null product costs 0.
int CSNGSlotOutObj::harvestCost(const ObjData* product) const
{
    if (!product)
        return 0;
    const ZQUpgradeObjectData* upgrades = ZQUpgradeObjectData::getShareUpgradeObjectData();
    const int reduction = upgrades ? upgrades->fnObjUpgradeTimeReduction(product->getReqFacil(), m_timeOrdering) : 0;
    const int b = product->getBuildTime();
    // The cut is rounded up, in the player's favour: a build time of 50 with a reduction of 15
    // gives 7.5, cut 8, so the price is looked up for 42.
    const int t = b - static_cast<int>(std::ceil(static_cast<float>(b) * static_cast<float>(reduction) / 100.0f));
    const CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::peekInstance();
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    return (tables ? tables->getNeedAvataHPAtOrderTime(t) : 0) - (buffs ? buffs->getActiveValue(kStandBuffHarvestHp) : 0) -
           (upgrades ? upgrades->fnObjUpgradeAvataHP(buildingType(), m_timeOrdering) : 0);
}

// Harvests the front item of m_productItems. Each refusal returns before the item, the stamina or
// the storage is touched, so a false result leaves the product ready for another try. On success
// the local state changes at once, and the server hears of it later through tick_for_Stock.
bool CSNGSlotOutObj::Havest()
{
    if (m_productItems.empty() || !m_productItems.front()) {
        Setting_Production_Item();
        return false;
    }
    auto& window = outsideApi().CSNGOutFactoryWnd;
    if (window.exists())
        window.setLackAvataHP(false);

    engine::RefPtr<CSNGCatInnerOrderObj> item = m_productItems.front();
    ObjData* product = item->getObjData();
    UserData* record = cafereq::playerRecord();
    if (!product || !record) {
        Setting_Production_Item();
        return false;
    }
    // Savings larger than the price never pay stamina out.
    const int cost = std::max(0, harvestCost(product));
    // Equality passes: a player with exactly the cost left may harvest and ends at 0, so the
    // subtraction further down cannot go below zero.
    if (record->getUserHp() < cost) {
        window.setLackAvataHP(true);
        return false;
    }
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const int kind = product->getInven();
    // The storage kind is full as soon as the count reaches its maximum: 50 of 50 refuses, 49 of
    // 50 goes on. The text flag is raised so that callers of getTextVisible can tell this refusal
    // from the others.
    if (storage->getStorageCount(kind) >= storage->getStorageMaxCount(kind)) {
        m_textVisible = true;
        Setting_Production_Item();
        return false;
    }
    // Only the first item of a batch passes the network gate and starts the tick. Later items find
    // the queue filled and simply join it. A refusal by the gate leaves the queue empty, so the
    // next harvest asks again.
    if (m_stockQueue.empty()) {
        if (!appApi().CZQGameLayer.fnNetworkCountCheck("CSNGSlotOutObj::Havest():480", false, true, false))
            return false;
        appApi().CZQGameLayer.setStock_sys_obj_order(true);
        if (!m_stockTick) {
            schedule(schedule_selector(&CSNGSlotOutObj::tick_for_Stock));
            m_stockTick = true;
        }
    }
    m_stockQueue.push_back(item);
    // Every harvest restarts the full wait. Harvests at 0.0, 0.3 and 0.6 seconds therefore leave
    // in one request, at about 1.1 seconds.
    m_stockTimer = kStockWait;
    storage->AddStorage_Obj(product, 1, true);

    const int exp = product->getExp();
    const float bonus = [&] {
        const ZQUpgradeObjectData* upgrades = ZQUpgradeObjectData::getShareUpgradeObjectData();
        return upgrades ? upgrades->fnUpgradeEXAddValue(buildingId()) : 0.0f;
    }();
    // The bonus is a fraction and its share is rounded up: 25 experience with a bonus of 0.1 gives
    // 2.5, rounded to 3, so 28 is shown. The value goes to the effect alone; this method writes no
    // experience to the record.
    const int shownExp = exp + static_cast<int>(std::ceil(static_cast<float>(exp) * bonus));
    const engine::Point at = cafe_fly::worldPosition(*this);
    CZQEffectAction* effects = CZQEffectAction::GetInstance();
    effects->SetEffectActionUI(at, cafe_fly::kExp, cafe_fly::kScale, cafe_fly::kScale, shownExp, false);
    effects->SetSparkEffect(at, "acquire_eff.spr");
    effects->SetEffectActionUI_withStorage(item.get(), at, cafe_fly::kStorage, cafe_fly::kScale, cafe_fly::kScale, 1,
                                           kind, false, 1.0f, nullptr, 71, 200, 62);
    // While the laboratory buff of kind 1 runs, a harvest yields a second unit with its own
    // effect. The queue still holds the item once, so the request lists a single id for both
    // units.
    if (outsideApi().CZQLaboratoryData.fnGetApplyLabInfo(1)) {
        effects->SetEffectActionUI_withStorage(item.get(), at, cafe_fly::kStorage, cafe_fly::kScale,
                                               cafe_fly::kScale, 1, kind, true, 1.0f, nullptr, 71, 200, 62);
        storage->AddStorage_Obj(product, 1, true);
    }

    m_productItems.erase(m_productItems.begin());
    // The node lives on after leaving the building, because the stock queue and the local pointer
    // still hold it. Its actions are stopped first so that nothing keeps animating an item that is
    // off the screen.
    item->stopAllActions();
    if (item->getParent())
        item->removeFromParentAndCleanup(true);
    // Stamina is taken now, not when the answer comes, so the next harvest of the same batch is
    // checked against what is really left. A failed answer gives it back in
    // Recive_stock_sys_obj_order.
    record->setUserHp(toHp(static_cast<int64_t>(record->getUserHp()) - cost));
    Setting_Production_Item();
    return true;
}

// Counts the wait down and sends once it has run out. With 0.5 left and steps of 0.3, the first
// call leaves 0.2 and returns, the second reaches -0.1 and sends. It then unschedules itself, and
// the next first harvest schedules it again.
void CSNGSlotOutObj::tick_for_Stock(float dt)
{
    if (m_stockTimer > 0)
        m_stockTimer -= dt;
    if (m_stockTimer > 0)
        return;
    SendServer_stock_sys_obj_order();
    appApi().CZQGameLayer.setStock_sys_obj_order(false);
    if (m_stockTick)
        unschedule(schedule_selector(&CSNGSlotOutObj::tick_for_Stock));
    m_stockTick = false;
}

void CSNGSlotOutObj::SendServer_stock_sys_obj_order()
{
    if (m_stockQueue.empty())
        return;
    // The ids travel as one parameter joined by '^', with no separator at either end: items 101
    // and 102 become "101^102".
    std::string ids;
    for (const auto& item : m_stockQueue) {
        if (!ids.empty())
            ids += '^';
        ids += std::to_string(static_cast<int>(item->getObjInfo()->getObjsId()));
    }
    RequestParams p(cafereq::playerCafeId());
    p.add(buildingType()).add(ids).add(buildingId()).add(1).add(static_cast<int>(m_timeOrdering));
    // The references move to the sent queue before the stock queue is emptied, which keeps the
    // items alive until the answer needs them for refunds, quests and the log. The empty stock
    // queue makes the next harvest pass the gate again.
    m_sentQueue.insert(m_sentQueue.end(), m_stockQueue.begin(), m_stockQueue.end());
    m_stockQueue.clear();
    cafereq::send(kCategory, "stock_sys_obj_order", p, this,
                  httpresponse_selector(&CSNGSlotOutObj::Recive_stock_sys_obj_order),
                  "CSNGSlotOutObj::Recive_stock_sys_obj_order");
}

void CSNGSlotOutObj::cleanup()
{
    // Taken off the map before the half second ran out: the batch goes now, and its answer
    // still reaches this building (the request holds it).
    if (m_stockTick && !m_stockQueue.empty()) {
        SendServer_stock_sys_obj_order();
        appApi().CZQGameLayer.setStock_sys_obj_order(false);
    }
    // Both flags must fall along with the schedules. If m_stockTick stayed true, a later harvest
    // would skip schedule() and its batch would never be timed out to the server.
    m_stockTick = false;
    m_productionTick = false;
    CSNGCatOutObj::cleanup();
}

void CSNGSlotOutObj::Recive_stock_sys_obj_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // The batch is taken out of the member before any other work, so both the success and the
    // failure path leave m_sentQueue empty and work on a fixed list.
    const std::vector<engine::RefPtr<CSNGCatInnerOrderObj>> batch = std::move(m_sentQueue);
    m_sentQueue.clear();

    UserData* record = cafereq::playerRecord();
    const int64_t h0 = record ? record->getUserHp() : 0;
    int64_t cost = 0;
    for (const auto& item : batch) {
        const ObjData* product = item->getObjData();
        // Uses the same floor of 0 as Havest, so an item that was free to harvest adds nothing
        // instead of lowering the refund of the others.
        cost += std::max(0, harvestCost(product));
        if (product)
            eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kMonthMissionHarvest, 1, product->getIndex());
    }

    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        // Two parallel lists group the batch by type, subtype and frame: items A, B, A become
        // counts 2 and 1, with firsts holding the infos of A and B. Those infos are borrowed from
        // items in the batch, which outlives both lists.
        std::vector<tagSTOCK_LOG> lines;
        std::vector<const CSNGObjectInfo*> firsts;
        for (const auto& item : batch) {
            const CSNGObjectInfo* info = item->getObjInfo();
            bool counted = false;
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (firsts[i]->sameItem(info->getObjType(), info->getObjSubType(), info->getObjSpriteFrame())) {
                    ++lines[i].count;
                    counted = true;
                    break;
                }
            if (counted)
                continue;
            const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
            ObjData* row = table ? table->FindObjData(info->getObjType(), info->getObjSubType(), info->getObjSpriteFrame())
                                 : nullptr;
            lines.push_back({row, 1});
            firsts.push_back(info);
        }
        std::string report;
        const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
        auto& village = questsApi().CSNGVillageQuestMgr;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int type = firsts[i]->getObjType();
            const int subtype = firsts[i]->getObjSubType();
            const int frame = firsts[i]->getObjSpriteFrame();
            const std::string name = buffs ? buffs->setWndLBGtype(0, type, subtype, frame, true) : std::string();
            report += engine::formatString("T:%d,S:%d,F:%d,C:%d; Name:%s", type, subtype, frame, lines[i].count,
                                           name.c_str());
            village.CheckVillageQuest(6, type, subtype, frame, lines[i].count, 0, 0, 0);
            // This call carries no item type, so it is made once per group and the counts add up:
            // groups of 2 and 1 report 3 in total.
            village.CheckVillageQuest(8, 0, 0, 0, lines[i].count, 0, 0, 0);
        }
        CZQOrvaneLog::instance().SendLog(kCategory, "stock_sys_obj_order", report);
        const int64_t h1 = record ? record->getUserHp() : 0;
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyHarvests, static_cast<int>(batch.size()));
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kDailyStamina, static_cast<int>(h0 - h1));
        if (engine::Node* avatar = guestsApi().CZQGuestMgr.getAvata())
            CZQEffectAction::GetInstance()->SetEffectAction_UpAni(avatar, kRewardStamina, 0, 0,
                                                                  static_cast<int>(-cost), nullptr, 0);
        village.CheckVillageQuest(43, 0, 0, 0, static_cast<int>(h1 - h0), 0, 0, 0);
        Setting_Production_Item();
        return;
    }

    // From here on the batch has failed although Havest already stored its products and removed
    // its items. The product storage is reset and the orders are asked for again.
    CSNGStorageMgr::getStorageMgr()->setEach_Storage(CSNGStorageMgr::kProduct, nullptr);
    get_sys_objs_order();
    // A reply that did not pass counts as result 0, so the refund is made then too. With 40
    // stamina and a batch cost of 6 the player returns to 46; only the kept-stamina result leaves
    // 40.
    const int result = reply.passed() ? static_cast<int>(reply.result()) : 0;
    if (result != kResultStaminaKept && record)
        record->setUserHp(toHp(static_cast<int64_t>(record->getUserHp()) + cost));
}
