/*
 * Holds a pet in one requested motion until the rule for the requested mode ends it. OnMsg stores
 * motion and mode and has to run before OnEnter, which stamps a millisecond clock and a server
 * clock. OnUpdate then compares elapsed time with the limit of the current mode and hands over to
 * another pet state, while the loop mode swaps motions by the server clock instead. OnLeave clears
 * both clocks but keeps motion and mode, so entering again without a new message repeats the last
 * request.
 */
#include "pets/FS_ChangeMotion.h"

#include <cmath>
#include <cstdint>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeLayers.h"
#include "net/ServerTime.h"
#include "data/PetData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "guests/GuestsApi.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/PetWalk.h"
#include "player/CSNGObjectInfo.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

constexpr int64_t kGreetMillis = 8000;
constexpr int64_t kWalkAfterMillis = 4000;
constexpr int64_t kAlbumMillis = 5000;

// True for a pet off the stage (stage object id below 1) with either toy flag set; a pet without
// info counts as not on a toy.
bool onPetToy(const CZQPet* pet)
{
    const PetInfo* info = pet->getPetInfo();
    return info && info->getStageObjId() < 1 && (pet->getPetToyFreePlay() || pet->getPettoyUsing());
}

unsigned short standingMotion(const CZQPet* pet)
{
    return petKind(pet) < 1 ? 3 : 1;
}

}  // namespace

void FS_ChangeMotion::OnMsg(CZQPet*, fsm::stFSMEventMsg msg)
{
    m_motion = msg.code;
    // Only the low byte selects the mode, so a parameter of 258 (0x102) gives mode 2.
    m_mode = static_cast<uint8_t>(msg.param & 0xff);
}

void FS_ChangeMotion::OnEnter(CZQPet* pet)
{
    m_start = engine::Clock::nowMillis();
    m_serverStart = server_time::serverNow();
    m_albumStopped = false;
    pet->ChangeDirection(pet->getDirection());
    // A pet already in the requested motion is not sent it a second time.
    if (pet->getCurMotion() != m_motion)
        pet->ChangeMotion(m_motion);
}

void FS_ChangeMotion::OnLeave(CZQPet* pet)
{
    m_start.reset();
    m_serverStart.reset();
    // A pet on a toy is put back on its own map tile: lifted 50 units times its level scale (60 at
    // scale 1.2), with shadow and effects shown again. Without a view its position stays as it is.
    if (onPetToy(pet)) {
        PetInfo* info = pet->getPetInfo();
        worldApi().VAZPanZoomLayer.CheckCollisionAttObj(pet, 2);
        if (VAZPanZoomLayer* view = petView(pet)) {
            engine::Point at = view->getLocationFromTilePos(info->getMapPos());
            at.y -= 50.0f * pet->getLevelScale();
            pet->setPosition(at);
        }
        info->setMapPos(info->getMapPos());
        pet->ChangeDirection(pet->getDirection() == 0 ? 1 : 2);
        if (CZQBaseSprite* shadow = pet->getShadow())
            shadow->setVisible(true);
        reorderPet(pet, info->getMapPos());
        pet->EffectVisible(true);
        engine::logf("CZQPet: pet %d leaves its toy at (%d, %d)", info->getIndex(),
                     static_cast<int>(info->getMapPos().x), static_cast<int>(info->getMapPos().y));
    }
    pet->ChangeMotion(standingMotion(pet));
}

void FS_ChangeMotion::endPlayOnce(CZQPet* pet)
{
    if (!onPetToy(pet)) {
        changePetState(pet, PET_FS_STANDBY);
        return;
    }
    PetInfo* info = pet->getPetInfo();
    // The toy index is still needed after this call to find the toy, so it is set to 0 only once
    // the toy has been released.
    changePetState(pet, PET_FS_STANDBY);
    if (CSNGCatInnerObjMgr* layer = cafe_layers::shown(0)) {
        if (CSNGCatInnerObj* toy = layer->getInnerObj_atId(info->getPetToy_Index())) {
            toy->setTouchSelect(true);
            toy->StopAnimation();
            if (CSNGObjectInfo* record = toy->getObjInfo())
                record->setCropObjId(-1);
        }
    }
    info->setPetToy_Index(0);
    pet->fnComeBackPetSofaPlay();
    if (pet->getLevelUpCheck()) {
        if (CZQBaseSprite* up = pet->getEffUpStatus(); up && !up->isVisible())
            up->setVisible(true);
    }
    pet->setLevelUpCheck(false);
}

