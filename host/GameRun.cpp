#include "GameRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "JavaResults.h"
#include "ScreenTargets.h"
#include "net/CZQConfig.h"
#include "net/CZQTimer.h"
#include "app/GameApplication.h"
#include "app/CZQGameLayer.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/CSNGAttendanceWnd.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/CSNGNewFriendWnd.h"
#include "social/SocialApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeLayers.h"
#include "world/CZQPathFinder.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjCategory.h"
#include "outside/OutsideLayers.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "data/CZQBaseSprite.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "trade/TradeApi.h"
#include "engine/input/Touch.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"
#include "hud/HudApi.h"
#include "app/SubsystemWiring.h"
#include "net/JavaCalls.h"
#include "app/JniEntryPoints.h"
#include "ui/Updata_User_Info.h"
#include "data/CWellRandom.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaSide.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/SceneDump.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "player/CSNGObjectInfo.h"
#include "shop/SNGADBallonWnd.h"
#include "shop/ZQBollonAdMgr.h"
#include "server/LocalGameServer.h"

namespace fs = std::filesystem;

namespace {

// The environment variables through which the configuration finds its three addresses.
constexpr const char* kEnvConfig = "CAFE_CONFIG_URL";
constexpr const char* kEnvServer = "CAFE_SERVER_BASE";
constexpr const char* kEnvLog = "CAFE_LOG_URL";

// The device clock at frame 0 (2027-01-15 08:00 UTC).
constexpr double kClockEpoch = 1'800'000'000;

// The fixed id of the balloon stand in front of the cafe.
constexpr int kBalloonStandId = -1044;
// How long one frame waits for the answers of the requests that are out.
constexpr std::chrono::seconds kAnswerWait{2};

std::string makeWritableFolder()
{
    std::string pattern = (fs::temp_directory_path() / "cafe-host-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

std::string stamp(int frame, double seconds)
{
    char text[48];
    std::snprintf(text, sizeof text, "[frame %5d  t=%8.3f s] ", frame, seconds);
    return text;
}

// The node lies inside the world view (it moves with the camera).
bool inWorld(const engine::Node* node, const engine::Node* view)
{
    for (; node; node = node->getParent())
        if (node == view)
            return true;
    return false;
}

// The finger's touch-down cuts a camera move short, so a pressed target in the world is found
// under the camera the tap will land in.
void cutCameraMoveForPress(const HostCommand& c)
{
    const bool fingerOnTarget = (c.kind == HostCommand::Kind::Hold || c.kind == HostCommand::Kind::Drag) && !c.result.empty();
    if (c.kind != HostCommand::Kind::Press && !fingerOnTarget)
        return;
    const ScreenTargets::Target* target = ScreenTargets::find(c.result);
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (target && view && inWorld(target->find(), view))
        view->cutCameraMoveShort();
}

std::string describe(const HostCommand& c)
{
    switch (c.kind) {
    case HostCommand::Kind::Tap: return engine::formatString("tap %g %g", static_cast<double>(c.x), static_cast<double>(c.y));
    case HostCommand::Kind::Press: {
        const ScreenTargets::Target* target = ScreenTargets::find(c.result);
        const std::optional<engine::Point> at = target ? ScreenTargets::locate(*target) : std::nullopt;
        if (!at)
            return "press " + c.result + ": not on screen, nothing tapped";
        return engine::formatString("press %s (tap %.0f %.0f)", c.result.c_str(), static_cast<double>(at->x),
                                    static_cast<double>(at->y));
    }
    case HostCommand::Kind::Open: return "open " + c.result;
    case HostCommand::Kind::Back: return "back";
    case HostCommand::Kind::Pause: return "pause";
    case HostCommand::Kind::Resume: return "resume";
    case HostCommand::Kind::Machine:
        return c.result == "order" ? "machine order " + std::to_string(c.recipe) : "machine " + c.result;
    case HostCommand::Kind::Touch: return c.object == 0 ? "touch site" : "touch " + std::to_string(c.object);
    case HostCommand::Kind::Outside: return "outside " + std::to_string(c.object);
    case HostCommand::Kind::Pet:
        if (c.object < 0)
            return "pet speedy";
        return c.object ? "pet " + std::to_string(c.object) + (c.result == "body" ? " body" : "") : std::string("pet talking");
    case HostCommand::Kind::Drop:
        return engine::formatString("drop %d %.0f %.0f", c.object, static_cast<double>(c.x), static_cast<double>(c.y));
    case HostCommand::Kind::Pay: return c.object ? "pay " + std::to_string(c.object) : std::string("pay seated");
    case HostCommand::Kind::Guest:
        if (c.object < 0)
            return "guest grandfather";
        return c.object ? "guest " + std::to_string(c.object) : std::string("guest seated");
    case HostCommand::Kind::Floor:
        return engine::formatString("floor %.0f %.0f", static_cast<double>(c.x), static_cast<double>(c.y));
    case HostCommand::Kind::Down:
    case HostCommand::Kind::Move:
    case HostCommand::Kind::Up: {
        const char* verb = c.kind == HostCommand::Kind::Down ? "down" : c.kind == HostCommand::Kind::Move ? "move" : "up";
        return engine::formatString("%s %g %g", verb, static_cast<double>(c.x), static_cast<double>(c.y));
    }
    case HostCommand::Kind::Drag:
    case HostCommand::Kind::Hold: {
        const bool drag = c.kind == HostCommand::Kind::Drag;
        engine::Point from(c.x, c.y);
        std::string verb = drag ? "drag" : "hold";
        if (!c.result.empty()) {
            const ScreenTargets::Target* target = ScreenTargets::find(c.result);
            const std::optional<engine::Point> at = target ? ScreenTargets::locate(*target) : std::nullopt;
            if (!at)
                return verb + " " + c.result + ": not on screen, nothing touched";
            from = *at;
            verb += " " + c.result + engine::formatString(" (at %.0f %.0f)", static_cast<double>(from.x),
                                                         static_cast<double>(from.y));
        } else {
            verb += engine::formatString(" %g %g", static_cast<double>(from.x), static_cast<double>(from.y));
        }
        if (drag)
            return verb + engine::formatString(" to %g %g over %d frames", static_cast<double>(c.x2),
                                               static_cast<double>(c.y2), c.span);
        return verb + engine::formatString(" for %d frames", c.span);
    }
    case HostCommand::Kind::Pinch:
        return engine::formatString("pinch about %g %g from %g to %g apart over %d frames", static_cast<double>(c.x),
                                    static_cast<double>(c.y), static_cast<double>(c.from), static_cast<double>(c.to), c.span);
    case HostCommand::Kind::Visit: return "visit " + std::to_string(c.object);
    case HostCommand::Kind::Home: return "home";
    case HostCommand::Kind::Put: return "put";
    case HostCommand::Kind::Buy: return engine::formatString("buy %d %d %d", c.item[0], c.item[1], c.item[2]);
    case HostCommand::Kind::EditClose: return "edit-close";
    case HostCommand::Kind::PetSofa: return "pet-sofa " + std::to_string(c.object);
    case HostCommand::Kind::PetMatch: return "pet-match " + std::to_string(c.object);
    case HostCommand::Kind::Attend: return "attend";
    case HostCommand::Kind::PetInfo: return "petinfo " + std::to_string(c.object);
    case HostCommand::Kind::Type: return "type \"" + c.result + "\"";
    case HostCommand::Kind::Visitor: return "visitor " + c.result;
    case HostCommand::Kind::ClassUp: return "class-up";
    case HostCommand::Kind::CutePet: return "cute-pet " + std::to_string(c.guest) + " " + std::to_string(c.object);
    case HostCommand::Kind::Java: break;
    }
    std::string out = "java " + c.result;
    for (const auto& a : c.args)
        out += a ? " \"" + *a + "\"" : std::string(" NULL");
    return out;
}

} // namespace

// Everything the run changes in the process, put back when it ends, so that the next run (a
// test, a benchmark iteration) starts as a fresh process would.
class GameRun::ProcessState {
public:
    ProcessState()
    {
        for (const char* name : {kEnvConfig, kEnvServer, kEnvLog}) {
            const char* v = std::getenv(name);
            m_env[name] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        auto& files = engine::FileUtils::instance();
        m_searchPaths = files.searchPaths();
        m_writable = files.writablePath();
        m_appVersion = AppVersion;
        freshGame();
    }

    ~ProcessState()
    {
        engine::Director::instance().end();
        resetEntryPointState();
        freshGame();
        engine::setLogSink(std::move(m_logSink));
        engine::Clock::setSource(std::move(m_clock));
        if (m_java)
            engine::setJavaSide(std::move(m_java));
        for (const auto& [name, value] : m_env) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        auto& files = engine::FileUtils::instance();
        files.setSearchPaths(m_searchPaths);
        files.setWritablePath(m_writable);
        engine::SettingsStore::instance().reload();
        engine::ProtectedStore::instance().reload();
        AppVersion = m_appVersion;
        std::error_code ec;
        if (!m_folder.empty())
            fs::remove_all(m_folder, ec);
    }

    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    void keepLogSink(engine::LogSink previous) { m_logSink = std::move(previous); }
    void keepClock(engine::Clock::Source previous) { m_clock = std::move(previous); }
    void keepJavaSide(std::unique_ptr<engine::JavaSide> previous) { m_java = std::move(previous); }
    void keepFolder(std::string folder) { m_folder = std::move(folder); }

private:
    // The game's singletons as a new process has them.
    static void freshGame()
    {
        engine::Director::reset();
        // Keyed by layer node: a new run's layer may take the address of the last run's.
        cafe_layers::dropAll();
        outside_layers::dropAll();
        // The packs a run read: the next run's sprite registry must learn their names again.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        engine::TouchDispatcher::instance().reset();
        engine::KeypadDispatcher::instance().reset();
        AsyncHttpClient::destroyInstance();
        CurlApi::LoginKeyInit();
        CZQConfig::instance().resetToInitial();
        CZQTimer::setGameLayer(nullptr);
        CZQTimer::DeleteShareLocalizaion();
        CZQLocalizaion::DeleteShareLocalizaion();
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        CWellRandom::destroyInstance();
        CSNGDeliveryMgr::resetDeleiveryMgr();
    }

    std::map<std::string, std::optional<std::string>> m_env;
    std::vector<std::string> m_searchPaths;
    std::string m_writable;
    std::string m_appVersion;
    engine::LogSink m_logSink;
    engine::Clock::Source m_clock;
    std::unique_ptr<engine::JavaSide> m_java;
    std::string m_folder;
};

GameRun::GameRun(GameRunOptions options) : m_options(std::move(options)) {}

GameRun::~GameRun() = default;

const Timeline::Entry* GameRun::firstEntry(const std::string& id) const
{
    if (m_timeline)
        for (const Timeline::Entry& e : m_timeline->entries())
            if (e.id == id)
                return &e;
    return nullptr;
}

std::optional<std::chrono::duration<double>> GameRun::wallTimeTo(const std::string& id) const
{
    const Timeline::Entry* e = firstEntry(id);
    return e ? std::optional<std::chrono::duration<double>>(e->wall - m_started) : std::nullopt;
}

std::optional<std::chrono::duration<double>> GameRun::cpuTimeTo(const std::string& id) const
{
    const Timeline::Entry* e = firstEntry(id);
    return e ? std::optional<std::chrono::duration<double>>(e->cpu - m_startedCpu) : std::nullopt;
}

double GameRun::virtualSeconds() const
{
    // To the microsecond, so that 40 frames of 0.025 s are one second exactly.
    return std::round(m_frame * m_dt * 1e6) / 1e6;
}

void GameRun::say(const std::string& line) const
{
    if (m_options.print)
        m_options.print(line);
    else
        std::printf("%s\n", line.c_str());
}

HostExit GameRun::run()
{
    ProcessState state;
    const GameRunOptions& o = m_options;

    // The embedded server serves whichever of the three addresses was not given.
    std::optional<testserver::LocalGameServer> server;
    std::string base;
    if (o.configUrl.empty() || o.serverUrl.empty() || o.logUrl.empty()) {
        server.emplace(o.answers, o.serverPort);
        // The command line let only a well-formed name through.
        server->setAccount(o.account);
        if (!server->start()) {
            say("cafe-host: the local game server did not start" +
                (o.serverPort ? " on port " + std::to_string(o.serverPort) : std::string()));
            return HostExit::ServerDidNotStart;
        }
        base = server->baseUrl();
        say("cafe-host: local game server at " + base);
        // The game keeps the server's clock and runs it on with the frames; the embedded server
        // keeps the same virtual time, so that an answer does not set the game's clock back.
        m_server = &*server;
        m_serverEpoch = server->now();
    }
    m_configUrl = o.configUrl.empty() ? base + "conf/check_config.html" : o.configUrl;
    const std::string serverBase = o.serverUrl.empty() ? base : o.serverUrl;
    const std::string logUrl = o.logUrl.empty() ? base + "_village/logging/upload_log.php" : o.logUrl;
    setenv(kEnvConfig, m_configUrl.c_str(), 1);
    setenv(kEnvServer, serverBase.c_str(), 1);
    setenv(kEnvLog, logUrl.c_str(), 1);
    say("cafe-host: configuration page " + m_configUrl);
    say("cafe-host: game server base " + serverBase);
    say("cafe-host: analytics upload " + logUrl);

    std::string writable;
    if (o.writableDir.empty()) {
        writable = makeWritableFolder();
        if (!writable.empty())
            state.keepFolder(writable);
    } else {
        std::error_code ec;
        fs::create_directories(o.writableDir, ec);
        if (!ec && fs::is_directory(o.writableDir, ec))
            writable = o.writableDir;
    }
    if (writable.empty()) {
        say("cafe-host: no writable folder");
        m_server = nullptr;
        return HostExit::HostFailure;
    }
    if (!o.writableDir.empty())
        say("cafe-host: writable folder " + writable + " (kept)");
    engine::FileUtils::instance().setWritablePath(writable);
    engine::FileUtils::instance().setSearchPaths({o.dataRoot});
    // Both stores read the device's folder: a login leaves its keys in the protected one.
    engine::SettingsStore::instance().reload();
    engine::ProtectedStore::instance().reload();

    // The device as Android would report it.
    auto java = std::make_unique<engine::RecordingJavaSide>();
    java->setResult(kEngineHelperClass, "getLanguage", o.language);
    java->setResult(kEngineHelperClass, "getContry", o.country);
    java->setResult(kEngineHelperClass, "getConnectivityStatus", 1);
    engine::RecordingJavaSide* recorder = java.get();
    state.keepJavaSide(engine::setJavaSide(std::move(java)));

    // Time is the frames stepped, from one fixed whole second, so that whole seconds of time away
    // are whole seconds of frames and a run draws the same random numbers each time (the game
    // seeds them from the clock). The game reads the server's time from its answers, never from
    // this clock.
    const double startSeconds = kClockEpoch;
    m_frame = 0;
    state.keepClock(engine::Clock::setSource([this, startSeconds] { return startSeconds + virtualSeconds(); }));

    m_timeline = std::make_unique<Timeline>(Timeline::Signals{recorder, m_configUrl});
    m_timeline->setPrinter([this](const std::string& line) { say(line); });
    if (o.stagesOnly)
        m_timeline->watchStagesOnly();
    if (o.log)
        m_timeline->setLogEcho([this](const std::string& line) { say("    | " + line); });
    Timeline* timeline = m_timeline.get();
    state.keepLogSink(engine::setLogSink([timeline](std::string_view line) { timeline->logLine(line); }));
    // The embedded server names the Result of each answer it sends; the timeline puts it on the
    // game's line of that request.
    if (server)
        server->setRequestLog([timeline](const testserver::RequestLogLine& line) {
            timeline->serverAnswered(line.path, line.status, line.result);
        });

    // The Java side reports the app version before the surface exists.
    AppVersion = o.appVersion;

    // The host wires the game as the application object does, so that its links stand before
    // the first frame.
    wireSubsystems();

    // The render surface exists: the glue creates the application object, which starts.
    m_started = std::chrono::steady_clock::now();
    m_startedCpu = Timeline::threadCpu();
    onRenderSurfaceCreated(m_options.surfaceWidth, m_options.surfaceHeight);
    auto& director = engine::Director::instance();
    m_dt = director.getAnimationInterval();
    m_timeline->setClock(0, 0);
    m_timeline->look();
    stepFrames();

    say(engine::formatString("cafe-host: %d frames of %.3f s (%.3f s of virtual time), %llu run by the director", m_frame, m_dt,
                             virtualSeconds(), static_cast<unsigned long long>(director.getTotalFrames())));
    if (server) {
        for (const auto& r : server->requests())
            say("cafe-host: server got " + r.method + " " + r.path);
    }
    std::map<std::string, int> javaCalls;
    for (const auto& c : recorder->calls())
        ++javaCalls[c.method.name];
    for (const auto& [name, count] : javaCalls)
        say("cafe-host: Java side called " + name + " x" + std::to_string(count));
    if (o.dump)
        say(engine::SceneDump::running(true));

    const HostExit code = exitFor(m_timeline->furthest(), m_timeline->seen("quit-dialog"));
    say(std::string("cafe-host: furthest milestone: ") + Timeline::stageName(m_timeline->furthest()) + "; exit " +
        std::to_string(static_cast<int>(code)) + " (" + exitName(code) + ")");
    m_server = nullptr;
    if (server)
        server->stop();
    return code;
}

// Asynchronous answers come back in real time while frames run in virtual time. Each frame waits
// until the network thread holds the answer of every request that is out, so that an answer
// arrives on the same frame whatever the machine's load; a transfer that takes longer than the
// bound (a server that does not answer) lets the frames run on meanwhile.
void GameRun::awaitAnswers()
{
    const AsyncHttpClient* client = AsyncHttpClient::existingInstance();
    if (!client)
        return;
    // Woken by the answer itself: a poll's sleep added its slice to every request of a run.
    client->waitForAnswers(client->getRequestsInFlight(), std::chrono::steady_clock::now() + kAnswerWait);
}

void GameRun::stepFrames()
{
    auto& director = engine::Director::instance();
    std::vector<HostCommand> commands = m_options.commands;
    std::stable_sort(commands.begin(), commands.end(),
                     [](const HostCommand& a, const HostCommand& b) { return a.frame < b.frame; });
    std::size_t next = 0;
    m_gestures.clear();
    m_recipeDragAt = -1;
    m_attendStep = 0;
    for (m_frame = 0; m_frame < m_options.frames;) {
        if (m_recipeDragAt >= 0 && m_frame >= m_recipeDragAt)
            dragRecipe();
        if (m_attendStep != 0) {
            stepAttend();
            m_timeline->look();
        }
        if (!m_gestures.empty()) {
            stepGestures();
            m_timeline->look();
        }
        while (next < commands.size() && commands[next].frame == m_frame) {
            cutCameraMoveForPress(commands[next]);
            say(stamp(m_frame, virtualSeconds()) + "> " + describe(commands[next]));
            apply(commands[next++]);
            m_timeline->look();
        }
        awaitAnswers();
        if (director.isAnimating())
            director.mainLoop(static_cast<float>(m_dt));
        ++m_frame;
        if (m_server)
            m_server->setClock(m_serverEpoch + static_cast<std::int64_t>(virtualSeconds()));
        m_timeline->setClock(m_frame, virtualSeconds());
        m_timeline->look();
        watchMachine();
        if (!m_options.stopAfter.empty() && m_timeline->seen(m_options.stopAfter))
            break;
    }
    for (; next < commands.size(); ++next)
        say("cafe-host: " + commands[next].origin + ": not run, the run stopped before frame " +
            std::to_string(commands[next].frame));
    for (const Gesture& g : m_gestures)
        say("cafe-host: " + g.command.origin + ": the run stopped with its finger still down");
    m_gestures.clear();
}

namespace {

constexpr int kFinger = 1;
constexpr int kSecondFinger = 2;

// Design points (origin bottom left) as the device reports them (view pixels, origin top left).
engine::Point reported(engine::Point design) { return engine::Director::instance().convertToUI(design); }

// The two fingers of a pinch about a centre, `distance` apart on a horizontal line.
std::vector<engine::Point> pinchFingers(const HostCommand& c, float distance)
{
    return {reported({c.x - distance / 2, c.y}), reported({c.x + distance / 2, c.y})};
}

} // namespace

void GameRun::finger(const HostCommand& given)
{
    auto& touches = engine::TouchDispatcher::instance();
    HostCommand c = given;
    if ((c.kind == HostCommand::Kind::Drag || c.kind == HostCommand::Kind::Hold) && !c.result.empty()) {
        // Found at this frame, as a press finds its control; the gesture goes on from there.
        const ScreenTargets::Target* target = ScreenTargets::find(c.result);
        const std::optional<engine::Point> from = target ? ScreenTargets::locate(*target) : std::nullopt;
        if (!from)
            return;
        c.x = from->x;
        c.y = from->y;
    }
    const engine::Point at = reported({c.x, c.y});
    switch (c.kind) {
    case HostCommand::Kind::Down: touches.handleTouchesBegan({kFinger}, {at}); return;
    case HostCommand::Kind::Move: touches.handleTouchesMoved({kFinger}, {at}); return;
    case HostCommand::Kind::Up: touches.handleTouchesEnded({kFinger}, {at}); return;
    case HostCommand::Kind::Drag:
    case HostCommand::Kind::Hold: touches.handleTouchesBegan({kFinger}, {at}); break;
    case HostCommand::Kind::Pinch: touches.handleTouchesBegan({kFinger, kSecondFinger}, pinchFingers(c, c.from)); break;
    default: return;
    }
    m_gestures.push_back(Gesture{c, 0});
}

void GameRun::stepAttend()
{
    // A player waits this long at most for each of the two before giving up.
    constexpr int kPatienceFrames = 1200;
    const bool mascotStep = m_attendStep == 1;
    const CSNGAttendanceWnd* mascot = CSNGAttendanceWnd::shared();
    // Touches before the twinkle are ignored: the finger waits for it.
    const bool ready = !mascotStep || (mascot && mascot->isVisible() && mascot->isTouchable());
    const ScreenTargets::Target* target = ScreenTargets::find(mascotStep ? "attendance-mascot" : "attendance-close");
    const std::optional<engine::Point> at = ready && target ? ScreenTargets::locate(*target) : std::nullopt;
    if (at) {
        engine::TouchDispatcher::instance().tap(engine::Director::instance().convertToUI(*at));
        say(stamp(m_frame, virtualSeconds()) +
            engine::formatString("attend: %s tapped (%.0f, %.0f)", mascotStep ? "the mascot" : "the gift page's close",
                                 static_cast<double>(at->x), static_cast<double>(at->y)));
        m_attendStep = mascotStep ? 2 : 0;
        m_attendSince = m_frame;
        return;
    }
    if (m_frame - m_attendSince >= kPatienceFrames) {
        say(std::string("cafe-host: attend: ") + (mascotStep ? "no touchable mascot" : "no gift page") +
            " on screen, given up");
        m_attendStep = 0;
    }
}

void GameRun::stepGestures()
{
    auto& touches = engine::TouchDispatcher::instance();
    for (Gesture& g : m_gestures) {
        const HostCommand& c = g.command;
        ++g.step;
        const bool last = g.step >= c.span;
        const float t = static_cast<float>(g.step) / static_cast<float>(c.span);
        if (c.kind == HostCommand::Kind::Drag) {
            const engine::Point at = reported({c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t});
            touches.handleTouchesMoved({kFinger}, {at});
            if (last)
                touches.handleTouchesEnded({kFinger}, {reported({c.x2, c.y2})});
        } else if (c.kind == HostCommand::Kind::Hold) {
            if (last)
                touches.handleTouchesEnded({kFinger}, {reported({c.x, c.y})});
        } else if (c.kind == HostCommand::Kind::Pinch) {
            const std::vector<engine::Point> at = pinchFingers(c, c.from + (c.to - c.from) * t);
            touches.handleTouchesMoved({kFinger, kSecondFinger}, at);
            if (last)
                touches.handleTouchesEnded({kFinger, kSecondFinger}, at);
        }
    }
    std::erase_if(m_gestures, [](const Gesture& g) { return g.step >= g.command.span; });
}

// What a row of the HUD's village quest list does: the quest window on the line's current quest.
void GameRun::openVillageQuest(int line)
{
    auto& quests = questsApi();
    const VQuestData* quest =
        quests.CSNGVillageQuestData.getQuestMainData(line, quests.CSNGVillageQuestMgr.getCurrentQuestIndex(line));
    if (!quest) {
        say("cafe-host: open quest " + std::to_string(line) + ": the line has no current quest");
        return;
    }
    quests.CSNGVillageQuestWnd.setShow_VillageQuestWnd(true, quest);
}

void GameRun::openWindow(const std::string& window)
{
    if (window == "shop") {
        // What the HUD's shop button does: the shop opens behind its inventory read.
        if (!VAZPanZoomLayer::current()) {
            say("cafe-host: open shop: no cafe yet");
            return;
        }
        shopApi().CSNGShopWnd.SetShow(true);
        return;
    }
    if (window == "balloon") {
        // A tap on the balloon stand, through the interior objects' tap dispatcher. The popup
        // shows the balloon the server offered, or closes again without one.
        CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
        CSNGCatInnerObj* stand = layer ? layer->getInnerObj_atId(kBalloonStandId) : nullptr;
        if (!stand) {
            say("cafe-host: open balloon: the cafe has no balloon stand (yet)");
            return;
        }
        if (!SNGADBallonWnd::shared())
            say("cafe-host: open balloon: the window is not there yet");
        const ZQBollonAdMgr* balloon = ZQBollonAdMgr::existing();
        if (!balloon || balloon->getState() == ZQBollonAdMgr::kStateNone)
            say("cafe-host: open balloon: the server offered no balloon, the popup stays closed");
        if (!stand->IsTouchedEvent(VAZPanZoomLayer::current(), stand->getPosition()))
            say("cafe-host: open balloon: the balloon stand did not take the tap");
        return;
    }
    if (window == "premium") {
        // What the HUD's money buttons do: the premium shop on its default tab.
        shopApi().VAZInAppUINew.fnShowInApp(true, 0, false);
        return;
    }
    if (window == "daily") {
        // What the HUD's daily mission button does.
        questsApi().VAZDailyMissionWnd.fnSetShow(true);
        return;
    }
    if (window == "gifts") {
        // What the HUD's attendance button does: the gift page, leaving the HUD as it is.
        questsApi().CSNGAttendanceResultWnd.setshow_AttendanceResultWnd(true, 1, true, false);
        return;
    }
    if (window == "experts") {
        // What the HUD's expert button (45) does: refused while a tutorial step runs, else the
        // window opens behind its progress read.
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) >= 1) {
            say("cafe-host: open experts: a tutorial step is running");
            return;
        }
        questsApi().VAZExpertWnd.fnExpertView(true);
        return;
    }
    if (window == "todo") {
        // What the HUD's to-do button (123) does: the checks run and the list opens.
        if (!questsApi().CSNGTodoMgr.isTodoListVisible())
            questsApi().CSNGTodoMgr.Check_Todo_List(true, 0);
        return;
    }
    // The HUD's portrait (26), next-pet (206), friends (7) and options (134) buttons, pressed as a
    // finger would.
    const std::string name = window == "profile"     ? "hud-avatar"
                             : window == "next-pets" ? "hud-next-pet"
                             : window == "friends"   ? "hud-friends"
                                                     : "hud-options";
    const ScreenTargets::Target* target = ScreenTargets::find(name);
    const std::optional<engine::Point> at = target ? ScreenTargets::locate(*target) : std::nullopt;
    if (!at) {
        say("cafe-host: open " + window + ": the HUD's button is not on screen");
        return;
    }
    engine::TouchDispatcher::instance().tap(engine::Director::instance().convertToUI(*at));
    // While an NPC can open, the portrait opens the window on its NPC page: the profile page is
    // what the verb opens.
    if (window == "profile")
        if (const ScreenTargets::Target* page = ScreenTargets::find("profile-page"))
            if (const std::optional<engine::Point> tab = ScreenTargets::locate(*page))
                engine::TouchDispatcher::instance().tap(engine::Director::instance().convertToUI(*tab));
}

namespace {

// The cafe's first production machine: the kinds 29 to 38, 47 and 48.
CSNGCatInnerObj* productionMachine() { return ScreenTargets::productionMachine(); }

} // namespace

void GameRun::pickOntoMap(CSNGObjectInfo* record, uint8_t putType, const std::string& none, const std::string& at)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    worldApi().VAZPanZoomLayer.TakeOutInvenObject(record, putType, false);
    const auto* picked = view ? dynamic_cast<PlaceableObject*>(view->getSelectObject()) : nullptr;
    if (!picked || !picked->getObjInfo()) {
        say(none);
        return;
    }
    const engine::Point tile = picked->getObjInfo()->getMapPos();
    say(at + engine::formatString(" (%.0f, %.0f), picked", static_cast<double>(tile.x), static_cast<double>(tile.y)));
}

