#pragma once
// The exit status of cafe-host: how far the start-up got. Scripts and CTest read it.
#include "Timeline.h"

enum class HostExit : int {
    Playing = 0,            // the loading chain ended: the cafe is playable
    HostFailure = 1,        // the host itself could not run (no writable folder)
    BadUsage = 2,           // a bad option or script line; nothing ran
    ServerDidNotStart = 3,  // the embedded game server could not listen
    QuitDialog = 4,         // no configuration after the last attempt: the quit dialog, no scene
    NoFirstScene = 5,       // stopped before the first scene ran
    NoLoginWindow = 6,      // the first scene ran; stopped before the login window showed
    AtLoginWindow = 7,      // the login window showed; no login began
    InLogin = 8,            // a login began and did not hand over to the loading chain
    InLoading = 9,          // handed over; the loading chain stopped short of playing
};

// The status a run ends with, from the furthest stage it reached.
inline HostExit exitFor(Stage furthest, bool quitDialogShown)
{
    switch (furthest) {
    case Stage::Playing: return HostExit::Playing;
    case Stage::Loading: return HostExit::InLoading;
    case Stage::LoginDone:
    case Stage::LoginStarted: return HostExit::InLogin;
    case Stage::LoginWindow: return HostExit::AtLoginWindow;
    case Stage::FirstScene: return HostExit::NoLoginWindow;
    case Stage::ConfigFetched:
    case Stage::None: break;
    }
    return quitDialogShown ? HostExit::QuitDialog : HostExit::NoFirstScene;
}

inline const char* exitName(HostExit code)
{
    switch (code) {
    case HostExit::Playing: return "playing";
    case HostExit::HostFailure: return "the host could not run";
    case HostExit::BadUsage: return "bad usage";
    case HostExit::ServerDidNotStart: return "the game server did not start";
    case HostExit::QuitDialog: return "no configuration: quit dialog shown";
    case HostExit::NoFirstScene: return "stopped before the first scene";
    case HostExit::NoLoginWindow: return "stopped before the login window";
    case HostExit::AtLoginWindow: return "stopped at the login window";
    case HostExit::InLogin: return "stopped in the login";
    case HostExit::InLoading: return "stopped in the loading chain";
    }
    return "?";
}
