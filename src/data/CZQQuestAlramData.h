#pragma once
// The quest alarm table "Data/QuestAlram.xml": for each quest, its sub-quests with their names
// and durations, keyed by quest index.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/CZQBaseScript.h"
#include "engine/core/Ref.h"

// One sub-quest.
class QuestAlramInfo {
public:
    QuestAlramInfo() = default;
    QuestAlramInfo(const QuestAlramInfo&) = default;
    QuestAlramInfo& operator=(const QuestAlramInfo&) = default;
    virtual ~QuestAlramInfo() = default;

    virtual uint16_t getIndex() const { return m_index; }
    virtual void setIndex(uint16_t index) { m_index = index; }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(std::string name) { m_name = std::move(name); }
    // Seconds.
    virtual int getDurationTime() const { return m_durationTime; }
    virtual void setDurationTime(int seconds) { m_durationTime = seconds; }

private:
    uint16_t m_index = 0;
    std::string m_name;
    int m_durationTime = 0;
};

// One quest and its sub-quests in file order.
class QuestAlramData : public engine::Ref {
public:
    QuestAlramData() = default;

    uint16_t getQuestIndex() const { return m_questIndex; }
    void setQuestIndex(uint16_t index) { m_questIndex = index; }
    const std::vector<QuestAlramInfo>& getSubQuests() const { return m_subQuests; }
    void addSubQuest(QuestAlramInfo info) { m_subQuests.push_back(std::move(info)); }

protected:
    ~QuestAlramData() override = default;

private:
    uint16_t m_questIndex = 0;
    std::vector<QuestAlramInfo> m_subQuests;
};

class CZQQuestAlramData : public CZQBaseScript {
public:
    // The first table constructed; cleared when it is destroyed.
    static CZQQuestAlramData* _sm_SharedQuestData;

    CZQQuestAlramData();
    ~CZQQuestAlramData() override;

    // False when the file is missing, empty or not readable XML.
    bool ReadScriptInfo(const char* path) override;
    virtual void WriteScriptInfo() {}

    // The quest stored under `index`; null when none.
    QuestAlramData* getQuestAlramData(int index) const;
    int getQuestCount() const;
};
