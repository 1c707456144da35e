// The truck commands that change state on the server: create an order, finish it with ribbons,
// collect finished orders and move arrived goods into storage.
#include "player/CSNGDeliveryMgr.h"

#include <algorithm>
#include <cstdio>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "events/EventsApi.h"
#include "hud/HudApi.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "world/WorldApi.h"

namespace {

using playersvc::XmlNode;

// These numbers go to playersvc::villageQuest as the kind of event. Some events are reported twice
// in different forms: a new order sends kQuestOrderItems once with the item count and
// kQuestOrderItem once per item, and each moved entry goes out under both kQuestMoveMaterial and
// kQuestMoveProduct.
enum VillageQuest {
    kQuestOrderItems = 73,
    kQuestOrderItem = 74,
    kQuestRibbonFinish = 91,
    kQuestMoveMaterial = 2,
    kQuestMoveProduct = 3,
    kQuestAvatarHp = 43,
};
enum TutorialDemand { kDemandOrderCreated = 1 };
enum DailyMission { kMissionMoved = 5, kMissionHpUsed = 8 };
enum MonthMission { kMonthMoveKind = 2, kMonthType2Move = 4 };
constexpr int kStandBuffDelivery = 7;
constexpr int kYoungPlayerLevel = 4;


void tutorialDemand(int demand)
{
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(demand);
}

} // namespace

int CSNGDeliveryMgr::fnMoveHpPerGood()
{
    // Read, never made, here: a manager nobody has set up has nothing active.
    CSNGStandPopBuffMgr* buffs = CSNGStandPopBuffMgr::peekInstance();
    // A buff value of 1 makes the price 4 - 1 = 3 HP per good; with no manager the full 4 stand.
    return kMoveHpPerGood - (buffs ? buffs->getActiveValue(kStandBuffDelivery) : 0);
}

// Rounds each item before adding, so the result can differ from rounding the sum: two goods of 25
// gold at a discount of 0.5 cost 13 + 13 = 26, not 25. The price shown and the price checked must
// both come from here to agree. Null items cost nothing.
int CSNGDeliveryMgr::fnOrderPrice(int kind, const std::vector<ObjData*>& items)
{
    const float discount = CZQObjectTables::getObjTables()->getDiscount(kind);
    int total = 0;
    for (const ObjData* item : items) {
        if (!item)
            continue;
        const float share = static_cast<float>(item->getGold()) * discount + 0.5f;
        total = clampTo<int>(static_cast<float>(total) + share);
    }
    return total < 0 ? 0 : total;
}

std::string CSNGDeliveryMgr::fnItemIndexText(const std::vector<ObjData*>& items)
{
    std::string text;
    for (const ObjData* item : items) {
        if (!item)
            continue;
        // The separator depends on the text so far, not on the position, so a skipped null leaves
        // no gap: indexes 3, null, 7 give "3^7".
        if (!text.empty())
            text += '^';
        text += std::to_string(item->getIndex());
    }
    return text;
}

// Sends the order and keeps the goods and the truck kind in members, because AddDeliveryFromServer
// builds the truck from them and not from the answer. True means the request went out, not that
// the truck exists. m_creating stays set until the answer has been handled, so each early return
// after it is set must clear it again.
bool CSNGDeliveryMgr::AddDelivery(int kind, const std::vector<ObjData*>& items)
{
    if (items.empty())
        return false;
    m_createItems.clear();
    for (ObjData* item : items) {
        if (item)
            m_createItems.emplace_back(item);
    }
    m_createKind = static_cast<uint8_t>(kind);
    m_creating = 1;

    const int total = fnOrderPrice(kind, items);
    const std::string indexes = fnItemIndexText(items);
    const UserData* r = playersvc::record();
    // A missing player record is refused in the same way as too little gold. Gold equal to the
    // price is enough, and nothing is deducted here.
    if (!r || static_cast<long long>(r->getGold()) < total) {
        m_creating = 0;
        tradeApi().CSNGMarket_OrderWnd.NoGoldEffect();
        return false;
    }
    if (!playersvc::gate("CSNGDeliveryMgr:340")) {
        m_creating = 0;
        return false;
    }
    tutorialDemand(kDemandOrderCreated);
    m_createItemText = indexes;
    RequestParams params(playersvc::cafeId());
    params.add(kind).add(indexes);
    playersvc::sendAsync("order", "create_truck_order", params, this,
                         httpresponse_selector(&CSNGDeliveryMgr::AddDeliveryFromServer),
                         "CSNGDeliveryMgr::AddDeliveryFromServer");
    return true;
}

