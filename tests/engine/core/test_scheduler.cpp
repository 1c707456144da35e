// The scheduler rules the game's loading chain and timers are written against.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Node.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::schedule_selector;
using testsupport::kFrameDt;

namespace {

// Records which of its selectors ran, on which frame and with which dt.
struct Recorder : Node {
    struct Call {
        char what;
        uint64_t frame;
        float dt;
    };
    std::vector<Call> calls;

    uint64_t frame() const { return engine::Director::instance().getTotalFrames(); }
    void update(float dt) override { calls.push_back({'u', frame(), dt}); }
    void tick(float dt) { calls.push_back({'t', frame(), dt}); }
    void once(float dt) { calls.push_back({'o', frame(), dt}); }
    // A loading step: runs once, then hands over to the next step.
    void stepA(float dt)
    {
        calls.push_back({'a', frame(), dt});
        unschedule(schedule_selector(&Recorder::stepA));
        schedule(schedule_selector(&Recorder::stepB));
    }
    void stepB(float dt)
    {
        calls.push_back({'b', frame(), dt});
        unschedule(schedule_selector(&Recorder::stepB));
    }
    std::vector<char> kinds() const
    {
        std::vector<char> k;
        for (const auto& c : calls)
            k.push_back(c.what);
        return k;
    }
};

class SchedulerTest : public testsupport::EngineTest {
protected:
    Recorder* addRecorder(int priority = 0)
    {
        auto* r = engine::create<Recorder>();
        runScene()->addChild(r);
        (void)priority;
        return r;
    }
};

} // namespace

TEST_F(SchedulerTest, SelectorScheduledDuringATickFirstRunsOnTheNextFrame)
{
    Recorder* r = addRecorder();
    r->schedule(schedule_selector(&Recorder::stepA));
    frames(3);
    // Frame numbers count frames completed before the call: A on the first frame, B on the second.
    ASSERT_EQ(r->kinds(), (std::vector<char>{'a', 'b'}));
    ASSERT_FALSE(r->calls.empty());
    EXPECT_EQ(r->calls[0].frame, 0u);
    EXPECT_EQ(r->calls[1].frame, 1u);
    EXPECT_FALSE(r->isScheduled(schedule_selector(&Recorder::stepA)));
    EXPECT_FALSE(r->isScheduled(schedule_selector(&Recorder::stepB)));
}

TEST_F(SchedulerTest, SelectorsOfANodeOutsideTheRunningSceneWaitUntilItEnters)
{
    engine::Scene* scene = runScene();
    auto* r = engine::create<Recorder>();
    r->retain();
    r->scheduleUpdate();
    r->schedule(schedule_selector(&Recorder::tick), 0.05f);
    frames(10);
    EXPECT_TRUE(r->calls.empty());

    scene->addChild(r);
    frames(1);
    ASSERT_EQ(r->kinds(), (std::vector<char>{'u'}));

    r->removeFromParentAndCleanup(false);  // leaves the scene: paused, not cleaned up
    frames(10);
    EXPECT_EQ(r->calls.size(), 1u);
    scene->addChild(r);
    frames(2);
    // The timer kept its 0.025 s from before the pause, so it fires on the first frame back.
    EXPECT_EQ(r->kinds(), (std::vector<char>{'u', 'u', 't', 'u'}));
    r->release();
}

TEST_F(SchedulerTest, IntervalSelectorGetsTheWholeElapsedTimeThenCountsFromZero)
{
    Recorder* r = addRecorder();
    r->schedule(schedule_selector(&Recorder::tick), 0.06f);
    // 0.025 per frame: 0.075 has passed on the third frame.
    frames(3);
    ASSERT_EQ(r->calls.size(), 1u);
    EXPECT_NEAR(r->calls[0].dt, 0.075f, 1e-6f);
    frames(2);
    EXPECT_EQ(r->calls.size(), 1u) << "0.05 since the last run is short of the interval";
    frames(1);
    ASSERT_EQ(r->calls.size(), 2u);
    EXPECT_NEAR(r->calls[1].dt, 0.075f, 1e-6f);

    // A long stall hands over everything at once, in a single call.
    engine::Director::instance().mainLoop(1.0f);
    ASSERT_EQ(r->calls.size(), 3u);
    EXPECT_NEAR(r->calls[2].dt, 1.0f, 1e-6f);
}

TEST_F(SchedulerTest, OnceWithDelayAndRepeatCounts)
{
    Recorder* r = addRecorder();
    r->scheduleOnce(schedule_selector(&Recorder::once), 0.1f);
    r->schedule(schedule_selector(&Recorder::tick), 0.0f, 2, 0.0f);  // first run and two repeats
    frames(10);
    int ticks = 0, onces = 0;
    for (const auto& c : r->calls) {
        ticks += c.what == 't';
        onces += c.what == 'o';
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(onces, 1);
    ASSERT_FALSE(r->calls.empty());
    EXPECT_EQ(r->calls.back().what, 'o');
    EXPECT_EQ(r->calls.back().frame, 3u) << "0.1 s has passed at the end of the fourth frame";
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimedSelectors)
{
    engine::Scene* scene = runScene();
    std::vector<int> order;
    struct Prio : Node {
        std::vector<int>* order;
        int id;
        void update(float) override { order->push_back(id); }
        void timed(float) { order->push_back(100 + id); }
    };
    auto make = [&](int id, int priority) {
        auto* p = engine::create<Prio>();
        p->order = &order;
        p->id = id;
        scene->addChild(p);
        p->scheduleUpdateWithPriority(priority);
        return p;
    };
    make(1, 5)->schedule(schedule_selector(&Prio::timed));
    make(2, -129);
    make(3, 0);
    make(4, 0);
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 4, 1, 101}));
}

