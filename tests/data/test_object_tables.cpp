// The numeric rule tables: keyed, ranged and positional lookups against the sample tables, the
// expansion step with its tutorial rule, and tables that are missing, partial or damaged.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/CZQObjectTables.h"
#include "app/AppApi.h"
#include "quests/QuestsApi.h"
#include "world/WorldApi.h"
#include "support/EngineFixture.h"
#include "TableFixture.h"

namespace {

using tabletest::crlf;

// GoogleTest builds a new fixture object for each test, so tables starts without any list read.
// That matters because a list stays in memory once read, and rows from one test would otherwise
// answer lookups in the next.
class ObjectTables : public tabletest::TableTest {
protected:
    CZQObjectTables tables;

    void cafeSize(float w, float h)
    {
        // Lookups that depend on the cafe size ask this link for it. The sizes are captured by
        // value because the link is called after cafeSize has returned.
        worldApi().VAZPanZoomLayer.getCurMapSize.link([w, h] { return engine::Size(w, h); });
    }
};

struct IntCase {
    const char* what;
    // The tables come in as an argument, so the lambdas capture nothing and the same case could
    // run against any instance.
    std::function<int(CZQObjectTables&)> call;
    int expected;
};

// Uses EXPECT, so a wrong row is reported under its own name and the rows after it still run.
void expectAll(CZQObjectTables& tables, const std::vector<IntCase>& cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(c.call(tables), c.expected) << c.what;
}

TEST_F(ObjectTables, KeyedLookupsTakeTheFirstRowOfTheKeyAndZeroWhenAbsent)
{
    using T = CZQObjectTables;
    // Lookups with a second argument pick a column by it, and an argument outside the columns
    // gives 0. The counting differs: ingredients and gold count from 0, so 0 to 2 are valid, while
    // cost types count from 1, so 1 to 3 are valid and 0 is not. Capacity has no invalid flag: 0
    // picks the S column and 7 reads R just as 1 does.
    expectAll(tables, {
        {"capacity R", [](T& t) { return t.getCapacity(2, 1); }, 75},
        {"capacity S", [](T& t) { return t.getCapacity(2, 0); }, 60},
        {"capacity any flag", [](T& t) { return t.getCapacity(2, 7); }, 75},
        {"capacity unknown", [](T& t) { return t.getCapacity(9, 1); }, 0},
        {"ingredient k0", [](T& t) { return t.getIngredientNo(3, 0); }, 5},
        {"ingredient k2", [](T& t) { return t.getIngredientNo(3, 2); }, 2},
        {"ingredient k3", [](T& t) { return t.getIngredientNo(3, 3); }, 0},
        {"ingredient k-1", [](T& t) { return t.getIngredientNo(3, -1); }, 0},
        {"upgrade gold", [](T& t) { return t.getUpgradeNeedGold(4); }, 9000},
        {"add queue", [](T& t) { return t.getNeedRibbonAtAddQueue(4); }, 10},
        {"add queue unknown", [](T& t) { return t.getNeedRibbonAtAddQueue(9); }, 0},
        {"mart req level", [](T& t) { return t.getReqLevel(3); }, 20},
        {"mart unknown", [](T& t) { return t.getReqLevel(7); }, 0},
        {"popularity", [](T& t) { return t.getUserInfo_Popularity(3); }, 35},
        {"garden blocks", [](T& t) { return t.getUserInfo_BlockLimite(2); }, 6},
        {"garden length", [](T& t) { return t.getUserInfo_LengthLimite(4); }, 6},
        {"garden items", [](T& t) { return t.getUserInfo_ItemLimite(5); }, 6},
        {"remove allow", [](T& t) { return t.getUserInfo_RemoveAllow(5); }, 4},
        {"remove next level of 0", [](T& t) { return t.getUserInfo_RemoveNextAllowLevel(0); }, 3},
        {"remove next level of 2", [](T& t) { return t.getUserInfo_RemoveNextAllowLevel(2); }, 5},
        {"remove next level of 4", [](T& t) { return t.getUserInfo_RemoveNextAllowLevel(4); }, 6},
        {"remove next level none", [](T& t) { return t.getUserInfo_RemoveNextAllowLevel(22); }, 0},
        {"cost type 1", [](T& t) { return t.getUserInfo_LevelCost(2, 1); }, 12},
        {"cost type 2", [](T& t) { return t.getUserInfo_LevelCost(2, 2); }, 24},
        {"cost type 3", [](T& t) { return t.getUserInfo_LevelCost(2, 3); }, 36},
        {"cost type 4", [](T& t) { return t.getUserInfo_LevelCost(2, 4); }, 0},
        {"cost type 0", [](T& t) { return t.getUserInfo_LevelCost(2, 0); }, 0},
        {"gold k0", [](T& t) { return t.getUserInfo_LevelGold(3, 0); }, 700},
        {"gold k1", [](T& t) { return t.getUserInfo_LevelGold(3, 1); }, 2200},
        {"gold k2", [](T& t) { return t.getUserInfo_LevelGold(3, 2); }, 7800},
        {"gold k3", [](T& t) { return t.getUserInfo_LevelGold(3, 3); }, 0},
        {"gold k-1", [](T& t) { return t.getUserInfo_LevelGold(3, -1); }, 0},
        {"friendly exp at level", [](T& t) { return t.getUserInfo_ChangeFriendlyNowExp_AtLevel(4); }, 900},
        {"npc limit k0", [](T& t) { return t.getNpcFriendliness_LimiteFriendliness_AtVipIndex(2, 0); }, 15},
        {"npc limit k7", [](T& t) { return t.getNpcFriendliness_LimiteFriendliness_AtVipIndex(2, 7); }, 330},
        {"npc limit k8", [](T& t) { return t.getNpcFriendliness_LimiteFriendliness_AtVipIndex(2, 8); }, 0},
        {"npc qscore", [](T& t) { return t.getNpcFriendliness_NeedQScore_AtVipIndex(3); }, 400},
        {"npc sort", [](T& t) { return t.getNpcFriendliness_SortIndex_AtVipIndex(1); }, 2},
        {"npc unknown", [](T& t) { return t.getNpcFriendliness_SortIndex_AtVipIndex(9); }, 0},
        {"billboard k9", [](T& t) { return t.getNpcFriendliness_Billboard_SellCost(1, 9); }, 1000},
        {"billboard k10", [](T& t) { return t.getNpcFriendliness_Billboard_SellCost(1, 10); }, 0},
        {"billboard k-1", [](T& t) { return t.getNpcFriendliness_Billboard_SellCost(1, -1); }, 0},
        {"npc count", [](T& t) { return t.getNpcFriendliness_NpcCount(); }, 8},
    });
    EXPECT_FLOAT_EQ(tables.getDiscount(2), 0.1f);
    EXPECT_FLOAT_EQ(tables.getMoveTime(3), 300.0f);
    EXPECT_FLOAT_EQ(tables.getDiscount(7), 0.0f);
    EXPECT_FLOAT_EQ(tables.getPetInfo_Amplify(3), 1.1f);
    // An absent row gives 0 here too, which for a factor is not the neutral 1: a value multiplied
    // by it becomes 0.
    EXPECT_FLOAT_EQ(tables.getPetInfo_Amplify(9), 0.0f);
}

TEST_F(ObjectTables, RangesFollowTheirOwnOpenAndClosedEnds)
{
    using T = CZQObjectTables;
    // With an open upper end, adjoining facility rows leave no gap: 59 is in row 1 and 60 in row
    // 2. The shop rows exclude both ends, so 600, the end of one and the start of the next,
    // matches neither and gives 0. A result of 0 can therefore mean free, as for an order time of
    // 0, or that no row matched, as for 3600.
    expectAll(tables, {
        // MinFacil <= n < MaxFacil
        {"facility 0", [](T& t) { return t.getFacility_NeedCount(0); }, 1},
        {"facility 59", [](T& t) { return t.getFacility_NeedCount(59); }, 1},
        {"facility 60 starts row 2", [](T& t) { return t.getFacility_NeedCount(60); }, 2},
        {"facility past the end", [](T& t) { return t.getFacility_NeedCount(3600); }, 0},
        // MinShop < n < MaxShop
        {"shop 0", [](T& t) { return t.getShopTime_NeedCount(0); }, 0},
        {"shop 1", [](T& t) { return t.getShopTime_NeedCount(1); }, 1},
        {"shop 600 in neither row", [](T& t) { return t.getShopTime_NeedCount(600); }, 0},
        {"shop 601", [](T& t) { return t.getShopTime_NeedCount(601); }, 2},
        // t <= 0 is free even though a row starts at 0
        {"order 0", [](T& t) { return t.getNeedRibbonAtOrderTime(0); }, 0},
        {"order -5", [](T& t) { return t.getNeedRibbonAtOrderTime(-5); }, 0},
        {"order 1", [](T& t) { return t.getNeedRibbonAtOrderTime(1); }, 1},
        {"order 300", [](T& t) { return t.getNeedRibbonAtOrderTime(300); }, 2},
        {"order past the end", [](T& t) { return t.getNeedRibbonAtOrderTime(3600); }, 0},
        {"order hp 0", [](T& t) { return t.getNeedAvataHPAtOrderTime(0); }, 0},
        {"order hp 1000", [](T& t) { return t.getNeedAvataHPAtOrderTime(1000); }, 3},
    });
}

TEST_F(ObjectTables, FriendlinessStepsCountAnExactThresholdDifferently)
{
    // IntimateExp per level: 100, 250, 500, 900, 1500, … 18000 at level 14.
    using T = CZQObjectTables;
    // An experience of 100 has reached level 1 and leaves 0 towards the next one, yet the next-exp
    // lookup still answers 250 as in the first row. From 101 on it gives the span between
    // thresholds, 250 - 100 = 150. Inside a row the current part is what exceeds the threshold
    // below: 300 - 250 = 50. A change that makes the three lookups share one comparison would
    // break the cases at exactly 100.
    expectAll(tables, {
        {"level below the first", [](T& t) { return t.getUserInfo_ChangeFriendlyLevel(50); }, 0},
        {"level at a threshold", [](T& t) { return t.getUserInfo_ChangeFriendlyLevel(100); }, 1},
        {"level past the table", [](T& t) { return t.getUserInfo_ChangeFriendlyLevel(20000); }, 1},
        {"now exp in the first row", [](T& t) { return t.getUserInfo_ChangeFriendlyNowExp(50); }, 50},
        {"now exp at a threshold", [](T& t) { return t.getUserInfo_ChangeFriendlyNowExp(100); }, 0},
        {"now exp inside a row", [](T& t) { return t.getUserInfo_ChangeFriendlyNowExp(300); }, 50},
        {"now exp past the table", [](T& t) { return t.getUserInfo_ChangeFriendlyNowExp(20000); }, 0},
        {"next exp in the first row", [](T& t) { return t.getUserInfo_ChangeFriendlyNextExp(50); }, 250},
        {"next exp at a threshold", [](T& t) { return t.getUserInfo_ChangeFriendlyNextExp(100); }, 250},
        {"next exp past a threshold", [](T& t) { return t.getUserInfo_ChangeFriendlyNextExp(101); }, 150},
        {"next exp past the table", [](T& t) { return t.getUserInfo_ChangeFriendlyNextExp(20000); }, 0},
    });
}

TEST_F(ObjectTables, PositionalLookupsCountRowsFromOne)
{
    using T = CZQObjectTables;
    // The level is the row's position, not a key read from the file. The sample has 14 rows, so 0
    // and 15 fall just outside on either side and give 0.
    expectAll(tables, {
        {"bus level 1", [](T& t) { return t.getUsetInfo_BusBonus(1); }, 1},
        {"bus level 5", [](T& t) { return t.getUsetInfo_BusBonus(5); }, 5},
        {"bus level 0", [](T& t) { return t.getUsetInfo_BusBonus(0); }, 0},
        {"bus level 14", [](T& t) { return t.getUsetInfo_BusBonus(14); }, 14},
        {"bus level 15", [](T& t) { return t.getUsetInfo_BusBonus(15); }, 0},
    });
    // Exp per level row: 0, 100, 300, 700, 1500; the answer is the row before the first above.
    EXPECT_FLOAT_EQ(tables.getPetinfo_Level_AtExp(-5), -1.0f);
    EXPECT_FLOAT_EQ(tables.getPetinfo_Level_AtExp(50), 0.0f);
    // A row equal to the value does not count as above it: for 300 the first higher row is 700 at
    // position 3, counted from 0, so the answer is 2.
    EXPECT_FLOAT_EQ(tables.getPetinfo_Level_AtExp(300), 2.0f);
    // No row lies above 5000, so the search finds no answer and gives 0, the same value as for 50.
    EXPECT_FLOAT_EQ(tables.getPetinfo_Level_AtExp(5000), 0.0f);
}

TEST_F(ObjectTables, AchievementRatiosCapAtOneHundred)
{
    // 150 is brought down to 100 before the search and gets that row's value.
    EXPECT_FLOAT_EQ(tables.getAchieveRatio_value(150), 2.0f);
    EXPECT_FLOAT_EQ(tables.getAchieveRatio_value(50), 1.25f);
    // The ratio has to match a row exactly: 30 gives 0 and does not fall back to the row for 25.
    EXPECT_FLOAT_EQ(tables.getAchieveRatio_value(30), 0.0f);
    // The reverse search returns the ratio of the first row whose value is greater than the one
    // passed, here 25.
    EXPECT_EQ(tables.getNext_AchieveRatio(1.05f), 25);
    EXPECT_EQ(tables.getNext_AchieveRatio(1.1f), 50); // not strictly below its own row
    // 2.0 is the value at 100, the top of the table, so no row is greater and the result is 0.
    EXPECT_EQ(tables.getNext_AchieveRatio(2.0f), 0);
}

TEST_F(ObjectTables, MagicObjectsAndTrainingResults)
{
    EXPECT_TRUE(tables.getMagicObject_IsAni(201));
    EXPECT_FALSE(tables.getMagicObject_IsEff(201));
    // An object that exists but has no effect gives null, as does the unknown object 999 below, so
    // callers must check before using the name.
    EXPECT_EQ(tables.getMagicObject_EffFileName(201), nullptr); // no effect row
    ASSERT_NE(tables.getMagicObject_EffFileName(202), nullptr);
    EXPECT_STREQ(tables.getMagicObject_EffFileName(202), "magic_eff01.spr"); // first of two rows
    EXPECT_STREQ(tables.getMagicObject_EffFileName(203), "magic_eff02.spr");
    EXPECT_FALSE(tables.getMagicObject_IsAni(999));
    EXPECT_EQ(tables.getMagicObject_EffFileName(999), nullptr);

    // EXPECT_EQ compares floats bit for bit in value, without the small tolerance of
    // EXPECT_FLOAT_EQ used elsewhere, so the last digits of the results count.
    EXPECT_EQ(tables.getPetTrain_Result(1, 2), 2.001f);
    EXPECT_EQ(tables.getPetTrain_Result(2, 1), 0.751f);
    EXPECT_EQ(tables.getPetTrain_Result(2, 2), -1.0f);
}

TEST_F(ObjectTables, NpcIdentityIsWrittenOnlyWhenTheNpcIsKnown)
{
    // -7 appears in none of the expected results, so a variable left alone can be told from one
    // that was set to 0.
    int t = -7, st = -7, f = -7, lockLv = -7;
    // On failure the four outputs keep what they held, so a caller has to test the result or
    // preset them.
    EXPECT_FALSE(tables.getNpcFriendliness_T_ST_F_AtVipIndex(t, st, f, lockLv, 9));
    EXPECT_EQ(std::vector<int>({t, st, f, lockLv}), std::vector<int>({-7, -7, -7, -7}));
    EXPECT_TRUE(tables.getNpcFriendliness_T_ST_F_AtVipIndex(t, st, f, lockLv, 2));
    EXPECT_EQ(std::vector<int>({t, st, f, lockLv}), std::vector<int>({60, 1, 1, 10}));
}

TEST_F(ObjectTables, ExpansionStepComesFromTheCafeSize)
{
    cafeSize(40, 40);
    // The step is half the width plus half the height minus 17: 20 + 20 - 17 = 23.
    EXPECT_EQ(tables.fnExpentSizeCalcul(0), 23);
    // The argument is added to the step, so 1 asks for the one after the current.
    EXPECT_EQ(tables.fnExpentSizeCalcul(1), 24);
    EXPECT_EQ(tables.getCafeExpend_LevelLimits(0), 10);
    EXPECT_EQ(tables.getCafeExpend_NeedGold(0), 5000);
    EXPECT_EQ(tables.getCafeExpend_NeedTime(0), 3600); // the current step, not the next
    EXPECT_EQ(tables.getCafeExpend_IngredientNo(1), 1);
    EXPECT_EQ(tables.getCafeExpend_IngredientNo(3), 0);
    ASSERT_NE(tables.fnGetExpandData(), nullptr);
    EXPECT_EQ(tables.fnGetExpandData()->Cash, 20);

    cafeSize(41, 43); // halves are truncated
    // Each side is halved and truncated on its own: 41 gives 20 and 43 gives 21, so the step is 20
    // + 21 - 17 = 24. Adding first would give 84 / 2 - 17 = 25.
    EXPECT_EQ(tables.fnExpentSizeCalcul(0), 24);
    cafeSize(80, 80);
    // The step is now 40 + 40 - 17 = 63, beyond the table. The row lookup answers null, and the
    // single-value lookup below turns that into 0.
    EXPECT_EQ(tables.fnGetExpandData(), nullptr);
    EXPECT_EQ(tables.getCafeExpend_NeedGold(0), 0);
}

TEST_F(ObjectTables, WithoutAWorldViewTheStepMatchesNoRowAndSaysSo)
{
    testsupport::LogCapture log;
    // With the link not set the size reads as zero, so only the constant of the formula is left: 0
    // + 0 - 17.
    EXPECT_EQ(tables.fnExpentSizeCalcul(0), -17);
    EXPECT_EQ(tables.fnGetExpandData(), nullptr);
    // The null above looks the same as for a cafe that has outgrown the table, so the message is
    // what tells a missing link apart.
    EXPECT_TRUE(log.contains("Link world VAZPanZoomLayer::getCurMapSize is not set"));
}

TEST_F(ObjectTables, FurnitureLimitStaysOneStepBackWhileATutorialExpansionRuns)
{
    struct Case {
        const char* what;
        // The countdown and the map flag matter only while questIndex is 0. Then a running
        // countdown or a map not yet expanded puts the limit one step back, from 6 to 4 tables or
        // from 12 to 8 chairs. With index 5 both conditions hold and the limit still stays at 6.
        int questIndex, countDown;
        bool expanded;
        // 0 asks for tables and 1 for chairs; 2 has no limit column and gives 0.
        int kind, expected;
    } cases[] = {
        {"settled cafe, tables", 0, 0, true, 0, 6},
        {"settled cafe, chairs", 0, 0, true, 1, 12},
        {"countdown running", 0, 30, true, 0, 4},
        {"map not expanded yet", 0, 0, false, 1, 8},
        {"countdown outside the tutorial start", 5, 30, false, 0, 6},
        {"other kinds", 0, 0, true, 2, 0},
    };
    cafeSize(40, 40);
    for (const auto& c : cases) {
        // Only quest kind 0 reports the case's index. A lookup that asked for another kind would
        // get -1, miss the tutorial start and fail the two cases that expect the lower limit. The
        // links capture c by reference, so they are set again for each case before the lookup.
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([&](int kind) { return kind == 0 ? c.questIndex : -1; });
        appApi().CZQGameLayer.getCountDownExpentTime.link([&] { return c.countDown; });
        worldApi().CBaseMapInfo.getisExpand.link([&] { return c.expanded; });
        EXPECT_EQ(tables.getCafeExpend_MaxCount(0, c.kind), c.expected) << c.what;
    }
}

// The sample cafe (20 x 20, step 3) holds 4 tables and 8 chairs: its limits leave room for one
// more table and two more chairs.
TEST_F(ObjectTables, TheSampleCafesStepAllowsOneMoreTable)
{
    // Index 5 lies outside the tutorial start, so the limits come from the current step without
    // the step back.
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int) { return 5; });
    // 10 + 10 - 17 gives step 3.
    cafeSize(20, 20);
    EXPECT_EQ(tables.getCafeExpend_MaxCount(0, 0), 5);
    EXPECT_EQ(tables.getCafeExpend_MaxCount(0, 1), 10);
}

