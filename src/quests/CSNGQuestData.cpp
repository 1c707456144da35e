/*
 * Decides whether a quest's demand is met by the current game. QuestDemandState::live builds a set
 * of reader functions, demandState keeps one such set for all quests, and isCompletQuest picks the
 * readers that the demand type needs and compares their answers with the demand's numbers. The
 * readers look up the map, managers and windows at each call, so a set built once keeps following
 * the game. The checks reach the game only through these readers, so another set can be passed in
 * to evaluate a quest against a different state.
 */
#include "quests/CSNGQuestData.h"

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeLayers.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "net/ServerTime.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideLayers.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGFriend.h"
#include "player/CSNGObjectInfo.h"
#include "player/FriendInfo.h"
#include "player/PlayerApi.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "social/SocialApi.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"
#include "world/WorldApi.h"

namespace {

// The machine that makes an item: an interior object of the item's required facility type.
CSNGCatInnerObj* machineOf(const ObjData* item)
{
    // Null when the item is unknown, no map is shown, no such facility stands on it, or the node
    // found is not an interior object. Callers turn that into a count of 0.
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    if (!item || !map)
        return nullptr;
    const std::optional<MapObjectView> found = map->getObject(item->getReqFacil(), 0, 0);
    return found ? dynamic_cast<CSNGCatInnerObj*>(found->node) : nullptr;
}

const ObjData* itemOf(int t, int s, int f)
{
    // The shared table may not exist yet; that looks the same to callers as an unknown item.
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    return table ? table->FindObjData(t, s, f) : nullptr;
}

bool shown(const engine::Node* n) { return n && n->isVisible(); }

// Takes a plain function pointer, so only lambdas without captures can be passed. Without a player
// record the value is 0.
int recordValue(int (*read)(const UserData&))
{
    const UserData* r = playersvc::record();
    return r ? read(*r) : 0;
}

// The billboard demand asks for VIP 5's board in frame 0.
constexpr int kBillboardVip = 5;
// The favour demand: favour kind 2 (an NPC billboard) of VIP 5.
constexpr int kFavourKind = 2;
constexpr int kFavourValue = 5;
// The recovery item the recovery demand asks about.
constexpr int kRecoveryType = 9, kRecoverySubtype = 35, kRecoveryFrame = 0;
// Above this HP the pet needs no recovery.
constexpr int kRecoveredHp = 10;
// At most this HP a pet's cute act counts without a VIP order.
constexpr int kTiredHp = 9;
constexpr int kPetReadyForErrand = 2;
// The expansion step asked for, counted from half the map's width and height less this.
constexpr int kExpansionBase = 18;
constexpr int kExpansionStep = 2;
constexpr int kExpansionType = 5;
constexpr int kExpansionQuest = 2;
constexpr int kRepairing = 1;
constexpr int kBuilt = 1;

} // namespace

