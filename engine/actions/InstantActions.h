#pragma once
// Actions that do their work in one step: visibility, placement, callbacks, self-removal.
#include <functional>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Selectors.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override { return clone(); }
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    bool init(const Point& position);
    void update(float t) override;
    Place* clone() const override;

private:
    Point m_position;
};

// Holds a reference on the selector's target, so an object that runs a callback on itself
// outlives the action.
class CallbackTarget {
public:
    CallbackTarget() = default;
    CallbackTarget(const CallbackTarget&) = delete;
    CallbackTarget& operator=(const CallbackTarget&) = delete;
    ~CallbackTarget() { set(nullptr); }
    void set(Ref* target);
    Ref* get() const { return m_target; }

private:
    Ref* m_target = nullptr;
};

// Calls a member function of a target, or a function object, without arguments.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> function);
    bool init(Ref* target, SEL_CallFunc selector);
    bool init(std::function<void()> function);
    void update(float t) override;
    void execute();
    CallFunc* clone() const override;
    // A call back is the same whichever way time runs.
    CallFunc* reverse() const override { return clone(); }
    Ref* getTargetCallback() const { return m_callTarget.get(); }

private:
    CallbackTarget m_callTarget;
    SEL_CallFunc m_selector = nullptr;
    std::function<void()> m_function;
};

// Passes the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(Ref* target, SEL_CallFuncN selector);
    bool init(std::function<void(Node*)> function);
    void update(float t) override;
    void execute();
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    Ref* getTargetCallback() const { return m_callTarget.get(); }

private:
    CallbackTarget m_callTarget;
    SEL_CallFuncN m_selector = nullptr;
    std::function<void(Node*)> m_function;
};

// Passes the node and a pointer the caller owns.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);
    bool init(Ref* target, SEL_CallFuncND selector, void* data);
    bool init(std::function<void(Node*, void*)> function, void* data);
    void update(float t) override;
    void execute();
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override { return clone(); }
    Ref* getTargetCallback() const { return m_callTarget.get(); }
    void* getData() const { return m_data; }

private:
    CallbackTarget m_callTarget;
    SEL_CallFuncND m_selector = nullptr;
    std::function<void(Node*, void*)> m_function;
    void* m_data = nullptr;
};

// Takes the target out of its parent; with cleanup, its actions and schedules stop too.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    bool m_cleanup = true;
};

} // namespace engine
