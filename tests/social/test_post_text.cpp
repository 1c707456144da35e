// How a written post is counted and which characters refuse it: Hangul, ASCII, two-, three- and
// four-byte characters, a text cut inside a character, and the first forbidden character.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "social/PostText.h"

namespace {

// Counts the characters of a post with posttext::countCharacters and looks for refused ones with
// posttext::forbiddenText, both through tables of cases. The two functions are tested apart, with
// no state between tests. The count is a weight that depends on the lead byte, so it matches
// neither the bytes nor the code points. repeated builds the long texts that sit on either side of
// the limit.
std::string repeated(const std::string& piece, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

TEST(PostCount, CharacterClassesAndTheHundredLimit)
{
    const std::string hangul = "\xEA\xB0\x80";  // U+AC00
    struct Case {
        const char* what;
        std::string text;
        int count;
    };
    // The mixed case adds up the separate weights: 1 for "a", 1 for the Hangul syllable, 2 for the
    // two-byte character and 1 for "b" give 5. Three-byte characters differ by lead: EA counts 1,
    // while E0 and E2 count 3.
    const Case cases[] = {
        {.what = "100 Hangul syllables", .text = repeated(hangul, 100), .count = 100},
        {.what = "101 Hangul syllables", .text = repeated(hangul, 101), .count = 101},
        {.what = "100 ASCII letters", .text = std::string(100, 'a'), .count = 100},
        {.what = "spaces only", .text = "   ", .count = 3},
        {.what = "a two-byte character counts 2", .text = "\xC3\xA9", .count = 2},
        {.what = "a lead of E2 counts 3", .text = "\xE2\x82\xAC", .count = 3},
        {.what = "a lead of E0 counts 3", .text = "\xE0\xA4\x85", .count = 3},
        {.what = "a four-byte character counts 2", .text = "\xF0\x9F\x98\x80", .count = 2},
        {.what = "mixed", .text = "a" + hangul + "\xC3\xA9" + "b", .count = 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(posttext::countCharacters(c.text), c.count);
    }
    // Together with the next line this pins kMaxCharacters to exactly 100, since 100 syllables
    // must fit and 101 must not.
    EXPECT_LE(posttext::countCharacters(repeated(hangul, 100)), posttext::kMaxCharacters);
    EXPECT_GT(posttext::countCharacters(repeated(hangul, 101)), posttext::kMaxCharacters);
    EXPECT_LE(posttext::countCharacters(std::string(100, 'a')), 100);
}

TEST(PostCount, ATextCutInsideACharacterIsNotReadPastItsEnd)
{
    // Held in a buffer of exactly its bytes, so a read past them is an out-of-bounds read.
    struct Case {
        const char* what;
        const char* bytes;
        std::size_t size;
        int count;
    };
    const Case cases[] = {
        {.what = "a Hangul lead and one more byte", .bytes = "a\xEA\xB0", .size = 3, .count = 2},
        {.what = "a lone Hangul lead", .bytes = "\xEA", .size = 1, .count = 1},
        {.what = "a four-byte lead and two bytes", .bytes = "\xF0\x9F\x98", .size = 3, .count = 1},
        {.what = "a four-byte character and a cut one", .bytes = "\xF0\x9F\x98\x80\xF0\x9F", .size = 6, .count = 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A string literal ends in a zero byte that would hide a read one byte too far. The heap
        // copy has no such byte, so the length must travel in the string_view.
        auto exact = std::make_unique<char[]>(c.size);
        std::memcpy(exact.get(), c.bytes, c.size);
        EXPECT_EQ(posttext::countCharacters(std::string_view(exact.get(), c.size)), c.count);
    }
}

TEST(PostForbidden, TheFirstForbiddenCharacterDecides)
{
    struct Case {
        const char* text;
        std::optional<int> refusal;
    };
    // Position in the text decides, not the order of the codes: "x&y<z" gives 12076 for the "&"
    // although "<" has the lower code 12074. Empty text and plain spaces give no refusal.
    const Case cases[] = {
        {"hello, there", 12073}, {"a<b", 12074},   {"a>b", 12075},     {"a&b", 12076},
        {"it's", 12077},         {"x<y&z", 12074}, {"x&y<z", 12076},   {"hello", std::nullopt},
        {"   ", std::nullopt},   {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(posttext::forbiddenText(c.text), c.refusal);
    }
}

} // namespace
