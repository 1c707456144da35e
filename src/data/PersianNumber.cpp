/*
 * Rewrites ASCII digits as two-byte Persian ones, a byte at a time; bytes of multi-byte UTF-8
 * characters never match '0' to '9'.
 */
#include "data/PersianNumber.h"

std::string fnPersianNumberChange(std::string_view text, std::string_view language)
{
    if (language != "Language_fa") return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // U+06F0 + d in UTF-8: 0xDB 0xB0+d
            out.push_back(static_cast<char>(0xDB));
            // '7' becomes 0xDB 0xB7.
            out.push_back(static_cast<char>(0xB0 + (c - '0')));
        } else {
            out.push_back(c);
        }
    }
    return out;
}
