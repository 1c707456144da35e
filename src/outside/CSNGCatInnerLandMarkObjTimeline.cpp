// The landmark's per-frame tick: the cycle clock and its restarts, the lamp chase and the frame
// windows keyed to the clock.
#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "app/AppApi.h"
#include "engine/actions/Actions.h"
#include "outside/CSNGCatInnerLandMarkObj.h"

namespace {


// As the end of a window it passes every t, so a step keyed to the part's frame still happens when
// the clock is already well past its start.
constexpr float kForever = std::numeric_limits<float>::infinity();

// A frame window: while from <= t < to the part shows `frame`. `when` limits it to a part that
// shows that frame now (the steps that go by the part's current frame).
constexpr int kAnyFrame = -1;
// Shares -1 with kAnyFrame without clashing: one is read from a window's `frame`, the other from
// its `when`.
constexpr int kHidden = -1;  // as a window's frame: the part is hidden
constexpr int kKeep = -2;    // as a list's default: the part keeps what it shows
struct FrameWindow {
    float from;
    float to;
    int frame;
    int when = kAnyFrame;
};

// The frame of the first window that holds t (and the part's current frame), else `fallback`.
int windowFrame(std::span<const FrameWindow> windows, float t, int current, int fallback)
{
    // Windows are half open, so neighbours that share a bound do not overlap: in kHeadWindows t =
    // 7.3 skips {5.8, 7.3, 2} and takes {7.3, 7.4, 1}. Where two windows could match, the earlier
    // in the list wins.
    for (const FrameWindow& w : windows)
        if (t >= w.from && t < w.to && (w.when == kAnyFrame || w.when == current))
            return w.frame;
    return fallback;
}

// Puts a window's answer on a part: a frame (shown too when `reveal`), hidden, or nothing.
void applyWindow(CZQBaseSprite* part, int frame, bool reveal)
{
    // The negative answers must be dealt with before the cast to unsigned below, which would turn
    // them into huge frame numbers.
    if (!part || frame == kKeep)
        return;
    if (frame == kHidden) {
        part->setVisible(false);
        return;
    }
    // Callers pass false where something else decides the visibility, as for the bear's head and
    // arm, which the body's steps show and hide. The frame then changes even while the part is
    // hidden.
    if (reveal)
        part->setVisible(true);
    part->ChangeFrame(static_cast<unsigned>(frame));
}

// --- the lamp chase of subtypes 2 and 9 ---
constexpr int kLampCount = 15;
constexpr int kLampRows = 5;
// First slot of each row of the triangle; row r holds r + 1 lamps.
constexpr std::array<int, kLampRows + 1> kRowFirst{0, 1, 3, 6, 10, 15};
// Indexed by slot. The lamps marked false form the other group, so one table serves both halves of
// the alternation.
constexpr std::array<bool, kLampCount> kGroupA{true, false, false, true, false, true, false, true,
                                               true, false, true, false, true, false, true};
constexpr uint8_t kLastAlternation = 5;  // steps 1 to 5 alternate the two groups
constexpr uint8_t kBoxesStep = 6;        // all lamps on and the gift boxes open
constexpr uint8_t kLastRowStep = 26;     // steps 6 to 25 sweep the rows, 26 rests
constexpr uint8_t kAllOffStep = 27;
constexpr uint8_t kAllOnStep = 28;
constexpr uint8_t kRippleOffStep = 29;
constexpr uint8_t kRippleOnStep = 30;
constexpr uint8_t kWrapStep = 31;
constexpr float kAlternationTime = 1;
constexpr float kRowTime = 0.2f;
constexpr float kAllTime = 1;
constexpr float kRippleTime = 2.5f;
// The last lamp, slot 14, turns at 14 * 0.15 = 2.1 s, inside the 2.5 s of kRippleTime. A longer
// delay or a shorter step must keep that margin, or the ripple ends before its last lamps have
// turned.
constexpr float kRippleLampDelay = 0.15f;  // lamp i turns at 0.15 i into a ripple step
// A sweep turns the rows off from the top, then on again from the top; twice.
constexpr int kSweepLength = 2 * kLampRows;

// --- subtype 6 ---
constexpr int kBearBody = 0, kBearRest = 2, kBearArmUp = 3, kBearHead = 4, kBearArm = 5, kBearFlower = 6,
              kBearLeaves = 7;
constexpr int kSparkleFirst = 13, kSparkleLast = 19;
constexpr float kSparkleRearm = 9.4f;  // plus a random whole tenth below a second
constexpr int kSparkleTenths = 10;
// Body frames 1 to 13 follow one another every 0.2 s from 0.5 s.
constexpr int kBodyRunLast = 13;
// Frame f gives way at 0.5 + 0.2 f: frame 1 at 0.7 s, frame 13 at 3.1 s. The run therefore ends on
// frame 14, which is the frame the 4.1 s entry of kBodySteps waits for.
constexpr float kBodyRunStart = 0.5f;
constexpr float kBodyRunStep = 0.2f;
// The body's steps after the run: from frame `when`, at t >= from, to `frame`.
constexpr std::array<FrameWindow, 8> kBodySteps{{
    {0.5f, kForever, 1, 0},
    {4.1f, kForever, 21, 14},
    {4.3f, kForever, 22, 21},
    {4.4f, kForever, 23, 22},
    {4.6f, kForever, 24, 23},
    {19.5f, kForever, 25, 24},
    {19.7f, kForever, 26, 25},
    {19.9f, kForever, 27, 26},
}};
constexpr int kBodyRestGone = 21;    // the resting animation hides
constexpr int kBodyArmsOut = 24;     // head and arms come out
constexpr int kBodyArmsIn = 25;      // and go back
constexpr std::array<FrameWindow, 8> kHeadWindows{{
    {5.7f, 5.8f, 1},
    {5.8f, 7.3f, 2},
    {7.3f, 7.4f, 1},
    {12.8f, 13.7f, 3},
    {15.9f, 16.0f, 1},
    {16.0f, 16.5f, 2},
    {16.5f, 16.6f, 1},
    {17.4f, 18.5f, 3},
}};
// Each step needs the frame the one before it left: 0 to 1 to 2, then back to 1 and 0. Frame 1
// occurs on the way out and on the way back, and only the times tell the two apart.
constexpr std::array<FrameWindow, 4> kArmSteps{{
    {17.3f, 17.4f, 1, 0},
    {17.4f, 18.7f, 2, 1},
    {18.8f, kForever, 0, 1},
    {18.7f, 18.8f, 1, 2},
}};
constexpr float kFlowerOpenFrom = 8.2f, kFlowerOpenTo = 8.3f;
constexpr std::array<FrameWindow, 5> kFlowerSteps{{
    {8.3f, 8.4f, 1, 0},
    {8.4f, 8.5f, 2, 1},
    {8.5f, 8.6f, 3, 2},
    {8.6f, 8.7f, 4, 3},
    {8.7f, 9.2f, 5, 4},
}};
// The flower gives way to its leaves: opacities of both, and whether each shows (-1: as it is).
constexpr int kAsIs = -1;
struct FlowerFade {
    float from;
    float to;
    int flowerOpacity;
    int flowerShown;
    int leavesOpacity;
    int leavesShown;
};
// A cross-fade in tenths of a second: flower 150 and leaves 50, then 50 and 150, then the flower
// is hidden and the leaves are full. Hidden parts go back to opacity 255, so the next cycle finds
// them opaque when they are shown again. The leaves fade alone from 15.1 s.
constexpr std::array<FlowerFade, 6> kFlowerFades{{
    {9.2f, 9.3f, 150, kAsIs, 50, 1},
    {9.3f, 9.4f, 50, kAsIs, 150, kAsIs},
    {9.4f, 15.1f, 255, 0, 255, kAsIs},
    {15.1f, 15.2f, kAsIs, kAsIs, 150, kAsIs},
    {15.2f, 15.3f, kAsIs, kAsIs, 50, kAsIs},
    {15.3f, kForever, kAsIs, kAsIs, 255, 0},
}};

// --- subtype 7 ---
constexpr int kPrinceGlow = 1, kPrinceEye = 5;
constexpr std::array<FrameWindow, 12> kPrinceEyeWindows{{
    {6.3f, 11.0f, 1},
    {11.0f, 13.2f, 0},
    {13.2f, 13.3f, 3},
    {13.3f, 14.8f, 0},
    {14.8f, 14.9f, 3},
    {14.9f, 16.4f, 0},
    {16.4f, 16.5f, 3},
    {16.5f, 17.7f, 0},
    {17.7f, 17.8f, 3},
    {17.8f, 19.0f, 0},
    {19.0f, 19.1f, 3},
    {19.1f, 19.2f, 0},
}};
// From 150 to 250 in steps of 2 is 50 steps, so at 0.1 s a step the glow takes about 5 s each way.
constexpr int kGlowLow = 150, kGlowHigh = 250, kGlowStep = 2;
constexpr float kGlowStepTime = 0.1f;

// --- subtype 8 ---
constexpr int kPumpkinEye = 2, kPumpkinBackWing = 3, kPumpkinFrontWing = 4, kPumpkinBreath = 5, kPumpkinBubble = 6,
              kPumpkinSweat = 7;
constexpr std::array<FrameWindow, 9> kBreathWindows{{
    {5.6f, 5.7f, 1},
    {5.7f, 5.8f, 2},
    {5.8f, 5.9f, 3},
    {5.9f, 6.0f, 4},
    {6.0f, 7.3f, kHidden},
    {7.3f, 7.4f, 1},
    {7.4f, 7.5f, 2},
    {7.5f, 7.6f, 3},
    {7.6f, 7.7f, 4},
}};
constexpr std::array<FrameWindow, 17> kBubbleWindows{{
    {19.4f, 19.5f, 1},
    {19.5f, 19.6f, 2},
    {19.6f, 20.3f, 3},
    {20.3f, 20.4f, 2},
    {20.4f, 20.9f, 1},
    {20.9f, 21.0f, 2},
    {21.0f, 21.7f, 3},
    {21.7f, 21.8f, 2},
    {21.8f, 22.3f, 1},
    {22.3f, 22.4f, 2},
    {22.4f, 23.1f, 3},
    {23.1f, 23.2f, 2},
    {23.2f, 23.7f, 1},
    {23.7f, 23.8f, 2},
    {23.8f, 24.2f, 3},
    {24.2f, 24.3f, 16},
    {24.3f, 24.4f, 18},
}};
constexpr std::array<FrameWindow, 21> kPumpkinEyeWindows{{
    {2.2f, 2.3f, 1},
    {2.3f, 2.4f, 2},
    {2.4f, 2.5f, 1},
    {2.5f, 2.7f, 0},
    {2.7f, 2.8f, 1},
    {2.8f, 2.9f, 2},
    {2.9f, 3.0f, 1},
    {3.0f, 4.4f, 0},
    {4.4f, 4.5f, 1},
    {4.5f, 4.6f, 2},
    {4.6f, 4.7f, 1},
    {4.7f, 10.0f, 0},
    {10.0f, 14.0f, 13},
    {14.0f, 15.3f, 14},
    {15.3f, 16.8f, 15},
    {16.8f, 18.3f, 0},
    {18.3f, 18.4f, 1},
    {18.4f, 18.5f, 2},
    {18.5f, 18.6f, 1},
    {18.6f, 19.3f, 0},
    {19.3f, 24.7f, 21},
}};
constexpr std::array<FrameWindow, 12> kSweatWindows{{
    {14.2f, 14.3f, 1},
    {14.3f, 14.4f, 2},
    {14.4f, 14.5f, 3},
    {14.5f, 14.6f, 1},
    {14.6f, 14.7f, 2},
    {14.7f, 14.8f, 3},
    {14.8f, 14.9f, 1},
    {14.9f, 15.0f, 2},
    {15.0f, 15.1f, 3},
    {15.1f, 15.2f, 1},
    {15.2f, 15.3f, 2},
    {15.3f, 15.4f, 3},
}};
constexpr float kWingsFrom = 8.3f, kWingsTo = 15.3f;
constexpr float kWingStepTime = 0.1f;
constexpr int kWingFirst = 1, kWingLast = 5, kWingFolded = 0;

} // namespace

