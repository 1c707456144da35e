// The answer gate's one-pass recognizer against libxml2: wherever it decides, it decides as
// libxml2 does, and the server's own answers are decided by it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/XmlDepth.h"
#include "net/AnswerGate.h"
#include "support/DataFixture.h"
#include "support/DeepXml.h"

namespace {

// The quick recognizer may leave a text undecided by returning no value, and that is no failure.
// If it does decide, it must match libxml2, and the public gate must match in both cases.
void expectSameAsLibxml(const std::string& text)
{
    const bool reference = answerPassesGateByLibxml(text);
    const std::optional<bool> quick = answerPassesGateQuickly(text);
    if (quick) {
        EXPECT_EQ(*quick, reference) << text;
    }
    EXPECT_EQ(answerPassesGate(text), reference) << text;
}

TEST(AnswerGate, TrickyDocumentsAreDecidedAsLibxmlDecidesThem)
{
    // Many of these texts differ from a neighbour in one detail, to probe the borders of the
    // rules: comments, references, attribute quoting, namespaces, encodings, UTF-8 sequences and
    // unfinished tags. No verdict is written beside them, since libxml2 supplies it when the test
    // runs.
    const char* const texts[] = {
        R"(<RSLT Result="1" timestamp="100"> </RSLT>)",
        R"(<RSLT Result="1"/>)",
        R"(<RSLT><A/></RSLT>)",
        R"(<RSLT Result="1"></RSLT>)",
        R"(<RSLT Result="1"><A></RSLT>)",
        R"(<RSLT Result="1"><A></B></RSLT>)",
        R"(<RSLT Result="1"><!-- x --></RSLT>)",
        R"(<RSLT Result="1"><!-- a -- b --></RSLT>)",
        R"(<RSLT Result="1"><!-- a ---></RSLT>)",
        R"(<RSLT Result="1"><![CDATA[<x>&]]></RSLT>)",
        R"(<RSLT Result="1">]]></RSLT>)",
        R"(<RSLT Result="1"><?pi x?></RSLT>)",
        R"(<RSLT xmlns="urn:x"> </RSLT>)",
        R"(<RSLT xmlns:a="urn:x" a:b="1"> </RSLT>)",
        R"(<RSLT a:b="1"> </RSLT>)",
        R"(<a:RSLT Result="1"> </a:RSLT>)",
        R"(<RSLT Result="1"> </RSLT><X/>)",
        R"(<RSLT Result="1"> </RSLT>text)",
        R"(<RSLT Result="1"> </RSLT>  <!-- after --> )",
        R"(<?xml version="1.0" encoding="UTF-8"?><RSLT Result="1"> </RSLT>)",
        R"(<?xml version="1.0"?><!-- c --><RSLT Result="1"> </RSLT>)",
        R"(<?xml version="1.1"?><RSLT Result="1"> </RSLT>)",
        R"(<?xml version="1.0" encoding="ISO-8859-1"?><RSLT Result="caf)" "\xE9" R"("> </RSLT>)",
        R"(<!DOCTYPE RSLT [<!ENTITY e "x">]><RSLT Result="&e;"> </RSLT>)",
        R"(<RSLT Result="1" Result="2"> </RSLT>)",
        R"(<RSLT Result="1"b="2"> </RSLT>)",
        R"(<RSLT Result=1> </RSLT>)",
        R"(<RSLT Result='1'> </RSLT>)",
        R"(<RSLT Result="a<b"> </RSLT>)",
        R"(<RSLT Result="a>b"> </RSLT>)",
        R"(<RSLT Result="&lt;&gt;&amp;&apos;&quot;&#65;&#x41;"> </RSLT>)",
        R"(<RSLT Result="&nbsp;"> </RSLT>)",
        R"(<RSLT Result="&#0;"> </RSLT>)",
        R"(<RSLT Result="&#X41;"> </RSLT>)",
        R"(<RSLT Result="&#xD800;"> </RSLT>)",
        R"(<RSLT Result="&#x110000;"> </RSLT>)",
        R"(<RSLT Result="&"> </RSLT>)",
        R"(<RSLT Result="1">a & b</RSLT>)",
        "<RSLT Result=\"\xEC\x9D\xB4\xEB\xA6\x84\">\xED\x95\x9C</RSLT>",
        "<RSLT Result=\"1\">\xC0\xAF</RSLT>",
        "<RSLT Result=\"1\">\xED\xA0\x80</RSLT>",
        "<RSLT Result=\"1\">\xEF\xBF\xBE</RSLT>",
        "<RSLT Result=\"1\">\xF4\x90\x80\x80</RSLT>",
        "<RSLT Result=\"1\">\xE2\x82</RSLT>",
        "<RSLT Result=\"1\">\x01</RSLT>",
        "<RSLT Result=\"1\">\t\r\n</RSLT>",
        R"(<RSLT Result="1" >x</RSLT >)",
        R"(<RSLT Result="1"><A/ ></RSLT>)",
        R"(< RSLT Result="1"> </RSLT>)",
        R"(<RSLT Result="1"> </ RSLT>)",
        R"(<1RSLT Result="1"> </1RSLT>)",
        R"(<RSLT-1 a.b="1" _c="2"> </RSLT-1>)",
        R"(<RSLT Result="1"><A><B><C/></B></A></RSLT>)",
        R"(<RSLT Result="1">)",
        R"(<RSLT Result="1)",
        "",
        " ",
        "<",
    };
    for (const char* text : texts)
        expectSameAsLibxml(text);
    const std::string withNul("<RSLT Result=\"1\">a\0b</RSLT>", 25);
    expectSameAsLibxml(withNul);
}

