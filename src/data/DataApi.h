#pragma once
// What other subsystems may call on data files, tables, localisation, sprites and effects. Each
// call names the class and method that answer it and the absent default: what the game does before
// this subsystem holds state.
#include "engine/core/Link.h"

struct DataApi : engine::LinkTable {
    DataApi() : LinkTable("data") {}
};

DataApi& dataApi();

// Links the calls this subsystem answers (the wiring place calls it at start-up).
void installDataApi();
