#pragma once
// Undoes the percent encoding of an upload (the analytics records the Java side is handed);
// form encoding also writes spaces as '+'.
#include <string>

namespace testsupport {

inline std::string percentDecoded(const std::string& text, bool plusIsSpace = false)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += plusIsSpace && text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

} // namespace testsupport
