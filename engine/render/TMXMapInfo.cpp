/*
 * Parses TMX text into plain map, tileset and layer values, and finds where a gid's tile lies in
 * its tileset image. The text is copied into a buffer that the XML tree points into, so strings
 * that outlive parsing are copied out of it. The reading helpers report bad content by throwing,
 * and the public entry point turns that into an empty result with a reason. Map attributes are
 * read before the layers, which fall back on the map's size.
 */
#include "engine/render/TMXMapInfo.h"

#include <rapidxml/rapidxml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <openssl/evp.h>

#include "engine/platform/XmlDepth.h"

namespace engine {

namespace {

using XmlNode = rapidxml::xml_node<char>;

// Internal to this file: parse catches it by this exact type. It does not derive from
// std::exception, so a general handler would miss it.
struct ParseFailure {
    std::string reason;
};

// An absent attribute and an empty one both give an empty view; hasAttr tells them apart. The view
// points into parse's buffer and must not outlive it.
std::string_view attr(const XmlNode* node, const char* name)
{
    const auto* a = node->first_attribute(name);
    return a ? std::string_view(a->value(), a->value_size()) : std::string_view();
}

bool hasAttr(const XmlNode* node, const char* name) { return node->first_attribute(name) != nullptr; }

// An absent or empty attribute gives the fallback, while text that is present must be a number
// from end to end.
template <class T>
T number(const XmlNode* node, const char* name, T fallback)
{
    const std::string_view text = attr(node, name);
    if (text.empty())
        return fallback;
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end pointer refuses trailing text such as "12px". Leading spaces, a plus sign,
    // values out of range and, for unsigned types, a minus sign fail as well.
    if (ec != std::errc() || ptr != text.data() + text.size())
        throw ParseFailure{std::string("bad number in ") + name + "=\"" + std::string(text) + "\""};
    return value;
}

float fraction(const XmlNode* node, const char* name, float fallback)
{
    // strtof needs terminated text, hence the copy. It also accepts "nan" and "inf", which the
    // caller has to handle.
    const std::string text(attr(node, name));
    if (text.empty())
        return fallback;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        throw ParseFailure{std::string("bad number in ") + name};
    return value;
}

// The fallback is checked too, so passing 0 makes the attribute mandatory.
int positive(const XmlNode* node, const char* name, int fallback)
{
    const int value = number<int>(node, name, fallback);
    if (value <= 0)
        throw ParseFailure{std::string(name) + " must be positive"};
    return value;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Strips the ends only; a cell like "1 2" keeps its inner space and is then refused as a number.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<uint32_t> readCsv(std::string_view text)
{
    std::vector<uint32_t> gids;
    std::size_t start = 0;
    // The <= lets a trailing comma yield one last empty cell, and the step past the end then stops
    // the loop. "1,2," gives 1 and 2. Skipped cells are not counted as tiles, so a gap in the data
    // shows up as a wrong count in readLayer.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view cell = trim(text.substr(start, end - start));
        start = end + 1;
        if (cell.empty())
            continue;
        uint32_t gid = 0;
        auto [ptr, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), gid);
        if (ec != std::errc() || ptr != cell.data() + cell.size())
            throw ParseFailure{"bad gid \"" + std::string(cell) + "\" in CSV data"};
        gids.push_back(gid);
    }
    return gids;
}

std::vector<uint32_t> readBase64(std::string_view text)
{
    // Maps wrap their data over lines; the decoder takes one unbroken block.
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (!isSpace(c))
            packed += c;
    // Padding only closes the data.
    const std::size_t pad = packed.find('=');
    // Padding may fill only the last one or two places of a length divisible by four. The first
    // test on pad refuses an earlier start, the second refuses a data character after it.
    if (packed.size() % 4 != 0 || (pad != std::string::npos && pad + 2 < packed.size()) ||
        (pad != std::string::npos && packed.back() != '='))
        throw ParseFailure{"bad base64 data"};
    // Every four characters decode to three bytes, padding included, so this is the full size the
    // decoder writes.
    std::vector<uint8_t> bytes(packed.size() / 4 * 3);
    const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(packed.data()),
                                  static_cast<int>(packed.size()));
    if (n < 0)
        throw ParseFailure{"bad base64 data"};
    // The block decoder counts the padding as zero bytes.
    std::size_t size = static_cast<std::size_t>(n);
    // Takes one byte off per padding character. Eight characters ending in two of them decode to 6
    // bytes and are cut to 4, which is one gid.
    for (std::size_t i = packed.size(); i > 0 && packed[i - 1] == '=' && size > 0; --i)
        --size;
    bytes.resize(size);
    if (bytes.size() % 4 != 0)
        throw ParseFailure{"base64 data is not a whole number of gids"};
    std::vector<uint32_t> gids(bytes.size() / 4);
    // Building each gid from single bytes makes the result independent of the host's byte order:
    // 05 00 00 80 reads as 0x80000005, tile 5 flipped horizontally.
    for (std::size_t i = 0; i < gids.size(); ++i)
        gids[i] = uint32_t{bytes[i * 4]} | uint32_t{bytes[i * 4 + 1]} << 8 | uint32_t{bytes[i * 4 + 2]} << 16 |
                  uint32_t{bytes[i * 4 + 3]} << 24;
    return gids;
}

