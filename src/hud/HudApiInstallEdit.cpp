// The edit-mode bars' calls and their window rows.
#include "hud/CSNGConfirmItemsWnd.h"
#include "hud/CSNGPutObjectWnd.h"
#include "hud/CSNGRedsignIconsWnd.h"
#include "hud/HudApi.h"
#include "ui/CZQWndTable.h"

namespace {

// Order of the rows in the game batch, after the HUD's own windows.
constexpr int kStepIconBar = 40;
// Placement bar and confirm list follow the icon bar one step at a time, and 42 is the last step
// before the congratulation windows start at 43.
constexpr int kStepPlacementBar = 41;
constexpr int kStepConfirmList = 42;

} // namespace

// Gives the three edit windows their rows, then links the placement bar and the icon bar. The
// confirm list gets a row only.
void installEditBarLinks()
{
    CZQWndTable::install({.slot = WndSlot::RedsignIconsWnd, .layout = CSNGRedsignIconsWnd::kLayout,
                          .index = CSNGRedsignIconsWnd::kIndex, .batch = WndBatch::Game, .step = kStepIconBar,
                          .z = CSNGRedsignIconsWnd::kZ,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGRedsignIconsWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::PutObjectWnd, .layout = CSNGPutObjectWnd::kLayout,
                          .index = CSNGPutObjectWnd::kIndex, .batch = WndBatch::Game, .step = kStepPlacementBar,
                          .z = CSNGPutObjectWnd::kZ,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPutObjectWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::ConfirmItemsWnd, .layout = CSNGConfirmItemsWnd::kLayout,
                          .index = CSNGConfirmItemsWnd::kIndex, .batch = WndBatch::Game, .step = kStepConfirmList,
                          .z = CSNGConfirmItemsWnd::kZ,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGConfirmItemsWnd()); },
                          .afterCreate = nullptr});

    HudApi& api = hudApi();
    auto& bar = api.CSNGPutObjectWnd;
    bar.setCheckBtn.linkMember(&CSNGPutObjectWnd::shared, &CSNGPutObjectWnd::setCheckBtn);
    bar.setRotateBuyBtn.linkMember(&CSNGPutObjectWnd::shared, &CSNGPutObjectWnd::setRotateBuyBtn);
    bar.setAllBuyBtn.linkMember(&CSNGPutObjectWnd::shared, &CSNGPutObjectWnd::setAllBuyBtn);
    bar.setBtnType.linkMember(&CSNGPutObjectWnd::shared, &CSNGPutObjectWnd::setBtnType);
    // Despite its name this link answers a bool, whether the placement bar is visible, and not the
    // window.
    api.CZQWndControler.getPutObjectWnd.link([] {
        CSNGPutObjectWnd* w = CSNGPutObjectWnd::shared();
        // Without a bar the link returns its own absent() value, so a caller gets the same answer
        // as when nothing is linked. The link is reached through hudApi() again because the lambda
        // captures nothing and cannot see the local api.
        return w ? w->isVisible() : hudApi().CZQWndControler.getPutObjectWnd.absent();
    });

    auto& icons = api.CSNGRedsignIconsWnd;
    icons.fnChoiseObjView.linkMember(&CSNGRedsignIconsWnd::shared, &CSNGRedsignIconsWnd::fnChoiseObjView);
    // The API passes an int while the window takes an unsigned char, so the mode is narrowed
    // modulo 256: 3 stays 3, 256 would arrive as 0 and -1 as 255. Without the icon bar the call
    // does nothing.
    icons.setRedisignModeIcon.link([](int mode) {
        if (CSNGRedsignIconsWnd* w = CSNGRedsignIconsWnd::shared())
            w->setRedisignModeIcon(static_cast<unsigned char>(mode));
    });
    icons.setVisible.link([](bool visible) {
        if (CSNGRedsignIconsWnd* w = CSNGRedsignIconsWnd::shared())
            w->setVisible(visible);
    });
    icons.clearEditMode.linkMember(&CSNGRedsignIconsWnd::shared, &CSNGRedsignIconsWnd::clearEditMode);
    // Falls back on absent() as the placement bar's link does, so a missing icon bar needs no
    // special case at the caller.
    icons.isVisible.link([] {
        CSNGRedsignIconsWnd* w = CSNGRedsignIconsWnd::shared();
        return w ? w->isVisible() : hudApi().CSNGRedsignIconsWnd.isVisible.absent();
    });
    icons.Action_ScaleBtn.linkMember(&CSNGRedsignIconsWnd::shared, &CSNGRedsignIconsWnd::Action_ScaleBtn);
}
