#pragma once
// What other subsystems may call on pet care, the pet hotel and the secret garden. Each call names
// the class and method that answer it and the absent default: what the game does before this
// subsystem holds state.
#include "engine/core/Link.h"

struct PetcareApi : engine::LinkTable {
    PetcareApi() : LinkTable("petcare") {}
};

PetcareApi& petcareApi();
