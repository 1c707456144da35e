#pragma once
// State 0: the pet stands, maybe playing an idle motion, then wanders off.
#include <cstdint>
#include <optional>

#include "pets/IState.h"

class CZQPet;

class FS_Standby : public fsm::IState<CZQPet> {
public:
    void OnEnter(CZQPet* pet) override;
    void OnLeave(CZQPet* pet) override;
    void OnUpdate(CZQPet* pet) override;

    const std::optional<int64_t>& startTime() const { return m_start; }
    bool leaveAtOnce() const { return m_leaveAtOnce; }

private:
    std::optional<int64_t> m_start;  // ms clock
    bool m_leaveAtOnce = false;
};
