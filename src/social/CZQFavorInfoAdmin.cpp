// The favour manager's table, its checks and its lookups.
#include "social/CZQFavorInfoAdmin.h"

#include <cstdlib>
#include <sstream>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeApi.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQAvataPhoto.h"
#include "guests/NpcInfo.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/OutsideApi.h"
#include "outside/ZQUpgradeObjectData.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "pets/PetsApi.h"
#include "social/SocialApi.h"

namespace {

// Created on the first getShareLocalizaion() call and dropped by destroyShared(). existing()
// returns it without creating it, so its callers must expect null.
CZQFavorInfoAdmin* g_shared = nullptr;

// Each outside building type has three entries: the first, second and third building of it.
constexpr int kBuildingsPerType = 3;
// A friend can work a machine or building once its used durability is above this.
constexpr int kWornDurability = 9;
// Only the first two NPC positions take favours, and only below this friendliness level.
constexpr int kFavourNpcPositions = 2;
constexpr int kNpcFriendlinessLimit = 300;
// A pet in this state takes no favour.
constexpr uint8_t kPetStateNoFavour = 5;

bool onFriendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

// Gives -1 when there is no object or it has no table row.
int rowTypeOf(const CSNGCatInnerObj* inner)
{
    const ObjData* row = inner ? inner->getObjData() : nullptr;
    return row ? row->getType() : -1;
}

// Here the index is a position in the pet manager, not a pet type; the result is null if what is
// found there is not a CZQPet.
CZQPet* petAtIndex(unsigned index)
{
    return dynamic_cast<CZQPet*>(petsApi().CZQPetMgr.getSearchPetAtIndex(static_cast<int>(index)));
}

int subSpeciesOf(const CZQPet* pet)
{
    const PetData* data = pet ? pet->getPetData() : nullptr;
    return data ? data->getSubSpecies() : -1;
}

} // namespace

CZQFavorInfoAdmin* CZQFavorInfoAdmin::getShareLocalizaion()
{
    if (!g_shared) {
        g_shared = new CZQFavorInfoAdmin();
        g_shared->fnFavorInit();
    }
    return g_shared;
}

CZQFavorInfoAdmin* CZQFavorInfoAdmin::existing() { return g_shared; }

void CZQFavorInfoAdmin::destroyShared()
{
    // The global is cleared before the release, so code running during teardown sees null from
    // existing() rather than a dying object.
    CZQFavorInfoAdmin* gone = g_shared;
    g_shared = nullptr;
    if (gone)
        gone->release();
}

CZQFavorInfoAdmin::~CZQFavorInfoAdmin() = default;

// --- table ---------------------------------------------------------------------------------------

void CZQFavorInfoAdmin::fnFavorInit()
{
    // Emptying the lists first keeps a second load from doubling the entries.
    for (auto& l : m_lists)
        l.clear();
    std::unique_ptr<XmlTable> table = XmlTable::read(kTable);
    rapidxml::xml_node<char>* root = table ? table->root("FavorData") : nullptr;
    for (auto* node = root ? root->first_node("List") : nullptr; node; node = node->next_sibling("List")) {
        const char* indexText = first_attributeChar(node, "Index");
        const char* types = first_attributeChar(node, "Type");
        if (!indexText || !types)
            continue;
        char* end = nullptr;
        const long kind = std::strtol(indexText, &end, 10);
        // The kind is used as an array index below, so a node whose Index is not a number or lies
        // outside 0 to kKinds - 1 is skipped whole.
        if (end == indexText || kind < 0 || kind >= kKinds)
            continue;
        std::istringstream in(types);
        std::string item;
        // Type holds a comma-separated list. An item that does not start with a number is skipped
        // without losing the rest of the node.
        while (std::getline(in, item, ',')) {
            const long type = std::strtol(item.c_str(), &end, 10);
            if (end == item.c_str())
                continue;
            // For outside buildings "4,7" becomes six cells, 4, 4, 4, 7, 7, 7, one for each
            // building that can stand; for the other kinds it becomes two.
            const int copies = kind == FAVOR_KIND_OUTSIDE ? kBuildingsPerType : 1;
            for (int i = 0; i < copies; ++i) {
                tagFAVORINFOCELL cell;
                cell.type = static_cast<int32_t>(type);
                m_lists[static_cast<std::size_t>(kind)].push_back(cell);
            }
        }
    }
}

const std::vector<tagFAVORINFOCELL>& CZQFavorInfoAdmin::list(int kind) const
{
    // A static empty vector gives the returned reference something lasting to point at for an
    // unknown kind, and loops over it simply do nothing.
    static const std::vector<tagFAVORINFOCELL> kNone;
    return kind >= 0 && kind < kKinds ? m_lists[static_cast<std::size_t>(kind)] : kNone;
}

