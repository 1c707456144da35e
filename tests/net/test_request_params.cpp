/*
 * Checks how a game request's text is built, in two layers. RequestParams joins values with commas
 * and can cut the text to a byte limit; the form encoder then escapes it so that it stays one
 * field of the body. The encoding tests decode the output with the test server's own parser, so
 * both directions have to agree.
 */
#include <gtest/gtest.h>

#include "net/RequestParams.h"
#include "server/FormBody.h"

TEST(RequestParams, JoinsValuesWithCommasCafeIdFirst)
{
    RequestParams p(4711L);
    p.add(3).add(-2).add(12.0).add("Mint Cafe").add(std::string("x"));
    EXPECT_EQ(p.text(), "4711,3,-2,12.000000,Mint Cafe,x");
    EXPECT_EQ(RequestParams().add("only").text(), "only");
    EXPECT_TRUE(RequestParams().empty());
}

TEST(RequestParams, LimitNeverSplitsACharacter)
{
    RequestParams p;
    p.add("ab\xC3\xA9");  // "abé": 4 bytes
    // Each limit works on a copy, so the second one starts from all four bytes. A limit of 3 falls
    // between the two bytes of the last character, so the cut moves back to 2.
    EXPECT_EQ(RequestParams(p).limit(3).text(), "ab");
    EXPECT_EQ(RequestParams(p).limit(4).text(), "ab\xC3\xA9");
}

TEST(FormEncoding, ReservedCharactersCannotMakeFields)
{
    struct Case {
        const char* value;
        const char* encoded;
    };
    // A space becomes +, so a real + has to be escaped as %2B or it would decode to a space.
    const Case cases[] = {
        {"a&b", "a%26b"}, {"a=b", "a%3Db"}, {"1+1", "1%2B1"}, {"100%", "100%25"},
        {"two words", "two+words"}, {"1,2", "1%2C2"}, {"safe-._~", "safe-._~"},
        {"\xC3\xA9", "%C3%A9"}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formEncode(c.value), c.encoded) << c.value;
        EXPECT_EQ(testserver::decodeFormComponent(formEncode(c.value)), c.value) << c.value;
    }
}

TEST(FormEncoding, GameBodyKeepsEachFieldWhole)
{
    // Unescaped, this value would add its own L and S fields, turn %41 into A, and turn the last +
    // into a space.
    const std::string params = "7,&L=stolen&S=B,%41,+";
    for (GameFieldOrder order : {GameFieldOrder::ParamsFirst, GameFieldOrder::KeyFirst}) {
        const auto fields = testserver::parseForm(buildGameRequestBody(order, params, "k=&y"));
        ASSERT_EQ(fields.size(), 3u);
        // The order swaps P and L between positions 0 and 1; S stays last either way.
        const bool paramsFirst = order == GameFieldOrder::ParamsFirst;
        EXPECT_EQ(fields[paramsFirst ? 0 : 1].name, "P");
        EXPECT_EQ(fields[paramsFirst ? 0 : 1].value, params);
        EXPECT_EQ(fields[paramsFirst ? 1 : 0].name, "L");
        EXPECT_EQ(fields[paramsFirst ? 1 : 0].value, "k=&y");
        EXPECT_EQ(fields[2].name, "S");
        EXPECT_EQ(fields[2].value, "A");
    }
}
