// The mystery store's shop page: the buy popup with its count steps, and the purchase.
#include <algorithm>
#include <string>

#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "guests/CSNGAvataWnd.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicShopItemData.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;

constexpr const char* kCategory = "mystery_store";
constexpr const char* kBuy = "buy_mystery_store_item";
constexpr const char* kBuyGate = "CSNGNewMagicShopWnd:3667";
constexpr const char* kBuyTag = "CSNGNewMagicShopWnd::recive_buy_mystery_store_item";
constexpr int kPriceGold = 0;
constexpr int kCurrencyGold = 19;
constexpr int kCurrencyCash = 18;
constexpr int kResultRefused = -100;
constexpr int kPortraitPlain = 0;
// Village quest event of a bought object.
constexpr int kVillageObjectBought = 83;
// The storage fly-out: kind 16, storage kind 1 for a billboard, caption colour.
constexpr int kFlyKind = 16;
constexpr float kFlyScale = 0.3f;
constexpr int kBillboardStorage = 1;
constexpr int kCaptionRed = 71;
constexpr int kCaptionGreen = 200;
constexpr int kCaptionBlue = 62;
// Billboard grades counted from 0; the table counts them from 1.
constexpr int kGrades = 10;

// Returns null when the object table is not there or has no such object, so callers must test the
// result.
ObjData* recordOf(const MagicShopItemData& item)
{
    const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    return objects ? objects->FindObjData(item.Type, item.SubType, item.Frame) : nullptr;
}

// Every goods type from the first billboard value upward counts as a billboard, while an object
// needs one exact value. An item can be neither, and no purchase is sent for it.
bool isBillboard(const MagicShopItemData& item) { return item.gtype >= MagicShopItemTable::kFirstBillboardGoods; }
bool isObject(const MagicShopItemData& item) { return item.gtype == MagicShopItemTable::kObjectGoods; }

std::string objectFile(const MagicShopItemData& item)
{
    const CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    return info ? info->getFilename(item.Type, item.SubType) : std::string();
}

// The number is padded to four digits, so 7 gives "npc_billboard0007.spr".
std::string billboardFile(int vip) { return engine::formatString("npc_billboard%04d.spr", vip); }

// Only these two storage kinds are tested for free room when the count goes up.
bool limitedStorage(int kind) { return kind == CSNGStorageMgr::kMaterial || kind == CSNGStorageMgr::kProduct; }

} // namespace

// --- the buy popup ----------------------------------------------------------------------------

void CSNGNewMagicShopWnd::hideBuyPopup() { showWnd(WndAtIndex(kBuyPopup), false); }

void CSNGNewMagicShopWnd::showBuyLabels()
{
    // With no item chosen the amount is 0, so the cost label shows 0. Otherwise it is count times
    // unit price: 3 at 250 show 750.
    const int amount = m_buyItem ? m_buyItem->Amount : 0;
    if (auto* count = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kBuyCount)))
        count->setInt(m_buyCount);
    if (auto* cost = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kBuyCost)))
        cost->setInt(m_buyCount * amount);
}

void CSNGNewMagicShopWnd::setting_BuyShopItem(const MagicShopItemData* item)
{
    // The item is kept by pointer, so its table has to stay alive while the popup is in use. Each
    // choice starts again from a count of 1, and null only clears the choice.
    m_buyItem = item;
    m_buyCount = 1;
    if (!item)
        return;
    showWnd(WndAtIndex(kBuyPopup), true);
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kBuyClose, WND_MSG_ENDED);
    CZQBaseSpriteWnd* picture = WndAtIndex(kBuyPicture);
    if (isObject(*item)) {
        const std::string file = objectFile(*item);
        // The picture is shown only if its image was set, so an item whose file is missing does
        // not show the previous item's picture.
        showWnd(picture, picture && !file.empty() && picture->setWndImage(file.c_str(), item->Frame, false));
    } else if (isBillboard(*item)) {
        // SubType counts grades from 1 and the sprite's frames from 0, so grade 1 uses frame 0. A
        // SubType of 0 gives -1, which is caught before the cast to unsigned and hides the
        // picture.
        const int grade = item->SubType - 1;
        showWnd(picture, picture && grade >= 0 &&
                             picture->setWndImage(billboardFile(item->Type).c_str(), static_cast<unsigned>(grade), false));
    } else {
        return;
    }
    showBuyLabels();
    // The icon's frames lie one above the price types: gold, type 0, uses frame 1.
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kBuyPriceIcon))
        icon->ChangeFrame(static_cast<unsigned>(item->PriceType + 1));
}

void CSNGNewMagicShopWnd::setting_BuyShopItem_Count(int delta)
{
    if (!m_buyItem)
        return;
    if (isBillboard(*m_buyItem)) {
        // Billboards have no storage test, and the count simply stays between 1 and
        // kMaxBillboards.
        m_buyCount = std::clamp(m_buyCount + delta, 1, kMaxBillboards);
    } else if (isObject(*m_buyItem)) {
        const ObjData* record = recordOf(*m_buyItem);
        const int kind = record ? record->getInven() : 0;
        const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // Only an increase is tested, so the player can still lower the count when storage is
        // full. With room for 100 and 97 stored, a count of 2 may step up to 3, but at 3 the sum
        // is already 100 and the next step is refused.
        if (delta > 0 && limitedStorage(kind) && storage &&
            m_buyCount + storage->getStorageCount(kind) >= storage->getStorageMaxCount(kind)) {
            CZQWndControler::messageBox(kTextStorageFull,
                                        kind == CSNGStorageMgr::kMaterial ? kTextMaterialsFull : kTextProductsFull);
            return;
        }
        const int next = std::max(1, m_buyCount + delta);
        m_buyCount = next > kMaxObjects ? kMaxObjects - 1 : next;
    }
    showBuyLabels();
}