TEST(AnswerGate, NestingPastTheLimitIsRefusedOnEitherRoad)
{
    // Far past the limit, so the refusal itself is asserted for both roads and not just their
    // agreement.
    const std::string deep = "<RSLT Result=\"1\">" + testsupport::nestedXml(testsupport::kHostileDepth) + "</RSLT>";
    EXPECT_FALSE(answerPassesGate(deep));
    EXPECT_FALSE(answerPassesGateByLibxml(deep));
    // The RSLT root adds one level: kMaxXmlDepth - 1 nested elements reach the limit exactly, and
    // kMaxXmlDepth goes one past it. An off-by-one in either road would show as a disagreement
    // here.
    for (std::size_t levels : {engine::kMaxXmlDepth - 1, engine::kMaxXmlDepth}) {
        const std::string text = "<RSLT Result=\"2\">" + testsupport::nestedXml(levels) + "</RSLT>";
        expectSameAsLibxml(text);
    }
}

// Every answer file of the local server goes the quick way, so the check's speed does not
// silently fall back to the double parse.
TEST(AnswerGate, TheServersAnswersAreDecidedInOnePass)
{
    const std::filesystem::path folder =
        testsupport::sourceDir() / "tools" / "server" / "answers";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".xml")
            continue;
        // Binary mode keeps line ends as they are in the file on platforms that would convert
        // them.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<bool> quick = answerPassesGateQuickly(text);
        // Asks just whether the recognizer reached a decision, not which one; the comparison with
        // libxml2 follows.
        EXPECT_TRUE(quick.has_value()) << entry.path();
        EXPECT_EQ(answerPassesGate(text), answerPassesGateByLibxml(text)) << entry.path();
        ++files;
    }
    // Keeps the test from passing on nothing: with few or no answer files found, the loop above
    // would have checked next to nothing.
    EXPECT_GT(files, 30);
}

// Random edits of real answers with the bytes that matter to XML: wherever the recognizer
// decides, libxml2 agrees.
TEST(AnswerGate, EditedAnswersAreDecidedAsLibxmlDecidesThem)
{
    // The first base brings a declaration, comment, UTF-8 text, entity and CDATA section; the
    // second a negative number, single quotes, a hex reference and an empty element. Edits then
    // land near many kinds of syntax.
    const std::string bases[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- two -->\n<RSLT Result=\"1\" timestamp=\"100\">\n"
        "  <User CafeId=\"7\" Name=\"\xEC\x9D\xB4&amp;\" Gold=\"12\"/>\n  <Posts NC=\"2\">x<![CDATA[y]]></Posts>\n</RSLT>\n",
        "<RSLT Result=\"-5\" a='1'><A b=\"&#x41;\"><B/></A>t</RSLT>",
    };
    // The last bytes are parts of multi-byte characters and a byte that UTF-8 never uses, so edits
    // also produce broken encoding.
    static const char pieces[] = "<>/=\"'&;#x!-[]? \n\t:aA1\xEC\x9D\xB4\x80\xFF";
    // A xorshift generator with a fixed seed: each run makes the same texts, so a failure can be
    // repeated. The seed must not be zero, since the shifts and XORs would then yield zero for
    // ever.
    uint32_t x = 2463534242u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    int decidedQuickly = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = bases[round % 2];
        // One to three edits, made one after another on the same text, so a later edit can hit an
        // earlier one.
        const int edits = 1 + static_cast<int>(next() % 3);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size. That is a valid place to insert, but erasing or
            // overwriting there has no byte to work on, hence the checks below.
            const std::size_t at = next() % (text.size() + 1);
            // The subtracted 1 leaves out the literal's terminator, so no NUL is ever put into a
            // text.
            const char c = pieces[next() % (sizeof(pieces) - 1)];
            switch (next() % 3) {
            case 0: text.insert(at, 1, c); break;
            case 1:
                if (at < text.size())
                    text.erase(at, 1);
                break;
            default:
                if (at < text.size())
                    text[at] = c;
                break;
            }
        }
        const std::optional<bool> quick = answerPassesGateQuickly(text);
        // An undecided text says nothing about the recognizer's correctness and isn't counted.
        if (!quick)
            continue;
        ++decidedQuickly;
        // Stops at the first disagreement and prints the edited text, which is enough to reproduce
        // the case.
        ASSERT_EQ(*quick, answerPassesGateByLibxml(text)) << text;
    }
    // A recognizer that left nearly everything undecided would pass the loop without being tested,
    // so more than 1000 of the 20,000 texts must have been decided.
    EXPECT_GT(decidedQuickly, 1000);
}

} // namespace
