// The item shop's lists: built from the object table for the selected category, ordered, pointed
// at, and the one-of-a-kind objects of the shown cafe.
#include "shop/CSNGShopWnd.h"

#include <algorithm>
#include <string>

#include "app/AppApi.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "pets/CZQPetMgr.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// The scenario quest line, and the line whose quest type 5 points at objects.
constexpr int kScenarioLine = 0;
constexpr int kGuideLine = 5;
// Tables and chairs: limited by their count, not by one standing.
constexpr int kTypeTable = 10, kTypeChair = 11;
// Pet toys: during a scenario quest only those of inventory kind 5 are listed; otherwise those
// of kind 5 only while held.
constexpr int kPetToyTypes[] = {2, 73};
constexpr int kTutorialToyKind = 5;
// Landmark tile (76, 1) is never sold.
constexpr int kHiddenType = 76;
constexpr int kHiddenSubtype = 1;
// Entries with a frame are listed as they come unless their category entry type is one of these.
constexpr int kBundledEntryTypes[] = {17, 18, 19, 21};
// Bundled entries keep their entry name when the icon has one frame or the entry is of these.
constexpr int kNamedEntryTypes[] = {2, 3, 17, 18, 19, 22};
// Objects of these types are priced in gold and shown with currency frame 23.
constexpr int kFrame23Types[] = {18, 19};
// Demand types of a scenario quest: a truck, an object, a pet.
constexpr int kDemandTruck = 3;
constexpr int kDemandObject = 4;
// The scenario demand that names a pet by its sub-species.
constexpr int kDemandPet = 13;
// Guide quest indices that point at their demand's object.
constexpr int kGuideQuests[] = {4, 5};
// One-of-a-kind object types.
constexpr int kTypeCounter = 4, kTypeFridge = 5, kTypeMixer = 6, kTypeSnackBooth = 7, kTypeOven = 8, kTypeDoor = 14;

// The array is taken by reference, so N follows from the constant itself and a set can grow
// without a change here.
template <std::size_t N>
bool oneOf(int v, const int (&set)[N])
{
    return std::find(std::begin(set), std::end(set), v) != std::end(set);
}

bool isPetToy(int type) { return oneOf(type, kPetToyTypes); }

// Both conditions are needed: an index above 0 and a quest type of 0. An index of 0 counts as no
// running quest.
bool scenarioRuns()
{
    auto& quests = questsApi().CSNGNew_QuestMgr;
    return quests.getCurrentQuestIndex(kScenarioLine) > 0 && quests.getCurrentQuestType(kScenarioLine) == 0;
}

// Null without a user. SetObjectInfo and SetPet then list their entries as not held.
CSNGInvenMgr* inventory()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getInvenMgr() : nullptr;
}

// The icon of a category sprite: "x.spr" becomes "x_icon.spr"; a name with "_icon" is kept.
std::string iconFile(const std::string& sprite)
{
    if (sprite.find("_icon") != std::string::npos)
        return sprite;
    // Without ".spr", find() gives npos and substr() keeps the whole name, so "x" also becomes
    // "x_icon.spr".
    return sprite.substr(0, sprite.find(".spr")) + "_icon.spr";
}

// With no map shown nothing counts as standing, so CheckOnly_One_Object does not lock furniture.
int mapCount(int type, int subtype, int frame)
{
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    return map ? map->getObjectCount(type, subtype, frame) : 0;
}

} // namespace

// A list number out of range gives one shared empty list, so the caller needs no null test. The
// reference is to the live list, which changes when the list is rebuilt.
const CSNGShopWnd::List& CSNGShopWnd::getList(int list) const
{
    static const List none;
    return inList(list) ? m_lists[static_cast<std::size_t>(list)] : none;
}

// Maps a row's category to the list whose badge covers it, with -1 for none. Category 4 is split
// further by object type, so type 13 gives list 7. SetObjectInfo tests for -1 before it asks
// isBadgeShown.
int CSNGShopWnd::newBadgeList(const ObjData& row)
{
    switch (row.getCategory()) {
    case 1: return row.getSubCategory() == 1 ? kListFurniture : -1;
    case 3: return row.getSubCategory() == 1 ? kListTrucks : -1;
    case 4:
        // By object type: the sub-tabs 29, 30, 28, 26, 27 and 31 of lists 3, 7, 4, 5, 6 and 8.
        switch (row.getType()) {
        case 12: return 3;
        case 13: return 7;
        case 14: return 4;
        case 15: return 5;
        case 16: return 6;
        case 17: return 8;
        default: return -1;
        }
    case 10: return 11;
    case 12: return 13;
    default: return -1;
    }
}

