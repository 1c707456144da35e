/*
 * Connects a scene node to the touch and keypad dispatchers. The setters store a setting and,
 * while the layer runs, pass the change on at once; otherwise onEnter registers with whatever is
 * stored by then. onExit undoes both registrations but leaves the settings alone, so a layer that
 * enters again registers the same way.
 */
#include "engine/input/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher& d = TouchDispatcher::instance();
    if (m_touchMode == TouchMode::OneByOne)
        d.addTargetedDelegate(this, m_touchPriority, m_swallowsTouches);
    else
        d.addStandardDelegate(this, m_touchPriority);
}

// Both lists are cleared of the layer because setTouchMode has already stored the new mode when
// this runs, so m_touchMode can't tell which list holds it. The casts choose between the
// overloads, and removing a delegate that is not in a list does nothing.
void Layer::unregisterWithTouchDispatcher()
{
    TouchDispatcher& d = TouchDispatcher::instance();
    d.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    d.removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void Layer::reregister()
{
    if (!m_touchEnabled || !m_running)
        return;
    // Removal comes first: the dispatcher ignores an add for a delegate it already holds, so the
    // new priority or flag would be lost.
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool on)
{
    if (m_touchEnabled == on)
        return;
    m_touchEnabled = on;
    if (!m_running)
        return;
    if (on)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

void Layer::setTouchMode(TouchMode mode)
{
    if (m_touchMode == mode)
        return;
    m_touchMode = mode;
    reregister();
}

void Layer::setTouchPriority(int priority)
{
    if (m_touchPriority == priority)
        return;
    m_touchPriority = priority;
    reregister();
}

void Layer::setSwallowsTouches(bool on)
{
    if (m_swallowsTouches == on)
        return;
    m_swallowsTouches = on;
    reregister();
}

void Layer::setKeypadEnabled(bool on)
{
    if (m_keypadEnabled == on)
        return;
    m_keypadEnabled = on;
    if (!m_running)
        return;
    if (on)
        KeypadDispatcher::instance().addDelegate(this);
    else
        KeypadDispatcher::instance().removeDelegate(this);
}

// Registered before the children enter, so a child layer of equal priority is offered a touch
// before its parent.
void Layer::onEnter()
{
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    if (m_keypadEnabled)
        KeypadDispatcher::instance().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    if (m_touchEnabled)
        unregisterWithTouchDispatcher();
    if (m_keypadEnabled)
        KeypadDispatcher::instance().removeDelegate(this);
    Node::onExit();
}

void Layer::describe(std::string& out) const
{
    // A targeted, swallowing layer of priority 0 adds " touch=targeted priority=0 swallows".
    if (m_touchEnabled) {
        out += m_touchMode == TouchMode::OneByOne ? " touch=targeted" : " touch=standard";
        out += " priority=" + std::to_string(m_touchPriority);
        if (m_touchMode == TouchMode::OneByOne && m_swallowsTouches)
            out += " swallows";
    }
    if (m_keypadEnabled)
        out += " keypad";
}

} // namespace engine