// Undoes a create that did not succeed. An order that has no server number yet is on the road
// under id 0, so that one is taken off. Its actor leaves the map first, since removing the order
// may free it together with its hold on the actor. The truck list is then asked for again without
// blocking.
void CSNGDeliveryMgr::failedCreate()
{
    if (DeliveryInfo* pending = getDeliveryInfo(0)) {
        if (pending->getTruck())
            cafeApi().CSNGCatInnerTruckObj.removeFromParent(pending->getTruck());
        m_onRoad.remove(pending);
    }
    getTruck_Oder(false, nullptr);
    tradeApi().CSNGMarket_Delivery.hide();
    tradeApi().CSNGMarket_OrderWnd.hide();
}

// Puts the truck on the road first with the drive time from the object tables, then corrects its
// number and times from the answer's TruckOrder row. A success that finds no kept goods takes the
// failure branch too, as there is nothing to load.
void CSNGDeliveryMgr::AddDeliveryFromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    auto& trucks = cafeApi().CSNGCatInnerTruckObj;
    auto& market = tradeApi().CSNGMarket_OrderWnd;
    if (reply.succeeded() && !m_createItems.empty()) {
        const float moveTime = CZQObjectTables::getObjTables()->getMoveTime(m_createKind);
        auto* order = new DeliveryInfo();
        // Id 0 marks an order that still waits for its server number; failedCreate looks for the
        // same id.
        order->setOrderId(0);
        order->setTruckKind(m_createKind);
        order->setSeen(false);
        order->setItems(m_createItems);
        playersvc::villageQuest(kQuestOrderItems, 0, 0, 0, static_cast<int>(m_createItems.size()));
        for (const auto& item : m_createItems)
            playersvc::villageQuest(kQuestOrderItem, item->getType(), item->getSubtype(), item->getSpriteframe(), 1);
        order->sortItems();
        engine::Ref* truck = trucks.createTruck(order);
        order->setTruck(truck);
        // Once the order holds the actor, the reference from createTruck is given back. The order
        // also gets an end time of its own below, so it can be timed when there is no actor.
        if (truck) {
            truck->release();
            trucks.setDuration(truck, clampTo<int>(moveTime), true);
        }
        order->setRemainingTime(clampTo<int32_t>(moveTime));
        order->setEndTime(playersvc::serverTime() + clampTo<unsigned>(moveTime));
        m_onRoad.push_back(order);
        // The road list now holds the order, which is why the pointer may still be used further
        // down.
        order->release();
        updateBoxObj();
        m_createItems.clear();

        market.refresh();
        tutorialDemand(kDemandOrderCreated);
        playersvc::log("order", "create_truck_order", m_createItemText);

        AnswerDocument answer;
        XmlNode* rslt = answer.parseFromFirstTag(reply.text()) ? answer.top() : nullptr;
        XmlNode* row = rslt ? rslt->first_node("TruckOrder") : nullptr;
        if (row) {
            const int oid = attributeAs<int>(row, "Oid");
            const int ut = attributeAs<int>(row, "UT");
            // Only a row with a positive number and a positive time replaces the local values;
            // otherwise the order keeps id 0 and the table's time. With UT 590 at server time 1000
            // the drive ends at 1590.
            if (oid > 0 && ut > 0) {
                order->setOrderId(oid);
                order->setRemainingTime(ut);
                order->setEndTime(playersvc::serverTime() + static_cast<unsigned>(ut));
                if (order->getTruck())
                    trucks.setDuration(order->getTruck(), ut, false);
                updateBoxObj();
            }
        }
        appApi().CZQGameLayer.fnTruckOrderPushRegist();
    } else {
        if (reply.passed() && reply.result() == kResultNoTruck) {
            market.NoTruckEffect();
            cafeApi().CSNGCatInnerObj.setTruckNumber(true);
        } else if (reply.passed() && reply.result() == kResultNoGold) {
            market.NoGoldEffect();
        }
        m_createItems.clear();
        failedCreate();
    }
    // Cleared last and on both branches, so isCreating holds until the road list and windows are
    // up to date.
    m_creating = 0;
}

