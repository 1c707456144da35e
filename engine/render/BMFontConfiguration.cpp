/*
 * Reads a bitmap font description line by line into lookup tables. splitLine cuts a line into a
 * tag and views of its pairs, the integer readers check the values, and parse stores them by tag.
 * One malformed number in a field it reads rejects the whole text. The views point into the
 * caller's text and serve only during parse, while the result keeps its own copies.
 */
#include "engine/render/BMFontConfiguration.h"

#include <charconv>
#include <vector>

namespace engine {

namespace {

struct Pair {
    std::string_view key;
    std::string_view value;
};

// Counting '\r' as space lets lines ending in CRLF parse like those ending in LF.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// "tag key=value key="quoted value" ..." into the tag and its pairs.
std::string_view splitLine(std::string_view line, std::vector<Pair>& pairs)
{
    // The caller reuses one vector for each line, so the previous line's pairs must go first.
    pairs.clear();
    std::size_t i = 0;
    while (i < line.size() && isSpace(line[i]))
        ++i;
    const std::size_t tagStart = i;
    while (i < line.size() && !isSpace(line[i]))
        ++i;
    const std::string_view tag = line.substr(tagStart, i - tagStart);
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isSpace(line[i]))
            ++i;
        Pair p{line.substr(keyStart, i - keyStart), {}};
        if (i < line.size() && line[i] == '=') {
            ++i;
            if (i < line.size() && line[i] == '"') {
                const std::size_t valueStart = ++i;
                // A quoted value may hold spaces; without a closing quote it runs to the end of
                // the line.
                while (i < line.size() && line[i] != '"')
                    ++i;
                p.value = line.substr(valueStart, i - valueStart);
                if (i < line.size())
                    ++i;
            } else {
                const std::size_t valueStart = i;
                while (i < line.size() && !isSpace(line[i]))
                    ++i;
                p.value = line.substr(valueStart, i - valueStart);
            }
        }
        // Trailing spaces yield an empty key, dropped here; a key without '=' is kept with an
        // empty value.
        if (!p.key.empty())
            pairs.push_back(p);
    }
    return tag;
}

const Pair* find(const std::vector<Pair>& pairs, std::string_view key)
{
    // With a repeated key the first pair wins.
    for (const Pair& p : pairs)
        if (p.key == key)
            return &p;
    return nullptr;
}

// A missing key leaves the value alone; a present one must be a whole integer.
bool readInt(const std::vector<Pair>& pairs, std::string_view key, int& value)
{
    const Pair* p = find(pairs, key);
    if (!p)
        return true;
    const char* end = p->value.data() + p->value.size();
    auto [ptr, ec] = std::from_chars(p->value.data(), end, value);
    // Rejects an empty value, an overflow and trailing characters, as in "12x", where value has
    // already been set to 12.
    return ec == std::errc() && ptr == end;
}

bool readRequiredInt(const std::vector<Pair>& pairs, std::string_view key, int& value)
{
    return find(pairs, key) && readInt(pairs, key, value);
}

} // namespace

std::optional<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text)
{
    BMFontConfiguration config;
    std::vector<Pair> pairs;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view tag = splitLine(text.substr(start, end - start), pairs);
        // Steps over the newline; after a last line without one, start passes the size and the
        // loop ends.
        start = end + 1;

        if (tag == "common") {
            if (!readRequiredInt(pairs, "lineHeight", config.lineHeight) || !readInt(pairs, "base", config.base))
                return std::nullopt;
        } else if (tag == "page") {
            int id = 0;
            const Pair* file = find(pairs, "file");
            if (!readRequiredInt(pairs, "id", id) || !file || file->value.empty())
                return std::nullopt;
            config.pages[id] = std::string(file->value);
        } else if (tag == "char") {
            int id = 0, x = 0, y = 0, w = 0, h = 0;
            BMFontGlyph g;
            // The sign of the id is checked before its cast to char32_t. Other absent fields keep
            // 0, so a glyph without a page key belongs to page 0.
            if (!readRequiredInt(pairs, "id", id) || id < 0 || !readInt(pairs, "x", x) || !readInt(pairs, "y", y) ||
                !readInt(pairs, "width", w) || !readInt(pairs, "height", h) || !readInt(pairs, "xoffset", g.xOffset) ||
                !readInt(pairs, "yoffset", g.yOffset) || !readInt(pairs, "xadvance", g.xAdvance) || !readInt(pairs, "page", g.page))
                return std::nullopt;
            g.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
            config.glyphs[static_cast<char32_t>(id)] = g;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!readRequiredInt(pairs, "first", first) || !readRequiredInt(pairs, "second", second) ||
                !readRequiredInt(pairs, "amount", amount))
                return std::nullopt;
            // The pair is ordered: first=65 second=86 amount=-2 makes kerningAmount(65, 86) return
            // -2, while (86, 65) gives 0 unless it has its own line.
            config.kerning[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = amount;
        }
    }
    if (config.lineHeight <= 0 || config.pages.empty())
        return std::nullopt;
    // Checked after the loop, since a char line may come before the page line it refers to.
    for (const auto& [id, g] : config.glyphs)
        if (!config.pages.count(g.page))
            return std::nullopt;
    return config;
}

const BMFontGlyph* BMFontConfiguration::glyph(char32_t c) const
{
    auto it = glyphs.find(c);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerningAmount(char32_t first, char32_t second) const
{
    auto it = kerning.find({first, second});
    return it == kerning.end() ? 0 : it->second;
}

} // namespace engine
