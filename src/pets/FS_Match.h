#pragma once
// State 4: the pet meets the guest who asked for a pet and the match succeeds or fails by what the
// guest wanted; a success is reported to the server (cafe/matching_guest, blocking).
#include <cstdint>
#include <optional>
#include <string>

#include "pets/IState.h"

class CZQPet;

class FS_Match : public fsm::IState<CZQPet> {
public:
    void OnEnter(CZQPet* pet) override;
    void OnLeave(CZQPet* pet) override;
    void OnUpdate(CZQPet* pet) override;

    // The success level of a pet against a guest's wish: 0 for another species, 1 the species,
    // 2 also the sub-species, 3 also the grade ((kind - 1) % 3).
    static int successLevel(int species, int subSpecies, int kind, int wantSpecies, int wantSubSpecies,
                            int wantGrade);

    const std::optional<int64_t>& leaveTime() const { return m_leave; }

private:
    // cafe/matching_guest and its answer: true on Result 1.
    static bool send_matching_guest(int successLevel, int kind, bool vip);
    static bool matching_guest_FromServer(bool answered, double result);
    void closeCare(CZQPet* pet);

    std::optional<int64_t> m_leave;  // ms clock
};
