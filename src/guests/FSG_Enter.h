#pragma once
// State 0: just inside the door. With a chair the guest walks to the counter; without one it waits
// `ratingWait` seconds, says so, and leaves. A guest with a chair that a pet welcomes waits for the
// welcome; the pet sends it on.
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
    bool welcomed() const { return m_welcomed; }

private:
    int64_t m_enterTime = 0;  // ms clock
    bool m_hasChair = false;
    bool m_noticed = false;
    bool m_welcomed = false;  // a pet took the guest's welcome
};
