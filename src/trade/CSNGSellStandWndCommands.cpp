// The sell stand's listing commands. Each request marks its record pending (or keeps what its
// answer needs in a member snapshot); only Result 1 keeps what was done locally, every failed
// road puts it back and reloads the stand from the server.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/ObjData.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/ServerTime.h"
#include "player/CSNGStorageMgr.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "trade/CSNGSellStandWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "world/WorldApi.h"

namespace {

constexpr const char* kCategory = "sell_stand";
constexpr const char* kCmdSet = "set_sell_stand_obj";
constexpr const char* kCmdCancel = "cancel_sell_stand_obj";
constexpr const char* kCmdEarn = "earn_sell_stand_obj";
constexpr const char* kCmdRecall = "recall_sell_stand_obj";
constexpr const char* kCmdUpdate = "update_sell_stand_obj";
constexpr const char* kCmdBuy = "buy_sell_stand_obj";
constexpr const char* kCmdBuyComputer = "buy_sell_stand_npc_obj";
// Both buy commands share kGateBuy; every other command has a gate key of its own.
constexpr const char* kGateSet = "CSNGSellStandWnd:2241";
constexpr const char* kGateCancel = "CSNGSellStandWnd:2582";
constexpr const char* kGateEarn = "CSNGSellStandWnd:2623";
constexpr const char* kGateRecall = "CSNGSellStandWnd:2671";
constexpr const char* kGateUpdate = "CSNGSellStandWnd:2999";
constexpr const char* kGateBuy = "CSNGSellStandWnd:3163";
// The update request sends with kTagSet as well, as it has no tag of its own.
constexpr const char* kTagSet = "CSNGSellStandWnd::set_sell_stand_obj_From_Server";
constexpr const char* kTagCancel = "CSNGSellStandWnd::cancel_sell_stand_obj_From_Server";
constexpr const char* kTagEarn = "CSNGSellStandWnd::earn_sell_stand_obj_obj_From_Server";
constexpr const char* kTagRecall = "CSNGSellStandWnd::Recall_sell_stand_obj_From_Server";
constexpr const char* kTagBuy = "CSNGSellStandWnd::buy_sell_stand_obj_From_Server";
// The village quest kinds of a bought, a listed and a collected listing.
constexpr int kQuestBought = 33;
constexpr int kQuestListed = 34;
constexpr int kQuestEarned = 35;
// The currency kind of gold for the payment check.
constexpr int kGoldCurrency = 19;
// The seller's push notice when the last of his stand was bought.
constexpr int kSoldOutNotice = 14;
constexpr int kSoldOutText = 9114;
// Goods of this kind fill the fridge gauge and get the material text when storage is full; all
// other kinds use the booth gauge and the product text.
constexpr int kMaterialKind = 2;
// The flights of collected gold (drop kind 0) and of a bought good into the storage gauge.
constexpr int kGoldFlight = 0;
constexpr int kStorageFlight = 16;
constexpr float kFlightTime = 0.3f;

UserData* record() { return cafereq::playerRecord(); }

// A lock code goes out only as its four digits: any other text would add request fields.
std::string codeField(const std::string& code)
{
    // Both tests are needed: "0421" passes, while "421" fails on length and "04a1" on content. A
    // rejected code comes back as an empty string, which the callers still add to their request.
    const bool digits =
        code.size() == 4 && std::all_of(code.begin(), code.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    return digits ? code : std::string();
}

// Builds the common head of a request in fixed order: cafe id, slot, type, subtype, frame, count.
// Callers append their own fields behind it, so a change of order here alters nearly every
// command. l.item must not be null; the senders check it first.
RequestParams listingParams(const SellStandItemInfo& l)
{
    RequestParams p(cafereq::playerCafeId());
    p.add(l.slot).add(static_cast<int>(l.item->getType())).add(static_cast<int>(l.item->getSubtype()));
    p.add(static_cast<int>(l.item->getSpriteframe())).add(l.count);
    return p;
}

// The analytics details of a listing's goods, each ending in the goods' display name.
enum class Detail { Listing, Collected, Bought };

std::string goodsDetail(const SellStandItemInfo& l, Detail kind = Detail::Listing, long seller = 0)
{
    const int t = static_cast<int>(l.item->getType());
    const int s = static_cast<int>(l.item->getSubtype());
    const int f = static_cast<int>(l.item->getSpriteframe());
    // Without the buff table the name is empty, but the numbers are still logged.
    const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const std::string name = buffs ? buffs->setWndLBGtype(0, t, s, f, true) : std::string();
    char buffer[256];
    // snprintf stops at the buffer's size, so an overlong display name is cut off. The name stands
    // last, so the numbers before it survive such a cut.
    if (kind == Detail::Collected)
        std::snprintf(buffer, sizeof buffer, "T:%d; S:%d; F:%d; C:%d Name:%s", t, s, f, l.count, name.c_str());
    else if (kind == Detail::Bought)
        std::snprintf(buffer, sizeof buffer, "T:%d; S:%d; F:%d; C:%d; G:%d; Cafe:%ld Name:%s", t, s, f, l.count, l.price,
                      seller, name.c_str());
    else
        std::snprintf(buffer, sizeof buffer, "T:%d; S:%d; F:%d; count:%d; G:%d Name:%s", t, s, f, l.count, l.price,
                      name.c_str());
    return buffer;
}

void quest(int kind, int value = 0)
{
    // Only the fifth argument carries a value. It is the price for a collected listing and 0 for a
    // bought or listed one.
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kind, 0, 0, 0, value, 0, 0, 0);
}

} // namespace