void GameRun::buy(int type, int subtype, int frame)
{
    const std::string name = engine::formatString("cafe-host: buy %d %d %d", type, subtype, frame);
    if (!VAZPanZoomLayer::current() || !cafe_layers::shown(0)) {
        say(name + ": no cafe yet");
        return;
    }
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* picture = files ? files->getObjInfo(type, subtype) : nullptr;
    if (!table || !table->FindObjData(type, subtype, frame) || !picture) {
        say(name + ": the shop has no such item");
        return;
    }
    // What the shop's buy button hands the world view: a record of the item, not yet the server's.
    engine::RefPtr<CSNGObjectInfo> record(new CSNGObjectInfo());
    record->release();
    record->setFileName(picture->getFileName());
    record->setObjType(type);
    record->setObjSubType(subtype);
    record->setObjSpriteFrame(frame);
    pickOntoMap(record.get(), VAZPanZoomLayer::kPutBought, name + ": nothing came onto the map", name + ": on the map at");
}

// A press of the icon bar's end button: edit mode ends unless the counter is in use.
void GameRun::closeEdit()
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view || !view->getReDesign()) {
        say("cafe-host: edit-close: not in edit mode");
        return;
    }
    if (!pressNamed("edit-end")) {
        say("cafe-host: edit-close: the icon bar's end button is not on screen");
        return;
    }
    say(std::string("cafe-host: edit-close: ") + (view->getReDesign() ? "still in edit mode" : "edit mode ended"));
}

