/*
 * Shows one item of the magic shop's premium list and sells it in a chosen count for gold or cash.
 * setItemWnd picks the item and remembers its picture; a touch opens the count popup, whose
 * callback stores the count and sends the request. When the server agrees, the answer adds the
 * goods to the player's storage or billboard stock, plays the fly-out and logs the purchase.
 * m_item and m_count link these steps: the request and the answer both read them, and the count
 * goes back to its minimum after a success.
 */
#include "shop/VAZInAppUINew_Special.h"

#include <cstdio>
#include <string>

#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "guests/CSNGAvataWnd.h"
#include "hud/HudApi.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/ZQBuffData.h"
#include "shop/MagicGachaGoods.h"
#include "shop/MagicShopItemData.h"
#include "shop/ShopApi.h"
#include "shop/VAZCountPopupWnd.h"
#include "shop/VAZInAppUINew.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;
using wndctl::putText;

constexpr const char* kCategory = "mystery_store";
constexpr const char* kBuy = "buy_mystery_store_item";
constexpr const char* kBuyGate = "VAZInAppUINew_Special:856";
constexpr const char* kBuyTag = "VAZInAppUINew_Special::recive_buy_mystery_store_item";
constexpr const char* kLogAction = "buy_mystery_store_item_PremiumShop";
constexpr const char* kBillboardPictures = "npc_billboard_magiccafe.spr";
constexpr const char* kBillboardSprite = "npc_billboard%04d.spr";
constexpr int kPremiumShopKind = 1;
// Price types and the currency codes of the check and the count popup.
constexpr int kPriceGold = 0;
constexpr int kPriceCash = 1;
// Not the same numbers as the price types: PriceType 0 (gold) is checked and shown as 19, and
// PriceType 1 (cash) as 18.
constexpr int kCurrencyGold = 19;
constexpr int kCurrencyCash = 18;
constexpr int kResultRefused = -100;
constexpr int kPortraitPlain = 0;
// The storage fly-out: kind 16 from the row, storage kind 1 for a billboard, caption colour.
constexpr int kFlyKind = 16;
constexpr float kFlyScale = 0.3f;
constexpr int kBillboardStorage = 1;
constexpr int kCaptionRed = 71;
constexpr int kCaptionGreen = 200;
constexpr int kCaptionBlue = 62;
// Billboard grades are 0 to 9 once counted from 0.
constexpr int kGrades = 10;
constexpr std::size_t kTextBuffer = 256;

ObjData* recordOf(const MagicShopItemData& item)
{
    // Type, SubType and Frame together identify the object. The result is null when the table
    // isn't there, so callers test it before use.
    const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    return objects ? objects->FindObjData(item.Type, item.SubType, item.Frame) : nullptr;
}

std::string objectFile(const MagicShopItemData& item)
{
    const CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    // An empty name stands for no picture; both the fill and the fly-out test for it.
    return info ? info->getFilename(item.Type, item.SubType) : std::string();
}

std::string billboardSprite(int vip)
{
    // The number is padded to four digits: 7 gives "npc_billboard0007.spr". Even the longest int
    // fits in the 64 bytes.
    char file[64];
    std::snprintf(file, sizeof file, kBillboardSprite, vip);
    return file;
}

} // namespace

CZQBaseSpriteWnd* VAZInAppUINew_Special::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool VAZInAppUINew_Special::isBillboard() const
{
    // Every goods type from the first billboard type upward counts, and a row without an item is
    // no billboard.
    return m_item && m_item->gtype >= MagicShopItemTable::kFirstBillboardGoods;
}

// --- the row's fill ---------------------------------------------------------------------------

