/*
 * Shows the catalogue's discounted offer and hands a tap on it to the catalogue window. setWnd
 * holds a reference to the offer and fills the labels. Both prices come from the functions of
 * CSNGCatalogueWnd, in the labels as in describe, so that no second calculation can drift from the
 * first.
 */
#include "trade/Catalogue_ProductItem_Sale.h"

#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "trade/CSNGCatalogueWnd.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

constexpr const char* kChildren[] = {"item", "num09", "num_sale", "num_dia01", "num_dia02"};

void labelOf(CZQBaseSpriteWnd* cell, const char* name, const std::string& text)
{
    if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(cell->WndAtName(name)))
        l->setString(text.c_str());
}

} // namespace

void Catalogue_ProductItem_Sale::describe(std::string& out) const
{
    CZQImageWnd::describe(out);
    if (!m_offer || !m_offer->item)
        return;
    const Catalogue_ItemInfo& o = *m_offer;
    const ObjData& item = *o.item;
    // The prices are worked out again here rather than read from the labels, so they follow the
    // offer's present values.
    out += " offer id=" + std::to_string(o.id) + " goods=" + std::to_string(item.getType()) + "/" +
           std::to_string(item.getSubtype()) + "/" + std::to_string(item.getSpriteframe()) +
           " count=" + std::to_string(o.count) + " discount=" + std::to_string(o.discount) +
           " ribbons=" + std::to_string(CSNGCatalogueWnd::fullPrice(o)) + "/" +
           std::to_string(CSNGCatalogueWnd::offerPrice(o));
}

void Catalogue_ProductItem_Sale::setWnd(Catalogue_ItemInfo* offer)
{
    m_offer.reset(offer);
    // A null offer hides the whole cell, not just its children; the scroll page passes null on
    // every row but the first.
    setVisible(offer != nullptr);
    for (const char* name : kChildren)
        if (CZQBaseSpriteWnd* w = WndAtName(name))
            w->setVisible(offer != nullptr);
    if (!offer || !offer->item)
        return;
    if (CZQBaseSpriteWnd* icon = WndAtName("item"); icon && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file =
            CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(offer->item->getType(), offer->item->getSubtype());
        if (!file.empty())
            icon->setWndImage(file.c_str(), offer->item->getSpriteframe(), true);
    }
    labelOf(this, "num09", std::to_string(offer->count) + "X");
    // The discount is a whole percentage: 30 is shown as "-30%".
    labelOf(this, "num_sale", "-" + std::to_string(offer->discount) + "%");
    labelOf(this, "num_dia01", std::to_string(CSNGCatalogueWnd::fullPrice(*offer)));
    // One price: the one shown is the one checked and paid.
    labelOf(this, "num_dia02", std::to_string(CSNGCatalogueWnd::offerPrice(*offer)));
}

void Catalogue_ProductItem_Sale::BuyItem()
{
    // The reverse of the ordinary catalogue cell, which refuses entries with a discount of 1 or
    // more: here nothing happens without one. BuyOffer takes no argument, so the cell only starts
    // the purchase.
    if (!m_offer || m_offer->discount <= 0)
        return;
    if (CSNGCatalogueWnd* catalogue = CSNGCatalogueWnd::shared())
        catalogue->BuyOffer();
}
