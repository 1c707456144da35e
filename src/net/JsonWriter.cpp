#include "net/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

JsonWriter& JsonWriter::beginObject()
{
    m_text += '{';
    m_first = true;
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    m_text += '}';
    m_first = false;
    return *this;
}

void JsonWriter::member(std::string_view name)
{
    if (!m_first)
        m_text += ',';
    m_first = false;
    m_text += quote(name);
    m_text += ':';
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    member(name);
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view name, std::string_view value)
{
    member(name);
    m_text += quote(value);
    return *this;
}

JsonWriter& JsonWriter::number(std::string_view name, long long value)
{
    member(name);
    m_text += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(std::string_view name, double value)
{
    member(name);
    if (!std::isfinite(value)) {
        m_text += '0';
        return *this;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_text.append(buffer, result.ptr);
    return *this;
}

std::string JsonWriter::quote(std::string_view value)
{
    std::string out;
    out.reserve(value.size() + 2);
    out += '"';
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04X", c);
                out += esc;
            } else {
                out += ch;
            }
        }
    }
    out += '"';
    return out;
}

std::string percentEncode(std::string_view value)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
