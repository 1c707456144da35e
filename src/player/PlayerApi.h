#pragma once
// What other subsystems may call on player data and storage (player object and record, inventories,
// storage, trucks, titles, friends, buffs). Each call names the class and method that answer it and
// the absent default: what the game does before this subsystem holds state.
#include "engine/core/Link.h"

struct PlayerApi : engine::LinkTable {
    PlayerApi() : LinkTable("player") {}
};

PlayerApi& playerApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installPlayerApi();
