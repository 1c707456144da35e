/*
 * Shows one shop costume per row and passes a tap on it to the shop as a try-on. Binding takes the
 * current part from the shop, looks up the costume in the shared table and then fills labels,
 * picture and marks from the costume, the avatar inventory and the preview. The two static helpers
 * need no row; the shop uses the picture helper for its part icons too.
 */
#include "guests/CSNGAvataCosShopItemWnd.h"

#include <string>

#include "data/CLoadData.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQLocalizaion.h"
#include "guests/CSNGAvataCosShopWnd.h"
#include "guests/CSNGAvataWnd.h"

namespace {

// The frame of a costume picture that windows show.
constexpr unsigned kIconFrame = 1;

} // namespace

CSNGAvataCosShopItemWnd::CSNGAvataCosShopItemWnd() = default;
CSNGAvataCosShopItemWnd::~CSNGAvataCosShopItemWnd() = default;

CZQBaseSpriteWnd* CSNGAvataCosShopItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool CSNGAvataCosShopItemWnd::showCostumeIcon(CZQBaseSpriteWnd* image, uint16_t part, uint16_t look)
{
    if (!image)
        return false;
    // Look 0 means nothing is worn, so no files are looked up. On each failing path the image
    // keeps the picture it had.
    const _PETSPRINFO* files = look != 0 ? CLoadData::getInstance()->lookFiles(part, look) : nullptr;
    if (!files || files->spr.empty())
        return false;
    const std::string script = files->spr + "_icon.spr";
    return image->setWndImage(script.c_str(), kIconFrame, true);
}

std::string CSNGAvataCosShopItemWnd::signedValue(int value)
{
    // Zero gets no sign: 12 becomes "+12" and 0 stays "0".
    return value != 0 ? "+" + std::to_string(value) : std::to_string(value);
}

void CSNGAvataCosShopItemWnd::setItemWnd(int row)
{
    const CSNGAvataCosShopWnd* shop = CSNGAvataCosShopWnd::shared();
    const CZQAvataCosData* table = CZQAvataCosData::_sm_SharedGameAvataCosData;
    // A costume is found only if the shop exists, so the shop pointer needs no further test after
    // the check below.
    AvataCosData* item = shop && table && row >= 0 ? table->getAvataCosData_At_CosCount(shop->getCurrentPart(), row)
                                                   : nullptr;
    if (!item) {
        // The base binding is skipped for an empty row, so the index is set by hand. The costume
        // is dropped so that the row cannot act on a tap.
        setCurrentIndex(row);
        m_cosData = nullptr;
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    m_cosData = item;
    const uint16_t part = item->getItemParts();
    const uint16_t look = item->getItemLooks();
    setLabel(kStamina, signedValue(item->getItemStaminaValue()));
    setLabel(kSkill, signedValue(item->getItemSkillValue()));
    setLabel(kPrice, std::to_string(item->getItemPrice()));
    setLabel(kName, item->getItemNameIndex());
    if (CZQBaseSpriteWnd* currency = WndAtIndex(kCurrency))
        currency->ChangeFrame(item->getIsCash() ? kFrameCash : kFrameGold);
    showCostumeIcon(WndAtIndex(kIcon), part, look);

    // A row can be bound again to another costume, so the mark starts from false. It stays false
    // without the avatar window.
    m_owned = false;
    if (const CSNGAvataWnd* avata = CSNGAvataWnd::shared())
        for (const AVATA_INVEN_INFO& entry : avata->getAvataInven())
            if (entry.part == part && (look == shop->getWornLook(part) || entry.look == look))
                m_owned = true;
    setShown(kNotOwned, !m_owned);
    setShown(kOwnedMark, m_owned);
    setShown(kOwnedText, m_owned);

    const bool previewed = shop->getPreviewLook(part) == look;
    setShown(kPreviewMark, previewed);
    setShown(kWornText, previewed);
}

int CSNGAvataCosShopItemWnd::EventPro(stWndEventPrc event)
{
    // Only a finished tap on a row with a costume counts.
    if (event.message != WND_MSG_ENDED || !m_cosData)
        return 1;
    if (CSNGAvataCosShopWnd* shop = CSNGAvataCosShopWnd::shared())
        shop->setting_Now_Select_ItemInfo(m_cosData.get());
    return 1;
}
