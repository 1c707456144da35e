#pragma once
// State 5: the pet holds an idle motion until something else moves it (window pets start here).
#include <cstdint>
#include <optional>

#include "pets/IState.h"

class CZQPet;

class FS_Stop : public fsm::IState<CZQPet> {
public:
    void OnEnter(CZQPet* pet) override;
    void OnLeave(CZQPet* pet) override;
    void OnUpdate(CZQPet* pet) override;

    const std::optional<int64_t>& startTime() const { return m_start; }

private:
    std::optional<int64_t> m_start;  // ms clock
};
