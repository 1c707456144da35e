#pragma once
// The premium shop: gold and time coupons bought with cash, cash bought with real money through
// the platform store, and the special, package and event lists. It opens on a tab through
// fnShowInApp and holds the one record of a store purchase in progress (isInApp with the item's
// name, the pending package and event entry), which the billing result clears.
//   VAZInAppUINew.cpp          layout, opening, tabs, the pending purchase
//   VAZInAppUINew_GoldCash.cpp the gold and cash rows and their requests
//   VAZInAppUINew_Special.cpp  the special rows (mystery-store goods) and their request
//   VAZInAppUINew_Package.cpp  the buff and package rows and their store purchases
//   VAZInAppUINew_Event.cpp    the event gacha rows and their purchases
#include <optional>
#include <string>

#include "player/ZQBuffDataTypes.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "shop/PendingStorePurchase.h"

class CZQLabelTTFWnd;
class CZQRadioButtonWnd;
class CZQScrollWnd_Optimization;

class VAZInAppUINew : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/premiumshop.UI".
    enum Ctrl {
        kTabPackage = 3,     // radio: the package tab
        kTabSpecial = 6,     // radio: the special tab
        kTabCash = 9,        // radio: the cash tab (the only one on a friend's map, at the gold one's place)
        kTabGold = 12,       // radio: the gold tab
        kGoldCashList = 15,  // list of the gold and cash rows
        kGoldCashRow = 16,   // row template: a VAZInAppUINew_GoldCash
        kClose = 17,         // button: closes (the back key presses it too)
        kSpecialList = 18,   // list of the special rows
        kSpecialRow = 19,    // row template of the special list
        kPackageList = 20,   // list of the buff and package rows
        kPackageRow = 21,    // row template of the package list
        kGoldCounter = 22,   // image: where bought gold flies to
        kGoldLabel = 24,     // label: the player's gold
        kGoldShortcut = 25,  // button: the gold tab
        kCashLabel = 28,     // label: the player's cash
        kCashShortcut = 29,  // button: the cash tab
        kEmpty = 72,         // label: the special or package tab has no row
        kTimeCouponLabel = 141, // label: the player's time coupons
        kCouponShortcut = 142,  // button: the gold tab (time coupons are sold there)
        kTabEvent = 145,     // radio: the event tab, shown while an event gacha runs
        kEventList = 148,    // list of the event rows
        kEventRow = 149,     // row template of the event list
    };
    enum Text {
        kTextTutorial = 85,          // opening refused during a tutorial quest
        kTextLowLevel = 628,         // body of the low-level refusals
        kTextLowLevelGold = 3259,    // title, gold tab
        kTextLowLevelCash = 3262,    // title, cash tab
    };
    static constexpr const char* kLayout = "Data/UI/premiumshop.UI";
    static constexpr int kIndex = 255;
    // The gold and cash tabs list six rows each.
    static constexpr unsigned kGoldCashRows = 6;
    // Tab 0 asks for the default tab; before the first opening no tab is shown.
    static constexpr int kDefaultTab = 0;

    VAZInAppUINew();
    ~VAZInAppUINew() override;

    // The window of the running controller, or null.
    static VAZInAppUINew* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZInAppUINew"; }

    // --- opening and tabs (VAZInAppUINew.cpp) ---
    void fnShowInApp(bool show, int tap, bool stayOnPackage);
    void fnChangeTap(int tab);
    // The pending purchase's name while the window shows one; nullopt otherwise.
    std::optional<std::string> pendingPurchase() const;
    // The store purchase ended: the pending record is cleared; a success books the pending
    // package and event entry and closes the shop when it shows.
    void fnBillingResult(bool success);

    int getCurrentTap() const { return m_CurrentTap; }
    bool getisInApp() const { return m_purchase.getisInApp(); }
    void setisInApp(bool on) { m_purchase.setisInApp(on); }
    const std::string& getInAppItemName() const { return m_purchase.getInAppItemName(); }
    void setInAppItemName(const std::string& name) { m_purchase.setInAppItemName(name); }
    PendingStorePurchase& purchase() { return m_purchase; }
    tagPACKAGEINFO* getBuyPackage() const { return m_BuyPackage; }
    void setBuyPackage(tagPACKAGEINFO* package) { m_BuyPackage = package; }
    tagEVENTGACHALIST* getBuyEventGacha() const { return m_BuyEventGacha; }
    void setBuyEventGacha(tagEVENTGACHALIST* entry) { m_BuyEventGacha = entry; }
    int getEventGachaScrollGO() const { return m_EventGachaScrollGO; }
    void setEventGachaScrollGO(int kind) { m_EventGachaScrollGO = kind; }
    CZQScrollWnd_Optimization* getGoldCashScroll() const { return m_goldCashList; }
    CZQScrollWnd_Optimization* getBuffScroll() const { return m_BuffScroll; }
    CZQScrollWnd_Optimization* getPackageScroll() const { return m_PackageScroll; }
    CZQScrollWnd_Optimization* getEventScroll() const { return m_eventList; }
    CZQLabelTTFWnd* getGoldLB() const { return m_GoldLB; }
    CZQLabelTTFWnd* getCashLB() const { return m_CashLB; }
    CZQLabelTTFWnd* getTimeCouponLB() const { return m_TimeCouponLB; }
    // The tab whose radio is checked; 0 none.
    int getCheckedTab() const { return m_checkedTab; }
    // Seconds left as the shop shows them (texts 3 to 6, the first unit not zero deciding).
    static std::string countdownText(int64_t left);
    // The radio of a tab (1 to 5), or null.
    CZQRadioButtonWnd* radioOf(int tab) const;
    void fnMovePackagePage(int page);
    // Every event row pulses its icon when it holds the box the shop opened on, in list order up
    // to the first empty slot.
    void CBEventTapItemImgAction();

private:
    void showHeader();
    void placeTabButtons();
    void checkRadio(int tab);

    int m_CurrentTap = kDefaultTab;
    int m_checkedTab = 0;
    CZQScrollWnd_Optimization* m_goldCashList = nullptr; // children of the window
    CZQScrollWnd_Optimization* m_BuffScroll = nullptr;
    CZQScrollWnd_Optimization* m_PackageScroll = nullptr;
    CZQScrollWnd_Optimization* m_eventList = nullptr;
    CZQRadioButtonWnd* m_radios[5] = {}; // by tab - 1
    CZQLabelTTFWnd* m_GoldLB = nullptr;
    CZQLabelTTFWnd* m_CashLB = nullptr;
    CZQLabelTTFWnd* m_TimeCouponLB = nullptr;
    CZQLabelTTFWnd* m_empty = nullptr;
    PendingStorePurchase m_purchase;
    tagPACKAGEINFO* m_BuyPackage = nullptr;       // a ZQBuffData record, not owned
    tagEVENTGACHALIST* m_BuyEventGacha = nullptr; // a ZQBuffData record, not owned
    int m_EventGachaScrollGO = 0;
    // The box the event list moved to; its row pulses once the list arrives.
    int m_pulseKind = 0;
    // The cash button's own layout place; on a friend's map it stands at the gold button's.
    std::optional<engine::Point> m_cashButtonPlace;
};
