#pragma once
// The shared reward popup: the rewards just earned, in one of seven modes (a village quest, the
// monthly event's mission, point, type-2 mission and rank rewards, an ad-doubled order's bonus and
// the mailbox's take-all). Confirming plays the main amount's fly-out and, after a village quest,
// reopens the quest window on the line's next quest. Built once from "Data/UI/popup_reward.UI";
// it only shows rewards, the server and the callers grant them.
#include <vector>

#include "player/ZQBuffDataTypes.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;
struct VQuestData;
struct VQuestRewardData;

// A rank band of the monthly event and its reward cells; high rank is the better, smaller number,
// both inclusive.
struct tagRANKREWARDDATA {
    int highRank = 0;
    int lowRank = 0;
    std::vector<tagPACKAGECELL> cells;
};

enum eREWARD_TYPE {
    REWARD_NONE = 0,
    REWARD_VILLAGE_QUEST = 1,
    REWARD_MONTHLY_MISSION = 2,
    REWARD_MONTHLY_POINT = 3,
    REWARD_AD_VIEW = 4,
    REWARD_MONTHLY_TYPE2_MISSION = 5,
    REWARD_MONTHLY_RANK = 6,
    REWARD_MAILBOX_ALL = 7,
};

class CSNGVillageQuestRewardPopupWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_reward.UI".
    enum Ctrl {
        kLight = 2,     // image: the turning light behind the rewards
        kList = 6,      // scroll list: the reward items
        kTitle = 7,     // label: the title
        kSubtitle = 8,  // label: the subtitle
        kConfirm = 9,   // button: closes and plays the fly-out (the back key presses it too)
        kItem = 12,     // scroll row: one reward
    };
    // Language texts of the subtitles and titles.
    enum Text {
        kTextQuestSubtitle = 287,
        kTextMissionSubtitle = 3478,
        kTextRewardNamed = 3479,     // a format: the reward's name
        kTextPointSubtitle = 3480,
        kTextRankTitle = 3481,       // a format: the rank
        kTextMissionTitle = 3482,
        kTextAdSubtitle = 12201,
        kTextAdTitle = 12200,
        kTextAdTitleUnwatched = 3683,
        kTextRankSubtitle = 2766,
        kTextMailSubtitle = 3120,
        kTextMailTitle = 922,
    };
    static constexpr const char* kLayout = "Data/UI/popup_reward.UI";
    static constexpr int kIndex = 268;

    CSNGVillageQuestRewardPopupWnd();
    ~CSNGVillageQuestRewardPopupWnd() override;

    static CSNGVillageQuestRewardPopupWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // --- the seven entry points ---
    void setShow_VillageQuestRewardWnd(bool show, const VQuestData* quest, const VQuestRewardData* reward);
    void setShow_MonthlyEventMissionRewardWnd(bool show, int missionIndex);
    void setShow_MonthlyEventPointRewardWnd(bool show, int pointIndex);
    void setShow_ADViewReward(bool show, int rewardType, int count);
    void setShow_MonthlyEventType2MissionRewardWnd(bool show, int points);
    void setShow_MonthlyEventRankRewardWnd(bool show, const tagRANKREWARDDATA* rank, int rankNumber);
    void setShow_send_gifts_to_inven(bool show, int count1, int count2, int count4, int count8, int count9);

    // What an item of the list shows; the items ask for it.
    void fillItem(CZQScrollItemWnd* item, int index);

    eREWARD_TYPE getMode() const { return m_mode; }
    const VQuestData* getQuest() const { return m_quest; }
    const VQuestRewardData* getReward() const { return m_reward; }
    const std::vector<tagPACKAGECELL>& getCells() const { return m_cells; }
    int getMissionRewardPoints() const { return m_missionPoints; }
    CZQScrollWnd_Optimization* getList() const { return m_list; }

    std::string_view kindName() const override { return "CSNGVillageQuestRewardPopupWnd"; }
    // The layout, the mode and the counts of its items.
    void describe(std::string& out) const override;

private:
    // Switches to a mode: the village quest is kept by mode 1 only.
    void enter(eREWARD_TYPE mode);
    void setPage(int items, int subtitle, const std::string& title);
    void confirm();

    eREWARD_TYPE m_mode = REWARD_NONE;
    const VQuestData* m_quest = nullptr;
    const VQuestRewardData* m_reward = nullptr;
    int m_missionIndex = 0;
    int m_type2Points = 0;
    int m_pointIndex = 0;
    int m_missionPoints = 0;
    int m_adType = 0;
    int m_adCount = 0;
    const tagRANKREWARDDATA* m_rank = nullptr;  // not owned
    int m_rankNumber = 0;
    std::vector<tagPACKAGECELL> m_cells;
    CZQScrollWnd_Optimization* m_list = nullptr;
};

// One reward item of the popup: its icon and count. Touches do nothing.
class CSNGVillageQuestRewardPopupItemWnd : public CZQScrollItemWnd {
public:
    enum Ctrl {
        kIcon = 2,   // image: the reward's icon
        kCount = 3,  // label: its count
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc) override { return 1; }
    void setItemWnd(int index) override;

    std::string_view kindName() const override { return "CSNGVillageQuestRewardPopupItemWnd"; }
};
