#pragma once
// Shows part of a sprite by a percentage (0 to 100, clamped).
//
// Bar: on each axis the shown fraction is 1 − rate + rate × percentage / 100 (the bar change rate
// is 0 for an axis that stays whole, 1 for one that grows); the shown part starts at the midpoint
// and grows toward both ends in proportion (midpoint 0 grows from the left or bottom, 1 from the
// right or top). Reverse direction mirrors the midpoint. The draw command is a quad of the shown
// rectangle with the matching part of the sprite's texture rectangle.
//
// Radial: a sector swept clockwise from twelve o'clock around the midpoint (counter-clockwise
// when reversed). The draw command is a Custom command over the whole sprite; the renderer reads
// the sweep from the node.
//
// Nothing is drawn at 0 %. The sprite is held, not a child; its colour and opacity are modulated
// by the timer's.
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);

    ProgressTimer();
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite);
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    // The shown part of a bar in node space; empty at 0 %.
    Rect visibleBarRect() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string_view kindName() const override { return "ProgressTimer"; }
    void describe(std::string& out) const override;

private:
    Sprite* m_sprite = nullptr;  // retained
    Type m_type = Type::Radial;
    float m_percentage = 0;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1, 1};
    bool m_reverse = false;
};

} // namespace engine
