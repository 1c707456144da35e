#pragma once
// The native side of the Java entry points, callable without a JVM: the engine glue's hooks
// (render surface, frames, touches, pause, resume) and the process-wide values the entry points keep.
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

class GameApplication;

// The one application object; null until the render surface first exists.
GameApplication* sharedGameApplication();

// The render surface exists with this size: the first call creates the application, routes the
// HTTP client's error log to it and runs it; a later one (the GL context was lost) reloads the
// GL state.
void onRenderSurfaceCreated(int width, int height);
void onEnginePause();
void onEngineResume();
// The render thread's frame: one director frame stepped by the engine clock.
void onRenderFrame();
// The view's touch reports: ids and points in view pixels (top left origin), pairwise.
enum class TouchPhase { Began, Moved, Ended, Cancelled };
void onTouches(TouchPhase phase, const std::vector<int>& ids, const std::vector<engine::Point>& viewPoints);

// The search paths the asset-path setter has built; only ever appended to.
const std::vector<std::string>& externalSearchPaths();
// Appends the path (when given) and "assets/", then makes the whole list the search paths.
void appendExternalAssetPath(const char* path);

// The video player's state; 0, and nothing in the game changes it.
int playState();

// Drops the application object and the kept values (tests, as a fresh process).
void resetEntryPointState();
