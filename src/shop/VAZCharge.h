#pragma once
// The charge prompt: the one popup every feature opens when the player lacks gold, ribbons or
// time coupons, or is about to pay for a shortcut. By its kind it buys the missing gold with
// ribbons itself (bill/buy_gold), leads to the premium shop, or hands a yes or no back to the
// feature that opened it.
#include <optional>

#include "engine/core/Selectors.h"
#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;

// What the prompt is about.
enum eCHARGE_TYPE : int {
    CHARGE_GOLD = 1,         // gold is missing: buy it with ribbons
    CHARGE_CASH = 2,         // ribbons are missing: the premium shop
    CHARGE_NONE = 3,         // no branch: both sections hidden
    CHARGE_FAVOR_ITEM = 4,   // ribbons for a favour item
    CHARGE_FAVOR_ITEM2 = 5,  // ribbons for the other favour item (object 9/35)
    CHARGE_TIME_COUPON = 6,  // time coupons are missing: the premium shop's gold tab
    CHARGE_USE_COUPON = 7,   // spend time coupons to finish a timer now
    CHARGE_BUY_CASH = 8,     // an outside object change bought with ribbons
    CHARGE_BUY_GOLD = 9,     // an outside object change bought with gold
    CHARGE_QUEST_PASS = 10,  // pay to complete a village quest
    CHARGE_MISSION = 11,     // change a monthly mission for gold
};

class VAZCharge : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_charge.UI".
    enum Ctrl {
        kSecondLine = 3,     // label: second line of the message (section 18)
        kIcon = 4,           // image: the currency, frame 1 gold, 2 ribbons, 4 and 5 the favour items
        kAmount = 6,         // label: the missing amount or the price
        kFirstLine = 7,      // label: first line of the message
        kCancel = 8,         // button: cancel of the kinds that show go
        kGo = 10,            // button: to the shop, or confirms
        kTitle = 11,         // label: the title
        kClose = 12,         // button: cancel of the kinds that show buy (the back key presses it)
        kBuy = 13,           // button: buys the missing gold, or confirms a favour item
        kPrice = 16,         // label: the ribbons the gold or the favour item costs
        kSection = 18,       // panel: the section of most kinds
        kCouponSection = 19, // panel: the time-coupon section
        kCouponText = 20,    // label: the time-coupon section's line
        kCouponIcon = 21,    // image: the time coupon
        kCouponHave = 22,    // label: the player's time coupons
        kCouponNeed = 23,    // label: the time coupons needed
    };
    // Language texts.
    enum Text {
        kTextTitleShort = 2888,  // title of the shortage kinds 1, 2, 4, 5, 6
        kTextTitlePay = 3191,    // title of the payment kinds 7 to 11
        kTextCouponLine = 323,   // the time-coupon section's line
    };
    static constexpr const char* kLayout = "Data/UI/PopUp_charge.UI";
    static constexpr int kIndex = 239;
    // Gold per 55 ribbons is the table's unit of the gold price.
    static constexpr int kRibbonUnit = 55;

    VAZCharge();
    ~VAZCharge() override;

    // The prompt of the running controller, or null.
    static VAZCharge* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens the prompt for a kind and amount, with the callbacks on `target` (the no callback
    // only for kinds 4 and 5), or closes it.
    void fnChargeShow(bool show, int kind, int amount, engine::Ref* target, engine::SEL_CallFuncND yes,
                      engine::SEL_CallFuncND no);
    // The ribbons `gold` costs at the player's level; nullopt when the level's table row gives
    // no price (fewer than 55 gold per 55 ribbons, or no row).
    static std::optional<int> goldPrice(int gold);

    // Kind 1's buy: the missing gold for ribbons, or the ribbon prompt for the shortfall.
    void fnBuy_Gold();
    void fnBuy_Gold_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    int getKind() const { return m_kind; }
    int getAmount() const { return m_amount; }

    std::string_view kindName() const override { return "VAZCharge"; }

private:
    // The filling of each kind; false when the kind's check keeps the prompt hidden.
    bool fnChargeGold(int amount);
    bool fnChargeCash(int amount);
    bool fnChargeFavorItem(int amount, int kind);
    bool fnChargeTimeCoupon(int amount);
    bool fnUseTimeCouponPopup(int amount);
    bool fnBuyShopItem(int amount, int kind);
    bool fnUseQuestPass(int amount, int kind);
    bool fnChangeMonthlyMission(int amount);

    void setIconFrame(int index, unsigned frame, bool whenItHasIt);
    void showButtons(bool buy);
    // The callback on the next action step; nothing without a target or selector.
    void deliver(engine::SEL_CallFuncND selector);

    int m_amount = 0;
    int m_kind = 0;
    // The ribbons kind 1's buy costs, kept as shown (not read back from the label).
    std::optional<int> m_goldPrice;
    engine::RefPtr<engine::Ref> m_target;
    engine::SEL_CallFuncND m_yes = nullptr;
    engine::SEL_CallFuncND m_no = nullptr;
    // The gold a sent purchase asked for; moved out by its answer.
    std::optional<int> m_goldAsked;
};
