#pragma once
// Documents nested deeper than any reader accepts: the shape that overflowed the recursive
// XML parser before the nesting was counted.
#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

// `depth` elements, each inside the previous one, closed again: "<a><a>...</a></a>".
inline std::string nestedXml(std::size_t depth, std::string_view inner = {})
{
    std::string out;
    out.reserve(depth * 7 + inner.size());
    for (std::size_t i = 0; i < depth; ++i)
        out += "<a>";
    out += inner;
    for (std::size_t i = 0; i < depth; ++i)
        out += "</a>";
    return out;
}

// 100,000 levels, about 700 KB: far past the stack of any recursive parse.
inline constexpr std::size_t kHostileDepth = 100000;

} // namespace testsupport
