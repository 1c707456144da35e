#pragma once
// Printf patterns that come from data files (a sprite script's frame-name pattern) are checked
// before use: a pattern with a stray "%s" or "%n" would read or write memory it was never given.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// True when `fmt` holds exactly one integer conversion, %d or %i, optionally with flags
// ("-+ 0#"), a width and a precision of up to three digits each; "%%" is a literal and does not
// count. Anything else (other conversions, length modifiers, "*", a lone "%") is refused.
bool isSingleIntFormat(std::string_view fmt);

// `fmt` formatted with `value`, cut to `capacity` - 1 bytes as a fixed buffer of that size would
// hold it. Nullopt, with a log line naming `what`, when the pattern is refused.
std::optional<std::string> formatSingleInt(const std::string& fmt, int value, std::size_t capacity,
                                           const char* what);
