#include "data/CsvReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/CellConvert.h"
#include "data/DataFile.h"

#if defined(__GNUC__)
#define CSV_INLINE __attribute__((always_inline))
#else
#define CSV_INLINE
#endif

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kQuote = '"';
constexpr char kPercent = '%';

// Calls `plain(i, lineFeed)` for every position i < n holding a line feed or the separator, and
// `special(i)` for every quote or percent sign, in order (a separator that is itself a line end,
// quote or percent byte goes to `special` too). The parse runs on these positions only, so its
// cost follows the number of fields rather than the number of bytes. The callbacks may rewrite
// bytes up to the position they are given, never past it: each block is classified before its
// positions are visited.
template <class Plain, class Special>
CSV_INLINE inline void forEachSpecial(const char* text, std::size_t n, char separator, Plain&& plain,
                                      Special&& special)
{
    const bool oddSeparator = separator == kLineFeed || separator == kCarriageReturn || separator == kQuote ||
                              separator == kPercent;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8(kLineFeed);
    const __m128i sep = _mm_set1_epi8(separator);
    const __m128i quote = _mm_set1_epi8(kQuote);
    const __m128i percent = _mm_set1_epi8(kPercent);
    for (; i + 64 <= n; i += 64) {
        std::uint64_t lineFeeds = 0;
        std::uint64_t separators = 0;
        std::uint64_t others = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i + 16 * k));
            const int shift = 16 * k;
            lineFeeds |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, lf))))
                         << shift;
            separators |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, sep))))
                          << shift;
            others |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(
                          _mm_or_si128(_mm_cmpeq_epi8(b, quote), _mm_cmpeq_epi8(b, percent)))))
                      << shift;
        }
        if (oddSeparator) {
            others |= lineFeeds | separators;
            lineFeeds = separators = 0;
        }
        std::uint64_t mask = lineFeeds | separators | others;
        while (mask) {
            const std::uint64_t bit = mask & (~mask + 1);
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(mask));
            mask ^= bit;
            if (bit & others)
                special(at);
            else
                plain(at, (bit & lineFeeds) != 0);
        }
    }
#endif
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == kQuote || c == kPercent || (oddSeparator && (c == separator || c == kLineFeed)))
            special(i);
        else if (c == kLineFeed || c == separator)
            plain(i, c == kLineFeed);
    }
}

// Undoes the doubled quotes of [from, to), which holds pairs only, writing from `out` on; returns
// the end of what was written.
char* collapseQuotes(char* out, const char* from, const char* to)
{
    while (from < to) {
        const char c = *from;
        *out++ = c;
        if (c == kQuote)
            ++from; // a branch, not arithmetic on the byte: pairs are rare, and it keeps the copy unchained
        ++from;
    }
    return out;
}

// "%n" stands for a line feed inside a field. A replaced "\n" cannot form a new "%n", so one
// left-to-right pass gives the same result as searching again from the start.
char* expandLineBreaks(char* begin, char* end)
{
    char* out = begin;
    const char* in = begin;
    while (in < end) {
        if (in[0] == kPercent && in + 1 < end && in[1] == 'n') {
            *out++ = kLineFeed;
            in += 2;
            continue;
        }
        *out++ = *in++;
    }
    return out;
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
    const std::size_t n = std::strlen(text);
    if (n == 0)
        return false;
    // The cells point into the reader's own copy, so the caller's text may go.
    std::shared_ptr<unsigned char[]> copy(new unsigned char[n + 1]);
    std::memcpy(copy.get(), text, n + 1);
    m_texts.push_back(copy);
    const bool ok = parse(reinterpret_cast<char*>(copy.get()), n);
    indexHeader();
    return ok;
}

bool CsvReader::CSVRead(DataText&& text)
{
    std::unique_ptr<unsigned char[]> bytes = text.release();
    if (!bytes)
        return false;
    char* all = reinterpret_cast<char*>(bytes.get());
    if (std::strncmp(all, "\xEF\xBB\xBF", 3) == 0)
        all += 3;
    const std::size_t n = std::strlen(all);
    if (n == 0)
        return false;
    m_texts.emplace_back(std::move(bytes));
    const bool ok = parse(all, n);
    indexHeader();
    return ok;
}

void CsvReader::indexHeader()
{
    if (!m_header.empty() || getRowCount() == 0)
        return;
    const std::span<const std::string_view> names = rowCells(0);
    m_found = {};
    m_foundCount = 0;
    m_header.reserve(names.size());
    for (std::size_t c = 0; c < names.size(); ++c)
        m_header.try_emplace(names[c], static_cast<int>(c));
}

