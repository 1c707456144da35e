// The host's run against local game servers over real HTTP: the start-up's timeline, the quit
// dialog after the third dead attempt and the retry from it, the three addresses, pause and
// resume in virtual time, the Java results, and the exit status of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "GameRun.h"
#include "HostDefaults.h"
#include "HostPlayGround.h"
#include "HostScript.h"
#include "engine/platform/SettingsStore.h"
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

// The texts of one observer's entries, in order.
std::vector<std::string> textsOf(const GameRun& run, const std::string& id)
{
    std::vector<std::string> out;
    for (const auto& e : run.timeline()->entries())
        if (e.id == id)
            out.push_back(e.text);
    return out;
}

// Whether `part` appears in `whole` in its order (other items may come between).
bool inOrder(const std::vector<std::string>& whole, const std::vector<std::string>& part)
{
    std::size_t at = 0;
    for (const auto& item : whole)
        if (at < part.size() && item == part[at])
            ++at;
    return at == part.size();
}

const std::vector<std::string> kLoginCommands = {
    "auth/login", "bill/set_push_event_gift", "cafe/get_cafe", "cafe/get_cafe_map", "pet/get_pets",
    "incafe_objs/get_incafe_objs_with_compress", "incafe_objs/get_landmark_objs", "outcafe_objs/get_outcafe_objs",
    "cafe/get_tile_wall", "system_objs/get_sys_objs_order_for_login", "friend/get_friends_for_login",
    "friend/get_followers", "friend/get_followers", "post/get_posts_for_login", "gift/get_gifts", "bill/get_cash_gifts",
    "collection/get_collections", "order/delievery_truck_order_for_login", "order/get_storage_for_login",
    "order/get_truck_order_for_login", "board/get_notice_list", "friend/get_favors",
};
const std::vector<std::string> kHandOverCommands = {
    "cafe/get_cafe_login_info", "event/get_event_login_info",
    "event/get_monthly_event_info", "friend/get_friend_login_info", "post/get_post_login_info",
    "sell_stand/get_sell_stand_login_info", "bill/get_payment_history", "cafe/get_cafe_event", "collection/get_pet_cols",
    "friend/get_favor_landmark", "npc/get_npc", "order/get_cafe_order_for_login", "order/get_bus_order_for_login",
    "pet_hotel/get_pet_hotel_info", "quest_speedy/get_quest_speedy", "mystery_store/get_mystery_store_info_for_login",
    "secret_garden/get_secret_garden_info", "system_objs/get_sys_objs_info",
};
const std::vector<std::string> kChainSteps = {"initObject", "initPetData", "initUser", "initMap", "CreateMapObject",
                                              "CreateMapPet", "CreateUI", "initUIWnd", "EndFriendmap_Part2", "initEnd"};

std::vector<std::string> withPrefix(const std::string& prefix, const std::vector<std::string>& items,
                                    const std::string& suffix = "")
{
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(prefix + i + suffix);
    return out;
}

