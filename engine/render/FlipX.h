#pragma once
// Mirrors a sprite left to right, or back, in one step.
#include "engine/core/Action.h"

namespace engine {

class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    bool init(bool flip) { m_flip = flip; return true; }
    // A target that is not a sprite is left alone.
    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

private:
    bool m_flip = false;
};

} // namespace engine
