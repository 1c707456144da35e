// The landmark's tick: nothing before the end of loading, the cycle restarts, the lamp chase of the
// lamp themes and the frame windows of the bear, prince and pumpkin themes, stepped frame by frame.
#include <cstdlib>
#include <string>
#include <vector>

#include "outside/LandmarkGround.h"

namespace {

using landmarktest::kDt;

// Fixture for stepping one landmark at a time through its animation. A test makes a landmark with
// fresh(), moves its clock by stepping frames or by setChangeTime(), then reads back the frame,
// visibility or opacity of its parts.
class LandmarkTimelineTest : public landmarktest::LandmarkTest {
protected:
    // A landmark of its own id, so that a table can make one per case.
    CSNGCatInnerLandMarkObj* fresh(int subtype)
    {
        // Each call moves the id a further 100 below kPlotId: the first landmark gets kPlotId -
        // 100, the second kPlotId - 200. The pre-increment keeps kPlotId itself unused. The cast
        // makes the subtraction unsigned, so it cannot overflow as signed arithmetic could.
        return landmark(subtype, static_cast<unsigned>(CSNGCatInnerLandMarkObj::kPlotId) - 100u * ++m_made);
    }

    // Steps frames of dt until the clock reaches `t`; false when it never does in time.
    static bool advanceTo(const CSNGCatInnerLandMarkObj* l, float t, float dt = kDt)
    {
        // No frame runs when the clock already stands at `t` or later, so calls within one cycle
        // must ask for rising times. If the cycle restarts before `t` is reached, the clock drops
        // back and the cap of 4000 frames ends the loop.
        for (int guard = 0; guard < 4000 && l->getChangeTime() < t; ++guard)
            step(1, dt);
        // Asks the loop's question again, because the loop may also have ended at its cap. Callers
        // assert on the result, so a clock that stands still fails at once.
        return l->getChangeTime() >= t;
    }

    // The frames of the fifteen lamps, slot 0 first ('0', '1'; '-' for an empty slot).
    static std::string lamps(const CSNGCatInnerLandMarkObj* l)
    {
        std::string s;
        // One character per slot means the text can be compared with a literal and a mismatch
        // shows which lamp differs. This holds for frames 0 to 9, which map to a single digit.
        for (int slot = 0; slot < 15; ++slot) {
            const CZQBaseSprite* lamp = l->getPart(slot);
            s += lamp ? static_cast<char>('0' + lamp->getCurFrame()) : '-';
        }
        return s;
    }

private:
    unsigned m_made = 0;
};

// --- the clock ---

TEST_F(LandmarkTimelineTest, TheClockWaitsForTheEndOfLoadingAndOnlyThemesAdvance)
{
    // The two expected clocks belong to the moments just before and just after loading ends.
    struct Case {
        int subtype;
        float clockAtStart;
        float clockAfterFirstLoadedFrame;
    };
    // Subtype 3's clock starts above its cycle, so its first loaded frame restarts it.
    const Case cases[] = {{1, 0, 0}, {2, 0, kDt}, {3, 60, kDt}, {4, 0, kDt}, {5, 0, kDt},
                          {6, 0, kDt}, {7, 0, kDt}, {8, 0, kDt}, {9, 0, kDt}};
    // Subtype 1 is the odd one out: its clock is expected at 0 throughout, while the others gain a
    // frame's time with each loaded step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        // Must be cleared again for each case, since the case before left it true, and before the
        // landmark is made, so that no frame of it runs as loaded.
        loaded = false;
        CSNGCatInnerLandMarkObj* l = fresh(c.subtype);
        ASSERT_NE(l, nullptr);
        // The tick is already scheduled while loading goes on. The still clock below therefore
        // comes from the tick waiting, not from a tick that was never started.
        EXPECT_TRUE(l->isTickScheduled());
        step(40);
        EXPECT_FLOAT_EQ(l->getChangeTime(), c.clockAtStart);
        EXPECT_EQ(l->getLampStep(), 0);
        loaded = true;
        step(1);
        EXPECT_FLOAT_EQ(l->getChangeTime(), c.clockAfterFirstLoadedFrame);
        step(10);
        // Eleven loaded frames have run by now, so subtype 3 stands at 11 * kDt, not near 60. The
        // tolerance takes up the rounding of the repeated additions.
        EXPECT_NEAR(l->getChangeTime(), c.subtype == 1 ? 0.0f : c.clockAfterFirstLoadedFrame + 10 * kDt, 1e-4f);
    }
}

