/*
 * Builds a catalogue page's cells as its layout is read, deals the entries out to them by row
 * number and routes taps on their images. Cells are stored by child index, so the same index later
 * leads a touch back to its cell.
 */
#include "trade/Catalogue_Scroll_ItemWnd.h"

#include "trade/CSNGCatalogueWnd.h"
#include "trade/Catalogue_ProductItem.h"
#include "trade/Catalogue_ProductItem_Sale.h"

CZQBaseSpriteWnd* Catalogue_Scroll_ItemWnd::getReadChildWnd(int kind, int index)
{
    if (kind == WND_KIND_IMAGE && index >= kFirstCell && index <= kLastCell) {
        auto* c = new Catalogue_ProductItem();
        c->setWindType(WND_KIND_IMAGE);
        // Child 1 goes to place 0 and child 8 to place 7.
        m_cells[static_cast<std::size_t>(index - kFirstCell)] = c;
        return c;
    }
    if (kind == WND_KIND_IMAGE && index == kOfferCell) {
        m_offer = new Catalogue_ProductItem_Sale();
        m_offer->setWindType(WND_KIND_IMAGE);
        return m_offer;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

Catalogue_ProductItem* Catalogue_Scroll_ItemWnd::cell(int k) const
{
    return k >= kFirstCell && k <= kLastCell ? m_cells[static_cast<std::size_t>(k - kFirstCell)] : nullptr;
}

void Catalogue_Scroll_ItemWnd::setItemWnd(int row)
{
    CZQScrollItemWnd::setItemWnd(row);
    const CSNGCatalogueWnd* catalogue = CSNGCatalogueWnd::shared();
    // Without a catalogue, or with a negative row, the cells keep what they showed.
    if (!catalogue || row < 0)
        return;
    // Row 2 takes entries 16 to 23.
    for (int j = 0; j < kPerPage; ++j)
        if (Catalogue_ProductItem* c = m_cells[static_cast<std::size_t>(j)])
            c->setWnd(catalogue->getCatalogueInfo(kPerPage * row + j));
    if (m_offer)
        m_offer->setWnd(row == 0 ? catalogue->getOffer() : nullptr);
}

int Catalogue_Scroll_ItemWnd::EventPro(stWndEventPrc event)
{
    // Only a finished touch on an image counts; any other event is taken without effect.
    if (event.message != WND_MSG_ENDED || event.kind != WND_KIND_IMAGE)
        return 1;
    if (m_offer && event.index == kOfferCell)
        m_offer->BuyItem();
    else if (Catalogue_ProductItem* c = cell(event.index))
        c->BuyItem();
    return 1;
}