// Three sources are tried in turn: the row set for indication, the scenario demand and the guide
// quest. One match is enough, and a scenario demand that does not match still lets the guide quest
// decide.
bool CSNGShopWnd::pointedByQuest(const ObjData& row) const
{
    // Compared by address, so the pointer must lead into the same object table the rows come from;
    // an equal copy would not match.
    if (m_indicateObjData == &row)
        return true;
    auto& quests = questsApi().CSNGNew_QuestMgr;
    const auto demand = quests.getCurrentQuestDemandItem(kScenarioLine);
    if (scenarioRuns()) {
        const int kind = quests.getCurrentQuestDemandType(kScenarioLine);
        // A truck demand does not consult the demand item; it points at row (39, 1, 0).
        if (kind == kDemandTruck && row.getType() == 39 && row.getSubtype() == 1 && row.getSpriteframe() == 0)
            return true;
        // The demand narrows only as far as it is filled in. A frame of 0 or more needs subtype
        // and frame to match, else a subtype above 0 must match, else the type is enough. Type 10,
        // subtype 2, frame -1 thus points at each frame of (10, 2).
        if (kind == kDemandObject && demand && demand->type == row.getType()) {
            if (demand->frame >= 0)
                return demand->subtype == row.getSubtype() && demand->frame == row.getSpriteframe();
            if (demand->subtype > 0)
                return demand->subtype == row.getSubtype();
            return true;
        }
    }
    // Guide demands are compared exactly in all three values; there is no looser match as for the
    // scenario.
    if (quests.getCurrentQuestType(kGuideLine) == 5 && oneOf(quests.getCurrentQuestIndex(kGuideLine), kGuideQuests)) {
        const auto guide = quests.getCurrentQuestDemandItem(kGuideLine);
        return guide && guide->type == row.getType() && guide->subtype == row.getSubtype() &&
               guide->frame == row.getSpriteframe();
    }
    return false;
}