TEST_F(HostRunTest, TheDefaultStartLogsInAsTheDeviceAccountAndReachesAPlayableCafe)
{
    GameRunOptions o = options(HostScript::builtInDefault(), 400);
    engine::SettingsStore& plain = engine::SettingsStore::instance();
    engine::SettingsStore& secret = engine::ProtectedStore::instance();
    const std::size_t plainBefore = plain.flushCount(), plainDeferredBefore = plain.deferredFlushCount();
    const std::size_t secretBefore = secret.flushCount(), secretDeferredBefore = secret.deferredFlushCount();
    GameRun run(o);
    const HostExit code = run.run();

    // Every settings write of a first start waits for the end of its frame: each file written
    // is an asked-for flush, one a frame at most, never one a write.
    EXPECT_GT(plain.deferredFlushCount(), plainDeferredBefore);
    EXPECT_EQ(plain.flushCount() - plainBefore, plain.deferredFlushCount() - plainDeferredBefore);
    EXPECT_EQ(secret.flushCount() - secretBefore, secret.deferredFlushCount() - secretDeferredBefore);

    const auto seen = ids(run);
    EXPECT_TRUE(inOrder(seen, {"config-fetched", "config-parsed", "first-scene", "language-picker", "language-picked",
                               "game-layer", "login-window", "login-started", "request", "login-done", "request",
                               "hand-over", "request", "login-reads", "loading-step", "playing"}))
        << "timeline out of order or incomplete";
    EXPECT_EQ(entry(run, "config-fetched")->text, "configuration fetched (attempt 1)");
    EXPECT_EQ(entry(run, "language-picker")->text, "language picker shown (preselected: en)");
    const Timeline::Entry* picked = entry(run, "language-picked");
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->text, "language picked: en");
    EXPECT_EQ(picked->frame, 40);
    EXPECT_DOUBLE_EQ(picked->seconds, 1.0);
    // The presses were found on screen, at the controls' centres.
    EXPECT_TRUE(printedLine("> press language-ok (tap 400 90)"));
    EXPECT_TRUE(printedLine("> press start-button (tap "));
    EXPECT_TRUE(printedLine("> press box-ok (tap "));
    EXPECT_FALSE(printedLine("not on screen"));

    // Every command of the login, then the hand-over's, each with the status and the Result of
    // the sample answers.
    const auto requests = textsOf(run, "request");
    ASSERT_GE(requests.size(), kLoginCommands.size());
    EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + static_cast<long>(kLoginCommands.size())),
              withPrefix("> ", kLoginCommands, " 200 Result=1"));
    // The sample cafe attended today: the stamp answers 2 and no attendance read follows.
    EXPECT_TRUE(inOrder(requests, {"> cafe/set_attention 200 Result=2"}));
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "> cafe/get_attention 200 Result=1"), 0);
    EXPECT_TRUE(inOrder(requests, withPrefix("> ", kHandOverCommands, " 200 Result=1")));
    EXPECT_EQ(entry(run, "login-done")->text, "login done: cafe 1001");
    EXPECT_EQ(count(seen, "login-stopped"), 0);
    EXPECT_EQ(entry(run, "login-reads")->text, "login reads done: 18 of 18 answers kept");
    // The hand-over runs on the frame after the login.
    EXPECT_EQ(entry(run, "hand-over")->frame, entry(run, "login-done")->frame + 1);

    // One step a frame, then the run-up of fifty frames and the end of loading.
    EXPECT_EQ(textsOf(run, "loading-step"), withPrefix("loading: ", kChainSteps));
    std::vector<int> frames;
    for (const auto& e : run.timeline()->entries())
        if (e.id == "loading-step")
            frames.push_back(e.frame);
    ASSERT_EQ(frames.size(), kChainSteps.size());
    EXPECT_EQ(frames.front(), entry(run, "hand-over")->frame);
    for (std::size_t i = 1; i + 1 < frames.size(); ++i)
        EXPECT_EQ(frames[i], frames[i - 1] + 1) << kChainSteps[i];
    EXPECT_EQ(frames.back(), frames[frames.size() - 2] + 51) << "the run-up";
    const Timeline::Entry* playing = entry(run, "playing");
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->text, "playing: cafe 1001 is the player's");
    EXPECT_EQ(playing->frame, frames.back() + 1);
    EXPECT_EQ(count(seen, "quit-dialog"), 0);
    EXPECT_EQ(code, HostExit::Playing);
    EXPECT_TRUE(printedLine("exit 0 (playing)"));
}

// Where a first start stops when the login or the loading chain cannot go on, and what the
// timeline shows of it. Each case changes one answer of the embedded server, one data file, or
// points the game at a server of the test's own.
struct StopCase {
    const char* name;
    std::string answerFile;  // an answer of the embedded server's folder, replaced by `answer`
    std::string answer;
    std::string missingData;  // a data file left out
    std::string faultKey;     // with a server of the test's own: this command answers HTTP 500
    HostExit exit;
    std::vector<std::pair<std::string, std::string>> shows;  // observer id, text
    std::vector<std::string> never;                          // observer ids not seen
};

class HostRunStops : public HostRunTest, public ::testing::WithParamInterface<StopCase> {
protected:
    void TearDown() override
    {
        std::error_code ec;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ec);
    }
    std::filesystem::path folder()
    {
        if (m_folder.empty()) {
            m_folder = std::filesystem::temp_directory_path() /
                       ("cafe-host-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                        std::to_string(reinterpret_cast<std::uintptr_t>(this)));
            std::filesystem::create_directories(m_folder);
        }
        return m_folder;
    }

private:
    std::filesystem::path m_folder;
};

