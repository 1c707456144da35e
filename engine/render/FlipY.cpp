/*
 * Applies a stored flag as the target sprite's vertical flip; clone keeps the flag and reverse
 * builds an action with its opposite.
 */
#include "engine/render/FlipY.h"

#include "engine/render/Sprite.h"

namespace engine {

FlipY* FlipY::create(bool flip) { return engine::create<FlipY>(flip); }

void FlipY::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(m_target))
        sprite->setFlipY(m_flip);
}

FlipY* FlipY::clone() const { return create(m_flip); }
FlipY* FlipY::reverse() const { return create(!m_flip); }

} // namespace engine
