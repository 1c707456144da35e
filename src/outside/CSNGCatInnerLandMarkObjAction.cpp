// One cycle of a landmark theme's choreography: the dispatch, the gift boxes of the lamp themes,
// the cape and lamps, and the sweets. Durations written inline in the sequences are the art's
// beats, in seconds; the ones that other steps line up with are named.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/actions/Actions.h"
#include "outside/CSNGCatInnerLandMarkObj.h"
#include "outside/LandmarkSteps.h"

void CSNGCatInnerLandMarkObj::Make_LandMark_Action()
{
    switch (getThemeSubtype()) {
    case kLampTheme:
    case kGiftTheme: actionGiftBoxes(); break;
    case kCapeTheme: actionCapeAndLamps(); break;
    case kSweetsTheme: actionSweets(); break;
    case kEggTheme: actionEgg(); break;
    case kBearTheme: actionBear(); break;
    case kPrinceTheme: actionPrince(); break;
    case kPumpkinTheme: actionPumpkin(); break;
    default: break;
    }
}

void CSNGCatInnerLandMarkObj::CBAction(engine::Node*, void*)
{
    switch (getThemeSubtype()) {
    case kCapeTheme: restartSmallLampChase(); break;
    case kBearTheme: resetHearts(); break;
    default: break;
    }
}

