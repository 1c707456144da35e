/*
 * Parses a private copy of the text into a rapidxml tree and reads the result code from it. A
 * parse that fails leaves an empty document with m_parsed false, so top() gives null and result()
 * its fallback.
 */
#include "net/AnswerDocument.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/platform/XmlDepth.h"

bool AnswerDocument::parse(std::string_view text)
{
    // The nodes point into m_buffer, so the tree is dropped before the buffer is refilled.
    m_doc.clear();
    m_parsed = false;
    m_buffer.assign(text.begin(), text.end());
    m_buffer.push_back('\0');
    if (!engine::xmlDepthAllowed(text))
        return false;
    try {
        m_doc.parse<0>(m_buffer.data());
    } catch (const rapidxml::parse_error&) {
        m_doc.clear();
        return false;
    }
    m_parsed = true;
    return true;
}

bool AnswerDocument::parseFromFirstTag(std::string_view text)
{
    const std::size_t start = text.find('<');
    if (start == std::string_view::npos) {
        m_doc.clear();
        m_parsed = false;
        return false;
    }
    return parse(text.substr(start));
}

int AnswerDocument::result(int fallback) const
{
    Node* root = top();
    rapidxml::xml_attribute<char>* a = root ? root->first_attribute("Result") : nullptr;
    if (!a || !*a->value())
        return fallback;
    char* end = nullptr;
    // Digits are read up to the first other character: "12abc" gives 12.
    const long v = std::strtol(a->value(), &end, 10);
    // Saturated, so a Result past the int range never reads as the small code of its low bits.
    return end == a->value() ? fallback : static_cast<int>(std::clamp(v, long{INT_MIN}, long{INT_MAX}));
}
