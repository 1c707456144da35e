/*
 * Builds a self-running scene from textures that need no image files. init creates the nodes,
 * starts their endless or timed actions and adds them as children, with tags to find them by.
 * After that the scene is driven by callbacks: the one-second selector advances the clock label,
 * and the end of each pet's hop raises the bounce count.
 */
#include "DemoScene.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/input/LayerColor.h"
#include "engine/platform/Log.h"
#include "engine/render/ClippingRect.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/ProgressTo.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

enum DemoTag {
    kTagBackground = 1,
    kTagClock,
    kTagProgress,
    kTagStrip,
    kTagPets = 100,  // one tag per pet from here
};

constexpr int kPetCount = 12;

} // namespace

bool DemoScene::init()
{
    if (!Scene::init())
        return false;
    const Size win = getContentSize();
    addChild(LayerColor::create(Color4B{240, 226, 200, 255}, win.width, win.height), -1, kTagBackground);

    Texture2D* petTexture = TextureCache::instance().addTexture("demo:pet", 48, 48);
    for (int i = 0; i < kPetCount; ++i) {
        Sprite* pet = Sprite::createWithTexture(petTexture);
        pet->setPosition(60.0f + static_cast<float>(i) * 60.0f, 200.0f);
        // The last pet, i = 11, gets red 232 and blue 110. A fourteenth pet would take red to 256,
        // which wraps to 0 in a byte.
        pet->setColor(Color3B{static_cast<uint8_t>(100 + i * 12), 120, static_cast<uint8_t>(220 - i * 10)});
        // The jump has no displacement, so each hop ends where it began and the endless repeat
        // does not drift.
        auto* hop = JumpBy::create(0.6f + static_cast<float>(i % 3) * 0.2f, Point{0, 0}, 40.0f, 1);
        auto* counted = Sequence::create(hop, CallFunc::create(this, callfunc_selector(&DemoScene::bounceDone)));
        pet->runAction(RepeatForever::create(counted));
        addChild(pet, i % 3, kTagPets + i);
    }

    m_clock = LabelTTF::create("0 s", "Data/Font/NotoSans-Bold.ttf", 24);
    m_clock->setPosition(win.width / 2, win.height - 40);
    addChild(m_clock, 10, kTagClock);
    schedule(schedule_selector(&DemoScene::tickSecond), 1.0f);

    Texture2D* barTexture = TextureCache::instance().addTexture("demo:bar", 400, 20);
    m_progress = ProgressTimer::create(Sprite::createWithTexture(barTexture));
    m_progress->setType(ProgressTimer::Type::Bar);
    m_progress->setMidpoint({0, 0.5f});
    m_progress->setBarChangeRate({1, 0});
    m_progress->setPosition(win.width / 2, 60);
    m_progress->runAction(ProgressTo::create(8.0f, 100.0f));
    addChild(m_progress, 10, kTagProgress);

    // A strip that only shows the middle of what scrolls through it.
    ClippingRect* strip = ClippingRect::create(Rect{0, 0, 300, 40});
    strip->setPosition(250, 100);
    Sprite* runner = Sprite::createWithTexture(petTexture);
    runner->setPosition(-40, 20);
    // MoveBy is relative and takes the runner from x -40 to 340, past both ends of the 300 wide
    // strip. Place then puts it back; without that the next round would run from 340 to 720, out
    // of view.
    runner->runAction(RepeatForever::create(Sequence::create(MoveBy::create(3.0f, Point{380, 0}), Place::create(Point{-40, 20}))));
    strip->addChild(runner);
    addChild(strip, 5, kTagStrip);
    return true;
}

// Counts calls and ignores the time passed, so the first call shows "1 s" however late it comes.
void DemoScene::tickSecond(float)
{
    ++m_seconds;
    m_clock->setString(std::to_string(m_seconds) + " s");
}

void DemoScene::bounceDone()
{
    ++m_bounces;
}
