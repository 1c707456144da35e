#pragma once
// A piece of a texture: the rectangle it takes there, whether it is stored turned a quarter
// turn, and, for trimmed images, where the piece sits inside the untrimmed original.
// Every value is kept both in points and in texture pixels (points × content scale).
// The rectangle's size is the piece as shown; a rotated piece lies turned a quarter turn
// clockwise in the texture, taking the size swapped from the rectangle's origin.
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // The rectangle is in points; the original size is the rectangle's size.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset, const Size& originalSize);
    // The texture comes from the texture cache; null when the image does not load.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* createInPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                       const Point& offsetInPixels, const Size& originalSizeInPixels);

    SpriteFrame() = default;
    ~SpriteFrame() override;

    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset, const Size& originalSize);
    virtual bool initInPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                              const Point& offsetInPixels, const Size& originalSizeInPixels);
    // A fresh frame with the same texture and geometry (the name is not copied).
    virtual SpriteFrame* clone() const;

    Texture2D* getTexture() const { return m_texture; }
    virtual void setTexture(Texture2D* texture);
    const Rect& getRect() const { return m_rect; }
    const Rect& getRectInPixels() const { return m_rectInPixels; }
    void setRect(const Rect& rect);
    void setRectInPixels(const Rect& rectInPixels);
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    const Point& getOffset() const { return m_offset; }
    const Point& getOffsetInPixels() const { return m_offsetInPixels; }
    void setOffset(const Point& offset);
    void setOffsetInPixels(const Point& offsetInPixels);
    const Size& getOriginalSize() const { return m_originalSize; }
    const Size& getOriginalSizeInPixels() const { return m_originalSizeInPixels; }
    void setOriginalSize(const Size& size);
    void setOriginalSizeInPixels(const Size& sizeInPixels);

    // The name the frame cache first knew it by; empty for a frame never cached.
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // Same texture and the same piece of it.
    bool showsSameAs(const SpriteFrame& other) const;

private:
    Texture2D* m_texture = nullptr;  // retained
    Rect m_rect, m_rectInPixels;
    bool m_rotated = false;
    Point m_offset, m_offsetInPixels;
    Size m_originalSize, m_originalSizeInPixels;
    std::string m_name;
};

} // namespace engine
