/*
 * Serves the numeric game-rule tables to callers, loading each CSV file lazily. A lookup asks a
 * list accessor for its rows; the accessor fills an empty list through CSV_ReadScriptInfo or
 * ReadPetInfoCsv, both of which go through readRows, and the lookup then scans the rows. A lookup
 * that finds no row falls back to a fixed value such as 0, false or null, so a table that failed
 * to load looks the same as a missing row. The lists belong to one shared object, and row or
 * string pointers handed out stay valid only while that object and its lists are unchanged.
 */
#include "data/CZQObjectTables.h"

#include <cmath>
#include <memory>
#include <optional>

#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "app/AppApi.h"
#include "quests/QuestsApi.h"
#include "world/WorldApi.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kRibbonInfoFile = "Data/RibbonInfo.csv";
constexpr const char* kPetInfoFile = "Data/PetInfo.csv";
// The reading adds this to every training result, as a float constant.
constexpr float kPetTrainBias = 0.001f;

// Creation and deletion both go through this one holder, so they act on the same pointer. It
// starts out null and is initialised on the first call.
std::unique_ptr<CZQObjectTables>& sharedTables()
{
    static std::unique_ptr<CZQObjectTables> tables;
    return tables;
}

// Returns a pointer into `rows`, or null when nothing matches. When several rows match, the
// earliest in the file wins, so row order in the CSV matters. The pointer dangles once the vector
// grows or is destroyed.
template <class Row, class Pred>
const Row* firstRow(const std::vector<Row>& rows, Pred pred)
{
    for (const Row& row : rows) {
        if (pred(row))
            return &row;
    }
    return nullptr;
}

// Reads every data row of a CSV table into `out` through `make`.
template <class Row, class Make>
bool readRows(const char* path, std::initializer_list<const char*> keys, std::vector<Row>& out, Make make)
{
    std::optional<CsvReader> csv = ReadCsvTable(path, keys);
    if (!csv)
        return false;
    // Counting starts at 1 because row 0 is not data. A table with no further rows still returns
    // true but leaves `out` empty, so the accessor reads the file again on the next lookup.
    for (int row = 1; row < csv->getRowCount(); ++row)
        out.push_back(make(*csv, row));
    return true;
}

// Builds column names such as "IngredientNo_1" from a prefix and a number. Callers take c_str() of
// the temporary inside the call that uses it, which works because the string lives until the end
// of that full expression.
std::string numbered(const char* prefix, int n)
{
    return prefix + std::to_string(n);
}

} // namespace

// The static holder keeps ownership, so callers must not delete the result or keep it across
// DeleteObjTables. Creating the object reads no files.
CZQObjectTables* CZQObjectTables::getObjTables()
{
    auto& tables = sharedTables();
    if (!tables)
        tables = std::make_unique<CZQObjectTables>();
    return tables.get();
}

// Every pointer obtained earlier from the tables dangles after this, including the one from
// getObjTables, the row from fnGetExpandData and the name from getMagicObject_EffFileName.
void CZQObjectTables::DeleteObjTables()
{
    sharedTables().reset();
}

