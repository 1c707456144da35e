/*
 * Builds a map node from a TMX file: read, parse, load each tileset's image, then create one child
 * layer per parsed layer. A failure at any step is passed up as false, and the factory then
 * releases the partly built node and returns null. Textures are gathered in tileset order, because
 * the layers pair the two by index.
 */
#include "engine/render/TMXTiledMap.h"

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile)
{
    auto* map = new TMXTiledMap();
    if (!map->initWithFile(tmxFile)) {
        map->release();
        return nullptr;
    }
    map->autorelease();
    return map;
}

bool TMXTiledMap::initWithFile(const std::string& tmxFile)
{
    FileUtils& files = FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(tmxFile);
    const std::vector<uint8_t> data = files.getFileData(tmxFile);
    // An empty file is reported the same way as a missing one.
    if (fullPath.empty() || data.empty()) {
        logf("TMXTiledMap: map file not found: %s", tmxFile.c_str());
        return false;
    }
    std::string error;
    auto info = TMXMapInfo::parse({reinterpret_cast<const char*>(data.data()), data.size()}, &error);
    if (!info) {
        logf("TMXTiledMap: %s: %s", tmxFile.c_str(), error.c_str());
        return false;
    }
    // Borrowed pointers: this list retains nothing, and each layer takes its own references when
    // it is initialised.
    std::vector<Texture2D*> textures;
    for (TMXTilesetInfo& ts : info->tilesets) {
        Texture2D* texture = TextureCache::instance().addImage(files.fullPathFromRelativeFile(ts.imageSource, fullPath));
        if (!texture) {
            logf("TMXTiledMap: %s: tileset image does not load: %s", tmxFile.c_str(), ts.imageSource.c_str());
            return false;
        }
        // The file's image size wins; without one the image's own.
        if (ts.imageWidth <= 0 || ts.imageHeight <= 0) {
            // Both sides are replaced even if only one was missing. rectForGid needs them to count
            // columns and rows, so this must happen before the layers copy the tilesets.
            ts.imageWidth = texture->getPixelsWide();
            ts.imageHeight = texture->getPixelsHigh();
        }
        textures.push_back(texture);
    }
    m_file = tmxFile;
    // Moved in before the layers are made and before getTileSize is called, as both read m_info.
    // From here on info must not be used.
    m_info = std::move(*info);
    for (std::size_t i = 0; i < m_info.layers.size(); ++i) {
        TMXLayer* layer = TMXLayer::create(m_info.layers[i], m_info, textures);
        if (!layer)
            return false;
        addChild(layer, static_cast<int>(i), static_cast<int>(i));
    }
    const Size tile = getTileSize();
    setContentSize({static_cast<float>(m_info.width) * tile.width, static_cast<float>(m_info.height) * tile.height});
    return true;
}

Size TMXTiledMap::getTileSize() const
{
    const float toPoints = 1.0f / Director::instance().getContentScaleFactor();
    return {static_cast<float>(m_info.tileWidth) * toPoints, static_cast<float>(m_info.tileHeight) * toPoints};
}

TMXLayer* TMXTiledMap::layerNamed(const std::string& name) const
{
    // The first match in child order wins when names repeat; children that are not tile layers are
    // skipped.
    for (Node* child : m_children)
        if (auto* layer = dynamic_cast<TMXLayer*>(child); layer && layer->getLayerName() == name)
            return layer;
    return nullptr;
}

void TMXTiledMap::describe(std::string& out) const
{
    out += "map=\"" + m_file + "\"";
}

} // namespace engine
