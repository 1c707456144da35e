/*
 * Builds the world views from the map definition file and looks them up by index. ReadScriptInfo
 * fills one CPanZoomInfo per PanMapInfo node and hands it to CreateMap, which creates the view and
 * files it in the dictionary that getMap searches.
 */
#include "world/VAZMapMgr.h"

#include <memory>

#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "world/CPanZoomInfo.h"
#include "world/VAZPanZoomLayer.h"

bool VAZMapMgr::ReadScriptInfo(const char* fileName)
{
    std::unique_ptr<XmlTable> table = XmlTable::read(fileName);
    if (!table)
        return false;
    createDictionary();
    rapidxml::xml_node<char>* root = table->root("PanMap");
    // A table that was read but has no PanMap root still counts as success, with no views added.
    if (!root)
        return true;
    for (auto* node = root->first_node("PanMapInfo"); node; node = node->next_sibling("PanMapInfo")) {
        CPanZoomInfo* info = CPanZoomInfo::create();
        info->setIndex(attributeAs<int>(node, "Index"));
        info->setMode(attributeAs<int>(node, "Mode"));
        info->setMinScale(static_cast<float>(first_attributeVal(node, "Min")));
        info->setMaxScale(static_cast<float>(first_attributeVal(node, "Max")));
        info->setrubberEffect(static_cast<float>(first_attributeVal(node, "Rubber")));
        info->setPanZomDefaultScale(static_cast<float>(first_attributeVal(node, "DefaultScale")));
        // Present but empty drops the definition; absent leaves the text empty.
        const char* file = first_attributeChar(node, "MapFile");
        const char* name = first_attributeChar(node, "MapName");
        if ((file && !*file) || (name && !*name))
            continue;
        info->setMapFileName(file ? file : "");
        info->setMapName(name ? name : "");
        // The result is ignored on purpose of the loop: one view that cannot be built does not
        // stop the definitions after it.
        CreateMap(info);
    }
    return true;
}

bool VAZMapMgr::CreateMap(CPanZoomInfo* info)
{
    VAZPanZoomLayer* view = VAZPanZoomLayer::create(info);
    // Nothing is filed on failure, so the dictionary never receives a null view from here.
    if (!view)
        return false;
    createDictionary().set(info->getIndex(), view);
    return true;
}

VAZPanZoomLayer* VAZMapMgr::getMap(int index) const
{
    return findRecord<VAZPanZoomLayer>(index);
}
