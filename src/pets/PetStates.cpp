/*
 * Gives the machine one newly allocated object per state id. The bool of each call marks the state
 * to start in; Standby takes the negation of uiPet and Stop takes uiPet itself, so exactly one
 * state starts as current.
 */
#include "pets/PetStates.h"

#include "pets/CZQPet.h"
#include "pets/FS_ChangeMotion.h"
#include "pets/FS_InGuestMove.h"
#include "pets/FS_Match.h"
#include "pets/FS_Move.h"
#include "pets/FS_Sit.h"
#include "pets/FS_Standby.h"
#include "pets/FS_Stop.h"
#include "pets/FS_WalkingMove.h"

void registerPetStates(fsm::StateMachine<CZQPet>& machine, bool uiPet)
{
    machine.addState(new FS_Standby(), PET_FS_STANDBY, !uiPet);
    machine.addState(new FS_Stop(), PET_FS_STOP, uiPet);
    machine.addState(new FS_Move(), PET_FS_MOVE, false);
    machine.addState(new FS_ChangeMotion(), PET_FS_CHANGEMOTION, false);
    machine.addState(new FS_Sit(), PET_FS_SIT, false);
    machine.addState(new FS_Match(), PET_FS_MATCH, false);
    machine.addState(new FS_InGuestMove(), PET_FS_INGUESTMOVE, false);
    machine.addState(new FS_WalkingMove(), PET_FS_WALKINGMOVE, false);
}
