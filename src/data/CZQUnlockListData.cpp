#include "data/CZQUnlockListData.h"

#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"

void UnlockListData::setSubList(const char* text)
{
    for (int value : parseIntList(text))
        m_subList.push_back(value);
}

CZQUnlockListData* CZQUnlockListData::_sm_SharedUnlockListData = nullptr;

CZQUnlockListData::CZQUnlockListData()
{
    createDictionary();
    if (!_sm_SharedUnlockListData)
        _sm_SharedUnlockListData = this;
}

CZQUnlockListData::~CZQUnlockListData()
{
    if (_sm_SharedUnlockListData == this)
        _sm_SharedUnlockListData = nullptr;
}

bool CZQUnlockListData::ReadScriptInfo(const char* path)
{
    std::unique_ptr<XmlTable> xml = XmlTable::read(path);
    if (!xml)
        return false;
    Dictionary& lists = createDictionary();
    rapidxml::xml_node<char>* root = xml->root("ListData");
    // The lists start at the first "List"; every element after it is a list too.
    for (auto* node = root ? root->first_node("List") : nullptr; node; node = node->next_sibling()) {
        if (node->type() != rapidxml::node_element)
            continue;
        engine::RefPtr<UnlockListData> list(new UnlockListData());
        list->release();
        list->setIndex(toUnsignedField<uint16_t>(first_attributeVal(node, "Index")));
        list->setType(toUnsignedField<uint8_t>(first_attributeVal(node, "Type")));
        if (const char* sub = first_attributeChar(node, "SubList"))
            list->setSubList(sub);
        else
            engine::logf("Null");
        lists.set(list->getIndex(), list.get());
    }
    return true;
}

UnlockListData* CZQUnlockListData::getUnLockListData(unsigned short index) const
{
    return findRecord<UnlockListData>(index);
}

int CZQUnlockListData::getListCount() const
{
    return getDictionary() ? static_cast<int>(getDictionary()->size()) : 0;
}
