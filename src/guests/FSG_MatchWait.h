#pragma once
// State 6: a counter guest waits for a pet; a match celebrated or a wait run out makes it order as
// an ordinary guest, a failed match makes it leave.
#include <cstdint>

#include "pets/IState.h"

class CZQGuest;

class FSG_MatchWait : public fsm::IState<CZQGuest> {
public:
    static constexpr int64_t kCelebrateMs = 4100;
    static constexpr int64_t kLeaveAfterFailMs = 2000;

    void OnEnter(CZQGuest* guest) override;
    void OnLeave(CZQGuest* guest) override;
    void OnUpdate(CZQGuest* guest) override;
    // 0 restart the wait, 1 a pet was chosen, 2 the match succeeded, 3 it failed.
    void OnMsg(CZQGuest* guest, fsm::stFSMEventMsg msg) override;

    int64_t waitStart() const { return m_waitStart; }
    int64_t endTime() const { return m_endTime; }
    int64_t leaveTime() const { return m_leaveTime; }
    bool petChosen() const { return m_petChosen; }

private:
    int64_t m_waitStart = 0;
    int64_t m_endTime = 0;
    int64_t m_leaveTime = 0;
    bool m_petChosen = false;
};