TEST_P(HostRunStops, EndWithTheirStatusAndTheLastStageShown)
{
    const StopCase& c = GetParam();
    namespace fs = std::filesystem;
    GameRunOptions o = options(HostScript::builtInDefault(), 400);
    if (!c.answerFile.empty()) {
        const fs::path answers = folder() / "answers";
        fs::copy(HostDefaults::answers(), answers, fs::copy_options::recursive);
        std::ofstream(answers / c.answerFile, std::ios::trunc) << c.answer;
        o.answers = answers.string();
    }
    if (!c.missingData.empty()) {
        const fs::path root = folder() / "root";
        fs::create_directories(root);
        fs::copy(fs::path(o.dataRoot) / "Data", root / "Data", fs::copy_options::recursive);
        ASSERT_TRUE(fs::remove(root / "Data" / c.missingData)) << c.missingData;
        o.dataRoot = root.string();
    }
    std::optional<testserver::LocalGameServer> own;
    if (!c.faultKey.empty()) {
        own.emplace(HostDefaults::answers());
        ASSERT_TRUE(own->start());
        own->setFault(c.faultKey, testserver::Fault::httpStatus(500));
        o.serverUrl = own->baseUrl();
    }
    GameRun run(o);
    EXPECT_EQ(run.run(), c.exit);
    for (const auto& [id, text] : c.shows) {
        const auto texts = textsOf(run, id);
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << id << ": " << text;
    }
    const auto seen = ids(run);
    for (const auto& id : c.never)
        EXPECT_EQ(count(seen, id), 0) << id;
}

const std::string kRefused = "<RSLT Result=\"-200\" timestamp=\"{{timestamp}}\"> </RSLT>";
const std::string kNoCafe = "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>";

