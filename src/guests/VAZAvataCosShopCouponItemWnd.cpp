/*
 * Shows one coupon offer of the costume shop as a list row and passes a touch on it to the shop
 * window. Binding a row looks up the offer by its index, then sets the picture and greys it if the
 * coupon is owned. A touch looks the offer up again before choosing it.
 */
#include "guests/VAZAvataCosShopCouponItemWnd.h"

#include <algorithm>
#include <string>

#include "guests/CSNGAvataCosShopWnd.h"
#include "shop/ShopApi.h"
#include "ui/CZQScrollWnd_Optimization.h"

CZQBaseSpriteWnd* VAZAvataCosShopCouponItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE});
}

void VAZAvataCosShopCouponItemWnd::setItemWnd(int n)
{
    CZQScrollItemWnd::setItemWnd(n);
    CSNGAvataCosShopWnd* shop = CSNGAvataCosShopWnd::shared();
    m_cell = shop ? shop->fnGetCouponData(n) : nullptr;
    m_owned = false;
    // show() dereferences m_cell, so it must not run for a row without an offer.
    if (m_cell)
        show();
}

void VAZAvataCosShopCouponItemWnd::fnUpdateWnd()
{
    setItemWnd(getCurrentIndex());
}

void VAZAvataCosShopCouponItemWnd::show()
{
    CSNGAvataCosShopWnd* shop = CSNGAvataCosShopWnd::shared();
    m_owned = shop && shop->isCouponOwned(*m_cell);
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture)) {
        const std::string file =
            shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(m_cell->gType, m_cell->type, m_cell->subtype, 0);
        // A negative frame is raised to 0, as the cast to unsigned would turn it into a huge
        // number.
        if (!file.empty())
            picture->setWndImage(file.c_str(), static_cast<unsigned>(std::max(m_cell->frame, 0)), true);
        picture->setGray(m_owned, false);
    }
    setShown(kFocus, false);
}

int VAZAvataCosShopCouponItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    CSNGAvataCosShopWnd* shop = CSNGAvataCosShopWnd::shared();
    if (!shop)
        return 1;
    // The row's own offer, looked up again: the period may have changed since it was bound.
    m_cell = shop->fnGetCouponData(getCurrentIndex());
    if (!m_cell)
        return 1;
    m_owned = shop->isCouponOwned(*m_cell);
    // The shop's focus reset comes first; run after the next line, it could clear this row's new
    // mark.
    shop->fnCouponScrollItemFocusInit();
    setShown(kFocus, true);
    shop->fnCouponChoice(m_cell, m_owned);
    return 1;
}
