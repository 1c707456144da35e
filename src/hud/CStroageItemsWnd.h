#pragma once
// One row of the storage window: four cells, each a frame, a button with the item's picture
// and its count. A touch on a cell's button shows the item's detail.
#include "ui/CZQScrollItemWnd.h"

class CStroageItemsWnd : public CZQScrollItemWnd {
public:
    // Control indices of a row of "Data/UI/Stroage_a.UI"; cell k is (frame, button, count).
    enum Ctrl {
        kFrame1 = 1, kButton1 = 4, kCount1 = 3,     // first cell
        kFrame2 = 5, kButton2 = 6, kCount2 = 7,     // second cell
        kFrame3 = 8, kButton3 = 9, kCount3 = 10,    // third cell
        kFrame4 = 11, kButton4 = 12, kCount4 = 13,  // fourth cell
    };
    static constexpr int kCells = 4;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Fills the four cells of a row.
    void setItemWnd(int row) override;

    std::string_view kindName() const override { return "CStroageItemsWnd"; }
};
