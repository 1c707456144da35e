// Links the pet care windows' calls and adds their rows to the window table.
#include "petcare/PetcareApi.h"
#include "petcare/PetcareEffectWindows.h"

#include "app/AppApi.h"
#include "hud/HudApi.h"
#include "petcare/CSNGCarepopupWnd.h"
#include "petcare/CSNGGradeUpWnd.h"
#include "petcare/CSNGNew_PetInfo.h"
#include "petcare/CSNGPetBabyCareWnd.h"
#include "petcare/CSNGPetMenuWnd.h"
#include "petcare/CSNGPetNameingWnd.h"
#include "petcare/CSNGPetSalong_EffectWnd.h"
#include "petcare/CSNGSecretGardenEnterWnd.h"
#include "petcare/CSNGSecretGardenWnd.h"
#include "petcare/CSNGUpgradeObjectEffect.h"
#include "petcare/VAZNew_PetCollectionWnd.h"
#include "petcare/VAZPetWithPlay.h"
#include "petcare/VAZPopupRecovery.h"
#include "petcare/CSNGPetColorChangeWnd.h"
#include "petcare/CSNGPetColorConfirmWnd.h"
#include "petcare/CSNGPetColorPaletteBuyWnd.h"
#include "outside/CSNGSlotOutObj.h"
#include "cafe/CSNGCatInnerObj.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "ui/CZQWndTable.h"

namespace {

// Puts eight rows into the window table, one for each window named below. A row carries the slot,
// the layout and index constants of the class, the batch, a step and a function that makes the
// window. Nothing is constructed here: new runs only when a make function is called. The steps do
// not follow the listing order: they go 2, 8, 43, 54, 55, 132 and then back to 36 and 131.
void installPetcareWindowRows()
{
    // The pet info, naming and grade-up windows read their layouts on their first opening.
    CZQWndTable::install({.slot = WndSlot::New_PetInfo, .layout = CSNGNew_PetInfo::kLayout,
                          .index = CSNGNew_PetInfo::kIndex, .batch = WndBatch::Game, .step = 2,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGNew_PetInfo()); },
                          .afterCreate = nullptr});
    // The cast gives the lambda the return type CZQBaseSpriteWnd*. Without it the type would be
    // deduced as a pointer to the window's own class, and the make functions of the rows would no
    // longer share one signature.
    CZQWndTable::install({.slot = WndSlot::PetNameingWnd, .layout = CSNGPetNameingWnd::kLayout,
                          .index = CSNGPetNameingWnd::kIndex, .batch = WndBatch::Game, .step = 8,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPetNameingWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::GradeUpWnd, .layout = CSNGGradeUpWnd::kLayout,
                          .index = CSNGGradeUpWnd::kIndex, .batch = WndBatch::Game, .step = 43,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGGradeUpWnd()); },
                          .afterCreate = nullptr});
    // The garden and its entrance are two windows with two slots and neighbouring steps, 54 and
    // 55. Each class has its own shared() and its own group of links in installPetcareApi.
    CZQWndTable::install({.slot = WndSlot::SecretGardenWnd, .layout = CSNGSecretGardenWnd::kLayout,
                          .index = CSNGSecretGardenWnd::kIndex, .batch = WndBatch::Game, .step = 54,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGSecretGardenWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::SecretGardenEnterWnd, .layout = CSNGSecretGardenEnterWnd::kLayout,
                          .index = CSNGSecretGardenEnterWnd::kIndex, .batch = WndBatch::Game, .step = 55,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGSecretGardenEnterWnd()); },
                          .afterCreate = nullptr});
    // The slot is called PetImgCollectionWnd while the class is VAZNew_PetCollectionWnd, so a
    // search for this window needs both names.
    CZQWndTable::install({.slot = WndSlot::PetImgCollectionWnd, .layout = VAZNew_PetCollectionWnd::kLayout,
                          .index = VAZNew_PetCollectionWnd::kIndex, .batch = WndBatch::Game, .step = 132,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZNew_PetCollectionWnd()); },
                          .afterCreate = nullptr});
    // The two effects over the whole screen.
    CZQWndTable::install({.slot = WndSlot::Salong_EffectWnd, .layout = CSNGPetSalong_EffectWnd::kLayout,
                          .index = CSNGPetSalong_EffectWnd::kIndex, .batch = WndBatch::Game, .step = 36,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPetSalong_EffectWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::UpgradeObjEffect, .layout = CSNGUpgradeObjectEffect::kLayout,
                          .index = CSNGUpgradeObjectEffect::kIndex, .batch = WndBatch::Game, .step = 131,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGUpgradeObjectEffect()); },
                          .afterCreate = nullptr});
}

