#pragma once
// State 0: just inside the door. With a chair the guest walks to the counter; without one it waits
// `ratingWait` seconds, says so, and leaves.
#include <cstdint>

#include "pets/IState.h"

class CZQGuest;

class FSG_Enter : public fsm::IState<CZQGuest> {
public:
    void OnEnter(CZQGuest* guest) override;
    void OnLeave(CZQGuest* guest) override;
    void OnUpdate(CZQGuest* guest) override;

    int64_t enterTime() const { return m_enterTime; }
    bool hasChair() const { return m_hasChair; }
    bool noticed() const { return m_noticed; }

private:
    int64_t m_enterTime = 0;  // ms clock
    bool m_hasChair = false;
    bool m_noticed = false;
};
