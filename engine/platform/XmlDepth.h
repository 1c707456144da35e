#pragma once
// Element nesting of an XML text, counted before any recursive parse: the XML parsers recurse
// once per open element, so a hostile answer or file nested deeply enough overflows the stack.
// Every XML road uses it: the game's answers, tables, layouts and scripts and the engine's maps.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// Deepest nesting a document may have. Real answers, tables and layouts stay below ten levels.
inline constexpr std::size_t kMaxXmlDepth = 256;

// The deepest element nesting of `text`, in one pass without recursion or allocation. Comments,
// CDATA sections, processing instructions, declarations and quoted attribute values are skipped,
// self-closing tags do not nest. The count stops at the first NUL, where the parser stops too,
// and once it passes `stopAbove` (the result is then stopAbove + 1).
std::size_t xmlNestingDepth(std::string_view text, std::size_t stopAbove = SIZE_MAX - 1);

// Whether `text` is nested no deeper than kMaxXmlDepth; a null text is allowed (there is nothing
// to parse).
bool xmlDepthAllowed(std::string_view text);
bool xmlDepthAllowed(const char* text);

} // namespace engine
