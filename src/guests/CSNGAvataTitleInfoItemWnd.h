#pragma once
// One buff line of the chosen title: its text and its count.
#include "ui/CZQScrollItemWnd.h"

class CSNGAvataTitleInfoItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kText = 1,   // label: the buff's text
        kCount = 3,  // label: the buff's count
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int line) override;

    std::string_view kindName() const override { return "CSNGAvataTitleInfoItemWnd"; }
};
