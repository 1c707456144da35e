#include "petcare/PetcareApi.h"
#include "petcare/PetcareEffectWindows.h"
#include "petcare/VAZNextPetInfo.h"
#include "ui/CZQWndTable.h"

void installPetcareEffectWindows()
{
    // Read on their first show.
    CZQWndTable::install({.slot = WndSlot::NextPetInfo, .layout = VAZNextPetInfo::kLayout,
                          .index = VAZNextPetInfo::kIndex, .batch = WndBatch::Game, .step = 143,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZNextPetInfo()); },
                          .afterCreate = nullptr});

    auto& api = petcareApi();
    api.VAZNextPetInfo.setShow_NextPet.linkMember(&VAZNextPetInfo::shared, &VAZNextPetInfo::setShow_NextPet);
}
