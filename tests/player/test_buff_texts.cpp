// Landmark buff texts: conditions, bonuses, and what is left of a buff's time.
#include "BuffFixture.h"

#include "support/EngineFixture.h"

using namespace bufftest;

namespace {

// Every text the buff windows use, each saying which id it is.
Texts buffTexts()
{
    // The wordings differ from one another, so an expected string also proves which id was looked
    // up. Ids don't follow the type numbers: 1101 names bonus 9 and 1102 names bonus 1. Ids 3 to 6
    // are the short forms of a remaining time, 40 to 42 the long ones.
    return {
        {3116, "Level"}, {3234, "Landmark grade"}, {74, "Lv.%d"}, {219, "Grade %d"},
        {1101, "B9"}, {1102, "B1"}, {1103, "B2"}, {1104, "B4"}, {1105, "B5"}, {1106, "B6"}, {1108, "B3"},
        {753, "gold +%d%%"}, {752, "HP +%d"}, {754, "short"}, {755, "medium"}, {756, "long"}, {588, "auto"},
        {764, "%s x%d"}, {765, "seven"}, {776, "t9 %d"}, {757, "t10 %d"}, {747, "t11 %d"}, {748, "t12 %d"},
        {749, "t13 %d"}, {751, "fourteen"},
        {3272, "until Lv.%d"}, {759, "%d days left"}, {758, "%d-day buff"},
        {3, "%dd %dh"}, {4, "%dh %dm"}, {5, "%dm %ds"}, {6, "%ds"},
        {40, "%d days %d hours"}, {41, "%d hours %d min"}, {42, "%d min %d sec"},
        {7001, "Cookie"}, {7002, "Milk"},
    };
}

// The texts with some ids given other wording.
Texts replaced(Texts texts, const Texts& changes)
{
    // Rewords ids already in the list; an id that is missing from it is ignored, not added. The
    // list is a copy, so the caller's texts stay as they were.
    for (const auto& [id, text] : changes)
        for (auto& t : texts)
            if (t.first == id)
                t.second = text;
    return texts;
}

} // namespace

// Adds an object table to the buff fixture, since bonuses 5 and 6 put an item's name in their
// text.
class BuffTextTest : public BuffTest {
protected:
    void SetUp() override
    {
        BuffTest::SetUp();
        useLanguage("Language_en", buffTexts());
        // The name column is in lower case while texts 7001 and 7002 are capitalised, so an
        // expected "Cookie" shows that the name came through NameIndex. The second row's -1
        // continues the group Mat.
        std::string csv = "groupname,type,index,subtype,spriteframe,inven,NameIndex,name\n"
                          "Mat,9,1,35,3,2,7001,cookie\n-1,9,2,27,3,2,7002,milk\n";
        writeTable("Data/ObjectData.csv", csv);
        objects = new CZQObjectData();
        ASSERT_TRUE(objects->ReadScriptInfo("Data/ObjectData.csv"));
    }
    void TearDown() override
    {
        delete objects;
        BuffTest::TearDown();
    }
    CZQObjectData* objects = nullptr;
};

