#pragma once
// The options of cafe-host (usage() is the --help text).
#include <string>

#include "GameRun.h"

class HostCommandLine {
public:
    // Reads argv; false on bad usage, with error() saying why.
    bool parse(int argc, char** argv);

    bool help() const { return m_help; }
    bool demo() const { return m_demo; }
    bool links() const { return m_links; }
    // The game run as the options ask for it; the data root and the answer folder still have
    // the build's defaults unless the options named others.
    const GameRunOptions& options() const { return m_options; }
    const std::string& error() const { return m_error; }

    static std::string usage();

private:
    bool fail(std::string message);

    GameRunOptions m_options;
    bool m_help = false;
    bool m_demo = false;
    bool m_links = false;
    std::string m_error;
};
