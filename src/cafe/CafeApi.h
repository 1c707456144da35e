#pragma once
// What other subsystems may call on the cafe's interior objects and their per-layer managers. Each
// call names the class and method that answer it and the absent default: what the game does before
// this subsystem holds state.
#include "engine/core/Link.h"

struct CafeApi : engine::LinkTable {
    CafeApi() : LinkTable("cafe") {}
};

CafeApi& cafeApi();