void VAZInAppUINew_Special::setItemWnd(int row)
{
    // Cleared before the range test, so a row past the end of the list is hidden and also deaf to
    // touches. The empty picture keeps openCount shut until a picture has really been loaded.
    m_item = nullptr;
    m_picture.clear();
    // The list is fetched on each fill and the row number is used directly as its index, so 5
    // items fill rows 0 to 4.
    const auto items = shopApi().CSNGNewMagicShopWnd.fnMagicShopDataWhere(kPremiumShopKind);
    if (row < 0 || static_cast<std::size_t>(row) >= items.size()) {
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    m_item = items[static_cast<std::size_t>(row)];
    // Only lifts a count that is too small. A count chosen earlier survives a refill, so the popup
    // can open with it again.
    if (m_count < kMinCount)
        m_count = kMinCount;
    putText(WndAtIndex(kTitle), text(m_item->Text));
    putText(WndAtIndex(kNote), "");
    putText(WndAtIndex(kName), "");
    putText(WndAtIndex(kPrice), "");
    CZQBaseSpriteWnd* image = WndAtIndex(kItemImage);
    showWnd(image, false);
    if (m_item->gtype == MagicShopItemTable::kObjectGoods) {
        const ObjData* record = recordOf(*m_item);
        const std::string file = objectFile(*m_item);
        // Record, file name and image must all be there before the picture, name and price are
        // set. If one fails, m_picture stays empty and a touch won't open the chooser.
        if (record && !file.empty() && image && image->setWndImage(file.c_str(), m_item->Frame, false)) {
            m_picture = file;
            m_pictureFrame = m_item->Frame;
            showWnd(image, true);
            putText(WndAtIndex(kName), record->getName());
            putText(WndAtIndex(kPrice), std::to_string(m_item->Amount));
        }
    } else if (isBillboard()) {
        // Billboard types count from 1 and frames from 0: Type 3 shows frame 2. Type 0 gives -1,
        // which is refused before the cast to unsigned.
        const int frame = m_item->Type - 1;
        if (image && frame >= 0 && image->setWndImage(kBillboardPictures, static_cast<unsigned>(frame), false)) {
            m_picture = kBillboardPictures;
            m_pictureFrame = frame;
            showWnd(image, true);
        }
        // Unlike an object's, a billboard's name and price are filled in even when its picture
        // fails to load.
        putText(WndAtIndex(kName), shopApi().CSNGNewMagicShopWnd.fnGachaObjName(MAGIC_GACHA_G_BILLBOARD, m_item->Type, 0, 0, 0));
        putText(WndAtIndex(kPrice), std::to_string(m_item->Amount));
        putText(WndAtIndex(kNote), text(kTextBillboardNote));
    } else if (m_item->PriceType == kPriceCash) {
        // Goods that are neither objects nor billboards get no picture or price here, and EventPro
        // opens no chooser for them.
        if (CZQBaseSpriteWnd* icon = WndAtIndex(kCurrencyIcon))
            icon->ChangeFrame(0);
    }
}

// --- the touch --------------------------------------------------------------------------------

int VAZInAppUINew_Special::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || !m_item)
        return 1;
    if (m_item->gtype == MagicShopItemTable::kObjectGoods) {
        const ObjData* record = recordOf(*m_item);
        if (!record)
            return 1;
        const int kind = record->getInven();
        // Only the fridge and the snack booth have a capacity; other goods go to the inventory.
        const bool limited = kind == CSNGStorageMgr::kMaterial || kind == CSNGStorageMgr::kProduct;
        const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // A full storage is caught before a count is asked for: the player gets the extension
        // popup and the shop closes.
        if (limited && storage && storage->isFull(kind)) {
            outsideApi().CSNGPopUp_Extend.setShow_Lake(kind, nullptr, nullptr, true);
            if (VAZInAppUINew* shop = VAZInAppUINew::shared())
                shop->fnShowInApp(false, VAZInAppUINew::kDefaultTab, false);
            return 1;
        }
        openCount();
    } else if (isBillboard()) {
        openCount();
    }
    return 1;
}

void VAZInAppUINew_Special::openCount()
{
    VAZCountPopupWnd* popup = VAZCountPopupWnd::shared();
    // The popup shows the row's picture, so a row whose picture failed to load can't be bought.
    if (!popup || m_picture.empty())
        return;
    // The chooser prices in the row's own currency: gold goods in gold.
    const int currency = m_item->PriceType == kPriceGold ? kCurrencyGold : kCurrencyCash;
    // Opens at the last count kept in m_count, but not below the minimum. The item's Amount goes
    // in as the price of one piece; the total is worked out when the request is sent.
    popup->setShow(true, std::max(kMinCount, m_count), kMinCount, kMaxCount, currency, m_item->Amount,
                   m_picture.c_str(), m_pictureFrame, this,
                   VAZCountPopupWnd::countChosen(&VAZInAppUINew_Special::countChosen));
}

void VAZInAppUINew_Special::countChosen(int count)
{
    // Kept in the member rather than passed on, because the server's answer arrives later and
    // needs the same count for the fly-out, the storage and the log.
    m_count = count;
    sendserver_buy_mystery_store_item();
}

// --- mystery_store/buy_mystery_store_item -----------------------------------------------------