// None of the readers captures anything, so the set holds no pointer to a map, pet or window and
// can outlive them all. A reader must keep looking things up inside its body.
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
        // machineOf accepts a null item and then answers null, so the item is not used below
        // unless it was found.
        CSNGCatInnerObj* machine = machineOf(item);
        return machine ? machine->getComplet_Obj_Count(item) : 0;
    };
    s.makingAtMachine = [](int t, int sub, int f) {
        const ObjData* item = itemOf(t, sub, f);
        CSNGCatInnerObj* machine = machineOf(item);
        return machine ? machine->getMaking_Obj_Count(item) : 0;
    };
    // Empty means no such object. That must stay distinct from a number, because the durability
    // demand is met by low values and a default of 0 would pass with no object there.
    s.durability = [](int t, int sub, int f) -> std::optional<int> {
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        const std::optional<MapObjectView> found = map ? map->getObject(t, sub, f) : std::nullopt;
        if (!found || !found->node)
            return std::nullopt;
        return outsideApi().ZQUpgradeObjectData.fnDurabilityValue(found->node, 0);
    };
    s.outsideObjects = [](int t, int sub, int f) { return outsideApi().CSNGCatOutObjMgr.fnSearchOutObjCount(t, sub, f); };
    s.ownCafeShown = [] { return !appApi().CZQGameLayer.getisFriendMap(); };
    // 0 stands for being at home or for a friend without info. The demands compare with 1, so 0
    // does not match.
    s.friendCafeId = [] {
        auto* visited = appApi().CZQGameLayer.getisFriendMap() ? dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend()) : nullptr;
        const FriendInfo* info = visited ? visited->getFriendInfo() : nullptr;
        return info ? static_cast<long>(info->getCafeId()) : 0L;
    };
    s.deliveryOrders = [](int t, int sub, int f) {
        CSNGDeliveryMgr* d = CSNGDeliveryMgr::getDeleiveryMgr();
        const ObjData* item = itemOf(t, sub, f);
        return d && item ? d->getObjObjCount(item) : 0;
    };
    s.maxTrucks = [] { return recordValue([](const UserData& r) { return static_cast<int>(r.getMaxTruckCount()); }); };
    s.truckInUse = [] {
        CSNGDeliveryMgr* d = CSNGDeliveryMgr::getDeleiveryMgr();
        return d && d->getUseTruck() != 0;
    };
    s.trucksOnRoad = [] {
        CSNGDeliveryMgr* d = CSNGDeliveryMgr::getDeleiveryMgr();
        return d ? d->getDelivering_Truck_Count() : 0;
    };
    // Returns a copy of the values at the time of the call. An object without its info record
    // counts as missing.
    s.object = [](int t, int sub, int f) -> std::optional<DemandObject> {
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        const std::optional<MapObjectView> found = map ? map->getObject(t, sub, f) : std::nullopt;
        auto* object = found ? dynamic_cast<CSNGCatInnerObj*>(found->node) : nullptr;
        if (!object || !object->getObjInfo())
            return std::nullopt;
        return DemandObject{object->getObjInfo()->getBuildCnk(), object->getObjInfo()->getBuildTime(),
                            shown(object->getEffectBox()), object->getRepairState()};
    };
    s.pet = [](int subSpecies) -> std::optional<DemandPet> {
        CZQPetMgr* pets = CZQPetMgr::shown();
        CZQPet* pet = pets ? pets->getSearch_AtSubSpecies(subSpecies) : nullptr;
        const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
        if (!info)
            return std::nullopt;
        // The values are matched to DemandPet by position, so this order must follow the order of
        // its fields.
        return DemandPet{info->getPetState(),        pet->getSpecial(),
                         info->getHP_Current(),      info->getSleeping(),
                         shown(pet->getEffAttrMatch()), pet->getPetToyPlayTime_During(),
                         static_cast<uint32_t>(info->getStart_PetToy())};
    };
    // Empty when the window does not exist, which is not the same as hidden: the errand demand
    // needs a window that exists and is not visible.
    s.errandWindowHidden = []() -> std::optional<bool> {
        auto& w = petcareApi().VAZPetErrandEffectWnd;
        if (!w.exists())
            return std::nullopt;
        return !w.isVisible();
    };
    s.vipOrderWaiting = [] {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        if (!guests)
            return false;
        for (const ODER_INFO& order : guests->getOrderSlots()) {
            // A slot counts only with a positive guest index, a guest found under it, a VIP number
            // above 0 and something still ordered.
            const CZQGuest* guest = order.guestIndex > 0 ? guests->SerchGuest_atGuestIndex(order.guestIndex) : nullptr;
            if (guest && guest->getVipNumber() > 0 && order.count > 0)
                return true;
        }
        return false;
    };
    s.orderCompleted = [](int guestIndex) {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        return guests && guests->isCompletOrder(guestIndex);
    };
    s.serverNow = [] { return server_time::serverNow(); };
    s.itemExists = [](int t, int sub, int f) { return itemOf(t, sub, f) != nullptr; };
    s.recoveryTutorialPetHp = [] { return petcareApi().VAZPopupRecovery.getTutorialPetHP(); };
    s.expansionCountdown = [] { return appApi().CZQGameLayer.getCountDownExpentTime(); };
    s.expansionPending = [] { return worldApi().CBaseMapInfo.getisExpand(); };
    s.mapSize = [] { return worldApi().VAZPanZoomLayer.getCurMapSize(); };
    s.fridgeUpgrades = [] { return recordValue([](const UserData& r) { return static_cast<int>(r.getRefri_UpgradeCount()); }); };
    s.obstacleCleared = [](int kind) {
        const CSNGCatOutObjMgr* outside = outside_layers::shown(0);
        return outside && outside->fnSearchOutObjHudle(kind) != 0;
    };
    s.petPlayChecked = [] { return petcareApi().VAZPetWithPlay.getNetworkCheck(); };
    s.billboardMounted = [] {
        const CSNGCatInnerObjMgr* inner = cafe_layers::shown(0);
        return inner && inner->fnMountBillBoard(kBillboardVip, 0);
    };
    s.favourGiven = [] { return socialApi().CZQFavorInfoAdmin.fnFavorCheck(kFavourKind, kFavourValue, nullptr, nullptr, kFavourValue) != 0; };
    s.boothUpgrades = [] {
        return recordValue([](const UserData& r) { return static_cast<int>(r.getSnackBooth_UpgradeCount()); });
    };
    return s;
}

