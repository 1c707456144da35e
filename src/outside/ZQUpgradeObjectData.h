#pragma once
// The upgrade levels of the system objects (the interior machines and the outside production
// buildings) for the own cafe and a visited friend's, the two upgrade tables, the upgraded values
// other features ask for, and the upgrade and material-purchase commands. A singleton for the run.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CSNGCatInnerObj;
class CSNGSlotOutObj;
namespace rapidxml {
template <class Ch>
class xml_node;
}

// The four upgradable stats.
enum eUPGRADE_STAT_KIND : int {
    kStatDurability = 0,
    kStatTime = 1,
    kStatAvataHP = 2,
    kStatEX = 3,
};
inline constexpr int kUpgradeStatKinds = 4;

// One row of "Data/UpgradeData_Object.csv": the values of one level and the level-sum limits.
struct tagUPGRADEDATA {
    int16_t index = 0;
    // (value, limit) of each stat in eUPGRADE_STAT_KIND order.
    std::array<int32_t, 4> value{};
    std::array<int32_t, 4> limit{};
};

// One row of "Data/UpgradeMat_Object.csv": the price of the step that raises the level sum from
// Index - 1 to Index.
struct tagGOODSNEEDFORUPGRADEOBJ {
    int16_t Index = 0;
    std::array<int16_t, 4> material{}; // iron, copper, silver, bullion: items (9, 24, 0..3)
    int32_t Gold = 0;
};

// One system object with its levels.
struct tagUPGRADEITEMINFO {
    engine::RefPtr<CSNGCatInnerObj> innerObj; // the machine of an interior system object
    engine::RefPtr<CSNGSlotOutObj> outerObj;  // the building of an outside one
    std::array<uint8_t, 4> level{};
};

class ZQUpgradeObjectData : public CZQBaseSprite {
public:
    static ZQUpgradeObjectData* getShareUpgradeObjectData();
    // Drops the singleton (tests and the end of the run).
    static void destroyShared();

    ~ZQUpgradeObjectData() override;

    // --- values ---
    int fnUpgradeavilityAddValue(int kind, int level) const;
    int fnUpgradeAvilityLimitLevel(int kind, int level) const;
    int fnObjUpgradeDurability(int type, int order) const;
    int fnObjUpgradeTimeReduction(int type, int order) const;
    int fnObjUpgradeAvataHP(int type, int order) const;
    tagUPGRADEITEMINFO* fnGetObjFindTypeTimeOrder(int type, int order) const;
    float fnUpgradeEXAddValue(int objectId) const;
    int fnDurabilityValueMax(int type) const;
    int fnDurabilityValue(CSNGCatInnerObj* machine, int change);
    int fnDurabilityValueMax_Out(const CSNGSlotOutObj* building) const;
    int fnDurabilityValue_Out(CSNGSlotOutObj* building, int change);
    int fnUpgradeItemInfoFindData(const tagUPGRADEITEMINFO* entry) const;
    const tagGOODSNEEDFORUPGRADEOBJ* fnGetNeedMatInfo(int sum) const;
    bool fnUpgradeObjLevelCheck() const;
    bool fnObjUpgradeCheck(const tagUPGRADEITEMINFO* entry) const;
    bool fnAllObjUpgradeCheck() const;

    // --- lists ---
    void get_sys_objs_info();
    void fnAddCreateObjInfo(int type);
    void fnAddCreateOutObjInfo(CSNGSlotOutObj* building);
    void friend_get_sys_objs_info(long cafeId);
    void fnFriendDestroyData();
    void fnDestroyData();
    // An entry's four levels from a SysInfo element, by the attribute names of its object key
    // ("L29" ... "L69_1" ...); all 0 for a building without a rank.
    static void fnReadLevels(tagUPGRADEITEMINFO& entry, rapidxml::xml_node<char>* sysInfo);
    const std::vector<std::unique_ptr<tagUPGRADEITEMINFO>>& getOwnItems() const { return m_own; }
    const std::vector<std::unique_ptr<tagUPGRADEITEMINFO>>& getFriendItems() const { return m_friend; }
    const std::vector<std::unique_ptr<tagUPGRADEDATA>>& getUpgradeData() const { return m_data; }
    const std::vector<std::unique_ptr<tagGOODSNEEDFORUPGRADEOBJ>>& getMaterials() const { return m_mats; }

    // --- commands ---
    void upgrade_sys_obj(tagUPGRADEITEMINFO* entry, eUPGRADE_STAT_KIND kind, const tagGOODSNEEDFORUPGRADEOBJ* materials);
    void Recive_upgrade_sys_obj(AsyncHttpClient* client, AsyncHttpResponse* response);
    void upgrade_sys_obj_with_ribbon(int frame, int count);
    void Recive_upgrade_sys_obj_with_ribbon(AsyncHttpClient* client, AsyncHttpResponse* response);
    tagUPGRADEITEMINFO* getPendingItem() const { return m_pendingItem; }
    int getPendingRibbonFrame() const { return m_pendingRibbonFrame; }
    int getPendingRibbonCount() const { return m_pendingRibbonCount; }

    std::string_view kindName() const override { return "ZQUpgradeObjectData"; }

    // The server's code of a stat (durability 4, time 3, stamina 2, EX 1); -1 for any other.
    static int statCode(int kind);
    // The key the server files an entry under ("29", "69", "69_1"); empty when it has none.
    static std::string objectKey(const tagUPGRADEITEMINFO& entry);

private:
    using ItemList = std::vector<std::unique_ptr<tagUPGRADEITEMINFO>>;

    ZQUpgradeObjectData();
    void readTables();
    // The list the lookups by type read: the friend's on a friend's map.
    const ItemList& shownList() const;
    tagUPGRADEITEMINFO* findMachineEntry(const ItemList& list, int type) const;
    tagUPGRADEITEMINFO* findBuildingEntry(const ItemList& list, const CSNGSlotOutObj* building) const;
    // The value of a stat at the position of its current level (level L: the L-th row).
    int valueAtLevelPosition(int type, int order, int kind) const;
    // Fills a list from a SysInfo element: the machines of the shown map, then its buildings.
    void fillList(ItemList& list, rapidxml::xml_node<char>* sysInfo);
    void sortList(ItemList& list) const;
    // Drops the pending upgrade when its entry is in the list about to go.
    void forgetPendingIn(const ItemList& list);
    void takeMaterials(const tagGOODSNEEDFORUPGRADEOBJ& row) const;
    void refreshCurrencyLabels() const;

    std::vector<std::unique_ptr<tagGOODSNEEDFORUPGRADEOBJ>> m_mats;
    std::vector<std::unique_ptr<tagUPGRADEDATA>> m_data;
    std::vector<std::unique_ptr<tagUPGRADEITEMINFO>> m_own;
    std::vector<std::unique_ptr<tagUPGRADEITEMINFO>> m_friend;
    int m_pendingRibbonFrame = -1;
    int m_pendingRibbonCount = 0;
    tagUPGRADEITEMINFO* m_pendingItem = nullptr;
    eUPGRADE_STAT_KIND m_pendingStat = kStatDurability;
    const tagGOODSNEEDFORUPGRADEOBJ* m_pendingMat = nullptr;
    // A copy of the price in flight: the caller's row need not outlive the request.
    tagGOODSNEEDFORUPGRADEOBJ m_pendingMatCopy;
};
