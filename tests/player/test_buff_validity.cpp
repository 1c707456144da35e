// Landmark buffs: the table, validity by end conditions, bonus values, conditions, the upgrade
// offer, the sale list and the renewed-buff gift.
#include "BuffFixture.h"

#include "support/EngineFixture.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/WorldApi.h"

using namespace bufftest;

namespace {

std::vector<std::pair<int, int>> pairs(const std::vector<tagBUFFCELL>& cells)
{
    // Turns cells into plain pairs, which gtest can compare and print. The order is kept, so the
    // checks also cover the order of the cells.
    std::vector<std::pair<int, int>> out;
    for (const tagBUFFCELL& c : cells)
        out.emplace_back(c.type, c.value);
    return out;
}

using Pairs = std::vector<std::pair<int, int>>;

} // namespace

class BuffValidityTest : public BuffTest {};

TEST_F(BuffValidityTest, SampleTableReadsThroughTheDataRoadWithoutUnusedCells)
{
    // The table holds text ids, so the language must be in place for Name and Text to be filled.
    useLanguage("Language_en", {{1111, "Week buff"}, {1121, "Seven days of bonuses"}});
    const auto& list = buffs().getBuffList();
    // Stops the test before list[0] and list[2] are read from a shorter list.
    ASSERT_EQ(list.size(), 3u);
    const tagBUFFITEMDATA& b = list[0];
    EXPECT_EQ(b.nIndex, 1);
    EXPECT_EQ(b.Name, "Week buff");
    EXPECT_EQ(b.Text, "Seven days of bonuses");
    EXPECT_EQ(b.Image, "Data/images/landmark_buff01.png");
    EXPECT_EQ(b.Price, 300u);
    EXPECT_TRUE(b.Able);
    EXPECT_EQ(b.PriceKey, "buff_week");
    // Holds a key string like PriceKey, not an amount, in spite of its name.
    EXPECT_EQ(b.DiscountPrice, "buff_week_up");
    EXPECT_EQ(b.PopupDiaAmount, 30u);
    EXPECT_EQ(b.UpgradeBuffIndex, 2);
    EXPECT_EQ(pairs(b.conditions), (Pairs{{1, 10}}));
    EXPECT_EQ(pairs(b.buffs), (Pairs{{2, 3}, {10, 1}, {1, 5}}));
    EXPECT_EQ(pairs(b.endConditions), (Pairs{{2, 7}}));
    // Type 3 stands before type 1, so cells keep the table's order and are not sorted by type.
    EXPECT_EQ(pairs(list[2].endConditions), (Pairs{{3, 0}, {1, 40}}));
    EXPECT_FALSE(list[2].Able);
}

TEST_F(BuffValidityTest, MissingOrEmptyTableLogsAndReadsNothing)
{
    writeResource(ZQBuffData::kBuffFile, "");
    {
        // The inner block ends the capture before the second half of the test.
        testsupport::LogCapture log;
        EXPECT_TRUE(buffs().getBuffList().empty());
        EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/LandMarkBuffData.csv"));
    }
    // The table is shared and already read; without dropping it the next buffs() would return the
    // old result and not the new file.
    ZQBuffData::deleteShareGameBuffData();
    writeTable(ZQBuffData::kBuffFile, "nIndex,Price\n");
    EXPECT_TRUE(buffs().getBuffList().empty()) << "a header without rows";
    EXPECT_FALSE(buffs().ReadScriptInfo("Data/LandMarkBuffData.xml")) << "only a CSV path is read";
}

