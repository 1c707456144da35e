// Sequences, spawns, repeats and speed: when inner actions start, end and restart.
//
// These run at 32 frames a second with durations in 32nds, so every boundary falls exactly on
// a frame: frame k is at elapsed (k - 1) / 32 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::expectNear;

namespace {

// 1/32 and its small multiples are exact in binary floating point, so adding up frame times does
// not drift past a boundary. With a step such as 1/60 the sums would round, and an action due to
// end on a given frame could end one later.
constexpr float kDt = 1.0f / 32;
constexpr float kQuarter = 8 * kDt;  // 0.25 s
// Four frames long, yet it finishes on the fifth, since the first frame is at elapsed 0. Hence the
// tests step 5 to reach the first boundary and 4 more for each eighth after it.
constexpr float kEighth = 4 * kDt;   // 0.125 s

class CompositeActionTest : public ActionTest {
protected:
    void step(int n) { frames(n, kDt); }
};

// Writes what happens to it into a shared log.
class Probe : public ActionInterval {
public:
    // The log is borrowed, so the vector has to outlive the probe. Start and stop write through
    // the pointer unchecked, which makes init a precondition for both.
    bool init(float duration, std::string name, std::vector<std::string>* log)
    {
        m_name = std::move(name);
        m_log = log;
        return initWithDuration(duration);
    }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        m_log->push_back(m_name + " start");
    }
    void stop() override
    {
        // Logged on each call with no guard, so a parent that stops the same child twice shows up
        // as an extra entry.
        m_log->push_back(m_name + " stop");
        ActionInterval::stop();
    }
    // Keeps the progress instead of touching the node, so a test can read which fraction arrived
    // last.
    void update(float t) override { lastT = t; }
    // -1 lies outside the 0 to 1 range of progress, which tells a probe that was never updated
    // from one updated with 0.
    float lastT = -1;

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

// Four frames over its duration shown as the node's x; like the game's frame animation, its
// done test stops it, and the stop puts frame 0 back.
class SelfStoppingFrames : public ActionInterval {
public:
    bool init(float duration) { return initWithDuration(duration); }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        // Counts passes: a repeat has to start this action anew for each one.
        ++starts;
    }
    void update(float t) override
    {
        // t = 0.25 gives frame 1 and t = 0.75 frame 3; t = 1 would give 4, so the result is capped
        // at the last frame, 3.
        if (m_target)
            m_target->setPositionX(std::min(3.0f, std::floor(t * 4)));
    }
    // Asking has a side effect: once the time is up, the question itself stops the action and
    // resets the node. A parent that asks and then wants another pass has to call startWithTarget
    // again before the next update.
    bool isDone() const override
    {
        if (m_elapsed < m_duration)
            return false;
        const_cast<SelfStoppingFrames*>(this)->stop();
        return true;
    }
    void stop() override
    {
        // x goes back to 0 ahead of the base stop, while the target is still there to be moved.
        if (m_target)
            m_target->setPositionX(0);
        ActionInterval::stop();
    }
    int starts = 0;
};

} // namespace