TEST_F(BuffTextTest, ConditionAndBonusTexts)
{
    ZQBuffData& b = buffs();
    // Condition 1 is the player's level and 2 the landmark grade; another type gives an empty
    // text, not an error.
    EXPECT_EQ(b.fnGetConditionName(1), "Level");
    EXPECT_EQ(b.fnGetConditionName(2), "Landmark grade");
    EXPECT_EQ(b.fnGetConditionName(0), "");
    EXPECT_EQ(b.fnGetConditionValueText(1, 15), "Lv.15");
    EXPECT_EQ(b.fnGetConditionValueText(2, 3), "Grade 3");
    EXPECT_EQ(b.fnGetConditionValueText(0, 3), "");

    // Types 7 and 10 have no name here, yet fnGetBuffComponentsText below has a text for them. The
    // two functions cover different sets of types.
    const std::pair<int, const char*> names[] = {
        {1, "B1"}, {2, "B2"}, {3, "B3"}, {4, "B4"}, {5, "B5"}, {6, "B6"}, {9, "B9"}, {7, ""}, {8, ""}, {10, ""},
    };
    for (const auto& [type, name] : names)
        EXPECT_EQ(b.fnBuffTypeText(type), name) << "bonus " << type;

    struct Case {
        int type, value;
        const char* text;
    };
    // Bonus 3 turns its value into a word: nothing at 0, short from 1 to 29, medium from 30 to 49,
    // long from 50. Bonus 4 has a text for value 1 but not for 2. Texts 765 and 751 have no place
    // for a number, so the value doesn't show for types 7 and 14.
    const Case cases[] = {
        {1, 20, "gold +20%"}, {2, 5, "HP +5"},
        {3, 0, ""}, {3, 1, "short"}, {3, 29, "short"}, {3, 30, "medium"}, {3, 49, "medium"}, {3, 50, "long"},
        {4, 1, "auto"}, {4, 2, ""},
        {5, 3, "Cookie x3"}, {6, 2, "Milk x2"},
        {7, 9, "seven"}, {9, 4, "t9 4"}, {10, 4, "t10 4"}, {11, 4, "t11 4"}, {12, 4, "t12 4"}, {13, 4, "t13 4"},
        {14, 4, "fourteen"}, {8, 4, ""}, {15, 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.fnGetBuffComponentsText(c.type, c.value), c.text) << "bonus " << c.type << " value " << c.value;
}

TEST_F(BuffTextTest, PersianPutsNumbersFirst)
{
    // Both formats take their arguments in the opposite order to English, so the code has to swap
    // the arguments as well as the wording.
    useLanguage("Language_fa", replaced(buffTexts(), {{764, "%d x %s"}, {4, "%dm %dh"}}));
    writeBuffs({{1, 0, false, 0, "", "", "3:0"}});
    EXPECT_EQ(buffs().fnGetBuffComponentsText(5, 3), "3 x Cookie");
    // End condition 3 takes the buff time as the end itself: 7500 seconds from now are 2 hours and
    // 5 minutes, shown minutes first.
    activeBuff(1, kNow + 2 * 3600 + 5 * 60);
    EXPECT_EQ(buffs().fnGetEndConditionText(buffs().fnGetBuffData_At_Index(1), 0, true, false), "5m 2h");
}

TEST_F(BuffTextTest, EndConditionTexts)
{
    // Fields are index, price, able, upgrade index, conditions, bonuses and end conditions; the
    // last three are lists of type:value. Buff 1 thus ends by level 30 in slot 0 and by 7 days in
    // slot 1.
    writeBuffs({
        {1, 0, false, 0, "", "", "1:30 2:7"},
        {2, 0, false, 0, "", "", "3:0"},
    });
    ZQBuffData& b = buffs();
    const tagBUFFITEMDATA* days = b.fnGetBuffData_At_Index(1);
    const tagBUFFITEMDATA* until = b.fnGetBuffData_At_Index(2);
    // The cases below keep these pointers and read nIndex through them, so a missing row must stop
    // the test here.
    ASSERT_TRUE(days && until);

    struct Case {
        int active;
        const tagBUFFITEMDATA* buff;
        int i;
        long timeOffset;  // buff time relative to now
        bool detailed, alt;
        const char* text;
    };
    const long d = kDay;
    // Time left is the end minus now. For 7 days begun 2 days and 3600 seconds ago that is 4 days
    // 23 hours, cut to "4 days left" without detail. Detailed texts show the two largest units, or
    // seconds alone below a minute. With nothing left, the text falls back to the condition's own
    // value: 7 for buff 1, 0 for buff 2.
    const Case cases[] = {
        {1, days, 0, 0, false, false, "until Lv.30"},
        {2, days, 0, 0, false, false, ""},                        // level text only for the active buff
        {1, days, 1, -2 * d, false, false, "5 days left"},         // 7 days from 2 days ago
        {1, days, 1, -2 * d - 1, false, false, "4 days left"},     // whole days
        {1, days, 1, -2 * d - 3600, true, false, "4d 23h"},
        {1, days, 1, -2 * d - 3600, true, true, "4 days 23 hours"},
        {1, days, 1, -7 * d + 3 * 3600 + 60, true, false, "3h 1m"},
        {1, days, 1, -7 * d + 125, true, true, "2 min 5 sec"},
        {1, days, 1, -7 * d + 9, true, false, "9s"},
        {1, days, 1, -7 * d, true, false, "7-day buff"},           // time is up
        {2, days, 1, 0, false, false, "7-day buff"},               // not the active one
        {2, until, 0, 3 * d + 7200, true, false, "3d 2h"},
        {2, until, 0, 3 * d + 7200, false, false, "3 days left"},
        {2, until, 0, -5, false, false, "0-day buff"},
        {1, days, 2, 0, false, false, ""},                         // no such end condition
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "buff " << c.buff->nIndex << " end " << c.i << " offset " << c.timeOffset);
        // The sum is made in long because offsets can be negative, and narrowed to the unsigned
        // buff time afterwards.
        activeBuff(c.active, static_cast<uint32_t>(long(kNow) + c.timeOffset));
        EXPECT_EQ(b.fnGetEndConditionText(c.buff, c.i, c.detailed, c.alt), c.text);
    }
}

TEST_F(BuffTextTest, TextWithWrongConversionsIsRefused)
{
    // Each format asks for a string where the code passes a number. Formatting it anyway would
    // read an integer as a pointer, so the result must be empty.
    useLanguage("Language_en", replaced(buffTexts(), {{753, "gold %s"}, {764, "%s %s"}}));
    // Must exist before the two calls, or their log lines would be missed.
    testsupport::LogCapture log;
    EXPECT_EQ(buffs().fnGetBuffComponentsText(1, 20), "");
    EXPECT_EQ(buffs().fnGetBuffComponentsText(5, 3), "");
    EXPECT_FALSE(log.lines().empty()) << "a refused text is logged";
}
