#pragma once
// Reading of application/x-www-form-urlencoded texts as the game client sends them. Decoded here
// rather than by the HTTP library so the field order and the raw text stay available to tests.
#include <string>
#include <string_view>
#include <vector>

namespace testserver {

struct FormField {
    std::string name;
    std::string value;
};

// "%XX" becomes the byte it names and "+" a space; a "%" without two hex digits after it is kept.
std::string decodeFormComponent(std::string_view text);

// The fields in the order received; empty segments ("a=1&&b=2") are skipped, a segment without
// "=" is a field with an empty value. Names and values are decoded.
std::vector<FormField> parseForm(std::string_view body);

// Splits at every `separator`; "" gives no parts, "a," gives {"a", ""}.
std::vector<std::string> splitAt(std::string_view text, char separator);

} // namespace testserver
