#pragma once
// The village quest tables: "Data/QuestData.csv" (quest rows and their sub-quest rows, told apart
// only by which key they are looked up with) and "Data/QuestRewardData.csv". Read once, on first
// use; rows live for the run, so callers keep pointers to them.
#include <cstdint>
#include <memory>
#include <vector>

#include "quests/QuestsApi.h"

// One row of "Data/QuestRewardData.csv": a quest's experience and up to two rewards.
struct VQuestRewardData {
    uint8_t Qtype = 0;     // the line
    uint16_t Qindex = 0;   // the quest number
    int32_t RewardEXP = 0;
    uint16_t GType1 = 0;   // reward kind; 0 with Type1 0 is no reward
    uint16_t Type1 = 0;
    uint8_t SubType1 = 0;
    uint8_t Frame1 = 0;
    int32_t Count1 = 0;
    uint16_t GType2 = 0;
    uint16_t Type2 = 0;
    uint8_t SubType2 = 0;
    uint8_t Frame2 = 0;
    int32_t Count2 = 0;
};

// One filled reward of a reward row.
struct VQuestReward {
    int kind = 0;
    int type = 0;
    int subtype = 0;
    int frame = 0;
    int count = 0;
};

class CSNGVillageQuestData {
public:
    static constexpr const char* kQuestFile = "Data/QuestData.csv";
    static constexpr const char* kRewardFile = "Data/QuestRewardData.csv";

    static CSNGVillageQuestData* getInstance();
    // Drops the tables; the next getInstance reads them again.
    static void destroyInstance();
    // Replaces the tables with those of two other files (a test's own).
    static CSNGVillageQuestData* readFrom(const char* questFile, const char* rewardFile);

    bool ReadVillageQuestData(const char* path);
    bool ReadVillageQuestRewardData(const char* path);

    // The first quest row of the line and number whose required level the player has; null
    // otherwise (also for number 0, which names no quest).
    const VQuestData* getQuestMainData(int line, int questIndex) const;
    // Every sub-quest row of a line's quest, in file order: the position is the sub-quest number.
    std::vector<const VQuestData*> getVectorQuestSubData(int line, int questIndex) const;
    const VQuestRewardData* getQuestRewardData(int line, int questIndex) const;

    const std::vector<std::unique_ptr<VQuestData>>& quests() const { return m_quests; }

private:
    std::vector<std::unique_ptr<VQuestData>> m_quests;
    std::vector<std::unique_ptr<VQuestRewardData>> m_rewards;
};

// The rewards of a row that are filled, in order (a row may fill only its second one).
std::vector<VQuestReward> filledRewards(const VQuestRewardData& row);
