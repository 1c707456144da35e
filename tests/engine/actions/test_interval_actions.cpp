// Property actions: the values they give at chosen times, how they combine, reverse and copy.
#include <gtest/gtest.h>

#include <functional>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::expectNear;
using actiontest::playAt;

namespace {

// Checks property actions in two ways. Some tests start an action on a node and pass update() a
// normalised time from 0 to 1, which tests the arithmetic without a clock; others hand it to
// runAction and let frames() step it, so that the duration counts too. An action must be started
// before at() is used, because its starting value comes from the node. With forty frames a second,
// an action of 0.1 s ends on its fifth step, as the first step sees no time passed.
class IntervalActionTest : public ActionTest {};

// Drives a started action to time t without frames.
void at(Action* a, float t) { a->update(t); }

} // namespace

TEST_F(IntervalActionTest, JumpPositionsFollowTheHops)
{
    // Two hops of height 50 over (100, 0): each hop peaks at a quarter and lands at a half.
    struct Sample {
        float t;
        Point offset;
    };
    // The height within a hop is 4 * 50 * f * (1 - f), with f the part of that hop done. At t =
    // 0.125 the first of two hops is a quarter done, so it gives 4 * 50 * 0.25 * 0.75 = 37.5.
    const Sample samples[] = {{0, {0, 0}}, {0.125f, {12.5f, 37.5f}}, {0.25f, {25, 50}}, {0.5f, {50, 0}},
                              {0.75f, {75, 50}}, {1, {100, 0}}};
    const Point start{10, 20};
    JumpBy* by = JumpBy::create(1, Point{100, 0}, 50, 2);
    JumpTo* to = JumpTo::create(1, start + Point{100, 0}, 50, 2);
    for (ActionInterval* a : {static_cast<ActionInterval*>(by), static_cast<ActionInterval*>(to)}) {
        // The first action leaves the node at (110, 20), so it goes back to the start before the
        // absolute form runs. Both forms must then give the same points.
        node->setPosition(start);
        a->startWithTarget(node);
        for (const Sample& s : samples) {
            SCOPED_TRACE(s.t);
            at(a, s.t);
            expectNear(node->getPosition(), start + s.offset);
        }
    }
    // A rising jump keeps its hops above the slope of the line.
    node->setPosition(0, 0);
    // Half way along the line is 20 and the top of the single hop adds 10, which makes 30.
    playAt(JumpBy::create(1, Point{0, 40}, 10, 1), node, 0.5f);
    expectNear(node->getPosition(), Point{0, 30});
}

TEST_F(IntervalActionTest, BezierPositionsFollowTheCubic)
{
    // Controls (0, 100) and (100, 100), end (100, 0): B(t) = 3(1-t)^2 t c1 + 3(1-t) t^2 c2 + t^3 end.
    struct Sample {
        float t;
        Point offset;
    };
    // At t = 0.25 the weights of c1, c2 and end are 0.421875, 0.140625 and 0.015625. So x =
    // 14.0625 + 1.5625 = 15.625 and y = 42.1875 + 14.0625 = 56.25.
    const Sample samples[] = {{0, {0, 0}}, {0.25f, {15.625f, 56.25f}}, {0.5f, {50, 75}}, {0.75f, {84.375f, 56.25f}}, {1, {100, 0}}};
    const Point start{10, 20};
    BezierBy* by = BezierBy::create(1, BezierConfig{{0, 100}, {100, 100}, {100, 0}});
    // The absolute form takes its control points as positions too, not just its end, so each of
    // them is shifted by the start.
    BezierTo* to = BezierTo::create(1, BezierConfig{start + Point{0, 100}, start + Point{100, 100}, start + Point{100, 0}});
    for (ActionInterval* a : {static_cast<ActionInterval*>(by), static_cast<ActionInterval*>(to)}) {
        node->setPosition(start);
        a->startWithTarget(node);
        for (const Sample& s : samples) {
            SCOPED_TRACE(s.t);
            at(a, s.t);
            expectNear(node->getPosition(), start + s.offset);
        }
    }
}

