#pragma once
// Numbers from answers and object records arrive as floating point; converting one outside the
// int range is undefined, so every conversion to a tile or a size clamps first (NaN gives 0).
#include <algorithm>
#include <cmath>

#include "data/CellConvert.h"

// NaN gives 0 even where 0 lies outside [lo, hi].
inline int clampedInt(double v, int lo, int hi)
{
    if (std::isnan(v))
        return 0;
    return std::clamp(clampTo<int>(v), lo, hi);
}