TEST_F(LandmarkTimelineTest, ACycleRestartsOnlyOnceTheClockIsStrictlyAboveItsLength)
{
    struct Case {
        int subtype;
        float length;
    };
    const Case cases[] = {{3, 20}, {4, 23}, {5, 25}, {6, 20}, {7, 20}, {8, 26}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtype);
        CSNGCatInnerLandMarkObj* l = fresh(c.subtype);
        ASSERT_NE(l, nullptr);
        // The length is compared with the clock as it stood before the frame's time is added. At
        // exactly 20 a cycle of 20 goes on to 20 + kDt, and the restart is left to a later frame.
        l->setChangeTime(c.length);
        step(1);
        EXPECT_FLOAT_EQ(l->getChangeTime(), c.length + kDt);
        l->setChangeTime(c.length + 0.01f);
        step(1);
        // The restart and the advance share one frame: 20.01 goes back to 0 and then gains kDt.
        // The lamp themes differ here, as their wrap frame ends at exactly 0.
        EXPECT_FLOAT_EQ(l->getChangeTime(), kDt);
    }
}

// --- the lamp chase ---

TEST_F(LandmarkTimelineTest, TheLampChaseWalksEveryStepWithItsLampsAndWrapsRound)
{
    // Group A lit, group B lit, everything lit.
    const char* const a = "100101011010101";
    const char* const b = "011010100101010";
    const char* const on = "111111111111111";
    const char* const off = "000000000000000";
    // Each step as it begins: how long the step before it waited, and the lamps.
    struct Step {
        // `waited` belongs to the step before: the row {7, 0.2f, ...} says that step 6 lasted 0.2
        // s and that the lamps given are those at the start of step 7.
        int step;
        float waited;
        const char* lamps;
    };
    // Steps 7 to 11 put lamps out in groups of 1, 2, 3, 4 and 5, so 1, 3, 6, 10 and then 15 are
    // dark. Steps 12 to 16 light the same groups in the same order, and steps 17 to 26 repeat both
    // passes. The last rows run past the wrap, to show that the chase begins again at step 1.
    const std::vector<Step> chase = {
        {1, 1, a},       {2, 1, b},       {3, 1, a},       {4, 1, b},       {5, 1, a},
        {6, 1, on},      // the gift boxes open
        {7, 0.2f, "011111111111111"},  {8, 0.2f, "000111111111111"},  {9, 0.2f, "000000111111111"},
        {10, 0.2f, "000000000011111"}, {11, 0.2f, off},               {12, 0.2f, "100000000000000"},
        {13, 0.2f, "111000000000000"}, {14, 0.2f, "111111000000000"}, {15, 0.2f, "111111111100000"},
        {16, 0.2f, on},
        {17, 0.2f, "011111111111111"}, {18, 0.2f, "000111111111111"}, {19, 0.2f, "000000111111111"},
        {20, 0.2f, "000000000011111"}, {21, 0.2f, off},               {22, 0.2f, "100000000000000"},
        {23, 0.2f, "111000000000000"}, {24, 0.2f, "111111000000000"}, {25, 0.2f, "111111111100000"},
        {26, 0.2f, on},  {27, 0.2f, on},  // step 26 only waits
        {28, 1, off},    {29, 1, on},     {30, 2.5f, off}, {31, 2.5f, on},
        {0, 0, on},      // the wrap takes a single frame
        {1, 1, a},
    };
    // The lamps turn one by one, 0.15 s apart, in the two ripple steps.
    struct Ripple {
        int step;
        float at;
        const char* lamps;
    };
    // At 0.5 s lamps have turned at 0, 0.15, 0.30 and 0.45 s, which makes four dark ones. At 1.0 s
    // the seventh has turned at 0.90 s and the eighth is due at 1.05 s. All fifteen take 2.1 s,
    // which fits within the 2.5 s of the step.
    const Ripple ripples[] = {{29, 0.5f, "000011111111111"}, {30, 1.0f, "111111100000000"}};

    for (int subtype : {2, 9}) {
        SCOPED_TRACE(subtype);
        CSNGCatInnerLandMarkObj* l = fresh(subtype);
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(lamps(l), off);
        // The gift boxes are dereferenced without a check further down, so a missing one has to
        // stop the test here.
        for (int slot = 15; slot <= 26; ++slot)
            ASSERT_NE(l->getPart(slot), nullptr) << slot;
        // A frame length that no threshold is a whole number of.
        const float dt = 0.03f;
        std::size_t next = 0;
        std::size_t nextRipple = 0;
        // Frames since the last change of step; times dt, this is how long that step has lasted.
        int frames = 0;
        int stepNow = l->getLampStep();
        // The waits in the table add up to 18.2 s, a little over 600 frames of 0.03 s. The cap of
        // 2000 frames is reached only when the chase hangs, and the check of `next` after the loop
        // then fails.
        for (int guard = 0; guard < 2000 && next < chase.size(); ++guard) {
            step(1, dt);
            ++frames;
            if (l->getLampStep() == stepNow) {
                // A ripple is read on the first frame at or after its time, counted by the
                // landmark's own clock within the step. With frames of 0.03 s that frame still
                // comes before the next lamp turns. Moving nextRipple on makes it a single reading
                // for each ripple.
                if (nextRipple < std::size(ripples) && stepNow == ripples[nextRipple].step &&
                    l->getChangeTime() >= ripples[nextRipple].at) {
                    EXPECT_EQ(lamps(l), ripples[nextRipple].lamps) << "step " << stepNow;
                    ++nextRipple;
                }
                continue;
            }
            // Rows are taken strictly in order, so a step that is skipped or repeated fails the
            // assertion on the step number.
            const Step& want = chase[next++];
            SCOPED_TRACE(want.step);
            ASSERT_EQ(l->getLampStep(), want.step);
            EXPECT_EQ(lamps(l), want.lamps);
            // The gift boxes (slots 15 to 26) start with step 6 of the first chase, not before.
            if (next <= 6) {
                // `next` has already moved on, so the condition above covers the rows of steps 1
                // to 6. The rows after them are left out, because whether the boxes still move
                // there is not this test's concern.
                for (int slot = 15; slot <= 26; ++slot)
                    EXPECT_EQ(l->getPart(slot)->numberOfRunningActions() > 0, want.step == 6) << slot;
            }
            // The step before waited strictly longer than its time, by at most two frames.
            const float waited = static_cast<float>(frames) * dt;
            EXPECT_GT(waited, want.waited - 1e-4f);
            // Whole frames overshoot: a wait of 1 s ends after 34 frames at the earliest, which is
            // 1.02 s, and may take up to 1.06 s. The wrap row expects 0 and takes one frame, 0.03
            // s, which is within the same bound.
            EXPECT_LE(waited, want.waited + 2 * dt + 1e-4f);
            stepNow = want.step;
            frames = 0;
        }
        // Shows that the loop ended because the table was used up and not because the cap was
        // reached.
        EXPECT_EQ(next, chase.size());
        // Without this, a ripple whose time never came would go unchecked and unnoticed.
        EXPECT_EQ(nextRipple, std::size(ripples));
    }
}

