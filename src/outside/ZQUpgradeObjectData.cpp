// The singleton, its two tables and the upgraded values other features ask for.
#include "outside/ZQUpgradeObjectData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeRequest.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/TableFile.h"
#include "engine/platform/AlertBox.h"
#include "outside/CSNGSlotOutObj.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"

namespace {

// Both tables are read once, when the singleton is made.
constexpr const char* kMaterialTable = "Data/UpgradeMat_Object.csv";
constexpr const char* kValueTable = "Data/UpgradeData_Object.csv";

// The upgrade materials are items (9, 24, frame 0..3).
constexpr int kMaterialType = 9;
constexpr int kMaterialSubtype = 24;
// The system building whose required level opens the upgrades.
constexpr int kUpgradeLabType = 42;
constexpr int kUpgradeLabSubtype = 16;

// Column names of each stat's (value, limit) pair, in stat order.
constexpr const char* kValueColumns[kUpgradeStatKinds] = {"Durability", "Create_Time", "AvataHP", "EX"};
// Position k here, in the value columns and in eUPGRADE_STAT_KIND means the same stat; a change of
// order has to be made in all three.
constexpr const char* kLimitColumns[kUpgradeStatKinds] = {"Durability_LimitLV", "UpgradeLimitLV",
                                                          "AvataHP_LimitLV", "EX_LimitLV"};
// The position is also the frame number of the material item, which fnObjUpgradeCheck relies on
// when it looks up the item.
constexpr const char* kMaterialColumns[4] = {"Iron", "Copper", "Silver", "Bullion"};

// Holds the one reference that destroyShared gives back.
ZQUpgradeObjectData* g_shared = nullptr;

// Guards the stat arrays: a kind from outside must pass here before it is used as an index.
bool isStat(int kind) { return kind >= 0 && kind < kUpgradeStatKinds; }

// A number too large for 16 bits stops at the limit and does not wrap: 40000 becomes 32767, where
// a plain cast would give a negative number.
int16_t cellInt16(const CsvReader& csv, int row, const char* column)
{
    return static_cast<int16_t>(std::clamp<int>(csv.getDataInt(row, column), std::numeric_limits<int16_t>::min(),
                                                 std::numeric_limits<int16_t>::max()));
}

// A table that exists but cannot be read tells the player; an absent or empty one stays empty.
std::optional<CsvReader> readTable(const char* path, const char* keyColumn)
{
    std::optional<CsvReader> csv = ReadCsvTable(path, {keyColumn});
    if (!csv) {
        // The raw file is read only after the table failed, to tell a broken file from a missing
        // one.
        std::optional<DataText> file = ReadDataFile(path, true);
        if (file && file->length() > 0)
            engine::AlertBox::show(" --UpgradeData CSV Read Fail--", "CSV Read Fail");
    }
    return csv;
}

// Gives -1 when the entry has no machine or the machine has no data row.
int machineType(const tagUPGRADEITEMINFO& entry)
{
    const ObjData* row = entry.innerObj ? entry.innerObj->getObjData() : nullptr;
    return row ? row->getType() : -1;
}

// Null for an interior entry, so callers can use it to tell whether an entry is a building with a
// record.
const CSNGOutObjectInfo* buildingRecord(const tagUPGRADEITEMINFO& entry)
{
    return entry.outerObj ? entry.outerObj->getVazObjInfo() : nullptr;
}

// Adds in int, so four 8-bit levels cannot wrap. The sum, not a single level, decides the price of
// the next step.
int levelSum(const tagUPGRADEITEMINFO& entry)
{
    int sum = 0;
    for (uint8_t level : entry.level)
        sum += level;
    return sum;
}

} // namespace

// --- the singleton -------------------------------------------------------------------------------

ZQUpgradeObjectData* ZQUpgradeObjectData::getShareUpgradeObjectData()
{
    // The first call creates the object and reads the tables; later calls only return it.
    if (!g_shared) {
        g_shared = new ZQUpgradeObjectData();
        g_shared->readTables();
    }
    return g_shared;
}

