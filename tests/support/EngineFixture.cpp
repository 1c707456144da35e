#include "support/EngineFixture.h"

#include "engine/core/Ref.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace testsupport {

// The dispatchers live beside the director; a test must not see another test's delegates.
static void resetEngine()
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

LogCapture::LogCapture()
{
    m_previous = engine::setLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
}

LogCapture::~LogCapture()
{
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
