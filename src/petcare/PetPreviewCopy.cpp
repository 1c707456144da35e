/*
 * Makes and removes the still copy of a pet. The copy is built from a temporary record filled from
 * the pet's own, and the caller keeps the pointer until it passes it to drop, which nulls it.
 */
#include "petcare/PetPreviewCopy.h"

#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "engine/core/Ref.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetInfo.h"

namespace petpreview {

void drop(CZQPet*& copy)
{
    if (!copy)
        return;
    // Must come before the removal, which may release the last reference to the copy.
    copy->unschedule(engine::schedule_selector(&CZQPet::tick_for_Ani));
    copy->removeFromParent();
    copy = nullptr;
}

CZQPet* make(CZQPet& pet)
{
    const PetInfo* shown = pet.getPetInfo();
    if (!shown)
        return nullptr;
    engine::RefPtr<PetInfo> record(new PetInfo());
    // Gives up the reference that came with new, relying on the RefPtr holding its own; the record
    // then lives until make returns.
    record->release();
    record->setType_1_Color(shown->getType_1_Color());
    record->setType_2_Color(shown->getType_2_Color());
    record->setType_3_Color(shown->getType_3_Color());
    record->setSkinKindIndex(shown->getSkinKindIndex());
    record->setUserName(shown->getUserName());
    CZQPetData* table = CZQPetData::_sm_SharedPetData;
    // Skin index 0 means no skin. A null result also clears the pet's skin record, and the pet's
    // own kind is used below.
    PetData* skin = shown->getSkinKindIndex() != 0 && table ? table->getPetData(shown->getSkinKindIndex()) : nullptr;
    pet.setSkinPetData(skin);
    const PetData* kind = skin ? skin : pet.getPetData();
    return kind ? CZQPetCreator::getInstance()->PetCreateStandard_Light(kind->getKind(), record.get()) : nullptr;
}

} // namespace petpreview