// Because rows are appended, calling this on a filled list stores them twice. First-match lookups
// would still give the same answers, but getNpcFriendliness_NpcCount would double. The accessors
// avoid this by calling it only while the list is empty.
bool CZQObjectTables::CSV_ReadScriptInfo(OBJTABLE table)
{
    switch (table) {
    case OBJTABLE_CAPACITY:
        return readRows("Data/Capacity.csv", {"Level"}, m_capacity, [](const CsvReader& c, int r) {
            CapacityRow row;
            row.Level = c.getDataInt(r, "Level");
            row.R_Capacity = c.getDataInt(r, "R_Capacity");
            row.S_Capacity = c.getDataInt(r, "S_Capacity");
            // The columns count from 1 and the array from 0, so k = 0 reads "IngredientNo_1" and k
            // = 2 reads "IngredientNo_3".
            for (int k = 0; k < 3; ++k)
                row.IngredientNo[static_cast<std::size_t>(k)] = c.getDataInt(r, numbered("IngredientNo_", k + 1).c_str());
            row.Gold = c.getDataInt(r, "Gold");
            return row;
        });
    case OBJTABLE_ADDQUEUE:
        return readRows("Data/AddQueue.csv", {"AddQueue"}, m_addQueue, [](const CsvReader& c, int r) {
            return AddQueueRow{c.getDataInt(r, "AddQueue"), c.getDataInt(r, "NeedRibon")};
        });
    // The facility, order and shop tables come from the same file, each taking its own columns.
    // They are loaded separately, so a lookup in one does not fill the other two.
    case OBJTABLE_RIBBON_FACILITY:
        return readRows(kRibbonInfoFile, {"NeedRibbon"}, m_ribbonFacility, [](const CsvReader& c, int r) {
            return RibbonFacilityRow{c.getDataInt(r, "NeedRibbon"), c.getDataInt(r, "MinFacil"),
                                     c.getDataInt(r, "MaxFacil")};
        });
    case OBJTABLE_RIBBON_ORDER:
        return readRows(kRibbonInfoFile, {"NeedRibbon"}, m_ribbonOrder, [](const CsvReader& c, int r) {
            return RibbonOrderRow{c.getDataInt(r, "NeedRibbon"), c.getDataInt(r, "NeedHP"),
                                  c.getDataInt(r, "MinOrder"), c.getDataInt(r, "MaxOrder")};
        });
    case OBJTABLE_RIBBON_SHOP:
        return readRows(kRibbonInfoFile, {"NeedRibbon"}, m_ribbonShop, [](const CsvReader& c, int r) {
            return RibbonShopRow{c.getDataInt(r, "NeedRibbon"), c.getDataInt(r, "MinShop"),
                                 c.getDataInt(r, "MaxShop")};
        });
    case OBJTABLE_MART_DISCOUNT:
        return readRows("Data/MartDiscount.csv", {"Index"}, m_martDiscount, [](const CsvReader& c, int r) {
            return MartDiscountRow{c.getDataInt(r, "Index"), c.getDataInt(r, "ReqLevel"),
                                   c.getDataInt(r, "MoveTime"), static_cast<float>(c.getDataVal(r, "Discount"))};
        });
    case OBJTABLE_CAFE_EXPAND:
        return readRows("Data/CafeExpand.csv", {"Level"}, m_cafeExpand, [](const CsvReader& c, int r) {
            CafeExpandRow row;
            row.Level = c.getDataInt(r, "Level");
            for (int k = 0; k < 3; ++k)
                row.IngredientNo[static_cast<std::size_t>(k)] = c.getDataInt(r, numbered("IngredientNo_", k + 1).c_str());
            row.CafeLevel = c.getDataInt(r, "CafeLevel");
            row.Gold = c.getDataInt(r, "Gold");
            row.Time = c.getDataInt(r, "Time");
            row.Table = c.getDataInt(r, "Table");
            row.Chair = c.getDataInt(r, "Chair");
            row.Cash = c.getDataInt(r, "Cash");
            return row;
        });
    case OBJTABLE_USER_INFO:
        return readRows("Data/UserInfo.csv", {"Level"}, m_userInfo, [](const CsvReader& c, int r) {
            UserInfoRow row;
            row.Level = c.getDataInt(r, "Level");
            row.Popularity = c.getDataInt(r, "Popularity");
            row.BonusBus = c.getDataInt(r, "BonusBus");
            row.IntimateExp = c.getDataInt(r, "IntimateExp");
            // The four garden columns are stored as 16-bit values, so they go through
            // toSignedField rather than straight into an int.
            row.GardenBlock = toSignedField<int16_t>(c.getDataVal(r, "GardenBlock"));
            row.GardenLength = toSignedField<int16_t>(c.getDataVal(r, "GardenLength"));
            row.GardenItem = toSignedField<int16_t>(c.getDataVal(r, "GardenItem"));
            row.RemoveAllow = toSignedField<int16_t>(c.getDataVal(r, "RemoveAllow"));
            row.EnduCost = c.getDataInt(r, "EnduCost");
            row.TechCost = c.getDataInt(r, "TechCost");
            row.SincCost = c.getDataInt(r, "SincCost");
            row.BuyGold55 = c.getDataInt(r, "BuyGold55");
            row.BuyGold165 = c.getDataInt(r, "BuyGold165");
            row.BuyGold550 = c.getDataInt(r, "BuyGold550");
            return row;
        });
    case OBJTABLE_ACHIEVEMENT_RATIO:
        return readRows("Data/AchievementRatio.csv", {"AchievementRatio"}, m_achievementRatio,
                        [](const CsvReader& c, int r) {
                            return AchievementRatioRow{c.getDataInt(r, "AchievementRatio"),
                                                       static_cast<float>(c.getDataVal(r, "Value"))};
                        });
    case OBJTABLE_MAGIC_CAFE_OBJECT:
        return readRows("Data/MagicCafeObject.csv", {"ObjectIndex"}, m_magicCafeObject, [](const CsvReader& c, int r) {
            MagicCafeObjectRow row;
            row.IsAni = c.getDataVal(r, "IsAni") != 0;
            row.IsEffect = c.getDataVal(r, "IsEffect") != 0;
            row.ObjectIndex = c.getDataInt(r, "ObjectIndex");
            // Assigning a null pointer to a std::string is undefined, so a null cell leaves
            // EffectName empty. For an effect row, getMagicObject_EffFileName then returns an
            // empty string, not null.
            if (const char* name = c.getDataChar(r, "EffectName"))
                row.EffectName = name;
            return row;
        });
    // The bias is added here, once, when the row is stored: a Result cell of 5 is kept as about
    // 5.001, and getPetTrain_Result returns that sum.
    case OBJTABLE_PET_TRAIN:
        return readRows("Data/PetTrain.csv", {"Kind", "Index"}, m_petTrain, [](const CsvReader& c, int r) {
            return PetTrainRow{c.getDataInt(r, "Index"), c.getDataInt(r, "Kind"),
                               c.getDataVal(r, "Result") + static_cast<double>(kPetTrainBias)};
        });
    case OBJTABLE_NPC_FRIENDLINESS:
        return readRows("Data/NpcFriendlinessData.csv", {"VipIndex"}, m_npcFriendliness, [](const CsvReader& c, int r) {
            NpcFriendlinessRow row;
            row.VipIndex = toUnsignedField<uint8_t>(c.getDataVal(r, "VipIndex"));
            row.SortIndex = toUnsignedField<uint8_t>(c.getDataVal(r, "SortIndex"));
            // Here the column names have an underscore, "LimiteFriendliness_1" to
            // "LimiteFriendliness_8", while the Frame columns below have none, "Frame1" to
            // "Frame10". The prefixes must match the file's headings exactly.
            for (int k = 0; k < 8; ++k)
                row.LimiteFriendliness[static_cast<std::size_t>(k)] =
                    toUnsignedField<uint32_t>(c.getDataVal(r, numbered("LimiteFriendliness_", k + 1).c_str()));
            row.Lock_T = toUnsignedField<uint8_t>(c.getDataVal(r, "Lock_T"));
            row.Lock_ST = toUnsignedField<uint8_t>(c.getDataVal(r, "Lock_ST"));
            row.Lock_F = toUnsignedField<uint8_t>(c.getDataVal(r, "Lock_F"));
            row.Lock_Lv = toUnsignedField<uint32_t>(c.getDataVal(r, "Lock_Lv"));
            row.NeedQScore = toUnsignedField<uint16_t>(c.getDataVal(r, "NeedQScore"));
            for (int k = 0; k < 10; ++k)
                row.Frame[static_cast<std::size_t>(k)] =
                    toUnsignedField<uint32_t>(c.getDataVal(r, numbered("Frame", k + 1).c_str()));
            return row;
        });
    }
    // Reached only for a value that matches no case. A new OBJTABLE entry needs its own case
    // above, or its accessor will return an empty list.
    return false;
}

