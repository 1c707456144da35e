#include "net/AnswerDocument.h"

bool AnswerDocument::parse(std::string_view text)
{
    m_doc.clear();
    m_parsed = false;
    m_buffer.assign(text.begin(), text.end());
    m_buffer.push_back('\0');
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