// Narrows the engine node that the API carries to a pet. A null node or a node of another class
// gives null, so the receiver must accept null or test for it first, as the naming link does.
CZQPet* asPet(engine::Node* node) { return dynamic_cast<CZQPet*>(node); }

// Pet kinds that never open the menu: the express pet's markers.
constexpr int kNoMenuKind = 255;

// The tap on a pet of the map: a pet opens its menu, none closes it.
void petTapped(engine::Node* node, engine::Point)
{
    // The window is looked up at each tap and not kept. While there is none, a tap does nothing.
    CSNGPetMenuWnd* menu = CSNGPetMenuWnd::shared();
    if (!menu)
        return;
    // A null node and a node that is not a pet both become null here, so a tap on nothing and a
    // tap on some other object take the same way out.
    auto* pet = dynamic_cast<CZQPet*>(node);
    if (!pet) {
        // The hide call is sent only to a menu that is up, so repeated taps beside the pets do not
        // reach a hidden menu.
        if (menu->isVisible())
            menu->setShow_PetMenu(false, nullptr, false);
        return;
    }
    // None of these refusals closes a menu that is already open, and none of them touches the
    // one-time flag read below. The kind is refused with either sign, so 255 and -255 both stop
    // here. The null test on info must come before the kind is read through it.
    const PetInfo* info = pet->getPetInfo();
    if (!info || appApi().CZQGameLayer.getisFriendMap() || pet->getSellLock() || info->getKind() == kNoMenuKind ||
        info->getKind() == -kNoMenuKind)
        return;
    // The flag swallows one tap. The first tap that gets this far clears it and opens nothing; the
    // second finds it clear and goes on. Without the clearing, the pet would refuse its menu here
    // at every tap.
    if (pet->getNotOpenPetMenu()) {
        pet->setNotOpenPetMenu(false);
        return;
    }
    // This test comes after the flag, so a tap on a talking pet still uses the flag up. Any state
    // other than PET_TALK_NONE keeps the tap from opening the menu.
    if (pet->getPetTalkState() != PET_TALK_NONE)
        return;
    // The pet is already narrowed, so the window is called directly and not through the linked
    // setShow_PetMenu, which would cast the node a second time.
    menu->setShow_PetMenu(true, pet, false);
}

// Adds the menu's row, links two calls on the menu and routes the HUD's pet tap to petTapped. The
// links ask for the window when they are called, so it need not exist yet when this runs.
void installPetMenu()
{
    CZQWndTable::install({.slot = WndSlot::PetMenuWnd, .layout = CSNGPetMenuWnd::kLayout,
                          .index = CSNGPetMenuWnd::kIndex, .batch = WndBatch::Game, .step = 70,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPetMenuWnd()); },
                          .afterCreate = nullptr});
    auto& menu = petcareApi().CSNGPetMenuWnd;
    // The API carries engine::Node*, so a caller can do without the CZQPet class; the cast back
    // happens here. A node that is no pet reaches the window as null, with show and keepState
    // unchanged. With no window the call is dropped.
    menu.setShow_PetMenu.link([](bool show, engine::Node* pet, bool keepState) {
        if (CSNGPetMenuWnd* w = CSNGPetMenuWnd::shared())
            w->setShow_PetMenu(show, dynamic_cast<CZQPet*>(pet), keepState);
    });
    // A hidden menu is not asked for its pet, so a pet chosen earlier is not reported as shown.
    // The return type is written out so that the pet leaves the lambda as a plain node.
    menu.getShownPet.link([]() -> engine::Node* {
        CSNGPetMenuWnd* w = CSNGPetMenuWnd::shared();
        return w && w->isVisible() ? w->getSelectPet() : nullptr;
    });
    // This entry sits in the HUD's API, not in the pet care one. The point is part of its
    // signature; petTapped leaves it unnamed, as the node alone decides what happens.
    hudApi().CZQWndControler.ChangeStatePetinfoWnd.link(&petTapped);
}