// The pet level table has no OBJTABLE value, so it is read through this separate method. Rows from
// any path land in m_petInfo, and once it holds rows, petInfo() no longer reads its default file.
bool CZQObjectTables::ReadPetInfoCsv(const char* path)
{
    return readRows(path, {"Level", "Exp"}, m_petInfo, [](const CsvReader& c, int r) {
        return PetInfoRow{c.getDataInt(r, "Level"), c.getDataInt(r, "Exp"), static_cast<float>(c.getDataVal(r, "Amplify"))};
    });
}

// Defines one list accessor per table, taking the return type from the member itself. The result
// of the read is ignored: after a failure the list is returned empty, lookups give their fallback
// values, and the next call tries the file again.
#define TABLE_LIST(Accessor, Member, Table)                                                     \
    const decltype(CZQObjectTables::Member)& CZQObjectTables::Accessor()                        \
    {                                                                                           \
        if (Member.empty())                                                                     \
            CSV_ReadScriptInfo(Table);                                                          \
        return Member;                                                                          \
    }

// Member and Table must name the same table. With a mismatched pair the accessor would fill
// another list, find its own still empty, and append to that other list again on every call.
TABLE_LIST(capacity, m_capacity, OBJTABLE_CAPACITY)
TABLE_LIST(addQueue, m_addQueue, OBJTABLE_ADDQUEUE)
TABLE_LIST(ribbonFacility, m_ribbonFacility, OBJTABLE_RIBBON_FACILITY)
TABLE_LIST(ribbonOrder, m_ribbonOrder, OBJTABLE_RIBBON_ORDER)
TABLE_LIST(ribbonShop, m_ribbonShop, OBJTABLE_RIBBON_SHOP)
TABLE_LIST(martDiscount, m_martDiscount, OBJTABLE_MART_DISCOUNT)
TABLE_LIST(cafeExpand, m_cafeExpand, OBJTABLE_CAFE_EXPAND)
TABLE_LIST(userInfo, m_userInfo, OBJTABLE_USER_INFO)
TABLE_LIST(achievementRatio, m_achievementRatio, OBJTABLE_ACHIEVEMENT_RATIO)
TABLE_LIST(magicCafeObject, m_magicCafeObject, OBJTABLE_MAGIC_CAFE_OBJECT)
TABLE_LIST(petTrain, m_petTrain, OBJTABLE_PET_TRAIN)
TABLE_LIST(npcFriendliness, m_npcFriendliness, OBJTABLE_NPC_FRIENDLINESS)

