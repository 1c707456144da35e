// The mystery store's exchange entries bought with NPC cards and their price
// (mystery_store/buy_mystery_store_item_with_card). The cards are taken on Result 1 only, and a
// bought object reaches storage once: through the result popup, when the player dismisses it.
#include <string>

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "guests/CSNGAvataWnd.h"
#include "net/CurlApi.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "shop/CSNGMyNpcCards.h"
#include "shop/CSNGNewMagicShopItemExchange.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/CSNGShopWnd.h"
#include "shop/MagicStoreState.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "mystery_store";
constexpr const char* kBuy = "buy_mystery_store_item_with_card";
constexpr const char* kBuyGate = "CSNGNewMagicShopWnd:4337";
constexpr const char* kBuyTag = "CSNGNewMagicShopWnd::recive_buy_mystery_store_item_with_card";
constexpr int kCurrencyGold = 19;
constexpr int kCurrencyCash = 18;
constexpr int kResultAtLimit = -10;
constexpr int kResultCannotPay = -100;
constexpr int kResultCardRefused = -101;
constexpr int kPortraitPlain = 0;
constexpr int kMonthlyExchange = 7;
constexpr int kVillageExchange = 50;
constexpr int kVillagePage6Good = 117;

// Only these two kinds are checked for room before a purchase is sent.
bool limitedStorage(int kind) { return kind == CSNGStorageMgr::kMaterial || kind == CSNGStorageMgr::kProduct; }
// Storage kinds of objects the item shop lists.
bool showsInItemShop(int kind) { return kind == 1 || kind == 4; }
constexpr const char* kNeedCardFile = "npc_card%03d.spr";

// Null when the object table is absent or has no record for the type, subtype and frame together.
const ObjData* objectOf(const MagicShopData& entry)
{
    const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    return objects ? objects->FindObjData(entry.type, entry.subtype, entry.frame) : nullptr;
}

} // namespace

void CSNGNewMagicShopWnd::refreshExchangeRows()
{
    if (!m_exchangeList)
        return;
    // Giving a row its own index again redraws it in place, so new counts show without refilling
    // the list. Hidden slots and slots without an entry are skipped.
    for (CZQBaseSpriteWnd* slot : m_exchangeList->getSlots())
        if (auto* row = dynamic_cast<CSNGNewMagicShopItemExchange*>(slot); row && row->isVisible() && row->getEntry())
            row->setItemWnd(row->getCurrentIndex());
}

// The reveal's four cards are the entry's needs; a need without an NPC has no card.
void CSNGNewMagicShopWnd::showNeedCards(const MagicShopData& entry)
{
    // The mask is built anew for each entry, so no card of an earlier reveal remains. Needs in
    // slots 0 and 2 alone give 1 | 4 = 5.
    m_revealCards = 0;
    for (int i = 0; i <= kCardLast - kCardFirst; ++i) {
        CZQBaseSpriteWnd* card = WndAtIndex(kCardFirst + i);
        if (!card)
            continue;
        const tagMAGICCARDNEED& need = entry.needs[static_cast<std::size_t>(i)];
        // The range tests come first, so setWndImage never gets a kind below 1, whose frame would
        // wrap around as unsigned. An NPC 7 need of kind 2 loads npc_card007.spr at frame 1; if
        // the image fails to load, the card stays hidden.
        const bool shown = need.vip >= 1 && need.vip <= MagicStoreState::kNpcs && need.kind >= 1 &&
                           need.kind <= MagicStoreState::kKinds &&
                           card->setWndImage(engine::formatString(kNeedCardFile, need.vip).c_str(),
                                             static_cast<unsigned>(need.kind - 1), false);
        card->setVisible(shown);
        if (shown)
            m_revealCards |= 1u << i;
    }
}

void CSNGNewMagicShopWnd::refreshMyCards()
{
    if (!m_myCardList)
        return;
    for (CZQBaseSpriteWnd* slot : m_myCardList->getSlots())
        if (auto* row = dynamic_cast<CSNGMyNpcCardItem*>(slot))
            row->UpdateCardCount();
}

// --- mystery_store/buy_mystery_store_item_with_card -------------------------------------------

