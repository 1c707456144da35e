// Loading the game's shared library, as the app's start does, beside the same core compiled
// with every symbol exported (as it was built before hidden visibility), beside a library of no
// code that needs the same system libraries (libcurl's tree alone is most of a load), and
// beside a process that loads nothing. Each iteration starts the four probes once, in turn, so
// that the machine's drift falls on all alike; the ratios are the figures to read.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>

extern char** environ;

namespace {

// Seconds of one probe process from spawn to exit; negative when it failed.
double probeRun(const char* library)
{
    const std::string probe = CAFE_LOAD_PROBE;
    char* argv[] = {const_cast<char*>(probe.c_str()), const_cast<char*>(library), nullptr};
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, probe.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LoadShippedVsAllExported(benchmark::State& state)
{
    double shipped = 0, open = 0, needs = 0, empty = 0;
    // The fastest of each: the run least disturbed by the machine's other work.
    constexpr double kNone = std::numeric_limits<double>::max();
    double fastShipped = kNone, fastOpen = kNone, fastNeeds = kNone;
    for (auto _ : state) {
        const double s = probeRun(CAFE_SHIPPED_LIB);
        const double o = probeRun(CAFE_OPEN_LIB);
        const double d = probeRun(CAFE_NEEDS_LIB);
        const double e = probeRun(nullptr);
        if (s < 0 || o < 0 || d < 0 || e < 0) {
            state.SkipWithError("a probe failed to load its library");
            return;
        }
        shipped += s;
        open += o;
        needs += d;
        empty += e;
        fastShipped = std::min(fastShipped, s);
        fastOpen = std::min(fastOpen, o);
        fastNeeds = std::min(fastNeeds, d);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["shipped_ms"] = shipped / n * 1e3;
    state.counters["all_exported_ms"] = open / n * 1e3;
    state.counters["needs_only_ms"] = needs / n * 1e3;
    state.counters["empty_ms"] = empty / n * 1e3;
    // The whole process's start with the library.
    state.counters["shipped_vs_all_exported"] = shipped / open;
    // The library's own load, what the system libraries it needs cost taken off both, from the
    // fastest runs (target: at most 0.5).
    state.counters["own_load_ms"] = (fastShipped - fastNeeds) * 1e3;
    state.counters["all_exported_own_load_ms"] = (fastOpen - fastNeeds) * 1e3;
    state.counters["own_load_vs_all_exported"] =
        fastOpen > fastNeeds ? std::max(0.0, fastShipped - fastNeeds) / (fastOpen - fastNeeds) : 0;
}
BENCHMARK(BM_LoadShippedVsAllExported)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