#undef TABLE_LIST

const std::vector<PetInfoRow>& CZQObjectTables::petInfo()
{
    if (m_petInfo.empty())
        ReadPetInfoCsv(kPetInfoFile);
    return m_petInfo;
}

// Turns the current map size into an expansion step: half the width plus half the height, less 17,
// plus the offset n. A 20 by 20 map gives 10 + 10 + 0 - 17 = 3 for n = 0, the current step, and 4
// for n = 1, the next one.
int CZQObjectTables::fnExpentSizeCalcul(int n)
{
    engine::Size size = worldApi().VAZPanZoomLayer.getCurMapSize();
    return toIntField(size.width / 2) + toIntField(size.height / 2) + n - 17;
}

// --- capacity, queues, ribbons, mart ---

int CZQObjectTables::getCapacity(int level, int flag)
{
    const CapacityRow* row = firstRow(capacity(), [&](const CapacityRow& r) { return r.Level == level; });
    if (!row)
        return 0;
    // Any nonzero flag selects R_Capacity and zero selects S_Capacity.
    return flag != 0 ? row->R_Capacity : row->S_Capacity;
}

int CZQObjectTables::getIngredientNo(int level, int k)
{
    // k counts from 0, so 0 to 2 stand for the columns "IngredientNo_1" to "IngredientNo_3". The
    // check also keeps the array index below in range.
    if (k < 0 || k > 2)
        return 0;
    const CapacityRow* row = firstRow(capacity(), [&](const CapacityRow& r) { return r.Level == level; });
    return row ? row->IngredientNo[static_cast<std::size_t>(k)] : 0;
}

int CZQObjectTables::getUpgradeNeedGold(int level)
{
    const CapacityRow* row = firstRow(capacity(), [&](const CapacityRow& r) { return r.Level == level; });
    return row ? row->Gold : 0;
}

int CZQObjectTables::getNeedRibbonAtAddQueue(int n)
{
    const AddQueueRow* row = firstRow(addQueue(), [&](const AddQueueRow& r) { return r.AddQueue == n; });
    return row ? row->NeedRibon : 0;
}

