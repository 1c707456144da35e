#pragma once
// The pendant list: every landmark buff on sale for real money, one row each, shown from the
// HUD's landmark-buff button or as an automatic offer (which the not-today checkbox skips).
#include <optional>
#include <string>

#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"
#include "shop/PendingStorePurchase.h"

class CZQScrollWnd_Optimization;
struct tagBUFFITEMDATA;

// One row of the list: the index-th pendant on sale.
class VAZPackagePendentBItemWnd : public CZQScrollItemWnd {
public:
    // Control indices of a row of "Data/UI/package_pendant_b.UI".
    enum Ctrl {
        kImage = 1,       // image: the pendant, frame `frame`
        kName = 2,        // label: the name
        kName2 = 3,       // label: its shadow
        kContents = 4,    // button: the pendant's contents popup
        kAmountIcon = 5,  // image: amount icon, frame PopupDiaImgFrame
        kAmount2 = 6,     // label: text 3649 with the amount (shadow)
        kAmount = 7,      // label: text 3649 with the amount
        kBuy = 72,        // button: buys the pendant in the store
        kPrice = 73,      // label: the store price of PriceKey
        kBuffIcon = 74,   // image: buff icon, frame PopupBuffSpriteFrame
    };
    enum Text { kTextAmount = 3649 };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    void fnBuyBuff();
    tagBUFFITEMDATA* getPendant() const { return m_pendant; }

private:
    tagBUFFITEMDATA* m_pendant = nullptr; // a ZQBuffData record, not owned
};

class VAZPackagePandentBWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/package_pendant_b.UI".
    enum Ctrl {
        kRowTemplate = 2,  // row template of list 74
        kTitle = 6,        // label: text 2961
        kCaption = 9,      // label: text 2783
        kClose = 58,       // button: closes (the back key presses it too)
        kNotToday = 59,    // image: not-today checkbox; sets "packagepandentB" and closes
        kNotTodayText = 60, // label: shown and hidden with the checkbox
        kList = 74,        // scroll list: the pendants
    };
    enum Text {
        kTextTitle = 2961,
        kTextCaption = 2783,
    };
    static constexpr const char* kLayout = "Data/UI/package_pendant_b.UI";
    static constexpr int kIndex = 344;

    static VAZPackagePandentBWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPackagePandentBWnd"; }

    void fnPackagePandentB_Show(bool show, bool fromHud);

    // The pending purchase's name while the list shows one; nullopt otherwise.
    std::optional<std::string> pendingPurchase() const;
    // The end of a store purchase: the purchase flag and name are cleared; a success closes a
    // shown list.
    void fnBillingResult(bool success);

    bool getisInApp() const { return m_purchase.getisInApp(); }
    void setisInApp(bool on) { m_purchase.setisInApp(on); }
    const std::string& getInAppItemName() const { return m_purchase.getInAppItemName(); }
    void setInAppItemName(const std::string& name) { m_purchase.setInAppItemName(name); }
    PendingStorePurchase& purchase() { return m_purchase; }
    CZQScrollWnd_Optimization* getList() const { return m_list; }

private:
    CZQScrollWnd_Optimization* m_list = nullptr;  // a child control
    PendingStorePurchase m_purchase;
};

