/*
 * Loads a table file into a parsed CSV reader or XML document, and gives back nothing when a check
 * fails. Both readers begin alike, fetching the text through ReadDataFile and testing its length,
 * then add the checks of their own format. The path test at the end stands apart: it looks only at
 * the characters of a path and opens no file.
 */
#include "data/TableFile.h"

#include <algorithm>

#include "engine/platform/XmlDepth.h"
#include "engine/platform/Log.h"

namespace {

constexpr std::size_t kCipherBlock = 16;

// The enciphered files are written in whole blocks; anything else was cut in transit.
bool isWholeBlocks(const DataText& text, const char* path, bool decipher)
{
    if (!decipher || text.length() % kCipherBlock == 0)
        return true;
    engine::logf("Data file %s is cut short (%zu bytes); not read", path, text.length());
    return false;
}

} // namespace

std::optional<CsvReader> ReadCsvTable(const char* path, std::initializer_list<const char*> keyColumns, bool decipher)
{
    std::optional<DataText> text = ReadDataFile(path, decipher);
    if (!text || !isWholeBlocks(*text, path, decipher))
        return std::nullopt;

    // Checked before the reader takes the text over.
    const std::string_view all = text->text();
    const bool endsWithLineFeed = !all.empty() && all.back() == '\n';
    CsvReader reader(",");
    reader.CSVRead(std::move(*text));
    for (const char* column : keyColumns) {
        if (reader.columnIndex(column) < 0) {
            engine::logf("Data file %s has no column %s; not read", path, column);
            return std::nullopt;
        }
    }
    // A text that stops inside its last row, short of the header's columns, lost its end.
    const int rowCount = reader.getRowCount();
    // The move left the view's own length intact, so all.empty() still answers here, but its
    // characters must not be read any more. With a 5-column header, an unterminated last row of 3
    // cells is refused and one of 5 is kept; a header alone passes.
    if (rowCount > 1 && !all.empty() && !endsWithLineFeed && reader.rowSize(rowCount - 1) < reader.rowSize(0)) {
        engine::logf("Data file %s ends inside a row; not read", path);
        return std::nullopt;
    }
    return reader;
}

std::unique_ptr<XmlTable> XmlTable::read(const char* path, bool decipher)
{
    std::optional<DataText> text = ReadDataFile(path, decipher);
    if (!text || !isWholeBlocks(*text, path, decipher))
        return nullptr;
    // Tested first because the parser recurses into nested elements, so deep nesting would use up
    // the stack.
    if (!engine::xmlDepthAllowed(text->c_str())) {
        engine::logf("Data file %s is nested too deeply; not read", path);
        return nullptr;
    }
    // The text moves to its final owner before parsing, since the nodes will point into that very
    // buffer.
    std::unique_ptr<XmlTable> table(new XmlTable(std::move(*text)));
    try {
        table->m_document.parse<0>(table->m_text.data());
    } catch (const rapidxml::parse_error& error) {
        engine::logf("Data file %s is not well-formed XML (%s); not read", path, error.what());
        return nullptr;
    }
    return table;
}

rapidxml::xml_node<char>* XmlTable::root(const char* name)
{
    return m_document.first_node(name);
}

bool isSafeDataPath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.front() == '\\')
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Whole parts are compared: "ui/../a" is refused, while "ui/a..b" passes.
        if (part == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}
