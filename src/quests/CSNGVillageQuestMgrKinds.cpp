// The rule of each village quest event kind: which counter change a report makes, and what the
// state-based kinds read of the game.
#include "quests/CSNGVillageQuestMgr.h"

#include <algorithm>
#include <cmath>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "data/AvataCosData.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "guests/NpcInfo.h"
#include "net/ServerTime.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/OutsideLayers.h"
#include "outside/ZQUpgradeObjectData.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGInvenMgr.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGTitleMgr.h"
#include "player/CSNGUser.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// The Add rules accumulate through AddQuestCount, so a repeated report counts again; the Set rules
// and Recount pass an absolute value to setCount, so repeating the same report gives the same
// number. The Item prefix asks for Type, SubType and Frame to equal p1, p2 and p3, while the Type
// prefix compares Type alone with p1.
enum class Rule {
    None,
    AddCount,       // add p4
    AddOne,
    AddFirst,       // add p1
    ItemAddCount,   // the item matches: add p4
    ItemAddOne,
    TypeAddOne,
    TypeAddCount,
    TypeAtMostOne,  // Type not above p1: add 1
    SetOne,
    TypeSetOne,
    Recount,
    TruckMax,       // kind 94
};

// A plain lookup from event kind to rule; CheckVillageQuest_Detail carries the rule out. A kind
// listed under Recount also needs its own case in recount(), because the default there returns
// nothing and the counter would never be written. A kind not listed here gets None, and its
// reports change nothing.
Rule ruleOf(int kind)
{
    switch (kind) {
    case 2: case 7: case 8: case 35: case 43: case 73: case 96:
        return Rule::AddCount;
    case 4: case 13: case 14: case 15: case 16: case 18: case 19: case 20: case 21: case 23: case 24: case 25:
    case 33: case 34: case 36: case 37: case 38: case 39: case 40: case 44: case 46: case 48: case 49: case 68:
    case 72: case 78: case 84: case 85: case 86: case 87: case 88: case 91: case 92: case 104: case 105:
    case 106: case 109: case 111: case 114: case 115: case 116:
        return Rule::AddOne;
    case 17:
        return Rule::AddFirst;
    case 1: case 3: case 6: case 74: case 83: case 90:
        return Rule::ItemAddCount;
    case 45: case 51: case 53: case 95:
        return Rule::ItemAddOne;
    case 30: case 47: case 54: case 55: case 56: case 57: case 58: case 59: case 60: case 62: case 63: case 66:
    case 67: case 77: case 93:
        return Rule::TypeAddOne;
    case 61:
        return Rule::TypeAddCount;
    // Type serves as a threshold here: with Type 5, a report with p1 = 7 adds one and a report
    // with p1 = 4 adds nothing.
    case 10: case 11: case 12:
        return Rule::TypeAtMostOne;
    case 50: case 70: case 75: case 76: case 82: case 98: case 99: case 108: case 110:
        return Rule::SetOne;
    case 9: case 69:
        return Rule::TypeSetOne;
    // 117 counts the houses held: a report each frame or each inventory read must not add.
    case 5: case 22: case 26: case 27: case 28: case 29: case 31: case 32: case 41: case 42: case 52: case 64:
    case 65: case 71: case 79: case 80: case 81: case 89: case 97: case 100: case 101: case 102: case 103:
    case 107: case 112: case 113: case 117:
        return Rule::Recount;
    case 94:
        return Rule::TruckMax;
    default:
        return Rule::None;
    }
}

// Object types counted whole by kind 5 (every subtype and frame).
constexpr int kTableType = 10;
constexpr int kChairType = 11;
// Kind 26: the facility whose player-record value is 1 once open, by (type, subtype).
constexpr int kFacilityType = 42;
constexpr int kGardenType = 56;

// Returns null while the shared object table is not there, so a caller tests one result instead of
// checking the table first.
const ObjData* objectRecord(int type, int subtype, int frame)
{
    CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    return objects ? objects->FindObjData(type, subtype, frame) : nullptr;
}

UserData* record() { return playersvc::record(); }

} // namespace

