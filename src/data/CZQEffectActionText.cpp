// The effects played in place: text pops, rising icons, the build-complete burst, delayed stars and
// the collected pet picture.
#include <algorithm>

#include "cafe/CafeApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/PlayEffect.h"
#include "engine/actions/Actions.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelTTF.h"
#include "events/EventsApi.h"
#include "hud/HudApi.h"

namespace {

constexpr const char* kBuildEffect = "machine_eff.spr";
constexpr const char* kPetSlot = "pet_collect_slot_a.spr";
// The settings key that marks the pet help as already shown. Its spelling must stay as it is:
// under another key the stored mark would not be found and the help would open once more.
constexpr const char* kPetHelpShown = "FirstPetColloectItem";
constexpr int kPetHelpPage = 11;
constexpr int kUpAniTag = 20200;

// The casts are needed because brace initialisation refuses to narrow an int. They wrap instead of
// clamping, so 300 becomes 44 and -1 becomes 255; callers keep each part within 0 to 255.
engine::Color3B colourOf(int red, int green, int blue)
{
    return {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
}

// Offset of a rising icon from its origin; kind 23 sits right of it.
float upAniOffset(int kind)
{
    // The callers subtract this value from x, so a positive result shifts the icon left: 20 for
    // kind 14, 50 by default. The -25 of kind 23 gives x + 25.
    if (kind == 14)
        return 20;
    if (kind == 23)
        return -25;
    return 50;
}

} // namespace

// Raises an icon to a fixed spot in the parent's coordinates. The other overload starts from a
// point given by the caller and climbs by a distance instead.
void CZQEffectAction::SetEffectAction_UpAni(engine::Node* parent, int kind, float unused, float delay, int amount,
                                            const char* file, int unusedInt)
{
    (void)unused;
    (void)unusedInt;
    if (!parent)
        return;
    // A null or an empty file name both fall back to the shared drop icon, and the choice also
    // decides the drawing order below.
    const bool own = file && *file;
    CZQBaseSprite* icon = CZQBaseSprite::create(own ? file : CZQEffectAction::kDropIcon);
    if (!icon)
        return;
    icon->setNotCurling(true);
    icon->setAnchorPoint({0.5f, 0.5f});
    parent->addChild(icon, own ? 2000 : 0, kUpAniTag);
    icon->setScale(1);
    const float x0 = upAniOffset(kind);
    // Start and end share the same x, so the rise is vertical. An icon created at (0, 0) with the
    // default offset starts at (-50, 100) and ends at (-50, 230).
    icon->setPosition(icon->getPosition().x - x0, icon->getPosition().y + 100);
    // Kind 23 borrows frame 17; other kinds are their own frame number. The clamp to 0 keeps a
    // negative kind from turning into a huge unsigned frame.
    icon->ChangeFrame(static_cast<unsigned>(std::max(kind == 23 ? 17 : kind, 0)));
    SetEffectNum({}, kind, 0, 0, icon, amount);
    // Hidden already here, since the Hide in the sequence takes effect only once the action runs.
    icon->setVisible(false);
    icon->runAction(engine::Sequence::create(engine::Hide::create(), engine::DelayTime::create(safeDelay(delay)),
                                             engine::Show::create(), engine::MoveTo::create(1.7f, {-x0, 230}),
                                             engine::DelayTime::create(0.5f), endAction(false)));
}

// Raises an icon by 230 from the given point, shifted sideways by kind. For kind 14 at (300, 200)
// it appears at (280, 200) and stops at (280, 430) after 1.7 s.
void CZQEffectAction::SetEffectAction_UpAni(engine::Node* parent, engine::Point point, int kind, float unused,
                                            float delay, int amount, const char* file, int tag)
{
    (void)unused;
    if (!parent)
        return;
    const bool own = file && *file;
    CZQBaseSprite* icon = CZQBaseSprite::create(own ? file : CZQEffectAction::kDropIcon);
    if (!icon)
        return;
    icon->setNotCurling(true);
    icon->setAnchorPoint({0.5f, 0.5f});
    const int z = own ? 2000 : 1000;
    if (tag != 0)
        parent->addChild(icon, z, tag);
    else
        parent->addChild(icon, z);
    icon->setPosition(point);
    icon->setTag(0);
    icon->setScale(1);
    const float x0 = upAniOffset(kind);
    icon->setPosition(icon->getPosition().x - x0, icon->getPosition().y);
    icon->ChangeFrame(static_cast<unsigned>(std::max(kind == 23 ? 17 : kind, 0)));
    SetEffectNum({}, kind, 0, 0, icon, amount);
    icon->setVisible(false);
    icon->runAction(engine::Sequence::create(engine::Hide::create(), engine::DelayTime::create(safeDelay(delay)),
                                             engine::Show::create(), engine::MoveBy::create(1.7f, {0, 230}),
                                             engine::DelayTime::create(0.5f), endAction(false)));
}

// Runs two independent sequences, one on the burst and one on the building, matched only by the
// burst's length. With a 2.4 s burst the building is ended at 1.4 s, waits 0.5 s, hops to the
// point in 0.25 s and is back at normal scale at 2.29 s, just before the burst is over.
void CZQEffectAction::SetEffect_BuildComplete(engine::Node* parent, engine::Node* object, engine::Point point)
{
    if (!parent)
        return;
    CZQBaseSprite* effect = CZQBaseSprite::create(kBuildEffect);
    if (!effect)
        return;
    effect->setNotCurling(true);
    parent->addChild(effect, 10000);
    const float total = effect->getAnimation() ? effect->getAniFrameTotalTime() : 0.0f;
    if (object) {
        // The building's own coordinates are used, so parent has to be the node that holds the
        // building, or one with the same origin.
        effect->setPosition(object->getPosition().x, object->getPosition().y - 15);
        // A burst shorter than 1 s ends the building at once.
        object->runAction(engine::Sequence::create(
            engine::DelayTime::create(std::max(total - 1.0f, 0.0f)),
            engine::CallFuncN::create([](engine::Node* built) { cafeApi().CSNGCatInnerObj.EndBuild_Ani(built); }),
            engine::DelayTime::create(0.5f),
            engine::Spawn::create(engine::JumpTo::create(0.25f, point, 20, 1),
                                  engine::ScaleTo::create(0.12f, 0.95f, 1.05f)),
            engine::ScaleTo::create(0.07f, 1.05f, 0.95f), engine::ScaleTo::create(0.07f, 1.0f, 1.0f)));
    }
    // Without an animation a zero delay takes its place, so the effect still reaches its end
    // action.
    if (effect->getAnimation())
        effect->runAction(engine::Sequence::create(effect->getAnimation(), endAction(false)));
    else
        effect->runAction(engine::Sequence::create(engine::DelayTime::create(0), endAction(false)));
}

// Plays one of three star scripts after a delay; an unknown type does nothing. A script without an
// animation is dropped before it reaches the layer, as there would be nothing to play.
void CZQEffectAction::SetDelayStarEffect(engine::Point point, int type, float delay)
{
    const char* script = nullptr;
    switch (type) {
    case 1: script = "star_eff01.spr"; break;
    case 2: script = "star_eff02.spr"; break;
    case 3: script = "eff_garden_a.spr"; break;
    default: return;
    }
    CZQBaseSprite* star = CZQBaseSprite::create(script);
    if (!star || !star->getAnimation())
        return;
    star->setNotCurling(true);
    // The point marks the star's top left corner, not its centre.
    star->setAnchorPoint({0, 1});
    star->setPosition(point);
    star->setVisible(false);
    if (!addToLayer(star))
        return;
    star->runAction(engine::Sequence::create(engine::DelayTime::create(safeDelay(delay)), engine::Show::create(),
                                             star->getAnimation(), engine::Hide::create(), endAction(false)));
}

// The caption always rises from (400, 243) to (400, 283) within a second.
void CZQEffectAction::SetEffect_Text_Up(engine::Point point, const char* text, engine::Color3B colour)
{
    (void)point;
    engine::LabelTTF* label = makeCaption(text, 22, 1.0f);
    if (!label)
        return;
    label->setColor(colour);
    label->setPosition(400, 243);
    label->setVisible(false);
    if (!addToLayer(label))
        return;
    label->runAction(engine::Sequence::create(engine::Show::create(), engine::MoveBy::create(1.0f, {0, 40}),
                                              engine::Hide::create(), endAction(false)));
}

// The caption becomes a child of the target, so the point is in the target's coordinates and the
// text follows the target while it climbs 60 in 1.7 s.
void CZQEffectAction::SetEffect_Text_Up_ToTarget(engine::Node* target, engine::Point point, const char* text,
                                                 float fontSize, float scale, engine::Color3B colour)
{
    if (!target)
        return;
    engine::LabelTTF* label = makeCaption(text, fontSize, 1.0f);
    if (!label)
        return;
    label->setColor(colour);
    label->setScale(scale);
    label->setPosition(point.x, point.y + 3);
    label->setVisible(false);
    target->addChild(label, kEffectZOrder, kEffectTag);
    label->runAction(engine::Sequence::create(engine::Show::create(), engine::MoveBy::create(1.7f, {0, 60}),
                                              engine::Hide::create(), endAction(false)));
}

void CZQEffectAction::SetEffect_Text_NoMove(engine::Point point, const char* text, int red, int green, int blue)
{
    engine::LabelTTF* label = makeCaption(text, 22, 1.0f);
    if (!label)
        return;
    label->setColor(colourOf(red, green, blue));
    label->setPosition(point.x, point.y + 3);
    label->setVisible(false);
    if (!addToLayer(label))
        return;
    // Set only once the caption is on the layer, so a failed creation or a refused add leaves the
    // flag untouched.
    m_isEffectIng = true;
    label->runAction(engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(1.5f),
                                              engine::Hide::create(), endAction(false)));
}

