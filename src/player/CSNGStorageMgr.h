#pragma once
// The player's stored goods: materials (storage kind 2, the fridge) and products (kind 3, the
// snack booth), their capacities from the Capacity table by the storage levels of the player
// record, the storage-related purchases, and the batched stock orders of finished products.
// A singleton node that never joins the scene.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ObjData.h"
#include "engine/core/Array.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "player/CSNGObjectInfo.h"

class AsyncHttpClient;
class AsyncHttpResponse;

// One stored item; entries are matched by their object-data record.
class StorageInfo : public engine::Ref {
public:
    StorageInfo(ObjData* item, int32_t count, int32_t index = -1);
    ~StorageInfo() override;

    int32_t getIndex() const { return m_index; }
    ObjData* getItem() const { return m_item.get(); }
    // As held; readers treat a negative count as 0.
    int32_t getCount() const { return m_count; }
    void setCount(int32_t count) { m_count = count; }

private:
    int32_t m_index;
    engine::RefPtr<ObjData> m_item;
    int32_t m_count;
};

// A finished product collected from a machine, waiting for its stock order: the product
// collected, the product's object record (its id is the order id, its crop id the machine's
// object id) and the production object itself while the interior objects hold one.
struct StockEntry {
    engine::RefPtr<ObjData> product;
    engine::RefPtr<CSNGObjectInfo> info;
    engine::RefPtr<engine::Ref> actor;
    // The stamina its harvest took, counted when it was collected.
    int hpCost = 0;
};

class CSNGStorageMgr : public engine::Node {
public:
    // Storage kinds of an item (`ObjData::getInven`).
    enum StorageKind { kMaterial = 2, kProduct = 3 };
    // Upgrade and expansion items are type 9 of these subtypes.
    enum UpgradeItem { kUpgradeItemType = 9, kFridgeItems = 32, kBoothItems = 33, kExpandItems = 34 };
    // Products collected within this many seconds go out in one stock order.
    static constexpr float kStockDelay = 0.5f;
    // Message text of a failed purchase.
    static constexpr int kFailText = 14;
    // A friend's order only asks for items held at least this many times.
    static constexpr int kFriendOrderMinimum = 5;
    // A storage upgrade takes three materials (frames 0 to 2); the upgrade to this level is free
    // for a cafe of a player level up to the other.
    static constexpr int kUpgradeMaterials = 3;
    static constexpr int kFreeStorageLevel = 2;
    static constexpr int kYoungCafeLevel = 10;

    static CSNGStorageMgr* getStorageMgr();
    // The shared manager if one exists; never creates it.
    static CSNGStorageMgr* peekStorageMgr();
    // Drops the singleton; the next access makes an empty one.
    static void deleteDelivery();

    // --- counts and capacity ---
    int getStorage_Obj_Count(const ObjData* item) const;
    int getStorageCount(int kind) const;
    int getStorageMaxCount(int kind) const;
    // Room left in a kind, never below 0; full once the stored count reaches the capacity.
    int getFreeCapacity(int kind) const;
    bool isFull(int kind) const;
    // Whether the storage upgrade to `nextLevel` hands in nothing for a player of that level.
    static bool isFreeStorageLevel(int nextLevel, int playerLevel);
    void AddStorage_Obj(ObjData* item, int count, bool flag);
    void SubStorage_Obj(ObjData* item, int count);
    ObjData* fnCreateRandomFriendOrder(bool material) const;
    const engine::RefArray<StorageInfo>& getStorageList() const { return m_storage; }
    int getCreatedCount() const { return m_created; }

    // --- contents answers ---
    // A contents answer (also the login's storage answer). False when the text is no `RSLT`
    // answer; nothing changes then.
    bool setStorage(const char* text);
    // Requests the contents of one kind; `obj` opens the storage window once they arrive.
    bool setEach_Storage(int kind, engine::Ref* obj = nullptr);
    void setEach_Storage_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    // --- production stock ---
    void AddStorage_Obj_From_Machine(const StockEntry& entry);
    bool MakeArray_Stock_SortType();
    // One step of the stock tick that the world view runs every frame while it is scheduled;
    // returns false once the tick should be unscheduled.
    bool fnStockTick(float dt);
    // False when the batch's machine is not found; nothing is sent then.
    bool SendServer_stock_sys_obj_order();
    void Recive_stock_sys_obj_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Reads the `SysOrder` rows of a stock answer.
    void AddStorage_Obj_HavestsXML(const char* text);
    // The manager's HP cost of the batch in flight (at least 1), as counted at collection.
    int fnStockHpCost() const;
    const std::vector<StockEntry>& getStockQueue() const { return m_stockQueue; }
    const std::vector<StockEntry>& getStockBatch() const { return m_stockBatch; }
    float getStockDelay() const { return m_stockDelay; }
    const std::string& getStockLogText() const { return m_stockLogText; }

    // --- purchases ---
    bool Upgrade_StorageCapacity(int kind);
    void upgrade_system_obj(int kind);
    void upgrade_system_obj_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void upgrade_system_obj_with_ribbon(ObjData* item, int n, int kind);
    void upgrade_system_obj_with_ribbon_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void expand_landmark_beds_with_ribbon(ObjData* item);
    void expand_landmark_beds_with_ribbon_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void expand_cafe_map_with_ribbon(ObjData* item, int a, int b);
    void expand_cafe_map_with_ribbon_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void expand_cafe_map(int direction);
    void expand_cafe_map_with_cash(int direction);
    void expand_cafe_map_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void charge_spice_with_ribbon(ObjData* item, int count);
    void charge_spice_with_ribbon_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    int getMaterialLevel() const { return m_materialLevel; }
    int getProductLevel() const { return m_productLevel; }
    int getExpandCash() const { return m_expandCash; }

    CSNGStorageMgr() = default;
    ~CSNGStorageMgr() override;

private:
    StorageInfo* findEntry(const ObjData* item) const;
    StorageInfo* findEntry(int type, int subtype, int frame) const;
    void removeKind(int kind);
    void reportMaterialTotal() const;
    // `ProductStorage` rows of a ribbon answer: the server's totals.
    void readProductStorageRows(const std::string& text, bool objectLog);
    void failBox() const;
    // The contents belong to one cafe: an answer read for another cafe (a login retried with
    // another cafe) starts from empty storage.
    void adoptCafe();

    int m_created = 0;
    engine::RefArray<StorageInfo> m_storage;
    std::vector<StockEntry> m_stockQueue;
    std::vector<StockEntry> m_stockBatch;
    int32_t m_materialLevel = 0;
    int32_t m_productLevel = 0;
    float m_stockDelay = 0.0f;
    std::string m_stockLogText;
    // The batch's items (type, subtype, frame, count, table index) for the quests and the month
    // event, counted on the answer.
    std::vector<std::array<int, 5>> m_stockQuestItems;
    // The storage upgrade in flight: its kind, the level asked for and the materials it takes.
    struct PendingUpgrade {
        int kind = 0;
        int next = 0;
        int needs[kUpgradeMaterials] = {};
    };
    std::optional<PendingUpgrade> m_upgradeAsked;
    engine::RefPtr<engine::Ref> m_storageWndTarget;
    engine::RefPtr<ObjData> m_ribbonItem;
    int m_expandCash = 0;
    long m_cafe = 0;
};
