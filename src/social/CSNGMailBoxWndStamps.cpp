// The mailbox's stamp store: the store's deal (stamp_store/get_stamp_shop_info), a purchase
// (buy_stamp_shop_item), the early renewal for time coupons (reset_stamp_shop_with_ribbon), the
// countdown and the reward table.
#include "social/CSNGMailBoxWnd.h"

#include <optional>
#include <utility>

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "engine/render/LabelTTF.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "net/ServerTime.h"
#include "outside/OutsideApi.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "social/VAZStampStoreItemWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "stamp_store";
constexpr const char* kInfoCommand = "get_stamp_shop_info";
constexpr const char* kInfoGate = "CSNGMailBoxWnd:get_stamp_shop_info";
constexpr const char* kInfoTag = "CSNGMailBoxWnd::CBGetStampShopInfo";
constexpr const char* kBuyCommand = "buy_stamp_shop_item";
constexpr const char* kBuyGate = "CSNGMailBoxWnd:buy_stamp_shop_item";
constexpr const char* kBuyTag = "CSNGMailBoxWnd::CBBuyStampShopItem";
constexpr const char* kResetCommand = "reset_stamp_shop_with_ribbon";
constexpr const char* kResetGate = "CSNGMailBoxWnd:reset_stamp_shop_with_ribbon";
constexpr const char* kResetTag = "CSNGMailBoxWnd::CBResetStampShopWithRibbon";
constexpr int kCurrencyTimeCoupon = 72;
constexpr int kChargeTimeCoupon = 7;
constexpr int kHookStampBuy = 39;
// The countdown shows cyan while the laboratory's store research runs.
constexpr int kLabStoreResearch = 4;
// The order is the layout of a Reward: r[0] is RewardType and r[4] is Amount. The loop in
// fnReadStampInfo_fromText runs to r.size(), so a column added here needs a place there too.
constexpr const char* kRewardColumns[] = {"RewardType", "Type", "SubType", "Frame", "Amount"};

int stampsHeld()
{
    // The count comes from the player's record at each call and reads as 0 while there is none.
    const UserData* p = cafereq::playerRecord();
    return p ? p->getStampCnt() : 0;
}

} // namespace

// Runs once a store answer has succeeded and the store is still the chosen section. The gift panel
// is already hidden by then, as setMailItem does that when the request is sent.
void CSNGMailBoxWnd::showStoreSection()
{
    setShown(kHelp, false);
    if (CZQBaseSpriteWnd* b = WndAtIndex(kGiftBtn))
        b->ChangeFrame(0);
    if (CZQBaseSpriteWnd* b = WndAtIndex(kStampBtn))
        b->ChangeFrame(1);
    if (m_giftList)
        m_giftList->setVisible(false);
    setShown(kStoreOpenMark, false);
    if (m_emptyLabel)
        m_emptyLabel->setVisible(false);
    if (m_storeList)
        m_storeList->setVisible(true);
    setShown(kStorePicture, true);
    showStoreControls(true);
    // A one-frame sprite keeps its frame.
    if (CZQBaseSpriteWnd* p = WndAtIndex(kResetPicture))
        p->ChangeFrame(1);
    setShown(kHelp, true);
    setLabel(kStampCount, std::to_string(stampsHeld()));
}

void CSNGMailBoxWnd::showStoreRows()
{
    if (!m_storeList)
        return;
    // The count has to match m_deal before the list is redrawn, since the rows are looked up by
    // index through stampEntryAt.
    m_storeList->settotalItemCount(static_cast<unsigned>(m_deal.entries.size()));
    m_storeList->updateScrollWnd(true, 0);
}

const tagSTAMPSTORE* CSNGMailBoxWnd::stampEntryAt(int index) const
{
    // The pointer leads into m_deal.entries and is good until the next deal is read or
    // fnDestroyStampShopInfo clears them.
    return index >= 0 && index < static_cast<int>(m_deal.entries.size()) ? &m_deal.entries[static_cast<std::size_t>(index)]
                                                                           : nullptr;
}

// --- stamp_store/get_stamp_shop_info --------------------------------------------------------

void CSNGMailBoxWnd::fnGetStampShopInfo()
{
    // Sent both by setMailItem when the store is opened and by the countdown when the deal runs
    // out; the answer tells them apart by m_sectionLeft.
    cafereq::post(kInfoGate, kCategory, kInfoCommand, RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CSNGMailBoxWnd::CBGetStampShopInfo), kInfoTag);
}