// Action a gets 0, 0.25, 0.5 and 0.75 on frames 1 to 4. Frame 5 carries the whole hand-over: a
// gets its 1 and stops, the callback fires, b starts and gets 0. b then ends on frame 9.
TEST_F(CompositeActionTest, SequenceFinishesEachActionBeforeStartingTheNext)
{
    std::vector<std::string> log;
    RefPtr<Probe> a = engine::create<Probe>(kEighth, "a", &log);  // kept to read after the end
    RefPtr<Probe> b = engine::create<Probe>(kEighth, "b", &log);
    node->runAction(Sequence::create(a.get(), CallFunc::create([&] { log.push_back("call"); }), b.get()));
    // runAction starts the first action itself, before a frame has run.
    EXPECT_EQ(log, (std::vector<std::string>{"a start"}));
    step(4);
    EXPECT_FLOAT_EQ(a->lastT, 0.75f);
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a stop", "call", "b start"}));
    EXPECT_FLOAT_EQ(a->lastT, 1);
    // 0 and not the initial -1: b is updated in the same frame that starts it.
    EXPECT_FLOAT_EQ(b->lastT, 0);
    step(4);
    // back() on an empty vector is undefined behaviour, so the test ends here if nothing was
    // logged.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "b stop");
    EXPECT_FLOAT_EQ(b->lastT, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, StoppingASequenceStopsOnlyItsCurrentAction)
{
    std::vector<std::string> log;
    bool called = false;
    Sequence* seq = Sequence::create(engine::create<Probe>(kEighth, "a", &log), engine::create<Probe>(kEighth, "b", &log),
                                     CallFunc::create([&] { called = true; }));
    // The test's own reference keeps the pointer valid through the frames and the removal by
    // stopAction; the release at the end pairs with it.
    seq->retain();
    node->runAction(seq);
    // Frame 6 is at 5/32 s: a ended at 4/32 and b is one frame into its run, so b is the action to
    // stop.
    step(6);
    seq->stop();
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a stop", "b start", "b stop"}));
    seq->stop();
    EXPECT_EQ(log.size(), 4u) << "a second stop has nothing left to stop";
    node->stopAction(seq);
    // Long enough to pass the sequence's natural end at 8/32 s, where the callback would have
    // fired had the sequence gone on.
    step(10);
    EXPECT_FALSE(called);
    seq->release();
}

TEST_F(CompositeActionTest, CallbackAfterAMoveSeesTheMoveFinished)
{
    node->setPosition(0, 0);
    Point seen;
    // Move and callback share frame 5. The comparison below is exact, so the move must have been
    // given its full progress before the callback reads the position.
    node->runAction(Sequence::create(MoveBy::create(kEighth, Point{100, 0}), CallFuncN::create([&](Node* n) { seen = n->getPosition(); })));
    step(5);
    EXPECT_EQ(seen, (Point{100, 0}));
}

TEST_F(CompositeActionTest, NestedSequencesFireTheirCallbacksOnTheirFrames)
{
    std::vector<int> calls;
    // Declared outside the loop because the callbacks read it by reference. It is still 0 during
    // runAction, so a callback fired there would be recorded as 0 and not as 1.
    int frame = 0;
    auto note = [&] { return CallFunc::create([&] { calls.push_back(frame); }); };
    // The first inner sequence calls at 0 s and ends at 4/32. The second waits to 8/32 and calls
    // on frame 9, then waits to 12/32 and calls on frame 13.
    node->runAction(Sequence::create(Sequence::create(note(), DelayTime::create(kEighth)),
                                     Sequence::create(DelayTime::create(kEighth), note(), DelayTime::create(kEighth), note())));
    for (frame = 1; frame <= 16; ++frame)
        step(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 9, 13}));
}

TEST_F(CompositeActionTest, ZeroLengthIntervalsInASequenceHappenAtOnce)
{
    // Differs from the first target of 1, so the zero-length scale has to act for the check after
    // frame 1 to hold.
    node->setScale(2);
    node->runAction(Sequence::create(ScaleTo::create(0, 1), DelayTime::create(kEighth), ScaleTo::create(0, 3), ScaleTo::create(kEighth, 4)));
    step(1);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    step(4);
    // On frame 5 the delay ends, the jump to 3 happens and the last scale starts from that 3. Two
    // frames on it is halfway to 4, at 3.5.
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    step(2);
    EXPECT_FLOAT_EQ(node->getScale(), 3.5f);
    step(2);
    EXPECT_FLOAT_EQ(node->getScale(), 4);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, SpawnRunsSideBySideAndEndsEachChildOnItsOwnTime)
{
    std::vector<std::string> log;
    int calls = 0;
    node->setPosition(0, 0);
    // The spawn lasts as long as its longest child, the quarter-second rotation. At frame 5 the
    // move and the probe are done while the rotation is at half, 45 degrees.
    node->runAction(Spawn::create(MoveBy::create(kEighth, Point{100, 0}), RotateBy::create(kQuarter, 90),
                                  engine::create<Probe>(kEighth, "short", &log), CallFunc::create([&] { ++calls; })));
    step(5);
    expectNear(node->getPosition(), Point{100, 0});
    EXPECT_FLOAT_EQ(node->getRotation(), 45);
    EXPECT_EQ(log, (std::vector<std::string>{"short start", "short stop"}));
    step(4);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(calls, 1);
    // Still two entries: the end of the spawn does not stop the short child a second time.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatRunsItsInnerActionTheGivenNumberOfTimes)
{
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    step(1);
    EXPECT_EQ(calls, 3) << "an instant repeats within its one step";
    step(5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // Each pass of a move starts where the last one ended.
    node->setPosition(0, 0);
    node->runAction(Repeat::create(MoveBy::create(kEighth, Point{10, 0}), 3));
    // Frame 9 is at 8/32 s, the end of the second pass, so x is 2 * 10. Passes that restarted from
    // the original position would show 10 at most.
    step(9);
    expectNear(node->getPosition(), Point{20, 0});
    step(4);
    expectNear(node->getPosition(), Point{30, 0});
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // Passes of a sequence start on their frames: 1, 5 and 9.
    std::vector<int> passes;
    int frame = 0;
    node->runAction(Repeat::create(Sequence::create(CallFunc::create([&] { passes.push_back(frame); }), DelayTime::create(kEighth)), 3));
    // The third pass ends on frame 13. Running on to 16 would expose a fourth.
    for (frame = 1; frame <= 16; ++frame)
        step(1);
    EXPECT_EQ(passes, (std::vector<int>{1, 5, 9}));

    // Zero times is a valid count: the action is created, calls nothing and finishes by itself.
    calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 0));
    step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, RepeatForeverCallsItsSequenceCallbackOncePerPass)
{
    std::vector<int> calls;
    int frame = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(kEighth), CallFunc::create([&] { calls.push_back(frame); }))));
    for (frame = 1; frame <= 14; ++frame)
        step(1);
    EXPECT_EQ(calls, (std::vector<int>{5, 9, 13}));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    // A pass of no length is one pass a frame.
    calls.clear();
    // The first repeat never ends by itself and shares the calls vector. Left running, it would
    // call again on its frame 17, which is frame 3 of the loop below, and add a second 3.
    node->stopAllActions();
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { calls.push_back(frame); }))));
    for (frame = 1; frame <= 3; ++frame)
        step(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

TEST_F(CompositeActionTest, RepeatForeverCarriesTheExcessTimeIntoTheNextPass)
{
    // 0.03 s frames against 0.1 s passes: the first pass ends 0.02 s into frame 5.
    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, Point{100, 0})));
    // Elapsed is 4 * 0.03 = 0.12 s, so x is 100 from the first pass plus 0.2 * 100 from the
    // second. Dropping the excess would show 100. Neither 0.03 nor 0.1 is exact in binary, hence
    // the tolerance.
    frames(5, 0.03f);
    EXPECT_NEAR(node->getPositionX(), 120, 1e-2f);
    frames(3, 0.03f);  // the second pass ends 0.01 s into frame 8
    EXPECT_NEAR(node->getPositionX(), 210, 1e-2f);
}

