#pragma once
// One row of the title list: row 0 wears no title, row r the (r - 1)-th title of the window's
// tab. Titles not yet earned are grey and take no touch.
#include "ui/CZQScrollItemWnd.h"

class CSNGAvataTitleListItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kSelect = 1,  // image: the selection mark
        kText = 2,    // label: the title's text
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;

    int getTitleIndex() const { return m_titleIndex; }
    void setTitleIndex(int title) { m_titleIndex = title; }
    // Shows or hides the selection mark.
    void setSelected(bool on);

    std::string_view kindName() const override { return "CSNGAvataTitleListItemWnd"; }

private:
    int m_titleIndex = 0;
};
