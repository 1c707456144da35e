// Links the pet care windows' calls and adds their rows to the window table.
#include "petcare/PetcareApi.h"

#include "app/AppApi.h"
#include "hud/HudApi.h"
#include "petcare/CSNGCarepopupWnd.h"
#include "petcare/CSNGPetBabyCareWnd.h"
#include "petcare/CSNGPetMenuWnd.h"
#include "petcare/VAZPetWithPlay.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "ui/CZQWndTable.h"

namespace {

// Pet kinds that never open the menu: the express pet's markers.
constexpr int kNoMenuKind = 255;

// The tap on a pet of the map: a pet opens its menu, none closes it.
void petTapped(engine::Node* node, engine::Point)
{
    CSNGPetMenuWnd* menu = CSNGPetMenuWnd::shared();
    if (!menu)
        return;
    auto* pet = dynamic_cast<CZQPet*>(node);
    if (!pet) {
        if (menu->isVisible())
            menu->setShow_PetMenu(false, nullptr, false);
        return;
    }
    const PetInfo* info = pet->getPetInfo();
    if (!info || appApi().CZQGameLayer.getisFriendMap() || pet->getSellLock() || info->getKind() == kNoMenuKind ||
        info->getKind() == -kNoMenuKind)
        return;
    if (pet->getNotOpenPetMenu()) {
        pet->setNotOpenPetMenu(false);
        return;
    }
    if (pet->getPetTalkState() != PET_TALK_NONE)
        return;
    menu->setShow_PetMenu(true, pet, false);
}

void installPetMenu()
{
    CZQWndTable::install({.slot = WndSlot::PetMenuWnd, .layout = CSNGPetMenuWnd::kLayout,
                          .index = CSNGPetMenuWnd::kIndex, .batch = WndBatch::Game, .step = 70,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPetMenuWnd()); },
                          .afterCreate = nullptr});
    auto& menu = petcareApi().CSNGPetMenuWnd;
    menu.setShow_PetMenu.link([](bool show, engine::Node* pet, bool keepState) {
        if (CSNGPetMenuWnd* w = CSNGPetMenuWnd::shared())
            w->setShow_PetMenu(show, dynamic_cast<CZQPet*>(pet), keepState);
    });
    menu.getShownPet.link([]() -> engine::Node* {
        CSNGPetMenuWnd* w = CSNGPetMenuWnd::shared();
        return w && w->isVisible() ? w->getSelectPet() : nullptr;
    });
    hudApi().CZQWndControler.ChangeStatePetinfoWnd.link(&petTapped);
}

void installPetGame()
{
    CZQWndTable::install({.slot = WndSlot::PetWithPlay, .layout = VAZPetWithPlay::kLayout,
                          .index = VAZPetWithPlay::kIndex, .batch = WndBatch::Game, .step = 71,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPetWithPlay()); },
                          .afterCreate = nullptr});
    auto& game = petcareApi().VAZPetWithPlay;
    const auto find = &VAZPetWithPlay::shared;
    game.isVisible.link([] {
        VAZPetWithPlay* w = VAZPetWithPlay::shared();
        return w && w->isVisible();
    });
    game.getGameKind.link([] {
        VAZPetWithPlay* w = VAZPetWithPlay::shared();
        return w ? w->getPlayKind() : petcareApi().VAZPetWithPlay.getGameKind.absent();
    });
    // The reward list's dismissal starts the walk: its tick runs every frame from then on.
    game.fnPetWalkTick.link([] {
        if (VAZPetWithPlay* w = VAZPetWithPlay::shared())
            w->schedule(engine::schedule_selector(&VAZPetWithPlay::fnPetWalkTick));
    });
    game.getNetworkCheck.linkMember(find, &VAZPetWithPlay::getNetworkCheck);
    game.setNetworkCheck.linkMember(find, &VAZPetWithPlay::setNetworkCheck);
    game.fnShow.link([](bool show, int kind, engine::Node* pet) {
        if (VAZPetWithPlay* w = VAZPetWithPlay::shared())
            w->fnShow(show, kind, dynamic_cast<CZQPet*>(pet));
    });
}

void installTouchCare()
{
    CZQWndTable::install({.slot = WndSlot::CarepopupWnd, .layout = CSNGCarepopupWnd::kLayout,
                          .index = CSNGCarepopupWnd::kIndex, .batch = WndBatch::Game, .step = 72,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGCarepopupWnd()); },
                          .afterCreate = nullptr});
    auto& care = petcareApi().CSNGCarepopupWnd;
    care.isVisible.link([] {
        CSNGCarepopupWnd* w = CSNGCarepopupWnd::shared();
        return w && w->isVisible();
    });
    care.getSelPet.link([]() -> engine::Node* {
        CSNGCarepopupWnd* w = CSNGCarepopupWnd::shared();
        return w ? w->getSelPet() : nullptr;
    });
    care.setChargeProgress.linkMember(&CSNGCarepopupWnd::shared, &CSNGCarepopupWnd::setChargeProgress);
    care.setShowTouchCare.link([](bool show, engine::Node* pet) {
        if (CSNGCarepopupWnd* w = CSNGCarepopupWnd::shared())
            w->setShowTouchCare(show, dynamic_cast<CZQPet*>(pet));
    });
}

void installBabyCare()
{
    CZQWndTable::install({.slot = WndSlot::PetBabyCareWnd, .layout = CSNGPetBabyCareWnd::kLayout,
                          .index = CSNGPetBabyCareWnd::kIndex, .batch = WndBatch::Game, .step = 73,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPetBabyCareWnd()); },
                          .afterCreate = nullptr});
    petcareApi().CZQWndControler.setShow_PetBabyCareWnd.link([](engine::Node* pet, bool justCared, bool onlyIfVisible) {
        if (CSNGPetBabyCareWnd* w = CSNGPetBabyCareWnd::shared())
            w->setShow(dynamic_cast<CZQPet*>(pet), justCared, onlyIfVisible);
    });
}

} // namespace

void installPetcareApi()
{
    installPetMenu();
    installPetGame();
    installTouchCare();
    installBabyCare();
}
