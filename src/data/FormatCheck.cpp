/*
 * Reduces a printf pattern to its string of conversion letters and compares that with the string
 * of the expected pattern. Flags, widths, precisions and literal text are checked or skipped but
 * leave no trace in the result. Formatting runs only after the two strings agree.
 */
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
    // No digits at all also passes, so width and precision stay optional; "%1234d" is refused.
    return i - start <= 3;
}

bool isConversion(char c)
{
    return c == 'd' || c == 'i' || c == 'u' || c == 'x' || c == 'X' || c == 'c' || c == 's';
}

// The conversion letters of a pattern, in order, with %i read as %d; nullopt when the pattern
// holds anything refused.
std::optional<std::string> conversions(std::string_view fmt)
{
    std::string out;
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] == '\0')
            return std::nullopt;  // printf would stop here; a pattern never holds one
        if (fmt[i] != '%')
            continue;
        ++i;
        // The index rests on the second percent sign, and the loop's increment steps past it, so
        // it cannot start a conversion.
        if (i < fmt.size() && fmt[i] == '%')
            continue;
        // Flags go first, so the 0 in "%05d" is a flag and only the 5 counts as width.
        while (i < fmt.size() && (fmt[i] == '-' || fmt[i] == '+' || fmt[i] == ' ' || fmt[i] == '0' || fmt[i] == '#'))
            ++i;
        if (!skipNumber(fmt, i))
            return std::nullopt;
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            if (!skipNumber(fmt, i))
                return std::nullopt;
        }
        // Length modifiers and "*" fail here: in "%ld" the l is no conversion letter.
        if (i >= fmt.size() || !isConversion(fmt[i]))
            return std::nullopt;
        // "%s: %05i%%" comes out as "sd".
        out += fmt[i] == 'i' ? 'd' : fmt[i];
    }
    return out;
}

} // namespace

bool formatMatches(std::string_view fmt, std::string_view expected)
{
    const auto have = conversions(fmt);
    const auto want = conversions(expected);
    // Both must hold a value first, since two empty optionals compare equal and two refused
    // patterns would match.
    return have && want && *have == *want;
}

bool isSingleIntFormat(std::string_view fmt) { return formatMatches(fmt, "%d"); }

void format_check_detail::logRefused(const char* what, const std::string& fmt, const std::string& expected)
{
    engine::logf("%s: pattern \"%s\" refused, it must hold exactly the conversions \"%s\"", what ? what : "",
                 fmt.c_str(), expected.c_str());
}

std::optional<std::string> formatSingleInt(const std::string& fmt, int value, std::size_t capacity,
                                           const char* what)
{
    if (!isSingleIntFormat(fmt)) {
        engine::logf("%s: pattern \"%s\" refused, it must hold exactly one integer conversion", what, fmt.c_str());
        return std::nullopt;
    }
    return formatChecked(fmt, capacity, what, value);
}
