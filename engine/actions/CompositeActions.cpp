/*
 * Runs groups of actions as one action. Sequence, Spawn and Repeat turn their own progress t into
 * progress for their children: a child is started, given update(1) when its time is over and then
 * stopped, and a running flag lets stop() reach just the children still in play. RepeatForever and
 * Speed pass time steps on to one inner action instead. Each composite retains its children in
 * init and releases them in its destructor, so init has to succeed before a start. clone and
 * reverse build a new composite from new children and give null when a child gives none.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cfloat>

#include "engine/actions/IntervalActions.h"

namespace engine {

namespace {

bool anyNull(const std::vector<FiniteTimeAction*>& actions)
{
    return std::any_of(actions.begin(), actions.end(), [](FiniteTimeAction* a) { return a == nullptr; });
}

// The new actions are retained before the old ones are released, so an action that is in both
// lists never drops to a count of zero in between. This matters when init is called again on the
// same composite.
void retainAll(std::vector<FiniteTimeAction*>& held, const std::vector<FiniteTimeAction*>& actions)
{
    for (FiniteTimeAction* a : actions)
        a->retain();
    for (FiniteTimeAction* a : held)
        a->release();
    held = actions;
}

void releaseAll(std::vector<FiniteTimeAction*>& held)
{
    for (FiniteTimeAction* a : held)
        a->release();
    held.clear();
}

// Copies or reverses every action; empty when one of them gives none.
template <class F>
std::vector<FiniteTimeAction*> mapAll(const std::vector<FiniteTimeAction*>& actions, F make)
{
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (FiniteTimeAction* a : actions) {
        FiniteTimeAction* made = make(a);
        // One failed copy gives up the whole list. An initialised composite always holds at least
        // one action, so its clone and reverse can read an empty result as failure.
        if (!made)
            return {};
        out.push_back(made);
    }
    return out;
}

// A zero-length interval is stretched to the smallest duration; inside a composite it counts as
// instant, so "at once" happens on the step it is reached and adds no time.
bool isZeroLength(const FiniteTimeAction* a) { return a->getDuration() <= FLT_EPSILON; }
// Sequence, Spawn and Repeat do their sums with this length rather than getDuration(), so the
// stretched minimum of an instant child never adds up.
float lengthOf(const FiniteTimeAction* a) { return isZeroLength(a) ? 0.0f : a->getDuration(); }

} // namespace

// ---- Sequence

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    return engine::create<Sequence>(actions);
}

Sequence::~Sequence()
{
    releaseAll(m_actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    if (actions.empty() || anyNull(actions))
        return false;
    retainAll(m_actions, actions);
    m_starts.clear();
    m_total = 0;
    for (FiniteTimeAction* a : m_actions) {
        // Each start is the sum of the lengths before it: lengths 1, 0 and 2 give starts 0, 1 and
        // 1 and a total of 3.
        m_starts.push_back(m_total);
        m_total += lengthOf(a);
    }
    m_next = 0;
    m_nextRunning = false;
    return initWithDuration(m_total);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_next = 0;
    m_nextRunning = true;
    // Later actions are started by update when their turn comes. front() is valid because init
    // refuses an empty list.
    m_actions.front()->startWithTarget(target);
}

void Sequence::stop()
{
    // Actions before m_next were stopped when they finished and those after it have not been
    // started in this run, so at most one needs stopping.
    if (m_nextRunning && m_next < m_actions.size())
        m_actions[m_next]->stop();
    m_nextRunning = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    // Uses m_total, not getDuration(), because m_starts is built from the same lengths. A t above
    // 1 is held at the total.
    const float elapsed = t >= 1 ? m_total : t * m_total;
    // Finish every action whose time is over, then play the one the time is in.
    while (m_next < m_actions.size()) {
        FiniteTimeAction* a = m_actions[m_next];
        if (!m_nextRunning) {
            a->startWithTarget(m_target);
            m_nextRunning = true;
        }
        const float start = m_starts[m_next];
        const float d = lengthOf(a);
        // With lengths 1, 0 and 2 and t 0.5, elapsed is 1.5: the first two actions finish in this
        // one call and the third gets (1.5 - 1) / 2 = 0.25. The t >= 1 test finishes whatever is
        // left at the end without relying on float sums.
        if (t >= 1 || elapsed >= start + d) {
            a->update(1);
            a->stop();
            m_nextRunning = false;
            ++m_next;
            continue;
        }
        // d is above zero here. A zero-length action passes the test above as soon as it is
        // reached, since elapsed is then at least its start.
        a->update(std::clamp((elapsed - start) / d, 0.0f, 1.0f));
        break;
    }
}

Sequence* Sequence::clone() const
{
    auto copies = mapAll(m_actions, [](FiniteTimeAction* a) { return a->clone(); });
    return copies.empty() ? nullptr : createWithList(copies);
}

Sequence* Sequence::reverse() const
{
    // The order is turned round first and each action is reversed after that, so A then B becomes
    // reversed B then reversed A.
    std::vector<FiniteTimeAction*> backwards(m_actions.rbegin(), m_actions.rend());
    auto reversed = mapAll(backwards, [](FiniteTimeAction* a) { return a->reverse(); });
    return reversed.empty() ? nullptr : createWithList(reversed);
}

// ---- Spawn

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    return engine::create<Spawn>(actions);
}

Spawn::~Spawn()
{
    releaseAll(m_actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    if (actions.empty() || anyNull(actions))
        return false;
    retainAll(m_actions, actions);
    m_running.assign(m_actions.size(), false);
    // Stays 0 when every action is instant; update then finishes them all on its first call.
    m_longest = 0;
    for (FiniteTimeAction* a : m_actions)
        m_longest = std::max(m_longest, lengthOf(a));
    return initWithDuration(m_longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // All actions start together whatever their length; the flag marks those that update still
        // has to finish.
        m_actions[i]->startWithTarget(target);
        m_running[i] = true;
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_running[i])
            m_actions[i]->stop();
        m_running[i] = false;
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // Without this skip a short or instant action would get update(1) again on every later
        // step.
        if (!m_running[i])
            continue;
        FiniteTimeAction* a = m_actions[i];
        const float d = lengthOf(a);
        // Rescales progress from the whole spawn to this action: with m_longest 4 and d 1, t 0.125
        // gives 0.5 and t 0.25 gives 1. An instant action goes straight to 1, which also avoids
        // dividing by zero.
        const float local = (t >= 1 || d <= 0) ? 1.0f : std::min(1.0f, t * m_longest / d);
        a->update(local);
        if (local >= 1) {
            a->stop();
            m_running[i] = false;
        }
    }
}

Spawn* Spawn::clone() const
{
    auto copies = mapAll(m_actions, [](FiniteTimeAction* a) { return a->clone(); });
    return copies.empty() ? nullptr : createWithList(copies);
}

Spawn* Spawn::reverse() const
{
    // A shorter child ran at the start, so backwards it runs at the end.
    auto reversed = mapAll(m_actions, [this](FiniteTimeAction* a) -> FiniteTimeAction* {
        FiniteTimeAction* back = a->reverse();
        // With m_longest 4 and an action of length 1 the wait is 3, so the reversed action plays
        // from 3 to 4. An instant action waits the full length and fires at the end.
        const float wait = m_longest - lengthOf(a);
        // The longest actions need no delay. A null is handed on so that mapAll gives up on the
        // whole list.
        if (!back || wait <= 0)
            return back;
        return Sequence::create(DelayTime::create(wait), back);
    });
    return reversed.empty() ? nullptr : createWithList(reversed);
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return engine::create<Repeat>(action, times); }

Repeat::~Repeat()
{
    if (m_inner)
        m_inner->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action)
        return false;
    // Retain comes before release, so passing the action already held does not drop its last
    // reference.
    action->retain();
    if (m_inner)
        m_inner->release();
    m_inner = action;
    m_times = times;
    return initWithDuration(lengthOf(action) * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_passesDone = 0;
    // With zero times nothing is started, and update returns at once, so the inner action is never
    // played.
    m_innerRunning = m_times > 0;
    if (m_innerRunning)
        m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    if (m_innerRunning)
        m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (m_passesDone >= m_times)
        return;
    const float passes = static_cast<float>(m_times);
    // Passes of an instant action all fall on the first step, like the action itself would.
    const unsigned due = (t >= 1 || isZeroLength(m_inner)) ? m_times : std::min(m_times, static_cast<unsigned>(t * passes));
    // A long step may close several passes. With 3 times and t 0.5, t * passes is 1.5, so one pass
    // is finished here and the next is set to 0.5 below. The flag is already set for the first
    // pass, which startWithTarget started.
    while (m_passesDone < due) {
        if (!m_innerRunning)
            m_inner->startWithTarget(m_target);
        m_inner->update(1);
        m_inner->stop();
        m_innerRunning = false;
        ++m_passesDone;
    }
    if (m_passesDone < m_times) {
        if (!m_innerRunning) {
            m_inner->startWithTarget(m_target);
            m_innerRunning = true;
        }
        // If t falls back below the passes already finished, the clamp holds the current pass at
        // 0; finished passes are not undone.
        m_inner->update(std::clamp(t * passes - static_cast<float>(m_passesDone), 0.0f, 1.0f));
    }
}

Repeat* Repeat::clone() const
{
    FiniteTimeAction* copy = m_inner->clone();
    return copy ? create(copy, m_times) : nullptr;
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = m_inner->reverse();
    return back ? create(back, m_times) : nullptr;
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) { return engine::create<RepeatForever>(action); }

RepeatForever::~RepeatForever()
{
    if (m_inner)
        m_inner->release();
}

bool RepeatForever::init(ActionInterval* action)
{
    if (!action)
        return false;
    action->retain();
    if (m_inner)
        m_inner->release();
    m_inner = action;
    // The duration reported is that of one pass, although isDone never becomes true.
    return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    // The inner action keeps its own clock, so it is given the raw dt and this object's own
    // progress plays no part.
    m_inner->step(dt);
    if (!m_inner->isDone())
        return;
    // The done test may have stopped the inner action already; stopping twice is harmless, and
    // the restart uses our own target because a stopped action has forgotten its own.
    const float excess = m_inner->getElapsed() - m_inner->getDuration();
    // The excess is taken before this point because the restart begins a new pass. With a duration
    // of 1 and 1.25 elapsed, 0.25 is carried over into the next pass.
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    // A zero-length pass is a whole pass on its first step; it waits for the next frame, so
    // each frame plays it once.
    if (isZeroLength(m_inner))
        return;
    m_inner->step(0);
    // One restart per frame, so a pass shorter than a frame cannot spin.
    if (excess > 0)
        m_inner->step(excess);
}

RepeatForever* RepeatForever::clone() const
{
    ActionInterval* copy = m_inner->clone();
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = m_inner->reverse();
    return back ? create(back) : nullptr;
}

// ---- Speed

Speed* Speed::create(ActionInterval* action, float speed) { return engine::create<Speed>(action, speed); }

Speed::~Speed()
{
    if (m_inner)
        m_inner->release();
}

bool Speed::init(ActionInterval* action, float speed)
{
    if (!action)
        return false;
    action->retain();
    if (m_inner)
        m_inner->release();
    m_inner = action;
    m_speed = speed;
    // No duration is set, because Speed keeps no clock: isDone asks the inner action.
    return true;
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop()
{
    m_inner->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    // At speed 2 a dt of 0.25 reaches the inner action as 0.5. The speed is read on every step, so
    // setSpeed works in the middle of a run.
    m_inner->step(dt * m_speed);
}

bool Speed::isDone() const
{
    return m_inner->isDone();
}

Speed* Speed::clone() const
{
    ActionInterval* copy = m_inner->clone();
    // The copy gets the speed in force now, including one changed through setSpeed.
    return copy ? create(copy, m_speed) : nullptr;
}

Speed* Speed::reverse() const
{
    ActionInterval* back = m_inner->reverse();
    return back ? create(back, m_speed) : nullptr;
}

} // namespace engine
