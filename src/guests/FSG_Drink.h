#pragma once
// State 5: the guest eats or drinks at its table until the bill is paid (or, with no order, at
// once), then steps off the chair and leaves by the door.
#include <cstdint>

#include "pets/IState.h"

class CZQGuest;

class FSG_Drink : public fsm::IState<CZQGuest> {
public:
    void OnEnter(CZQGuest* guest) override;
    void OnLeave(CZQGuest* guest) override;
    void OnUpdate(CZQGuest* guest) override;
    // 1: the guest was served (a table match, a pet that walked up).
    void OnMsg(CZQGuest* guest, fsm::stFSMEventMsg msg) override;

    int64_t enterTime() const { return m_enterTime; }
    int64_t reactionTime() const { return m_reactionTime; }
    int64_t leaveTime() const { return m_leaveTime; }
    int64_t noOrderTime() const { return m_noOrderTime; }
    bool itemShown() const { return m_itemShown; }
    // The bill sets it when the guest has paid.
    void setLeaveTime(int64_t ms) { m_leaveTime = ms; }

private:
    // Table item hidden, standing up, effects stopped, then the step off the chair and the walk
    // to the door.
    void standUpAndLeave(CZQGuest* guest, bool paid);

    int64_t m_enterTime = 0;
    int64_t m_reactionTime = 0;
    int64_t m_leaveTime = 0;
    int64_t m_noOrderTime = 0;
    bool m_itemShown = false;
};