TEST_F(LandmarkTimelineTest, TheLastLampStepResetsStepAndClockWithoutAdvancingThem)
{
    CSNGCatInnerLandMarkObj* l = fresh(2);
    ASSERT_NE(l, nullptr);
    l->setLampStep(31);
    // 0.7 s is shorter than the one-second waits of the chase, so the wrap that follows does not
    // depend on such a wait having passed.
    l->setChangeTime(0.7f);
    step(1);
    EXPECT_EQ(l->getLampStep(), 0);
    // Exactly 0 and not kDt: the wrap frame does not add its own time. The next frame is the first
    // to count, while the step stays at 0.
    EXPECT_FLOAT_EQ(l->getChangeTime(), 0);
    step(1);
    EXPECT_EQ(l->getLampStep(), 0);
    EXPECT_FLOAT_EQ(l->getChangeTime(), kDt);
}

// --- frame windows ---

TEST_F(LandmarkTimelineTest, AFrameLongerThanAWindowSkipsItAndThePartKeepsItsFrame)
{
    // The pumpkin's bubble: frame 3 until 24.2 s, then 16 and 18 for a tenth each, then hidden.
    struct Case {
        float dt;
        std::vector<int> shownAfter;
        int lastFrame;
    };
    // With frames of 0.3 s a single step goes from just after 24.15 s to beyond 24.45 s, past both
    // tenths at once. No new frame is shown, and frame 3 is the one that remains.
    const Case cases[] = {{kDt, {16, 18}, 18}, {0.3f, {}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        CSNGCatInnerLandMarkObj* l = fresh(8);
        ASSERT_NE(l, nullptr);
        CZQBaseSprite* bubble = l->getPart(6);
        ASSERT_NE(bubble, nullptr);
        l->setChangeTime(24.15f);
        step(1);
        ASSERT_TRUE(bubble->isVisible());
        ASSERT_EQ(bubble->getCurFrame(), 3);
        std::vector<int> shown;
        int last = bubble->getCurFrame();
        while (l->getChangeTime() < 24.45f) {
            step(1, c.dt);
            // Frames are noted only while the bubble is visible, and only when they change, so
            // `shown` lists each picture once however many steps it stays up.
            if (bubble->isVisible() && bubble->getCurFrame() != last)
                shown.push_back(last = bubble->getCurFrame());
        }
        EXPECT_EQ(shown, c.shownAfter);
        EXPECT_FALSE(bubble->isVisible());
        // Hiding leaves the frame alone, so the hidden bubble still holds the last one it was
        // given: 18 after short frames, 3 after the long one.
        EXPECT_EQ(bubble->getCurFrame(), c.lastFrame);
    }
}

TEST_F(LandmarkTimelineTest, TheBearPlaysItsFramesThroughTheCycleAndStartsOverAfterTheRestart)
{
    CSNGCatInnerLandMarkObj* l = fresh(6);
    ASSERT_NE(l, nullptr);
    enum Slot { Body = 0, Rest = 2, ArmUp = 3, Head = 4, Arm = 5, Flower = 6, Leaves = 7 };
    for (int slot : {Body, Rest, ArmUp, Head, Arm, Flower, Leaves})
        ASSERT_NE(l->getPart(slot), nullptr) << slot;
    enum Look { Frame, Shown, Opacity };
    // One probe reads one property of one slot. `value` is a frame number, 0 or 1 for visibility,
    // or an opacity, depending on `look`.
    struct Probe {
        float at;
        Slot slot;
        Look look;
        int value;
    };
    // The times must not fall, since advanceTo() cannot go back; probes with the same time read
    // the same frame. Around 9.3 s flower and leaves cross-fade, 150 against 50 and then 50
    // against 150. A part hidden after its fade is expected back at opacity 255, ready for its
    // next showing.
    const Probe probes[] = {
        {0.45f, Body, Frame, 0},   {0.45f, Rest, Shown, 1},    {0.45f, Head, Shown, 0},
        {0.6f, Body, Frame, 1},    {0.8f, Body, Frame, 2},     {1.55f, Body, Frame, 6},
        {3.2f, Body, Frame, 14},   {4.05f, Body, Frame, 14},   {4.05f, Rest, Shown, 1},
        {4.2f, Body, Frame, 21},   {4.2f, Rest, Shown, 0},     {4.35f, Body, Frame, 22},
        {4.5f, Body, Frame, 23},   {4.5f, Arm, Shown, 0},      {4.7f, Body, Frame, 24},
        {4.7f, ArmUp, Shown, 1},   {4.7f, Head, Shown, 1},     {4.7f, Arm, Shown, 1},
        {4.7f, Arm, Frame, 0},
        // the flower opens, then gives way to its leaves
        {8.1f, Flower, Shown, 0},  {8.25f, Flower, Shown, 1},  {8.25f, Flower, Frame, 0},
        {8.35f, Flower, Frame, 1}, {8.55f, Flower, Frame, 3},  {9.0f, Flower, Frame, 5},
        {9.25f, Flower, Opacity, 150}, {9.25f, Leaves, Shown, 1}, {9.25f, Leaves, Opacity, 50},
        {9.35f, Flower, Opacity, 50},  {9.35f, Leaves, Opacity, 150},
        {10.0f, Head, Frame, 0},   {10.0f, Flower, Shown, 0},  {10.0f, Flower, Opacity, 255},
        {10.0f, Leaves, Shown, 1},
        {10.0f, Leaves, Opacity, 255}, {13.2f, Head, Frame, 3}, {14.5f, Head, Frame, 0},
        {15.15f, Leaves, Opacity, 150}, {15.25f, Leaves, Opacity, 50}, {15.4f, Leaves, Shown, 0},
        {15.4f, Leaves, Opacity, 255},
        // the arm waves
        {17.2f, Arm, Frame, 0},    {17.35f, Arm, Frame, 1},    {18.0f, Head, Frame, 3},
        {18.0f, Arm, Frame, 2},    {18.75f, Arm, Frame, 1},    {18.9f, Arm, Frame, 0},
        // and everything goes back in
        {19.4f, Body, Frame, 24},  {19.6f, Body, Frame, 25},   {19.6f, ArmUp, Shown, 0},
        {19.6f, Head, Shown, 0},   {19.6f, Arm, Shown, 0},     {19.8f, Body, Frame, 26},
        {19.95f, Body, Frame, 27},
    };
    for (const Probe& p : probes) {
        ASSERT_TRUE(advanceTo(l, p.at));
        const CZQBaseSprite* part = l->getPart(p.slot);
        // The three kinds of reading are brought to one int so that a single comparison serves
        // them all; visibility becomes 0 or 1.
        const int seen = p.look == Frame ? part->getCurFrame() : p.look == Shown ? part->isVisible() : part->getOpacity();
        EXPECT_EQ(seen, p.value) << "slot " << p.slot << " look " << p.look << " at " << l->getChangeTime();
    }
    // The restart puts the figure back as it sat.
    l->getPart(Arm)->ChangeFrame(2);
    // The last probe stands at 19.95 s, so the clock needs to pass 20 within a few frames. A value
    // of at most 1 is the sign that it has restarted.
    for (int guard = 0; guard < 10 && l->getChangeTime() > 1; ++guard)
        step(1);
    ASSERT_LT(l->getChangeTime(), 1);
    EXPECT_EQ(l->getPart(Body)->getCurFrame(), 0);
    EXPECT_TRUE(l->getPart(Rest)->isVisible());
    EXPECT_FALSE(l->getPart(ArmUp)->isVisible());
    EXPECT_FALSE(l->getPart(Head)->isVisible());
    EXPECT_FALSE(l->getPart(Arm)->isVisible());
    // Since the arm was put on frame 2 just before the restart, a 0 here comes from the reset and
    // is not left over from the end of the wave.
    EXPECT_EQ(l->getPart(Arm)->getCurFrame(), 0);
    ASSERT_TRUE(advanceTo(l, 0.6f));
    // The body moves again at the same moment as in the first cycle, so the restart has not left
    // its sequence standing.
    EXPECT_EQ(l->getPart(Body)->getCurFrame(), 1);
}

TEST_F(LandmarkTimelineTest, ThePrincesEyeOpensClosesAndBlinksOnlyInItsWindows)
{
    CSNGCatInnerLandMarkObj* l = fresh(7);
    ASSERT_NE(l, nullptr);
    const CZQBaseSprite* eye = l->getPart(5);
    ASSERT_NE(eye, nullptr);
    ASSERT_EQ(eye->getCurFrame(), 0);
    struct Change {
        float at;
        int frame;
    };
    std::vector<Change> changes;
    int frame = eye->getCurFrame();
    // Stops short of the 20 s cycle, so that the restart cannot add a change of its own to the
    // list.
    while (l->getChangeTime() < 19.9f) {
        step(1);
        if (eye->getCurFrame() != frame) {
            frame = eye->getCurFrame();
            changes.push_back({l->getChangeTime(), frame});
        }
    }
    // Guards the fixed indexes below. A list of this size also makes back() a different entry from
    // the first three.
    ASSERT_GE(changes.size(), 6u);
    // A change is seen on the first frame at or after its moment, so it may come up to one frame
    // late. The extra 1e-3 takes up the drift of the summed clock.
    const auto near = [](float seen, float from) { return seen >= from - 1e-3f && seen < from + kDt + 1e-3f; };
    EXPECT_EQ(changes[0].frame, 1);
    EXPECT_TRUE(near(changes[0].at, 6.3f)) << changes[0].at;
    EXPECT_EQ(changes[1].frame, 0);
    EXPECT_TRUE(near(changes[1].at, 11.0f)) << changes[1].at;
    EXPECT_EQ(changes[2].frame, 3);
    EXPECT_TRUE(near(changes[2].at, 13.2f)) << changes[2].at;
    EXPECT_EQ(changes.back().frame, 0);
    EXPECT_TRUE(near(changes.back().at, 19.1f)) << changes.back().at;
    // Between the first close and the last reopening it only blinks, several times.
    int closes = 0;
    // From index 2 on, closed (3) and open (0) must alternate, with even indexes closed. Three
    // closes and an open eye at the end therefore mean at least eight changes in all.
    for (std::size_t i = 2; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].frame, i % 2 == 0 ? 3 : 0) << changes[i].at;
        closes += changes[i].frame == 3;
    }
    EXPECT_GE(closes, 3);
}

