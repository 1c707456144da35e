#pragma once
// Printf patterns that come from data files (a sprite script's frame-name pattern, a language
// text with names and numbers) are checked before use: a pattern with a stray "%s" or "%n" would
// read or write memory it was never given.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// True when the conversions of `fmt`, in order, are exactly those of `expected`, a pattern such as
// "%s%d" (its literal text is ignored). A conversion may carry flags ("-+ 0#"), a width and a
// precision of up to three digits each; "%%" is a literal and does not count; %d and %i are the
// same conversion. Conversions other than d, i, u, x, X, c and s, length modifiers, "*", a lone
// "%" and an embedded NUL are refused in either argument.
bool formatMatches(std::string_view fmt, std::string_view expected);

// True when `fmt` holds exactly one integer conversion, %d or %i (formatMatches(fmt, "%d")).
bool isSingleIntFormat(std::string_view fmt);

// `fmt` formatted with `value`, cut to `capacity` - 1 bytes as a fixed buffer of that size would
// hold it. Nullopt, with a log line naming `what`, when the pattern is refused.
std::optional<std::string> formatSingleInt(const std::string& fmt, int value, std::size_t capacity,
                                           const char* what);

namespace format_check_detail {

void logRefused(const char* what, const std::string& fmt, const std::string& expected);

template <class T>
constexpr const char* conversionOf()
{
    if constexpr (std::is_same_v<T, int>)
        return "%d";
    else if constexpr (std::is_same_v<T, unsigned>)
        return "%u";
    else {
        static_assert(std::is_same_v<T, const char*>, "formatChecked takes int, unsigned or const char*");
        return "%s";
    }
}

template <class T>
T passed(T v)
{
    if constexpr (std::is_same_v<T, const char*>)
        return v ? v : "";
    else
        return v;
}

} // namespace format_check_detail

// `fmt` formatted with `args` (int, unsigned or const char*; a null text prints as empty), cut to
// `capacity` - 1 bytes. The conversions `fmt` must hold follow from the argument types, so a
// pattern and its arguments can never disagree. Nullopt, with a log line naming `what`, when the
// pattern is refused.
template <class... Args>
std::optional<std::string> formatChecked(const std::string& fmt, std::size_t capacity, const char* what, Args... args)
{
    std::string expected;
    ((expected += format_check_detail::conversionOf<Args>()), ...);
    if (!formatMatches(fmt, expected)) {
        format_check_detail::logRefused(what, fmt, expected);
        return std::nullopt;
    }
    if (capacity == 0)
        return std::string();
    std::vector<char> buffer(capacity);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    // Checked above against the argument types.
    std::snprintf(buffer.data(), capacity, fmt.c_str(), format_check_detail::passed(args)...);
#pragma GCC diagnostic pop
    return std::string(buffer.data());
}
