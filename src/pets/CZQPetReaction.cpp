// The pet's short reactions: the resting motion of an idle pet, care and feeding animations, sleep,
// the baby-care requests, the sofa action, moving under another parent, and the stat bonus.
#include <vector>

#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeLayers.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/actions/Actions.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/PetChildren.h"
#include "player/PlayerServices.h"
#include "world/VAZPanZoomLayer.h"

namespace {

using petchild::dropChild;
using petchild::hideIfShown;

constexpr int kCareAniDepth = 1002;
constexpr int kCareFlyDepth = 1003;
// Lower than both care depths, so a care animation on the same pet is drawn over the food effect.
constexpr int kFoodDepth = 39;
constexpr uint16_t kRestMotion = 42;
constexpr uint16_t kSleepMotion = 24;
constexpr uint16_t kLeaveMotion = 12;
constexpr uint8_t kBabyPetState = 5;
// Kept in the record's sub-care state once the last care is done; setBaby_Care checks it so that
// the finishing effect starts once and not on each call.
constexpr uint8_t kAllCaresDone = 6;
constexpr int kAttractionKind = 3;
constexpr int kSofaType = 2;
constexpr int kAttractionType = 73;

// A baby-care flag; one the record does not hold counts as not done.
bool careDone(const std::vector<bool>& flags, unsigned step) { return step < flags.size() && flags[step]; }

} // namespace

// Brings an idle pet, one whose pet state is 0, into the resting motion. It can be called again
// and again: a pet already in that motion is not sent the message a second time.
void CZQPet::StateController(float dt)
{
    (void)dt;
    if (playersvc::onFriendMap() || !m_stateMachine)
        return;
    PetInfo* info = getPetInfo();
    // PlayOnesCareAni sets the same lock as a sale, so a pet in care is held back here too. A pet
    // with a stage object goes on in spite of the lock.
    if (m_SellLock && !(info && info->getStageObjId() > 0))
        return;
    // Motion 12 is what SellPet starts once the sale is confirmed; a pet playing it must not be
    // pulled back into the resting motion.
    if (m_CurMotion == kLeaveMotion || m_CuteNpcIndex != 0)
        return;
    if (info && info->getPetState() == 0 && m_CurMotion != kRestMotion) {
        // The motion and its mode travel in the message, while changeState names just the state,
        // so the message goes out first.
        m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{kRestMotion, 0});
        m_stateMachine->changeState(PET_FS_CHANGEMOTION);
    }
}

// Chooses motion, mode and effect from the record's sub-care and care states, so a caller must run
// it before resetting the sub-care state. Sub 1 with care 2 gives motion 13 without a sprite; sub
// 3 with care 1 gives the bath sprite and motion 23; a pair that fits no branch keeps motion 1 in
// mode 1.
void CZQPet::PlayOnesCareAni()
{
    dropChild(m_EffCareAni);
    PetInfo* info = getPetInfo();
    if (!info || !m_stateMachine)
        return;
    const int sub = info->getSubCareState();
    const int care = info->getCareState();
    uint16_t motion = 1;
    int mode = 1;
    const char* script = nullptr;
    if (sub == 1 && care > 1) {
        motion = 13;
        // Mode 5 is for a pet with a stage object; an id of 0 or below gives mode 1.
        mode = info->getStageObjId() < 1 ? 1 : 5;
    } else if (sub == 4 && care == 1) {
        script = "care_sleep_effect.spr";
        // The pet's first idle motion goes with the sleep effect; a pet without a list of idle
        // motions falls back to motion 1.
        motion = static_cast<uint16_t>(m_idleMotions.empty() ? 1 : m_idleMotions.front());
    } else if (sub == 3 && care == 1) {
        script = "care_bath_ani.spr";
        motion = 23;
    }
    if (script) {
        // When the sprite cannot be created, the method ends before the care flag, the lock and
        // the motion change.
        if (!(m_EffCareAni = CZQBaseSprite::create(script)))
            return;
        addChild(m_EffCareAni, kCareAniDepth);
        m_EffCareAni->StartAnimation();
    }
    info->setCare(true);
    if (m_EffCare)
        m_EffCare->setVisible(false);
    // While this is set, ServerPostSellPet sends nothing, so a pet cannot be sold in the middle of
    // its care animation.
    m_SellLock = true;
    m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{motion, mode});
    m_stateMachine->changeState(PET_FS_CHANGEMOTION);
}

