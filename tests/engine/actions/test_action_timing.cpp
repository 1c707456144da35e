// When actions run relative to frames, and how they live and die with their node.
#include <gtest/gtest.h>

#include <vector>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::expectNear;

namespace {

// Steps a scene frame by frame and checks on which frame an action starts, moves, calls back or
// ends. The tests rest on one timing rule: an action's first frame shows it elapsed time 0, and
// later frames add 0.025 s each, so an action of 0.1 s is finished on frame 5. The fixture records
// callback frames through a shared counter, and two helper types report a node's destruction and
// stand in for an action written by a game.
class ActionTimingTest : public ActionTest {
protected:
    // Runs `frames` frames and notes the frame number (from 1) of each call of the callback.
    std::vector<int> callFrames(Node* target, Action* action, int count)
    {
        // Cleared on entry so that one test can call this for several layouts.
        m_calls.clear();
        m_frame = 0;
        target->runAction(action);
        // The counter is a member, not a local, because the callbacks made by noteFrame read it
        // while the frame runs.
        for (m_frame = 1; m_frame <= count; ++m_frame)
            frames(1);
        return m_calls;
    }
    CallFunc* noteFrame()
    {
        return CallFunc::create([this] { m_calls.push_back(m_frame); });
    }

    std::vector<int> m_calls;
    int m_frame = 0;
};

// A node that says when it is destroyed.
class TrackedNode : public Node {
public:
    using Node::init;
    // This overload would hide the base init functions, hence the using declaration above.
    bool init(bool* destroyed)
    {
        m_destroyed = destroyed;
        return true;
    }
    // Writes through the pointer given to init, so the flag has to outlive the node.
    ~TrackedNode() override { *m_destroyed = true; }

private:
    bool* m_destroyed = nullptr;
};

// A game-side action written with nothing but initWithDuration and update.
class TurnQuarter : public ActionInterval {
public:
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override
    {
        // t runs from 0 to 1 over the duration, so halfway the rotation is 45.
        if (m_target)
            m_target->setRotation(90 * t);
    }
};

} // namespace

TEST_F(ActionTimingTest, FirstStepSeesElapsedZeroAndEachLaterStepAddsDt)
{
    // Starting at 10 shows that the move is relative. Frame 2 is at 0.025 s, which adds 2.5, and
    // frame 4 is at 0.075 s, which adds 7.5.
    node->setPosition(10, 0);
    node->runAction(MoveBy::create(1, Point{100, 0}));
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 12.5f, 1e-4f);
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 17.5f, 1e-4f);
}

TEST_F(ActionTimingTest, InstantsInASequenceFireOnceOnTheFrameTheirTimeComes)
{
    // At 40 frames a second the first frame is at elapsed 0 and frame k at (k - 1) * 0.025 s,
    // so a 0.1 s delay runs out on frame 5 and a 0.05 s one on frame 3.
    struct Case {
        const char* name;
        std::vector<float> layout;  // > 0: a delay of that many seconds; 0: a callback
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"callback alone", {0}, {1}},
        {"after a delay", {0.1f, 0}, {5}},
        {"before and after a delay", {0, 0.1f, 0}, {1, 5}},
        {"two in a row", {0.1f, 0, 0}, {5, 5}},
        {"between two delays", {0.05f, 0, 0.05f, 0}, {3, 5}},
        {"before a trailing delay", {0, 0.1f}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FiniteTimeAction*> steps;
        // The cast gives both branches a common pointer type, as DelayTime and CallFunc pointers
        // do not convert to each other.
        for (float d : c.layout)
            steps.push_back(d > 0 ? static_cast<FiniteTimeAction*>(DelayTime::create(d)) : noteFrame());
        Node* target = Node::create();
        scene->addChild(target);
        // Twelve frames run well past the longest layout, so a callback that fired a second time
        // would show up in the list.
        EXPECT_EQ(callFrames(target, Sequence::createWithList(steps), 12), c.expected);
    }
}

TEST_F(ActionTimingTest, SequenceCallbackFiresOnTheFrameALoneDelayIsDone)
{
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(DelayTime::create(0.1f));
    int delayDoneFrame = 0;
    bool called = false;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { called = true; })));
    for (int f = 1; f <= 8 && !delayDoneFrame; ++f) {
        frames(1);
        // Checked on each frame, so the callback may come neither earlier nor later than the end
        // of the lone delay.
        EXPECT_EQ(called, other->numberOfRunningActions() == 0) << "frame " << f;
        if (called)
            delayDoneFrame = f;
    }
    EXPECT_EQ(delayDoneFrame, 5);
}