TEST_F(LandmarkTimelineTest, TheGlowSwingsBetween150And250ByTwoEachTenth)
{
    CSNGCatInnerLandMarkObj* l = fresh(7);
    ASSERT_NE(l, nullptr);
    const CZQBaseSprite* glow = l->getPart(1);
    ASSERT_NE(glow, nullptr);
    ASSERT_EQ(glow->getOpacity(), 150);
    // Three frames of 0.04 s make the first gap of at least a tenth.
    const float dt = 0.04f;
    // Holds the opacity before the current frame's change, which is what both the delta and the
    // turning point are worked out from.
    int opacity = glow->getOpacity();
    int changes = 0;
    int turns = 0;
    int lastDelta = 0;
    // 330 frames of 0.04 s are 13.2 s, which stays below the 20 s cycle, so no restart disturbs
    // the count.
    for (int frame = 1; frame <= 330; ++frame) {
        step(1, dt);
        const int now = glow->getOpacity();
        const int delta = now - opacity;
        // Two frames give 0.08 s, too little; the third gives 0.12 s. The spare 0.02 s is not
        // carried over, or some later change would come after two frames instead of three.
        if (frame % 3 != 0) {
            ASSERT_EQ(delta, 0) << frame;
            continue;
        }
        ASSERT_EQ(std::abs(delta), 2) << frame;
        ASSERT_GE(now, 150);
        ASSERT_LE(now, 250);
        // `opacity` is still the value from before this change, so at a turn it must be one of the
        // two ends. The first change has no direction to compare with and does not count as a
        // turn.
        if (lastDelta != 0 && delta != lastDelta) {
            ++turns;
            EXPECT_TRUE(opacity == 150 || opacity == 250) << opacity;
        }
        lastDelta = delta;
        opacity = now;
        ++changes;
        // From 150, fifty changes of 2 reach 250, and fifty more lead back to 150.
        if (changes == 50) {
            EXPECT_EQ(now, 250);
        }
        if (changes == 100) {
            EXPECT_EQ(now, 150);
        }
    }
    EXPECT_EQ(changes, 110);
    EXPECT_EQ(turns, 2);
    // The last ten of the 110 changes rise again from 150: 150 + 10 * 2 = 170. The two turns are
    // those at 250 and at 150.
    EXPECT_EQ(opacity, 170);
}

