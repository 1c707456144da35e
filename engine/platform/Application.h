#pragma once
// The application object the platform glue drives: one per process, started once by run(),
// then told when the app leaves the screen and when it returns.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The instance alive now; null before one is made and after it is gone.
    static Application* sharedApplication();

    // The start callback; false means the app could not start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application (the start callback); its result.
    bool run() { return applicationDidFinishLaunching(); }
};

} // namespace engine
