// One cycle of the figure themes: the egg, the bear, the prince and the pumpkin. The durations
// written inline in the sequences are the art's beats, in seconds; the ones other parts or the
// frame timelines line up with are named.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/actions/Actions.h"
#include "outside/CSNGCatInnerLandMarkObj.h"
#include "outside/LandmarkSteps.h"

namespace {

using engine::FiniteTimeAction;
using engine::Point;
using namespace landmark_steps;

FiniteTimeAction* twice(FiniteTimeAction* action)
{
    return engine::Repeat::create(action, 2);
}

FiniteTimeAction* hopInPlace(float duration, float height)
{
    return engine::JumpBy::create(duration, Point{0, 0}, height, 1);
}

// --- the egg (subtype 5) ---

constexpr int kEggSlot = 3;
constexpr int kRabbitSlot = 1;
constexpr int kCapSlot = 11;
constexpr std::array<int, 2> kBrokenHalfSlots{0, 2};
// Everything of the egg's break-out waits for this long after its first fade-in.
constexpr float kBreakOut = 9.7f;
constexpr float kRabbitDrop = 50;
constexpr float kRabbitRise = 70;
constexpr float kCapFlight = 250;
constexpr float kCapArc = 170;
constexpr float kCapSpin = 120;
constexpr int kHalfSways = 6;

struct Crack {
    int slot;
    float appears;
};
// Both cracks vanish together just before the egg's sequence ends.
constexpr std::array<Crack, 2> kCracks{{{9, 6.4f}, {10, 7.8f}}};
constexpr float kCrackFade = 0.1f;
constexpr float kCrackEndsBeforeEgg = 0.1f;

struct SmallEgg {
    int slot;
    float rockWaits[3];
    float hopHeights[3];
};
constexpr std::array<SmallEgg, 5> kSmallEggs{{
    {4, {0.8f, 1.8f, 1.5f}, {20, 25, 40}},
    {5, {0.5f, 1.0f, 1.5f}, {15, 23, 30}},
    {6, {1.0f, 1.5f, 1.2f}, {30, 45, 60}},
    {7, {2.0f, 1.0f, 1.2f}, {15, 20, 30}},
    {8, {1.0f, 1.5f, 1.0f}, {20, 25, 40}},
}};
// The small eggs' first hop comes with the egg's first hop.
constexpr float kSmallEggFirstHop = 6.3f;

// Two rocks of the egg: slow (+4, -8, back) or three quick ones; `sign` mirrors them.
FiniteTimeAction* eggJolts(float sign, bool quick)
{
    const float unit = quick ? 0.05f : 0.1f;
    std::vector<FiniteTimeAction*> steps;
    for (int k = 0; k < (quick ? 3 : 1); ++k) {
        steps.push_back(engine::RotateBy::create(unit, 4 * sign));
        steps.push_back(engine::RotateBy::create(2 * unit, -8 * sign));
        steps.push_back(engine::RotateTo::create(unit, 0));
    }
    steps.push_back(delay(1));
    return sequenceOf(steps);
}

FiniteTimeAction* eggHop()
{
    return sequenceOf({together({engine::ScaleTo::create(0.2f, 0.95f, 1.05f), hopInPlace(0.2f, 60)}),
                engine::ScaleTo::create(0.1f, 1.05f, 0.95f), engine::ScaleTo::create(0.1f, 1.0f), delay(1.1f)});
}

// The whole egg's sequence: it shakes, hops twice, leaps and stays away while it is broken.
FiniteTimeAction* eggSequence()
{
    return sequenceOf({eggJolts(1, false), eggJolts(-1, false), eggJolts(1, true), eggJolts(-1, true), eggHop(), eggHop(),
                together({engine::ScaleTo::create(0.2f, 0.92f, 1.15f), hopInPlace(0.3f, 120)}),
                engine::ScaleTo::create(0.1f, 1.05f, 0.95f), engine::ScaleTo::create(0.1f, 0.97f, 1.02f),
                engine::ScaleTo::create(0.1f, 1.02f, 0.97f), engine::ScaleTo::create(0.1f, 1.0f), delay(0.2f),
                engine::Hide::create(), delay(12), engine::Show::create(), delay(0.5f)});
}

// Three rocks of a small egg, each ending on the tilt the egg was made with.
FiniteTimeAction* smallEggRocks(const SmallEgg& egg, float tilt)
{
    std::vector<FiniteTimeAction*> steps;
    for (float pause : egg.rockWaits) {
        steps.push_back(delay(pause));
        steps.push_back(engine::RotateBy::create(0.1f, 4));
        steps.push_back(engine::RotateBy::create(0.1f, -8));
        steps.push_back(engine::RotateTo::create(0.1f, tilt));
    }
    return sequenceOf(steps);
}

// Sways of the broken shell halves, +2, -4, back.
FiniteTimeAction* halfSway()
{
    return sequenceOf({engine::RotateBy::create(0.5f, 2), engine::RotateBy::create(0.8f, -4), engine::RotateTo::create(0.5f, 0)});
}

// --- the bear (subtype 6) ---

constexpr int kBearHeadSlot = 4;
constexpr int kBearArmSlot = 5;
struct Heart {
    int slot;
    float rises;
    float shows;
    Point travel;
    float travelTime;
    bool endsCycle;  // its sequence ends with CBAction, which resets both
};
constexpr std::array<Heart, 2> kHearts{{{8, 12.9f, 2.0f, {-40, 200}, 2.1f, false}, {9, 13.4f, 1.9f, {0, 200}, 2.5f, true}}};
constexpr float kHeartScale = 1.5f;

engine::Action* heartSwing()
{
    return engine::RepeatForever::create(static_cast<engine::ActionInterval*>(sequenceOf(
        {engine::RotateBy::create(0.5f, -15), engine::RotateBy::create(0.5f, 30), engine::RotateTo::create(0.5f, 0)})));
}

// --- the prince (subtype 7) ---

constexpr int kBalloonSlot = 9;
constexpr int kPrinceHeadSlot = 4;
constexpr int kFrontArmSlot = 6;
constexpr int kBackArmSlot = 7;
constexpr int kTelescopeFrontSlot = 10;
// The head bends down to the telescope by this much and comes back up by the same.
constexpr Point kHeadBow{-3, -25};

FiniteTimeAction* headNod()
{
    return sequenceOf({engine::RotateBy::create(0.5f, -3), engine::RotateBy::create(1, 6), engine::RotateBy::create(0.5f, -3)});
}

// --- the pumpkin (subtype 8) ---

constexpr int kPumpkinBaseSlot = 0;
constexpr int kPumpkinBodySlot = 1;
// The body takes off when the wings start to flap, and lands back on its base at kLanding, when
// the base squashes and the ground objects jump.
constexpr float kTakeOff = 8.3f;
constexpr float kLanding = 15.2f;
// The drop reaches this far below the body's place before it bounces back up.
constexpr float kDropBelow = 20;

struct GroundHop {
    int slot;
    float starts;
    float rise;
    float riseTime;
    float tilt;  // leans while in the air
    bool rocks;  // small tilts by 4 once it has landed
};
constexpr std::array<GroundHop, 5> kGroundHops{{
    {10, kLanding, 80, 0.3f, -2, true},
    {11, kLanding + 0.1f, 70, 0.2f, 0, false},
    {12, kLanding, 75, 0.4f, -2, false},
    {13, kLanding, 70, 0.3f, 0, true},
    {17, kLanding + 0.1f, 80, 0.2f, -2, true},
}};
// The settle after the hop sinks into the ground by this much.
constexpr float kGroundSettle = 10;

FiniteTimeAction* breathBeat()
{
    return sequenceOf({engine::ScaleTo::create(0.3f, 1.02f, 0.98f), delay(0.5f), engine::ScaleTo::create(0.3f, 0.98f, 1.02f),
                delay(0.3f)});
}

// Sway, squash-and-tilt beats until take-off, the flying dance while the wings flap, the drop
// onto the base at the landing, small tilts, three breaths, a last hop and a last tilt; it ends on
// its place, upright and unscaled, well before the 26 s restart.
FiniteTimeAction* pumpkinSequence(Point home)
{
    using engine::MoveBy;
    using engine::RotateBy;
    using engine::RotateTo;
    using engine::ScaleTo;
    FiniteTimeAction* grounded = sequenceOf({
        // sway
        RotateBy::create(0.6f, -3), RotateBy::create(1, 6), RotateBy::create(1, -6), RotateBy::create(1, 6),
        RotateBy::create(1, -6), RotateTo::create(0.6f, 0),
        // squash-and-tilt beats; the breath puffs at 5.6 and 7.3 s fall on them
        ScaleTo::create(0.4f, 0.95f, 1.05f), ScaleTo::create(0.4f, 1.0f),
        together({RotateBy::create(0.15f, -6), ScaleTo::create(0.15f, 1.05f, 0.95f)}),
        together({RotateTo::create(0.15f, 0), ScaleTo::create(0.15f, 0.9f, 1.1f)}), ScaleTo::create(0.2f, 1.0f),
        delay(0.8f),
        together({RotateBy::create(0.15f, -6), ScaleTo::create(0.15f, 1.05f, 0.95f)}),
        together({RotateTo::create(0.15f, 0), ScaleTo::create(0.15f, 0.9f, 1.1f)}), ScaleTo::create(0.2f, 1.0f)});
    std::vector<FiniteTimeAction*> dancing{
        MoveBy::create(0.4f, {0, 20}), MoveBy::create(0.4f, {0, -10}), MoveBy::create(0.4f, {0, 20}),
        MoveBy::create(0.4f, {0, -10}), MoveBy::create(0.8f, {0, 100}), RotateBy::create(0.3f, -6),
        RotateTo::create(0.3f, 0), delay(1)};
    for (int k = 0; k < 5; ++k) {
        dancing.push_back(MoveBy::create(0.2f, {0, -30}));
        dancing.push_back(MoveBy::create(0.2f, {0, 30}));
    }
    FiniteTimeAction* dance = sequenceOf(dancing);
    return sequenceOf({
        grounded, delay(kTakeOff - grounded->getDuration()), dance,
        // down onto the base at the landing, and a bounce back to its place
        engine::MoveTo::create(kLanding - kTakeOff - dance->getDuration(), home - Point{0, kDropBelow}),
        together({engine::JumpTo::create(0.4f, home, 30, 1), ScaleTo::create(0.2f, 1.05f, 0.95f)}),
        ScaleTo::create(0.1f, 1.0f),
        // small tilts dying away
        RotateTo::create(0.3f, 10), RotateTo::create(0.3f, -6), RotateTo::create(0.3f, 4), RotateTo::create(0.3f, -2),
        RotateTo::create(0.3f, 0),
        breathBeat(), breathBeat(), breathBeat(),
        // the last hop
        ScaleTo::create(0.15f, 1.05f, 0.95f), together({hopInPlace(0.5f, 50), ScaleTo::create(0.5f, 0.95f, 1.05f)}),
        ScaleTo::create(0.1f, 1.05f, 0.95f), ScaleTo::create(0.15f, 1.0f),
        RotateBy::create(0.3f, 3), RotateTo::create(0.3f, 0)});
}

FiniteTimeAction* groundHop(const GroundHop& hop, Point home)
{
    std::vector<FiniteTimeAction*> steps{
        delay(hop.starts),
        together({engine::MoveBy::create(hop.riseTime, {0, hop.rise}), engine::RotateBy::create(hop.riseTime, hop.tilt)}),
        together({engine::MoveBy::create(hop.riseTime, {0, -hop.rise}), engine::RotateTo::create(hop.riseTime, 0)}),
        engine::MoveBy::create(0.1f, {0, -kGroundSettle}), engine::MoveTo::create(0.1f, home)};
    if (hop.rocks) {
        steps.push_back(engine::RotateBy::create(0.15f, 4));
        steps.push_back(engine::RotateTo::create(0.15f, 0));
    }
    return sequenceOf(steps);
}

} // namespace

