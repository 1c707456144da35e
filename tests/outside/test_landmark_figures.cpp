// One cycle of the figure themes (egg 5, bear 6, prince 7, pumpkin 8) stepped frame by frame. The
// game layer stays in loading so that the tick never restarts a cycle: only the actions started
// at creation (or by a test's own Make_LandMark_Action) run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "outside/LandmarkGround.h"

namespace {

using engine::Point;
using landmarktest::kDt;

// The tolerance applies to x and y separately, not to the distance: a point off by (0.9, 0.9)
// still passes at the default of 1. An AssertionResult is returned instead of a bool so that a
// failed EXPECT_TRUE prints both points.
testing::AssertionResult closeTo(Point actual, Point expected, float tolerance = 1.0f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tolerance
                                       << " of (" << expected.x << ", " << expected.y << ")";
}

class LandmarkFigures : public landmarktest::LandmarkTest {
protected:
    void SetUp() override
    {
        LandmarkTest::SetUp();
        // Set after the base's SetUp, so the flag is false when the test body starts, whatever
        // that SetUp left in it.
        loaded = false;
    }

    // The frame count starts at the landmark's creation, so this must come before the first
    // playTo. The pointer goes back unchecked, which is why each test asserts it.
    CSNGCatInnerLandMarkObj* make(int subtype)
    {
        m_frames = 0;
        return landmark(subtype);
    }

    // Steps until the cycle's actions have run `seconds`: an action's first step sees no time, so
    // n frames run it for n - 1 frames' time.
    void playTo(float seconds)
    {
        // Rounding keeps a float quotient just under a whole number from losing a frame. With
        // frames of 0.05 s, for example, 0.1 s gives 2 + 1 = 3 frames. Times count from the start
        // of the cycle and only the difference is stepped, so calls must go forward; an earlier
        // time steps nothing.
        const int frames = static_cast<int>(std::lround(seconds / kDt)) + 1;
        if (frames > m_frames)
            step(frames - m_frames);
        m_frames = std::max(m_frames, frames);
    }

    // A new cycle on top of whatever runs; playTo counts from it.
    void restartCycle(CSNGCatInnerLandMarkObj* l)
    {
        // No frame is stepped here, so what a test expects straight after this call is the work of
        // Make_LandMark_Action itself. Without the reset of the count, playTo would take the old
        // cycle's frames as already played in the new one.
        l->Make_LandMark_Action();
        m_frames = 0;
    }

    // The dump line of the part with that tag.
    static std::string lineOf(const CSNGCatInnerLandMarkObj* l, int tag)
    {
        // The trailing space ends the number, so the key for tag 1 does not match tag 10. With no
        // such line the result is an empty string, in which a search for a frame name finds
        // nothing.
        const std::string key = "tag=" + std::to_string(tag) + " ";
        for (const std::string& line : dumpOf(l))
            if (line.find(key) != std::string::npos)
                return line;
        return {};
    }

