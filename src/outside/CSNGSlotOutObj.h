#pragma once
// An outside production building with an order queue (the smithy, the alchemy workshop and the
// tool works): its orders with their completion seconds, the finished products hopping above it
// until harvested, harvesting for avatar stamina, and the stock batch sent half a second after
// the last harvest.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "outside/CSNGCatOutObj.h"

class CSNGCatInnerOrderObj;

// One production order.
struct OutObjOrderInfo {
    uint32_t orderId = 0;     // "Sid" or "SOid"; the finished item's object id
    uint8_t type = 0;
    uint8_t subType = 0;
    uint8_t frame = 0;
    int32_t completeTime = 0; // server second at which the product is done
    bool isDone = false;
};

class CSNGSlotOutObj : public CSNGCatOutObj {
public:
    // One line of the stock report.
    struct tagSTOCK_LOG {
        ObjData* record = nullptr;
        int32_t count = 0;
    };
    // Finished items shown above the building; the rest wait hidden.
    static constexpr int kShownItems = 5;
    // Seconds the stock batch waits after the last harvest.
    static constexpr float kStockWait = 0.5f;
    // Child tag and z-order of a finished item.
    static constexpr int kTagItem = 19;

    CSNGSlotOutObj();
    ~CSNGSlotOutObj() override;

    void Create() override {}
    // Always true: the touch is taken.
    int IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point) override;
    virtual bool getTextVisible() const { return m_textVisible; }
    virtual void setTextVisible(bool on) { m_textVisible = on; }
    virtual int16_t getTimeOrdering() const { return m_timeOrdering; }
    virtual void setTimeOrdering(int16_t order) { m_timeOrdering = order; }

    // --- orders and finished items (CSNGSlotOutObj.cpp) ---
    // Fewer orders than the record's slots.
    bool fnInputProductCheck() const;
    void get_sys_objs_order_for_login_Xml(const char* text);
    // The reload; nothing is sent while harvested items wait for their stock request.
    void get_sys_objs_order();
    void get_sys_objs_order_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnRecvcreate_sys_objs_order(int productIndex, const char* text);
    void fnSettingItem();
    void fnProductionTick(float dt);
    bool isProductionTickScheduled() const { return m_productionTick; }
    void Setting_Production_Item();
    const std::vector<std::unique_ptr<OutObjOrderInfo>>& getOrders() const { return m_orders; }
    // Finished items, newest first.
    const std::vector<engine::RefPtr<CSNGCatInnerOrderObj>>& getProductItems() const { return m_productItems; }

    // --- harvest and the stock batch (CSNGSlotOutObjStock.cpp) ---
    bool Havest();
    // The avatar stamina a harvest of this product costs here (may be negative before the
    // caller's checks).
    int harvestCost(const ObjData* product) const;
    void tick_for_Stock(float dt);
    void SendServer_stock_sys_obj_order();
    void Recive_stock_sys_obj_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    int MakeArray_Stock_SortType() { return 0; }
    const std::vector<engine::RefPtr<CSNGCatInnerOrderObj>>& getStockQueue() const { return m_stockQueue; }
    float getStockTimer() const { return m_stockTimer; }

    // Items harvested but not yet sent go out at once before the schedules stop: a building
    // taken off the map must not lose its batch.
    void cleanup() override;
    // The batch sent and waiting for its answer.
    const std::vector<engine::RefPtr<CSNGCatInnerOrderObj>>& getSentQueue() const { return m_sentQueue; }

    std::string_view kindName() const override { return "CSNGSlotOutObj"; }

protected:
    // The row's type (the record's without a row).
    int buildingType() const;
    int buildingId() const;
    // Adds one order read from an answer node; its completion second is now - CT.
    void addOrder(uint32_t orderId, int type, int subtype, int frame, int64_t ct);
    // Removes the finished items from the building and drops every order.
    void clearItemsAndOrders();

    std::vector<std::unique_ptr<OutObjOrderInfo>> m_orders;
    std::vector<engine::RefPtr<CSNGCatInnerOrderObj>> m_productItems;
    bool m_textVisible = false;
    std::vector<engine::RefPtr<CSNGCatInnerOrderObj>> m_stockQueue;
    // The items of the batch in flight, kept until its answer.
    std::vector<engine::RefPtr<CSNGCatInnerOrderObj>> m_sentQueue;
    float m_stockTimer = 0.0f;
    bool m_stockTick = false;
    bool m_productionTick = false;
    int16_t m_timeOrdering = -1;
};
