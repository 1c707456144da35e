#pragma once
// The grandfather's talk window and the express delivery state: the offer of an express period
// (three lengths for cash, or ten coupons), the speedy pet's rest countdown, and the requests of
// quest_speedy that read the state, buy a period and collect a run.
#include <cstdint>
#include <string>

#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQPet;

class CSNGSpeedyTalkWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Speedy.UI".
    enum Ctrl {
        kText = 3,          // label: the grandfather's line
        kBuyShort = 4,      // buttons 4 to 6: buy the short, middle and long period for cash
        kBuyMiddle = 5,
        kBuyLong = 6,
        kDecline = 7,       // button: the player declines
        kShortPrice = 10,   // labels 10, 14, 18: the cash prices, as the layout writes them
        kMiddlePrice = 14,
        kLongPrice = 18,
        kOptionFirst = 4,   // controls 4 to 19 and 22: the option group
        kOptionLast = 19,
        kRestTime = 21,     // label: the pet's rest time
        kBuyCoupons = 22,   // button: buy with ten coupons (grey with nine or fewer)
        kCouponsHeld = 25,  // label: the coupons held
        kCouponsOf = 27,    // label: "/ 10"
    };
    // Language texts.
    enum Text {
        kTextDays = 204, kTextHours = 205, kTextMinutes = 206, kTextSeconds = 210,
        kTextResting = 207,  // state 2
        kTextOffer = 208,    // state 0
        kTextDeclined = 209, // state 3
        kTextBuyTitle = 2888, kTextBuy = 265,
        kTextFullTitle = 270, kTextMaterialsFull = 271, kTextProductsFull = 272,
        kTextCannotCollect = 273, // Result -100
    };
    // Talk states; options of set_quest_speedy.
    enum State { kOffer = 0, kPicker = 1, kResting = 2, kDeclinedState = 3 };
    enum Option { kShort = 0, kMiddle = 1, kLong = 2, kCoupons = 10 };
    static constexpr const char* kLayout = "Data/UI/Speedy.UI";
    static constexpr int kIndex = 191;
    static constexpr int64_t kRestSeconds = 7200;
    static constexpr int kCouponsPerPeriod = 10;
    // The speedy pet's motions: running, resting, idle.
    static constexpr int kMotionRunA = 43, kMotionRunB = 44, kMotionRest = 24, kMotionIdle = 1;

    // What makeType derives for a period end E and use time U at `now`: the talk state (-1: left
    // as it is) and the pet's motion (0: left as it is), and whether the rest timer runs.
    struct Pose {
        int state = -1;
        int motion = 0;
        bool restTimer = false;
    };
    static Pose poseAt(uint32_t end, uint32_t used, uint32_t now, bool atLogin);

    static CSNGSpeedyTalkWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGSpeedyTalkWnd"; }

    void setshow_SpeedyTalk(bool show);
    void get_quest_speedy_for_login();
    void get_quest_speedy();
    void set_quest_speedy(int option);
    void complete_quest_speedy();
    void recive_get_quest_speedy(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_set_quest_speedy(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_complete_quest_speedy(AsyncHttpClient* client, AsyncHttpResponse* response);
    void read_get_quest_speedy(const char* answer, bool atLogin);
    void read_set_quest_speedy(const char* answer);
    void read_complete_quest_speedy(const char* answer);
    void makeType(bool atLogin);
    void setButtonVisible(bool shown);
    void NotBuyTalk();
    void tick(float dt);
    void CBset_quest_speedy_Popup(engine::Node* node, void* data);
    // The rest countdown's text of `r` seconds.
    static std::string restText(int64_t r);

    int getTalkState() const { return m_state; }
    int getOption() const { return m_option; }
    // The speedy pet of the shown cafe, or null.
    static CZQPet* speedyPet();

private:
    void closeTalk();
    void placeGrandFar();

    int m_state = kOffer;
    int m_option = kShort;
};
