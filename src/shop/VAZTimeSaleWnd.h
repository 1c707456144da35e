#pragma once
// The time-sale and pet-toy package offer popup: one window with two layouts, each sold for real
// money through the platform store. The time sale is the discounted pack the server clock keeps
// (index and start from the login's PAY node, the record from "Data/time_sale_data.csv"); the
// pet-toy package is a sale package offered when a pet or an order needs pet toys.
#include <optional>
#include <string>

#include "ui/CZQBaseSpriteWnd.h"
#include "shop/PendingStorePurchase.h"

struct tagPACKAGEINFO;

class VAZTimeSaleWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/package_discount.UI".
    enum Ctrl {
        kSaleGroup = 2,         // group: the time-sale layout
        kSalePicture = 15,      // image: the sale's picture, frame ImgFrame
        kRewardIcon = 17,       // image: stands right of the reward count
        kReward = 18,           // label: the reward count ("%d" or "%d + %d")
        kReward2 = 19,          // label: its shadow; its width places control 17
        kSalePrice = 20,        // label: the store's price of pricekey
        kSalePrice2 = 21,       // label: its shadow
        kSaleDiscount = 23,     // label: text 777 with salevalue
        kSaleDiscount2 = 24,    // label: its shadow
        kSaleClose = 25,        // button: closes the time sale (the back key presses it too)
        kSaleBuy = 29,          // button: buys the time sale
        kSaleName = 31,         // label: the sale's name text
        kSaleName2 = 32,        // label: its shadow
        kSaleTime = 33,         // label: the time left
        kSaleOriginal = 34,     // label: the store's price of OriginPricekey
        kSaleOriginal2 = 35,    // label: its shadow
        kPackageGroup = 38,     // group: the pet-toy package layout
        kPackageKind = 39,      // image: frame 0 for item type 14, else 1
        kPackagePicture = 41,   // image: "premium_img_package.spr" at Coupling - 1
        kPackageName2 = 44,     // label: the package's name (shadow)
        kPackageName = 45,      // label: the package's name
        kPackageDiscount = 49,  // label: text 777 with the discount
        kPackageDiscount2 = 50, // label: its shadow
        kPackagePrice = 51,     // label: the store's price of PriceKey
        kPackagePrice2 = 52,    // label: its shadow
        kPackageClose = 55,     // button: asks before closing the package layout
        kPackageBuy = 59,       // button: buys the package
        kPackageCaption = 61,   // label: text 935
        kPackageCaption2 = 62,  // label: its shadow
        kPackageContents = 64,  // button: the package's contents popup
        kPackageNote = 65,      // label: text 3660 (item type 14) or 3662
        kPackageOffer = 66,     // label: text 3661
        kPackageExtra = 67,     // image: shown for item types other than 14
        kPackageNote2 = 132,    // label: as label 65
    };
    enum Text {
        kTextDays = 200,
        kTextHours = 201,
        kTextMinutes = 202,
        kTextSeconds = 210,
        kTextDiscount = 777,
        kTextPackageCaption = 935,
        kTextCloseTitle = 133,
        kTextCloseBody = 3659,
        kTextOrderPackage = 3660,
        kTextOffer = 3661,
        kTextPetPackage = 3662,
    };
    static constexpr const char* kLayout = "Data/UI/package_discount.UI";
    static constexpr int kIndex = 303;
    // The order bill's package; other item types (the pet info's 30) use the second look.
    static constexpr int kOrderPackageItemType = 14;

    static VAZTimeSaleWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZTimeSaleWnd"; }

    void fnTimeSaleShow(bool show, bool fromOfferChain);
    void fnPetToyPackage(bool show, tagPACKAGEINFO* package);
    void fnTimeSaleInAppStart();
    void fnBuyPackageStart(engine::Node* node, void* data);
    void CB_PetToyPackageCloseWnd(engine::Node* node, void* data);
    void CB_PetToyPackageCloseFailWnd(engine::Node* node, void* data);
    // The countdown, every second while the time sale shows.
    void fnTimeSaleTick(float dt);

    // The pending purchase's name while the window shows one; nullopt otherwise.
    std::optional<std::string> pendingPurchase() const;
    void fnBillingResult(bool success);

    // The discount of a package in percent: 100 - SalePrice / OliginalPrice x 100, truncated;
    // nullopt without an original price.
    static std::optional<int> discountOf(const tagPACKAGEINFO& package);
    // The time-sale text of seconds left.
    static std::string timeLeftText(int64_t seconds);

    bool getisInApp() const { return m_purchase.getisInApp(); }
    void setisInApp(bool on) { m_purchase.setisInApp(on); }
    const std::string& getInAppItemName() const { return m_purchase.getInAppItemName(); }
    void setInAppItemName(const std::string& name) { m_purchase.setInAppItemName(name); }
    PendingStorePurchase& purchase() { return m_purchase; }
    tagPACKAGEINFO* getPackageInfo() const { return m_PackageInfo; }
    void setPackageInfo(tagPACKAGEINFO* package) { m_PackageInfo = package; }

private:
    // A close request: refused with a box while a purchase is pending.
    bool closeRefused() const;
    // The layout's group grows in from half size at the screen centre.
    void popIn(int group);
    void stopCountdown();

    PendingStorePurchase m_purchase;
    tagPACKAGEINFO* m_PackageInfo = nullptr; // a ZQBuffData record, not owned
    bool m_counting = false;
};