INSTANTIATE_TEST_SUITE_P(
    HostRun, HostRunStops,
    ::testing::Values(
        StopCase{"login_refused", "auth/login.xml", kRefused, "", "", HostExit::InLogin,
                 {{"request", "> auth/login 200 Result=-200"}, {"login-stopped", "login stopped: the start window is back"}},
                 {"login-done", "hand-over", "loading-step", "playing"}},
        StopCase{"no_cafe_yet", "cafe/get_cafe.xml", kNoCafe, "", "", HostExit::InLogin,
                 {{"request", "> cafe/get_cafe 200 Result=0"}, {"login-stopped", "login stopped: the start window is back"}},
                 {"login-done", "hand-over", "playing"}},
        // Another server's answers carry no Result into the timeline: only the game's status.
        StopCase{"server_elsewhere_fails", "", "", "", "cafe/get_tile_wall", HostExit::InLogin,
                 {{"request", "> cafe/get_cafe 200"}, {"request", "> cafe/get_tile_wall 500"},
                  {"login-stopped", "login stopped: the start window is back"}},
                 {"login-done", "hand-over"}},
        // A table the chain needs is missing: the chain stops at its step, which stays the last.
        StopCase{"chain_table_missing", "", "", "QuestAlram.xml", "", HostExit::InLoading,
                 {{"hand-over", "hand-over to loading"}, {"loading-step", "loading: initPetData"}},
                 {"playing"}}),
    [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

// A run is a fresh device: what a login stored (the device key the next login would send) is
// gone for the next run in the same process.
TEST_F(HostRunTest, EachRunLogsInAsAFirstStart)
{
    testserver::LocalGameServer own(HostDefaults::answers());
    ASSERT_TRUE(own.start());
    for (int i = 0; i < 2; ++i) {
        GameRunOptions o = options(HostScript::builtInDefault(), 90);
        o.serverUrl = own.baseUrl();
        GameRun run(o);
        EXPECT_EQ(run.run(), HostExit::InLoading) << "run " << i;
    }
    const auto logins = own.requestsFor("auth/login");
    ASSERT_EQ(logins.size(), 2u);
    for (const auto& login : logins) {
        ASSERT_GE(login.pFields.size(), 4u);
        EXPECT_EQ(login.pFields[0], "") << "no device key remembered";
        EXPECT_EQ(login.pFields[3], "111");
    }
}

TEST_F(HostRunTest, OnlyTheLanguagePickStopsAtTheLoginWindow)
{
    GameRun run(options("at 40 press language-ok\nat 45 press box-ok\n", 120));
    EXPECT_EQ(run.run(), HostExit::AtLoginWindow);
    ASSERT_NE(entry(run, "login-window"), nullptr);
    EXPECT_TRUE(printedLine("> press box-ok: not on screen, nothing tapped")) << "no box before the start button";
    EXPECT_EQ(count(ids(run), "login-started"), 0);
    EXPECT_EQ(count(ids(run), "request"), 0);
    EXPECT_TRUE(printedLine("exit 7 (stopped at the login window)"));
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
    // Nothing after the milestone's frame (other signals of that same frame may follow it).
    EXPECT_EQ(run.timeline()->entries().back().frame, entry(run, "language-picker")->frame);
    EXPECT_TRUE(printedLine("cafe-host: 1 frames of 0.025 s"));
    EXPECT_TRUE(printedLine("test:2: not run, the run stopped before frame 40"));
    ASSERT_TRUE(run.wallTimeTo("language-picker").has_value());
    EXPECT_GT(run.wallTimeTo("language-picker")->count(), 0.0);
    EXPECT_FALSE(run.wallTimeTo("language-picked").has_value());
}

TEST_F(HostRunTest, ARunWatchingOnlyTheStagesSeesEachAtTheSameFrame)
{
    // The bench's start: each press as soon as its window is up.
    const std::string script = "at 1 press language-ok\nat 3 press start-button\nat 4 press box-ok\n";
    std::vector<std::pair<std::string, int>> stages[2];
    for (const bool stagesOnly : {false, true}) {
        SCOPED_TRACE(stagesOnly ? "stages only" : "every row");
        GameRunOptions o = options(script, 400);
        o.stopAfter = "playing";
        o.stagesOnly = stagesOnly;
        GameRun run(o);
        run.run();
        ASSERT_NE(entry(run, "playing"), nullptr);
        for (const auto& e : run.timeline()->entries()) {
            if (Timeline::isStage(e.id))
                stages[stagesOnly].emplace_back(e.id, e.frame);
            else
                EXPECT_FALSE(stagesOnly) << e.id << " was looked for";
        }
    }
    EXPECT_GE(stages[0].size(), 6u);
    EXPECT_EQ(stages[1], stages[0]);
    EXPECT_FALSE(Timeline::isStage("language-picked"));
    EXPECT_FALSE(Timeline::isStage("no such row"));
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
    // The script's press found no picker: there is no scene.
    EXPECT_TRUE(printedLine("> press language-ok: not on screen, nothing tapped"));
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
    // Before the window controller exists the Java back key asks to exit with code 0, and the
    // script's back key is the same key.
    for (const char* script : {"at 3 java back-key\n", "at 3 back\n"}) {
        SCOPED_TRACE(script);
        GameRun run(options(script, 8));
        run.run();
        ASSERT_NE(entry(run, "exit-asked"), nullptr);
        EXPECT_EQ(entry(run, "exit-asked")->text, "the game asked the Java side to exit (code 0)");
        EXPECT_EQ(entry(run, "exit-asked")->frame, 3);
    }
}

// The scene dump of the playing cafe: the world view holds the interior objects of the sample
// lists at their depths by type (the filtered records left out), map layer 0 the generated floor
// batch and the view the generated wall batch; the chairs are bound to the tables they face, the
// bakery machine shows its production and the fixed buildings their repair states.
TEST_F(HostRunTest, ThePlayingCafeShowsItsFloorsWallsFurnitureAndMachines)
{
    GameRunOptions o = options(HostScript::builtInDefault(), 400);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const std::vector<std::string> lines = hostplay::linesOf(printed);
    const auto indent = [](const std::string& l) { return l.find_first_not_of(' '); };
    // The lines one step inside the first line of `kind` (`within`: inside that line's parent).
    const auto childrenOf = [&](const std::string& kind, std::size_t from = 0) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < lines.size(); ++i) {
            const std::size_t at = indent(lines[i]);
            if (at == std::string::npos || lines[i].compare(at, kind.size() + 1, kind + " ") != 0)
                continue;
            for (std::size_t j = i + 1; j < lines.size() && indent(lines[j]) != std::string::npos &&
                                        indent(lines[j]) > at;
                 ++j)
                if (indent(lines[j]) == at + 2)
                    out.push_back(lines[j].substr(at + 2));
            break;
        }
        return out;
    };
    const std::vector<std::string> view = childrenOf("VAZPanZoomLayer");
    ASSERT_FALSE(view.empty()) << "no world view in the dump";
    const auto shownAs = [&](const std::string& kind, const std::string& what) {
        return std::any_of(view.begin(), view.end(), [&](const std::string& c) {
            return c.rfind(kind + " ", 0) == 0 && c.find(what) != std::string::npos;
        });
    };
    const auto shown = [&](const std::string& what) { return shownAs("CSNGCatInnerObj", what); };
    const auto count = [&](const std::vector<std::string>& in, const std::string& kind, const std::string& what = "") {
        return std::count_if(in.begin(), in.end(), [&](const std::string& c) {
            return c.rfind(kind + " ", 0) == 0 && c.find(what) != std::string::npos;
        });
    };
    // The placed floor pieces at depth 3; the piece on even tiles was dropped.
    EXPECT_TRUE(shown("z=3 opacity=255 id=7005 T=13 S=2 F=0 tile=(3,3)"));
    EXPECT_TRUE(shown("z=3 opacity=255 id=7006 T=13 S=2 F=0 tile=(5,3)"));
    EXPECT_FALSE(shown("id=7007"));
    // The walls of the object list on the back edges (the one off the edge dropped) and those of
    // the wall list, which take temporary ids, at depth 4; the door at 5.
    EXPECT_TRUE(shown("z=4 opacity=255 id=7008 T=12 S=2 F=0 tile=(9,1) mirror=1"));
    EXPECT_TRUE(shown("z=4 opacity=255 id=7009 T=12 S=2 F=0 tile=(1,11) mirror=0"));
    EXPECT_FALSE(shown("id=7010"));
    EXPECT_TRUE(shown("T=12 S=2 F=0 tile=(7,1) mirror=1"));
    EXPECT_TRUE(shown("T=12 S=2 F=0 tile=(1,5) mirror=0"));
    EXPECT_TRUE(shown("z=5 opacity=255 id=7004 T=14 S=1 F=0 tile=(1,9)"));
    // The generated pieces: 9 x 9 floor pieces in map layer 0's batch, and 18 wall pieces less
    // the four placed walls in the view's batch.
    const std::vector<std::string> layer = childrenOf("CSNGBaseMapLayer");
    ASSERT_FALSE(layer.empty()) << "no map layer in the dump";
    EXPECT_EQ(layer.front().rfind("Node ", 0), 0u) << layer.front();
    const auto at = [&](const std::string& first) {
        return static_cast<std::size_t>(
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(first) != std::string::npos; }) -
            lines.begin());
    };
    EXPECT_EQ(count(childrenOf("Node", at("CSNGBaseMapLayer ")), "Sprite"), 81);
    EXPECT_EQ(count(childrenOf("Node", at("TMXTiledMap ")), "Sprite"), 14);
    // The furniture, each built by its kind, every chair bound to the table it faces; the oven,
    // the counter, and the bakery machine with the cake it finished and its icon.
    EXPECT_EQ(count(view, "CSNGCatInnerTableObj"), 4);
    EXPECT_EQ(count(view, "CSNGCatInnerChairObj"), 8);
    // The guest of the open order sits on one of them from the start; visitors take others.
    const int freeChairs = count(view, "CSNGCatInnerChairObj", "disable=0 used=0 table=70");
    const int takenChairs = count(view, "CSNGCatInnerChairObj", "disable=0 used=1 table=70");
    EXPECT_EQ(freeChairs + takenChairs, 8);
    EXPECT_GE(takenChairs, 1);
    EXPECT_TRUE(shownAs("CSNGCatInnerTableObj", "id=7001 T=10 S=1 F=0 tile=(10,5) mirror=0 disable=0"));
    const std::pair<const char*, const char*> boundChairs[] = {
        {"id=7002 T=11 S=1 F=0 tile=(8,5) mirror=3 disable=0 ", " table=7001"},
        {"id=7016 T=11 S=1 F=0 tile=(10,14) mirror=2 disable=0 ", " table=7015"}};
    for (const auto& [head, table] : boundChairs)
        EXPECT_TRUE(shownAs("CSNGCatInnerChairObj", std::string(head) + "used=0" + table) ||
                    shownAs("CSNGCatInnerChairObj", std::string(head) + "used=1" + table))
            << head;
    EXPECT_TRUE(shown("id=7003 T=8 S=1 F=0 tile=(4,16)"));
    EXPECT_TRUE(shown("id=7021 T=4 S=1 F=0 tile=(5,6)"));
    EXPECT_TRUE(shown("id=7022 T=29 S=1 F=0 tile=(8,18) mirror=0 making=0 finished=1"));
    const std::size_t machine = at("id=7022 T=29");
    ASSERT_LT(machine, lines.size());
    EXPECT_NE(lines[machine + 1].find("CSNGCatInnerOrderObj tag=19"), std::string::npos) << lines[machine + 1];
    EXPECT_NE(lines[machine + 1].find("id=9001 T=9 S=4 F=1"), std::string::npos) << lines[machine + 1];

    // The fixed buildings around the cafe by the player's facility timers: the bus stop repaired
    // and working, the salon under repair (its before-look with the builder), the pet hotel and
    // the magic cafe locked (before-look alone).
    const auto childrenAt = [&](const std::string& what) {
        const std::size_t i = at(what);
        if (i >= lines.size())
            return std::vector<std::string>{};
        const std::size_t from = lines[i].find_first_not_of(' ');
        return childrenOf(lines[i].substr(from, lines[i].find(' ', from) - from), i);
    };
    const auto holds = [](const std::vector<std::string>& in, const std::string& what) {
        return std::any_of(in.begin(), in.end(), [&](const std::string& c) { return c.find(what) != std::string::npos; });
    };
    const auto busStop = childrenAt("id=-1007 T=42 S=2 ");
    EXPECT_TRUE(shown("opacity=255 id=-1007 T=42 S=2 F=0"));
    EXPECT_FALSE(holds(busStop, "tag=19 "));
    const auto salon = childrenAt("id=-1006 T=42 S=7 ");
    EXPECT_TRUE(holds(salon, "tag=19 rect=") && holds(salon, "petsalon_before"));
    EXPECT_TRUE(holds(salon, "tag=28001 rect=")) << "the salon's repair shows its builder";
    for (const char* locked : {"id=-1043 T=42 S=6 ", "id=-1005 T=42 S=5 "}) {
        const auto look = childrenAt(locked);
        EXPECT_TRUE(holds(look, "tag=19 rect=")) << locked;
        EXPECT_FALSE(holds(look, "tag=28001")) << locked;
    }
    // The mailbox with its alarm, the truck stand's parts, the menu board's twelve memos, the
    // tourist bus standing at its stop (the sample's bus came back ten minutes before the login), and
    // the minimap window made hidden.
    EXPECT_TRUE(holds(childrenAt("id=7023 T=20 "), "mailbox_alarm.png"));
    const auto stand = childrenAt("id=-1004 T=43 ");
    for (const char* part : {"truckstop_back", "truckstop_body", "truckstop_eye", "truckstop_mouth", "truckstop_wheel"})
        EXPECT_TRUE(holds(stand, part)) << part;
    EXPECT_TRUE(shownAs("CSNGCatInnerMenuObj", "id=7024 T=44 S=1 F=0 tile=(14,18) mirror=0 memos="));
    EXPECT_EQ(count(childrenAt("id=7024 T=44 "), "CZQBaseSprite", "order_memo"), 12);
    EXPECT_TRUE(shownAs("CSNGCatInnerTourBusObj", "id=-1008 T=45 S=1 F=0 tile=(-15,-8) mirror=1 bus level=1 at-stop shown"));
    EXPECT_TRUE(holds(lines, "VAZMiniMapWnd tag=-1 hidden index=305"));
}

