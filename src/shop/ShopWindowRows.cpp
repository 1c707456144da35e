/*
 * Registers the shop windows in the window table, one row per slot, all in the game batch. A row
 * ties a slot to its layout, its index, a step number and a function that constructs the window,
 * so the rest of the program can reach the window by slot. Nothing here keeps state, and the
 * windows' links are made elsewhere.
 */
#include "shop/ShopWindowRows.h"

#include "shop/SNGADBallonWnd.h"
#include "shop/VAZCharge.h"
#include "shop/VAZComponentsWnd.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "shop/VAZPetHotelGachaResult_10.h"
#include "shop/VAZCountPopupWnd.h"
#include "shop/CSNGMedalWnd.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/CSNGShopWnd.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZNewsWnd.h"
#include "shop/VAZTimeSaleWnd.h"
#include "shop/VAZPackageComponentsWnd.h"
#include "ui/CZQWndTable.h"

// Two spellings of a row are mixed here. The named form leaves out the two fields between step and
// make, which then take their defaults; the positional form has to write them out.
void installShopWindowRows()
{
    // The steps do not follow the order of the calls: this row has 41 and the next one 40. Go by
    // the number when placing a new row.
    CZQWndTable::install({.slot = WndSlot::MedalWnd, .layout = CSNGMedalWnd::kLayout, .index = CSNGMedalWnd::kIndex,
                          .batch = WndBatch::Game, .step = 41,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGMedalWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::NewMagicShopWnd, .layout = CSNGNewMagicShopWnd::kLayout,
                          .index = CSNGNewMagicShopWnd::kIndex, .batch = WndBatch::Game, .step = 40,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGNewMagicShopWnd()); },
                          .afterCreate = nullptr});
    // In the positional form the values follow the field order of the row type: slot, layout,
    // index, batch, step, two further fields, make and afterCreate. A field added in the middle of
    // that type would shift these rows, but not the named ones.
    CZQWndTable::install({WndSlot::ADBallonWnd, SNGADBallonWnd::kLayout, SNGADBallonWnd::kIndex, WndBatch::Game, 144, 0,
                          0, [] { return static_cast<CZQBaseSpriteWnd*>(new SNGADBallonWnd()); }, nullptr});
    CZQWndTable::install({WndSlot::Charge, VAZCharge::kLayout, VAZCharge::kIndex, WndBatch::Game, 72, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new VAZCharge()); }, nullptr});
    CZQWndTable::install({WndSlot::NewMagicShopResult, VAZNewMagicShopResultWnd::kLayout,
                          VAZNewMagicShopResultWnd::kIndex, WndBatch::Game, 69, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new VAZNewMagicShopResultWnd()); }, nullptr});
    // The slot is spelled Restul in the enum and must be written that way.
    CZQWndTable::install({WndSlot::PetHotelGachaRestul10, VAZPetHotelGachaResult_10::kLayout,
                          VAZPetHotelGachaResult_10::kIndex, WndBatch::Game, 138, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPetHotelGachaResult_10()); }, nullptr});
    CZQWndTable::install({WndSlot::CountPopupWnd, VAZCountPopupWnd::kLayout, VAZCountPopupWnd::kIndex, WndBatch::Game,
                          93, 0, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new VAZCountPopupWnd()); }, nullptr});
    // The only row here that sets WND_ROW_PRELOAD; it stands in the first of the two fields that
    // the other positional rows leave at 0.
    CZQWndTable::install({WndSlot::ShopWnd, CSNGShopWnd::kLayout, CSNGShopWnd::kIndex, WndBatch::Game, 85,
                          WND_ROW_PRELOAD, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGShopWnd()); }, nullptr});
    CZQWndTable::install({.slot = WndSlot::InAppUINew, .layout = VAZInAppUINew::kLayout, .index = VAZInAppUINew::kIndex,
                          .batch = WndBatch::Game, .step = 86,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZInAppUINew()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::TimeSaleWnd, .layout = VAZTimeSaleWnd::kLayout,
                          .index = VAZTimeSaleWnd::kIndex, .batch = WndBatch::Game, .step = 87,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZTimeSaleWnd()); },
                          .afterCreate = nullptr});
    // Not the same window as VAZComponentsWnd below: this one has slot PackageComponents and step
    // 88, that one slot ComponentWnd and step 89.
    CZQWndTable::install({.slot = WndSlot::PackageComponents, .layout = VAZPackageComponentsWnd::kLayout,
                          .index = VAZPackageComponentsWnd::kIndex, .batch = WndBatch::Game, .step = 88,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPackageComponentsWnd()); },
                          .afterCreate = nullptr});
    // Step 103 stands apart from the run 85 to 89 of the rows around it.
    CZQWndTable::install({.slot = WndSlot::NewsWnd, .layout = VAZNewsWnd::kLayout, .index = VAZNewsWnd::kIndex,
                          .batch = WndBatch::Game, .step = 103,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZNewsWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::ComponentWnd, .layout = VAZComponentsWnd::kLayout,
                          .index = VAZComponentsWnd::kIndex, .batch = WndBatch::Game, .step = 89,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZComponentsWnd()); },
                          .afterCreate = nullptr});
}
