#include "pets/FS_Standby.h"

#include <cstdlib>

#include "engine/platform/Clock.h"
#include "pets/CZQPet.h"
#include "pets/PetWalk.h"

void FS_Standby::OnEnter(CZQPet* pet)
{
    const long draw = ::lrand48();
    m_start = engine::Clock::nowMillis();
    m_leaveAtOnce = (draw & 1) != 0;
    if (!m_leaveAtOnce)
        pet->ChangeMotion(static_cast<unsigned short>(pet->RandomMotion()));
}

void FS_Standby::OnLeave(CZQPet* pet)
{
    m_start.reset();
    if (isIdleMotion(pet->getCurMotion()))
        pet->ChangeMotion(1);
}

void FS_Standby::OnUpdate(CZQPet* pet)
{
    // Without a start (the initial state never entered) the stand is long over.
    const bool played =
        !m_start || engine::Clock::nowMillis() - *m_start > 4 * static_cast<int64_t>(pet->getAniTime());
    if (!played && !m_leaveAtOnce)
        return;
    m_start.reset();
    m_leaveAtOnce = false;
    // One change: the walk must not be left and entered again in the same tick.
    changePetState(pet, PET_FS_MOVE);
}
