/*
 * Fills one shop row with a good from the goods table and turns a tap on it into the store's buy
 * popup. setItemWnd picks the good by row number and keeps it in m_item, from which EventPro
 * works, so a row without a good ignores touches. Object goods take their picture and name from
 * the object data, billboards from a sprite and a name lookup of their own. A held picture brings
 * the object tooltip, while the end of a touch checks storage room before the popup opens.
 */
#include "shop/CSNGMagicShopItemWnd.h"

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStorageMgr.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicGachaGoods.h"
#include "shop/MagicShopItemData.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

// The object tooltip waits this long on a held picture.
constexpr float kDetailDelay = 0.5f;
constexpr int kGoldIconFrame = 1;
constexpr int kCashIconFrame = 2;

// Null when the object table is absent or has no such object. setItemWnd then leaves the name
// blank, and EventPro drops the tap.
ObjData* recordOf(const MagicShopItemData& item)
{
    const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    return objects ? objects->FindObjData(item.Type, item.SubType, item.Frame) : nullptr;
}

// Goods types from kFirstBillboardGoods up are billboards; their Type field then holds a billboard
// number, not an object type.
bool isBillboard(const MagicShopItemData& item) { return item.gtype >= MagicShopItemTable::kFirstBillboardGoods; }
// Goods types 1..199 name goods the shop does not sell.
bool isUnsold(const MagicShopItemData& item) { return item.gtype != MagicShopItemTable::kObjectGoods && !isBillboard(item); }

} // namespace

CZQBaseSpriteWnd* CSNGMagicShopItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void CSNGMagicShopItemWnd::setItemWnd(int row)
{
    // Cleared first so that a row past the end of the list keeps no good from its earlier place.
    m_item = nullptr;
    const auto items = MagicShopItemTable::shared().fnMagicShopDataWhere(WHERE_MAGICSHOP_SHOP);
    // The row number indexes the filtered shop list directly, so a row outside it must leave
    // before the lookup below.
    if (row < 0 || static_cast<std::size_t>(row) >= items.size()) {
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    m_item = items[static_cast<std::size_t>(row)];
    const MagicShopItemData& item = *m_item;
    CZQBaseSpriteWnd* picture = WndAtIndex(kPicture);
    // Blanked first because some goods write no note or no name: an object has no note, and one
    // without a record has no name. Text from the row's previous good would stay otherwise.
    putText(WndAtIndex(kNote), "");
    putText(WndAtIndex(kName), "");
    // Stays false for goods that are neither object nor billboard, which hides the picture below.
    bool shown = false;
    if (item.gtype == MagicShopItemTable::kObjectGoods) {
        const CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
        const std::string file = info ? info->getFilename(item.Type, item.SubType) : std::string();
        shown = picture && !file.empty() && picture->setWndImage(file.c_str(), item.Frame, false);
        if (const ObjData* record = recordOf(item))
            putText(WndAtIndex(kName), record->getName());
    } else if (isBillboard(item)) {
        // Billboard numbers start at 1 and frames at 0, so Type 3 shows frame 2. The test for 1 or
        // more keeps a Type of 0 from wrapping to a huge unsigned frame.
        shown = picture && item.Type >= 1 &&
                picture->setWndImage(kBillboardPictures, static_cast<unsigned>(item.Type - 1), false);
        putText(WndAtIndex(kName), magic_goods::fnGachaObjName(MAGIC_GACHA_G_BILLBOARD, item.Type, 0, 0, 0));
        putText(WndAtIndex(kNote), text(kTextBillboardNote));
    }
    showWnd(picture, shown);
    putText(WndAtIndex(kPrice), std::to_string(item.Amount));
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kPriceIcon))
        icon->ChangeFrame(item.PriceType == 0 ? kGoldIconFrame : kCashIconFrame);
    putText(WndAtIndex(kText), text(item.Text));
}

int CSNGMagicShopItemWnd::EventPro(stWndEventPrc event)
{
    if (!m_item)
        return 1;
    CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared();
    // The press arms the delayed tooltip and does nothing else; buying waits for the end of the
    // touch.
    if (event.message == WND_MSG_BEGAN) {
        if (event.index == kPicture && m_item->gtype == MagicShopItemTable::kObjectGoods)
            if (CZQWndControler* ui = CZQWndControler::sharedUIController())
                ui->PopUp_Detail_Delay(WndAtIndex(kPicture), kDetailDelay, recordOf(*m_item), event.point);
        return 1;
    }
    if (event.message != WND_MSG_ENDED || !store)
        return 1;
    if (store->fnMyCardUIReset() || isUnsold(*m_item))
        return 1;
    if (m_item->gtype == MagicShopItemTable::kObjectGoods) {
        const ObjData* record = recordOf(*m_item);
        if (!record)
            return 1;
        const int kind = record->getInven();
        const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // Storage room is checked for these two kinds; other objects, and billboards, go straight
        // to the popup.
        const bool limited = kind == CSNGStorageMgr::kMaterial || kind == CSNGStorageMgr::kProduct;
        // Storage is full once the count reaches the maximum, as with 50 of 50. The player then
        // gets the extend popup and the store closes instead of selling.
        if (limited && storage && storage->getStorageCount(kind) >= storage->getStorageMaxCount(kind)) {
            outsideApi().CSNGPopUp_Extend.setShow_Lake(kind, nullptr, nullptr, true);
            store->setshow_MagicShop(false);
            return 1;
        }
    }
    store->setting_BuyShopItem(m_item);
    return 1;
}
