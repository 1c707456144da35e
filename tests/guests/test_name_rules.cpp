// The cafe naming rules: the refusal texts, the first forbidden character, the length count in
// units, where a wide (three- or four-byte) character counts two and every other byte one unit
// and one narrow character, and names that are no well-formed UTF-8.
#include <gtest/gtest.h>

#include "NameWndFixture.h"

namespace nametest {
namespace {

// The text ids the window shows.
constexpr int kTextRuleTitle = 12109;  // title of every naming-rule refusal
constexpr int kTextEmpty = 12142;
constexpr int kTextBadWord = 12149;
constexpr int kTextComma = 12150;
constexpr int kTextLess = 12151;
constexpr int kTextGreater = 12152;
constexpr int kTextAmpersand = 12153;
constexpr int kTextQuote = 12154;
constexpr int kTextSpace = 12114;
constexpr int kTextTooLong = 12155;
constexpr int kTextInvalid = 12144;  // a byte that starts no whole character (this game's own rule)

// Korean syllables: three bytes each, lead byte 0xEA..0xED.
std::string wide(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "\xEA\xB0\x80";  // U+AC00
    return s;
}

std::string repeat(const std::string& piece, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

struct RuleCase {
    const char* what;
    std::string name;
    int refusal;  // 0: the name passes
};

TEST_F(NameWndTest, NamesPassOrAreRefusedWithTheTextOfTheirRule)
{
    const RuleCase cases[] = {
        {"plain", "Mochi", 0},
        {"six wide characters are 12 units with no narrow one", wide(6), 0},
        {"seven wide characters are 14 units", wide(7), 0},
        {"nine wide characters are 18 units", wide(9), kTextTooLong},
        {"8 narrow and two wide are 12 units", "abcdefgh" + wide(2), 0},
        {"9 narrow and two wide are 13 units", "abcdefghi" + wide(2), kTextTooLong},
        {"7 narrow keep the wider limit", "abcdefg" + wide(3), 0},
        {"12 narrow", "abcdefghijkl", 0},
        {"13 narrow", "abcdefghijklm", kTextTooLong},
        // 6 + 2 bytes of e-acute make 8 narrow, so six wide units overflow the tighter limit.
        {"a two-byte character is two narrow ones", "abcdef\xC3\xA9" + wide(3), kTextTooLong},
        {"a two-byte character counts one unit a byte", "abcde\xC3\xA9" + wide(3), 0},
        // An ellipsis (E2 80 A6) leads with 0xE2: as wide as any three-byte character.
        {"a 0xE2 lead byte is wide", "ab" + repeat("\xE2\x80\xA6", 7), 0},
        {"eight ellipses are 16 units", repeat("\xE2\x80\xA6", 8), 0},
        {"nine ellipses are 18 units", repeat("\xE2\x80\xA6", 9), kTextTooLong},
        // A four-byte character (U+1F370) is wide too, its three trailing bytes not counted.
        {"8 narrow and two four-byte characters are 12 units", "abcdefgh" + repeat("\xF0\x9F\x8D\xB0", 2), 0},
        {"9 narrow and two four-byte characters are 13 units", "abcdefghi" + repeat("\xF0\x9F\x8D\xB0", 2),
         kTextTooLong},
        {"a three-byte character cut short at the end", "ab\xEA\xB0", kTextInvalid},
        {"a four-byte character cut short at the end", "ab\xF0\x9F\x8D", kTextInvalid},
        {"a lead byte without its trailing bytes", "a\xEAxyz", kTextInvalid},
        {"a trailing byte with no lead", "a\x80" "b", kTextInvalid},
        {"an overlong two-byte lead", "\xC0\xAF", kTextInvalid},
        {"a byte UTF-8 never uses", "a\xFF", kTextInvalid},
        {"a tab", "Tea\tCake", kTextInvalid},
        {"a delete byte", "Tea\x7F", kTextInvalid},
        {"a forbidden character before a malformed byte", "a,\xFF", kTextComma},
        {"comma", "Tea,Cake", kTextComma},
        {"less-than", "a<b", kTextLess},
        {"greater-than", "a>b", kTextGreater},
        {"ampersand", "Tea&Cake", kTextAmpersand},
        {"apostrophe", "Mochi's", kTextQuote},
        {"space", "Tea Cake", kTextSpace},
        {"the first forbidden character wins", "a b,c", kTextSpace},
        {"a forbidden character before the length", "abcdefghijklmnop,", kTextComma},
        {"empty", "", kTextEmpty},
        {"a listed bad word", "themeanies", kTextBadWord},
        {"a bad word before a forbidden character", "a meanie", kTextBadWord},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(box()->isVisible());
        const bool passed = wnd()->checkName(c.name.c_str());
        frames(1);
        EXPECT_EQ(passed, c.refusal == 0);
        if (c.refusal == 0) {
            EXPECT_FALSE(box()->isVisible());
            continue;
        }
        EXPECT_TRUE(boxShowsTexts(kTextRuleTitle, c.refusal));
        EXPECT_EQ(box()->getMakeType(), MSGBOX_OK);
        // Its OK opens the keyboard on the field again.
        EXPECT_FALSE(engine::TextField::isKeyboardOpen());
        answerOnTop(true);
        EXPECT_EQ(engine::TextField::focused(), field());
    }
}

TEST_F(NameWndTest, EachCountedByteIsLoggedWithTheUnitsSoFar)
{
    testsupport::LogCapture log;
    ASSERT_TRUE(wnd()->checkName(("a" + wide(1) + "b").c_str()));
    EXPECT_TRUE(log.contains("checkName :: pName[0] = 97 :: strSize=1"));
    EXPECT_TRUE(log.contains("checkName :: pName[1] = 234 :: strSize=3"));
    EXPECT_TRUE(log.contains("checkName :: pName[4] = 98 :: strSize=4"));
    // The wide character's trailing bytes are skipped, not counted.
    EXPECT_FALSE(log.contains("pName[2]"));
    EXPECT_FALSE(log.contains("pName[3]"));
}

} // namespace
} // namespace nametest
