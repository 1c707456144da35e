#pragma once
// The CSV dialect of the data tables: one separator byte, quoted fields with doubled quotes,
// "%n" for a line feed inside a field, the first row naming the columns.
#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class DataText;

class CsvReader {
public:
    using Row = std::vector<std::string>;

    // The first byte of `separator` ends a field; every table passes ",".
    explicit CsvReader(std::string_view separator = ",");
    // The stream is not read; the text is handed to CSVRead.
    CsvReader(std::istream& input, std::string_view separator);

    // Parses a NUL-terminated text and appends its rows. False when the text is null or empty
    // after a UTF-8 byte-order mark.
    bool CSVRead(const char* text);
    // The same for a data file's text, which the reader takes over and parses in place instead
    // of copying it.
    bool CSVRead(DataText&& text);

    // The number in the named column of `row`; 0 when the column or the cell is missing.
    double getDataVal(int row, const char* column) const;
    // getDataVal truncated toward zero, saturating at the int range (NaN gives 0), for the
    // integer columns of the tables.
    int getDataInt(int row, const char* column) const;
    // The text in the named column of `row`, valid while the reader lives. A cell holding exactly
    // "-1" walks on to a later column of the same name. Null when nothing is found.
    const char* getDataChar(int row, const char* column) const;

    // Rows including the header row 0; data rows are 1 .. getRowCount() - 1.
    int getRowCount() const { return m_rowBounds.empty() ? 0 : static_cast<int>(m_rowBounds.size() - 1); }
    // The largest field count of any row.
    int getColumnCount() const { return m_columnCount; }
    // The field count of `row`; 0 outside the rows. Inline with cell(): a table read back cell by
    // cell calls both once a cell.
    int rowSize(int row) const
    {
        const std::size_t r = index(row);
        return r + 1 < m_rowBounds.size() ? static_cast<int>(m_rowBounds[r + 1] - m_rowBounds[r]) : 0;
    }
    // The cells of `row`, each NUL-terminated; empty outside the rows. Valid while the reader
    // lives and reads no further text.
    std::span<const std::string_view> rowCells(int row) const
    {
        const std::size_t r = index(row);
        if (r + 1 >= m_rowBounds.size())
            return {};
        return {m_cells.get() + m_rowBounds[r], m_rowBounds[r + 1] - m_rowBounds[r]};
    }
    // Index of the first header field equal to `column`; -1 when none.
    int columnIndex(const char* column) const { return findColumn(column, 0); }
    // A copy of every row, for checks and tools; the lookups above read the cells in place.
    std::vector<Row> rows() const;
    // Null outside the rows or past the end of the row. The text is NUL-terminated.
    const std::string_view* cell(int row, int column) const
    {
        const std::size_t r = index(row);
        if (r + 1 >= m_rowBounds.size())
            return nullptr;
        const std::size_t c = index(column);
        const std::size_t first = m_rowBounds[r];
        return c < m_rowBounds[r + 1] - first ? &m_cells[first + c] : nullptr;
    }

private:
    // A negative index becomes one past every row and column, and one more stays in range: a
    // single compare rejects both ends, also on a moved-from reader with no bounds at all.
    static std::size_t index(int i) { return static_cast<std::size_t>(static_cast<unsigned>(i)); }
    bool parse(char* text, std::size_t length);
    const std::string_view* namedCell(int row, const char* column) const;
    // Index of the first header field at or after `from` equal to `column`; -1 when none.
    int findColumn(const char* column, int from) const;
    // Fills m_header once the header row is there.
    void indexHeader();

    // The texts the cells point into, each parsed in place.
    std::vector<std::shared_ptr<unsigned char[]>> m_texts;
    // Every cell of every row, row after row. Raw storage filled through plain pointers: the parse writes its text through char
    // pointers, which a vector's own pointers would have to be reloaded after every time.
    struct FreeCells {
        void operator()(std::string_view* cells) const { ::operator delete(cells); }
    };
    std::unique_ptr<std::string_view[], FreeCells> m_cells;
    std::size_t m_cellCount = 0;
    std::size_t m_cellCapacity = 0;
    // Room for at least `more` cells past m_cellCount, growing geometrically.
    void reserveCells(std::size_t more);
    // Row r is m_cells[m_rowBounds[r]] up to m_rowBounds[r + 1]: one entry more than the rows,
    // so a row's end needs no check of its own.
    std::vector<std::size_t> m_rowBounds{0};
    char m_separator;
    int m_columnCount = 0;
    // Header name -> its first column: the tables look every cell up by name, and a scan of a
    // wide header per cell was most of reading them.
    std::unordered_map<std::string_view, int> m_header;
    // The columns found so far, by the address of the name asked for: a table read row by row
    // asks for the same literal names over and over. An entry counts only while the header field
    // at its column reads as the text at that address, so an address reused for another text is
    // searched again. Open addressing, filled to three quarters at most.
    struct FoundColumn {
        const char* name = nullptr;
        int column = -1;
    };
    static constexpr std::size_t kFoundSlots = 256;
    mutable std::array<FoundColumn, kFoundSlots> m_found{};
    mutable std::size_t m_foundCount = 0;
    // The first header field equal to `column`, through m_found.
    int firstColumn(const char* column) const;
};
