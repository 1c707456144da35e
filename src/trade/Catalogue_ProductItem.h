#pragma once
// One stand cell of the catalogue: a good another cafe advertises, its count, price and seller;
// a tap visits the seller (not during a scenario quest).
#include "engine/core/Ref.h"
#include "ui/CZQImageWnd.h"

class Catalogue_ItemInfo;

class Catalogue_ProductItem : public CZQImageWnd {
public:
    enum Text { kTextQuestTitle = 86, kTextQuestBody = 112 };
    // The tint of a visited entry.
    static constexpr uint8_t kVisitedTint = 200;

    void setWnd(Catalogue_ItemInfo* entry);
    // A tap on the cell: the visit, marking the entry visited.
    void BuyItem();
    // A tap on a child of the cell: the visit, without the mark.
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "Catalogue_ProductItem"; }
    // The listing the cell shows: its seller's cafe, good, count, price and seller name.
    void describe(std::string& out) const override;
    Catalogue_ItemInfo* getEntry() const { return m_entry.get(); }
    bool isGrey() const { return m_grey; }

private:
    void visitSeller(bool mark);
    engine::RefPtr<Catalogue_ItemInfo> m_entry;
    bool m_grey = false;
};
