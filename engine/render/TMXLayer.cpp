#include "engine/render/TMXLayer.h"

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
    if (m_shader)
        m_shader->release();
}

bool TMXLayer::initWithInfo(const TMXLayerInfo& info, const TMXMapInfo& map, const std::vector<Texture2D*>& textures)
{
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
    if (flags)
        *flags = 0;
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
    if (m_orientation == TMXOrientation::Isometric)
        return {tw / 2 * (lw + tileCoord.x - tileCoord.y - 1), th / 2 * (lh * 2 - tileCoord.x - tileCoord.y - 2)};
    return {tileCoord.x * tw, (lh - tileCoord.y - 1) * th};
}

const TMXLayer::TilesetRef* TMXLayer::tilesetFor(uint32_t gid) const
{
    const TilesetRef* best = nullptr;
    for (const TilesetRef& t : m_tilesets)
        if (t.info.firstGid <= gid && (!best || t.info.firstGid > best->info.firstGid))
            best = &t;
    return best;
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& world)
{
    const float toPoints = 1.0f / Director::instance().getContentScaleFactor();
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            uint32_t flags = 0;
            const Point tile{static_cast<float>(x), static_cast<float>(y)};
            const uint32_t gid = tileGIDAt(tile, &flags);
            if (gid == 0)
                continue;
            const TilesetRef* ts = tilesetFor(gid);
            const Point at = positionAt(tile);
            DrawCommand cmd = drawCommand(DrawCommand::Kind::Quad, world.concat(AffineTransform{1, 0, 0, 1, at.x, at.y}));
            if (!ts || !ts->info.rectForGid(gid, cmd.textureRect))
                continue;
            cmd.size = {static_cast<float>(ts->info.tileWidth) * toPoints, static_cast<float>(ts->info.tileHeight) * toPoints};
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
