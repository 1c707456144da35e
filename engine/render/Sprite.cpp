/*
 * Shows a region of a texture, with a size and an offset that let a trimmed frame sit where its
 * full image would. The create functions with arguments run an init method through createWith, and
 * a successful init ends in initWithTexture or setDisplayFrame. Both store the region through
 * applyTextureRect, which recomputes the offset that quadCommand draws at. Regions and offsets are
 * kept in points and scaled to pixels when a command or frame is built. m_frameName is set by
 * frames and cleared when a region is set directly.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Director.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// The new sprite starts with one reference: a failed init releases it, and success hands it to the
// autorelease pool, so a caller that keeps the sprite must retain it.
template <class F>
Sprite* createWith(F&& init)
{
    auto* sprite = new Sprite();
    if (!init(*sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

template <class T>
void assignRetained(T*& slot, T* value)
{
    // Retaining first matters when value is already in slot and this is its last reference;
    // releasing first would free it. Either side may be null.
    if (value)
        value->retain();
    if (slot)
        slot->release();
    slot = value;
}
} // namespace

Sprite* Sprite::create() { return engine::create<Sprite>(); }
Sprite* Sprite::create(const std::string& file) { return createWith([&](Sprite& s) { return s.initWithFile(file); }); }
Sprite* Sprite::create(const std::string& file, const Rect& rect) { return createWith([&](Sprite& s) { return s.initWithFile(file, rect); }); }
Sprite* Sprite::createWithTexture(Texture2D* texture) { return createWith([&](Sprite& s) { return s.initWithTexture(texture); }); }
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return createWith([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createWith([&](Sprite& s) { return s.initWithSpriteFrame(frame); }); }
Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWith([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

Sprite::Sprite()
{
    m_anchorPoint = {0.5f, 0.5f};
    setShaderProgram(ShaderCache::instance().programForKey(ShaderCache::kPositionTextureColor));
}

Sprite::~Sprite()
{
    if (m_texture)
        m_texture->release();
    if (m_shader)
        m_shader->release();
}

bool Sprite::init()
{
    // The three-argument form accepts a null texture; with the empty rectangle, draw submits
    // nothing.
    return initWithTexture(nullptr, {}, false);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture)
        return false;
    return initWithTexture(texture, Rect{{0, 0}, texture->getContentSize()}, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    setTexture(texture);
    applyTextureRect(rect, rotated, rect.size);
    m_frameName.clear();
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    return initWithTexture(TextureCache::instance().addImage(file));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    // Checked here because the three-argument form would succeed with a null texture.
    return texture && initWithTexture(texture, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture)
{
    assignRetained(m_texture, texture);
}

void Sprite::setShaderProgram(ShaderProgram* program)
{
    assignRetained(m_shader, program);
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    applyTextureRect(rect, rotated, untrimmedSize);
    // Dropping the name keeps describe from reporting a frame that may no longer match the region.
    m_frameName.clear();
}

void Sprite::applyTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    m_rect = rect;
    m_rectRotated = rotated;
    // The untrimmed size becomes the content size; it and m_rect must both be set before the
    // offset is worked out from their difference.
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

void Sprite::updateOffsetPosition()
{
    const Point offset{m_flipX ? -m_unflippedOffset.x : m_unflippedOffset.x, m_flipY ? -m_unflippedOffset.y : m_unflippedOffset.y};
    // Half the trimmed margin plus the frame's offset. Content 100 wide, region 60 and offset 10
    // give 10 + 20 = 30; flipped on x, -10 + 20 = 10, which was the margin on the right.
    m_offsetPosition = {offset.x + (m_contentSize.width - m_rect.size.width) / 2,
                        offset.y + (m_contentSize.height - m_rect.size.height) / 2};
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    // Stored first, since applyTextureRect reads it when it updates the offset.
    m_unflippedOffset = frame->getOffset();
    if (frame->getTexture() != m_texture)
        setTexture(frame->getTexture());
    applyTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    m_frameName = frame->getName();
}

bool Sprite::setDisplayFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(name);
    if (!frame)
        return false;
    setDisplayFrame(frame);
    // The name asked for wins over the frame's own, should they differ.
    m_frameName = name;
    return true;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame)
        return false;
    // Compares what is shown, not names: two frames with the same texture, region, rotation and
    // offset both count as displayed.
    return frame->getTexture() == m_texture && frame->getRect() == m_rect && frame->isRotated() == m_rectRotated &&
           frame->getOffset() == m_unflippedOffset;
}

SpriteFrame* Sprite::displayFrame() const
{
    const float s = Director::instance().getContentScaleFactor();
    auto* frame = new SpriteFrame();
    frame->setTexture(m_texture);
    // The frame's setters take pixels, so points are scaled; a width of 50 at scale 2 becomes 100.
    frame->setRectInPixels({m_rect.origin.x * s, m_rect.origin.y * s, m_rect.size.width * s, m_rect.size.height * s});
    frame->setRotated(m_rectRotated);
    // Taken before flipping, so that a flipped sprite showing this frame again does not mirror the
    // offset twice.
    frame->setOffsetInPixels(m_unflippedOffset * s);
    frame->setOriginalSizeInPixels({m_contentSize.width * s, m_contentSize.height * s});
    frame->setName(m_frameName);
    frame->autorelease();
    return frame;
}

void Sprite::setFlipX(bool flip)
{
    m_flipX = flip;
    // A region trimmed unevenly has to move to the other side of the content when flipped.
    updateOffsetPosition();
}

void Sprite::setFlipY(bool flip)
{
    m_flipY = flip;
    updateOffsetPosition();
}

DrawCommand Sprite::quadCommand(const AffineTransform& world) const
{
    const float s = Director::instance().getContentScaleFactor();
    DrawCommand cmd = drawCommand(DrawCommand::Kind::Quad, world.concat(AffineTransform{1, 0, 0, 1, m_offsetPosition.x, m_offsetPosition.y}));
    cmd.size = m_rect.size;
    cmd.texture = m_texture;
    cmd.textureRect = {m_rect.origin.x * s, m_rect.origin.y * s, m_rect.size.width * s, m_rect.size.height * s};
    cmd.textureRotated = m_rectRotated;
    cmd.flipX = m_flipX;
    cmd.flipY = m_flipY;
    cmd.blend = m_blend;
    cmd.shader = m_shader;
    return cmd;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world)
{
    if (m_rect.size.width <= 0 || m_rect.size.height <= 0)
        return;
    renderer.submit(quadCommand(world));
}

// Whether a space goes before a part depends on out being empty, so callers pass a fresh string,
// as dumpNode does. A flipped red sprite may read: frame="hero" flipX color=(255,0,0).
void Sprite::describe(std::string& out) const
{
    if (!m_frameName.empty())
        out += "frame=\"" + m_frameName + "\"";
    else if (m_texture)
        out += "texture=\"" + m_texture->getFileName() + "\"";
    // Only what differs from a plain sprite, so that most lines stay as they were.
    const auto add = [&out](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    if (m_flipX)
        add("flipX");
    if (m_flipY)
        add("flipY");
    const Color3B& c = getColor();
    if (c.r != 255 || c.g != 255 || c.b != 255)
        add("color=(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")");
}

} // namespace engine
