#pragma once
// State 9: the guest watches a pet for one animation, then stays, leaves, or goes back to its
// chair.
#include <cstdint>

#include "pets/IState.h"

class CZQGuest;

class FSG_Spectator : public fsm::IState<CZQGuest> {
public:
    void OnEnter(CZQGuest* guest) override;
    void OnLeave(CZQGuest* guest) override;
    void OnUpdate(CZQGuest* guest) override;

    int64_t startTime() const { return m_startTime; }

private:
    int64_t m_startTime = 0;
};
