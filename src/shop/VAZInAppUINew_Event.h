#pragma once
// One row of the premium shop's event tab: an event gacha box of the running monthly event, bought
// with gold or cash (gift/buy_event_gacha_with_cash), with real money under its own product code,
// or with real money through the sale package it comes with (bill/check_cash_package first). A
// touch opens the box's contents popup, whose buy button hands the purchase back to the row.
#include "net/AsyncHttpRequest.h"
#include "ui/CZQScrollItemWnd.h"

struct tagEVENTGACHALIST;
struct tagPACKAGEINFO;

class VAZInAppUINew_Event : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kIcon = 1,       // image: the box's icon; pulses when the shop opened on it
        kExplain = 5,    // label: text ExplainIndex
        kPrice = 7,      // label: Price, or the store's price of PriceKey
        kCurrency = 8,   // image: frame 2 gold, 0 cash; hidden for real money
        kName = 9,       // label: the box's name
        kBadge = 10,     // image: the badge, frame 1
        kBadgeText = 11, // label: the package's discount or text 9964
        kLimit = 12,     // label: text 1110 when the package is sold once
        kBonus = 13,     // label: "+ %d" of Amount x 1000
        kBonus2 = 14,    // label: its shadow
        kBonusMark = 15, // image: beside the bonus
    };
    enum Text {
        kTextAskBody = 101, // "%s": the box's name
        kTextAskTitle = 103,
        kTextDiscount = 777,
        kTextBonus = 9964,
        kTextOnce = 1110,
        kTextPackageTitle = 236,
        kTextPackageGone = 237,   // check_cash_package -1
        kTextPackageBought = 238, // check_cash_package -2
    };
    // How an entry is paid (its SellType).
    enum SellType { kSellGold = 0, kSellCash = 1, kSellStore = 2, kSellPackage = 3 };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    std::string_view kindName() const override { return "VAZInAppUINew_Event"; }

    // The icon pulses while `kind` is positive and names this row's box.
    void fnScaleAction(int kind);
    // The contents popup's buy button.
    void CB_BuyEventItemGoldDia(engine::Node* node, void* data);

    // --- gift/buy_event_gacha_with_cash ---
    void CB_fnbuy_event_gacha_with_cash(engine::Node* node, void* data);
    void CB_fnbuy_event_gacha_with_cash_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // --- bill/check_cash_package ---
    void fnCheckCashPackage();
    void fnCheckCashPackage_ForServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // --- the store purchases ---
    void CB_fnBuyPackage(engine::Node* node, void* data);
    void CB_fnBuyEventItem(engine::Node* node, void* data);

    tagEVENTGACHALIST* getEntry() const { return m_entry; }
    tagPACKAGEINFO* getPackage() const { return m_package; }
    int getRow() const { return m_row; }

private:
    void openContents();

    int m_row = -1;
    tagPACKAGEINFO* m_package = nullptr;   // ZQBuffData records, not owned
    tagEVENTGACHALIST* m_entry = nullptr;
};
