/*
 * Plays the matching reward scene as a chain of timed steps. fnPetMatchingEffectShow(true) builds
 * the NPC, its balloon and the pet, then waits for fnPetMatchingEffectWatershed. Without a
 * collection picture the scene closes there; otherwise fnPetCollectMoveStart spins the picture in,
 * fnPetCollectMoveEnd adds the pet's line, and fnEnd closes. The steps share one tagged action on
 * the window, apart from the picture's entrance, which calls its successor itself. m_phase tells
 * the skip button whether to turn the scene or to close it. The picture and the reward have to be
 * set before the show.
 */
#include "petcare/VAZPetMatchingEffectWnd.h"

#include <cstdlib>
#include <initializer_list>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelTTF.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "net/SettingsKeys.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"
#include "pets/PetStates.h"
#include "pets/PetWalk.h"
#include "player/ZQBuffData.h"
#include "ui/CZQWndControler.h"

namespace {

// Shared by the window's timed steps, so that stopPending() finds whichever one is waiting.
constexpr int kPendingTag = 0x3060;
constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
constexpr float kFontSize = 18;
constexpr engine::Color3B kTextColour{80, 30, 0};
// The one kind whose idle motion differs.
constexpr int kOddSkin = 349;
// Motion numbers sent to the pet: 9 for skin kind 349, 13 for the others.
constexpr uint16_t kOddMotion = 9, kPetMotion = 13;
constexpr uint16_t kNpcCheer = 17;
const engine::Point kRewardFrom{400, 240};

bool chinese()
{
    return readSetting(settings_keys::kInGameLanguage) == "Language_zh";
}

// A balloon's entry: small and clear, then a little past full size while it fades in.
engine::FiniteTimeAction* balloonIn()
{
    // Both parts start together: the scaling takes 0.5 s and the fade 0.4 s, so the balloon is
    // opaque before it settles. ScaleTo starts from the node's present scale, which is why callers
    // set 0.3 beforehand.
    return engine::Spawn::create(
        engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)),
        engine::FadeIn::create(0.4f));
}

// Recentres the anchor so that a later rotation turns the node about its middle, and shifts the
// position to keep the node where it was. A 200 by 100 node at (10, 20) with anchor (0, 0) moves
// to (110, 70). The sum holds for an unscaled, unrotated node.
void anchorAtCentre(engine::Node* node)
{
    // The stage outlives a scene, so a replay finds it already centred and must not shift it
    // again.
    const engine::Point a = node->getAnchorPoint();
    if (a.x == 0.5f && a.y == 0.5f)
        return;
    const engine::Size size = node->getContentSize();
    node->setPosition(node->getPosition() + engine::Point((0.5f - a.x) * size.width, (0.5f - a.y) * size.height));
    node->setAnchorPoint({0.5f, 0.5f});
}

// Takes the member by reference, so it is null afterwards and the "not yet made" tests in the
// later steps work again. A null member and a node without a parent are both accepted.
template <class T>
void drop(engine::RefPtr<T>& node)
{
    if (node && node->getParent())
        node->removeFromParent();
    node = nullptr;
}

} // namespace

VAZPetMatchingEffectWnd::VAZPetMatchingEffectWnd() = default;
VAZPetMatchingEffectWnd::~VAZPetMatchingEffectWnd() = default;

VAZPetMatchingEffectWnd* VAZPetMatchingEffectWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPetMatchingEffectWnd>(WndSlot::PetMatchingEffect) : nullptr;
}

bool VAZPetMatchingEffectWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Takes children off before the nodes that hold them: texts before balloons, the twinkle, glow and
// frame before the picture, the shadow and effects before the pet. It runs on opening as well as
// on closing, so a replay never stacks on an earlier scene.
void VAZPetMatchingEffectWnd::removeNodes()
{
    drop(m_npcText);
    drop(m_npcBalloon);
    drop(m_npc);
    drop(m_petShadow);
    drop(m_matchEffect);
    drop(m_backdrop);
    drop(m_sofaEffect);
    drop(m_glow);
    drop(m_twinkle);
    drop(m_slotFrame);
    drop(m_picture);
    drop(m_petBalloonText);
    drop(m_petBalloon);
    drop(m_pet);
}

void VAZPetMatchingEffectWnd::stopPending()
{
    stopActionByTag(kPendingTag);
}

