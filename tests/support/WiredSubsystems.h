#pragma once
// Wires every built subsystem for one test, as the application object does at start-up, and
// restores the absent defaults when the test ends.
#include "app/SubsystemWiring.h"

namespace testsupport {

class WiredSubsystems {
public:
    WiredSubsystems() { wireSubsystems(); }
    ~WiredSubsystems() { unwireSubsystems(); }
    WiredSubsystems(const WiredSubsystems&) = delete;
    WiredSubsystems& operator=(const WiredSubsystems&) = delete;
};

} // namespace testsupport