// Adds the play window's row and links its calls. Calls that convert a node or choose an answer
// for a missing window are lambdas; the network check pair needs neither and goes through
// linkMember.
void installPetGame()
{
    CZQWndTable::install({.slot = WndSlot::PetWithPlay, .layout = VAZPetWithPlay::kLayout,
                          .index = VAZPetWithPlay::kIndex, .batch = WndBatch::Game, .step = 71,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPetWithPlay()); },
                          .afterCreate = nullptr});
    auto& game = petcareApi().VAZPetWithPlay;
    // The finder is stored as a function, not as its result. Calling shared() here would tie the
    // links to what exists at install time, which can be null.
    const auto find = &VAZPetWithPlay::shared;
    game.isVisible.link([] {
        VAZPetWithPlay* w = VAZPetWithPlay::shared();
        return w && w->isVisible();
    });
    // Without a window the answer comes from the call's own absent(), so this code holds no
    // default kind of its own. The API is fetched again inside the lambda, which can then do
    // without captures.
    game.getGameKind.link([] {
        VAZPetWithPlay* w = VAZPetWithPlay::shared();
        return w ? w->getPlayKind() : petcareApi().VAZPetWithPlay.getGameKind.absent();
    });
    // The reward list's dismissal starts the walk: its tick runs every frame from then on.
    game.fnPetWalkTick.link([] {
        // The link does not run a tick itself. It registers the window's method of the same name
        // with the scheduler, so the link and the method must not be taken for the same thing.
        if (VAZPetWithPlay* w = VAZPetWithPlay::shared())
            w->schedule(engine::schedule_selector(&VAZPetWithPlay::fnPetWalkTick));
    });
    game.getNetworkCheck.linkMember(find, &VAZPetWithPlay::getNetworkCheck);
    game.setNetworkCheck.linkMember(find, &VAZPetWithPlay::setNetworkCheck);
    // A node of the wrong class is not refused here: the window gets show and kind as sent,
    // together with a null pet.
    game.fnShow.link([](bool show, int kind, engine::Node* pet) {
        if (VAZPetWithPlay* w = VAZPetWithPlay::shared())
            w->fnShow(show, kind, dynamic_cast<CZQPet*>(pet));
    });
}

// Adds the row of the touch care popup and links its calls. No window pointer is kept between
// calls, so a popup made after installation is found by the next call.
void installTouchCare()
{
    CZQWndTable::install({.slot = WndSlot::CarepopupWnd, .layout = CSNGCarepopupWnd::kLayout,
                          .index = CSNGCarepopupWnd::kIndex, .batch = WndBatch::Game, .step = 72,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGCarepopupWnd()); },
                          .afterCreate = nullptr});
    auto& care = petcareApi().CSNGCarepopupWnd;
    // A popup that has not been made counts as not visible, so a caller can ask without testing
    // for the window first.
    care.isVisible.link([] {
        CSNGCarepopupWnd* w = CSNGCarepopupWnd::shared();
        return w && w->isVisible();
    });
    // Unlike the menu's getShownPet, this does not ask whether the popup is visible. A caller that
    // means the pet on screen has to ask isVisible as well.
    care.getSelPet.link([]() -> engine::Node* {
        CSNGCarepopupWnd* w = CSNGCarepopupWnd::shared();
        return w ? w->getSelPet() : nullptr;
    });
    care.setChargeProgress.linkMember(&CSNGCarepopupWnd::shared, &CSNGCarepopupWnd::setChargeProgress);
    // Showing and hiding share this call. The node is cast in both cases, so a hide with a null
    // pet is passed on like any other.
    care.setShowTouchCare.link([](bool show, engine::Node* pet) {
        if (CSNGCarepopupWnd* w = CSNGCarepopupWnd::shared())
            w->setShowTouchCare(show, dynamic_cast<CZQPet*>(pet));
    });
}

