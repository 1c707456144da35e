#pragma once
// The states whose handlers are all empty: standby (1), where a pooled guest waits, and the two
// states registered only to keep the id table whole (3 change motion, 10 out).
#include "pets/IState.h"

class CZQGuest;

class FSG_Standby : public fsm::IState<CZQGuest> {
public:
    void OnUpdate(CZQGuest*) override {}
};

class FSG_ChangeMotion : public fsm::IState<CZQGuest> {
public:
    void OnUpdate(CZQGuest*) override {}
};

class FSG_Out : public fsm::IState<CZQGuest> {
public:
    void OnUpdate(CZQGuest*) override {}
};