TEST_F(ObjectTables, AMissingTableIsLookedForAgainOnTheNextLookup)
{
    setSearchBuildTree(false);
    // The file does not exist yet. The failed read must not be remembered as an empty table, or
    // the row written next would never be found.
    EXPECT_EQ(tables.getNeedRibbonAtAddQueue(3), 0);
    writeTable("Data/AddQueue.csv", crlf("AddQueue,NeedRibon\n3,7\n"));
    EXPECT_EQ(tables.getNeedRibbonAtAddQueue(3), 7);
    // Once read, the list stays: a later change of the file is not seen.
    writeTable("Data/AddQueue.csv", crlf("AddQueue,NeedRibon\n3,9\n"));
    EXPECT_EQ(tables.getNeedRibbonAtAddQueue(3), 7);
}

TEST_F(ObjectTables, PartialTablesReadZerosAndTheFirstOfDuplicateKeys)
{
    setSearchBuildTree(false);
    // Key 2 appears twice with different values, so 70 shows that the first row wins, and key 3
    // has text where a number belongs.
    writeTable("Data/Capacity.csv", crlf("Level,R_Capacity\n2,70\n2,99\n3,abc\n"));
    writeTable("Data/RibbonInfo.csv", crlf("NeedRibbon,MinFacil,MaxFacil\n4,0,100\n"));
    writeTable("Data/NpcFriendlinessData.csv", crlf("VipIndex,NeedQScore\n259,77\n1,-4\n"));
    EXPECT_EQ(tables.getCapacity(2, 1), 70);
    EXPECT_EQ(tables.getCapacity(2, 0), 0);       // no S_Capacity column
    EXPECT_EQ(tables.getUpgradeNeedGold(2), 0);   // no Gold column
    EXPECT_EQ(tables.getCapacity(3, 1), 0);       // a text cell reads 0
    // Several lookups read RibbonInfo.csv, each through range columns of its own. The facility
    // columns are present and 50 lies between 0 and 100, so this one works although the others
    // have no columns here.
    EXPECT_EQ(tables.getFacility_NeedCount(50), 4);
    EXPECT_EQ(tables.getNeedRibbonAtOrderTime(50), 0); // the order view has no range columns
    // The key is stored in one byte: 259 - 256 = 3, so the row answers to index 3.
    EXPECT_EQ(tables.getNpcFriendliness_NeedQScore_AtVipIndex(3), 77); // 259 keeps its low 8 bits
    EXPECT_EQ(tables.getNpcFriendliness_NeedQScore_AtVipIndex(1), 0);  // unsigned: no negatives
}