TMXTilesetInfo readTileset(const XmlNode* node)
{
    if (hasAttr(node, "source"))
        throw ParseFailure{"external tilesets are not supported"};
    TMXTilesetInfo ts;
    ts.name = std::string(attr(node, "name"));
    ts.firstGid = number<uint32_t>(node, "firstgid", 1);
    // Gid 0 means an empty tile, and gids are compared with firstGid after their flag bits are
    // removed, so neither may appear here.
    if (ts.firstGid == 0 || (ts.firstGid & TMXMapInfo::kFlagMask))
        throw ParseFailure{"bad firstgid"};
    ts.tileWidth = positive(node, "tilewidth", 0);
    ts.tileHeight = positive(node, "tileheight", 0);
    ts.spacing = number<int>(node, "spacing", 0);
    ts.margin = number<int>(node, "margin", 0);
    // Together with positive tile sizes this keeps the divisors in rectForGid above zero.
    if (ts.spacing < 0 || ts.margin < 0)
        throw ParseFailure{"negative spacing or margin"};
    const XmlNode* image = node->first_node("image");
    if (!image || attr(image, "source").empty())
        throw ParseFailure{"tileset \"" + ts.name + "\" has no image"};
    ts.imageSource = std::string(attr(image, "source"));
    // A missing size stays 0, and rectForGid then finds no tile until the map fills it in from the
    // loaded texture.
    ts.imageWidth = number<int>(image, "width", 0);
    ts.imageHeight = number<int>(image, "height", 0);
    return ts;
}

TMXLayerInfo readLayer(const XmlNode* node, const TMXMapInfo& map)
{
    TMXLayerInfo layer;
    layer.name = std::string(attr(node, "name"));
    layer.width = positive(node, "width", map.width);
    layer.height = positive(node, "height", map.height);
    // Multiplied in 64 bits, since two int sizes can overflow int, and tested before any tile data
    // is read. A layer of 4096 by 4096 is exactly at the limit and passes.
    if (int64_t{layer.width} * layer.height > TMXMapInfo::kMaxTiles)
        throw ParseFailure{"layer \"" + layer.name + "\" is too large"};
    layer.visible = number<int>(node, "visible", 1) != 0;
    // The clamp below handles infinities and values outside 0 to 1, and adding 0.5 rounds to
    // nearest: 0.5 gives 127.5 + 0.5 = 128.
    const float opacity = fraction(node, "opacity", 1.0f);
    // Clamping leaves a NaN as it is, and a NaN reaching the cast is undefined: it reads as 0.
    layer.opacity = std::isnan(opacity) ? 0 : static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f);

    const XmlNode* data = node->first_node("data");
    if (!data)
        throw ParseFailure{"layer \"" + layer.name + "\" has no data"};
    if (!attr(data, "compression").empty())
        throw ParseFailure{"compressed layer data is not supported"};
    const std::string_view encoding = attr(data, "encoding");
    const std::string_view text(data->value(), data->value_size());
    if (encoding == "csv") {
        layer.gids = readCsv(text);
    } else if (encoding == "base64") {
        layer.gids = readBase64(text);
    } else if (encoding.empty()) {
        // A tile element without a gid counts as empty, so it still takes its place in the row.
        for (const XmlNode* tile = data->first_node("tile"); tile; tile = tile->next_sibling("tile"))
            layer.gids.push_back(number<uint32_t>(tile, "gid", 0));
    } else {
        throw ParseFailure{"unknown layer encoding \"" + std::string(encoding) + "\""};
    }
    const auto expected = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
    // An exact match is required because a tile's position is known only from its index.
    if (layer.gids.size() != expected)
        throw ParseFailure{"layer \"" + layer.name + "\" has " + std::to_string(layer.gids.size()) + " tiles, expected " +
                           std::to_string(expected)};
    return layer;
}

} // namespace