void CSNGCatInnerLandMarkObj::actionEgg()
{
    FiniteTimeAction* egg = eggSequence();
    const float eggLength = egg->getDuration();
    run(getPart(kEggSlot), egg);

    for (const SmallEgg& small : kSmallEggs) {
        CZQBaseSprite* part = getPart(small.slot);
        if (!part)
            continue;
        const float tilt = getPartHomeRotation(small.slot);
        FiniteTimeAction* rocks = smallEggRocks(small, tilt);
        const float rocksLength = rocks->getDuration();
        run(part, sequenceOf({rocks, delay(kSmallEggFirstHop - rocksLength), hopInPlace(0.2f, small.hopHeights[0]), delay(1.3f),
                        hopInPlace(0.2f, small.hopHeights[1]), delay(1.4f), hopInPlace(0.2f, small.hopHeights[2]),
                        delay(0.5f), smallEggRocks(small, tilt), smallEggRocks(small, tilt)}));
    }

    for (const Crack& crack : kCracks)
        run(getPart(crack.slot),
             sequenceOf({delay(crack.appears), engine::FadeIn::create(kCrackFade),
                  delay(eggLength - crack.appears - kCrackFade - kCrackEndsBeforeEgg), engine::FadeOut::create(0)}));

    CZQBaseSprite* rabbit = getPart(kRabbitSlot);
    // How long the rabbit stays out: its animation and a moment to be seen.
    const float rabbitOut = (rabbit ? rabbit->getAniFrameTotalTime() : 0.0f) + 0.2f;
    if (rabbit) {
        const Point low = getPartHome(kRabbitSlot) - Point{0, kRabbitDrop};
        run(rabbit, sequenceOf({engine::Hide::create(), engine::FadeIn::create(0.1f), delay(kBreakOut), engine::Show::create(),
                          engine::Place::create(low), engine::MoveBy::create(0.2f, {0, kRabbitRise}), playOnce(rabbit),
                          engine::MoveTo::create(0.2f, low), engine::FadeOut::create(0.1f), engine::Hide::create()}));
    }

    if (CZQBaseSprite* cap = getPart(kCapSlot)) {
        const Point home = getPartHome(kCapSlot);
        run(cap, sequenceOf({engine::Hide::create(), engine::FadeIn::create(0.1f), engine::RotateTo::create(0, 0), delay(kBreakOut),
                       engine::Show::create(),
                       together({engine::RotateTo::create(0.5f, kCapSpin),
                                 engine::JumpTo::create(0.5f, home + Point{kCapFlight, 0}, kCapArc, 1),
                                 engine::FadeOut::create(0.5f)}),
                       delay(rabbitOut - 0.2f),
                       together({engine::RotateTo::create(0.3f, 0), engine::JumpTo::create(0.3f, home, kCapArc, 1),
                                 engine::FadeIn::create(0.3f)}),
                       engine::FadeOut::create(0.5f)}));
    }

    for (int slot : kBrokenHalfSlots) {
        CZQBaseSprite* half = getPart(slot);
        if (!half)
            continue;
        FiniteTimeAction* sways = engine::Repeat::create(halfSway(), kHalfSways);
        const float swaysLength = sways->getDuration();
        run(half, sequenceOf({engine::Hide::create(), engine::FadeIn::create(0.1f), delay(kBreakOut), engine::Show::create(), sways,
                        delay(rabbitOut + 1.3f - swaysLength), engine::FadeOut::create(0.1f), engine::Hide::create()}));
    }
}