// Replaces the waiting step rather than adding to it, so at most one tagged step is outstanding.
void VAZPetMatchingEffectWnd::pending(float delay, void (VAZPetMatchingEffectWnd::*step)())
{
    stopPending();
    engine::Action* a = engine::Sequence::create(engine::DelayTime::create(delay),
                                                 engine::CallFunc::create([this, step] { (this->*step)(); }));
    a->setTag(kPendingTag);
    runAction(a);
}

// Makes the label as a hidden child of the balloon, as wide as the balloon and half as high; the
// caller positions it and times its appearance. Chinese text uses an empty font name and goes in
// unchanged, while other languages use kFont and pass through fnPersianNumberChange. Returns null
// when no label could be made.
engine::LabelTTF* VAZPetMatchingEffectWnd::balloonText(int id, engine::Node* balloon)
{
    const engine::Size size = balloon->getContentSize();
    const bool zh = chinese();
    const std::string said = zh ? text(id) : appApi().CZQGameLayer.fnPersianNumberChange(text(id));
    engine::LabelTTF* label =
        engine::LabelTTF::create(said, zh ? std::string() : std::string(kFont), kFontSize,
                                 engine::Size{size.width, size.height * 0.5f}, engine::TextHAlignment::Center,
                                 engine::TextVAlignment::Center);
    if (!label)
        return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(kTextColour);
    label->setVisible(false);
    balloon->addChild(label);
    return label;
}

// --- opening and closing ----------------------------------------------------------------------

