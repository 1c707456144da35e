#pragma once
// The costume shop: a preview copy of the manager's avatar dressed one body part at a time, the
// part tabs and the costume list, buying through the confirmation window, and the coupon page.
//
// The class is large; its parts live in:
//   CSNGAvataCosShopWnd.cpp        the shop: opening, pages, preview, try-on, revert, purchase
//   CSNGAvataCosShopWndCoupon.cpp  the coupon page: the offer table, periods, choice, trade
#include "ui/CZQBaseSpriteWnd.h"

class CSNGAvataCosShopWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/costume_shop_new.UI";
    static constexpr int kIndex = 232;

    CSNGAvataCosShopWnd();
    ~CSNGAvataCosShopWnd() override;
    std::string_view kindName() const override { return "CSNGAvataCosShopWnd"; }

    // The window of the running controller, or null.
    static CSNGAvataCosShopWnd* shared();

    // --- the shop (CSNGAvataCosShopWnd.cpp) --------------------------------------------------------

    // --- the coupon page (CSNGAvataCosShopWndCoupon.cpp) -------------------------------------------

private:
    // --- members of CSNGAvataCosShopWnd.cpp ---

    // --- members of CSNGAvataCosShopWndCoupon.cpp ---
};
