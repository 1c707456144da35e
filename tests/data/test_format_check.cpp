// Patterns from data files are used as printf formats only when they hold exactly the
// conversions they are given.
#include <gtest/gtest.h>

#include <string>

#include "data/FormatCheck.h"
#include "support/EngineFixture.h"

namespace {

TEST(FormatCheck, AcceptsExactlyOneIntegerConversion)
{
    struct Case {
        const char* fmt;
        bool ok;
    };
    const Case cases[] = {
        {"eff_%04d.png", true},
        {"%d", true},
        {"%i.png", true},
        {"a%-3d", true},
        {"100%% %02d", true},   // "%%" is a literal
        {"%+.3d", true},
        {"plain.png", false},   // no conversion
        {"%%d", false},         // only a literal
        {"%d_%d", false},       // two
        {"%s", false},
        {"%n%d", false},
        {"%x", false},
        {"%ld", false},         // length modifiers change what is read
        {"%*d", false},
        {"%1234d", false},      // widths beyond three digits
        {"tail%", false},       // a lone "%"
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSingleIntFormat(c.fmt), c.ok) << c.fmt;
    EXPECT_FALSE(isSingleIntFormat(std::string_view("%d\0%s", 5)));
}

TEST(FormatCheck, FormatsIntoTheFixedBufferOrRefusesWithALogLine)
{
    testsupport::LogCapture log;
    EXPECT_EQ(formatSingleInt("eff_%04d.png", 7, 128, "test"), "eff_0007.png");
    // Cut as a 128-byte buffer would hold it.
    EXPECT_EQ(formatSingleInt(std::string(200, 'a') + "%d", 1, 128, "test"), std::string(127, 'a'));
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(formatSingleInt("%s.png", 1, 128, "Sprite x.spr"), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Sprite x.spr"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("%s.png"), std::string::npos);
}

TEST(FormatCheck, MatchesTheExpectedConversionsInOrder)
{
    struct Case {
        const char* fmt;
        const char* expected;
        bool ok;
    };
    const Case cases[] = {
        {"Repair %s?", "%s", true},
        {"%s costs %d gold", "%s%d", true},
        {"%-10s|%05i", "%s%d", true},        // flags and widths; %i is %d
        {"%.20s", "%s", true},
        {"100%% of %s", "%s", true},
        {"no names here", "", true},          // nothing given, nothing held
        {"%d then %s", "%s%d", false},        // order matters
        {"%s", "%s%d", false},                // one short
        {"%s %d %d", "%s%d", false},          // one too many
        {"%s", "%d", false},
        {"%d", "%s", false},
        {"%n%s", "%s", false},
        {"%ls", "%s", false},                 // length modifiers change what is read
        {"%*s", "%s", false},
        {"%.1000s", "%s", false},
        {"%s%", "%s", false},                 // a lone "%"
        {"%p", "%p", false},                  // refused on both sides
        {"%s", "%q", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatMatches(c.fmt, c.expected), c.ok) << c.fmt << " / " << c.expected;
    EXPECT_FALSE(formatMatches(std::string_view("%s\0%s", 5), "%s"));
}

TEST(FormatCheck, FormatsNamesAndNumbersOnlyWhenThePatternFitsTheArguments)
{
    testsupport::LogCapture log;
    EXPECT_EQ(formatChecked("Repair %s for %d?", 64, "text 320", "Sofa", 30), "Repair Sofa for 30?");
    EXPECT_EQ(formatChecked("NPC00%d.spr", 64, "portrait", 3), "NPC003.spr");
    EXPECT_EQ(formatChecked("[%s]", 64, "null name", static_cast<const char*>(nullptr)), "[]");
    EXPECT_EQ(formatChecked("%s!", 4, "cut", "abcdef"), "abc");
    EXPECT_TRUE(log.lines().empty());

    // A translation that swapped or dropped a conversion is refused, never formatted.
    EXPECT_EQ(formatChecked("%d for %s", 64, "text 321", "Sofa", 30), std::nullopt);
    EXPECT_EQ(formatChecked("Repair %s", 64, "text 322", 30), std::nullopt);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("text 321"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("Repair %s"), std::string::npos);
}

} // namespace