// The range includes MinFacil and excludes MaxFacil: with 5 and 10, n = 5 matches and n = 10 falls
// to a row that starts there. Bounds are compared as unsigned, so a negative cell would act as a
// very large number.
int CZQObjectTables::getFacility_NeedCount(unsigned n)
{
    const RibbonFacilityRow* row = firstRow(ribbonFacility(), [&](const RibbonFacilityRow& r) {
        return static_cast<unsigned>(r.MinFacil) <= n && n < static_cast<unsigned>(r.MaxFacil);
    });
    return row ? row->NeedRibbon : 0;
}

// Both bounds are exclusive here, unlike in getFacility_NeedCount: with MinShop 5 and MaxShop 10,
// n from 6 to 9 matches.
int CZQObjectTables::getShopTime_NeedCount(unsigned n)
{
    const RibbonShopRow* row = firstRow(ribbonShop(), [&](const RibbonShopRow& r) {
        return static_cast<unsigned>(r.MinShop) < n && n < static_cast<unsigned>(r.MaxShop);
    });
    return row ? row->NeedRibbon : 0;
}

int CZQObjectTables::getNeedRibbonAtOrderTime(int t)
{
    // No remaining time costs nothing. Returning early also keeps t = 0 from matching a row whose
    // MinOrder is 0.
    if (t <= 0)
        return 0;
    const RibbonOrderRow* row =
        firstRow(ribbonOrder(), [&](const RibbonOrderRow& r) { return r.MinOrder <= t && t < r.MaxOrder; });
    return row ? row->NeedRibbon : 0;
}

// Picks its row by the same range test as getNeedRibbonAtOrderTime, so both costs come from one
// row for a given t. A change to the range in one method belongs in the other as well.
int CZQObjectTables::getNeedAvataHPAtOrderTime(int t)
{
    if (t <= 0)
        return 0;
    const RibbonOrderRow* row =
        firstRow(ribbonOrder(), [&](const RibbonOrderRow& r) { return r.MinOrder <= t && t < r.MaxOrder; });
    return row ? row->NeedHP : 0;
}

// The fallback 0.0f cannot be told apart from a row whose Discount is really 0.
float CZQObjectTables::getDiscount(int index)
{
    const MartDiscountRow* row = firstRow(martDiscount(), [&](const MartDiscountRow& r) { return r.Index == index; });
    return row ? row->Discount : 0.0f;
}

float CZQObjectTables::getMoveTime(int index)
{
    const MartDiscountRow* row = firstRow(martDiscount(), [&](const MartDiscountRow& r) { return r.Index == index; });
    return row ? static_cast<float>(row->MoveTime) : 0.0f;
}

int CZQObjectTables::getReqLevel(int index)
{
    const MartDiscountRow* row = firstRow(martDiscount(), [&](const MartDiscountRow& r) { return r.Index == index; });
    return row ? row->ReqLevel : 0;
}

// --- cafe expansion ---

const CafeExpandRow* CZQObjectTables::expandRow(int level)
{
    return firstRow(cafeExpand(), [&](const CafeExpandRow& r) { return r.Level == level; });
}

// Looks at the next step, offset 1, because it describes what the coming expansion needs. The
// level limit and gold lookups below read that same row.
int CZQObjectTables::getCafeExpend_IngredientNo(int k)
{
    if (k < 0 || k > 2)
        return 0;
    const CafeExpandRow* row = expandRow(fnExpentSizeCalcul(1));
    return row ? row->IngredientNo[static_cast<std::size_t>(k)] : 0;
}

int CZQObjectTables::getCafeExpend_LevelLimits(int)
{
    const CafeExpandRow* row = expandRow(fnExpentSizeCalcul(1));
    return row ? row->CafeLevel : 0;
}

int CZQObjectTables::getCafeExpend_NeedGold(int)
{
    const CafeExpandRow* row = expandRow(fnExpentSizeCalcul(1));
    return row ? row->Gold : 0;
}

// Uses offset 0, so it reads the row one step before the one that the gold and ingredient lookups
// use. On a 20 by 20 map that is row 3 here and row 4 there.
int CZQObjectTables::getCafeExpend_NeedTime(int)
{
    const CafeExpandRow* row = expandRow(fnExpentSizeCalcul(0));
    return row ? row->Time : 0;
}

