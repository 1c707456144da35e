#pragma once
// Small pieces the guest order window and the order board share.
#include <cstdint>
#include <cstdio>
#include <string>

#include "guests/VAZReceiptWnd.h"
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

// The bill that was shown when the pay went out ends: its actions stop, its open animation ends.
inline void dropBill()
{
    if (VAZReceiptWnd* bill = VAZReceiptWnd::shared()) {
        bill->stopAllActions();
        bill->setAction(false, false);
        bill->setVisible(false);
    }
}

// A badge's multiplier: "x1.5", or "x2" when it is whole.
inline std::string multiplierText(float c)
{
    char shown[16];
    if (static_cast<int>(c * 10) % 10 != 0)
        std::snprintf(shown, sizeof shown, "x%1.1f", static_cast<double>(c));
    else
        std::snprintf(shown, sizeof shown, "x%d", static_cast<int>(c));
    return shown;
}