TEST_F(ActionTimingTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters)
{
    Node* outside = Node::create();
    int calls = 0;
    outside->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), MoveBy::create(0.1f, Point{100, 0})));
    frames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(outside->getPositionX(), 0);
    // The waiting action is already counted as running, though it has not taken a step.
    EXPECT_EQ(outside->numberOfRunningActions(), 1u);

    scene->addChild(outside);
    frames(1);
    // The callback takes no time, so the move behind it starts on the same frame.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(outside->getPositionX(), 0);  // its first step, at elapsed 0
    // 0.025 s of 0.1 s is a quarter of the way, which gives 25.
    frames(1);
    EXPECT_NEAR(outside->getPositionX(), 25, 1e-3f);

    // Leaving without cleanup pauses it again.
    outside->retain();
    outside->removeFromParentAndCleanup(false);
    frames(3);
    EXPECT_NEAR(outside->getPositionX(), 25, 1e-3f);
    // Gives back the reference taken before the removal, which kept the node alive without a
    // parent.
    outside->release();
}

TEST_F(ActionTimingTest, RunningCountFollowsStartsAndEnds)
{
    node->runAction(MoveBy::create(0.1f, Point{1, 0}));
    node->runAction(Show::create());
    node->runAction(RepeatForever::create(RotateBy::create(0.05f, 10)));
    // Actions count from the moment they are given to the node, before a frame has run.
    EXPECT_EQ(node->numberOfRunningActions(), 3u);
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 2u) << "the instant is done after its step";
    frames(4);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "the move ended on frame 5";
    frames(20);
    EXPECT_EQ(node->numberOfRunningActions(), 1u) << "the endless one stays";
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, StopByTagStopsOnlyThatAction)
{
    Action* move = MoveBy::create(1, Point{100, 0});
    move->setTag(1);
    Action* turn = RotateBy::create(1, 100);
    turn->setTag(2);
    node->runAction(move);
    node->runAction(turn);
    EXPECT_EQ(node->getActionByTag(1), move);
    EXPECT_EQ(node->getActionByTag(2), turn);
    frames(3);

    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // Taken after the stop: x must then stay as it is, not jump to the end or back to the start,
    // while the rotation goes on growing.
    const float x = node->getPositionX();
    const float r = node->getRotation();
    frames(3);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_GT(node->getRotation(), r);

    node->stopActionByTag(99);  // unknown tag: nothing happens
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, RemovingTheNodeFromItsOwnSequenceIsSafe)
{
    bool destroyed = false;
    bool laterCalled = false;
    Node* tracked = engine::create<TrackedNode>(&destroyed);
    scene->addChild(tracked);
    // The node is removed by a callback of the sequence it is running, so the sequence has to cope
    // with losing its target midway and must not reach the move or the last callback.
    tracked->runAction(Sequence::create(DelayTime::create(0.05f), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                        MoveBy::create(0.1f, Point{10, 0}), CallFunc::create([&] { laterCalled = true; })));
    // The 0.05 s delay runs out on frame 3, and the removal happens on that same frame.
    frames(3);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "only the fixture's node is left";
    frames(10);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(laterCalled);
}

TEST_F(ActionTimingTest, RemoveSelfInTheMiddleEndsTheRest)
{
    bool destroyed = false;
    int calls = 0;
    Node* tracked = engine::create<TrackedNode>(&destroyed);
    scene->addChild(tracked);
    // The removal sits between two callbacks that share a counter, so a final count of 1 means
    // that only the first one ran.
    tracked->runAction(Sequence::create(CallFunc::create([&] { ++calls; }), RemoveSelf::create(), DelayTime::create(0.1f),
                                        CallFunc::create([&] { ++calls; })));
    frames(10);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTimingTest, GameActionNeedsOnlyInitAndUpdate)
{
    node->runAction(engine::create<TurnQuarter>(0.1f));
    // Frame 3 is at 0.05 s, half of the duration, hence 45.
    frames(3);
    EXPECT_NEAR(node->getRotation(), 45, 1e-3f);
    frames(2);
    EXPECT_FLOAT_EQ(node->getRotation(), 90);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // It composes without being copyable: inside a sequence, an ease and a repeat.
    Node* other = Node::create();
    scene->addChild(other);
    int calls = 0;
    // A pass lasts 0.05 s. On frame 3 the first pass ends and calls back, and the second begins at
    // once with t = 0, which turns the node back to 0. Frame 5 ends the second pass at 90.
    other->runAction(Repeat::create(
        Sequence::create(EaseIn::create(engine::create<TurnQuarter>(0.05f), 2), CallFunc::create([&] { ++calls; })), 2));
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(other->getRotation(), 0) << "the second pass has started again";
    frames(2);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(other->getRotation(), 90);
}

TEST_F(ActionTimingTest, DirectorPauseHoldsActions)
{
    node->runAction(MoveBy::create(0.1f, Point{100, 0}));
    frames(2);
    // The move is at 0.025 s here. The five paused frames must add nothing to that, so three more
    // after resuming reach exactly 0.1 s.
    Director::instance().pause();
    frames(5);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    Director::instance().resume();
    frames(3);
    expectNear(node->getPosition(), Point{100, 0});
}
