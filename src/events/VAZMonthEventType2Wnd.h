#pragma once
// The window of a type-2 monthly event: three timed normal missions that the player claims,
// changes for gold or waits out (time coupons skip the wait), the event's mission chain, and one
// panel of four point rewards with a progress bar.
//
// File map:
//   VAZMonthEventType2Wnd.cpp      layout, opening, tabs, touches, ranking and mileage shop
//   MonthEventType2Rows.cpp        the normal mission rows
//   MonthEventType2Special.cpp     the special mission rows and the point panel
//   MonthEventRankRows.cpp, MonthEventMileageRows.cpp  the ranking and mileage twins
#include <cstdint>
#include <string>
#include <vector>

#include "events/MonthEventRows.h"
#include "events/VAZMonthEventWnd.h"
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

// The point tab's panel of the type-2 window: rewards 4r to 4r + 3 (the window fills r = 0) with a
// progress bar over their thresholds.
class VAZMonthEventType2PointScrollItem : public CZQScrollItemWnd {
public:
    // Control indices of panel 187 of "Data/UI/Event4.UI", slot 0 to 3.
    static constexpr int kSlots = 4;
    static constexpr int kFrame[kSlots] = {10, 9, 8, 7};      // image: a slot
    static constexpr int kMark[kSlots] = {27, 28, 29, 30};    // image: received
    static constexpr int kIcon[kSlots] = {14, 13, 12, 11};    // image: the reward; pulses while due
    static constexpr int kNeededA[kSlots] = {26, 24, 22, 20}; // labels: points needed
    static constexpr int kNeededB[kSlots] = {25, 23, 21, 19};
    static constexpr int kAmount[kSlots] = {18, 17, 16, 15};  // label: "X %d"
    static constexpr int kBar = 2;                            // progress: the points over the thresholds

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    void setItemUpdate();
    int EventPro(stWndEventPrc event) override;
    bool fnCheckRewatd();
    void fnClearEffect();
    void fnNextAction();
    std::string_view kindName() const override { return "VAZMonthEventType2PointScrollItem"; }

private:
    void fill(bool amountAlways);

    int m_row = -1;
};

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
        kPointsIcon = 34,        // image: currency icon (points tab)
        kPanelRanking = 37,      // image: the ranking tab
        kRankList = 49,          // list: ranking rows
        kMyMedal = 52,           // image: frames 0 to 2 for ranks 1 to 3
        kMyName = 54,            // label
        kMyScore = 55,           // label
        kMyRank = 56,            // label
        kMyLevel = 57,           // label
        kRankOnePicture = 59,    // image: the rank-1 reward, cycling
        kRankRefresh = 62,       // button: asks the ranking again
        kAttention = 65,         // image: wobbles while open
        kBanner = 66,            // image: the event banner
        kClose = 67,             // button: closes; the back key presses it
        kHelp = 72,              // button: the event help window
        kTotalText = 74,         // label: text 48 with (current, goal)
        kMissionPoints = 79,     // label: the player's event points (missions tab)
        kMissionPointsIcon = 80, // image: currency icon (missions tab)
        kClose2 = 167,           // button: closes
        kSpecialList = 186,      // list: the event's mission chain
        kPointPanel = 187,       // panel: four point rewards
        kSetPicture1 = 188,      // images 188, 192: "SetSprite" with "Frame"
        kPopupButton = 189,      // button: shows popup 190
        kPopup = 190,            // image: any touch hides it
        kSetPicture2 = 192,
        kZoomText1 = 193,        // labels 193, 194: "ZoomText"
        kZoomText2 = 194,
        kRankAroundMe = 195,     // button: the ranking around my rank
        kRankHelp = 295,         // button: the rank help tooltip
        kRankRewardList = 296,   // list: rank reward rows
        kEventIcon = 301,        // image: the event icon
        kTitleText1 = 302,       // labels 302, 307: "title_text"
        kTitle1 = 303,           // labels 304, 303: "title"
        kTitle2 = 304,
        kTimeLeft = 305,         // label: the HUD's countdown
        kTitleText2 = 307,
        kPanelMileage = 309,     // image: the mileage shop tab
        kMileageItems = 328,     // list: goods rows
        kMileage = 331,          // label: the player's mileage
        kMileageTabs = 335,      // list: category tabs
        kBuffIcon = 337,         // image: the magnification buff; its touch does nothing here
        kBuffLight = 339,        // image: turns behind the buff icon
        kBuffValue2 = 340,       // labels 341 and 340: "X %d"
        kBuffValue1 = 341,
        kDecoration = 338,       // image: turns on the mission tab
        kPremium = 342,          // button: the premium shop's package tab
    };
    enum Rows {
        kNormalRow = 68,       // scroll item of list 15
        kSpecialRow = 2,       // scroll item of list 186
        kRankRow = 50,         // scroll item of list 49
        kRankRewardRow = 290,  // scroll item of list 296
        kMileageTabRow = 3,    // scroll item of list 335
        kMileageGoodsRow = 4,  // scroll item of list 328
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
    void CBMissionImgChange();
    void fnChangeRewardItemImg();
    void fnGetMonthlyEventRank_XML(int type, const std::string& answer);
    void fnResetMileagePoint();
    void fnMileageShopTapChoise(int index);
    void fnMileageShopScrollReset();
    int getMileageTapIndex() const { return m_mileageTab; }
    void setMileageTapIndex(int index) { m_mileageTab = index; }
    int getCurrentTab() const { return m_tab; }
    const MonthRankRecord* rankAt(int index) const;
    int getMyRank() const { return m_myRank; }
    CZQScrollWnd_Optimization* getNormalScroll() const { return m_normalList; }
    CZQScrollWnd_Optimization* getSpecialScroll() const { return m_specialList; }
    CZQScrollWnd_Optimization* getRankScroll() const { return m_rankList; }
    CZQScrollWnd_Optimization* getRankRewardScroll() const { return m_rankRewardList; }
    CZQScrollWnd_Optimization* getMileageTabScroll() const { return m_mileageTabs; }
    CZQScrollWnd_Optimization* getMileageScroll() const { return m_mileageItems; }
    VAZMonthEventType2PointScrollItem* getPointWnd() const { return m_pointPanel; }
    engine::Node* getLightNode() const { return m_light; }
    // Ticks the waiting normal rows once a second while the window shows.
    void startWaitTicks();
    void tickWaitingRows();

private:
    void loadLayout();

    void showMileageTab();
    void turnDecoration();
    void removeLight();

    int m_tab = 0;
    int m_mileageTab = 0;
    int m_totalCursor = 0;
    MonthRowHome m_totalHome;  // the total picture's anchor and place before a pulse
    engine::Node* m_light = nullptr;  // behind the due total picture, a child of its parent
    int m_rankCursor = 0;
    int m_myRank = 0;
    int m_myScore = 0;
    std::vector<MonthRankRecord> m_ranks;
    CZQScrollWnd_Optimization* m_normalList = nullptr;  // child controls
    CZQScrollWnd_Optimization* m_specialList = nullptr;
    CZQScrollWnd_Optimization* m_rankList = nullptr;
    CZQScrollWnd_Optimization* m_rankRewardList = nullptr;
    CZQScrollWnd_Optimization* m_mileageTabs = nullptr;
    CZQScrollWnd_Optimization* m_mileageItems = nullptr;
    VAZMonthEventType2PointScrollItem* m_pointPanel = nullptr;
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
        kCurrency = 10,    // image: the currency icon
        kHidden = 11,      // image: hidden by every fill
        kStamp = 12,       // image: rewarded
        kBar = 14,         // progress: current against goal
        kHighlight = 15,   // image: can be claimed
        kShortcut = 16,    // button: VIP guest missions only, to the billboard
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
    MonthRowHome m_home;
};

