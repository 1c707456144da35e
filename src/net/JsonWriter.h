#pragma once
// A small JSON object writer: members in the order written, strings escaped (quotes, backslash,
// control characters as \u00XX; UTF-8 passed through), numbers bare.
#include <memory>
#include <string>
#include <string_view>

class JsonWriter {
public:
    JsonWriter();
    ~JsonWriter();
    JsonWriter(JsonWriter&&) noexcept;
    JsonWriter& operator=(JsonWriter&&) noexcept;

    JsonWriter& beginObject();
    JsonWriter& endObject();
    // A member whose value is an object; close it with endObject.
    JsonWriter& key(std::string_view name);
    JsonWriter& string(std::string_view name, std::string_view value);
    JsonWriter& number(std::string_view name, long long value);
    // Finite values in the shortest form that reads back the same; non-finite ones as 0.
    JsonWriter& number(std::string_view name, double value);

    const std::string& text() const;

    // The JSON string literal of a text, quotes included.
    static std::string quote(std::string_view value);

private:
    void member(std::string_view name);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Percent-encoding of every byte outside the unreserved set (A-Z a-z 0-9 - . _ ~).
std::string percentEncode(std::string_view value);