// Marks the order as seen before sending, because the answer handler finds the order by that mark
// and not by an id. The mark is set after the gate, so a call that is turned away leaves none
// behind.
void CSNGDeliveryMgr::Go_Delivery_with_Ribbon(int32_t orderId)
{
    DeliveryInfo* order = getDeliveryInfo(orderId);
    if (!order || !playersvc::gate("CSNGDeliveryMgr:1068"))
        return;
    order->setSeen(true);
    RequestParams params(playersvc::cafeId());
    params.add(static_cast<int>(orderId));
    playersvc::sendAsync("order", "go_delievery_truck_order_with_ribbon", params, this,
                         httpresponse_selector(&CSNGDeliveryMgr::Go_Delivery_with_RibbonFromServer),
                         "CSNGDeliveryMgr::Go_Delivery_with_RibbonFromServer");
}

void CSNGDeliveryMgr::Go_Delivery_with_RibbonFromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.passed()) {
        // The mark would send the next finish to this order.
        for (DeliveryInfo* order : m_onRoad)
            order->setSeen(false);
        return;
    }
    if (reply.result() == 1) {
        playersvc::villageQuest(kQuestRibbonFinish);
        playersvc::log("order", "go_delievery_truck_order_with_ribbon", "");
        // One answer finishes one order: the first marked one in road order. Any other marked
        // order keeps its mark for its own answer.
        auto first = std::find_if(m_onRoad.begin(), m_onRoad.end(), [](const DeliveryInfo* o) { return o->getSeen(); });
        if (first != m_onRoad.end()) {
            // The local reference keeps the order alive while commitOrder runs, even if that takes
            // it off the road list.
            engine::RefPtr<DeliveryInfo> order(*first);
            order->setSeen(false);
            commitOrder(order.get());
        }
    } else {
        for (DeliveryInfo* order : m_onRoad)
            order->setSeen(false);
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuest(0))
            questsApi().CSNGNew_QuestMgr.updateQuest();
    }
}

// Asks the server to collect the finished orders. The wish to show the arrival window is parked in
// m_showCollected, as the answer handler has no other way to learn it.
void CSNGDeliveryMgr::Delivery_Truck_Order(bool show)
{
    if (!playersvc::gate("CSNGDeliveryMgr:1168", true, false, false))
        return;
    m_showCollected = show;
    playersvc::sendAsync("order", "delievery_truck_order", RequestParams(playersvc::cafeId()), this,
                         httpresponse_selector(&CSNGDeliveryMgr::Delivery_Truck_OrderFromServer),
                         "CSNGDeliveryMgr::Delivery_Truck_OrderFromServer");
}

void CSNGDeliveryMgr::Delivery_Truck_OrderFromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    appApi().CZQGameLayer.setStock_truck_order_Check(false);
    const CurlAnswer reply(response);
    const double result = reply.result();
    // Both 1 and 0 bring a list of arrived goods that is read in; only 1 is logged as a
    // collection.
    if (reply.passed() && (result == 1 || result == 0)) {
        if (result == 1)
            playersvc::log("order", "delievery_truck_order", "");
        setArray_Complet_Delivery(reply.text().c_str());
    }
    if (reply.passed()) {
        // The window is closed before it may be opened again. A negative result therefore leaves
        // it closed even when showing was asked for.
        tradeApi().CSNGMarket_Delivery.hide();
        if (result >= 0 && m_showCollected)
            tradeApi().CSNGMarket_Delivery.show();
    }
    tradeApi().CSNGMarket_Delivery.refresh();
}

