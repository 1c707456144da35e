#pragma once
// What other subsystems may call on the window framework (base window, controls, window controller,
// message boxes). Each call names the class and method that answer it and the absent default: what
// the game does before this subsystem holds state.
#include "engine/core/Link.h"

struct UiApi : engine::LinkTable {
    UiApi() : LinkTable("ui") {}
};

UiApi& uiApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installUiApi();