// One pass over the positions of line feeds, separators, quotes and percent signs. Each field is
// cut in place: doubled quotes and "%n" are undone inside its own bytes (the result is never
// longer) and a NUL is written where the field ended, on its separator or line end.
bool CsvReader::parse(char* text, std::size_t n)
{
    const char separator = m_separator;
    // One reserve up front for cells of four bytes with their separator, which tables stay
    // above: a regrowth would copy every cell so far. Pages of a large reserve that stay unused
    // are never touched.
    reserveCells(n / 4 + 16);
    std::string_view* base = m_cells.get();
    std::string_view* out = base + m_cellCount;
    std::string_view* limit = base + m_cellCapacity;
    int columnCount = m_columnCount;

    std::size_t lineStart = 0;
    std::size_t rowFirstCell = m_cellCount;
    std::size_t fieldStart = 0;
    std::size_t closeAt = 0;    // the closing quote of a quoted field
    std::size_t skipUntil = 0;  // the second quote of a doubled pair is no quote of its own
    bool quoted = false;        // the field opened with a quote
    bool inQuote = false;       // ... and it is still open
    bool percent = false;       // a "%" stands in the field
    bool doubled = false;       // a doubled quote stands inside the quotes
    std::size_t firstPercent = 0;

    auto endField = [&](std::size_t end) CSV_INLINE {
        char* begin = text + fieldStart;
        char* stop = text + end;
        if (quoted) {
            const std::size_t quoteEnd = inQuote ? end : closeAt;
            if (doubled) {
                stop = collapseQuotes(begin, begin + 1, text + quoteEnd);
            } else {
                // Without doubled quotes the text inside stays where it is.
                ++begin;
                stop = text + quoteEnd;
            }
            if (!inQuote) {
                // Bytes after the closing quote join the field.
                const std::size_t rest = end - closeAt - 1;
                if (rest)
                    std::memmove(stop, text + closeAt + 1, rest);
                stop += rest;
            }
        }
        if (percent) {
            // Bytes before the first "%" stay put; only the tail after a closing quote moved, by one.
            char* from = text + firstPercent;
            if (doubled)
                from = begin;
            else if (quoted && !inQuote && firstPercent > closeAt)
                --from;
            stop = expandLineBreaks(from, stop);
        }
        *stop = '\0';
        if (out == limit) {
            m_cellCount = static_cast<std::size_t>(out - base);
            reserveCells(m_cellCount + 1);
            base = m_cells.get();
            out = base + m_cellCount;
            limit = base + m_cellCapacity;
        }
        ::new (static_cast<void*>(out++)) std::string_view(begin, static_cast<std::size_t>(stop - begin));
        quoted = inQuote = percent = doubled = false;
    };
    auto endLine = [&](std::size_t at, bool lineFeed) CSV_INLINE {
        // Runs of line feeds make no rows.
        if (at != lineStart) {
            std::size_t contentEnd = at;
            // Only a carriage return before the line feed is dropped; a line-feed-only file keeps
            // the last byte of every line.
            if (lineFeed && text[at - 1] == kCarriageReturn)
                --contentEnd;
            if (contentEnd != lineStart)
                endField(contentEnd);
            const std::size_t cellsNow = static_cast<std::size_t>(out - base);
            const std::size_t width = cellsNow - rowFirstCell;
            if (static_cast<int>(width) > columnCount)
                columnCount = static_cast<int>(width);
            m_rowBounds.push_back(cellsNow);
            rowFirstCell = cellsNow;
        }
        lineStart = fieldStart = at + 1;
        quoted = inQuote = percent = doubled = false;
    };

    auto plain = [&](std::size_t i, bool lineFeed) CSV_INLINE {
        if (lineFeed) {
            endLine(i, true);
        } else if (!inQuote) {
            endField(i);
            fieldStart = i + 1;
        }
    };
    auto special = [&](std::size_t i) CSV_INLINE {
        const char c = text[i];
        if (c == kLineFeed) {
            endLine(i, true);
            return;
        }
        if (i < skipUntil)
            return;
        if (c == kPercent && !percent) {
            percent = true;
            firstPercent = i;
        }
        if (c == kQuote) {
            if (inQuote) {
                if (text[i + 1] == kQuote) {
                    skipUntil = i + 2;
                    doubled = true;
                } else {
                    inQuote = false;
                    closeAt = i;
                }
                return;
            }
            if (i == fieldStart) {
                quoted = inQuote = true;
                return;
            }
            if (separator != kQuote)
                return; // a quote inside a field is a byte like any other
        }
        if (c == separator && !inQuote) {
            // A carriage return before the line feed belongs to the line end.
            if (separator == kCarriageReturn && text[i + 1] == kLineFeed)
                return;
            endField(i);
            fieldStart = i + 1;
        }
    };
    forEachSpecial(text, n, separator, plain, special);
    endLine(n, false);
    m_cellCount = static_cast<std::size_t>(out - base);
    m_columnCount = columnCount;
    return true;
}

