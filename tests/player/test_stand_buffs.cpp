/*
 * Checks how a billboard's VIP and grade are turned into active bonus values, a text and changed
 * user stats. Most tests write a small table and its texts, create the CSNGStandPopBuffMgr that
 * reads them, and then switch billboards with setting_StandBuff. The manager and the text table
 * are shared instances, so the fixture destroys both around each test, and files must be in place
 * before getInstance is called. The last two tests write no table and check what is read without
 * one.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "PlayerFixture.h"
#include "data/CZQLocalizaion.h"
#include "data/TableFixture.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/UserData.h"
#include "support/EngineFixture.h"

namespace {

using playertest::PlayerTest;

// Two NPCs with two billboard grades, a text-only billboard, a minutes text, a text that
// asks for a string and a bonus type without an active slot.
constexpr const char* kTable =
    "BuffType,VipIndex,Grade,BuffValue,Explain\n"
    "1,1,1,2,724\n"
    "6,1,1,1,725\n"
    "1,1,2,5,724\n"
    "6,1,2,3,725\n"
    "7,1,2,2,727\n"
    "2,2,1,4,726\n"
    "100,3,1,0,0\n"
    "5,3,2,150,728\n"
    "3,3,3,9,729\n"
    "9,4,1,7,724\n"
    "0,4,2,0,0\n";

// The placeholder decides how a text is used: %d takes the bonus value, while the %s of 729 must
// come out unchanged.
constexpr const char* kTexts =
    "Index,Text\n"
    "723,No bonus yet\n"
    "724,Health +%d\n"
    "725,Stock HP -%d\n"
    "726,Skill +%d\n"
    "727,Moving HP -%d\n"
    "728,Wait +%d min\n"
    "729,Bonus for %s\n";

class StandBuffTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        // Dropped here as well as in TearDown, so that a manager or texts created earlier cannot
        // answer for this test's files.
        CSNGStandPopBuffMgr::destroyInstance();
        CZQLocalizaion::DeleteShareLocalizaion();
    }
    void TearDown() override
    {
        CSNGStandPopBuffMgr::destroyInstance();
        CZQLocalizaion::DeleteShareLocalizaion();
        PlayerTest::TearDown();
    }
    // The instance reads its table when it is created, so both files are written first and
    // getInstance comes last.
    CSNGStandPopBuffMgr* useTable(const char* table = kTable)
    {
        writeResource("Data/StandPopBuff.csv", tabletest::encipher(tabletest::crlf(table)));
        writeResource("Data/Language_en.csv", tabletest::encipher(tabletest::crlf(kTexts)));
        return CSNGStandPopBuffMgr::getInstance();
    }
    // Type 1 lands in element 0 and type 8 in element 7.
    static std::array<int, 8> active(const CSNGStandPopBuffMgr& mgr)
    {
        std::array<int, 8> out{};
        for (int type = 1; type <= 8; ++type)
            out[type - 1] = mgr.getActiveValue(type);
        return out;
    }
};

TEST_F(StandBuffTest, BillboardsSetAndClearTheActiveValues)
{
    CSNGStandPopBuffMgr* mgr = useTable();
    // Rows with no value, such as 0,4,2,0,0, are kept too.
    ASSERT_EQ(mgr->getRows().size(), 11u);
    EXPECT_EQ(active(*mgr), (std::array<int, 8>{}));
    // The steps build on each other. Step one applies the three rows of 1/2: type 1 = 5, type 6 =
    // 3, type 7 = 2. Clearing VIP 1 later leaves the 4 that VIP 2 put into type 2, and a VIP
    // without rows leaves everything as it is.
    const struct {
        int vip, grade;
        std::array<int, 8> expected;  // types 1 to 8
    } steps[] = {
        {1, 2, {5, 0, 0, 0, 0, 3, 2, 0}},
        // grade 1 has no type-7 row: the grade-2 value stays
        {1, 1, {2, 0, 0, 0, 0, 1, 2, 0}},
        {2, 1, {2, 4, 0, 0, 0, 1, 2, 0}},
        // grade 0 clears every type of that VIP only
        {1, 0, {0, 4, 0, 0, 0, 0, 0, 0}},
        // text-only and empty rows change nothing; type 9 has no slot
        {3, 1, {0, 4, 0, 0, 0, 0, 0, 0}},
        {4, 1, {0, 4, 0, 0, 0, 0, 0, 0}},
        {4, 2, {0, 4, 0, 0, 0, 0, 0, 0}},
        {3, 2, {0, 4, 0, 0, 150, 0, 0, 0}},
        {9, 1, {0, 4, 0, 0, 150, 0, 0, 0}},
        {2, 0, {0, 0, 0, 0, 150, 0, 0, 0}},
    };
    for (const auto& s : steps) {
        mgr->setting_StandBuff(s.vip, s.grade);
        EXPECT_EQ(active(*mgr), s.expected) << "vip " << s.vip << " grade " << s.grade;
    }
    // Types without a slot read as 0, on both sides of the range.
    for (int type : {0, 9, 100, -1})
        EXPECT_EQ(mgr->getActiveValue(type), 0) << type;
}

TEST_F(StandBuffTest, BillboardValueExplanationAndText)
{
    CSNGStandPopBuffMgr* mgr = useTable();
    // A billboard can have several rows, and its first one answers: 1/1 gives 2 from type 1, not 1
    // from type 6. For 3/2 the value stays 150 while the text shows 150 / 60 = 2, rounded down.
    const struct {
        int vip, grade;
        int value, explain;
        const char* text;
    } cases[] = {
        {1, 1, 2, 724, "Health +2"},
        {1, 2, 5, 724, "Health +5"},
        {2, 1, 4, 726, "Skill +4"},
        {3, 1, 0, 723, "No bonus yet"},   // only a text row
        {3, 2, 150, 728, "Wait +2 min"},  // seconds shown as whole minutes
        {3, 3, 9, 729, "Bonus for %s"},   // a pattern that wants a string is shown, never formatted
        {4, 2, 0, 0, ""},                 // empty row
        {5, 1, 0, 0, ""},                 // no such billboard
        {1, 3, 0, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mgr->getBuffValue(c.vip, c.grade), c.value) << c.vip << "/" << c.grade;
        EXPECT_EQ(mgr->getBuffExplainIndex(c.vip, c.grade), c.explain) << c.vip << "/" << c.grade;
        EXPECT_EQ(mgr->fnBillBoardBuffText(c.vip, c.grade), c.text) << c.vip << "/" << c.grade;
    }
}

TEST_F(StandBuffTest, ActiveValuesReachTheManagerStatsAndTheHpCosts)
{
    ASSERT_TRUE(login("CID=\"70\" CL=\"3\""));
    // The stats are read before a manager exists and serve as the base, so the checks below do not
    // depend on the user's level.
    const int health = user->getUser_HealthStat();
    const int skill = user->getUser_SkillStat();
    // Before any manager exists nothing is active: the managers read none.
    EXPECT_EQ(CSNGStandPopBuffMgr::peekInstance(), nullptr);

    CSNGStandPopBuffMgr* mgr = useTable();
    mgr->setting_StandBuff(1, 2);
    mgr->setting_StandBuff(2, 1);
    EXPECT_EQ(user->getUser_HealthStat(), health + 5);
    EXPECT_EQ(user->getUser_SkillStat(), skill + 4);
    EXPECT_EQ(mgr->getActiveValue(6), 3);
    EXPECT_EQ(mgr->getActiveValue(7), 2);

    // Grade 0 takes the bonus out of the stat again, back to the base value.
    mgr->setting_StandBuff(1, 0);
    EXPECT_EQ(user->getUser_HealthStat(), health);
    EXPECT_EQ(mgr->getActiveValue(6), 0);
}

TEST_F(StandBuffTest, SampleTableIsReadThroughTheDataRoad)
{
    // Nothing is written first, so these texts come from the sample table and not from kTable.
    CSNGStandPopBuffMgr* mgr = CSNGStandPopBuffMgr::getInstance();
    ASSERT_FALSE(mgr->getRows().empty());
    EXPECT_EQ(mgr->fnBillBoardBuffText(1, 1), "This billboard brings no bonus yet.");
    EXPECT_EQ(mgr->fnBillBoardBuffText(1, 3), "Manager health +4");
    EXPECT_EQ(mgr->fnBillBoardBuffText(3, 1), "Guests wait 2 minutes longer");
}

TEST_F(StandBuffTest, MissingTableLeavesNoRows)
{
    // Must come before getInstance, or the sample table would be found. The log capture has to be
    // running by then too, as the message is written while the table is read.
    setSearchBuildTree(false);
    testsupport::LogCapture log;
    CSNGStandPopBuffMgr* mgr = CSNGStandPopBuffMgr::getInstance();
    EXPECT_TRUE(mgr->getRows().empty());
    EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/StandPopBuff.csv"));
    // Without rows the calls still answer, with 0 and an empty text.
    mgr->setting_StandBuff(1, 2);
    EXPECT_EQ(mgr->getActiveValue(1), 0);
    EXPECT_EQ(mgr->fnBillBoardBuffText(1, 2), "");
}

} // namespace
