#pragma once
// State 3: the pet rests after a walk, now and then playing an idle motion, then stands up.
#include <cstdint>
#include <optional>

#include "pets/IState.h"

class CZQPet;

class FS_Sit : public fsm::IState<CZQPet> {
public:
    void OnEnter(CZQPet* pet) override;
    void OnLeave(CZQPet* pet) override;
    void OnUpdate(CZQPet* pet) override;

    const std::optional<int64_t>& startTime() const { return m_start; }
    bool playingRandom() const { return m_randomMotion; }

private:
    std::optional<int64_t> m_start;  // ms clock
    int64_t m_lastChange = 0;
    uint8_t m_savedMotion = 0;
    bool m_randomMotion = false;
};
