// Frame-name patterns from data files are used as printf formats only when they hold exactly
// one integer conversion.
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

} // namespace
