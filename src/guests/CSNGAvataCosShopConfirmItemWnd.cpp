/*
 * Shows one costume of the purchase confirmation window with its icon, name, price, currency and
 * check mark. The window owns the item list and a buy flag per part; the row reads both when it is
 * bound and keeps only the costume. A tap on the check asks the window to flip the flag and then
 * to update its price.
 */
#include "guests/CSNGAvataCosShopConfirmItemWnd.h"

#include <string>

#include "guests/CSNGAvataCosShopConfirmWnd.h"
#include "guests/CSNGAvataCosShopItemWnd.h"

CSNGAvataCosShopConfirmItemWnd::CSNGAvataCosShopConfirmItemWnd() = default;
CSNGAvataCosShopConfirmItemWnd::~CSNGAvataCosShopConfirmItemWnd() = default;

CZQBaseSpriteWnd* CSNGAvataCosShopConfirmItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

void CSNGAvataCosShopConfirmItemWnd::setChecked(bool on)
{
    if (CZQBaseSpriteWnd* check = WndAtIndex(kCheck))
        check->ChangeFrame(on ? 1 : 0);
}

void CSNGAvataCosShopConfirmItemWnd::setItemWnd(int row)
{
    const CSNGAvataCosShopConfirmWnd* confirm = CSNGAvataCosShopConfirmWnd::shared();
    const CSNGAvataCosShopConfirmWnd::Items* items = confirm ? &confirm->getItems() : nullptr;
    // No window, a row outside the list and an empty slot end alike: the row keeps its number but
    // is hidden and drops its costume, which also makes `EventPro` ignore it.
    if (!items || row < 0 || static_cast<std::size_t>(row) >= items->size() || !(*items)[static_cast<std::size_t>(row)]) {
        setCurrentIndex(row);
        m_cosData = nullptr;
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    m_cosData = (*items)[static_cast<std::size_t>(row)];
    CSNGAvataCosShopItemWnd::showCostumeIcon(WndAtIndex(kIcon), m_cosData->getItemParts(), m_cosData->getItemLooks());
    setLabel(kName, m_cosData->getItemNameIndex());
    setLabel(kPrice, std::to_string(m_cosData->getItemPrice()));
    if (CZQBaseSpriteWnd* currency = WndAtIndex(kCurrency))
        currency->ChangeFrame(m_cosData->getIsCash() ? CSNGAvataCosShopConfirmWnd::kFrameCash
                                                     : CSNGAvataCosShopConfirmWnd::kFrameGold);
    // The check comes from the window's flag for this part, so a row bound again to another
    // costume doesn't carry over the former one's mark.
    setChecked(confirm->getBuyFlag(m_cosData->getItemParts()) != 0);
}

int CSNGAvataCosShopConfirmItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || event.index != kCheck || !m_cosData)
        return 1;
    CSNGAvataCosShopConfirmWnd* confirm = CSNGAvataCosShopConfirmWnd::shared();
    if (!confirm)
        return 1;
    const uint16_t part = m_cosData->getItemParts();
    // The window counts parts from zero, hence the subtraction. Passing "flag equals 0" makes the
    // tap a toggle: 0 sends true, any other value false. The price call follows so that it runs
    // after the new choice is passed on.
    confirm->set_IsSelectList_Visible(part - CSNGAvataCosShopConfirmWnd::kFirstPart, confirm->getBuyFlag(part) == 0);
    confirm->set_Child_Price();
    return 1;
}
