/*
 * Loads comma-separated tables and answers lookups over them. parseCsv splits the text into rows,
 * CsvTable keeps the first row as lower-cased column names and the others as raw cells, and
 * ObjectTable turns such a table into typed rows in a map keyed by type, subtype and frame.
 * CsvTable converts a cell to a number when it is asked for, through parseInteger. Lookups find
 * nothing before load has succeeded, and loading again drops the old rows together with the
 * pointers ObjectTable has handed out.
 */
#include "server/ObjectTable.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "server/XmlRecords.h"

namespace testserver {

namespace {

// Comma-separated with quoted fields ("101,102") and "" for a quote inside one; CR LF or LF.
std::vector<std::vector<std::string>> parseCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    // Tells a blank line, which gives no row, from a line whose cells are all empty: a lone comma
    // sets it and gives a row of two empty cells.
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field.push_back(c);
            }
            // Up to the closing quote, commas and line breaks are cell text, so a quoted cell may
            // span lines.
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            // A moved-from string has no guaranteed content, so it is cleared before collecting
            // the next cell.
            field.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (any || !field.empty()) {
                row.push_back(std::move(field));
                rows.push_back(std::move(row));
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field.push_back(c);
            any = true;
        }
    }
    // The last line may have no line end; its cells are still pending here and would otherwise be
    // lost.
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string lower(std::string text)
{
    // tolower is undefined for negative values, which a plain char can hold for bytes above 0x7F;
    // hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool ObjectTable::load(const std::filesystem::path& csv)
{
    m_rows.clear();
    CsvTable table;
    if (!table.load(csv) || !table.hasColumn("type") || !table.hasColumn("subtype") ||
        !table.hasColumn("spriteframe"))
        return false;
    for (std::size_t r = 0; r < table.rows(); ++r) {
        // The fallback also covers a cell that is empty or not a whole number, such as 1.5, not
        // just a missing column.
        auto number = [&](const char* column, std::int64_t absent) { return table.number(r, column).value_or(absent); };
        const auto t = table.number(r, "type");
        const auto s = table.number(r, "subtype");
        const auto f = table.number(r, "spriteframe");
        // Without all three key values the row cannot be filed, so it is skipped and the load goes
        // on.
        if (!t || !s || !f)
            continue;
        ObjectRow row;
        row.type = static_cast<int>(*t);
        row.subtype = static_cast<int>(*s);
        row.frame = static_cast<int>(*f);
        row.buildTime = number("BuildTime", 0);
        row.basicQueue = number("BasicQueue", 0);
        row.maxQueue = number("MaxQueue", 0);
        row.sellable = number("sellable", 1) != 0;
        row.category = static_cast<int>(number("category", 0));
        row.subcategory = static_cast<int>(number("subcategory", 0));
        row.chargeTime = number("chargetime", 0);
        row.index = static_cast<int>(number("index", 0));
        row.gold = number("gold", 0);
        row.cash = number("cash", 0);
        row.rewardGold = number("rewardgold", 0);
        row.rewardExp = number("rewardexp", 0);
        row.inven = static_cast<int>(number("inven", 0));
        row.needRibbon = number("NeedRibon", 0);
        for (int k = 0; k < 4; ++k) {
            // Columns count from 1 and the arrays from 0: k = 0 reads IngIndex1 and Amount1, k = 3
            // reads IngIndex4 and Amount4.
            row.ingredients[k] = number(("IngIndex" + std::to_string(k + 1)).c_str(), 0);
            row.amounts[k] = number(("Amount" + std::to_string(k + 1)).c_str(), 0);
        }
        // emplace leaves an existing key alone, so of several rows with the same key the earliest
        // in the file is kept.
        m_rows.emplace(std::make_tuple(row.type, row.subtype, row.frame), row);
    }
    return true;
}

const ObjectRow* ObjectTable::find(int type, int subtype, int frame) const
{
    const auto it = m_rows.find(std::make_tuple(type, subtype, frame));
    return it == m_rows.end() ? nullptr : &it->second;
}

// Scans every row, as the index is not part of the key. If subtypes 1 and 2 both have a row with
// index 7, the one of subtype 1 is returned, whatever their order in the file.
const ObjectRow* ObjectTable::findByIndex(int type, int index) const
{
    // Rows are keyed by (type, subtype, frame), so the first of a type comes first in key order.
    for (const auto& [key, row] : m_rows)
        if (row.type == type && row.index == index)
            return &row;
    return nullptr;
}

std::vector<const ObjectRow*> ObjectTable::rowsOf(int type, int subtype) const
{
    std::vector<const ObjectRow*> out;
    for (const auto& [key, row] : m_rows)
        if (row.type == type && row.subtype == subtype)
            out.push_back(&row);
    // The map yields the rows by ascending frame, and the stable sort keeps that order among rows
    // with equal index.
    std::stable_sort(out.begin(), out.end(), [](const ObjectRow* a, const ObjectRow* b) { return a->index < b->index; });
    return out;
}

bool CsvTable::load(const std::filesystem::path& csv)
{
    m_header.clear();
    m_rows.clear();
    std::ifstream in(csv, std::ios::binary);
    if (!in)
        return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A UTF-8 byte order mark would otherwise become part of the first column's name, and lookups
    // of that column would fail.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    auto rows = parseCsv(text);
    if (rows.empty())
        return false;
    for (const std::string& name : rows[0])
        m_header.push_back(lower(name));
    m_rows.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
    return true;
}

std::optional<std::int64_t> CsvTable::number(std::size_t r, std::string_view column) const
{
    if (r >= m_rows.size())
        return std::nullopt;
    const auto at = std::find(m_header.begin(), m_header.end(), lower(std::string(column)));
    const auto i = static_cast<std::size_t>(at - m_header.begin());
    // Rows may be shorter than the header; a cell past the end of its row counts as missing.
    if (at == m_header.end() || i >= m_rows[r].size())
        return std::nullopt;
    return parseInteger(m_rows[r][i]);
}

std::optional<std::string> CsvTable::text(std::size_t r, std::string_view column) const
{
    if (r >= m_rows.size())
        return std::nullopt;
    const auto at = std::find(m_header.begin(), m_header.end(), lower(std::string(column)));
    const auto i = static_cast<std::size_t>(at - m_header.begin());
    if (at == m_header.end() || i >= m_rows[r].size())
        return std::nullopt;
    return m_rows[r][i];
}

bool CsvTable::hasColumn(std::string_view column) const
{
    return std::find(m_header.begin(), m_header.end(), lower(std::string(column))) != m_header.end();
}

std::size_t CsvTable::findRow(std::string_view column, std::int64_t value) const
{
    // A missing or unreadable cell gives nullopt, which equals no value, so such rows are passed
    // over. Cells are compared as numbers: 007 matches 7.
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        if (number(r, column) == value)
            return r;
    return m_rows.size();
}

} // namespace testserver
