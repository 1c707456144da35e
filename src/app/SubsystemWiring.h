#pragma once
// The one wiring place: links every built subsystem's answers into the subsystem tables that
// other subsystems call, and restores the absent defaults. The application object and the host
// wire at start-up; test fixtures wire or unwire instead of resetting tables by hand.
#include <vector>

#include "engine/core/Link.h"

// Links every built subsystem's implementation. Wiring twice gives the same links.
void wireSubsystems();
// Drops every implementation: each call answers its absent default again.
void unwireSubsystems();
// Every subsystem's table, in layer order.
std::vector<engine::LinkTable*> subsystemTables();
