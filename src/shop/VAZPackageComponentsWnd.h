#pragma once
// The contents popup of a sale package or an event gacha box: its name, picture, prices and the
// list of its goods, with a buy button that hands the purchase back to the window that opened it.
#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

struct tagEVENTGACHALIST;
struct tagPACKAGEINFO;

// One good of the shown package.
class VAZPackageComponentsItemWnd : public CZQScrollItemWnd {
public:
    enum Ctrl {
        kIcon = 1,  // image: the good's icon
        kName = 2,  // label: its name
        kCount = 3, // label: its count
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int row) override;
    std::string_view kindName() const override { return "VAZPackageComponentsItemWnd"; }
};

class VAZPackageComponentsWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_package.UI".
    enum Ctrl {
        kExplain = 2,      // label: text ExplainIndex
        kDiscountBuy = 3,  // button: buys (the discount layout)
        kOriginal = 5,     // label: the store's price of OliginalPriceKey
        kSale = 7,         // label: the store's price of PriceKey
        kDiscountMark = 8, // image: the discount layout's badge
        kDiscount = 9,     // label: text 777 with the discount
        kGoods = 10,       // list of the goods
        kGoodsRow = 11,    // row template: a VAZPackageComponentsItemWnd
        kPicture = 13,     // image: "premium_img_package.spr" at Coupling - 1
        kName = 14,        // label: the package's name
        kClose = 15,       // button: closes (the back key presses it too)
        kEventMark = 16,   // image: the event window runs
        kTimedText = 17,   // label: texts 2684 and 936
        kTimedText2 = 18,  // label: the same
        kTimedBuy = 19,    // button: buys (the time-limited layout)
        kTimedPrice = 20,  // label: the store's price of PriceKey
        kNote = 21,        // label: texts 1110, 1112
        kEventBuy = 22,    // button: buys (an event gacha entry)
        kEventCurrency = 23, // image: the box's currency, frame 2 gold, 0 cash
        kEventPrice = 24,  // label: the box's Price, or the store's price of PriceKey
    };
    enum Text {
        kTextNoPeriod = 1110,
        kTextLimited = 1112,
        kTextDiscount = 777,
        kTextTimed = 2684,
        kTextEventRuns = 936,
        kTextEventBox = 1114,
    };
    static constexpr const char* kLayout = "Data/UI/popup_package.UI";
    static constexpr int kIndex = 256;

    static VAZPackageComponentsWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZPackageComponentsWnd"; }

    // Shows a package's goods (a missing package hides the popup); the buy buttons run `buy` on
    // `target` on the next action step, then the popup closes.
    void setShow(bool show, tagPACKAGEINFO* package, engine::Ref* target, engine::SEL_CallFuncND buy);
    // Shows an event gacha box's goods (a missing box hides the popup), bought the same way.
    void setShow_EventGacha(bool show, tagEVENTGACHALIST* entry, engine::Ref* target, engine::SEL_CallFuncND buy);
    tagPACKAGEINFO* getPackageData() const { return m_PackageData; }
    void setPackageData(tagPACKAGEINFO* package) { m_PackageData = package; }
    tagEVENTGACHALIST* getEventGachaList() const { return m_EventGachaList; }
    void setEventGachaList(tagEVENTGACHALIST* entry) { m_EventGachaList = entry; }

private:
    void close();

    tagPACKAGEINFO* m_PackageData = nullptr; // ZQBuffData records, not owned
    tagEVENTGACHALIST* m_EventGachaList = nullptr;
    engine::RefPtr<engine::Ref> m_target;
    engine::SEL_CallFuncND m_buy = nullptr;
};
