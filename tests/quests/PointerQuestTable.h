#pragma once
// The one-step tutorial quest the pointer tests on map actors run, and a fresh quest manager.
#include <string>

#include "data/CZQBaseSprite.h"
#include "quests/CSNGNew_QuestData.h"
#include "quests/CSNGNew_QuestMgr.h"

namespace pointerquest {

// A tutorial quest of one pointer step (its attributes given), then quest 99 without a row.
inline std::string table(int index, const std::string& step)
{
    return "<QuestData><QuestInfo QuestType=\"0\" QuestIndex=\"" + std::to_string(index) +
           "\" ReqLevel=\"1\" NextQuestIndex=\"99\"><Scenario SNType=\"2\" " + step + "/></QuestInfo></QuestData>";
}

inline void fresh()
{
    CSNGNew_QuestMgr::destroyInstance();
    CSNGNew_QuestData::destroyInstance();
}

// The tutorial's arrow; the first call makes the manager, which runs the step.
inline CZQBaseSprite* arrow() { return CSNGNew_QuestMgr::getInstance()->getIndicator(0); }

} // namespace pointerquest
