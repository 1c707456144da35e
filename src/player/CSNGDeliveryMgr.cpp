/*
 * Follows ordered goods from the road to the arrived stock and on into storage. The server's order
 * list creates or refreshes the entries of m_onRoad, and a finished order goes through
 * commitOrder() and arrive(), which adds its goods to m_arrived. SubCompletDeliverty() moves them
 * from there to CSNGStorageMgr. Both lists belong to one cafe: adoptCafe() empties them when the
 * player's cafe id has changed, so it must run before new data is added. Committing an order can
 * remove it from m_onRoad, which is why loops that commit work on a copy or stop at once.
 */
#include "player/CSNGDeliveryMgr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"

namespace {

using playersvc::XmlNode;

CSNGDeliveryMgr* s_delivery = nullptr;

enum TutorialDemand { kDemandOrderArrived = 2 };
// Products are found by index in the order rows' slots S1..S6.
constexpr int kOrderSlots = 6;
constexpr char kLoadingFocusCap = 19;

int toInt(double v) { return clampTo<int>(v); }

// Orders by required level, then by index. Two products equal in both compare false either way, so
// the sorts leave such a pair unswapped.
bool sortsBefore(const ObjData* a, const ObjData* b)
{
    if (a->getReqLevel() != b->getReqLevel())
        return a->getReqLevel() < b->getReqLevel();
    return a->getIndex() < b->getIndex();
}

} // namespace

// --- records ----------------------------------------------------------------------------------

DeliveryInfo::~DeliveryInfo() = default;

void DeliveryInfo::sortItems()
{
    // Exchange sort, as the windows expect the same order for equal keys.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        for (std::size_t j = i + 1; j < m_items.size(); ++j) {
            if (sortsBefore(m_items[j].get(), m_items[i].get()))
                std::swap(m_items[i], m_items[j]);
        }
    }
}

// Finds the product that fills the most slots of the order and puts its count in n. Slots are
// matched by product pointer. An order without items gives null and n = 0.
ObjData* DeliveryInfo::getMaxObjData(int& n) const
{
    n = 0;
    ObjData* best = nullptr;
    std::vector<std::pair<ObjData*, int>> counts;
    for (const auto& item : m_items) {
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == item.get(); });
        if (it == counts.end())
            counts.emplace_back(item.get(), 1);
        else
            ++it->second;
    }
    // Sorting by index settles full ties: the test below replaces the best only on a strictly
    // better entry, so the lowest index stays.
    std::sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.first->getIndex() < b.first->getIndex(); });
    for (const auto& [item, c] : counts) {
        // With A twice, B twice and C once, A and B tie at 2 and the one with the longer order
        // time wins; C never replaces them.
        if (!best || c > n || (c == n && item->getOrderTime() > best->getOrderTime())) {
            best = item;
            n = c;
        }
    }
    return best;
}

Complet_DeliveryInfo::Complet_DeliveryInfo(ObjData* item, int32_t count, int32_t index)
    : m_index(index), m_item(item), m_count(count)
{
}

Complet_DeliveryInfo::~Complet_DeliveryInfo() = default;

// --- singleton --------------------------------------------------------------------------------

CSNGDeliveryMgr::~CSNGDeliveryMgr()
{
    // resetDeleiveryMgr() has already cleared the pointer when it releases the object, so this
    // matters when the last reference is dropped some other way.
    if (s_delivery == this)
        s_delivery = nullptr;
}

CSNGDeliveryMgr* CSNGDeliveryMgr::getDeleiveryMgr()
{
    if (!s_delivery) {
        s_delivery = new CSNGDeliveryMgr();
    }
    return s_delivery;
}

void CSNGDeliveryMgr::resetDeleiveryMgr()
{
    if (CSNGDeliveryMgr* mgr = s_delivery) {
        // Cleared before the release, so code that runs during destruction finds exists() false
        // instead of a half-destroyed manager.
        s_delivery = nullptr;
        mgr->release();
    }
}

bool CSNGDeliveryMgr::exists() { return s_delivery != nullptr; }

int32_t CSNGDeliveryMgr::ownCafeId() const { return static_cast<int32_t>(playersvc::cafeId()); }

