#pragma once
// The mailbox: what the server put aside for the cafe in four tabs of gifts, taken one by one or
// a tab at once, and the stamp store where stamps buy the goods the server deals.
//
// File map: CSNGMailBoxWnd.cpp (layout, opening, sections, tabs, touches, tick),
// CSNGMailBoxWndGifts.cpp (gift/get_gifts, gift/send_gifts_to_inven),
// CSNGMailBoxWndStamps.cpp (the stamp_store commands, the countdown, the reward table).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/AsyncHttpRequest.h"
#include "social/MailboxGifts.h"
#include "social/StampStoreList.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQScrollWnd_Optimization;
class FriendInfo;
namespace engine {
class LabelTTF;
}

class CSNGMailBoxWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/mailbox_new.UI".
    enum Ctrl {
        kGiftRow = 12,         // scroll item: the gift row template
        kStoreRow = 2,         // scroll item: the stamp store row template
        kGiftList = 7,         // list: the gift rows
        kStampBtn = 8,         // image: the stamp store section (frame 1 while shown)
        kGiftBtn = 13,         // image: the gift section (frame 1 while shown)
        kStoreOpenMark = 32,   // image: hidden when the store opens
        kNewGiftsMark = 34,    // image: some tab holds an untaken gift
        kGiftOpenMark = 36,    // image: hidden when the gift section opens
        kClose = 69,           // button: closes (the back key presses it too)
        kGiftPanel = 70,       // panel: shown only in the gift section
        kTab0 = 71,            // buttons 71, 72, 73 and 104: tabs 0 to 3
        kTab1 = 72,
        kTab2 = 73,
        kTakeAll = 74,         // button: takes every untaken gift of tab 1 or 2
        kNew0 = 76,            // marks 76, 78, 80, 105: a tab holds untaken gifts
        kCount0 = 77,          // labels 77, 79, 81, 106: untaken gifts of each tab
        kNew1 = 78,
        kCount1 = 79,
        kNew2 = 80,
        kCount2 = 81,
        kStorePicture = 91,    // image: the store panel
        kStoreList = 92,       // list: the store rows
        kStampCount = 95,      // label: the player's stamps
        kCountdown = 97,       // label: time to the next renewal
        kReset = 98,           // button: renews the store early for time coupons
        kResetPicture = 99,    // image: frame 1 in the store
        kResetPrice = 100,     // label: time coupons renewing now costs
        kHelp = 103,           // button: the store's explanation page
        kTab3 = 104,
        kNew3 = 105,
        kCount3 = 106,
    };
    enum Text {
        kTextEmpty = 614,        // the empty-list label
        kTextNotEnough = 2888,   // title of the store's refusals and confirmation
        kTextFewStamps = 417,    // stamps below the price
        kTextBuy = 101,          // "%s": the confirmation with the reward's name
        kTextTakenTitle = 3120,  // tab 2 taken at once, over text 922
        kTextTakenBody = 922,
        kTextPushDue = 9116,     // the local push before the oldest gift goes
    };
    enum Section { kSectionGifts = 0, kSectionStore = 2 };
    static constexpr const char* kLayout = "Data/UI/mailbox_new.UI";
    static constexpr const char* kRewardTable = "Data/StampReward.csv";
    static constexpr int kIndex = 380;
    static constexpr float kTickSeconds = 0.5f;

    CSNGMailBoxWnd();
    ~CSNGMailBoxWnd() override;
    static CSNGMailBoxWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGMailBoxWnd"; }

    // --- opening and tabs (CSNGMailBoxWnd.cpp) ---
    void setShowMail(bool show);
    void setMailItem(int section, bool force);
    void setPresentItemWnd(int tab);
    int fnPresentNewCount(int tab) const;
    void fnPresentNewCountUpdate();
    // The gift at a row index of the current tab; null past the end.
    MailItemInfo* getMailItemInfoAtIndex(int index, bool ofCurrentTab);
    // The gift with a server index in any tab; null when none holds it.
    MailItemInfo* findGift(int32_t giftIndex);
    // Drops the gifts of that index from the current tab and shows the tab again.
    void setting_itemlist(int32_t giftIndex);
    void fnTick(float dt);
    // The sender a friend search of mode 2 found: kept to visit from the mailbox.
    void setVisitFriendInfo(FriendInfo* record);
    int32_t getVisitFriendCafeId() const { return m_visitCafeId; }
    const std::string& getVisitFriendName() const { return m_visitName; }

    // --- gifts (CSNGMailBoxWndGifts.cpp) ---
    void sendserver_get_gift();
    bool ReadGiftItem(const char* xml);
    void fnSend_gifts_to_inven();

    // --- stamp store (CSNGMailBoxWndStamps.cpp) ---
    void fnGetStampShopInfo();
    void fnGetStampShopInfo_XMl(const char* xml);
    void fnBuyStampShopItem(const tagSTAMPSTORE& entry);
    void fnResetStampShopWithRibbon();
    void fnDestroyStampShopInfo();
    void fnReadStampInfo_forCsv();
    // The table from a text; false when the reader rejects it.
    bool fnReadStampInfo_fromText(const char* csv);
    // The store's countdown step of the tick.
    void fnStoreCountdown();
    const tagSTAMPSTORE* stampEntryAt(int index) const;
    const std::vector<tagSTAMPSTORE>& stampEntries() const { return m_deal.entries; }
    const std::vector<stampstore::Reward>& stampRewards() const { return m_rewards; }

    // --- state ---
    int getSection() const { return m_section; }
    int getCurrentTab() const { return m_tab; }
    int getSavePresentTap() const { return m_lastTab; }
    void setSavePresentTap(int tab) { m_lastTab = tab; }
    const mailbox::Tab& tabList(int tab) const { return m_tabs[static_cast<std::size_t>(tab & 3)]; }
    bool getGetLandMarkEventItem() const { return m_reopenShop; }
    void setGetLandMarkEventItem(bool on) { m_reopenShop = on; }
    CZQScrollWnd_Optimization* getPresentScrollWnd() const { return m_giftList; }
    CZQScrollWnd_Optimization* getStampScrollWnd() const { return m_storeList; }
    CZQBaseSpriteWnd* getStempCountLB() { return WndAtIndex(kStampCount); }
    engine::LabelTTF* getEmptyLabel() const { return m_emptyLabel; }
    bool takeAllPending() const { return m_batchTab.has_value(); }
    // The row index a tab reopens at.
    int getSavedRow(int tab) const { return m_saved[static_cast<std::size_t>(tab & 3)]; }

