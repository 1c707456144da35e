// Form decoding and answer placeholders, the two texts the server reads from outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/AnswerTemplate.h"
#include "server/FormBody.h"

namespace {

using testserver::AnswerContext;

TEST(FormDecoding, ComponentsDecodeLikeABrowserForm)
{
    struct Case {
        const char* in;
        std::string out;
    };
    // The decoded "%00x" holds a zero byte, so its expected text is built with an explicit length
    // of 2; a plain literal would end at that byte and compare as empty.
    const std::vector<Case> cases = {
        {"1001%2Cabc", "1001,abc"},
        {"a+b", "a b"},           // "+" is a space in a form
        {"%2B%26%3D%25", "+&=%"}, // and encoded it is itself
        {"%e3%81%82", "\xe3\x81\x82"},
        {"%zz%4", "%zz%4"}, // broken escapes stay as written
        {"100%", "100%"},
        {"%00x", std::string("\0x", 2)},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testserver::decodeFormComponent(c.in), c.out) << c.in;
}

TEST(FormDecoding, FieldsKeepTheirOrderAndSkipEmptySegments)
{
    // Splitting comes before decoding, so the "=" from "%3D" stays inside the value of L. The
    // empty piece between "&&" is dropped, "flag" gets an empty value, and "=v" is kept under an
    // empty name.
    const auto fields = testserver::parseForm("L=k%3D1&&P=1001%2C2&S=A&flag&=v");
    std::vector<std::string> names;
    std::vector<std::string> values;
    for (const auto& f : fields) {
        names.push_back(f.name);
        values.push_back(f.value);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"L", "P", "S", "flag", ""}));
    EXPECT_EQ(values, (std::vector<std::string>{"k=1", "1001,2", "A", "", "v"}));
    EXPECT_TRUE(testserver::parseForm("").empty());
}

TEST(FormDecoding, SplitKeepsEmptyFields)
{
    using V = std::vector<std::string>;
    // An empty text gives no fields at all, not one empty field, whereas a trailing separator does
    // add an empty one: "1001,,3," makes four.
    EXPECT_EQ(testserver::splitAt("", ','), V{});
    EXPECT_EQ(testserver::splitAt("1001", ','), V{"1001"});
    EXPECT_EQ(testserver::splitAt("1001,,3,", ','), (V{"1001", "", "3", ""}));
}

TEST(AnswerPlaceholders, FilledFromTheClockAndThePFields)
{
    // The clock is 1700000000, so "-600" gives 1699999400. The P fields count from 0, which makes
    // "7" field P2.
    const AnswerContext context{1700000000, {"1001", "x<y", "7"}};
    struct Case {
        const char* in;
        const char* out;
    };
    // An index too large for any integer type must count as past the end and not wrap round to a
    // real field. An unknown name stays as written, so a typo remains visible in the answer. In
    // "{{{{P0}}}}" the inner pair is filled and the outer braces stay.
    const std::vector<Case> cases = {
        {"t={{timestamp}}", "t=1700000000"},
        {"{{timestamp-600}} {{timestamp+30}}", "1699999400 1700000030"},
        {"{{timestamp-}} {{timestamp-x}} {{timestamp*2}}", "{{timestamp-}} {{timestamp-x}} {{timestamp*2}}"},
        {"{{cafe_id}}/{{P0}}/{{P2}}", "1001/1001/7"},
        {"{{P1}}", "x&lt;y"},                    // request text is escaped
        {"[{{P3}}][{{P99999999999999999999}}]", "[][]"}, // past the end: empty
        {"{{P01}}", "x&lt;y"},
        {"{{typo}} {{P}} {{Px}} {{P-1}}", "{{typo}} {{P}} {{Px}} {{P-1}}"},
        {"{{{{P0}}}}", "{{1001}}"},
        {"open {{P0", "open {{P0"},
        {"no placeholders", "no placeholders"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testserver::fillPlaceholders(c.in, context), c.out) << c.in;
}

} // namespace