// Fills the state with readers of the running game. The lambdas stored here capture nothing and
// look their manager up again on each call, so the state can be kept while maps, pets or windows
// come and go. An empty optional means that the value cannot be read now, whereas 0 or false is an
// answer; recount() treats the two differently.
VillageQuestState VillageQuestState::live()
{
    VillageQuestState s;
    // Without a shown map the result is empty rather than 0, so a kind 5 counter is not wiped
    // while there is no map to count on.
    s.placedObjects = [](int type, int subtype, int frame) -> std::optional<int> {
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        return map ? std::optional<int>(map->getObjectCount(type, subtype, frame)) : std::nullopt;
    };
    s.petStat = [](int subSpecies, int stat) -> std::optional<int> {
        CZQPetMgr* pets = CZQPetMgr::shown();
        const CZQPet* pet = pets ? pets->getSearch_AtSubSpecies(subSpecies) : nullptr;
        const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
        if (!info)
            return std::nullopt;
        // Stats 1, 2 and 3 pick skill, grace and charming; another number, such as the 0 passed by
        // kinds 64 and 97, gives the pet's level.
        switch (stat) {
        case 1: return info->getSkill_Level();
        case 2: return info->getGrace_Level();
        case 3: return info->getCharming_Level();
        default: return info->getLevel();
        }
    };
    s.hasPet = [](int subSpecies) {
        CZQPetMgr* pets = CZQPetMgr::shown();
        return pets && pets->getSearch_AtSubSpecies(subSpecies);
    };
    s.facilityTime = [](int type, int subtype, int frame) -> std::optional<int> {
        const UserData* r = record();
        // Facilities are known by frame 0 only; another frame gives no answer, just as a missing
        // player record does.
        if (!r || frame != 0)
            return std::nullopt;
        if (type == kGardenType && subtype == 1)
            return static_cast<int>(r->getSecretGardenTime());
        // The garden has to be tested before this line, since its type 56 would be turned away
        // here.
        if (type != kFacilityType)
            return std::nullopt;
        switch (subtype) {
        case 2: return static_cast<int>(r->getBusTime());
        case 5: return static_cast<int>(r->getMagicTime());
        case 6: return static_cast<int>(r->getHotelTime());
        case 7: return static_cast<int>(r->getSalonTime());
        case 13: return static_cast<int>(r->getDressShopTime());
        case 16: return static_cast<int>(r->getUpgradeObjTime());
        default: return std::nullopt;
        }
    };
    s.storageCount = [](int kind) { return CSNGStorageMgr::getStorageMgr()->getStorageCount(kind); };
    s.storageMax = [](int kind) { return CSNGStorageMgr::getStorageMgr()->getStorageMaxCount(kind); };
    s.npc = [](int vip) -> const NpcInfo* { return CSNGAvataWnd::sharedNpcRecord(vip); };
    s.speedyRunning = [] {
        const UserData* r = record();
        // Running means that time is still left between the server's now and the end time on the
        // player record. Without a record the answer is false.
        return r && server_time::remaining(server_time::serverNow(), r->getSpeedyEndTime()) > 0;
    };
    s.managerStat = [](int stat) {
        const UserData* r = record();
        if (!r)
            return 0;
        // Every number other than 1 and 2 reads as kindness, so the caller has to rule out 0
        // first, as kind 42 does. The braces in int{...} let only widening conversions compile.
        return stat == 1 ? int{r->getUserHealthLevel()} : stat == 2 ? int{r->getUserSkillLevel()} : int{r->getUserKindnessLevel()};
    };
    s.expansions = [] {
        CZQObjectTables* tables = CZQObjectTables::getObjTables();
        // One is taken off the calculated size, so a result of 1 counts as no expansion and a
        // result of 3 as two.
        return tables ? tables->fnExpentSizeCalcul(0) - 1 : 0;
    };
    s.gold = [] {
        const UserData* r = record();
        return r ? static_cast<int>(r->getGold()) : 0;
    };
    s.avatarLook = [](int part) -> std::optional<int> {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        const CZQAvata* avatar = guests ? guests->getAvata() : nullptr;
        return avatar ? std::optional<int>(avatar->getLooks(static_cast<uint16_t>(part))) : std::nullopt;
    };
    // Expects a look, not a position in the costume shop; kind 80 translates its SubType through
    // the costume table before asking. Without the profile window nothing counts as owned.
    s.ownsCostume = [](int part, int look) {
        const CSNGAvataWnd* profile = CSNGAvataWnd::shared();
        if (!profile)
            return false;
        const auto& owned = profile->getAvataInven();
        return std::any_of(owned.begin(), owned.end(),
                           [&](const AVATA_INVEN_INFO& e) { return e.part == part && e.look == look; });
    };
    s.appeal = [] {
        const UserData* r = record();
        return r ? r->getCafeAppeal() : 0.0f;
    };
    s.truckMax = [] {
        const UserData* r = record();
        return r ? int{r->getMaxTruckCount()} : 0;
    };
    s.titleOpen = [](int title) { return CSNGTitleMgr::getInstance()->getTitleIsOpen_AtTitleIndex(title); };
    s.titleIndex = [] {
        const UserData* r = record();
        return r ? r->getTitleIndex() : 0;
    };
    s.bestFriend = [] {
        const UserData* r = record();
        return r ? static_cast<int>(r->getBFCafeID()) : 0;
    };
    s.titlesOwned = [] { return CSNGTitleMgr::getInstance()->getTitle_HaveCount(); };
    s.upgradeGrade = [](int type) {
        ZQUpgradeObjectData* upgrades = ZQUpgradeObjectData::getShareUpgradeObjectData();
        const tagUPGRADEITEMINFO* info = upgrades ? upgrades->fnGetObjFindTypeTimeOrder(type, 0) : nullptr;
        // The grade starts at 1 and grows by every entry of the level array: entries 2, 1 and 0
        // give 1 + 2 + 1 + 0 = 4. With no upgrade record it stays 1. The sum is kept in an int, so
        // the uint8_t entries cannot wrap.
        int grade = 1;
        if (info)
            for (uint8_t step : info->level)
                grade += step;
        return grade;
    };
    s.petGachaCount = [] {
        const UserData* r = record();
        return r ? int{r->getPetGachaCount()} : 0;
    };
    s.housesHeld = [](int type, int subtype) {
        // Adds the houses on the shown map to those in the inventory, so 2 placed and 1 stored
        // give 3, and moving one between the two leaves the sum alone. A source that is not there
        // contributes 0.
        int held = 0;
        if (CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown())
            held += map->getObjectCount(type, subtype, -1);
        CSNGUser* user = playersvc::player();
        if (CSNGInvenMgr* inven = user ? user->getInvenMgr() : nullptr)
            held += inven->fnGetSearchObjectCount(type, subtype, 0);
        return held;
    };
    s.constructionDone = [](int type, int subtype, int frame) -> std::optional<int> {
        // The outside lookup runs second and overwrites the inside answer when both find an
        // object. An object found without its info reads as 0. If neither lookup finds one, the
        // optional stays empty and the counter is left as it was.
        std::optional<int> built;
        // The interior object of the type on map layer 0 first, then the outside one of the item.
        if (CSNGCatInnerObjMgr* inside = cafe_layers::shown(0))
            if (const CSNGCatInnerObj* object = inside->fnGetObjtForType(type, 0, 0))
                built = object->getObjInfo() && object->getObjInfo()->getBuildCnk() == 1 ? 1 : 0;
        if (CSNGCatOutObjMgr* outside = outside_layers::shown(0))
            if (const CSNGCatOutObj* object = outside->fnSearchOutObjInfo(type, subtype, frame))
                built = object->getVazObjInfo() && object->getVazObjInfo()->getisBuilding() ? 1 : 0;
        return built;
    };
    s.expansionRunning = [] { return appApi().CZQGameLayer.getCountDownExpentTime() > 0; };
    s.mapExpanded = [] {
        CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        // Each link of the chain may be null: with no shown map, no layer 0 or no map info, the
        // map counts as not expanded.
        const CSNGBaseMapLayer* ground = map ? map->getLayers().get(0) : nullptr;
        const CBaseMapInfo* info = ground ? ground->getMapInfo() : nullptr;
        return info && info->getisExpand() != 0;
    };
    return s;
}

