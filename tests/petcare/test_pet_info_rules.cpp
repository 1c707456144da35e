// The by-grade rules of the pet info windows, against the numbers they are defined by: name
// colours, perk texts and badge frames, stat bonus texts, the package offered on close, the skill
// strings an upgrade sets, when the grade-up popup shows, and the pet name rule with its width.
#include <gtest/gtest.h>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "petcare/CSNGGradeUpWnd.h"
#include "petcare/CSNGNew_PetInfo.h"
#include "petcare/CSNGPetNameingWnd.h"
#include "support/DataFixture.h"

namespace {

using Info = CSNGNew_PetInfo;

class PetInfoRules : public testsupport::DataTest {
protected:
    void TearDown() override
    {
        // The bad word check hangs on a program-wide hook that TheNameRule links. Left in place,
        // it would go on judging names in tests that run after it; unlinking is done after each
        // test here, linked or not.
        appApi().CZQGameLayer.CheckBadWord.unlink();
        CZQLocalizaion::DeleteShareLocalizaion();
        DataTest::TearDown();
    }
    static std::string t(int id) { return text(id); }
    // A text that cannot be formatted becomes a question mark, so the comparison fails with a
    // readable value instead of on an empty optional.
    static std::string withInt(int id, int v) { return formatChecked(text(id), 256, "test", v).value_or("?"); }
};

TEST_F(PetInfoRules, GradeColoursByGrade)
{
    // The grades sit at the edges of the colour bands: 0 alone, 1 to 5, 6 to 8, 9 to 11, and 12
    // alone. 13 lies past the last band and gives an empty optional, not white.
    struct Case {
        int grade;
        std::optional<engine::Color3B> colour;
    } cases[] = {
        {0, engine::Color3B{255, 255, 255}}, {1, engine::Color3B{0, 255, 12}},   {5, engine::Color3B{0, 255, 12}},
        {6, engine::Color3B{0, 245, 255}},   {8, engine::Color3B{0, 245, 255}},  {9, engine::Color3B{255, 55, 255}},
        {11, engine::Color3B{255, 55, 255}}, {12, engine::Color3B{255, 102, 0}}, {13, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(Info::gradeColour(c.grade), c.colour);
    }
}

TEST_F(PetInfoRules, GradePerksByGrade)
{
    const std::string none = t(11988);
    // Two ladders climb at different grades. The first steps at 1, 7 and 10, with text value 2 x
    // tier + 1 (3, 5, 7) and badge frame tier - 1. The second starts at 6 and steps at 8, 9 and by
    // 12. Grade 7 thus raises only the first and grade 8 only the second; frame 0 covers both
    // grade 0 and grade 1.
    struct Case {
        int grade;
        unsigned badge;
        std::string tier, tierText, bonusTier, bonusValue;
    } cases[] = {
        {0, 0, none, none, none, none},
        {1, 0, withInt(3272, 1), withInt(3098, 3), none, none},
        {5, 0, withInt(3272, 1), withInt(3098, 3), none, none},
        {6, 0, withInt(3272, 1), withInt(3098, 3), withInt(3272, 1), "+ 1"},
        {7, 1, withInt(3272, 2), withInt(3098, 5), withInt(3272, 1), "+ 1"},
        {8, 1, withInt(3272, 2), withInt(3098, 5), withInt(3272, 2), "+ 2"},
        {9, 1, withInt(3272, 2), withInt(3098, 5), withInt(3272, 3), "+ 3"},
        {10, 2, withInt(3272, 3), withInt(3098, 7), withInt(3272, 3), "+ 3"},
        {12, 2, withInt(3272, 3), withInt(3098, 7), withInt(3272, 4), "+ 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        const Info::GradePerks p = Info::gradePerks(c.grade);
        EXPECT_EQ(p.badgeFrame, c.badge);
        EXPECT_EQ(p.tierSlots, c.tier);
        EXPECT_EQ(p.tierText, c.tierText);
        EXPECT_EQ(p.bonusTier, c.bonusTier);
        EXPECT_EQ(p.bonusValue, c.bonusValue);
    }
}

TEST_F(PetInfoRules, StatBonusTexts)
{
    // Whole-number steps: skill adds 1 for each 3 levels, grace 1 for each 5, charm takes off 30 s
    // for each 2. Level 8 gives 8 / 3 = 2, 8 / 5 = 1 and 4 x 30 = 120 s. Without a step the text
    // is a bare 0 or 0s, with no sign.
    struct Case {
        int level;
        const char* skill;
        const char* grace;
        const char* charm;
    } cases[] = {
        {1, "0", "0", "0s"},       {2, "0", "0", "- 30s"},     {3, "+ 1", "0", "- 30s"},
        {4, "+ 1", "0", "- 60s"},  {5, "+ 1", "+ 1", "- 60s"}, {8, "+ 2", "+ 1", "- 120s"},
        {10, "+ 3", "+ 2", "- 150s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Info::skillBonusText(c.level), c.skill);
        EXPECT_EQ(Info::graceBonusText(c.level), c.grace);
        EXPECT_EQ(Info::charmBonusText(c.level), c.charm);
    }
}

TEST_F(PetInfoRules, PackageOfferAndSkillStringsByGrade)
{
    const std::string s1 = "113210320000000000000000000";
    const std::string s2 = "11321032040/501000000000000";
    const std::string s3 = "1232/030140/51062071181/000";
    // Only grades 2 to 5 offer a package, and 0 means none; after the jump from 25 to 30 the type
    // cannot be reckoned from the grade by adding. The skill strings add up: the first from grade
    // 1, the second from 6, the third from 11, and slots not reached stay empty.
    struct Case {
        int grade;
        int package;
        std::array<std::string, 3> skills;
    } cases[] = {
        {0, 0, {"", "", ""}},  {1, 0, {s1, "", ""}},  {2, 23, {s1, "", ""}}, {3, 24, {s1, "", ""}},
        {4, 25, {s1, "", ""}}, {5, 30, {s1, "", ""}}, {6, 0, {s1, s2, ""}},  {10, 0, {s1, s2, ""}},
        {11, 0, {s1, s2, s3}}, {12, 0, {s1, s2, s3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        EXPECT_EQ(Info::packageItemType(c.grade), c.package);
        EXPECT_EQ(Info::skillStrings(c.grade), c.skills);
    }
}

TEST_F(PetInfoRules, GradeUpPopupShowsForRealStepsBelowTheLastGrades)
{
    // The popup needs a grade that really rises and ends below 12: 10 to 11 shows, while 10 to 12
    // does not, although it passes 11.
    struct Case {
        int before, after;
        bool shows;
    } cases[] = {{0, 1, true}, {5, 6, true}, {10, 11, true}, {11, 12, false}, {10, 12, false},
                 {3, 3, false}, {11, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.after));
        EXPECT_EQ(CSNGGradeUpWnd::shows(c.before, c.after), c.shows);
    }
}

TEST_F(PetInfoRules, TheNameRule)
{
    appApi().CZQGameLayer.CheckBadWord.link(
        [](const std::string& name) { return name.find("badword") != std::string::npos; });
    const std::string hangul = "\xEA\xB0\x80";  // one syllable, 3 bytes
    const std::string smile = "\xF0\x9F\x98\x80";  // a 4-byte character
    // An ASCII character is 1 wide, a longer one 2, whether it has 3 or 4 bytes, and 12 is the
    // widest allowed. A character cut short still counts 2: eleven letters and a lone first byte
    // make 11 + 2 = 13. A comma is reported before a blank when a name has both; a refusal of 0
    // accepts the name.
    struct Case {
        const char* what;
        std::string name;
        int refusal;
        int width;
    } cases[] = {
        {"three letters", "Kit", 0, 3},
        {"12 ASCII", "abcdefghijkl", 0, 12},
        {"13 ASCII", "abcdefghijklm", 12155, 13},
        {"6 Hangul", hangul + hangul + hangul + hangul + hangul + hangul, 0, 12},
        {"7 Hangul", hangul + hangul + hangul + hangul + hangul + hangul + hangul, 12155, 14},
        {"comma", "Mo,mo", 12111, 5},
        {"blank", "Mo mo", 12114, 5},
        {"comma before blank", "a, b", 12111, 4},
        {"empty", "", 12110, 0},
        {"bad word", "mybadword", 12112, 9},
        {"a cut tail", "abcdefghij\xEA\xB0", 0, 12},
        {"a cut tail too wide", "abcdefghijk\xEA", 12155, 13},
        {"a 4-byte character", smile + "abcdefghij", 0, 12},
        {"a 4-byte character too wide", smile + "abcdefghijk", 12155, 13},
        {"markup passes", "a&L=x<'>", 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CSNGPetNameingWnd::nameWidth(c.name), c.width);
        EXPECT_EQ(CSNGPetNameingWnd::nameRefusal(c.name), c.refusal);
    }
}

} // namespace
