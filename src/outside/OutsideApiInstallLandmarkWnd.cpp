// The landmark grade and favour windows: their window rows and their links, each finding the
// window through the controller on every call.
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"
#include "outside/VAZLandMarkFavorWnd.h"
#include "outside/VAZLandMarkWnd.h"
#include "ui/CZQWndTable.h"

void installLandmarkWindowLinks(OutsideApi& api)
{
    // The row only describes the window. The new runs when make is called, and the window is
    // returned as its CZQBaseSpriteWnd base, the type that the rows have in common.
    CZQWndTable::install({.slot = WndSlot::LandMark, .layout = VAZLandMarkWnd::kLayout,
                          .index = VAZLandMarkWnd::kIndex, .batch = WndBatch::Game, .step = 39,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZLandMarkWnd()); },
                          .afterCreate = nullptr});
    auto& window = api.VAZLandMarkWnd;
    window.fnShow.linkMember(&VAZLandMarkWnd::shared, &VAZLandMarkWnd::fnShow);
    window.Check_Upgrade_LandMark.linkMember(&VAZLandMarkWnd::shared, &VAZLandMarkWnd::Check_Upgrade_LandMark);

    // The favour window is a row of its own with the same batch and step as the grade window. Its
    // slot, layout and index come from its own side, so a change to one row doesn't carry over to
    // the other.
    CZQWndTable::install({.slot = WndSlot::LandMarkFavor, .layout = VAZLandMarkFavorWnd::kLayout,
                          .index = VAZLandMarkFavorWnd::kIndex, .batch = WndBatch::Game, .step = 39,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZLandMarkFavorWnd()); },
                          .afterCreate = nullptr});
    api.VAZLandMarkFavorWnd.fnSetShow.linkMember(&VAZLandMarkFavorWnd::shared, &VAZLandMarkFavorWnd::fnSetShow);
}
