#pragma once
// Mirrors a sprite top to bottom, or back, in one step.
#include "engine/core/Action.h"

namespace engine {

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    bool init(bool flip) { m_flip = flip; return true; }
    // A target that is not a sprite is left alone.
    void update(float t) override;
    FlipY* clone() const override;
    FlipY* reverse() const override;

private:
    bool m_flip = false;
};

} // namespace engine