// --- counts -----------------------------------------------------------------------------------

int CSNGDeliveryMgr::getCompletDelrivery_Count() const
{
    int sum = 0;
    for (Complet_DeliveryInfo* e : m_arrived)
        sum += e->getCount();
    return sum;
}

// Works out the free trucks: the player's maximum, less those delivering, less those taken up by
// goods still waiting. It also refreshes m_maxTruck, which becomes 0 without a player record.
int CSNGDeliveryMgr::getUseTruck()
{
    const UserData* r = playersvc::record();
    m_maxTruck = r ? r->getMaxTruckCount() : 0;
    const float waiting = static_cast<float>(getCompletDelrivery_Count());
    // A part load takes a whole truck: kGoodsPerTruck waiting goods occupy one, and a single piece
    // more occupies two.
    const int busyWithGoods = static_cast<int>(std::ceil(waiting / static_cast<float>(kGoodsPerTruck)));
    // The sum can fall below zero, for instance when the record is absent while goods wait, so it
    // is held at 0.
    return std::max(0, m_maxTruck - getDelivering_Truck_Count() - busyWithGoods);
}

// Counts pieces still on the road, not arrived ones; a product in two slots of one order counts
// twice.
int CSNGDeliveryMgr::getObjObjCount(const ObjData* item) const
{
    int n = 0;
    for (DeliveryInfo* order : m_onRoad)
        n += static_cast<int>(std::count_if(order->getItems().begin(), order->getItems().end(),
                                            [&](const auto& i) { return i.get() == item; }));
    return n;
}

DeliveryInfo* CSNGDeliveryMgr::getDeliveryInfo(int32_t orderId) const
{
    for (DeliveryInfo* order : m_onRoad) {
        if (order->getOrderId() == orderId)
            return order;
    }
    return nullptr;
}

// Gives the longest time left among loaded trucks, or no value when none of them is still driving.
std::optional<float> CSNGDeliveryMgr::fnLoadedTruckMoveLeft() const
{
    const long long now = playersvc::serverTime();
    std::optional<float> longest;
    for (const DeliveryInfo* order : m_onRoad) {
        // Signed 64-bit arithmetic keeps an end time already past negative; in unsigned arithmetic
        // it would wrap to a huge time left.
        const long long left = static_cast<long long>(order->getEndTime()) - now;
        if (order->getItems().empty() || left <= 0)
            continue;
        if (!longest || static_cast<float>(left) > *longest)
            longest = static_cast<float>(left);
    }
    return longest;
}

// --- arrived goods ----------------------------------------------------------------------------

void CSNGDeliveryMgr::sortArrived()
{
    for (std::size_t i = 0; i < m_arrived.size(); ++i) {
        for (std::size_t j = i + 1; j < m_arrived.size(); ++j) {
            if (sortsBefore(m_arrived.at(j)->getItem(), m_arrived.at(i)->getItem())) {
                // Both entries are held during the swap. After the first set() the entry from slot
                // i is in neither slot, and without this reference it could be destroyed before it
                // is put back.
                engine::RefPtr<Complet_DeliveryInfo> a(m_arrived.at(i));
                engine::RefPtr<Complet_DeliveryInfo> b(m_arrived.at(j));
                m_arrived.set(i, b.get());
                m_arrived.set(j, a.get());
            }
        }
    }
}

void CSNGDeliveryMgr::AddCompletDeliverty(ObjData* item, int n)
{
    if (!item)
        return;
    // Must come before the search: if the cafe has changed, the old cafe's stock is dropped first
    // and the goods don't merge into it.
    adoptCafe();
    ++m_added;
    for (Complet_DeliveryInfo* e : m_arrived) {
        if (e->getItem() == item) {
            e->setCount(e->getCount() + n);
            sortArrived();
            return;
        }
    }
    auto* entry = new Complet_DeliveryInfo(item, n);
    m_arrived.push_back(entry);
    // The array keeps its own reference, so the one from new is given up here.
    entry->release();
    sortArrived();
}