bool TMXTilesetInfo::rectForGid(uint32_t gid, Rect& rect) const
{
    gid &= ~TMXMapInfo::kFlagMask;
    if (gid < firstGid || imageWidth <= 0)
        return false;
    const uint32_t id = gid - firstGid;
    // The last column has no spacing after it, so one spacing is added before dividing. An image
    // 136 wide with margin 1, spacing 2 and tiles of 32 gives (136 - 2 + 2) / 34 = 4 columns.
    const int columns = (imageWidth - 2 * margin + spacing) / (tileWidth + spacing);
    const int rows = imageHeight > 0 ? (imageHeight - 2 * margin + spacing) / (tileHeight + spacing) : 0;
    if (columns <= 0 || rows <= 0 || id >= static_cast<uint32_t>(columns) * static_cast<uint32_t>(rows))
        return false;
    // Ids run along each row first. With those 4 columns and firstGid 1, gid 6 has id 5, so column
    // 1, row 1, at pixel 1 + 34 = 35 both ways if the tiles are square.
    const auto col = static_cast<int>(id % static_cast<uint32_t>(columns));
    const auto row = static_cast<int>(id / static_cast<uint32_t>(columns));
    rect = {static_cast<float>(margin + col * (tileWidth + spacing)), static_cast<float>(margin + row * (tileHeight + spacing)),
            static_cast<float>(tileWidth), static_cast<float>(tileHeight)};
    return true;
}

// Finds the highest firstGid not above the gid, whatever the order of the list. There is no upper
// bound: a gid beyond the last tileset's tiles still returns that tileset, and rectForGid refuses
// it.
const TMXTilesetInfo* TMXMapInfo::tilesetForGid(uint32_t gid) const
{
    gid &= ~kFlagMask;
    const TMXTilesetInfo* best = nullptr;
    for (const TMXTilesetInfo& ts : tilesets)
        if (gid != 0 && ts.firstGid <= gid && (!best || ts.firstGid > best->firstGid))
            best = &ts;
    return best;
}

std::optional<TMXMapInfo> TMXMapInfo::parse(std::string_view xml, std::string* error)
{
    // The parser recurses once per open element: a map nested past the limit is unreadable.
    if (!xmlDepthAllowed(xml)) {
        if (error)
            *error = "XML: nested too deeply";
        return std::nullopt;
    }
    // rapidxml writes terminators and decoded entities into its input and needs a final null, so
    // it gets a private copy. The copy is declared outside the try block and so outlives the
    // document pointing into it.
    std::vector<char> buffer(xml.begin(), xml.end());
    buffer.push_back('\0');
    try {
        rapidxml::xml_document<char> doc;
        doc.parse<0>(buffer.data());
        const XmlNode* root = doc.first_node("map");
        if (!root)
            throw ParseFailure{"no <map> element"};
        TMXMapInfo map;
        const std::string_view orientation = attr(root, "orientation");
        if (orientation == "orthogonal")
            map.orientation = TMXOrientation::Orthogonal;
        else if (orientation == "isometric")
            map.orientation = TMXOrientation::Isometric;
        else
            throw ParseFailure{"unsupported orientation \"" + std::string(orientation) + "\""};
        map.width = positive(root, "width", 0);
        map.height = positive(root, "height", 0);
        map.tileWidth = positive(root, "tilewidth", 0);
        map.tileHeight = positive(root, "tileheight", 0);
        for (const XmlNode* n = root->first_node("tileset"); n; n = n->next_sibling("tileset"))
            map.tilesets.push_back(readTileset(n));
        // Runs after the map's size is set, since readLayer uses it for layers that give none.
        for (const XmlNode* n = root->first_node("layer"); n; n = n->next_sibling("layer"))
            map.layers.push_back(readLayer(n, map));
        return map;
    } catch (const ParseFailure& f) {
        if (error)
            *error = f.reason;
    } catch (const rapidxml::parse_error& e) {
        if (error)
            *error = std::string("XML: ") + e.what();
    }
    return std::nullopt;
}

} // namespace engine