TEST_F(BuffValidityTest, EndConditionsDecideValidity)
{
    // The last field lists the end conditions: 1 is a highest level, 2 a number of days from the
    // buff time, 3 the buff time as the end. Type 9 stands for an unknown one.
    writeBuffs({
        {1, 0, false, 0, "", "", ""},
        {2, 0, false, 0, "", "", "2:7"},
        {3, 0, false, 0, "", "", "3:0"},
        {4, 0, false, 0, "", "", "1:20"},
        {5, 0, false, 0, "", "", "1:20 2:1"},
        {6, 0, false, 0, "", "", "9:1"},
    });
    struct Case {
        int index;
        long timeOffset;  // buff time relative to now
        int level;
        bool valid;
    };
    // Both time limits include their last second: buff 2 begun exactly 7 days ago still counts,
    // although its remaining time is zero. Buff 5 needs level 20 or lower and one day, so at level
    // 10 it fails two days after its start through the day condition alone.
    const Case cases[] = {
        {1, -100 * long(kDay), 1, true},   // no end conditions: always
        {2, -6 * long(kDay), 1, true},     // 7 days from 6 days ago
        {2, -7 * long(kDay), 1, true},     // the last second still holds
        {2, -8 * long(kDay), 1, false},
        {3, 10, 1, true},                  // the buff time itself
        {3, 0, 1, true},
        {3, -1, 1, false},
        {4, 0, 20, true},                  // level at most the value
        {4, 0, 21, false},
        {5, -2 * long(kDay), 10, false},   // every end condition must hold
        {5, 0, 10, true},
        {6, 0, 1, false},                  // an unknown type fails
        {99, 0, 1, false},                 // no such buff
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "buff " << c.index << " offset " << c.timeOffset << " level " << c.level);
        // Set for each case because end condition 1 compares with the player's current level.
        record().setLevel(static_cast<uint16_t>(c.level));
        // Index and time are arguments here, so the check doesn't depend on which buff the player
        // has active.
        EXPECT_EQ(buffs().fnCheckBuffDoItNow(c.index, static_cast<uint32_t>(long(kNow) + c.timeOffset)), c.valid);
    }
}

TEST_F(BuffValidityTest, BonusValueNeedsTheActiveBuffValid)
{
    // Buff 1 carries bonus 2 twice, with 3 and later 9, to show that the first cell wins and the
    // values are not added up.
    writeBuffs({
        {1, 0, false, 0, "", "2:3 10:1 2:9", "2:7"},
        {2, 0, false, 0, "", "1:5", ""},
    });
    struct Case {
        int active;
        long timeOffset;
        int index, bonus;
        int value;
    };
    // Two buffs play a part: the active one must be valid, and the asked one supplies the value.
    // In the last case buff 1 is active, yet the 5 comes from buff 2. An answer of 0 can mean no
    // active buff, one that ran out, an unknown index or a bonus that isn't there.
    const Case cases[] = {
        {1, 0, 1, 2, 3},              // the first bonus of that type
        {1, 0, 1, 10, 1},
        {1, 0, 1, 5, 0},              // a type the buff does not give
        {1, -8 * long(kDay), 1, 2, 0},  // the active buff ran out
        {0, 0, 1, 2, 0},              // no active buff
        {1, 0, 7, 2, 0},              // no such buff
        {1, 0, 2, 1, 5},              // the value of the asked buff while the active one is valid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "active " << c.active << " buff " << c.index << " bonus " << c.bonus);
        activeBuff(c.active, static_cast<uint32_t>(long(kNow) + c.timeOffset));
        EXPECT_EQ(buffs().fnCheckBuffAndRetunValue(c.index, c.bonus), c.value);
    }
}

TEST_F(BuffValidityTest, HealthRecoveryReadsTheActiveLandmarkBuff)
{
    // Buff 1 adds to the recharge; buffs 2 and 3 set it up to the level of their level end
    // condition (none for buff 2) and add to it above.
    writeBuffs({{1, 0, false, 0, "", "10:4", ""}, {2, 0, false, 0, "", "2:6", "2:7"}, {3, 0, false, 0, "", "2:6", "1:20"}});
    // Level 12 lies below buff 3's limit of 20, so that buff replaces the recharge with 6 and does
    // not add to it.
    record().setLevel(12);
    user->setUser_HealthRecovery();
    // Measured before the test activates a buff, so the cases hold whatever recharge the level
    // itself gives.
    const int base = record().getChargeHp();
    struct Case {
        int active;
        int charge;
    };
    // Buff 9 is not in the table and comes last, which brings the recharge back to base for the
    // check after the loop.
    const Case cases[] = {{1, base + 4}, {2, base + 6}, {3, 6}, {9, base}};
    for (const Case& c : cases) {
        activeBuff(c.active, kNow);
        user->setUser_HealthRecovery();
        EXPECT_EQ(record().getChargeHp(), c.charge) << "buff " << c.active;
    }
    // Not the game layer's player: nothing changes.
    activeBuff(1, kNow);
    // getUser now returns null. Buff 1 would raise the recharge to base + 4, so finding base shows
    // that the call changed nothing. The fixture releases the player through its own pointer, not
    // this one.
    links.user = nullptr;
    user->setUser_HealthRecovery();
    EXPECT_EQ(record().getChargeHp(), base);
}

