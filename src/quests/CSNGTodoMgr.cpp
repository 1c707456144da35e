/*
 * Works out which tasks the player could do now and keeps the to-do list window in step. Each
 * check reads live state, such as the shown map, the player's record, the storage or the data
 * tables, and then adds or removes the one entry of its kind. Check_Todo_List runs one check or
 * all of them and can toggle the window; MoveTodo_Guide later turns a tapped entry into the
 * matching shop, window or map move. The entries live in the window, so without it the checks
 * leave no trace.
 */
#include "quests/CSNGTodoMgr.h"

#include <algorithm>
#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeLayers.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/CZQPetData.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "events/EventsApi.h"
#include "hud/CSNGStroageWnd.h"
#include "net/ServerTime.h"
#include "outside/OutsideApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "quests/CSNGIndicatorMgr.h"
#include "quests/CSNGTodoListWnd.h"
#include "shop/ShopApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

CSNGTodoMgr* s_instance = nullptr;

// The numbers are shared: the order of the checks in Check_Todo_List, the texts in entryText and
// the cases of MoveTodo_Guide rely on them. A kind put in the middle would shift all the later
// ones.
enum Kind {
    kBuyInside = 1,
    kBuyOutside,
    kLandmark,
    kSalon,
    kMagicCafe,
    kUpgradeSystem,
    kCafeExtend,
    kFridgeExtend,
    kSnackExtend,
    kSellStand,
    kEvent,
    kFacilityOpen,
    kGardenOpen,
    kFacilityFinish,
    kGardenFinish,
};
enum Types { kTables = 10, kChairs = 11, kPerLevelObject = 39, kSystem = 42, kGarden = 56, kFridge = 5, kSnackBooth = 7 };
// The facilities whose unlocking and finishing the list follows, in order.
constexpr int kFacilities[] = {2, 5, 7, 13};
// The pet kinds whose salon grade the list follows, in order.
constexpr int kSalonPets[] = {289, 13, 61, 85, 205, 121};
// The sell stand's child that shows while a stand can be opened.
constexpr int kStandMarkTag = 16;
// A facility's record: 0 locked, 1 built, otherwise the server second its building began.
constexpr uint32_t kLocked = 0, kBuilt = 1;

CSNGTodoListWnd* list() { return CSNGTodoListWnd::shared(); }

// Adding again replaces the entry of that kind, so a check can be run any number of times without
// doubling a row.
void add(int kind, int type, int subtype, int frame, const std::string& sprite)
{
    if (CSNGTodoListWnd* w = list())
        w->insert_TodoData(kind, type, subtype, frame, sprite);
}
void remove(int kind)
{
    if (CSNGTodoListWnd* w = list())
        w->Delete_TodoData(kind);
}

int level() { return playersvc::playerLevel(); }

// Without a shown map the object counts as absent, and the checks built on this then remove their
// entry.
std::optional<MapObjectView> mapObject(int type, int subtype, int frame)
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    return map ? map->getObject(type, subtype, frame) : std::nullopt;
}

// An object without a player record reads as locked, the same as one whose building has not begun.
uint32_t buildTime(const MapObjectView& o) { return o.info ? o.info->getBuildTime() : kLocked; }
int reqLevel(const MapObjectView& o) { return o.data ? o.data->getReqLevel() : 0; }

// A facility unlocked but not yet built, whose level the player has.
bool canOpen(const MapObjectView& o) { return reqLevel(o) <= level() && buildTime(o) == kLocked; }
// A facility whose building time has passed.
bool canFinish(const MapObjectView& o)
{
    const uint32_t started = buildTime(o);
    // Start values 0 and 1 are states, not times, and must not reach the elapsed time below. The
    // data test stands here because reqLevel turns missing data into level 0 and would let it
    // pass.
    if (started <= kBuilt || reqLevel(o) > level() || !o.data)
        return false;
    // With a building time of 600, an elapsed time of 599 is too early and 600 is enough.
    return server_time::elapsed(server_time::serverNow(), started) >= o.data->getBuildTime();
}

