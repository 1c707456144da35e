#pragma once
// The catalogue's offer cell: the computer stand's discounted good, its full and discounted
// ribbons; a tap offers it.
#include "engine/core/Ref.h"
#include "ui/CZQImageWnd.h"

class Catalogue_ItemInfo;

class Catalogue_ProductItem_Sale : public CZQImageWnd {
public:
    void setWnd(Catalogue_ItemInfo* offer);
    void BuyItem();
    // Its own children's touches do nothing.
    int EventPro(stWndEventPrc) override { return 1; }
    std::string_view kindName() const override { return "Catalogue_ProductItem_Sale"; }
    // The offer the cell shows: its id, good, count, discount and the two ribbon prices shown.
    void describe(std::string& out) const override;
    Catalogue_ItemInfo* getOffer() const { return m_offer.get(); }

private:
    engine::RefPtr<Catalogue_ItemInfo> m_offer;
};
