// The own and the friend's lists of system objects with their levels: read from the SysInfo
// answer, grown as objects complete, sorted by required level.
#include <algorithm>
#include <string>
#include <utility>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideLayers.h"
#include "outside/ZQUpgradeObjectData.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"

namespace {

// The interior machine types that take upgrades, in list order, and the outside building types.
constexpr int kMachineTypes[] = {6, 8, 29, 30, 31, 32, 33, 34, 35, 38, 37, 36, 48, 47};
constexpr int kBuildingTypes[] = {CSNGCatOutObj::kTypeForge, CSNGCatOutObj::kTypeAlchemy, CSNGCatOutObj::kTypeToolWorks};

// The attribute letters of the stats, in stat order.
constexpr char kStatLetters[kUpgradeStatKinds] = {'L', 'T', 'G', 'E'};

bool isMachineType(int type) { return std::find(std::begin(kMachineTypes), std::end(kMachineTypes), type) != std::end(kMachineTypes); }

// The machine of that type on the shown map; null when none.
CSNGCatInnerObj* machineOnMap(int type)
{
    // A map that is not shown and a type that is not on it both end as an empty found, so callers
    // have one null to test for. An object of another class under the same type comes out null
    // too, through the cast.
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const std::optional<MapObjectView> found = map ? map->getObject(type, 0, -1) : std::nullopt;
    return found ? dynamic_cast<CSNGCatInnerObj*>(found->node) : nullptr;
}

// The machine's row goes before the building's. An entry without a row counts as level 0 and so
// sorts to the front of its kind.
int reqLevelOf(const tagUPGRADEITEMINFO& entry)
{
    const ObjData* row = entry.innerObj ? entry.innerObj->getObjData()
                                        : (entry.outerObj ? entry.outerObj->getVazObjData() : nullptr);
    return row ? row->getReqLevel() : 0;
}

// Runs before either list is filled from an answer; without a shown outside layer it does nothing.
void numberBuildings()
{
    if (CSNGCatOutObjMgr* outside = outside_layers::shown(0))
        outside->fnSlotObjTimeOrdering();
}

} // namespace

// Each attribute name is a stat letter put before the object's key: for a key "abc" the levels
// come from Labc, Tabc, Gabc and Eabc. The levels are zeroed first, so an entry without a node or
// a key ends with zeros rather than old values.
void ZQUpgradeObjectData::fnReadLevels(tagUPGRADEITEMINFO& entry, rapidxml::xml_node<char>* sysInfo)
{
    entry.level.fill(0);
    const std::string key = objectKey(entry);
    if (!sysInfo || key.empty())
        return;
    for (int k = 0; k < kUpgradeStatKinds; ++k) {
        const std::string name = kStatLetters[k] + key;
        entry.level[static_cast<size_t>(k)] = attributeAs<uint8_t>(sysInfo, name.c_str());
    }
}

// Goes by what stands on the shown map, not by what the answer lists: a type with no object there
// gets no entry, even if the answer has levels for it. It only appends, so the list has to be
// cleared beforehand.
void ZQUpgradeObjectData::fillList(ItemList& list, rapidxml::xml_node<char>* sysInfo)
{
    for (int type : kMachineTypes) {
        CSNGCatInnerObj* machine = machineOnMap(type);
        if (!machine)
            continue;
        auto entry = std::make_unique<tagUPGRADEITEMINFO>();
        entry->innerObj = machine;
        fnReadLevels(*entry, sysInfo);
        list.push_back(std::move(entry));
    }
    // With no outside layer the list keeps the machines added above.
    const CSNGCatOutObjMgr* outside = outside_layers::shown(0);
    if (!outside)
        return;
    for (int type : kBuildingTypes) {
        const int count = outside->fnSearchOutObjCount(type, -1, -1);
        // The search numbers buildings from 1, so three of a type are asked for as 1, 2 and 3.
        for (int k = 1; k <= count; ++k) {
            auto* building = dynamic_cast<CSNGSlotOutObj*>(outside->fnSearchOutObjForType(type, k));
            if (!building)
                continue;
            auto entry = std::make_unique<tagUPGRADEITEMINFO>();
            entry->outerObj = building;
            fnReadLevels(*entry, sysInfo);
            list.push_back(std::move(entry));
        }
    }
}

// Swaps only pairs of the same kind, so each position keeps its kind: machine 5, building 3,
// machine 2 becomes machine 2, building 3, machine 5. The swap moves the owning pointers and not
// the entries, so m_pendingItem stays valid.
void ZQUpgradeObjectData::sortList(ItemList& list) const
{
    // Machines among the machine positions, then buildings among the building positions.
    for (const bool machines : {true, false}) {
        auto holds = [machines](const tagUPGRADEITEMINFO& e) { return machines ? bool(e.innerObj) : bool(e.outerObj); };
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j)
                if (holds(*list[i]) && holds(*list[j]) && reqLevelOf(*list[j]) < reqLevelOf(*list[i]))
                    std::swap(list[i], list[j]);
    }
}

