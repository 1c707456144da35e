#pragma once
// The wall clock. Tests replace its source to make time deterministic.
#include <cstdint>
#include <functional>

namespace engine {

class Clock {
public:
    using Source = std::function<double()>;  // seconds since the epoch

    static double nowSeconds();
    static int64_t nowMillis();
    // Replaces the source; an empty source restores the system clock. Returns the previous one.
    static Source setSource(Source source);
};

// A clock for tests that moves only when told.
class ManualClock {
public:
    explicit ManualClock(double start = 1'700'000'000.0);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void advance(double seconds) { m_now += seconds; }
    void set(double seconds) { m_now = seconds; }
    double now() const { return m_now; }

private:
    double m_now;
    Clock::Source m_previous;
};

} // namespace engine
