// The frame animation driven by the director: per-frame delays, one frame advance per tick, the
// sound once per pass, the restore on stop and the tint and transparency complements.
#include <gtest/gtest.h>

#include <vector>

#include "data/AnimateEx.h"
#include "engine/actions/Actions.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "test_spr_fixture.h"
#include "data/PlayEffect.h"

namespace {

using engine::RefArray;

// Defaults are neutral: alpha and the three colour values count what is taken away, so 0 gives an
// opaque, untinted frame, and scale 1 with rotation 0 leaves the sprite as it is. A spec such as
// {0.1f} therefore varies the delay alone.
struct FrameSpec {
    float delay;
    uint8_t alpha = 0;
    uint8_t red = 0, green = 0, blue = 0;
    float scale = 1;
    float rotate = 0;
};

// Runs the animation on a real sprite in the running scene, so tick() drives it through the
// engine's own action handling. Tests build frames with makeFrames and tell which one is on screen
// with shows.
class AnimateExTest : public spritetest::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // At 32 pixels a frame, the 256-pixel width holds eight frames side by side; a longer list
        // would run off the atlas.
        m_texture = engine::TextureCache::instance().addTexture("anim-atlas", 256, 32);
        m_sprite = engine::Sprite::create();
        runScene()->addChild(m_sprite);
    }

    // One engine frame per spec, side by side in the atlas, so each shown frame is told apart.
    RefArray<SpriteFrameEx> makeFrames(const std::vector<FrameSpec>& specs)
    {
        // Each call starts again at x 0, so frame i of two separate lists has the same rectangle
        // and shows() can't tell the lists apart.
        RefArray<SpriteFrameEx> out;
        float x = 0;
        for (const FrameSpec& s : specs) {
            SpriteFrameEx* f = SpriteFrameEx::create(engine::SpriteFrame::create(m_texture, {x, 0, 32, 32}));
            f->setDelay(s.delay);
            f->setAlpha(s.alpha);
            f->setRGB_R(s.red);
            f->setRGB_G(s.green);
            f->setRGB_B(s.blue);
            f->setScale({s.scale, s.scale});
            f->setRotate(s.rotate);
            out.push_back(f);
            x += 32;
        }
        return out;
    }

    bool shows(const RefArray<SpriteFrameEx>& frames, std::size_t i) const
    {
        // Compares rectangles, not frame objects, which is enough because the frames of one list
        // never share a place in the atlas.
        return m_sprite->getTextureRect() == frames[i]->getRect();
    }

    engine::Texture2D* m_texture = nullptr;
    engine::Sprite* m_sprite = nullptr;
};

TEST_F(AnimateExTest, FrameEndsAreFractionsOfTheTotal)
{
    // Delays are in seconds, ends are running sums divided by the total. For 0, 0.3 and 0.1 the
    // total is 0.4, giving 0, 0.3 / 0.4 = 0.75 and 1; a zero delay is allowed and ends its frame
    // at once.
    struct Case {
        std::vector<float> delays;
        std::vector<float> ends;
    };
    const Case cases[] = {
        {{0.1f, 0.1f, 0.2f}, {0.25f, 0.5f, 1.0f}},
        {{0.5f}, {1.0f}},
        {{0.0f, 0.3f, 0.1f}, {0.0f, 0.75f, 1.0f}},
    };
    for (const Case& c : cases) {
        std::vector<FrameSpec> specs;
        float total = 0;
        for (float d : c.delays) {
            specs.push_back({d});
            total += d;
        }
        auto frames = makeFrames(specs);
        AnimateEx* anim = AnimateEx::create(frames, nullptr, 0);
        ASSERT_NE(anim, nullptr);
        EXPECT_FLOAT_EQ(anim->getDuration(), total);
        // The ends are read back from the frames themselves: creating the animation writes them
        // there.
        for (std::size_t i = 0; i < c.ends.size(); ++i)
            EXPECT_NEAR(frames[i]->getFrameDelay(), c.ends[i], 1e-6) << "frame " << i << " of " << c.delays.size();
        // Unlike the frame end, the sum stays in seconds, so the last frame carries the whole
        // duration.
        EXPECT_FLOAT_EQ(frames[c.delays.size() - 1]->getSumDelay(), total);
    }
}

TEST_F(AnimateExTest, AdvancesWhenTheFrameEndHasPassed)
{
    auto frames = makeFrames({{0.1f}, {0.1f}, {0.2f}});
    AnimateEx* anim = AnimateEx::create(frames, nullptr, 0);
    // Needed because the first tick, at t 0, does not change what shows; without it the check for
    // frame 0 after one tick would fail.
    m_sprite->setDisplayFrame(frames[0]);  // as the sprite's start does
    m_sprite->runAction(anim);
    // Tick k sees elapsed (k - 1) x 25 ms of the 400 ms: frame 0 ends at t 0.25 (100 ms),
    // frame 1 at t 0.5 (200 ms).
    struct Step {
        int ticks;
        unsigned index;
    };
    // Checks fall after 1, 4, 7, 8 and 10 ticks, at 0, 75, 150, 175 and 225 ms. None lands exactly
    // on 100 or 200 ms, where float rounding could decide the frame.
    const Step steps[] = {{1, 0}, {3, 0}, {3, 1}, {1, 1}, {2, 2}};
    int done = 0;
    for (const Step& s : steps) {
        tick(s.ticks);
        done += s.ticks;
        EXPECT_EQ(anim->getIndex(), s.index) << "after " << done << " ticks";
        EXPECT_TRUE(shows(frames, s.index)) << "after " << done << " ticks";
    }
}

