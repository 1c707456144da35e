// Bookmarks: the rows of "Data/go.csv" that tell where a good comes from (icon, caption) and lead
// there; also the shop opened on a machine that is not placed, shared with the quest guidance.
#include "quests/CSNGIndicatorMgr.h"

#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "petcare/PetcareApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/PlayerServices.h"
#include "shop/ShopApi.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

// The guide type of a go.csv row decides the icon, frame and caption returned for a good and the
// branch Make_BookMark_At_Index takes. Types 1 to 8 are fixed destinations, while a value from 20
// up is itself an object type, with GuideIndex as its subtype: type 42 with index 5 leads to
// object (42, 5, 0). Values 9 to 19 match no case and get the defaults.
enum GuideType {
    kNone = 0,
    kPetOfKind = 1,
    kMachine = 2,
    kWalkingPet = 3,
    kGarden = 4,
    kTruck = 5,
    kMysteryStore = 6,
    kCardExchange = 7,
    kPremiumShop = 8,
    kFirstObject = 20,  // this and above: the map object (GuideType, GuideIndex, 0)
};
// Caption text ids by guide type; 1 where a type has none.
enum Caption {
    kCaptionNone = 1,
    kCaptionPet = 47,
    kCaptionObject = 7035,
    kCaptionWalk = 1994,
    kCaptionGarden = 2971,
    kCaptionTruck = 7034,
    kCaptionStore = 7036,
    kCaptionExchange = 7037,
    kCaptionPremium = 7038,
};
// The premium shop's tab of the pendants.
constexpr int kPremiumTab = 3;
// The pet salon's building row.
constexpr int kSalonType = 68;

// Null when the object table is not loaded as well as when it has no such row, so callers test
// just one thing.
const ObjData* row(int type, int subtype, int frame)
{
    CZQObjectData* t = CZQObjectData::_sm_SharedGameObjData;
    return t ? t->FindObjData(type, subtype, frame) : nullptr;
}

// The object's icon: its category sprite with "_icon" before ".spr" unless it has it already.
std::string objectIcon(int type, int subtype)
{
    CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    const ObjCategory* category = info ? info->getObjInfo(type, subtype) : nullptr;
    if (!category)
        return {};
    // With the suffix rule "table.spr" becomes "table_icon.spr". A name that already contains
    // "_icon" is returned unchanged, and so is an empty one, which getSpriteName_At_Index takes to
    // mean that the caller's name stays.
    std::string name = info->getFilename(type, subtype);
    if (name.empty() || name.find("_icon") != std::string::npos)
        return name;
    const std::size_t dot = name.find(".spr");
    return name.substr(0, dot) + "_icon.spr";
}

// The object row a guide type with an object names: the machine of the good, or (type, index, 0).
const ObjData* objectRowOf(const BookMarkInfo& b)
{
    // Two steps for a machine: nIndex finds the good among the type 9 rows, then the good's
    // required facility is used as an object type to find the machine. If either lookup fails the
    // result is null, which callers treat as having no object.
    if (b.GuideType == kMachine) {
        CZQObjectData* t = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* item = t ? t->FindObjData(9, b.nIndex) : nullptr;
        return item ? t->FindObjData_OnlyType(item->getReqFacil()) : nullptr;
    }
    if (b.GuideType >= kFirstObject)
        return row(b.GuideType, b.GuideIndex, 0);
    return nullptr;
}

// The jump item and page are set on the store window before the card info is requested.
// Make_BookMark_At_Index passes goods kind -1 with page 0 when no particular good is meant, and
// kind 0 with the good's own row for page 1.
void openStore(int goodsKind, int type, int subtype, int frame, int page)
{
    auto& store = shopApi().CSNGNewMagicShopWnd;
    store.setJumpItem(goodsKind, type, subtype, frame);
    store.setShowPage(page);
    shopApi().CSNGMedalWnd.get_card_info(false, true);
}

} // namespace

int CSNGIndicatorMgr::playerLevel() { return playersvc::playerLevel(); }

