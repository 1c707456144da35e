/*
 * Builds an object's moving parts according to its record's subtype and keeps them in step with
 * its flip. Create makes the sprites and schedules the tick, which blinks the reindeer's lamps or,
 * while getReDesign is true, lays out the train's parts again. The same slot array holds either
 * nine lamps or the three train parts, so the subtype has to be tested before a slot is read.
 * Play_Animation records the rest position in m_saved and Stop_Animation goes back to it, so they
 * work as a pair.
 */
#include "cafe/CSNGCatInnerAnimationObj.h"

#include "app/AppApi.h"
#include "engine/actions/Actions.h"
#include "world/WorldApi.h"

namespace {

enum Subtype { kReindeer = 1, kTrainLarge = 2, kTrainSmall = 3 };
// The trains' parts in the lamp slots.
enum TrainPart { kWagon = 0, kSquash = 1, kDust = 2 };

// The two lamp tables mirror each other about x = 90: the x values of a pair add up to 180, as
// with 30 and 150, and y is the same. A lamp moved in one table has to be moved in the other.
constexpr engine::Point kLampAt[CSNGCatInnerAnimationObj::kLamps] = {
    {30, 69}, {43, 62}, {56, 55}, {69, 49}, {90, 47}, {105, 50}, {118, 56}, {131, 66}, {144, 80}};
constexpr engine::Point kLampAtFlipped[CSNGCatInnerAnimationObj::kLamps] = {
    {150, 69}, {137, 62}, {124, 55}, {111, 49}, {90, 47}, {75, 50}, {62, 56}, {49, 66}, {36, 80}};

// Where the wagon rests and bobs, by flip.
constexpr float kWagonX = 162;
constexpr float kWagonXFlipped = 80;
constexpr float kWagonY = 132;

bool isTrain(int subtype) { return subtype == kTrainLarge || subtype == kTrainSmall; }

} // namespace

CSNGCatInnerAnimationObj::~CSNGCatInnerAnimationObj()
{
    // Only Create sets the flag, so an object that was never created has nothing to unschedule.
    if (m_ticking)
        unschedule(engine::schedule_selector(&CSNGCatInnerAnimationObj::tick_for_AnimationObj));
}

// Without a record this gives 0, which is neither the reindeer nor a train, so the methods that
// branch on it do nothing.
int CSNGCatInnerAnimationObj::subtype() const { return getObjInfo() ? getObjInfo()->getObjSubType() : 0; }

void CSNGCatInnerAnimationObj::Create()
{
    const bool flipped = isFlipX();
    const int kind = subtype();
    if (kind == kReindeer) {
        // Counts up from the number of existing children. With two already there the reindeer gets
        // z 3 and the lamps 4 to 12, so each new part lies over the one before.
        int z = static_cast<int>(getChildren().size());
        if (CZQBaseSprite* reindeer = CZQBaseSprite::create("event_rudolph.spr")) {
            m_main = reindeer;
            reindeer->setPosition(flipped ? engine::Point(105, 70) : engine::Point(75, 70));
            reindeer->setFlipX(flipped);
            addChild(reindeer, ++z, 0);
            reindeer->setVisible(true);
            reindeer->StartAnimation();
        }
        for (int i = 0; i < kLamps; ++i) {
            CZQBaseSprite* lamp = CZQBaseSprite::create("event_lamp_c.spr");
            // A lamp that does not load leaves its slot null, and the loops over the slots skip
            // it.
            if (!lamp)
                continue;
            m_parts[static_cast<std::size_t>(i)] = lamp;
            lamp->setPosition(flipped ? kLampAtFlipped[i] : kLampAt[i]);
            lamp->setFlipX(true);
            addChild(lamp, ++z, 0);
            lamp->setVisible(true);
            lamp->StartAnimation();
            // Even slots start on frame 0 and odd ones on frame 1. That is the same pattern as
            // blink phase 2, so the first change to phase 1 swaps every lamp.
            lamp->ChangeFrame(static_cast<unsigned>(i % 2));
        }
        Play_Animation();
    } else if (isTrain(kind)) {
        CZQBaseSprite* wagon = CZQBaseSprite::create(kind == kTrainLarge ? "eff_petsofal_train_a.spr" : "eff_petsofam_train_a.spr");
        if (wagon) {
            m_parts[kWagon] = wagon;
            wagon->setAnchorPoint({0.5f, 0.5f});
            addChild(wagon);
            // The squashing part and the dust are children of the wagon: their positions are in
            // its space and they bob along with it.
            if (CZQBaseSprite* squash = CZQBaseSprite::create(kind == kTrainLarge ? "eff_petsofal_train_d.spr" : "eff_petsofam_train_d.spr")) {
                m_parts[kSquash] = squash;
                squash->setAnchorPoint({0.5f, 0});
                wagon->addChild(squash);
            }
            if (CZQBaseSprite* dust = CZQBaseSprite::create("eff_petsofal_dust.spr")) {
                m_parts[kDust] = dust;
                dust->setAnchorPoint({0.5f, 0.5f});
                dust->setVisible(false);
                wagon->addChild(dust);
            }
            // Gives the new parts their places. The bobbing itself starts only with
            // Play_Animation, which Create does not call for a train.
            setting_Flip_Pos();
        }
    }
    // Scheduled for every subtype; for one without parts the tick only adds to its timer.
    schedule(engine::schedule_selector(&CSNGCatInnerAnimationObj::tick_for_AnimationObj));
    m_ticking = true;
}

