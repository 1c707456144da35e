#pragma once
// The scenario quest table: every quest of "Data/Test_QuestData.xml" (plain XML), by quest type,
// in file order.
#include <map>

#include "engine/core/Array.h"
#include "quests/CSNGQuestData.h"

class CSNGNew_QuestData {
public:
    static constexpr const char* kFile = "Data/Test_QuestData.xml";

    // The table, read on the first call.
    static CSNGNew_QuestData* getInstance();
    // Drops the table; the next getInstance reads the file again.
    static void destroyInstance();

    // (Re)fills the table from the file.
    void ReadScenarioData();
    void ReadScenarioData(const char* path);

    // The quest of that type and index, searched in file order; null when none.
    CSNGQuestData* getQuestData(int type, int index) const;
    const std::map<int, engine::RefArray<CSNGQuestData>>& getQuests() const { return m_quests; }

private:
    std::map<int, engine::RefArray<CSNGQuestData>> m_quests;
};