void CZQPet::showFoodEffect(int plays)
{
    dropChild(m_food_effect);
    if (!(m_food_effect = CZQBaseSprite::create("cafe_food.spr")))
        return;
    // Directions 1 and 3 use the mirrored picture, and the effect moves with it from x -40 to x
    // 40, so the food stays on the side the pet faces.
    const bool mirrored = m_Direction == 1 || m_Direction == 3;
    m_food_effect->setFlipX(mirrored);
    m_food_effect->setPosition(mirrored ? engine::Point{40, 40} : engine::Point{-40, 40});
    addChild(m_food_effect, kFoodDepth);
    m_food_effect->StartAnimation();
    // The delay is the sprite's full frame time multiplied by plays: at 1.5 seconds and 2 plays,
    // EndEffect_forFeedAni gets the effect after 3 seconds.
    m_food_effect->runAction(engine::Sequence::create(
        engine::DelayTime::create(m_food_effect->getAniFrameTotalTime() * static_cast<float>(plays)),
        engine::CallFuncN::create([this](engine::Node* node) { EndEffect_forFeedAni(node); })));
}

void CZQPet::StartFoodAnimation()
{
    // Without a state machine just the motion is skipped; the food effect and the HP refill below
    // still take place.
    if (m_stateMachine) {
        m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{13, 1});
        m_stateMachine->changeState(PET_FS_CHANGEMOTION);
    }
    showFoodEffect(2);
    SetGage_At_Type(1, 0);
    setHP_Max(true);
    if (PetInfo* info = getPetInfo()) {
        info->setHP_Current(info->getHP_Max());
        info->setCute(false);
    }
}

void CZQPet::EffectPetSleep() { dropChild(m_EffCareAni); }

void CZQPet::EffectPetWakeUp()
{
    // Both the sleeping motion and a care effect are required. If either is absent, the record's
    // sleeping flag stays as it is.
    if (m_CurMotion != kSleepMotion || !m_EffCareAni)
        return;
    dropChild(m_EffCareAni);
    if (PetInfo* info = getPetInfo())
        info->setSleeping(false);
}