void CSNGCatInnerLandMarkObj::actionBear()
{
    // A cycle started while the last one's hearts still fly begins from their start; otherwise
    // the old cycle's call back would stop the new hearts half-way.
    resetHearts();

    run(getPart(kBearHeadSlot),
         sequenceOf({delay(7.8f), engine::RotateBy::create(0.4f, 12), delay(4.5f), engine::RotateBy::create(0.1f, 4), delay(0.6f),
              engine::RotateBy::create(0.2f, -8), delay(1.4f), engine::RotateTo::create(0.3f, 0), delay(1.8f),
              engine::RotateBy::create(0.2f, 8), delay(1.2f), engine::RotateTo::create(0.3f, 0)}));

    run(getPart(kBearArmSlot),
         sequenceOf({delay(8), engine::RotateBy::create(0.3f, 9), delay(2),
              engine::Repeat::create(sequenceOf({engine::RotateBy::create(0.4f, 4), engine::RotateBy::create(0.4f, -4)}), 4),
              delay(1.6f), engine::RotateTo::create(0.4f, 0)}));

    for (const Heart& heart : kHearts) {
        CZQBaseSprite* part = getPart(heart.slot);
        if (!part)
            continue;
        part->runAction(heartSwing());
        std::vector<FiniteTimeAction*> shown{
            delay(heart.rises),
            together({engine::ScaleBy::create(0.1f, 1), engine::FadeIn::create(0.1f)}), delay(heart.shows),
            engine::FadeOut::create(0.7f)};
        if (heart.endsCycle)
            shown.push_back(engine::CallFuncND::create(
                this, engine::callfuncND_selector(&CSNGCatInnerLandMarkObj::CBAction), nullptr));
        run(part, together({sequenceOf(shown), sequenceOf({delay(heart.rises), engine::MoveBy::create(heart.travelTime, heart.travel)})}));
    }
}

