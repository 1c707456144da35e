// Any text through the CSV reader, then lookups by every header name on every row and beyond.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/CsvReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader takes NUL-terminated texts, as the data-file read hands them over.
    std::string text(reinterpret_cast<const char*>(data), size);
    CsvReader csv(",");
    bool parsed = csv.CSVRead(text.c_str());
    if (!parsed && csv.getRowCount() != 0)
        std::abort();

    const auto rows = csv.rows();
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) > csv.getColumnCount())
            std::abort();
        for (const auto& field : row) {
            // Line breaks only come from "%n"; no field keeps a "%n" or a line-ending CR LF.
            if (field.find("%n") != std::string::npos)
                std::abort();
        }
    }
    if (csv.getRowCount() == 0)
        return 0;
    for (const auto& name : rows.front()) {
        for (int row = -1; row <= csv.getRowCount(); ++row) {
            (void)csv.getDataVal(row, name.c_str());
            (void)csv.getDataInt(row, name.c_str());
            const char* cell = csv.getDataChar(row, name.c_str());
            if (cell && std::strcmp(cell, "-1") == 0)
                std::abort();
        }
    }
    return 0;
}