namespace {

using engine::Point;
using namespace landmark_steps;

// --- gift boxes (subtypes 2 and 9) ---

constexpr float kBeat = 0.3f;
constexpr float kSquashX = 0.95f;
constexpr float kSquashY = 1.05f;
constexpr unsigned kJiggleRounds = 2;
// Four beats, twice.
constexpr float kJiggleLength = kBeat * 4 * kJiggleRounds;

// The box squashes and leans one way, comes back, squashes and leans the other way, comes back;
// twice. `lean(angle)` makes the lean of one beat (a skew for the box, a tilt for the lid).
template <class Lean>
engine::ActionInterval* jiggle(Lean lean, float angle)
{
    auto beat = [&](float sx, float sy, float a) {
        return engine::Spawn::create(engine::ScaleTo::create(kBeat, sx, sy), lean(a));
    };
    return engine::Repeat::create(engine::Sequence::create(beat(kSquashX, kSquashY, angle), beat(1, 1, 0),
                                                           beat(kSquashX, kSquashY, -angle), beat(1, 1, 0)),
                                  kJiggleRounds);
}

constexpr float kBoxSkew = 2;
constexpr float kLidTilt = 3;

engine::ActionInterval* squashAndSkew()
{
    return jiggle([](float a) { return engine::SkewTo::create(kBeat, a, 0); }, kBoxSkew);
}

engine::ActionInterval* squashAndTilt()
{
    return jiggle([](float a) { return engine::RotateTo::create(kBeat, a); }, kLidTilt);
}

enum BoxPiece { kBoxBase, kBoxGift, kBoxFront, kBoxLid, kBoxPieces };

struct GiftBox {
    int firstSlot;
    float start;
    float side;      // the lid lands this far left (-) or right (+) of the box
    float lidTurn;
};
constexpr GiftBox kGiftBoxes[] = {
    {19, 0, -10, -90},  // middle
    {15, 4, -10, -90},  // left
    {23, 8, 10, 90},    // right
};

constexpr float kGiftSquashed = 0.7f;
constexpr float kGiftRise = 10;
constexpr float kLidLift = 60;
constexpr float kLidJumpHeight = 60;
constexpr float kLidJump = 0.3f;
constexpr float kLidBounce = 5;
constexpr float kLidBounceTime = 0.1f;
constexpr unsigned kLidBounces = 2;
constexpr float kLidRest = 1.4f;

// --- cape and lamps (subtype 3) ---

constexpr int kCape = 0;
constexpr int kFirstTallLamp = 1;
constexpr int kMiddleTallLamp = 2;
constexpr int kLastTallLamp = 3;
constexpr int kFirstBlinkLamp = 4;
constexpr int kLastBlinkLamp = 9;
constexpr int kUnlitLamps[] = {10, 11};
constexpr int kFirstSmallLamp = 12;
constexpr int kLastSmallLamp = 23;
// The small lamps stand in two mirrored columns of six; each column staggers top to bottom.
constexpr int kSmallLampColumn = 6;

constexpr float kLampsUp = 1.4f;
constexpr float kSwingAngle = 20;
constexpr float kSwingBeat = 1.2f;
constexpr float kLeanAngle = 10;
// The chase ends this long before the last tall lamp is gone.
constexpr float kChaseLead = 1.6f;
// The chase blinks in sixteenths of its span.
constexpr float kChaseBeats = 16;
constexpr float kBlinkHalf = 0.5f;
constexpr float kBlinkLampsOn = 0.9f;
constexpr float kBlinkLampsOff = 0.5f;
constexpr float kWaveDelay = 1.5f;
constexpr float kStaggerStep = 0.15f;
constexpr float kStaggerHold = 0.75f;
constexpr float kChaseCallBack = 0.75f;
// The restarted chase hides its lamps this much sooner.
constexpr float kRestartShorter = 1.5f;

// Four beats of 20 degrees with alternating sign, starting with `sign`.
engine::ActionInterval* swing(float sign)
{
    return engine::Sequence::create(engine::RotateBy::create(kSwingBeat, kSwingAngle * sign),
                                    engine::RotateBy::create(kSwingBeat, -kSwingAngle * sign),
                                    engine::RotateBy::create(kSwingBeat, kSwingAngle * sign),
                                    engine::RotateBy::create(kSwingBeat, -kSwingAngle * sign));
}

// A tall lamp pops up, leans, swings and shrinks away; the outer two mirror each other, the
// middle one only stretches.
engine::Sequence* tallLampAction(int slot)
{
    using namespace engine;
    constexpr float kPop = 0.15f;
    constexpr float kShrink = 0.3f;
    constexpr float kLeanBack = 0.6f;
    if (slot == kMiddleTallLamp) {
        constexpr float kStretchY = 0.9f;
        return Sequence::create(delay(kLampsUp), ScaleTo::create(kPop, 1, kStretchY), delay(0.5f),
                                RotateBy::create(0.7f, -kLeanAngle), swing(1), swing(1),
                                Spawn::create(RotateBy::create(kLeanBack, kLeanAngle), ScaleTo::create(kShrink, 0)));
    }
    constexpr float kPopScale = 1.3f;
    const float sign = slot == kFirstTallLamp ? 1.0f : -1.0f;
    return Sequence::create(delay(kLampsUp), delay(kPop), ScaleTo::create(kPop, kPopScale), delay(1),
                            RotateBy::create(kLeanBack, kLeanAngle * sign), swing(-sign), swing(-sign),
                            Spawn::create(RotateBy::create(kLeanBack, -kLeanAngle * sign), ScaleTo::create(kShrink, 0)));
}

// T: how long the lamps chase, from the last tall lamp's length.
float chaseSpan()
{
    return tallLampAction(kLastTallLamp)->getDuration() - kChaseLead;
}

// Lit first: show, wait, hide, wait; else the other way round.
engine::ActionInterval* blinkPair(bool litFirst, float beat)
{
    using namespace engine;
    return Sequence::create(litFirst ? static_cast<Step>(Show::create()) : Hide::create(), delay(beat),
                            litFirst ? static_cast<Step>(Hide::create()) : Show::create(), delay(beat));
}

// The wave of a small lamp; `odd` lamps light first. The restarted wave lights its last step at
// once.
engine::Sequence* smallLampWave(bool odd, float beat, bool restarted)
{
    using namespace engine;
    return sequenceOf({delay(kWaveDelay), blinkPair(odd, beat), blinkPair(odd, beat),
                       odd ? static_cast<Step>(Show::create()) : Hide::create(), restarted ? nullptr : delay(beat),
                       Show::create()});
}

// The stagger of a small lamp: lit from `d` for the span, the column's lamps in turn.
engine::Sequence* smallLampStagger(int slot, float hold, Step callBack)
{
    using namespace engine;
    const int row = (slot - kFirstSmallLamp) % kSmallLampColumn;
    const float d = kStaggerStep * static_cast<float>(row);
    const float e = kStaggerHold - d;
    return sequenceOf({delay(d), Show::create(), delay(e), delay(hold), delay(e), Hide::create(),
                       callBack ? delay(kChaseCallBack) : nullptr, callBack});
}

// --- sweets (subtype 4) ---

constexpr int kSweetLamps = 10;
constexpr int kPet = 14;
constexpr int kPetRegen = 15;

constexpr float kLampTurn = 0.25f;
constexpr float kLampFade = 0.15f;
constexpr float kLampsInStep = 2.5f;
constexpr float kRippleTurn = 0.1f;
constexpr float kRippleFade = 0.05f;
constexpr float kRippleGap = 0.3f;
constexpr unsigned kFirstBreaths = 5;
constexpr unsigned kLastBreaths = 3;
constexpr unsigned kRipples = 2;

// The lamp dims and comes back, `times` times.
engine::ActionInterval* breathe(unsigned times)
{
    return engine::Repeat::create(
        engine::Sequence::create(engine::FadeOut::create(1), delay(0.15f), engine::FadeIn::create(0.7f)), times);
}

// Lamp i goes dark and lights again a tenth after lamp i - 1.
engine::ActionInterval* ripple(int lamp)
{
    using namespace engine;
    const float turn = kRippleTurn * static_cast<float>(lamp);
    return Repeat::create(Sequence::create(delay(turn), FadeOut::create(kRippleFade), delay(1 - turn), delay(kRippleGap),
                                           delay(turn), FadeIn::create(kRippleFade), delay(1 - turn)),
                          kRipples);
}

constexpr float kPetRock = 2;
constexpr float kPetRockBeat = 0.8f;
constexpr unsigned kPetRocksBefore = 4;
constexpr unsigned kPetRocksAfter = 6;
constexpr float kPetTilt = 6;
constexpr float kPetAway = 2;

engine::ActionInterval* petRocking(unsigned times)
{
    return engine::Repeat::create(engine::Sequence::create(engine::RotateBy::create(kPetRockBeat, -kPetRock),
                                                           engine::RotateBy::create(kPetRockBeat, kPetRock)),
                                  times);
}

// The pet's eye or mouth, made the first time and found by its tag later.
CZQBaseSprite* petFeature(CZQBaseSprite* pet, int tag, const char* file, int z)
{
    if (auto* found = dynamic_cast<CZQBaseSprite*>(pet->getChildByTag(tag)))
        return found;
    constexpr Point kAt{260, 0};
    constexpr Point kAnchor{0.87f, 0};
    CZQBaseSprite* feature = CZQBaseSprite::create(file);
    if (!feature)
        return nullptr;
    feature->setAnchorPoint(kAnchor);
    feature->setPosition(kAt);
    pet->addChild(feature, z, tag);
    return feature;
}

constexpr float kPetLooks = 6.4f;
constexpr int kPetEyeZ = 2;
constexpr int kPetMouthZ = 3;
constexpr unsigned kPetBlinks = 3;

constexpr float kRegenStart = 10.45f;
constexpr float kRegenScale = 2.5f;

struct Chocolate {
    int slot;
    float start;
    float turn;   // the angle it waits at
    float spin;   // turned by this in flight
    Point hop;
    float height;
};
constexpr Chocolate kChocolates[] = {
    {10, 7.5f, 150, -95, {-250, 10}, 60},
    {11, 7.6f, 150, -95, {-270, -40}, 60},
    {12, 7.5f, 220, 95, {200, 30}, 70},
    {13, 7.6f, 220, 95, {220, -40}, 60},
};
constexpr float kChocolateFlight = 0.7f;

} // namespace