TEST_F(ObjectTables, AValueOutsideTheTablesNamesNoFile)
{
    // The casts make values past either end of the tables, so both bounds are checked: the call
    // must return false and not pick a file name with them.
    EXPECT_FALSE(tables.CSV_ReadScriptInfo(static_cast<OBJTABLE>(12)));
    EXPECT_FALSE(tables.CSV_ReadScriptInfo(static_cast<OBJTABLE>(-1)));
    EXPECT_TRUE(tables.CSV_ReadScriptInfo(OBJTABLE_ADDQUEUE));
}

TEST_F(ObjectTables, DamagedFilesLeaveTheirTableEmpty)
{
    using tabletest::Damage;
    struct Case {
        const char* file;
        std::function<int(CZQObjectTables&)> lookup; // non-zero on the sample data
    } files[] = {
        {"Data/Capacity.csv", [](CZQObjectTables& t) { return t.getCapacity(2, 1); }},
        {"Data/RibbonInfo.csv", [](CZQObjectTables& t) { return t.getFacility_NeedCount(70); }},
        {"Data/UserInfo.csv", [](CZQObjectTables& t) { return t.getUserInfo_Popularity(3); }},
        {"Data/NpcFriendlinessData.csv", [](CZQObjectTables& t) { return t.getNpcFriendliness_NpcCount(); }},
        {"Data/PetInfo.csv", [](CZQObjectTables& t) { return static_cast<int>(t.getPetinfo_Level_AtExp(300)); }},
    };
    for (Damage damage : {Damage::Garbage, Damage::CutShort, Damage::WrongKey}) {
        for (const auto& c : files) {
            writeDamaged(c.file, damage);
            // A new instance is needed for each file and kind of damage, because a list that was
            // read once would go on answering from memory.
            CZQObjectTables fresh;
            EXPECT_EQ(c.lookup(fresh), 0) << c.file << ", " << tabletest::damageName(damage);
            // The build tree search stays on in this test, so removing the damaged copy brings the
            // sample file back into reach.
            removeResource(c.file);
            CZQObjectTables shipped;
            // The same lookup is non-zero on the sample data, which shows that the 0 above came
            // from the damage and not from a key that is absent anyway.
            EXPECT_NE(c.lookup(shipped), 0) << c.file;
        }
    }
}