bool VAZPetMatchingEffectWnd::fnPetMatchingEffectShow(bool show, int guestIndex, int subSpecies)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    removeNodes();
    // A delayed Show from an earlier scene could still be waiting on the button and would reveal
    // it too early in the new one.
    if (CZQBaseSpriteWnd* skip = WndAtIndex(kSkip))
        skip->stopAllActions();
    if (!show) {
        // An empty file name means that the scene has no collection picture; the turning point
        // makes the same test.
        if (!m_petImgFile.empty()) {
            if (CZQEffectAction* fx = CZQEffectAction::GetInstance())
                fx->fnSetEffect_Get_PetImg(m_petImgFile.c_str(), m_petImgFrame);
            m_petImgFile.clear();
            m_petImgFrame = 0;
            m_petImgText = 0;
        }
        // Also ends the waiting step, which runs on this window and would otherwise fire after
        // closing.
        stopAllActions();
        // A count of 0 stands for no reward, so zeroing it below marks the reward as spent.
        if (m_reward.count > 0) {
            if (ZQBuffData* buffs = ZQBuffData::getShareGameBuffData())
                buffs->fnEffectActionUI(m_reward.kind, m_reward.type, m_reward.subtype, m_reward.frame,
                                        m_reward.count, kRewardFrom);
            m_reward.count = 0;
        }
        m_phase = 0;
        setVisible(false);
        return true;
    }

    // Either stage may be null. The nodes are then still created and held by their members, just
    // not shown on a stage.
    CZQBaseSpriteWnd* npcStage = WndAtIndex(kNpcStage);
    CZQBaseSpriteWnd* petStage = WndAtIndex(kPetStage);
    if (CZQGuestMgr* guests = CZQGuestMgr::shared()) {
        if (CZQGuest* npc = guests->fnCreateGuest(guestIndex)) {
            m_npc = npc;
            npc->setPosition(200, 0);
            npc->setScale(3.0f);
            npc->setTag(0);
            if (npcStage)
                npcStage->addChild(npc);
        }
    }
    if (CZQBaseSprite* balloon = CZQBaseSprite::create("baloon_npclevelup.spr")) {
        m_npcBalloon = balloon;
        balloon->setAnchorPoint({1, 0});
        const float stageHeight = npcStage ? npcStage->getContentSize().height : 0;
        // The anchor is the bottom right corner, so this y puts the balloon's top level with the
        // stage's top: a stage 300 high and a balloon 100 high give y = 200. Scaling also grows
        // the balloon out of that corner.
        balloon->setPosition(100, stageHeight - balloon->getContentSize().height);
        balloon->setFlipX(true);
        balloon->setTag(0);
        if (npcStage)
            npcStage->addChild(balloon, 0);
        balloon->setOpacity(0, true);
        balloon->setScale(0.3f, true);
        // Waits 1.0 s, enters in 0.5 s, holds for 2.0 s and leaves in 0.5 s, so it is gone at 4.0
        // s, before the turning point at 4.9 s.
        balloon->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f), balloonIn(), engine::DelayTime::create(2.0f),
            engine::Spawn::create(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f),
                                                           engine::ScaleTo::create(0.2f, 0.3f)),
                                  engine::FadeOut::create(0.5f))));
        // lrand48() is never negative, so the remainder is 0 to 9; a remainder of 3 picks text
        // 1704.
        const int line = kTextNpcFirst + static_cast<int>(lrand48() % kNpcLines);
        if (engine::LabelTTF* label = balloonText(line, balloon)) {
            m_npcText = label;
            const engine::Size size = balloon->getContentSize();
            label->setPosition(size.width * 0.5f, size.height * 0.5f);
            // Shown at 1.3 s and hidden at 3.4 s, inside the balloon's full-size span, because the
            // balloon starts to shrink at 3.5 s.
            label->runAction(engine::Sequence::create(engine::DelayTime::create(1.3f), engine::Show::create(),
                                                      engine::DelayTime::create(2.1f), engine::Hide::create()));
        }
    }

    const CZQPetData* table = CZQPetData::_sm_SharedPetData;
    if (PetData* look = table ? table->getPetData_SubSpecies(subSpecies) : nullptr) {
        // A new record already counts one reference and the RefPtr adds its own; the release below
        // gives up the first, leaving the RefPtr as owner.
        engine::RefPtr<PetInfo> record(new PetInfo());
        record->release();
        record->setSkinKindIndex(look->getKind());
        if (CZQPet* pet = CZQPetCreator::getInstance()->PetCreateStandard_Light(look->getKind(), record.get())) {
            m_pet = pet;
            pet->hideNameLabel();
            const uint16_t motion = record->getSkinKindIndex() == kOddSkin ? kOddMotion : kPetMotion;
            pet->ChangeDirection(3);
            if (fsm::StateMachine<CZQPet>* machine = pet->getStateMachine()) {
                // The motion number travels in the message, since the state change below names
                // just the state.
                machine->sendMsg(PET_FS_CHANGEMOTION, {motion, 0});
                changePetState(pet, PET_FS_CHANGEMOTION);
            }
            pet->setScale(2.2f);
            pet->setPosition(180, -60);
            // The shadow and the effect become children of the pet, so they are placed in its
            // unscaled size and grow with its 2.2 scale. A pet 200 wide puts both at x = 90.
            const engine::Size size = pet->getContentSize();
            if (CZQBaseSprite* shadow = CZQBaseSprite::create("pet_shadow.spr")) {
                m_petShadow = shadow;
                shadow->setAnchorPoint({0.5f, 0.5f});
                shadow->setPosition(size.width * 0.5f - 10, 60);
                pet->addChild(shadow, 0);
            }
            if (CZQBaseSprite* effect = CZQBaseSprite::create("pet_match_effect03.spr")) {
                m_matchEffect = effect;
                effect->setAnchorPoint({0.5f, 0});
                effect->setPosition(size.width * 0.5f - 10, size.height - 20);
                pet->addChild(effect, 1000);
                effect->StartAnimation();
            }
            // Depth 300 puts the pet between the backdrop at -1 and its own balloon at 400, which
            // join the same stage later.
            if (petStage)
                pet->fnChangeParent(petStage, 300, pet->getTag());
        }
    }

    if (CZQBaseSpriteWnd* skip = WndAtIndex(kSkip)) {
        // The button stays hidden for kSkipHidden seconds, so the opening cannot be skipped at
        // once.
        skip->setVisible(false);
        skip->runAction(engine::Sequence::create(engine::DelayTime::create(kSkipHidden), engine::Show::create()));
    }
    m_phase = 0;
    // From here the scene runs by itself until the turning point, unless the skip button brings
    // that forward.
    pending(kTurningPoint, &VAZPetMatchingEffectWnd::fnPetMatchingEffectWatershed);
    setVisible(true);
    return true;
}

void VAZPetMatchingEffectWnd::fnEnd()
{
    fnPetMatchingEffectShow(false, 0, 0);
}

// --- the turn and the collection picture ------------------------------------------------------