// A press of the named control; false when it is not on screen.
bool GameRun::pressNamed(const char* name)
{
    const ScreenTargets::Target* target = ScreenTargets::find(name);
    if (!target || !ScreenTargets::locate(*target))
        return false;
    HostCommand press;
    press.kind = HostCommand::Kind::Press;
    press.result = name;
    apply(press);
    return true;
}

// What a friend row's visit does: the friends window's loader.
void GameRun::visitCafe(int cafeId)
{
    CZQGameLayer* game = CZQGameLayer::_sm_SharedGameLayer;
    if (!game || !game->getUser() || !CSNGNewFriendWnd::shared()) {
        say(engine::formatString("cafe-host: visit %d: no player yet", cafeId));
        return;
    }
    CSNGNewFriendWnd::shared()->MoveFriendMap(cafeId);
    const bool started = game->getbFriendLoding();
    say(engine::formatString("cafe-host: visit %d: %s", cafeId, started ? "the friend's cafe loads" : "refused"));
}

namespace {

const char* shownOrHidden(const engine::Node* view)
{
    return !view ? "missing" : view->isVisible() ? "shown" : "hidden";
}

} // namespace

// A press of the placement bar's OK: the picked object is committed where it stands.
void GameRun::putPicked()
{
    CZQGameLayer* game = CZQGameLayer::_sm_SharedGameLayer;
    VAZPanZoomLayer* view = game ? game->getMyCurrentmap() : nullptr;
    if (!view || (!view->getSelectObject() && !view->getSelectOutObject())) {
        say("cafe-host: put: nothing is picked");
        return;
    }
    if (!pressNamed("edit-ok"))
        say("cafe-host: put: the placement bar's OK is not on screen");
}

