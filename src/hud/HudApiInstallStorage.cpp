// The storage window's and the storage fill gauge's links, each finding its window through the
// controller on every call.
#include "cafe/CSNGCatInnerObj.h"
#include "hud/CSNGStorageGageWnd.h"
#include "hud/CSNGStroageWnd.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"

// Fills the links only; the rows of both windows come from installHudWindowRows. Since each link
// looks its window up per call, the two installs do not depend on each other's order.
void installStorageLinks()
{
    HudApi& api = hudApi();
    auto& gage = api.CSNGStorageGageWnd;
    // The explicit return type turns the gauge pointer into an engine::Node pointer, so callers
    // need not know the gauge class. Null passes through when there is no gauge.
    gage.getWnd.link([]() -> engine::Node* { return CSNGStorageGageWnd::shared(); });
    gage.getPreLoad.link([] {
        CSNGStorageGageWnd* g = CSNGStorageGageWnd::shared();
        return g ? g->getPreLoad() : hudApi().CSNGStorageGageWnd.getPreLoad.absent();
    });
    gage.initGage.linkMember(&CSNGStorageGageWnd::shared, &CSNGStorageGageWnd::initGage);
    gage.setShow.linkMember(&CSNGStorageGageWnd::shared, &CSNGStorageGageWnd::setShow);
    gage.addShownCount.linkMember(&CSNGStorageGageWnd::shared, &CSNGStorageGageWnd::addShownCount);
    gage.NeedleMoveAction.linkMember(&CSNGStorageGageWnd::shared, &CSNGStorageGageWnd::NeedleMoveAction);

    auto& window = api.CSNGStroageWnd;
    window.updateWnd.linkMember(&CSNGStroageWnd::shared, &CSNGStroageWnd::updateWnd);
    window.updateGage.linkMember(&CSNGStroageWnd::shared, &CSNGStroageWnd::updateGage);
    // The caller hands over a plain Ref. Null, or an object that is not a CSNGCatInnerObj, reaches
    // setShow as null; the call is still made as long as the window exists.
    window.setShow_StroageWnd.link([](engine::Ref* object) {
        if (CSNGStroageWnd* w = CSNGStroageWnd::shared())
            w->setShow(dynamic_cast<CSNGCatInnerObj*>(object));
    });
    window.isVisible.link([] {
        CSNGStroageWnd* w = CSNGStroageWnd::shared();
        return w ? w->isVisible() : hudApi().CSNGStroageWnd.isVisible.absent();
    });
    // Null has two causes here: no storage window, or a window that has no child at kNeedle yet.
    // Callers must test the result either way.
    window.getGage.link([]() -> engine::Node* {
        CSNGStroageWnd* w = CSNGStroageWnd::shared();
        return w ? w->WndAtIndex(CSNGStroageWnd::kNeedle) : nullptr;
    });
    // The popup that shows storage counts is the expansion popup.
    window.fnUpdatePopups.link([] { outsideApi().CSNGPopUp_Extend.check_ExtendBtn(false); });
}
