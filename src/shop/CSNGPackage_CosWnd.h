#pragma once
// The costume package offer: the packages of item types 10 and 11 side by side, each bought with
// real money in the platform store, with the time left of their sale. A step of the offer chain
// after the package offer; outside the chain its close runs the quest follow-up.
#include <optional>
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

struct tagPACKAGEINFO;

class CSNGPackage_CosWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/package_costume.UI".
    enum Ctrl {
        kTitle = 5,             // label: text 930
        kTitle2 = 6,            // label: its shadow
        kSaleNote = 7,          // label: text 934 while the sale runs
        kTimeLeft = 8,          // label: the sale's time left
        kCaption = 9,           // label: text 2714
        kNoteA = 13,            // label: text 1208
        kFirstCount = 19,       // label: "x %d", first cell count of the item-type-10 package
        kFirstLineFirst = 20,   // labels 20..23 and 25..28: texts 9431, 9433, 9435, 9437
        kFirstCount2 = 24,      // label: as 19
        kFirstBuy = 29,         // button: buys the item-type-10 package; greyed once bought
        kFirstRegular = 30,     // label: store price of its OliginalPriceKey
        kFirstPrice = 31,       // label: store price of its PriceKey
        kNoteB = 36,            // label: text 1209
        kSecondCount = 42,      // label: "x %d", first cell count of the item-type-11 package
        kSecondLineFirst = 43,  // labels 43..46 and 48..51: texts 9430, 9432, 9434, 9436
        kSecondCount2 = 47,     // label: as 42
        kSecondBuy = 52,        // button: buys the item-type-11 package; greyed once bought
        kSecondRegular = 53,    // label: store price of its OliginalPriceKey
        kSecondPrice = 54,      // label: store price of its PriceKey
        kClose = 58,            // button: closes (the back key presses it too)
        kNotToday = 59,         // image: not-today checkbox; sets "packageonday" and closes
    };
    enum Text {
        kTextTitle = 930,
        kTextSaleNote = 934,
        kTextNoteA = 1208,
        kTextNoteB = 1209,
        kTextCaption = 2714,
    };
    static constexpr int kFirstItemType = 10;
    static constexpr int kSecondItemType = 11;
    static constexpr const char* kLayout = "Data/UI/package_costume.UI";
    static constexpr int kIndex = 342;

    static CSNGPackage_CosWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGPackage_CosWnd"; }

    void fnPackage_CosShow(bool show, bool chained);
    void fnBuyPackage(tagPACKAGEINFO* package);

    // The pending purchase's name while the offer shows one; nullopt otherwise.
    std::optional<std::string> pendingPurchase() const;
    // The end of a store purchase: on success a shown offer marks its pending package bought,
    // raises the present flag and closes; every response forgets the pending package.
    void fnBillingResult(bool success);

    tagPACKAGEINFO* getBuyPackageInfo() const { return m_buyPackage; }
    void setBuyPackageInfo(tagPACKAGEINFO* package) { m_buyPackage = package; }
    bool getChained() const { return m_chained; }

private:
    void hide(bool chained);
    void fillLabels();

    tagPACKAGEINFO* m_first = nullptr;   // ZQBuffData records, not owned; kept once taken
    tagPACKAGEINFO* m_second = nullptr;
    tagPACKAGEINFO* m_buyPackage = nullptr;
    bool m_chained = false;
};
