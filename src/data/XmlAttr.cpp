#include "data/XmlAttr.h"

#include <cstdlib>
#include <string>

#include "data/PlainDecimal.h"

namespace {

// Finds the attribute and unlinks it; its name and value stay in the document's memory.
rapidxml::xml_attribute<char>* takeAttribute(rapidxml::xml_node<char>* node, const char* name, std::size_t size,
                                             bool caseSensitive)
{
    if (!node || !name)
        return nullptr;
    rapidxml::xml_attribute<char>* attr = node->first_attribute(name, size, caseSensitive);
    if (attr)
        node->remove_attribute(attr);
    return attr;
}

} // namespace

double first_attributeVal(rapidxml::xml_node<char>* node, const char* name, std::size_t size, bool caseSensitive)
{
    return attributeNumber(takeAttribute(node, name, size, caseSensitive));
}

double attributeNumber(const rapidxml::xml_attribute<char>* attr)
{
    if (!attr)
        return 0.0;
    // Layouts read tens of numbers an element; nearly all are plain decimals.
    double plain = 0;
    const char* const end = attr->value() + attr->value_size();
    if (plaindecimal::read(attr->value(), end, plain) == end)
        return plain;
    // Copied so the conversion stops at the value's end even without a terminator.
    std::string value(attr->value(), attr->value_size());
    return std::strtod(value.c_str(), nullptr);
}

const char* first_attributeChar(rapidxml::xml_node<char>* node, const char* name, std::size_t size,
                                bool caseSensitive)
{
    rapidxml::xml_attribute<char>* attr = takeAttribute(node, name, size, caseSensitive);
    return attr ? attr->value() : nullptr;
}
