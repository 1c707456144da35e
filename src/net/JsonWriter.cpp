#include "net/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <rapidjson/writer.h>

namespace {

// RapidJSON output straight into the record's text.
struct TextStream {
    using Ch = char;
    std::string* text;
    void Put(char c) { text->push_back(c); }
    void Flush() {}
};

} // namespace

// RapidJSON places the separators and keeps the nesting; keys and strings go in as raw values
// because the log server reads the escaping of quote() (\u00XX for every control character,
// DEL included) rather than RapidJSON's short forms, and doubles keep the shortest round-trip
// form of std::to_chars (RapidJSON writes 3.0 and 1e21 where the records hold 3 and 1e+21).
struct JsonWriter::Impl {
    std::string text;
    TextStream stream{&text};
    rapidjson::Writer<TextStream> writer{stream};
    int depth = 0;  // open objects; writes outside one are dropped rather than trip the library

    void raw(std::string_view json, rapidjson::Type type) { writer.RawValue(json.data(), json.size(), type); }
};

JsonWriter::JsonWriter() : m_impl(std::make_unique<Impl>()) {}
JsonWriter::~JsonWriter() = default;
JsonWriter::JsonWriter(JsonWriter&&) noexcept = default;
JsonWriter& JsonWriter::operator=(JsonWriter&&) noexcept = default;

const std::string& JsonWriter::text() const
{
    return m_impl->text;
}

JsonWriter& JsonWriter::beginObject()
{
    if (m_impl->depth == 0 && m_impl->writer.IsComplete())
        return *this;
    m_impl->writer.StartObject();
    ++m_impl->depth;
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    if (m_impl->depth == 0)
        return *this;
    m_impl->writer.EndObject();
    --m_impl->depth;
    return *this;
}

void JsonWriter::member(std::string_view name)
{
    m_impl->raw(quote(name), rapidjson::kStringType);
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    if (m_impl->depth > 0)
        member(name);
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view name, std::string_view value)
{
    if (m_impl->depth == 0)
        return *this;
    member(name);
    m_impl->raw(quote(value), rapidjson::kStringType);
    return *this;
}

JsonWriter& JsonWriter::number(std::string_view name, long long value)
{
    if (m_impl->depth == 0)
        return *this;
    member(name);
    m_impl->writer.Int64(static_cast<std::int64_t>(value));
    return *this;
}

JsonWriter& JsonWriter::number(std::string_view name, double value)
{
    if (m_impl->depth == 0)
        return *this;
    member(name);
    if (!std::isfinite(value)) {
        m_impl->raw("0", rapidjson::kNumberType);
        return *this;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_impl->raw(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), rapidjson::kNumberType);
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
