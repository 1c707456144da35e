/*
 * Loads the collection rewards from an XML table into two lists, one for base and one for plus
 * entries. ReadScriptInfo walks the children of the root by name and hands each to readReward,
 * which turns one element into one record and appends it.
 */
#include "data/CZQCollectionData.h"

#include "data/CellConvert.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"

namespace {

int intAttr(rapidxml::xml_node<char>* node, const char* name)
{
    return toIntField(first_attributeVal(node, name));
}

// One reward element; every object child overwrites the object reward, so the last one stays.
void readReward(rapidxml::xml_node<char>* node, bool withIcon, engine::RefArray<CollectionData>& list)
{
    engine::RefPtr<CollectionData> reward(new CollectionData());
    // The smart pointer holds its own reference, so the one that came with new is given back here;
    // otherwise the record would never be freed.
    reward->release();
    reward->setSubSpecies(intAttr(node, "SubSpecies"));
    reward->setRewardGold(intAttr(node, "RewardGold"));
    reward->setRewardCash(intAttr(node, "RewardCash"));
    reward->setRewardExp(intAttr(node, "RewardExp"));
    for (auto* item = node->first_node("RewardObjectInfo"); item; item = item->next_sibling("RewardObjectInfo")) {
        reward->setnType(intAttr(item, "Type"));
        reward->setFrame(intAttr(item, "Frame"));
        reward->setIndex(intAttr(item, "Index"));
        reward->setCount(intAttr(item, "Count"));
        reward->setSubType(intAttr(item, "SubType"));
        // This attribute is read for base rewards only, so a plus reward keeps the value its
        // constructor gave.
        if (withIcon)
            reward->setIconVisible(toUnsignedField<uint8_t>(first_attributeVal(item, "iconvisible")));
    }
    list.push_back(reward.get());
}

} // namespace

bool CZQCollectionData::ReadScriptInfo(const char* path)
{
    std::unique_ptr<XmlTable> xml = XmlTable::read(path);
    if (!xml)
        return false;
    rapidxml::xml_node<char>* root = xml->root("Data");
    if (!root)
        return true;
    for (auto* node = root->first_node("RewardData"); node; node = node->next_sibling("RewardData"))
        readReward(node, true, m_baseRewards);
    for (auto* node = root->first_node("PlusRewardData"); node; node = node->next_sibling("PlusRewardData"))
        readReward(node, false, m_plusRewards);
    return true;
}
