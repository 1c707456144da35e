/*
 * Leads the player from a monthly mission to the building it concerns. The three public functions
 * share one check, which looks the building up on the shown map and sorts it into a state, handing
 * back its data row once a placed building is found. From that state the caller opens a window,
 * shows a level message, moves the guidance pointer or does nothing. No state is kept here between
 * calls.
 */
#include "events/MonthEventShortcuts.h"

#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "events/MonthEventRecords.h"
#include "petcare/PetcareApi.h"
#include "player/CSNGObjectInfo.h"
#include "quests/CSNGIndicatorMgr.h"
#include "shop/ShopApi.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"

namespace {

constexpr int kBuildingType = 42;
constexpr int kStoreSubtype = 5, kHotelSubtype = 6, kDyeSubtype = 7;
constexpr int kTextStoreLevelTitle = 6932, kTextStoreLevel = 839;
constexpr int kTextHotelLevelTitle = 6933, kTextHotelLevel = 3647;
// A building's record reports 1 once it stands ready.
constexpr int kReady = 1;

enum class Building { Missing, LowLevel, Ready, NotReady };

// The building on the shown map and what stands between the player and it.
Building check(int subtype, const ObjData** row)
{
    // With no shown map the lookup result is an empty optional, so "no map" and "no such building"
    // both end as Missing and *row stays as the caller set it.
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const auto placed = map ? map->getObject(kBuildingType, subtype, 0) : std::nullopt;
    if (!placed || !placed->data || !placed->info)
        return Building::Missing;
    *row = placed->data;
    // The level is tested before the build state, so an unfinished building above the player's
    // level reports LowLevel. With a required level of 10, a level 9 player is refused and a level
    // 10 player passes on.
    if (placed->data->getReqLevel() > CSNGIndicatorMgr::playerLevel())
        return Building::LowLevel;
    return placed->info->getBuildTime() == kReady ? Building::Ready : Building::NotReady;
}

void pointAt(const ObjData* row)
{
    if (CSNGIndicatorMgr* guide = CSNGIndicatorMgr::getInstance(); guide && row)
        guide->Serch_Object(row);
}

} // namespace

namespace monthshortcut {

void toMysteryStore(const tagADDPOINTOBJINFO* focus, std::optional<int> tab)
{
    const ObjData* row = nullptr;
    switch (check(kStoreSubtype, &row)) {
    case Building::Missing: return;
    case Building::LowLevel: CZQWndControler::messageBox(kTextStoreLevelTitle, kTextStoreLevel); return;
    case Building::NotReady: pointAt(row); return;
    case Building::Ready: break;
    }
    auto& store = shopApi().CSNGNewMagicShopWnd;
    if (focus) {
        store.setJumpItem(focus->kind, focus->type, focus->subtype, focus->frame);
        store.setShowPage(tab ? *tab : store.fnFindObjectTap(focus->kind, focus->type, focus->subtype, focus->frame));
    } else {
        // The jump item is overwritten here too, so one set by an earlier focused call does not
        // stay behind.
        store.setJumpItem(-1, 0, 0, 0);
        store.setShowPage(tab.value_or(0));
    }
    shopApi().CSNGMedalWnd.get_card_info(false, true);
}

void toPetHotel()
{
    const ObjData* row = nullptr;
    switch (check(kHotelSubtype, &row)) {
    case Building::Missing: return;
    case Building::LowLevel: CZQWndControler::messageBox(kTextHotelLevelTitle, kTextHotelLevel); return;
    case Building::NotReady: pointAt(row); return;
    case Building::Ready: petcareApi().CSNGPetHotelWnd.setShow_PetHotelWnd(true); return;
    }
}

void toDyeHouse()
{
    // The pointer's row comes from the object table, not from the map, so a dye house that has not
    // been placed still has a row to point at. No level message is shown on this path.
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    pointAt(table ? table->FindObjData(kBuildingType, kDyeSubtype, 0) : nullptr);
    const ObjData* row = nullptr;
    if (check(kDyeSubtype, &row) == Building::Ready)
        petcareApi().CSNGPetColorChangeWnd.SetShow_PetColorChangeWnd(true, nullptr);
}

} // namespace monthshortcut