void CSNGCatInnerLandMarkObj::actionGiftBoxes()
{
    using namespace engine;
    for (const GiftBox& box : kGiftBoxes) {
        const float t0 = box.start;
        for (int piece : {kBoxBase, kBoxFront})
            run(getPart(box.firstSlot + piece), sequenceOf({delay(t0), Show::create(), squashAndSkew()}));

        const int giftSlot = box.firstSlot + kBoxGift;
        if (CZQBaseSprite* gift = getPart(giftSlot)) {
            const Point home = getPartHome(giftSlot);
            gift->setScaleY(kGiftSquashed);
            run(gift, sequenceOf({delay(t0), delay(kJiggleLength), Show::create(), ScaleTo::create(kBeat, 1, 1),
                                  MoveTo::create(kBeat, home + Point(0, kGiftRise)), RotateTo::create(kBeat, kLidTilt),
                                  RotateTo::create(kBeat, -kLidTilt), RotateTo::create(kBeat, kLidTilt),
                                  RotateTo::create(kBeat, -kLidTilt), MoveTo::create(0.5f, home),
                                  ScaleTo::create(0.1f, 1, kGiftSquashed), Hide::create()}));
        }

        const int lidSlot = box.firstSlot + kBoxLid;
        if (CZQBaseSprite* lid = getPart(lidSlot)) {
            const Point home = getPartHome(lidSlot);
            // The box stands where its base was made; without a base, the lid's own place.
            const int baseSlot = box.firstSlot + kBoxBase;
            const Point boxAt = getPart(baseSlot) ? getPartHome(baseSlot) : home;
            const Point side = boxAt + Point(box.side, kLidLift);
            run(lid, sequenceOf({delay(t0), Show::create(), squashAndTilt(),
                                 Spawn::create(JumpTo::create(kLidJump, side, kLidJumpHeight, 1),
                                               RotateTo::create(kLidJump, box.lidTurn)),
                                 Repeat::create(Sequence::create(MoveBy::create(kLidBounceTime, {0, kLidBounce}),
                                                                 MoveBy::create(kLidBounceTime, {0, -kLidBounce})),
                                                kLidBounces),
                                 delay(kLidRest),
                                 Spawn::create(JumpTo::create(kLidJump, home, kLidJumpHeight, 1),
                                               RotateTo::create(kLidJump, 0))}));
        }
    }
}

