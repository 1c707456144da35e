// Design resolution, coordinate conversion and the order of work inside one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "support/EngineFixture.h"

using engine::Director;
using engine::Point;
using engine::ResolutionPolicy;

namespace {

// Checks how the director maps frame pixels to design units, when it changes scenes, and what a
// frame does with time and with autoreleased objects. All tests work on the single Director
// instance, so each sets the sizes or the scene it relies on. Frames come from the fixture's
// frames(), except where the clock itself is tested through mainLoop().
class DirectorTest : public testsupport::EngineTest {};

void expectNear(Point a, Point b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

} // namespace

// The larger of 1280 / 800 = 1.6 and 720 / 480 = 1.5 is used on both axes. The frame then shows
// 720 / 1.6 = 450 of the 480 units of height, and the 30 cut off are split into 15 below and 15
// above.
TEST_F(DirectorTest, NoBorderFillsTheFrameAndCropsTheLongerSide)
{
    Director& d = Director::instance();
    d.setFrameSize({1280, 720});
    d.setDesignResolutionSize(800, 480, ResolutionPolicy::NoBorder);
    EXPECT_FLOAT_EQ(d.getScaleX(), 1.6f);
    EXPECT_FLOAT_EQ(d.getScaleY(), 1.6f);
    EXPECT_EQ(d.getWinSize(), (engine::Size{800, 480}));
    EXPECT_NEAR(d.getVisibleSize().height, 450, 1e-3f);
    expectNear(d.getVisibleOrigin(), {0, 15});

    // The top-left pixel is the top-left of the visible part of the design.
    expectNear(d.convertToGL({0, 0}), {0, 465});
    // Pixels count down from the top and design units up from the bottom: the middle is 15 + 225 =
    // 240 high.
    expectNear(d.convertToGL({640, 360}), {400, 240});
    expectNear(d.convertToUI(d.convertToGL({123, 456})), {123, 456});
}

TEST_F(DirectorTest, ExactFitAndShowAllScales)
{
    Director& d = Director::instance();
    d.setFrameSize({1600, 480});
    d.setDesignResolutionSize(800, 480, ResolutionPolicy::ExactFit);
    EXPECT_FLOAT_EQ(d.getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(d.getScaleY(), 1.0f);
    // The smaller of the ratios 2 and 1 applies to both axes, so the design is 800 pixels wide in
    // a frame of 1600.
    d.setDesignResolutionSize(800, 480, ResolutionPolicy::ShowAll);
    EXPECT_FLOAT_EQ(d.getScaleX(), 1.0f);
    // Pillarboxed: 400 pixels of border on the left.
    expectNear(d.convertToGL({400, 480}), {0, 0});
}

TEST_F(DirectorTest, ReplacedSceneTakesOverAtTheNextFrame)
{
    std::vector<std::string> events;
    struct Tracked : engine::Scene {
        std::vector<std::string>* events;
        std::string name;
        void onEnter() override { events->push_back(name + " enter"); Scene::onEnter(); }
        void onExit() override { events->push_back(name + " exit"); Scene::onExit(); }
    };
    auto make = [&](const char* name) {
        auto* s = engine::create<Tracked>();
        // Set before the scene is run, as onEnter writes through this pointer.
        s->events = &events;
        s->name = name;
        return s;
    };
    Director& d = Director::instance();
    Tracked* first = make("first");
    d.runWithScene(first);
    EXPECT_EQ(d.getRunningScene(), first);
    // The request only waits: the first scene stays the running one until a frame begins the
    // change, and it leaves before the second enters.
    d.replaceScene(make("second"));
    EXPECT_EQ(d.getRunningScene(), first);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"first enter", "first exit", "second enter"}));
    d.end();  // before `events` goes out of scope
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "second exit");
}

// The node is in no scene, so its two references are the pool's and the one retained here. The
// frame gives up the first, and the release at the end frees the node.
TEST_F(DirectorTest, FrameDrainsTheAutoreleasePool)
{
    runScene();
    engine::Node* n = engine::Node::create();
    n->retain();
    EXPECT_EQ(n->referenceCount(), 2u);
    frames(1);
    EXPECT_EQ(n->referenceCount(), 1u);
    n->release();
}

// A device's render loop: each frame's step is the clock's time since the previous frame.
TEST_F(DirectorTest, ClockTimedFramesStepByTheTimeBetweenThem)
{
    engine::ManualClock clock(1000.0);
    Director& d = Director::instance();
    d.setAnimationInterval(0.02);
    runScene();
    struct Step {
        const char* what;
        double advance;  // clock moved before the frame (after a stop/start when `restart`)
        bool restart;
        float dt;
    };
    // The first frame has no predecessor and ignores the 5 s. A clock that goes back gives 0,
    // never a negative step, and becomes the new base, so the next 0.5 s count in full.
    const Step steps[] = {
        {"first frame: the animation interval", 5.0, false, 0.02f},
        {"time since the previous frame", 0.25, false, 0.25f},
        {"the clock went back", -3.0, false, 0.0f},
        {"measured again from the earlier time", 0.5, false, 0.5f},
        {"time stopped counts as none", 60.0, true, 0.0f},
        {"and the clock goes on after it", 0.1, false, 0.1f},
    };
    for (const Step& s : steps) {
        if (s.restart) {
            d.stopAnimation();
            clock.advance(s.advance);
            d.startAnimation();
        } else {
            clock.advance(s.advance);
        }
        d.mainLoop();
        EXPECT_NEAR(d.getDeltaTime(), s.dt, 1e-6) << s.what;
    }
    // Frames with a step of zero count as well.
    EXPECT_EQ(d.getTotalFrames(), 6u);
}
