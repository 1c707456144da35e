/*
 * Reads quests with their timed sub-quests from XML and looks them up by quest index. Each record
 * is filled completely before it enters the inherited dictionary, which then keeps it alive. The
 * first table constructed is the shared one until it is destroyed; another living table does not
 * take its place.
 */
#include "data/CZQQuestAlramData.h"

#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"

CZQQuestAlramData* CZQQuestAlramData::_sm_SharedQuestData = nullptr;

CZQQuestAlramData::CZQQuestAlramData()
{
    createDictionary();
    if (!_sm_SharedQuestData)
        _sm_SharedQuestData = this;
}

CZQQuestAlramData::~CZQQuestAlramData()
{
    if (_sm_SharedQuestData == this)
        _sm_SharedQuestData = nullptr;
}

bool CZQQuestAlramData::ReadScriptInfo(const char* path)
{
    std::unique_ptr<XmlTable> xml = XmlTable::read(path);
    if (!xml)
        return false;
    Dictionary& quests = createDictionary();
    // Without a "Data" root the loop does not run, and the read still succeeds with no quests
    // added.
    rapidxml::xml_node<char>* root = xml->root("Data");
    // The quests start at the first "QuestInfor"; every element after it is a quest too.
    for (auto* node = root ? root->first_node("QuestInfor") : nullptr; node; node = node->next_sibling()) {
        // Stepping to the next sibling without a name can also yield text or comment nodes, which
        // are no quests.
        if (node->type() != rapidxml::node_element)
            continue;
        engine::RefPtr<QuestAlramData> quest(new QuestAlramData());
        // Gives up the reference from `new`; the RefPtr holds its own.
        quest->release();
        quest->setQuestIndex(toUnsignedField<uint16_t>(first_attributeVal(node, "Index")));
        for (auto* sub = node->first_node("SubQuestList"); sub; sub = sub->next_sibling("SubQuestList")) {
            QuestAlramInfo info;
            info.setIndex(toUnsignedField<uint16_t>(first_attributeVal(sub, "SubQuestIndex")));
            if (const char* name = first_attributeChar(sub, "SubQuestName"))
                info.setName(name);
            info.setDurationTime(toIntField(first_attributeVal(sub, "DurationTime")));
            quest->addSubQuest(std::move(info));
        }
        quests.set(quest->getQuestIndex(), quest.get());
    }
    return true;
}

QuestAlramData* CZQQuestAlramData::getQuestAlramData(int index) const
{
    return findRecord<QuestAlramData>(index);
}

int CZQQuestAlramData::getQuestCount() const
{
    return getDictionary() ? static_cast<int>(getDictionary()->size()) : 0;
}
