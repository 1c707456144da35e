#pragma once
// What other subsystems may call on the world view and the map layers (pan and zoom, tile maths,
// depth lists, map layers, path finder). Each call names the class and method that answer it and
// the absent default: what the game does before this subsystem holds state.
#include "engine/core/Link.h"

struct WorldApi : engine::LinkTable {
    WorldApi() : LinkTable("world") {}
};

WorldApi& worldApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installWorldApi();
