/*
 * Starts one random idle motion on entry; its empty update never leaves the state by itself.
 */
#include "pets/FS_Stop.h"

#include "engine/platform/Clock.h"
#include "pets/CZQPet.h"

void FS_Stop::OnEnter(CZQPet* pet)
{
    m_start = engine::Clock::nowMillis();
    pet->ChangeMotion(static_cast<unsigned short>(pet->RandomMotion()));
}

void FS_Stop::OnLeave(CZQPet*)
{
    m_start.reset();
}

void FS_Stop::OnUpdate(CZQPet*) {}
