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
            continue;
        }
        if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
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
    if (any || !field.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool ObjectTable::load(const std::filesystem::path& csv)
{
    m_rows.clear();
    std::ifstream in(csv, std::ios::binary);
    if (!in)
        return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    const auto rows = parseCsv(text);
    if (rows.empty())
        return false;
    auto column = [&](const char* name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < rows[0].size(); ++i)
            if (lower(rows[0][i]) == lower(name))
                return i;
        return std::nullopt;
    };
    const auto type = column("type");
    const auto subtype = column("subtype");
    const auto frame = column("spriteframe");
    if (!type || !subtype || !frame)
        return false;
    const auto buildTime = column("BuildTime");
    const auto basicQueue = column("BasicQueue");
    const auto maxQueue = column("MaxQueue");
    const auto sellable = column("sellable");
    const auto category = column("category");
    const auto subcategory = column("subcategory");
    const auto chargeTime = column("chargetime");
    const auto index = column("index");
    const auto gold = column("gold");
    const auto rewardGold = column("rewardgold");
    const auto rewardExp = column("rewardexp");
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& cells = rows[r];
        auto number = [&](const std::optional<std::size_t>& at, std::int64_t absent) -> std::int64_t {
            if (!at || *at >= cells.size())
                return absent;
            return parseInteger(cells[*at]).value_or(absent);
        };
        auto key = [&](std::size_t at) -> std::optional<std::int64_t> {
            return at < cells.size() ? parseInteger(cells[at]) : std::nullopt;
        };
        const auto t = key(*type);
        const auto s = key(*subtype);
        const auto f = key(*frame);
        if (!t || !s || !f)
            continue;
        ObjectRow row;
        row.type = static_cast<int>(*t);
        row.subtype = static_cast<int>(*s);
        row.frame = static_cast<int>(*f);
        row.buildTime = number(buildTime, 0);
        row.basicQueue = number(basicQueue, 0);
        row.maxQueue = number(maxQueue, 0);
        row.sellable = number(sellable, 1) != 0;
        row.category = static_cast<int>(number(category, 0));
        row.subcategory = static_cast<int>(number(subcategory, 0));
        row.chargeTime = number(chargeTime, 0);
        row.index = static_cast<int>(number(index, 0));
        row.gold = number(gold, 0);
        row.rewardGold = number(rewardGold, 0);
        row.rewardExp = number(rewardExp, 0);
        m_rows.emplace(std::make_tuple(row.type, row.subtype, row.frame), row);
    }
    return true;
}

const ObjectRow* ObjectTable::find(int type, int subtype, int frame) const
{
    const auto it = m_rows.find(std::make_tuple(type, subtype, frame));
    return it == m_rows.end() ? nullptr : &it->second;
}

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
    if (at == m_header.end() || i >= m_rows[r].size())
        return std::nullopt;
    return parseInteger(m_rows[r][i]);
}

} // namespace testserver
