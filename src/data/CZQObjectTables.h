#pragma once
// The small numeric tables of the game rules (capacities, ribbon costs, mart discounts, cafe
// expansion, player levels, achievement ratios, magic cafe objects, pet training, NPC
// friendliness, pet levels). Each table is read on the first lookup that finds it empty, and every
// lookup is a scan in file order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CZQBaseScript.h"

enum OBJTABLE {
    OBJTABLE_CAPACITY = 0,          // "Data/Capacity.csv"
    OBJTABLE_ADDQUEUE = 1,          // "Data/AddQueue.csv"
    OBJTABLE_RIBBON_FACILITY = 2,   // "Data/RibbonInfo.csv", facility columns
    OBJTABLE_RIBBON_ORDER = 3,      // "Data/RibbonInfo.csv", order-time columns
    OBJTABLE_MART_DISCOUNT = 4,     // "Data/MartDiscount.csv"
    OBJTABLE_CAFE_EXPAND = 5,       // "Data/CafeExpand.csv"
    OBJTABLE_USER_INFO = 6,         // "Data/UserInfo.csv"
    OBJTABLE_ACHIEVEMENT_RATIO = 7, // "Data/AchievementRatio.csv"
    OBJTABLE_MAGIC_CAFE_OBJECT = 8, // "Data/MagicCafeObject.csv"
    OBJTABLE_PET_TRAIN = 9,         // "Data/PetTrain.csv"
    OBJTABLE_NPC_FRIENDLINESS = 10, // "Data/NpcFriendlinessData.csv"
    OBJTABLE_RIBBON_SHOP = 11,      // "Data/RibbonInfo.csv", shop-time columns
};

struct CapacityRow {
    int Level = 0, R_Capacity = 0, S_Capacity = 0;
    std::array<int, 3> IngredientNo{};
    int Gold = 0;
};

struct AddQueueRow {
    int AddQueue = 0, NeedRibon = 0;
};

struct RibbonFacilityRow {
    int NeedRibbon = 0, MinFacil = 0, MaxFacil = 0;
};

struct RibbonOrderRow {
    int NeedRibbon = 0, NeedHP = 0, MinOrder = 0, MaxOrder = 0;
};

struct RibbonShopRow {
    int NeedRibbon = 0, MinShop = 0, MaxShop = 0;
};

struct MartDiscountRow {
    int Index = 0, ReqLevel = 0, MoveTime = 0;
    float Discount = 0;
};

struct CafeExpandRow {
    int Level = 0;
    std::array<int, 3> IngredientNo{};
    int CafeLevel = 0, Gold = 0, Time = 0, Table = 0, Chair = 0, Cash = 0;
};

struct UserInfoRow {
    int Level = 0, Popularity = 0, BonusBus = 0, IntimateExp = 0;
    int16_t GardenBlock = 0, GardenLength = 0, GardenItem = 0, RemoveAllow = 0;
    int EnduCost = 0, TechCost = 0, SincCost = 0, BuyGold55 = 0, BuyGold165 = 0, BuyGold550 = 0;
};

struct AchievementRatioRow {
    int AchievementRatio = 0;
    float Value = 0;
};

struct MagicCafeObjectRow {
    bool IsAni = false, IsEffect = false;
    int ObjectIndex = 0;
    std::string EffectName;
};

struct PetTrainRow {
    int Index = 0, Kind = 0;
    double Result = 0;
};

struct NpcFriendlinessRow {
    uint8_t VipIndex = 0, SortIndex = 0;
    std::array<uint32_t, 8> LimiteFriendliness{};
    uint8_t Lock_T = 0, Lock_ST = 0, Lock_F = 0; // item identity of the NPC
    uint32_t Lock_Lv = 0;
    uint16_t NeedQScore = 0;
    std::array<uint32_t, 10> Frame{}; // billboard sell costs
};

struct PetInfoRow {
    int Level = 0, Exp = 0;
    float Amplify = 0;
};

class CZQObjectTables : public CZQBaseScript {
public:
    static CZQObjectTables* getObjTables();
    // Drops the shared tables; the next getObjTables starts empty and reads again.
    static void DeleteObjTables();

    CZQObjectTables() = default;

    // Appends the rows of one table to its list; false when its file is missing, empty or not a
    // table, or the value names no table.
    bool CSV_ReadScriptInfo(OBJTABLE table);
    bool ReadPetInfoCsv(const char* path);

