#pragma once
// What other subsystems may call on the server link and the platform services (configuration,
// server clock, Java calls, analytics log). Each call names the class and method that answer it and
// the absent default: what the game does before this subsystem holds state.
#include "engine/core/Link.h"

struct NetApi : engine::LinkTable {
    NetApi() : LinkTable("net") {}
};

NetApi& netApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installNetApi();
