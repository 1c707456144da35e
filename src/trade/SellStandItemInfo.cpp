/*
 * Turns one XML node of a sell stand into a listing record. readNode looks the good up, copies the
 * attributes and hands the packed looks text to setLooks. setBoughtByComputer overwrites the buyer
 * fields, and isSold, which tests the buyer name, then answers true.
 */
#include "trade/SellStandItemInfo.h"

#include <cstdlib>
#include <sstream>

#include "data/CZQObjectData.h"
#include "data/XmlAttr.h"
#include "net/CurlApi.h"

namespace {

std::string textOf(rapidxml::xml_node<char>* node, const char* name)
{
    // A null result becomes an empty text, because building a std::string from null is undefined.
    const char* v = first_attributeChar(node, name);
    return v ? v : "";
}

} // namespace

SellStandItemInfo* SellStandItemInfo::create()
{
    auto* info = new SellStandItemInfo();
    info->autorelease();
    return info;
}

bool SellStandItemInfo::readNode(rapidxml::xml_node<char>* node, uint32_t& listedAt)
{
    const int s = attributeAs<int>(node, "SL");
    const int type = attributeAs<int>(node, "T");
    const int subtype = attributeAs<int>(node, "S");
    const int frame = attributeAs<int>(node, "F");
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    ObjData* good = table ? table->FindObjData(type, subtype, frame) : nullptr;
    // Nothing is written before this check, so on false the record and listedAt keep their old
    // values.
    if (!good)
        return false;
    item = good;
    slot = s;
    count = attributeAs<int>(node, "CNT");
    price = attributeAs<int>(node, "PRICE");
    m_lockCode = textOf(node, "PW");
    advertised = attributeAs<int>(node, "AD") != 0;
    setLooks(textOf(node, "AI"));
    m_buyerName = CurlApi::base64_decode(textOf(node, "BYN"));
    m_buyerPhoto = textOf(node, "BYU");
    listedAt = attributeAs<uint32_t>(node, "CT");
    buyer = attributeAs<long>(node, "BY");
    return true;
}

// Looks the text does not mention keep their values; for a repeated kind the last number wins.
void SellStandItemInfo::setLooks(const std::string& ai)
{
    std::stringstream in(ai);
    std::string part;
    while (std::getline(in, part, '^')) {
        if (part.empty())
            continue;
        const long v = std::strtol(part.c_str(), nullptr, 10);
        // 1005 gives kind 20 and stores 5 at index 0; 7002 gives kind 26, index 6; 999 gives kind
        // 19 and is skipped.
        const long kind = v / 1000 + 19;
        // A kind outside the seven parts would index past the looks.
        if (v < 0 || kind < kFirstLookKind || kind > kLastLookKind)
            continue;
        lookValues[static_cast<std::size_t>(kind - kFirstLookKind)] = static_cast<int>(v % 1000);
    }
}

void SellStandItemInfo::setBoughtByComputer()
{
    m_buyerPhoto = kComputerBuyerPhoto;
    m_buyerName = kComputerBuyerName;
    buyer = 1;
}