// Swings the slot up from below, lets it hover, then shrinks it towards the counter. The steps add
// up to 1.9 s before the help is asked for. The sound comes first and is heard even if no picture
// can be made.
void CZQEffectAction::fnSetEffect_Get_PetImg(const char* file, int frame)
{
    playEffect(CZQEffectAction::kGainExpSound);
    CZQBaseSprite* slot = CZQBaseSprite::create(kPetSlot);
    if (!slot)
        return;
    slot->setNotCurling(true);
    slot->setAnchorPoint({0.5f, 0.5f});
    slot->setPosition(400, -100);
    slot->setVisible(false);
    if (!addToLayer(slot))
        return;
    CZQBaseSprite* picture = file && *file ? CZQBaseSprite::create(file) : nullptr;
    if (!picture) {
        // The slot is already on the layer by now, so it must be taken off again or it would stay
        // there hidden.
        slot->removeFromParent();
        return;
    }
    picture->setNotCurling(true);
    // Frame 0 or less keeps the frame the picture was created with.
    if (frame > 0)
        picture->ChangeFrame(static_cast<unsigned>(frame));
    // The picture is placed in the slot's unscaled space, centred and 10 higher; as a child it
    // takes on the slot's scale and rotation.
    const engine::Size size = slot->getContentSize();
    picture->setPosition(size.width / 2, size.height / 2 + 10);
    slot->addChild(picture, 1);
    slot->setScale(1.6f);
    slot->setRotation(10);

    engine::Point counter;
    // Read once, before the flight: a control that moves later is not followed. Without the
    // control the slot heads for the default point plus the same offset.
    if (engine::Node* control = hudApi().CZQHudInfoLayer.WndAtIndex(186))
        counter = control->getPosition();
    // The help opens in the same step the slot goes; it is asked first so that the removal,
    // which stops the slot's actions, cannot cut it off.
    slot->runAction(engine::Sequence::create(
        engine::Show::create(),
        engine::Spawn::create(engine::RotateTo::create(0.4f, -10), engine::MoveTo::create(0.4f, {400, 250})),
        engine::Spawn::create(engine::RotateTo::create(0.2f, 4), engine::MoveTo::create(0.2f, {400, 240})),
        engine::MoveTo::create(0.5f, {400, 230}), engine::MoveTo::create(0.5f, {400, 240}),
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 0.3f),
                              engine::MoveTo::create(0.3f, {counter.x + 15, counter.y - 15})),
        engine::CallFunc::create(this, engine::callfunc_selector(&CZQEffectAction::fnOpenHelpWindow)),
        endAction(true)));
}

// Opens the pet help the first time only. The mark is written after the window was asked for, and
// a missing mark counts as not shown.
void CZQEffectAction::fnOpenHelpWindow()
{
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    if (settings.getBool(kPetHelpShown, false))
        return;
    eventsApi().VAZMonthlyEventMissionHelp.setShow_HelpData(true, kPetHelpPage);
    settings.setBool(kPetHelpShown, true);
    settings.flushLater();
}