// Shop rows of a category as candidates, sorted by required level (a stable sort).
std::vector<const ObjData*> candidates(int category, bool inside)
{
    // A missing table or category gives an empty list, which makes the buy checks remove their
    // entry.
    std::vector<const ObjData*> out;
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    CZQObjectData::Group* rows = table ? table->getGropIndexShopCategory(category, 1) : nullptr;
    if (!rows)
        return out;
    for (const auto& [key, row] : *rows) {
        (void)key;
        const int type = row->getType();
        if (type == kSystem || row->getSVisible() == 0)
            continue;
        // Inside, goods below level 2 are left out, except the three types for which allowedCount
        // can give more than one copy.
        if (inside && row->getReqLevel() < 2 && type != kTables && type != kChairs && type != kPerLevelObject)
            continue;
        if (!inside && row->getReqLevel() <= 1)
            continue;
        // A mismatch is only reported; the row stays a candidate if the player's level allows it.
        if (row->getCategory() != category || row->getSubCategory() != 1) {
            const std::string body = row->getName() + " Object data Catergory error";
            CZQWndControler::messageBoxText("error", body);
        }
        if (row->getReqLevel() <= level())
            out.push_back(row);
    }
    // The buy checks stop at the first row that fits, so this order makes the lowest required
    // level win; rows of equal level keep the table's order.
    std::stable_sort(out.begin(), out.end(), [](const ObjData* a, const ObjData* b) { return a->getReqLevel() < b->getReqLevel(); });
    return out;
}

// All materials of a storage building's next level are in storage.
bool materialsReady(int upgrades, int subtype)
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    if (!tables || !table || !storage)
        return false;
    // Each of the three material slots is looked up by its position as the frame. A slot that
    // needs nothing is skipped: needs of 2, 0 and 4 test just the first and the last. If no slot
    // needs anything, the result is true.
    for (int i = 0; i < 3; ++i) {
        const int needed = tables->getIngredientNo(upgrades + 1, i);
        if (needed <= 0)
            continue;
        const ObjData* material = table->FindObjData(9, subtype, i);
        if (!material || storage->getStorage_Obj_Count(material) < needed)
            return false;
    }
    return true;
}

} // namespace

// The object is created on first use and lives until destroyInstance. A call after that creates a
// new one, so a pointer kept from before must not be used.
CSNGTodoMgr* CSNGTodoMgr::getInstance()
{
    if (!s_instance)
        s_instance = new CSNGTodoMgr();
    return s_instance;
}

void CSNGTodoMgr::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// "chair.spr" becomes "chair_icon.spr", and a name that already contains "_icon" is returned as it
// is. A name without ".spr" is kept whole and gets the ending. An empty name stays empty, so no
// bare "_icon.spr" is ever formed.
std::string CSNGTodoMgr::objectIcon(int type, int subtype)
{
    CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    std::string name = info ? info->getFilename(type, subtype) : std::string();
    if (name.empty() || name.find("_icon") != std::string::npos)
        return name;
    return name.substr(0, name.find(".spr")) + "_icon.spr";
}

int CSNGTodoMgr::allowedCount(int type, int reqLevel, int addReqLevel)
{
    // Tables and chairs are limited by the size of the map. A height of 8 gives step 4 and so asks
    // for row 3 of the limits; a height of 0 is raised to step 1 and asks for row 0. Without the
    // tables the limit is 0 and nothing of these types is offered.
    if (type == kTables || type == kChairs) {
        const engine::Size map = worldApi().VAZPanZoomLayer.getCurMapSize();
        // The first step is 1: a map before any growth asks for step 0's limits, never below.
        const int step = std::max(static_cast<int>(map.height * 0.5f), 1);
        CZQObjectTables* tables = CZQObjectTables::getObjTables();
        return tables ? tables->getCafeExpend_MaxCount(step - 1, type == kTables ? 0 : 1) : 0;
    }
    // At level 12, a row required from level 3 with a step of 4 allows 9 / 4 + 1 = 3 copies, as
    // the division drops the rest. The candidates already have the required level, so the
    // difference is not negative.
    if (type == kPerLevelObject)
        // A row without a level step allows one more per level.
        return (level() - reqLevel) / std::max(addReqLevel, 1) + 1;
    return 1;
}