void CSNGNewMagicShopWnd::fnBuy_Mystery_store_item_with_card(MagicShopData* entry)
{
    if (!entry)
        return;
    // A limit below 1 means no limit. With a limit of 3 the fourth purchase stops here, without a
    // request.
    if (entry->buyLimit >= 1 && entry->bought >= entry->buyLimit) {
        CZQWndControler::messageBox(kTextLimitTitle, kTextLimit);
        return;
    }
    // Objects need a table record and room in storage before anything is sent. An object without a
    // record ends the purchase silently.
    if (entry->gtype == MAGIC_GACHA_G_OBJECT) {
        const CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* object = objects ? objects->FindObjData(entry->type, entry->subtype, entry->frame) : nullptr;
        if (!object)
            return;
        const int kind = object->getInven();
        const CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        // Without a storage manager this check is passed over and the request still goes out.
        if (limitedStorage(kind) && storage && storage->getStorageCount(kind) >= storage->getStorageMaxCount(kind)) {
            CZQWndControler::messageBox(kTextStorageFull,
                                        kind == CSNGStorageMgr::kMaterial ? kTextMaterialsFull : kTextProductsFull);
            return;
        }
    }
    if (MagicStoreState::isOwnedCostume(*entry))
        return;
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    // A price of 0 skips its check. An entry priced in both currencies must pass both, and a
    // priced one is dropped when there is no controller to check with.
    if (entry->cash >= 1 && (!ui || !ui->fnCheckCashGold(kCurrencyCash, entry->cash)))
        return;
    if (entry->gold >= 1 && (!ui || !ui->fnCheckCashGold(kCurrencyGold, entry->gold)))
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(entry->index);
    // Set before posting, because the answer is ignored without it. If the post fails no answer
    // will come, so it is cleared again.
    m_exchangeAsked = entry;
    if (!cafereq::post(kBuyGate, kCategory, kBuy, params, this,
                       httpresponse_selector(&CSNGNewMagicShopWnd::recive_buy_mystery_store_item_with_card), kBuyTag))
        m_exchangeAsked = nullptr;
}

void CSNGNewMagicShopWnd::recive_buy_mystery_store_item_with_card(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken and cleared in one step, so a second answer finds null and cannot take cards or count
    // the purchase again.
    MagicShopData* asked = std::exchange(m_exchangeAsked, nullptr);
    const CurlAnswer reply(response);
    if (!asked) {
        fnNewMarkingCheck();
        return;
    }
    if (!reply.succeeded()) {
        // The result code is read only from an answer that passed; otherwise 0 stands in, which
        // matches none of the codes below and leads to the storage refresh.
        const int result = reply.passed() ? static_cast<int>(reply.result()) : 0;
        CZQWndControler* ui = CZQWndControler::sharedUIController();
        if (result == kResultCannotPay && ui)
            ui->VAZImageMessageBox(kPortraitPlain, text(kTextCannotPay).c_str(), nullptr, nullptr);
        else if (result == kResultCardRefused && ui)
            ui->VAZImageMessageBox(kPortraitPlain, text(kTextCardRefused).c_str(), nullptr, nullptr);
        else if (result == kResultAtLimit)
            CZQWndControler::messageBox(kTextLimitTitle, kTextLimit);
        else if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
            // The server may have taken part of it: the storage counts are read again.
            storage->setEach_Storage(CSNGStorageMgr::kProduct, nullptr);
        fnNewMarkingCheck();
        return;
    }
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMonthlyExchange, 1, 0, 0, 0, 0, 0);
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageExchange, 0, 0, 0, 0, 0, 0, 0);
    if (m_currentTap == MAGIC_SHOP_TAP_EXCHANGE_6)
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillagePage6Good, asked->type, asked->subtype, 0, 1, 0, 0, 0);
    // Has to come before Start_CardAction, since it decides through m_revealCards which cards fly
    // in the reveal.
    showNeedCards(*asked);
    // Keeps the local count level with the purchase, so that the limit test before the next
    // request and the rows redrawn below see it.
    ++asked->bought;
    if (asked->gtype == MAGIC_GACHA_G_OBJECT)
        if (const ObjData* object = objectOf(*asked); object && showsInItemShop(object->getInven()))
            if (CSNGShopWnd* shop = CSNGShopWnd::shared())
                // The item shop opens on the good next time.
                shop->setIndicateObjData(const_cast<ObjData*>(object));
    // Goods of other types get neither popup nor reveal, but their cards are still taken below.
    if (asked->gtype == MAGIC_GACHA_G_OBJECT || asked->gtype == MAGIC_GACHA_G_AVATA) {
        const auto gtype = static_cast<MAGIC_GACHA_G_TYPE>(asked->gtype);
        // The popup books the good when it is dismissed; booking it here too would count it twice.
        if (VAZNewMagicShopResultWnd* result = VAZNewMagicShopResultWnd::shared())
            result->fnMagicShopResult(false, gtype, asked->type, asked->subtype, asked->frame, 1, kCategory, kBuy);
        Start_CardAction(gtype, asked->type, asked->subtype, asked->frame);
    }
    MagicStoreState& store = MagicStoreState::shared();
    // Uses the same ranges as showNeedCards, so empty needs take nothing. NPC and kind count from
    // 1 in the entry and from 0 in the store. The count is cast before it is negated, so 2 cards
    // become a change of -2.
    for (const tagMAGICCARDNEED& need : asked->needs)
        if (need.vip >= 1 && need.vip <= MagicStoreState::kNpcs && need.kind >= 1 && need.kind <= MagicStoreState::kKinds)
            store.fnCalculCardCount(need.vip - 1, need.kind - 1, -static_cast<int>(need.count));
    m_buyCount = 1;
    showGoldCash(true);
    // The rows are redrawn only now, after the bought count and the card counts have changed;
    // earlier they would show the old numbers.
    refreshExchangeRows();
    refreshMyCards();
    fnNewMarkingCheck();
}
