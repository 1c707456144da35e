#pragma once
// Actions made of other actions: one after another, together, repeated, and at another speed.
//
// Inner actions are started when their turn comes, get update(1) when their time is over and
// are stopped right after, so an instant action inside fires exactly once, on the step where
// the time before it has run out.
// Zero-length intervals ("scale to 1 at once") count as instant here too.
#include <concepts>
#include <initializer_list>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null when the list is empty or holds a null action (a failed create upstream).
    template <class... A>
        requires(std::convertible_to<A, FiniteTimeAction*> && ...)
    static Sequence* create(A... actions)
    {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return createWithList({first, second});
    }

    Sequence() = default;
    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed actions in the opposite order; null when one of them has no reverse.
    Sequence* reverse() const override;
    const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }

private:
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<float> m_starts;               // start of each action in seconds
    float m_total = 0;                         // zero-length actions add nothing
    std::size_t m_next = 0;                    // first action not yet finished
    bool m_nextRunning = false;                // whether m_next has been started
};

// Runs the actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... A>
        requires(std::convertible_to<A, FiniteTimeAction*> && ...)
    static Spawn* create(A... actions)
    {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return createWithList({first, second});
    }

    Spawn() = default;
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<bool> m_running;               // started and not yet finished
    float m_longest = 0;
};

// Plays the inner action `times` times in a row; each pass starts it afresh.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat() = default;
    ~Repeat() override;
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }
    unsigned getTimes() const { return m_times; }

private:
    FiniteTimeAction* m_inner = nullptr;  // retained
    unsigned m_times = 1;
    unsigned m_passesDone = 0;
    bool m_innerRunning = false;
};

// Plays the inner action until stopped. Each pass ends when the inner action says it is done
// (which may stop it already); the next pass restarts it and gets the time left over. It is
// driven by steps, so it belongs at the top of a chain or inside Speed, not inside a Sequence.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    RepeatForever() = default;
    ~RepeatForever() override;
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    ActionInterval* getInnerAction() const { return m_inner; }

private:
    ActionInterval* m_inner = nullptr;  // retained
};

// Runs the inner action with every dt multiplied by the speed.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    Speed() = default;
    ~Speed() override;
    bool init(ActionInterval* action, float speed);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    Speed* clone() const override;
    Speed* reverse() const override;
    float getSpeed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    ActionInterval* getInnerAction() const { return m_inner; }

private:
    ActionInterval* m_inner = nullptr;  // retained
    float m_speed = 1;
};

} // namespace engine