// Themes differ in what m_changeTime measures: for the lamp chase it is the time within the
// current step, for the others the time since the cycle began. A restart tests the clock left by
// the previous tick and sets it to 0 before dt is added, so the overshoot is dropped and the
// timelines first see t = dt.
void CSNGCatInnerLandMarkObj::tick_for_LandMark(float dt)
{
    // Until this holds nothing advances, the clock included, so the cycle does not run ahead
    // during start-up.
    if (!appApi().CZQGameLayer.getbInitEnd())
        return;
    const int subtype = getThemeSubtype();
    switch (subtype) {
    case CSNGCatInnerLandMarkObj::kLampTheme:
    case CSNGCatInnerLandMarkObj::kGiftTheme: {
        // The step that wraps the chase round leaves the clock at 0 for this frame.
        const bool wraps = m_lampStep >= kWrapStep;
        // Runs before dt is added, so a step that has just begun starts this frame with dt on its
        // clock.
        lampChase();
        if (!wraps)
            m_changeTime += dt;
        break;
    }
    case kCapeTheme:
    case kSweetsTheme:
    case kEggTheme:
        if (m_changeTime > cycleLength(subtype)) {
            m_changeTime = 0;
            Make_LandMark_Action();
        }
        m_changeTime += dt;
        break;
    case kBearTheme:
        if (m_changeTime > cycleLength(subtype))
            bearRestart();
        m_changeTime += dt;
        bearTimeline();
        break;
    case kPrinceTheme:
        if (m_changeTime > cycleLength(subtype)) {
            m_changeTime = 0;
            // glowPulse measures from this stamp on the same clock. Left at the old cycle's value,
            // the difference would be negative and the glow would stand still until the new cycle
            // caught up with it.
            m_glowStepTime = 0;
            Make_LandMark_Action();
            if (CZQBaseSprite* eye = getPart(kPrinceEye))
                eye->ChangeFrame(0);
        }
        m_changeTime += dt;
        princeEye();
        glowPulse();
        break;
    case kPumpkinTheme:
        if (m_changeTime > cycleLength(subtype)) {
            // 0 marks a wing that has not started flapping. A stamp kept from the last cycle, say
            // 15.2, would lie ahead of nearly the whole new flapping window and hold the wings
            // still.
            m_partStepTime.fill(0);
            m_changeTime = 0;
            Make_LandMark_Action();
        }
        m_changeTime += dt;
        pumpkinTimeline();
        break;
    default: break;
    }
}