// Drives the care requests of a baby, meaning a pet of level 0 or in pet state 5. It finds the
// first care not yet done and asks for it once elapsedSeconds has passed getBabyCareStep(); until
// then it withdraws a request that is still showing. When the last care is done, it shows the
// finishing effect instead.
void CZQPet::setBaby_Care(unsigned elapsedSeconds)
{
    PetInfo* info = getPetInfo();
    if (!info || (info->getLevel() != 0 && info->getPetState() != kBabyPetState))
        return;
    // Stored before the next check, so the baby time keeps up even while m_UIPet or the lock holds
    // back the requests.
    info->setDuration_BabyTime(elapsedSeconds);
    if (m_UIPet || (m_SellLock && info->getStageObjId() <= 0))
        return;
    // A kind without care steps has nothing to ask for.
    const unsigned steps = m_PetData ? m_PetData->getNumber() : 0;
    if (steps == 0 || !m_stateMachine)
        return;
    const std::vector<bool>& flags = info->getIsCares();

    // The last flag stands for the whole list: with 6 steps just flag 5 is looked at. Cares are
    // asked for in order, so the last one is reached after the others.
    if (careDone(flags, steps - 1)) {
        if (info->getSubCareState() == kAllCaresDone)
            return;
        info->setSubCareState(kAllCaresDone);
        if (m_BabyEffect) {
            m_BabyEffect->setPosition(getHeadPos());
            m_BabyEffect->setVisible(true);
            m_BabyEffect->StartAnimation();
            m_BabyEffect->setOpacity(255, true);
        }
        hideIfShown(m_EffCare);
        dropChild(m_EffCareAni);
        return;
    }

    if (m_BabyEffect) {
        m_BabyEffect->setVisible(false);
        m_BabyEffect->StopAnimation();
    }
    // Since the last flag is known to be unset here, the search stops at steps - 1 at the latest
    // and step is a valid index.
    unsigned step = 0;
    while (step < steps && careDone(flags, step))
        ++step;
    if (!m_EffCare)
        SetPetEffect(PET_EFFECT_CARE);

    // Changes icon, effect and motion just when the sub-care state differs from the wanted one. A
    // repeated call for the same request merely makes the icon visible again, so the running
    // motion is not restarted.
    const auto ask = [&](uint8_t sub, unsigned frame, uint16_t motion, int mode) {
        if (info->getSubCareState() != sub) {
            info->setSubCareState(sub);
            if (m_EffCare)
                m_EffCare->ChangeFrame(frame);
            // The fly effect is made on entering sub state 3. Asking for sub state 4 leaves it in
            // place, and sub state 1 removes it.
            if (sub == 3 && !m_EffCareAni && (m_EffCareAni = CZQBaseSprite::create("care_fly_ani.spr"))) {
                m_EffCareAni->setVisible(true);
                addChild(m_EffCareAni, kCareFlyDepth);
                m_EffCareAni->StartAnimation();
            }
            if (sub == 1)
                dropChild(m_EffCareAni);
            m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{motion, mode});
            m_stateMachine->changeState(PET_FS_CHANGEMOTION);
        }
        if (m_EffCare)
            m_EffCare->setVisible(true);
    };
    // The comparison is strict: at exactly getBabyCareStep() seconds the pet does not ask yet.
    if (elapsedSeconds > static_cast<unsigned>(getBabyCareStep())) {
        // The requests repeat in threes: step 0 asks with sub state 3 and icon frame 2, step 1
        // with 4 and frame 1, step 2 with 1 and frame 0, and step 3 starts over with 3.
        switch (step % 3) {
        case 0: ask(3, 2, kSleepMotion, 3); break;
        case 1: ask(4, 1, kSleepMotion, 3); break;
        default: ask(1, 0, kRestMotion, 0); break;
        }
        return;
    }
    hideIfShown(m_EffCare);
    dropChild(m_EffCareAni);
    const int sub = info->getSubCareState();
    // Just an open request is taken back and its motion replaced by motion 1. After that the sub
    // state is 0, so further calls in the waiting time leave the motion alone.
    if (sub == 4 || sub == 3 || sub == 1) {
        info->setSubCareState(0);
        m_stateMachine->sendMsg(PET_FS_CHANGEMOTION, fsm::stFSMEventMsg{1, 1});
        m_stateMachine->changeState(PET_FS_CHANGEMOTION);
    }
}

bool CZQPet::fnPetSofaActionPlay(bool move)
{
    // The struct doubles as the mark of a running sofa action: while it exists, a second call
    // changes nothing and answers false.
    if (m_ComeBackPetSofa)
        return false;
    m_ComeBackPetSofa = std::make_unique<tagCOMEBACKPETSOFA>();
    PetInfo* info = getPetInfo();
    const int stage = info ? info->getStageObjId() : 0;
    CSNGCatInnerObjMgr* layer0 = cafe_layers::shown(0);
    // The object is looked up just when a move is wanted and the pet has a stage object. Otherwise
    // the sofa stays null and the move below is skipped, though the action still counts as
    // started.
    CSNGCatInnerObj* sofa = move && layer0 && stage != 0 ? layer0->getInnerObj_atId(stage) : nullptr;
    const ObjData* row = sofa ? sofa->getObjData() : nullptr;
    // Two kinds of object make the pet step off: type 73 in any case, and type 2 when its charge
    // time is 0.
    if (row && info && (row->getType() == kAttractionType || (row->getType() == kSofaType && row->getChargeTime() == 0))) {
        // The pet moves before the shadow is placed, because convertToNodeSpace below works from
        // the pet's position at that moment. The tile's point, raised by 30, goes from the view's
        // space to world space and then into the pet's own.
        setPosition({getPositionX(), getPositionY() - 60});
        VAZPanZoomLayer* view = VAZPanZoomLayer::current();
        const engine::Point tile = info->getMapPos();
        if (m_Shadow && view) {
            const engine::Point at = view->getLocationFromTilePos(tile);
            m_Shadow->setPosition(convertToNodeSpace(view->convertToWorldSpace({at.x, at.y + 30})));
            m_Shadow->setVisible(true);
        }
        if (view) {
            view->ReorderZNode(this, tile, 0);
            m_Pickup = false;
            view->setZNodeTop(this, false);
        } else {
            m_Pickup = false;
        }
        if (m_stateMachine)
            m_stateMachine->changeState(PET_FS_STANDBY);
    }
    // The stage id is saved here before the record's own id is set to 0; afterwards this struct is
    // where it can still be found.
    m_ComeBackPetSofa->sofaId = stage;
    m_ComeBackPetSofa->state = 1;
    if (info)
        info->setStageObjId(0);
    return true;
}

