/*
 * Registers the window table's rows for the HUD layer, the settings window and its popups, the map
 * popups, the pet toy windows and the storage windows. Each row ties a slot to a layout, a control
 * index, a batch, a step and a function that makes the window. The shared() lookups elsewhere find
 * a window by the same slot, so slot and class must stay paired. The settings window is the one
 * row here in the login batch; the others belong to the game batch.
 */
#include "hud/HudWindowRows.h"

#include "hud/CSNGBuildGageWnd.h"
#include "hud/CSNGCouponPopupWnd.h"
#include "hud/CSNGOptionWnd.h"
#include "hud/CZQHudInfoLayer.h"
#include "hud/CSNGPopUp_Detail.h"
#include "hud/CSNGPopUp_Lake.h"
#include "hud/CSNGStorageGageWnd.h"
#include "hud/CSNGStroageWnd.h"
#include "hud/VAZDeviceChangeWnd.h"
#include "hud/CSNGPettoyInfoWnd.h"
#include "hud/VAZFavorWnd.h"
#include "hud/VAZPetToyStatus.h"
#include "hud/VAZPetToyTip.h"
#include "net/JavaCalls.h"
#include "ui/CZQWndTable.h"

// Within a batch the step gives the order, not the sequence of these calls: the detail popup is
// installed before the build gauge but has step 33 against 31. A new row therefore needs its step
// chosen with the other installers in mind, whose game rows run from 40 to 45 and include 999.
void installHudWindowRows()
{
    // Has the lowest step of the game rows installed here, and is the only one of them marked
    // WND_ROW_PRELOAD. Its z is taken from the layer's class.
    CZQWndTable::install({.slot = WndSlot::HudInfoLayer,
                          .layout = CZQHudInfoLayer::kLayout,
                          .index = CZQHudInfoLayer::kIndex,
                          .batch = WndBatch::Game,
                          .step = 1,
                          .flags = WND_ROW_PRELOAD,
                          .z = CZQHudInfoLayer::kZ,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CZQHudInfoLayer()); },
                          .afterCreate = nullptr});
    // Once the settings window exists the platform is asked for the device id; its answer
    // arrives through the entry point nativegetUUID.
    CZQWndTable::install({WndSlot::OptionWnd, CSNGOptionWnd::kLayout, CSNGOptionWnd::kIndex, WndBatch::Login, 1,
                          WND_ROW_HIDDEN, 0, [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGOptionWnd()); },
                          [](CZQBaseSpriteWnd*) { getUUIDJNI(); }});
    // Written by position: after the step 12 come flags and z, both 0, then the make function and
    // an empty afterCreate. Swapping two of the numbers would still compile, so check them against
    // the named rows.
    CZQWndTable::install({WndSlot::CouponPopupWnd, CSNGCouponPopupWnd::kLayout, CSNGCouponPopupWnd::kIndex,
                          WndBatch::Game, 12, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGCouponPopupWnd()); }, nullptr});
    // Step 91 places this popup after the other game rows of this function. Its lists need not
    // exist after creation, because its SetShow has the layout read first when it has not been.
    CZQWndTable::install({WndSlot::DeviceChangeWnd, VAZDeviceChangeWnd::kLayout, VAZDeviceChangeWnd::kIndex,
                          WndBatch::Game, 91, 0, 0,
                          [] { return static_cast<CZQBaseSpriteWnd*>(new VAZDeviceChangeWnd()); }, nullptr});
    // This and the following named rows leave out flags and z, which then take the row type's
    // defaults.
    CZQWndTable::install({.slot = WndSlot::PopUp_LakeWnd, .layout = CSNGPopUp_Lake::kLayout, .index = CSNGPopUp_Lake::kIndex,
                          .batch = WndBatch::Game, .step = 30,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPopUp_Lake()); },
                          .afterCreate = nullptr});
    // Shares step 33 with the pet toy info window below, so the step alone does not order these
    // two.
    CZQWndTable::install({.slot = WndSlot::PopupDetail, .layout = CSNGPopUp_Detail::kLayout,
                          .index = CSNGPopUp_Detail::kIndex, .batch = WndBatch::Game, .step = 33,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPopUp_Detail()); },
                          .afterCreate = nullptr});
    // The cast in each make function fixes the lambda's return type to the base class pointer;
    // otherwise it would be the concrete window's type.
    CZQWndTable::install({.slot = WndSlot::BuildGageWnd, .layout = CSNGBuildGageWnd::kLayout,
                          .index = CSNGBuildGageWnd::kIndex, .batch = WndBatch::Game, .step = 31,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGBuildGageWnd()); },
                          .afterCreate = nullptr});
    // This window sends favours to a visited friend's objects, and its slot is the one
    // VAZFavorWnd::shared looks up.
    CZQWndTable::install({.slot = WndSlot::FavorWnd, .layout = VAZFavorWnd::kLayout, .index = VAZFavorWnd::kIndex,
                          .batch = WndBatch::Game, .step = 32,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZFavorWnd()); },
                          .afterCreate = nullptr});
    // Read on their first show or hide.
    CZQWndTable::install({.slot = WndSlot::Pettoy_InfoWnd, .layout = CSNGPettoyInfoWnd::kLayout,
                          .index = CSNGPettoyInfoWnd::kIndex, .batch = WndBatch::Game, .step = 33,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPettoyInfoWnd()); },
                          .afterCreate = nullptr});
    // The three pet toy windows take the consecutive steps 33, 34 and 35, so the info window comes
    // before the tip and the status window.
    CZQWndTable::install({.slot = WndSlot::PetToyTip, .layout = VAZPetToyTip::kLayout, .index = VAZPetToyTip::kIndex,
                          .batch = WndBatch::Game, .step = 34,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPetToyTip()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::PetToyStatus, .layout = VAZPetToyStatus::kLayout,
                          .index = VAZPetToyStatus::kIndex, .batch = WndBatch::Game, .step = 35,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPetToyStatus()); },
                          .afterCreate = nullptr});
    // Read on their first show.
    CZQWndTable::install({.slot = WndSlot::StorageGageWnd, .layout = CSNGStorageGageWnd::kLayout,
                          .index = CSNGStorageGageWnd::kIndex, .batch = WndBatch::Game, .step = 36,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGStorageGageWnd()); },
                          .afterCreate = nullptr});
    // Step 37 is the last one before the edit bars start at 40. The gauge at 36 is a separate
    // window with its own slot, not a child of this one.
    CZQWndTable::install({.slot = WndSlot::StroageWnd, .layout = CSNGStroageWnd::kLayout,
                          .index = CSNGStroageWnd::kIndex, .batch = WndBatch::Game, .step = 37,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGStroageWnd()); },
                          .afterCreate = nullptr});
}