// Rebuilds the selected list from nothing: table rows are filtered, turned into entries, sorted
// and handed to the scroll window. The list lets go of its former entries, so a raw pointer taken
// from it earlier may no longer be valid.
void CSNGShopWnd::SetObjectInfo()
{
    List& list = selected();
    list.clear();
    m_itemCounter = 0;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const CZQObjectInfo* categories = CZQObjectInfo::_sm_SharedGameObjInfo;
    // A missing table or category gives zero rows. The list then ends up empty, and the scroll
    // window is still updated to show that.
    CZQObjectData::Group* rows = table ? table->getGropIndexShopCategory(m_categoryGroup, m_categorySubGroup) : nullptr;
    const CSNGInvenMgr* inven = inventory();
    const bool scenario = scenarioRuns();
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    for (int k = 0; k < count; ++k) {
        ObjData* row = rows->get(k);
        if (!row)
            continue;
        if (row->getCategory() != m_categoryGroup || row->getSubCategory() != m_categorySubGroup) {
            // A table fault, not the player's business: logged and left out.
            engine::logf("CSNGShopWnd: %s (%d, %d, %d) filed under category %d/%d, not %d/%d", row->getName().c_str(),
                         row->getType(), row->getSubtype(), row->getSpriteframe(), row->getCategory(),
                         row->getSubCategory(), m_categoryGroup, m_categorySubGroup);
            continue;
        }
        const bool visible = row->getSVisible() != 0;
        // A hidden row with no inventory kind has no way to appear and leaves at once. A hidden
        // row with one stays until the held count is known.
        if ((!visible && row->getInven() == 0) || (row->getType() == kHiddenType && row->getSubtype() == kHiddenSubtype))
            continue;
        // The category entry supplies the icon's file name and the bundle name, so a row without
        // one is left out.
        const ObjCategory* entry = categories ? categories->getObjInfo(row->getType(), row->getSubtype()) : nullptr;
        if (!entry)
            continue;
        int invenId = 0, held = 0;
        if (row->getInven() != 0 && inven) {
            // The first matching record with a count other than 0 wins; further ones are not added
            // up. Rows of inventory kind 0 skip the search and keep a held count of 0.
            for (const InvenObject& o : inven->getObjectInven()) {
                const CSNGObjectInfo* info = o.info.get();
                if (info && info->getObjType() == row->getType() && info->getObjSubType() == row->getSubtype() &&
                    info->getObjSpriteFrame() == row->getSpriteframe() && info->getCount() != 0) {
                    invenId = static_cast<int>(info->getObjsId());
                    held = static_cast<int>(info->getCount());
                    break;
                }
            }
        }
        // A hidden row is listed only while the player holds the object.
        if (row->getInven() != 0 && held == 0 && !visible)
            continue;
        if (isPetToy(row->getType())) {
            // During a scenario quest a visible toy of kind 5 is listed even at a held count of 0,
            // while one of kind 0 is left out. Without such a quest the first needs a held count
            // and the second passes.
            if (scenario ? row->getInven() != kTutorialToyKind : row->getInven() == kTutorialToyKind && held == 0)
                continue;
        }
        const std::string icon = iconFile(entry->getFileName());
        // Negative gold is raised to 0 before the cast, as -1 would turn into 4294967295.
        uint32_t price = static_cast<uint32_t>(std::max(0, row->getGold()));
        uint8_t kind = ShopItemInfo::kGold;
        // Cash wins over gold: a row with 500 gold and 3 cash is listed at 3 cash. Only rows
        // without a cash price are tested for frame 23.
        if (row->getCash() != 0) {
            price = row->getCash();
            kind = ShopItemInfo::kCash;
        } else if (oneOf(row->getType(), kFrame23Types)) {
            kind = ShopItemInfo::kGoldFrame23;
        }
        engine::RefPtr<ShopItemInfo> item(new ShopItemInfo());
        // Drops the count from new, so an entry whose Init fails is freed when the loop moves on.
        item->release();
        if (!item->Init(icon, row->getName(), row->getQScore(), price, kind, row->getSpriteframe(), row->getSortIndex())) {
            // A data fault naming a file, not the player's business: logged and left out.
            engine::logf("CSNGShopWnd: %s (%d, %d, %d) has no icon %s", row->getName().c_str(), row->getType(),
                         row->getSubtype(), row->getSpriteframe(), icon.c_str());
            continue;
        }
        item->setItemType(row->getType());
        item->setItemSubType(row->getSubtype());
        item->setItemLevel(row->getReqLevel());
        item->setExp(row->getRewardExp());
        item->setRewardGold(row->getRewardGold());
        item->setRewardCash(row->getRewardCash());
        item->setTime(row->getChargeTime());
        const int badge = newBadgeList(*row);
        // The mark must be set before the insertion below, which uses it to choose between front
        // and end.
        if (row->getNewObj() != 0 && badge >= 0 && isBadgeShown(badge))
            item->setIconVisible(row->getNewObj());
        // Rows with a frame other than 0 go to the end without a bundle name and without counting
        // in m_itemCounter. Frame 0 and the bundled entry types take the other branch.
        if (row->getSpriteframe() != 0 && !oneOf(entry->getType(), kBundledEntryTypes)) {
            list.push_back(item);
        } else {
            ++m_itemCounter;
            const CZQBaseSprite* sprite = item->getItemsprite();
            if ((sprite && sprite->getAniFrames().size() == 1) || oneOf(entry->getType(), kNamedEntryTypes))
                item->setBundleName(entry->getName());
            // Inserting at the front turns the order of marked entries round: A and then B, both
            // marked, give B, A.
            if (item->getIconVisible() != ShopItemInfo::kMarkNone)
                list.insert(list.begin(), item);
            else
                list.push_back(item);
        }
        // The list shares this object, so values set after the insertion still reach the listed
        // entry. SortShopInfo needs the held count and the visibility, so they must be set before
        // it runs.
        item->setInvenId(invenId);
        item->setInvenNum(held);
        item->setShopInven(row->getInven());
        item->setSVisible(row->getSVisible());
        if (pointedByQuest(*row))
            item->setIndicate(1);
    }
    // Sorting comes first because SetScrollItemWnd keeps the pointed entry's index, which a later
    // reorder would make wrong.
    SortShopInfo();
    SetScrollItemWnd();
}

