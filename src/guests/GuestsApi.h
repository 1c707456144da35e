#pragma once
// What other subsystems may call on guests, the manager's avatar and the NPCs. Each call names the
// class and method that answer it and the absent default: what the game does before this subsystem
// holds state.
#include "engine/core/Link.h"

struct GuestsApi : engine::LinkTable {
    GuestsApi() : LinkTable("guests") {}
};

GuestsApi& guestsApi();
