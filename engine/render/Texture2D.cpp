/*
 * Keeps a texture's pixel size and, for one made from a file, its path; opening a file here reads
 * just the image size. The factories share one helper that returns an autoreleased object or null.
 * Whether a path is set decides later if the size may change.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Director.h"
#include "engine/render/PngFile.h"

namespace engine {

namespace {
template <class F>
Texture2D* createWith(F&& init)
{
    auto* texture = new Texture2D();
    if (!init(*texture)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}
} // namespace

Texture2D* Texture2D::createWithFile(const std::string& fullPath)
{
    return createWith([&](Texture2D& t) { return t.initWithFile(fullPath); });
}

Texture2D* Texture2D::createWithSize(int pixelsWide, int pixelsHigh)
{
    return createWith([&](Texture2D& t) { return t.initWithSize(pixelsWide, pixelsHigh); });
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath, int fd)
{
    return createWith([&](Texture2D& t) { return t.initWithFile(fullPath, fd); });
}

bool Texture2D::initWithFile(const std::string& fullPath) { return initFromHeader(fullPath, png::readSize(fullPath)); }

// The size is read through the given descriptor; the path is only recorded.
bool Texture2D::initWithFile(const std::string& fullPath, int fd) { return initFromHeader(fullPath, png::readSize(fd)); }

bool Texture2D::initFromHeader(const std::string& fullPath, std::optional<png::PixelSize> size)
{
    if (!size)
        return false;
    m_pixelsWide = size->width;
    m_pixelsHigh = size->height;
    // A path marks the texture as backed by a file, which makes resize refuse it.
    m_path = fullPath;
    m_fileName = fullPath;
    return true;
}

bool Texture2D::initWithSize(int pixelsWide, int pixelsHigh)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0)
        return false;
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    return true;
}

bool Texture2D::resize(int pixelsWide, int pixelsHigh)
{
    // A refused call leaves the old size in place.
    if (!m_path.empty() || pixelsWide <= 0 || pixelsHigh <= 0)
        return false;
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    return true;
}

Size Texture2D::getContentSize() const
{
    // Worked out on each call, so it follows the current scale: 512 pixels at scale 2 are 256
    // points.
    const float scale = Director::instance().getContentScaleFactor();
    return {static_cast<float>(m_pixelsWide) / scale, static_cast<float>(m_pixelsHigh) / scale};
}

} // namespace engine
