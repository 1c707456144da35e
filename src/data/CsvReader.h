#pragma once
// The CSV dialect of the data tables: one separator byte, quoted fields with doubled quotes,
// "%n" for a line feed inside a field, the first row naming the columns.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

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

    // The number in the named column of `row`; 0 when the column or the cell is missing.
    double getDataVal(int row, const char* column) const;
    // getDataVal truncated toward zero, saturating at the int range (NaN gives 0), for the
    // integer columns of the tables.
    int getDataInt(int row, const char* column) const;
    // The text in the named column of `row`, valid while the reader lives. A cell holding exactly
    // "-1" walks on to a later column of the same name. Null when nothing is found.
    const char* getDataChar(int row, const char* column) const;

    // Rows including the header row 0; data rows are 1 .. getRowCount() - 1.
    int getRowCount() const { return static_cast<int>(m_rows.size()); }
    // The largest field count of any row.
    int getColumnCount() const { return m_columnCount; }
    const std::vector<Row>& rows() const { return m_rows; }
    // Null outside the rows or past the end of the row.
    const std::string* cell(int row, int column) const;

private:
    void splitLine(std::string_view line);
    const std::string* namedCell(int row, const char* column) const;
    // Index of the first header field at or after `from` equal to `column`; -1 when none.
    int findColumn(const char* column, int from) const;

    std::vector<Row> m_rows;
    char m_separator;
    int m_columnCount = 0;
};