// Works out the absolute counter value of one sub-quest, or nothing when the counter must stay as
// it is. The difference matters to the caller: 0 is written over earlier progress, an empty result
// keeps it. Only kind 80 reads p1 and p2; the other kinds rely on the sub-quest and the game
// state.
std::optional<int> CSNGVillageQuestMgr::recount(const VQuestData& sub, int kind, int p1, int p2) const
{
    const int t = sub.Type;
    const int s = sub.SubType;
    const int f = sub.Frame;
    const VillageQuestState& st = m_state;
    switch (kind) {
    case 5:
        // Handled before the record check, so a table or chair sub-quest needs no object record
        // for its SubType and Frame. For other types a missing record keeps the counter unchanged.
        if (t == kTableType || t == kChairType)
            return st.placedObjects(t, 0, -1);
        if (!objectRecord(t, s, f))
            return std::nullopt;
        return st.placedObjects(t, s, f);
    case 22: {
        // The first non-zero target field wins, in the order Type, SubType, Frame: with TargetType
        // and TargetFrame both set, stat 1 is read. With none set there is nothing to measure and
        // the counter is kept.
        const int stat = sub.TargetType ? 1 : sub.TargetSubType ? 2 : sub.TargetFrame ? 3 : 0;
        if (stat == 0)
            return std::nullopt;
        // A pet that cannot be found is written as 0 here, whereas kind 64 leaves its counter
        // alone in that case.
        return st.petStat(t, stat).value_or(0);
    }
    case 26: {
        const std::optional<int> time = st.facilityTime(t, s, f);
        // Only a value of exactly 1 counts as open. Anything else returns nothing, so a counter
        // that has reached 1 is not set back to 0 by a later report.
        return time && *time == 1 ? std::optional<int>(1) : std::nullopt;
    }
    case 27: return st.storageCount(CSNGStorageMgr::kMaterial);
    case 28: return st.storageMax(CSNGStorageMgr::kMaterial);
    case 79: return st.storageMax(CSNGStorageMgr::kProduct);
    case 29: {
        const NpcInfo* npc = st.npc(t);
        // An unknown guest or one without a billboard gives 0, while kinds 31 and 32 keep the
        // counter when the guest record is missing.
        return npc && npc->billboard && npc->billboard->state != 0 ? 1 : 0;
    }
    case 31: {
        const NpcInfo* npc = st.npc(t);
        return npc ? std::optional<int>(npc->friendlyLevel) : std::nullopt;
    }
    case 32: {
        const NpcInfo* npc = st.npc(t);
        return npc ? std::optional<int>(npc->opened ? 1 : 0) : std::nullopt;
    }
    case 41: return st.speedyRunning() ? 1 : 0;
    case 42: {
        // The target fields choose the stat as in kind 22, but it is read from the manager on the
        // player record instead of a pet: 1 health, 2 skill, 3 kindness.
        const int stat = sub.TargetType ? 1 : sub.TargetSubType ? 2 : sub.TargetFrame ? 3 : 0;
        return stat ? std::optional<int>(st.managerStat(stat)) : std::nullopt;
    }
    case 52: return st.expansions();
    case 64: return st.petStat(t, 0);
    case 65: return st.hasPet(t) ? 1 : 0;
    case 97: {
        const std::optional<int> level = st.petStat(t, 0);
        // Stores whether the level is above 0, where kind 64 stores the level itself. A missing
        // pet therefore gives 0.
        return level && *level > 0 ? 1 : 0;
    }
    case 71: return st.gold();
    case 80: {
        // Three tests follow and one is enough: the look worn now, a costume owned, or the pair
        // just reported. If all fail the result is empty rather than 0, so progress already made
        // is kept.
        if (const std::optional<int> look = st.avatarLook(t); look && *look == s)
            return 1;
        // The sub-quest's SubType is a position in the costume shop's order of the part, not a look.
        const CZQAvataCosData* costumes = CZQAvataCosData::_sm_SharedGameAvataCosData;
        if (const AvataCosData* entry = costumes ? costumes->getAvataCosData_At_CosCount(t, s) : nullptr)
            if (st.ownsCostume(t, entry->getItemLooks()))
                return 1;
        // The report itself is accepted as proof, so the sub-quest passes even when the profile
        // window is not there and ownsCostume answers false.
        if (p1 == t && p2 == s)
            return 1;
        return std::nullopt;
    }
    case 81: {
        const std::optional<int> look = st.avatarLook(t);
        // Only the look worn at this moment counts. Wearing another one returns nothing, so a
        // counter of 1 survives a change of clothes.
        return look && *look == s ? std::optional<int>(1) : std::nullopt;
    }
    // Drops the fraction instead of rounding: an appeal of 12.9 counts as 12.
    case 89: return static_cast<int>(std::trunc(st.appeal()));
    case 100: {
        const ObjData* row = objectRecord(t, s, f);
        if (!row)
            return std::nullopt;
        const int category = row->getCategory();
        const int subCategory = row->getSubCategory();
        // Category 1 with subcategory 1, and category 10 with subcategory 1 or 2, are objects that
        // get built. For other rows, such as 10 with 3, the counter is set to 0 without looking
        // for a placed object; a missing row keeps the counter.
        const bool building = (category == 1 && subCategory == 1) || (category == 10 && (subCategory == 1 || subCategory == 2));
        if (!building)
            return 0;
        return st.constructionDone(t, s, f);
    }
    case 101: return st.titleOpen(t) ? 1 : 0;
    case 102: {
        const int title = st.titleIndex();
        // Title index 0 is also what the reader returns without a player record, so the test above
        // 0 stops a sub-quest with Type 0 from matching it.
        return title > 0 && title == t ? 1 : 0;
    }
    case 103: return st.bestFriend() > 0 ? 1 : 0;
    // Capped at the sub-quest's target: 12 titles against a Count of 10 store 10, and 7 titles
    // store 7.
    case 107: return std::min(st.titlesOwned(), sub.Count);
    case 112: return st.upgradeGrade(t);
    case 113: return st.petGachaCount() != 0 ? 1 : 0;
    case 117: return st.housesHeld(t, s);
    default: return std::nullopt;
    }
}

