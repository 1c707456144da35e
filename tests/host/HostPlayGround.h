#pragma once
// Ground of the host runs that play the sample cafe against the local game server over real HTTP:
// the server started per test, the options of a run from a script, and the timeline lines of one
// observer.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameRun.h"
#include "HostDefaults.h"
#include "HostScript.h"
#include "server/LocalGameServer.h"
#include "social/CZQFavorInfoAdmin.h"
#include "support/DataFixture.h"

namespace hostplay {

// The presses of a first start, without the built-in script's machine rounds (whose requests
// can keep the network gate shut when a guest comes).
constexpr const char* kToPlay = "at 40 press language-ok\nat 60 press start-button\nat 80 press box-ok\n";
// On a new server day the login plays the attendance mascot: touches on it until its twinkle
// shows are ignored, the first one after is taken.
constexpr const char* kTouchMascot = "at 150 press attendance-mascot\nat 160 press attendance-mascot\n"
                                     "at 170 press attendance-mascot\nat 180 press attendance-mascot\n";

// Every printed text cut into its lines: a scene dump comes as one text of many lines.
inline std::vector<std::string> linesOf(const std::vector<std::string>& printed)
{
    std::vector<std::string> lines;
    for (const std::string& text : printed) {
        std::size_t from = 0;
        for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
            lines.push_back(text.substr(from, at - from));
        lines.push_back(text.substr(from));
    }
    return lines;
}

class HostPlayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }
    // The favour manager outlives a run; a later test of the same process would meet its bus-help
    // record.
    void TearDown() override { CZQFavorInfoAdmin::destroyShared(); }

    GameRunOptions options(const std::string& script, int frames)
    {
        GameRunOptions o;
        o.frames = frames;
        o.dataRoot = testsupport::buildDir().string();
        o.answers = HostDefaults::answers();
        o.serverUrl = server.baseUrl();
        HostScript s;
        EXPECT_TRUE(s.parse(script, "test")) << (s.error() ? s.error()->text() : "");
        o.commands = s.commands();
        o.print = [this](const std::string& line) { printed.push_back(line); };
        return o;
    }

    // The lines of one timeline observer with their frames.
    static std::vector<Timeline::Entry> observerLines(const GameRun& run, const char* observer)
    {
        std::vector<Timeline::Entry> out;
        for (const auto& e : run.timeline()->entries())
            if (e.id == observer)
                out.push_back(e);
        return out;
    }

    // The texts of one timeline observer, oldest first.
    static std::vector<std::string> observerTexts(const GameRun& run, const char* observer)
    {
        std::vector<std::string> out;
        for (const auto& e : observerLines(run, observer))
            out.push_back(e.text);
        return out;
    }

    // Whether a printed line holds the text.
    bool printedLine(const std::string& text) const
    {
        return std::any_of(printed.begin(), printed.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    std::vector<std::string> printedLines() const { return linesOf(printed); }
    // No press of the run missed its control ("not on screen" in the timeline).
    static void expectEveryPressFound(const GameRun& run)
    {
        for (const auto& e : run.timeline()->entries())
            EXPECT_EQ(e.text.find("not on screen"), std::string::npos) << e.frame << ": " << e.text;
    }
    // The text of the dumped label of an index, the first after the line naming the window.
    std::string labelOf(const std::string& window, int index) const
    {
        const std::vector<std::string> lines = linesOf(printed);
        bool inside = false;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            inside = inside || lines[i].find(window + " ") != std::string::npos;
            if (!inside || lines[i].find("CZQLabelTTFWnd ") == std::string::npos ||
                lines[i].find(" index=" + std::to_string(index)) == std::string::npos)
                continue;
            const std::size_t at = lines[i + 1].find("text=\"");
            if (at == std::string::npos)
                return {};
            const std::size_t end = lines[i + 1].find('"', at + 6);
            return lines[i + 1].substr(at + 6, end - at - 6);
        }
        return "<no label " + std::to_string(index) + ">";
    }

    testserver::LocalGameServer server{HostDefaults::answers()};
    std::vector<std::string> printed;
};

// Parses one script line named "s": a good line gives its one command, a bad one nothing, with
// its error placed on that line.
inline std::optional<HostCommand> parsedLine(const std::string& line, bool good)
{
    HostScript script;
    EXPECT_EQ(script.parse(line, "s"), good);
    if (!good) {
        EXPECT_TRUE(script.error().has_value());
        if (script.error()) {
            EXPECT_EQ(script.error()->origin, "s:1");
        }
        return std::nullopt;
    }
    const auto commands = script.commands();
    EXPECT_EQ(commands.size(), 1u);
    if (commands.size() != 1)
        return std::nullopt;
    return commands[0];
}

} // namespace hostplay
