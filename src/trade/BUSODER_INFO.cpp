/*
 * Reads one numbered bus order out of an answer node whose attributes carry the order's number as
 * a suffix, and unpacks the helper's looks from a joined string.
 */
#include "trade/BUSODER_INFO.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/XmlAttr.h"
#include "net/CurlApi.h"

BUSODER_INFO BUSODER_INFO::fromAnswer(rapidxml::xml_node<char>* node, int n)
{
    BUSODER_INFO o;
    char name[24];
    // Every call overwrites the same buffer, so use each name before asking for the next. With n =
    // 2, "gold" becomes "gold_2".
    const auto attr = [&](const char* key) -> const char* {
        std::snprintf(name, sizeof name, "%s_%d", key, n);
        return name;
    };
    o.idx = attributeAs<uint16_t>(node, attr("idx"));
    o.exp = attributeAs<uint16_t>(node, attr("exp"));
    o.gold = attributeAs<uint16_t>(node, attr("gold"));
    o.cnt = attributeAs<uint8_t>(node, attr("cnt"));
    o.help = attributeAs<int32_t>(node, attr("help"));
    o.compl_ = attributeAs<int16_t>(node, attr("compl"));
    if (const char* url = first_attributeChar(node, attr("help_url")))
        o.helpUrl = url;
    if (const char* encoded = first_attributeChar(node, attr("help_name")))
        o.helpName = CurlApi::base64_decode(encoded);
    if (const char* looks = first_attributeChar(node, attr("av")))
        o.setLooks(looks);
    return o;
}

void BUSODER_INFO::setLooks(const std::string& joined)
{
    std::size_t at = 0;
    // Empty, non-numeric or negative pieces are skipped without ending the loop.
    while (at <= joined.size()) {
        const std::size_t end = std::min(joined.find('^', at), joined.size());
        const std::string piece = joined.substr(at, end - at);
        at = end + 1;
        char* rest = nullptr;
        const long v = std::strtol(piece.c_str(), &rest, 10);
        if (piece.empty() || (rest && *rest) || v < 0)
            continue;
        // The thousands choose the part and the remainder is its look: 2005 gives part 21, look 5.
        // Parts out of range are dropped, and a repeated part keeps the last value.
        const long part = v / 1000 + 19;
        if (part < kFirstPart || part >= kFirstPart + kParts)
            continue;
        avLook[static_cast<std::size_t>(part - kFirstPart)] = static_cast<int32_t>(v % 1000);
    }
}