    // At rest: on its place, at its creation rotation.
    static testing::AssertionResult atRest(const CSNGCatInnerLandMarkObj* l, int slot)
    {
        const CZQBaseSprite* part = l->getPart(slot);
        if (!part)
            return testing::AssertionFailure() << "slot " << slot << " is empty";
        // The place may be off by closeTo's default of 1, the rotation below by 0.01. Visibility,
        // opacity and scale are not looked at, so a hidden or transparent part can count as at
        // rest; tests that care check those themselves.
        if (auto placed = closeTo(part->getPosition(), l->getPartHome(slot)); !placed)
            return placed << " (slot " << slot << ")";
        if (std::fabs(part->getRotation() - l->getPartHomeRotation(slot)) > 0.01f)
            return testing::AssertionFailure() << "slot " << slot << " turned to " << part->getRotation();
        return testing::AssertionSuccess();
    }

private:
    int m_frames = 0;
};

constexpr int kEgg = 3, kRabbit = 1, kCap = 11;
constexpr int kCracks[] = {9, 10};
constexpr int kSmallEggs[] = {4, 5, 6, 7, 8};
constexpr int kHalves[] = {0, 2};

TEST_F(LandmarkFigures, EggShakesHopsAndStaysAwayWhileBroken)
{
    CSNGCatInnerLandMarkObj* l = make(5);
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* egg = l->getPart(kEgg);
    ASSERT_NE(egg, nullptr);
    const Point home = l->getPartHome(kEgg);

    playTo(0.1f);
    EXPECT_NEAR(egg->getRotation(), 4, 0.5f);
    playTo(6.1f);  // top of the first hop
    EXPECT_GT(egg->getPositionY(), home.y + 50);
    // Samples in pairs pin a switch without naming its frame: the egg goes between 9.8 and 10.0 s
    // and returns between 21.8 and 22.0 s.
    playTo(9.8f);
    EXPECT_TRUE(egg->isVisible());
    playTo(10.0f);
    EXPECT_FALSE(egg->isVisible());
    playTo(21.8f);
    EXPECT_FALSE(egg->isVisible());
    playTo(22.0f);
    EXPECT_TRUE(egg->isVisible());
    playTo(22.5f);
    EXPECT_TRUE(atRest(l, kEgg));
    EXPECT_FLOAT_EQ(egg->getScaleX(), 1);
    EXPECT_FLOAT_EQ(egg->getScaleY(), 1);
}

TEST_F(LandmarkFigures, EggCracksAppearOneAfterTheOtherAndGoTogether)
{
    CSNGCatInnerLandMarkObj* l = make(5);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->getPart(kCracks[0]), nullptr);
    ASSERT_NE(l->getPart(kCracks[1]), nullptr);
    struct Moment {
        float at;
        uint8_t first, second;
    };
    // The rows enclose the switches: the first crack comes between 6.35 and 6.55 s, the second
    // between 7.75 and 7.95 s, and both go between 22.2 and 22.4 s. Opacity must be exactly 0 or
    // 255 at each sample, so a fade still under way there would fail.
    const Moment moments[] = {{6.35f, 0, 0},     {6.55f, 255, 0},   {7.75f, 255, 0},
                              {7.95f, 255, 255}, {22.2f, 255, 255}, {22.4f, 0, 0}};
    for (const Moment& m : moments) {
        playTo(m.at);
        EXPECT_EQ(l->getPart(kCracks[0])->getOpacity(), m.first) << "at " << m.at;
        EXPECT_EQ(l->getPart(kCracks[1])->getOpacity(), m.second) << "at " << m.at;
    }
}

TEST_F(LandmarkFigures, EggRabbitPopsOutPlaysAndHidesBelow)
{
    CSNGCatInnerLandMarkObj* l = make(5);
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* rabbit = l->getPart(kRabbit);
    ASSERT_NE(rabbit, nullptr);
    const Point home = l->getPartHome(kRabbit);
    const int tag = CSNGCatInnerLandMarkObj::themeBase(5) + kRabbit;

    playTo(0.05f);
    EXPECT_FALSE(rabbit->isVisible());
    playTo(9.7f);
    EXPECT_FALSE(rabbit->isVisible());
    playTo(10.05f);
    EXPECT_TRUE(rabbit->isVisible());
    EXPECT_TRUE(closeTo(rabbit->getPosition(), home + Point{0, 20}));
    EXPECT_NE(lineOf(l, tag).find("eff_egg_rabbit_a0001.png"), std::string::npos) << lineOf(l, tag);
    playTo(10.35f);  // its animation runs while it is up
    // An empty line would pass this check too, so the next one is needed: it wants a frame of the
    // same animation, just not the first.
    EXPECT_EQ(lineOf(l, tag).find("eff_egg_rabbit_a0001.png"), std::string::npos) << lineOf(l, tag);
    EXPECT_NE(lineOf(l, tag).find("eff_egg_rabbit_a"), std::string::npos) << lineOf(l, tag);
    playTo(11.0f);
    EXPECT_FALSE(rabbit->isVisible());
    EXPECT_TRUE(closeTo(rabbit->getPosition(), home - Point{0, 50}));
    EXPECT_EQ(rabbit->getOpacity(), 0);
}