QuestDemandState& CSNGQuestData::demandState()
{
    // Built on the first call and kept from then on. It is handed out by reference, so replacing a
    // reader in it changes the outcome for all quests that use the shared state.
    static QuestDemandState state = QuestDemandState::live();
    return state;
}

CSNGQuestData::~CSNGQuestData() = default;

bool CSNGQuestData::isCompletQuest(bool atStep) const { return isCompletQuest(atStep, demandState()); }

bool CSNGQuestData::isCompletQuest(bool atStep, const QuestDemandState& w) const
{
    const int level = w.level ? w.level() : 0;
    // Outgrowing the quest completes it whatever its demand. With a maximum of 10, level 11
    // completes and level 10 does not; a maximum of 0 means no limit.
    if (getMaxLevel() != 0 && level > getMaxLevel())
        return true;
    // Without a demand the answer depends on the caller alone: complete, unless asked with atStep
    // set.
    if (!m_demand)
        return !atStep;
    // These fields do not always name an item: the type also serves as a pet's sub species, a
    // guest index or an obstacle kind, depending on the demand type.
    const int t = m_demand->getItemType();
    const int s = m_demand->getItemSubType();
    const int f = m_demand->getItemFrame();
    const int n = m_demand->getItemCount();
    // A reader the world does not give leaves the demand unmet.
    auto count = [&](const std::function<int(int, int, int)>& reader) { return reader ? reader(t, s, f) : 0; };
    auto pet = [&]() { return w.pet ? w.pet(t) : std::nullopt; };
    auto object = [&]() { return w.object ? w.object(t, s, f) : std::nullopt; };
    auto yes = [](const std::function<bool()>& reader) { return reader && reader(); };
    auto number = [](const std::function<int()>& reader) { return reader ? reader() : 0; };
    switch (m_demand->getDemandType()) {
    case QDT_TRUCK_LOADED:
        // Either enough orders are loaded, or the player owns trucks and none is in use. For a
        // count of 3, one order still passes with two trucks owned and both idle.
        return count(w.deliveryOrders) >= n || (number(w.maxTrucks) != 0 && !yes(w.truckInUse));
    case QDT_TRUCKS_OUT: return number(w.trucksOnRoad) >= n;
    case QDT_TRUCKS_OWNED: return number(w.maxTrucks) >= n;
    case QDT_OBJECTS_PLACED: return count(w.placedObjects) >= n;
    case QDT_OBJECT_BUILT: {
        const std::optional<DemandObject> o = object();
        // Passes for a finished object, and also for one whose effect box is showing while its
        // repair state is 1.
        return o && (o->buildCnk == kBuilt || (o->effectBoxShown && o->repairState == kRepairing));
    }
    case QDT_STORAGE: return count(w.storageCount) >= n;
    case QDT_PRODUCED: return count(w.finishedAtMachine) >= n;
    // The two counts are compared separately and not added: for a count of 4, two finished and two
    // in the making do not pass.
    case QDT_PRODUCING: return count(w.finishedAtMachine) >= n || count(w.makingAtMachine) >= n;
    case QDT_PET_ERRAND: {
        const std::optional<DemandPet> p = pet();
        const std::optional<bool> hidden = w.errandWindowHidden ? w.errandWindowHidden() : std::nullopt;
        // Three things must hold: the pet exists, its state is not the ready one, and the errand
        // window exists and is hidden.
        return p && p->petState != kPetReadyForErrand && hidden && *hidden;
    }
    case QDT_PET_FED: {
        const std::optional<DemandPet> p = pet();
        return p && p->petState != 0;
    }
    case QDT_PET_CUTE: {
        const std::optional<DemandPet> p = pet();
        if (!p)
            return false;
        // One reason is enough. A pet with 9 HP passes by itself; at 10 it must be special or a
        // VIP order must be waiting.
        return p->special || p->hp <= kTiredHp || yes(w.vipOrderWaiting);
    }
    case QDT_BILL: return w.orderCompleted && w.orderCompleted(t);
    // Only the presence of the pet is tested.
    case QDT_PET_NAMED: return pet().has_value();
    case QDT_PET_TOY_REWARD: {
        // Never on entry: the reward is what the quest waits for.
        const std::optional<DemandPet> p = pet();
        // Needs the mark gone that QDT_PET_ATTRACTION needs shown, so the two demands cannot both
        // hold for one pet at the same moment.
        return !atStep && p && !p->attrMatchShown;
    }
    case QDT_PET_ATTRACTION: {
        const std::optional<DemandPet> p = pet();
        // The mark must be showing and the toy's play time used up; a pet still playing does not
        // pass.
        return p && p->attrMatchShown && p->toyPlayLeft <= 0;
    }
    case QDT_PET_TOY_START: {
        const std::optional<DemandPet> p = pet();
        // Holds only while time remains, so the same demand can be met now and unmet later.
        return p && w.serverNow && server_time::remaining(w.serverNow(), p->toyStart) > 0;
    }
    case QDT_FRIEND_VISIT: return w.friendCafeId && w.friendCafeId() == 1;
    case QDT_REPAIR: {
        const std::optional<DemandObject> o = object();
        return o && o->buildTime != 0;
    }
    case QDT_SYSTEM_OBJECT: {
        const std::optional<DemandObject> o = object();
        return o && o->buildCnk == kBuilt;
    }
    case QDT_PET_SLEEP: {
        const std::optional<DemandPet> p = pet();
        return p && p->sleeping;
    }
    case QDT_DURABILITY: {
        const std::optional<int> d = w.durability ? w.durability(t, s, f) : std::nullopt;
        // 48 passes and 49 does not. A missing object does not pass.
        return d && *d <= 48;
    }
    case QDT_ALWAYS: return true;
    case QDT_PET_RECOVERY: {
        const std::optional<DemandPet> p = pet();
        if (!p || !w.itemExists || !w.itemExists(kRecoveryType, kRecoverySubtype, kRecoveryFrame))
            return false;
        // Read directly because the count helper would ask for the demand's own item instead of
        // the recovery item.
        const int stored = w.storageCount ? w.storageCount(kRecoveryType, kRecoverySubtype, kRecoveryFrame) : 0;
        // Passes when there is nothing in storage to use, when HP is above 10, or when the
        // tutorial reader says yes. With one item stored, 11 HP passes and 10 HP leaves it to the
        // tutorial.
        return stored == 0 || p->hp > kRecoveredHp || yes(w.recoveryTutorialPetHp);
    }
    // A running countdown passes, and so does a pending flag that is off. The flag's reader is
    // checked first, so a missing reader is not taken for "not pending".
    case QDT_EXPANSION: return number(w.expansionCountdown) > 0 || (w.expansionPending && !w.expansionPending());
    case QDT_EXPANSION_STEP: return expansionStepReached(w);
    // The count has to reach 2; a count of 1, or the 0 given without a player record, does not
    // pass.
    case QDT_FRIDGE_UPGRADE: return number(w.fridgeUpgrades) > 1;
    case QDT_OBSTACLE: return w.obstacleCleared && w.obstacleCleared(t);
    // Equality: a second object of the kind is not what the quest asks for.
    case QDT_OUTSIDE_OBJECTS: return count(w.outsideObjects) == n;
    case QDT_PET_PLAY: return yes(w.petPlayChecked);
    case QDT_BILLBOARD: return yes(w.billboardMounted);
    case QDT_FAVOUR: return yes(w.favourGiven);
    case QDT_SNACK_UPGRADE: return number(w.boothUpgrades) > 1;
    case QDT_FAVOUR_VISIT:
        // Passes at home as well as in the cafe with id 1; any other friend's cafe fails.
        return (w.ownCafeShown && w.ownCafeShown()) || (w.friendCafeId && w.friendCafeId() == 1);
    case QDT_OWN_CAFE: return w.ownCafeShown && w.ownCafeShown();
    // A demand type not listed here can be completed only by the level limit at the top.
    default: return false;
    }
}

bool CSNGQuestData::expansionStepReached(const QuestDemandState& w) const
{
    // The map size and the pending flag are both required. The countdown is optional, and without
    // it no expansion counts as running.
    if (!w.mapSize || !w.expansionPending)
        return false;
    const engine::Size size = w.mapSize();
    // Each half is cut to a whole number before adding. A 20 by 20 map gives 10 + 10 - 18 = 2,
    // while 21 by 19 gives 10 + 9 - 18 = 1.
    const int step = static_cast<int>(size.width / 2) + static_cast<int>(size.height / 2) - kExpansionBase;
    const bool counting = w.expansionCountdown && w.expansionCountdown() > 0;
    // The expansion chain's second quest counts an expansion under way as the step it builds.
    if (getQuestType() == kExpansionType && getQuestIndex() == kExpansionQuest && counting)
        return step + 1 == kExpansionStep;
    // For the other cases the map must already have the size of step 2 with no expansion pending.
    // A larger map does not pass, because the test is for equality.
    return step == kExpansionStep && !w.expansionPending();
}
