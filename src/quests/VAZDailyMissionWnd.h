#pragma once
// The daily missions: the day's three missions and the total mission, as the server deals them,
// and the window that shows and claims them ("Data/UI/mission.UI"). The window is also the
// holder of the day's counters: features report through fnDailyMissionUpdate whether or not it
// is open, and the HUD's button pulses while something can be claimed.
//   VAZDailyMissionWnd.cpp          the table, the hook, the window and its rows
//   VAZDailyMissionWndRequests.cpp  cafe/get_cafe_daily_event and cafe/reward_cafe_daily_event
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;
namespace rapidxml {
template <class Ch>
class xml_node;
}

// One row of "Data/DailyMission.csv".
struct DailyMissionData {
    int nIndex = 0;
    int rewardKind = 0;
    int rewardType = 0;
    int rewardSubtype = 0;
    int rewardFrame = 0;
    int multiplication = 0;
    int TitleIndex = 0;
    int TextIndex = 0;
    int DailyGuideText = 0;
    int DailyGuideTitle = 0;
    std::string ImageName;
};

// One mission of the day.
struct tagDAILYMISSIONINFO {
    const DailyMissionData* data = nullptr; // none when the index has no row
    int nIndex = 0;
    int count = 0;
    int target = 0;
    bool rewarded = false;

    bool claimable() const { return count >= target && !rewarded; }
};

class VAZDailyMissionWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/mission.UI".
    enum Ctrl {
        kClose = 14,        // button: closes (the back key presses it too)
        kList = 15,         // scroll list: the mission rows
        kRow = 16,          // scroll row: one mission
        kTotalClaim = 17,   // button: claims the total mission once reached
        kTotalGauge = 20,   // gauge: the total mission's count of its target
        kTotalGlow = 21,    // image: the total mission can be claimed
        kTotalProgress = 22, // label: "count/target" of the total mission
        kTotalIcon = 26,    // image: the total mission's reward
        kTotalReward = 28,  // label: the total mission's reward count
        kTotalLine = 30,    // label: text 48 with the total line's two numbers
        kCountdown = 31,    // label: the time left in the day
        kTotalTaken = 32,   // image: the total mission's reward was taken
        kHelp = 34,         // button: the help pages of this window
    };
    // Language texts.
    enum Text {
        kTextTotalLine = 48,
        kTextHoursMinutes = 205,
        kTextMinutesSeconds = 206,
        kTextSeconds = 210,
        kTextDayOverTitle = 761, // the day ended, or a claim answered -10
        kTextDayOverBody = 762,
    };
    static constexpr const char* kLayout = "Data/UI/mission.UI";
    static constexpr const char* kTable = "Data/DailyMission.csv";
    static constexpr int kIndex = 196;
    static constexpr int kMissions = 3;

    VAZDailyMissionWnd();
    ~VAZDailyMissionWnd() override;

    static VAZDailyMissionWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void fnSetShow(bool show);

    // --- the table ---
    bool fnReadDailyMissionData(const char* path);
    const DailyMissionData* getDailyMissionData(int nIndex);

    // --- the day's missions ---
    // Counts amount towards the day's missions of an index, capped at their targets.
    void fnDailyMissionUpdate(int index, int amount);
    // Sets the HUD's badge; 1 when something can be claimed.
    int fnCompleteDailyMissionCheck();
    // Reads a DEvent node (null: none found) and fills the total line.
    void readDailyEvent(rapidxml::xml_node<char>* node);
    const tagDAILYMISSIONINFO* getDailyMissionInfo(int position) const;
    const std::optional<tagDAILYMISSIONINFO>& getTotalDailyMission() const { return m_total; }
    int getUpdateCountTmp() const { return m_updateCountTmp; }
    void setUpdateCountTmp(int n) { m_updateCountTmp = n; }
    int getCT() const { return m_CT; }
    float getSecondsLeft() const { return m_secondsLeft; }

    // The countdown's text for seconds left, numbers reversed for "Language_fa".
    static std::string countdownText(float seconds, bool farsi);

    // --- cafe/get_cafe_daily_event ---
    void get_cafe_daily_evnet(bool fromLogin);
    void CB_get_cafe_daily_event(AsyncHttpClient* client, AsyncHttpResponse* response);

    // --- cafe/reward_cafe_daily_event ---
    // Claims the mission of nIndex (the total when no target, selector or flag bit 0 is given);
    // the target's selector runs once the refreshed missions arrive.
    void reward_cafe_daily_event(engine::Ref* target, int nIndex, engine::SEL_CallFunc selector, int flags);
    void CB_reward_cafe_daily_event(AsyncHttpClient* client, AsyncHttpResponse* response);

    // The received-mark stamp: big at once, then settling to its size.
    static void fnMarkEffect(CZQBaseSpriteWnd* image);
    // A reward's icon and its "x%d" count.
    static void fnRewardUISetting(const tagDAILYMISSIONINFO& mission, CZQBaseSpriteWnd* image, CZQBaseSpriteWnd* label);

    CZQScrollWnd_Optimization* getList() const { return m_list; }

    std::string_view kindName() const override { return "VAZDailyMissionWnd"; }
    // The layout, each mission's count, target and state, the total and the countdown.
    void describe(std::string& out) const override;

private:
    void refresh();
    void fnTotalMissionUIsetting();
    void fnUpdate(float dt);
    void clearPendingClaim();

    std::vector<std::unique_ptr<DailyMissionData>> m_table;
    std::vector<tagDAILYMISSIONINFO> m_missions;
    std::optional<tagDAILYMISSIONINFO> m_total;
    // The claim's callback, run once the refreshed missions arrive.
    engine::RefPtr<engine::Ref> m_claimTarget;
    engine::SEL_CallFunc m_claimSelector = nullptr;
    int m_claimFlags = 0;
    std::optional<int> m_claimInFlight;
    int m_updateCountTmp = 0;
    int m_CT = 0;
    float m_secondsLeft = 0;
    CZQScrollWnd_Optimization* m_list = nullptr;
};

// One mission row: gauge, progress, reward, name and description, its claim and guide.
class VAZDailyMissionItemWnd : public CZQScrollItemWnd {
public:
    // Control indices of a row of "Data/UI/mission.UI".
    enum Ctrl {
        kGauge = 1,     // gauge: count of target
        kGlow = 2,      // image: the mission can be claimed (a touch anywhere claims it)
        kProgress = 3,  // label: "count/target"
        kIcon = 4,      // image: the reward
        kReward = 5,    // label: the reward count
        kText = 6,      // label: the description, filled with the target
        kName = 8,      // label: the mission's name
        kTaken = 10,    // image: the reward was taken
        kGuide = 11,    // button: the mission's guide popup
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    // After a claim: the row squashes while the total is far off, else the taken mark stamps.
    void fnEffect();
    void fnPosinit();
    // Hides the glow and stops its actions.
    void fnItemInit();

    int getListPosition() const { return m_position; }

    std::string_view kindName() const override { return "VAZDailyMissionItemWnd"; }

private:
    int m_position = -1;
    engine::Point m_savedAnchor;
    engine::Point m_savedPosition;
    bool m_saved = false;
};
