/*
 * Fills one picker row with two goods and passes touches on to them. The layout load creates the
 * two cells, setItemWnd looks up their entries in the storage pane of the add-item popup, and
 * EventPro hands a press or a release to the cell it hit.
 */
#include "trade/CAddItemsWnd.h"

#include "trade/CAddSlot.h"
#include "trade/CSNGAddSellStandWnd.h"
#include "trade/CSNGAddWnd_Stroage.h"

CZQBaseSpriteWnd* CAddItemsWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_BUTTON && (index == kLeft || index == kRight)) {
        auto* cell = new CAddSlot();
        cell->setWindType(WND_KIND_BUTTON);
        (index == kLeft ? m_left : m_right) = cell;
        return cell;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

void CAddItemsWnd::setItemWnd(int row)
{
    CZQScrollItemWnd::setItemWnd(row);
    CSNGAddSellStandWnd* popup = CSNGAddSellStandWnd::shared();
    const CSNGAddWnd_Stroage* picker = popup ? popup->getStoragePane() : nullptr;
    // Row 3 takes entries 6 and 7. With no popup or storage pane the cells get null, which hides
    // them.
    if (m_left)
        m_left->setSlot(picker ? picker->getAddOjbInfoAtIndex(2 * row) : nullptr);
    if (m_right)
        m_right->setSlot(picker ? picker->getAddOjbInfoAtIndex(2 * row + 1) : nullptr);
}

int CAddItemsWnd::EventPro(stWndEventPrc event)
{
    CAddSlot* c = event.kind == WND_KIND_BUTTON ? cell(event.index) : nullptr;
    if (c && (event.message == WND_MSG_BEGAN || event.message == WND_MSG_ENDED))
        c->SelectSlot(event, event.message == WND_MSG_BEGAN);
    return 1;
}