// Wipes the favour progress but keeps each cell's type, which comes from the table, so the table
// need not be read again.
void CZQFavorInfoAdmin::fnDataInit()
{
    for (auto& l : m_lists) {
        for (tagFAVORINFOCELL& cell : l) {
            cell.state = 0;
            cell.objectId = 0;
            cell.time = 0;
            cell.amount = 0;
            cell.accountId.clear();
            cell.name.clear();
        }
    }
}

void CZQFavorInfoAdmin::fnFavorEffectReset()
{
    // The old states go first, before the managers are told to fetch favours for the map now
    // shown. The map kind is read once, so all three get the same answer.
    fnDataInit();
    const bool friendMap = onFriendMap();
    cafeApi().CSNGCatInnerObjMgr.fnVisitFriendMapGetFavor(friendMap);
    outsideApi().CSNGCatOutObjMgr.fnVisitFriendMapGetFavor(friendMap);
    petsApi().CZQPetMgr.fnVisitFriendMapGetFavor(friendMap);
}

// --- checks --------------------------------------------------------------------------------------

const tagFAVORINFOCELL* CZQFavorInfoAdmin::entryFor(int kind, unsigned id, CSNGCatInnerObj* inner) const
{
    // What id means depends on the kind: the object id for outside buildings, the type for NPCs
    // and the pet manager's index for pets. Machines ignore it and match by the inner object's row
    // type. The first matching cell wins.
    for (const tagFAVORINFOCELL& cell : list(kind)) {
        switch (kind) {
        case FAVOR_KIND_MACHINE:
            if (inner && cell.type == rowTypeOf(inner))
                return &cell;
            break;
        case FAVOR_KIND_OUTSIDE:
            // Up to three cells share a building type, so the type cannot tell them apart and the
            // object id has to.
            if (cell.objectId == id)
                return &cell;
            break;
        case FAVOR_KIND_NPC:
            if (cell.type == static_cast<int32_t>(id))
                return &cell;
            break;
        case FAVOR_KIND_PET: {
            const CZQPet* pet = petAtIndex(id);
            if (pet && cell.type == subSpeciesOf(pet))
                return &cell;
            break;
        }
        default: return nullptr;
        }
    }
    return nullptr;
}

// Judges the target itself, without looking at the recorded favours. An unknown kind or a target
// that cannot be found takes none.
bool CZQFavorInfoAdmin::targetCanTake(int kind, unsigned id, CSNGCatInnerObj* inner, CSNGCatOutObj* outer,
                                      int npc) const
{
    switch (kind) {
    case FAVOR_KIND_MACHINE:
        return inner && outsideApi().ZQUpgradeObjectData.fnDurabilityValue(inner, 0) > kWornDurability;
    case FAVOR_KIND_OUTSIDE: {
        auto* building = dynamic_cast<CSNGSlotOutObj*>(outer);
        if (!building)
            return false;
        ZQUpgradeObjectData* upgrades = ZQUpgradeObjectData::getShareUpgradeObjectData();
        const int max = upgrades->fnDurabilityValueMax_Out(building);
        // This comes down to a durability above 9. With a maximum of 50, a value of 10 gives 40 <
        // 41 and passes, while 9 gives 41 < 41 and fails.
        return max - upgrades->fnDurabilityValue_Out(building, 0) < max - kWornDurability;
    }
    case FAVOR_KIND_NPC: {
        // npc is a position in the guest window's list, separate from id; only positions 0 and 1
        // pass, and the list may be shorter than that.
        if (npc < 0 || npc >= kFavourNpcPositions)
            return false;
        const CSNGAvataWnd* avata = CSNGAvataWnd::shared();
        if (!avata || static_cast<std::size_t>(npc) >= avata->getNpcList().size())
            return false;
        const NpcInfo* record = avata->getNpcList()[static_cast<std::size_t>(npc)].get();
        CZQObjectTables* tables = CZQObjectTables::getObjTables();
        if (!record || !tables)
            return false;
        // The stored friendliness experience is converted to a level first; level 299 still takes
        // a favour and 300 does not.
        return tables->getUserInfo_ChangeFriendlyLevel(static_cast<int>(record->friendlyExp)) < kNpcFriendlinessLimit;
    }
    case FAVOR_KIND_PET: {
        const CZQPet* pet = petAtIndex(id);
        return pet && pet->getPetInfo() && pet->getPetInfo()->getPetState() != kPetStateNoFavour;
    }
    default: return false;
    }
}