// Does for pets what SetObjectInfo does for objects, with the pet dictionary as its source and the
// same sorting and scrolling at the end.
void CSNGShopWnd::SetPet()
{
    List& list = selected();
    list.clear();
    m_itemCounter = 0;
    const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    const CSNGInvenMgr* inven = inventory();
    auto& quests = questsApi().CSNGNew_QuestMgr;
    const bool petDemand = scenarioRuns() && quests.getCurrentQuestDemandType(kScenarioLine) == kDemandPet;
    // Stays empty unless the scenario asks for a pet, so the loop only has to test the demand
    // itself.
    const auto demand = petDemand ? quests.getCurrentQuestDemandItem(kScenarioLine) : std::nullopt;
    if (pets && pets->getDictionary()) {
        for (const auto& entry : *pets->getDictionary()) {
            const auto* pet = dynamic_cast<const PetData*>(entry.second);
            // Tested before the inventory is looked at, so a rare or hidden pet is left out even
            // when the player holds one, unlike a hidden object.
            if (!pet || pet->getRare() != 0 || pet->getSVisible() != 1)
                continue;
            int invenId = 0, held = 0;
            if (inven)
                for (const InvenPet* p : inven->getPetInven())
                    if (p && p->getPetKind() == pet->getKind() && p->getPetCount() != 0) {
                        invenId = static_cast<int>(p->getPetInveId());
                        held = static_cast<int>(p->getPetCount());
                        break;
                    }
            // Cash wins over gold here too, and either price is raised to at least 0 before its
            // unsigned cast.
            const bool cash = pet->getCash() != 0;
            engine::RefPtr<ShopItemInfo> item(new ShopItemInfo());
            item->release();
            if (!item->Init(pet->getPetImage_FileName(), pet->getName(), static_cast<uint16_t>(pet->getQscore()),
                            static_cast<uint32_t>(std::max(0, cash ? pet->getCash() : pet->getGold())),
                            cash ? ShopItemInfo::kCash : ShopItemInfo::kGold, static_cast<uint16_t>(pet->getFrameNumber()),
                            static_cast<uint16_t>(m_itemCounter + 1)))
                continue;
            item->setBundleName(pet->getName());
            item->setExp(pet->getRewardExp());
            item->setTime(pet->getChargeTime());
            // The pet kind takes the place of the object type; BuyPet looks the pet up by it.
            item->setItemType(pet->getKind());
            item->setItemLevel(pet->getReqLevel());
            item->setSort(pet->getSortIndex());
            item->setInvenId(invenId);
            item->setInvenNum(held);
            item->setSVisible(pet->getSVisible());
            if (isBadgeShown(kListPets) && pet->getNewPet() != 0)
                item->setIconVisible(pet->getNewPet());
            // The demand's type is a sub-species here, not a pet kind, so each listed pet of that
            // sub-species is marked.
            if (demand && demand->type == pet->getSubSpecies())
                item->setIndicate(1);
            ++m_itemCounter;
            if (item->getIconVisible() != ShopItemInfo::kMarkNone)
                list.insert(list.begin(), item);
            else
                list.push_back(item);
        }
    }
    SortShopInfo();
    SetScrollItemWnd();
}

// Orders the selected list in passes, each working on the result of the one before, so the later
// passes win: new and held entries, then the sort key, then held entries to the front, and last,
// for furniture, types not yet standing.
void CSNGShopWnd::SortShopInfo()
{
    List& list = selected();
    if (list.empty())
        return;
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    auto rowOf = [table](const ShopItemInfo& e) {
        return table ? table->FindObjData(e.getItemType(), e.getItemSubType(), e.getFrame()) : nullptr;
    };
    if (m_emItemType != kListPets) {
        auto isNew = [&](const engine::RefPtr<ShopItemInfo>& e) {
            const ObjData* r = rowOf(*e);
            return r && r->getNewObj() == 1;
        };
        auto isHeld = [](const engine::RefPtr<ShopItemInfo>& e) { return e->getInvenNum() >= 1; };
        // Stable partitions keep the order inside each group: new rows, then held ones, then the
        // rest. Only a new value of exactly 1 counts.
        auto rest = std::stable_partition(list.begin(), list.end(), isNew);
        std::stable_partition(rest, list.end(), isHeld);
    }
    // Unmarked entries by sort key; marked ones keep their places.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[i]->unmarked() && list[j]->unmarked() && list[j]->getSort() < list[i]->getSort())
                std::swap(list[i], list[j]);
    // Held entries to the front in turn (the last ends first); hidden ones not held leave.
    const List before = list;
    // Walks the copy, as erasing and inserting would invalidate iterators into the list itself.
    // With A and C held in A, B, C, first A and then C moves to the front, giving C, A, B.
    for (const auto& e : before) {
        if (e->getInvenNum() >= 1) {
            // The search has to succeed, since erase() on end() is undefined. It does because each
            // entry is an object of its own and is moved or removed only in its own turn.
            list.erase(std::find(list.begin(), list.end(), e));
            list.insert(list.begin(), e);
        } else if (e->getSVisible() == 0) {
            list.erase(std::find(list.begin(), list.end(), e));
        }
    }
    if (m_emItemType == kListFurniture) {
        const UserData* player = [] {
            CSNGUser* user = appApi().CZQGameLayer.getUser();
            return user ? user->getUserData() : nullptr;
        }();
        // Without a player the level is 0, so only rows that require no level can move.
        const int level = player ? player->getLevel() : 0;
        const List now = list;
        for (const auto& e : now) {
            const ObjData* r = rowOf(*e);
            // A type with none standing whose row is within the player's level goes ahead of even
            // the held entries. Moving one at a time reverses them: A and B both qualifying end as
            // B, A.
            if (mapCount(e->getItemType(), 0, -1) == 0 && r && level >= r->getReqLevel()) {
                list.erase(std::find(list.begin(), list.end(), e));
                list.insert(list.begin(), e);
            }
        }
    }
}

