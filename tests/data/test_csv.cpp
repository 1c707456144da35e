// The CSV dialect of the tables and the lookups by row and column name.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/CsvReader.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

struct ParseCase {
    const char* name;
    std::string text;
    Rows rows;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, Rows)
{
    const ParseCase& c = GetParam();
    CsvReader csv(",");
    ASSERT_TRUE(csv.CSVRead(c.text.c_str()));
    EXPECT_EQ(csv.rows(), c.rows);
    std::size_t widest = 0;
    for (const auto& r : c.rows)
        widest = std::max(widest, r.size());
    EXPECT_EQ(csv.getColumnCount(), static_cast<int>(widest));
    EXPECT_EQ(csv.getRowCount(), static_cast<int>(c.rows.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Dialect, CsvParse,
    ::testing::Values(
        ParseCase{"bom_crlf", "\xEF\xBB\xBFIndex,Text\r\n1,Hello\r\n", {{"Index", "Text"}, {"1", "Hello"}}},
        // Line feeds alone end lines without eating the last byte.
        ParseCase{"lf_only", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        ParseCase{"blank_crlf_line_and_unterminated_last", "a,b\r\n\r\nc,d", {{"a", "b"}, {}, {"c", "d"}}},
        ParseCase{"runs_of_line_feeds_make_no_rows", "\n\na\n\n\nb\n\n", {{"a"}, {"b"}}},
        // A carriage return is dropped only right before a line feed.
        ParseCase{"cr_inside_and_at_the_end", "a\rb,c\r\nd,e\r", {{"a\rb", "c"}, {"d", "e\r"}}},
        ParseCase{"no_line_feed_is_one_line", "x,y,z", {{"x", "y", "z"}}},
        ParseCase{"quoted_separator", "x,\"1,2\",y", {{"x", "1,2", "y"}}},
        ParseCase{"doubled_quotes", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        ParseCase{"bytes_after_closing_quote", "\"ab\"cd,e", {{"abcd", "e"}}},
        ParseCase{"unclosed_quote_runs_to_end_of_line", "\"ab,c\r\nd", {{"ab,c"}, {"d"}}},
        ParseCase{"percent_n_is_a_line_feed", "Line1%nLine2,%n%n,100%", {{"Line1\nLine2", "\n\n", "100%"}}},
        ParseCase{"percent_n_inside_quotes", "\"a%nb,c\"", {{"a\nb,c"}}},
        ParseCase{"trailing_separator", "a,b,", {{"a", "b", ""}}},
        ParseCase{"only_separators", ",,", {{"", "", ""}}},
        ParseCase{"spaces_kept", " a , b ", {{" a ", " b "}}},
        ParseCase{"ragged_rows", "h1,h2,h3\r\n1\r\n1,2,3,4\r\n", {{"h1", "h2", "h3"}, {"1"}, {"1", "2", "3", "4"}}},
        ParseCase{"bom_then_text", "\xEF\xBB\xBF" "a", {{"a"}}}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

TEST(CsvRead, EmptyTextsFail)
{
    for (const char* text : {"", "\xEF\xBB\xBF"}) {
        CsvReader csv(",");
        EXPECT_FALSE(csv.CSVRead(text));
        EXPECT_EQ(csv.getRowCount(), 0);
        // Lookups on an empty reader are safe.
        EXPECT_EQ(csv.getDataVal(1, "Index"), 0.0);
        EXPECT_EQ(csv.getDataChar(0, "Index"), nullptr);
    }
    CsvReader csv(",");
    EXPECT_FALSE(csv.CSVRead(nullptr));
    // Only line feeds: a text, but no lines.
    EXPECT_TRUE(csv.CSVRead("\n\n"));
    EXPECT_EQ(csv.getRowCount(), 0);
}

TEST(CsvRead, AppendsAcrossCallsAndTakesTheSeparatorFromConstruction)
{
    std::istringstream unused("ignored");
    CsvReader csv(unused, ";");
    ASSERT_TRUE(csv.CSVRead("a;b,c\n"));
    ASSERT_TRUE(csv.CSVRead("d;e\n"));
    EXPECT_EQ(csv.rows(), (Rows{{"a", "b,c"}, {"d", "e"}}));
}

class CsvLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(csv.CSVRead("Index,Text,Num,Alt,Alt\r\n"
                                "1,Hello,12abc,-1,second\r\n"
                                "2,-1,,-1,-1\r\n"
                                "3,-1.0,-1,x\r\n"
                                "4, -1,0x10\r\n"
                                "5\r\n"
                                "Num,Other,  7.9,inf,nan\r\n"
                                "6,t,-2.7,1e12,-1e12\r\n"));
    }
    CsvReader csv{","};
};

TEST_F(CsvLookup, Numbers)
{
    struct Case {
        int row;
        const char* column;
        double value;
    };
    const Case cases[] = {
        {1, "Index", 1.0},   {1, "Num", 12.0},   // the longest numeric prefix
        {2, "Num", 0.0},     {3, "Num", -1.0},   // empty cell, "-1"
        {4, "Num", 16.0},    {1, "Text", 0.0},   // hexadecimal, no number
        {6, "Num", 7.9},     {6, "Text", 0.0},   // leading spaces skipped
        {5, "Num", 0.0},     {99, "Index", 0.0}, // row too short, row out of range
        {-1, "Index", 0.0},  {1, "Missing", 0.0},
        {7, "Num", -2.7},    {7, "Index", 6.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(csv.getDataVal(c.row, c.column), c.value) << c.row << " " << c.column;
    // The header row is row 0 and readable like any other.
    EXPECT_STREQ(csv.getDataChar(0, "Index"), "Index");
}

TEST_F(CsvLookup, IntegersTruncateTowardZeroAndSaturate)
{
    EXPECT_EQ(csv.getDataInt(7, "Num"), -2);
    EXPECT_EQ(csv.getDataInt(1, "Num"), 12);
    // The row "Num,Other,..." is data: its Alt columns hold inf and nan.
    EXPECT_EQ(csv.getDataVal(6, "Alt"), HUGE_VAL);
    EXPECT_EQ(csv.getDataInt(6, "Alt"), INT_MAX);
    EXPECT_EQ(csv.getDataInt(7, "Alt"), INT_MAX);
    EXPECT_EQ(csv.getDataInt(7, "Missing"), 0);
    CsvReader big(",");
    ASSERT_TRUE(big.CSVRead("a,b,c\n-1e12,nan,-inf\n"));
    EXPECT_EQ(big.getDataInt(1, "a"), INT_MIN);
    EXPECT_EQ(big.getDataInt(1, "b"), 0);
    EXPECT_EQ(big.getDataInt(1, "c"), INT_MIN);
}

TEST_F(CsvLookup, Texts)
{
    struct Case {
        int row;
        const char* column;
        const char* text; // null for no value
    };
    const Case cases[] = {
        {1, "Text", "Hello"},
        {2, "Text", nullptr},   // exactly "-1"
        {3, "Text", "-1.0"},
        {4, "Text", " -1"},
        {2, "Num", ""},         // an empty cell is a text
        {1, "Alt", "second"},   // "-1" walks on to the later column of the same name
        {2, "Alt", nullptr},    // both "-1"
        {3, "Alt", "x"},        // the first Alt has a value, the later one is missing
        {5, "Text", nullptr},   // row too short
        {99, "Text", nullptr},  {-3, "Text", nullptr},
        {1, "Other", nullptr},  // named only in a data row
        {1, "text", nullptr},   // names are case-sensitive
        {1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* got = csv.getDataChar(c.row, c.column);
        if (!c.text)
            EXPECT_EQ(got, nullptr) << c.row << " " << (c.column ? c.column : "(null)");
        else
            EXPECT_STREQ(got, c.text) << c.row << " " << c.column;
    }
}

TEST(CsvLookupBounds, EveryCellOfARaggedTableIsSafe)
{
    CsvReader csv(",");
    ASSERT_TRUE(csv.CSVRead("a,b,c\n1\n\n1,2,3,4,5\n,\n"));
    for (int row = -2; row < csv.getRowCount() + 2; ++row) {
        for (const char* col : {"a", "b", "c", "d", ""}) {
            (void)csv.getDataVal(row, col);
            (void)csv.getDataChar(row, col);
        }
        for (int col = -1; col < 7; ++col)
            (void)csv.cell(row, col);
    }
    EXPECT_EQ(csv.cell(1, 1), nullptr);
    // The blank line made no row: row 2 is the long one.
    ASSERT_NE(csv.cell(2, 4), nullptr);
    EXPECT_EQ(*csv.cell(2, 4), "5");
    EXPECT_EQ(csv.getDataChar(2, "c"), std::string("3"));
    EXPECT_EQ(csv.getDataChar(3, "b"), std::string(""));
    EXPECT_EQ(csv.getDataChar(3, "c"), nullptr);
}

} // namespace
