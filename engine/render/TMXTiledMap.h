#pragma once
// A tile map read from a TMX file: its layers are children in file order (z and tag = index).
// The tileset images are found beside the map file; a map whose file, content or any tileset
// image does not load is not created.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/TMXLayer.h"
#include "engine/render/TMXMapInfo.h"

namespace engine {

class TMXTiledMap : public Node {
public:
    static TMXTiledMap* create(const std::string& tmxFile);

    bool initWithFile(const std::string& tmxFile);

    // In tiles.
    Size getMapSize() const { return {static_cast<float>(m_info.width), static_cast<float>(m_info.height)}; }
    // In points.
    Size getTileSize() const;
    TMXOrientation getMapOrientation() const { return m_info.orientation; }
    const TMXMapInfo& getMapInfo() const { return m_info; }
    // Null when no layer has the name.
    TMXLayer* layerNamed(const std::string& name) const;

    std::string_view kindName() const override { return "TMXTiledMap"; }
    void describe(std::string& out) const override;

private:
    std::string m_file;
    TMXMapInfo m_info;
};

} // namespace engine
