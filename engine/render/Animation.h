#pragma once
// A plain frame animation: sprite frames shown one after the other, each for the same delay.
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create() { return engine::create<Animation>(); }
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, bool restoreOriginalFrame = false);

    bool init() { return true; }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, bool restoreOriginalFrame);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the whole image; false when the image does not load.
    bool addSpriteFrameWithFileName(const std::string& file);
    const RefArray<SpriteFrame>& getFrames() const { return m_frames; }

    void setDelayPerUnit(float seconds) { m_delayPerUnit = seconds; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    float getDuration() const { return static_cast<float>(m_frames.size()) * m_delayPerUnit; }
    // Whether the sprite shows its frame from before the animation again when it ends.
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }

    Animation* clone() const;

private:
    RefArray<SpriteFrame> m_frames;
    float m_delayPerUnit = 0;
    bool m_restoreOriginalFrame = false;
};

} // namespace engine
