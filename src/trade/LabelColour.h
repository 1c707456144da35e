#pragma once
#include <cstdint>

#include "ui/CZQLabelTTFWnd.h"

// Label colours the order windows switch between: a fixed colour, or back to the layout's own.
inline void colour(CZQLabelTTFWnd* label, const uint8_t* rgb)
{
    if (label)
        label->setLableColor(rgb[0], rgb[1], rgb[2], false);
}

inline void layoutColour(CZQLabelTTFWnd* label)
{
    if (const stWndInfo* info = label ? label->getWindInfo() : nullptr)
        label->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
}