void CSNGCatInnerLandMarkObj::actionCapeAndLamps()
{
    using namespace engine;
    // A new cycle: whatever still runs from the last one, the forever blinking included, goes.
    for (int slot = 0; slot < kPartCount; ++slot)
        if (CZQBaseSprite* part = getPart(slot))
            part->stopAllActions();
    m_chaseRestarted = false;

    if (CZQBaseSprite* cape = getPart(kCape)) {
        cape->StopAnimation();
        cape->ChangeFrame(0);
        run(cape, frameAnimationOnce(cape));
    }

    for (int slot = kFirstTallLamp; slot <= kLastTallLamp; ++slot)
        run(getPart(slot), tallLampAction(slot));

    const float span = chaseSpan();
    const float beat = span / kChaseBeats;

    for (int slot = kFirstBlinkLamp; slot <= kLastBlinkLamp; ++slot) {
        CZQBaseSprite* lamp = getPart(slot);
        if (!lamp)
            continue;
        // Neighbours blink in turn.
        const bool litFirst = (slot - kFirstBlinkLamp) % 2 == 0;
        run(lamp, RepeatForever::create(Sequence::create(
                      delay(kBlinkHalf), litFirst ? static_cast<Step>(Show::create()) : Hide::create(), delay(kBlinkHalf),
                      litFirst ? static_cast<Step>(Hide::create()) : Show::create())));
        run(lamp, sequenceOf({delay(kBlinkLampsOn), FadeIn::create(0), Show::create(), delay(span),
                              FadeOut::create(kBlinkLampsOff), Hide::create()}));
    }
    for (int slot : kUnlitLamps)
        if (CZQBaseSprite* lamp = getPart(slot))
            lamp->setVisible(false);

    for (int slot = kFirstSmallLamp; slot <= kLastSmallLamp; ++slot) {
        CZQBaseSprite* lamp = getPart(slot);
        if (!lamp)
            continue;
        const bool odd = (slot - kFirstSmallLamp) % 2 == 0;  // slots 12, 14, ... run the odd wave
        run(lamp, smallLampWave(odd, beat, false));
        run(lamp, smallLampStagger(slot, span / 2,
                                   CallFuncND::create(this, callfuncND_selector(&CSNGCatInnerLandMarkObj::CBAction), lamp)));
    }
}