void CSNGCatInnerAnimationObj::setting_Flip_Pos()
{
    const bool flipped = isFlipX();
    const int kind = subtype();
    if (kind == kReindeer) {
        if (!m_main)
            return;
        m_main->setPosition(flipped ? engine::Point(105, 70) : engine::Point(75, 70));
        m_main->setFlipX(flipped);
        for (int i = 0; i < kLamps; ++i)
            if (CZQBaseSprite* lamp = m_parts[static_cast<std::size_t>(i)].get())
                lamp->setPosition(flipped ? kLampAtFlipped[i] : kLampAt[i]);
    } else if (isTrain(kind)) {
        CZQBaseSprite* wagon = m_parts[kWagon].get();
        CZQBaseSprite* squash = m_parts[kSquash].get();
        CZQBaseSprite* dust = m_parts[kDust].get();
        if (wagon) {
            wagon->setPosition({flipped ? kWagonXFlipped : kWagonX, kWagonY});
            wagon->setFlipX(flipped);
        }
        if (squash) {
            squash->setPosition(flipped ? engine::Point(155, 120) : engine::Point(92, 123));
            squash->setFlipX(flipped);
        }
        if (dust) {
            // The dust's place depends on the squashing part's size. With a part of 40 by 30, not
            // flipped, x is 165 - 20 = 145 and y is 30 + 123 + 55 = 208. Without the part the size
            // counts as zero, giving 165 and 178.
            const engine::Size s = squash ? squash->getContentSize() : engine::Size();
            dust->setPosition({165 - s.width / 2, s.height + (flipped ? 120.0f : 123.0f) + 55});
            // The dust's flip is the reverse of that of the wagon and the squashing part.
            dust->setFlipX(!flipped);
        }
    }
}

void CSNGCatInnerAnimationObj::setMirrorEffrct(int mode)
{
    CSNGCatInnerObj::setMirrorEffrct(mode);
    // Runs after the base's turn because it reads the object's current flip.
    setting_Flip_Pos();
}

