// Stock orders: finished products collected from machines are batched by their machine kind and
// sent one batch at a time.
#include "player/CSNGStorageMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "world/WorldApi.h"

namespace {

using playersvc::XmlNode;

enum VillageQuest { kQuestStockProduct = 6, kQuestStockCount = 7, kQuestAvatarHp = 43 };
enum DailyMission { kMissionStockBatch = 6, kMissionHpUsed = 8, kMissionExtraUnit = 16 };
enum MonthMission { kMonthStockKind = 4, kMonthType2Stock = 5 };
constexpr int kStandBuffStock = 6;
// An order failed with this result gives no stamina back.
constexpr int kResultKeepHp = -10;
// The `OC` value of an answer row that grants one more unit of its product.
constexpr int kOrderCodeExtraUnit = 2;
// The rising number of the manager's HP change.
constexpr int kHpEffectKind = 14;
// The drop kind that flies into the storage gauge.
constexpr int kStorageFlyKind = 16;

int toInt(double v) { return clampTo<int>(v); }

// Callers take null to mean that the machine is no longer on the map.
CSNGObjectInfo* mapObject(int id)
{
    return cafeApi().CSNGCatInnerObjMgr.getObjectInfo_atId(id);
}

// Without interior objects there are no machines to take products back or to fly from.
bool machinesOnMap()
{
    // Asks whether the lookup is linked at all; whether one machine still stands is for mapObject
    // to answer.
    return cafeApi().CSNGCatInnerObjMgr.getObjectInfo_atId.linked();
}

// The product's sprite flies from its machine's place in the view into the storage gauge.
void flyToStorage(ObjData* product, CSNGObjectInfo* machine)
{
    // Only the product and the category table are checked here; the caller must pass a machine
    // that is not null.
    CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
    if (!product || !categories)
        return;
    // Without a file name or sprite nothing flies. This is display only, so the stored count does
    // not depend on it.
    const std::string file = categories->getFilename(product->getType(), product->getSubtype());
    CZQBaseSprite* sprite = file.empty() ? nullptr : CZQBaseSprite::create(file.c_str());
    if (!sprite)
        return;
    sprite->ChangeFrame(product->getSpriteframe());
    const engine::Point from = worldApi().VAZPanZoomLayer.getLocationFromTilePos(machine->getMapPos());
    CZQEffectAction::GetInstance()->SetEffectActionUI_withStorage(sprite, from, kStorageFlyKind, 0, 0, 1,
                                                                  product->getInven(), false, 1.0f, nullptr, 255, 255,
                                                                  255);
}

int standBuff(int type)
{
    // With no buff manager the reduction is simply 0.
    CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::peekInstance();
    return buffs ? buffs->getActiveValue(type) : 0;
}

// The stamina one harvest of a product takes: the order-time cost of its shortened build time,
// less the billboard's stock reduction and the machine upgrade's.
int harvestHpCost(const ObjData* p)
{
    // The cut is rounded up, in the player's favour: a build time of 90 with a 25 percent
    // reduction gives 22.5, so 23 is cut and the cost is looked up for 67.
    auto& upgrades = outsideApi().ZQUpgradeObjectData;
    const int reduction = upgrades.fnObjUpgradeTimeReduction(p->getReqFacil());
    const float build = static_cast<float>(p->getBuildTime());
    const int cut = clampTo<int>(std::ceil(build * (static_cast<float>(reduction) / 100.0f)));
    // The two reductions may take one harvest below 0. No floor is applied here; fnStockHpCost
    // applies it to the batch total.
    return CZQObjectTables::getObjTables()->getNeedAvataHPAtOrderTime(p->getBuildTime() - cut) -
           standBuff(kStandBuffStock) - upgrades.fnObjUpgradeAvataHP(p->getReqFacil());
}

} // namespace

void CSNGStorageMgr::AddStorage_Obj_From_Machine(const StockEntry& entry)
{
    // Later steps read the product and the record of queued entries without checking them, so
    // incomplete entries must be stopped here.
    if (!entry.product || !entry.info)
        return;
    adoptCafe();
    // The tick stops itself once the queue runs empty, so the first entry of an empty queue has to
    // start it again. This test must come before the push.
    if (m_stockQueue.empty())
        worldApi().VAZPanZoomLayer.tick_for_Stock(true);
    // The harvest takes its stamina now: a refused order gives back this much, whatever the
    // buffs and upgrades are by the time the answer comes.
    StockEntry queued = entry;
    queued.hpCost = harvestHpCost(entry.product.get());
    m_stockQueue.push_back(std::move(queued));
    // Outside the tutorial the unit counts at once; during it the server's answer brings it.
    if (playersvc::tutorialQuestIndex(0) == 0)
        AddStorage_Obj(entry.product.get(), 1, true);
    // Each collection restarts the wait. With products collected at 0.0 and 0.3 seconds, the delay
    // runs out at about 0.8, and both can share an order.
    m_stockDelay = kStockDelay;
}

