#pragma once
// What a part sprite shows and does, as a text: a fresh build and a sprite a figure takes back
// after a switch of motion must read the same.
#include <string>

#include "data/CZQBaseSprite.h"
#include "engine/actions/Actions.h"
#include "engine/render/SceneDump.h"

namespace testsupport {

inline std::string partSpriteState(const CZQBaseSprite* s)
{
    if (!s)
        return "none";
    std::string out = engine::SceneDump::of(s, true);
    out += " frame=" + std::to_string(s->getCurFrame()) + " actions=" + std::to_string(s->numberOfRunningActions()) +
           " scale=" + std::to_string(s->getScaleX()) + "," + std::to_string(s->getScaleY()) +
           " rotation=" + std::to_string(s->getRotation()) + " visible=" + std::to_string(s->isVisible()) +
           " culling=" + std::to_string(!s->getNotCurling()) + " flip=" + std::to_string(s->isFlipX()) +
           " z=" + std::to_string(s->getZOrder()) + " tag=" + std::to_string(s->getTag());
    const engine::Color3B c = s->getColor();
    out += " colour=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           " opacity=" + std::to_string(s->getOpacity());
    for (const SpriteFrameEx* f : s->getAniFrames())
        out += " [" + std::to_string(f->getAlpha()) + "," + std::to_string(f->getRGB_R()) + "," +
               std::to_string(f->getRGB_G()) + "," + std::to_string(f->getRGB_B()) + "]";
    return out;
}

// Everything a motion can leave on a part sprite: a later frame, a fade under way, faded frames,
// a tint of the sprite and of its frames, a mirror, a scale, a turn, a depth, a place, a tag,
// hidden, never culled.
inline void scuffPartSprite(CZQBaseSprite* s)
{
    s->ChangeFrame(2);
    s->runAction(engine::FadeOut::create(1.5f));
    s->setOpacity(90, true);
    s->setColor({200, 10, 10});
    s->setAniColor({1, 2, 3});
    s->setFlipX(true);
    s->setScale(2.5f);
    s->setRotation(30);
    if (s->getParent())
        s->getParent()->reorderChild(s, 9);
    s->setPosition(7, 7);
    s->setTag(77);
    s->setVisible(false);
    s->setNotCurling(true);
}

} // namespace testsupport