// Finds the listing an answer belongs to, because the set, update and buy handlers take nothing
// from the answer that names it. It returns the first marked record in list order, so the match is
// unambiguous only while a single listing is pending. Null means that nothing is waiting.
SellStandItemInfo* CSNGSellStandWnd::pendingRecord() const
{
    for (const auto& l : m_listings)
        if (l->pending)
            return l.get();
    return nullptr;
}

void CSNGSellStandWnd::removeListing(SellStandItemInfo* l)
{
    // Records are matched by address, so a pointer that is not in the list removes nothing. Treat
    // l as gone after this call unless another reference is held, as SubSellStandObj does.
    m_listings.erase(std::remove_if(m_listings.begin(), m_listings.end(), [&](const auto& r) { return r.get() == l; }),
                     m_listings.end());
}

// --- sell_stand/set_sell_stand_obj ------------------------------------------------------------

int CSNGSellStandWnd::AddSellStandObj(SellStandItemInfo* l)
{
    // Returns 1 once the request is sent and 0 when the listing is refused. A refused listing
    // changes neither the stand nor the stock. An occupied slot is refused here too, so two
    // records never share one through this path.
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    if (!l || !l->item || !storage || l->count < 1 || getSellStandInfoAtPosNum(l->slot))
        return 0;
    // More than the stock would go out, and a failed set would give back what was never taken.
    if (storage->getStorage_Obj_Count(l->item) < l->count)
        return 0;
    RequestParams params = listingParams(*l);
    params.add(l->price).add(l->advertised ? 1 : 0).add(codeField(l->getLockCode()));
    // The gate comes after the local checks, so a listing that fails them never reaches it.
    if (!cafereq::passGate(kGateSet))
        return 0;
    // The record joins the list and the goods leave storage before the server answers. With 10 in
    // stock and 3 listed, 7 remain; a failed answer adds the 3 back. The pending mark has to be
    // set as well, or the handler could not find the record.
    m_listings.emplace_back(l);
    storage->SubStorage_Obj(l->item, l->count);
    l->pending = true;
    cafereq::send(kCategory, kCmdSet, params, this,
                  httpresponse_selector(&CSNGSellStandWnd::set_sell_stand_obj_From_Server), kTagSet);
    refreshSlots();
    return 1;
}

