/*
 * Rests the pet by comparing the clock with two times: m_lastChange paces the switch between the
 * saved motion and a random one, and m_start ends the rest.
 */
#include "pets/FS_Sit.h"

#include "data/CWellRandom.h"
#include "data/PetData.h"
#include "engine/platform/Clock.h"
#include "pets/CZQPet.h"
#include "pets/PetWalk.h"

void FS_Sit::OnEnter(CZQPet* pet)
{
    m_start = engine::Clock::nowMillis();
    m_lastChange = *m_start;
    m_savedMotion = static_cast<uint8_t>(pet->getCurMotion());
    m_randomMotion = false;
}

void FS_Sit::OnLeave(CZQPet*)
{
    m_start.reset();
}

void FS_Sit::OnUpdate(CZQPet* pet)
{
    const int64_t now = engine::Clock::nowMillis();
    // Drawn anew on each update, so both limits below vary from tick to tick. An interval of 10
    // means 10 to 30 seconds, and a stay of 60 means 60 to 62.
    const int64_t r = CWellRandom::getInstance()->WELLRNG512a() % 21;
    const PetData* data = pet->getPetData();
    const int64_t interval = data ? data->getInterBelTime() : 0;
    const int64_t stay = data ? data->getStayTime() : 0;
    if (m_randomMotion && now - m_lastChange > pet->getAniTime()) {
        pet->ChangeMotion(m_savedMotion);
        m_randomMotion = false;
        m_lastChange = now;
    } else if (!m_randomMotion && now - m_lastChange > (r + interval) * 1000) {
        pet->ChangeMotion(static_cast<unsigned short>(pet->RandomMotion()));
        m_randomMotion = true;
        m_lastChange = now;
    }
    // Without a start (made current without entering) the rest is long over.
    if (!m_start || now - *m_start > stay * 1000 + r * 100) {
        changePetState(pet, PET_FS_STANDBY);
    }
}
