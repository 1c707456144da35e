#pragma once
// The main job: the game's own start-up, headless, against the local game server started
// in-process with the sample answers, with a recording Java side standing in for Android.
#include <string>

struct GameRunOptions {
    int frames = 400;
    bool dump = true;
    std::string language = "en";   // what the device reports
    std::string dataRoot;          // the folder that holds Data/
    std::string answers;           // the local server's answer folder
};

// Runs the start-up for the given frames and prints what happened; the process exit code.
int runGame(const GameRunOptions& options);