void VAZInAppUINew_Special::sendserver_buy_mystery_store_item()
{
    // The gate is passed here by hand, before the price check, since the send call below takes no
    // gate name.
    if (!m_item || !cafereq::passGate(kBuyGate))
        return;
    // The total for all pieces: an Amount of 50 with a count of 3 is checked as 150. Nothing is
    // taken from the player in this method.
    const int price = m_item->Amount * m_count;
    CZQWndControler* windows = CZQWndControler::sharedUIController();
    if (m_item->PriceType == kPriceGold && (!windows || !windows->fnCheckCashGold(kCurrencyGold, price)))
        return;
    if (m_item->PriceType == kPriceCash && (!windows || !windows->fnCheckCashGold(kCurrencyCash, price)))
        return;
    if (m_item->gtype != MagicShopItemTable::kObjectGoods && !isBillboard())
        return;
    RequestParams params(cafereq::playerCafeId());
    // The values carry no names, so their order is part of the request: type, subtype, frame,
    // count, price type, goods type.
    params.add(static_cast<int>(m_item->Type))
        .add(static_cast<int>(m_item->SubType))
        .add(static_cast<int>(m_item->Frame))
        .add(m_count)
        .add(static_cast<int>(m_item->PriceType))
        .add(static_cast<int>(m_item->gtype));
    cafereq::send(kCategory, kBuy, params, this,
                  httpresponse_selector(&VAZInAppUINew_Special::recive_buy_mystery_store_item), kBuyTag);
}

void VAZInAppUINew_Special::recive_buy_mystery_store_item(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.passed())
        return;
    const int result = static_cast<int>(reply.result());
    // A refusal shows a message and any other result but 1 ends silently. Both leave m_count as
    // chosen, so the next popup offers the same count.
    if (result == kResultRefused) {
        if (CZQWndControler* windows = CZQWndControler::sharedUIController())
            windows->VAZImageMessageBox(kPortraitPlain, text(kTextRefused).c_str(), nullptr, nullptr);
        return;
    }
    if (result != 1 || !m_item)
        return;
    const MagicShopItemData& item = *m_item;
    engine::Point origin;
    // The fly-out starts at the centre of the item image: for an 80 by 60 image, the local point
    // (40, 30) turned into world coordinates. Without the image the point keeps its default.
    if (const CZQBaseSpriteWnd* image = WndAtIndex(kItemImage)) {
        const engine::Size size = image->getContentSize();
        origin = image->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    CZQEffectAction* effects = CZQEffectAction::GetInstance();
    // The server has booked the goods: storage follows even when the fly-out has no sprite.
    auto flyOut = [&](const std::string& file, int frame, int storageKind) {
        // The RefPtr holds the sprite for the length of this call, so the effect gets a live
        // object.
        engine::RefPtr<CZQBaseSprite> sprite(file.empty() ? nullptr : CZQBaseSprite::create(file.c_str()));
        if (!sprite)
            return;
        sprite->ChangeFrame(static_cast<unsigned>(frame));
        effects->SetEffectActionUI_withStorage(sprite.get(), origin, kFlyKind, kFlyScale, kFlyScale, m_count,
                                               storageKind, false, 1.0f, nullptr, kCaptionRed, kCaptionGreen,
                                               kCaptionBlue);
    };
    if (item.gtype == MagicShopItemTable::kObjectGoods) {
        ObjData* record = recordOf(item);
        if (record) {
            flyOut(objectFile(item), item.Frame, record->getInven());
            // Called outside flyOut, which returns early when it has no sprite; the storage gets
            // all m_count pieces either way.
            CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(record, m_count, true);
        }
    } else if (isBillboard()) {
        // A billboard's Type names the guest it belongs to. Its stock is kept in the guest list,
        // by guest and grade, and not through the storage manager.
        const int vip = item.Type;
        flyOut(billboardSprite(vip), item.Frame, kBillboardStorage);
        // Grades are counted from 1 in the table; 0 names none.
        const int grade = item.SubType - 1;
        CSNGAvataWnd* npcs = CSNGAvataWnd::shared();
        // SubType 1 to 10 gives grade 0 to 9. SubType 0 gives -1: no stock is added, but the
        // fly-out above and the log below still happen.
        if (npcs && grade >= 0 && grade < kGrades) {
            // The stock is raised before the calls below, so the HUD and the popup are updated
            // after the guest list has the new count.
            npcs->fnAddNpcBillBoardCount(vip, grade, m_count);
            npcs->getVector_NpcInfo_AtVipIndex(vip);
            hudApi().CZQHudInfoLayer.setScaleAction_OnOff(npcs->get_Do_OpenNpc());
            uiApi().CZQWndControler.fnGetStandPopOpenPopupWnd(vip);
        }
    }
    const engine::Size size = getContentSize();
    // This position is the centre of the whole row, not of the item image where the fly-out began.
    effects->setLast_Effect_Pos(convertToWorldSpace({size.width / 2, size.height / 2}));
    const std::string name = ZQBuffData::getShareGameBuffData()->setWndLBGtype(0, item.Type, item.SubType, item.Frame, true);
    const std::string detail = "T:" + std::to_string(item.Type) + " S:" + std::to_string(item.SubType) +
                               " F:" + std::to_string(item.Frame) + " Count:" + std::to_string(m_count) +
                               " Name:" + name;
    CZQOrvaneLog::instance().SendLog(kCategory, kLogAction, detail);
    // Must come last: the fly-out, the storage and the log text above all read the count that was
    // bought.
    m_count = kMinCount;
}
