// The pet actor's answers to the lower layers' reads and writes of its record and its flags. A
// node that is not a pet answers what the link answers before the pets exist.
#include <algorithm>
#include <cstdint>

#include "data/PetData.h"
#include "pets/CZQPet.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"

namespace {

// dynamic_cast answers null for a null node as well as for a node of another type, so the links
// below need one check for both cases.
CZQPet* asPet(engine::Node* node) { return dynamic_cast<CZQPet*>(node); }

// Null has two causes here: the node is not a pet, or it is a pet that has no record. Callers must
// test the result even when they know the node is a pet.
PetInfo* recordOf(engine::Node* node)
{
    CZQPet* pet = asPet(node);
    return pet ? pet->getPetInfo() : nullptr;
}

} // namespace

void installActorLinks(PetsApi& api)
{
    auto& pet = api.CZQPet;
    pet.getIndex.link([](engine::Node* node) {
        PetInfo* info = recordOf(node);
        return info ? info->getIndex() : 0;
    });
    pet.getKind.link([](engine::Node* node) {
        PetInfo* info = recordOf(node);
        return info ? static_cast<int>(info->getKind()) : 0;
    });
    // This link captures the CZQPet group by reference because it calls back into its own entry
    // for the absent answer. The PetsApi object must therefore outlive the link. The skin's row
    // wins over the pet's base row.
    pet.getSpecies.link([&pet](engine::Node* node) {
        CZQPet* p = asPet(node);
        const PetData* row = p ? (p->getSkinPetData() ? p->getSkinPetData() : p->getPetData()) : nullptr;
        // A pet that has neither row takes the absent path too, not a plain 0.
        return row ? static_cast<int>(row->getSpecies()) : pet.getSpecies.absent(node);
    });
    pet.getLevel.link([](engine::Node* node) {
        PetInfo* info = recordOf(node);
        return info ? info->getLevel() : 0;
    });
    pet.setLevel.link([](engine::Node* node, int level) {
        if (PetInfo* info = recordOf(node))
            info->setLevel(level);
    });
    pet.getLoyal.link([](engine::Node* node) {
        PetInfo* info = recordOf(node);
        return info ? static_cast<int>(info->getLoyal()) : 0;
    });
    pet.setLoyal.link([](engine::Node* node, int loyal) {
        // Clamped before narrowing: 70000 is stored as 65535 and -5 as 0, where the bare cast
        // would wrap them to 4464 and 65531.
        if (PetInfo* info = recordOf(node))
            info->setLoyal(static_cast<uint16_t>(std::clamp(loyal, 0, 0xFFFF)));
    });
    pet.getBonusStat.link([](engine::Node* node) {
        PetInfo* info = recordOf(node);
        return info ? info->getBonusStat() : 0;
    });
    pet.setBonusStat.link([](engine::Node* node, int points) {
        if (PetInfo* info = recordOf(node))
            info->setBonusStat(points);
    });
    pet.setSleeping.link([](engine::Node* node, bool on) {
        if (PetInfo* info = recordOf(node))
            info->setSleeping(on);
    });
    // The lock sits on the actor and not in the record, so a pet without a record still takes it.
    pet.setSellLock.link([](engine::Node* node, bool on) {
        if (CZQPet* p = asPet(node))
            p->setSellLock(on);
    });
    pet.getCurMotion.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p ? static_cast<int>(p->getCurMotion()) : 0;
    });
    pet.setPetToyPlayStartTime.link([](engine::Node* node, uint32_t second) {
        if (PetInfo* info = recordOf(node))
            info->setPetToyPlayStartTime(second);
    });
    pet.setNotOpenPetMenu.link([](engine::Node* node, bool on) {
        if (CZQPet* p = asPet(node))
            p->setNotOpenPetMenu(on);
    });
    pet.getPickup.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p ? p->getPickup() : false;
    });
    pet.getPettoyUsing.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p ? p->getPettoyUsing() : false;
    });
    // The declared return type turns the getter's pointer into a plain engine::Node*, so the
    // reader needs no knowledge of the sprite's own type.
    pet.getEffAttrMatch.link([](engine::Node* node) -> engine::Node* {
        CZQPet* p = asPet(node);
        return p ? p->getEffAttrMatch() : nullptr;
    });
    pet.getEffUpStatus.link([](engine::Node* node) -> engine::Node* {
        CZQPet* p = asPet(node);
        return p ? p->getEffUpStatus() : nullptr;
    });
    pet.getEffErrand.link([](engine::Node* node) -> engine::Node* {
        CZQPet* p = asPet(node);
        return p ? p->getEffErrand() : nullptr;
    });
    // Only whether a sofa is set goes out, not the pointer itself.
    pet.getComeBackPetSofa.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p && p->getComeBackPetSofa() != nullptr;
    });
    pet.setPettoyUse.link([](engine::Node* node, bool on) {
        if (CZQPet* p = asPet(node))
            p->setPettoyUse(on);
    });
    pet.setPetToyPlayTime_During.link([](engine::Node* node, int seconds) {
        if (CZQPet* p = asPet(node))
            p->setPetToyPlayTime_During(seconds);
    });
}
