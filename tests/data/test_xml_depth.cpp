// The nesting count that guards every XML parse, and a table file nested too deeply.
#include <gtest/gtest.h>

#include <string>

#include "data/TableFile.h"
#include "engine/platform/XmlDepth.h"
#include "support/DeepXml.h"
#include "support/EngineFixture.h"
#include "TableFixture.h"

using testsupport::nestedXml;

namespace {

// Checks the nesting counter by itself and then through the table reader. Rows of short documents
// pair a text with its expected depth, and that same depth decides whether the limit check should
// accept the text. A text nested far past the limit then shows that counting can stop early, and a
// table file shows that the reader refuses such input before handing out a table.
struct DepthCase {
    const char* name;
    std::string text;
    std::size_t depth;
};

// Only a tag that stays open adds a level. In "flat children" r is 1 and b or c makes 2, while the
// self-closing a and d add nothing, which is also why a lone "<a/>" has depth 0. The row with a
// NUL gives its length, 10, because a plain literal would be cut at the NUL.
const DepthCase kDepths[] = {
    {"empty", "", 0},
    {"text only", "no markup > here", 0},
    {"self-closing root", "<a/>", 0},
    {"self-closing with blank", "<a x=\"1\" />", 0},
    {"flat children", "<r><a/><b></b><c>t</c><d/></r>", 2},
    {"siblings do not add up", "<r><a><b/></a><a><b></b></a></r>", 3},
    {"declaration and comment at the top", "<?xml version=\"1.0\"?><!-- <x><y> --><r/>", 0},
    {"tags inside a comment", "<r><!-- <a><b><c> --></r>", 1},
    {"comment with dashes and >", "<r><!-- a -> b > c --><a></a></r>", 2},
    {"tags inside CDATA", "<r><![CDATA[<a><b>]]]></r>", 1},
    {"tags inside a processing instruction", "<r><?pi <a><b> ?></r>", 1},
    {"> and < in quoted values", "<r a=\"x>y\" b='<c>' c=\"'\"><d/></r>", 1},
    {"/> in a quoted value", "<r a=\"/>\"><s></s></r>", 2},
    {"brackets in a start tag are plain", "<r a=]x[><b/><c></c></r>", 2},
    {"an unclosed quoted value ends the text", "<r><a b=\"<c><d>", 2},
    {"doctype with an internal subset", "<!DOCTYPE r [<!ELEMENT r ANY><!ENTITY e \"<a>\">]><r></r>", 1},
    {"stray closing tags", "</a></a><b><c/></b>", 1},
    {"a cut start tag still opens", "<a><b", 2},
    {"unclosed comment", "<a><!-- <b><c>", 1},
    {"unclosed CDATA", "<a><![CDATA[<b>", 1},
    {"ends at the first NUL", std::string("<a>\0<b><c>", 10), 1},
    {"at the limit", nestedXml(engine::kMaxXmlDepth), engine::kMaxXmlDepth},
    {"one over", nestedXml(engine::kMaxXmlDepth + 1), engine::kMaxXmlDepth + 1},
};

} // namespace

TEST(XmlDepth, CountsTheDeepestOpenElement)
{
    for (const DepthCase& c : kDepths) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::xmlNestingDepth(c.text), c.depth);
        EXPECT_EQ(engine::xmlDepthAllowed(std::string_view(c.text)), c.depth <= engine::kMaxXmlDepth);
        // The pointer overload must agree with the view overload, also for the row whose string
        // holds a NUL.
        EXPECT_EQ(engine::xmlDepthAllowed(c.text.c_str()), c.depth <= engine::kMaxXmlDepth);
    }
}

TEST(XmlDepth, RefusesPastTheLimitAndStopsCounting)
{
    const std::string hostile = nestedXml(testsupport::kHostileDepth);
    EXPECT_EQ(engine::xmlNestingDepth(hostile), testsupport::kHostileDepth);
    // With a limit of 10 the count ends at 11, the first value that proves the text is over.
    EXPECT_EQ(engine::xmlNestingDepth(hostile, 10), 11u);
    EXPECT_FALSE(engine::xmlDepthAllowed(std::string_view(hostile)));
    EXPECT_FALSE(engine::xmlDepthAllowed(hostile.c_str()));
    // Opening tags alone, never closed, are as deep.
    EXPECT_FALSE(engine::xmlDepthAllowed(hostile.substr(0, hostile.size() / 2).c_str()));
    // Deep runs one after another are each within the limit.
    EXPECT_TRUE(engine::xmlDepthAllowed(nestedXml(engine::kMaxXmlDepth) + nestedXml(engine::kMaxXmlDepth)));
    // A null text counts as allowed, like an empty one.
    EXPECT_TRUE(engine::xmlDepthAllowed(static_cast<const char*>(nullptr)));
}

class DeepTable : public tabletest::TableTest {};

TEST_F(DeepTable, ATableNestedTooDeeplyIsNotRead)
{
    // In place before the read, so that the message is caught.
    testsupport::LogCapture log;
    writeTable("Data/Deep.xml", "<Object>" + nestedXml(testsupport::kHostileDepth) + "</Object>");
    EXPECT_EQ(XmlTable::read("Data/Deep.xml"), nullptr);
    EXPECT_TRUE(log.contains("Data/Deep.xml is nested too deeply"));

    // The Object element is a level itself, so one less inside it lands exactly on the limit.
    writeTable("Data/Deep.xml", "<Object>" + nestedXml(engine::kMaxXmlDepth - 1) + "</Object>");
    auto table = XmlTable::read("Data/Deep.xml");
    ASSERT_NE(table, nullptr);
    EXPECT_NE(table->root("Object"), nullptr);
}