void VAZPetMatchingEffectWnd::fnPetMatchingEffectWatershed()
{
    // Reached from the timer or from the skip button. The button stays away while the picture
    // enters and comes back in fnPetCollectMoveEnd.
    setShown(kSkip, false);
    for (CZQBaseSprite* n : {m_npcBalloon.get(), m_matchEffect.get()})
        if (n)
            n->stopAllActions();
    if (m_npcText)
        m_npcText->stopAllActions();
    drop(m_npcText);
    drop(m_npcBalloon);
    drop(m_matchEffect);
    // With no picture to show, the turning point is also the end of the scene.
    if (m_petImgFile.empty()) {
        fnEnd();
        return;
    }
    // From now on a tap on skip closes the scene instead of turning it.
    m_phase = 1;
    if (m_npc)
        m_npc->ChangeMotion(kNpcCheer);
    CZQBaseSpriteWnd* petStage = WndAtIndex(kPetStage);
    if (!m_backdrop) {
        if (CZQBaseSprite* dark = CZQBaseSprite::create("itemlist_black_b.spr")) {
            m_backdrop = dark;
            dark->setAnchorPoint({0.5f, 0.5f});
            dark->setPosition(140, 225);
            dark->setTag(0);
            if (petStage)
                petStage->addChild(dark, -1);
            dark->setScaleX(85);
            dark->setScaleY(48);
            dark->setOpacity(0, true);
            dark->runAction(engine::FadeIn::create(0.4f));
        }
    }
    // The sofa effect is a child of the pet, so it needs one. It stays hidden for the 0.4 s by
    // which its animation is delayed.
    if (!m_sofaEffect && m_pet) {
        if (CZQBaseSprite* sofa = CZQBaseSprite::create("eff_sofa_a.spr")) {
            m_sofaEffect = sofa;
            sofa->setAnchorPoint({0.5f, 0.5f});
            sofa->setPosition(0, 100);
            sofa->setTag(0);
            m_pet->addChild(sofa, 10000);
            sofa->setVisible(false);
            sofa->fnDelayStartAnimetion(0.4f, 1, 1, 0);
            sofa->setAniScale(1);
            sofa->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), engine::Show::create()));
        }
    }
    // Equals the backdrop's fade, so the picture starts to enter when the backdrop is fully in.
    pending(0.4f, &VAZPetMatchingEffectWnd::fnPetCollectMoveStart);
}

void VAZPetMatchingEffectWnd::fnPetCollectMoveStart()
{
    CZQBaseSpriteWnd* pictureStage = WndAtIndex(kPictureStage);
    drop(m_picture);
    CZQBaseSprite* picture = CZQBaseSprite::create(m_petImgFile.c_str());
    // The 2.5 s match the normal path: 1.5 s of entrance and 1.0 s of rest.
    if (!picture) {
        // Nothing to spin in: the pause still runs, then the picture's end.
        pending(2.5f, &VAZPetMatchingEffectWnd::fnPetCollectMoveEnd);
        return;
    }
    m_picture = picture;
    if (m_petImgFrame > 0)
        picture->ChangeFrame(static_cast<unsigned>(m_petImgFrame));
    picture->setPosition(105, 260);
    picture->setAnchorPoint({0.5f, 0.5f});
    if (pictureStage) {
        pictureStage->addChild(picture, 0, kPictureTag);
        anchorAtCentre(pictureStage);
        // Stage and picture both go from 180 degrees to 0 in 1.5 s. Their turns add up, so the
        // picture makes one full turn on screen and ends upright. Setting the angle first gives a
        // replay the same start.
        pictureStage->setRotation(180);
        pictureStage->runAction(engine::RotateBy::create(1.5f, -180));
    }
    picture->setRotation(180, true);
    picture->setOpacity(0, true);
    picture->setScale(0.3f, true);
    // Ten steps of 0.15 s fill the 1.5 s of the rotation. In each pair the width first shrinks
    // almost to nothing and then opens at 0.3, 0.6, 0.8, 1.0 and 1.0, which looks like a card
    // flipping as it grows.
    engine::FiniteTimeAction* squash = engine::Sequence::create(
        engine::ScaleTo::create(0.15f, 0.015f, 0.3f), engine::ScaleTo::create(0.15f, 0.3f, 0.3f),
        engine::ScaleTo::create(0.15f, 0.03f, 0.6f), engine::ScaleTo::create(0.15f, 0.6f, 0.6f),
        engine::ScaleTo::create(0.15f, 0.04f, 0.8f), engine::ScaleTo::create(0.15f, 0.8f, 0.8f),
        engine::ScaleTo::create(0.15f, 0.05f, 1.0f), engine::ScaleTo::create(0.15f, 1.0f, 1.0f),
        engine::ScaleTo::create(0.15f, 0.05f, 1.0f), engine::ScaleTo::create(0.15f, 1.0f, 1.0f));
    // The follow-up hangs on the picture's own sequence, not on the pending tag, so stopPending()
    // does not reach it.
    picture->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(0.75f), engine::RotateBy::create(1.5f, -180), squash),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { fnPetCollectMoveEnd(); })));
    const engine::Size size = picture->getContentSize();
    if (!m_slotFrame) {
        if (CZQBaseSprite* slot = CZQBaseSprite::create("pet_collect_slot_a.spr")) {
            m_slotFrame = slot;
            slot->setAnchorPoint({0.5f, 0.5f});
            slot->setPosition(size.width * 0.5f, size.height * 0.5f - 15);
            slot->setTag(0);
            // As a child of the picture the frame turns and scales with it. Depth -1 puts it
            // behind the picture but in front of the twinkle, which is added at -2.
            picture->addChild(slot, -1);
        }
    }
    if (CZQBaseSprite* glow = CZQBaseSprite::create("pet_collect_slot_glow.spr")) {
        m_glow = glow;
        glow->setAnchorPoint({0.5f, 0.5f});
        glow->setPosition(size.width * 0.5f, size.height * 0.5f);
        glow->setVisible(false);
        picture->addChild(glow, 1, kPictureTag);
        // Appears at 1.5 s, as the entrance ends, and has faded by 2.3 s, before
        // fnPetCollectMoveEnd drops it at 2.5 s.
        glow->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::Show::create(),
                                                 engine::DelayTime::create(0.3f), engine::FadeOut::create(0.5f)));
    }
}