void CSNGCatInnerLandMarkObj::resetHearts()
{
    for (const Heart& heart : kHearts) {
        CZQBaseSprite* part = getPart(heart.slot);
        if (!part)
            continue;
        part->stopAllActions();
        part->setPosition(getPartHome(heart.slot));
        part->setOpacity(0);
        part->setScale(kHeartScale);
        part->setRotation(0);
    }
}

void CSNGCatInnerLandMarkObj::actionPrince()
{
    if (CZQBaseSprite* balloon = getPart(kBalloonSlot)) {
        balloon->stopAllActions();
        balloon->setOpacity(0);
        balloon->setScale(0);
        run(balloon, sequenceOf({delay(1.3f), together({engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.2f, 1.5f)}),
                           engine::ScaleTo::create(0.3f, 1.0f), delay(3.1f), engine::ScaleTo::create(0.3f, 1.2f),
                           together({engine::FadeOut::create(0.3f), engine::ScaleTo::create(0.3f, 0)})}));
    }

    if (CZQBaseSprite* head = getPart(kPrinceHeadSlot)) {
        head->stopAllActions();
        head->setPosition(getPartHome(kPrinceHeadSlot));
        head->setRotation(0);
        run(head, sequenceOf({delay(0.6f), twice(headNod()), delay(1.1f), engine::MoveBy::create(0.5f, kHeadBow), delay(5.1f),
                        engine::MoveBy::create(0.4f, -kHeadBow), delay(1.2f), twice(headNod())}));
    }

    // Each arm piece and the telescope front: raised at `starts`, held, and turned back to 0.
    struct Raise {
        int slot;
        float starts;
        float by;
        float raiseTime;
        float holds;
        float wobble;  // two slow wobbles by this much while held, none when 0
        float lowerTime;
    };
    static constexpr std::array<Raise, 3> kRaises{{
        {kFrontArmSlot, 5.1f, 120, 0.7f, 1.3f, 3, 0.8f},
        {kBackArmSlot, 5.1f, -70, 0.7f, 5.3f, 0, 0.8f},
        {kTelescopeFrontSlot, 5.4f, -30, 0.4f, 1.3f, -1, 0.5f},
    }};
    for (const Raise& raise : kRaises) {
        CZQBaseSprite* part = getPart(raise.slot);
        if (!part)
            continue;
        part->stopAllActions();
        part->setRotation(0);
        std::vector<FiniteTimeAction*> steps{delay(raise.starts), engine::RotateBy::create(raise.raiseTime, raise.by),
                                             delay(raise.holds)};
        if (raise.wobble != 0)
            steps.push_back(twice(sequenceOf({engine::RotateBy::create(1, raise.wobble), engine::RotateBy::create(1, -raise.wobble)})));
        steps.push_back(engine::RotateTo::create(raise.lowerTime, 0));
        run(part, sequenceOf(steps));
    }
}

void CSNGCatInnerLandMarkObj::actionPumpkin()
{
    if (CZQBaseSprite* body = getPart(kPumpkinBodySlot)) {
        const Point home = getPartHome(kPumpkinBodySlot);
        body->stopAllActions();
        body->setRotation(0);
        body->setScale(1);
        body->setPosition(home);
        run(body, pumpkinSequence(home));
    }

    if (CZQBaseSprite* base = getPart(kPumpkinBaseSlot)) {
        base->stopAllActions();
        base->setScale(1);
        run(base, sequenceOf({delay(kLanding), engine::ScaleTo::create(0.1f, 1, 0.97f), engine::ScaleTo::create(0.1f, 1, 1.1f),
                        engine::ScaleTo::create(0.1f, 1.0f)}));
    }

    for (const GroundHop& hop : kGroundHops) {
        CZQBaseSprite* part = getPart(hop.slot);
        if (!part)
            continue;
        const Point home = getPartHome(hop.slot);
        part->stopAllActions();
        part->setPosition(home);
        part->setRotation(0);
        run(part, groundHop(hop, home));
    }
}
