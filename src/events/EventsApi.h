#pragma once
// What other subsystems may call on cafe delivery events and monthly events. Each call names the
// class and method that answer it and the absent default: what the game does before this subsystem
// holds state.
#include "engine/core/Link.h"

struct EventsApi : engine::LinkTable {
    EventsApi() : LinkTable("events") {}
};

EventsApi& eventsApi();
