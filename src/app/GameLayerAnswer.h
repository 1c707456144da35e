#pragma once
// A kept or received answer parsed for reading a few attributes; empty when the text is not XML
// rooted at RSLT. The game layer's services read their nodes through it.
#include <cstdlib>
#include <string>

#include "net/AnswerDocument.h"

class GameLayerAnswer {
public:
    explicit GameLayerAnswer(const std::string& text) : m_doc(std::string_view(text)), m_root(m_doc.top()) {}
    GameLayerAnswer(const GameLayerAnswer&) = delete;
    GameLayerAnswer& operator=(const GameLayerAnswer&) = delete;

    rapidxml::xml_node<char>* root() const { return m_root; }
    rapidxml::xml_node<char>* child(const char* name) const { return m_root ? m_root->first_node(name) : nullptr; }
    static std::string attr(rapidxml::xml_node<char>* node, const char* name)
    {
        rapidxml::xml_attribute<char>* a = node ? node->first_attribute(name) : nullptr;
        return a ? std::string(a->value(), a->value_size()) : std::string();
    }
    static int attrInt(rapidxml::xml_node<char>* node, const char* name)
    {
        return std::atoi(attr(node, name).c_str());
    }

private:
    AnswerDocument m_doc;
    rapidxml::xml_node<char>* m_root = nullptr;
};