TEST_F(AnimateExTest, AStallCatchesUpOneFramePerTick)
{
    auto frames = makeFrames({{0.1f}, {0.1f}, {0.2f}});
    AnimateEx* anim = AnimateEx::create(frames, nullptr, 0);
    m_sprite->runAction(anim);
    tick(1);
    tick(1, 0.35f);  // t 0.875: past the ends of frames 0 and 1
    EXPECT_EQ(anim->getIndex(), 1u);
    EXPECT_TRUE(shows(frames, 1));
    // No time passes here, so the move to frame 2 comes only from catching up on the stall.
    tick(1, 0.0f);
    EXPECT_EQ(anim->getIndex(), 2u);
    EXPECT_TRUE(shows(frames, 2));
}

TEST_F(AnimateExTest, TheShownFrameGivesScaleRotationOpacityAndTintComplement)
{
    // The values after the delay are alpha, red, green, blue, scale and rotation. With a total of
    // 0.3 s the frames end at t 0.33, 0.67 and 1.
    auto frames = makeFrames({{0.1f, 0, 0, 0, 0, 1.0f, 0},
                              {0.1f, 255, 255, 0, 0, 2.0f, 30},
                              {0.1f, 55, 0, 0, 0, 0.5f, 0}});
    // Values no frame here would give, so the next checks prove that frame 0 was applied over
    // them.
    m_sprite->setOpacity(12);
    m_sprite->setColor({1, 2, 3});
    m_sprite->runAction(AnimateEx::create(frames, nullptr, 0));

    tick(1);  // t 0 applies frame 0 without changing what shows
    EXPECT_EQ(m_sprite->getOpacity(), 255);
    EXPECT_EQ(m_sprite->getColor(), (engine::Color3B{255, 255, 255}));

    tick(5);  // elapsed 125 ms, t 0.42: frame 1
    EXPECT_TRUE(shows(frames, 1));
    EXPECT_EQ(m_sprite->getOpacity(), 0);  // alpha 255: invisible
    EXPECT_EQ(m_sprite->getColor(), (engine::Color3B{0, 255, 255}));  // red complement: cyan
    EXPECT_FLOAT_EQ(m_sprite->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(m_sprite->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(m_sprite->getRotation(), 30.0f);

    tick(4);  // elapsed 225 ms: frame 2
    EXPECT_TRUE(shows(frames, 2));
    // Opacity is 255 less the frame's alpha: 255 - 55 = 200.
    EXPECT_EQ(m_sprite->getOpacity(), 200);
    EXPECT_FLOAT_EQ(m_sprite->getScaleX(), 0.5f);
}

TEST_F(AnimateExTest, StopShowsFrameZeroAgain)
{
    auto frames = makeFrames({{0.1f}, {0.1f}, {0.2f}});
    // The reference keeps the animation alive after stopAction takes it off the sprite, so stop()
    // can still be called on it.
    engine::RefPtr<AnimateEx> anim(AnimateEx::create(frames, nullptr, 0));
    m_sprite->runAction(anim.get());
    tick(10);
    ASSERT_EQ(anim->getIndex(), 2u);
    m_sprite->stopAction(anim.get());  // removing does not stop; the sprite stops it itself
    anim->stop();
    EXPECT_EQ(anim->getIndex(), 0u);
    EXPECT_TRUE(shows(frames, 0));
    EXPECT_TRUE(m_sprite->isVisible());

    // Without the restore flag the last frame stays; with keep visible off the target hides.
    auto other = makeFrames({{0.1f}, {0.1f}});
    engine::RefPtr<AnimateEx> plain(new AnimateEx());
    plain->release();  // the RefPtr holds the one reference
    // The false is the restore flag; the first half of the test relies on create having it on.
    ASSERT_TRUE(plain->initWithFrames(other, false, nullptr, 0));
    plain->setKeepVisible(false);
    m_sprite->runAction(plain.get());
    // Elapsed is 150 of 200 ms, t 0.75: on the last frame but not yet finished, so the stop below
    // is the only one.
    tick(7);
    ASSERT_EQ(plain->getIndex(), 1u);
    m_sprite->stopAction(plain.get());
    plain->stop();
    EXPECT_TRUE(shows(other, 1));
    EXPECT_FALSE(m_sprite->isVisible());
}

TEST_F(AnimateExTest, SetDisplayFrameIsLoweredToTheLastFrame)
{
    auto frames = makeFrames({{0.1f}, {0.1f}, {0.1f}, {0.1f}, {0.1f}});
    AnimateEx* anim = AnimateEx::create(frames, nullptr, 0);
    m_sprite->runAction(anim);
    tick(1);
    // Covers a far overshoot, a step back, the last valid index, and 5, the first index past the
    // end.
    const unsigned asked[] = {10, 2, 4, 5};
    const unsigned got[] = {4, 2, 4, 4};
    for (std::size_t i = 0; i < std::size(asked); ++i) {
        anim->setDisplayFrame(asked[i]);
        EXPECT_EQ(anim->getIndex(), got[i]) << asked[i];
        EXPECT_TRUE(shows(frames, got[i])) << asked[i];
    }
}

TEST_F(AnimateExTest, TheSoundPlaysOncePerPassWhileEffectsAreOn)
{
    const std::string sound = writeResource("Data/Sound/pop.mp3", "x").string();
    auto frames = makeFrames({{0.1f}, {0.1f}, {0.2f}});
    AnimateEx* anim = AnimateEx::create(frames, "Data/Sound/pop.mp3", 100);
    // The sound offset is in milliseconds and is kept as a fraction of the pass: 100 / 400 = 0.25.
    EXPECT_NEAR(anim->getSoundMoment(), 0.25f, 1e-6);

    engine::SettingsStore::instance().setBool("IsFX", true);
    auto& audio = engine::AudioEngine::instance();
    m_sprite->runAction(engine::RepeatForever::create(anim));
    tick(4);  // up to elapsed 75 ms of 400: not yet
    EXPECT_TRUE(audio.playedEffects().empty());
    tick(2);  // elapsed 125 ms, past the 100 ms moment
    EXPECT_EQ(audio.playedEffects(), std::vector<std::string>{sound});
    tick(8);  // rest of the first pass
    EXPECT_EQ(audio.playedEffects().size(), 1u);
    // Each pass ends with the stop, so the next starts at frame 0 and plays the sound again.
    tick(16 * 2);
    // After 46 ticks 1125 ms have elapsed. The sound was due at 100, 500 and 900 ms, once in each
    // of the three passes begun.
    EXPECT_EQ(audio.playedEffects().size(), 3u);
    ASSERT_FALSE(audio.playedEffects().empty());
    EXPECT_EQ(audio.playedEffects().back(), sound);

    engine::SettingsStore::instance().setBool("IsFX", false);
    // Takes the elapsed time to 1525 ms, past the fourth pass's moment at 1300 ms. The count stays
    // at 3, so the switch counts while the animation runs, not just when it is created.
    tick(16);
    EXPECT_EQ(audio.playedEffects().size(), 3u);
}

TEST_F(AnimateExTest, WithoutFramesNothingShowsAndNoSoundPlays)
{
    engine::SettingsStore::instance().setBool("IsFX", true);
    RefArray<SpriteFrameEx> none;
    engine::RefPtr<AnimateEx> anim(AnimateEx::create(none, "Data/Sound/pop.mp3", 0));
    ASSERT_NE(anim.get(), nullptr);
    // A negative moment stands for no sound, even though an offset of 0 was asked for.
    EXPECT_LT(anim->getSoundMoment(), 0.0f);
    m_sprite->runAction(anim.get());
    tick(3);
    // The action has already ended and left the sprite, and there is no last frame to lower the
    // index to; the call must still be harmless.
    anim->setDisplayFrame(3);
    EXPECT_EQ(m_sprite->numberOfRunningActions(), 0u);
    EXPECT_TRUE(engine::AudioEngine::instance().playedEffects().empty());
}

TEST_F(AnimateExTest, PlayEffectFollowsTheEffectsSwitch)
{
    const std::string full = writeResource("Data/Sound/click.mp3", "x").string();
    // When stored is false the key is absent and the value of on is not used.
    struct Case {
        bool stored;
        bool on;
        const char* file;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {false, false, "Data/Sound/click.mp3", {}},  // never stored: off
        {true, false, "Data/Sound/click.mp3", {}},
        {true, true, "Data/Sound/click.mp3", {full}},
        {true, true, "", {}},
    };
    for (const Case& c : cases) {
        auto& store = engine::SettingsStore::instance();
        // Settings outlast a case, so the key is removed first; otherwise a value left by an
        // earlier case could stand in for the missing one.
        store.remove("IsFX");
        if (c.stored)
            store.setBool("IsFX", c.on);
        // The audio record accumulates, so it is emptied to leave only this case's call.
        engine::AudioEngine::instance().clearCalls();
        playEffect(c.file);
        EXPECT_EQ(engine::AudioEngine::instance().playedEffects(), c.played) << c.stored << c.on << c.file;
        EXPECT_TRUE(engine::AudioEngine::instance().loopingEffects().empty());
    }
}

} // namespace