// A number from 1 to kChecks refreshes that single entry and ignores show. Zero runs every check,
// and any other number does nothing.
void CSNGTodoMgr::Check_Todo_List(bool show, int which)
{
    using Check = void (CSNGTodoMgr::*)();
    // The position in this table plus 1 is the kind that the check handles, so the check for kind
    // 6 keeps its place although its body is empty.
    static constexpr Check kOrder[kChecks] = {
        &CSNGTodoMgr::CheckTodo_BuyInCafeShop,       &CSNGTodoMgr::CheckTodo_BuyOutCafeShop,
        &CSNGTodoMgr::CheckTodo_UpgradeLandMark,     &CSNGTodoMgr::CheckTodo_PetSalon,
        &CSNGTodoMgr::CheckTodo_MagicCafe,           &CSNGTodoMgr::CheckTodo_UpgradeSystemObj,
        &CSNGTodoMgr::CheckTodo_CafeExtend,          &CSNGTodoMgr::CheckTodo_FridgeExtend,
        &CSNGTodoMgr::CheckTodo_StorageExtend,       &CSNGTodoMgr::CheckTodo_BuySellStand,
        &CSNGTodoMgr::CheckTodo_EventAble,           &CSNGTodoMgr::CheckTodo_OutMapObject_IsOpen,
        &CSNGTodoMgr::CheckTodo_SecretGarden_IsOpen, &CSNGTodoMgr::CheckTodo_OutMapObject_IsFinish,
        &CSNGTodoMgr::CheckTodo_SecretGarden_IsFinish,
    };
    if (which >= 1 && which <= kChecks) {
        (this->*kOrder[which - 1])();
        return;
    }
    if (which != 0)
        return;
    // All entries are brought up to date before the window is toggled, so a list that opens shows
    // the present state. Asking again while it is open closes it.
    for (Check c : kOrder)
        (this->*c)();
    if (show)
        if (CSNGTodoListWnd* w = list())
            w->setShow_TodoListWnd(!w->isVisible());
}

// --- the checks -------------------------------------------------------------------------------

void CSNGTodoMgr::CheckTodo_BuyInCafeShop()
{
    // With no map shown the number placed counts as 0, so the first candidate with a limit above 0
    // is listed.
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    for (const ObjData* row : candidates(1, true)) {
        const int placed = map ? map->getObjectCount(row->getType(), row->getSubtype(), row->getSpriteframe()) : 0;
        if (placed < allowedCount(row->getType(), row->getReqLevel(), row->getAddReqLevel())) {
            add(kBuyInside, row->getType(), row->getSubtype(), row->getSpriteframe(),
                objectIcon(row->getType(), row->getSubtype()));
            // One entry per kind is enough, so the search ends here. Removal is reached only when
            // no candidate is left to buy.
            return;
        }
    }
    remove(kBuyInside);
}

void CSNGTodoMgr::CheckTodo_BuyOutCafeShop()
{
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    // Outside goods are wanted once: a single placed copy takes a row out of the running, with no
    // use of allowedCount.
    for (const ObjData* row : candidates(10, false))
        if (!map || map->getObjectCount(row->getType(), row->getSubtype(), row->getSpriteframe()) == 0) {
            add(kBuyOutside, row->getType(), row->getSubtype(), row->getSpriteframe(),
                objectIcon(row->getType(), row->getSubtype()));
            return;
        }
    remove(kBuyOutside);
}

void CSNGTodoMgr::CheckTodo_UpgradeLandMark()
{
    // This task has no map object, so type and subtype stay 0 and the icon is named directly;
    // frame 1 picks the picture in that sprite.
    if (outsideApi().VAZLandMarkWnd.Check_Upgrade_LandMark())
        add(kLandmark, 0, 0, 1, "landmarkbuff_icon.spr");
    else
        remove(kLandmark);
}

