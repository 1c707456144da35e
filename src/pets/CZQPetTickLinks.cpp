// The pet actor's answers for its reactions: sleep, wake-up and the pet-toy reward.
#include "pets/CZQPet.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"

void installTickLinks(PetsApi& api)
{
    auto& pet = api.CZQPet;
    pet.EffectPetSleep.link([](engine::Node* node) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->EffectPetSleep();
    });
    pet.EffectPetWakeUp.link([](engine::Node* node) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->EffectPetWakeUp();
    });
    pet.RewardPetToy.link([](engine::Node* node) {
        if (auto* p = dynamic_cast<CZQPet*>(node))
            p->RewardPetToy();
    });
}