void GameRun::goHome()
{
    CZQGameLayer* game = CZQGameLayer::_sm_SharedGameLayer;
    VAZPanZoomLayer* own = game ? game->getMyCurrentmap() : nullptr;
    if (!game || !own) {
        say("cafe-host: home: no cafe yet");
        return;
    }
    say(engine::formatString("cafe-host: home: the friend's view %s, the own view %s", shownOrHidden(game->getFriendMap()),
                             shownOrHidden(own)));
    // The visit overlay's back-home button, pressed as a finger would.
    const ScreenTargets::Target* target = ScreenTargets::find("visit-home");
    const std::optional<engine::Point> at = target ? ScreenTargets::locate(*target) : std::nullopt;
    if (!at) {
        say("cafe-host: home: no friend's cafe to leave");
        return;
    }
    engine::TouchDispatcher::instance().tap(engine::Director::instance().convertToUI(*at));
    say(engine::formatString("cafe-host: home: the own view %s with touches %s, %s", shownOrHidden(own),
                             own->isTouchEnabled() ? "on" : "off",
                             VAZPanZoomLayer::current() == own ? "the shown one" : "not the shown one"));
}

void GameRun::touchObject(int id)
{
    // What the world view does when a tap on the shown cafe is released over the object.
    CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
    CSNGCatInnerObj* object = layer && id != 0 ? layer->getInnerObj_atId(id) : nullptr;
    // The expansion's construction site stands on one of the two strips, outside the manager.
    for (int strip = 0; id == 0 && !object && strip < 2; ++strip)
        object = dynamic_cast<CSNGCatInnerObj*>(CZQPathFinder::getInstance()->getConstruction(strip));
    const std::string name = id == 0 ? std::string("site") : std::to_string(id);
    if (!object) {
        say("cafe-host: touch " + name + ": no such object on the shown cafe");
        return;
    }
    const bool taken = object->IsTouchedEvent(VAZPanZoomLayer::current(), object->getPosition());
    say("cafe-host: touch " + name + ": " + (taken ? "taken" : "refused"));
}

