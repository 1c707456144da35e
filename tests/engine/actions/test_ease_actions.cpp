// Ease curves: exact end points, known values, the in/out mirror, and eased actions reversed.
#include <gtest/gtest.h>

#include <functional>

#include "ActionFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::playAt;

namespace {

// Checks the curves as plain functions and again through the actions built on them. The table from
// families() feeds both kinds of test, so a curve added there goes through the end point, mirror
// and reverse tests without further code. Actions are mostly driven by hand: playAt starts one on
// the node at a given progress, and update moves it on from there.
class EaseActionTest : public ActionTest {};

struct Family {
    const char* name;
    // Progress in, eased progress out. Values may leave the 0 to 1 range between the ends, as the
    // back and elastic curves do.
    std::function<float(float)> in, out, inOut;
    // Wrap an inner action in the easing of the same row; the movement tests use these and not the
    // bare functions.
    std::function<ActionInterval*(ActionInterval*)> makeIn, makeOut, makeInOut;
};

// A rate below 1 turns the shape round: the in curve of power 0.4 rises fast at first, 0.758 at t
// = 0.5 against 0.25 for power 2. The "elastic 0.3" makers pass no period and so also exercise the
// short form of create, while the 0.45 row passes its period.
std::vector<Family> families()
{
    return {
        {"power 2", [](float t) { return ease::powerIn(t, 2); }, [](float t) { return ease::powerOut(t, 2); },
         [](float t) { return ease::powerInOut(t, 2); }, [](ActionInterval* a) { return EaseIn::create(a, 2); },
         [](ActionInterval* a) { return EaseOut::create(a, 2); }, [](ActionInterval* a) { return EaseInOut::create(a, 2); }},
        {"power 0.4", [](float t) { return ease::powerIn(t, 0.4f); }, [](float t) { return ease::powerOut(t, 0.4f); },
         [](float t) { return ease::powerInOut(t, 0.4f); }, [](ActionInterval* a) { return EaseIn::create(a, 0.4f); },
         [](ActionInterval* a) { return EaseOut::create(a, 0.4f); }, [](ActionInterval* a) { return EaseInOut::create(a, 0.4f); }},
        {"exponential", ease::exponentialIn, ease::exponentialOut, ease::exponentialInOut,
         [](ActionInterval* a) { return EaseExponentialIn::create(a); }, [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
        {"sine", ease::sineIn, ease::sineOut, ease::sineInOut, [](ActionInterval* a) { return EaseSineIn::create(a); },
         [](ActionInterval* a) { return EaseSineOut::create(a); }, [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"elastic 0.3", [](float t) { return ease::elasticIn(t, 0.3f); }, [](float t) { return ease::elasticOut(t, 0.3f); },
         [](float t) { return ease::elasticInOut(t, 0.3f); }, [](ActionInterval* a) { return EaseElasticIn::create(a); },
         [](ActionInterval* a) { return EaseElasticOut::create(a); }, [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
        {"elastic 0.45", [](float t) { return ease::elasticIn(t, 0.45f); }, [](float t) { return ease::elasticOut(t, 0.45f); },
         [](float t) { return ease::elasticInOut(t, 0.45f); }, [](ActionInterval* a) { return EaseElasticIn::create(a, 0.45f); },
         [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); },
         [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.45f); }},
        {"bounce", ease::bounceIn, ease::bounceOut, ease::bounceInOut, [](ActionInterval* a) { return EaseBounceIn::create(a); },
         [](ActionInterval* a) { return EaseBounceOut::create(a); }, [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
        {"back", ease::backIn, ease::backOut, ease::backInOut, [](ActionInterval* a) { return EaseBackIn::create(a); },
         [](ActionInterval* a) { return EaseBackOut::create(a); }, [](ActionInterval* a) { return EaseBackInOut::create(a); }},
    };
}

} // namespace

TEST_F(EaseActionTest, EveryCurveHitsItsEndPointsExactly)
{
    for (const Family& f : families()) {
        SCOPED_TRACE(f.name);
        for (const auto& curve : {f.in, f.out, f.inOut}) {
            // Compared without tolerance. A formula such as 2^(10(t - 1)) gives 2^-10 at t = 0,
            // about 0.001, which would shift a 100-unit move by 0.1 at its start, so the end
            // points must come out exact.
            EXPECT_EQ(curve(0), 0.0f);
            EXPECT_EQ(curve(1), 1.0f);
        }
        // And an eased move lands exactly where the plain one does.
        for (const auto& make : {f.makeIn, f.makeOut, f.makeInOut}) {
            ActionInterval* eased = make(MoveBy::create(1, Point{100, -30}));
            ASSERT_NE(eased, nullptr);
            // A start away from the origin shows that the eased move is relative: (3, 4) plus
            // (100, -30) is (103, -26).
            node->setPosition(3, 4);
            playAt(eased, node, 0);
            EXPECT_EQ(node->getPosition(), (Point{3, 4}));
            eased->update(1);
            EXPECT_EQ(node->getPosition(), (Point{103, -26}));
        }
    }
}

TEST_F(EaseActionTest, CurvesGiveThePublishedValues)
{
    // Worked out by hand from the published equations.
    struct Case {
        // Printed when a row fails, since the loop sees just the finished numbers.
        const char* name;
        float value, expected;
    };
    // In-out runs the in curve at double pace and half height, then its mirror: quad at 1/4 is
    // 0.5^2 / 2 = 0.125, cubic at 3/4 is 1 - 0.5^3 / 2 = 0.9375. Power out is the mirror of power
    // in, so rate 0.4 at 1/2 gives 1 - 0.757858 = 0.242142; raising t to 1 / 0.4 would give 0.1768
    // and fail.
    const Case cases[] = {
        {"quad in at 1/2", ease::powerIn(0.5f, 2), 0.25f},
        {"quad out at 1/2", ease::powerOut(0.5f, 2), 0.75f},
        {"quad in-out at 1/4", ease::powerInOut(0.25f, 2), 0.125f},
        {"cubic in-out at 3/4", ease::powerInOut(0.75f, 3), 0.9375f},
        {"power 0.4 in at 1/2 (0.5^0.4)", ease::powerIn(0.5f, 0.4f), 0.757858283f},
        {"power 0.4 out at 1/2", ease::powerOut(0.5f, 0.4f), 0.242141717f},
        {"expo in at 1/2 (2^-5)", ease::exponentialIn(0.5f), 0.03125f},
        {"expo out at 1/2", ease::exponentialOut(0.5f), 0.96875f},
        {"expo in-out at 1/4", ease::exponentialInOut(0.25f), 0.015625f},
        {"sine in at 1/2 (1 - cos 45)", ease::sineIn(0.5f), 0.292893219f},
        {"sine out at 1/3 (sin 30)", ease::sineOut(1.0f / 3), 0.5f},
        {"sine in-out at 1/4", ease::sineInOut(0.25f), 0.146446609f},
        {"elastic out at its quarter period", ease::elasticOut(0.075f, 0.3f), 1.0f},
        {"elastic out at 1/2 (1 + sin(150)/32)", ease::elasticOut(0.5f, 0.3f), 1.015625f},
        {"elastic in at 1/2", ease::elasticIn(0.5f, 0.3f), -0.015625f},
        {"bounce out at the first touch", ease::bounceOut(1 / 2.75f), 1.0f},
        {"bounce out at 1/2", ease::bounceOut(0.5f), 0.765625f},
        {"bounce in at 1/2", ease::bounceIn(0.5f), 0.234375f},
        {"back in at 1/2 dips below 0", ease::backIn(0.5f), -0.0876975f},
        {"back out at 1/2 overshoots", ease::backOut(0.5f), 1.0876975f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 2e-6f) << c.name;
}

TEST_F(EaseActionTest, OutMirrorsInAndInOutIsSymmetric)
{
    for (const Family& f : families()) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(f.inOut(0.5f), 0.5f, 1e-6f);
        for (float t : {0.05f, 0.2f, 0.33f, 0.5f, 0.61f, 0.9f}) {
            // For power 2 at t = 0.2: in(0.8) is 0.64, so out(0.2) must be 0.36. The reversed
            // eases depend on this relation.
            EXPECT_NEAR(f.out(t), 1 - f.in(1 - t), 1e-5f) << "t = " << t;
            // For power 2, inOut(0.2) = 0.08 and inOut(0.8) = 0.92 add up to 1.
            EXPECT_NEAR(f.inOut(t) + f.inOut(1 - t), 1, 1e-5f) << "t = " << t;
        }
    }
}

TEST_F(EaseActionTest, ReversedEasedMoveRetracesThePath)
{
    const Point start{0, 0};
    const Point delta{100, 40};
    for (const Family& f : families()) {
        for (const auto& make : {f.makeIn, f.makeOut, f.makeInOut}) {
            SCOPED_TRACE(f.name);
            ActionInterval* forward = make(MoveBy::create(1, delta));
            // The reverse needs the mirrored curve as well as the opposite move. For quad in at t
            // = 0.3, forward at 0.7 is at x = 49; going back from 100 under the out curve covers
            // 51 and meets it. Keeping the in curve would cover 9 and stand at 91.
            ActionInterval* back = forward->reverse();
            ASSERT_NE(back, nullptr);
            Node* there = Node::create();
            // The way back starts where the forward move ends, since a relative move takes its
            // origin from the node.
            there->setPosition(start + delta);
            back->startWithTarget(there);
            for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
                // Reset for each t: playAt starts the move afresh, and it would otherwise begin
                // from the last sampled point.
                node->setPosition(start);
                playAt(forward, node, 1 - t);
                back->update(t);
                actiontest::expectNear(there->getPosition(), node->getPosition(), 1e-3f);
            }
        }
    }
}

TEST_F(EaseActionTest, EaseRunsOnTheInnerActionsTargetAndFinishesWithIt)
{
    // Ease-out of rate 0.4 on a scale after a delay, as the map view's opening zoom runs it.
    node->setScale(1);
    // The scale's starting value matters here: the eased action must begin when the delay ends,
    // then pass its progress through the curve to the inner ScaleTo.
    node->runAction(Sequence::create(DelayTime::create(0.1f), EaseOut::create(ScaleTo::create(1, 0.4f), 0.4f)));
    frames(5);
    EXPECT_FLOAT_EQ(node->getScale(), 1);
    frames(10);  // 0.25 s into the scale
    // The curve gives 1 - 0.891301 = 0.108699 of the way from 1 to 0.4, a scale of about 0.93478.
    EXPECT_NEAR(node->getScale(), 1 - 0.6f * (1 - 0.891301f), 1e-4f);  // 0.75^0.4 = 0.891301
    // Runs well past the end; the scale must then sit on its target, not near it.
    frames(40);
    EXPECT_FLOAT_EQ(node->getScale(), 0.4f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Null inner actions, rates of 0 or below and a period of 0 are refused at creation, so the curves
// need not cope with them. Rate 0, for one, would make t^0 = 1 and leave no start at 0.
TEST_F(EaseActionTest, BadParametersGiveNoAction)
{
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseOut::create(MoveBy::create(1, Point{1, 0}), 0), nullptr);
    EXPECT_EQ(EaseInOut::create(MoveBy::create(1, Point{1, 0}), -1), nullptr);
    EXPECT_EQ(EaseElasticIn::create(MoveBy::create(1, Point{1, 0}), 0), nullptr);
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
    // Copies and reverses need the inner action to have them.
    EXPECT_EQ(EaseIn::create(MoveTo::create(1, Point{1, 0}), 2)->reverse(), nullptr);
    // clone returns the ease's own type, so no cast is needed, and the copy takes over the inner
    // action's 2 seconds.
    EaseSineIn* copy = EaseSineIn::create(MoveBy::create(2, Point{1, 0}))->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2);
}
