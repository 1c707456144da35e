#pragma once
// What other subsystems may call on outside objects, landmarks, upgrades, the laboratory and
// expansion. Each call names the class and method that answer it and the absent default: what the
// game does before this subsystem holds state.
#include "engine/core/Link.h"

struct OutsideApi : engine::LinkTable {
    OutsideApi() : LinkTable("outside") {}
};

OutsideApi& outsideApi();