// The bakery machine's round on the virtual clock: the bread finished before the login and the
// cake finished after it go to storage, a bread ordered on the idle machine is done 10 s (and
// the one second of the order's rule) later and goes to storage too.
TEST_F(HostRunTest, TheBuiltInScriptBakesABreadOnTheVirtualClock)
{
    GameRun run(options(HostScript::builtInDefault(), 1000));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("cafe-host: machine 7022: collected a product into storage; 0 finished left"));
    EXPECT_TRUE(printedLine("cafe-host: machine 7022: order of recipe 4 sent; 1 in work"));
    // The virtual seconds of the order and of the last product done after it.
    double ordered = -1, done = -1;
    for (const std::string& text : printed) {
        const std::size_t t = text.find(" t=");
        if (t == std::string::npos)
            continue;
        const double seconds = std::atof(text.c_str() + t + 3);
        if (text.find("> machine order 4") != std::string::npos)
            ordered = seconds;
        else if (ordered >= 0 && text.find("machine 7022: a product is done; 1 finished, 0 in work") != std::string::npos)
            done = seconds;
    }
    ASSERT_GE(ordered, 0) << "the order was not run";
    ASSERT_GE(done, 0) << "no product was done after the order";
    EXPECT_GE(done - ordered, 11.0);
    EXPECT_LT(done - ordered, 12.0) << "the answer comes within a few frames";
    // The three taps on the product icon collect one each; the order's touch on the machine finds
    // nothing finished and only opens its window.
    std::size_t collected = 0;
    for (const std::string& text : printed)
        collected += text == "cafe-host: machine 7022: collected a product into storage; 0 finished left";
    EXPECT_EQ(collected, 3u);
    EXPECT_TRUE(printedLine("> system_objs/create_sys_objs_order 200 Result=1"));
    EXPECT_TRUE(printedLine("> cafe/unlock_cafe_system 200 Result=1"));
}