void ZQUpgradeObjectData::destroyShared()
{
    // The shared pointer is cleared first, so code run during the teardown cannot reach the dying
    // object through it. The data is dropped explicitly because release frees the object only when
    // no one else holds a reference.
    ZQUpgradeObjectData* gone = g_shared;
    g_shared = nullptr;
    if (gone) {
        gone->fnDestroyData();
        gone->release();
    }
}

ZQUpgradeObjectData::ZQUpgradeObjectData() = default;

ZQUpgradeObjectData::~ZQUpgradeObjectData()
{
    fnDestroyData();
    // Clears the pointer only if it still names this object: an old instance kept alive by another
    // reference must not wipe out a newer one.
    if (g_shared == this)
        g_shared = nullptr;
}

void ZQUpgradeObjectData::readTables()
{
    if (std::optional<CsvReader> csv = readTable(kMaterialTable, "Index")) {
        // Rows are read from 1; row 0 is left out in both tables.
        for (int r = 1; r < csv->getRowCount(); ++r) {
            auto row = std::make_unique<tagGOODSNEEDFORUPGRADEOBJ>();
            row->Index = cellInt16(*csv, r, "Index");
            for (int m = 0; m < 4; ++m)
                row->material[static_cast<size_t>(m)] = cellInt16(*csv, r, kMaterialColumns[m]);
            row->Gold = csv->getDataInt(r, "Gold");
            m_mats.push_back(std::move(row));
        }
    }
    if (std::optional<CsvReader> csv = readTable(kValueTable, "index")) {
        for (int r = 1; r < csv->getRowCount(); ++r) {
            const int16_t index = cellInt16(*csv, r, "index");
            // Rows with index 0 are left out because valueAtLevelPosition counts positions: a
            // blank row in between would shift every level after it.
            if (index == 0)
                continue;
            auto row = std::make_unique<tagUPGRADEDATA>();
            row->index = index;
            for (int k = 0; k < kUpgradeStatKinds; ++k) {
                row->value[static_cast<size_t>(k)] = csv->getDataInt(r, kValueColumns[k]);
                row->limit[static_cast<size_t>(k)] = csv->getDataInt(r, kLimitColumns[k]);
            }
            m_data.push_back(std::move(row));
        }
    }
}

// --- lookups -------------------------------------------------------------------------------------

const ZQUpgradeObjectData::ItemList& ZQUpgradeObjectData::shownList() const
{
    // The lookups by type and the durability methods go through here. The EX bonus, the list
    // position and the check over all objects read m_own directly, whatever map is shown.
    return appApi().CZQGameLayer.getisFriendMap() ? m_friend : m_own;
}

// The first entry of the type wins, so a list is expected to hold one machine per type. The result
// belongs to the list and is gone once the list is cleared.
tagUPGRADEITEMINFO* ZQUpgradeObjectData::findMachineEntry(const ItemList& list, int type) const
{
    for (const auto& entry : list)
        if (entry->innerObj && machineType(*entry) == type)
            return entry.get();
    return nullptr;
}

// Compares object ids and not pointers, so the building passed in need not be the same object the
// entry holds.
tagUPGRADEITEMINFO* ZQUpgradeObjectData::findBuildingEntry(const ItemList& list, const CSNGSlotOutObj* building) const
{
    const CSNGOutObjectInfo* wanted = building ? building->getVazObjInfo() : nullptr;
    if (!wanted)
        return nullptr;
    for (const auto& entry : list) {
        const CSNGOutObjectInfo* record = buildingRecord(*entry);
        if (record && record->getObjsId() == wanted->getObjsId())
            return entry.get();
    }
    return nullptr;
}