TEST_F(LandmarkFigures, EggCapFliesOffAndComesBackFaded)
{
    CSNGCatInnerLandMarkObj* l = make(5);
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* cap = l->getPart(kCap);
    ASSERT_NE(cap, nullptr);
    const Point home = l->getPartHome(kCap);

    playTo(9.7f);
    EXPECT_FALSE(cap->isVisible());
    playTo(10.1f);
    EXPECT_TRUE(cap->isVisible());
    EXPECT_GT(cap->getPositionX(), home.x + 100);
    EXPECT_GT(cap->getPositionY(), home.y + 50);
    EXPECT_GT(cap->getRotation(), 30);
    // The cap is home and visible again by 11.8 s, but at opacity 0, so the visible flag alone
    // would not tell that nothing of it shows.
    playTo(11.8f);
    EXPECT_TRUE(atRest(l, kCap));
    EXPECT_TRUE(cap->isVisible());
    EXPECT_EQ(cap->getOpacity(), 0);
}

TEST_F(LandmarkFigures, EggSmallEggsAndHalvesEndOnTheirOwnTilt)
{
    CSNGCatInnerLandMarkObj* l = make(5);
    ASSERT_NE(l, nullptr);
    for (int slot : kSmallEggs) {
        ASSERT_NE(l->getPart(slot), nullptr) << slot;
        // Made tilted, so "back to the tilt" differs from "back to upright".
        ASSERT_NE(l->getPartHomeRotation(slot), 0) << slot;
    }
    for (int slot : kHalves)
        ASSERT_NE(l->getPart(slot), nullptr) << slot;

    playTo(6.4f);  // top of the first small hops, with the egg's
    for (int slot : kSmallEggs)
        EXPECT_GT(l->getPart(slot)->getPositionY(), l->getPartHome(slot).y + 10) << slot;
    playTo(9.7f);
    for (int slot : kHalves)
        EXPECT_FALSE(l->getPart(slot)->isVisible()) << slot;
    playTo(10.3f);
    for (int slot : kHalves) {
        EXPECT_TRUE(l->getPart(slot)->isVisible()) << slot;
        EXPECT_GT(l->getPart(slot)->getRotation(), 0.5f) << slot;
    }
    playTo(20.65f);
    for (int slot : kHalves)
        EXPECT_TRUE(l->getPart(slot)->isVisible()) << slot;
    playTo(20.75f);
    for (int slot : kHalves)
        EXPECT_FALSE(l->getPart(slot)->isVisible()) << slot;
    // The halves were hidden at 20.75 s; atRest can still hold for them because it ignores
    // visibility.
    playTo(22.0f);
    for (int slot : kSmallEggs)
        EXPECT_TRUE(atRest(l, slot));
    for (int slot : kHalves)
        EXPECT_TRUE(atRest(l, slot));
}

TEST_F(LandmarkFigures, EggCycleOnTopOfARunningOneEndsAtRest)
{
    CSNGCatInnerLandMarkObj* l = make(5);
    ASSERT_NE(l, nullptr);
    playTo(6.1f);  // the egg and the small eggs in the air
    // Proves that the restart falls in mid hop. A new cycle that took the raised height as its
    // start would end above the slot's home, and atRest would fail at the end.
    ASSERT_GT(l->getPart(kEgg)->getPositionY(), l->getPartHome(kEgg).y + 50);
    restartCycle(l);
    playTo(23.0f);
    EXPECT_TRUE(l->getPart(kEgg)->isVisible());
    for (int slot : {kEgg, kCap, 4, 5, 6, 7, 8, 0, 2})
        EXPECT_TRUE(atRest(l, slot));
}

constexpr int kHearts[] = {8, 9};
constexpr int kBearHead = 4, kBearArm = 5;