// Builds the request and the log text in one pass and remembers what the move costs. An entry of
// type 9, subtype 0, frame 12 and count 3 becomes "9#0#12#3", and entries are joined with '^'. At
// 4 HP per good it adds 12 to m_moveHpCost, the amount Drop_ObjsFromServer gives back if the move
// fails.
void CSNGDeliveryMgr::Drop_Objs(const std::vector<std::pair<ObjData*, int>>& list)
{
    m_moveLogText.clear();
    m_moveHpCost = 0;
    std::string items;
    // Read once, so every entry of this move is priced alike even if the buff changes during the
    // loop.
    const int perGood = fnMoveHpPerGood();
    int moved = 0;
    for (const auto& [item, count] : list) {
        if (!item)
            continue;
        // Four ints of at most 11 characters with three separators and the terminator need 48
        // bytes, so an entry is not cut.
        char part[64];
        std::snprintf(part, sizeof part, "%d#%d#%d#%d", item->getType(), item->getSubtype(), item->getSpriteframe(),
                      count);
        if (!items.empty())
            items += '^';
        items += part;
        char line[256];
        std::snprintf(line, sizeof line, "T:%d S:%d F:%d C:%d Name:%s;", item->getType(), item->getSubtype(),
                      item->getSpriteframe(), count, item->getLogName().c_str());
        if (!m_moveLogText.empty())
            m_moveLogText += ' ';
        m_moveLogText += line;
        playersvc::villageQuest(kQuestMoveMaterial, item->getType(), item->getSubtype(), item->getSpriteframe(), count);
        playersvc::villageQuest(kQuestMoveProduct, item->getType(), item->getSubtype(), item->getSpriteframe(), count);
        m_moveHpCost += perGood * count;
        moved += count;
        auto& daily = questsApi().VAZDailyMissionWnd;
        daily.setUpdateCountTmp(daily.getUpdateCountTmp() + count);
    }
    m_movedGoods = moved;
    CZQOrvaneLog::instance().setAvataChangeHP(-m_moveHpCost);
    RequestParams params(playersvc::cafeId());
    params.add(items);
    playersvc::sendAsync("order", "stock_truck_order", params, this,
                         httpresponse_selector(&CSNGDeliveryMgr::Drop_ObjsFromServer),
                         "CSNGDeliveryMgr::Drop_ObjsFromServer");
}

// On success reads the new stand contents and reports the move to the missions; on failure returns
// the HP and reloads trucks and storage. Both ways end by refreshing the arrival window and
// enabling touch again.
void CSNGDeliveryMgr::Drop_ObjsFromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    appApi().CZQGameLayer.setStock_truck_order_Check(false);
    const CurlAnswer reply(response);
    auto& arrival = tradeApi().CSNGMarket_Delivery;
    if (reply.succeeded()) {
        playersvc::log("order", "stock_truck_order", m_moveLogText);
        setArray_Complet_Delivery(reply.text().c_str());
        worldApi().CSNGBaseMapMgr.setMenu();
        // The goods loaded were gathered in the missions' pending count, one good at a time.
        auto& daily = questsApi().VAZDailyMissionWnd;
        // The pending count is handed over before it is zeroed, so the next move starts from
        // nothing. m_movedGoods has to last until the month events below have read it.
        daily.fnDailyMissionUpdate(kMissionMoved, daily.getUpdateCountTmp());
        daily.setUpdateCountTmp(0);
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(kMissionHpUsed,
                                                            m_movedGoods * fnMoveHpPerGood());
        eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp(kMonthType2Move, m_movedGoods, 0);
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMonthMoveKind, m_movedGoods, 0, 0, 0, 0, 0);
        m_movedGoods = 0;
        playersvc::villageQuest(kQuestAvatarHp, 0, 0, 0, m_moveHpCost);
        if (playersvc::playerLevel() <= kYoungPlayerLevel)
            CSNGStorageMgr::getStorageMgr()->setEach_Storage(CSNGStorageMgr::kMaterial);
    } else {
        // The box is for answers that did not pass at all; a server refusal gives the HP back
        // without a message.
        if (!reply.passed())
            playersvc::messageBox(kMoveFailTitle, kMoveFailBody);
        cafeApi().CSNGCatInnerObj.setMoveStandVisible();
        if (m_moveHpCost > 0) {
            // Gives back the stored cost instead of working it out anew, so a buff that ended
            // meanwhile changes nothing. The sum is made in double and clamped to the 16-bit
            // field: 50 HP and a cost of 12 give 62. Zeroing the cost afterwards prevents a second
            // refund.
            if (UserData* r = playersvc::record())
                r->setUserHp(clampTo<int16_t>(static_cast<double>(r->getUserHp()) + m_moveHpCost));
            m_moveHpCost = 0;
        }
        m_movedGoods = 0;
        questsApi().VAZDailyMissionWnd.setUpdateCountTmp(0);
        getTruck_Oder(false, nullptr);
        CSNGStorageMgr::getStorageMgr()->setEach_Storage(CSNGStorageMgr::kMaterial);
    }
    arrival.refresh();
    updateBoxObj();
    arrival.hideUnderRecovery();
    hudApi().CZQWndControler.setTouchEnable();
}
