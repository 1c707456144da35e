#pragma once
// State 4: the guest sits down on its chair and goes on to eating at once; seated without a chair
// (removed in edit mode) it leaves after `drinkWait` seconds.
#include <cstdint>

#include "pets/IState.h"

class CZQGuest;

class FSG_Sit : public fsm::IState<CZQGuest> {
public:
    void OnEnter(CZQGuest* guest) override;
    void OnLeave(CZQGuest* guest) override;
    void OnUpdate(CZQGuest* guest) override;

    int64_t enterTime() const { return m_enterTime; }

private:
    int64_t m_enterTime = 0;
};