// A state machine over m_lampStep in which each step waits on m_changeTime, acts, then moves on
// and clears the clock. A full round takes at least 6 * 1 s of alternation, 21 * 0.2 s of rows, 2
// * 1 s all off and on, and 2 * 2.5 s of ripples: 17.2 s.
void CSNGCatInnerLandMarkObj::lampChase()
{
    // Asks frameOf for each slot's frame. Slots without a part are skipped, and kKeep leaves a
    // lamp as it is, which lets a step touch a single row or part of a ripple.
    const auto setLamps = [this](auto frameOf) {
        for (int slot = 0; slot < kLampCount; ++slot)
            if (CZQBaseSprite* lamp = getPart(slot)) {
                const int frame = frameOf(slot);
                if (frame != kKeep)
                    lamp->ChangeFrame(static_cast<unsigned>(frame));
            }
    };
    const float t = m_changeTime;
    const uint8_t s = m_lampStep;
    if (s <= kLastAlternation) {
        if (t <= kAlternationTime)
            return;
        m_changeTime = 0;
        m_lampStep = static_cast<uint8_t>(s + 1);
        // Entering step 6 lights every lamp, so the row sweep that follows starts from a fully lit
        // triangle.
        if (m_lampStep == kBoxesStep) {
            setLamps([](int) { return 1; });
            Make_LandMark_Action();
            return;
        }
        // Odd steps light group A, even steps group B.
        const bool aLit = m_lampStep % 2 == 1;
        setLamps([aLit](int slot) { return kGroupA[static_cast<std::size_t>(slot)] == aLit ? 1 : 0; });
        return;
    }
    if (s <= kLastRowStep) {
        if (t <= kRowTime)
            return;
        m_changeTime = 0;
        m_lampStep = static_cast<uint8_t>(s + 1);
        if (s == kLastRowStep)
            return;
        // Step 6 gives sweep 0, row 0 off; step 10 gives row 4 off; step 11 gives sweep 5, row 0
        // on. Step 16 is sweep 0 again, and step 25 ends the second pass with row 4 on.
        const int sweep = (s - kBoxesStep) % kSweepLength;
        const int row = sweep % kLampRows;
        const int frame = sweep < kLampRows ? 0 : 1;
        setLamps([row, frame](int slot) {
            // The extra last entry of kRowFirst, 15, closes row 4, so row + 1 stays within the
            // table: row 4 is slots 10 to 14.
            const bool inRow = slot >= kRowFirst[static_cast<std::size_t>(row)] &&
                               slot < kRowFirst[static_cast<std::size_t>(row + 1)];
            return inRow ? frame : kKeep;
        });
        return;
    }
    switch (s) {
    case kAllOffStep:
    case kAllOnStep:
        if (t <= kAllTime)
            return;
        // The change comes at the end of the step's wait, so the lamps lit by the sweep stay on
        // through step 27 and the dark lasts through step 28.
        setLamps([s](int) { return s == kAllOffStep ? 0 : 1; });
        m_lampStep = static_cast<uint8_t>(s + 1);
        m_changeTime = 0;
        return;
    case kRippleOffStep:
    case kRippleOnStep: {
        const int frame = s == kRippleOffStep ? 0 : 1;
        // Evaluated every frame from the time alone, with no record of which lamps have turned. At
        // t = 0.5 slots 0 to 3 have the new frame and the rest keep the old one.
        setLamps([t, frame](int slot) { return t >= kRippleLampDelay * static_cast<float>(slot) ? frame : kKeep; });
        if (t > kRippleTime) {
            m_lampStep = static_cast<uint8_t>(s + 1);
            m_changeTime = 0;
        }
        return;
    }
    default:
        // Step 31, or anything a caller set beyond it, starts the chase again.
        m_lampStep = 0;
        m_changeTime = 0;
        return;
    }
}