private:
    void recive_get_gift(AsyncHttpClient*, AsyncHttpResponse* response);
    void CB_send_gifts_to_inven_forServer(AsyncHttpClient*, AsyncHttpResponse* response);
    void CBGetStampShopInfo(AsyncHttpClient*, AsyncHttpResponse* response);
    void CBBuyStampShopItem(AsyncHttpClient*, AsyncHttpResponse* response);
    void CBResetStampShopWithRibbon(AsyncHttpClient*, AsyncHttpResponse* response);
    void fnBuyStampStore(engine::Node*, void*);
    void resetStore();
    void showEmptyLabel(bool shown);
    void showStoreSection();
    void showStoreRows();
    // The store's own controls: the stamps, countdown and renewal.
    void showStoreControls(bool shown);
    void openOnAnswer();
    void loadLayout();

    int m_section = kSectionGifts;
    // The section a store opening left, kept until the store's answer shows the store.
    std::optional<int> m_sectionLeft;
    int m_tab = 0;
    int m_lastTab = -1;
    mailbox::Tabs m_tabs;
    std::array<int, 4> m_saved{};
    bool m_reopenShop = false;
    // The pending take-all: its tab and the gifts it sent, by server index.
    std::optional<int> m_batchTab;
    std::vector<int32_t> m_batch;
    engine::LabelTTF* m_emptyLabel = nullptr;     // a child of the gift list's parent
    CZQScrollWnd_Optimization* m_giftList = nullptr;  // child controls
    CZQScrollWnd_Optimization* m_storeList = nullptr;
    bool m_ticking = false;
    stampstore::Deal m_deal;
    std::optional<int32_t> m_pendingBuy;          // entry number of the purchase out
    // The renewal time the store was last asked again for: one ask per expiry.
    std::optional<int64_t> m_askedForRenewal;
    std::vector<stampstore::Reward> m_rewards;
    int32_t m_visitCafeId = 0;
    std::string m_visitName;
};
