#pragma once
// Base classes of actions. Concrete actions live in engine/actions.
//
// Timing: an interval action's first step after it starts sees elapsed time 0 (update(0)),
// each later step adds the frame's dt, so a 1 s action at 40 frames a second ends on the
// 41st step. Instant actions do their work on their first step.
#include <cfloat>

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh, unstarted copy; null where an action cannot be copied.
    virtual Action* clone() const = 0;
    // The action that undoes this one; null where none is defined.
    virtual Action* reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Called once per frame with the frame's dt.
    virtual void step(float dt) = 0;
    // Called with the normalised time t in [0, 1].
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTarget(Node* target) { m_target = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;          // not retained: the action manager retains it
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float m_duration = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    float getElapsed() const { return static_cast<float>(m_elapsed); }
    // A zero-length action is done after its first step, which hands it t = 1.
    bool isDone() const override { return m_elapsed >= m_duration || (hasNoLength() && !m_firstTick); }
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    // Not pure, so a game action needs no more than initWithDuration and update.
    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

protected:
    bool hasNoLength() const { return m_duration <= FLT_EPSILON; }

    double m_elapsed = 0;  // double, so 40 steps of 0.025 s make a whole second
    bool m_firstTick = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }
};

} // namespace engine
