/*
 * Computes the easing curves and plays inner actions through them. ActionEase::update takes the
 * linear progress t, bends it with the subclass's ease(t) and hands the result to the inner
 * action's update; start and stop are forwarded as well. The concrete classes differ in the curve
 * and in its parameter, which is checked before the inner action is retained. clone wraps a copy
 * of the inner action in the same ease, while reverse wraps the reversed inner action in the
 * mirrored ease, both through two small templates.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace ease {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// With this factor backIn dips to about -0.1, near t 0.42.
constexpr float kBackOvershoot = 1.70158f;
// About 2.595. Each half of the in-out curve has half the height, so it takes a larger factor to
// keep the overshoot visible.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Curves may drift off the end points by rounding; the ends are pinned.
template <class F>
float pinned(float t, F curve)
{
    // The exponential curves show why this is needed: at 0 the bare formula of exponentialIn gives
    // 2^-10, about 0.001, and the move would not begin exactly at its start.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return curve(t);
}

float bounceOutCurve(float t)
{
    // Four parabolas, each touching 1 and shrinking in height.
    constexpr float k = 7.5625f, w = 2.75f;
    // k is w squared, so this first arc climbs from 0 and reaches 1 exactly at t = 1 / w.
    if (t < 1 / w)
        return k * t * t;
    if (t < 2 / w) {
        // Moves the low point of the arc to its middle, 1.5 / w, where the value is 0.75. Both
        // edges are 0.5 / w away, which adds 0.25 and gives 1, so neighbouring arcs join without a
        // jump.
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        // Here the edges are 0.25 / w from the middle and add 0.0625 to 0.9375, again 1.
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    // The last arc ends at t = 1, which is 0.125 / w from its middle: 0.015625 + 0.984375 = 1.
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

} // namespace

float powerIn(float t, float rate)
{
    return pinned(t, [rate](float x) { return std::pow(x, rate); });
}
float powerOut(float t, float rate)
{
    // The in curve turned round in both time and value, 1 - powerIn(1 - x). The other in and out
    // pairs are related in the same way, and reverse() depends on it.
    return pinned(t, [rate](float x) { return 1 - std::pow(1 - x, rate); });
}
float powerInOut(float t, float rate)
{
    return pinned(t, [rate](float x) {
        // Each half is a power curve at double speed and half height, and they meet at 0.5. With
        // rate 2, x 0.25 gives 0.125 and x 0.75 gives 0.875.
        return x < 0.5f ? 0.5f * std::pow(2 * x, rate) : 1 - 0.5f * std::pow(2 * (1 - x), rate);
    });
}

float exponentialIn(float t)
{
    // The value doubles with every tenth of the time: x 0.8 gives 0.25 and x 0.9 gives 0.5.
    return pinned(t, [](float x) { return std::exp2(10 * (x - 1)); });
}
float exponentialOut(float t)
{
    return pinned(t, [](float x) { return 1 - std::exp2(-10 * x); });
}
float exponentialInOut(float t)
{
    return pinned(t, [](float x) {
        // The halves meet at x 0.5, where the exponent is 0 and the second branch gives 1 - 0.5 =
        // 0.5.
        return x < 0.5f ? 0.5f * std::exp2(10 * (2 * x - 1)) : 1 - 0.5f * std::exp2(-10 * (2 * x - 1));
    });
}

float sineIn(float t)
{
    return pinned(t, [](float x) { return 1 - std::cos(x * kPi / 2); });
}
float sineOut(float t)
{
    return pinned(t, [](float x) { return std::sin(x * kPi / 2); });
}
float sineInOut(float t)
{
    // Half a cosine wave, flipped and scaled to rise from 0 to 1, so one formula covers both
    // halves.
    return pinned(t, [](float x) { return 0.5f * (1 - std::cos(kPi * x)); });
}

float elasticIn(float t, float period)
{
    return pinned(t, [period](float x) {
        // A shift of a quarter period turns the sine into a negated cosine, so the growing swing
        // is at its peak, exactly 1, when x arrives at the end.
        float s = period / 4;
        x -= 1;
        return -std::exp2(10 * x) * std::sin((x - s) * 2 * kPi / period);
    });
}
float elasticOut(float t, float period)
{
    return pinned(t, [period](float x) {
        float s = period / 4;
        // The swing starts at -1, which cancels the + 1, and then dies away around 1.
        return std::exp2(-10 * x) * std::sin((x - s) * 2 * kPi / period) + 1;
    });
}
float elasticInOut(float t, float period)
{
    return pinned(t, [period](float x) {
        float s = period / 4;
        x = 2 * x - 1;
        float wave = std::sin((x - s) * 2 * kPi / period);
        // x now runs from -1 to 1. At 0 the wave is -1, so both branches come to 0.5 and the
        // halves join.
        return x < 0 ? -0.5f * std::exp2(10 * x) * wave : 0.5f * std::exp2(-10 * x) * wave + 1;
    });
}

float bounceOut(float t) { return pinned(t, bounceOutCurve); }
float bounceIn(float t)
{
    return pinned(t, [](float x) { return 1 - bounceOutCurve(1 - x); });
}
float bounceInOut(float t)
{
    return pinned(t, [](float x) {
        // First half bounceIn, second half bounceOut, each at double speed and half height.
        return x < 0.5f ? 0.5f * (1 - bounceOutCurve(1 - 2 * x)) : 0.5f * bounceOutCurve(2 * x - 1) + 0.5f;
    });
}

float backIn(float t)
{
    // Negative while x is below kBackOvershoot / (kBackOvershoot + 1), about 0.63, so the move
    // pulls back before it goes forward.
    return pinned(t, [](float x) { return x * x * ((kBackOvershoot + 1) * x - kBackOvershoot); });
}
float backOut(float t)
{
    return pinned(t, [](float x) {
        // With x running from -1 to 0 the cubic ends at 0 and the added 1 becomes the final value;
        // on the way the result rises above 1.
        x -= 1;
        return x * x * ((kBackOvershoot + 1) * x + kBackOvershoot) + 1;
    });
}
float backInOut(float t)
{
    return pinned(t, [](float x) {
        constexpr float s = kBackOvershootInOut;
        x *= 2;
        if (x < 1)
            return 0.5f * x * x * ((s + 1) * x - s);
        // The second half runs from -1 to 0. At the join the first branch gives 0.5 * 1 and this
        // one 0.5 * (-1 + 2), both 0.5.
        x -= 2;
        return 0.5f * (x * x * ((s + 1) * x + s) + 2);
    });
}

} // namespace ease

// ---- ActionEase

ActionEase::~ActionEase()
{
    // m_inner is still null when no init has succeeded.
    if (m_inner)
        m_inner->release();
}

bool ActionEase::initWithAction(ActionInterval* inner)
{
    // The null test has to come first because the duration is read from inner. The ease lasts as
    // long as the inner action, and a failure here leaves m_inner and its reference as they were.
    if (!inner || !initWithDuration(inner->getDuration()))
        return false;
    inner->retain();
    if (m_inner)
        m_inner->release();
    m_inner = inner;
    return true;
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // The eased value is not clamped, so back and elastic curves hand the inner action numbers
    // below 0 or above 1. The inner action is moved by update alone; its step is not called here.
    m_inner->update(ease(t));
}

bool EaseRateAction::init(ActionInterval* inner, float rate)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative rates.
    if (!(rate > 0))
        return false;
    m_rate = rate;
    return initWithAction(inner);
}

bool EaseElastic::init(ActionInterval* inner, float period)
{
    // The elastic curves divide by the period, so zero must be refused; NaN fails this test too.
    if (!(period > 0))
        return false;
    m_period = period;
    return initWithAction(inner);
}

namespace {

// Wraps a copy (or the reverse) of the inner action in ease E; null when the inner one has none.
template <class E, class... P>
E* easeOfClone(const ActionInterval* inner, P... params)
{
    ActionInterval* copy = inner->clone();
    return copy ? E::create(copy, params...) : nullptr;
}

// Here E is the mirrored ease picked by the caller. The parameters go over unchanged, so a rate or
// period survives the reversal.
template <class E, class... P>
E* easeOfReverse(const ActionInterval* inner, P... params)
{
    ActionInterval* back = inner->reverse();
    return back ? E::create(back, params...) : nullptr;
}

} // namespace

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return engine::create<EaseIn>(inner, rate); }
EaseIn* EaseIn::clone() const { return easeOfClone<EaseIn>(m_inner, m_rate); }
// With rate 2, a quarter into the reversed move EaseOut gives 1 - 0.75^2 = 0.4375. The reversed
// inner action is then where the forward one is at 0.5625, which is what EaseIn gives at 0.75.
ActionInterval* EaseIn::reverse() const { return easeOfReverse<EaseOut>(m_inner, m_rate); }

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return engine::create<EaseOut>(inner, rate); }
EaseOut* EaseOut::clone() const { return easeOfClone<EaseOut>(m_inner, m_rate); }
ActionInterval* EaseOut::reverse() const { return easeOfReverse<EaseIn>(m_inner, m_rate); }

EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) { return engine::create<EaseInOut>(inner, rate); }
EaseInOut* EaseInOut::clone() const { return easeOfClone<EaseInOut>(m_inner, m_rate); }
// The curve is its own mirror, f(1 - t) = 1 - f(t), so just the inner action is reversed and the
// class stays.
ActionInterval* EaseInOut::reverse() const { return easeOfReverse<EaseInOut>(m_inner, m_rate); }

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* inner) { return engine::create<EaseExponentialIn>(inner); }
EaseExponentialIn* EaseExponentialIn::clone() const { return easeOfClone<EaseExponentialIn>(m_inner); }
ActionInterval* EaseExponentialIn::reverse() const { return easeOfReverse<EaseExponentialOut>(m_inner); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner) { return engine::create<EaseExponentialOut>(inner); }
EaseExponentialOut* EaseExponentialOut::clone() const { return easeOfClone<EaseExponentialOut>(m_inner); }
ActionInterval* EaseExponentialOut::reverse() const { return easeOfReverse<EaseExponentialIn>(m_inner); }

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* inner) { return engine::create<EaseExponentialInOut>(inner); }
EaseExponentialInOut* EaseExponentialInOut::clone() const { return easeOfClone<EaseExponentialInOut>(m_inner); }
ActionInterval* EaseExponentialInOut::reverse() const { return easeOfReverse<EaseExponentialInOut>(m_inner); }

EaseSineIn* EaseSineIn::create(ActionInterval* inner) { return engine::create<EaseSineIn>(inner); }
EaseSineIn* EaseSineIn::clone() const { return easeOfClone<EaseSineIn>(m_inner); }
ActionInterval* EaseSineIn::reverse() const { return easeOfReverse<EaseSineOut>(m_inner); }

EaseSineOut* EaseSineOut::create(ActionInterval* inner) { return engine::create<EaseSineOut>(inner); }
EaseSineOut* EaseSineOut::clone() const { return easeOfClone<EaseSineOut>(m_inner); }
ActionInterval* EaseSineOut::reverse() const { return easeOfReverse<EaseSineIn>(m_inner); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) { return engine::create<EaseSineInOut>(inner); }
EaseSineInOut* EaseSineInOut::clone() const { return easeOfClone<EaseSineInOut>(m_inner); }
ActionInterval* EaseSineInOut::reverse() const { return easeOfReverse<EaseSineInOut>(m_inner); }

EaseElasticIn* EaseElasticIn::create(ActionInterval* inner, float period) { return engine::create<EaseElasticIn>(inner, period); }
EaseElasticIn* EaseElasticIn::clone() const { return easeOfClone<EaseElasticIn>(m_inner, m_period); }
// The two elastic curves mirror each other only for equal periods, so m_period has to be passed
// on.
ActionInterval* EaseElasticIn::reverse() const { return easeOfReverse<EaseElasticOut>(m_inner, m_period); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) { return engine::create<EaseElasticOut>(inner, period); }
EaseElasticOut* EaseElasticOut::clone() const { return easeOfClone<EaseElasticOut>(m_inner, m_period); }
ActionInterval* EaseElasticOut::reverse() const { return easeOfReverse<EaseElasticIn>(m_inner, m_period); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period)
{
    return engine::create<EaseElasticInOut>(inner, period);
}
EaseElasticInOut* EaseElasticInOut::clone() const { return easeOfClone<EaseElasticInOut>(m_inner, m_period); }
ActionInterval* EaseElasticInOut::reverse() const { return easeOfReverse<EaseElasticInOut>(m_inner, m_period); }

EaseBounceIn* EaseBounceIn::create(ActionInterval* inner) { return engine::create<EaseBounceIn>(inner); }
EaseBounceIn* EaseBounceIn::clone() const { return easeOfClone<EaseBounceIn>(m_inner); }
// bounceIn is computed from the bounceOut curve, so the two mirror each other by construction.
ActionInterval* EaseBounceIn::reverse() const { return easeOfReverse<EaseBounceOut>(m_inner); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) { return engine::create<EaseBounceOut>(inner); }
EaseBounceOut* EaseBounceOut::clone() const { return easeOfClone<EaseBounceOut>(m_inner); }
ActionInterval* EaseBounceOut::reverse() const { return easeOfReverse<EaseBounceIn>(m_inner); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* inner) { return engine::create<EaseBounceInOut>(inner); }
EaseBounceInOut* EaseBounceInOut::clone() const { return easeOfClone<EaseBounceInOut>(m_inner); }
ActionInterval* EaseBounceInOut::reverse() const { return easeOfReverse<EaseBounceInOut>(m_inner); }

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return engine::create<EaseBackIn>(inner); }
EaseBackIn* EaseBackIn::clone() const { return easeOfClone<EaseBackIn>(m_inner); }
// The pull-back at the start of the forward move becomes an overshoot at the end of the reversed
// one.
ActionInterval* EaseBackIn::reverse() const { return easeOfReverse<EaseBackOut>(m_inner); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return engine::create<EaseBackOut>(inner); }
EaseBackOut* EaseBackOut::clone() const { return easeOfClone<EaseBackOut>(m_inner); }
ActionInterval* EaseBackOut::reverse() const { return easeOfReverse<EaseBackIn>(m_inner); }

EaseBackInOut* EaseBackInOut::create(ActionInterval* inner) { return engine::create<EaseBackInOut>(inner); }
EaseBackInOut* EaseBackInOut::clone() const { return easeOfClone<EaseBackInOut>(m_inner); }
// Both halves of backInOut use the same overshoot factor, which keeps the curve its own mirror.
ActionInterval* EaseBackInOut::reverse() const { return easeOfReverse<EaseBackInOut>(m_inner); }

} // namespace engine
