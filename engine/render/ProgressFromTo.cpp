/*
 * Interpolates linearly between two percentages fixed at creation; starting the action finds the
 * timer, and each update writes to it.
 */
#include "engine/render/ProgressFromTo.h"

#include "engine/render/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    return engine::create<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent)
{
    m_from = fromPercent;
    m_to = toPercent;
    return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_timer = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t)
{
    // From 80 to 20 at t 0.25 gives 80 - 60 * 0.25 = 65; a t outside 0 to 1 is held by the timer's
    // own clamp.
    if (m_timer)
        m_timer->setPercentage(m_from + (m_to - m_from) * t);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(m_duration, m_from, m_to); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(m_duration, m_to, m_from); }

} // namespace engine
