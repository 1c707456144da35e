#pragma once
// What a TMX tile map file holds: the map's size and tile size, its orientation, the tilesets
// with their images and the tile layers with their gids. Layer data may be CSV, base64 of
// uncompressed little-endian 32-bit gids, or one <tile gid=".."/> element per tile; compressed
// data and external tilesets are refused. Values are in pixels as the file gives them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

enum class TMXOrientation { Orthogonal, Isometric };

struct TMXTilesetInfo {
    std::string name;
    uint32_t firstGid = 1;
    int tileWidth = 0, tileHeight = 0;
    int spacing = 0, margin = 0;
    std::string imageSource;  // as written, relative to the map file
    int imageWidth = 0, imageHeight = 0;

    // The tile's place in the image, pixels; false when the image has no such tile.
    bool rectForGid(uint32_t gid, Rect& rect) const;
};

struct TMXLayerInfo {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint32_t> gids;  // row by row from the top, flip flags included
    bool visible = true;
    uint8_t opacity = 255;
};

struct TMXMapInfo {
    // Flags in the top bits of a gid.
    static constexpr uint32_t kFlippedHorizontally = 0x80000000u;
    static constexpr uint32_t kFlippedVertically = 0x40000000u;
    static constexpr uint32_t kFlippedDiagonally = 0x20000000u;
    static constexpr uint32_t kFlagMask = kFlippedHorizontally | kFlippedVertically | kFlippedDiagonally;
    // Refuses maps whose layers would hold more tiles than this.
    static constexpr int64_t kMaxTiles = int64_t{1} << 24;

    TMXOrientation orientation = TMXOrientation::Orthogonal;
    int width = 0, height = 0;          // tiles
    int tileWidth = 0, tileHeight = 0;  // pixels
    std::vector<TMXTilesetInfo> tilesets;
    std::vector<TMXLayerInfo> layers;

    // Null for malformed or unsupported content; the reason goes to `error` when given.
    static std::optional<TMXMapInfo> parse(std::string_view xml, std::string* error = nullptr);

    // The tileset that holds a gid (flags ignored); null for gid 0 or one below every tileset.
    const TMXTilesetInfo* tilesetForGid(uint32_t gid) const;
};

} // namespace engine
