#pragma once
// What other subsystems may call on the pets (state machine, pet actor, creator, manager,
// collection book). Each call names the class and method that answer it and the absent default:
// what the game does before this subsystem holds state.
#include "engine/core/Link.h"

struct PetsApi : engine::LinkTable {
    PetsApi() : LinkTable("pets") {}
};

PetsApi& petsApi();
