/*
 * Interpolates node properties such as position, scale, rotation, opacity and colour as progress t
 * runs up to 1. init() stores the settings and hands the duration to initWithDuration();
 * startWithTarget() then reads the starting value from the node where one is needed, so it must
 * run before update(). update() works from that start and t instead of adding up small steps, so
 * uneven frames cause no error. clone() and reverse() build from the settings, not the captured
 * start, so the new action reads its own start when it runs.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {

// Float rounding can miss the end at t = 1: from 100000000 to 1 the difference rounds to
// -100000000 and the result is 0. Callers therefore pick the end value themselves once t reaches
// 1.
float lerp(float from, float to, float t) { return from + (to - from) * t; }

// The clamp comes before the cast, so 260 becomes 255 and -5 becomes 0 instead of wrapping. Halves
// round up here: 127.5 gives 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

uint8_t lerpByte(uint8_t from, uint8_t to, float t)
{
    // From t = 1 on the result is exactly `to`, so a t of 1.1 does not overshoot: 0 to 100 stays
    // at 100, not 110.
    return t >= 1 ? to : toByte(lerp(from, to, t));
}

} // namespace

// ---- DelayTime

DelayTime* DelayTime::create(float duration) { return engine::create<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(m_duration); }

// ---- MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Point& delta) { return engine::create<MoveBy>(duration, delta); }
bool MoveBy::init(float duration, const Point& delta)
{
    m_delta = delta;
    return initWithDuration(duration);
}
void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Both begin at the same point, so the first update sees no outside movement.
    m_start = m_previous = target ? target->getPosition() : Point{};
}
void MoveBy::update(float t)
{
    if (!m_target)
        return;
    // Whatever moved the node since the last step moves our path along with it.
    m_start += m_target->getPosition() - m_previous;
    // With start (0, 0) and delta (100, 0), t = 0.5 puts the node at (50, 0). If something else
    // then pushes it to (60, 0), the next update shifts the start to (10, 0) and t = 1 ends at
    // (110, 0). m_previous must be exactly what is set on the node, or our own step would count as
    // outside movement.
    m_previous = m_start + m_delta * t;
    m_target->setPosition(m_previous);
}
MoveBy* MoveBy::clone() const { return create(m_duration, m_delta); }
// Goes back by the same distance from wherever the node is when the reverse starts, not to a
// remembered point.
MoveBy* MoveBy::reverse() const { return create(m_duration, -m_delta); }

MoveTo* MoveTo::create(float duration, const Point& position) { return engine::create<MoveTo>(duration, position); }
bool MoveTo::init(float duration, const Point& position)
{
    m_end = position;
    return initWithDuration(duration);
}
void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getPosition() : Point{};
}
void MoveTo::update(float t)
{
    // Movement by others is overwritten here, since the path depends on nothing but the captured
    // start and the end.
    if (m_target)
        m_target->setPosition(t >= 1 ? m_end : m_start + (m_end - m_start) * t);
}
MoveTo* MoveTo::clone() const { return create(m_duration, m_end); }

// ---- JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, const Point& delta, float height, unsigned jumps)
{
    return engine::create<JumpBy>(duration, delta, height, jumps);
}
bool JumpBy::init(float duration, const Point& delta, float height, unsigned jumps)
{
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return initWithDuration(duration);
}
void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target ? target->getPosition() : Point{};
}
Point JumpBy::offsetAt(float t) const
{
    // Returns the exact delta, so rounding in the hop formula cannot leave the node slightly off
    // the line at the end.
    if (t >= 1)
        return m_delta;
    // Each hop is a parabola over its share of the time, peaking at `height`.
    float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // 4 * hop * (1 - hop) is 0 at both ends of a hop and 1 in the middle. With 2 jumps and height
    // 50, t = 0.25 gives hop 0.5 and lift 50, and t = 0.5 gives hop 0 and lift 0. With 0 jumps hop
    // stays 0 and the path is a straight line.
    float lift = m_height * 4 * hop * (1 - hop);
    return {m_delta.x * t, m_delta.y * t + lift};
}
void JumpBy::update(float t)
{
    if (!m_target)
        return;
    // Same drift handling as in MoveBy::update(): outside movement since the last step shifts the
    // whole path.
    m_start += m_target->getPosition() - m_previous;
    m_previous = m_start + offsetAt(t);
    m_target->setPosition(m_previous);
}
JumpBy* JumpBy::clone() const { return create(m_duration, m_delta, m_height, m_jumps); }
// The height keeps its sign, so the way back hops upwards too.
JumpBy* JumpBy::reverse() const { return create(m_duration, -m_delta, m_height, m_jumps); }

JumpTo* JumpTo::create(float duration, const Point& position, float height, unsigned jumps)
{
    return engine::create<JumpTo>(duration, position, height, jumps);
}
bool JumpTo::init(float duration, const Point& position, float height, unsigned jumps)
{
    m_end = position;
    // The empty delta is a placeholder; the real one depends on where the node stands and is set
    // in startWithTarget().
    return JumpBy::init(duration, Point{}, height, jumps);
}
void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Needs the m_start that the base call has just read, so the order matters. It is worked out
    // anew at each start, so one action can be started from different places.
    m_delta = m_end - m_start;
}
void JumpTo::update(float t)
{
    // Reuses the hop shape from JumpBy but not its drift correction, so the node lands on m_end
    // whatever moved it meanwhile.
    if (m_target)
        m_target->setPosition(t >= 1 ? m_end : m_start + offsetAt(t));
}
JumpTo* JumpTo::clone() const { return create(m_duration, m_end, m_height, m_jumps); }

// ---- BezierBy / BezierTo

BezierBy* BezierBy::create(float duration, const BezierConfig& config) { return engine::create<BezierBy>(duration, config); }
bool BezierBy::init(float duration, const BezierConfig& config)
{
    m_config = config;
    return initWithDuration(duration);
}
void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target ? target->getPosition() : Point{};
}
Point BezierBy::offsetAt(float t) const
{
    // The exact end point, free of rounding; a t above 1 does not run past the curve.
    if (t >= 1)
        return m_config.endPosition;
    // Cubic Bernstein form with the first point at the origin.
    float u = 1 - t;
    // At t = 0.5 the weights are 0.375, 0.375 and 0.125. The missing 0.125, u cubed, belongs to
    // the first point, which is the origin and adds nothing.
    float b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return m_config.controlPoint1 * b1 + m_config.controlPoint2 * b2 + m_config.endPosition * b3;
}
void BezierBy::update(float t)
{
    if (!m_target)
        return;
    m_start += m_target->getPosition() - m_previous;
    m_previous = m_start + offsetAt(t);
    m_target->setPosition(m_previous);
}
BezierBy* BezierBy::clone() const { return create(m_duration, m_config); }
BezierBy* BezierBy::reverse() const
{
    // The same curve walked from its end: points relative to the end, in the opposite order.
    const Point end = m_config.endPosition;
    // Control points (0, 100) and (100, 100) with end (100, 0) become (0, 100) and (-100, 100)
    // with end (-100, 0).
    return create(m_duration, BezierConfig{m_config.controlPoint2 - end, m_config.controlPoint1 - end, -end});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) { return engine::create<BezierTo>(duration, config); }
bool BezierTo::init(float duration, const BezierConfig& config)
{
    m_absolute = config;
    // The base holds the absolute points for now; startWithTarget() replaces them with relative
    // ones before offsetAt() is used.
    return BezierBy::init(duration, config);
}
void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    // Computed from m_absolute and not from m_config itself, so a second start does not subtract a
    // start point twice. The base call has to come first because it sets m_start.
    m_config = BezierConfig{m_absolute.controlPoint1 - m_start, m_absolute.controlPoint2 - m_start,
                            m_absolute.endPosition - m_start};
}
void BezierTo::update(float t)
{
    if (m_target)
        m_target->setPosition(t >= 1 ? m_absolute.endPosition : m_start + offsetAt(t));
}
// m_config is relative to this action's own start after a run, so the copy is made from the
// absolute points.
BezierTo* BezierTo::clone() const { return create(m_duration, m_absolute); }

// ---- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) { return engine::create<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return engine::create<ScaleTo>(duration, scaleX, scaleY);
}
bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}
void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Without a target the start values stay as they were; update() does nothing in that case.
    if (target) {
        m_startX = target->getScaleX();
        m_startY = target->getScaleY();
    }
}
void ScaleTo::update(float t)
{
    if (!m_target)
        return;
    // The two axes run separately, so an uneven scale is kept apart all the way.
    m_target->setScaleX(t >= 1 ? m_endX : lerp(m_startX, m_endX, t));
    m_target->setScaleY(t >= 1 ? m_endY : lerp(m_startY, m_endY, t));
}
ScaleTo* ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }

ScaleBy* ScaleBy::create(float duration, float scale) { return engine::create<ScaleBy>(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    return engine::create<ScaleBy>(duration, scaleX, scaleY);
}
bool ScaleBy::init(float duration, float scaleX, float scaleY)
{
    // The factors need fields of their own, because startWithTarget() overwrites m_endX and m_endY
    // with the final scale.
    m_byX = scaleX;
    m_byY = scaleY;
    return ScaleTo::init(duration, scaleX, scaleY);
}
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // A node at scale 2 with factor 1.5 ends at 3. After this, the inherited update() runs as for
    // any ScaleTo.
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}
// Copies the factors; m_endX and m_endY may already hold the product for one particular node.
ScaleBy* ScaleBy::clone() const { return create(m_duration, m_byX, m_byY); }
ScaleBy* ScaleBy::reverse() const
{
    if (m_byX == 0 || m_byY == 0)
        return nullptr;
    // The reciprocal undoes the factor: 2 times 4 is 8, and 8 times 0.25 is 2 again. The check
    // above also keeps this from dividing by zero.
    return create(m_duration, 1 / m_byX, 1 / m_byY);
}

// ---- RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees) { return engine::create<RotateTo>(duration, degrees); }
bool RotateTo::init(float duration, float degrees)
{
    m_end = degrees;
    return initWithDuration(duration);
}
void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getRotation() : 0;
    // fmod keeps the sign of the difference, so the result lies between -360 and 360 and one
    // correction is enough. From 350 to 10 the difference is -340, which becomes 20. Exactly 180
    // or -180 is left alone and keeps its direction.
    m_diff = std::fmod(m_end - m_start, 360.0f);
    if (m_diff > 180)
        m_diff -= 360;
    else if (m_diff < -180)
        m_diff += 360;
}
void RotateTo::update(float t)
{
    // On the way the angle may leave the usual range, as in 350 to 370; the last step sets m_end
    // itself, here 10, which looks the same.
    if (m_target)
        m_target->setRotation(t >= 1 ? m_end : m_start + m_diff * t);
}
RotateTo* RotateTo::clone() const { return create(m_duration, m_end); }

RotateBy* RotateBy::create(float duration, float degrees) { return engine::create<RotateBy>(duration, degrees); }
bool RotateBy::init(float duration, float degrees)
{
    m_angle = degrees;
    return initWithDuration(duration);
}
void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getRotation() : 0;
}
void RotateBy::update(float t)
{
    // The angle is not reduced to a short way round, so 720 makes two full turns.
    if (m_target)
        m_target->setRotation(m_start + m_angle * t);
}
RotateBy* RotateBy::clone() const { return create(m_duration, m_angle); }
RotateBy* RotateBy::reverse() const { return create(m_duration, -m_angle); }

// ---- SkewTo / SkewBy

SkewTo* SkewTo::create(float duration, float skewX, float skewY) { return engine::create<SkewTo>(duration, skewX, skewY); }
bool SkewTo::init(float duration, float skewX, float skewY)
{
    m_endX = skewX;
    m_endY = skewY;
    return initWithDuration(duration);
}
void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target) {
        m_startX = target->getSkewX();
        m_startY = target->getSkewY();
    }
}
void SkewTo::update(float t)
{
    if (!m_target)
        return;
    m_target->setSkewX(t >= 1 ? m_endX : lerp(m_startX, m_endX, t));
    m_target->setSkewY(t >= 1 ? m_endY : lerp(m_startY, m_endY, t));
}
SkewTo* SkewTo::clone() const { return create(m_duration, m_endX, m_endY); }

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) { return engine::create<SkewBy>(duration, deltaX, deltaY); }
bool SkewBy::init(float duration, float deltaX, float deltaY)
{
    // Kept apart from m_endX and m_endY, which hold the sums once the action has started, so
    // clone() and reverse() still find the plain deltas.
    m_deltaX = deltaX;
    m_deltaY = deltaY;
    return SkewTo::init(duration, deltaX, deltaY);
}
void SkewBy::startWithTarget(Node* target)
{
    SkewTo::startWithTarget(target);
    // A skew of 10 with a delta of 5 ends at 15; the inherited update() does the rest.
    m_endX = m_startX + m_deltaX;
    m_endY = m_startY + m_deltaY;
}
SkewBy* SkewBy::clone() const { return create(m_duration, m_deltaX, m_deltaY); }
SkewBy* SkewBy::reverse() const { return create(m_duration, -m_deltaX, -m_deltaY); }

// ---- Fades

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return engine::create<FadeTo>(duration, opacity); }
bool FadeTo::init(float duration, uint8_t opacity)
{
    m_end = opacity;
    return initWithDuration(duration);
}
void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getOpacity() : 255;
}
void FadeTo::update(float t)
{
    // Computed from the captured start and not the current opacity, so rounding to whole bytes
    // does not build up over the frames.
    if (m_target)
        m_target->setOpacity(lerpByte(m_start, m_end, t));
}
FadeTo* FadeTo::clone() const { return create(m_duration, m_end); }

FadeIn* FadeIn::create(float duration) { return engine::create<FadeIn>(duration); }
void FadeIn::update(float t)
{
    // No start value is read: a node at half opacity drops to 0 on the first steps and then rises.
    if (m_target)
        m_target->setOpacity(lerpByte(0, 255, t));
}
FadeIn* FadeIn::clone() const { return create(m_duration); }
ActionInterval* FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut* FadeOut::create(float duration) { return engine::create<FadeOut>(duration); }
void FadeOut::update(float t)
{
    // At t = 0.25 this gives 191.25, rounded to 191.
    if (m_target)
        m_target->setOpacity(lerpByte(255, 0, t));
}
FadeOut* FadeOut::clone() const { return create(m_duration); }
ActionInterval* FadeOut::reverse() const { return FadeIn::create(m_duration); }

// ---- Tints

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return engine::create<TintTo>(duration, red, green, blue);
}
bool TintTo::init(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    m_end = Color3B{red, green, blue};
    return initWithDuration(duration);
}
void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getColor() : Color3B{};
}
void TintTo::update(float t)
{
    // Channels are mixed one by one, and each hits its end value exactly at t = 1.
    if (m_target)
        m_target->setColor(Color3B{lerpByte(m_start.r, m_end.r, t), lerpByte(m_start.g, m_end.g, t),
                                   lerpByte(m_start.b, m_end.b, t)});
}
TintTo* TintTo::clone() const { return create(m_duration, m_end.r, m_end.g, m_end.b); }

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    return engine::create<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}
bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    m_dr = deltaRed;
    m_dg = deltaGreen;
    m_db = deltaBlue;
    return initWithDuration(duration);
}
void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target ? target->getColor() : Color3B{};
}
void TintBy::update(float t)
{
    if (!m_target)
        return;
    // The sum is made in float and held to byte range last. From 200 with delta 100, t = 0.5 gives
    // 250, while t = 1 gives 300, which is held at 255.
    auto channel = [t](uint8_t from, int16_t delta) { return toByte(static_cast<float>(from) + static_cast<float>(delta) * t); };
    m_target->setColor(Color3B{channel(m_start.r, m_dr), channel(m_start.g, m_dg), channel(m_start.b, m_db)});
}
TintBy* TintBy::clone() const { return create(m_duration, m_dr, m_dg, m_db); }
TintBy* TintBy::reverse() const
{
    // Negating an int16_t yields an int, hence the casts. Where a channel was held at a limit, the
    // way back does not meet the old value: 200 plus 100 stops at 255, and 255 minus 100 is 155.
    return create(m_duration, static_cast<int16_t>(-m_dr), static_cast<int16_t>(-m_dg), static_cast<int16_t>(-m_db));
}

// ---- Blink

Blink* Blink::create(float duration, unsigned blinks) { return engine::create<Blink>(duration, blinks); }
bool Blink::init(float duration, unsigned blinks)
{
    // update() divides by the count, so zero is refused here.
    if (blinks == 0)
        return false;
    m_blinks = blinks;
    return initWithDuration(duration);
}
void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read before the first update() changes it, as stop() puts this value back.
    m_originalVisible = target ? target->isVisible() : true;
}
void Blink::update(float t)
{
    // The last step leaves the visibility alone, since stop() decides how the node ends up.
    if (!m_target || t >= 1)
        return;
    // Each blink is hidden for the first half of its slice and shown for the second.
    float slice = 1.0f / static_cast<float>(m_blinks);
    // With 2 blinks a slice is 0.5: the node is hidden at t = 0.1, shown at 0.3, hidden at 0.6 and
    // shown at 0.8.
    m_target->setVisible(std::fmod(t, slice) >= slice / 2);
}
void Blink::stop()
{
    // Also covers a stop in the middle of a hidden half. Restoring before the base call means it
    // does not depend on what that call does to m_target.
    if (m_target)
        m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}
Blink* Blink::clone() const { return create(m_duration, m_blinks); }

} // namespace engine