// Puts back the state the timeline's frame-keyed steps start from. The body must be at frame 0,
// since its last step leaves it at 27, from which no step leads on.
void CSNGCatInnerLandMarkObj::bearRestart()
{
    m_changeTime = 0;
    Make_LandMark_Action();
    if (CZQBaseSprite* body = getPart(kBearBody))
        body->ChangeFrame(0);
    if (CZQBaseSprite* rest = getPart(kBearRest))
        rest->setVisible(true);
    for (int slot : {kBearArmUp, kBearHead})
        if (CZQBaseSprite* part = getPart(slot))
            part->setVisible(false);
    if (CZQBaseSprite* arm = getPart(kBearArm)) {
        arm->setVisible(false);
        // kArmSteps begins at frame 0; an arm left on another frame would miss its 17.3 s step.
        arm->ChangeFrame(0);
    }
    for (int slot = kSparkleFirst; slot <= kSparkleLast; ++slot) {
        CZQBaseSprite* sparkle = getPart(slot);
        if (!sparkle)
            continue;
        // Drops whatever is left of the old chain, so that a pending CBSparkle from it does not
        // run beside the one queued here.
        sparkle->stopAllActions();
        sparkle->setOpacity(0);
        // Gives 9.4 to 10.3 s in tenths, so the sparkles do not all light at once. This queue is
        // what revives them: fnSparkle runs no sequence near the end of its period, and with it
        // goes the callback that would have renewed the part.
        const float delay = kSparkleRearm + static_cast<float>(lrand48() % kSparkleTenths) / kSparkleTenths;
        sparkle->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFuncND::create(this, engine::callfuncND_selector(&CSNGCatInnerLandMarkObj::CBSparkle), sparkle)));
    }
}