// Adds one row and one link. The link sits in the CZQWndControler group of the API and not in a
// group named after the window.
void installBabyCare()
{
    CZQWndTable::install({.slot = WndSlot::PetBabyCareWnd, .layout = CSNGPetBabyCareWnd::kLayout,
                          .index = CSNGPetBabyCareWnd::kIndex, .batch = WndBatch::Game, .step = 73,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPetBabyCareWnd()); },
                          .afterCreate = nullptr});
    // The pet comes first and there is no show argument. Both flags go on unchanged; onlyIfVisible
    // is left to the window's setShow and is not tested here.
    petcareApi().CZQWndControler.setShow_PetBabyCareWnd.link([](engine::Node* pet, bool justCared, bool onlyIfVisible) {
        if (CSNGPetBabyCareWnd* w = CSNGPetBabyCareWnd::shared())
            w->setShow(dynamic_cast<CZQPet*>(pet), justCared, onlyIfVisible);
    });
}

} // namespace

// The recovery popup: made with the game batch, its layout read on its first opening.
void installRecovery()
{
    CZQWndTable::install({.slot = WndSlot::PopupRecovery, .layout = VAZPopupRecovery::kLayout,
                          .index = VAZPopupRecovery::kIndex, .batch = WndBatch::Game, .step = 74,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPopupRecovery()); },
                          .afterCreate = nullptr});
    auto& recovery = petcareApi().VAZPopupRecovery;
    const auto find = &VAZPopupRecovery::shared;
    // The window's method expects a CSNGCatInnerObj, so a node of an unrelated class arrives there
    // as null while show, type and subtype still go through.
    recovery.fnSetShow_Durability.link([](bool show, int type, int subtype, engine::Node* machine) {
        if (VAZPopupRecovery* w = VAZPopupRecovery::shared())
            w->fnSetShow_Durability(show, type, subtype, dynamic_cast<CSNGCatInnerObj*>(machine));
    });
    // The same steps with CSNGSlotOutObj as the expected class. This call and the one above take
    // the same argument types, so the compiler cannot tell a caller that the wrong one was picked;
    // the failed cast then gives null.
    recovery.fnSetShow_DurabilityOutObj.link([](bool show, int type, int subtype, engine::Node* building) {
        if (VAZPopupRecovery* w = VAZPopupRecovery::shared())
            w->fnSetShow_DurabilityOutObj(show, type, subtype, dynamic_cast<CSNGSlotOutObj*>(building));
    });
    // There is no node to narrow in this call, so the method is linked as it is.
    recovery.fnSetShow_RecoveryAvata.linkMember(find, &VAZPopupRecovery::fnSetShow_RecoveryAvata);
    recovery.fnSetShow_RecoveryPet.link([](bool show, int type, int subtype, engine::Node* pet, bool petMenu,
                                           int customerOrder, bool orderBoard) {
        // The seven arguments keep their order and only the pet is converted. bool and int convert
        // into each other silently, so a mix-up among the last three would still compile.
        if (VAZPopupRecovery* w = VAZPopupRecovery::shared())
            w->fnSetShow_RecoveryPet(show, type, subtype, asPet(pet), petMenu, customerOrder, orderBoard);
    });
    recovery.setTargetObjData.linkMember(find, &VAZPopupRecovery::setTargetObjData);
    recovery.setQuestMove.linkMember(find, &VAZPopupRecovery::setQuestMove);
    recovery.setQuestType.linkMember(find, &VAZPopupRecovery::setQuestType);
    recovery.getTutorialPetHP.linkMember(find, &VAZPopupRecovery::getTutorialPetHP);
    recovery.getisGageAni.linkMember(find, &VAZPopupRecovery::getisGageAni);
    recovery.getTitle.linkMember(find, &VAZPopupRecovery::getTitle);
    recovery.isVisible.link([] {
        const VAZPopupRecovery* w = VAZPopupRecovery::shared();
        return w && w->isVisible();
    });
    // Only a shown popup renews its rows.
    recovery.fnUpdateSlot.link([] {
        // A renewal asked for while the popup is hidden is dropped and not remembered for the next
        // opening.
        if (VAZPopupRecovery* w = VAZPopupRecovery::shared(); w && w->isVisible())
            w->fnUpdateSlot();
    });
}