// Lists the first pet in the order of kSalonPets that the player owns and that has reached the
// level for the salon. Any missing piece, from the pet's table row to its own record, passes on to
// the next pet.
void CSNGTodoMgr::CheckTodo_PetSalon()
{
    CZQPetData* kinds = CZQPetData::_sm_SharedPetData;
    CZQPetMgr* pets = CZQPetMgr::shown();
    for (int id : kSalonPets) {
        const PetData* row = kinds ? kinds->getPetData(id) : nullptr;
        if (!row || row->getReqLevel() > level() || !pets)
            continue;
        CZQPet* pet = pets->getSearch_AtSubSpecies(row->getSubSpecies());
        if (!pet || !pet->getPetInfo() || !pet->getPetData())
            continue;
        // The level needed is looked up by the rarity of the pet, so pets on the list can have
        // different thresholds.
        const int threshold = kinds->getPetSalonData_Grade(1, pet->getPetData()->getRare());
        if (pet->getPetInfo()->getLevel() >= threshold) {
            // The sub-species is stored in the subtype field, where MoveTodo_Guide reads it to
            // find the pet again.
            add(kSalon, 0, row->getSubSpecies(), 0, "salong_smallicon_a.spr");
            return;
        }
    }
    remove(kSalon);
}

void CSNGTodoMgr::CheckTodo_MagicCafe()
{
    auto& store = shopApi().CSNGNewMagicShopWnd;
    // The exchange items are set up before the check is asked about them; keep the two calls in
    // this order.
    store.fnSettingExChangeItem();
    const int exchanges = store.fnMagicCafeCardExchangeItemCheck();
    // -1: no entry is ready; 0 is the first position.
    if (exchanges >= 0)
        add(kMagicCafe, 0, exchanges, 0, "magiccafe_smallicon_a.spr");
    else
        remove(kMagicCafe);
}

// Upgrades of system objects are not listed.
void CSNGTodoMgr::CheckTodo_UpgradeSystemObj() {}

void CSNGTodoMgr::CheckTodo_CafeExtend()
{
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    // Missing tables count as not ready, so the entry is removed, not left over from an earlier
    // check.
    if (tables && level() >= tables->getCafeExpend_LevelLimits(0))
        add(kCafeExtend, 0, 0, 1, "btn_interior_f.spr");
    else
        remove(kCafeExtend);
}

void CSNGTodoMgr::CheckTodo_FridgeExtend()
{
    const UserData* record = playersvc::record();
    // The upgrade count is the number already made, and materialsReady looks at the one after it.
    // Number 32 picks the fridge's materials; the snack booth's check uses 33.
    if (record && materialsReady(record->getRefri_UpgradeCount(), 32))
        add(kFridgeExtend, kFridge, 1, 0, objectIcon(kFridge, 1));
    else
        remove(kFridgeExtend);
}

void CSNGTodoMgr::CheckTodo_StorageExtend()
{
    const UserData* record = playersvc::record();
    if (record && materialsReady(record->getSnackBooth_UpgradeCount(), 33))
        add(kSnackExtend, kSnackBooth, 1, 0, objectIcon(kSnackBooth, 1));
    else
        remove(kSnackExtend);
}

void CSNGTodoMgr::CheckTodo_BuySellStand()
{
    const auto stand = mapObject(kSystem, 8, 0);
    // The answer is taken from what the map shows: the stand's mark must exist and be visible. The
    // mark has to be up to date before this check runs.
    const engine::Node* mark = stand && stand->node ? stand->node->getChildByTag(kStandMarkTag) : nullptr;
    if (mark && mark->isVisible())
        add(kSellStand, kSystem, 8, 0, objectIcon(kSystem, 8));
    else
        remove(kSellStand);
}

void CSNGTodoMgr::CheckTodo_EventAble()
{
    const auto hall = mapObject(kSystem, 12, 0);
    // The cast gives null for an absent node as well as for one of another class, and both end in
    // removing the entry.
    const auto* object = hall ? dynamic_cast<CSNGCatInnerObj*>(hall->node) : nullptr;
    const CZQBaseSprite* effect = object ? object->getEffect() : nullptr;
    if (effect && effect->isVisible())
        add(kEvent, kSystem, 12, 0, objectIcon(kSystem, 12));
    else
        remove(kEvent);
}

void CSNGTodoMgr::CheckTodo_OutMapObject_IsOpen()
{
    // The order of kFacilities decides: if 5 and 13 can both be opened, 5 is listed, and 13 can
    // follow at a later check once 5 no longer qualifies.
    for (int s : kFacilities)
        if (const auto o = mapObject(kSystem, s, 0); o && canOpen(*o)) {
            add(kFacilityOpen, kSystem, s, 0, objectIcon(kSystem, s));
            return;
        }
    remove(kFacilityOpen);
}

