#pragma once
// Shared ground for tests that drive the engine: a clean director before and after each test,
// a running scene, fixed-step frames and a capture of the platform log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace testsupport {

// The game's frame interval.
constexpr float kFrameDt = 0.025f;

class EngineTest : public ::testing::Test {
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
