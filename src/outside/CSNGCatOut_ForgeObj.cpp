/*
 * Animates the forge from separate sprites laid over the outside object. Create adds the lasting
 * parts and sets the tail moving, which goes on whether or not the forge works.
 * set_effect_Animation switches the working parts and makes the two dust sprites, which exist only
 * while the effects are on and whose looping sequences also drive the ears. The parts are shared
 * through m_parts, where an empty slot means "not there" and is skipped, so a script that fails to
 * load costs only its own part. m_isWorking remembers the working state across a short stop.
 */
#include "outside/CSNGCatOut_ForgeObj.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Holds one part's script and its place for either facing. The mirrored place cannot be worked out
// from the other: the two x values add up to 385 for the tail but to 381 for the light.
struct PartPlace {
    const char* script;
    engine::Point at;
    engine::Point mirrored;
};

// Indexed by the part enum; the dusts hang on the ears, so their places are in ear space.
constexpr PartPlace kPlaces[] = {
    {"eff_ex_smithy_tail_a.spr", {55, 130}, {330, 130}},
    {"eff_ex_smithy_hammer.spr", {250, 124}, {134, 120}},
    {"eff_ex_smithy_light_b.spr", {181, 77}, {200, 77}},
    {"eff_ex_smithy_eye.spr", {192, 0}, {191, 0}},
    {"eff_ex_smithy_ear_b.spr", {186, 298}, {200, 300}},
    {"eff_ex_smithy_ear_a.spr", {94, 264}, {298, 259}},
    {"eff_ex_smithy_dust_right.spr", {94, 0}, {-40, 2}},
    {"eff_ex_smithy_dust_left.spr", {-27, 12}, {85, 10}},
};

// The pause between two puffs of one ear.
constexpr float kDustPause = 3.0f;

void start(CZQBaseSprite* s)
{
    if (s)
        s->StartAnimation();
}

void stop(CZQBaseSprite* s)
{
    if (s)
        s->StopAnimation();
}

} // namespace

CSNGCatOut_ForgeObj::CSNGCatOut_ForgeObj() = default;

CSNGCatOut_ForgeObj::~CSNGCatOut_ForgeObj()
{
    // Takes Update off the scheduler so that it is not called on a destroyed object.
    unschedule(engine::schedule_selector(&CSNGCatOut_ForgeObj::Update));
}

// Without map info the forge counts as not mirrored.
bool CSNGCatOut_ForgeObj::mirrored() const { return m_info && m_info->getMirror() != 0; }

void CSNGCatOut_ForgeObj::Create()
{
    const bool flip = mirrored();
    // Stops at the right ear because the dusts are made on demand by makeDust. Slots already
    // filled are kept, so a repeated call adds only what is absent.
    for (int i = kTail; i <= kRightEar; ++i) {
        engine::RefPtr<CZQBaseSprite>& part = m_parts[i];
        if (part)
            continue;
        CZQBaseSprite* sprite = CZQBaseSprite::create(kPlaces[i].script);
        if (!sprite)
            continue;
        part = sprite;
        sprite->setAnchorPoint({0.5f, 0});
        sprite->setFlipX(flip);
        sprite->setPosition(flip ? kPlaces[i].mirrored : kPlaces[i].at);
        // The tail's negative z-order puts it behind the forge's own picture; the other parts
        // stack in front in the order they are added.
        addChild(sprite, i == kTail ? -1 : static_cast<int>(getChildrenCount()));
    }
    start(m_parts[kTail].get());
    // Hidden until set_effect_Animation turns the work on.
    if (CZQBaseSprite* light = m_parts[kLight].get())
        light->setVisible(false);
}

void CSNGCatOut_ForgeObj::placeParts()
{
    const bool flip = mirrored();
    // Runs over the dusts as well, so a turn in the middle of work moves them too.
    for (int i = 0; i < kPartCount; ++i) {
        if (CZQBaseSprite* part = m_parts[i].get()) {
            part->setPosition(flip ? kPlaces[i].mirrored : kPlaces[i].at);
            part->setFlipX(flip);
        }
    }
}

void CSNGCatOut_ForgeObj::setMirrorEffrct(int m)
{
    // placeParts takes the facing from m_info and not from m, so m_info must hold the new mirror
    // value by the time it runs.
    CSNGSlotOutObj::setMirrorEffrct(m);
    placeParts();
}

void CSNGCatOut_ForgeObj::Update(float) { keepTileInStep(); }

