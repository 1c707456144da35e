#pragma once
// The order board: every open order of the shown cafe as a page in a grid of four columns, and
// the selected order in a detail panel (its goods with held and needed counts, rewards, the
// satisfaction countdown), with the buttons that complete or cancel it; the cool-down a cancelled
// order leaves can be finished with ribbons. The orders stay with the guest manager; the pages
// hold copies, rebuilt each time the board opens or the manager's list changes.
//
//   CSNGOrderBoardWnd.cpp        the layout, opening, the pages, the detail panel, satisfaction and
//                                the cool-down
//   CSNGOrderBoardWndTouch.cpp   the touches, completing, the ad order, cancelling, the answers
#include <string>
#include <vector>

#include "guests/GuestsApi.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGOrderPageWnd;
class CZQLabelTTFWnd;
class ObjData;
namespace engine {
class LabelTTF;
}

class CSNGOrderBoardWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_allorder_new.UI".
    enum Ctrl {
        kTitle = 16,          // label: text 240
        kClose = 22,          // control: closes; the back key presses it
        kPages = 23,          // control: the parent of the order pages
        kPanelGroup = 34,     // control: shown with the detail panel
        kSlotA = 35,          // images 35 to 39: the slot groups of goods A to E
        kIconA = 40,          // images 40, 43, 46, 49, 52: the icons of goods A to E
        kHeldA = 41,          // labels 41, 44, 47, 50, 53: held counts
        kNeedA = 42,          // labels 42, 45, 48, 51, 54: needed counts
        kCheckA = 56,         // images 56 to 60: check marks
        kCancel = 61,         // control: cancels the order after a question
        kComplete = 62,       // control: completes the order (pulses when ready)
        kName = 63,           // label: the guest's name
        kGroupB = 64,
        kExp = 66,            // label: experience
        kGroupC = 67,
        kGoldBack = 68,       // control: frame 1 while the ad bonus doubles the gold
        kGold = 69,           // label: gold
        kVipMark = 70,        // control: a special or VIP order
        kMedals = 72,         // label: medals
        kCoolPanel = 81,      // image: the cool-down panel
        kCoolTime = 83,       // label: the cool-down's remaining time
        kCoolFinish = 85,     // control: finishes the cool-down with ribbons
        kCoolPrice = 87,      // label: its ribbon price
        kPetOff = 103,        // control: switches the pet part of the order off
        kSpice = 105,         // control: the spice window for the order
        kNothingSelected = 88,  // control: shown while no order (or a cool-down) is selected
        kSelectedA = 89,      // controls 89 to 91: shown while an order is selected
        kSelectedB = 90,
        kSelectedC = 91,
        kGuestA = 106,        // controls 106, 107: shown with a guest's order
        kGuestB = 107,
        kSatisfaction = 109,  // control: the satisfaction display, from level 11
        kSatisfactionGauge = 111,  // progress: satisfaction
        kStageA = 113,        // controls 113, 114: satisfaction stages, grey once passed
        kStageB = 114,
        kSatisfactionTime = 119,   // label: the satisfaction's remaining time
        kHelp = 121,          // control: the help window
        kSpecialBtn = 124,    // button: the VIP's special order
        kEventTime = 130,     // label: the gold event's remaining time
        kEventText = 131,     // label: text 1050
        kPetOn = 127,         // control: switches the pet part on
        kPetMarkA = 116,      // control: the order asks a pet (from level 14)
        kPetMarkB = 118,      // control: the same, grey while the pet part is off
        kCard = 132,          // image: the VIP card
        kCardCount = 133,     // label: its count
        kAdPanel = 134,       // control: shown with an ad order
        kAdMarkA = 197,       // controls 197 to 199: marks of the ad rewards (197 always with an ad order)
        kAdMarkB = 198,
        kAdMarkC = 199,
        kAdIconA = 201,       // images 201, 204, 207: the icons of ad reward kinds
        kAdCountA = 202,      // labels 202, 205, 208: their counts
        kAdIconB = 204,
        kAdCountB = 205,
        kAdIconC = 207,
        kAdCountC = 208,
        kAdMarkD = 209,       // controls 209, 210: shown with the three rewards of an order without a video
        kAdMarkE = 210,
        kMonthlyHelp = 213,   // control: the monthly event's help, page 1
        kWatchAd = 214,       // control: a video for the gold bonus
        kWatchAdMarker = 215, // control: the gold bonus can be watched
    };
    // Language texts.
    enum Text {
        kTextTitle = 240,
        kTextEvent = 1050,
        kTextDays = 204,         // formats of the event countdown: days, hours
        kTextHours = 205,        // hours, minutes
        kTextDeleteTitle = 141,
        kTextDeleteBody = 142,
        kTextInfoTitle = 133,
        kTextVipQuestion = 3679,
        kTextMatched = 2340,
        kTextSealed = 239,       // format: %s the guest's name
        kTextMinutes = 206,      // format: minutes, seconds
        kTextSeconds = 210,      // format: seconds
        kTextSatDays = 33,       // formats of the satisfaction countdown
        kTextSatHours = 34,
        kTextSatMinutes = 35,
        kTextSatSeconds = 6,
    };
    static constexpr const char* kLayout = "Data/UI/PopUp_allorder_new.UI";
    static constexpr int kIndex = 242;
    // The first page of the layout is the template of every page.
    static constexpr int kTemplatePage = 300;
    static constexpr int kColumns = 4;

    CSNGOrderBoardWnd();
    ~CSNGOrderBoardWnd() override;

    // The board of the running controller, or null.
    static CSNGOrderBoardWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGOrderBoardWnd"; }

    void setShow_OrderBoard(bool show);
    // Rebuilds the pages from the guest manager's list; the argument is not used.
    void settingMenuPage(bool unused);
    void RBoardVisible_Allcontrol_false();
    void setSelectOrder(ODER_INFO& order);
    void setSelect_CancelOrder(ODER_INFO& order);
    void fnBtnControll();
    // A page was released: it becomes the selected one.
    void selectPage(CSNGOrderPageWnd* page);
    void tick(float dt);
    // The gold event's countdown, every frame while it lasts and the board is shown.
    void tick_for_EventTime(float dt);
    // The countdown text of `r` seconds left (days and hours down to seconds).
    static std::string eventTimeText(int64_t r);
    // The gold-bonus and VIP-card badges of the detail panel.
    void Event_Icon_Controll();
    // On, `sprite` pulses forever (to 1.2 and back, then a pause); off, it stands at scale 1.
    static void Action_ScaleBtn(engine::Node* sprite, bool on);
    // The five item icons pop.
    void Select_Action();
    void fnSatisfactionTick(float dt);
    // The satisfaction of an order at `now`: the gauge's percent and whether each stage is passed.
    struct Satisfaction {
        float percent = 0;
        bool firstPassed = false;   // grey 114
        bool secondPassed = false;  // grey 113
        int64_t remaining = 0;      // seconds shown; <= 0 hides the label
    };
    static Satisfaction satisfactionAt(int64_t orderTime, int64_t longest, int64_t now);

    // Callbacks.
    void fnPopUpResultDeleteOrder(engine::Node* node, void* data);
    void fnGetSpecialOrderPetCute(engine::Node* node, void* data);
    void fnCompleteCafeOrderStart(engine::Node* node, void* data);
    // The sealed-order message closed: the guest's order window opens, where the tape is torn.
    void CBSpecialOrderNotOpen(engine::Node* node, void* data);
    void CBCompleteCafeAD();
    void CBCompletedTime(engine::Node* node, void* data);
    void CB_ADView();
    bool recive_CompleteOrder(const std::string& answer, int guestIndex, bool passed);
    bool complete_cafe_ad_for_server(const std::string& answer, int guestIndex, bool passed);
    void fnADWatched(int guestIndex, int gold);

    bool getReLoad() const { return m_reLoad; }
    void setReLoad(bool on) { m_reLoad = on; }
    CSNGOrderPageWnd* getSelectPage() const { return m_selectPage; }
    CSNGOrderPageWnd* getCompletePage() const { return m_completePage; }
    // The pages made so far, by slot position (null where none was needed).
    const std::vector<CSNGOrderPageWnd*>& getPages() const { return m_pages; }
    // The price in ribbons of the shown cool-down.
    int getCoolPrice() const { return m_coolPrice; }

private:
    // The detail panel of an ad order: its rewards by whether a video can play.
    void fillAdOrder();
    void onComplete();
    void completeGoods();
    void onCancel();
    void onFinishCoolDown();
    // The good of item slot `row` (0 to 4) of the selected order, or null.
    ObjData* selectedGood(int row) const;
    void closeBoard() { setShow_OrderBoard(false); }
    std::string remainingText(int64_t r) const;
    CSNGOrderPageWnd* pageAt(std::size_t i);

    CSNGOrderPageWnd* m_template = nullptr;
    std::vector<CSNGOrderPageWnd*> m_pages;
    CSNGOrderPageWnd* m_selectPage = nullptr;
    CSNGOrderPageWnd* m_completePage = nullptr;
    bool m_reLoad = true;
    int m_coolPrice = 0;
    engine::Node* m_goldBadge = nullptr;
    engine::LabelTTF* m_goldBadgeText = nullptr;
    engine::Node* m_cardBadge = nullptr;
    engine::LabelTTF* m_cardBadgeText = nullptr;
    int m_adRewardKind = 0;
    int m_adRewardCount = 0;
};