// --- mystery_store/buy_mystery_store_item -----------------------------------------------------

void CSNGNewMagicShopWnd::sendserver_buy_mystery_store_item()
{
    // A completed purchase clears m_buyItem, so pressing buy again without a new choice ends here
    // and does not buy twice.
    if (!m_buyItem) {
        setshow_MagicShop(false);
        return;
    }
    const MagicShopItemData& item = *m_buyItem;
    const int price = item.Amount * m_buyCount;
    const UserData* player = cafereq::playerRecord();
    const bool gold = item.PriceType == kPriceGold;
    const uint32_t held = player ? (gold ? player->getGold() : player->getCash()) : 0;
    // The balance is unsigned and the price signed, so both are compared as 64-bit values; a
    // balance above 2147483647 still counts as positive. Without a player record the balance is 0,
    // and any positive price goes to fnCheckCashGold.
    if (static_cast<int64_t>(held) < price) {
        if (CZQWndControler* ui = CZQWndControler::sharedUIController())
            ui->fnCheckCashGold(gold ? kCurrencyGold : kCurrencyCash, price);
        return;
    }
    if (!isObject(item) && !isBillboard(item))
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<int>(item.Type))
        .add(static_cast<int>(item.SubType))
        .add(static_cast<int>(item.Frame))
        .add(m_buyCount)
        .add(static_cast<int>(item.PriceType))
        .add(static_cast<int>(item.gtype));
    // The item and count are kept apart from the popup's own, which the player can change before
    // the answer comes. The handler must book what was asked for and not what is chosen by then.
    m_buyAsked = m_buyItem;
    m_buyAskedCount = m_buyCount;
    if (!cafereq::post(kBuyGate, kCategory, kBuy, params, this,
                       httpresponse_selector(&CSNGNewMagicShopWnd::recive_buy_mystery_store_item), kBuyTag))
        m_buyAsked = nullptr;
}

void CSNGNewMagicShopWnd::recive_buy_mystery_store_item(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // The pending item is taken and cleared at once, so a repeated answer cannot add the goods a
    // second time.
    const MagicShopItemData* asked = std::exchange(m_buyAsked, nullptr);
    const int count = m_buyAskedCount;
    const CurlAnswer reply(response);
    if (!reply.passed() || !asked)
        return;
    const int result = static_cast<int>(reply.result());
    // A refusal shows its message and returns before the reset at the end, so the chosen item and
    // count stay in the popup. A result other than this one or 1 changes nothing and shows
    // nothing.
    if (result == kResultRefused) {
        if (CZQWndControler* ui = CZQWndControler::sharedUIController())
            ui->VAZImageMessageBox(kPortraitPlain, text(kTextRefused).c_str(), nullptr, nullptr);
        return;
    }
    if (result != 1)
        return;
    const MagicShopItemData& item = *asked;
    engine::Point origin;
    // The flight starts from the middle of the popup's picture in world coordinates: for a picture
    // of 100 by 80, the local point (50, 40) is converted.
    if (const CZQBaseSpriteWnd* image = WndAtIndex(kBuyPicture)) {
        const engine::Size size = image->getContentSize();
        origin = image->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    CZQEffectAction* effects = CZQEffectAction::GetInstance();
    // The flight is only the picture: the server has booked the goods either way.
    auto flyOut = [&](const std::string& file, int frame, int storageKind) {
        // A missing picture skips only the flight; the code that books the goods below still runs.
        engine::RefPtr<CZQBaseSprite> sprite(file.empty() ? nullptr : CZQBaseSprite::create(file.c_str()));
        if (!sprite)
            return;
        sprite->ChangeFrame(static_cast<unsigned>(frame));
        effects->SetEffectActionUI_withStorage(sprite.get(), origin, kFlyKind, kFlyScale, kFlyScale, count, storageKind,
                                               false, 1.0f, nullptr, kCaptionRed, kCaptionGreen, kCaptionBlue);
    };
    if (isObject(item)) {
        // The object's record supplies the storage kind and is what gets stored, so without it the
        // flight, the quest event and the storage entry are all left out.
        if (ObjData* record = recordOf(item)) {
            flyOut(objectFile(item), item.Frame, record->getInven());
            questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageObjectBought, item.Type, item.SubType, item.Frame,
                                                              count, 0, 0, 0);
            CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(record, count, true);
        }
    } else if (isBillboard(item)) {
        flyOut(billboardFile(item.Type), item.Frame, kBillboardStorage);
        const int grade = item.SubType - 1;
        CSNGAvataWnd* npcs = CSNGAvataWnd::shared();
        // Grades 1 to 10 become 0 to 9. Anything outside that range is not counted, although the
        // flight has already been shown.
        if (npcs && grade >= 0 && grade < kGrades)
            npcs->fnAddNpcBillBoardCount(item.Type, grade, count);
    }
    const std::string name = ZQBuffData::getShareGameBuffData()->setWndLBGtype(0, item.Type, item.SubType, item.Frame, true);
    CZQOrvaneLog::instance().SendLog(kCategory, kBuy,
                                     "T:" + std::to_string(item.Type) + " S:" + std::to_string(item.SubType) +
                                         " F:" + std::to_string(item.Frame) + " Count:" + std::to_string(count) +
                                         " Name:" + name);
    // The choice is dropped only after the log line above has been built, and the next purchase
    // needs a new call of setting_BuyShopItem.
    m_buyCount = 1;
    m_buyItem = nullptr;
    showGoldCash(true);
    m_isBuyNomalItem = true;
}