// Hands out the whole row of the next step, or null when the table has no such step, for example
// past the last expansion. The row stays owned by m_cafeExpand.
const CafeExpandRow* CZQObjectTables::fnGetExpandData()
{
    return expandRow(fnExpentSizeCalcul(1));
}

int CZQObjectTables::getCafeExpend_MaxCount(int, int kind)
{
    int level = fnExpentSizeCalcul(0);
    // While an expansion is still running in the tutorial, the furniture limit stays at the
    // step before it.
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) == 0 &&
        (appApi().CZQGameLayer.getCountDownExpentTime() > 0 || !worldApi().CBaseMapInfo.getisExpand()))
        level -= 1;
    // Stepping back can lead to a level that has no row; the limit is then 0, as it is for an
    // unknown kind.
    const CafeExpandRow* row = expandRow(level);
    if (!row)
        return 0;
    switch (kind) {
    case 0:
        return row->Table;
    case 1:
        return row->Chair;
    default:
        return 0;
    }
}

// --- player levels ---

namespace {

// Takes the rows as a parameter because this free function cannot call the private accessor
// userInfo(); the callers load the table and pass it in.
const UserInfoRow* userRow(const std::vector<UserInfoRow>& rows, int level)
{
    return firstRow(rows, [&](const UserInfoRow& r) { return r.Level == level; });
}

// Position of the first row that satisfies `pred`; -1 when none.
template <class Pred>
int firstRowIndex(const std::vector<UserInfoRow>& rows, Pred pred)
{
    // Gives an index instead of a pointer because the experience lookups also need the row before
    // the match.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (pred(rows[i]))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

int CZQObjectTables::getUserInfo_Popularity(int level)
{
    const UserInfoRow* row = userRow(userInfo(), level);
    return row ? row->Popularity : 0;
}

int CZQObjectTables::getUserInfo_BlockLimite(int level)
{
    const UserInfoRow* row = userRow(userInfo(), level);
    return row ? row->GardenBlock : 0;
}

int CZQObjectTables::getUserInfo_LengthLimite(int level)
{
    const UserInfoRow* row = userRow(userInfo(), level);
    return row ? row->GardenLength : 0;
}

int CZQObjectTables::getUserInfo_ItemLimite(int level)
{
    const UserInfoRow* row = userRow(userInfo(), level);
    return row ? row->GardenItem : 0;
}

int CZQObjectTables::getUserInfo_RemoveAllow(int level)
{
    const UserInfoRow* row = userRow(userInfo(), level);
    return row ? row->RemoveAllow : 0;
}

// Finds the first level whose allowance is strictly above n. With allowances 2, 2 and 5 at levels
// 1 to 3, n = 2 gives level 3. The result is 0 when no level allows more.
int CZQObjectTables::getUserInfo_RemoveNextAllowLevel(int n)
{
    const UserInfoRow* row = firstRow(userInfo(), [&](const UserInfoRow& r) { return n < r.RemoveAllow; });
    return row ? row->Level : 0;
}

// Types 1, 2 and 3 select EnduCost, TechCost and SincCost. Other values give 0, and those of 0 or
// below return before the table is touched.
int CZQObjectTables::getUserInfo_LevelCost(int level, int type)
{
    if (type <= 0)
        return 0;
    const UserInfoRow* row = userRow(userInfo(), level);
    if (!row)
        return 0;
    switch (type) {
    case 1:
        return row->EnduCost;
    case 2:
        return row->TechCost;
    case 3:
        return row->SincCost;
    default:
        return 0;
    }
}

// k selects the column, from 0 for BuyGold55 to 2 for BuyGold550. The range check above lets the
// default case stand for k = 2 alone.
int CZQObjectTables::getUserInfo_LevelGold(int level, int k)
{
    if (k < 0 || k > 2)
        return 0;
    const UserInfoRow* row = userRow(userInfo(), level);
    if (!row)
        return 0;
    switch (k) {
    case 0:
        return row->BuyGold55;
    case 1:
        return row->BuyGold165;
    default:
        return row->BuyGold550;
    }
}

// Goes by position instead of by the Level column: level 1 is the first row. This agrees with the
// other lookups only if the file lists levels from 1 upwards without gaps. The test for level < 1
// comes first so that a negative level is never cast to an unsigned size.
int CZQObjectTables::getUsetInfo_BusBonus(int level)
{
    const auto& rows = userInfo();
    if (level < 1 || static_cast<std::size_t>(level) > rows.size())
        return 0;
    return rows[static_cast<std::size_t>(level - 1)].BonusBus;
}

// The first row whose IntimateExp is above exp is the level not yet reached, so the answer is one
// less. With thresholds 0, 100 and 300 at levels 1 to 3, exp 150 stops at level 3 and gives 2. The
// thresholds must rise through the file.
int CZQObjectTables::getUserInfo_ChangeFriendlyLevel(int exp)
{
    const UserInfoRow* row = firstRow(userInfo(), [&](const UserInfoRow& r) { return exp < r.IntimateExp; });
    return row ? row->Level - 1 : 1;
}

// Progress inside the current level: exp minus the threshold of the row before the match. With
// thresholds 0, 100 and 300, exp 150 stops at 300 and gives 150 - 100 = 50.
int CZQObjectTables::getUserInfo_ChangeFriendlyNowExp(int exp)
{
    const auto& rows = userInfo();
    int i = firstRowIndex(rows, [&](const UserInfoRow& r) { return exp < r.IntimateExp; });
    if (i < 0)
        return 0;
    if (i == 0)
        return exp;
    return exp - rows[static_cast<std::size_t>(i - 1)].IntimateExp;
}

// The size of the current level's span, to set against getUserInfo_ChangeFriendlyNowExp. With
// thresholds 0, 100 and 300, exp 150 gives 300 - 100 = 200.
int CZQObjectTables::getUserInfo_ChangeFriendlyNextExp(int exp)
{
    const auto& rows = userInfo();
    int i = firstRowIndex(rows, [&](const UserInfoRow& r) { return r.IntimateExp >= exp; });
    if (i < 0)
        return 0;
    // The first row has no row before it to subtract, so the second row's threshold is used: exp 0
    // with thresholds 0 and 100 gives 100. The size check covers a table with a single row.
    if (i == 0)
        return rows.size() > 1 ? rows[1].IntimateExp : 0;
    return rows[static_cast<std::size_t>(i)].IntimateExp - rows[static_cast<std::size_t>(i - 1)].IntimateExp;
}

// Returns the threshold as stored in the file, counted from the start and not from the previous
// level.
int CZQObjectTables::getUserInfo_ChangeFriendlyNowExp_AtLevel(int level)
{
    const UserInfoRow* row = userRow(userInfo(), level);
    return row ? row->IntimateExp : 0;
}

// --- achievements, magic objects, pet training ---

float CZQObjectTables::getAchieveRatio_value(int ratio)
{
    // Only the upper side is clamped: 130 is looked up as 100. The match is exact, with no
    // interpolation, so a ratio without its own row gives 0.0f.
    if (ratio > 100)
        ratio = 100;
    const AchievementRatioRow* row =
        firstRow(achievementRatio(), [&](const AchievementRatioRow& r) { return r.AchievementRatio == ratio; });
    return row ? row->Value : 0.0f;
}

// The comparison is strict, so a value equal to a row's moves on to a later one: with 1.0 at ratio
// 25 and 1.5 at ratio 50, value 1.0 gives 50. Values must rise through the file for this to be the
// nearest step.
int CZQObjectTables::getNext_AchieveRatio(float value)
{
    const AchievementRatioRow* row =
        firstRow(achievementRatio(), [&](const AchievementRatioRow& r) { return value < r.Value; });
    return row ? row->AchievementRatio : 0;
}

bool CZQObjectTables::getMagicObject_IsAni(int object)
{
    const MagicCafeObjectRow* row =
        firstRow(magicCafeObject(), [&](const MagicCafeObjectRow& r) { return r.ObjectIndex == object; });
    return row && row->IsAni;
}

bool CZQObjectTables::getMagicObject_IsEff(int object)
{
    const MagicCafeObjectRow* row =
        firstRow(magicCafeObject(), [&](const MagicCafeObjectRow& r) { return r.ObjectIndex == object; });
    return row && row->IsEffect;
}

// IsEffect is part of the match, so a row of the same object without an effect is skipped and a
// later one can supply the name. getMagicObject_IsEff, by contrast, judges by the object's first
// row.
const char* CZQObjectTables::getMagicObject_EffFileName(int object)
{
    const MagicCafeObjectRow* row = firstRow(
        magicCafeObject(), [&](const MagicCafeObjectRow& r) { return r.ObjectIndex == object && r.IsEffect; });
    return row ? row->EffectName.c_str() : nullptr;
}

// Kind and index must both match. A miss gives -1.0f, not the 0 that most lookups here use, so
// callers can tell it from a training result of zero.
float CZQObjectTables::getPetTrain_Result(int kind, int index)
{
    const PetTrainRow* row =
        firstRow(petTrain(), [&](const PetTrainRow& r) { return r.Kind == kind && r.Index == index; });
    return row ? static_cast<float>(row->Result) : -1.0f;
}

// --- NPC friendliness ---

namespace {

// VipIndex is stored in 8 bits and compared as an int, so a vip below 0 or above 255 matches no
// row.
const NpcFriendlinessRow* npcRow(const std::vector<NpcFriendlinessRow>& rows, int vip)
{
    return firstRow(rows, [&](const NpcFriendlinessRow& r) { return r.VipIndex == vip; });
}

} // namespace

int CZQObjectTables::getNpcFriendliness_LimiteFriendliness_AtVipIndex(int vip, int k)
{
    if (k < 0 || k > 7)
        return 0;
    const NpcFriendlinessRow* row = npcRow(npcFriendliness(), vip);
    return row ? static_cast<int>(row->LimiteFriendliness[static_cast<std::size_t>(k)]) : 0;
}

int CZQObjectTables::getNpcFriendliness_NeedQScore_AtVipIndex(int vip)
{
    const NpcFriendlinessRow* row = npcRow(npcFriendliness(), vip);
    return row ? row->NeedQScore : 0;
}

int CZQObjectTables::getNpcFriendliness_SortIndex_AtVipIndex(int vip)
{
    const NpcFriendlinessRow* row = npcRow(npcFriendliness(), vip);
    return row ? row->SortIndex : 0;
}

// The prices are in the Frame columns: k = 0 reads "Frame1" and k = 9 reads "Frame10".
int CZQObjectTables::getNpcFriendliness_Billboard_SellCost(int vip, int k)
{
    if (k < 0 || k > 9)
        return 0;
    const NpcFriendlinessRow* row = npcRow(npcFriendliness(), vip);
    return row ? static_cast<int>(row->Frame[static_cast<std::size_t>(k)]) : 0;
}

bool CZQObjectTables::getNpcFriendliness_T_ST_F_AtVipIndex(int& t, int& st, int& f, int& lockLv, int vip)
{
    const NpcFriendlinessRow* row = npcRow(npcFriendliness(), vip);
    if (!row)
        return false;
    t = row->Lock_T;
    st = row->Lock_ST;
    f = row->Lock_F;
    lockLv = static_cast<int>(row->Lock_Lv);
    return true;
}

// Counts rows, not distinct VipIndex values, and is 0 when the table could not be read.
int CZQObjectTables::getNpcFriendliness_NpcCount()
{
    return static_cast<int>(npcFriendliness().size());
}

// --- pet levels ---

float CZQObjectTables::getPetInfo_Amplify(int level)
{
    const PetInfoRow* row = firstRow(petInfo(), [&](const PetInfoRow& r) { return r.Level == level; });
    return row ? row->Amplify : 0.0f;
}

// The level comes from the row's position, not its Level column: with Exp values 0, 100 and 250,
// exp 120 stops at index 2 and gives 1. The index is cast to int before subtracting because an
// unsigned 0 minus 1 would wrap to a huge number.
float CZQObjectTables::getPetinfo_Level_AtExp(int exp)
{
    const auto& rows = petInfo();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (exp < rows[i].Exp)
            return static_cast<float>(static_cast<int>(i) - 1);
    }
    return 0.0f;
}
