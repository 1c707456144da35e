#pragma once
// Plays an animation on a sprite: at normalised time t it shows frame floor(t × frames) (the last
// one at t = 1), so every frame shows for the same share of the duration. With the animation's
// restore flag the sprite shows its frame from before the start again when the action stops.
#include "engine/core/Action.h"
#include "engine/render/Animation.h"

namespace engine {

class Sprite;

class Animate : public ActionInterval {
public:
    // Null without an animation or with one of no frames.
    static Animate* create(Animation* animation);

    ~Animate() override;
    bool init(Animation* animation);

    Animation* getAnimation() const { return m_animation; }
    // The frame index shown last; -1 before the first.
    int getCurrentFrameIndex() const { return m_shown; }

    // A target that is not a sprite is left alone.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;

private:
    Animation* m_animation = nullptr;   // retained
    SpriteFrame* m_original = nullptr;  // retained while running with restore
    Sprite* m_sprite = nullptr;
    int m_shown = -1;
};

} // namespace engine
