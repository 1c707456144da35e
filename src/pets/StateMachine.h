#pragma once
// The state machine of one actor: its states keyed by a 16-bit id, the current one driven once per
// tick. The owner makes the machine and every state in its own constructor; any code, a state's
// own callbacks too, may change the state or send a state an event.
#include <cstdint>
#include <map>

#include "engine/core/Node.h"
#include "pets/IState.h"

namespace fsm {

template <class Owner>
class StateMachine {
public:
    explicit StateMachine(Owner* owner) : m_owner(owner) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Destroys every state, without OnLeave. A state that is also a scene-graph node may still
    // be the target of running actions, which hold it: it is cleaned up (its actions and
    // schedules stopped) and let go rather than deleted under them.
    ~StateMachine()
    {
        for (auto& [id, state] : m_states) {
            (void)id;
            if (auto* node = dynamic_cast<engine::Node*>(state)) {
                node->cleanup();
                node->release();
            } else {
                delete state;
            }
        }
    }

    // Registers a state the machine then owns; false, the state not taken, when the id is in use.
    // `makeCurrent` makes it current without OnEnter.
    bool addState(IState<Owner>* state, uint16_t id, bool makeCurrent)
    {
        if (!state || !m_states.emplace(id, state).second)
            return false;
        if (makeCurrent) {
            m_current = state;
            m_currentId = id;
        }
        return true;
    }

    // Leaves the current state and enters the one of `id` (the same id leaves and re-enters it).
    // While the new state's OnEnter runs, the current id still names the state left. A change made
    // inside that OnEnter wins: its state and ids stand when this call ends.
    void changeState(uint16_t id)
    {
        const auto found = m_states.find(id);
        if (found == m_states.end())
            return;
        const uint16_t leaving = m_entering ? m_enteringId : m_currentId;
        if (m_current) {
            m_previous = m_current;
            m_current->OnLeave(m_owner);
        }
        m_current = found->second;
        const uint64_t change = ++m_changes;
        const bool outerEntering = m_entering;
        const uint16_t outerEnteringId = m_enteringId;
        m_entering = true;
        m_enteringId = id;
        m_current->OnEnter(m_owner);
        m_entering = outerEntering;
        m_enteringId = outerEnteringId;
        if (m_changes != change)
            return;
        m_previousId = leaving;
        m_currentId = id;
    }

    // Makes the state of `id` current without a callback.
    void setCurrentState(uint16_t id)
    {
        const auto found = m_states.find(id);
        if (found == m_states.end())
            return;
        m_current = found->second;
        m_currentId = id;
        ++m_changes;
    }

    void update() const
    {
        if (m_current)
            m_current->OnUpdate(m_owner);
    }

    // Hands an event to the state of `id`, current or not.
    void sendMsg(uint16_t id, stFSMEventMsg msg)
    {
        const auto found = m_states.find(id);
        if (found != m_states.end())
            found->second->OnMsg(m_owner, msg);
    }

    IState<Owner>* getCurrentState() const { return m_current; }
    IState<Owner>* getPreviousState() const { return m_previous; }
    uint16_t getCurrentId() const { return m_currentId; }
    uint16_t getPreviousId() const { return m_previousId; }
    IState<Owner>* getState(uint16_t id) const
    {
        const auto found = m_states.find(id);
        return found == m_states.end() ? nullptr : found->second;
    }

private:
    Owner* m_owner;
    IState<Owner>* m_current = nullptr;
    IState<Owner>* m_previous = nullptr;
    uint16_t m_currentId = 0;
    uint16_t m_previousId = 0;
    std::map<uint16_t, IState<Owner>*> m_states;
    // A change of state counts up; an OnEnter that changed the state again is told by it.
    uint64_t m_changes = 0;
    bool m_entering = false;
    uint16_t m_enteringId = 0;
};

} // namespace fsm
