/*
 * Plays a list of frames as one timed action, with an optional sound. initWithFrames() turns the
 * frame delays into end fractions of the whole, and update() compares the action's time with them
 * to step forward and to start the sound once per pass. When the time is up, isDone() calls
 * stop(), which clears the flags for the next pass.
 */
#include "data/AnimateEx.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "data/PlayEffect.h"

namespace {

// The moment `part` of `total` ends, as a fraction; the percentage step and the double multiply
// are kept because they decide the rounding the animations were tuned with.
float fractionOf(float part, float total)
{
    // For part 0.5 of total 2 this gives 25 percent, hence 0.25; total must not be 0.
    const float percent = (total - (total - part)) * 100.0f / total;
    return static_cast<float>(static_cast<double>(percent) * 0.01);
}

} // namespace

AnimateEx* AnimateEx::create(const engine::RefArray<SpriteFrameEx>& frames, const char* soundPath, uint16_t soundDelay)
{
    auto* action = new AnimateEx();
    if (!action->initWithFrames(frames, soundPath, soundDelay)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

AnimateEx::~AnimateEx() = default;

bool AnimateEx::initWithFrames(const engine::RefArray<SpriteFrameEx>& frames, bool restore, const char* soundPath,
                               uint16_t soundDelay)
{
    m_index = 0;
    m_soundPath = soundPath ? soundPath : "";
    m_soundMoment = -1;

    float total = 0;
    SpriteFrameEx* previous = nullptr;
    for (SpriteFrameEx* frame : frames) {
        total += frame->getDelay();
        // Delays of 0.5, 0.5 and 1 second give sums 0.5, 1 and 2, and so fractions 0.25, 0.5 and
        // 1. Both values are stored in the frame objects, so a frame shared by two actions carries
        // those of the one initialised last.
        frame->setSumDelay(previous ? previous->getSumDelay() + frame->getDelay() : frame->getDelay());
        previous = frame;
    }
    // With no time at all there is no fraction to compute, and the sound never plays.
    if (total > 0) {
        for (SpriteFrameEx* frame : frames)
            frame->setFrameDelay(fractionOf(frame->getSumDelay(), total));
        // The sound delay is in milliseconds: 500 in a total of 2 seconds gives 0.25. Without a
        // sound the moment stays at -1.
        if (!m_soundPath.empty())
            m_soundMoment = fractionOf(static_cast<float>(soundDelay) * 0.001f, total);
    }

    if (!initWithDuration(total))
        return false;
    m_restore = restore;
    m_frames = frames;
    m_restoreFrame.reset();
    return true;
}

void AnimateEx::replaceFrames(const engine::RefArray<SpriteFrameEx>& frames)
{
    // Equal counts keep m_index valid. The end fractions are not recomputed, so the new frames
    // need theirs set already.
    if (frames.size() != m_frames.size())
        return;
    if (m_restoreFrame && !frames.empty() && m_restoreFrame.get() == m_frames[0])
        m_restoreFrame.reset(frames[0]);
    m_frames = frames;
}

void AnimateEx::setDisplayFrame(unsigned n)
{
    if (m_frames.empty())
        return;
    if (n >= m_frames.size())
        n = static_cast<unsigned>(m_frames.size() - 1);
    m_index = static_cast<uint16_t>(n);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(m_target))
        sprite->setDisplayFrame(m_frames[n]);
}

void AnimateEx::startWithTarget(engine::Node* target)
{
    ActionInterval::startWithTarget(target);
    m_restoreFrame.reset();
    // What gets restored is the list's first frame, not the picture the sprite had before the
    // action.
    if (m_restore && !m_frames.empty())
        m_restoreFrame.reset(m_frames[0]);
}

void AnimateEx::apply(SpriteFrameEx* frame, bool show)
{
    auto* sprite = dynamic_cast<engine::Sprite*>(m_target);
    if (!sprite)
        return;
    if (show)
        sprite->setDisplayFrame(frame);
    sprite->setScaleX(frame->getScale().x);
    sprite->setScaleY(frame->getScale().y);
    // Alpha and the colour parts are stored as the amount taken from 255: an alpha of 55 gives
    // opacity 200.
    sprite->setOpacity(static_cast<uint8_t>(255 - frame->getAlpha()));
    sprite->setRotation(frame->getRotate());
    sprite->setColor({static_cast<uint8_t>(255 - frame->getRGB_R()), static_cast<uint8_t>(255 - frame->getRGB_G()),
                      static_cast<uint8_t>(255 - frame->getRGB_B())});
    m_applied = true;
}

void AnimateEx::update(float t)
{
    if (m_target && !m_frames.empty()) {
        // At most one step per call, so after a long pause the frames catch up one update at a
        // time instead of being skipped.
        if (m_index < m_frames.size() && m_frames[m_index]->getFrameDelay() < t) {
            ++m_index;
            if (m_index >= m_frames.size())
                m_index = static_cast<uint16_t>(m_frames.size() - 1);
            apply(m_frames[m_index], true);
        }
        // At the very start only the first frame's scale, opacity, rotation and colour are
        // applied; the picture is left as it is.
        if (m_index == 0 && t == 0)
            apply(m_frames[0], false);
    }
    if (m_soundMoment >= 0 && t > m_soundMoment && !m_soundPlayed) {
        std::string path = engine::FileUtils::instance().fullPathForFilename(m_soundPath);
        playEffect(path.empty() ? m_soundPath.c_str() : path.c_str());
        m_soundPlayed = true;
    }
}

// A query with an effect: once the time is up, asking also stops the action, which hides the
// target unless m_keepVisible is set.
bool AnimateEx::isDone() const
{
    if (!ActionInterval::isDone())
        return false;
    // The engine asks from a const test; stopping here is what restarts each repeat pass clean.
    const_cast<AnimateEx*>(this)->stop();
    return true;
}

void AnimateEx::stop()
{
    if (!m_keepVisible && m_target)
        m_target->setVisible(false);
    if (m_restore && m_target) {
        m_index = 0;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(m_target); sprite && m_restoreFrame)
            sprite->setDisplayFrame(m_restoreFrame.get());
    }
    m_soundPlayed = false;
    m_applied = false;
    ActionInterval::stop();
}
