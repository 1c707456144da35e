#pragma once
// Numbers from answers and object records arrive as floating point; converting one outside the
// int range is undefined, so every conversion to a tile or a size clamps first (NaN gives 0).
#include <cmath>

inline int clampedInt(double v, int lo, int hi)
{
    if (std::isnan(v))
        return 0;
    if (v <= static_cast<double>(lo))
        return lo;
    if (v >= static_cast<double>(hi))
        return hi;
    return static_cast<int>(v);
}
