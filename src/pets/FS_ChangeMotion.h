#pragma once
// State 2: plays one motion sent to it beforehand as (motion, mode); the mode says what ends it.
#include <cstdint>
#include <optional>

#include "pets/IState.h"

class CZQPet;

class FS_ChangeMotion : public fsm::IState<CZQPet> {
public:
    // What ends the motion (the low byte of the event's parameter).
    enum Mode : uint8_t {
        kHold = 0,          // holds until another change (also 3 and unknown modes)
        kPlayOnce = 1,      // a few motion lengths, or the pet-toy play time, then Standby
        kGreet = 2,         // 8 s at a guest's table, then the table is let go
        kStopAfterOne = 4,  // one motion length, then Stop in motion 1
        kStopToStage = 5,   // two motion lengths, then Stop in the stage motion
        kGreetCute = 6,     // as kGreet
        kWalkAfter = 7,     // 4 s, then Move
        kLoop = 8,          // repeats by the server clock, never ends
        kAlbum = 9,         // 5 s, then the album's pet animation stops
    };

    void OnEnter(CZQPet* pet) override;
    void OnLeave(CZQPet* pet) override;
    void OnUpdate(CZQPet* pet) override;
    void OnMsg(CZQPet* pet, fsm::stFSMEventMsg msg) override;

    uint16_t requestedMotion() const { return m_motion; }
    uint8_t mode() const { return m_mode; }

private:
    void endPlayOnce(CZQPet* pet);
    void endGreeting(CZQPet* pet);
    void loopStep(CZQPet* pet);

    std::optional<int64_t> m_start;          // ms clock
    uint16_t m_motion = 1;
    uint8_t m_mode = kHold;
    std::optional<uint32_t> m_serverStart;   // server clock, seconds
    bool m_albumStopped = false;
};
