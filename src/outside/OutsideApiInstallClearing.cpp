// The obstacle clearing popup: its window row and its links, each finding the popup through the
// controller on every call.
#include "outside/CSNGCatOut_DummyObj.h"
#include "outside/CSNGDummyObjectWnd.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"
#include "ui/CZQWndTable.h"

void installClearingPopupLinks(OutsideApi& api)
{
    CZQWndTable::install({.slot = WndSlot::DummyObjectWnd, .layout = CSNGDummyObjectWnd::kLayout,
                          .index = CSNGDummyObjectWnd::kIndex, .batch = WndBatch::Game, .step = 39,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGDummyObjectWnd()); },
                          .afterCreate = nullptr});
    auto& popup = api.CSNGDummyObjectWnd;
    // Tells only whether the popup has been made: one that is made but hidden still counts, and
    // isVisible tells those two apart.
    popup.exists.link([] { return CSNGDummyObjectWnd::shared() != nullptr; });
    popup.isVisible.link([] {
        CSNGDummyObjectWnd* p = CSNGDummyObjectWnd::shared();
        // With no popup, the link's own absent() value is the answer.
        return p ? p->isVisible() : outsideApi().CSNGDummyObjectWnd.isVisible.absent();
    });
    popup.setShow.link([](bool show, engine::Node* obstacle) {
        // A node that is null or of another class arrives in setShow as a null obstacle; the call
        // is still made, with show unchanged.
        if (CSNGDummyObjectWnd* p = CSNGDummyObjectWnd::shared())
            p->setShow(show, dynamic_cast<CSNGCatOut_DummyObj*>(obstacle));
    });
}