TEST_F(CompositeActionTest, RepeatsRestartAnInnerActionThatStopsItselfWhenDone)
{
    // The node's x shows the frame index each step; a lost target would freeze it.
    const std::vector<float> expected = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0};
    struct Case {
        const char* name;
        Action* (*wrap)(SelfStoppingFrames*);
        // Thirteen frames cover three full passes and the frame that ends the third. An endless
        // repeat has begun its fourth pass by then; a repeat of three has not.
        int startsAfter;
    };
    const Case cases[] = {
        {"forever", [](SelfStoppingFrames* f) -> Action* { return RepeatForever::create(f); }, 4},
        {"three times", [](SelfStoppingFrames* f) -> Action* { return Repeat::create(f, 3); }, 3},
        {"forever at half speed over half length", [](SelfStoppingFrames* f) -> Action* {
             // Half the length at half the speed takes the same real time, so the same list of
             // frames is expected. The inner clock moves 1/64 s a frame, a quarter of 1/16 s.
             f->setDuration(kEighth / 2);
             return Speed::create(RepeatForever::create(f), 0.5f);
         }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A node of its own for each case, because the endless repeats of earlier cases are still
        // running on theirs.
        Node* n = Node::create();
        scene->addChild(n);
        // Held because the three-pass repeat finishes on the last frame and the start count is
        // read after that.
        RefPtr<SelfStoppingFrames> frameAction = engine::create<SelfStoppingFrames>(kEighth);
        n->runAction(c.wrap(frameAction.get()));
        std::vector<float> seen;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            step(1);
            seen.push_back(n->getPositionX());
        }
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(frameAction->starts, c.startsAfter);
    }
}

