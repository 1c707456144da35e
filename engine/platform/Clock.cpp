/*
 * Reads the time from a replaceable source, or from the system clock when none is set.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

Clock::Source& source()
{
    static Clock::Source s;
    return s;
}

} // namespace

double Clock::nowSeconds()
{
    if (source())
        return source()();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::nowMillis()
{
    // floor keeps times before the epoch in order: -0.0005 s gives -1, where the cast alone would
    // give 0.
    return static_cast<int64_t>(std::floor(nowSeconds() * 1000.0));
}

Clock::Source Clock::setSource(Source s)
{
    Source old = std::move(source());
    source() = std::move(s);
    return old;
}

ManualClock::ManualClock(double start) : m_now(start)
{
    m_previous = Clock::setSource([this] { return m_now; });
}

ManualClock::~ManualClock()
{
    // Nested clocks must end in reverse order, since each restores the source it replaced.
    Clock::setSource(std::move(m_previous));
}

} // namespace engine
