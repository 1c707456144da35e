/*
 * Drives frames and owns the scheduler, the action manager and the renderer, along with references
 * to the running scene and the one waiting. Each animated frame enters the waiting scene, ticks
 * the scheduler unless paused, draws, drains the autorelease pool and hands settings to background
 * writers. Scene changes pass through m_nextScene, so a scene is not torn down in the middle of
 * the code that asks for another. The coordinate methods share the scales that updateScale()
 * derives from frame size, design size and policy.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

Director& Director::instance()
{
    static Director* director = new Director();  // lives to the end of the process
    return *director;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(std::make_unique<ActionManager>())
{
    m_scheduler->scheduleUpdate(m_actionManager.get(), Scheduler::kSystemPriority, false);
}

Director::~Director() = default;

void Director::reset()
{
    Director& d = instance();
    d.end();
    AutoreleasePool::instance().drain();
    d.m_scheduler->unscheduleAll();
    d.m_actionManager->removeAllActions();
    // Actions advance only through this scheduler entry, so it is put back as the constructor made
    // it.
    d.m_scheduler->scheduleUpdate(d.m_actionManager.get(), Scheduler::kSystemPriority, false);
    d.m_scheduler->setTimeScale(1.0f);
    d.m_frameSize = {800, 480};
    d.m_designSize = {800, 480};
    d.m_policy = ResolutionPolicy::ExactFit;
    d.m_scaleX = d.m_scaleY = 1;
    d.m_contentScale = 1;
    d.m_displayStats = false;
    d.m_pixelFormat = TexturePixelFormat::RGBA8888;
    d.m_animationInterval = 1.0 / 60.0;
    d.m_paused = false;
    d.m_animating = true;
    d.m_totalFrames = 0;
    d.m_lastDt = 0;
    d.m_lastFrameAt = 0;
    d.m_frameClockStarted = false;
    d.m_renderer.beginFrame();
    AutoreleasePool::instance().drain();
}

void Director::setFrameSize(const Size& s)
{
    m_frameSize = s;
    updateScale();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    m_designSize = {width, height};
    m_policy = policy;
    updateScale();
}

void Director::updateScale()
{
    // An empty design size would divide by zero, so the previous scales stay in force.
    if (m_designSize.width <= 0 || m_designSize.height <= 0)
        return;
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    // An 800x480 frame with a 480x320 design has scales 1.667 and 1.5: NoBorder takes 1.667 and
    // crops vertically, ShowAll takes 1.5 and leaves bars at the sides.
    if (m_policy == ResolutionPolicy::NoBorder)
        m_scaleX = m_scaleY = std::max(m_scaleX, m_scaleY);
    else if (m_policy == ResolutionPolicy::ShowAll)
        m_scaleX = m_scaleY = std::min(m_scaleX, m_scaleY);
}

Size Director::getVisibleSize() const
{
    // With an 800x480 frame and a 480x320 design the scale is 1.667, so 480x288 design points are
    // visible; getVisibleOrigin() then gives (0, 16).
    if (m_policy == ResolutionPolicy::NoBorder)
        return {m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY};
    return m_designSize;
}

Point Director::getVisibleOrigin() const
{
    if (m_policy == ResolutionPolicy::NoBorder) {
        Size v = getVisibleSize();
        return {(m_designSize.width - v.width) / 2, (m_designSize.height - v.height) / 2};
    }
    return {};
}

// The design area, scaled, is centred on the frame.
Point Director::convertToGL(const Point& view) const
{
    // Positive where ShowAll leaves bars, negative where NoBorder crops, and zero for ExactFit,
    // whose scaled design fills the frame.
    const float offX = (m_frameSize.width - m_designSize.width * m_scaleX) / 2;
    const float offY = (m_frameSize.height - m_designSize.height * m_scaleY) / 2;
    // View y runs downwards, so it is flipped before scaling. For the 800x480 frame and 480x320
    // NoBorder design, view (0, 0) becomes (0, 304), the top of the visible area.
    return {(view.x - offX) / m_scaleX, (m_frameSize.height - view.y - offY) / m_scaleY};
}

// The inverse of convertToGL().
Point Director::convertToUI(const Point& gl) const
{
    const float offX = (m_frameSize.width - m_designSize.width * m_scaleX) / 2;
    const float offY = (m_frameSize.height - m_designSize.height * m_scaleY) / 2;
    return {gl.x * m_scaleX + offX, m_frameSize.height - (gl.y * m_scaleY + offY)};
}

Rect Director::designToFrame(const Rect& r) const
{
    const float offX = (m_frameSize.width - m_designSize.width * m_scaleX) / 2;
    const float offY = (m_frameSize.height - m_designSize.height * m_scaleY) / 2;
    // No vertical flip here, unlike convertToUI(): the result keeps its origin at the bottom left.
    return {r.origin.x * m_scaleX + offX, r.origin.y * m_scaleY + offY, r.size.width * m_scaleX, r.size.height * m_scaleY};
}

void Director::runWithScene(Scene* scene)
{
    // A null scene is ignored here, yet a scene already waiting would still be entered by the next
    // call.
    replaceScene(scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene)
{
    // Asking again for the waiting scene must not retain it twice. A different scene replaces it,
    // so the last request before the switch wins.
    if (!scene || scene == m_nextScene)
        return;
    scene->retain();
    if (m_nextScene)
        m_nextScene->release();
    m_nextScene = scene;
}

void Director::setNextScene()
{
    if (!m_nextScene)
        return;
    Scene* next = m_nextScene;
    // Cleared before any scene callback runs, so a replaceScene() made in onExit or onEnter is
    // kept for the next switch. The reference moves to m_runningScene without another retain.
    m_nextScene = nullptr;
    exitRunningScene();
    m_runningScene = next;
    m_runningScene->onEnter();
}

void Director::exitRunningScene()
{
    if (!m_runningScene)
        return;
    Scene* old = m_runningScene;
    // During onExit and cleanup getRunningScene() returns null; the local pointer holds the
    // reference until the release.
    m_runningScene = nullptr;
    old->onExit();
    old->cleanup();
    old->release();
}

void Director::end()
{
    SettingsStore::flushAllPending();
    if (m_nextScene) {
        // This scene was never entered, so it is released without onExit or cleanup.
        m_nextScene->release();
        m_nextScene = nullptr;
    }
    exitRunningScene();
}

void Director::pause() { m_paused = true; }
void Director::resume() { m_paused = false; }

void Director::startAnimation()
{
    m_animating = true;
    m_lastFrameAt = Clock::nowSeconds();
}

void Director::mainLoop()
{
    const double now = Clock::nowSeconds();
    double dt = m_animationInterval;
    if (m_frameClockStarted)
        dt = std::max(0.0, now - m_lastFrameAt);
    m_frameClockStarted = true;
    m_lastFrameAt = now;
    mainLoop(static_cast<float>(dt));
}

void Director::mainLoop(float dt)
{
    if (!m_animating) {
        AutoreleasePool::instance().drain();
        SettingsStore::flushAllPending();
        return;
    }
    m_lastDt = dt;
    // Before the tick and the visit, so both work with the new scene in the frame it enters.
    setNextScene();
    if (!m_paused)
        m_scheduler->update(dt);
    m_renderer.beginFrame();
    if (m_runningScene)
        m_runningScene->visit(m_renderer, VisitState{});
    AutoreleasePool::instance().drain();
    // The settings written during the frame go to their files once, by the stores' writers.
    SettingsStore::flushAllPendingInBackground();
    ++m_totalFrames;
}

} // namespace engine