// Moves the entries that share the oldest entry's getReqFacil value into the batch and keeps the
// others queued in their order. Values 3, 5, 3 give a batch of the two 3s and leave the 5 for a
// later order.
bool CSNGStorageMgr::MakeArray_Stock_SortType()
{
    if (m_stockQueue.empty())
        return false;
    // This discards the previous batch, so it may run only after that batch was answered or
    // dropped; fnStockTick checks for this.
    m_stockBatch.clear();
    // Copied before the loop, because moving the first entry out leaves its product pointer
    // unusable for comparing.
    const int key = m_stockQueue.front().product->getReqFacil();
    std::vector<StockEntry> rest;
    for (StockEntry& e : m_stockQueue) {
        if (e.product->getReqFacil() == key)
            m_stockBatch.push_back(std::move(e));
        else
            rest.push_back(std::move(e));
    }
    m_stockQueue = std::move(rest);
    return !m_stockBatch.empty();
}

// Waits for the delay to run out, then sends one batch at a time. Entries left over for other
// machine kinds need no new delay: the counter stays at or below 0, so the next batch goes on the
// first tick after the answer has cleared the current one.
bool CSNGStorageMgr::fnStockTick(float dt)
{
    if (m_stockDelay <= 0.0f) {
        // A filled batch means an order is in flight. The tick stays scheduled but must not build
        // another batch, since the answer still reads this one.
        if (!m_stockBatch.empty())
            return true;
        if (MakeArray_Stock_SortType() && !SendServer_stock_sys_obj_order()) {
            // The machine has left the map: nothing can be sent for this batch. It is dropped
            // so that later batches still go, and the server's product count is read again.
            engine::logf("CSNGStorageMgr: stock batch of %zu without its machine dropped", m_stockBatch.size());
            m_stockBatch.clear();
            // The dropped units may already have been counted at collection, hence the fresh read
            // of the products.
            setEach_Storage(kProduct);
        }
        // The tick may stop while an order is still in flight, because the answer clears the batch
        // without its help.
        if (m_stockQueue.empty()) {
            worldApi().VAZPanZoomLayer.tick_for_Stock(false);
            return false;
        }
    }
    m_stockDelay -= dt;
    return true;
}

bool CSNGStorageMgr::SendServer_stock_sys_obj_order()
{
    if (m_stockBatch.empty())
        return false;
    // The last entry's machine stands for the whole batch in the request. A null here makes
    // fnStockTick drop the batch.
    CSNGObjectInfo* machine = mapObject(m_stockBatch.back().info->getCropObjId());
    if (!machine)
        return false;

    // Order ids are joined with a caret, so orders 11 and 12 become 11^12.
    std::string ids;
    // Equal products are merged by type, subtype and frame, in the order first seen. Two units of
    // one product and one of another give two rows, with counts 2 and 1.
    std::vector<std::pair<ObjData*, int>> tally;
    for (const StockEntry& e : m_stockBatch) {
        if (!ids.empty())
            ids += '^';
        ids += std::to_string(e.info->getObjsId());
        ObjData* p = e.product.get();
        auto it = std::find_if(tally.begin(), tally.end(), [&](const auto& t) {
            return t.first->getType() == p->getType() && t.first->getSubtype() == p->getSubtype() &&
                   t.first->getSpriteframe() == p->getSpriteframe();
        });
        if (it == tally.end())
            tally.emplace_back(p, 1);
        else
            ++it->second;
    }

    // Both summaries describe this batch alone and are kept until the answer, which logs the text
    // and counts the items.
    m_stockLogText.clear();
    m_stockQuestItems.clear();
    for (const auto& [p, count] : tally) {
        char line[256];
        // A line is cut at 255 characters, so a very long name can lose its end and the closing
        // semicolon.
        std::snprintf(line, sizeof line, "T:%d,S:%d,F:%d,C:%d,Name:%s;", p->getType(), p->getSubtype(),
                      p->getSpriteframe(), count, p->getLogName().c_str());
        m_stockLogText += line;
        m_stockQuestItems.push_back({p->getType(), p->getSubtype(), p->getSpriteframe(), count, p->getIndex()});
    }

    // Marks an order as running, with its machine type; Recive_stock_sys_obj_order resets both
    // values whatever the result.
    appApi().CZQGameLayer.setStock_sys_obj_order(true);
    appApi().CZQGameLayer.setStock_sys_obj_order_obj_type(machine->getObjType());
    RequestParams params(playersvc::cafeId());
    params.add(machine->getObjType()).add(ids).add(machine->getObjsId()).add(0).add(0);
    playersvc::sendAsync("system_objs", "stock_sys_obj_order", params, this,
                         httpresponse_selector(&CSNGStorageMgr::Recive_stock_sys_obj_order),
                         "CSNGStorageMgr::Recive_stock_sys_obj_order");
    return true;
}