// Moves the pet under another parent and remembers the old place for the way back. A depth of -1
// restores the saved position and depth, a tag of -1 the saved tag; other values save the current
// ones first. Moving from depth 3 with depth 10 saves 3, and a later call with -1 puts the pet
// back at 3.
void CZQPet::fnChangeParent(engine::Node* parent, int depth, int tag)
{
    if (!parent || parent == getParent())
        return;
    // The old parent may hold the last reference.
    engine::RefPtr<CZQPet> keep(this);
    removeChildByTag(kTagParentLeave, true);
    // Position, depth and tag are read before the pet leaves its parent, so the saved values are
    // those it had there.
    const engine::Point position = getPosition();
    const int oldDepth = getZOrder();
    const int oldTag = getTag();
    if (getParent())
        removeFromParentAndCleanup(true);
    if (depth == -1) {
        setPosition(m_savedParentPos);
        depth = m_savedParentDepth;
    } else {
        m_savedParentPos = position;
        m_savedParentDepth = oldDepth;
    }
    if (tag == -1) {
        tag = m_savedParentTag;
    } else {
        m_savedParentTag = oldTag;
    }
    // A negative tag, such as a saved one of a pet that had none, is not passed on; the pet is
    // then added by depth alone.
    if (tag < 0)
        parent->addChild(this, depth);
    else
        parent->addChild(this, depth, tag);
}

void CZQPet::fnGuestReadyWelcome()
{
    // The menu is closed just when it belongs to this pet, so a menu open for another pet stays.
    if (petcareApi().CSNGPetMenuWnd.getShownPet() == this)
        petcareApi().CSNGPetMenuWnd.setShow_PetMenu(false, nullptr, false);
}

// Turns a stat's level into its bonus with whole-number division. Skill 10 gives 3 and grace 12
// gives 2. Charm divides before it multiplies: level 5 gives 5 / 2 * 30 = 60, not 75. Levels of 0
// or below give 0.
int CZQPet::fnGetCalculAddDetail(ePET_SKILL stat) const
{
    const PetInfo* info = getPetInfo();
    if (!info)
        return 0;
    switch (stat) {
    case PET_SKILL_SKILL: return info->getSkill_Level() > 0 ? info->getSkill_Level() / 3 : 0;
    case PET_SKILL_GRACE: return info->getGrace_Level() > 0 ? info->getGrace_Level() / 5 : 0;
    case PET_SKILL_CHARM: return info->getCharming_Level() > 0 ? info->getCharming_Level() / 2 * 30 : 0;
    }
    return 0;
}

int CZQPet::getWearCosCount() const
{
    const PetInfo* info = getPetInfo();
    if (!info)
        return 0;
    // A slot holding 0 is empty; the others count as one costume each.
    int count = 0;
    for (int32_t slot : info->wornCostumes())
        count += slot != 0 ? 1 : 0;
    return count;
}

// Called for its effect; the object it returns is not used.
void CZQPet::ActionAttr() { (void)cafeApi().CSNGCatInnerObjMgr.getAttractionObj(this, kAttractionKind); }

void CZQPet::fnHungryEffectUIShow()
{
    petcareApi().VAZPetErrandEffectWnd.fnHungryEffectShow(true, this);
    petcareApi().VAZPetErrandEffectWnd.hide();
}
