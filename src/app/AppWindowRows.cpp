#include "app/AppWindowRows.h"

#include "app/CSNGNetworkDelayWnd.h"
#include "app/CSNGManagerCreateWnd.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "app/VAZAccountChoice.h"
#include "ui/CZQWndTable.h"

void installAppWindowRows()
{
    CZQWndTable::install({WndSlot::LoginBtnWnd, "", CZQHudLoginBtnWnd::kIndex, WndBatch::Login, 2,
                          WND_ROW_CODE_BUILT | WND_ROW_HIDDEN, 0,
                          []() -> CZQBaseSpriteWnd* {
                              auto* start = new CZQHudLoginBtnWnd();
                              start->CreateWnd(nullptr, static_cast<const char*>(nullptr));
                              return start;
                          },
                          nullptr});
    CZQWndTable::install({WndSlot::ManagerCreateWnd, CSNGManagerCreateWnd::kLayout, CSNGManagerCreateWnd::kIndex,
                          WndBatch::Login, 3, WND_ROW_HIDDEN, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGManagerCreateWnd()); }, nullptr});
    // Made before the message box (step 4), not after the image box: the title screen has no HUD,
    // so nothing is brought to the front there, and a choice window above the message box would
    // cover the box that confirms its own deletes.
    CZQWndTable::install({WndSlot::AccountChoice, VAZAccountChoice::kLayout, VAZAccountChoice::kIndex, WndBatch::Login,
                          3, WND_ROW_HIDDEN, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new VAZAccountChoice()); },
                          nullptr});
    CSNGNetworkDelayWnd::registerWindow();
}
