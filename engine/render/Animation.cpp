/*
 * Fills and copies the frame list and its timing, with every frame passing through addSpriteFrame,
 * the one place where nulls are dropped.
 */
#include "engine/render/Animation.h"

#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, bool restoreOriginalFrame)
{
    return engine::create<Animation>(frames, delayPerUnit, restoreOriginalFrame);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, bool restoreOriginalFrame)
{
    for (SpriteFrame* f : frames)
        addSpriteFrame(f);
    m_delayPerUnit = delayPerUnit;
    m_restoreOriginalFrame = restoreOriginalFrame;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // A dropped null also shortens the duration: three pointers with one null at 0.1 s give 0.2 s.
    if (frame)
        m_frames.push_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file)
{
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (!texture)
        return false;
    addSpriteFrame(SpriteFrame::create(texture, Rect{{0, 0}, texture->getContentSize()}));
    return true;
}

Animation* Animation::clone() const
{
    // A new list holding the same SpriteFrame objects: later additions to one list leave the other
    // unchanged.
    Animation* copy = create();
    for (SpriteFrame* f : m_frames)
        copy->addSpriteFrame(f);
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

} // namespace engine
