#pragma once
// One row of the costume shop's coupon list: the good of one offer of the current period, grayed
// when its costume is owned, and a focus mark on the touched row. A tap chooses the offer.
#include "guests/AvataCoupon.h"
#include "ui/CZQScrollItemWnd.h"

class VAZAvataCosShopCouponItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kPicture = 1,  // image: the offer's good
        kFocus = 2,    // image: the touched row's mark
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Binds offer n of the shop's current period; without one the row stays empty.
    void setItemWnd(int n) override;
    // Shows the bound offer again (after a trade changed what is owned).
    void fnUpdateWnd();

    // The bound offer of the shop's current period (null when none) and whether it is owned.
    tagAVATACOUPONCELL* getCell() const { return m_cell; }
    bool isOwned() const { return m_owned; }

    std::string_view kindName() const override { return "VAZAvataCosShopCouponItemWnd"; }

private:
    void show();

    tagAVATACOUPONCELL* m_cell = nullptr;  // held by the shop's periods
    bool m_owned = false;
};
