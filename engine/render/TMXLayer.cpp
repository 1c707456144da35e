/*
 * Turns one parsed tile layer into textured quads. Initialisation copies the gids, keeps each
 * tileset beside its texture and converts pixel sizes to points, so everything after it works in
 * points, apart from the texture rectangles. On each draw the visible screen is taken into layer
 * space, narrowed to a range of tiles, and each tile in that range goes from gid to tileset to
 * position to a submitted command. The position formula and its inverse in the range search must
 * change together, or visible tiles get culled.
 */
#include "engine/render/TMXLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"
#include "engine/render/ShaderCache.h"

namespace engine {

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, const TMXMapInfo& map, const std::vector<Texture2D*>& textures)
{
    auto* layer = new TMXLayer();
    if (!layer->initWithInfo(info, map, textures)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

TMXLayer::~TMXLayer()
{
    for (TilesetRef& t : m_tilesets)
        if (t.texture)
            t.texture->release();
    // Still null when initWithInfo refused its input, because that check comes before anything is
    // retained.
    if (m_shader)
        m_shader->release();
}

bool TMXLayer::initWithInfo(const TMXLayerInfo& info, const TMXMapInfo& map, const std::vector<Texture2D*>& textures)
{
    // Both counts are relied on later without further tests: textures pair with tilesets by index,
    // and tileGIDAt indexes m_gids by row times width plus column. Widening before the
    // multiplication keeps the product from overflowing int.
    if (textures.size() != map.tilesets.size() || info.gids.size() != static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height))
        return false;
    const float toPoints = 1.0f / Director::instance().getContentScaleFactor();
    m_name = info.name;
    m_width = info.width;
    m_height = info.height;
    m_tileSize = {static_cast<float>(map.tileWidth) * toPoints, static_cast<float>(map.tileHeight) * toPoints};
    m_orientation = map.orientation;
    m_gids = info.gids;
    for (std::size_t i = 0; i < textures.size(); ++i) {
        // A null texture still takes its slot, so the indices stay paired; the destructor repeats
        // this null test.
        if (textures[i])
            textures[i]->retain();
        m_tilesets.push_back({map.tilesets[i], textures[i]});
    }
    m_shader = ShaderCache::instance().programForKey(ShaderCache::kPositionTextureColor);
    m_shader->retain();
    setVisible(info.visible);
    setOpacity(info.opacity);
    setContentSize({static_cast<float>(m_width) * m_tileSize.width, static_cast<float>(m_height) * m_tileSize.height});
    return true;
}

uint32_t TMXLayer::tileGIDAt(const Point& tileCoord, uint32_t* flags) const
{
    // Cleared before the bounds test, so a caller never reads stale flags for a tile outside the
    // layer.
    if (flags)
        *flags = 0;
    // Flooring, not truncating, keeps -0.5 out: a cast would turn it into column 0. In a layer 10
    // wide, (2.7, 1.2) reads index 1 * 10 + 2 = 12.
    const float fx = std::floor(tileCoord.x), fy = std::floor(tileCoord.y);
    if (fx < 0 || fy < 0 || fx >= static_cast<float>(m_width) || fy >= static_cast<float>(m_height))
        return 0;
    const uint32_t raw = m_gids[static_cast<std::size_t>(fy) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(fx)];
    if (flags)
        *flags = raw & TMXMapInfo::kFlagMask;
    return raw & ~TMXMapInfo::kFlagMask;
}

Point TMXLayer::positionAt(const Point& tileCoord) const
{
    const float tw = m_tileSize.width, th = m_tileSize.height;
    const auto lw = static_cast<float>(m_width), lh = static_cast<float>(m_height);
    // Rows count down from the top while y grows upwards, hence the subtractions. With 10 by 10
    // tiles of 64 by 32, tile (0, 0) lies at (288, 288) and tile (1, 0) at (320, 272), half a tile
    // right and half a tile down.
    if (m_orientation == TMXOrientation::Isometric)
        return {tw / 2 * (lw + tileCoord.x - tileCoord.y - 1), th / 2 * (lh * 2 - tileCoord.x - tileCoord.y - 2)};
    return {tileCoord.x * tw, (lh - tileCoord.y - 1) * th};
}

// Picks the highest firstGid not above the gid, so the tilesets may be in any order: with first
// gids 1 and 65, gid 70 belongs to the second. The gid must come without flags, since a flag bit
// would lift it above every parsed firstGid.
const TMXLayer::TilesetRef* TMXLayer::tilesetFor(uint32_t gid) const
{
    const TilesetRef* best = nullptr;
    for (const TilesetRef& t : m_tilesets)
        if (t.info.firstGid <= gid && (!best || t.info.firstGid > best->info.firstGid))
            best = &t;
    return best;
}

TMXLayer::TileRange TMXLayer::tilesMeeting(const Rect& shown, const Size& quad) const
{
    const float tw = m_tileSize.width, th = m_tileSize.height;
    // Without positive tile sizes the divisions below have no meaning, so the whole layer is
    // returned. The negated form also catches NaN.
    if (!(tw > 0 && th > 0))
        return {0, m_width, 0, m_height};
    // The corners a visible tile's bottom-left may take, back in tile coordinates (the layout is
    // linear, so their bounds hold every tile between).
    const Rect corners{shown.minX() - quad.width, shown.minY() - quad.height, shown.size.width + quad.width,
                       shown.size.height + quad.height};
    const auto lw = static_cast<float>(m_width), lh = static_cast<float>(m_height);
    // Inverse of positionAt. In the isometric example of 10 by 10 tiles of 64 by 32, the point
    // (288, 288) gives across 0 and down 0, which is tile (0, 0) again.
    auto tileOf = [&](float px, float py) -> Point {
        if (m_orientation == TMXOrientation::Isometric) {
            const float across = 2 * px / tw - lw + 1;  // x - y
            const float down = 2 * lh - 2 - 2 * py / th;  // x + y
            return {(across + down) / 2, (down - across) / 2};
        }
        return {px / tw, lh - 1 - py / th};
    };
    // All four corners are needed: an upright rectangle in layer space becomes a slanted one in
    // isometric tile coordinates, so any corner may hold an extreme.
    const Point p[4] = {tileOf(corners.minX(), corners.minY()), tileOf(corners.maxX(), corners.minY()),
                        tileOf(corners.minX(), corners.maxY()), tileOf(corners.maxX(), corners.maxY())};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Point& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Clamps while still a float, because casting a value outside int's range is undefined. Bounds
    // 2.3 to 5.7 become [2, 6); an area wholly to one side of the layer clamps both ends to the
    // same value and gives an empty range.
    auto clampTo = [](float v, int n) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(n))); };
    return {clampTo(std::floor(minX), m_width), clampTo(std::floor(maxX) + 1, m_width), clampTo(std::floor(minY), m_height),
            clampTo(std::floor(maxY) + 1, m_height)};
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& world)
{
    Director& director = Director::instance();
    const float toPoints = 1.0f / director.getContentScaleFactor();
    // Tiles wholly off the screen are not submitted: a zoomed-in cafe shows a small part of its
    // floor. The screen is taken into layer space once; a flat transform shows nothing at all.
    if (world.a * world.d - world.b * world.c == 0)
        return;
    const Rect shown = world.inverse().apply(Rect{director.getVisibleOrigin(), director.getVisibleSize()});
    Size largest;
    for (const TilesetRef& t : m_tilesets) {
        // A tileset's tiles may be larger than the map's grid. Searching by the largest keeps a
        // tall tile whose base lies below the screen but whose top reaches into it.
        largest.width = std::max(largest.width, static_cast<float>(t.info.tileWidth) * toPoints);
        largest.height = std::max(largest.height, static_cast<float>(t.info.tileHeight) * toPoints);
    }
    const TileRange range = tilesMeeting(shown, largest);
    for (int y = range.y0; y < range.y1; ++y) {
        for (int x = range.x0; x < range.x1; ++x) {
            uint32_t flags = 0;
            const Point tile{static_cast<float>(x), static_cast<float>(y)};
            const uint32_t gid = tileGIDAt(tile, &flags);
            if (gid == 0)
                continue;
            const TilesetRef* ts = tilesetFor(gid);
            if (!ts)
                continue;
            const Point at = positionAt(tile);
            const Size size{static_cast<float>(ts->info.tileWidth) * toPoints, static_cast<float>(ts->info.tileHeight) * toPoints};
            // A quad that only touches the screen's edge shows no pixel.
            if (!(at.x < shown.maxX() && shown.minX() < at.x + size.width && at.y < shown.maxY() &&
                  shown.minY() < at.y + size.height))
                continue;
            // The tile's offset is in layer space, so it is combined with the world transform
            // instead of being added to its translation.
            DrawCommand cmd = drawCommand(DrawCommand::Kind::Quad, world.concat(AffineTransform{1, 0, 0, 1, at.x, at.y}));
            // Fails for a gid past the end of its tileset's image, which tilesetFor does not
            // check. The rectangle is in image pixels, while the quad's size is in points.
            if (!ts->info.rectForGid(gid, cmd.textureRect))
                continue;
            cmd.size = size;
            cmd.texture = ts->texture;
            cmd.flipX = (flags & TMXMapInfo::kFlippedHorizontally) != 0;
            cmd.flipY = (flags & TMXMapInfo::kFlippedVertically) != 0;
            cmd.shader = m_shader;
            renderer.submit(cmd);
        }
    }
}

void TMXLayer::describe(std::string& out) const
{
    out += "layer=\"" + m_name + "\"";
}

} // namespace engine
