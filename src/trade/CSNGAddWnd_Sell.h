#pragma once
// The add-item popup's price pane: the picked good's count (1 to min(held, 10)), its whole price
// (1 to gold value x count, half the value a unit to start), the advertisement once per wait, and
// an optional four-digit lock code; holding a step button repeats it, faster after 3 s.
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "trade/AddObjInfo.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQLabelTTFWnd;

class CSNGAddWnd_Sell : public CZQBaseSpriteWnd {
public:
    // Control indices of the price pane.
    enum Ctrl {
        kCountDown = 2,   // button: one less
        kCountUp = 3,     // button: one more
        kIcon = 4,        // image: the picked good
        kCount = 5,       // label: "%dx"
        kPriceDown = 6,   // button
        kPriceUp = 7,     // button
        kPrice = 9,       // label: the whole price
        kAdText = 14,     // label: text 11, or text 12 and the wait left
        kList = 15,       // button: lists the good
        kAdToggle = 18,   // button: advertisement on or off
        kAdCheck = 20,    // image: advertisement on
        kEndWait = 21,    // button: ends the advertisement wait now
        kEndWaitPrice = 23, // label: the time coupons that costs
        kCountKeypad = 24, // control: the keypad for the count
        kPriceKeypad = 26, // control: the keypad for the price
        kSetLock = 28,    // button: sets a lock code
        kChangeLock = 30, // button: changes it
        kLock = 31,       // label: the lock code
        kLockCaption = 33, // label
    };
    enum Text {
        kTextAdReady = 11,
        kTextAdWait = 12,
        kTextLockTitle = 388,
        kTextLockRefused = 389,
    };
    // The count's most, whatever is held; the keypad's most price.
    static constexpr int kMostCount = 10;
    static constexpr int kMostPrice = 9999;
    // Holding: a repeat every 0.2 s; after 3 s the steps grow; a price step is at most 100.
    static constexpr float kRepeat = 0.2f;
    static constexpr float kLongHold = 3.0f;
    static constexpr int kLongCountStep = 10;
    static constexpr int kMostPriceStep = 100;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGAddWnd_Sell"; }

    void setWnd(bool show);
    void setReadyObj(AddObjInfo* entry);
    void setObjCount(int n);
    void setSellGold(int g);
    void setAD(bool on);
    void setting_LockUI(int locked);
    void setting_LockNumber();
    void setting_Cancel();
    void setObjSelling();
    void StayBtn(float dt);
    void Update_AD_Time(float dt);
    void CBcaculator() {}
    // A typed count keeps the price, within the count's new most.
    void CBcount() { countRule(m_count, false); }

    AddObjInfo* getReady() const { return m_entry.get(); }
    int getCount() const { return m_count; }
    int getPrice() const { return m_price; }
    bool getAD() const { return m_ad; }
    float getAdTime() const { return m_adTime; }
    void setAdTime(float t) { m_adTime = t; }
    int getLockNumber() const { return m_lock; }
    // Lock codes the stand allows (one per five bought slots) and the own listings that have one.
    static int lockAllowance();
    static int lockedListings();
    bool isHolding() const { return m_held != 0; }
    // A control drawn grey by the window's rules.
    bool isGreyed(int index) const { return m_greyed.count(index) != 0; }

private:
    void greyControl(int index, bool grey);
    std::set<int> m_greyed;
    void countRule(int n, bool resetPrice);
    void readAdWait();
    void openKeypad(CZQLabelTTFWnd** label, int* value, int bound, engine::SEL_CallFunc ok, engine::SEL_CallFunc cancel);
    void stopHold();
    void buttons(int down, int up, bool downGrey, bool upGrey);

    engine::RefPtr<AddObjInfo> m_entry;
    int m_count = 0;
    int m_price = 0;
    bool m_ad = true;
    float m_adTime = 0;
    float m_repeatTimer = 0;
    float m_holdTime = 0;
    int m_step = 0;
    int m_held = 0;
    int m_lock = 0;
    CZQLabelTTFWnd* m_countLabel = nullptr;
    CZQLabelTTFWnd* m_priceLabel = nullptr;
    CZQLabelTTFWnd* m_lockLabel = nullptr;
};
