#pragma once
// A textured quad: a rectangle of a texture (or of a sprite frame) with flip, colour, opacity,
// blend function and shader program. Its anchor is its centre unless set otherwise. A trimmed
// frame keeps the untrimmed size as the content size and places the quad inside it by the
// frame's offset.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    // A sprite with no texture and an empty rectangle; it draws nothing until it gets one.
    static Sprite* create();
    // The whole image, through the texture cache; null when the image does not load.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Through the sprite-frame cache; null for an unknown name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    Texture2D* getTexture() const { return m_texture; }
    // Changes the texture only; the rectangle stays.
    virtual void setTexture(Texture2D* texture);

    // The rectangle in points (origin in the texture, size as shown); the content size becomes
    // the untrimmed size. Setting it directly forgets the frame name.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    // Where the quad starts in node space (the trimmed piece inside the untrimmed size).
    const Point& getOffsetPosition() const { return m_offsetPosition; }

    // Shows the frame: its texture, rectangle, rotation, offset and untrimmed size.
    virtual void setDisplayFrame(SpriteFrame* frame);
    // Shows the frame cached under the name; false (nothing changes) for an unknown name.
    bool setDisplayFrameName(const std::string& name);
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A new frame of what the sprite shows now, named as the frame shown, so showing it again
    // restores the name too.
    SpriteFrame* displayFrame() const;
    // The cache name of the frame shown; empty when the sprite shows no named frame.
    const std::string& getDisplayFrameName() const { return m_frameName; }

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    // Sprites start with the built-in position-texture-colour program.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return m_shader; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string_view kindName() const override { return "Sprite"; }
    void describe(std::string& out) const override;

protected:
    // The quad with every piece of the sprite's state, as draw submits it.
    DrawCommand quadCommand(const AffineTransform& world) const;
    void applyTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    void updateOffsetPosition();

    Texture2D* m_texture = nullptr;  // retained
    Rect m_rect;
    bool m_rectRotated = false;
    Point m_unflippedOffset;  // the frame's offset, in points
    Point m_offsetPosition;
    bool m_flipX = false, m_flipY = false;
    BlendFunc m_blend;
    ShaderProgram* m_shader = nullptr;  // retained
    std::string m_frameName;
};

} // namespace engine