// Compares the reverse at t with the forward action at 1 - t, on two nodes. The move by (40, -20)
// from (5, 5) ends at (45, -15); its reverse at 0.2 and the forward move at 0.8 are both at (37,
// -11).
TEST_F(IntervalActionTest, ReversedCurvesRetraceTheForwardPath)
{
    const Point start{5, 5};
    struct Case {
        const char* name;
        ActionInterval* forward;
    };
    const Case cases[] = {
        {"move", MoveBy::create(1, Point{40, -20})},
        {"jump", JumpBy::create(1, Point{60, 10}, 30, 3)},
        {"bezier", BezierBy::create(1, BezierConfig{{0, 80}, {50, -30}, {90, 20}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionInterval* back = c.forward->reverse();
        ASSERT_NE(back, nullptr);
        Node* end = Node::create();
        node->setPosition(start);
        playAt(c.forward, node, 1);
        // The reverse is relative as well, so it only retraces the path if it starts where the
        // forward action ended.
        end->setPosition(node->getPosition());
        back->startWithTarget(end);
        c.forward->startWithTarget(node);
        for (float t : {0.0f, 0.2f, 0.37f, 0.5f, 0.81f, 1.0f}) {
            node->setPosition(start);
            // A relative action builds on the position it finds, so the forward one is started
            // afresh from the same point for each sample. The reverse runs on through rising times
            // without a restart.
            c.forward->startWithTarget(node);
            at(c.forward, 1 - t);
            at(back, t);
            expectNear(end->getPosition(), node->getPosition());
        }
        expectNear(end->getPosition(), start);
    }
}

// Two relative actions on one node each add their own change. The jump's height of 20 is gone when
// it lands, so only its (0, 50) remains beside the move's (100, 0).
TEST_F(IntervalActionTest, RelativeMovesAddUpAbsoluteMovesEndOnTheirPoint)
{
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(0.1f, Point{100, 0}));
    node->runAction(JumpBy::create(0.1f, Point{0, 50}, 20, 1));
    frames(5);
    expectNear(node->getPosition(), Point{100, 50});

    // Something else moving the node carries a relative move along, but not an absolute one.
    Node* by = Node::create();
    Node* to = Node::create();
    scene->addChild(by);
    scene->addChild(to);
    by->runAction(MoveBy::create(0.1f, Point{100, 0}));
    to->runAction(MoveTo::create(0.1f, Point{100, 0}));
    // Three steps make 0.05 s, so both nodes are half way when they are pushed up by 10. The two
    // steps that follow finish the moves.
    frames(3);
    by->setPosition(by->getPosition() + Point{0, 10});
    to->setPosition(to->getPosition() + Point{0, 10});
    frames(2);
    expectNear(by->getPosition(), Point{100, 10});
    // Compared exactly, since the last step must put the node on the requested point with no
    // rounding left over.
    EXPECT_EQ(to->getPosition(), (Point{100, 0}));
}

TEST_F(IntervalActionTest, RelativeActionsReverseBackToTheStart)
{
    struct Case {
        const char* name;
        // A factory rather than a ready action: a created action is held by the autorelease pool,
        // which each frame drains. Actions made along with the table would be gone before the
        // later cases got to run them.
        std::function<ActionInterval*()> make;
        std::function<void(Node*)> setUp;
        std::function<void(const Node*)> expectStart;
    };
    const Case cases[] = {
        {"move by", [] { return MoveBy::create(0.1f, Point{30, -40}); }, [](Node* n) { n->setPosition(7, 9); },
         [](const Node* n) { expectNear(n->getPosition(), Point{7, 9}); }},
        {"scale by, uniform", [] { return ScaleBy::create(0.1f, 2.5f); }, [](Node* n) { n->setScale(0.8f); },
         [](const Node* n) {
             // 0.8 grows to 2.0 and the reverse multiplies by 1 / 2.5 = 0.4, which gives 0.8 again
             // but for rounding.
             EXPECT_NEAR(n->getScaleX(), 0.8f, 1e-5f);
             EXPECT_NEAR(n->getScaleY(), 0.8f, 1e-5f);
         }},
        {"scale by, per axis", [] { return ScaleBy::create(0.1f, 2, 0.5f); }, [](Node* n) { n->setScale(1); },
         [](const Node* n) {
             // Each axis is undone by its own reciprocal: x goes 1, 2, 1 and y goes 1, 0.5, 1.
             EXPECT_NEAR(n->getScaleX(), 1, 1e-5f);
             EXPECT_NEAR(n->getScaleY(), 1, 1e-5f);
         }},
        {"rotate by", [] { return RotateBy::create(0.1f, 270); }, [](Node* n) { n->setRotation(15); },
         [](const Node* n) { EXPECT_NEAR(n->getRotation(), 15, 1e-3f); }},
        {"skew by", [] { return SkewBy::create(0.1f, 20, -10); }, [](Node* n) { n->setSkewX(5); },
         [](const Node* n) {
             EXPECT_NEAR(n->getSkewX(), 5, 1e-3f);
             EXPECT_NEAR(n->getSkewY(), 0, 1e-3f);
         }},
        {"tint by", [] { return TintBy::create(0.1f, 50, -60, 0); }, [](Node* n) { n->setColor(Color3B{100, 100, 100}); },
         [](const Node* n) { EXPECT_EQ(n->getColor(), (Color3B{100, 100, 100})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = Node::create();
        scene->addChild(n);
        c.setUp(n);
        ActionInterval* a = c.make();
        ActionInterval* back = a->reverse();
        ASSERT_NE(back, nullptr);
        n->runAction(Sequence::create(a, back));
        // The sequence lasts 0.2 s and needs nine steps; the other three leave room for it to
        // finish and be removed.
        frames(12);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        c.expectStart(n);
    }
    // A scale is reversed by its reciprocal and zero has none, so a caller of reverse() has to be
    // ready for null.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr) << "nothing undoes a scale to zero";
}

TEST_F(IntervalActionTest, AbsoluteActionsStartFromTheCurrentValue)
{
    node->setScale(2);
    node->setOpacity(200);
    node->setColor(Color3B{0, 100, 200});
    node->setSkewX(10);
    // The four children touch different properties, so one spawn can carry them all at the same t.
    // Scale y starts at 2 like x and heads for 0, which makes it 1 half way.
    Spawn* all = Spawn::create(ScaleTo::create(1, 4, 0), FadeTo::create(1, 100), TintTo::create(1, 200, 100, 0),
                               SkewTo::create(1, 30, 20));
    playAt(all, node, 0.5f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1);
    EXPECT_EQ(node->getOpacity(), 150);
    // Red rises from 0 to 200, green stays at 100 and blue falls from 200 to 0, so the three
    // channels meet at 100.
    EXPECT_EQ(node->getColor(), (Color3B{100, 100, 100}));
    EXPECT_FLOAT_EQ(node->getSkewX(), 20);
    EXPECT_FLOAT_EQ(node->getSkewY(), 10);
    EXPECT_EQ(all->reverse(), nullptr) << "absolute actions have no reverse";
}

// The turn is the difference brought within half a circle. From 350 to 10 it is +20, not -340, and
// passes 360 half way; from 0 to 540 it is 180, and passes 90.
TEST_F(IntervalActionTest, RotateToTurnsTheShortWayAndLandsOnTheAngle)
{
    struct Case {
        float from, to, middle;
    };
    const Case cases[] = {{10, -10, 0}, {350, 10, 360}, {-170, 170, -180}, {0, 540, 90}, {45, 45, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        node->setRotation(c.from);
        RotateTo* a = RotateTo::create(1, c.to);
        playAt(a, node, 0.5f);
        EXPECT_NEAR(node->getRotation(), c.middle, 1e-3f);
        at(a, 1);
        // The end is the angle as given, not the start plus the turn: 350 to 10 must finish on 10,
        // although turning by 20 arrives at 370.
        EXPECT_EQ(node->getRotation(), c.to);
    }
}

TEST_F(IntervalActionTest, FadeInAndOutRunTheFullRangeWhateverTheOpacity)
{
    node->setOpacity(200);
    FadeIn* in = FadeIn::create(1);
    playAt(in, node, 0);
    EXPECT_EQ(node->getOpacity(), 0);
    at(in, 0.5f);
    // Half of 255 is 127.5, which rounds up to 128. The 200 set above plays no part.
    EXPECT_EQ(node->getOpacity(), 128);
    at(in, 1);
    EXPECT_EQ(node->getOpacity(), 255);

    FadeOut* out = FadeOut::create(1);
    playAt(out, node, 0.25f);
    // Three quarters of 255 is 191.25, which rounds to 191.
    EXPECT_EQ(node->getOpacity(), 191);

    ActionInterval* back = in->reverse();
    ASSERT_NE(back, nullptr);
    playAt(back, node, 1);
    EXPECT_EQ(node->getOpacity(), 0);

    // "Fade in at once" in a sequence: a zero duration ends opaque on its first step.
    node->setOpacity(0);
    node->runAction(Sequence::create(FadeIn::create(0), FadeOut::create(0.1f)));
    frames(1);
    EXPECT_EQ(node->getOpacity(), 255);
    // With the step before, these make the five that the 0.1 s fade-out needs.
    frames(4);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(IntervalActionTest, TintByHoldsChannelsInRange)
{
    node->setColor(Color3B{250, 10, 100});
    TintBy* a = TintBy::create(1, 20, -20, 300);
    playAt(a, node, 0.5f);
    // Red would be 260 and is held at 255; stored in eight bits without the limit it would come
    // round to 4. Green just reaches 0 and blue is 100 + 150 = 250.
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 250}));
    at(a, 1);
    // All three channels would now be out of range, at 270, -10 and 400, so both limits are
    // exercised.
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 255}));
}

TEST_F(IntervalActionTest, BlinkAlternatesAndRestoresTheVisibilityAtStop)
{
    // Two blinks over 1 s: hidden, shown, hidden, shown, each a quarter.
    struct Sample {
        float t;
        bool visible;
    };
    for (bool original : {true, false}) {
        SCOPED_TRACE(original ? "starting shown" : "starting hidden");
        node->setVisible(original);
        Blink* b = Blink::create(1, 2);
        b->startWithTarget(node);
        // The times lie inside the quarters, away from their edges, where rounding could choose
        // either state.
        for (const Sample s : {Sample{0.1f, false}, Sample{0.3f, true}, Sample{0.6f, false}, Sample{0.8f, true}}) {
            at(b, s.t);
            EXPECT_EQ(node->isVisible(), s.visible) << "t = " << s.t;
        }
        // The last quarter is a shown one, so a node that began hidden is visible until stop()
        // hides it again.
        b->stop();
        EXPECT_EQ(node->isVisible(), original);
    }
    // Zero blinks would leave no period to divide the time into, so creation answers null.
    EXPECT_EQ(Blink::create(1, 0), nullptr);
}

TEST_F(IntervalActionTest, CloneIsAFreshUnstartedCopy)
{
    node->setPosition(0, 0);
    MoveBy* move = MoveBy::create(0.1f, Point{100, 0});
    node->runAction(move);
    // Half way through, so the original has a target and elapsed time that a careless copy would
    // take along.
    frames(3);

    MoveBy* copy = move->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, move);
    EXPECT_TRUE(AutoreleasePool::instance().contains(copy));
    EXPECT_EQ(copy->getTarget(), nullptr);
    EXPECT_EQ(copy->getElapsed(), 0);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.1f);

    Node* other = Node::create();
    other->setPosition(10, 10);
    scene->addChild(other);
    // Only the pool holds the copy up to here. It must be run before the next frame drains the
    // pool.
    other->runAction(copy);
    // Enough steps for the whole of the copy and for the two steps the original still needs.
    frames(5);
    expectNear(other->getPosition(), Point{110, 10});
    expectNear(node->getPosition(), Point{100, 0});
}
