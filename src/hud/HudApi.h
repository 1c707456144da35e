#pragma once
// What other subsystems may call on the HUD and the cafe management windows (so far the settings
// window and its popups). Each call names the class and method that answer it and the absent
// default: what the game does before this subsystem holds state.
#include "engine/core/Link.h"

struct HudApi : engine::LinkTable {
    HudApi() : LinkTable("hud") {}
};

HudApi& hudApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installHudApi();