void GameRun::touchOutside(int id)
{
    // What the world view does when a tap on the shown cafe's grounds is released over the object.
    CSNGCatOutObjMgr* layer = outside_layers::shown(0);
    CSNGCatOutObj* object = layer ? layer->getObject(id) : nullptr;
    if (!object) {
        say(engine::formatString("cafe-host: outside %d: no such object on the shown cafe", id));
        return;
    }
    const int answer = object->IsTouchedEvent(VAZPanZoomLayer::current(), object->getPosition());
    say(engine::formatString("cafe-host: outside %d: the tap answered %d", id, answer));
}

namespace {

// Where a tap on a pet lands, in the world view's space: a point the pet's own icon test takes
// (its bubbles: talk, favour, care, toy, errand), searched over the pet's surroundings; else its
// body.
engine::Point petTapPoint(CZQPet* pet, const char*& what, bool bodyOnly)
{
    const engine::Point at = pet->getPosition();
    std::vector<engine::Point> hits;
    for (float dy = 0; dy <= 600 && !bodyOnly; dy += 5)
        for (float dx = -300; dx <= 300; dx += 5)
            if (pet->IsTouchIcon(at + engine::Point(dx, dy)))
                hits.push_back(at + engine::Point(dx, dy));
    if (hits.empty()) {
        what = "body";
        return at + engine::Point(0, 20);
    }
    what = "bubble";
    return ScreenTargets::nearestMiddle(hits);
}

} // namespace