void CSNGSellStandWnd::set_sell_stand_obj_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    SellStandItemInfo* l = pendingRecord();
    if (!l)
        return;
    // Success only lifts the mark, since the stock was already reduced when the request went out.
    if (reply.succeeded()) {
        l->pending = false;
        CZQOrvaneLog::instance().SendLog(kCategory, kCmdSet, goodsDetail(*l));
        worldApi().VAZPanZoomLayer.ExtendObj_CheckItem();
        quest(kQuestListed);
    } else {
        // The goods must go back before removeListing, because item and count are read from the
        // record that call drops.
        if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
            storage->AddStorage_Obj(l->item, l->count, true);
        if (l->advertised)
            if (UserData* own = record())
                own->setAD_StartTime(0);
        removeListing(l);
    }
    // The stand is reloaded after a success too, not just after a failure.
    reload();
}

// --- sell_stand/cancel_sell_stand_obj, earn_sell_stand_obj --------------------------------------

int CSNGSellStandWnd::SubSellStandObj(SellStandItemInfo* l, bool cancel)
{
    // One method serves two commands: cancel withdraws a listing, otherwise the money of a sold
    // one is collected. The flag picks the gate, the command and the handler.
    if (!l || !l->item || !cafereq::passGate(cancel ? kGateCancel : kGateEarn))
        return 0;
    // This reference keeps the record alive until the method returns, although removeListing drops
    // it from the list.
    engine::RefPtr<SellStandItemInfo> kept(l);
    RequestParams params = listingParams(*l);
    if (cancel) {
        cafereq::send(kCategory, kCmdCancel, params, this,
                      httpresponse_selector(&CSNGSellStandWnd::cancel_sell_stand_obj_From_Server), kTagCancel);
    } else {
        params.add(l->buyer);
        // The listing leaves the list before the answer arrives, so its log text and price are
        // copied into members now. The handler has no record left to read them from.
        m_earnDetail = goodsDetail(*l, Detail::Collected);
        m_earned.price = l->price;
        m_earned.pending = true;
        cafereq::send(kCategory, kCmdEarn, params, this,
                      httpresponse_selector(&CSNGSellStandWnd::earn_sell_stand_obj_obj_From_Server), kTagEarn);
    }
    // No pending mark is set on this path. The listing disappears at once, and a failed answer
    // brings it back through reload.
    removeListing(l);
    refreshSlots();
    return 1;
}

void CSNGSellStandWnd::cancel_sell_stand_obj_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded())
        CZQOrvaneLog::instance().SendLog(kCategory, kCmdCancel, "");
    else
        reload();
    updateStandMark();
}

void CSNGSellStandWnd::earn_sell_stand_obj_obj_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // The snapshot is taken and cleared in one step. A second answer would find pending false and
    // give neither gold flight nor quest step.
    const Earned earned = std::exchange(m_earned, Earned{});
    if (reply.succeeded() && earned.pending) {
        // The gold and the quest step come with the server's yes, not with the tap.
        if (CZQEffectAction* effects = CZQEffectAction::GetInstance())
            effects->SetEffectActionUI(earned.from, kGoldFlight, kFlightTime, kFlightTime, earned.price, false);
        quest(kQuestEarned, earned.price);
        CZQOrvaneLog::instance().SendLog(kCategory, kCmdEarn, m_earnDetail);
    }
    updateStandMark();
    reload();
    // Without a player record both labels keep their old numbers.
    if (const UserData* own = record()) {
        if (CZQLabelTTFWnd* gold = label(kGold))
            gold->setInt(static_cast<int>(own->getRealGold()));
        if (CZQLabelTTFWnd* cash = label(kDiamonds))
            cash->setInt(static_cast<int>(own->getRealCash()));
    }
}

// --- sell_stand/recall_sell_stand_obj -----------------------------------------------------------

