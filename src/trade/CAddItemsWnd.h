#pragma once
// One row of the add-item picker: two goods, entries 2r and 2r + 1.
#include "ui/CZQScrollItemWnd.h"

class CAddSlot;

class CAddItemsWnd : public CZQScrollItemWnd {
public:
    // Child indices of a row.
    enum Ctrl {
        kLeft = 1,  // button: the first good
        kRight = 4, // button: the second good
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int row) override;
    // A touch on a good shows its detail, a release picks it.
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CAddItemsWnd"; }
    CAddSlot* cell(int k) const { return k == kLeft ? m_left : k == kRight ? m_right : nullptr; }

private:
    CAddSlot* m_left = nullptr;
    CAddSlot* m_right = nullptr;
};
