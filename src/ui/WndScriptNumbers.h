#pragma once
// Conversions of the numbers a layout script holds into the fields of a window record.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace wndnum {

// Numbers from a script may be anything a fuzzer writes: clamp before every narrowing so that
// no conversion is undefined.
inline int64_t truncClamp(double v, double lo, double hi)
{
    if (std::isnan(v)) return 0;
    v = std::trunc(v);
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    return static_cast<int64_t>(v);
}

inline float toFloat(double v)
{
    if (std::isnan(v)) return 0;
    constexpr double m = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -m, m));
}

inline int32_t toInt32(double v)
{
    return static_cast<int32_t>(truncClamp(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Truncated to unsigned and kept to the field's width (the value wraps as a cast would).
template <class T>
T toUnsigned(double v)
{
    const int64_t n = truncClamp(v, -9.0e15, 9.0e15);
    return static_cast<T>(static_cast<uint64_t>(n));
}

inline bool toBool(double v) { return v != 0; }

} // namespace wndnum
