// Frame animation and the flip actions on sprites.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/Animate.h"
#include "engine/render/FlipX.h"
#include "engine/render/FlipY.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using engine::Animate;
using engine::Animation;
using engine::Sprite;
using engine::SpriteFrameCache;

namespace {

// Plays a four-frame walk cut from one 64 x 16 strip and checks which frame the sprite shows. Some
// tests call update with a share of the duration from 0 to 1; others run actions on nodes of a
// live scene and advance it frame by frame. The separate "idle" frame is what the sprite shows
// before the animation, and its smaller size tells it apart from the walk. Flip actions are
// checked the same way, including on a node that is no sprite.
class AnimateTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        writePng("walk.png", 64, 16);
        SpriteFrameCache::instance().addSpriteFrames(
            {{"idle", {0, 0, 8, 8}}, {"w0", {0, 0, 16, 16}}, {"w1", {16, 0, 16, 16}}, {"w2", {32, 0, 16, 16}}, {"w3", {48, 0, 16, 16}}},
            "walk.png");
    }

    // Four frames of 0.1 s make 0.4 s. `restore` decides whether the sprite returns to its earlier
    // frame when the animation ends.
    Animation* walk(bool restore)
    {
        auto& cache = SpriteFrameCache::instance();
        return Animation::create({cache.spriteFrameByName("w0"), cache.spriteFrameByName("w1"), cache.spriteFrameByName("w2"),
                                  cache.spriteFrameByName("w3")},
                                 0.1f, restore);
    }
};

TEST_F(AnimateTest, ShowsTheFrameOfTheTimeShare)
{
    Sprite* s = Sprite::createWithSpriteFrameName("idle");
    Animate* animate = Animate::create(walk(false));
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    animate->startWithTarget(s);
    // The expected frame is the share times 4, rounded down and held at the last one: 0.24 gives
    // 0.96 and so w0, 0.74 gives 2.96 and so w2, while 1.0 gives 4 and stays at w3.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "w0"}, {0.24f, "w0"}, {0.25f, "w1"}, {0.5f, "w2"}, {0.74f, "w2"}, {0.75f, "w3"}, {0.99f, "w3"}, {1.0f, "w3"},
        // Time may run backwards (a reversed ease); the frame follows.
        {0.3f, "w1"},
    };
    for (const auto& [t, frame] : cases) {
        animate->update(t);
        EXPECT_EQ(s->getDisplayFrameName(), frame) << "t = " << t;
    }
    // Without an animation, or with one that has no frames, there is nothing to show and create
    // gives null.
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
}

TEST_F(AnimateTest, RestoreFlagDecidesTheFrameShownAtTheEnd)
{
    engine::Scene* scene = runScene();
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restore" : "keep");
        Sprite* s = Sprite::createWithSpriteFrameName("idle");
        scene->addChild(s);
        s->runAction(Animate::create(walk(restore)));
        // The action takes hold in the first frame at time zero, so the sprite has already left
        // "idle" for w0.
        frames(1);
        EXPECT_EQ(s->getDisplayFrameName(), "w0");
        frames(5);  // 0.125 s in: the second of four 0.1 s frames
        EXPECT_EQ(s->getDisplayFrameName(), "w1");
        // Five frames took 0.125 s, so twenty more take 0.5 s, well past the end at 0.4 s.
        frames(20);
        EXPECT_EQ(s->numberOfRunningActions(), 0u);
        EXPECT_EQ(s->getDisplayFrameName(), restore ? "idle" : "w3");
        // The content size follows the frame shown: 8 x 8 for "idle", 16 x 16 for the walk.
        EXPECT_EQ(s->getContentSize(), restore ? (engine::Size{8, 8}) : (engine::Size{16, 16}));
    }
}

TEST_F(AnimateTest, ReverseRunsTheFramesBackwards)
{
    Sprite* s = Sprite::createWithSpriteFrameName("idle");
    Animate* back = Animate::create(walk(false))->reverse();
    back->startWithTarget(s);
    // Share 0 of the reversed action already shows the last frame, and share 1 ends on the first.
    back->update(0);
    EXPECT_EQ(s->getDisplayFrameName(), "w3");
    back->update(1);
    EXPECT_EQ(s->getDisplayFrameName(), "w0");
}

TEST_F(AnimateTest, FlipActionsMirrorAndTheirReverseUndoes)
{
    engine::Scene* scene = runScene();
    Sprite* s = Sprite::createWithSpriteFrameName("idle");
    scene->addChild(s);
    s->runAction(engine::FlipX::create(true));
    s->runAction(engine::FlipY::create(true));
    frames(1);
    EXPECT_TRUE(s->isFlipX());
    EXPECT_TRUE(s->isFlipY());
    // The reverse of a flip to true sets that axis to false; the other axis keeps its flip.
    s->runAction(engine::FlipX::create(true)->reverse());
    frames(1);
    EXPECT_FALSE(s->isFlipX());
    EXPECT_TRUE(s->isFlipY());

    // Not a sprite: nothing happens and nothing breaks.
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    plain->runAction(engine::FlipX::create(true));
    plain->runAction(Animate::create(walk(true)));
    // Thirty frames are 0.75 s, longer than the 0.4 s animation, so both actions must have ended
    // even though the node has no frame to show.
    frames(30);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

} // namespace
