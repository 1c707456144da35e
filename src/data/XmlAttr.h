#pragma once
// Attribute reads of every XML reader. Each takes the attribute it reads off its element, so a
// second read of the same name finds the next attribute of that name.
// Documents must be parsed with string terminators (RapidXML's default flags).
#include <cstddef>

#include <rapidxml/rapidxml.hpp>

#include "data/CellConvert.h"

// The attribute as a number; 0 when missing or when it does not start with a number.
// `size` is the name length, 0 for a NUL-terminated name.
double first_attributeVal(rapidxml::xml_node<char>* node, const char* name, std::size_t size = 0,
                          bool caseSensitive = true);

// An attribute already found, as a number by the rule above; 0 for null.
double attributeNumber(const rapidxml::xml_attribute<char>* attr);

// The attribute as an integer of type T: truncated and saturated at T's range (clampTo), NaN and
// a missing or malformed attribute as 0.
template <class T>
T attributeAs(rapidxml::xml_node<char>* node, const char* name, std::size_t size = 0, bool caseSensitive = true)
{
    return clampTo<T>(first_attributeVal(node, name, size, caseSensitive));
}

// The attribute's text, pointing into the document; null when missing.
const char* first_attributeChar(rapidxml::xml_node<char>* node, const char* name, std::size_t size = 0,
                                bool caseSensitive = true);
