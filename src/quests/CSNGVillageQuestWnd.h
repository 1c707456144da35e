#pragma once
// The village quest window: one quest's portrait and title, its sub-quests with progress, icon
// and description, and its rewards. From it the player completes the quest, passes a sub-quest
// with ribbons or opens a sub-quest's guide. Built once from "Data/UI/popup_quest.UI".
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;
struct VQuestData;
struct VQuestRewardData;

class CSNGVillageQuestWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_quest.UI".
    enum Ctrl {
        kPortrait = 48,   // image: "quest_npc%d.spr" of the quest's giver
        kCharacter = 57,  // image: the giver's figure
        kTitle = 49,      // label: the quest's title
        kSubList = 52,    // scroll list: the sub-quest rows
        kSubRow = 53,     // scroll row: one sub-quest
        kRewardList = 55, // scroll list: the reward rows
        kRewardRow = 2,   // scroll row: one reward
        kComplete = 23,   // button: completes the quest; pulses once every sub-quest is done
        kClose = 56,      // button: closes (the back key presses it too)
    };
    static constexpr const char* kLayout = "Data/UI/popup_quest.UI";
    static constexpr int kIndex = 267;
    // The one-time hint the window starts on its first opening.
    static constexpr int kHint = 23;

    CSNGVillageQuestWnd();
    ~CSNGVillageQuestWnd() override;

    static CSNGVillageQuestWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void setShow_VillageQuestWnd(bool show, const VQuestData* quest);
    void setting_MainPage();
    // A close hook of other windows; it changes nothing.
    void Play_CompleteQuest();
    // Every shown sub-quest row of the quest has its check mark.
    bool isQuestComplete() const;

    const VQuestData* getQuest() const { return m_quest; }
    const std::vector<const VQuestData*>& getSubQuests() const { return m_subQuests; }
    const VQuestRewardData* getReward() const { return m_reward; }
    const VQuestData* getQuestCompleteSaveData() const { return m_questCompleteSaveData; }
    void setQuestCompleteSaveData(const VQuestData* quest) { m_questCompleteSaveData = quest; }
    CZQScrollWnd_Optimization* getSubList() const { return m_subList; }
    CZQScrollWnd_Optimization* getRewardList() const { return m_rewardList; }

    std::string_view kindName() const override { return "CSNGVillageQuestWnd"; }
    // The layout, the quest, each row's progress and whether the complete button pulses.
    void describe(std::string& out) const override;

private:
    void pulseComplete(bool complete);

    const VQuestData* m_quest = nullptr;
    std::vector<const VQuestData*> m_subQuests;
    const VQuestRewardData* m_reward = nullptr;
    const VQuestData* m_questCompleteSaveData = nullptr;
    CZQScrollWnd_Optimization* m_subList = nullptr;
    CZQScrollWnd_Optimization* m_rewardList = nullptr;
};

// One sub-quest row: its icon, description, progress, the ribbon pass and the guide.
class CSNGVillageQuestItemWnd : public CZQScrollItemWnd {
public:
    // Control indices of a row of "Data/UI/popup_quest.UI".
    enum Ctrl {
        kIcon = 4,        // image: the kind's icon
        kText = 5,        // label: the description
        kProgress = 6,    // label: "have/target"
        kPay = 8,         // image: passes the sub-quest for ribbons
        kPrice = 10,      // label: the ribbons a pass costs
        kGuide = 11,      // button: the sub-quest's guide
        kCheck = 12,      // image: shown once the target is reached
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;

    const VQuestData* getSubQuest() const { return m_sub; }
    // The progress the row shows: the counter, the truck maximum for kind 94, capped at the target.
    static int shownProgress(const VQuestData& sub, int position);

    std::string_view kindName() const override { return "CSNGVillageQuestItemWnd"; }

private:
    const VQuestData* m_sub = nullptr;
    int m_position = -1;
};

// One reward row: its icon and count.
class CSNGVillageQuestRewardItemWnd : public CZQScrollItemWnd {
public:
    enum Ctrl {
        kIcon = 2,   // image: the reward's icon
        kCount = 3,  // label: the count
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc) override { return 1; }
    void setItemWnd(int index) override;

    std::string_view kindName() const override { return "CSNGVillageQuestRewardItemWnd"; }
};
