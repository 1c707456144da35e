#pragma once
// A server answer (or any XML text) parsed from its own copy, so that readers can walk its nodes
// and read attributes in place. Every answer reader of the game parses through this one class.
#include <string_view>
#include <vector>

#include <rapidxml/rapidxml.hpp>

class AnswerDocument {
public:
    using Node = rapidxml::xml_node<char>;

    AnswerDocument() = default;
    // `text` may be null, which does not parse; an empty text parses to a document without nodes.
    explicit AnswerDocument(const char* text) { parse(text); }
    explicit AnswerDocument(std::string_view text) { parse(text); }
    AnswerDocument(const AnswerDocument&) = delete;
    AnswerDocument& operator=(const AnswerDocument&) = delete;

    // Parses a copy of `text`, dropping any earlier parse; true when it is XML.
    bool parse(std::string_view text);
    bool parse(const char* text)
    {
        if (text)
            return parse(std::string_view(text));
        m_doc.clear();
        m_parsed = false;
        return false;
    }
    // The same from the text's first "<" on, for answers that carry bytes before the document;
    // a text without "<" does not parse.
    bool parseFromFirstTag(std::string_view text);
    // The same for a C text, read up to its terminator; a null text does not parse.
    bool parseFromFirstTag(const char* text)
    {
        if (text)
            return parseFromFirstTag(std::string_view(text));
        m_doc.clear();
        m_parsed = false;
        return false;
    }

    bool parsed() const { return m_parsed; }
    // The top-level element of that name; null when there is none or the text did not parse.
    Node* top(const char* name = "RSLT") const { return m_parsed ? m_doc.first_node(name) : nullptr; }
    // The decimal integer that starts the RSLT's Result (left on the node); `fallback` when there
    // is no RSLT or its Result is missing, empty or does not start with a number.
    int result(int fallback = 0) const;

private:
    std::vector<char> m_buffer;
    rapidxml::xml_document<char> m_doc;
    bool m_parsed = false;
};
