// The CSV dialect of the tables and the lookups by row and column name.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "support/DataFixture.h"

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

// Whole-number cells, the tables' usual ones, read as strtod reads them: sign, leading zeros, and
// past fifteen digits the nearest double; anything that is not sign and digits goes by strtod's rules.
TEST(CsvNumbers, WholeNumberCellsReadAsStrtodReadsThem)
{
    CsvReader csv(",");
    ASSERT_TRUE(csv.CSVRead("n\n-0\n007\n+5\n123456789012345\n98765432109876543\n-\n12 \n-3.5\n 8\n"));
    struct Case {
        int row;
        double value;
    };
    const Case cases[] = {
        {2, 7}, {3, 5}, {4, 123456789012345.0}, {5, 98765432109876543.0}, {6, 0}, {7, 12}, {8, -3.5}, {9, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csv.getDataVal(c.row, "n"), c.value) << "row " << c.row;
    EXPECT_EQ(csv.getDataVal(1, "n"), 0.0);
    EXPECT_TRUE(std::signbit(csv.getDataVal(1, "n")));  // "-0" keeps its sign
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

// A name asked through one buffer whose text changes between look-ups (a name made in a loop)
// finds its own column each time: a prefix of the name before, a name not in the header, and a
// name asked again after them.
TEST_F(CsvLookup, ABufferHoldingAnotherNameFindsThatName)
{
    struct Case {
        const char* text;
        double value;  // row 1
    };
    const Case cases[] = {
        {"Index", 1}, {"Num", 12}, {"Nu", 0}, {"Num", 12}, {"Missing", 0}, {"Alt", -1}, {"Al", 0}, {"Index", 1},
    };
    char name[16] = {};
    for (const Case& c : cases) {
        std::snprintf(name, sizeof name, "%s", c.text);
        EXPECT_DOUBLE_EQ(csv.getDataVal(1, name), c.value) << c.text;
    }
    // The same buffer on the later row of the second "Alt" through getDataChar's walk.
    std::snprintf(name, sizeof name, "Alt");
    EXPECT_STREQ(csv.getDataChar(1, name), "second");
}

// A header wider than the reader keeps names for: every column is found by a name of its own,
// read twice over, and a name repeated in the header gives its first column.
TEST(CsvColumnNames, EveryColumnOfAWideHeaderIsFound)
{
    constexpr int kColumns = 300;
    std::string header;
    std::string row;
    for (int c = 0; c < kColumns; ++c) {
        header += (c ? "," : "") + std::string("c") + std::to_string(c);
        row += (c ? "," : "") + std::to_string(c * 3);
    }
    header += ",c7";
    row += ",999";
    CsvReader csv(",");
    ASSERT_TRUE(csv.CSVRead((header + "\n" + row + "\n").c_str()));
    std::vector<std::string> names;
    for (int c = 0; c < kColumns; ++c)
        names.push_back("c" + std::to_string(c));
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 0; c < kColumns; ++c)
            ASSERT_EQ(csv.getDataInt(1, names[static_cast<std::size_t>(c)].c_str()), c * 3) << "pass " << pass << " c" << c;
    EXPECT_EQ(csv.getDataInt(1, "c7"), 21);
    EXPECT_EQ(csv.getDataInt(1, "c300"), 0);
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

TEST(CsvLookupBounds, NothingIsFoundOutsideTheRowsAndColumns)
{
    CsvReader csv(",");
    ASSERT_TRUE(csv.CSVRead("a,b\n1,2,3\n"));
    const struct {
        int row;
        int column;
    } outside[] = {{-1, 0}, {0, -1}, {0, 2}, {1, 3}, {2, 0}, {-1, -1}, {1, -2}};
    for (const auto& o : outside)
        EXPECT_EQ(csv.cell(o.row, o.column), nullptr) << o.row << "," << o.column;
    EXPECT_EQ(csv.rowSize(-1), 0);
    EXPECT_EQ(csv.rowSize(2), 0);
    EXPECT_EQ(csv.rowSize(1), 3);
    ASSERT_NE(csv.cell(1, 2), nullptr);
    EXPECT_EQ(*csv.cell(1, 2), "3");
    EXPECT_TRUE(csv.rowCells(-1).empty());
    EXPECT_TRUE(csv.rowCells(2).empty());
    ASSERT_EQ(csv.rowCells(1).size(), 3u);
    EXPECT_EQ(csv.rowCells(1)[2], "3");
    EXPECT_EQ(csv.rowCells(0)[1], "b");

    // A reader moved away from holds no rows, and asking it for one is safe.
    CsvReader taken(std::move(csv));
    EXPECT_EQ(*taken.cell(1, 0), "1");
    for (const auto& o : outside)
        EXPECT_EQ(csv.cell(o.row, o.column), nullptr) << o.row << "," << o.column;  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(csv.cell(0, 0), nullptr);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(csv.rowSize(0), 0);
    EXPECT_TRUE(csv.rowCells(0).empty());
    EXPECT_EQ(csv.getRowCount(), 0);
}

// The field-by-field reader the tables were read with before the in-place parse: one string per
// cell, searched and copied piece by piece. The in-place parse must give the very same rows.
Rows referenceRows(std::string_view all, char separator)
{
    Rows rows;
    if (all.substr(0, 3) == "\xEF\xBB\xBF")
        all.remove_prefix(3);
    auto expand = [](std::string& field) {
        std::string out;
        for (std::size_t i = 0; i < field.size(); ++i) {
            if (field[i] == '%' && i + 1 < field.size() && field[i + 1] == 'n') {
                out.push_back('\n');
                ++i;
            } else {
                out.push_back(field[i]);
            }
        }
        field.swap(out);
    };
    std::size_t pos = 0;
    while (true) {
        pos = all.find_first_not_of('\n', pos);
        if (pos == std::string_view::npos)
            break;
        std::size_t end = all.find('\n', pos);
        std::string_view line = all.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string> row;
        std::size_t i = 0;
        while (i < line.size()) {
            std::string field;
            std::size_t next;
            if (line[i] == '"') {
                std::size_t j = i + 1;
                while (j < line.size()) {
                    if (line[j] == '"') {
                        if (j + 1 < line.size() && line[j + 1] == '"') {
                            field.push_back('"');
                            j += 2;
                            continue;
                        }
                        ++j;
                        break;
                    }
                    field.push_back(line[j++]);
                }
                next = line.find(separator, j);
                if (next == std::string_view::npos)
                    next = line.size();
                if (j < next)
                    field.append(line.substr(j, next - j));
            } else {
                next = line.find(separator, i);
                if (next == std::string_view::npos)
                    next = line.size();
                field.assign(line.substr(i, next - i));
            }
            expand(field);
            row.push_back(std::move(field));
            if (next >= line.size())
                break;
            i = next + 1;
            if (i == line.size())
                row.emplace_back();
        }
        rows.push_back(std::move(row));
        if (end == std::string_view::npos)
            break;
        pos = end + 1;
    }
    return rows;
}

void expectSameAsReference(const std::string& text, char separator, const std::string& label)
{
    const Rows expected = referenceRows(text, separator);
    const char sep[2] = {separator, 0};
    CsvReader copied(std::string_view(sep, 1));
    copied.CSVRead(text.c_str());
    EXPECT_EQ(copied.rows(), expected) << label;
    std::size_t widest = 0;
    for (const auto& r : expected)
        widest = std::max(widest, r.size());
    EXPECT_EQ(copied.getColumnCount(), static_cast<int>(widest)) << label;

    // The data road hands its buffer over instead; the text may stop before the buffer's end.
    auto bytes = std::make_unique<unsigned char[]>(text.size() + 1);
    std::memcpy(bytes.get(), text.c_str(), text.size() + 1);
    CsvReader adopted(std::string_view(sep, 1));
    adopted.CSVRead(DataText(std::move(bytes), text.size()));
    EXPECT_EQ(adopted.rows(), expected) << label;
    // Every cell is NUL-terminated where it ends, for the lookups that hand out C strings.
    for (int r = 0; r < adopted.getRowCount(); ++r)
        for (int c = 0; c < adopted.rowSize(r); ++c)
            EXPECT_EQ(std::strlen(adopted.cell(r, c)->data()), adopted.cell(r, c)->size()) << label;
}

TEST(CsvReference, SampleTablesParseAsBefore)
{
    const std::filesystem::path folder = testsupport::sourceDir() / "data";
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".csv")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        expectSameAsReference(text, ',', entry.path().filename().string());
        ++tables;
    }
    EXPECT_GT(tables, 10);
}

