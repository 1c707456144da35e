#pragma once
// Textures by the full path of their image, so every name that reaches the same file shares one
// texture. The cache holds one reference; a texture with no other holder is "unused".
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // The texture of an image found through the search paths; null when the file is missing or
    // not a PNG. A name that gave a texture gives it again without looking at the files while the
    // search paths and the texture stay (sprites are built by the thousand at start-up).
    Texture2D* addImage(const std::string& fileName);
    // A texture of a size in pixels with no file under a key of the caller's choosing (render
    // targets, tests). An existing key gives the texture already there.
    Texture2D* addTexture(const std::string& key, int pixelsWide, int pixelsHigh);
    // Looks the name up as a file through the search paths, then as a key as given.
    Texture2D* textureForKey(const std::string& fileNameOrKey) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& fileNameOrKey);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t count() const { return m_textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& fileNameOrKey) const;
    void forgetNames() { m_byName.clear(); }

    std::map<std::string, RefPtr<Texture2D>> m_textures;
    // Names given to addImage and the texture each found, for the search paths of m_namesEpoch.
    std::unordered_map<std::string, Texture2D*> m_byName;
    uint64_t m_namesEpoch = 0;
};

} // namespace engine