CZQBaseSprite* CSNGCatOut_ForgeObj::makeDust(Part which, CZQBaseSprite* ear)
{
    CZQBaseSprite* dust = CZQBaseSprite::create(kPlaces[which].script);
    if (!dust)
        return nullptr;
    // Filling the slot marks the dust as present, which keeps set_effect_Animation from making a
    // second one.
    m_parts[which] = dust;
    const bool flip = mirrored();
    dust->setPosition(flip ? kPlaces[which].mirrored : kPlaces[which].at);
    dust->setAnchorPoint({0.5f, 0});
    dust->setFlipX(flip);
    ear->addChild(dust, static_cast<int>(getChildrenCount()));
    dust->ChangeFrame(0);
    // Leaves the dust resting on its first frame; the caller's sequence plays it.
    dust->StopAnimation();
    return dust;
}

// With keepFlag set, the effects change but m_isWorking does not. Switching on twice adds no
// second dust, since filled slots are passed over.
void CSNGCatOut_ForgeObj::set_effect_Animation(bool on, bool keepFlag)
{
    if (!keepFlag)
        m_isWorking = on;
    CZQBaseSprite* light = m_parts[kLight].get();
    if (!on) {
        for (Part p : {kHammer, kLight, kEye, kRightEar, kLeftEar})
            stop(m_parts[p].get());
        if (light)
            light->setVisible(false);
        for (Part p : {kRightDust, kLeftDust}) {
            if (CZQBaseSprite* dust = m_parts[p].get()) {
                dust->StopAnimation();
                // Removal with cleanup also ends the endless sequence on the dust, and with it the
                // calls that play the ear. The emptied slot lets the next start build a new one.
                dust->removeFromParentAndCleanup(true);
                m_parts[p] = nullptr;
            }
        }
        return;
    }
    start(m_parts[kHammer].get());
    if (light) {
        light->setVisible(true);
        light->StartAnimation();
    }
    start(m_parts[kEye].get());
    // The right dust puffs with the left ear, then the left dust with the right ear 3 s later.
    if (CZQBaseSprite* ear = m_parts[kLeftEar].get(); ear && !m_parts[kRightDust]) {
        if (CZQBaseSprite* dust = makeDust(kRightDust, ear)) {
            // One round is the puff plus the pause: with a puff of 1 s the right dust shows at 0,
            // 4 and 8 s. Without an animation the round still runs and plays the ear.
            std::vector<engine::FiniteTimeAction*> steps{
                engine::Show::create(),
                engine::CallFunc::create(this, engine::callfunc_selector(&CSNGCatOut_ForgeObj::fnLeftEarAction))};
            if (AnimateEx* play = dust->getAnimation())
                steps.push_back(play);
            steps.push_back(engine::Hide::create());
            steps.push_back(engine::DelayTime::create(kDustPause));
            dust->runAction(engine::RepeatForever::create(engine::Sequence::createWithList(steps)));
        }
    }
    if (CZQBaseSprite* ear = m_parts[kRightEar].get(); ear && !m_parts[kLeftDust]) {
        if (CZQBaseSprite* dust = makeDust(kLeftDust, ear)) {
            dust->setVisible(false);
            // The pause stands first here and last in the other sequence. With puffs of equal
            // length both rounds last the same, so the 3 s offset holds: at 1 s each, this dust
            // shows at 3, 7 and 11 s.
            std::vector<engine::FiniteTimeAction*> steps{
                engine::DelayTime::create(kDustPause), engine::Show::create(),
                engine::CallFunc::create(this, engine::callfunc_selector(&CSNGCatOut_ForgeObj::fnRightEarAction))};
            if (AnimateEx* play = dust->getAnimation())
                steps.push_back(play);
            steps.push_back(engine::Hide::create());
            dust->runAction(engine::RepeatForever::create(engine::Sequence::createWithList(steps)));
        }
    }
}

void CSNGCatOut_ForgeObj::playEarTwice(CZQBaseSprite* ear)
{
    if (!ear)
        return;
    // Stopping and rewinding first keeps a play still under way from overlapping the new one.
    ear->StopAnimation();
    ear->ChangeFrame(0);
    if (AnimateEx* play = ear->getAnimation())
        ear->runAction(engine::Repeat::create(play, 2));
}

void CSNGCatOut_ForgeObj::fnLeftEarAction() { playEarTwice(m_parts[kLeftEar].get()); }

void CSNGCatOut_ForgeObj::fnRightEarAction() { playEarTwice(m_parts[kRightEar].get()); }

void CSNGCatOut_ForgeObj::fnMomentStopAction(bool run)
{
    if (run)
        start(m_parts[kTail].get());
    else
        stop(m_parts[kTail].get());
    // Passing keepFlag lets a stop leave m_isWorking true, so the following run finds it and
    // resumes the effects. An idle forge only has its tail stopped or started.
    if (m_isWorking)
        set_effect_Animation(run, true);
}
