#pragma once
// What receives touches from the touch dispatcher.
#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

using TouchSet = std::vector<Touch*>;

// One report from the host: its phase and every touch it carried.
class TouchEvent {
public:
    enum class Phase : uint8_t { Began, Moved, Ended, Cancelled };
    TouchEvent(Phase phase, const TouchSet& touches) : m_phase(phase), m_touches(touches) {}
    Phase phase() const { return m_phase; }
    const TouchSet& allTouches() const { return m_touches; }

private:
    Phase m_phase;
    const TouchSet& m_touches;
};

// Offered each touch alone. A delegate that answers true to touchBegan claims the touch and is
// then the only kind of delegate that sees its moves and its end.
class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch* touch, TouchEvent* event) { (void)touch; (void)event; return false; }
    virtual void touchMoved(Touch* touch, TouchEvent* event) { (void)touch; (void)event; }
    virtual void touchEnded(Touch* touch, TouchEvent* event) { (void)touch; (void)event; }
    virtual void touchCancelled(Touch* touch, TouchEvent* event) { (void)touch; (void)event; }
};

// Handed every touch of a report that no swallowing targeted delegate took.
class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchSet& touches, TouchEvent* event) { (void)touches; (void)event; }
    virtual void touchesMoved(const TouchSet& touches, TouchEvent* event) { (void)touches; (void)event; }
    virtual void touchesEnded(const TouchSet& touches, TouchEvent* event) { (void)touches; (void)event; }
    virtual void touchesCancelled(const TouchSet& touches, TouchEvent* event) { (void)touches; (void)event; }
};

} // namespace engine
