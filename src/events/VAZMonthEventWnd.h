#pragma once
// The window of a type-1 monthly event: four tabs (missions, points, ranking, mileage shop) over
// the state the monthly-event manager keeps. The window holds no event data but the ranking it
// last read; every claim and purchase goes through the manager.
//
// File map:
//   VAZMonthEventWnd.cpp         layout, opening, tabs, touches, the total and final pictures
//   VAZMonthEventWndRanking.cpp  the ranking answer and the mileage shop tab
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "events/MonthEventRecords.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQScrollWnd_Optimization;

// One entry of a monthly ranking answer.
struct MonthRankRecord {
    int cafeId = 0;
    int level = 0;
    std::string name;
    int rank = 0;
    int score = 0;
};

// The point magnification buff on a monthly window's controls 337 to 341: the icon while the buff
// runs, its value as "X %d" (1 below 2), and the turning light while the total mission's count is
// 0 or a multiple of 5 short of its goal.
void monthShowMagnificationBuff(CZQBaseSpriteWnd* window);
// The attention picture's wobble (around its centre, then a 2 s pause, for ever), and its end.
void monthStartWobble(CZQBaseSpriteWnd* attention);
void monthStopWobble(CZQBaseSpriteWnd* attention);
// The banner 66 and the event icon 301 of a monthly window from the event's help record.
void monthShowBanner(CZQBaseSpriteWnd* window, const tagMONTHEVENTHELPDATA& help);
// A light turning behind a due reward picture, under it in the picture's parent; null when it
// cannot show.
engine::Node* monthAddRewardLight(CZQBaseSpriteWnd* behind);

class VAZMonthEventWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Event3.UI".
    enum Ctrl {
        kTabPoints = 3,         // radio 1: the points tab
        kTabMissions = 4,       // radio 2: the missions tab
        kTabRanking = 5,        // radio 3: the ranking tab
        kTabMileage = 6,        // radio 4: the mileage shop tab
        kBackground = 13,       // image: the event's "UIBG" picture
        kPanelMissions = 14,    // image: the mission tab
        kMissionList = 15,      // list: mission rows
        kTotalProgress = 17,    // progress: the total mission
        kTotalMark = 18,        // image: the total mission can be claimed
        kTotalPicture = 19,     // image: the total mission's reward; claims it when due
        kCounting1 = 23,        // labels 23, 24, 29, 30, 60, 61: text 9973 while counting
        kCounting2 = 24,
        kPanelPoints = 25,      // image: the points tab
        kPointList = 26,        // list: point reward rows, three rewards a row
        kFinalPicture = 28,     // image: the last point reward; claims it when due
        kCounting3 = 29,
        kCounting4 = 30,
        kPoints = 33,           // label: the player's event points (points tab)
        kPointsIcon = 34,       // image: currency icon (points tab)
        kPanelRanking = 37,     // image: the ranking tab
        kRankList = 49,         // list: ranking rows
        kMyMedal = 52,          // image: frames 0 to 2 for ranks 1 to 3
        kMyName = 54,           // label: the player's name
        kMyScore = 55,          // label: my score
        kMyRank = 56,           // label: my rank
        kMyLevel = 57,          // label: the player's level
        kRankOnePicture = 59,   // image: the rank-1 reward, cycling
        kCounting5 = 60,
        kCounting6 = 61,
        kRankRefresh = 62,      // button: asks the ranking again
        kAttention = 65,        // image: wobbles while open
        kBanner = 66,           // image: the event banner
        kClose = 67,            // button: closes; the back key presses it
        kTitleText1 = 68,       // labels 68 and 87: "title_text"
        kTitle2 = 69,           // labels 70 and 69: "title"
        kTitle1 = 70,
        kTimeLeft = 71,         // label: the HUD's countdown
        kHelp = 72,             // button: the event help window
        kTotalText = 74,        // label: text 48 with (current, goal)
        kMissionPoints = 79,    // label: the player's event points (missions tab)
        kMissionPointsIcon = 80,  // image: currency icon (missions tab)
        kTitleText2 = 87,
        kClose2 = 167,          // button: closes
        kRankAroundMe = 195,    // button: the ranking around my rank
        kRankHelp = 295,        // button: the rank help tooltip
        kRankRewardList = 296,  // list: rank reward rows
        kEventIcon = 301,       // image: the event icon
        kPanelMileage = 309,    // image: the mileage shop tab
        kMileageItems = 328,    // list: goods rows
        kMileage = 331,         // label: the player's mileage
        kMileageTabs = 335,     // list: category tabs
        kBuffIcon = 337,        // button image: the magnification buff; opens its tooltip
        kBuffLight = 339,       // image: turns behind the buff icon
        kBuffValue2 = 340,      // labels 341 and 340: "X %d"
        kBuffValue1 = 341,
    };
    // Row templates (scroll items) the window makes its row classes for.
    enum Rows {
        kMissionRow = 68,
        kPointRow = 69,
        kRankRow = 50,
        kRankRewardRow = 290,
        kMileageTabRow = 3,
        kMileageGoodsRow = 4,
    };
    static constexpr const char* kLayout = "Data/UI/Event3.UI";
    static constexpr int kIndex = 301;

    VAZMonthEventWnd();
    ~VAZMonthEventWnd() override;
    static VAZMonthEventWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMonthEventWnd"; }

    // --- opening and tabs (VAZMonthEventWnd.cpp) ---
    void setShow_MonthlyEvent(bool show, int tab);
    void fnChangeTap(int tab);
    void fnEventTimtUpdata(const std::string& text);
    void fnSettingBanner();
    void fnMagnificationBuff();
    void fnStopAction();
    void CBMissionImgChange();
    void fnChangeRewardItemImg();
    int getCurrentTab() const { return m_tab; }
    CZQScrollWnd_Optimization* getPointScroll() const { return m_pointList; }
    CZQScrollWnd_Optimization* getMissionScroll() const { return m_missionList; }
    // The light node behind a claimable reward picture; null while none.
    engine::Node* getLightNode() const { return m_light; }

    // --- ranking and mileage shop (VAZMonthEventWndRanking.cpp) ---
    void fnGetMonthlyEventRank_XML(int type, const std::string& answer);
    const MonthRankRecord* rankAt(int index) const;
    int getMyRank() const { return m_myRank; }
    int getMyScore() const { return m_myScore; }
    CZQScrollWnd_Optimization* getRankScroll() const { return m_rankList; }
    CZQScrollWnd_Optimization* getRankRewardScroll() const { return m_rankRewardList; }
    void fnMileageShopTapChoise(int index);
    void fnMileageShopScrollReset();
    void fnResetMileagePoint();
    int getMileageTapIndex() const { return m_mileageTab; }
    void setMileageTapIndex(int index) { m_mileageTab = index; }
    CZQScrollWnd_Optimization* getMileageTabScroll() const { return m_mileageTabs; }
    CZQScrollWnd_Optimization* getMileageScroll() const { return m_mileageItems; }

private:
    void loadLayout();
    void closeWindow();
    void stopWobble();
    void startWobble();
    void addLight(CZQBaseSpriteWnd* behind);
    void removeLight();
    void resetPicture(int index);
    void pulsePicture(int index, float scale);
    void showMissionTab();
    void showPointTab();
    void showRankingTab();
    void showMileageTab();
    void selectRadio(int number);

    int m_tab = kTapMissions;
    int m_mileageTab = 0;
    int m_totalCursor = 0;
    int m_rankCursor = 0;
    bool m_rankCycling = false;
    bool m_firstRankRequest = false;
    int m_myRank = 0;
    int m_myScore = 0;
    std::vector<MonthRankRecord> m_ranks;
    std::map<int, std::pair<engine::Point, engine::Point>> m_pictureHomes;  // anchor and place
    engine::Node* m_light = nullptr;  // a child of a reward picture's parent
    CZQScrollWnd_Optimization* m_missionList = nullptr;  // child controls
    CZQScrollWnd_Optimization* m_pointList = nullptr;
    CZQScrollWnd_Optimization* m_rankList = nullptr;
    CZQScrollWnd_Optimization* m_rankRewardList = nullptr;
    CZQScrollWnd_Optimization* m_mileageTabs = nullptr;
    CZQScrollWnd_Optimization* m_mileageItems = nullptr;
};