// Applies one report to one sub-quest. p1 to p3 identify what the report is about and p4 carries
// the amount; the last three parameters are unnamed because no rule reads them.
void CSNGVillageQuestMgr::CheckVillageQuest_Detail(const VQuestData& sub, int subNumber, int kind, int p1, int p2,
                                                   int p3, int p4, int, int, int)
{
    if (kind == 0)
        return;
    // Sub-quest numbers count from 0, so 2 is the last one accepted. A 3 brings up the message box
    // and returns before a counter is touched.
    if (subNumber > 2) {
        playersvc::messageBox("Vector Over", "VILLAGE_SUB_QUEST_COUNT Over Index !!");
        return;
    }
    const int line = sub.QuestMainType;
    const bool itemMatches = sub.Type == p1 && sub.SubType == p2 && sub.Frame == p3;
    const bool typeMatches = sub.Type == p1;
    switch (ruleOf(kind)) {
    case Rule::None: break;
    case Rule::AddCount: AddQuestCount(line, subNumber, p4); break;
    case Rule::AddOne: AddQuestCount(line, subNumber, 1); break;
    case Rule::AddFirst: AddQuestCount(line, subNumber, p1); break;
    case Rule::ItemAddCount:
        if (itemMatches)
            AddQuestCount(line, subNumber, p4);
        break;
    case Rule::ItemAddOne:
        if (itemMatches)
            AddQuestCount(line, subNumber, 1);
        break;
    case Rule::TypeAddOne:
        if (typeMatches)
            AddQuestCount(line, subNumber, 1);
        break;
    case Rule::TypeAddCount:
        if (typeMatches)
            AddQuestCount(line, subNumber, p4);
        break;
    case Rule::TypeAtMostOne:
        if (sub.Type <= p1)
            AddQuestCount(line, subNumber, 1);
        break;
    case Rule::SetOne: setCount(line, subNumber, 1); break;
    case Rule::TypeSetOne:
        if (typeMatches)
            setCount(line, subNumber, 1);
        break;
    case Rule::Recount:
        if (const std::optional<int> value = recount(sub, kind, p1, p2))
            setCount(line, subNumber, *value);
        break;
    case Rule::TruckMax:
        // A counter still at 0 starts from the player record and ignores p4; later reports add p4.
        // With a truck maximum of 2, the first report gives 2 and a second with p4 = 1 gives 3. A
        // maximum of 0 leaves the counter at 0, so the next report reads the record again.
        if (getQuestCount(line, subNumber) > 0)
            AddQuestCount(line, subNumber, p4);
        else
            setCount(line, subNumber, m_state.truckMax());
        break;
    }
}
