/*
 * Interpolates a timer's percentage toward a fixed goal, taking the starting value when the action
 * starts rather than at creation.
 */
#include "engine/render/ProgressTo.h"

#include "engine/render/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) { return engine::create<ProgressTo>(duration, percent); }

bool ProgressTo::init(float duration, float percent)
{
    m_to = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_timer = dynamic_cast<ProgressTimer*>(target);
    m_from = m_timer ? m_timer->getPercentage() : 0;
}

void ProgressTo::update(float t)
{
    if (m_timer)
        m_timer->setPercentage(m_from + (m_to - m_from) * t);
}

// m_from is not carried over, as startWithTarget reads it afresh from the clone's own target.
ProgressTo* ProgressTo::clone() const { return create(m_duration, m_to); }

} // namespace engine
