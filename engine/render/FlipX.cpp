/*
 * Applies a stored flag as the target sprite's horizontal flip; clone keeps the flag and reverse
 * builds an action with its opposite.
 */
#include "engine/render/FlipX.h"

#include "engine/render/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flip) { return engine::create<FlipX>(flip); }

void FlipX::update(float)
{
    if (auto* sprite = dynamic_cast<Sprite*>(m_target))
        sprite->setFlipX(m_flip);
}

FlipX* FlipX::clone() const { return create(m_flip); }
FlipX* FlipX::reverse() const { return create(!m_flip); }

} // namespace engine