TEST_F(ObjectTables, CutFilesAreRefusedEvenWhenWhatIsLeftLooksWhole)
{
    setSearchBuildTree(false);
    // One capture spans both halves of the test; each looks for its own message, so the order of
    // the two does not matter.
    testsupport::LogCapture log;
    // Whole blocks, but the text ends in the middle of its last row.
    writeTable("Data/Capacity.csv", crlf("Level,R_Capacity,S_Capacity,Gold\n2,75,60,1500\n3,100"));
    // The last row has no line break after it, so 3,100 may be the start of a longer row and the
    // file is refused.
    EXPECT_FALSE(tables.CSV_ReadScriptInfo(OBJTABLE_CAPACITY));
    // The complete row for level 2 is dropped as well: a refused file leaves no rows behind.
    EXPECT_EQ(tables.getCapacity(2, 1), 0);
    EXPECT_TRUE(log.contains("ends inside a row"));

    // The first two blocks end exactly after a row; the cut falls inside the third block.
    std::string text = crlf("AddQueue,NeedRibon\n3,5\n4,100\n5,20\n");
    // The header takes 20 bytes with its line break, the next rows 5 and 7, which makes 32, or two
    // blocks of 16. If the text changes, this stops the test before the cut below lands somewhere
    // else.
    ASSERT_EQ(text.find("5,20"), 32u);
    // 40 bytes are two whole blocks and 8 bytes of the third. Dropping the partial block would
    // leave a table that looks complete with rows 3 and 4, so the length itself has to be checked.
    writeResource("Data/AddQueue.csv", tabletest::encipher(text).substr(0, 40));
    EXPECT_FALSE(tables.CSV_ReadScriptInfo(OBJTABLE_ADDQUEUE));
    EXPECT_EQ(tables.getNeedRibbonAtAddQueue(3), 0);
    EXPECT_TRUE(log.contains("is cut short (40 bytes)"));
}

} // namespace