TEST_F(CompositeActionTest, SpeedScalesTheInnerClock)
{
    node->setPosition(0, 0);
    Speed* fast = Speed::create(MoveBy::create(1, Point{100, 0}), 2);
    node->runAction(fast);
    // 8/32 s of real time at double speed is 0.5 s of the inner move, so x is 50.
    step(9);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    fast->setSpeed(0);
    step(5);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    fast->setSpeed(4);
    // Four frames at speed 4 add 4 * 4/32 = 0.5 s, just the half that was left when speed 0 froze
    // the move.
    step(4);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, ReversedSequencePlaysReversedActionsBackwards)
{
    node->setPosition(0, 0);
    node->setScale(1);
    std::vector<std::string> order;
    Sequence* forward = Sequence::create(MoveBy::create(kEighth, Point{40, 0}), CallFunc::create([&] { order.push_back("call"); }),
                                         ScaleBy::create(kEighth, 2));
    // Reversing flips the order as well as each action: undo the scale, call, then move by -40.
    Sequence* back = forward->reverse();
    ASSERT_NE(back, nullptr);
    node->runAction(Sequence::create(forward, back));
    step(5);
    EXPECT_EQ(order.size(), 1u);
    expectNear(node->getPosition(), Point{40, 0});
    // Frame 13 is at 12/32 s: the undone scale has ended, the callback has fired again, and the
    // move back starts from 40 on this very frame.
    step(8);
    EXPECT_FLOAT_EQ(node->getScale(), 1) << "the scale is undone first";
    expectNear(node->getPosition(), Point{40, 0});
    EXPECT_EQ(order.size(), 2u);
    step(4);
    expectNear(node->getPosition(), Point{0, 0});

    // MoveTo has no reverse, and one such part makes the reverse of the whole sequence null.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Point{1, 0}), MoveTo::create(1, Point{0, 0}))->reverse(), nullptr);
    Repeat* twice = Repeat::create(RotateBy::create(kEighth, 30), 2);
    Repeat* undo = twice->reverse();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->getTimes(), 2u);
    node->setRotation(0);
    node->runAction(Sequence::create(twice, undo));
    // Four quarter-turn-free passes of 4 frames end on frame 17: up to 60 degrees in two, back to
    // 0 in two.
    step(20);
    EXPECT_NEAR(node->getRotation(), 0, 1e-3f);
}

TEST_F(CompositeActionTest, ReversedSpawnRetracesEachChildInTime)
{
    // The move fills only the first half of the spawn, so the reversed move has to wait through
    // the first half of the reverse. At t = 0.25 the node must still be at 40; starting the move
    // at once would put it at 20.
    Spawn* forward = Spawn::create(MoveBy::create(kEighth, Point{40, 0}), RotateBy::create(kQuarter, 90));
    Spawn* back = forward->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), kQuarter);
    Node* there = Node::create();
    there->setPosition(40, 0);
    there->setRotation(90);
    // Started once and then taken through rising values of t, while the forward spawn is restarted
    // from the origin for each t and jumped straight to 1 - t.
    back->startWithTarget(there);
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(t);
        node->setPosition(0, 0);
        node->setRotation(0);
        forward->startWithTarget(node);
        forward->update(1 - t);
        back->update(t);
        expectNear(there->getPosition(), node->getPosition());
        EXPECT_NEAR(there->getRotation(), node->getRotation(), 1e-3f);
    }
}

TEST_F(CompositeActionTest, ClonedCompositeRunsIndependently)
{
    int calls = 0;
    Sequence* original = Sequence::create(MoveBy::create(kEighth, Point{10, 0}), CallFunc::create([&] { ++calls; }));
    // Held, since the frames below drain the pool before each copy runs.
    RefPtr<Action> copies[] = {original->clone(), Spawn::create(MoveBy::create(kEighth, Point{10, 0}))->clone(),
                        Repeat::create(MoveBy::create(kEighth, Point{5, 0}), 2)->clone(),
                        Speed::create(MoveBy::create(kQuarter, Point{10, 0}), 2)->clone()};
    node->setPosition(0, 0);
    node->runAction(original);
    // Leaves the original partway through its move, so the first copy runs alongside it on another
    // node.
    step(3);
    for (const RefPtr<Action>& copy : copies) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getTarget(), nullptr);
        Node* other = Node::create();
        scene->addChild(other);
        other->runAction(copy.get());
        // Frame 9 is at 8/32 s, the end of the longest copy: two passes of an eighth. The sped-up
        // quarter-second move is done after an eighth.
        step(9);
        expectNear(other->getPosition(), Point{10, 0});
    }
    expectNear(node->getPosition(), Point{10, 0});
    EXPECT_EQ(calls, 2) << "the copy of the callback calls the same function";

    // A part that cannot be copied makes the whole copy fail rather than come out short.
    EXPECT_EQ(Sequence::create(engine::create<SelfStoppingFrames>(1.0f), DelayTime::create(1))->clone(), nullptr);
    EXPECT_EQ(RepeatForever::create(engine::create<SelfStoppingFrames>(1.0f))->clone(), nullptr);
}

TEST_F(CompositeActionTest, CompositesOfNothingOrOfFailedActionsAreNotCreated)
{
    EXPECT_EQ(Sequence::createWithList({}), nullptr);
    EXPECT_EQ(Spawn::createWithList({}), nullptr);
    // A null in last place is no list terminator: the result is null, not a sequence of one delay.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), nullptr), nullptr);
    EXPECT_EQ(Spawn::create(nullptr, DelayTime::create(1)), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 1), nullptr);
}
