/*
 * Puts the engine's shared objects back to a fresh state around each test, steps frames by hand
 * and waits for other threads with a time limit. framesUntil runs a frame between checks, so the
 * game can handle what arrives, while waitUntil leaves the engine still. LogCapture takes over the
 * log sink for its lifetime and then hands the earlier one back.
 */
#include "support/EngineFixture.h"

#include <thread>

#include "engine/core/Ref.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace testsupport {

void resetEngine()
{
    engine::Director::reset();
    engine::TouchDispatcher::instance().reset();
    engine::KeypadDispatcher::instance().reset();
}

void EngineTest::SetUp()
{
    resetEngine();
}

void EngineTest::TearDown()
{
    resetEngine();
}

engine::Scene* EngineTest::runScene()
{
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    return scene;
}

void EngineTest::frames(int n, float dt)
{
    for (int i = 0; i < n; ++i)
        engine::Director::instance().mainLoop(dt);
}

// Short enough not to slow a test down, long enough not to spin a core while another thread works.
static constexpr std::chrono::milliseconds kPoll{2};

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

bool EngineTest::framesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        engine::Director::instance().mainLoop(kFrameDt);
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

LogCapture::LogCapture()
{
    // The sink holds this object's address, and lines are not passed on to the earlier sink.
    m_previous = engine::setLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
}

LogCapture::~LogCapture()
{
    // Nested captures must end in reverse order, or an ended one would be installed again.
    engine::setLogSink(std::move(m_previous));
}

bool LogCapture::contains(const std::string& fragment) const
{
    for (const auto& l : m_lines)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace testsupport