void CSNGTodoMgr::CheckTodo_SecretGarden_IsOpen()
{
    if (const auto o = mapObject(kGarden, 1, 0); o && canOpen(*o))
        add(kGardenOpen, kGarden, 1, 0, objectIcon(kGarden, 1));
    else
        remove(kGardenOpen);
}

void CSNGTodoMgr::CheckTodo_OutMapObject_IsFinish()
{
    // The same facilities as for opening, but under a kind of their own, so one can be listed for
    // opening while another is listed as finished.
    for (int s : kFacilities)
        if (const auto o = mapObject(kSystem, s, 0); o && canFinish(*o)) {
            add(kFacilityFinish, kSystem, s, 0, objectIcon(kSystem, s));
            return;
        }
    remove(kFacilityFinish);
}

void CSNGTodoMgr::CheckTodo_SecretGarden_IsFinish()
{
    if (const auto o = mapObject(kGarden, 1, 0); o && canFinish(*o))
        add(kGardenFinish, kGarden, 1, 0, objectIcon(kGarden, 1));
    else
        remove(kGardenFinish);
}

// --- the entries' actions ---------------------------------------------------------------------

void CSNGTodoMgr::MoveTodo_Guide(int kind, int type, int subtype, int frame)
{
    switch (kind) {
    // Categories 1 and 10 are the ones the two buy checks searched, so the shop opens where the
    // listed item was found.
    case kBuyInside: CSNGIndicatorMgr::openShopAt(1, type, subtype, frame); break;
    case kBuyOutside: CSNGIndicatorMgr::openShopAt(10, type, subtype, frame); break;
    case kLandmark: outsideApi().VAZLandMarkWnd.fnShow(true); break;
    case kSalon:
        // Only looked up: what a salon entry should show is not settled.
        if (CZQPetMgr* pets = CZQPetMgr::shown())
            (void)pets->getSearch_AtSubSpecies(subtype);
        break;
    case kMagicCafe:
        shopApi().CSNGNewMagicShopWnd.setJumpItem(-1, 0, 0, 0);
        shopApi().CSNGNewMagicShopWnd.setShowPage(5);
        shopApi().CSNGMedalWnd.get_card_info(false, true);
        break;
    case kCafeExtend: outsideApi().VAZNewCafeExtendWnd.fnNewCafeExtendShow(true); break;
    case kFridgeExtend:
    case kSnackExtend: {
        CSNGStroageWnd* storage = CSNGStroageWnd::shared();
        const int building = kind == kFridgeExtend ? kFridge : kSnackBooth;
        // The storage window is given its building first. If the object or the window is absent,
        // this is skipped and the extension popup still opens.
        if (const auto o = mapObject(building, 1, 0); o && storage)
            storage->setShow(dynamic_cast<CSNGCatInnerObj*>(o->node));
        // The popup's first value is 2 for the fridge and 3 for the snack booth. The callback is
        // passed only along with a storage window to call it on.
        outsideApi().CSNGPopUp_Extend.setShow_Lake(kind == kFridgeExtend ? 2 : 3, storage,
                                                   storage ? engine::callfunc_selector(&CSNGStroageWnd::updataGage_Expend)
                                                           : nullptr,
                                                   false);
        break;
    }
    case kSellStand:
        if (const auto o = mapObject(kSystem, 8, 0))
            tradeApi().CZQWndControler.setShow_SellStandWnd(o->node);
        break;
    case kEvent: eventsApi().CSNGEventWnd.setShow_Event(true); break;
    // Opening and finishing share one action: the map moves to the building, where the player does
    // the rest.
    case kFacilityOpen:
    case kGardenOpen:
    case kFacilityFinish:
    case kGardenFinish:
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            for (const auto& [key, o] : m->getObjects()) {
                (void)key;
                const CSNGObjectInfo* info = o->getObjInfo();
                // All three values have to match, and the search stops at the first such object.
                // If none matches, the map stays where it is.
                if (info && info->sameItem(type, subtype, frame)) {
                    CSNGIndicatorMgr::getInstance()->moveToNode(o);
                    break;
                }
            }
        break;
    default: break;
    }
}
