/*
 * Keeps a table from layer node to object manager and answers lookups on it. The shown-cafe
 * lookups go from the map manager to a layer and then through of(), without making a manager. The
 * table holds a reference to each manager, so returned pointers are borrowed and should not be
 * kept across a drop() or fresh() of that layer.
 */
#include "cafe/CafeLayers.h"

#include <map>

#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"

namespace cafe_layers {

namespace {

// The key is a bare address that holds no reference, so an entry has to be dropped along with its
// layer.
std::map<const engine::Node*, engine::RefPtr<CSNGCatInnerObjMgr>>& managers()
{
    static std::map<const engine::Node*, engine::RefPtr<CSNGCatInnerObjMgr>> all;
    return all;
}

engine::RefPtr<CSNGCatInnerObjMgr> make(engine::Node* layer)
{
    const auto* map = dynamic_cast<const CSNGBaseMapLayer*>(layer);
    engine::RefPtr<CSNGCatInnerObjMgr> mgr(new CSNGCatInnerObjMgr(layer, map ? map->getIndex() : 0));
    mgr->release();  // the RefPtr holds the only reference
    return mgr;
}

} // namespace

CSNGCatInnerObjMgr* of(engine::Node* layer, bool makeIt)
{
    if (!layer)
        return nullptr;
    auto& all = managers();
    auto it = all.find(layer);
    if (it != all.end())
        return it->second.get();
    if (!makeIt)
        return nullptr;
    return (all[layer] = make(layer)).get();
}

CSNGCatInnerObjMgr* fresh(engine::Node* layer)
{
    if (!layer)
        return nullptr;
    // The old manager goes before the new one is made, so its objects have left the layer by then.
    drop(layer);
    return (managers()[layer] = make(layer)).get();
}

CSNGCatInnerObjMgr* shown(int index)
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    return map ? of(map->getMapLayer(index)) : nullptr;
}

CSNGCatInnerObj* firstOnMap(int type)
{
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    if (!map || map->getLayers().empty())
        return nullptr;
    // Takes the first entry of the layer container, whatever its index, where firstOfKind() asks
    // for index 0.
    const CSNGCatInnerObjMgr* m = of(map->getLayers().begin()->second);
    if (!m)
        return nullptr;
    for (const auto& [key, object] : m->getObjects()) {
        (void)key;
        if (object->getObjInfo()->getObjType() == type && !object->getInven())
            return object;
    }
    return nullptr;
}

CSNGCatInnerObj* firstOfKind(int type, int subtype, int frame)
{
    const CSNGCatInnerObjMgr* m = shown(0);
    if (!m)
        return nullptr;
    for (const auto& [key, object] : m->getObjects()) {
        (void)key;
        const CSNGObjectInfo* info = object->getObjInfo();
        if (info->getObjType() == type && (subtype < 0 || info->getObjSubType() == subtype) &&
            (frame < 0 || info->getObjSpriteFrame() == frame))
            return object;
    }
    return nullptr;
}

void drop(engine::Node* layer)
{
    auto& all = managers();
    auto it = all.find(layer);
    if (it == all.end())
        return;
    // Out of the table first: the manager's objects leave the layer as it goes.
    engine::RefPtr<CSNGCatInnerObjMgr> gone = std::move(it->second);
    all.erase(it);
}

void dropAll()
{
    // The local map takes the managers over and releases them at the end of the function, when the
    // shared table is already empty.
    auto all = std::move(managers());
    managers().clear();
}

} // namespace cafe_layers
