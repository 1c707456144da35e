/*
 * Actions that finish in a single update() call and ignore the progress value passed to it.
 * create() hands its arguments to engine::create, init() stores them, and clone() goes through
 * create() again with the stored values, so a copy has the same settings but no target of its own
 * yet. The node actions do nothing without a target. The callback actions hold either a function
 * object or a target with a selector, and execute() picks between the two.
 */
#include "engine/actions/InstantActions.h"

#include <utility>

#include "engine/core/Node.h"

namespace engine {

Show* Show::create() { return engine::create<Show>(); }
void Show::update(float)
{
    if (m_target)
        m_target->setVisible(true);
}
Show* Show::clone() const { return create(); }
// The opposite action, not an undo: reversing a Show that ran on an already visible node still
// hides it.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return engine::create<Hide>(); }
void Hide::update(float)
{
    if (m_target)
        m_target->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return engine::create<ToggleVisibility>(); }
void ToggleVisibility::update(float)
{
    // Reads the visibility at the moment it runs, so a second run cancels the first. That is why
    // the reverse can be a plain clone.
    if (m_target)
        m_target->setVisible(!m_target->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }

Place* Place::create(const Point& position) { return engine::create<Place>(position); }
bool Place::init(const Point& position)
{
    m_position = position;
    return true;
}
void Place::update(float)
{
    if (m_target)
        m_target->setPosition(m_position);
}
Place* Place::clone() const { return create(m_position); }

void CallbackTarget::set(Ref* target)
{
    // Retain comes before release: if the same object is set again and this is its last reference,
    // releasing first would destroy it. Passing null just drops the held reference, which the
    // destructor relies on.
    if (target)
        target->retain();
    if (m_target)
        m_target->release();
    m_target = target;
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) { return engine::create<CallFunc>(target, selector); }
CallFunc* CallFunc::create(std::function<void()> function) { return engine::create<CallFunc>(std::move(function)); }
bool CallFunc::init(Ref* target, SEL_CallFunc selector)
{
    // Checked before set(), so a refused init retains nothing.
    if (!target || !selector)
        return false;
    m_callTarget.set(target);
    m_selector = selector;
    return true;
}
bool CallFunc::init(std::function<void()> function)
{
    // An empty std::function converts to false, so init fails instead of leaving an action with
    // nothing to call.
    m_function = std::move(function);
    return static_cast<bool>(m_function);
}
void CallFunc::update(float) { execute(); }
void CallFunc::execute()
{
    // The function object wins if present. In the other form the selector is called through a Ref
    // pointer, so the target must really be of the class the selector was taken from.
    if (m_function)
        m_function();
    else if (m_callTarget.get() && m_selector)
        (m_callTarget.get()->*m_selector)();
}
CallFunc* CallFunc::clone() const
{
    // A copied function object brings copies of its captures, while the selector form takes its
    // own reference on the same target.
    return m_function ? create(m_function) : create(m_callTarget.get(), m_selector);
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) { return engine::create<CallFuncN>(target, selector); }
CallFuncN* CallFuncN::create(std::function<void(Node*)> function) { return engine::create<CallFuncN>(std::move(function)); }
bool CallFuncN::init(Ref* target, SEL_CallFuncN selector)
{
    if (!target || !selector)
        return false;
    m_callTarget.set(target);
    m_selector = selector;
    return true;
}
bool CallFuncN::init(std::function<void(Node*)> function)
{
    m_function = std::move(function);
    return static_cast<bool>(m_function);
}
void CallFuncN::update(float) { execute(); }
void CallFuncN::execute()
{
    // m_target is passed on as it is, so the callback sees null if the action has no target.
    if (m_function)
        m_function(m_target);
    else if (m_callTarget.get() && m_selector)
        (m_callTarget.get()->*m_selector)(m_target);
}
CallFuncN* CallFuncN::clone() const
{
    return m_function ? create(m_function) : create(m_callTarget.get(), m_selector);
}

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data)
{
    return engine::create<CallFuncND>(target, selector, data);
}
CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data)
{
    return engine::create<CallFuncND>(std::move(function), data);
}
bool CallFuncND::init(Ref* target, SEL_CallFuncND selector, void* data)
{
    if (!target || !selector)
        return false;
    m_callTarget.set(target);
    m_selector = selector;
    // Just the pointer is kept, and clones share it. The data must stay valid until the last of
    // them has run.
    m_data = data;
    return true;
}
bool CallFuncND::init(std::function<void(Node*, void*)> function, void* data)
{
    m_function = std::move(function);
    m_data = data;
    return static_cast<bool>(m_function);
}
void CallFuncND::update(float) { execute(); }
void CallFuncND::execute()
{
    if (m_function)
        m_function(m_target, m_data);
    else if (m_callTarget.get() && m_selector)
        (m_callTarget.get()->*m_selector)(m_target, m_data);
}
CallFuncND* CallFuncND::clone() const
{
    return m_function ? create(m_function, m_data) : create(m_callTarget.get(), m_selector, m_data);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return engine::create<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup)
{
    m_cleanup = cleanup;
    return true;
}
void RemoveSelf::update(float)
{
    if (m_target)
        m_target->removeFromParentAndCleanup(m_cleanup);
}
// The flag has to be passed on, because create() without an argument means true.
RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }

} // namespace engine
