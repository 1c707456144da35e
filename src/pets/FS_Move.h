#pragma once
// State 1: the pet wanders to random tiles near it until its walk time is over, then sits.
#include "pets/PetWalk.h"

class FS_Move : public PetWalk {
public:
    FS_Move();
    std::string_view kindName() const override { return "FS_Move"; }

    void OnEnter(CZQPet* pet) override;
    void OnLeave(CZQPet* pet) override;
    void OnUpdate(CZQPet* pet) override;

    const std::optional<int64_t>& deadline() const { return m_deadline; }

private:
    // Draws targets until a path starts: false when it changed the state (Sit, or Standby off
    // the grid).
    bool pickTarget(CZQPet* pet);
};
