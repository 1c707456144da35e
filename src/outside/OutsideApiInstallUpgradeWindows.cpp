// The facility upgrade window and the upgrade result: their window rows and their links, each
// finding the window through the controller on every call.
#include "outside/CSNGUpgradeResultWnd.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "ui/CZQWndTable.h"

void installUpgradeWindowLinks(OutsideApi& api)
{
    CZQWndTable::install({.slot = WndSlot::UpgradeNewWnd, .layout = VAZUpgradeNewWnd::kLayout,
                          .index = VAZUpgradeNewWnd::kIndex, .batch = WndBatch::Game, .step = 44,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZUpgradeNewWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::UpgradeResultWnd, .layout = CSNGUpgradeResultWnd::kLayout,
                          .index = CSNGUpgradeResultWnd::kIndex, .batch = WndBatch::Game, .step = 45,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGUpgradeResultWnd()); },
                          .afterCreate = nullptr});
    auto& window = api.VAZUpgradeNewWnd;
    window.fnUpgradeAndLabUIShow.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::fnUpgradeAndLabUIShow);
    window.isVisible.link([] {
        VAZUpgradeNewWnd* w = VAZUpgradeNewWnd::shared();
        return w && w->isVisible();
    });
    window.fnUpgradeEffect.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::fnUpgradeEffect);
    window.fnNeedMatSettingUI.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::fnNeedMatSettingUI);
    window.getHaveCashLB.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::getHaveCashLB);
    window.getHaveGoldLB.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::getHaveGoldLB);
    api.CSNGUpgradeResultWnd.fnUpgradeResultShow.link([](bool show, const tagUPGRADEITEMINFO* entry, int stat) {
        if (CSNGUpgradeResultWnd* w = CSNGUpgradeResultWnd::shared())
            w->fnUpgradeResultShow(show, const_cast<tagUPGRADEITEMINFO*>(entry), stat);
    });
}