TEST_F(LandmarkFigures, BearHeartsRiseFadeAndAreResetBeforeTheNextCycle)
{
    CSNGCatInnerLandMarkObj* l = make(6);
    ASSERT_NE(l, nullptr);
    for (int slot : kHearts)
        ASSERT_NE(l->getPart(slot), nullptr) << slot;
    CZQBaseSprite* first = l->getPart(kHearts[0]);
    CZQBaseSprite* second = l->getPart(kHearts[1]);
    const Point firstHome = l->getPartHome(kHearts[0]);
    const Point secondHome = l->getPartHome(kHearts[1]);

    playTo(12.8f);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_TRUE(closeTo(first->getPosition(), firstHome));
    playTo(13.5f);
    // Both hearts are in flight at 13.5 s. The scale of 1.5 is expected again after the reset, so
    // it is their resting size and not growth that has to be undone.
    for (CZQBaseSprite* heart : {first, second}) {
        EXPECT_TRUE(heart->isVisible());
        EXPECT_GT(heart->getOpacity(), 0);
        EXPECT_FLOAT_EQ(heart->getScaleX(), 1.5f);
    }
    EXPECT_GT(first->getPositionY(), firstHome.y + 30);
    EXPECT_LT(first->getPositionX(), firstHome.x - 5);
    playTo(13.75f);  // a quarter into a swing
    EXPECT_NEAR(first->getRotation(), -7.5f, 1);
    EXPECT_NEAR(second->getRotation(), -7.5f, 1);
    // The flights differ: the first heart ends 40 to the left and 200 up, the second straight
    // above its place, sampled 0.9 s later.
    playTo(15.05f);
    EXPECT_TRUE(closeTo(first->getPosition(), firstHome + Point{-40, 200}));
    EXPECT_GT(first->getOpacity(), 200);
    playTo(15.95f);
    EXPECT_TRUE(closeTo(second->getPosition(), secondHome + Point{0, 200}));
    EXPECT_GT(second->getOpacity(), 0);

    playTo(16.3f);
    for (int slot : kHearts) {
        CZQBaseSprite* heart = l->getPart(slot);
        EXPECT_TRUE(closeTo(heart->getPosition(), l->getPartHome(slot))) << slot;
        EXPECT_EQ(heart->getOpacity(), 0) << slot;
        EXPECT_FLOAT_EQ(heart->getScaleX(), 1.5f) << slot;
        EXPECT_FLOAT_EQ(heart->getRotation(), 0) << slot;
        // A rotation of 0 alone could be a swing passing through the upright; a count of 0 shows
        // that nothing runs on the heart any more.
        EXPECT_EQ(heart->numberOfRunningActions(), 0u) << slot;
    }
    playTo(19.9f);
    EXPECT_TRUE(closeTo(first->getPosition(), firstHome));
    EXPECT_FLOAT_EQ(first->getRotation(), 0);
}

TEST_F(LandmarkFigures, BearHeadAndArmTiltAndComeBackUpright)
{
    CSNGCatInnerLandMarkObj* l = make(6);
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* head = l->getPart(kBearHead);
    CZQBaseSprite* arm = l->getPart(kBearArm);
    ASSERT_NE(head, nullptr);
    ASSERT_NE(arm, nullptr);

    playTo(7.7f);
    EXPECT_FLOAT_EQ(head->getRotation(), 0);
    playTo(8.25f);
    EXPECT_NEAR(head->getRotation(), 12, 0.5f);
    playTo(8.35f);
    EXPECT_NEAR(arm->getRotation(), 9, 0.5f);
    // EXPECT_FLOAT_EQ against 0 allows next to no error, so turns that add up to 0 only roughly
    // would fail; the way back has to end on 0 itself.
    playTo(19.0f);
    EXPECT_FLOAT_EQ(head->getRotation(), 0);
    EXPECT_FLOAT_EQ(arm->getRotation(), 0);
}

