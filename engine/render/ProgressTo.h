#pragma once
// Moves a progress timer's percentage from where it stands at the start to a value.
#include "engine/core/Action.h"

namespace engine {

class ProgressTimer;

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);

    // A target that is not a progress timer is left alone.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    float m_to = 0;
    float m_from = 0;
    ProgressTimer* m_timer = nullptr;
};

} // namespace engine