// Moves n pieces of a product from the arrived stock into storage, all or nothing. With 3 waiting,
// taking 2 leaves 1, taking 3 removes the entry, and taking 4 returns false and changes nothing. A
// product that isn't waiting also returns false.
bool CSNGDeliveryMgr::SubCompletDeliverty(ObjData* item, int n, bool flag)
{
    for (std::size_t i = 0; i < m_arrived.size(); ++i) {
        Complet_DeliveryInfo* e = m_arrived.at(i);
        if (e->getItem() != item)
            continue;
        if (e->getCount() < n)
            return false;
        e->setCount(e->getCount() - n);
        // An entry used up is erased, which may destroy it, so e must not be touched after this.
        if (e->getCount() < 1)
            m_arrived.erase(i);
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(item, n, flag);
        updateBoxObj();
        return true;
    }
    return false;
}

// Ties the manager's state to the player's present cafe. Nothing happens while the id is
// unchanged; otherwise orders, arrived goods, goods being created and the pending window target
// are all dropped.
void CSNGDeliveryMgr::adoptCafe()
{
    const long cafe = playersvc::cafeId();
    if (cafe == m_cafe)
        return;
    // Truck actors are taken out of their parent while the orders can still name them; after the
    // clear there would be no way to reach them from here.
    for (DeliveryInfo* order : m_onRoad) {
        if (order->getTruck())
            cafeApi().CSNGCatInnerTruckObj.removeFromParent(order->getTruck());
    }
    m_onRoad.clear();
    m_arrived.clear();
    m_createItems.clear();
    m_creating = 0;
    m_marketTarget.reset();
    m_cafe = cafe;
}

bool CSNGDeliveryMgr::setArray_Complet_Delivery(const char* text)
{
    AnswerDocument answer;
    if (!answer.parseFromFirstTag(text) || !answer.top())
        return false;
    adoptCafe();
    // The answer replaces the whole stock. Text that can't be parsed has already returned with the
    // list intact, whereas a parsed answer without TruckStorageInfo empties it and returns true.
    m_arrived.clear();
    XmlNode* info = answer.top()->first_node("TruckStorageInfo");
    CZQObjectData* data = CZQObjectData::_sm_SharedGameObjData;
    for (XmlNode* ts = info ? info->first_node("TS") : nullptr; ts; ts = ts->next_sibling("TS")) {
        if (attributeAs<int32_t>(ts, "CID") != ownCafeId())
            continue;
        const int t = toInt(first_attributeVal(ts, "T"));
        const int s = toInt(first_attributeVal(ts, "S"));
        const int f = toInt(first_attributeVal(ts, "F"));
        const int c = toInt(first_attributeVal(ts, "C"));
        // Rows without a positive count are skipped, and a null product is ignored by
        // AddCompletDeliverty().
        if (c > 0 && data)
            AddCompletDeliverty(data->FindObjData(t, s, f), c);
    }
    return true;
}

// --- orders on the road -----------------------------------------------------------------------

bool CSNGDeliveryMgr::truckTimeOver(const DeliveryInfo* order) const
{
    // Without truck actors the server clock decides.
    if (order->getTruck() && cafeApi().CSNGCatInnerTruckObj.isTimeOver.linked())
        return cafeApi().CSNGCatInnerTruckObj.isTimeOver(order->getTruck());
    // The end time itself counts as over.
    return playersvc::serverTime() >= order->getEndTime();
}

void CSNGDeliveryMgr::commitOrder(DeliveryInfo* order)
{
    // The actor's commit ends its drive and calls CompletDelivery; without one the goods
    // arrive at once.
    if (order->getTruck() && cafeApi().CSNGCatInnerTruckObj.Commit_Delivery.linked())
        cafeApi().CSNGCatInnerTruckObj.Commit_Delivery(order->getTruck());
    else
        arrive(order);
}

void CSNGDeliveryMgr::arrive(DeliveryInfo* order)
{
    // Keeps the order and its items alive for the loop below: AddCompletDeliverty() may call on
    // adoptCafe() to clear m_onRoad, and remove() drops the list's reference.
    engine::RefPtr<DeliveryInfo> keep(order);
    // An order no longer listed has arrived or been dropped already, so a second call can't add
    // its goods twice.
    if (!m_onRoad.contains(order))
        return;
    for (const auto& item : order->getItems())
        AddCompletDeliverty(item.get(), 1);
    m_onRoad.remove(order);
    // The window and the quests are told last, when the goods are in stock and the order is off
    // the road.
    tradeApi().CSNGMarket_OrderWnd.setShow_Market_OrderWnd(nullptr);
    questsApi().CSNGNew_QuestMgr.checkCompletQuest(kDemandOrderArrived);
}

