#pragma once
// A kept or received answer parsed for reading a few attributes; empty when the text is not XML
// rooted at RSLT. The game layer's services read their nodes through it.
#include <cstdlib>
#include <string>
#include <vector>

#include <rapidxml/rapidxml.hpp>

class GameLayerAnswer {
public:
    explicit GameLayerAnswer(const std::string& text) : m_buffer(text.begin(), text.end())
    {
        m_buffer.push_back('\0');
        try {
            m_doc.parse<0>(m_buffer.data());
            m_root = m_doc.first_node("RSLT");
        } catch (const rapidxml::parse_error&) {
            m_root = nullptr;
        }
    }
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
    std::vector<char> m_buffer;
    rapidxml::xml_document<char> m_doc;
    rapidxml::xml_node<char>* m_root = nullptr;
};
