/*
 * Checks how a server answer is parsed and how its Result number is read from the top-level RSLT
 * element. A table of texts covers the number's forms and the kinds of broken input, and further
 * tests cover the entry that skips ahead to the first tag. The document object is reused across
 * parses, so the tests also pin that a failed parse leaves nothing of the earlier answer behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/XmlDepth.h"
#include "net/AnswerDocument.h"
#include "support/DeepXml.h"

namespace {

// One text and the three things read from it. The name appears in the trace of a failure.
struct ResultCase {
    const char* name;
    const char* text;
    bool parsed;
    bool hasRslt;
    int result;  // read with the fallback -9
};

// Parsing and finding an RSLT are separate outcomes: another root, or an empty text, parses but
// has no RSLT. No row has a Result of -9, so that value can only come from the fallback.
const ResultCase kResults[] = {
    {"plain", R"(<RSLT Result="1"> </RSLT>)", true, true, 1},
    {"negative", R"(<RSLT Result="-20031"/>)", true, true, -20031},
    {"leading number", R"(<RSLT Result="12abc"/>)", true, true, 12},
    {"fraction cut", R"(<RSLT Result="-1.5"/>)", true, true, -1},
    // Past the int range it saturates: 4294967297 is no 1.
    {"past the int range", R"(<RSLT Result="4294967297"/>)", true, true, 2147483647},
    {"below the int range", R"(<RSLT Result="-4294967297"/>)", true, true, -2147483647 - 1},
    {"leading blanks", R"(<RSLT Result="  7"/>)", true, true, 7},
    {"blanks before the root", "  \n<RSLT Result=\"3\"/>", true, true, 3},
    {"not a number", R"(<RSLT Result="abc"/>)", true, true, -9},
    {"empty Result", R"(<RSLT Result=""/>)", true, true, -9},
    {"no Result", R"(<RSLT timestamp="5"/>)", true, true, -9},
    {"other root", R"(<ERR Result="1"/>)", true, false, -9},
    {"RSLT after another root", R"(<ERR/><RSLT Result="4"/>)", true, true, 4},
    {"empty text", "", true, false, -9},
    {"text before the first tag", R"(ok<RSLT Result="1"/>)", false, false, -9},
    {"not well formed", R"(<RSLT Result="1"><A></RSLT>)", false, false, -9},
};

} // namespace

TEST(AnswerDocument, ReadsTheResultOfTheTopLevelRslt)
{
    for (const ResultCase& c : kResults) {
        SCOPED_TRACE(c.name);
        const AnswerDocument doc(c.text);
        EXPECT_EQ(doc.parsed(), c.parsed);
        EXPECT_EQ(doc.top() != nullptr, c.hasRslt);
        EXPECT_EQ(doc.result(-9), c.result);
    }
}

TEST(AnswerDocument, ReadingTheResultLeavesItOnTheNode)
{
    const AnswerDocument doc(R"(<RSLT Result="-4"/>)");
    EXPECT_EQ(doc.result(), -4);
    // The same read again: the first must not have changed the attribute's text or removed it.
    EXPECT_EQ(doc.result(), -4);
    ASSERT_NE(doc.top(), nullptr);
    EXPECT_NE(doc.top()->first_attribute("Result"), nullptr);
    // Called without an argument, the fallback for an unreadable number is 0.
    EXPECT_EQ(AnswerDocument(R"(<RSLT Result="x"/>)").result(), 0);
}

TEST(AnswerDocument, ParsingFromTheFirstTag)
{
    struct Case {
        const char* name;
        const char* text;
        bool parsed;
        int result;
    };
    // Leading bytes are skipped here, while the plain parse refuses text before the first tag.
    // Empty text differs too: it counts as parsed there, but fails here because it has no tag.
    const Case cases[] = {
        {"prefix dropped", "\xEF\xBB\xBFok\n<RSLT Result=\"2\"><A/></RSLT>", true, 2},
        {"no tag", "Fatal error: database gone", false, 0},
        {"empty", "", false, 0},
        {"null", nullptr, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerDocument doc;
        EXPECT_EQ(doc.parseFromFirstTag(c.text), c.parsed);
        EXPECT_EQ(doc.parsed(), c.parsed);
        EXPECT_EQ(doc.top() != nullptr, c.parsed);
        EXPECT_EQ(doc.result(), c.result);
    }
}

TEST(AnswerDocument, ACTextEndsAtItsTerminator)
{
    // The length of 28 is given because the text holds a NUL after "ok"; without it the string
    // would end there.
    const std::string text("ok\0<RSLT Result=\"1\"> </RSLT>", 28);
    AnswerDocument doc;
    // Through the plain pointer just "ok" is visible, so no tag is found. The view carries its
    // length and reaches the element behind the NUL.
    EXPECT_FALSE(doc.parseFromFirstTag(text.c_str()));
    EXPECT_TRUE(doc.parseFromFirstTag(std::string_view(text)));
    EXPECT_EQ(doc.result(), 1);
}

TEST(AnswerDocument, ADocumentNestedTooDeeplyIsRefused)
{
    AnswerDocument doc;
    // A good document is loaded first, so the refusal below has something to drop.
    ASSERT_TRUE(doc.parse(R"(<RSLT Result="1"> </RSLT>)"));
    const std::string deep = "<RSLT Result=\"1\">" + testsupport::nestedXml(testsupport::kHostileDepth) + "</RSLT>";
    EXPECT_FALSE(doc.parseFromFirstTag(deep));
    EXPECT_EQ(doc.top(), nullptr);
    EXPECT_EQ(doc.result(-9), -9);
    // Nesting up to the limit, the answer's root counted, is read.
    EXPECT_TRUE(doc.parse("<RSLT Result=\"2\">" + testsupport::nestedXml(engine::kMaxXmlDepth - 1) + "</RSLT>"));
    EXPECT_EQ(doc.result(), 2);
}

TEST(AnswerDocument, AFailedParseDropsTheEarlierDocument)
{
    AnswerDocument doc;
    ASSERT_TRUE(doc.parseFromFirstTag(R"(<RSLT Result="1"> </RSLT>)"));
    ASSERT_NE(doc.top(), nullptr);
    for (const char* broken : {static_cast<const char*>(nullptr), "no tag", "<RSLT Result=\"1\">"}) {
        SCOPED_TRACE(broken ? broken : "null");
        // Loaded again in each round, because the previous failure emptied the document. Without
        // this the second and third texts would be checked against an object that was already
        // empty.
        ASSERT_TRUE(doc.parse(R"(<RSLT Result="1"> </RSLT>)"));
        EXPECT_FALSE(doc.parseFromFirstTag(broken));
        EXPECT_EQ(doc.top(), nullptr);
        EXPECT_EQ(doc.result(-9), -9);
    }
}