    // The cafe expansion step that "Data/CafeExpand.csv" keys its rows by.
    int fnExpentSizeCalcul(int n);

    int getCapacity(int level, int flag);
    int getIngredientNo(int level, int k);
    int getUpgradeNeedGold(int level);
    int getNeedRibbonAtAddQueue(int n);
    int getFacility_NeedCount(unsigned n);
    int getShopTime_NeedCount(unsigned n);
    int getNeedRibbonAtOrderTime(int t);
    int getNeedAvataHPAtOrderTime(int t);
    float getDiscount(int index);
    float getMoveTime(int index);
    int getReqLevel(int index);

    int getCafeExpend_IngredientNo(int k);
    int getCafeExpend_LevelLimits(int unused);
    int getCafeExpend_NeedGold(int unused);
    int getCafeExpend_NeedTime(int unused);
    const CafeExpandRow* fnGetExpandData();
    int getCafeExpend_MaxCount(int unused, int kind);

    int getUserInfo_Popularity(int level);
    int getUserInfo_BlockLimite(int level);
    int getUserInfo_LengthLimite(int level);
    int getUserInfo_ItemLimite(int level);
    int getUserInfo_RemoveAllow(int level);
    int getUserInfo_RemoveNextAllowLevel(int n);
    int getUserInfo_LevelCost(int level, int type);
    int getUserInfo_LevelGold(int level, int k);
    int getUsetInfo_BusBonus(int level);
    int getUserInfo_ChangeFriendlyLevel(int exp);
    int getUserInfo_ChangeFriendlyNowExp(int exp);
    int getUserInfo_ChangeFriendlyNextExp(int exp);
    int getUserInfo_ChangeFriendlyNowExp_AtLevel(int level);

    float getAchieveRatio_value(int ratio);
    int getNext_AchieveRatio(float value);

    bool getMagicObject_IsAni(int object);
    bool getMagicObject_IsEff(int object);
    // Points into the table; null when no effect row of the object exists.
    const char* getMagicObject_EffFileName(int object);

    float getPetTrain_Result(int kind, int index);

    int getNpcFriendliness_LimiteFriendliness_AtVipIndex(int vip, int k);
    int getNpcFriendliness_NeedQScore_AtVipIndex(int vip);
    int getNpcFriendliness_SortIndex_AtVipIndex(int vip);
    int getNpcFriendliness_Billboard_SellCost(int vip, int k);
    // Writes the NPC's item identity and lock level; false, with the outputs untouched, when the
    // NPC is not in the table.
    bool getNpcFriendliness_T_ST_F_AtVipIndex(int& t, int& st, int& f, int& lockLv, int vip);
    int getNpcFriendliness_NpcCount();

    float getPetInfo_Amplify(int level);
    float getPetinfo_Level_AtExp(int exp);

private:
    // The list of a table, read first when it is empty.
    const std::vector<CapacityRow>& capacity();
    const std::vector<AddQueueRow>& addQueue();
    const std::vector<RibbonFacilityRow>& ribbonFacility();
    const std::vector<RibbonOrderRow>& ribbonOrder();
    const std::vector<RibbonShopRow>& ribbonShop();
    const std::vector<MartDiscountRow>& martDiscount();
    const std::vector<CafeExpandRow>& cafeExpand();
    const std::vector<UserInfoRow>& userInfo();
    const std::vector<AchievementRatioRow>& achievementRatio();
    const std::vector<MagicCafeObjectRow>& magicCafeObject();
    const std::vector<PetTrainRow>& petTrain();
    const std::vector<NpcFriendlinessRow>& npcFriendliness();
    const std::vector<PetInfoRow>& petInfo();

    const CafeExpandRow* expandRow(int level);

    std::vector<CapacityRow> m_capacity;
    std::vector<AddQueueRow> m_addQueue;
    std::vector<RibbonFacilityRow> m_ribbonFacility;
    std::vector<RibbonOrderRow> m_ribbonOrder;
    std::vector<RibbonShopRow> m_ribbonShop;
    std::vector<MartDiscountRow> m_martDiscount;
    std::vector<CafeExpandRow> m_cafeExpand;
    std::vector<UserInfoRow> m_userInfo;
    std::vector<AchievementRatioRow> m_achievementRatio;
    std::vector<MagicCafeObjectRow> m_magicCafeObject;
    std::vector<PetTrainRow> m_petTrain;
    std::vector<NpcFriendlinessRow> m_npcFriendliness;
    std::vector<PetInfoRow> m_petInfo;
};
