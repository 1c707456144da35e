/*
 * Maps one list row onto seven product buttons and drives the unloading. setItemWnd points the
 * buttons at the delivery window's entries. From then on EventPro starts a hold on a press and
 * settles it as a tap or a hold on release, while AllDrop moves one item per call for take-all.
 * The buttons keep pointers into the window's list, not copies.
 */
#include "trade/CDeliveryItemsWnd.h"

#include "app/AppApi.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "trade/CDelivery_SlotBtn.h"
#include "trade/CSNGMarket_Delivery.h"
#include "ui/UiApi.h"

CZQBaseSpriteWnd* CDeliveryItemsWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_BUTTON && index >= kButtonFirst && index <= kButtonLast) {
        auto* b = new CDelivery_SlotBtn();
        b->setWindType(WND_KIND_BUTTON);
        m_buttons[static_cast<std::size_t>(index - 1)] = b;
        return b;
    }
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

CDelivery_SlotBtn* CDeliveryItemsWnd::button(int k) const
{
    return k >= kButtonFirst && k <= kButtonLast ? m_buttons[static_cast<std::size_t>(k - 1)] : nullptr;
}

void CDeliveryItemsWnd::setItemWnd(int row)
{
    CZQScrollItemWnd::setItemWnd(row);
    CSNGMarket_Delivery* window = CSNGMarket_Delivery::shared();
    for (int k = kButtonFirst; k <= kButtonLast; ++k) {
        CDelivery_SlotBtn* b = button(k);
        if (!b)
            continue;
        // Has to come before setEntry, which draws into the picture and count windows found here.
        b->initButton();
        // Button 3 of row 2 shows entry 2 * 7 + 3 - 1 = 16. A position past the end of the list
        // gives null, which hides the button.
        const std::size_t at = static_cast<std::size_t>(row * kPerRow + k - 1);
        b->setEntry(window && row >= 0 && at < window->entries().size() ? &window->entries()[at] : nullptr);
    }
}

void CDeliveryItemsWnd::AllDrop(int& index)
{
    // Index 9 gives 9 % 7 + 1, button 3 of this row; choosing the right row is left to the caller.
    CDelivery_SlotBtn* b = button(index % kPerRow + 1);
    if (!b || !b->isVisible() || !b->getEntry()) {
        index = 0;
        return;
    }
    b->ButtonAction();
    // Energy is charged here because AllDropBtn_Clicking takes none itself, unlike the tap and
    // hold paths. A step that moved nothing costs nothing.
    if (b->AllDropBtn_Clicking(1) > 0) {
        if (UserData* r = playersvc::record())
            r->setUserHp(static_cast<int16_t>(r->getUserHp() - CSNGMarket_Delivery::energyCost()));
        ++index;
    }
}

int CDeliveryItemsWnd::EventPro(stWndEventPrc event)
{
    CDelivery_SlotBtn* b = event.kind == WND_KIND_BUTTON ? button(event.index) : nullptr;
    if (!b || !b->getEntry())
        return CZQScrollItemWnd::EventPro(event);
    if (event.message == WND_MSG_BEGAN) {
        b->startHold();
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    CSNGMarket_Delivery* window = CSNGMarket_Delivery::shared();
    // Even without energy the touch must go through EndClick, which stops the hold timer started
    // by the press.
    if (!CSNGMarket_Delivery::hasEnergy()) {
        b->EndClick();
        if (window)
            window->setShow(false);
        uiApi().CZQWndControler.fnLackAvataHP();
        return 1;
    }
    // A hold still running at release has already unloaded its items, so the release records them
    // and takes no extra one.
    if (b->isHeld()) {
        b->EndClick();
        return 1;
    }
    // The truck-stock flag is this window's own report still waiting: a quick second tap joins it.
    if (!appApi().CZQGameLayer.fnNetworkCountCheck("CSNGMarket_Delivery:528", true, false, false)) {
        b->EndClick();
        return 1;
    }
    // Set before ClickedBtn, since that ends in EndClick, which clears the flag again when nothing
    // was taken.
    appApi().CZQGameLayer.setStock_truck_order_Check(true);
    b->ClickedBtn();
    return 1;
}
