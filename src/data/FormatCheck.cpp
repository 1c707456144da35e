#include "data/FormatCheck.h"

#include <cstdio>
#include <vector>

#include "engine/platform/Log.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips up to three digits; false when more follow.
bool skipNumber(std::string_view fmt, std::size_t& i)
{
    std::size_t start = i;
    while (i < fmt.size() && isDigit(fmt[i]))
        ++i;
    return i - start <= 3;
}

} // namespace

bool isSingleIntFormat(std::string_view fmt)
{
    int conversions = 0;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '\0')
            return false;  // printf would stop here; a pattern never holds one
        if (fmt[i] != '%')
            continue;
        ++i;
        if (i < fmt.size() && fmt[i] == '%')
            continue;
        while (i < fmt.size() && (fmt[i] == '-' || fmt[i] == '+' || fmt[i] == ' ' || fmt[i] == '0' || fmt[i] == '#'))
            ++i;
        if (!skipNumber(fmt, i))
            return false;
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            if (!skipNumber(fmt, i))
                return false;
        }
        if (i >= fmt.size() || (fmt[i] != 'd' && fmt[i] != 'i'))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

std::optional<std::string> formatSingleInt(const std::string& fmt, int value, std::size_t capacity,
                                           const char* what)
{
    if (!isSingleIntFormat(fmt)) {
        engine::logf("%s: pattern \"%s\" refused, it must hold exactly one integer conversion", what, fmt.c_str());
        return std::nullopt;
    }
    if (capacity == 0)
        return std::string();
    std::vector<char> buffer(capacity);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // Checked above: exactly one int conversion.
    std::snprintf(buffer.data(), capacity, fmt.c_str(), value);
#pragma GCC diagnostic pop
    return std::string(buffer.data());
}
