#pragma once
// Null-safe touches of a window's controls found by index: a layout without the control leaves
// the window as it is.
#include <string>

#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace wndctl {

inline void showWnd(CZQBaseSpriteWnd* w, bool on)
{
    if (w)
        w->setVisible(on);
}

// Only a TrueType label takes a text.
inline void putText(CZQBaseSpriteWnd* w, const std::string& s)
{
    if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(w))
        label->setString(s.c_str());
}

} // namespace wndctl