// Returns 0 for nothing to show, 1 for an open favour, and otherwise the recorded state above 1,
// which identifies who did it. For instance, state 1 reads as 0 at home and 1 on a friend's map,
// while state 57 reads as 57 on both.
unsigned CZQFavorInfoAdmin::fnFavorCheck(int kind, unsigned id, CSNGCatInnerObj* inner, CSNGCatOutObj* outer,
                                         int npc)
{
    if (kind < 0 || kind >= kKinds)
        return 0;
    const tagFAVORINFOCELL* entry = entryFor(kind, id, inner);
    // At home only favours already done count; open ones are for visitors.
    if (!onFriendMap())
        return entry && entry->state > 1 ? entry->state : 0;
    // A recorded state wins over the target's condition, so a favour already done is still
    // reported when the target could no longer take one.
    if (entry && entry->state != 0)
        return entry->state;
    return targetCanTake(kind, id, inner, outer, npc) ? 1 : 0;
}

// Asks only whether the table lists the type, whatever the state of its cells.
bool CZQFavorInfoAdmin::fnCheckGetFavor(int kind, int type) const
{
    for (const tagFAVORINFOCELL& cell : list(kind))
        if (cell.type == type)
            return true;
    return false;
}

// --- lookups -------------------------------------------------------------------------------------

const tagFAVORINFOCELL* CZQFavorInfoAdmin::entryOfValue(int kind, unsigned value) const
{
    // The pet's sub-species is the same for every cell, so it is looked up once before the loop. A
    // missing pet gives -1, which the check below refuses to match.
    const int subSpecies = kind == FAVOR_KIND_PET ? subSpeciesOf(petAtIndex(value)) : -1;
    for (const tagFAVORINFOCELL& cell : list(kind)) {
        switch (kind) {
        case FAVOR_KIND_NPC:
            if (cell.type == static_cast<int32_t>(value))
                return &cell;
            break;
        case FAVOR_KIND_PET:
            if (subSpecies >= 0 && cell.type == subSpecies)
                return &cell;
            break;
        // Machines and outside buildings are both found by object id here, whereas entryFor()
        // finds machines by type.
        default:
            if (cell.objectId == value)
                return &cell;
            break;
        }
    }
    return nullptr;
}

// An empty result can mean either that no cell matches or that the matching cell has no account
// id.
std::string CZQFavorInfoAdmin::fnGetFavorAccountID(int kind, unsigned value) const
{
    const tagFAVORINFOCELL* cell = entryOfValue(kind, value);
    return cell ? cell->accountId : std::string();
}

std::string CZQFavorInfoAdmin::fnGetFavorName(int kind, unsigned value) const
{
    const tagFAVORINFOCELL* cell = entryOfValue(kind, value);
    return cell ? cell->name : std::string();
}

void CZQFavorInfoAdmin::fnSetAvataPhoto(int kind, int cafeId, CZQAvataPhoto* portrait) const
{
    if (!portrait)
        return;
    for (const tagFAVORINFOCELL& cell : list(kind)) {
        // A state above 1 is the helper's cafe id. Both sides are compared as 64-bit values, so a
        // negative cafeId is not turned into a large unsigned number.
        if (static_cast<int64_t>(cell.state) != cafeId)
            continue;
        for (int p = 0; p < tagFAVORINFOCELL::kParts; ++p)
            portrait->ChangeLooks(static_cast<uint16_t>(cell.partIds[static_cast<std::size_t>(p)]),
                                  static_cast<uint16_t>(cell.looks[static_cast<std::size_t>(p)]), false);
        // Sorting waits until all parts have been changed, and only the first matching cell is
        // applied.
        portrait->fnZSort();
        return;
    }
}

// Counts open favours only: states 0, 1, 1 and 57 give 2, since 0 is none and 57 is already done.
int CZQFavorInfoAdmin::fnFavorReqCount() const
{
    int open = 0;
    for (const auto& l : m_lists)
        for (const tagFAVORINFOCELL& cell : l)
            open += cell.state == 1 ? 1 : 0;
    return open;
}

void CZQFavorInfoAdmin::fnFavedInfo() const
{
    // On a friend's map the cells describe that friend's favours, so nothing is reported there.
    if (onFriendMap())
        return;
    // Each finished cell is passed on separately, so a helper who did two favours is handed over
    // twice.
    for (const auto& l : m_lists)
        for (const tagFAVORINFOCELL& cell : l)
            if (cell.state > 1)
                socialApi().CSNGNewFriendWnd.fnAddFavedID(cell.state);
}
