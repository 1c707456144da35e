#include "data/CsvReader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "data/CellConvert.h"

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kQuote = '"';

// "%n" stands for a line feed inside a field. A replaced "\n" cannot form a new "%n", so one
// left-to-right pass gives the same result as searching again from the start.
void expandLineBreaks(std::string& field)
{
    std::size_t at = field.find("%n");
    if (at == std::string::npos)
        return;
    std::string out;
    out.reserve(field.size());
    std::size_t from = 0;
    while (at != std::string::npos) {
        out.append(field, from, at - from);
        out.push_back(kLineFeed);
        from = at + 2;
        at = field.find("%n", from);
    }
    out.append(field, from, std::string::npos);
    field.swap(out);
}

} // namespace

CsvReader::CsvReader(std::string_view separator) : m_separator(separator.empty() ? ',' : separator.front()) {}

CsvReader::CsvReader(std::istream& /*input*/, std::string_view separator) : CsvReader(separator) {}

bool CsvReader::CSVRead(const char* text)
{
    if (!text)
        return false;
    if (std::strncmp(text, "\xEF\xBB\xBF", 3) == 0)
        text += 3;
    std::string_view all(text);
    if (all.empty())
        return false;

    std::size_t pos = 0;
    while (true) {
        pos = all.find_first_not_of(kLineFeed, pos);
        if (pos == std::string_view::npos)
            break;
        std::size_t end = all.find(kLineFeed, pos);
        std::string_view line = all.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // Only a carriage return before the line feed is dropped; a line-feed-only file keeps the
        // last byte of every line.
        if (end != std::string_view::npos && !line.empty() && line.back() == kCarriageReturn)
            line.remove_suffix(1);
        splitLine(line);
        if (end == std::string_view::npos)
            break;
        pos = end + 1;
    }
    return true;
}

void CsvReader::splitLine(std::string_view line)
{
    Row row;
    // Rows of a table are mostly as wide as the widest so far.
    row.reserve(static_cast<std::size_t>(m_columnCount));
    std::size_t i = 0;
    while (i < line.size()) {
        std::string field;
        std::size_t next; // the separator that ends the field, or line.size()
        if (line[i] == kQuote) {
            std::size_t j = i + 1;
            while (j < line.size()) {
                if (line[j] == kQuote) {
                    if (j + 1 < line.size() && line[j + 1] == kQuote) {
                        field.push_back(kQuote);
                        j += 2;
                        continue;
                    }
                    ++j; // past the closing quote
                    break;
                }
                field.push_back(line[j]);
                ++j;
            }
            next = line.find(m_separator, j);
            if (next == std::string_view::npos)
                next = line.size();
            if (j < next)
                field.append(line.substr(j, next - j));
        } else {
            next = line.find(m_separator, i);
            if (next == std::string_view::npos)
                next = line.size();
            field.assign(line.substr(i, next - i));
        }
        expandLineBreaks(field);
        row.push_back(std::move(field));
        if (next >= line.size())
            break;
        i = next + 1;
        // A separator at the very end leaves one last empty field.
        if (i == line.size())
            row.emplace_back();
    }
    if (static_cast<int>(row.size()) > m_columnCount)
        m_columnCount = static_cast<int>(row.size());
    m_rows.push_back(std::move(row));
}

int CsvReader::findColumn(const char* column, int from) const
{
    if (!column || m_rows.empty())
        return -1;
    const Row& header = m_rows.front();
    for (std::size_t c = from < 0 ? 0 : static_cast<std::size_t>(from); c < header.size(); ++c) {
        if (header[c] == column)
            return static_cast<int>(c);
    }
    return -1;
}

const std::string* CsvReader::cell(int row, int column) const
{
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return nullptr;
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= r.size())
        return nullptr;
    return &r[static_cast<std::size_t>(column)];
}

const std::string* CsvReader::namedCell(int row, const char* column) const
{
    int c = findColumn(column, 0);
    return c < 0 ? nullptr : cell(row, c);
}

double CsvReader::getDataVal(int row, const char* column) const
{
    const std::string* text = namedCell(row, column);
    if (!text)
        return 0.0;
    return std::strtod(text->c_str(), nullptr);
}

int CsvReader::getDataInt(int row, const char* column) const
{
    return clampTo<int>(getDataVal(row, column));
}

const char* CsvReader::getDataChar(int row, const char* column) const
{
    for (int c = findColumn(column, 0); c >= 0; c = findColumn(column, c + 1)) {
        const std::string* text = cell(row, c);
        if (!text)
            continue;
        if (*text != "-1")
            return text->c_str();
    }
    return nullptr;
}