void GameRun::tapPet(int index, bool bodyOnly)
{
    // What the world view does with a tap at touch began over a pet (its own touch routing
    // comes with the map editing).
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    CZQPetMgr* pets = CZQPetMgr::shown();
    CZQPet* pet = nullptr;
    if (pets && index == 0) {
        // The pet whose talk bubble is up.
        for (const auto& [key, candidate] : pets->getPets())
            if (candidate->getPetTalkState() != PET_TALK_NONE && candidate->getPetInfo())
                pet = candidate;
        index = pet ? pet->getPetInfo()->getIndex() : 0;
    } else if (pets && index < 0) {
        // The speedy pet of the express delivery.
        pet = pets->getSpeedy();
    } else if (pets) {
        pet = pets->getSearchPetAtIndex(index);
    }
    if (!view || !pet) {
        say(index ? engine::formatString("cafe-host: pet %d: no such pet on the shown cafe", index)
                  : std::string("cafe-host: pet talking: no pet talks"));
        return;
    }
    const char* what = "body";
    const engine::Point inView = petTapPoint(pet, what, bodyOnly);
    const engine::Point world = view->convertToWorldSpace(inView);
    engine::Touch touch(0, engine::Director::instance().convertToUI(world));
    const bool used = view->SetSelectTouchPet(&touch);
    say(engine::formatString("cafe-host: pet %d: tap on its %s %s", index, what, used ? "taken" : "refused"));
    // The finger lifts: a body tap that nothing else took opens the pet's menu.
    if (used && view->SetSelectTouchEndedPet(&touch) && petcareApi().CSNGPetMenuWnd.getShownPet() == pet)
        say(engine::formatString("cafe-host: pet %d: its menu opens", index));
}

