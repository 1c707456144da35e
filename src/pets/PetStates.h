#pragma once
// The eight states of a pet's state machine. The pet's constructor registers them through
// registerPetStates; the classes themselves are in the FS_*.h headers of this folder.
#include "pets/StateMachine.h"

class CZQPet;

// Registers FS_Standby (0), FS_Stop (5), FS_Move (1), FS_ChangeMotion (2), FS_Sit (3), FS_Match
// (4), FS_InGuestMove (6) and FS_WalkingMove (7), in that order; Stop is made current for a
// window pet, Standby for a map pet, without OnEnter.
void registerPetStates(fsm::StateMachine<CZQPet>& machine, bool uiPet);