void CSNGCatInnerAnimationObj::Play_Animation()
{
    // Not placed yet: there is nowhere to return to.
    if (getPosition() == engine::Point(0, 0))
        return;
    const int kind = subtype();
    // The reindeer has no actions to start here; only the place to return to is noted.
    if (kind == kReindeer) {
        m_saved = getPosition();
        return;
    }
    if (!isTrain(kind))
        return;
    CZQBaseSprite* wagon = m_parts[kWagon].get();
    CZQBaseSprite* squash = m_parts[kSquash].get();
    // Ends the loops of an earlier call first. Otherwise a second call would leave two endless
    // moves working on the same sprite.
    if (wagon)
        wagon->stopAllActions();
    if (squash)
        squash->stopAllActions();
    const bool flipped = isFlipX();
    // The unflipped wagon starts at the low end of its bob, 130, and the flipped one in the
    // middle, 132. Stop_Animation puts it back on this same point.
    m_saved = flipped ? engine::Point(kWagonXFlipped, kWagonY) : engine::Point(kWagonX, 130);
    if (!wagon)
        return;
    wagon->setPosition(m_saved);
    const float x = flipped ? kWagonXFlipped : kWagonX;
    wagon->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(0.2f, {x, 130}), engine::MoveTo::create(0.2f, {x, 134}))));
    // One round lasts 3.6 seconds: a wait of 3.0, then 0.2 each for flattening, stretching and
    // settling. The dust is called 0.1 into the stretch, 3.3 seconds after the round began.
    if (squash)
        squash->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(3.0f), engine::ScaleTo::create(0.2f, 1.0f, 0.8f),
            engine::Spawn::create(engine::ScaleTo::create(0.2f, 1.0f, 1.2f),
                                  engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                           engine::CallFunc::create([this] { Add_Animation(); }))),
            engine::ScaleTo::create(0.2f, 1.0f, 1.0f))));
}

void CSNGCatInnerAnimationObj::Add_Animation()
{
    // On a reindeer the dust's slot holds a lamp, which must not be hidden.
    if (!isTrain(subtype()))
        return;
    CZQBaseSprite* dust = m_parts[kDust].get();
    if (!dust)
        return;
    dust->setVisible(true);
    dust->StartAnimation();
    // The delay equals the animation's full length, so the puff disappears after one pass.
    dust->runAction(engine::Sequence::create(engine::DelayTime::create(dust->getAniFrameTotalTime()), engine::Hide::create()));
}

void CSNGCatInnerAnimationObj::Stop_Animation()
{
    const int kind = subtype();
    if (kind == kReindeer) {
        // The reindeer's case resets the whole object, while the train's resets only its parts.
        stopAllActions();
        setPosition(m_saved);
        setRotation(0);
    } else if (isTrain(kind)) {
        if (CZQBaseSprite* wagon = m_parts[kWagon].get()) {
            wagon->stopAllActions();
            wagon->setPosition(m_saved);
            wagon->setRotation(0);
        }
        if (CZQBaseSprite* squash = m_parts[kSquash].get()) {
            squash->stopAllActions();
            // The stop may fall in mid-squash, with a height scale anywhere from 0.8 to 1.2, so
            // the scale is set back.
            squash->setScale(1.0f);
        }
    }
}

void CSNGCatInnerAnimationObj::tick_for_AnimationObj(float dt)
{
    // Until the game layer reports its initialisation finished, the timer does not advance either.
    if (!appApi().CZQGameLayer.getbInitEnd())
        return;
    m_timer += dt;
    const int kind = subtype();
    if (kind == kReindeer) {
        // The odd lamps (1, 3, ... 9) and the even ones swap their frames every second.
        if (m_phase > 1) {
            // The tick after phase 2 only restarts the cycle and leaves the frames alone. With
            // ticks of 0.5 seconds the lamps change at 1.5 and 2.5, and the tick at 3.0 resets the
            // timer.
            m_timer = 0;
            m_phase = 0;
        } else if (m_timer > 2 && m_phase == 1) {
            m_phase = 2;
            for (int i = 0; i < kLamps; ++i)
                if (CZQBaseSprite* lamp = m_parts[static_cast<std::size_t>(i)].get())
                    lamp->ChangeFrame(i % 2 == 0 ? 0u : 1u);
        } else if (m_timer > 1 && m_phase == 0) {
            m_phase = 1;
            for (int i = 0; i < kLamps; ++i)
                if (CZQBaseSprite* lamp = m_parts[static_cast<std::size_t>(i)].get())
                    lamp->ChangeFrame(i % 2 == 0 ? 1u : 0u);
        }
    } else if (isTrain(kind) && worldApi().VAZPanZoomLayer.getReDesign()) {
        // The flip can change during redesign, so the layout is redone each tick. This also writes
        // the wagon's rest position over the one its bob has set.
        setting_Flip_Pos();
    }
}