void GameRun::dropPet(int index, float tileX, float tileY)
{
    // The carrying stores the tile under the finger in the pet's record; letting go over an
    // attraction object hands the pet to it (the rest of the drop comes with the map editing).
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    CZQPetMgr* pets = CZQPetMgr::shown();
    CZQPet* pet = pets ? pets->getSearchPetAtIndex(index) : nullptr;
    if (!view || !pet || !pet->getPetInfo()) {
        say(engine::formatString("cafe-host: drop %d: no such pet on the shown cafe", index));
        return;
    }
    const engine::Point tile(tileX, tileY);
    pet->getPetInfo()->setMapPos(tile);
    engine::Point at = view->getLocationFromTilePos(tile, true);
    at.y -= 50 * pet->getLevelScale();
    pet->setPosition(at);
    const bool taken = view->CheckCollisionAttObj(pet, 1);
    say(engine::formatString("cafe-host: drop %d at (%.0f, %.0f): %s", index, static_cast<double>(tile.x),
                             static_cast<double>(tile.y), taken ? "an attraction object took it" : "no object took it"));
}

void GameRun::tapFloor(float tileX, float tileY)
{
    // Handed over as the world view's touch-ended hands a tap that did not pan: the touches reach
    // the world view only once the game layer routes them.
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    if (!view) {
        say("cafe-host: floor: no cafe on the screen");
        return;
    }
    const engine::Point tile(tileX, tileY);
    // The middle of the tile's diamond, above its bottom corner.
    const engine::Point point = view->getLocationFromTilePos(tile, true) + engine::Point{0, 16};
    view->fnMasterManagerMove(tile, point);
}

int GameRun::seatedGuest(int guestIndex, const char* verb)
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (guests && guestIndex == 0) {
        // The first guest eating at its table with an order in a slot.
        for (const CZQGuest* guest : guests->getCafeGuests())
            if (guest->getState() == GUEST_EATING && guests->isOrder_At_GuestIndex(guest->getGuestIndex())) {
                guestIndex = guest->getGuestIndex();
                break;
            }
    }
    const CZQGuest* guest = guests && guestIndex ? guests->SerchGuest_atGuestIndex(guestIndex) : nullptr;
    if (!guest || !guests->isOrder_At_GuestIndex(guestIndex)) {
        say(guestIndex ? engine::formatString("cafe-host: %s %d: no seated guest with an order", verb, guestIndex)
                       : engine::formatString("cafe-host: %s seated: no seated guest with an order", verb));
        return 0;
    }
    return guestIndex;
}

bool GameRun::touchGuest(int guestIndex)
{
    if (guestIndex < 0) {
        // A finger on his drawn body, as `press grandfather` puts it.
        const ScreenTargets::Target* target = ScreenTargets::find("grandfather");
        const std::optional<engine::Point> at = target ? ScreenTargets::locate(*target) : std::nullopt;
        if (!at) {
            say("cafe-host: guest grandfather: not on screen");
            return false;
        }
        engine::TouchDispatcher::instance().tap(engine::Director::instance().convertToUI(*at));
        say(engine::formatString("cafe-host: guest grandfather: tap at (%.0f, %.0f)", static_cast<double>(at->x),
                                 static_cast<double>(at->y)));
        return true;
    }
    const int index = seatedGuest(guestIndex, "guest");
    if (index == 0)
        return false;
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    CZQGuest* guest = guests->SerchGuest_atGuestIndex(index);
    // What the guest's own touch test hands the order window.
    const CZQBaseSprite* sealed = guest->getSpecialOrderEff();
    tradeApi().CSNGCustomerOrderWnd.ShowCustomerOrder(true, index, sealed && sealed->isVisible(), false);
    const bool open = tradeApi().CSNGCustomerOrderWnd.isVisible();
    say(engine::formatString("cafe-host: guest %d: the order of slot %d %s", index, guests->getSlotIndex_At_GuestIndex(index),
                             open ? "shows" : "does not show"));
    return open;
}

