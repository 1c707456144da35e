#pragma once
// Actions that change one property of the target over their duration.
//
// The "By" moves (MoveBy, JumpBy, BezierBy) add to whatever else moves the node meanwhile, so
// two of them at once sum up; the "To" forms set the position outright and end exactly there.
#include <cstdint>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override { (void)t; }
    DelayTime* clone() const override;
    DelayTime* reverse() const override { return clone(); }
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    bool init(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    Point m_delta;
    Point m_start;
    Point m_previous;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    bool init(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

private:
    Point m_end;
    Point m_start;
};

// Hops along the straight line to start + delta; each hop rises `height` above the line.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, unsigned jumps);
    bool init(float duration, const Point& delta, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    // Offset from the start point at time t.
    Point offsetAt(float t) const;

    Point m_delta;
    float m_height = 0;
    unsigned m_jumps = 1;
    Point m_start;
    Point m_previous;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, unsigned jumps);
    bool init(float duration, const Point& position, float height, unsigned jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }

private:
    Point m_end;
};

// A cubic curve; for BezierBy all three points are relative to the start.
struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    Point offsetAt(float t) const;

    BezierConfig m_config;  // relative to the start point
    Point m_start;
    Point m_previous;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }

private:
    BezierConfig m_absolute;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scale) { return init(duration, scale, scale); }
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
};

// Multiplies the scale the target has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scale) { return init(duration, scale, scale); }
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // Null when a factor is 0: nothing brings the scale back.
    ScaleBy* reverse() const override;

private:
    float m_byX = 1, m_byY = 1;
};

// Turns the short way round to the angle and ends exactly on it.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float m_end = 0;
    float m_start = 0;
    float m_diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float m_angle = 0;
    float m_start = 0;
};

class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    bool init(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    SkewTo* clone() const override;

protected:
    float m_endX = 0, m_endY = 0;
    float m_startX = 0, m_startY = 0;
};

class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    bool init(float duration, float deltaX, float deltaY);
    void startWithTarget(Node* target) override;
    SkewBy* clone() const override;
    SkewBy* reverse() const override;

private:
    float m_deltaX = 0, m_deltaY = 0;
};

// From the opacity the target has when it starts.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

private:
    uint8_t m_end = 255;
    uint8_t m_start = 255;
};

// FadeIn runs from fully clear to opaque and FadeOut the other way, whatever the opacity was
// before, so "fade in" of a just-loaded sprite is seen.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override;
    FadeIn* clone() const override;
    ActionInterval* reverse() const override;
};

class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override;
    FadeOut* clone() const override;
    ActionInterval* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B m_end;
    Color3B m_start;
};

// Adds to each channel; results are held to 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

private:
    int16_t m_dr = 0, m_dg = 0, m_db = 0;
    Color3B m_start;
};

// Hides and shows the target `blinks` times; the visibility it had comes back at the stop.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);
    bool init(float duration, unsigned blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override { return clone(); }

private:
    unsigned m_blinks = 1;
    bool m_originalVisible = true;
};

} // namespace engine
