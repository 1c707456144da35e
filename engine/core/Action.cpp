/*
 * Turns frame time into the progress value handed to update(): intervals divide elapsed time by
 * duration, instants pass 1 on every step.
 */
#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    m_originalTarget = m_target = target;
}

// m_originalTarget stays set, because ActionManager::removeAction looks an action up by it.
void Action::stop()
{
    m_target = nullptr;
}

bool ActionInterval::initWithDuration(float d)
{
    // A zero duration would divide by zero in step(); the smallest positive one behaves alike.
    m_duration = d > FLT_EPSILON ? d : FLT_EPSILON;
    m_elapsed = 0;
    m_firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

void ActionInterval::step(float dt)
{
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    if (hasNoLength()) {
        update(1.0f);
        return;
    }
    // The clamp absorbs overshoot: 1.02 s elapsed of a 1 s duration gives t = 1.
    update(std::clamp(static_cast<float>(m_elapsed / m_duration), 0.0f, 1.0f));
}

void ActionInstant::step(float)
{
    update(1);
}

} // namespace engine
