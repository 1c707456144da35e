#pragma once
// Server-link tests: a local game server on 127.0.0.1, the configuration pointed at it, a
// recording Java side that reports a network, and the outside links recorded.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/RecordingJavaSide.h"
#include "server/LocalGameServer.h"
#include "support/EngineFixture.h"

class NetTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::size_t javaCalls(const char* method) const;

    testserver::LocalGameServer server;
    engine::RecordingJavaSide* java = nullptr;

    // What the central check asked of the outside subsystems.
    std::vector<std::pair<int, int>> messageBoxes;
    std::vector<std::string> networkErrors;
    int progressOnCalls = 0;
    int connectFailCalls = 0;
    bool gameLayer = false;

private:
    std::unique_ptr<engine::JavaSide> m_previousJava;
};