// Lets go of the table, places the special order if one is due, then sends the pet back to its
// sofa or on to Move.
void FS_ChangeMotion::endGreeting(CZQPet* pet)
{
    if (auto* table = dynamic_cast<CSNGCatInnerTableObj*>(pet->getMatchTable())) {
        table->setMatching(false);
        pet->setMatchTable(nullptr);
        pet->setSellLock(false);
    }
    if (pet->getSpecial()) {
        pet->setSpecial(false);
        // The order takes the guest index, so this must run before the index is set to 0 below.
        guestsApi().CZQGuestMgr.createSpeacialOrder(pet->getCuteNpcIndex(), pet);
    }
    if (tagCOMEBACKPETSOFA* sofa = pet->getComeBackPetSofa(); sofa && sofa->state == 1) {
        // A sofa return waiting in state 1 moves to 2 and replaces the change to Move.
        sofa->state = 2;
        pet->setCuteNpcIndex(0);
        pet->fnComeBackPetSofaPlay();
        return;
    }
    pet->setCuteNpcIndex(0);
    changePetState(pet, PET_FS_MOVE);
}

void FS_ChangeMotion::loopStep(CZQPet* pet)
{
    const uint16_t motion = pet->getCurMotion();
    const bool standing = motion == 1 || motion == 3;
    const double factor = standing ? 1.0 : 2.0;
    const uint32_t now = server_time::serverNow();
    if (!m_serverStart)
        m_serverStart = now;
    // Rounded up to whole seconds, and the wait must be exceeded: a 1500 ms animation gives 2 s
    // when standing and 3 s otherwise.
    const auto wait = static_cast<int64_t>(std::ceil(pet->getAniTime() / 1000.0 * factor));
    if (server_time::elapsed(now, *m_serverStart) <= wait)
        return;
    m_serverStart = now;
    if (standing) {
        pet->ChangeMotion(13);
        const PetData* data = pet->getPetData();
        const int sub = data ? data->getSubSpecies() : 0;
        // Subspecies 6 and 11 end up in motion 8 instead of 13; neither is a standing motion, so
        // the next swap returns to 1 or 3.
        if (sub == 6 || sub == 11)
            pet->ChangeMotion(8);
    } else {
        pet->ChangeMotion(petKind(pet) > 0 ? 1 : 3);
    }
}

void FS_ChangeMotion::OnUpdate(CZQPet* pet)
{
    if (m_mode == kLoop) {
        loopStep(pet);
        return;
    }
    // Without a start (made current without entering) the motion is long over.
    const int64_t elapsed = m_start ? engine::Clock::nowMillis() - *m_start : INT64_MAX / 2;
    const int64_t length = pet->getAniTime();
    switch (m_mode) {
    case kPlayOnce:
        // On a toy the remaining play time decides. Otherwise a 1200 ms motion ends after 3600 ms,
        // or after 12000 ms for kind -1.
        if (onPetToy(pet) ? pet->getPetToyPlayTime_During() <= 0 : elapsed > (petKind(pet) == -1 ? 10 : 3) * length)
            endPlayOnce(pet);
        break;
    case kGreet:
    case kGreetCute:
        if (elapsed > kGreetMillis)
            endGreeting(pet);
        break;
    case kStopAfterOne:
        if (elapsed > length) {
            changePetState(pet, PET_FS_STOP);
            pet->ChangeMotion(1);
        }
        break;
    case kStopToStage:
        if (elapsed > 2 * length) {
            changePetState(pet, PET_FS_STOP);
            // Set after the state change because OnLeave gives the pet a standing motion, which
            // would replace this one if it came later.
            pet->ChangeMotion(35);
        }
        break;
    case kWalkAfter:
        if (elapsed > kWalkAfterMillis)
            changePetState(pet, PET_FS_MOVE);
        break;
    case kAlbum:
        if (elapsed > kAlbumMillis && !m_albumStopped) {
            // Once: the album drops its pet.
            m_albumStopped = true;
            petcareApi().VAZNew_PetCollectionWnd.fnPetAnimationStop();
        }
        break;
    default:
        break;
    }
}
