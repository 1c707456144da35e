// The facility upgrade window and the upgrade result: their window rows and their links, each
// finding the window through the controller on every call.
#include "cafe/CSNGCatInnerObj.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/CSNGUpgradeResultWnd.h"
#include "outside/VAZUpgradeNewPopupWnd.h"
#include "outside/VAZLabPopupWnd.h"
#include "outside/VAZLabScrollItem.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "ui/CZQWndTable.h"

// Four windows are set up here, each with a table row that says how to make it and links that
// reach it later. Row steps run 44, 45, 46 and 47 within the same batch, although the last two
// rows stand further down, after the lab window's links.
void installUpgradeWindowLinks(OutsideApi& api)
{
    // The factory casts to the base window class because a lambda's own return type would
    // otherwise be the concrete class.
    CZQWndTable::install({.slot = WndSlot::UpgradeNewWnd, .layout = VAZUpgradeNewWnd::kLayout,
                          .index = VAZUpgradeNewWnd::kIndex, .batch = WndBatch::Game, .step = 44,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZUpgradeNewWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::UpgradeResultWnd, .layout = CSNGUpgradeResultWnd::kLayout,
                          .index = CSNGUpgradeResultWnd::kIndex, .batch = WndBatch::Game, .step = 45,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGUpgradeResultWnd()); },
                          .afterCreate = nullptr});
    auto& window = api.VAZUpgradeNewWnd;
    // The finder is handed over as a function and is not called here, so the window need not exist
    // while the links are installed.
    window.fnUpgradeAndLabUIShow.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::fnUpgradeAndLabUIShow);
    // A window that doesn't exist reads as not visible, so callers need no separate test for
    // existence.
    window.isVisible.link([] {
        VAZUpgradeNewWnd* w = VAZUpgradeNewWnd::shared();
        return w && w->isVisible();
    });
    window.fnUpgradeEffect.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::fnUpgradeEffect);
    window.fnNeedMatSettingUI.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::fnNeedMatSettingUI);
    window.getHaveCashLB.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::getHaveCashLB);
    window.getHaveGoldLB.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::getHaveGoldLB);
    window.fnLabUIBtnSetting.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::fnLabUIBtnSetting);
    window.getLabData.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::getLabData);
    window.fnChoseTimeShow.linkMember(&VAZUpgradeNewWnd::shared, &VAZUpgradeNewWnd::fnChoseTimeShow);
    // A vector of row pointers doesn't convert to a vector of node pointers, so the rows are
    // copied one by one. The result is a snapshot that is empty without a window; it owns none of
    // the rows, so a caller should use it at once and not keep it.
    window.getLabScroll.link([] {
        std::vector<engine::Node*> out;
        if (VAZUpgradeNewWnd* w = VAZUpgradeNewWnd::shared())
            for (VAZLabScrollItem* row : w->labRows())
                out.push_back(row);
        return out;
    });
    // Callers hold plain nodes, such as those getLabScroll hands out. A null or a node of another
    // class is ignored without a sign to the caller.
    api.VAZLabScrollItem.fnSetLabTimer.link([](engine::Node* row) {
        if (auto* r = dynamic_cast<VAZLabScrollItem*>(row))
            r->fnSetLabTimer();
    });
    api.VAZLabScrollItem.fnCouponCountUpdate.link([](engine::Node* row) {
        if (auto* r = dynamic_cast<VAZLabScrollItem*>(row))
            r->fnCouponCountUpdate();
    });

    CZQWndTable::install({.slot = WndSlot::LabPopupWnd, .layout = VAZLabPopupWnd::kLayout,
                          .index = VAZLabPopupWnd::kIndex, .batch = WndBatch::Game, .step = 46,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZLabPopupWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::UpgradePopupWnd, .layout = VAZUpgradeNewPopupWnd::kLayout,
                          .index = VAZUpgradeNewPopupWnd::kIndex, .batch = WndBatch::Game, .step = 47,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZUpgradeNewPopupWnd()); },
                          .afterCreate = nullptr});
    // A null node or one that is no machine still reaches the window, as a null machine; the call
    // is dropped here just when the window itself is missing.
    api.VAZUpgradeNewPopupWnd.fnInObjUpgradePopupShow.link([](bool show, engine::Node* machine) {
        if (VAZUpgradeNewPopupWnd* w = VAZUpgradeNewPopupWnd::shared())
            w->fnInObjUpgradePopupShow(show, dynamic_cast<CSNGCatInnerObj*>(machine));
    });
    // Same rule as for machines: a node that is no slot building is passed on as null and the show
    // flag still gets through.
    api.VAZUpgradeNewPopupWnd.fnOutObjUpgradePopupShow.link([](bool show, engine::Node* building) {
        if (VAZUpgradeNewPopupWnd* w = VAZUpgradeNewPopupWnd::shared())
            w->fnOutObjUpgradePopupShow(show, dynamic_cast<CSNGSlotOutObj*>(building));
    });

    auto& popup = api.VAZLabPopupWnd;
    popup.fnLabPopupShow.linkMember(&VAZLabPopupWnd::shared, &VAZLabPopupWnd::fnLabPopupShow);
    popup.isVisible.link([] {
        VAZLabPopupWnd* w = VAZLabPopupWnd::shared();
        return w && w->isVisible();
    });
    // A borrowed snapshot like getLabScroll, but of the popup's own row class, which fnSetLabTimer
    // below casts to.
    popup.getScroll.link([] {
        std::vector<engine::Node*> out;
        if (VAZLabPopupWnd* w = VAZLabPopupWnd::shared())
            for (VAZLabPopupScrollItem* row : w->rows())
                out.push_back(row);
        return out;
    });
    api.VAZLabPopupScrollItem.fnSetLabTimer.link([](engine::Node* row) {
        if (auto* r = dynamic_cast<VAZLabPopupScrollItem*>(row))
            r->fnSetLabTimer();
    });
    // The link takes the entry as const while the window's method wants a plain pointer, and the
    // cast joins the two signatures. The link itself writes nothing to the entry.
    api.CSNGUpgradeResultWnd.fnUpgradeResultShow.link([](bool show, const tagUPGRADEITEMINFO* entry, int stat) {
        if (CSNGUpgradeResultWnd* w = CSNGUpgradeResultWnd::shared())
            w->fnUpgradeResultShow(show, const_cast<tagUPGRADEITEMINFO*>(entry), stat);
    });
}