// m_pendingItem is a bare pointer to an entry that a list owns. This has to run before the list is
// cleared, or the answer to an upgrade under way would raise a level in freed memory. The pending
// materials stay, so a successful answer still takes them from storage.
void ZQUpgradeObjectData::forgetPendingIn(const ItemList& list)
{
    const bool inList = std::any_of(list.begin(), list.end(), [this](const auto& e) { return e.get() == m_pendingItem; });
    if (inList) {
        m_pendingItem = nullptr;
        m_pendingStat = kStatDurability;
    }
}

// An empty text leaves the old list as it is. A text without SysInfo leaves the list empty,
// because the clearing comes before the parsing.
void ZQUpgradeObjectData::get_sys_objs_info()
{
    const std::string text = appApi().CZQGameLayer.getget_sys_objs_info();
    if (text.empty())
        return;
    numberBuildings();
    forgetPendingIn(m_own);
    m_own.clear();
    AnswerDocument doc;
    doc.parseFromFirstTag(text);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* sysInfo = root ? root->first_node("SysInfo") : nullptr;
    if (!sysInfo)
        return;
    fillList(m_own, sysInfo);
    sortList(m_own);
}

void ZQUpgradeObjectData::fnAddCreateObjInfo(int type)
{
    CSNGCatInnerObj* machine = machineOnMap(type);
    const bool held = std::any_of(m_own.begin(), m_own.end(), [&](const auto& e) {
        // For the upgradable types one entry of the type is enough to count as held; for other
        // types it must be the very same object. When held, or when the map has no such machine,
        // the list is only sorted again.
        return e->innerObj && ((isMachineType(type) && e->innerObj->getObjData() &&
                                e->innerObj->getObjData()->getType() == type) ||
                               (machine && e->innerObj.get() == machine));
    });
    if (held || !machine) {
        sortList(m_own);
        return;
    }
    // The new machine goes after the machines, before the buildings.
    const auto firstBuilding = std::stable_partition(m_own.begin(), m_own.end(), [](const auto& e) { return bool(e->innerObj); });
    auto entry = std::make_unique<tagUPGRADEITEMINFO>();
    entry->innerObj = machine;
    // For a list of machine A, building C, machine B the partition gives A, B, C, and the new
    // entry lands before C.
    m_own.insert(firstBuilding, std::move(entry));
    sortList(m_own);
}

// Several buildings of one type may be listed, so type and time ordering together tell whether
// this one is held: two forges with orderings 1 and 2 get an entry each. A building without a
// record is ignored.
void ZQUpgradeObjectData::fnAddCreateOutObjInfo(CSNGSlotOutObj* building)
{
    const CSNGOutObjectInfo* record = building ? building->getVazObjInfo() : nullptr;
    if (!record)
        return;
    const bool held = std::any_of(m_own.begin(), m_own.end(), [&](const auto& e) {
        const CSNGOutObjectInfo* other = e->outerObj ? e->outerObj->getVazObjInfo() : nullptr;
        return other && other->getObjType() == record->getObjType() &&
               e->outerObj->getTimeOrdering() == building->getTimeOrdering();
    });
    if (held)
        return;
    auto entry = std::make_unique<tagUPGRADEITEMINFO>();
    entry->outerObj = building;
    m_own.push_back(std::move(entry));
    sortList(m_own);
}

void ZQUpgradeObjectData::friend_get_sys_objs_info(long cafeId)
{
    // Cleared before the request, so a failure leaves an empty list and not the previous friend's.
    fnFriendDestroyData();
    CurlApi api;
    RequestParams params;
    params.add(static_cast<int>(cafeId));
    if (!api.easyCmdCurlByPost("system_objs", "get_sys_objs_info", params.text(), false) || api.getResult() != 1)
        return;
    numberBuildings();
    AnswerDocument doc;
    doc.parseFromFirstTag(api.getResponseXml());
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* sysInfo = root ? root->first_node("SysInfo") : nullptr;
    // fillList takes its objects from the shown map, so that map must be the friend's. Unlike the
    // own list, this one stays in fill order.
    if (sysInfo)
        fillList(m_friend, sysInfo);
}

void ZQUpgradeObjectData::fnFriendDestroyData()
{
    forgetPendingIn(m_friend);
    m_friend.clear();
}

void ZQUpgradeObjectData::fnDestroyData()
{
    // Both lists go, so the pending item is dropped without a search; an answer that still comes
    // finds no entry to raise and no materials to take.
    m_pendingItem = nullptr;
    m_pendingStat = kStatDurability;
    m_pendingMat = nullptr;
    m_mats.clear();
    m_data.clear();
    m_own.clear();
    m_friend.clear();
}
