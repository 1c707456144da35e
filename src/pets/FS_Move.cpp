/*
 * Wanders by chaining short random paths. OnEnter picks the first target and sets the deadline;
 * OnUpdate advances the path and, between steps, either sits down, draws the next path or walks
 * on. The target, path, index and stop flag are kept in members that the path helpers share.
 */
#include "pets/FS_Move.h"

#include "data/CWellRandom.h"
#include "data/PetData.h"
#include "engine/platform/Clock.h"
#include "pets/CZQPet.h"

namespace {

constexpr int kAttempts = 52;  // so at most 51 targets are drawn

}  // namespace

FS_Move::FS_Move() : PetWalk(Tuning{PET_FS_MOVE, 1.0f, 0.5f, 1.0f, false, 11, 10}) {}

bool FS_Move::pickTarget(CZQPet* pet)
{
    const stPOINT tile = petTile(pet);
    reorderPet(pet, pet->getPetInfo() ? pet->getPetInfo()->getMapPos() : engine::Point());
    for (int attempts = kAttempts;;) {
        if (tile.x > CZQPathFinder::kGrid - 1 || tile.y > CZQPathFinder::kGrid - 1) {
            changePetState(pet, PET_FS_STANDBY);
            return false;
        }
        // A zero target means none is chosen, so a target left from before is tried first. Each
        // axis is drawn from -10 to +10 around the pet: from x 30, the range is 20 to 40.
        if (m_target == stPOINT{}) {
            CWellRandom* random = CWellRandom::getInstance();
            m_target.x = static_cast<uint8_t>(tile.x - 10 + random->WELLRNG512a() % 21);
            m_target.y = static_cast<uint8_t>(tile.y - 10 + random->WELLRNG512a() % 21);
        }
        if (m_target.x < 2)
            m_target.x = 2;
        if (m_target.y < 2)
            m_target.y = 2;
        if (--attempts == 0) {
            changePetState(pet, PET_FS_SIT);
            return false;
        }
        if (wayCheck(pet, tile, m_target) && pathStart(pet, tile, m_target))
            return true;
        // Clearing the target makes the next pass draw a new one instead of trying the refused
        // tile again.
        m_target = {};
    }
}

void FS_Move::OnEnter(CZQPet* pet)
{
    m_pet = pet;
    if (onStage(pet) || tutorialRunning())
        return;
    walkMotion(pet);
    if (!pet->getTickForAniZOrder())
        return;
    // On false the state has already been changed, so no deadline may be set for this walk.
    if (!pickTarget(pet))
        return;
    const PetData* data = pet->getPetData();
    m_deadline = engine::Clock::nowMillis() + static_cast<int64_t>(data ? data->getMoveTime() : 0) * 1000;
}

void FS_Move::OnUpdate(CZQPet* pet)
{
    m_pet = pet;
    if (onStage(pet) || tutorialRunning() || m_path.empty())
        return;
    if (!advanceStep(pet))
        return;
    // Looked at only once advanceStep returns true, so the time running out does not cut a step
    // short.
    if (m_deadline && engine::Clock::nowMillis() > *m_deadline) {
        changePetState(pet, PET_FS_SIT);
        return;
    }
    if (m_index >= static_cast<int32_t>(m_path.size())) {
        clearPath();
        // A stop asked for hands over at the path's end; otherwise the next path starts its
        // own first step.
        if (m_stop || !pickTarget(pet))
            continueWalk(pet);
        return;
    }
    continueWalk(pet);
}

void FS_Move::OnLeave(CZQPet* pet)
{
    if (!leaveWalk(pet))
        return;
    // Walking motions become their resting counterparts; 11 and 10 are the two given to PetWalk in
    // the constructor.
    switch (pet->getCurMotion()) {
    case 11: pet->ChangeMotion(1); break;
    case 10: pet->ChangeMotion(0); break;
    case 5: pet->ChangeMotion(3); break;
    case 4: pet->ChangeMotion(2); break;
    default: break;
    }
}
