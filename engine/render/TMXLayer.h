#pragma once
// One tile layer of a tile map. It draws one quad per non-empty tile, row by row from the top,
// each with its tileset's texture and the tile's rectangle there; the horizontal and vertical
// flip flags of a gid become the quad's flips (the diagonal flag is not drawn).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TMXMapInfo.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TMXLayer : public Node {
public:
    // Tilesets and their textures in the same order; the map keeps both alive while the layer
    // is its child.
    static TMXLayer* create(const TMXLayerInfo& info, const TMXMapInfo& map, const std::vector<Texture2D*>& textures);

    ~TMXLayer() override;
    bool initWithInfo(const TMXLayerInfo& info, const TMXMapInfo& map, const std::vector<Texture2D*>& textures);

    const std::string& getLayerName() const { return m_name; }
    // In tiles.
    Size getLayerSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    // The map's tile size in points.
    const Size& getMapTileSize() const { return m_tileSize; }
    TMXOrientation getOrientation() const { return m_orientation; }

    // The gid at a tile without its flip flags; 0 for an empty tile or one outside the layer.
    uint32_t tileGIDAt(const Point& tileCoord, uint32_t* flags = nullptr) const;
    // The bottom-left corner of a tile's quad in layer space. Isometric:
    // (tw/2 × (Lw + x − y − 1), th/2 × (2 Lh − x − y − 2)); orthogonal: (x tw, (Lh − y − 1) th).
    Point positionAt(const Point& tileCoord) const;

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string_view kindName() const override { return "TMXLayer"; }
    void describe(std::string& out) const override;

private:
    struct TilesetRef {
        TMXTilesetInfo info;
        Texture2D* texture = nullptr;  // retained
    };
    const TilesetRef* tilesetFor(uint32_t gid) const;
    // The tiles whose quads (of up to `quad` points) may meet `shown`, a rectangle in layer
    // space: columns [x0, x1) and rows [y0, y1), within the layer.
    struct TileRange {
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    };
    TileRange tilesMeeting(const Rect& shown, const Size& quad) const;

    std::string m_name;
    int m_width = 0, m_height = 0;
    Size m_tileSize;
    TMXOrientation m_orientation = TMXOrientation::Orthogonal;
    std::vector<uint32_t> m_gids;
    std::vector<TilesetRef> m_tilesets;
    ShaderProgram* m_shader = nullptr;  // retained
};

} // namespace engine
