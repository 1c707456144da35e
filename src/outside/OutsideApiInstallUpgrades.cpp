// The upgrade data's links: the interior callers name a facility type and a machine node.
#include <optional>

#include "cafe/CSNGCatInnerObj.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"
#include "outside/ZQUpgradeObjectData.h"

namespace {

// Fetched anew for each call, so no link keeps a pointer. The links use the result directly, which
// makes existing upgrade data a precondition for calling them.
ZQUpgradeObjectData* upgrades() { return ZQUpgradeObjectData::getShareUpgradeObjectData(); }

} // namespace

void installUpgradeLinks(OutsideApi& api)
{
    auto& g = api.ZQUpgradeObjectData;
    g.fnAllObjUpgradeCheck.link([] { return upgrades()->fnAllObjUpgradeCheck(); });
    // Interior facilities have no rank among their kind.
    g.fnObjUpgradeTimeReduction.link([](int facility) { return upgrades()->fnObjUpgradeTimeReduction(facility, 0); });
    g.fnObjUpgradeAvataHP.link([](int facility) { return upgrades()->fnObjUpgradeAvataHP(facility, 0); });
    // A node that is no machine is passed on as null together with the amount.
    g.fnDurabilityValue.link([](engine::Node* machine, int add) {
        return upgrades()->fnDurabilityValue(dynamic_cast<CSNGCatInnerObj*>(machine), add);
    });
    g.fnDurabilityValueMax.link([](int facility) { return upgrades()->fnDurabilityValueMax(facility); });
    // No entry for the facility gives an empty optional, which callers can tell from level 1, the
    // level of an entry whose stats are all zero.
    g.fnShownLevel.link([](int facility) -> std::optional<int> {
        const tagUPGRADEITEMINFO* entry = upgrades()->fnGetObjFindTypeTimeOrder(facility, 0);
        if (!entry)
            return std::nullopt;
        // The shown level is one plus the sum of the stats: stats that add up to 5 show as 6. The
        // sum is an int, so it can pass the 255 limit of a single stat.
        int level = 1;
        for (uint8_t stat : entry->level)
            level += stat;
        return level;
    });
    g.fnUpgradeEXAddValue.link([](int objectId) { return upgrades()->fnUpgradeEXAddValue(objectId); });
    g.fnFriendDestroyData.link([] { upgrades()->fnFriendDestroyData(); });
    g.fnAddCreateObjInfo.link([](int type) { upgrades()->fnAddCreateObjInfo(type); });
    g.get_sys_objs_info.link([] { upgrades()->get_sys_objs_info(); });
    g.friend_get_sys_objs_info.link([](long cafeId) { upgrades()->friend_get_sys_objs_info(cafeId); });
}