void CSNGMailBoxWnd::CBGetStampShopInfo(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Taken and emptied in one step, so one opening can be rolled back once. When the countdown
    // asks again nothing is kept here, and a failure leaves the store on show.
    const std::optional<int> left = std::exchange(m_sectionLeft, std::nullopt);
    const CurlAnswer reply(response);
    if (!reply.succeeded()) {
        // The store never showed: back on the section left, the stamp button asks again.
        if (left && m_section == kSectionStore) {
            // The player came from the gifts, say: m_section goes from 2 back to 0 and the gift
            // panel reappears. Were it left at 2, the next tap on the stamp button would count as
            // the current section and send nothing.
            m_section = *left;
            setShown(kGiftPanel, *left == kSectionGifts);
        }
        return;
    }
    // An answer that arrives after the player has gone back to the gifts still updates the deal,
    // but does not bring the store's controls up.
    if (m_section == kSectionStore)
        showStoreSection();
    // The old goods go first, so an answer that cannot be read leaves an empty list instead of
    // entries from the previous deal.
    fnDestroyStampShopInfo();
    fnGetStampShopInfo_XMl(reply.text().c_str());
}

void CSNGMailBoxWnd::fnGetStampShopInfo_XMl(const char* xml)
{
    // A text that readDeal rejects leaves m_deal as the caller prepared it; the rows are redrawn
    // either way.
    if (std::optional<stampstore::Deal> deal = stampstore::readDeal(xml))
        m_deal = std::move(*deal);
    showStoreRows();
}

void CSNGMailBoxWnd::fnDestroyStampShopInfo()
{
    m_deal.entries.clear();
    // Entry numbers belong to one deal. Dropping the pending one keeps a late purchase answer from
    // marking an entry of the new deal that has the same number.
    m_pendingBuy.reset();
}

// --- stamp_store/buy_stamp_shop_item --------------------------------------------------------

void CSNGMailBoxWnd::fnBuyStampShopItem(const tagSTAMPSTORE& entry)
{
    // The number is kept rather than a pointer, because the entries may be replaced before the
    // answer arrives. It is withdrawn if the request cannot be sent.
    m_pendingBuy = entry.number;
    if (!cafereq::post(kBuyGate, kCategory, kBuyCommand, RequestParams(cafereq::playerCafeId()).add(entry.number), this,
                       httpresponse_selector(&CSNGMailBoxWnd::CBBuyStampShopItem), kBuyTag))
        m_pendingBuy.reset();
}

void CSNGMailBoxWnd::CBBuyStampShopItem(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const std::optional<int32_t> asked = std::move(m_pendingBuy);
    m_pendingBuy.reset();
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    // Stays null when the deal changed while the purchase was out. The stamp label and the quest
    // hook below still run, since the purchase itself succeeded.
    tagSTAMPSTORE* bought = nullptr;
    for (tagSTAMPSTORE& e : m_deal.entries)
        if (asked && e.number == *asked)
            bought = &e;
    if (bought) {
        // The price in the local deal drops to 0, so a row drawn from this entry later shows the
        // same state as the rows updated below.
        bought->price = 0;
        ZQBuffData* buff = ZQBuffData::getShareGameBuffData();
        const std::string name =
            buff ? buff->setWndLBGtype(bought->kind, bought->type, bought->subtype, bought->frame, true) : std::string();
        CZQOrvaneLog::instance().SendLog("stamp_store", "buy_stamp_shop_item",
                                         "G:" + std::to_string(bought->kind) + "; T:" + std::to_string(bought->type) +
                                             "; S:" + std::to_string(bought->subtype) +
                                             "; F:" + std::to_string(bought->frame) + " Name:" + name);
    }
    setLabel(kStampCount, std::to_string(stampsHeld()));
    if (bought && m_storeList) {
        const tagSTAMPSTORE entry = *bought;
        // Rows on screen are updated in place, which keeps the scroll position; showStoreRows
        // would jump to the top. A slot that is null or of another type fails the cast and is
        // skipped.
        for (CZQBaseSpriteWnd* slot : m_storeList->getSlots())
            if (auto* row = dynamic_cast<VAZStampStoreItemWnd*>(slot); row && row->isVisible())
                row->fnUpdate(entry);
    }
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kHookStampBuy, 0, 0, 0, 0, 0, 0, 0);
}

// --- stamp_store/reset_stamp_shop_with_ribbon -----------------------------------------------

void CSNGMailBoxWnd::resetStore()
{
    const auto* label = dynamic_cast<const CZQLabelTTFWnd*>(WndAtIndex(kResetPrice));
    // The price is read back from the label the countdown writes, so the player is asked for the
    // amount on display. It is 0 when the label is missing.
    const int price = label ? label->getSignInt() : 0;
    CZQWndControler* c = CZQWndControler::sharedUIController();
    if (!c || !c->fnCheckCashGold(kCurrencyTimeCoupon, price))
        return;
    // Nothing is sent yet: the charge window receives fnBuyStampStore as its callback, and that
    // sends the renewal.
    shopApi().VAZCharge.fnChargeShow(true, kChargeTimeCoupon, price, this,
                                     engine::callfuncND_selector(&CSNGMailBoxWnd::fnBuyStampStore), nullptr);
}