void CSNGDeliveryMgr::CompletDelivery(engine::Ref* truck)
{
    for (DeliveryInfo* order : m_onRoad) {
        if (order->getTruck() == truck) {
            arrive(order);
            // arrive() changes the list being walked, so the loop must end here.
            return;
        }
    }
}

// Brings m_onRoad in line with the server's list. Orders still driving are created or refreshed
// and marked seen, finished ones are committed, and a last pass commits those left unmarked. Text
// that can't be parsed returns false before anything changes.
bool CSNGDeliveryMgr::setArray_Turck_Order(const char* text)
{
    AnswerDocument answer;
    if (!answer.parseFromFirstTag(text) || !answer.top())
        return false;
    adoptCafe();
    CZQObjectData* data = CZQObjectData::_sm_SharedGameObjData;
    const unsigned now = playersvc::serverTime();
    for (XmlNode* row = answer.top()->first_node("TruckOrder"); row; row = row->next_sibling("TruckOrder")) {
        const long cid = attributeAs<int32_t>(row, "Cid");
        // Negated below: INT_MIN has no negation.
        const int ut = std::max(toInt(first_attributeVal(row, "UT")), -INT_MAX);
        const int oid = toInt(first_attributeVal(row, "Oid"));
        DeliveryInfo* order = getDeliveryInfo(oid);
        // A negative UT means the order is still driving with -UT left: UT -90 gives a remaining
        // time of 90 and an end time of now + 90.
        if (cid == ownCafeId() && ut < 0) {
            if (!order) {
                order = new DeliveryInfo();
                m_onRoad.push_back(order);
                order->release();
            }
            order->setOrderId(oid);
            std::vector<engine::RefPtr<ObjData>> items;
            char name[3] = {'S', '0', '\0'};
            for (int s = 1; s <= kOrderSlots; ++s) {
                // Only the digit changes, so the name runs from S1 to S6. This works for
                // single-digit slot numbers only.
                name[1] = static_cast<char>('0' + s);
                const int index = toInt(first_attributeVal(row, name));
                // Empty slots and unknown products are left out, so an order can hold fewer items
                // than slots.
                ObjData* product = index > 0 && data ? data->FindObjData(kProductType, index) : nullptr;
                if (product)
                    items.emplace_back(product);
            }
            order->setItems(std::move(items));
            order->sortItems();
            // A refreshed order keeps its truck. A new one is made only after id and items are
            // set, so createTruck() receives a filled order; its returned reference is released
            // once the order has taken the truck.
            if (!order->getTruck()) {
                engine::Ref* truck = cafeApi().CSNGCatInnerTruckObj.createTruck(order);
                order->setTruck(truck);
                if (truck)
                    truck->release();
            }
            if (order->getTruck())
                cafeApi().CSNGCatInnerTruckObj.setDuration(order->getTruck(), -ut, false);
            order->setRemainingTime(-ut);
            order->setEndTime(now + static_cast<unsigned>(-ut));
            order->setSeen(true);
        } else if (order) {
            if (truckTimeOver(order)) {
                engine::RefPtr<DeliveryInfo> keep(order);
                // Marked before the commit, so that the last pass doesn't commit the order again
                // if it is still listed.
                order->setSeen(true);
                commitOrder(order);
            }
        } else {
            engine::logf("CSNGDeliveryMgr: order %d of cafe %ld not on the road", oid, cid);
        }
    }
    // What the server no longer lists has arrived.
    std::vector<engine::RefPtr<DeliveryInfo>> unseen;
    // Collected first, with references held, because commitOrder() can remove entries from
    // m_onRoad and would upset a loop over it.
    for (DeliveryInfo* order : m_onRoad) {
        if (!order->getSeen())
            unseen.emplace_back(order);
    }
    for (const auto& order : unseen)
        commitOrder(order.get());
    // Marks are cleared so that the next answer starts with every order unseen.
    for (DeliveryInfo* order : m_onRoad)
        order->setSeen(false);
    return true;
}

