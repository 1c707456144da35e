/*
 * Creates a row's two cells while its layout is read, then fills both from the stand whenever the
 * row gets a number. Other children come from makeControlOf, and a cell that was not created is
 * skipped.
 */
#include "trade/CSellStandItemsWnd.h"

#include "trade/CSNGSellStandWnd.h"
#include "trade/CSlot.h"

CZQBaseSpriteWnd* CSellStandItemsWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_IMAGE && (index == kLeft || index == kRight)) {
        auto* cell = new CSlot();
        cell->setWindType(WND_KIND_IMAGE);
        (index == kLeft ? m_left : m_right) = cell;
        return cell;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

int CSellStandItemsWnd::EventPro(stWndEventPrc)
{
    return 1;
}

void CSellStandItemsWnd::setItemWnd(int row)
{
    CZQScrollItemWnd::setItemWnd(row);
    const CSNGSellStandWnd* stand = CSNGSellStandWnd::shared();
    for (int k : {kLeft, kRight}) {
        CSlot* c = cell(k);
        if (!c)
            continue;
        // Positions count from 1: row 0 fills 1 and 2, row 3 fills 7 and 8.
        const int position = 2 * row + k;
        c->setSlotPosition(position);
        c->setSlot(stand ? stand->getSellStandInfoAtPosNum(position) : nullptr,
                   static_cast<unsigned char>(stand ? stand->getSlotState(position) : 0));
    }
}
