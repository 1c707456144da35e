#pragma once
// One state of an actor's state machine (pets, guests, the manager's avatar), and the event a
// state is sent. A state keeps its own working data; the machine holds one instance per id and
// reuses it on every entry, so OnEnter resets what must start fresh.
#include <cstdint>

namespace fsm {

// One event to a state, passed by value. The parameter is a number (a state id, a motion, a
// mode) or, for some codes, the address of a map point valid for the call: it is as wide as a
// pointer.
struct stFSMEventMsg {
    uint16_t code = 0;
    intptr_t param = 0;
};

template <class Owner>
class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter(Owner*) {}
    virtual void OnLeave(Owner*) {}
    virtual void OnUpdate(Owner*) = 0;
    virtual void OnMsg(Owner*, stFSMEventMsg) {}
};

} // namespace fsm