// Matches the truck at the stand to the arrived stock: off when nothing waits, on when goods wait
// and loading has ended, and through EndDelivery() while loading still runs.
void CSNGDeliveryMgr::updateBoxObj()
{
    const int waiting = getCompletDelrivery_Count();
    auto& objects = cafeApi().CSNGCatInnerObj;
    if (waiting < 1) {
        objects.update_StendTruck(false);
    } else if (playersvc::initEnded()) {
        objects.update_StendTruck(true);
    } else {
        cafeApi().CSNGCatInnerTruckObj.EndDelivery();
        // While loading, the arrived truck at the stand is the last focus step.
        auto& layer = appApi().CZQGameLayer;
        // The focus index is only ever lowered here; one at or below the cap stays as it is.
        if (layer.getFocusIndex() > kLoadingFocusCap)
            layer.setFocusIndex(kLoadingFocusCap);
    }
    objects.setTruckNumber(false);
}

// --- answers of the order reads ---------------------------------------------------------------

void CSNGDeliveryMgr::applyOrdersResult(double result, const std::string& text)
{
    // Result 1 brings a list of orders. Result 0 commits everything on the road, and other values
    // leave the state alone.
    if (result == 1) {
        setArray_Turck_Order(text.c_str());
        updateBoxObj();
    } else if (result == 0) {
        // Loops over a copy, since each commit can take its order out of m_onRoad.
        engine::RefArray<DeliveryInfo> all = m_onRoad;
        for (DeliveryInfo* order : all)
            commitOrder(order);
        m_onRoad.clear();
        updateBoxObj();
    }
}

// With blocking set, the returned list already reflects the answer. Otherwise it is the list as it
// stands now, and getTruck_OderFromServer() updates it later.
const engine::RefArray<DeliveryInfo>& CSNGDeliveryMgr::getTruck_Oder(bool blocking, engine::Ref* obj)
{
    if (blocking) {
        CurlApi api;
        if (api.easyCmdCurlByPost("order", "get_truck_order", RequestParams(playersvc::cafeId()).text(), false))
            applyOrdersResult(api.getResult(), api.getResponseXml());
        tradeApi().CSNGMarket_OrderWnd.Updata_Truck_State();
        return m_onRoad;
    }
    if (!playersvc::gate("CSNGDeliveryMgr:970"))
        return m_onRoad;
    if (obj) {
        const bool anyDriving = std::any_of(m_onRoad.begin(), m_onRoad.end(),
                                            [](const DeliveryInfo* o) { return o->getRemainingTime() > 0; });
        // With no time left on any order and no truck free, Delivery_Truck_Order(true) takes the
        // place of the read, and obj is not kept for the window.
        if (!anyDriving && getUseTruck() == 0) {
            Delivery_Truck_Order(true);
            return m_onRoad;
        }
    }
    // Held until the answer comes. A later call replaces it, and one without obj clears it, so
    // only the latest target gets the window.
    m_marketTarget.reset(obj);
    playersvc::sendAsync("order", "get_truck_order", RequestParams(playersvc::cafeId()), this,
                         httpresponse_selector(&CSNGDeliveryMgr::getTruck_OderFromServer),
                         "CSNGDeliveryMgr::getTruck_OderFromServer");
    return m_onRoad;
}

void CSNGDeliveryMgr::getTruck_OderFromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.passed())
        applyOrdersResult(reply.result(), reply.text());
    // Read after the orders are applied, as a change of cafe there clears the target. It is reset
    // before the window opens, so a new request made from the window keeps its own target. A
    // failed reply still opens the window.
    engine::RefPtr<engine::Ref> target = m_marketTarget;
    m_marketTarget.reset();
    if (target)
        tradeApi().CSNGMarket_OrderWnd.setShow_Market_OrderWnd(target.get());
    tradeApi().CSNGMarket_OrderWnd.Updata_Truck_State();
}
