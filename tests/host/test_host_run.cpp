// The host's run against local game servers over real HTTP: the start-up's timeline, the quit
// dialog after the third dead attempt and the retry from it, the three addresses, pause and
// resume in virtual time, the Java results, and the exit status of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRun.h"
#include "HostDefaults.h"
#include "HostScript.h"
#include "server/LocalGameServer.h"
#include "support/DataFixture.h"

namespace {

constexpr const char* kGoodPage =
    "<RSLT Result=\"1\" iver=\"1.0.0\" aver=\"1.0.0\"><CONFIG IR=\"0\" AR=\"0\" aurl=\"x\"/><NOTICE TYPE=\"0\"/></RSLT>";

class HostRunTest : public ::testing::Test {
protected:
    GameRunOptions options(const std::string& script = "", int frames = 60)
    {
        GameRunOptions o;
        o.frames = frames;
        o.dataRoot = testsupport::buildDir().string();
        o.answers = HostDefaults::answers();
        HostScript s;
        EXPECT_TRUE(s.parse(script, "test")) << (s.error() ? s.error()->text() : "");
        o.commands = s.commands();
        o.print = [this](const std::string& line) { printed.push_back(line); };
        return o;
    }

    // The observer ids of the timeline, in order.
    static std::vector<std::string> ids(const GameRun& run)
    {
        std::vector<std::string> out;
        for (const auto& e : run.timeline()->entries())
            out.push_back(e.id);
        return out;
    }
    static const Timeline::Entry* entry(const GameRun& run, const std::string& id)
    {
        for (const auto& e : run.timeline()->entries())
            if (e.id == id)
                return &e;
        return nullptr;
    }
    static int count(const std::vector<std::string>& ids, const std::string& id)
    {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    bool printedLine(const std::string& part) const
    {
        for (const auto& l : printed)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> printed;
};

TEST_F(HostRunTest, TheDefaultStartReachesTheLanguagePickAndTheGameLayer)
{
    GameRunOptions o = options(HostScript::builtInDefault());
    GameRun run(o);
    const HostExit code = run.run();

    const auto seen = ids(run);
    const std::vector<std::string> inOrder = {"config-fetched", "config-parsed", "first-scene", "language-picker",
                                              "language-picked", "game-layer"};
    std::size_t at = 0;
    for (const auto& id : seen)
        if (at < inOrder.size() && id == inOrder[at])
            ++at;
    EXPECT_EQ(at, inOrder.size()) << "timeline out of order or incomplete";
    EXPECT_EQ(entry(run, "config-fetched")->text, "configuration fetched (attempt 1)");
    EXPECT_EQ(entry(run, "config-fetched")->frame, 0);
    EXPECT_NE(entry(run, "config-parsed")->text.find("the app is up to date, notice type 0"), std::string::npos);
    EXPECT_EQ(entry(run, "language-picker")->text, "language picker shown (preselected: en)");
    // The tap lands before frame 40 is stepped: the pick shows after it, one second in.
    const Timeline::Entry* picked = entry(run, "language-picked");
    EXPECT_EQ(picked->text, "language picked: en");
    EXPECT_EQ(picked->frame, 40);
    EXPECT_DOUBLE_EQ(picked->seconds, 1.0);
    EXPECT_EQ(count(seen, "quit-dialog"), 0);
    // 0 once the login window shows; until then the run stops short of it.
    EXPECT_EQ(code, run.timeline()->seen("login-window") ? HostExit::LoginWindow : HostExit::NoLoginWindow);
}

TEST_F(HostRunTest, WithoutATapThePickerStaysUpAndNoLanguageIsStored)
{
    GameRun run(options("", 60));
    const HostExit code = run.run();
    const auto seen = ids(run);
    EXPECT_EQ(count(seen, "language-picker"), 1);
    EXPECT_EQ(count(seen, "language-picked"), 0);
    EXPECT_EQ(count(seen, "game-layer"), 0);
    EXPECT_EQ(code, HostExit::NoLoginWindow);
}

// The benchmark times a start to a milestone: the run ends right after it, later commands unrun.
TEST_F(HostRunTest, ARunStopsAfterTheFrameItsMilestoneWasSeenAt)
{
    GameRunOptions o = options(HostScript::builtInDefault(), 400);
    o.stopAfter = "language-picker";
    GameRun run(o);
    EXPECT_EQ(run.run(), HostExit::NoLoginWindow);
    ASSERT_NE(entry(run, "language-picker"), nullptr);
    EXPECT_EQ(run.timeline()->entries().back().id, "language-picker");
    EXPECT_TRUE(printedLine("cafe-host: 1 frames of 0.025 s"));
    EXPECT_TRUE(printedLine("test:2: not run, the run stopped before frame 40"));
    ASSERT_TRUE(run.wallTimeTo("language-picker").has_value());
    EXPECT_GT(run.wallTimeTo("language-picker")->count(), 0.0);
    EXPECT_FALSE(run.wallTimeTo("language-picked").has_value());
}

TEST_F(HostRunTest, TheDevicesLanguageIsPreselectedAndPicked)
{
    GameRunOptions o = options(HostScript::builtInDefault());
    o.language = "zh";
    o.country = "TW";
    GameRun run(o);
    run.run();
    ASSERT_NE(entry(run, "language-picker"), nullptr);
    EXPECT_EQ(entry(run, "language-picker")->text, "language picker shown (preselected: zt)");
    ASSERT_NE(entry(run, "language-picked"), nullptr);
    EXPECT_EQ(entry(run, "language-picked")->text, "language picked: zt");
}

// A configuration address that closes every connection: three attempts, the quit dialog, no scene.
TEST_F(HostRunTest, ADeadConfigurationShowsTheQuitDialogAfterTheThirdAttempt)
{
    testserver::LocalGameServer dead;
    ASSERT_TRUE(dead.start());
    dead.setFaultForAll(testserver::Fault::closedWithoutAnswer().makeSticky());

    GameRunOptions o = options(HostScript::builtInDefault());
    o.configUrl = dead.baseUrl() + "conf/check_config.html";
    GameRun run(o);
    const HostExit code = run.run();

    EXPECT_EQ(code, HostExit::QuitDialog);
    EXPECT_EQ(dead.requestsFor(testserver::kConfigPageKey).size(), 3u);
    const auto seen = ids(run);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
              (std::vector<std::string>{"config-attempt-failed", "config-attempt-failed", "config-attempt-failed",
                                        "quit-dialog"}));
    EXPECT_EQ(run.timeline()->entries()[2].text, "configuration attempt 3 failed (no answer)");
    EXPECT_EQ(entry(run, "quit-dialog")->text,
              "quit dialog shown: \"Network Connection\" / \"Network connection failure. Quit because the "
              "communication is not smooth.\"");
    EXPECT_EQ(count(seen, "first-scene"), 0);
    EXPECT_EQ(count(seen, "config-fetched"), 0);
    // The script's tap still ran, on a screen with no scene.
    EXPECT_TRUE(printedLine("> tap 400 90"));
    EXPECT_TRUE(printedLine("exit 4 (no configuration: quit dialog shown)"));
}

// The dialog's retry (the Java side's nativeRestartCheckConfig) counts its attempts afresh.
TEST_F(HostRunTest, TheRetryFromTheQuitDialogStartsTheFirstScene)
{
    testserver::LocalGameServer config;
    ASSERT_TRUE(config.start());
    for (int i = 0; i < 3; ++i)
        config.queueAnswer(testserver::kConfigPageKey, "");
    config.setConfigPage(kGoodPage);

    GameRunOptions o = options("at 5 java config-retry\n", 20);
    o.configUrl = config.baseUrl() + "conf/check_config.html";
    GameRun run(o);
    const HostExit code = run.run();

    EXPECT_EQ(config.requestsFor(testserver::kConfigPageKey).size(), 4u);
    ASSERT_NE(entry(run, "quit-dialog"), nullptr);
    ASSERT_NE(entry(run, "config-fetched"), nullptr);
    EXPECT_EQ(entry(run, "config-fetched")->text, "configuration fetched (attempt 1)");
    EXPECT_EQ(entry(run, "config-fetched")->frame, 5);
    ASSERT_NE(entry(run, "first-scene"), nullptr);
    EXPECT_NE(code, HostExit::QuitDialog);
    EXPECT_NE(code, HostExit::NoFirstScene);
}

// Each address not given is served by the embedded server; given all three, none starts.
TEST_F(HostRunTest, EachAddressCanPointElsewhere)
{
    struct Case {
        bool config, server, log;
        bool embedded;
    };
    for (const Case c : {Case{true, false, false, true}, Case{true, true, false, true}, Case{true, true, true, false}}) {
        testserver::LocalGameServer other;
        ASSERT_TRUE(other.start());
        other.setConfigPage(kGoodPage);
        GameRunOptions o = options("", 2);
        if (c.config)
            o.configUrl = other.baseUrl() + "conf/check_config.html";
        if (c.server)
            o.serverUrl = other.baseUrl() + "game/";
        if (c.log)
            o.logUrl = other.baseUrl() + "_village/logging/upload_log.php";
        printed.clear();
        GameRun run(o);
        run.run();
        SCOPED_TRACE(std::string("server given: ") + (c.server ? "yes" : "no") + ", log given: " + (c.log ? "yes" : "no"));
        EXPECT_EQ(other.requestsFor(testserver::kConfigPageKey).size(), 1u);
        EXPECT_EQ(printedLine("local game server at"), c.embedded);
        const Timeline::Entry* parsed = entry(run, "config-parsed");
        ASSERT_NE(parsed, nullptr);
        const bool baseIsOther = parsed->text.find("server base " + other.baseUrl() + "game/") != std::string::npos;
        EXPECT_EQ(baseIsOther, c.server) << parsed->text;
    }
}

TEST_F(HostRunTest, ABusyPortMeansTheServerDidNotStart)
{
    testserver::LocalGameServer holder;
    ASSERT_TRUE(holder.start());
    GameRunOptions o = options("", 1);
    o.serverPort = holder.port();
    GameRun run(o);
    EXPECT_EQ(run.run(), HostExit::ServerDidNotStart);
    EXPECT_TRUE(holder.requests().empty());
}

// Time away is virtual: the frames between pause and resume at the animation interval. More
// than 120 s away restarts the app.
TEST_F(HostRunTest, ResumeAfterMoreThanTwoMinutesInVirtualTimeRestarts)
{
    struct Case {
        int resumeFrame;  // paused at frame 40, one second in
        bool restart;
    };
    for (const Case c : {Case{40 + 120 * 40, false}, Case{40 + 121 * 40, true}}) {
        GameRun run(options("at 40 pause\nat " + std::to_string(c.resumeFrame) + " resume\n", c.resumeFrame + 2));
        run.run();
        SCOPED_TRACE("resumed at frame " + std::to_string(c.resumeFrame));
        const Timeline::Entry* restart = entry(run, "restart-asked");
        EXPECT_EQ(restart != nullptr, c.restart);
        if (restart) {
            EXPECT_EQ(restart->frame, c.resumeFrame);
        }
    }
}

TEST_F(HostRunTest, JavaResultsReachTheApplicationObject)
{
    // Before the window controller exists the Java back key asks to exit with code 0; the
    // engine's back key has nobody listening yet.
    GameRun run(options("at 3 java back-key\nat 4 back\n", 8));
    run.run();
    ASSERT_NE(entry(run, "exit-asked"), nullptr);
    EXPECT_EQ(entry(run, "exit-asked")->text, "the game asked the Java side to exit (code 0)");
    EXPECT_EQ(entry(run, "exit-asked")->frame, 3);
}

} // namespace
