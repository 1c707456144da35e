#pragma once
// What other subsystems may call on the application shell and the main game layer (application
// object, first scene, game layer, loading chain, login). Each call names the class and method that
// answer it and the absent default: what the game does before this subsystem holds state.
#include "engine/core/Link.h"

struct AppApi : engine::LinkTable {
    AppApi() : LinkTable("app") {}
};

AppApi& appApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installAppApi();
