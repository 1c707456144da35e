/*
 * Builds frames whose paired setters store the given unit as it stands and derive the other from
 * the Director's content scale. The static creators end in createWith, which runs one of the two
 * init methods. The scale is read at each call, so a later change of it leaves the stored pairs as
 * they are.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
float contentScale() { return Director::instance().getContentScaleFactor(); }
Rect scaled(const Rect& r, float s) { return {r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s}; }
Point scaled(const Point& p, float s) { return {p.x * s, p.y * s}; }
Size scaled(const Size& z, float s) { return {z.width * s, z.height * s}; }

// The new frame's first reference is given up at once when init fails, else left to autorelease,
// so a caller retains what it means to keep.
template <class F>
SpriteFrame* createWith(F&& init)
{
    auto* frame = new SpriteFrame();
    if (!init(*frame)) {
        frame->release();
        return nullptr;
    }
    frame->autorelease();
    return frame;
}
} // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    // No offset and the rectangle's own size as the original describe an untrimmed piece.
    return create(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset, const Size& originalSize)
{
    return createWith([&](SpriteFrame& f) { return f.initWithTexture(texture, rect, rotated, offset, originalSize); });
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect)
{
    return create(TextureCache::instance().addImage(textureFile), rect);
}

SpriteFrame* SpriteFrame::createInPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                         const Point& offsetInPixels, const Size& originalSizeInPixels)
{
    return createWith([&](SpriteFrame& f) {
        return f.initInPixels(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    });
}

SpriteFrame::~SpriteFrame()
{
    if (m_texture)
        m_texture->release();
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset, const Size& originalSize)
{
    // Checked before any field is written, so a refused init leaves the frame as it was.
    if (!texture)
        return false;
    setTexture(texture);
    setRect(rect);
    m_rotated = rotated;
    setOffset(offset);
    setOriginalSize(originalSize);
    return true;
}

bool SpriteFrame::initInPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                               const Point& offsetInPixels, const Size& originalSizeInPixels)
{
    if (!texture)
        return false;
    setTexture(texture);
    setRectInPixels(rectInPixels);
    m_rotated = rotated;
    setOffsetInPixels(offsetInPixels);
    setOriginalSizeInPixels(originalSizeInPixels);
    return true;
}

// Copies from the pixel values, so the points are worked out afresh at the present scale. A frame
// without a texture gives null.
SpriteFrame* SpriteFrame::clone() const
{
    return createInPixels(m_texture, m_rectInPixels, m_rotated, m_offsetInPixels, m_originalSizeInPixels);
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    // Retain comes before release, so setting the same texture again cannot free it. Null just
    // lets go of the old one.
    if (texture)
        texture->retain();
    if (m_texture)
        m_texture->release();
    m_texture = texture;
}

// At a scale of 2, a rectangle at (10, 20) of 30 by 40 points becomes (20, 40) and 60 by 80
// pixels.
void SpriteFrame::setRect(const Rect& rect)
{
    m_rect = rect;
    m_rectInPixels = scaled(rect, contentScale());
}

void SpriteFrame::setRectInPixels(const Rect& rectInPixels)
{
    m_rectInPixels = rectInPixels;
    // The scale must not be zero here or in the other setters that take pixels.
    m_rect = scaled(rectInPixels, 1.0f / contentScale());
}

void SpriteFrame::setOffset(const Point& offset)
{
    m_offset = offset;
    m_offsetInPixels = scaled(offset, contentScale());
}

void SpriteFrame::setOffsetInPixels(const Point& offsetInPixels)
{
    m_offsetInPixels = offsetInPixels;
    m_offset = scaled(offsetInPixels, 1.0f / contentScale());
}

void SpriteFrame::setOriginalSize(const Size& size)
{
    m_originalSize = size;
    m_originalSizeInPixels = scaled(size, contentScale());
}

void SpriteFrame::setOriginalSizeInPixels(const Size& sizeInPixels)
{
    m_originalSizeInPixels = sizeInPixels;
    m_originalSize = scaled(sizeInPixels, 1.0f / contentScale());
}

// The original size and the name are not compared, so frames that differ only in those count as
// the same.
bool SpriteFrame::showsSameAs(const SpriteFrame& other) const
{
    return m_texture == other.m_texture && m_rectInPixels == other.m_rectInPixels && m_rotated == other.m_rotated &&
           m_offsetInPixels == other.m_offsetInPixels;
}

} // namespace engine
