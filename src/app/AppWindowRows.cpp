#include "app/AppWindowRows.h"

#include "app/CSNGNetworkDelayWnd.h"
#include "app/CSNGManagerCreateWnd.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "app/VAZAccountChoice.h"
#include "ui/CZQWndTable.h"

void installAppWindowRows()
{
    CZQWndTable::install({WndSlot::LoginBtnWnd, "", CZQHudLoginBtnWnd::kIndex, WndBatch::Login, 1,
                          WND_ROW_CODE_BUILT | WND_ROW_HIDDEN, 0,
                          []() -> CZQBaseSpriteWnd* {
                              auto* start = new CZQHudLoginBtnWnd();
                              start->CreateWnd(nullptr, static_cast<const char*>(nullptr));
                              return start;
                          },
                          nullptr});
    CZQWndTable::install({WndSlot::ManagerCreateWnd, CSNGManagerCreateWnd::kLayout, CSNGManagerCreateWnd::kIndex,
                          WndBatch::Login, 2, WND_ROW_HIDDEN, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGManagerCreateWnd()); }, nullptr});
    CZQWndTable::install({WndSlot::AccountChoice, VAZAccountChoice::kLayout, VAZAccountChoice::kIndex, WndBatch::Login,
                          3, WND_ROW_HIDDEN, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new VAZAccountChoice()); },
                          nullptr});
    CSNGNetworkDelayWnd::registerWindow();
}