TEST_F(LandmarkTimelineTest, ThePrinceRestartReopensTheEyeAndRestartsTheGlowClock)
{
    CSNGCatInnerLandMarkObj* l = fresh(7);
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(advanceTo(l, 1));
    // The glow's time has to be above 0 first, or finding 0 after the restart would prove nothing.
    ASSERT_GT(l->getGlowStepTime(), 0);
    l->getPart(5)->ChangeFrame(3);
    l->setChangeTime(20.01f);
    step(1);
    EXPECT_FLOAT_EQ(l->getChangeTime(), kDt);
    // Stays at 0 although the cycle clock has already gained this frame's kDt.
    EXPECT_FLOAT_EQ(l->getGlowStepTime(), 0);
    EXPECT_EQ(l->getPart(5)->getCurFrame(), 0);
}

TEST_F(LandmarkTimelineTest, ThePumpkinsWingsFlapInTheirSpanAndFoldOutsideIt)
{
    CSNGCatInnerLandMarkObj* l = fresh(8);
    ASSERT_NE(l, nullptr);
    const CZQBaseSprite* back = l->getPart(3);
    const CZQBaseSprite* front = l->getPart(4);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    // Just before the span, so this shows the folded state that must come back once the span is
    // over.
    l->setChangeTime(8.0f);
    step(1);
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(front->getCurFrame(), 0);

    const float dt = 0.04f;
    struct Wing {
        const CZQBaseSprite* part;
        int frame;
        float changedAt;
        int flaps;
    };
    // Frame -1 stands for a wing not yet seen in the span, which lets the first frame be checked
    // without an earlier one.
    Wing wings[] = {{back, -1, 0, 0}, {front, -1, 0, 0}};
    for (int guard = 0; guard < 400; ++guard) {
        step(1, dt);
        const float t = l->getChangeTime();
        // Reading stops at 15.3 s and begins at 8.3 s, both inside the span, so its exact edges do
        // not matter here.
        if (t >= 15.3f)
            break;
        if (t < 8.3f)
            continue;
        EXPECT_TRUE(back->isVisible()) << t;
        for (Wing& w : wings) {
            const int f = w.part->getCurFrame();
            if (f == w.frame)
                continue;
            // The first frame in the span is 1; then 1 to 5 round again, a tenth or more apart.
            EXPECT_EQ(f, w.frame < 0 || w.frame == 5 ? 1 : w.frame + 1) << t;
            // The first frame seen has no earlier change to measure from, so its spacing is not
            // checked.
            if (w.frame >= 0) {
                EXPECT_GE(t - w.changedAt, 0.1f - 1e-4f) << t;
            }
            w.frame = f;
            w.changedAt = t;
            ++w.flaps;
        }
    }
    // Frames of 0.04 s allow a change every 0.12 s, about 58 over these 7 s. Fifty leaves some
    // room and still rules out a wing that stalls.
    for (const Wing& w : wings)
        EXPECT_GE(w.flaps, 50);
    // The step times hold moments of the cycle clock, not time elapsed. Values above 15 carried
    // into a new cycle would lie ahead of its clock, which is why the restart has to clear them.
    EXPECT_GT(l->getPartStepTime(3), 15.0f);
    EXPECT_GT(l->getPartStepTime(4), 15.0f);
    ASSERT_TRUE(advanceTo(l, 15.35f));
    EXPECT_FALSE(back->isVisible());
    EXPECT_EQ(front->getCurFrame(), 0);

    // The restart clears the wings' step times.
    l->setChangeTime(26.01f);
    step(1);
    EXPECT_FLOAT_EQ(l->getChangeTime(), kDt);
    EXPECT_FLOAT_EQ(l->getPartStepTime(3), 0);
    EXPECT_FLOAT_EQ(l->getPartStepTime(4), 0);
}

