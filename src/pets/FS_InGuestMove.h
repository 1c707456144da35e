#pragma once
// State 6: the pet runs to the guest of its cute order, or to the door for an errand.
#include "pets/PetWalk.h"

class FS_InGuestMove : public PetWalk {
public:
    FS_InGuestMove();
    std::string_view kindName() const override { return "FS_InGuestMove"; }

    void OnEnter(CZQPet* pet) override;
    void OnLeave(CZQPet* pet) override;
    void OnUpdate(CZQPet* pet) override;

private:
    // An errand pet: pet state 3 and no guest.
    static bool onErrand(const CZQPet* pet);
    // The guest of the pet's cute order on the map; null when gone.
    static engine::Node* guest(const CZQPet* pet);
    void greet(CZQPet* pet, engine::Node* guest, bool endedPath);
};
