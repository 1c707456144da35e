#pragma once
// One row of the mystery store's shop page: an object or an NPC billboard of the goods table's
// shop kind 0 with its price; a tap opens the store's buy popup for it.
#include "ui/CZQScrollItemWnd.h"

struct MagicShopItemData;

class CSNGMagicShopItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kName = 1,       // label: the good's name
        kPicture = 2,    // image: the good's picture
        kPriceIcon = 3,  // image: the currency, frame 1 gold, 2 cash
        kPrice = 6,      // label: the price of one piece
        kNote = 7,       // label: text 785 for a billboard
        kText = 8,       // label: the good's description
    };
    enum Text { kTextBillboardNote = 785 };
    static constexpr const char* kBillboardPictures = "npc_billboard_magiccafe.spr";

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    std::string_view kindName() const override { return "CSNGMagicShopItemWnd"; }

    const MagicShopItemData* getItem() const { return m_item; }

private:
    const MagicShopItemData* m_item = nullptr;  // a table record, not owned
};