// Texts made of the bytes the dialect gives meaning to, long enough to cross the blocks the
// parse classifies at once, with every separator, the odd ones included.
TEST(CsvReference, TrickyTextsParseAsBefore)
{
    static const char alphabet[] = "ab,;\"\"%%nn\r\n\n  ";
    uint32_t x = 2463534242u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (char separator : {',', ';', '"', '%', '\r', 'n'}) {
        for (int round = 0; round < 300; ++round) {
            std::string text = round % 7 == 0 ? "\xEF\xBB\xBF" : "";
            const std::size_t length = next() % 200;
            for (std::size_t i = 0; i < length; ++i)
                text.push_back(alphabet[next() % (sizeof(alphabet) - 1)]);
            expectSameAsReference(text, separator, "separator " + std::to_string(separator) + " text " + text);
        }
    }
}

// Separators only: far more cells than a table's bytes suggest, so the cell store grows mid-parse.
TEST(CsvReference, CellsBeyondTheFirstEstimate)
{
    std::string text = "a,b,c\n";
    for (int i = 0; i < 3000; ++i)
        text += i % 3 ? ",,,,,,,,\n" : "1,\"2\",%n,,\r\n";
    expectSameAsReference(text, ',', "separators only");
    CsvReader twice(",");
    twice.CSVRead(text.c_str());
    twice.CSVRead(text.c_str());
    Rows expected = referenceRows(text, ',');
    const Rows once = expected;
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(twice.rows(), expected);
}

TEST(CsvReference, FieldsNearBlockEdges)
{
    // Quotes, doubled quotes and "%n" placed so that they straddle every offset of a 64-byte block.
    for (std::size_t pad = 0; pad < 70; ++pad) {
        const std::string text = std::string(pad, 'x') + ",\"a\"\"b%n\",%n,\"\"\"\"\r\n" + std::string(pad, 'y') + ",\"\r\n%";
        expectSameAsReference(text, ',', "pad " + std::to_string(pad));
    }
}

} // namespace
