/*
 * Turns the progress of an action into frame switches on a sprite. init holds the animation and
 * hands its duration to the base class, startWithTarget resets the state of a run, update picks
 * the frame, and stop puts the earlier one back. The sprite pointer is not retained and is cleared
 * on stop.
 */
#include "engine/render/Animate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) { return engine::create<Animate>(animation); }

Animate::~Animate()
{
    if (m_animation)
        m_animation->release();
    if (m_original)
        m_original->release();
}

bool Animate::init(Animation* animation)
{
    if (!animation || animation->getFrames().empty())
        return false;
    // Retained before the old one is released, so passing the animation already held cannot
    // destroy it in between.
    animation->retain();
    if (m_animation)
        m_animation->release();
    m_animation = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    // -1 matches no index, so the first update of a run sets a frame.
    m_shown = -1;
    if (m_original) {
        m_original->release();
        m_original = nullptr;
    }
    if (m_sprite && m_animation->getRestoreOriginalFrame()) {
        m_original = m_sprite->displayFrame();
        m_original->retain();
    }
}

void Animate::update(float t)
{
    if (!m_sprite)
        return;
    const auto& frames = m_animation->getFrames();
    const int count = static_cast<int>(frames.size());
    // With 4 frames, t = 0.5 gives index 2 and t = 0.99 gives 3; the clamp keeps a t below 0 on
    // the first frame.
    int index = t >= 1 ? count - 1 : static_cast<int>(std::floor(t * static_cast<float>(count)));
    index = std::clamp(index, 0, count - 1);
    if (index == m_shown)
        return;
    m_shown = index;
    m_sprite->setDisplayFrame(frames[static_cast<std::size_t>(index)]);
}

void Animate::stop()
{
    if (m_sprite && m_original)
        m_sprite->setDisplayFrame(m_original);
    if (m_original) {
        m_original->release();
        m_original = nullptr;
    }
    m_sprite = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const
{
    return create(m_animation->clone());
}

Animate* Animate::reverse() const
{
    std::vector<SpriteFrame*> frames(m_animation->getFrames().begin(), m_animation->getFrames().end());
    std::vector<SpriteFrame*> reversed(frames.rbegin(), frames.rend());
    return create(Animation::create(reversed, m_animation->getDelayPerUnit(), m_animation->getRestoreOriginalFrame()));
}

} // namespace engine
