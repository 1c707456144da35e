#include "quests/CSNGQuestData.h"

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "outside/OutsideApi.h"
#include "player/PlayerApi.h"
#include "player/PlayerServices.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"

namespace {

// The machine that makes an item: an interior object of the item's required facility type.
CSNGCatInnerObj* machineOf(const ObjData* item)
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    if (!item || !map)
        return nullptr;
    const std::optional<MapObjectView> found = map->getObject(item->getReqFacil(), 0, 0);
    return found ? dynamic_cast<CSNGCatInnerObj*>(found->node) : nullptr;
}

const ObjData* itemOf(int t, int s, int f)
{
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(t, s, f) : nullptr;
}

} // namespace

QuestDemandState QuestDemandState::live()
{
    QuestDemandState s;
    s.level = [] { return playersvc::playerLevel(); };
    s.placedObjects = [](int t, int sub, int f) {
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        return map ? map->getObjectCount(t, sub, f) : 0;
    };
    s.storageCount = [](int t, int sub, int f) {
        const ObjData* item = itemOf(t, sub, f);
        return item ? playerApi().CSNGStorageMgr.getStorage_Obj_Count(*item) : 0;
    };
    s.finishedAtMachine = [](int t, int sub, int f) {
        const ObjData* item = itemOf(t, sub, f);
        CSNGCatInnerObj* machine = machineOf(item);
        return machine ? machine->getComplet_Obj_Count(item) : 0;
    };
    s.makingAtMachine = [](int t, int sub, int f) {
        const ObjData* item = itemOf(t, sub, f);
        CSNGCatInnerObj* machine = machineOf(item);
        return machine ? machine->getMaking_Obj_Count(item) : 0;
    };
    s.durability = [](int t, int sub, int f) -> std::optional<int> {
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        const std::optional<MapObjectView> found = map ? map->getObject(t, sub, f) : std::nullopt;
        if (!found || !found->node)
            return std::nullopt;
        return outsideApi().ZQUpgradeObjectData.fnDurabilityValue(found->node, 0);
    };
    s.outsideObjects = [](int t, int sub, int f) { return outsideApi().CSNGCatOutObjMgr.fnSearchOutObjCount(t, sub, f); };
    s.ownCafeShown = [] { return !appApi().CZQGameLayer.getisFriendMap(); };
    return s;
}

QuestDemandState& CSNGQuestData::demandState()
{
    static QuestDemandState state = QuestDemandState::live();
    return state;
}

CSNGQuestData::~CSNGQuestData() = default;

bool CSNGQuestData::isCompletQuest(bool atStep) const { return isCompletQuest(atStep, demandState()); }

bool CSNGQuestData::isCompletQuest(bool atStep, const QuestDemandState& w) const
{
    const int level = w.level ? w.level() : 0;
    if (getMaxLevel() != 0 && level > getMaxLevel())
        return true;
    if (!m_demand)
        return !atStep;
    const int t = m_demand->getItemType();
    const int s = m_demand->getItemSubType();
    const int f = m_demand->getItemFrame();
    const int n = m_demand->getItemCount();
    // A reader the world does not give leaves the demand unmet.
    auto count = [&](const std::function<int(int, int, int)>& reader) { return reader ? reader(t, s, f) : 0; };
    switch (m_demand->getDemandType()) {
    case QDT_OBJECTS_PLACED: return count(w.placedObjects) >= n;
    case QDT_STORAGE: return count(w.storageCount) >= n;
    case QDT_PRODUCED: return count(w.finishedAtMachine) >= n;
    case QDT_PRODUCING: return count(w.finishedAtMachine) >= n || count(w.makingAtMachine) >= n;
    case QDT_PET_FED: {
        const std::optional<int> state = w.petState ? w.petState(t) : std::nullopt;
        return state && *state != 0;
    }
    case QDT_PET_NAMED: return w.petExists && w.petExists();
    case QDT_FRIEND_VISIT: return w.friendCafeId && w.friendCafeId() == 1;
    case QDT_DURABILITY: {
        const std::optional<int> d = w.durability ? w.durability(t, s, f) : std::nullopt;
        return d && *d <= 48;
    }
    case QDT_ALWAYS: return true;
    // Equality: a second object of the kind is not what the quest asks for.
    case QDT_OUTSIDE_OBJECTS: return count(w.outsideObjects) == n;
    case QDT_FAVOUR_VISIT:
        return (w.ownCafeShown && w.ownCafeShown()) || (w.friendCafeId && w.friendCafeId() == 1);
    case QDT_OWN_CAFE: return w.ownCafeShown && w.ownCafeShown();
    default: return false;
    }
}