bool CSNGIndicatorMgr::isOpenForPlayer(int type, int subtype, int frame)
{
    // An object that is not placed on the shown map, or whose row or info is absent, counts as
    // closed. Otherwise both tests must hold: with a required level of 12, a level 11 player gets
    // false even when the building stands finished.
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto placed = map ? map->getObject(type, subtype, frame) : std::nullopt;
    if (!placed || !placed->data || !placed->info)
        return false;
    return placed->data->getReqLevel() <= playerLevel() && placed->info->getBuildTime() == 1;
}

void CSNGIndicatorMgr::openShopAt(int category, int type, int subtype, int frame)
{
    auto& shop = shopApi().CSNGShopWnd;
    // Category 1 is the interior shop, and any other category opens the exterior one. The same
    // flag picks the item list, the shop side and the radio button, so the three pairs of numbers
    // must be changed together.
    const bool interior = category == 1;
    shop.setShopItemInfo_Indicate(interior ? 2 : 11, type, subtype, frame);
    shop.SetShow(true);
    shop.setExteriorOrInterior(interior ? 0 : 7);
    shop.fnChangeShop();
    shop.ShowRadioBtnWnd(interior ? 19 : 69);
}

void CSNGIndicatorMgr::readBookmarks(const char* path)
{
    // Cleared before the read, so a failed reload leaves no rows rather than the old ones.
    // Pointers from bookmarkOf do not survive this call.
    m_bookmarks.clear();
    std::optional<DataText> data = ReadDataFile(path, false);
    CsvReader csv(",");
    if (!data || !csv.CSVRead(std::move(*data))) {
        engine::logf("Script Size = 0 FileName %s", path);
        return;
    }
    // Row 0 holds the column names, so data starts at row 1. Both guide columns are narrowed to
    // eight bits: a value above 255 would wrap, 256 becoming 0.
    for (int r = 1; r < csv.getRowCount(); ++r) {
        BookMarkInfo b;
        b.nIndex = csv.getDataInt(r, "nIndex");
        b.GuideType = static_cast<uint8_t>(csv.getDataInt(r, "GuideType"));
        b.GuideIndex = static_cast<uint8_t>(csv.getDataInt(r, "GuideIndex"));
        m_bookmarks.push_back(b);
    }
}

const BookMarkInfo* CSNGIndicatorMgr::bookmarkOf(int index) const
{
    // A linear search in file order, so of two rows with the same nIndex the first one wins. The
    // returned pointer refers into m_bookmarks and must not be kept.
    for (const BookMarkInfo& b : m_bookmarks)
        if (b.nIndex == index)
            return &b;
    return nullptr;
}

int CSNGIndicatorMgr::getBookMarkType_At_Index(int index) const
{
    const BookMarkInfo* b = bookmarkOf(index);
    return b ? int{b->GuideType} : int{kNone};
}

void CSNGIndicatorMgr::getSpriteName_At_Index(int index, std::string& name) const
{
    const BookMarkInfo* b = bookmarkOf(index);
    if (!b)
        return;
    switch (b->GuideType) {
    case kPetOfKind:
    case kWalkingPet:
    case kGarden: name = "icon_pet_status.spr"; return;
    case kTruck: name = "icon_truck.spr"; return;
    case kMysteryStore: name = "magiccafe_smallicon_a.spr"; return;
    case kCardExchange: name = "icon_magiccard_b.spr"; return;
    case kPremiumShop: name = "premium_icon_pendant.spr"; return;
    default: break;
    }
    // Machine and object types arrive here, and the icon comes from the object they lead to. When
    // no row or icon is found, name keeps what the caller put in it.
    if (const ObjData* object = objectRowOf(*b)) {
        const std::string icon = objectIcon(object->getType(), object->getSubtype());
        if (!icon.empty())
            name = icon;
    }
}

int CSNGIndicatorMgr::getSpriteFrame_At_Index(int index) const
{
    const BookMarkInfo* b = bookmarkOf(index);
    if (!b)
        return 0;
    // The three pet types share one sprite, icon_pet_status.spr, so only the frame tells them
    // apart. These frames must stay matched with the names chosen in getSpriteName_At_Index.
    switch (b->GuideType) {
    case kPetOfKind: return 1;
    case kWalkingPet: return 6;
    case kGarden: return 9;
    default: break;
    }
    const ObjData* object = objectRowOf(*b);
    return object ? object->getSpriteframe() : 0;
}

