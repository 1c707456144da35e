/*
 * Keeps one shared texture for each image file or caller's key. A name is resolved through the
 * search paths to a normalised full path, which is the key in m_textures. In front of that,
 * m_byName remembers the names that already gave a texture, as plain pointers that hold no
 * reference, so it is emptied before a texture is dropped from m_textures.
 */
#include "engine/render/TextureCache.h"

#include <filesystem>
#include <string_view>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

TextureCache& TextureCache::instance()
{
    static TextureCache* cache = new TextureCache();  // lives to the end of the process
    return *cache;
}

namespace {
// Nearly every path has no empty, "." or ".." part, which leaves it as it is, and the check is
// far cheaper than the lexical normalisation.
bool alreadyNormal(std::string_view path)
{
    // The loop below accepts empty parts, since the leading slash of "/data/a.png" gives one, so a
    // doubled slash has to be caught here.
    if (path.find("//") != std::string_view::npos)
        return false;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// "a/./b.png" and "a/c/../b.png" are one file and so one texture.
std::string normalised(std::string full)
{
    if (full.empty() || alreadyNormal(full))
        return full;
    return std::filesystem::path(full).lexically_normal().string();
}

std::string fullPathOf(const std::string& fileName)
{
    return normalised(FileUtils::instance().fullPathForFilename(fileName));
}
} // namespace

// Falls back to the name itself when no file is found, which is how a key given to addTexture is
// reached.
std::string TextureCache::keyFor(const std::string& fileNameOrKey) const
{
    std::string full = fullPathOf(fileNameOrKey);
    return full.empty() ? fileNameOrKey : full;
}

Texture2D* TextureCache::addImage(const std::string& fileName)
{
    const uint64_t epoch = FileUtils::instance().searchPathsEpoch();
    // After a change of search paths a name may reach another file, so the names go; the textures
    // stay, being keyed by full path. Failed names are not remembered and are looked up again on
    // each call.
    if (epoch != m_namesEpoch) {
        forgetNames();
        m_namesEpoch = epoch;
    } else if (auto named = m_byName.find(fileName); named != m_byName.end()) {
        return named->second;
    }
    // Found and opened in one look-up: a stat first cost as much as the open again.
    const FileUtils::OpenedFile file = FileUtils::instance().openForReading(fileName);
    const std::string full = normalised(file.path());
    if (full.empty()) {
        logf("TextureCache: image not found: %s", fileName.c_str());
        return nullptr;
    }
    if (auto it = m_textures.find(full); it != m_textures.end()) {
        m_byName.emplace(fileName, it->second.get());
        return it->second.get();
    }
    Texture2D* texture = file.fd() >= 0 ? Texture2D::createWithFile(full, file.fd()) : nullptr;
    if (!texture) {
        logf("TextureCache: not a PNG image: %s", full.c_str());
        return nullptr;
    }
    texture->setFileName(fileName);
    m_textures.emplace(full, texture);
    m_byName.emplace(fileName, texture);
    return texture;
}

Texture2D* TextureCache::addTexture(const std::string& key, int pixelsWide, int pixelsHigh)
{
    if (auto it = m_textures.find(key); it != m_textures.end())
        return it->second.get();
    Texture2D* texture = Texture2D::createWithSize(pixelsWide, pixelsHigh);
    if (!texture)
        return nullptr;
    texture->setFileName(key);
    m_textures.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& fileNameOrKey) const
{
    auto it = m_textures.find(keyFor(fileNameOrKey));
    // A name can resolve to a file that is not cached and still be a key from addTexture.
    if (it == m_textures.end())
        it = m_textures.find(fileNameOrKey);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            // Several names may point at this texture, so all are dropped; one left behind could
            // make addImage return a freed texture.
            forgetNames();
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& fileNameOrKey)
{
    forgetNames();
    if (m_textures.erase(keyFor(fileNameOrKey)) == 0)
        m_textures.erase(fileNameOrKey);
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->referenceCount() == 1) {
            forgetNames();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures()
{
    forgetNames();
    m_textures.clear();
}

} // namespace engine
