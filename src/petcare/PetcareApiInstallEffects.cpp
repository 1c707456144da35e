#include "petcare/PetcareApi.h"
#include "petcare/CSNGSpecialResultWnd.h"
#include "petcare/PetcareEffectWindows.h"
#include "petcare/VAZNextPetInfo.h"
#include "petcare/VAZPetClassUp.h"
#include "pets/CZQPet.h"
#include "ui/CZQWndTable.h"

void installPetcareEffectWindows()
{
    // Read on their first show.
    CZQWndTable::install({.slot = WndSlot::SpecialResultWnd, .layout = CSNGSpecialResultWnd::kLayout,
                          .index = CSNGSpecialResultWnd::kIndex, .batch = WndBatch::Game, .step = 102,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGSpecialResultWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::PetClassUpWnd, .layout = VAZPetClassUp::kLayout,
                          .index = VAZPetClassUp::kIndex, .batch = WndBatch::Game, .step = 116,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPetClassUp()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::NextPetInfo, .layout = VAZNextPetInfo::kLayout,
                          .index = VAZNextPetInfo::kIndex, .batch = WndBatch::Game, .step = 143,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZNextPetInfo()); },
                          .afterCreate = nullptr});

    auto& api = petcareApi();
    api.VAZNextPetInfo.setShow_NextPet.linkMember(&VAZNextPetInfo::shared, &VAZNextPetInfo::setShow_NextPet);
    auto& special = api.CSNGSpecialResultWnd;
    special.setShow_SpecialResultWnd.link([&special](bool show, int guestIndex, engine::Node* pet, int orderNumber) {
        CSNGSpecialResultWnd* w = CSNGSpecialResultWnd::shared();
        if (!w)
            return special.setShow_SpecialResultWnd.absent(show, guestIndex, pet, orderNumber);
        w->setShow_SpecialResultWnd(show, guestIndex, dynamic_cast<CZQPet*>(pet), orderNumber);
    });
    auto& classUp = api.VAZPetClassUp;
    classUp.fnPetClassUpShow.link(
        [&classUp](bool show, engine::Node* pet, engine::Ref* target, engine::SEL_CallFunc callback) {
            VAZPetClassUp* w = VAZPetClassUp::shared();
            if (!w)
                return classUp.fnPetClassUpShow.absent(show, pet, target, callback);
            w->fnPetClassUpShow(show, dynamic_cast<CZQPet*>(pet), target, callback);
        });
    // The rule reads no state of the popup.
    classUp.fnPetRatingText.link(&VAZPetClassUp::fnPetRatingText);
}
