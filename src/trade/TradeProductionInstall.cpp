// Links the production machine window into the trade table and makes it one of the game's
// windows.
#include "trade/TradeApi.h"

#include "cafe/CSNGCatInnerObj.h"
#include "trade/CSNGMachineWnd.h"
#include "ui/CZQWndTable.h"

void installTradeProductionApi()
{
    CZQWndTable::install({.slot = WndSlot::MachineWnd, .layout = CSNGMachineWnd::kLayout,
                          .index = CSNGMachineWnd::kIndex, .batch = WndBatch::Game, .step = 40,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGMachineWnd()); },
                          .afterCreate = nullptr});
    auto& machine = tradeApi().CSNGMachineWnd;
    auto asMachine = [](engine::Node* node) { return dynamic_cast<CSNGCatInnerObj*>(node); };
    machine.setShow.link([asMachine](engine::Node* node) {
        if (CSNGMachineWnd* w = CSNGMachineWnd::shared())
            w->setShow(asMachine(node));
    });
    machine.Updata_Production.link([asMachine](engine::Node* node) {
        if (CSNGMachineWnd* w = CSNGMachineWnd::shared())
            w->Updata_Production(asMachine(node));
    });
    machine.fnUpdateDurability.link([](engine::Node*) {
        if (CSNGMachineWnd* w = CSNGMachineWnd::shared())
            w->fnUpdateDurability();
    });
    machine.setLackAvataHP.linkMember(&CSNGMachineWnd::shared, &CSNGMachineWnd::setLackAvataHP);
    machine.setSlots.linkMember(&CSNGMachineWnd::shared, &CSNGMachineWnd::setSlots);
    machine.getLackAvataHP.link([]() -> std::optional<bool> {
        CSNGMachineWnd* w = CSNGMachineWnd::shared();
        return w ? std::optional<bool>(w->getLackAvataHP()) : tradeApi().CSNGMachineWnd.getLackAvataHP.absent();
    });
}
