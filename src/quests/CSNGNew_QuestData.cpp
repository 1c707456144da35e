/*
 * Turns the quest XML into a table of quests grouped by type and answers lookups in it. The first
 * getInstance call makes the one shared table and fills it at once; later calls hand out the same
 * object. Each QuestInfo element becomes a quest that takes its attributes first, then its steps,
 * then its demand, and is then filed under its type. A failed read leaves an empty table, which
 * getInstance keeps returning until destroyInstance drops it or ReadScenarioData is called again.
 */
#include "quests/CSNGNew_QuestData.h"

#include <memory>

#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "quests/CSNGSubScenario_Indicate.h"
#include "quests/CSNGSubScenario_Talk.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

std::unique_ptr<CSNGNew_QuestData>& instance()
{
    static std::unique_ptr<CSNGNew_QuestData> data;
    return data;
}

// The caller owns the reference that comes with new; a kind other than talk or pointer gives null.
CSNGSubScenario_Base* makeStep(int kind)
{
    switch (kind) {
    case CSNGSubScenario_Base::kTalk: return new CSNGSubScenario_Talk();
    case CSNGSubScenario_Base::kPointer: return new CSNGSubScenario_Indicate();
    default: return nullptr;
    }
}

// The quest must already have its type, because each step copies it from there.
void readSteps(CSNGQuestData* quest, XmlNode* info)
{
    // Numbers start at 1 and can have gaps: with talk, unknown kind, pointer, the steps kept are
    // numbered 1 and 3.
    int number = 0;
    for (XmlNode* node = info->first_node("Scenario"); node; node = node->next_sibling("Scenario")) {
        // Every Scenario element takes a number, also one that makes no step.
        ++number;
        const int kind = attributeAs<int>(node, "SNType");
        CSNGSubScenario_Base* step = makeStep(kind);
        if (!step)
            continue;
        step->setKind(kind);
        step->setNumber(number);
        step->setQuestType(quest->getQuestType());
        if (step->setSubScenario(node))
            quest->addStep(step);
        // Gives up the reference from new on both paths, so a step that setSubScenario turned down
        // is not kept here.
        step->release();
    }
}

} // namespace

CSNGNew_QuestData* CSNGNew_QuestData::getInstance()
{
    auto& data = instance();
    if (!data) {
        data = std::make_unique<CSNGNew_QuestData>();
        data->ReadScenarioData();
    }
    return data.get();
}

void CSNGNew_QuestData::destroyInstance() { instance().reset(); }

void CSNGNew_QuestData::ReadScenarioData() { ReadScenarioData(kFile); }

void CSNGNew_QuestData::ReadScenarioData(const char* path)
{
    // Cleared before the file is opened, so a reload that fails ends with no quests rather than
    // the old ones.
    m_quests.clear();
    std::unique_ptr<XmlTable> table = XmlTable::read(path, false);
    XmlNode* root = table ? table->root("QuestData") : nullptr;
    // An unreadable file and one without a QuestData root both end here, with the same log line.
    if (!root) {
        engine::logf("Script Size = 0 FileName %s", path);
        return;
    }
    engine::logf("Test_QuestData.xml Read 1");
    for (XmlNode* info = root->first_node("QuestInfo"); info; info = info->next_sibling("QuestInfo")) {
        auto* quest = new CSNGQuestData();
        const int type = attributeAs<int>(info, "QuestType");
        // Has to come before readSteps, which reads the type back from the quest.
        quest->setQuestType(clampTo<uint16_t>(type));
        quest->setReqLevel(attributeAs<uint16_t>(info, "ReqLevel"));
        quest->setMaxLevel(attributeAs<uint16_t>(info, "MaxLevel"));
        quest->setNextQuestIndex(attributeAs<uint16_t>(info, "NextQuestIndex"));
        quest->setQuestIndex(attributeAs<uint16_t>(info, "QuestIndex"));
        quest->setNextDelay(static_cast<float>(first_attributeVal(info, "EndDelayTime")));
        engine::logf("Test_QuestData.xml Read 2");
        readSteps(quest, info);
        engine::logf("Test_QuestData.xml Read 3");
        // The last Demand element is the quest's.
        for (XmlNode* d = info->first_node("Demand"); d; d = d->next_sibling("Demand")) {
            auto demand = std::make_unique<CDemandData>();
            demand->setDemandType(attributeAs<uint16_t>(d, "DMType"));
            demand->setItemType(attributeAs<uint16_t>(d, "ItemType"));
            demand->setItemSubType(attributeAs<uint16_t>(d, "ItemSubType"));
            demand->setItemFrame(attributeAs<int16_t>(d, "ItemFrame"));
            demand->setItemCount(attributeAs<uint16_t>(d, "ItemCount"));
            quest->setDemand(std::move(demand));
        }
        // The key is the number as read from the file, before clampTo.
        m_quests[type].push_back(quest);
        quest->release();
        engine::logf("Test_QuestData.xml Read 4");
    }
}

CSNGQuestData* CSNGNew_QuestData::getQuestData(int type, int index) const
{
    // Uses find, so asking for an unknown type adds no empty entry. If two quests of a type share
    // an index, the first in the file wins.
    const auto found = m_quests.find(type);
    if (found == m_quests.end())
        return nullptr;
    for (CSNGQuestData* quest : found->second)
        if (quest->getQuestIndex() == index)
            return quest;
    return nullptr;
}
