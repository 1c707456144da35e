// The village quest manager: counters kept in the settings store (additions only), the level gate
// of the hook and of the recount pass, the login state of CF4.
#include "QuestFixture.h"

#include "engine/platform/SettingsStore.h"

namespace questtest {
namespace {

class VillageQuestManagerTest : public QuestTest {};

TEST_F(VillageQuestManagerTest, ARebuiltManagerKeepsTheAdditionsOnly)
{
    // Line 1 quest 1: row 0 counts collected bread (an addition), row 1 is set in memory here.
    mgr()->CheckVillageQuest(95, 9, 4, 0, 1, 0, 0, 0);
    const VQuestData* setRow = data()->getVectorQuestSubData(1, 1).at(1);
    VQuestData setOne = *setRow;
    setOne.Kind = 75;
    mgr()->CheckVillageQuest_Detail(setOne, 1, 75, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(mgr()->getQuestCount(1, 0), 1);
    ASSERT_EQ(mgr()->getQuestCount(1, 1), 1);

    CSNGVillageQuestMgr::destroyInstance();
    engine::SettingsStore::instance().reload();
    EXPECT_EQ(engine::SettingsStore::instance().getInt("VSubQuest0_0", -1), 1) << "the key of line 1, row 0";
    EXPECT_EQ(mgr()->getQuestCount(1, 0), 1) << "the addition came back";
    EXPECT_EQ(mgr()->getQuestCount(1, 1), 0) << "a set counter is not kept";
    EXPECT_EQ(mgr()->getCurrentQuestIndex(1), 1) << "the quest numbers come from the player record";
}

TEST_F(VillageQuestManagerTest, ALineAboveThePlayersLevelCountsNothingUntilTheLevelIsReached)
{
    VillageQuestState s = VillageQuestState::live();
    s.gold = [] { return 700; };
    mgr()->setState(s);
    // Kind 4 is counted by line 1 (row 2) and by line 2's level-20 quest (row 0).
    mgr()->CheckVillageQuest(4, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(mgr()->getQuestCount(1, 2), 1);
    EXPECT_EQ(mgr()->getQuestCount(2, 0), 0) << "the hook's gate";
    mgr()->UpdateVillageQuest();
    EXPECT_EQ(mgr()->getQuestCount(2, 1), 0) << "the recount pass's gate (kind 71, gold)";

    record()->setLevel(20);
    mgr()->CheckVillageQuest(4, 0, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(mgr()->getQuestCount(2, 0), 1);
    mgr()->UpdateVillageQuest();
    EXPECT_EQ(mgr()->getQuestCount(2, 1), 700);
}

TEST_F(VillageQuestManagerTest, TheRecountPassLeavesEventKindsAlone)
{
    // Line 1 at quest 2, whose one row counts salon upgrades (kind 111).
    record()->setVillageQuestIndex(1, 2);
    CSNGVillageQuestMgr::destroyInstance();
    mgr()->UpdateVillageQuest();
    mgr()->UpdateVillageQuest();
    EXPECT_EQ(mgr()->getQuestCount(1, 0), 0);
    mgr()->CheckVillageQuest(111, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(mgr()->getQuestCount(1, 0), 1) << "the event itself still counts";
}

TEST_F(VillageQuestManagerTest, TheLoginsCf4SetsBothCopiesOfTheQuestNumbers)
{
    mgr()->ReadServer_get_quests_Data("<RSLT Result=\"1\"><CF4><Quest Q1=\"2\" Q2=\"0\" Q7=\"5\"/></CF4></RSLT>");
    EXPECT_EQ(mgr()->getCurrentQuestIndex(1), 2);
    EXPECT_EQ(record()->getVillageQuestIndex(1), 2);
    EXPECT_EQ(mgr()->getCurrentQuestIndex(2), 0);
    EXPECT_EQ(record()->getVillageQuestIndex(7), 5);
    // An answer without CF4 leaves them.
    mgr()->ReadServer_get_quests_Data("<RSLT Result=\"1\"><CF5/></RSLT>");
    EXPECT_EQ(mgr()->getCurrentQuestIndex(1), 2);
    EXPECT_EQ(data()->getQuestMainData(1, 2)->QuestTitleText, 14003) << "line 1's quest 2 is the current one";
    EXPECT_EQ(data()->getQuestMainData(2, 1), nullptr) << "a quest above the player's level is none";
    EXPECT_EQ(data()->getQuestMainData(1, 0), nullptr) << "number 0 names no quest";
}

} // namespace
} // namespace questtest
