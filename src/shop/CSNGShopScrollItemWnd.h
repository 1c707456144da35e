#pragma once
// One row of the item shop's list: an entry's icon, name, description, price and currency, its
// held count, limits and locks; for a held entry the panel that sells it (inven_objs/
// sell_inven_obj).
#include <string>

#include "engine/core/Ref.h"
#include "ui/CZQScrollItemWnd.h"

class CSNGObjectInfo;
class CZQBaseSprite;
class ShopItemInfo;
class CSNGShopWnd;

class CSNGShopScrollItemWnd : public CZQScrollItemWnd {
public:
    // Controls of the row in "Data/UI/Shop_new.UI".
    enum Ctrl {
        kRowArea = 1,      // the row's own area: during a scenario quest it moves the guide on
        kName = 2,         // label: the entry's name
        kText = 3,         // label: description or lock text
        kPrice = 6,        // label: the price
        kCurrency = 7,     // image: frame 1 gold, 0 cash, 23 for price kind 23
        kHeld = 8,         // label: the count held
        kIcon = 9,         // image: the icon
        kNumberCheck = 10, // label: "%d/%d" placed or owned against the limit
        kHeldPanel = 11,   // image: the sale price, sell and take-out
        kSalePrice = 14,   // label: the sale value
        kHaveMark = 15,    // image: already have
        kSell = 16,        // button: sells one held copy
        kTakeOut = 17,     // button: takes one held copy out
        kNewMark = 18,     // image
        kSaleMark = 19,    // image
        kCrownValue = 21,  // label
        kCrown = 22,       // image
    };
    // Texts.
    enum Text {
        kTextLevel = 1,           // "needs level %d"
        kTextOwned = 80,          // the limit is reached
        kTextMaxReached = 81,     // the table's own maximum is reached
        kTextTruckLevel = 82,     // the next truck at level %d
        kTextNextStep = 108,      // more at expansion step %d
        kTextFacility = 619,      // needs the building %s
        kTextToyQueue = 8002,     // a pet toy's slots
        kTextSellTitle = 12092,
        kTextSellPrompt = 12091,  // (name, value); Chinese (value, name)
        kTextSaleFailTitle = 12096,
        kTextSaleFail = 12097,
        kTextLimitTitle = 2888,   // the table or chair limit
        kTextLimit = 3321,        // (count, limit)
        kTextLevel10Title = 632,  // outside buildings need level 10
        kTextLevel10 = 633,
        kTextAtMax = 79,          // (name, maximum)
        kTextTableFull = 78,      // (tables)
        kTextStoreTitle = 88,     // taking out replaces what stands
        kTextStore = 77,
        kTextTakeOutFullTitle = 267,
        kTextTakeOutFull = 268,   // (count, maximum)
        kTextDesignChange = 114,  // change the look of what stands
        kTextMatchingTitle = 133, // a pet house needs the matching house
        kTextMatchingHouse = 3703,
        kTextMatchingLevelTitle = 6932,
        kTextMatchingLevel = 839,
    };

    CSNGShopScrollItemWnd();
    ~CSNGShopScrollItemWnd() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;

    // Shows an entry; null clears the row.
    void SetItemInfo(ShopItemInfo* entry);
    void SetMaxCntItem();
    void SetReward_Exp_Gold_Time();
    // false hides the held panel.
    void SetShowInvenItemOpShow(bool show);
    // Sells `count` held copies; true when the server took the sale.
    bool SaleInvenObject(int count);
    void fnSellInvelObj(engine::Node* node, void* data);

    // Hands the entry to the shop's purchase.
    void CBBuyItem();
    // Takes one held copy out; the count goes down only when it leaves.
    void OutOfInven(engine::Node* node, void* data);
    void TakeOutObject(CSNGObjectInfo* record, int kind);
    // Edit mode on the entry's look: 74 and 75 change every piece of their kind, a pet house
    // waits for a matching house, other looks go to the edit bar's chooser.
    void CBDesignChange(engine::Node* node, void* data);
    // Leads to the matching house: held, the shop opens on it; else its building's store, or
    // the map points at the building.
    void CBPetMatchingHouseBuyGo(engine::Node* node, void* data);

    // The sale value: a cash pet toy 0, cash Price x 20, else Price / 10.
    static int saleValue(const ShopItemInfo& entry);

    ShopItemInfo* getEntry() const { return m_entry.get(); }
    bool getisLocked() const { return m_isLocked; }
    bool getMaxCnt() const { return m_maxCnt; }

    std::string_view kindName() const override { return "CSNGShopScrollItemWnd"; }

private:
    void lockedLook();
    void buyTouched();
    void takeOutTouched();
    // The table or chair limit box; true when the entry is at its limit.
    bool tableOrChairAtLimit();
    // Without a matching house on the outside map, the box that leads to one; true when shown.
    bool matchingHouseMissing();
    void askDesignChange(int body);
    void setNumberCheck(int count, int limit, bool grey);
    // The guide pointer on the icon, or none.
    void showPointer(bool on);

    engine::RefPtr<ShopItemInfo> m_entry;
    bool m_isLocked = false;
    bool m_maxCnt = false;
    engine::RefPtr<CZQBaseSprite> m_indicater;
};
