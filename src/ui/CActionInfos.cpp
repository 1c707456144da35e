/*
 * Loads window animation records from XML and serves them by number from one shared table. The
 * constructor registers the first instance as shared and the destructor withdraws it, so creation
 * and deletion need no other bookkeeping. Reading passes each record through addActionInfo, which
 * settles its final key.
 */
#include "ui/CActionInfos.h"

#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"

CActionInfos* CActionInfos::s_shared = nullptr;

CActionInfos* CActionInfos::getShareGameActionInfo()
{
    if (!s_shared) {
        auto* table = new CActionInfos();
        // The constructor has already set s_shared. The result of Create is ignored, so a failed
        // read leaves a table that later calls return without reading again.
        table->Create(kFileName);
    }
    return s_shared;
}

void CActionInfos::DeleteShareGameActionInfo()
{
    // The destructor resets s_shared, so the next request builds a new table; deleting null does
    // nothing.
    delete s_shared;
}

CActionInfos::CActionInfos()
{
    createDictionary();
    if (!s_shared)
        s_shared = this;
}

CActionInfos::~CActionInfos()
{
    if (s_shared == this)
        s_shared = nullptr;
}

bool CActionInfos::ReadScriptInfo(const char* path)
{
    std::unique_ptr<XmlTable> xml = XmlTable::read(path);
    if (!xml)
        return false;
    rapidxml::xml_node<char>* root = xml->root("ActionInfo");
    for (auto* node = root ? root->first_node("ActionInfoData") : nullptr; node;
         node = node->next_sibling("ActionInfoData")) {
        engine::RefPtr<ActionInfoData> record(new ActionInfoData());
        // Gives up the creation reference, leaving the RefPtr as the holder until the end of this
        // pass.
        record->release();
        record->setIndex(toUnsignedField<uint32_t>(first_attributeVal(node, "Index")));
        record->setActionType(static_cast<ActionType>(toIntField(first_attributeVal(node, "ActionType"))));
        record->setActionEaseType(static_cast<ActionEaseType>(toIntField(first_attributeVal(node, "ActionEaseType"))));
        record->setActionTime(static_cast<float>(first_attributeVal(node, "ActionTime")));
        addActionInfo(record.get());
    }
    return true;
}

void CActionInfos::addActionInfo(ActionInfoData* record)
{
    if (!record)
        return;
    // Keys are ints; an Index past the int range is kept at the largest key.
    int key = record->getIndex() > INT32_MAX ? INT32_MAX : static_cast<int>(record->getIndex());
    if (key > m_maxIndex)
        m_maxIndex = key;
    // With 7 as the highest key so far, a record with Index 0 is stored under 8.
    if (key == 0) {
        if (m_maxIndex < INT32_MAX)
            ++m_maxIndex;
        key = m_maxIndex;
    }
    record->setIndex(static_cast<uint32_t>(key));
    createDictionary().set(key, record);
}

ActionInfoData* CActionInfos::ActionInfoAtIndex(int index) const
{
    return findRecord<ActionInfoData>(index);
}