TEST_F(BuffValidityTest, ConditionsOfLevelAndLandmarkGrade)
{
    // Conditions stand in the fifth field. Buff 1 asks for level 10 in slot 0 and landmark grade 3
    // in slot 1.
    writeBuffs({
        {1, 0, false, 0, "1:10 2:3", "", ""},
        {2, 0, false, 0, "", "", ""},
        {3, 0, false, 0, "7:1", "", ""},
    });
    ZQBuffData& b = buffs();
    const tagBUFFITEMDATA* both = b.fnGetBuffData_At_Index(1);
    ASSERT_NE(both, nullptr);
    // Returns the value required by the condition, not its position, in spite of the name; 0 means
    // that the buff has no such condition.
    EXPECT_EQ(b.fnFindConditionIndex(both, ZQBuffData::kConditionLevel), 10);
    EXPECT_EQ(b.fnFindConditionIndex(both, ZQBuffData::kConditionLandmarkGrade), 3);
    EXPECT_EQ(b.fnFindConditionIndex(b.fnGetBuffData_At_Index(2), ZQBuffData::kConditionLevel), 0);

    // Landmark grade of map layer 0 of the shown cafe, which the world answers.
    installWorldApi();
    CSNGBaseMapMgr map;
    auto* info = new CBaseMapInfo();
    info->setIndex(0);
    info->setType(CBaseMapInfo::kMainLayerType);
    info->setWidth(10);
    info->setHeight(10);
    info->setLandMarkGrade(3);
    // The result is kept so that info is released before ASSERT_TRUE can leave the test. The layer
    // still hands out the map info in the loop below.
    const bool layer = map.CreateMapLayer(info);
    info->release();
    ASSERT_TRUE(layer);

    struct Case {
        int level;
        int grade;
        bool levelHolds, gradeHolds, all;
    };
    // Each failing case breaks one condition alone, which shows that neither hides the other and
    // that the combined check needs both.
    const Case cases[] = {
        {10, 3, true, true, true},
        {9, 3, false, true, false},
        {10, 2, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " grade " << c.grade);
        record().setLevel(static_cast<uint16_t>(c.level));
        // Changes the grade in the layer's own map info, where the next check reads it.
        map.getMapLayer(0)->getMapInfo()->setLandMarkGrade(static_cast<uint16_t>(c.grade));
        // The second argument is a slot in the condition list, not a condition type; -1 checks the
        // whole list.
        EXPECT_EQ(b.fnGetCheckCondition(both, 0), c.levelHolds);
        EXPECT_EQ(b.fnGetCheckCondition(both, 1), c.gradeHolds);
        EXPECT_EQ(b.fnGetCheckCondition(both, -1), c.all);
    }
    EXPECT_TRUE(b.fnGetCheckCondition(b.fnGetBuffData_At_Index(2), -1)) << "no conditions";
    // Slot 2 is past the two conditions of buff 1 and counts as fulfilled, whereas the unknown
    // type 7 in a used slot does not.
    EXPECT_TRUE(b.fnGetCheckCondition(both, 2)) << "an unused slot is type 0";
    EXPECT_FALSE(b.fnGetCheckCondition(b.fnGetBuffData_At_Index(3), 0)) << "an unknown type fails";
}

