#pragma once
// A step the guest windows share before they fill their controls.
#include "ui/CZQBaseSpriteWnd.h"

// A hidden window reads its layout on its first show, and its controls exist only after that:
// this reads it now and leaves the window hidden.
inline void readLayoutHidden(CZQBaseSpriteWnd& wnd)
{
    if (!wnd.getPreLoad()) {
        wnd.setVisible(true);
        wnd.setVisible(false);
    }
}
