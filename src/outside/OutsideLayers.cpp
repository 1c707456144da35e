/*
 * Keeps a table with one outside object manager for each layer node and finds managers by node, by
 * index on the shown map or by an object they hold. Entries are added in one place, the lookup by
 * node when it is told to make one. The table owns the managers, so the raw pointers handed out
 * last until the layer is dropped. Both ways of dropping empty the table before the managers go.
 */
#include "outside/OutsideLayers.h"

#include <map>

#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"

namespace outside_layers {

namespace {

// A local static is built on first use, so the table doesn't depend on the order in which globals
// are set up.
std::map<const engine::Node*, engine::RefPtr<CSNGCatOutObjMgr>>& managers()
{
    static std::map<const engine::Node*, engine::RefPtr<CSNGCatOutObjMgr>> all;
    return all;
}

} // namespace

CSNGCatOutObjMgr* of(engine::Node* layer, bool makeIt)
{
    if (!layer)
        return nullptr;
    auto& all = managers();
    auto it = all.find(layer);
    if (it != all.end())
        return it->second.get();
    if (!makeIt)
        return nullptr;
    const auto* map = dynamic_cast<const CSNGBaseMapLayer*>(layer);
    // A layer that is not a base map layer gets index 0.
    engine::RefPtr<CSNGCatOutObjMgr> mgr(new CSNGCatOutObjMgr(layer, map ? map->getIndex() : 0));
    mgr->release(); // the RefPtr holds the only reference
    return (all[layer] = std::move(mgr)).get();
}

CSNGCatOutObjMgr* shown(int index)
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    // Uses the lookup without making, so a query never adds a manager.
    return map ? of(map->getMapLayer(index)) : nullptr;
}

CSNGCatOutObjMgr* holding(const CSNGCatOutObj* object)
{
    const CSNGOutObjectInfo* info = object ? object->getVazObjInfo() : nullptr;
    if (!info)
        return nullptr;
    for (const auto& [layer, mgr] : managers()) {
        (void)layer;
        for (const auto& [key, held] : mgr->getObjects()) {
            (void)key;
            // The match is by pointer; the info fetched above is just tested for presence, and an
            // object without it counts as held by nobody.
            if (held == object)
                return mgr.get();
        }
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
    engine::RefPtr<CSNGCatOutObjMgr> gone = std::move(it->second);
    all.erase(it);
}

void dropAll()
{
    // The managers move to a local and are destroyed when it goes out of scope, so code that runs
    // during their destruction finds an empty table.
    auto all = std::move(managers());
    // A moved-from map is valid but its content is not specified, hence the explicit clear.
    managers().clear();
}

} // namespace outside_layers