TEST_F(LandmarkTimelineTest, ThePumpkinsBubbleBreathEyeAndSweatFollowTheirWindows)
{
    CSNGCatInnerLandMarkObj* l = fresh(8);
    ASSERT_NE(l, nullptr);
    enum Slot { Eye = 2, Breath = 5, Bubble = 6, Sweat = 7 };
    for (int slot : {Eye, Breath, Bubble, Sweat})
        ASSERT_NE(l->getPart(slot), nullptr) << slot;
    // No real frame has this number, so a hidden part cannot be taken for one that shows frame 0.
    constexpr int kHidden = -1;
    struct Probe {
        float at;
        Slot slot;
        int frame;  // kHidden: not shown
    };
    // The times rise through a single cycle. The sweat runs 1, 2, 3 with a tenth for each: from
    // 14.25 s, frame 1, to 15.25 s is ten tenths, three full rounds and one more, so frame 2 is
    // due.
    const Probe probes[] = {
        {1.0f, Breath, kHidden},  {1.0f, Sweat, kHidden},   {1.0f, Bubble, kHidden}, {1.0f, Eye, 0},
        {2.25f, Eye, 1},          {2.35f, Eye, 2},          {2.6f, Eye, 0},          {4.55f, Eye, 2},
        {5.65f, Breath, 1},       {5.95f, Breath, 4},       {6.5f, Breath, kHidden}, {7.45f, Breath, 2},
        {7.8f, Breath, kHidden},  {11.0f, Eye, 13},         {14.25f, Sweat, 1},      {14.35f, Sweat, 2},
        {14.45f, Sweat, 3},       {14.55f, Sweat, 1},       {15.25f, Sweat, 2},
        {15.35f, Sweat, 3},       {15.5f, Sweat, kHidden},  {15.5f, Eye, 15},        {17.0f, Eye, 0},
        {19.3f, Bubble, kHidden}, {19.45f, Bubble, 1},      {19.55f, Bubble, 2},     {20.0f, Bubble, 3},
        {20.0f, Eye, 21},         {20.35f, Bubble, 2},      {20.6f, Bubble, 1},      {20.95f, Bubble, 2},
        {21.3f, Bubble, 3},       {21.75f, Bubble, 2},      {22.0f, Bubble, 1},      {22.35f, Bubble, 2},
        {22.7f, Bubble, 3},       {23.15f, Bubble, 2},      {23.5f, Bubble, 1},      {23.75f, Bubble, 2},
        {24.0f, Bubble, 3},       {24.25f, Bubble, 16},     {24.35f, Bubble, 18},    {24.5f, Bubble, kHidden},
        {25.0f, Eye, 0},
    };
    for (const Probe& p : probes) {
        ASSERT_TRUE(advanceTo(l, p.at));
        const CZQBaseSprite* part = l->getPart(p.slot);
        // The frame of a hidden part is left out of the comparison, since hiding does not reset
        // it.
        const int seen = part->isVisible() ? part->getCurFrame() : kHidden;
        EXPECT_EQ(seen, p.frame) << "slot " << p.slot << " at " << l->getChangeTime();
    }
}

} // namespace
