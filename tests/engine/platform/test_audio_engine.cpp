// What the audio engine says plays, after the calls the game makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"

using engine::AudioEngine;
using Music = engine::AudioEngine::MusicState;
using Effect = engine::AudioEngine::EffectState;

namespace {

// Calls the shared audio engine and checks the state it reports for music, effects and volumes,
// along with its record of calls. The engine is a single instance that outlives each test, so it
// is reset both before and after one; otherwise playing music, counts or volumes would carry over.
// Music is one track with a state and a count of starts, while effects are told apart by the ids
// that playEffect returns.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override { audio().reset(); }
    void TearDown() override { audio().reset(); }
    static AudioEngine& audio() { return AudioEngine::instance(); }
};

} // namespace

TEST_F(AudioEngineTest, BackgroundMusicFollowsPauseResumeStopAndRewind)
{
    struct Step {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the engine is
        // passed in.
        void (*call)(AudioEngine&);
        Music state;
        unsigned starts;
    };
    // The steps form one sequence: each starts from the state the one before it left, and the
    // number is the running total of starts. Resuming a paused track leaves that total alone,
    // while rewinding or playing again adds one.
    const std::vector<Step> steps = {
        {"resume with nothing playing", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, Music::Stopped, 0},
        {"play", [](AudioEngine& a) { a.playBackgroundMusic("Data/Sound/main_bgm001.mp3", true); }, Music::Playing, 1},
        {"pause (the app goes to the background)", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, Music::Paused, 1},
        {"resume", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, Music::Playing, 1},
        {"stop", [](AudioEngine& a) { a.stopBackgroundMusic(); }, Music::Stopped, 1},
        {"pause when stopped", [](AudioEngine& a) { a.pauseBackgroundMusic(); }, Music::Stopped, 1},
        {"resume when stopped", [](AudioEngine& a) { a.resumeBackgroundMusic(); }, Music::Stopped, 1},
        {"rewind plays the kept file again", [](AudioEngine& a) { a.rewindBackgroundMusic(); }, Music::Playing, 2},
        {"play the same file again restarts it", [](AudioEngine& a) { a.playBackgroundMusic("Data/Sound/main_bgm001.mp3", true); }, Music::Playing, 3},
    };
    for (const Step& s : steps) {
        s.call(audio());
        EXPECT_EQ(audio().musicState(), s.state) << s.what;
        EXPECT_EQ(audio().musicStarts(), s.starts) << s.what;
    }
    EXPECT_EQ(audio().musicFile(), "Data/Sound/main_bgm001.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    // A stop that releases forgets the file: rewind has nothing to play.
    audio().stopBackgroundMusic(true);
    audio().rewindBackgroundMusic();
    EXPECT_EQ(audio().musicState(), Music::Stopped);
    EXPECT_EQ(audio().musicFile(), "");
    ASSERT_FALSE(audio().calls().empty());
    // The call is recorded even though it had nothing to play.
    EXPECT_EQ(audio().calls().back(), (AudioEngine::Call{"rewindBackgroundMusic", "", 0}));
}

TEST_F(AudioEngineTest, EffectsHaveIdsAndLoopingOnesKeepSounding)
{
    const unsigned click = audio().playEffect("Data/Sound/click.mp3");
    const unsigned truck = audio().playEffect("Data/Sound/truck.mp3", true);
    const unsigned rain = audio().playEffect("Data/Sound/rain.mp3", true);
    EXPECT_NE(click, 0u);
    EXPECT_NE(click, truck);
    EXPECT_NE(truck, rain);
    // An empty name plays nothing and gives 0, which is never the id of the click above; the list
    // of played effects below does not gain an entry either.
    EXPECT_EQ(audio().playEffect(""), 0u);
    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Data/Sound/click.mp3", "Data/Sound/truck.mp3", "Data/Sound/rain.mp3"}));

    // The effects switch goes off and on again.
    audio().pauseAllEffects();
    EXPECT_EQ(audio().loopingEffects().at(truck).state, Effect::Paused);
    EXPECT_EQ(audio().loopingEffects().at(rain).state, Effect::Paused);
    // Resumes this one effect only; the truck stays paused until all are resumed.
    audio().resumeEffect(rain);
    EXPECT_EQ(audio().loopingEffects().at(rain).state, Effect::Playing);
    audio().resumeAllEffects();
    EXPECT_EQ(audio().loopingEffects().at(truck).state, Effect::Playing);
    audio().pauseEffect(click);  // done already: nothing to pause
    // The click did not loop, so it is not among the looping effects, and pausing it must not add
    // it.
    EXPECT_EQ(audio().loopingEffects().count(click), 0u);

    audio().stopEffect(truck);
    EXPECT_EQ(audio().loopingEffects().count(truck), 0u);
    audio().preloadEffect("Data/Sound/rain.mp3");
    // The rain loop has been sounding since the start of the test and the truck was stopped above,
    // so this leaves no looping effect, and the preloaded entry goes too.
    audio().unloadEffect("Data/Sound/rain.mp3");  // unloading stops what still sounds of it
    EXPECT_TRUE(audio().loopingEffects().empty());
    EXPECT_TRUE(audio().preloadedEffects().empty());
}

TEST_F(AudioEngineTest, VolumesStayBetweenZeroAndOneAndEndStopsEverything)
{
    // Values out of range are pulled to the nearest limit, 1.5 to 1 and -0.5 to 0, while 0.25 is
    // kept as given.
    audio().setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    audio().setEffectsVolume(-0.5f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.0f);
    audio().setEffectsVolume(0.25f);
    EXPECT_EQ(audio().getEffectsVolume(), 0.25f);

    audio().playBackgroundMusic("Data/Sound/main_bgm001.mp3", true);
    const unsigned loop = audio().playEffect("Data/Sound/truck.mp3", true);
    audio().end();
    EXPECT_EQ(audio().musicState(), Music::Stopped);
    EXPECT_TRUE(audio().loopingEffects().empty());
    // end also puts the effects volume back to full from the 0.25 set above.
    EXPECT_EQ(audio().getEffectsVolume(), 1.0f);
    ASSERT_FALSE(audio().calls().empty());
    EXPECT_EQ(audio().calls().back().op, "end");
    // Ids are not handed out again after end, so an old id cannot stop a new effect.
    EXPECT_GT(audio().playEffect("Data/Sound/click.mp3", true), loop);
}
