#pragma once
// One row of the arrived-goods list: seven product buttons for the entries 7r to 7r + 6.
#include <array>

#include "ui/CZQScrollItemWnd.h"

class CDelivery_SlotBtn;

class CDeliveryItemsWnd : public CZQScrollItemWnd {
public:
    // Control indices inside a row.
    enum Ctrl {
        kButtonFirst = 1,  // buttons 1 to 7: one product each
        kButtonLast = 7,
    };
    static constexpr int kPerRow = 7;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    // Take-all's step at a running item index; the index restarts at 0 past a hidden button.
    void AllDrop(int& index);
    CDelivery_SlotBtn* button(int k) const;

    std::string_view kindName() const override { return "CDeliveryItemsWnd"; }

private:
    std::array<CDelivery_SlotBtn*, kPerRow> m_buttons{};
};