void CSNGSellStandWnd::RecallSellStandObj(SellStandItemInfo* l)
{
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    if (!l || !l->item || !storage || !cafereq::passGate(kGateRecall))
        return;
    const int kind = l->item->getInven();
    // The sum may equal the limit but not pass it. With room for 50, 45 + 5 is accepted, while 48
    // + 5 = 53 shows the message and leaves the listing on the stand.
    const int after = storage->getStorageCount(kind) + l->count;
    if (after > storage->getStorageMaxCount(kind)) {
        cafereq::messageBox(kTextFullTitle, kTextRecallFull);
        return;
    }
    // The kind is kept for the handler, because the record is gone by then. Zero stands for no
    // recall in progress.
    m_recallKind = kind;
    // The gauge shows the count as if the goods had arrived, for example "50/50" after 45 + 5.
    setLabel(kind == kMaterialKind ? kFridgeFill : kBoothFill,
             std::to_string(after) + "/" + std::to_string(storage->getStorageMaxCount(kind)));
    // The parameters are built from l here, so this call must stay ahead of removeListing.
    cafereq::send(kCategory, kCmdRecall, listingParams(*l), this,
                  httpresponse_selector(&CSNGSellStandWnd::Recall_sell_stand_obj_From_Server), kTagRecall);
    removeListing(l);
    refreshSlots();
}

void CSNGSellStandWnd::Recall_sell_stand_obj_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // Clearing the kind while reading it means one recall reaches the storage call at most once.
    const int kind = std::exchange(m_recallKind, 0);
    if (reply.succeeded() && kind != 0)
        if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
            storage->setEach_Storage(kind, nullptr);
}

// --- sell_stand/update_sell_stand_obj -----------------------------------------------------------

void CSNGSellStandWnd::update_ad_tiem(SellStandItemInfo* l)
{
    if (!l || !l->item || !cafereq::passGate(kGateUpdate))
        return;
    RequestParams params = listingParams(*l);
    // Unlike a new listing, an update sends no lock code; its last fields are the price and the
    // advertising flag.
    params.add(l->price).add(l->advertised ? 1 : 0);
    // The listing stays in the list during an update, and the mark lets the handler find it again.
    l->pending = true;
    cafereq::send(kCategory, kCmdUpdate, params, this,
                  httpresponse_selector(&CSNGSellStandWnd::update_sell_stand_obj_From_Server), kTagSet);
}

void CSNGSellStandWnd::update_sell_stand_obj_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // The slots are redrawn even when no pending record is found.
    refreshSlots();
    SellStandItemInfo* l = pendingRecord();
    if (!l)
        return;
    l->pending = false;
    if (reply.succeeded()) {
        // The log entry uses its own name, not the command string that was sent.
        CZQOrvaneLog::instance().SendLog(kCategory, "update_ad_time", goodsDetail(*l));
        return;
    }
    if (l->advertised) {
        if (UserData* own = record())
            own->setAD_StartTime(static_cast<int32_t>(server_time::serverNow()));
        l->advertised = false;
    }
    reload();
}

// --- sell_stand/buy_sell_stand_obj, buy_sell_stand_npc_obj --------------------------------------

void CSNGSellStandWnd::setBuyFlight(engine::Point from, CZQBaseSprite* icon)
{
    // Stores the start point and picture for the next purchase, and a second call replaces them.
    // It has to be called before the answer arrives, as the handler uses up the flight. The set
    // flag tells a prepared flight from a default one.
    m_buyFlight.from = from;
    m_buyFlight.icon.reset(icon);
    m_buyFlight.set = true;
}

