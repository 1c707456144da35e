#pragma once
// The pendant upgrade offer: when the running pendant ends within seven days and has an upgrade,
// the current and the next pendant side by side with the time left, and the next one sold at a
// discount (a double discount when the upgrade is the same pendant again).
#include <optional>
#include <string>

#include "ui/CZQBaseSpriteWnd.h"
#include "shop/PendingStorePurchase.h"

struct tagBUFFITEMDATA;

class VAZPendantUpgradeWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/package_pendant_upgrade.UI".
    enum Ctrl {
        kTitle = 5,             // label: text 3650
        kTitle2 = 6,            // label: its shadow
        kCurrentPanel = 10,     // group: the current pendant
        kClose = 58,            // button: closes (the back key presses it too)
        kCurrentImage = 61,     // image: the current pendant
        kCurrentName = 64,      // label: its name
        kCurrentName2 = 65,     // label: its shadow
        kNextPanel = 66,        // group: the next pendant
        kNextImage = 67,        // image: the next pendant
        kNextName = 70,         // label: its name
        kNextName2 = 71,        // label: its shadow
        kBuy = 72,              // button: buys the next pendant at the upgrade price
        kCurrentPrice = 73,     // label: the store price of the next pendant's PriceKey
        kCurrentContents = 74,  // button: contents of the current pendant
        kNextContents = 75,     // button: contents of the next pendant
        kCurrentAmountIcon = 76, // image: amount icon of the current pendant
        kNextAmountIcon = 77,   // image: amount icon of the next pendant
        kCurrentAmount = 78,    // label: the current pendant's amount
        kCurrentAmount2 = 79,   // label: its shadow
        kCurrentBuffIcon = 82,  // image: buff icon of the current pendant
        kNextAmount = 83,       // label: the next pendant's amount
        kNextAmount2 = 84,      // label: its shadow
        kNextBuffIcon = 87,     // image: buff icon of the next pendant
        kNextPrice = 89,        // label: the store price of the upgrade product
        kTimeLeft = 92,         // label: the current pendant's time left
        kTimeLeftBonus = 96,    // label: "30 + %s" with the time left
        kTimeLeftNote = 100,    // label: text 403, a line break, the time left
        kCaption = 101,         // label: text 3651
    };
    enum Text {
        kTextTitle = 3650,
        kTextCaption = 3651,
        kTextEndsIn = 403,
        kTextAmount = 3649,
    };
    static constexpr float kTickSeconds = 1.0f;
    static constexpr const char* kLayout = "Data/UI/package_pendant_upgrade.UI";
    static constexpr int kIndex = 345;

    static VAZPendantUpgradeWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPendantUpgradeWnd"; }

    void fnPendantUpgradeShow(bool show, bool chained);
    void fnBuyPandent();
    void tick(float dt);
    void fnCurrentBuffInfo();
    void fnNextBuffInfo();
    // The product the upgrade sells: the double discount when the next pendant is the current one.
    std::string upgradeProductCode() const;

    std::optional<std::string> pendingPurchase() const;
    // The end of a store purchase: the purchase flag and name are cleared; a success closes a
    // shown window.
    void fnBillingResult(bool success);

    bool getisInApp() const { return m_purchase.getisInApp(); }
    void setisInApp(bool on) { m_purchase.setisInApp(on); }
    const std::string& getInAppItemName() const { return m_purchase.getInAppItemName(); }
    void setInAppItemName(const std::string& name) { m_purchase.setInAppItemName(name); }
    PendingStorePurchase& purchase() { return m_purchase; }
    tagBUFFITEMDATA* getCurrentBuff() const { return m_current; }
    tagBUFFITEMDATA* getNextBuff() const { return m_next; }

private:
    void stopTick();

    tagBUFFITEMDATA* m_current = nullptr;  // ZQBuffData records, not owned
    tagBUFFITEMDATA* m_next = nullptr;
    bool m_chained = false;
    PendingStorePurchase m_purchase;
    bool m_ticking = false;
};
