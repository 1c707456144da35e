#pragma once
// The scene the host shows until the game's own start-up is wired in: sprites on endless
// actions, a frame counter label fed by a timed selector, a progress bar, a clipped strip,
// and a touch layer that counts taps.
#include <cstdint>

#include "engine/core/Scene.h"

namespace engine {
class LabelTTF;
class ProgressTimer;
}

class DemoScene : public engine::Scene {
public:
    static DemoScene* create() { return engine::create<DemoScene>(); }
    bool init() override;

    int secondsTicked() const { return m_seconds; }
    int bouncesFinished() const { return m_bounces; }

private:
    void tickSecond(float dt);
    void bounceDone();

    engine::LabelTTF* m_clock = nullptr;
    engine::ProgressTimer* m_progress = nullptr;
    int m_seconds = 0;
    int m_bounces = 0;
};