// Steps the body first, because its changes of frame show and hide the head and arm. The frame
// read from each part serves as its state, so something else that changes a frame also changes
// which step comes next.
void CSNGCatInnerLandMarkObj::bearTimeline()
{
    const float t = m_changeTime;
    if (CZQBaseSprite* body = getPart(kBearBody)) {
        const int f = body->getCurFrame();
        int next = kKeep;
        // At most one step is taken per tick. If the clock jumps far ahead, the body still passes
        // through every frame, one a tick, and the side effects tied to frames 21, 24 and 25 are
        // not skipped.
        if (f >= 1 && f <= kBodyRunLast) {
            if (t >= kBodyRunStart + kBodyRunStep * static_cast<float>(f))
                next = f + 1;
        } else {
            next = windowFrame(kBodySteps, t, f, kKeep);
        }
        if (next != kKeep) {
            const auto show = [this](int slot, bool on) {
                if (CZQBaseSprite* part = getPart(slot))
                    part->setVisible(on);
            };
            if (next == kBodyRestGone)
                show(kBearRest, false);
            if (next == kBodyArmsOut || next == kBodyArmsIn) {
                const bool out = next == kBodyArmsOut;
                show(kBearArmUp, out);
                show(kBearHead, out);
                show(kBearArm, out);
                if (CZQBaseSprite* arm = getPart(kBearArm))
                    arm->ChangeFrame(0);
            }
            body->ChangeFrame(static_cast<unsigned>(next));
        }
    }
    if (CZQBaseSprite* head = getPart(kBearHead))
        applyWindow(head, windowFrame(kHeadWindows, t, head->getCurFrame(), 0), false);
    if (CZQBaseSprite* arm = getPart(kBearArm))
        applyWindow(arm, windowFrame(kArmSteps, t, arm->getCurFrame(), kKeep), false);

    CZQBaseSprite* flower = getPart(kBearFlower);
    // Only a hidden flower is opened, so frame 0 is set once and not on every tick of this window.
    if (flower && !flower->isVisible() && t >= kFlowerOpenFrom && t < kFlowerOpenTo) {
        flower->setVisible(true);
        flower->ChangeFrame(0);
    }
    const int step = flower ? windowFrame(kFlowerSteps, t, flower->getCurFrame(), kKeep) : kKeep;
    // A step other than kKeep implies that flower is not null. Returning here costs no fade: the
    // last flower step ends at 9.2 s, where the first fade begins.
    if (step != kKeep) {
        flower->ChangeFrame(static_cast<unsigned>(step));
        return;
    }
    CZQBaseSprite* leaves = getPart(kBearLeaves);
    for (const FlowerFade& fade : kFlowerFades) {
        if (t < fade.from || t >= fade.to)
            continue;
        const auto put = [](CZQBaseSprite* part, int opacity, int shown) {
            if (!part)
                return;
            if (opacity != kAsIs)
                part->setOpacity(static_cast<uint8_t>(opacity));
            if (shown != kAsIs)
                part->setVisible(shown != 0);
        };
        put(flower, fade.flowerOpacity, fade.flowerShown);
        put(leaves, fade.leavesOpacity, fade.leavesShown);
        break;
    }
}

