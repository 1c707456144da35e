#pragma once
// The avatar's plain states: standing (1, the initial state) and change motion (3), which is
// registered only so that the id table stays whole.
#include "pets/IState.h"

class CZQAvata;

class FSA_Standby : public fsm::IState<CZQAvata> {
public:
    void OnUpdate(CZQAvata*) override {}
};

class FSA_ChangeMotion : public fsm::IState<CZQAvata> {
public:
    void OnUpdate(CZQAvata*) override {}
};
