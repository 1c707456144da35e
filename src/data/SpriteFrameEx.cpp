/*
 * Builds autoreleased animation frames, either from an engine frame or as a copy of another
 * extended frame. Both set up the engine part through initInPixels; only the copy also carries the
 * script's values and hit rectangles.
 */
#include "data/SpriteFrameEx.h"

SpriteFrameEx* SpriteFrameEx::create(engine::SpriteFrame* frame)
{
    auto* out = new SpriteFrameEx();
    // A null frame skips this and still returns an object, with the default script values.
    if (frame)
        out->initInPixels(frame->getTexture(), frame->getRectInPixels(), frame->isRotated(),
                          frame->getOffsetInPixels(), frame->getOriginalSizeInPixels());
    if (frame)
        out->setName(frame->getName());  // so a dump names what the animation shows
    out->autorelease();
    return out;
}

SpriteFrameEx* SpriteFrameEx::createCopy(const SpriteFrameEx& from)
{
    auto* out = new SpriteFrameEx();
    // This is the engine frame's offset; the script's own is copied separately below.
    out->initInPixels(from.getTexture(), from.getRectInPixels(), from.isRotated(), from.getOffsetInPixels(),
                      from.getOriginalSizeInPixels());
    out->setName(from.getName());
    // Copied member by member, so a field added to the class must be added here too.
    out->m_frameNo = from.m_frameNo;
    out->m_delay = from.m_delay;
    out->m_sumDelay = from.m_sumDelay;
    out->m_frameDelay = from.m_frameDelay;
    out->m_scriptOffset = from.m_scriptOffset;
    out->m_scale = from.m_scale;
    out->m_show = from.m_show;
    out->m_alpha = from.m_alpha;
    out->m_red = from.m_red;
    out->m_green = from.m_green;
    out->m_blue = from.m_blue;
    out->m_mirror = from.m_mirror;
    out->m_rotation = from.m_rotation;
    out->m_source = from.m_source;
    out->m_rects = from.m_rects;
    out->m_rectTypes = from.m_rectTypes;
    out->autorelease();
    return out;
}