void CSNGCatInnerLandMarkObj::princeEye()
{
    if (CZQBaseSprite* eye = getPart(kPrinceEye))
        applyWindow(eye, windowFrame(kPrinceEyeWindows, m_changeTime, eye->getCurFrame(), kKeep), false);
}

// Turns round on exactly 150 or 250. Starting from either end, steps of 2 land exactly on the
// other.
void CSNGCatInnerLandMarkObj::glowPulse()
{
    CZQBaseSprite* glow = getPart(kPrinceGlow);
    if (!glow || m_changeTime - m_glowStepTime < kGlowStepTime)
        return;
    const int o = glow->getOpacity();
    if (o == kGlowLow)
        m_glowRising = true;
    else if (o == kGlowHigh)
        m_glowRising = false;
    // Clamped, so an opacity something else set cannot wrap round.
    glow->setOpacity(static_cast<uint8_t>(std::clamp(m_glowRising ? o + kGlowStep : o - kGlowStep, 0, 255)));
    m_glowStepTime = m_changeTime;
}

void CSNGCatInnerLandMarkObj::pumpkinTimeline()
{
    const float t = m_changeTime;
    if (CZQBaseSprite* breath = getPart(kPumpkinBreath))
        applyWindow(breath, windowFrame(kBreathWindows, t, breath->getCurFrame(), kHidden), true);
    // Breath, bubble and sweat fall back to kHidden and are revealed by their windows, so the
    // clock alone decides whether they show. The eye falls back to frame 0 and its visibility is
    // left alone.
    if (CZQBaseSprite* bubble = getPart(kPumpkinBubble))
        applyWindow(bubble, windowFrame(kBubbleWindows, t, bubble->getCurFrame(), kHidden), true);
    if (CZQBaseSprite* eye = getPart(kPumpkinEye))
        applyWindow(eye, windowFrame(kPumpkinEyeWindows, t, eye->getCurFrame(), 0), false);
    if (CZQBaseSprite* sweat = getPart(kPumpkinSweat))
        applyWindow(sweat, windowFrame(kSweatWindows, t, sweat->getCurFrame(), kHidden), true);

    CZQBaseSprite* back = getPart(kPumpkinBackWing);
    CZQBaseSprite* front = getPart(kPumpkinFrontWing);
    // Outside 8.3 to 15.3 s the back wing is hidden and the front one folded, set again on every
    // tick.
    if (t < kWingsFrom || t >= kWingsTo) {
        if (back)
            back->setVisible(false);
        if (front)
            front->ChangeFrame(kWingFolded);
        return;
    }
    if (back)
        back->setVisible(true);
    for (int slot : {kPumpkinBackWing, kPumpkinFrontWing}) {
        CZQBaseSprite* wing = getPart(slot);
        if (!wing)
            continue;
        // Indexed by slot, so each wing keeps its own time. Within this window t is at least 8.3,
        // so a stored stamp cannot be mistaken for the 0 that means not started.
        float& stepped = m_partStepTime[static_cast<std::size_t>(slot)];
        if (stepped == 0) {
            wing->ChangeFrame(kWingFirst);
            stepped = t;
        } else if (t - stepped >= kWingStepTime) {
            const int f = wing->getCurFrame();
            // Frames 1 to 5 repeat, about 0.5 s a round; the folded frame 0 is left out of the
            // loop.
            wing->ChangeFrame(static_cast<unsigned>(f >= kWingLast ? kWingFirst : f + 1));
            stepped = t;
        }
    }
}