void CsvReader::reserveCells(std::size_t more)
{
    const std::size_t wanted = m_cellCount + more;
    if (wanted <= m_cellCapacity)
        return;
    const std::size_t capacity = std::max(wanted, 2 * m_cellCapacity);
    auto* cells = static_cast<std::string_view*>(::operator new(capacity * sizeof(std::string_view)));
    if (m_cellCount)
        std::memcpy(static_cast<void*>(cells), m_cells.get(), m_cellCount * sizeof(std::string_view));
    m_cells.reset(cells);
    m_cellCapacity = capacity;
}

std::vector<CsvReader::Row> CsvReader::rows() const
{
    std::vector<Row> out(static_cast<std::size_t>(getRowCount()));
    for (std::size_t r = 0; r < out.size(); ++r) {
        const int width = rowSize(static_cast<int>(r));
        for (int c = 0; c < width; ++c)
            out[r].emplace_back(m_cells[m_rowBounds[r] + static_cast<std::size_t>(c)]);
    }
    return out;
}

int CsvReader::findColumn(const char* column, int from) const
{
    if (!column || getRowCount() == 0)
        return -1;
    if (from <= 0)
        return firstColumn(column);
    const std::string_view name(column);
    const int width = rowSize(0);
    for (int c = from < 0 ? 0 : from; c < width; ++c) {
        if (m_cells[m_rowBounds.front() + static_cast<std::size_t>(c)] == name)
            return c;
    }
    return -1;
}

int CsvReader::firstColumn(const char* column) const
{
    const std::span<const std::string_view> header = rowCells(0);
    // Fibonacci hashing of the address: literals a few bytes apart land apart.
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(column) * 0x9E3779B97F4A7C15ull) >> 56;
    for (;; slot = (slot + 1) % kFoundSlots) {
        FoundColumn& found = m_found[slot];
        if (found.name && found.name != column)
            continue;
        // Header fields end in a NUL like every cell.
        if (found.name && static_cast<std::size_t>(found.column) < header.size() &&
            std::strcmp(header[static_cast<std::size_t>(found.column)].data(), column) == 0)
            return found.column;
        const auto it = m_header.find(std::string_view(column));
        const int c = it == m_header.end() ? -1 : it->second;
        if (c >= 0 && (found.name || m_foundCount < kFoundSlots / 4 * 3)) {
            m_foundCount += found.name ? 0 : 1;
            found = {column, c};
        }
        return c;
    }
}

const std::string_view* CsvReader::namedCell(int row, const char* column) const
{
    int c = findColumn(column, 0);
    return c < 0 ? nullptr : cell(row, c);
}

namespace {
// A cell of an optional minus and at most 15 digits, which a double holds exactly: strtod's value
// without its locale and format machinery, which the tables' integer cells spent most of a lookup
// in. Anything else is left to strtod.
bool plainInteger(std::string_view cell, double& value)
{
    const bool negative = !cell.empty() && cell.front() == '-';
    const std::string_view digits = cell.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 15)
        return false;
    std::int64_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    value = negative ? -static_cast<double>(n) : static_cast<double>(n);
    return true;
}
} // namespace

double CsvReader::getDataVal(int row, const char* column) const
{
    const std::string_view* text = namedCell(row, column);
    if (!text)
        return 0.0;
    if (double value = 0; plainInteger(*text, value))
        return value;
    return std::strtod(text->data(), nullptr);
}

int CsvReader::getDataInt(int row, const char* column) const
{
    return clampTo<int>(getDataVal(row, column));
}

const char* CsvReader::getDataChar(int row, const char* column) const
{
    for (int c = findColumn(column, 0); c >= 0; c = findColumn(column, c + 1)) {
        const std::string_view* text = cell(row, c);
        if (!text)
            continue;
        if (*text != "-1")
            return text->data();
    }
    return nullptr;
}
