#pragma once
// One part tab of the costume shop: row r stands for body part r + 20 and shows that part's
// picture; the selected part's row shows frame 1. A tap selects its part.
#include <cstdint>

#include "ui/CZQScrollItemWnd.h"

class CSNGAvataCosShopTapWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kPicture = 1,  // image: frame r, the part's picture
    };

    CSNGAvataCosShopTapWnd();
    ~CSNGAvataCosShopTapWnd() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;

    // The body part of the row bound last; 0 before.
    uint16_t getPart() const { return m_part; }
    void setPart(uint16_t part) { m_part = part; }

    std::string_view kindName() const override { return "CSNGAvataCosShopTapWnd"; }

private:
    uint16_t m_part = 0;
};