// Only the forge, alchemy and tool works types use order, which tells buildings of one type apart.
// For any other type it is ignored and the machine is found by type alone.
tagUPGRADEITEMINFO* ZQUpgradeObjectData::fnGetObjFindTypeTimeOrder(int type, int order) const
{
    const bool outside = type == CSNGCatOutObj::kTypeForge || type == CSNGCatOutObj::kTypeAlchemy ||
                         type == CSNGCatOutObj::kTypeToolWorks;
    const ItemList& list = shownList();
    if (!outside)
        return findMachineEntry(list, type);
    for (const auto& entry : list) {
        const CSNGOutObjectInfo* record = buildingRecord(*entry);
        // A record exists only if outerObj is set, so the order can be read from it without
        // another test.
        if (record && record->getObjType() == type && entry->outerObj->getTimeOrdering() == order)
            return entry.get();
    }
    return nullptr;
}

// Searches by the index column. Level 0 has no row, as such rows are not stored, and so adds 0,
// like a level beyond the table.
int ZQUpgradeObjectData::fnUpgradeavilityAddValue(int kind, int level) const
{
    if (!isStat(kind))
        return 0;
    for (const auto& row : m_data)
        if (row->index == level)
            return row->value[static_cast<size_t>(kind)];
    return 0;
}

int ZQUpgradeObjectData::fnUpgradeAvilityLimitLevel(int kind, int level) const
{
    if (!isStat(kind))
        return 0;
    for (const auto& row : m_data)
        if (row->index == level)
            return row->limit[static_cast<size_t>(kind)];
    return 0;
}

// Reads by position, not by the index column: level 3 takes the third stored row, m_data[2]. This
// agrees with fnUpgradeavilityAddValue as long as the rows are numbered 1, 2, 3 in order without
// gaps.
int ZQUpgradeObjectData::valueAtLevelPosition(int type, int order, int kind) const
{
    const tagUPGRADEITEMINFO* entry = fnGetObjFindTypeTimeOrder(type, order);
    if (!entry || !isStat(kind))
        return 0;
    const size_t level = entry->level[static_cast<size_t>(kind)];
    // Level 0 must stop here, as level - 1 would wrap round in the unsigned type.
    if (level == 0 || level > m_data.size())
        return 0;
    return m_data[level - 1]->value[static_cast<size_t>(kind)];
}

int ZQUpgradeObjectData::fnObjUpgradeDurability(int type, int order) const
{
    return valueAtLevelPosition(type, order, kStatDurability);
}

int ZQUpgradeObjectData::fnObjUpgradeTimeReduction(int type, int order) const
{
    return valueAtLevelPosition(type, order, kStatTime);
}

int ZQUpgradeObjectData::fnObjUpgradeAvataHP(int type, int order) const
{
    return valueAtLevelPosition(type, order, kStatAvataHP);
}

float ZQUpgradeObjectData::fnUpgradeEXAddValue(int objectId) const
{
    // The bonus is the own one even on a friend's map: the player's harvest earns it.
    for (const auto& entry : m_own) {
        const CSNGObjectInfo* machine = entry->innerObj ? entry->innerObj->getObjInfo() : nullptr;
        const CSNGOutObjectInfo* building = buildingRecord(*entry);
        // The id may be a machine's or a building's, and both are compared as 64-bit numbers or
        // against one.
        const bool same = (machine && static_cast<int64_t>(machine->getObjsId()) == objectId) ||
                          (building && building->getObjsId() == objectId);
        if (!same)
            continue;
        const int level = entry->level[kStatEX];
        // The table holds hundredths: a value of 250 gives 2.5. The first entry with the id
        // decides, even at level 0.
        return level == 0 ? 0.0f : static_cast<float>(fnUpgradeavilityAddValue(kStatEX, level)) / 100.0f;
    }
    return 0.0f;
}

// --- durability ----------------------------------------------------------------------------------