// The dye salon and its confirm popup, made with the game batch.
void installDyeSalon()
{
    // Three windows get rows here, with steps 75, 76 and 77, but this function links a call for
    // the first one only.
    CZQWndTable::install({.slot = WndSlot::PetColorChangeWnd, .layout = CSNGPetColorChangeWnd::kLayout,
                          .index = CSNGPetColorChangeWnd::kIndex, .batch = WndBatch::Game, .step = 75,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPetColorChangeWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::PetColorConfirmWnd, .layout = CSNGPetColorConfirmWnd::kLayout,
                          .index = CSNGPetColorConfirmWnd::kIndex, .batch = WndBatch::Game, .step = 76,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPetColorConfirmWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::PetColorPaletteBuyWnd, .layout = CSNGPetColorPaletteBuyWnd::kLayout,
                          .index = CSNGPetColorPaletteBuyWnd::kIndex, .batch = WndBatch::Game, .step = 77,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPetColorPaletteBuyWnd()); },
                          .afterCreate = nullptr});
    // Without a window the call is dropped; it is not handed to absent() as the pet info and
    // naming links do.
    petcareApi().CSNGPetColorChangeWnd.SetShow_PetColorChangeWnd.link([](bool show, engine::Node* pet) {
        if (CSNGPetColorChangeWnd* w = CSNGPetColorChangeWnd::shared())
            w->SetShow_PetColorChangeWnd(show, asPet(pet));
    });
}

// Declared by hand and not through a header, so the signature has to match the definition for the
// program to link.
void installPetHotelApi();

