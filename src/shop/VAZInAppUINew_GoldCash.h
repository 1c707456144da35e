#pragma once
// One row of the premium shop's gold and cash tabs. Gold tab: three gold packs and three
// time-coupon packs bought with cash (bill/buy_gold_with_cash). Cash tab: six cash packs bought
// with real money through the platform store, a row with a live bonus package asking the server
// first (bill/check_cash_package).
#include "net/AsyncHttpRequest.h"
#include "ui/CZQScrollItemWnd.h"

class ObjData;
struct tagPACKAGEINFO;

class VAZInAppUINew_GoldCash : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kItemImage = 1,     // image: the pack ("charge_img.spr")
        kBonusImage = 2,    // image: the bonus mark ("charge_bonus.spr")
        kNumberImage = 3,   // image: the amount picture ("charge_num.spr")
        kPrice = 5,         // label: cash price (gold tab) or the store's price (cash tab)
        kName = 6,          // label: the pack's name
        kCurrencyIcon = 7,  // image: the cash icon before the price, gold tab only
        kBonusGroup = 24,   // group: the bonus countdown
        kBonusTime = 25,    // label: the time left
        kBonusCaption = 26, // label: caption of the countdown
        kBonusCaption2 = 27, // label: its second line
        kLevelGoldGroup = 28, // group: the gold a gold pack gives at the player's level
        kLevelGold = 29,    // label: that amount
        kLevelGold2 = 30,   // label: its shadow
        kCoinIcon = 31,     // image: the coin after the amount
    };
    enum Text {
        kTextAskBody = 101,       // "%s": the pack's name
        kTextCashTitle = 102,
        kTextGoldTitle = 103,
        kTextGiftTitle = 3119,    // cash on a friend's map
        kTextGiftBody = 12033,    // "%s" "%s": the pack's name, the friend's name
        kTextPackageTitle = 236,
        kTextPackageGone = 237,   // check_cash_package -1
        kTextPackageBought = 238, // check_cash_package -2
        kTextBonusCaption = 403,
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    std::string_view kindName() const override { return "VAZInAppUINew_GoldCash"; }

    // The cash bonus countdown, every frame while the row shows a live bonus.
    void tick(float dt);

    // --- bill/buy_gold_with_cash ---
    void CB_fnBuyGold(engine::Node* node, void* data);
    void fnBuyGold_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // --- bill/check_cash_package ---
    void fnCheckCashPackage();
    void fnCheckCashPackage_ForServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    // --- the store purchase of a cash pack ---
    void CB_fnBuyCash(engine::Node* node, void* data);

    ObjData* getObjData() const { return m_record; }
    tagPACKAGEINFO* getBonusPackage() const { return m_package; }
    int getRow() const { return m_row; }

private:
    void endBonus();

    ObjData* m_record = nullptr;         // an object table record, not owned
    tagPACKAGEINFO* m_package = nullptr; // a ZQBuffData record, not owned
    int m_row = -1;
    bool m_ticking = false;
    // The gold shown when the purchase was asked, for the fly-out's amount.
    int m_goldBefore = 0;
};