TEST_F(SchedulerTest, CleanupUnschedulesAndATargetMayUnscheduleItselfAndGo)
{
    engine::Scene* scene = runScene();
    struct SelfRemover : Node {
        int* runs;
        void tick(float)
        {
            ++*runs;
            // The scene held the last lasting reference; the scheduler keeps it alive until the
            // callback has returned.
            removeFromParent();
        }
    };
    int runs = 0;
    auto* s = engine::create<SelfRemover>();
    s->runs = &runs;
    scene->addChild(s);
    s->schedule(schedule_selector(&SelfRemover::tick));
    frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(engine::Director::instance().getScheduler().entryCount(), 1u) << "only the action manager is left";
}

TEST_F(SchedulerTest, PausedDirectorStopsTicksButStillDraws)
{
    Recorder* r = addRecorder();
    r->scheduleUpdate();
    auto& d = engine::Director::instance();
    d.pause();
    frames(3);
    EXPECT_TRUE(r->calls.empty());
    EXPECT_EQ(d.getTotalFrames(), 3u);
    d.resume();
    d.stopAnimation();
    frames(3);
    EXPECT_TRUE(r->calls.empty()) << "a stopped frame driver runs nothing";
    d.startAnimation();
    frames(1);
    EXPECT_EQ(r->calls.size(), 1u);
}

TEST_F(SchedulerTest, OneSecondSelectorFiresEveryFortyFramesWithoutDrift)
{
    Recorder* r = addRecorder();
    r->schedule(schedule_selector(&Recorder::tick), 1.0f);
    frames(400);
    ASSERT_EQ(r->calls.size(), 10u);
    for (std::size_t i = 0; i < r->calls.size(); ++i)
        EXPECT_EQ(r->calls[i].frame, 39 + 40 * i) << "tick " << i;
}

namespace {

// A pause or resume of one target, and entries scheduled before and after it, on a scheduler of
// their own. 'u' is the update, 't' the timer; each case ends with one tick.
struct PauseCase {
    const char* what;
    const char* steps;  // P/R pause/resume the target, p/r the other one, U/u an update
                        // scheduled running/paused, T/t a timer likewise, X all of the target's unscheduled
    const char* ran;    // what ran on the tick
    bool pausedAfter;
};

// Each case twice: with the records in the nodes themselves, and with another live scheduler
// holding the nodes' slots first, so that this one keeps its records in its own table.
class SchedulerPauseTest : public testsupport::EngineTest,
                           public ::testing::WithParamInterface<std::tuple<PauseCase, bool>> {};

} // namespace

TEST_P(SchedulerPauseTest, EntriesFollowTheLastPauseOrResumeOfTheirTarget)
{
    const auto& [c, rivalFirst] = GetParam();
    engine::Scheduler rival;
    engine::Scheduler scheduler;
    auto* target = engine::create<Recorder>();
    auto* other = engine::create<Recorder>();
    if (rivalFirst) {
        rival.pauseTarget(target);
        rival.pauseTarget(other);
    }
    for (const char* s = c.steps; *s; ++s) {
        switch (*s) {
        case 'P': scheduler.pauseTarget(target); break;
        case 'R': scheduler.resumeTarget(target); break;
        case 'p': scheduler.pauseTarget(other); break;
        case 'r': scheduler.resumeTarget(other); break;
        case 'U':
        case 'u':
            scheduler.scheduleUpdate(target, schedule_selector(&Recorder::once), 0, *s == 'u');
            break;
        case 'T':
        case 't':
            scheduler.schedule(schedule_selector(&Recorder::tick), target, 0.0f, *s == 't');
            break;
        case 'X': scheduler.unscheduleAllForTarget(target); break;
        case 'A': scheduler.unscheduleAll(); break;
        default: FAIL() << "unknown step " << *s;
        }
    }
    scheduler.update(kFrameDt);
    std::string ran;
    for (const auto& call : target->calls)
        ran += call.what == 'o' ? 'u' : call.what;
    EXPECT_EQ(ran, c.ran) << c.what;
    EXPECT_EQ(scheduler.isTargetPaused(target), c.pausedAfter) << c.what;
    EXPECT_EQ(rival.isTargetPaused(target), rivalFirst) << c.what;
    scheduler.unscheduleAll();
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, SchedulerPauseTest,
    ::testing::Combine(::testing::Values(PauseCase{"scheduled running", "UT", "ut", false},
                      PauseCase{"scheduled paused and left so", "ut", "", false},
                      PauseCase{"a pause before scheduling holds the new entries", "PUT", "", true},
                      PauseCase{"a pause after scheduling holds them", "UTP", "", true},
                      PauseCase{"a resume starts entries scheduled paused", "utR", "ut", false},
                      PauseCase{"a resume after a pause starts them again", "PUTR", "ut", false},
                      PauseCase{"an entry scheduled paused after a resume stays paused", "UPRt", "u", false},
                      PauseCase{"an entry scheduled running after a pause waits", "uPRPT", "", true},
                      PauseCase{"another target's pause leaves these alone", "pUTrp", "ut", false},
                      PauseCase{"a resume of another target starts nothing here", "utr", "", false},
                      PauseCase{"the pause goes with unscheduling everything", "PUXUT", "ut", false},
                      PauseCase{"a pause with nothing scheduled still holds later entries", "PXPUT", "", true},
                      PauseCase{"a pause with nothing scheduled goes with unscheduling all", "PAUT", "ut", false},
                      PauseCase{"a pause with entries goes with unscheduling all", "UTPAUT", "ut", false},
                      PauseCase{"a pause after unscheduling all holds again", "PAPUT", "", true}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<PauseCase, bool>>& p) {
        return "case" + std::to_string(p.index) + (std::get<1>(p.param) ? "_besideAnotherScheduler" : "");
    });