// Sets up the whole pet care API: first the rows of the main windows and the hotel part, then the
// links of those windows, then the helpers that add rows and links together. The lambdas look
// their windows up when called, so they may be linked before a window exists.
void installPetcareApi()
{
    installPetcareWindowRows();
    installPetHotelApi();
    auto& api = petcareApi();

    auto& info = api.CSNGNew_PetInfo;
    const auto findInfo = &CSNGNew_PetInfo::shared;
    // The capture refers to the object behind info, which is part of what petcareApi() returns, so
    // that object must outlive the link. A missing window sends the node to absent(); a node that
    // is no pet still reaches an existing window, as null.
    info.setShow.link([&info](engine::Node* pet) {
        CSNGNew_PetInfo* w = CSNGNew_PetInfo::shared();
        if (!w)
            return info.setShow.absent(pet);
        w->setShow(asPet(pet));
    });
    info.fnRatingBtnAction.linkMember(findInfo, &CSNGNew_PetInfo::fnRatingBtnAction);
    info.upgrade_pet_at_salon.linkMember(findInfo, &CSNGNew_PetInfo::upgrade_pet_at_salon);

    auto& naming = api.CSNGPetNameingWnd;
    // Both a window and a real pet are needed. If either is missing, the arguments go to absent()
    // as they came, so a node of the wrong class is treated like a missing window. The pet info
    // link above is less strict.
    naming.setShow.link([&naming](engine::Node* pet, const std::string& name, bool fromPetInfo, HotelPetInfo* hotel) {
        CSNGPetNameingWnd* w = CSNGPetNameingWnd::shared();
        CZQPet* p = asPet(pet);
        if (!w || !p)
            return naming.setShow.absent(pet, name, fromPetInfo, hotel);
        w->setShow(p, name, fromPetInfo, hotel);
    });

    api.CSNGSecretGardenEnterWnd.setShow.linkMember(&CSNGSecretGardenEnterWnd::shared,
                                                    &CSNGSecretGardenEnterWnd::setShow);
    // Needs a lambda because the node must be narrowed; the other entrance calls are linked as
    // members.
    api.CSNGSecretGardenEnterWnd.setFreePassPet.link([](engine::Node* pet) {
        if (CSNGSecretGardenEnterWnd* w = CSNGSecretGardenEnterWnd::shared())
            w->setFreePassPet(asPet(pet));
    });
    const auto findEntry = &CSNGSecretGardenEnterWnd::shared;
    api.CSNGSecretGardenEnterWnd.SendServer_get_secret_garden_info.linkMember(
        findEntry, &CSNGSecretGardenEnterWnd::SendServer_get_secret_garden_info);
    api.CSNGSecretGardenEnterWnd.getRewardCount.linkMember(findEntry, &CSNGSecretGardenEnterWnd::getRewardCount);
    auto& garden = api.CSNGSecretGardenWnd;
    const auto findGarden = &CSNGSecretGardenWnd::shared;
    garden.getIsAutoAble.linkMember(findGarden, &CSNGSecretGardenWnd::getIsAutoAble);
    garden.setIsAutoAble.linkMember(findGarden, &CSNGSecretGardenWnd::setIsAutoAble);
    garden.getNowCrashBlock.linkMember(findGarden, &CSNGSecretGardenWnd::getNowCrashBlock);
    garden.getNowMeter.linkMember(findGarden, &CSNGSecretGardenWnd::getNowMeter);
    garden.getNowItemGetCount.linkMember(findGarden, &CSNGSecretGardenWnd::getNowItemGetCount);
    garden.fnTextAction.linkMember(findGarden, &CSNGSecretGardenWnd::fnTextAction);
    garden.isVisible.link([] {
        const CSNGSecretGardenWnd* w = CSNGSecretGardenWnd::shared();
        return w && w->isVisible();
    });
    // The link takes no arguments while the window's method takes two. 0 and nullptr are filled in
    // here, so a caller of the link can start the first page in this one way only.
    garden.setting_FirstPage.link([] {
        if (CSNGSecretGardenWnd* w = CSNGSecretGardenWnd::shared())
            w->setting_FirstPage(0, nullptr);
    });
    auto& salon = api.CSNGPetSalong_EffectWnd;
    // The pet comes before the show flag, the reverse of the dye salon's link. If the window is
    // missing, absent() gets the node uncast.
    salon.setShow_Salong_EffectWnd.link([&salon](engine::Node* pet, bool show) {
        CSNGPetSalong_EffectWnd* w = CSNGPetSalong_EffectWnd::shared();
        if (!w)
            return salon.setShow_Salong_EffectWnd.absent(pet, show);
        w->setShow(asPet(pet), show);
    });
    auto& upgrade = api.CSNGUpgradeObjectEffect;
    upgrade.fnUpgradeEffect.linkMember(&CSNGUpgradeObjectEffect::shared, &CSNGUpgradeObjectEffect::fnUpgradeEffect);
    upgrade.isVisible.link([] {
        const CSNGUpgradeObjectEffect* w = CSNGUpgradeObjectEffect::shared();
        return w && w->isVisible();
    });
    auto& album = api.VAZNew_PetCollectionWnd;
    const auto findAlbum = &VAZNew_PetCollectionWnd::shared;
    album.fnPetImgCollectionShow.linkMember(findAlbum, &VAZNew_PetCollectionWnd::fnPetImgCollectionShow);
    album.fnPetSelect.linkMember(findAlbum, &VAZNew_PetCollectionWnd::fnPetSelect);
    album.fnPetAnimationStop.linkMember(findAlbum, &VAZNew_PetCollectionWnd::fnPetAnimationStop);
    album.getPetSubSpecies.linkMember(findAlbum, &VAZNew_PetCollectionWnd::getPetSubSpecies);
    api.CSNGGradeUpWnd.setshow_PopUpGrade.linkMember(&CSNGGradeUpWnd::shared, &CSNGGradeUpWnd::setshow_PopUpGrade);

    // Each of these helpers keeps a window's row and its links side by side. They use no results
    // of one another.
    installPetMenu();
    installPetGame();
    installTouchCare();
    installBabyCare();
    installRecovery();
    installDyeSalon();
    installPetcareEffectWindows();
}