// A special mission row of the type-2 window: the event's mission chain, claimed as the type-1
// rows are, with its own shortcuts.
class VAZMonthlyEventType2SpecialMissionScrollItem : public CZQScrollItemWnd {
public:
    // Control indices of the special row of "Data/UI/Event4.UI".
    enum Ctrl {
        kPoints2 = 2,     // labels 3, 2: "+ %d" event points
        kPoints1 = 3,
        kTarget = 4,      // image: the mission's picture
        kText2 = 5,       // labels 6, 5: the mission text
        kText1 = 6,
        kShortcut = 7,    // button: leads to where the mission is done
        kTilted1 = 11,    // images 11, 12: turned to -30 degrees
        kTilted2 = 12,
        kGoal1 = 14,      // labels 14, 15: "/%d"
        kGoal2 = 15,
        kCurrent = 16,    // label: the current count
        kCurrentRed = 17, // label: the current count, red below the goal
        kStamp = 18,      // image: rewarded
    };
    enum Text {
        kTextTipTitle = 2687,
        kTextShopTitle = 13045,
        kTextShopBody = 13046,
        kTextDyeTitle = 9980,
        kTextDyeBody = 12194,
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMonthlyEventType2SpecialMissionScrollItem"; }

    void fnSlotAction();
    void fnSlotEndAction();
    void fnStopAction();
    void fnMissionTipNextConnect(engine::Node*, void*);
    void fnPetDyeMissionTip(engine::Node*, void*);
    void fnGoPromiumShopEventTap(engine::Node*, void*);

private:
    int m_index = -1;
    MonthRowHome m_home;
    MonthRowHome m_stampHome;
};

// The type-2 window's twins of the ranking and mileage rows: the same rows over its own lists.
class VAZMonthEventType2RankItem : public VAZMonthEventRankItem {
public:
    std::string_view kindName() const override { return "VAZMonthEventType2RankItem"; }

protected:
    const MonthRankRecord* record(int index) const override;
    void closeWindow() override;
    // The rank label's font shrinks for long numbers.
    int rankWidth() const override { return 10; }
};

class VAZMonthlyEventType2RankRewardScrollItem : public VAZMonthlyEventRankRewardScrollItem {
public:
    std::string_view kindName() const override { return "VAZMonthlyEventType2RankRewardScrollItem"; }
};

class VAZMonthEventType2MileageShopTap : public VAZMonthEventMileageShopTap {
public:
    std::string_view kindName() const override { return "VAZMonthEventType2MileageShopTap"; }

protected:
    int selectedTab() const override;
    void choose(int tab) override;
};
