#pragma once
// One row of the sell stand: two cells, slot positions 2r + 1 and 2r + 2. Touches belong to the
// cells; the row itself takes every event and does nothing with it.
#include "ui/CZQScrollItemWnd.h"

class CSlot;

class CSellStandItemsWnd : public CZQScrollItemWnd {
public:
    // Child indices of a row.
    enum Ctrl {
        kLeft = 1,   // image: the left cell
        kRight = 2,  // image: the right cell
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    std::string_view kindName() const override { return "CSellStandItemsWnd"; }

    CSlot* cell(int k) const { return k == kLeft ? m_left : k == kRight ? m_right : nullptr; }

private:
    CSlot* m_left = nullptr;
    CSlot* m_right = nullptr;
};