TEST_F(BuffValidityTest, UpgradeIsOfferedInTheLastWeek)
{
    // End condition 3 makes the buff time the end, so the offsets below are the time left. Buff 1
    // names buff 2 as its upgrade; the 0 in buff 2 means none.
    writeBuffs({
        {1, 300, true, 2, "", "", "3:0"},
        {2, 900, true, 0, "", "", "3:0"},
    });
    struct Case {
        int active;
        long timeOffset;
        int offered;  // 0: none
    };
    // The window runs up to and including 7 days before the end: one second more and nothing is
    // offered yet.
    const Case cases[] = {
        {1, 3 * long(kDay), 2},
        {1, 7 * long(kDay), 2},
        {1, 7 * long(kDay) + 1, 0},
        {1, -1, 0},      // already over
        {0, 3 * long(kDay), 0},
        {2, 3 * long(kDay), 0},  // no upgrade named
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "active " << c.active << " offset " << c.timeOffset);
        activeBuff(c.active, static_cast<uint32_t>(long(kNow) + c.timeOffset));
        const tagBUFFITEMDATA* up = buffs().fnBuffEndTimeCheck();
        // The returned row is the upgrade, not the active buff, and null when there is no offer;
        // null becomes 0 for the comparison.
        EXPECT_EQ(up ? up->nIndex : 0, c.offered);
    }
}

TEST_F(BuffValidityTest, SaleListAndCountByLevel)
{
    // Each row left out of the sale fails for one reason: buff 2 has price 0, buff 3 is not able.
    writeBuffs({
        {1, 300, true, 0, "1:10", "", ""},
        {2, 0, true, 0, "", "", ""},      // no price: a gift, not sold
        {3, 900, false, 0, "", "", ""},   // not for sale
        {4, 500, true, 0, "1:20", "", ""},
        {5, 100, true, 0, "2:5", "", ""},  // no level condition
    });
    ZQBuffData& b = buffs();
    std::vector<int> sold;
    // fnSaleBuff counts positions among the sold buffs and returns null past the last one, which
    // ends the loop.
    for (int n = 0; b.fnSaleBuff(n); ++n)
        sold.push_back(b.fnSaleBuff(n)->nIndex);
    EXPECT_EQ(sold, (std::vector<int>{1, 4, 5}));
    // At level 5 just buff 5 counts, as it has no level condition; its landmark grade 5 plays no
    // part. Level 10 adds buff 1, 19 adds nothing, and 20 adds buff 4.
    const std::pair<int, int> counts[] = {{5, 1}, {10, 2}, {19, 2}, {20, 3}};
    for (const auto& [level, count] : counts) {
        record().setLevel(static_cast<uint16_t>(level));
        EXPECT_EQ(b.fnGetBuffDataCount(), count) << "level " << level;
    }
}

TEST_F(BuffValidityTest, GiftShowsWhenAKnownBuffIsRenewed)
{
    writeBuffs({
        {1, 0, false, 0, "", "2:3 5:1", ""},
        {2, 0, false, 0, "", "2:3", ""},
    });
    ZQBuffData& b = buffs();
    // These calls build on each other, because each one can change the remembered time; reordering
    // them changes the results.
    EXPECT_FALSE(b.fnBuffGiftCheck(1, 1000)) << "first sight is only remembered";
    EXPECT_FALSE(b.fnBuffGiftCheck(1, 1000)) << "same time";
    EXPECT_TRUE(b.fnBuffGiftCheck(1, 2000));
    EXPECT_FALSE(b.fnBuffGiftCheck(1, 2000)) << "the new time is remembered";
    // A first sight returns false for any buff, so buffs 2 and 9 are each asked again with a later
    // time. The second false then comes from the missing gift bonus or the missing row.
    EXPECT_FALSE(b.fnBuffGiftCheck(2, 1000));
    EXPECT_FALSE(b.fnBuffGiftCheck(2, 2000)) << "no gift bonus (1, 5 or 6)";
    EXPECT_FALSE(b.fnBuffGiftCheck(9, 1000));
    EXPECT_FALSE(b.fnBuffGiftCheck(9, 2000)) << "not in the table";
}