int CSNGSellStandWnd::buy_sell_stand_obj(SellStandItemInfo* l, const std::string& typedCode)
{
    // Buying works only on a visited friend's map and only for an unsold listing. A return of 0
    // means that no request was sent and the listing is unchanged.
    const FriendInfo* host = visitedFriend();
    if (!appApi().CZQGameLayer.getisFriendMap() || !host || !l || !l->item || l->isSold())
        return 0;
    const long seller = host->getCafeId();
    CZQWndControler* c = CZQWndControler::sharedUIController();
    // A negative price is checked as 0.
    if (!c || !c->fnCheckCashGold(kGoldCurrency, std::max(l->price, 0)))
        return 0;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    const int kind = l->item->getInven();
    // The whole lot must fit. With a limit of 100, 97 + 3 passes and 98 + 3 is refused with a
    // message chosen by kind.
    if (!storage || storage->getStorageCount(kind) + l->count > storage->getStorageMaxCount(kind)) {
        cafereq::messageBox(kTextFullTitle, kind == kMaterialKind ? kTextFullMaterial : kTextFullProduct);
        return 0;
    }
    if (!cafereq::passGate(kGateBuy))
        return 0;
    // The computer's stand needs just the player's cafe id and the slot. For a player's stand
    // listingParams replaces the object, as it starts with the cafe id itself and adding to the
    // first one would send the id twice.
    const bool computer = seller == kComputerCafe;
    RequestParams params(cafereq::playerCafeId());
    if (computer) {
        params.add(l->slot);
    } else {
        params = listingParams(*l);
        params.add(seller).add(codeField(typedCode));
    }
    // Zero marks a purchase from the computer. The handler reads it to choose the logged command
    // and to skip the notice to the seller.
    m_buySeller = computer ? 0 : seller;
    l->pending = true;
    cafereq::send(kCategory, computer ? kCmdBuyComputer : kCmdBuy, params, this,
                  httpresponse_selector(&CSNGSellStandWnd::buy_sell_stand_obj_From_Server), kTagBuy);
    // Shown bought at once; a failed answer takes it back.
    if (const UserData* own = record()) {
        l->setBuyerName(own->getName());
        l->setBuyerPhoto(own->getFacebookUrl());
    }
    refreshSlots();
    return 1;
}

void CSNGSellStandWnd::buy_sell_stand_obj_From_Server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // Both snapshots are taken ahead of the early returns, so a failed purchase cannot leave its
    // seller or picture behind for the next one.
    const long seller = std::exchange(m_buySeller, 0);
    const Flight flight = std::exchange(m_buyFlight, Flight{});
    SellStandItemInfo* l = pendingRecord();
    if (!l)
        return;
    l->pending = false;
    if (!reply.succeeded()) {
        // Undoes the buyer's name and photo that were filled in when the request went out.
        l->setBuyerName({});
        l->setBuyerPhoto({});
        reload();
        return;
    }
    CZQOrvaneLog::instance().SendLog(kCategory, seller ? kCmdBuy : kCmdBuyComputer, goodsDetail(*l, Detail::Bought, seller));
    // The record just bought already counts as sold, because its buyer was entered at sending.
    // With three listings, two sold earlier and this one the third, the result is true.
    const bool soldOut =
        std::none_of(m_listings.begin(), m_listings.end(), [](const auto& r) { return !r->isSold(); });
    if (seller && soldOut)
        appApi().CZQGameLayer.fnGetRID(static_cast<unsigned>(seller), kSoldOutNotice, kSoldOutText);
    // The goods enter storage only after success, in contrast to listing, where they leave it at
    // sending.
    if (CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr())
        storage->AddStorage_Obj(l->item, l->count, true);
    // The flight is decoration and is skipped unless setBuyFlight prepared one; the goods are
    // stored by then.
    if (CZQEffectAction* effects = CZQEffectAction::GetInstance(); effects && flight.set)
        effects->SetEffectActionUI_withStorage(flight.icon.get(), flight.from, kStorageFlight, kFlightTime, kFlightTime,
                                               l->count, l->item->getInven(), false, 1.0f, nullptr, 71, 200, 62);
    quest(kQuestBought);
    refreshSlots();
}
