#pragma once
// One page of the catalogue: eight stand cells for entries 8r to 8r + 7, and on the first page
// the offer in its own cell, so that no entry gives up its place to it.
#include <array>

#include "ui/CZQScrollItemWnd.h"

class Catalogue_ProductItem;
class Catalogue_ProductItem_Sale;

class Catalogue_Scroll_ItemWnd : public CZQScrollItemWnd {
public:
    // Child indices of a page.
    enum Ctrl {
        kFirstCell = 1, // images 1 to 8: the stand cells
        kLastCell = 8,
        kOfferCell = 58, // image: the offer
    };
    static constexpr int kPerPage = 8;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int row) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "Catalogue_Scroll_ItemWnd"; }
    Catalogue_ProductItem* cell(int k) const;
    Catalogue_ProductItem_Sale* offerCell() const { return m_offer; }

private:
    std::array<Catalogue_ProductItem*, kPerPage> m_cells{};
    Catalogue_ProductItem_Sale* m_offer = nullptr;
};
