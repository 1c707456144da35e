#pragma once
// The loading chain builds one record per step, so a loading benchmark's figures are the mean and
// the worst step: timed here, step by step, until the builder says nothing was left.
#include <algorithm>
#include <chrono>
#include <cstddef>

#include <benchmark/benchmark.h>

namespace bench {

struct LoadingSteps {
    static constexpr double kFrame = 0.025;

    double total = 0;
    double worst = 0;
    std::size_t steps = 0;

    // Times `step` once; a step that made something counts.
    template <class Step>
    bool time(Step&& step)
    {
        const auto t0 = std::chrono::steady_clock::now();
        const bool made = step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (made) {
            total += seconds;
            worst = std::max(worst, seconds);
            ++steps;
        }
        return made;
    }
    // Times every step until one makes nothing.
    template <class Step>
    void timeAll(Step&& step)
    {
        while (time(step)) {
        }
    }

    double mean() const { return steps ? total / static_cast<double>(steps) : 0; }
    // The mean and worst step in microseconds, and the worst step's share of a 25 ms frame.
    void reportMicroseconds(benchmark::State& state) const
    {
        state.counters["step_us"] = mean() * 1e6;
        state.counters["worst_step_us"] = worst * 1e6;
        state.counters["worst_vs_frame"] = worst / kFrame;
    }
};

} // namespace bench
