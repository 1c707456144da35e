/*
 * Turns a tap on the dim backdrop into the closing of one popup. A touch that ends here is wrapped
 * as a window event for EventPro(), which runs through its guards, searches the controller's
 * children and hides the popup it finds. The feature hooks are asked before the search, again once
 * the popup is known, and told after it is hidden.
 */
#include "ui/CSNGMessageBG.h"

#include "engine/core/Director.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"
#include "hud/HudApi.h"
#include "petcare/PetcareApi.h"

CSNGMessageBG::CSNGMessageBG() = default;

bool CSNGMessageBG::CreateWnd(CZQBaseSpriteWnd* parent, const char* file)
{
    const bool made = CZQBaseSpriteWnd::CreateWnd(parent, file, 0, false);
    // With the anchor at the top left and y at the window height, the image hangs from the top
    // edge. Scale factors of 1.5 give 1200 by 720.
    setContentSize({kDesignWidth * m_fReSolution, kDesignHeight * m_fReSolutionY});
    setAnchorPoint({0, 1});
    setPosition(0, engine::Director::instance().getWinSize().height);
    setType(WND_TYPE_BACKDROP);
    setVisible(false);
    return made;
}

void CSNGMessageBG::TouchEnded(const engine::Point& point)
{
    stWndEventPrc e;
    e.kind = WND_KIND_BASE;
    e.message = WND_MSG_ENDED;
    e.index = getIndex();
    e.point = point;
    EventPro(e);
}

int CSNGMessageBG::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    CZQWndControler* controller = CZQWndControler::sharedUIController();
    if (!controller)
        return 1;
    // A recovery's gauge still climbs: the popup over the backdrop stays.
    if (petcareApi().VAZPopupRecovery.getisGageAni())
        return 1;
    CSNGMessageBox* box = controller->getMessageBox();
    if (box && box->isVisible())
        return 1;
    // Features ahead of the popup search (build-gauge lock, premium shop) answer here.
    if (hudApi().CSNGMessageBG.backdropTapTaken())
        return 1;

    CZQBaseSpriteWnd* popup = nullptr;
    const auto& children = controller->getChildren();
    // Runs from the last child to the first and stops at the first match, so of two open popups
    // the later child closes. One that is still animating is passed over.
    for (std::size_t i = children.size(); i-- > 0;) {
        engine::Node* n = children[i];
        const int tag = n->getTag();
        if (tag == 0 || tag == 1 || tag == CZQWndControler::kOverlayTag)
            continue;
        auto* w = dynamic_cast<CZQBaseSpriteWnd*>(n);
        if (w && w->getType() == WND_TYPE_POPUP && w->isVisible() && !w->isAnimating()) {
            popup = w;
            break;
        }
    }
    if (!popup)
        return 1;
    // The per-popup exceptions of the features (tutorial steps, running gauges, open
    // sub-windows) may keep it open.
    if (!hudApi().CSNGMessageBG.backdropMayClose(popup))
        return 1;
    // This reference keeps popup valid for backdropClosed() even if hiding it drops the
    // controller's own.
    engine::RefPtr<CZQBaseSpriteWnd> keep(popup);
    popup->setVisible(false);
    hudApi().CSNGMessageBG.backdropClosed(popup);
    controller->fnDeleteCloseUiInfo_VisibleFalse();
    return 1;
}
