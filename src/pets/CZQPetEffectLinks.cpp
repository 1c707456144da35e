// The pet actor's answers to the calls of lower layers: the tap reaction, the gauges, the rising
// experience, the level-up display and the energy maximum.
#include "pets/CZQPet.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"

namespace {

CZQPet* asPet(engine::Node* node) { return dynamic_cast<CZQPet*>(node); }

} // namespace

void installEffectLinks(PetsApi& api)
{
    auto& pet = api.CZQPet;
    pet.IsTouchedEvent.link([](engine::Node* node) {
        if (CZQPet* p = asPet(node))
            p->IsTouchedEvent();
    });
    pet.SetGage_At_Type.link([](engine::Node* node, int type, int value) {
        if (CZQPet* p = asPet(node))
            p->SetGage_At_Type(type, static_cast<float>(value));
    });
    // The caller's third value is the delay in seconds before the number rises.
    pet.AddExp_and_Action.link([](engine::Node* node, int exp, int delay) {
        if (CZQPet* p = asPet(node))
            p->AddExp_and_Action(exp, static_cast<float>(delay));
    });
    pet.StartLevelUpAni.link([](engine::Node* node, bool stay) {
        if (CZQPet* p = asPet(node))
            p->StartLevelUpAni(stay);
    });
    pet.setHP_Max.link([](engine::Node* node, bool full) {
        if (CZQPet* p = asPet(node))
            p->setHP_Max(full);
    });
}
