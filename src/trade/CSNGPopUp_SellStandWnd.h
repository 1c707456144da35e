#pragma once
// The popup of one listed, unsold slot of the own stand: re-price it (hold buttons or the keypad),
// advertise it once the advertisement wait is over or pay to end the wait, take it back into
// storage, or cancel it for one ribbon.
#include <set>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQLabelTTFWnd;
class SellStandItemInfo;

class CSNGPopUp_SellStandWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_kiosk_b.UI".
    enum Ctrl {
        kIcon = 2,        // image: the good
        kCount = 3,       // label: "%d x"
        kPrice = 5,       // label: the price being edited
        kAdText = 6,      // label: advertisement state
        kAdToggle = 7,    // button: the advertisement check on or off
        kAdCheck = 9,     // image: advertise on OK
        kEndWait = 10,    // button: pays to end the advertisement wait
        kEndWaitPrice = 12, // label: its time coupons
        kOk = 13,         // button: sends the price and the advertisement
        kCancelListing = 15, // button: cancels the listing for one ribbon
        kOne = 17,        // label: shows 1
        kClose = 20,      // button: closes; the back key presses it
        kPriceKeypad = 21, // button: the keypad for the price
        kDown = 24,       // button: price down, held to repeat
        kUp = 25,         // button: price up, held to repeat
        kRecall = 26,     // button: takes the goods back into storage
        kLockPanel = 28,  // panel: the lock code
        kLockCode = 30,   // label: the lock code
        kHelp = 33,       // button: the help page of this popup
    };
    enum Text {
        kTextAdReady = 11,
        kTextAdWait = 12,
        kTextFullTitle = 270,
        kTextCancelBody = 382,
        kTextEndWaitBody = 383,
        kTextRecallFull = 384,
        kTextRecallBody = 385,
        kTextRecallTitle = 2773,
        kTextEndWaitTitle = 3014,
        kTextCancelTitle = 3015,
    };
    static constexpr const char* kLayout = "Data/UI/PopUp_kiosk_b.UI";
    static constexpr int kIndex = 326;
    // A hold steps every 0.3 s, each step 1.3 times the last and one.
    static constexpr float kStepEvery = 0.3f;
    static constexpr float kStepGrowth = 1.3f;

    static CSNGPopUp_SellStandWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGPopUp_SellStandWnd"; }

    void setShow(SellStandItemInfo* record, CZQLabelTTFWnd** priceHolder);
    void setGold_UpAndDown(float dt);
    void Update_AD_Time(float dt);
    void reset_sell_stand_obj_price();
    void reset_sell_stand_obj_price_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnADSpeedTrain(engine::Node* node, void* data);
    void fnDeleteSellStandObj(engine::Node* node, void* data);
    void fnRecallSellStandObj(engine::Node* node, void* data);

    SellStandItemInfo* getRecord() const { return m_record.get(); }
    int getEditedPrice() const { return m_edited; }
    int getPriceAtOpen() const { return m_priceAtOpen; }
    float getAdTime() const { return m_adTime; }
    void setAdTime(float t) { m_adTime = t; }
    // A control drawn grey by the window's rules.
    bool isGreyed(int index) const { return m_greyed.count(index) != 0; }

private:
    void greyControl(int index, bool grey);
    std::set<int> m_greyed;
    int mostPrice() const;
    void priceButtons(bool downGrey, bool upGrey);
    void stopSteps();

    engine::RefPtr<SellStandItemInfo> m_record;
    CZQLabelTTFWnd** m_holder = nullptr;
    CZQLabelTTFWnd* m_priceLabel = nullptr;
    float m_adTime = 0;
    int m_priceAtOpen = 0;
    int m_edited = 0;
    float m_step = 0;
    int m_direction = 0;
    // The re-price in flight: the record and the price it asked.
    engine::RefPtr<SellStandItemInfo> m_asked;
    int m_askedAtOpen = 0;
};
