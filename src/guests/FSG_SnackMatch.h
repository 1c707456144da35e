#pragma once
// State 8: a snack guest beside its pet waits for the pet's snack, then stays or leaves.
#include <cstdint>

#include "pets/IState.h"

class CZQGuest;

class FSG_SnackMatch : public fsm::IState<CZQGuest> {
public:
    void OnEnter(CZQGuest* guest) override;
    void OnLeave(CZQGuest* guest) override;
    void OnUpdate(CZQGuest* guest) override;
    // 0: the snack was given.
    void OnMsg(CZQGuest* guest, fsm::stFSMEventMsg msg) override;

    int64_t enterTime() const { return m_enterTime; }
    int64_t matchTime() const { return m_matchTime; }
    bool matched() const { return m_matched; }

private:
    int64_t m_enterTime = 0;
    int64_t m_matchTime = 0;
    bool m_matched = false;
};
