#pragma once
// Delivery trucks: market orders on the road, the goods that arrived and wait at the delivery
// stand, the free trucks, and the server commands of the truck cycle (create, read, finish with
// ribbons, collect, move into storage). A singleton made on first use.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/ObjData.h"
#include "engine/core/Array.h"
#include "engine/core/Ref.h"

class AsyncHttpClient;
class AsyncHttpResponse;

// One truck on the road.
class DeliveryInfo : public engine::Ref {
public:
    static constexpr int kMaxItems = 6;

    DeliveryInfo() = default;
    ~DeliveryInfo() override;

    int32_t getOrderId() const { return m_orderId; }
    void setOrderId(int32_t id) { m_orderId = id; }
    const std::vector<engine::RefPtr<ObjData>>& getItems() const { return m_items; }
    void setItems(std::vector<engine::RefPtr<ObjData>> items) { m_items = std::move(items); }
    int32_t getRemainingTime() const { return m_remaining; }
    void setRemainingTime(int32_t seconds) { m_remaining = seconds; }
    bool getSeen() const { return m_seen != 0; }
    void setSeen(bool seen) { m_seen = seen ? 1 : 0; }
    uint8_t getTruckKind() const { return m_truckKind; }
    void setTruckKind(uint8_t kind) { m_truckKind = kind; }
    // The truck actor on the map (none while the interior objects are not linked).
    engine::Ref* getTruck() const { return m_truck.get(); }
    void setTruck(engine::Ref* truck) { m_truck.reset(truck); }
    // Server time the drive ends, for orders without an actor to ask.
    uint32_t getEndTime() const { return m_endTime; }
    void setEndTime(uint32_t t) { m_endTime = t; }

    void sortItems();
    // The product occurring most often (ties: the larger order time); n its occurrences.
    ObjData* getMaxObjData(int& n) const;

private:
    int32_t m_orderId = -1;
    std::vector<engine::RefPtr<ObjData>> m_items;
    int32_t m_remaining = 0;
    uint8_t m_seen = 0;
    uint8_t m_truckKind = 0;
    engine::RefPtr<engine::Ref> m_truck;
    uint32_t m_endTime = 0;
};

// One arrived good waiting at the delivery stand.
class Complet_DeliveryInfo : public engine::Ref {
public:
    Complet_DeliveryInfo(ObjData* item, int32_t count, int32_t index = -1);
    ~Complet_DeliveryInfo() override;

    int32_t getIndex() const { return m_index; }
    ObjData* getItem() const { return m_item.get(); }
    int32_t getCount() const { return m_count; }
    void setCount(int32_t n) { m_count = n; }

private:
    int32_t m_index;
    engine::RefPtr<ObjData> m_item;
    int32_t m_count;
};

class CSNGDeliveryMgr : public engine::Ref {
public:
    // Goods one truck carries.
    static constexpr int kGoodsPerTruck = 6;
    // A truck's goods are named by their index among the goods, object type 9 (the order the
    // market window sends and the server's truck list give back).
    static constexpr int kProductType = 9;
    // Results of a refused create.
    static constexpr int kResultNoTruck = -7;
    static constexpr int kResultNoGold = -100;
    // Texts of the failed storage move's box.
    static constexpr int kMoveFailTitle = 12126;
    static constexpr int kMoveFailBody = 12127;
    // HP per good moved into storage before the stand buff.
    static constexpr int kMoveHpPerGood = 4;
    // HP one good costs to move into storage: what the arrival window takes per good, so what a
    // refused move gives back and what the missions count.
    static int fnMoveHpPerGood();

    static CSNGDeliveryMgr* getDeleiveryMgr();
    static void resetDeleiveryMgr();
    // True when the singleton exists (no access creates it).
    static bool exists();

    int getUseTruck();
    int getDelivering_Truck_Count() const { return static_cast<int>(m_onRoad.size()); }
    int getCompletDelrivery_Count() const;
    int getObjObjCount(const ObjData* item) const;
    DeliveryInfo* getDeliveryInfo(int32_t orderId) const;
    // The longest time left of a loaded truck still driving (by the server clock); nullopt
    // when none drives. The truck-order push is set from it.
    std::optional<float> fnLoadedTruckMoveLeft() const;
    const engine::RefArray<DeliveryInfo>& getDeliveryList() const { return m_onRoad; }
    const engine::RefArray<Complet_DeliveryInfo>& getCompletList() const { return m_arrived; }

    // Price of an order of a truck kind: per item gold x discount, rounded half up in float.
    static int fnOrderPrice(int kind, const std::vector<ObjData*>& items);
    // "^"-joined item indexes.
    static std::string fnItemIndexText(const std::vector<ObjData*>& items);

    bool AddDelivery(int kind, const std::vector<ObjData*>& items);
    void AddDeliveryFromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Go_Delivery_with_Ribbon(int32_t orderId);
    void Go_Delivery_with_RibbonFromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Delivery_Truck_Order(bool show);
    void Delivery_Truck_OrderFromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Blocking road: reads and applies the orders in place. The on-road list is returned.
    const engine::RefArray<DeliveryInfo>& getTruck_Oder(bool blocking, engine::Ref* obj);
    void getTruck_OderFromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Moves arrived goods into storage: (record, count) entries.
    void Drop_Objs(const std::vector<std::pair<ObjData*, int>>& list);
    void Drop_ObjsFromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    void AddCompletDeliverty(ObjData* item, int n);
    bool SubCompletDeliverty(ObjData* item, int n, bool flag);
    // A truck's drive ended: its goods arrive.
    void CompletDelivery(engine::Ref* truck);
    void updateBoxObj();

    // Order answers (also the login's); false when the text is no `RSLT` answer.
    bool setArray_Turck_Order(const char* text);
    bool setArray_Complet_Delivery(const char* text);

    bool isCreating() const { return m_creating != 0; }
    int getMaxTruck() const { return m_maxTruck; }
    int getMoveHpCost() const { return m_moveHpCost; }
    const std::string& getMoveLogText() const { return m_moveLogText; }

    CSNGDeliveryMgr() = default;
    ~CSNGDeliveryMgr() override;

private:
    int32_t ownCafeId() const;
    void arrive(DeliveryInfo* order);
    // An order's truck finishes its delivery (the actor's commit, or at once without one).
    void commitOrder(DeliveryInfo* order);
    bool truckTimeOver(const DeliveryInfo* order) const;
    void applyOrdersResult(double result, const std::string& text);
    void failedCreate();
    void sortArrived();
    // The trucks and goods belong to one cafe: an answer read for another cafe (a login retried
    // with another cafe) starts from an empty road and stand.
    void adoptCafe();

    int m_added = 0;
    engine::RefArray<Complet_DeliveryInfo> m_arrived;
    engine::RefArray<DeliveryInfo> m_onRoad;
    std::vector<engine::RefPtr<ObjData>> m_createItems;
    uint8_t m_createKind = 0;
    int m_maxTruck = 0;
    uint8_t m_creating = 0;
    int32_t m_moveHpCost = 0;
    std::string m_moveLogText;
    std::string m_createItemText;
    engine::RefPtr<engine::Ref> m_marketTarget;
    bool m_showCollected = false;
    // Goods of the storage move in flight (the daily mission's temporary count).
    int m_movedGoods = 0;
    long m_cafe = 0;
};
