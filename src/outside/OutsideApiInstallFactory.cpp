// The outside factory window: its window row and its links, each finding the window through the
// controller on every call.
#include "data/ObjData.h"
#include "outside/CSNGOutFactoryWnd.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"
#include "ui/CZQWndTable.h"

void installOutsideFactoryLinks(OutsideApi& api)
{
    CZQWndTable::install({.slot = WndSlot::OutFactoryWnd, .layout = CSNGOutFactoryWnd::kLayout,
                          .index = CSNGOutFactoryWnd::kIndex, .batch = WndBatch::Game, .step = 43,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGOutFactoryWnd()); },
                          .afterCreate = nullptr});
    auto& window = api.CSNGOutFactoryWnd;
    // Shared by the two links that take a node. A node that is null or of another class becomes
    // null, and the window is still called with it, so a hide call needs no building.
    auto asBuilding = [](engine::Node* node) { return dynamic_cast<CSNGSlotOutObj*>(node); };
    window.exists.link([] { return CSNGOutFactoryWnd::shared() != nullptr; });
    window.isVisible.link([] {
        CSNGOutFactoryWnd* w = CSNGOutFactoryWnd::shared();
        // A missing window simply counts as hidden here, so the caller gets false and not an
        // absent() value.
        return w && w->isVisible();
    });
    window.fnOutFactoryShow.link([asBuilding](bool show, engine::Node* node) {
        if (CSNGOutFactoryWnd* w = CSNGOutFactoryWnd::shared())
            w->fnOutFactoryShow(show, asBuilding(node));
    });
    window.fnSetSlot.link([asBuilding](engine::Node* node) {
        if (CSNGOutFactoryWnd* w = CSNGOutFactoryWnd::shared())
            w->fnSetSlot(asBuilding(node));
    });
    // These three need no conversion between the link's arguments and the member's, so the members
    // are linked directly and not through a lambda like the two above.
    window.fnSettingDurability.linkMember(&CSNGOutFactoryWnd::shared, &CSNGOutFactoryWnd::fnSettingDurability);
    window.setLackAvataHP.linkMember(&CSNGOutFactoryWnd::shared, &CSNGOutFactoryWnd::setLackAvataHP);
    window.create_sys_objs_order.linkMember(&CSNGOutFactoryWnd::shared, &CSNGOutFactoryWnd::create_sys_objs_order);
}
