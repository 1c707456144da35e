// The cafe expansion popup: its window row and its links, each finding the window through the
// controller on every call.
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"
#include "outside/VAZNewCafeExtendWnd.h"
#include "ui/CZQWndTable.h"

void installCafeExpansionLinks(OutsideApi& api)
{
    CZQWndTable::install({.slot = WndSlot::NewCafeExtendWnd, .layout = VAZNewCafeExtendWnd::kLayout,
                          .index = VAZNewCafeExtendWnd::kIndex, .batch = WndBatch::Game, .step = 39,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZNewCafeExtendWnd()); },
                          .afterCreate = nullptr});
    auto& window = api.VAZNewCafeExtendWnd;
    window.fnNewCafeExtendShow.linkMember(&VAZNewCafeExtendWnd::shared, &VAZNewCafeExtendWnd::fnNewCafeExtendShow);
    // The answer's work needs no window: it runs on the map and the game layer.
    window.fnExpendCafeMapComplete.link([] { VAZNewCafeExtendWnd::fnExpendCafeMapComplete(); });
}
