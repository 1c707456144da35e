#pragma once
// The frame animation of a sprite: each frame shows for its own delay and carries the scale,
// rotation, transparency and tint the sprite takes while it shows; one sound effect may play at
// a fixed moment of each pass. At most one frame advance per tick, so a stalled game catches up
// frame by frame instead of skipping frames.
#include <cstdint>
#include <string>

#include "data/SpriteFrameEx.h"
#include "engine/core/Action.h"
#include "engine/core/Array.h"

class AnimateEx : public engine::ActionInterval {
public:
    // The form the sprite uses: restore on stop. `soundPath` may be null or empty for no sound.
    static AnimateEx* create(const engine::RefArray<SpriteFrameEx>& frames, const char* soundPath, uint16_t soundDelay);

    AnimateEx() = default;
    ~AnimateEx() override;

    bool initWithFrames(const engine::RefArray<SpriteFrameEx>& frames, bool restore, const char* soundPath,
                        uint16_t soundDelay);
    bool initWithFrames(const engine::RefArray<SpriteFrameEx>& frames, const char* soundPath, uint16_t soundDelay)
    {
        return initWithFrames(frames, true, soundPath, soundDelay);
    }

    // Shows these frames in place of its own, one for one (a sprite's copies of shared frames).
    void replaceFrames(const engine::RefArray<SpriteFrameEx>& frames);
    // Jumps to frame n (lowered to the last frame); the target shows it.
    void setDisplayFrame(unsigned n);

    void startWithTarget(engine::Node* target) override;
    void stop() override;
    // Stops the action itself when its time is over, so each pass of a repeat starts again at
    // frame 0 with its sound unplayed.
    bool isDone() const override;
    void update(float t) override;
    // Not copyable: the sprite keeps the one animation of its frames.
    AnimateEx* clone() const override { return nullptr; }
    AnimateEx* reverse() const override { return nullptr; }

    const engine::RefArray<SpriteFrameEx>& getFrames() const { return m_frames; }
    uint16_t getIndex() const { return m_index; }
    float getSoundMoment() const { return m_soundMoment; }
    bool isSoundPlayed() const { return m_soundPlayed; }
    bool isApplied() const { return m_applied; }
    bool getKeepVisible() const { return m_keepVisible; }
    void setKeepVisible(bool on) { m_keepVisible = on; }
    // Whole milliseconds as the sprite summed them; the action itself does not read it.
    int getTotalTime() const { return m_totalTime; }
    void setTotalTime(int ms) { m_totalTime = ms; }

private:
    void apply(SpriteFrameEx* frame, bool show);

    engine::RefArray<SpriteFrameEx> m_frames;
    engine::RefPtr<SpriteFrameEx> m_restoreFrame;
    bool m_restore = false;
    bool m_applied = true;
    uint16_t m_index = 0;
    std::string m_soundPath;
    float m_soundMoment = -1;
    bool m_soundPlayed = false;
    bool m_keepVisible = true;
    int m_totalTime = 0;
};