// Between the bakes the script taps the locked magic cafe (system building 42/5, id -1005):
// the tap offers the repair, and the offer's button starts it with the server, which writes the
// repair's start into the player's record.
TEST_F(HostRunTest, TheBuiltInScriptOffersTheLockedMagicCafesRepairAndItsButtonStartsIt)
{
    testserver::LocalGameServer own(HostDefaults::answers());
    ASSERT_TRUE(own.start());
    GameRunOptions o = options(HostScript::builtInDefault(), 800);
    o.serverUrl = own.baseUrl();
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("cafe-host: touch -1005: taken"));
    EXPECT_TRUE(printedLine("> press repair-start (tap "));
    // The answer reached the building (this server is not the embedded one, whose answers the
    // timeline names by their command).
    EXPECT_TRUE(printedLine("> CSNGCatInnerObj::recive_StartReair 200"));
    const auto unlocks = own.requestsFor("cafe/unlock_cafe_system");
    ASSERT_EQ(unlocks.size(), 1u);
    // Cafe, system kind 2 (the magic cafe), step 1 (start), the row (42, 5, 0), and 0.
    EXPECT_EQ(unlocks[0].pFields, (std::vector<std::string>{"1001", "2", "1", "42", "5", "0", "0"}));
}

} // namespace

// The sample pets through the loading chain into play: the list's four pets read (the one the
// server keeps off the map not placed), the three others placed one a step at their tiles, each
// leaving Standby to walk within the first seconds; in the dump each stands at its tile with its
// shadow, dyed parts and name label, faced as it is mirrored, and the baby shows its care icon.
TEST_F(HostRunTest, TheSamplePetsAreReadPlacedAndWalkAboutTheCafe)
{
    // Long enough for the talking pet, popped at frame 360, to walk too, and for the cat let go
    // on the toy at 520 to play there and leave it.
    GameRunOptions o = options(HostScript::builtInDefault(), 1000);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    EXPECT_EQ(textsOf(run, "pet-read"),
              (std::vector<std::string>{"pet 301 read: kind 101, tile (6, 9)", "pet 302 read: kind 201, tile (12, 8)",
                                        "pet 303 read: kind 102, tile (13, 14)", "pet 304 read: kind 101, not placed",
                                        "pet 305 read: kind 102, tile (11, 15)",
                                        "pet 306 read: kind 611, tile (9, 16)"}));
    EXPECT_EQ(textsOf(run, "pet-placed"),
              (std::vector<std::string>{"pet 301 placed: kind 101 at tile (6, 9)",
                                        "pet 302 placed: kind 201 at tile (12, 8)",
                                        "pet 303 placed: kind 102 at tile (13, 14)",
                                        "pet 305 placed: kind 102 at tile (11, 15)",
                                        "pet 306 placed: kind 611 at tile (9, 16)"}));
    // An adult pet talks as the cafe plays; the script's taps on the favour icon and the talk
    // bubble reach the server.
    const auto talks = textsOf(run, "pet-talk");
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_TRUE(talks[0].rfind("pet 301 talks: ", 0) == 0 || talks[0].rfind("pet 303 talks: ", 0) == 0 ||
                talks[0].rfind("pet 306 talks: ", 0) == 0)
        << talks[0];
    EXPECT_EQ(entry(run, "pet-talk")->frame, entry(run, "playing")->frame);
    // Both go on the asynchronous road.
    const auto answers = textsOf(run, "answer");
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "> pet/care_pet 200 Result=1"), 1);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "> pet/reward_bubble_for_pet 200 Result=1"), 1);
    // The first drop on the toy mouse starts it with the server, the second lets the cat play
    // while it runs (its row's 10 s); then the cat leaves it.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), "> pettoy/go_pettoy_objs 200 Result=1"), 1);
    EXPECT_EQ(textsOf(run, "pet-toy"), (std::vector<std::string>{"pet 303 plays at object 7025 for 10 s",
                                                                 "pet 303 leaves its toy at (6, 12)"}));
    const auto walks = textsOf(run, "pet-walk");
    ASSERT_EQ(walks.size(), 5u);
    // The favoured cat may first walk only once it left the toy it was let go on, if it talked.
    for (const char* from : {"pet 301 walks: (6, 9) to ", "pet 302 walks: (12, 8) to ", "pet 303 walks: (",
                             "pet 305 walks: (", "pet 306 walks: ("})
        EXPECT_TRUE(std::any_of(walks.begin(), walks.end(), [&](const std::string& w) { return w.rfind(from, 0) == 0; }))
            << from;
    const Timeline::Entry* placed = entry(run, "pet-placed");
    const Timeline::Entry* walked = entry(run, "pet-walk");
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(walked, nullptr);
    EXPECT_LT(placed->frame, entry(run, "playing")->frame);
    EXPECT_LE(walked->seconds - entry(run, "playing")->seconds, 5.0) << "the pets stood still";

    // Each pet line of the dump with the lines one step inside it.
    const std::vector<std::string> lines = hostplay::linesOf(printed);
    struct Shown {
        std::string line;
        std::vector<std::string> children;
    };
    std::vector<Shown> pets;
    bool speedyShown = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t at = lines[i].find("CZQPet ");
        if (at == std::string::npos || lines[i].find_first_not_of(' ') != at)
            continue;
        // The express delivery's speedy pet stands by the grandfather, apart from the listed pets.
        if (lines[i].find(" pet=-10000 kind=0 ") != std::string::npos) {
            speedyShown = true;
            continue;
        }
        Shown pet{lines[i], {}};
        for (std::size_t j = i + 1; j < lines.size() && lines[j].find_first_not_of(' ') > at; ++j)
            if (lines[j].find_first_not_of(' ') == at + 2)
                pet.children.push_back(lines[j].substr(at + 2));
        pets.push_back(pet);
    }
    EXPECT_TRUE(speedyShown);
    ASSERT_EQ(pets.size(), 5u);
    const auto holds = [](const Shown& pet, const std::string& what) {
        return std::count_if(pet.children.begin(), pet.children.end(),
                             [&](const std::string& c) { return c.find(what) != std::string::npos; });
    };
    std::vector<std::string> tiles;
    for (const Shown& pet : pets) {
        const std::size_t tile = pet.line.find(" tile=(");
        ASSERT_NE(tile, std::string::npos) << pet.line;
        tiles.push_back(pet.line.substr(tile, pet.line.find(')', tile) - tile));
        EXPECT_EQ(holds(pet, "pet_shadow.png"), 1) << pet.line;
        EXPECT_EQ(holds(pet, "LabelTTF "), 1) << pet.line;
        // Six worn parts of the body pack, the two dyed ones tinted.
        EXPECT_GE(holds(pet, "_body0"), 1) << pet.line;
        EXPECT_EQ(std::count_if(pet.children.begin(), pet.children.end(),
                                [](const std::string& c) {
                                    return c.find("frame=\"") != std::string::npos &&
                                           c.find(" color=(") != std::string::npos;
                                }),
                  2)
            << pet.line;
        // Directions 1 and 3 are drawn mirrored, 0 and 2 not.
        const bool mirrored = pet.line.find("direction=1") != std::string::npos ||
                              pet.line.find("direction=3") != std::string::npos;
        const std::size_t parts = holds(pet, "frame=\"");
        EXPECT_EQ(holds(pet, "\" flipX"), mirrored ? parts : 0u) << pet.line;
    }
    // The dump lists the pets in drawing order, which follows where they walked: each is found by
    // its record.
    const auto petOf = [&](const char* record) -> const Shown& {
        const auto it = std::find_if(pets.begin(), pets.end(),
                                     [&](const Shown& p) { return p.line.find(record) != std::string::npos; });
        EXPECT_NE(it, pets.end()) << record;
        return it != pets.end() ? *it : pets.front();
    };
    // The rare cat's name in its rarity's colour; the common ones' in white.
    const auto label = [&](const Shown& pet) {
        return *std::find_if(pet.children.begin(), pet.children.end(),
                             [](const std::string& c) { return c.rfind("LabelTTF ", 0) == 0; });
    };
    EXPECT_NE(label(petOf("pet=303 kind=102")).find("text=\"Nabi\" color=(0,245,255)"), std::string::npos)
        << label(petOf("pet=303 kind=102"));
    EXPECT_EQ(label(petOf("pet=301 kind=101")).find("color="), std::string::npos) << label(petOf("pet=301 kind=101"));
    // The baby, its care long due, asks for its first care step with the care icon shown.
    const auto baby = std::find_if(pets.begin(), pets.end(),
                                   [](const Shown& p) { return p.line.find("pet=302 kind=201") != std::string::npos; });
    ASSERT_NE(baby, pets.end());
    EXPECT_TRUE(std::any_of(baby->children.begin(), baby->children.end(), [](const std::string& c) {
        return c.find("care_icon.png") != std::string::npos && c.find(" hidden ") == std::string::npos;
    })) << baby->line;
    // After their walks the pets stand elsewhere than where they were placed.
    EXPECT_NE(tiles, (std::vector<std::string>{" tile=(6,9", " tile=(12,8", " tile=(13,14", " tile=(9,16"}));
}
