#pragma once
// The frame driver: design resolution, the running scene, and one frame step.
//
// One frame (`mainLoop(dt)`): switch to a scene asked for since the last frame, tick the
// scheduler (actions first, then updates by priority, then timed selectors) unless paused,
// visit the running scene into the renderer's command list, drain the autorelease pool.
// A device's render loop calls `mainLoop()`, which measures the step on the engine clock.
#include <cstdint>
#include <memory>

#include "engine/core/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Scene;

enum class ResolutionPolicy {
    ExactFit,  // stretch to the frame
    NoBorder,  // fill the frame, keep the aspect, crop the overflow
    ShowAll,   // fit inside the frame, keep the aspect
};

enum class TexturePixelFormat { RGBA8888, RGB565, RGBA4444, RGB5A1, A8 };

class Director {
public:
    static Director& instance();
    // Drops the scene, the schedules and the actions, and sets every value back to its default.
    static void reset();

    // Frame (device pixels) and design sizes; the visible part of the design follows the policy.
    void setFrameSize(const Size& s);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    Size getWinSize() const { return m_designSize; }
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    void setContentScaleFactor(float f) { m_contentScale = f; }
    float getContentScaleFactor() const { return m_contentScale; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }
    void setDefaultTexturePixelFormat(TexturePixelFormat f) { m_pixelFormat = f; }
    TexturePixelFormat getDefaultTexturePixelFormat() const { return m_pixelFormat; }
    // Scissor rectangles in design space become frame pixels this way.
    Rect designToFrame(const Rect& r) const;

    // View coordinates: frame pixels from the top left. GL coordinates: design points from the
    // bottom left.
    Point convertToGL(const Point& view) const;
    Point convertToUI(const Point& gl) const;

    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }

    void runWithScene(Scene* scene);
    // The new scene takes over at the start of the next frame.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    // Ends the running scene and drops it (at exit).
    void end();

    // Pause stops the schedules and actions; frames still draw.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    // Stopped, the frame driver calls nothing; the host asks `isAnimating` before each frame.
    void stopAnimation() { m_animating = false; }
    // Time stopped counts as no time: the next clock-timed frame measures from here.
    void startAnimation();
    bool isAnimating() const { return m_animating; }

    void mainLoop(float dt);
    // One frame whose step is the engine clock's time since the previous clock-timed frame: the
    // animation interval for the first, 0 when the clock went back.
    void mainLoop();
    uint64_t getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_lastDt; }

    Scheduler& getScheduler() { return *m_scheduler; }
    ActionManager& getActionManager() { return *m_actionManager; }
    Renderer& getRenderer() { return m_renderer; }

private:
    Director();
    ~Director();
    void updateScale();
    void setNextScene();
    void exitRunningScene();

    Size m_frameSize{800, 480};
    Size m_designSize{800, 480};
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    float m_scaleX = 1, m_scaleY = 1;
    float m_contentScale = 1;
    bool m_displayStats = false;
    TexturePixelFormat m_pixelFormat = TexturePixelFormat::RGBA8888;
    double m_animationInterval = 1.0 / 60.0;
    double m_lastFrameAt = 0;  // engine clock of the previous clock-timed frame
    bool m_frameClockStarted = false;
    Scene* m_runningScene = nullptr;  // retained
    Scene* m_nextScene = nullptr;     // retained
    bool m_paused = false;
    bool m_animating = true;
    uint64_t m_totalFrames = 0;
    float m_lastDt = 0;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    Renderer m_renderer;
};

} // namespace engine