int CSNGStorageMgr::fnStockHpCost() const
{
    // The floor applies to the sum, not to single entries: costs of 2 and -3 add up to -1 and are
    // charged as 1.
    int cost = 0;
    for (const StockEntry& e : m_stockBatch)
        cost += e.hpCost;
    return cost < 1 ? 1 : cost;
}

void CSNGStorageMgr::Recive_stock_sys_obj_order(AsyncHttpClient*, AsyncHttpResponse* response)
{
    appApi().CZQGameLayer.setStock_sys_obj_order(false);
    appApi().CZQGameLayer.setStock_sys_obj_order_obj_type(0);
    // Taken first, while the batch still holds its entries; both the success and the failure path
    // use it.
    const int cost = fnStockHpCost();
    const auto questItems = std::move(m_stockQuestItems);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    m_stockQuestItems.clear();
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        // The rows are matched against the batch by order id, so this has to run before the batch
        // is cleared.
        AddStorage_Obj_HavestsXML(reply.text().c_str());
        // The stocked goods count once the server took them.
        for (const auto& [type, subtype, frame, count, index] : questItems) {
            playersvc::villageQuest(kQuestStockProduct, type, subtype, frame, count);
            playersvc::villageQuest(kQuestStockCount, 0, 0, 0, count);
            eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMonthStockKind, count, index, 0, 0, 0, 0);
            eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kMonthType2Stock, count, index);
        }
        if (playersvc::tutorialQuestIndex(0) != 0)
            setEach_Storage(kMaterial);
        playersvc::log("system_objs", "stock_sys_obj_order", m_stockLogText);
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionStockBatch, static_cast<int>(m_stockBatch.size()));
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionHpUsed, cost);
        if (engine::Node* avatar = guestsApi().CZQAvata.getNode())
            CZQEffectAction::GetInstance()->SetEffectAction_UpAni(avatar, kHpEffectKind, 0, 0, -cost, nullptr, 0);
        playersvc::villageQuest(kQuestAvatarHp, 0, 0, 0, cost);
        worldApi().CSNGBaseMapMgr.setMenu();
    } else {
        setEach_Storage(kMaterial);
        // An empty batch must not get here: it has no front entry, and its cost would still be 1,
        // which would be given back for nothing.
        if (machinesOnMap() && !m_stockBatch.empty()) {
            const int machineId = m_stockBatch.front().info->getCropObjId();
            if (mapObject(machineId))
                cafeApi().CSNGCatInnerObj.get_products(machineId);
            if (reply.result() != kResultKeepHp) {
                // Added as a double and then clamped, so 32760 plus 20 ends at 32767 instead of
                // wrapping to a negative value.
                if (UserData* r = playersvc::record())
                    r->setUserHp(clampTo<int16_t>(static_cast<double>(r->getUserHp()) + cost));
            }
        }
    }
    // Reached on success and failure alike. Until the batch is empty fnStockTick sends nothing
    // more.
    m_stockBatch.clear();
}

void CSNGStorageMgr::AddStorage_Obj_HavestsXML(const char* text)
{
    // An answer that does not parse adds no units and reports nothing to the caller.
    AnswerDocument answer;
    if (!answer.parseFromFirstTag(text) || !answer.top())
        return;
    // Every child from the first `SysOrder` on is a row, whatever its name.
    for (XmlNode* row = answer.top()->first_node("SysOrder"); row; row = row->next_sibling()) {
        const int code = toInt(first_attributeVal(row, "OC"));
        const uint32_t order = attributeAs<uint32_t>(row, "SO");
        // Handled before the code check below, so the buff data is applied for rows of any code
        // and also without interior objects.
        if (rapidxml::xml_attribute<char>* ldi = row->first_attribute("LDI")) {
            const std::string data(ldi->value(), ldi->value_size());
            row->remove_attribute(ldi);
            eventsApi().CZQMonthEventAdmin.fnSettingLandMarkBuffData(data);
        }
        if (code != kOrderCodeExtraUnit || !machinesOnMap())
            continue;
        // The unit added here comes on top of the one counted at collection. An order id that is
        // not in the batch adds nothing.
        for (const StockEntry& e : m_stockBatch) {
            if (e.info->getObjsId() != order)
                continue;
            const int machineId = e.info->getCropObjId();
            // Only the flying sprite needs the machine; the unit and the mission count even if it
            // has gone.
            if (CSNGObjectInfo* machine = mapObject(machineId))
                flyToStorage(e.product.get(), machine);
            questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionExtraUnit, 1);
            AddStorage_Obj(e.product.get(), 1, true);
        }
    }
}