TEST_F(LandmarkFigures, BearCycleOnTopOfFlyingHeartsPlaysItsOwnHearts)
{
    CSNGCatInnerLandMarkObj* l = make(6);
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* first = l->getPart(kHearts[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(l->getPart(kHearts[1]), nullptr);
    const Point firstHome = l->getPartHome(kHearts[0]);

    // This falls within the flight. The old cycle's reset is due at 14.0 + 2.1 = 16.1 s of its own
    // time. If it outlived the restart and stopped the hearts' new actions, no heart would rise at
    // 13.5 s of the new cycle.
    playTo(14.0f);
    ASSERT_GT(first->getPositionY(), firstHome.y + 30);
    restartCycle(l);
    EXPECT_TRUE(closeTo(first->getPosition(), firstHome));
    EXPECT_EQ(first->getOpacity(), 0);
    // The old cycle's call back would have come 2.1 s into this one.
    playTo(13.5f);
    EXPECT_GT(first->getOpacity(), 0);
    EXPECT_GT(first->getPositionY(), firstHome.y + 30);
    playTo(16.3f);
    for (int slot : kHearts) {
        EXPECT_TRUE(closeTo(l->getPart(slot)->getPosition(), l->getPartHome(slot))) << slot;
        EXPECT_EQ(l->getPart(slot)->getOpacity(), 0) << slot;
    }
}

constexpr int kBalloon = 9, kPrinceHead = 4, kFrontArm = 6, kBackArm = 7, kTelescope = 10;

TEST_F(LandmarkFigures, PrinceBalloonPopsUpAndShrinksAway)
{
    CSNGCatInnerLandMarkObj* l = make(7);
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* balloon = l->getPart(kBalloon);
    ASSERT_NE(balloon, nullptr);
    struct Moment {
        float at;
        int opacity;
        float scale;
    };
    const Moment moments[] = {{1.2f, 0, 0},    {1.4f, 127, 0.75f}, {2.5f, 255, 1},
                              {4.8f, 255, 1}, {5.2f, 255, 1.2f},  {5.6f, 0, 0}};
    for (const Moment& m : moments) {
        playTo(m.at);
        // The margins of 15 and 0.05 are there because some samples fall in the middle of a
        // change, where a frame more or less shifts the value: at 1.4 s the opacity is only half
        // way, and at 5.2 s the balloon is swollen to 1.2 before it vanishes.
        EXPECT_NEAR(balloon->getOpacity(), m.opacity, 15) << "at " << m.at;
        EXPECT_NEAR(balloon->getScaleX(), m.scale, 0.05f) << "at " << m.at;
        EXPECT_NEAR(balloon->getScaleY(), m.scale, 0.05f) << "at " << m.at;
    }
}

TEST_F(LandmarkFigures, PrinceLooksThroughTheTelescopeAndComesBack)
{
    CSNGCatInnerLandMarkObj* l = make(7);
    ASSERT_NE(l, nullptr);
    for (int slot : {kPrinceHead, kFrontArm, kBackArm, kTelescope})
        ASSERT_NE(l->getPart(slot), nullptr) << slot;
    const Point headHome = l->getPartHome(kPrinceHead);

    playTo(1.1f);  // nodding
    EXPECT_LT(l->getPart(kPrinceHead)->getRotation(), -0.5f);
    playTo(7.0f);
    EXPECT_TRUE(closeTo(l->getPart(kPrinceHead)->getPosition(), headHome + Point{-3, -25}));
    EXPECT_NEAR(l->getPart(kFrontArm)->getRotation(), 120, 0.5f);
    EXPECT_NEAR(l->getPart(kBackArm)->getRotation(), -70, 0.5f);
    EXPECT_NEAR(l->getPart(kTelescope)->getRotation(), -30, 0.5f);
    playTo(17.2f);
    for (int slot : {kPrinceHead, kFrontArm, kBackArm, kTelescope})
        EXPECT_TRUE(atRest(l, slot));
}

TEST_F(LandmarkFigures, PrinceCycleMidGestureStartsFromRest)
{
    CSNGCatInnerLandMarkObj* l = make(7);
    ASSERT_NE(l, nullptr);
    for (int slot : {kBalloon, kPrinceHead, kFrontArm, kBackArm, kTelescope})
        ASSERT_NE(l->getPart(slot), nullptr) << slot;

    // The cycle is broken off twice because different parts are away from rest: the balloon and
    // the nodding head now, the bowed head, the arms and the telescope at 7.0 s.
    playTo(3.0f);  // the balloon up, the head nodding
    ASSERT_GT(l->getPart(kBalloon)->getOpacity(), 0);
    restartCycle(l);
    EXPECT_EQ(l->getPart(kBalloon)->getOpacity(), 0);
    // The balloon rests at opacity 0 and scale 0, neither of which atRest looks at.
    EXPECT_FLOAT_EQ(l->getPart(kBalloon)->getScaleX(), 0);
    EXPECT_TRUE(atRest(l, kPrinceHead));
    playTo(7.0f);  // the head bowed, the arms and the telescope raised
    restartCycle(l);
    for (int slot : {kPrinceHead, kFrontArm, kBackArm, kTelescope})
        EXPECT_TRUE(atRest(l, slot));
    // A gesture built on the raised pose would show here: a front arm left at 120 and turned by
    // 120 more would read 240.
    playTo(7.0f);
    EXPECT_TRUE(closeTo(l->getPart(kPrinceHead)->getPosition(), l->getPartHome(kPrinceHead) + Point{-3, -25}));
    EXPECT_NEAR(l->getPart(kFrontArm)->getRotation(), 120, 0.5f);
    playTo(17.2f);
    for (int slot : {kPrinceHead, kFrontArm, kBackArm, kTelescope})
        EXPECT_TRUE(atRest(l, slot));
}

constexpr int kPumpkinBase = 0, kPumpkinBody = 1;
constexpr int kGroundObjects[] = {10, 11, 12, 13, 17};

TEST_F(LandmarkFigures, PumpkinFliesLandsOnItsBaseAndEndsAtRest)
{
    CSNGCatInnerLandMarkObj* l = make(8);
    ASSERT_NE(l, nullptr);
    CZQBaseSprite* body = l->getPart(kPumpkinBody);
    CZQBaseSprite* base = l->getPart(kPumpkinBase);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(base, nullptr);
    const Point home = l->getPartHome(kPumpkinBody);

    playTo(8.2f);
    EXPECT_TRUE(closeTo(body->getPosition(), home));
    playTo(11.0f);
    EXPECT_GT(body->getPositionY(), home.y + 100);
    // The body comes down 20 below its home before it settles. The wider tolerance accepts 17 to
    // 23 below.
    playTo(15.2f);
    EXPECT_TRUE(closeTo(body->getPosition(), home - Point{0, 20}, 3));
    // The base springs under the landing: flatter at 15.25 s, taller at 15.35 s, back to 1 by 15.6
    // s. The first two samples test only the direction, since the scale is still changing.
    playTo(15.25f);
    EXPECT_LT(base->getScaleY(), 1);
    playTo(15.35f);
    EXPECT_GT(base->getScaleY(), 1);
    playTo(15.6f);
    EXPECT_FLOAT_EQ(base->getScaleY(), 1);
    playTo(23.5f);
    EXPECT_TRUE(atRest(l, kPumpkinBody));
    EXPECT_FLOAT_EQ(body->getScaleX(), 1);
    EXPECT_FLOAT_EQ(body->getScaleY(), 1);
}

TEST_F(LandmarkFigures, PumpkinGroundObjectsHopAtTheLandingAndSettleBack)
{
    CSNGCatInnerLandMarkObj* l = make(8);
    ASSERT_NE(l, nullptr);
    for (int slot : kGroundObjects)
        ASSERT_NE(l->getPart(slot), nullptr) << slot;

    // Nothing on the ground may have moved just before the body is down, which ties the hop to the
    // landing and not to the flight.
    playTo(15.1f);
    for (int slot : kGroundObjects)
        EXPECT_TRUE(atRest(l, slot));
    playTo(15.5f);
    for (int slot : kGroundObjects)
        EXPECT_GT(l->getPart(slot)->getPositionY(), l->getPartHome(slot).y + 50) << slot;
    playTo(17.0f);
    for (int slot : kGroundObjects)
        EXPECT_TRUE(atRest(l, slot));
}

TEST_F(LandmarkFigures, PumpkinCycleInMidAirPutsThePartsBackFirst)
{
    CSNGCatInnerLandMarkObj* l = make(8);
    ASSERT_NE(l, nullptr);
    for (int slot : kGroundObjects)
        ASSERT_NE(l->getPart(slot), nullptr) << slot;
    ASSERT_NE(l->getPart(kPumpkinBody), nullptr);
    ASSERT_NE(l->getPart(kPumpkinBase), nullptr);

    playTo(15.45f);  // the body bouncing, the base springing, the ground objects in the air
    ASSERT_GT(l->getPart(10)->getPositionY(), l->getPartHome(10).y + 50);
    restartCycle(l);
    // Scale is checked beside atRest because a squash cut short would leave a part in its place
    // and at its angle, yet deformed.
    EXPECT_TRUE(atRest(l, kPumpkinBody));
    EXPECT_FLOAT_EQ(l->getPart(kPumpkinBody)->getScaleY(), 1);
    EXPECT_FLOAT_EQ(l->getPart(kPumpkinBase)->getScaleY(), 1);
    for (int slot : kGroundObjects)
        EXPECT_TRUE(atRest(l, slot));
    // Past the end of the new cycle, the same parts must be at rest again, so nothing of the
    // broken one has added to it.
    playTo(23.5f);
    EXPECT_TRUE(atRest(l, kPumpkinBody));
    EXPECT_FLOAT_EQ(l->getPart(kPumpkinBase)->getScaleY(), 1);
    for (int slot : kGroundObjects)
        EXPECT_TRUE(atRest(l, slot));
}

} // namespace
