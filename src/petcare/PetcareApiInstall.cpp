#include "petcare/PetcareApi.h"

#include "petcare/CSNGGradeUpWnd.h"
#include "petcare/CSNGNew_PetInfo.h"
#include "petcare/CSNGPetNameingWnd.h"
#include "petcare/CSNGPetSalong_EffectWnd.h"
#include "petcare/CSNGSecretGardenEnterWnd.h"
#include "petcare/CSNGUpgradeObjectEffect.h"
#include "petcare/VAZNew_PetCollectionWnd.h"
#include "pets/CZQPet.h"
#include "ui/CZQWndTable.h"

namespace {

void installPetcareWindowRows()
{
    // The pet info, naming and grade-up windows read their layouts on their first opening.
    CZQWndTable::install({.slot = WndSlot::New_PetInfo, .layout = CSNGNew_PetInfo::kLayout,
                          .index = CSNGNew_PetInfo::kIndex, .batch = WndBatch::Game, .step = 2,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGNew_PetInfo()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::PetNameingWnd, .layout = CSNGPetNameingWnd::kLayout,
                          .index = CSNGPetNameingWnd::kIndex, .batch = WndBatch::Game, .step = 8,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPetNameingWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::GradeUpWnd, .layout = CSNGGradeUpWnd::kLayout,
                          .index = CSNGGradeUpWnd::kIndex, .batch = WndBatch::Game, .step = 43,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGGradeUpWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::SecretGardenEnterWnd, .layout = CSNGSecretGardenEnterWnd::kLayout,
                          .index = CSNGSecretGardenEnterWnd::kIndex, .batch = WndBatch::Game, .step = 55,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGSecretGardenEnterWnd()); },
                          .afterCreate = nullptr});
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

CZQPet* asPet(engine::Node* node) { return dynamic_cast<CZQPet*>(node); }

} // namespace

void installPetcareApi()
{
    installPetcareWindowRows();
    auto& api = petcareApi();

    auto& info = api.CSNGNew_PetInfo;
    const auto findInfo = &CSNGNew_PetInfo::shared;
    info.setShow.link([&info](engine::Node* pet) {
        CSNGNew_PetInfo* w = CSNGNew_PetInfo::shared();
        if (!w)
            return info.setShow.absent(pet);
        w->setShow(asPet(pet));
    });
    info.fnRatingBtnAction.linkMember(findInfo, &CSNGNew_PetInfo::fnRatingBtnAction);
    info.upgrade_pet_at_salon.linkMember(findInfo, &CSNGNew_PetInfo::upgrade_pet_at_salon);

    auto& naming = api.CSNGPetNameingWnd;
    naming.setShow.link([&naming](engine::Node* pet, const std::string& name, bool fromPetInfo, HotelPetInfo* hotel) {
        CSNGPetNameingWnd* w = CSNGPetNameingWnd::shared();
        CZQPet* p = asPet(pet);
        if (!w || !p)
            return naming.setShow.absent(pet, name, fromPetInfo, hotel);
        w->setShow(p, name, fromPetInfo, hotel);
    });

    api.CSNGSecretGardenEnterWnd.setShow.linkMember(&CSNGSecretGardenEnterWnd::shared,
                                                    &CSNGSecretGardenEnterWnd::setShow);
    auto& salon = api.CSNGPetSalong_EffectWnd;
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
}
