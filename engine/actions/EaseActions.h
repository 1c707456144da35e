/*
 * Declares the curves as free functions and, on top of them, the actions that use them. ActionEase
 * owns the inner action and does the forwarding; a concrete class adds the curve by overriding
 * ease(), plus create, clone and reverse. Between them sit small bases that hold a rate, a period
 * or no parameter, and their init ends in initWithAction. clone returns the concrete type, but
 * reverse returns ActionInterval*, because the reverse of an In ease is an object of another
 * class.
 */
#pragma once
// Eases: an interval action played on a warped clock. Every curve maps 0 to 0 and 1 to 1
// exactly; the back and elastic curves leave [0, 1] in between.
//
// The reverse of an "In" ease is the "Out" ease of the reversed action (and InOut stays InOut),
// so a reversed eased move retraces the same path in time.
#include "engine/core/Action.h"

namespace engine {

namespace ease {
// rate > 0.
float powerIn(float t, float rate);
// Fast start and slow end: at rate 2, t 0.5 gives 0.75.
float powerOut(float t, float rate);
float powerInOut(float t, float rate);
float exponentialIn(float t);
// Very fast start: t 0.1 already gives 0.5.
float exponentialOut(float t);
float exponentialInOut(float t);
// The gentlest way in next to a square or exponential curve: t 0.5 gives about 0.29.
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// period > 0; amplitude 1.
float elasticIn(float t, float period);
// Overshoots early and then settles. With period 0.3 it first reaches 1 at t 0.075; a shorter
// period swings faster.
float elasticOut(float t, float period);
float elasticInOut(float t, float period);
float bounceIn(float t);
// Stays within [0, 1]. It first touches 1 at t 1 / 2.75, about 0.36, then falls back three times
// in smaller arcs.
float bounceOut(float t);
float bounceInOut(float t);
float backIn(float t);
// Rises about 0.1 above 1 before it settles.
float backOut(float t);
float backInOut(float t);
} // namespace ease

// Base of the eases. It keeps the timing and ownership of the inner action in one place, so a
// subclass supplies just the curve and its parameter.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    // Has to succeed before the action is started: start, stop and update use m_inner without a
    // null check. It returns false for a null inner action.
    bool initWithAction(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The pointer is lent, not handed over; a caller who keeps it beyond the life of this ease
    // needs a reference of its own.
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    // Maps linear progress to eased progress. An override should give exactly 0 at 0 and 1 at 1,
    // otherwise the inner action does not finish on its end state.
    virtual float ease(float t) const = 0;

    ActionInterval* m_inner = nullptr;  // retained
};

// Shared base of the power eases; the rate is the exponent of the curve.
class EaseRateAction : public ActionEase {
public:
    // rate must be positive.
    bool init(ActionInterval* inner, float rate);
    float getRate() const { return m_rate; }

protected:
    // Replaced by init; 1 would make the curves linear.
    float m_rate = 2;
};

// Slow start for rates above 1. A rate below 1 turns this round: with 0.5, t 0.25 already gives
// 0.5.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* inner, float rate);
    EaseIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::powerIn(t, m_rate); }
};

// Slow end for rates above 1, the mirror of EaseIn at the same rate.
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    EaseOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::powerOut(t, m_rate); }
};

// Slow at both ends for rates above 1, and always at 0.5 halfway through.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);
    EaseInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::powerInOut(t, m_rate); }
};

// Eases without a parameter share this shape.
class EasePlain : public ActionEase {
public:
    bool init(ActionInterval* inner) { return initWithAction(inner); }
};

// Barely moves at first: halfway through the time it has covered about 3 percent.
class EaseExponentialIn : public EasePlain {
public:
    static EaseExponentialIn* create(ActionInterval* inner);
    EaseExponentialIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::exponentialIn(t); }
};

// Covers nearly all of the way at once: halfway through the time about 3 percent is left.
class EaseExponentialOut : public EasePlain {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    EaseExponentialOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::exponentialOut(t); }
};

// Most of the change falls in the middle: t 0.4 gives 0.125 and t 0.6 gives 0.875.
class EaseExponentialInOut : public EasePlain {
public:
    static EaseExponentialInOut* create(ActionInterval* inner);
    EaseExponentialInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::exponentialInOut(t); }
};

class EaseSineIn : public EasePlain {
public:
    static EaseSineIn* create(ActionInterval* inner);
    EaseSineIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::sineIn(t); }
};

class EaseSineOut : public EasePlain {
public:
    static EaseSineOut* create(ActionInterval* inner);
    EaseSineOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::sineOut(t); }
};

// Mild at both ends: t 0.25 gives about 0.15.
class EaseSineInOut : public EasePlain {
public:
    static EaseSineInOut* create(ActionInterval* inner);
    EaseSineInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::sineInOut(t); }
};

// Shared base of the elastic eases. The period is the length of one swing, measured in progress
// and not in seconds.
class EaseElastic : public ActionEase {
public:
    // With 0.3 a little more than three swings fit into the whole action.
    static constexpr float kDefaultPeriod = 0.3f;
    // period must be positive.
    bool init(ActionInterval* inner, float period = kDefaultPeriod);
    float getPeriod() const { return m_period; }

protected:
    float m_period = kDefaultPeriod;
};

// Swings that grow until the move lands on its end, so the inner action also gets values below 0.
class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* inner, float period = kDefaultPeriod);
    EaseElasticIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::elasticIn(t, m_period); }
};

// Shoots past the end and swings around it with shrinking size, so the inner action also gets
// values above 1.
class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = kDefaultPeriod);
    EaseElasticOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::elasticOut(t, m_period); }
};

// Swings build up to the middle and die away after it, around 0 in the first half and around 1 in
// the second.
class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* inner, float period = kDefaultPeriod);
    EaseElasticInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::elasticInOut(t, m_period); }
};

// Small hops first and the long rise last; each hop comes back to 0.
class EaseBounceIn : public EasePlain {
public:
    static EaseBounceIn* create(ActionInterval* inner);
    EaseBounceIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::bounceIn(t); }
};

// Reaches the end early, then drops back and returns in ever smaller hops.
class EaseBounceOut : public EasePlain {
public:
    static EaseBounceOut* create(ActionInterval* inner);
    EaseBounceOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::bounceOut(t); }
};

class EaseBounceInOut : public EasePlain {
public:
    static EaseBounceInOut* create(ActionInterval* inner);
    EaseBounceInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::bounceInOut(t); }
};

// Backs away from the start before moving, so the inner action must cope with progress below 0.
class EaseBackIn : public EasePlain {
public:
    static EaseBackIn* create(ActionInterval* inner);
    EaseBackIn* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::backIn(t); }
};

class EaseBackOut : public EasePlain {
public:
    static EaseBackOut* create(ActionInterval* inner);
    EaseBackOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::backOut(t); }
};

// Backs away at the start and overshoots at the end, so progress leaves [0, 1] on both sides.
class EaseBackInOut : public EasePlain {
public:
    static EaseBackInOut* create(ActionInterval* inner);
    EaseBackInOut* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float ease(float t) const override { return ease::backInOut(t); }
};

} // namespace engine
