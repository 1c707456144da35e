#pragma once
// The reading step shared by the table readers. On top of the data-file read it refuses files that
// cannot be a table: cut short (a deciphered file is whole cipher blocks), without the columns
// that key the table, or not well-formed XML. A refused file logs one line and reads as missing,
// so the table stays empty instead of filling with records made of garbage.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

#include <rapidxml/rapidxml.hpp>

#include "data/CsvReader.h"
#include "data/DataFile.h"

// The parsed CSV table, or nullopt when the file is missing, empty or refused.
std::optional<CsvReader> ReadCsvTable(const char* path, std::initializer_list<const char*> keyColumns,
                                      bool decipher = true);

// An XML table parsed in place; the document points into the text it owns.
class XmlTable {
public:
    // Null when the file is missing, empty or refused.
    static std::unique_ptr<XmlTable> read(const char* path, bool decipher = true);

    // The top-level element of that name; null when the document has none.
    rapidxml::xml_node<char>* root(const char* name);

    XmlTable(const XmlTable&) = delete;
    XmlTable& operator=(const XmlTable&) = delete;

private:
    explicit XmlTable(DataText text) : m_text(std::move(text)) {}

    DataText m_text;
    rapidxml::xml_document<char> m_document;
};

// A file named inside a table stays below the resource roots: relative, without "..".
bool isSafeDataPath(std::string_view path);
