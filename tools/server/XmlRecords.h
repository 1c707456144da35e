#pragma once
// Elements of an answer file read as plain attribute lists, so the server can keep records it
// does not understand exactly as the file wrote them and send them back later.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testserver {

// One element's attributes in the order written, values with their entities decoded.
struct XmlRecord {
    std::vector<std::pair<std::string, std::string>> attributes;

    const std::string* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    // "" when absent.
    std::string text(std::string_view name) const;
    // The value as a decimal number cut toward zero; 0 when absent or not a number, as the
    // client reads it.
    std::int64_t number(std::string_view name) const;
    // Replaces the value in place, or appends the attribute.
    void set(std::string_view name, std::string value);
    void set(std::string_view name, std::int64_t value) { set(name, std::to_string(value)); }
};

// Every element named `name` in document order, wherever it stands. Comments, processing
// instructions and CDATA are skipped; reading stops at the first element it cannot make out.
std::vector<XmlRecord> readElements(std::string_view text, std::string_view name);

// `<name a="v" ... />` with the values escaped.
std::string writeElement(std::string_view name, const XmlRecord& record);

// A whole object list answer: `<RSLT Result="1" timestamp=".."><ObjectMgr>` and one `element`
// per record.
std::string writeObjectList(std::int64_t now, std::string_view element, const std::vector<XmlRecord>& records);

// A whole decimal number ("-12", "+3"), nothing around it.
std::optional<std::int64_t> parseInteger(std::string_view text);
// A finite decimal number as printf writes it ("3.500000", "-2", "1e3").
std::optional<double> parseDecimal(std::string_view text);

} // namespace testserver
