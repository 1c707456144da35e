#pragma once
// The text form of a bitmap font description: lines of a tag and key=value pairs
// ("common lineHeight=32 ...", "page id=0 file=\"font.png\"", "char id=65 x=.. xadvance=..",
// "kerning first=65 second=86 amount=-2"). Values are in texture pixels. Other tags are skipped.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Geometry.h"

namespace engine {

struct BMFontGlyph {
    Rect rect;  // in the page image, pixels
    int xOffset = 0, yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

struct BMFontConfiguration {
    int lineHeight = 0;
    int base = 0;
    std::map<int, std::string> pages;  // page id to image file, as written
    std::map<char32_t, BMFontGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;

    // Null for text that lacks a positive line height or a page, holds a malformed number, or
    // has a glyph on a page it does not name.
    static std::optional<BMFontConfiguration> parse(std::string_view text);

    const BMFontGlyph* glyph(char32_t c) const;
    int kerningAmount(char32_t first, char32_t second) const;
};

} // namespace engine
