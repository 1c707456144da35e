#include "data/SpriteFrameEx.h"

SpriteFrameEx* SpriteFrameEx::create(engine::SpriteFrame* frame)
{
    auto* out = new SpriteFrameEx();
    if (frame)
        out->initInPixels(frame->getTexture(), frame->getRectInPixels(), frame->isRotated(),
                          frame->getOffsetInPixels(), frame->getOriginalSizeInPixels());
    if (frame)
        out->setName(frame->getName());  // so a dump names what the animation shows
    out->autorelease();
    return out;
}