// Counts entries of UI type 0 only, so the total given to the scroll window can be smaller than
// the list's size.
int CSNGShopWnd::getItemCount() const
{
    int n = 0;
    for (const auto& e : selected())
        if (e && e->getUIType() == 0)
            ++n;
    return n;
}

// The pointer is borrowed from the list and does not keep the entry alive. Null when the row is
// outside the list.
ShopItemInfo* CSNGShopWnd::getCurrentShopInfo(int row) const
{
    const List& list = selected();
    if (row < 0 || static_cast<std::size_t>(row) >= list.size())
        return nullptr;
    if (list[static_cast<std::size_t>(row)])
        return list[static_cast<std::size_t>(row)].get();
    // Reached only when the slot itself is empty. An entry of UI type 0 whose sort key equals the
    // row number then stands in, so row 4 finds sort key 4.
    for (const auto& e : list)
        if (e && e->getUIType() == 0 && e->getSort() == row)
            return e.get();
    return nullptr;
}

void CSNGShopWnd::SetScrollItemWnd()
{
    List& list = selected();
    // 0 means both no pointed entry and the first row, as both need no further scrolling. With
    // several pointed entries the last one wins.
    int pointed = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Read before the mark is cleared below, so the window still scrolls to the entry when the
        // pointer is not to be shown.
        if (list[i]->getIndicate() != 0)
            pointed = static_cast<int>(i);
        // The pointer shows on rows only while the indicate view is on.
        if (!m_isIndicateView)
            list[i]->setIndicate(0);
    }
    // The total is set before the window is moved. The first update goes to the top, and the
    // second runs only for a pointed entry further down.
    if (auto* scroll = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kScrollList))) {
        scroll->settotalItemCount(getItemCount());
        scroll->updateScrollWnd(true, 0);
        if (pointed != 0)
            scroll->updateScrollWnd(true, pointed);
    }
    // Kept even when there is no scroll window of the expected class.
    m_scrollTarget = pointed;
}

// Marks the first entry that matches all three values and stops. The list must be built
// beforehand, and SetScrollItemWnd clears the mark on the selected list while the indicate view is
// off.
void CSNGShopWnd::setShopItemInfo_Indicate(int list, int type, int subtype, int frame)
{
    if (!inList(list))
        return;
    for (const auto& e : m_lists[static_cast<std::size_t>(list)])
        if (e->getItemType() == type && e->getItemSubType() == subtype && e->getFrame() == frame) {
            e->setIndicate(1);
            return;
        }
}

// Takes a snapshot that does not follow later changes, so it has to be repeated once the map or
// its objects change. SetBuyItem and BuyChangeObject depend on the counter and door found here.
// Without a shown map all six are emptied.
void CSNGShopWnd::SetOnly_One_Oject()
{
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    auto find = [map](int type) { return map ? map->getObject(type, 0, -1) : std::nullopt; };
    m_counter = find(kTypeCounter);
    m_fridge = find(kTypeFridge);
    m_mixer = find(kTypeMixer);
    m_snackBooth = find(kTypeSnackBooth);
    m_oven = find(kTypeOven);
    m_door = find(kTypeDoor);
}

// True means the piece counts as already there and its purchase is locked. How close the match
// must be depends on the selected list, and lists without a case never lock.
bool CSNGShopWnd::CheckOnly_One_Object(int type, int subtype, int frame) const
{
    switch (m_emItemType) {
    // The type argument is a pet kind. One pet of the same sub-species is enough, even if it is of
    // another kind.
    case kListPets: {
        const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
        const PetData* pet = pets ? pets->getPetData(type) : nullptr;
        const CZQPetMgr* cafe = CZQPetMgr::shown();
        return pet && cafe && cafe->getFindPet_AtSubSpecies(pet->getSubSpecies());
    }
    // Tables and chairs have their count limits; one standing must not lock their purchase.
    case kListFurniture: return type != kTypeTable && type != kTypeChair && mapCount(type, subtype, frame) >= 1;
    // Only the very door that stands is reported, from the snapshot in m_door. A door with another
    // subtype or frame stays open to purchase and replaces the present one through
    // BuyChangeObject.
    case kListDoors:
        return m_door && m_door->type == type && m_door->subtype == subtype && m_door->frame == frame;
    default: return false;
    }
}
