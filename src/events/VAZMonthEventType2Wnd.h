#pragma once
// The window of a type-2 monthly event: three timed normal missions that the player claims,
// changes for gold or waits out (time coupons skip the wait), the event's mission chain, and one
// panel of four point rewards with a progress bar.
//
// File map:
//   VAZMonthEventType2Wnd.cpp   layout, opening, tabs, touches
//   MonthEventType2Rows.cpp     the normal mission rows and the point panel
#include <cstdint>
#include <string>

#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;
struct tagMONTHLYEVENTMISSION2SERVERDATAP;

// Seconds left of a changed normal mission's wait: hand-out + wait - now, signed.
int64_t monthSlotWaitLeft(uint32_t handedOut, int wait, uint32_t now);
// The remaining wait as the row shows it: text 4 (h, m), 5 (m, s) or 6 (s), the two values
// reversed for "Language_fa".
std::string monthSlotWaitText(int64_t seconds);
// The fill of the point bar in per cent over the first four rewards' thresholds; a reward whose
// threshold equals the previous one counts as full once reached.
float monthPointBarPercent(const int thresholds[4], int points);

class VAZMonthEventType2Wnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Event4.UI".
    enum Ctrl {
        kTabPoints = 3,          // radio 1: the points tab
        kTabMissions = 4,        // radio 2: the missions tab
        kTabRanking = 5,         // radio 3: the ranking tab
        kTabMileage = 6,         // radio 4: the mileage shop tab
        kBackground = 13,        // image: the event's "UIBG" picture
        kPanelMissions = 14,     // image: the mission tab
        kNormalList = 15,        // list: the three normal missions
        kTotalProgress = 17,     // progress: the total mission
        kTotalMark = 18,         // image: the total mission can be claimed
        kTotalPicture = 19,      // image: the total mission's reward
        kPanelPoints = 25,       // image: the points tab
        kFinalPicture = 28,      // image: the last point reward
        kMainText1 = 29,         // labels 29, 30: "MainText"
        kMainText2 = 30,
        kPoints = 33,            // label: the player's event points
        kPanelRanking = 37,      // image: the ranking tab
        kMyMedal = 52,           // image: frames 0 to 2 for ranks 1 to 3
        kMyScore = 55,           // label
        kMyRank = 56,            // label
        kClose = 67,             // button: closes; the back key presses it
        kHelp = 72,              // button: the event help window
        kTotalText = 74,         // label: text 48 with (current, goal)
        kSpecialList = 186,      // list: the event's mission chain
        kPointPanel = 187,       // panel: four point rewards
        kSetPicture1 = 188,      // images 188, 192: "SetSprite" with "Frame"
        kPopupButton = 189,      // button: shows popup 190
        kPopup = 190,            // image: any touch hides it
        kSetPicture2 = 192,
        kZoomText1 = 193,        // labels 193, 194: "ZoomText"
        kZoomText2 = 194,
        kTitleText1 = 302,       // labels 302, 307: "title_text"
        kTitle1 = 303,           // labels 304, 303: "title"
        kTitle2 = 304,
        kTimeLeft = 305,         // label: the HUD's countdown
        kTitleText2 = 307,
        kPanelMileage = 309,     // image: the mileage shop tab
        kMileage = 331,          // label: the player's mileage
        kDecoration = 338,       // image: turns on the mission tab
        kPremium = 342,          // button: the premium shop's package tab
    };
    enum Rows {
        kNormalRow = 68,   // scroll item of list 15
        kSpecialRow = 2,   // scroll item of list 186
    };
    static constexpr const char* kLayout = "Data/UI/Event4.UI";
    static constexpr int kIndex = 271;

    static VAZMonthEventType2Wnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMonthEventType2Wnd"; }

    void setShow_MonthlyEventType2(bool show, int tab);
    void fnChangeTap(int tab);
    void fnEventTimtUpdata(const std::string& text);
    void fnSettingBanner();
    void fnStopAction();
    void fnGetMonthlyEventRank_XML(int type, const std::string& answer);
    void fnResetMileagePoint();
    int getCurrentTab() const { return m_tab; }
    CZQScrollWnd_Optimization* getNormalScroll() const { return m_normalList; }
    CZQBaseSpriteWnd* getPointWnd() { return WndAtIndex(kPointPanel); }
    // Ticks the waiting normal rows once a second while the window shows.
    void startWaitTicks();
    void tickWaitingRows();

private:
    void loadLayout();

    int m_tab = 0;
    CZQScrollWnd_Optimization* m_normalList = nullptr;  // child controls
    CZQScrollWnd_Optimization* m_specialList = nullptr;
};

// A normal mission row of the type-2 window: one of the three timed slots.
class VAZMonthEventType2MissionScrollItem : public CZQScrollItemWnd {
public:
    // Control indices of the normal row of "Data/UI/Event4.UI".
    enum Ctrl {
        kTarget = 1,       // image: the mission's picture
        kText = 2,         // label: the mission text
        kProgress = 3,     // label: "%d/%d"
        kPoints = 9,       // label: the event points
        kStamp = 12,       // image: rewarded
        kHighlight = 15,   // image: can be claimed
        kShortcut = 16,    // button: VIP guest missions only
        kHand = 17,        // image
        kWaiting = 18,     // image: the panel of a changed mission's wait
        kWaitLeft = 19,    // label: text 50 and the time left
        kSkip = 20,        // button: ends the wait with time coupons
        kSkipPrice = 22,   // label: the time coupons it costs
        kChange = 24,      // button: changes the mission for gold
        kWaitText = 26,    // label: the mission text on the waiting panel
    };
    enum Text {
        kTextWaitLabel = 50,
        kTextSkipTitle = 3001,
        kTextSkipBody = 323,
    };
    // The charge prompt's kind of a monthly mission change, and its price.
    static constexpr int kChargeKind = 11;
    static constexpr int kChangeBase = 1000;
    static constexpr int kChangeStep = 500;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMonthEventType2MissionScrollItem"; }

    void fnTick(float dt);
    void fnSlotAction();
    void fnStopAction();
    void fnSuccessPopup(engine::Node*, void*);
    void CBChangeMissionPOpup(engine::Node*, void*);
    bool isWaiting() const { return m_waiting; }

private:
    int m_slot = -1;
    bool m_waiting = false;
};
