/*
 * Binds each tab row to one body part and switches the shop to that part on a tap. The part is
 * stored at binding time, and the shop compares it with the selected part when it updates the tab
 * frames.
 */
#include "guests/CSNGAvataCosShopTapWnd.h"

#include "guests/CSNGAvataCosShopWnd.h"

CSNGAvataCosShopTapWnd::CSNGAvataCosShopTapWnd() = default;
CSNGAvataCosShopTapWnd::~CSNGAvataCosShopTapWnd() = default;

CZQBaseSpriteWnd* CSNGAvataCosShopTapWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

void CSNGAvataCosShopTapWnd::setItemWnd(int row)
{
    if (row < 0 || row >= CSNGAvataCosShopWnd::kParts) {
        setCurrentIndex(row);
        // Part 0 marks an unbound row, and EventPro ignores taps on it.
        m_part = 0;
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    m_part = static_cast<uint16_t>(CSNGAvataCosShopWnd::kFirstPart + row);
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kPicture))
        picture->ChangeFrame(static_cast<unsigned>(row));
    const CSNGAvataCosShopWnd* shop = CSNGAvataCosShopWnd::shared();
    ChangeFrame(shop && shop->getCurrentPart() == m_part ? 1 : 0);
}

int CSNGAvataCosShopTapWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || m_part == 0)
        return 1;
    if (CSNGAvataCosShopWnd* shop = CSNGAvataCosShopWnd::shared()) {
        shop->Controll_PartsScroll(m_part);
        // Comes second because the call before it refills the costume rows and hides their preview
        // marks; this one sets the mark again.
        shop->Controll_PartsItemScroll(0, 0);
    }
    return 1;
}