int CSNGIndicatorMgr::getIconName_At_Index(int index) const
{
    const BookMarkInfo* b = bookmarkOf(index);
    if (!b)
        return kCaptionNone;
    switch (b->GuideType) {
    case kPetOfKind: return kCaptionPet;
    case kMachine: return kCaptionObject;
    case kWalkingPet: return kCaptionWalk;
    case kGarden: return kCaptionGarden;
    case kTruck: return kCaptionTruck;
    case kMysteryStore: return kCaptionStore;
    case kCardExchange: return kCaptionExchange;
    case kPremiumShop: return kCaptionPremium;
    default: return b->GuideType >= kFirstObject ? kCaptionObject : kCaptionNone;
    }
}

void CSNGIndicatorMgr::Make_BookMark_At_Index(int index)
{
    const BookMarkInfo* found = bookmarkOf(index);
    if (!found)
        return;
    // A copy, so the steps below do not depend on a pointer into m_bookmarks.
    const BookMarkInfo b = *found;
    switch (b.GuideType) {
    case kPetOfKind:
        // The highlight is registered only when a pet was marked; it shows once the player opens
        // that pet's menu.
        if (Serch_Pet_At_SubSpecies(b.GuideIndex))
            setting_UI_OpenEffect(kPetMenuLayout, {2});
        break;
    case kMachine: {
        const ObjData* machine = objectRowOf(b);
        // A machine already on the map is marked and scrolled to. The shop opens on its row only
        // when Serch_Object returns 0, meaning no such machine stands inside or outside.
        if (machine && !Serch_Object(machine))
            openShopAt(machine->getCategory(), machine->getType(), machine->getSubtype(), machine->getSpriteframe());
        break;
    }
    case kWalkingPet:
        if (Serch_Pet_IsAble_Walking())
            setting_UI_OpenEffect(kPetMenuLayout, {24});
        break;
    case kGarden:
        if (const ObjData* garden = row(56, 1, 0))
            Serch_Object(garden);
        // The building is marked whether or not it is usable yet, but the entry window opens only
        // once it is built and the level is reached.
        if (isOpenForPlayer(56, 1, 0))
            petcareApi().CSNGSecretGardenEnterWnd.setShow(true);
        break;
    case kTruck:
        if (const ObjData* truck = row(42, 1, 0))
            Serch_Object(truck);
        break;
    case kMysteryStore:
    case kCardExchange: {
        if (const ObjData* store = row(42, 5, 0))
            Serch_Object(store);
        // Both store guides mark the same building (42, 5, 0) and stop here while it is not open,
        // so the store window is not filled for a player who cannot use it.
        if (!isOpenForPlayer(42, 5, 0))
            break;
        CZQObjectData* t = CZQObjectData::_sm_SharedGameObjData;
        const ObjData* item = t ? t->FindObjData(9, index) : nullptr;
        if (b.GuideType == kMysteryStore)
            openStore(-1, 0, 0, 0, 0);
        else if (item)
            openStore(0, item->getType(), item->getSubtype(), item->getSpriteframe(), 1);
        break;
    }
    case kPremiumShop: shopApi().VAZInAppUINew.fnShowInApp(true, kPremiumTab, false); break;
    default:
        if (b.GuideType >= kFirstObject)
            if (const ObjData* object = objectRowOf(b))
                Serch_Object(object);
        break;
    }
}

void CSNGIndicatorMgr::Make_BookMark_for_PetSalon()
{
    // Serch_Object both marks a placed salon and reports it, so the shop opens only when the row
    // exists and no salon stands on the map.
    const ObjData* salon = row(kSalonType, 1, 0);
    if (!salon || Serch_Object(salon))
        return;
    openShopAt(salon->getCategory(), salon->getType(), salon->getSubtype(), salon->getSpriteframe());
}
