// Any file through the decode road: the terminator contract, the padding round trip, and the
// deciphered text handed to the CSV reader and the XML parser as the readers do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <rapidxml/rapidxml.hpp>

#include "data/CZQXMLEncryptHelper.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/XmlDepth.h"

namespace {

void parseBoth(DataText& text)
{
    CsvReader csv(",");
    csv.CSVRead(text.c_str());
    (void)csv.getDataChar(1, "Index");
    // Every reader counts the nesting first and never parses a text nested past the limit.
    if (!engine::xmlDepthAllowed(text.c_str()))
        return;
    try {
        rapidxml::xml_document<char> doc;
        doc.parse<0>(text.data());
        for (auto* node = doc.first_node(); node; node = node->next_sibling()) {
            (void)first_attributeVal(node, "Index");
            (void)first_attributeChar(node, "File");
        }
    } catch (const rapidxml::parse_error&) {
        // Meaningless bytes are rejected by the parser, which is the expected outcome.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool decipher : {false, true}) {
        auto text = DecodeDataBytes(data, size, decipher);
        if (size == 0) {
            if (text)
                std::abort();
            continue;
        }
        if (!text || text->length() != size || text->c_str()[size] != '\0')
            std::abort();
        if (text->text().size() > size)
            std::abort();
        parseBoth(*text);
    }

    // What the tool writes, the reader reads back up to the first NUL.
    auto& helper = CZQXMLEncryptHelper::instance();
    auto packed = helper.encode(data, size);
    if (!packed || packed->size() != (size + 15) / 16 * 16)
        std::abort();
    auto back = DecodeDataBytes(packed->data(), packed->size(), true);
    std::size_t plainLength = strnlen(reinterpret_cast<const char*>(data), size);
    if (size > 0) {
        if (!back || back->text() != std::string_view(reinterpret_cast<const char*>(data), plainLength))
            std::abort();
    }
    return 0;
}
