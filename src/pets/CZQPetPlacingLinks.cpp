// The pets' answers to the world view's carry and drop of a pet and to the new pets it puts on
// the map: the lifted flag, the state changes, the placing source flags, what the inventory
// placement sends, and the creator of a new map pet.
#include <cmath>
#include <string>

#include "data/PetData.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// Wait gauge kind of a new pet's creation.
constexpr uint8_t kBuyGauge = 8;

// Links receive plain nodes. The cast gives null for a null node and for a node of another class,
// so the links below do nothing or answer with a default in both cases.
CZQPet* asPet(engine::Node* node) { return dynamic_cast<CZQPet*>(node); }
PetInfo* recordOf(engine::Node* node)
{
    CZQPet* p = asPet(node);
    return p ? p->getPetInfo() : nullptr;
}

// The getter is a template parameter so that const and non-const member getters both fit. A node
// that is no pet reads as false, the same as a flag that is off.
template <class Getter>
bool flagOf(engine::Node* node, Getter getter)
{
    CZQPet* p = asPet(node);
    return p && (p->*getter)();
}

} // namespace

void installPlacingLinks(PetsApi& api)
{
    auto& pet = api.CZQPet;
    pet.setPickup.link([](engine::Node* node, bool on) {
        if (CZQPet* p = asPet(node))
            p->setPickup(on);
    });
    pet.changeState.link([](engine::Node* node, int state) {
        CZQPet* p = asPet(node);
        // Negative states are dropped before the cast: -1 would otherwise turn into state 65535.
        if (p && p->getStateMachine() && state >= 0)
            p->getStateMachine()->changeState(static_cast<uint16_t>(state));
    });
    pet.getDataSubSpecies.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        // 0 stands both for a node that is no pet and for a pet without a data row, so a caller
        // cannot tell the two apart.
        return p && p->getPetData() ? static_cast<int>(p->getPetData()->getSubSpecies()) : 0;
    });
    pet.getCenterHeight.link([](engine::Node* node) {
        CZQPet* p = asPet(node);
        return p ? p->getCenterPos().size.height : 0.0f;
    });
    pet.getShop.link([](engine::Node* node) { return flagOf(node, &CZQPet::getShop); });
    pet.getCollection.link([](engine::Node* node) { return flagOf(node, &CZQPet::getCollection); });
    pet.getSocial.link([](engine::Node* node) { return flagOf(node, &CZQPet::getSocial); });
    pet.getInven.link([](engine::Node* node) { return flagOf(node, &CZQPet::getInven); });
    pet.setShop.link([](engine::Node* node, bool on) {
        if (CZQPet* p = asPet(node))
            p->setShop(on);
    });
    pet.setCollection.link([](engine::Node* node, bool on) {
        if (CZQPet* p = asPet(node))
            p->setCollection(on);
    });
    pet.setInven.link([](engine::Node* node, bool on) {
        if (CZQPet* p = asPet(node))
            p->setInven(on);
    });
    pet.setCollectLooks.link([](engine::Node* node, const std::string& looks) {
        if (CZQPet* p = asPet(node))
            p->setCollectLooks(looks);
    });
    pet.setLooks.link([](engine::Node* node, const std::string& looks) {
        if (PetInfo* info = recordOf(node))
            info->setLooks(looks);
    });
    // Copies the record's values into a plain struct, so the caller needs no access to PetInfo.
    // Without a record the struct goes back with its default values.
    pet.getPlacementFields.link([](engine::Node* node) {
        PetPlacementFields out;
        const PetInfo* info = recordOf(node);
        if (!info)
            return out;
        out.name = info->getUserName();
        out.level = info->getLevel();
        out.exp = info->getEXP();
        out.breedTime = static_cast<int>(info->getBreedTime());
        out.errand = info->getRunErrand() ? 1 : 0;
        out.character = info->getPetCharacter();
        // The order is part of the contract, because the values carry no names: skill, grace,
        // charming, loyal, bonus stat.
        out.stats = {info->getSkill(), info->getGrace(), info->getCharming(), info->getLoyal(), info->getBonusStat()};
        return out;
    });
    // Nothing is sent here. The gauge is handed the pet and its ServerPostBuyPet as the callback,
    // and that method takes the gauge down again on each way out.
    pet.ServerPostBuyPetAfterGauge.link([](engine::Node* node) {
        if (CZQPet* p = asPet(node))
            ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(
                kBuyGauge, p, engine::callfunc_selector(&CZQPet::ServerPostBuyPet), false);
    });

    api.CZQPetMgr.AddObject.link([](engine::Node* view, engine::Node* node) {
        CZQPetMgr* manager = CZQPetMgr::forView(dynamic_cast<VAZPanZoomLayer*>(view));
        CZQPet* p = asPet(node);
        // A pet without a record is refused, because pets are later taken out of the manager by
        // their record's index. The false tells the caller that nothing was added.
        if (!manager || !p || !p->getPetInfo())
            return false;
        manager->AddObject(p);
        return true;
    });

    api.CZQPetCreator.PetCreate.link([](int kind) -> engine::Node* {
        // The pet holds the record; a pet that is not built takes the record with it.
        engine::RefPtr<PetInfo> record(new PetInfo());
        // Drops the reference that came with new, leaving the RefPtr as the sole holder. When the
        // lambda ends, the record lives on just as long as the created pet holds it.
        record->release();
        record->setKind(static_cast<int16_t>(kind));
        return CZQPetCreator::getInstance()->PetCreate(kind, record.get());
    });
}