void GameRun::payGuest(int guestIndex)
{
    const int index = seatedGuest(guestIndex, "pay");
    if (index == 0 || !touchGuest(index))
        return;
    HostCommand press;
    press.kind = HostCommand::Kind::Press;
    press.result = "order-complete";
    apply(press);
}

void GameRun::reportCollect(CSNGCatInnerObj& machine, bool collected)
{
    // Once a script has used the machine, the timeline shows each product it finishes.
    m_watchMachine = true;
    say(engine::formatString("cafe-host: machine %d: %s; %zu finished left", static_cast<int>(machine.getObjInfo()->getObjsId()),
                             collected ? "collected a product into storage" : "nothing collected",
                             machine.getCompletProducts().size()));
    m_machineFinished = machine.getCompletProducts().size();
}

void GameRun::watchMachine()
{
    // Once a script has used the machine, the timeline shows each product it finishes.
    CSNGCatInnerObj* machine = m_watchMachine ? productionMachine() : nullptr;
    if (!machine)
        return;
    const std::size_t finished = machine->getCompletProducts().size();
    if (finished > m_machineFinished)
        say(stamp(m_frame, virtualSeconds()) + engine::formatString("machine %d: a product is done; %zu finished, %zu in work",
                                                                    static_cast<int>(machine->getObjInfo()->getObjsId()), finished,
                                                                    machine->getMakingProducts().size()));
    m_machineFinished = finished;
}

void GameRun::apply(const HostCommand& c)
{
    auto& director = engine::Director::instance();
    switch (c.kind) {
    case HostCommand::Kind::Tap: {
        // Script points are design points with the origin at the bottom left, as the game's.
        engine::TouchDispatcher::instance().tap(director.convertToUI(engine::Point(c.x, c.y)));
        return;
    }
    case HostCommand::Kind::Press: {
        // Found again at the press: the control is where the game put it this frame.
        const ScreenTargets::Target* target = ScreenTargets::find(c.result);
        const std::optional<engine::Point> at = target ? ScreenTargets::locate(*target) : std::nullopt;
        if (!at)
            return;
        CSNGCatInnerObj* machine = c.result == "product-icon" ? productionMachine() : nullptr;
        const std::size_t before = machine ? machine->getCompletProducts().size() : 0;
        engine::TouchDispatcher::instance().tap(director.convertToUI(*at));
        if (machine)
            reportCollect(*machine, machine->getCompletProducts().size() < before);
        return;
    }
    case HostCommand::Kind::Open:
        if (c.result.rfind("quest ", 0) == 0)
            openVillageQuest(c.object);
        else
            openWindow(c.result);
        return;
    case HostCommand::Kind::Back:
        // On the device the back key reaches the game through the Java side's entry point.
        if (GameApplication* app = sharedGameApplication())
            app->fnBackKey();
        else
            say("cafe-host: back: no application object yet; dropped");
        return;
    case HostCommand::Kind::Pause: onEnginePause(); return;
    case HostCommand::Kind::Resume: onEngineResume(); return;
    case HostCommand::Kind::Machine: machine(c); return;
    case HostCommand::Kind::Touch: touchObject(c.object); return;
    case HostCommand::Kind::Outside: touchOutside(c.object); return;
    case HostCommand::Kind::Pet: tapPet(c.object, c.result == "body"); return;
    case HostCommand::Kind::Drop: dropPet(c.object, c.x, c.y); return;
    case HostCommand::Kind::Pay: payGuest(c.object); return;
    case HostCommand::Kind::Guest: touchGuest(c.object); return;
    case HostCommand::Kind::Floor: tapFloor(c.x, c.y); return;
    case HostCommand::Kind::Down:
    case HostCommand::Kind::Move:
    case HostCommand::Kind::Up:
    case HostCommand::Kind::Drag:
    case HostCommand::Kind::Hold:
    case HostCommand::Kind::Pinch: finger(c); return;
    case HostCommand::Kind::Visit: visitCafe(c.object); return;
    case HostCommand::Kind::Home: goHome(); return;
    case HostCommand::Kind::Put: putPicked(); return;
    case HostCommand::Kind::Buy: buy(c.item[0], c.item[1], c.item[2]); return;
    case HostCommand::Kind::EditClose: closeEdit(); return;
    case HostCommand::Kind::PetSofa: petSofa(c.object); return;
    case HostCommand::Kind::PetMatch: petMatch(c.object); return;
    case HostCommand::Kind::Attend:
        m_attendStep = 1;
        m_attendSince = m_frame;
        return;
    case HostCommand::Kind::PetInfo: petInfo(c.object); return;
    case HostCommand::Kind::Type: typeText(c.result); return;
    case HostCommand::Kind::Visitor: tapVisitor(c.result); return;
    case HostCommand::Kind::ClassUp: classUp(); return;
    case HostCommand::Kind::CutePet: cutePet(c.guest, c.object); return;
    case HostCommand::Kind::Java: break;
    }
    const JavaResults::Entry* entry = JavaResults::find(c.result);
    if (!entry)
        return;  // the script was checked when it was read
    GameApplication* app = sharedGameApplication();
    if (entry->needsApplication && !app) {
        say(std::string("cafe-host: ") + entry->entryPoint + ": no application object yet; dropped");
        return;
    }
    entry->deliver(app, c.args);
}
