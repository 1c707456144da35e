// The start-up as the host drives it: from the application object's start callback (the render
// surface hook) to a milestone of the timeline, against a local game server in the process. Each
// iteration is a fresh start: a new writable folder (a first start, so the language picker
// shows), a fresh application object, configuration and first scene. The OK of the picker is
// pressed one frame in, and the start button and the guest box's OK as soon as each is up, so
// the time is the game's and not a player's pause. A run timed to a stage milestone looks only for
// the stages.
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>
#include <vector>

#include "GameRun.h"
#include "HostDefaults.h"
#include "HostScript.h"
#include "Timeline.h"
#include "server/LocalGameServer.h"

namespace {

// Later milestones first: a run is timed to the first of these that the code reaches today.
const std::vector<std::string> kFurthestFirst = {"playing",         "hand-over",  "login-done", "login-window",
                                                  "game-layer",      "language-picked", "first-scene"};

GameRunOptions startOptions(const testserver::LocalGameServer& server, const std::string& stopAfter)
{
    GameRunOptions o;
    o.frames = 400;
    o.dataRoot = HostDefaults::dataRoot();
    o.answers = HostDefaults::answers();
    // All three addresses on the bench's server: the run starts no server of its own.
    o.configUrl = server.baseUrl() + "conf/check_config.html";
    o.serverUrl = server.baseUrl();
    o.logUrl = server.baseUrl() + "_village/logging/upload_log.php";
    HostScript script;
    // The login window is up two frames after the pick; the guest box the frame after the press.
    script.parse("at 1 press language-ok\nat 3 press start-button\nat 4 press box-ok\n", "bench");
    o.commands = script.commands();
    o.stopAfter = stopAfter;
    // Timed to a stage, the timeline looks for the stages alone: its other rows, which look at
    // windows, pets and dialogs every frame, are the host's work inside the timed wall.
    o.stagesOnly = !stopAfter.empty() && Timeline::isStage(stopAfter);
    o.print = [](const std::string&) {};
    return o;
}

// The calling thread's CPU time, in milliseconds.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string furthestMilestone(const testserver::LocalGameServer& server)
{
    GameRun probe(startOptions(server, ""));
    probe.run();
    for (const std::string& id : kFurthestFirst)
        if (probe.timeline()->seen(id))
            return id;
    return {};
}

void timeTo(benchmark::State& state, const std::string& wanted)
{
    testserver::LocalGameServer server(HostDefaults::answers());
    if (!server.start()) {
        state.SkipWithError("the local game server did not start");
        return;
    }
    const std::string milestone = wanted.empty() ? furthestMilestone(server) : wanted;
    if (milestone.empty()) {
        state.SkipWithError("the start-up reaches no milestone");
        return;
    }
    double gameCpuMs = 0;
    double windowCpuMs = 0;
    std::size_t requests = 0;
    for (auto _ : state) {
        GameRun run(startOptions(server, milestone));
        const std::size_t before = server.requests().size();
        const double cpuBefore = threadCpuMs();
        run.run();
        gameCpuMs += threadCpuMs() - cpuBefore;
        requests += server.requests().size() - before;
        const auto took = run.wallTimeTo(milestone);
        const auto worked = run.cpuTimeTo(milestone);
        if (!took || !worked) {
            state.SkipWithError(("not reached: " + milestone).c_str());
            return;
        }
        state.SetIterationTime(took->count());
        windowCpuMs += worked->count() * 1e3;
    }
    // The main thread's CPU over the whole run (the fresh game's set-up before the start callback
    // too, so it may pass the timed wall), its CPU within the timed wall (the rest of the wall it
    // waited: for the server, the network's wake-ups, a core), and the requests it waits for one
    // after another.
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["main_cpu_ms"] = gameCpuMs / n;
        state.counters["timed_cpu_ms"] = windowCpuMs / n;
        state.counters["requests"] = static_cast<double>(requests) / n;
    }
    state.SetLabel("to " + milestone);
}

// The configuration fetch and the first scene with its download layer and game layer.
void BM_StartToFirstScene(benchmark::State& state) { timeTo(state, "first-scene"); }
BENCHMARK(BM_StartToFirstScene)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole first start: the language pick, the device login with its hand-over and the loading
// chain (one step a frame and the fifty-frame run-up) to the playable cafe.
void BM_StartToPlaying(benchmark::State& state) { timeTo(state, "playing"); }
BENCHMARK(BM_StartToPlaying)->UseManualTime()->Unit(benchmark::kMillisecond);

// The furthest milestone the start-up reaches today (see the label).
void BM_StartToFurthest(benchmark::State& state) { timeTo(state, ""); }
BENCHMARK(BM_StartToFurthest)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