// Gives the renewal the signature callfuncND_selector expects; neither argument is used.
void CSNGMailBoxWnd::fnBuyStampStore(engine::Node*, void*) { fnResetStampShopWithRibbon(); }

void CSNGMailBoxWnd::fnResetStampShopWithRibbon()
{
    cafereq::post(kResetGate, kCategory, kResetCommand, RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CSNGMailBoxWnd::CBResetStampShopWithRibbon), kResetTag);
}

void CSNGMailBoxWnd::CBResetStampShopWithRibbon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // A refused renewal returns before anything is cleared, so the current goods and a purchase
    // under way stay as they are.
    if (!reply.succeeded())
        return;
    fnDestroyStampShopInfo();
    fnGetStampShopInfo_XMl(reply.text().c_str());
    CZQOrvaneLog::instance().SendLog("stamp_store", "reset_stamp_shop_with_ribbon", "");
}

// --- countdown ------------------------------------------------------------------------------

void CSNGMailBoxWnd::fnStoreCountdown()
{
    const int64_t r = stampstore::untilRenewal(m_deal, server_time::serverNow());
    // Zero still counts as time left. With renewedAt 1000 and interval 600, due is 1600: the first
    // tick past it stores 1600 and asks, and the following ticks find it equal and just return. A
    // deal renewed at 1600 makes due 2200, which allows the next ask.
    if (r < 0) {
        // One ask per expiry: the answer's new SUT makes the next one.
        const int64_t due = m_deal.renewedAt + m_deal.interval;
        if (m_askedForRenewal != due) {
            m_askedForRenewal = due;
            fnGetStampShopInfo();
        }
        return;
    }
    if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kCountdown))) {
        if (outsideApi().CZQLaboratoryData.fnGetApplyLabInfo(kLabStoreResearch)) {
            label->setLableColor(0, 255, 255, false);
        } else if (const stWndInfo* info = label->getWindInfo()) {
            // The layout's own colour is set again on each tick, so the cyan goes away within one
            // tick of the research ending.
            label->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
        }
        // The time left chooses the text pattern as well as the values put into it, so both come
        // from the same r.
        label->setString(mailbox::formTime(text(mailbox::storeCountdown(r).text), mailbox::storeCountdown(r)).c_str());
    }
    if (auto* price = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kResetPrice))) {
        CZQObjectTables* tables = CZQObjectTables::getObjTables();
        // The price depends on the time left and is worked out anew on each tick. r cannot be
        // negative here, which the conversion to unsigned relies on.
        price->setInt(tables ? tables->getShopTime_NeedCount(static_cast<unsigned>(r)) : 0);
    }
}

// --- the reward table -----------------------------------------------------------------------

void CSNGMailBoxWnd::fnReadStampInfo_forCsv()
{
    // Cleared before the file is read, so a missing file leaves an empty table rather than the
    // rows of an earlier load.
    m_rewards.clear();
    std::optional<DataText> csv = ReadDataFile(kRewardTable, true);
    // A missing or empty file is just logged; the alert below is for a text the CSV reader
    // rejects.
    if (!csv || csv->length() == 0) {
        engine::logf("Script Size = 0 FileName %s", kRewardTable);
        return;
    }
    const std::string plain(csv->c_str(), csv->length());
    if (!fnReadStampInfo_fromText(plain.c_str()))
        engine::AlertBox::show(" --stampReward CSV Read Fail--", "CSV Read Fail");
}

bool CSNGMailBoxWnd::fnReadStampInfo_fromText(const char* csv)
{
    m_rewards.clear();
    // No text counts as success with an empty table, so callers cannot take true to mean that
    // rewards exist.
    if (!csv || !*csv)
        return true;
    CsvReader reader;
    if (!reader.CSVRead(csv))
        return false;
    // Missing rows read as zeros.
    for (std::size_t row = 1; row <= stampstore::kRewardRows; ++row) {
        // Rows are read from 1 and row 0 is passed over, so row 1 of the table ends up in
        // m_rewards[0]. A successful read gives exactly kRewardRows entries, however many rows the
        // text has.
        stampstore::Reward r{};
        for (std::size_t k = 0; k < r.size(); ++k)
            r[k] = reader.getDataInt(static_cast<int>(row), kRewardColumns[k]);
        m_rewards.push_back(r);
    }
    return true;
}
