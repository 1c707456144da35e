// Attribute reads take the attribute off its element, so repeated names are read in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "data/XmlAttr.h"

namespace {

// Feeds small XML strings through rapidxml and checks the attribute readers on the element that
// comes back. A test parses one element, then reads from it by name. Since a read removes the
// attribute it finds, the order of the reads is part of what is checked. The text buffer and the
// document belong to the fixture, so a returned node is usable until the next parse or the end of
// the test.
class XmlAttr : public ::testing::Test {
protected:
    rapidxml::xml_node<char>* parse(const char* xml)
    {
        // Copied with its terminator because rapidxml parses in place: it writes into the buffer,
        // and the names and values of the nodes point into it.
        m_text.assign(xml, xml + std::strlen(xml) + 1);
        m_doc.parse<0>(m_text.data());
        return m_doc.first_node();
    }

private:
    std::vector<char> m_text;
    rapidxml::xml_document<char> m_doc;
};

TEST_F(XmlAttr, NumbersAreReadOnceEachInOrder)
{
    auto* node = parse("<O Index=\"3\" Frame=\"-2.5\" Index=\"7\" Hex=\"0x1F\" Bad=\"abc\" Lead=\" 4x\" Empty=\"\"/>");
    ASSERT_NE(node, nullptr);
    struct Case {
        const char* name;
        double value;
    };
    const Case reads[] = {
        {"Index", 3.0}, {"Index", 7.0}, {"Index", 0.0}, // the second read finds the next one, then none
        {"Frame", -2.5}, {"Frame", 0.0},
        {"Hex", 31.0},  {"Bad", 0.0},   {"Lead", 4.0},  {"Empty", 0.0}, {"Missing", 0.0},
    };
    for (const Case& c : reads)
        EXPECT_DOUBLE_EQ(first_attributeVal(node, c.name), c.value) << c.name;
    // Nothing is left, so "Bad" and "Empty" were taken off too, though both read as 0.
    EXPECT_EQ(node->first_attribute(), nullptr);
}

TEST_F(XmlAttr, NumbersReadAsStrtodReadsThem)
{
    // Plain decimals take a short path; every form, at the edges of that path too, must give the
    // double strtod gives.
    const char* const values[] = {"0", "-0", "42", "-17", "0.1", "-3.25", "5.", ".5", "123.456", "0.30000000000000004",
                                  "9007199254740991", "9007199254740993", "12345678901234567890", "1.5e3", "+4", " 7",
                                  "0.0000000000000000000001", "0.00000000000000000000001", "2.5x", "0x10"};
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the digits need correct
    // rounding and not just collecting.
    for (const char* value : values) {
        SCOPED_TRACE(value);
        const std::string xml = std::string("<O V=\"") + value + "\"/>";
        auto* node = parse(xml.c_str());
        ASSERT_NE(node, nullptr);
        const double read = first_attributeVal(node, "V");
        const double expected = std::strtod(value, nullptr);
        // Comparing bytes tells -0 from 0 and catches an error in the last bit, which a tolerant
        // comparison would let through.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << read << " against " << expected;
    }
}

TEST_F(XmlAttr, TextsAreReadOnceEachInOrder)
{
    auto* node = parse("<W File=\"a.spr\" Name=\"x\" File=\"b.spr\" Empty=\"\"/>");
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(first_attributeChar(node, "File"), "a.spr");
    EXPECT_STREQ(first_attributeChar(node, "File"), "b.spr");
    EXPECT_EQ(first_attributeChar(node, "File"), nullptr);
    // An attribute that is present but empty gives "", while a used up or missing one gives null.
    EXPECT_STREQ(first_attributeChar(node, "Empty"), "");
    EXPECT_EQ(first_attributeChar(node, "Missing"), nullptr);
    // Reading one name leaves the others in place.
    ASSERT_NE(node->first_attribute("Name"), nullptr);
    EXPECT_STREQ(first_attributeChar(node, "Name"), "x");
}

TEST_F(XmlAttr, NameLengthAndCase)
{
    auto* node = parse("<W Type=\"5\" type=\"6\" TypeX=\"9\"/>");
    ASSERT_NE(node, nullptr);
    // A name length reads only that many bytes of the name.
    EXPECT_DOUBLE_EQ(first_attributeVal(node, "TypeXYZ", 5), 9.0);
    // Case-insensitive takes the first that matches either way.
    EXPECT_DOUBLE_EQ(first_attributeVal(node, "TYPE", 0, false), 5.0);
    // The exact "Type" went with the case-insensitive read above, and "type" does not match, so
    // this gives 0.
    EXPECT_DOUBLE_EQ(first_attributeVal(node, "Type", 0, true), 0.0);
    EXPECT_DOUBLE_EQ(first_attributeVal(node, "type"), 6.0);
}

TEST_F(XmlAttr, NullNodeOrName)
{
    auto* node = parse("<W A=\"1\"/>");
    EXPECT_DOUBLE_EQ(first_attributeVal(nullptr, "A"), 0.0);
    EXPECT_EQ(first_attributeChar(nullptr, "A"), nullptr);
    EXPECT_DOUBLE_EQ(first_attributeVal(node, nullptr), 0.0);
    EXPECT_EQ(first_attributeChar(node, nullptr), nullptr);
    // The reads with a null name took nothing off, so A still has its value.
    EXPECT_DOUBLE_EQ(first_attributeVal(node, "A"), 1.0);
}

TEST_F(XmlAttr, TypedReadsSaturateAndTakeTheAttributeOff)
{
    // V is read three times, giving inf, then nan, then -7.9. Big is 2^32 + 1, which would wrap to
    // 1 if it were not clamped, and 1e400 is beyond the range of a double.
    auto* node = parse("<R TYPE=\"1e23\" RT=\"-1e300\" V=\"inf\" V=\"nan\" V=\"-7.9\" Big=\"4294967297\" T=\"1e400\"/>");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(attributeAs<int>(node, "TYPE"), std::numeric_limits<int>::max());
    EXPECT_EQ(attributeAs<int>(node, "RT"), std::numeric_limits<int>::min());
    EXPECT_EQ(attributeAs<int>(node, "V"), std::numeric_limits<int>::max());
    EXPECT_EQ(attributeAs<int>(node, "V"), 0);
    EXPECT_EQ(attributeAs<unsigned>(node, "V"), 0u);
    EXPECT_EQ(attributeAs<unsigned>(node, "Big"), std::numeric_limits<unsigned>::max());
    EXPECT_EQ(attributeAs<int64_t>(node, "T"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(attributeAs<int>(node, "Missing"), 0);
    EXPECT_EQ(node->first_attribute(), nullptr);
}

} // namespace
