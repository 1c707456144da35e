#pragma once
// Shared ground for tests that drive the engine: a clean director before and after each test,
// a running scene, fixed-step frames and a capture of the platform log.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace testsupport {

// A fresh director and fresh dispatchers: they live beside the director, and a test must not
// see another test's delegates.
void resetEngine();

// The game's frame interval.
constexpr float kFrameDt = 0.025f;
// How long a test waits for another thread (the local server, the network thread, a request
// worker) before it gives up: generous, a loaded machine with sanitizers is slow.
constexpr std::chrono::milliseconds kWaitLimit = std::chrono::seconds(5);

// Polls `done` in real time, without stepping frames, until it holds or `limit` runs out; false
// when it ran out. For queues other threads fill: a frame would already empty them.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit);

class EngineTest : public ::testing::Test {
public:
    // Steps frames of kFrameDt, with a short real-time wait between them so the answers of other
    // threads can arrive, until `done` or `limit` runs out; false when it ran out. Static and
    // public so the fixtures built on other grounds forward to it.
    static bool framesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit);

protected:
    void SetUp() override;
    void TearDown() override;

    // A new empty scene, running from now on.
    engine::Scene* runScene();
    // Steps the director n frames of dt each.
    void frames(int n, float dt = kFrameDt);
};

// Collects every platform log line while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& fragment) const;

private:
    std::vector<std::string> m_lines;
    engine::LogSink m_previous;
};

} // namespace testsupport
