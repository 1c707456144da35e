// Links the production machine window, the market order window and the arrived-goods window into the trade table and makes it one of the game's
// windows.
#include "trade/TradeApi.h"

#include "cafe/CSNGCatInnerObj.h"
#include "trade/CSNGMachineWnd.h"
#include "trade/CSNGMarket_Delivery.h"
#include "trade/CSNGMarket_OrderWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/CZQWndTable.h"

// Handles three windows in turn, each with a table row followed by its links. The steps 40, 41 and
// 42 differ from those used in installTradeApi. The lambdas look the window up on each call and do
// nothing, or answer false or the absent default, while it does not exist.
void installTradeProductionApi()
{
    CZQWndTable::install({.slot = WndSlot::MachineWnd, .layout = CSNGMachineWnd::kLayout,
                          .index = CSNGMachineWnd::kIndex, .batch = WndBatch::Game, .step = 40,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGMachineWnd()); },
                          .afterCreate = nullptr});
    auto& machine = tradeApi().CSNGMachineWnd;
    // Links carry a plain engine::Node, so callers need not know the machine class. The cast gives
    // null for a null node or one of another class, and that null is passed on to the window.
    auto asMachine = [](engine::Node* node) { return dynamic_cast<CSNGCatInnerObj*>(node); };
    machine.setShow.link([asMachine](engine::Node* node) {
        if (CSNGMachineWnd* w = CSNGMachineWnd::shared())
            w->setShow(asMachine(node));
    });
    machine.Updata_Production.link([asMachine](engine::Node* node) {
        if (CSNGMachineWnd* w = CSNGMachineWnd::shared())
            w->Updata_Production(asMachine(node));
    });
    // The node is ignored, because fnUpdateDurability takes no machine.
    machine.fnUpdateDurability.link([](engine::Node*) {
        if (CSNGMachineWnd* w = CSNGMachineWnd::shared())
            w->fnUpdateDurability();
    });
    machine.setLackAvataHP.linkMember(&CSNGMachineWnd::shared, &CSNGMachineWnd::setLackAvataHP);
    machine.setSlots.linkMember(&CSNGMachineWnd::shared, &CSNGMachineWnd::setSlots);
    machine.isVisible.link([] {
        CSNGMachineWnd* w = CSNGMachineWnd::shared();
        return w && w->isVisible();
    });
    // close is called whether or not the window is visible, unlike the hide links of the two
    // windows below.
    machine.hide.link([] {
        if (CSNGMachineWnd* w = CSNGMachineWnd::shared())
            w->close();
    });
    // Without a window the answer is the link's own absent value, so callers see the same result
    // as before the link was set.
    machine.getLackAvataHP.link([]() -> std::optional<bool> {
        CSNGMachineWnd* w = CSNGMachineWnd::shared();
        return w ? std::optional<bool>(w->getLackAvataHP()) : tradeApi().CSNGMachineWnd.getLackAvataHP.absent();
    });

    CZQWndTable::install({.slot = WndSlot::Market_OrderWnd, .layout = CSNGMarket_OrderWnd::kLayout,
                          .index = CSNGMarket_OrderWnd::kIndex, .batch = WndBatch::Game, .step = 41,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGMarket_OrderWnd()); },
                          .afterCreate = nullptr});
    auto& market = tradeApi().CSNGMarket_OrderWnd;
    market.NoGoldEffect.linkMember(&CSNGMarket_OrderWnd::shared, &CSNGMarket_OrderWnd::NoGoldEffect);
    market.NoTruckEffect.linkMember(&CSNGMarket_OrderWnd::shared, &CSNGMarket_OrderWnd::NoTruckEffect);
    market.Updata_Truck_State.linkMember(&CSNGMarket_OrderWnd::shared, &CSNGMarket_OrderWnd::Updata_Truck_State);
    // Closing goes through setShow with no object and the closed mode; a window already hidden is
    // not closed again.
    market.hide.link([] {
        if (CSNGMarket_OrderWnd* w = CSNGMarket_OrderWnd::shared(); w && w->isVisible())
            w->setShow(nullptr, CSNGMarket_OrderWnd::kClosed);
    });
    // Visibility is not tested, so a hidden window is brought up to date too. The delivery objects
    // are updated before the view.
    market.refresh.link([] {
        if (CSNGMarket_OrderWnd* w = CSNGMarket_OrderWnd::shared()) {
            w->UpDataDeliveryObj(0);
            w->UpdataWnd();
        }
    });
    // A truck stand opens market 1; without an object the shown view refreshes.
    market.setShow_Market_OrderWnd.link([](engine::Ref* object) {
        CSNGMarket_OrderWnd* w = CSNGMarket_OrderWnd::shared();
        if (!w)
            return;
        // The cast gives null both for a null object and for a Ref that is not a Node; either case
        // refreshes the view instead of opening market 1.
        if (auto* node = dynamic_cast<engine::Node*>(object))
            w->setShow(node, CSNGMarket_OrderWnd::kMarket1);
        else
            w->UpdataWnd();
    });

    CZQWndTable::install({.slot = WndSlot::Market_Delivery, .layout = CSNGMarket_Delivery::kLayout,
                          .index = CSNGMarket_Delivery::kIndex, .batch = WndBatch::Game, .step = 42,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGMarket_Delivery()); },
                          .afterCreate = nullptr});
    auto& arrival = tradeApi().CSNGMarket_Delivery;
    arrival.hide.link([] {
        if (CSNGMarket_Delivery* w = CSNGMarket_Delivery::shared(); w && w->isVisible())
            w->setShow(false);
    });
    // Showing has no visibility test, so setShow(true) also runs on a window that is already open.
    arrival.show.link([] {
        if (CSNGMarket_Delivery* w = CSNGMarket_Delivery::shared())
            w->setShow(true);
    });
    // Rows and gauge are updated only while the window is on screen; a hidden one is skipped.
    arrival.refresh.link([] {
        if (CSNGMarket_Delivery* w = CSNGMarket_Delivery::shared(); w && w->isVisible()) {
            w->upData_DeliveryWnd();
            w->updataGage(0);
        }
    });
    // The recovery popup shows over the place of this window.
    arrival.hideUnderRecovery.link([] {
        // Controller, popup and arrival window can each be null. The arrival window is hidden only
        // if it and the recovery popup both exist and are visible.
        CZQWndControler* c = CZQWndControler::sharedUIController();
        CZQBaseSpriteWnd* recovery = c ? c->getWnd(WndSlot::PopupRecovery) : nullptr;
        CSNGMarket_Delivery* w = CSNGMarket_Delivery::shared();
        if (w && w->isVisible() && recovery && recovery->isVisible())
            w->setShow(false);
    });
    // A missing window counts as not shown, so trucks do not wait for it before their return leg.
    arrival.isVisible.link([] {
        CSNGMarket_Delivery* w = CSNGMarket_Delivery::shared();
        return w && w->isVisible();
    });
}