void CSNGCatInnerLandMarkObj::restartSmallLampChase()
{
    // Every small lamp reaches the call back; the first one restarts the chase for all.
    if (m_chaseRestarted)
        return;
    m_chaseRestarted = true;
    const float span = chaseSpan();
    const float beat = span / kChaseBeats;
    for (int slot = kFirstSmallLamp; slot <= kLastSmallLamp; ++slot) {
        CZQBaseSprite* lamp = getPart(slot);
        if (!lamp)
            continue;
        lamp->stopAllActions();
        lamp->setVisible(false);
        const bool odd = (slot - kFirstSmallLamp) % 2 == 0;
        run(lamp, smallLampStagger(slot, span / 2 - kRestartShorter, nullptr));
        run(lamp, smallLampWave(odd, beat, true));
    }
}

void CSNGCatInnerLandMarkObj::actionSweets()
{
    using namespace engine;
    for (int i = 0; i < kSweetLamps; ++i) {
        CZQBaseSprite* lamp = getPart(i);
        if (!lamp)
            continue;
        const float turn = kLampTurn * static_cast<float>(i);
        lamp->setOpacity(0);
        // Lit one by one, then all in step.
        run(lamp, sequenceOf({delay(turn), FadeIn::create(kLampFade), delay(kLampsInStep - turn), delay(kLampTurn),
                              breathe(kFirstBreaths), ripple(i), breathe(kLastBreaths), FadeOut::create(kLampFade)}));
    }

    CZQBaseSprite* pet = getPart(kPet);
    if (pet) {
        const Point perch = getPartHome(kPet);
        pet->stopAllActions();
        pet->setRotation(0);
        pet->setPosition(perch);
        run(pet, sequenceOf({petRocking(kPetRocksBefore),
                             Spawn::create(RotateBy::create(0.4f, -kPetTilt), MoveBy::create(0.4f, {-20, 0})),
                             MoveBy::create(0.35f, {-10, -20}), MoveBy::create(0.25f, {-70, -140}),
                             Spawn::create(RotateBy::create(0.2f, kPetTilt), JumpBy::create(0.4f, {-80, -30}, 30, 1)),
                             JumpBy::create(0.2f, {-20, -10}, 15, 1), delay(kPetAway), FadeOut::create(1),
                             Place::create(perch), FadeIn::create(1), petRocking(kPetRocksAfter)}));

        if (CZQBaseSprite* eye = petFeature(pet, kTagPetEye, "event04_pet_lorp_eye.spr", kPetEyeZ)) {
            eye->stopAllActions();
            eye->setVisible(false);
            run(eye, sequenceOf({delay(kPetLooks), Show::create(), delay(1.8f),
                                 Repeat::create(Sequence::create(Hide::create(), delay(0.2f), Show::create(), delay(0.1f)),
                                                kPetBlinks),
                                 Hide::create(), delay(1.1f), FadeOut::create(1), FadeIn::create(1)}));
        }
        if (CZQBaseSprite* mouth = petFeature(pet, kTagPetMouth, "event04_pet_lorp_mouse.spr", kPetMouthZ)) {
            mouth->stopAllActions();
            run(mouth, sequenceOf({delay(kPetLooks), Show::create(), delay(1.6f), Hide::create()}));
        }
    }

    if (CZQBaseSprite* regen = getPart(kPetRegen)) {
        regen->StopAnimation();
        regen->ChangeFrame(0);
        regen->setVisible(false);
        regen->setAniScale(kRegenScale);
        run(regen, sequenceOf({delay(kRegenStart), Show::create(), frameAnimationOnce(regen), Hide::create()}));
    }

    for (const Chocolate& c : kChocolates) {
        CZQBaseSprite* chocolate = getPart(c.slot);
        if (!chocolate)
            continue;
        chocolate->setPosition(getPartHome(c.slot));
        chocolate->setRotation(c.turn);
        run(chocolate, sequenceOf({delay(c.start), Show::create(),
                                   Spawn::create(RotateBy::create(kChocolateFlight, c.spin),
                                                 JumpBy::create(kChocolateFlight, c.hop, c.height, 1)),
                                   Hide::create()}));
    }
}
