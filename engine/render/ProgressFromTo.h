#pragma once
// Moves a progress timer's percentage from one value to another.
#include "engine/core/Action.h"

namespace engine {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);

    // A target that is not a progress timer is left alone.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    float m_from = 0;
    float m_to = 0;
    ProgressTimer* m_timer = nullptr;
};

} // namespace engine
