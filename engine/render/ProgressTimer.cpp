/*
 * Draws part of a retained sprite's picture in place of the sprite itself. The setters clamp what
 * they store, so visibleBarRect can turn percentage, midpoint and rate into a rectangle that stays
 * inside the content size. On each call draw copies the sprite's texture, flips, colour, blend and
 * shader into one command, then either hands over the whole picture for the radial type or cuts
 * the texture to the bar's rectangle.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// The product is formed in int, so it cannot overflow; 200 with 128 gives 25600 / 255 = 100, and
// 255 leaves the other value unchanged.
uint8_t modulate(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }
} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        timer->release();
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::ProgressTimer()
{
    m_anchorPoint = {0.5f, 0.5f};
}

ProgressTimer::~ProgressTimer()
{
    if (m_sprite)
        m_sprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!sprite)
        return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (!sprite || sprite == m_sprite)
        return;
    // Retained before the old one is released. The size is taken once, below: a sprite resized
    // later does not resize the timer.
    sprite->retain();
    if (m_sprite)
        m_sprite->release();
    m_sprite = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage)
{
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Point& midpoint)
{
    m_midpoint = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(const Point& rate)
{
    m_barChangeRate = {clamp01(rate.x), clamp01(rate.y)};
}

Rect ProgressTimer::visibleBarRect() const
{
    if (m_percentage <= 0)
        return {};
    const float alpha = m_percentage / 100.0f;
    const Size size = m_contentSize;
    auto span = [&](float mid, float rate, float length, float& from, float& to) {
        if (m_reverse && rate > 0)
            mid = 1 - mid;
        // At rate 0.5 and 50 % this is 1 - 0.5 + 0.25 = 0.75. A length of 200 with midpoint 0.5
        // then runs from 25 to 175.
        const float shown = 1 - rate + rate * alpha;
        from = (mid - shown * mid) * length;
        to = (mid + shown * (1 - mid)) * length;
    };
    float x0, x1, y0, y1;
    span(m_midpoint.x, m_barChangeRate.x, size.width, x0, x1);
    span(m_midpoint.y, m_barChangeRate.y, size.height, y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!m_sprite || m_percentage <= 0)
        return;
    const Size size = m_contentSize;
    // The texture fractions below divide by both sides, so an empty size must stop here.
    if (size.width <= 0 || size.height <= 0)
        return;
    const float s = Director::instance().getContentScaleFactor();
    const Rect& full = m_sprite->getTextureRect();
    const Rect fullPx{full.origin.x * s, full.origin.y * s, full.size.width * s, full.size.height * s};

    DrawCommand cmd = drawCommand(DrawCommand::Kind::Quad, world);
    cmd.texture = m_sprite->getTexture();
    cmd.textureRotated = m_sprite->isTextureRectRotated();
    cmd.flipX = m_sprite->isFlipX();
    cmd.flipY = m_sprite->isFlipY();
    // As the sprite is not a child, the timer's displayed colour does not reach it by cascading
    // and has to be multiplied in here.
    const Color3B& a = m_displayedColor;
    const Color3B& b = m_sprite->getColor();
    cmd.color = {modulate(a.r, b.r), modulate(a.g, b.g), modulate(a.b, b.b)};
    cmd.opacity = modulate(m_displayedOpacity, m_sprite->getOpacity());
    cmd.blend = m_sprite->getBlendFunc();
    cmd.shader = m_sprite->getShaderProgram();

    if (m_type == Type::Radial) {
        cmd.kind = DrawCommand::Kind::Custom;
        cmd.transform = world;
        cmd.size = size;
        cmd.textureRect = fullPx;
        renderer.submit(cmd);
        return;
    }

    const Rect shown = visibleBarRect();
    cmd.kind = DrawCommand::Kind::Quad;
    cmd.transform = world.concat(AffineTransform{1, 0, 0, 1, shown.origin.x, shown.origin.y});
    cmd.size = shown.size;
    // Fractions of the sprite; texture rows run from the top, node space from the bottom.
    const float fx0 = shown.minX() / size.width, fx1 = shown.maxX() / size.width;
    // With the bottom quarter shown, minY at 0 and maxY at 0.25 of the height give rows 0.75 to 1.
    const float fy0 = 1 - shown.maxY() / size.height, fy1 = 1 - shown.minY() / size.height;
    if (!cmd.textureRotated) {
        cmd.textureRect = {fullPx.origin.x + fx0 * fullPx.size.width, fullPx.origin.y + fy0 * fullPx.size.height,
                           (fx1 - fx0) * fullPx.size.width, (fy1 - fy0) * fullPx.size.height};
    } else {
        // Stored a quarter turn clockwise, the image point (u, v) from its top left lies at
        // (h - v, u) in the texture; the size stays as shown, like the sprite's own rectangle.
        const float w = fullPx.size.width, h = fullPx.size.height;
        // The shown columns run down the texture here and the shown rows across it, which is why
        // fx0 moves y and 1 - fy1 moves x.
        cmd.textureRect = {fullPx.origin.x + (1 - fy1) * h, fullPx.origin.y + fx0 * w, (fx1 - fx0) * w, (fy1 - fy0) * h};
    }
    renderer.submit(cmd);
}

void ProgressTimer::describe(std::string& out) const
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s percent=%.2f", m_type == Type::Bar ? "bar" : "radial", static_cast<double>(m_percentage));
    out += buf;
}

} // namespace engine