void VAZPetMatchingEffectWnd::fnPetCollectMoveEnd()
{
    // A delayed call may arrive when the window is already hidden; nothing may be built then.
    if (!isVisible())
        return;
    if (m_picture) {
        // The moves of 10, -20 and 10 sum to zero over one second, so the picture bobs without
        // drifting.
        m_picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveBy::create(0.25f, {0, 10}), engine::MoveBy::create(0.5f, {0, -20}),
            engine::MoveBy::create(0.25f, {0, 10}))));
        drop(m_glow);
        drop(m_twinkle);
        if (CZQBaseSprite* twinkle = CZQBaseSprite::create("twinkle_ab.spr")) {
            m_twinkle = twinkle;
            const engine::Size size = m_picture->getContentSize();
            twinkle->setAnchorPoint({0.5f, 0.5f});
            twinkle->setPosition(size.width * 0.5f, size.height * 0.5f);
            m_picture->addChild(twinkle, -2, kPictureTag);
            twinkle->setAniScale(2.0f);
            twinkle->StartAnimation();
        }
    }
    CZQBaseSpriteWnd* petStage = WndAtIndex(kPetStage);
    if (!m_petBalloon) {
        if (CZQBaseSprite* balloon = CZQBaseSprite::create("pet_baloon_zb.spr")) {
            m_petBalloon = balloon;
            balloon->setAnchorPoint({1, 0});
            balloon->setPosition(120, 180);
            balloon->setTag(0);
            balloon->setFlipX(true);
            if (petStage)
                petStage->addChild(balloon, 400);
            balloon->setOpacity(0, true);
            balloon->setScale(0.3f, true);
            balloon->runAction(balloonIn());
        }
    }
    // The label needs the balloon as its parent. It shows after 0.4 s, when the balloon's fade has
    // finished.
    if (m_petBalloon && !m_petBalloonText) {
        if (engine::LabelTTF* label = balloonText(m_petImgText, m_petBalloon.get())) {
            m_petBalloonText = label;
            const engine::Size size = m_petBalloon->getContentSize();
            label->setPosition(size.width * 0.5f, size.height * 0.5f + 10);
            label->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), engine::Show::create()));
        }
    }
    setShown(kSkip, true);
    // Left alone, a scene with a picture lasts 4.9 + 0.4 + 2.5 + 4.0 = 11.8 s.
    pending(4.0f, &VAZPetMatchingEffectWnd::fnEnd);
}

int VAZPetMatchingEffectWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || event.index != kSkip)
        return 1;
    // The tap takes the place of the waiting step, so that step is cancelled before its successor
    // runs.
    stopPending();
    if (m_phase == 0)
        fnPetMatchingEffectWatershed();
    else
        fnEnd();
    return 1;
}