int ZQUpgradeObjectData::fnDurabilityValueMax(int type) const
{
    // findMachineEntry returns only entries with a machine, so innerObj needs no test below.
    const tagUPGRADEITEMINFO* entry = findMachineEntry(shownList(), type);
    const ObjData* row = entry ? entry->innerObj->getObjData() : nullptr;
    if (!row)
        return 0;
    // The base from the object table plus the bonus of the current level, so 100 and 50 give 150.
    // The sum is made in 64 bits and then brought back into int range, so it cannot overflow.
    const int64_t max = static_cast<int64_t>(row->getFeed()) + fnUpgradeavilityAddValue(kStatDurability, entry->level[kStatDurability]);
    return static_cast<int>(std::clamp<int64_t>(max, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace {

// current + change within 0 .. max, and within what the 16-bit counter holds.
int16_t clampedDurability(int64_t current, int64_t change, int64_t max)
{
    // With 90 now and a maximum of 100, a change of 30 gives 100 and a change of -200 gives 0. A
    // negative maximum is raised to 0 first, because std::clamp needs its lower bound not to
    // exceed the upper one.
    const int64_t top = std::clamp<int64_t>(max, 0, std::numeric_limits<int16_t>::max());
    return static_cast<int16_t>(std::clamp<int64_t>(current + change, 0, top));
}

} // namespace

// The machine passed in only supplies the type; the counter changed is that of the entry in the
// shown list. The return is the new value, or 0 when there is no entry or record. A change of 0
// still brings the stored value within the limits.
int ZQUpgradeObjectData::fnDurabilityValue(CSNGCatInnerObj* machine, int change)
{
    const ObjData* row = machine ? machine->getObjData() : nullptr;
    const tagUPGRADEITEMINFO* entry = row ? findMachineEntry(shownList(), row->getType()) : nullptr;
    CSNGObjectInfo* record = entry ? entry->innerObj->getObjInfo() : nullptr;
    if (!record)
        return 0;
    const int16_t value = clampedDurability(record->getDRB(), change, fnDurabilityValueMax(row->getType()));
    record->setDRB(value);
    return value;
}

int ZQUpgradeObjectData::fnDurabilityValueMax_Out(const CSNGSlotOutObj* building) const
{
    // Found by id, not by type, so two buildings of one type each get the maximum of their own
    // level.
    const tagUPGRADEITEMINFO* entry = findBuildingEntry(shownList(), building);
    const ObjData* row = entry ? entry->outerObj->getVazObjData() : nullptr;
    if (!row)
        return 0;
    const int64_t max = static_cast<int64_t>(row->getFeed()) + fnUpgradeavilityAddValue(kStatDurability, entry->level[kStatDurability]);
    return static_cast<int>(std::clamp<int64_t>(max, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The building form of fnDurabilityValue: the same limits and the same 0 when nothing is found,
// but the entry is found by object id.
int ZQUpgradeObjectData::fnDurabilityValue_Out(CSNGSlotOutObj* building, int change)
{
    const tagUPGRADEITEMINFO* entry = findBuildingEntry(shownList(), building);
    CSNGOutObjectInfo* record = entry ? entry->outerObj->getVazObjInfo() : nullptr;
    if (!record)
        return 0;
    const int16_t value = clampedDurability(record->getDRB(), change, fnDurabilityValueMax_Out(building));
    record->setDRB(value);
    return value;
}

// --- prices --------------------------------------------------------------------------------------

int ZQUpgradeObjectData::fnUpgradeItemInfoFindData(const tagUPGRADEITEMINFO* entry) const
{
    if (!entry)
        return 0;
    const CSNGObjectInfo* machine = entry->innerObj ? entry->innerObj->getObjInfo() : nullptr;
    const CSNGOutObjectInfo* building = buildingRecord(*entry);
    // Machines are compared with machines and buildings with buildings, so equal ids across the
    // two kinds do not match. Without a match the result is 0, the same as for the first entry.
    for (size_t i = 0; i < m_own.size(); ++i) {
        const CSNGObjectInfo* m = m_own[i]->innerObj ? m_own[i]->innerObj->getObjInfo() : nullptr;
        const CSNGOutObjectInfo* b = buildingRecord(*m_own[i]);
        if ((machine && m && m->getObjsId() == machine->getObjsId()) ||
            (building && b && b->getObjsId() == building->getObjsId()))
            return static_cast<int>(i);
    }
    return 0;
}

// Levels 2, 1, 0 and 3 sum to 6, so the next step is priced by the row with Index 7. The addition
// is done in 64 bits so the largest int cannot overflow. Null means the table has no further step.
const tagGOODSNEEDFORUPGRADEOBJ* ZQUpgradeObjectData::fnGetNeedMatInfo(int sum) const
{
    for (const auto& row : m_mats)
        if (row->Index == static_cast<int64_t>(sum) + 1)
            return row.get();
    return nullptr;
}

// False also when the object table, the building's row or the player record is not there yet.
bool ZQUpgradeObjectData::fnUpgradeObjLevelCheck() const
{
    const CZQObjectData* tables = CZQObjectData::_sm_SharedGameObjData;
    const ObjData* lab = tables ? tables->FindObjData(kUpgradeLabType, kUpgradeLabSubtype, 0) : nullptr;
    const UserData* player = cafereq::playerRecord();
    return lab && player && player->getLevel() >= lab->getReqLevel();
}

// Answers only whether the next step can be paid for. The player level is tested apart in
// fnUpgradeObjLevelCheck, and the limits per stat are not looked at here.
bool ZQUpgradeObjectData::fnObjUpgradeCheck(const tagUPGRADEITEMINFO* entry) const
{
    if (!entry)
        return false;
    const tagGOODSNEEDFORUPGRADEOBJ* row = fnGetNeedMatInfo(levelSum(*entry));
    if (!row)
        return false;
    const CZQObjectData* tables = CZQObjectData::_sm_SharedGameObjData;
    const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    for (int f = 0; f < 4; ++f) {
        const ObjData* material = tables ? tables->FindObjData(kMaterialType, kMaterialSubtype, f) : nullptr;
        const int need = row->material[static_cast<size_t>(f)];
        // Storage is asked only for a material that is needed; a single one too few ends the
        // check.
        if (material && need > 0 && storage->getStorage_Obj_Count(material) < need)
            return false;
    }
    const UserData* player = cafereq::playerRecord();
    // Exactly enough gold passes.
    return player && static_cast<int64_t>(player->getGold()) >= row->Gold;
}

bool ZQUpgradeObjectData::fnAllObjUpgradeCheck() const
{
    // Stops at the first own object that can be paid for; an empty list gives false.
    return std::any_of(m_own.begin(), m_own.end(), [this](const auto& entry) { return fnObjUpgradeCheck(entry.get()); });
}

// These codes run against the enum's order, so a kind must not be used in place of its code.
int ZQUpgradeObjectData::statCode(int kind)
{
    switch (kind) {
    case kStatDurability: return 4;
    case kStatTime: return 3;
    case kStatAvataHP: return 2;
    case kStatEX: return 1;
    default: return -1;
    }
}

std::string ZQUpgradeObjectData::objectKey(const tagUPGRADEITEMINFO& entry)
{
    // A machine is keyed by its type alone, and its entry never falls through to the building
    // part.
    if (entry.innerObj) {
        const CSNGObjectInfo* record = entry.innerObj->getObjInfo();
        return record ? std::to_string(record->getObjType()) : std::string();
    }
    const CSNGOutObjectInfo* record = buildingRecord(entry);
    if (!record)
        return std::string();
    const int order = entry.outerObj->getTimeOrdering();
    // A negative order means the building has no rank yet, so it gets no key.
    if (order < 0)
        return std::string();
    std::string key = std::to_string(record->getObjType());
    // Order 0 leaves the suffix out: type 69 gives 69 for order 0 and 69_1 for order 1.
    if (order > 0)
        key += "_" + std::to_string(order);
    return key;
}
