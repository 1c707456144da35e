#pragma once
// What a test that talks to the local game server needs around it: the server on a fixed clock,
// the configuration pointed at it, and a recording Java side that reports a connection. Header
// only, for the test binaries that link the game core and the local server.
#include <cstdlib>
#include <memory>

#include "net/CZQConfig.h"
#include "net/JavaCalls.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/RecordingJavaSide.h"
#include "server/LocalGameServer.h"

namespace testsupport {

inline constexpr unsigned kServedClock = 1700000000;

// Starts the server and points the configuration at it; false when the server does not start.
inline bool serveGame(testserver::LocalGameServer& server, unsigned clock = kServedClock)
{
    if (!server.start())
        return false;
    server.setClock(clock);
    setenv("CAFE_SERVER_BASE", server.baseUrl().c_str(), 1);
    CZQConfig::instance().resetToInitial();
    CZQConfig::instance().DownLoadConfig();
    return true;
}

// Stops the server and puts the configuration back as it was before serveGame.
inline void stopServing(testserver::LocalGameServer& server)
{
    server.stop();
    unsetenv("CAFE_SERVER_BASE");
    CZQConfig::instance().resetToInitial();
}

// Installs a recording Java side that reports a connection; the one it replaces goes to `previous`.
inline engine::RecordingJavaSide* installConnectedJavaSide(std::unique_ptr<engine::JavaSide>& previous)
{
    auto side = std::make_unique<engine::RecordingJavaSide>();
    engine::RecordingJavaSide* java = side.get();
    java->setResult(kEngineHelperClass, "getConnectivityStatus", 1);
    previous = engine::setJavaSide(std::move(side));
    return java;
}

} // namespace testsupport
