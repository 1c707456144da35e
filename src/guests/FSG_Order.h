#pragma once
// State 7: at the counter. The guest is greeted, orders in two talk lines and then, by its kind,
// walks to its chair with its order balloon, waits for a pet, walks to its snack pet, or leaves.
#include <cstdint>

#include "pets/IState.h"

class CZQGuest;

class FSG_Order : public fsm::IState<CZQGuest> {
public:
    static constexpr int64_t kFirstTalkMs = 2000;
    static constexpr int64_t kTalkDelayMs = 3000;
    static constexpr int64_t kTutorialTalkDelayMs = 50;  // during tutorial quest 33

    void OnEnter(CZQGuest* guest) override;
    void OnLeave(CZQGuest* guest) override;
    void OnUpdate(CZQGuest* guest) override;
    // 0: skip the greeting and start at once (the end of a match wait).
    void OnMsg(CZQGuest* guest, fsm::stFSMEventMsg msg) override;

    bool noSeat() const { return m_noSeat; }
    bool skipTalk() const { return m_skipTalk; }
    int talkIndex() const { return m_talkIndex; }
    bool secondTalkDone() const { return m_secondTalkDone; }
    int64_t talkDelay() const { return m_talkDelay; }

private:
    void clear();
    // The talk is over: the kind decides where the guest goes.
    void finish(CZQGuest* guest);

    int64_t m_enterTime = 0;
    int64_t m_talkTime = 0;
    bool m_noSeat = false;
    bool m_skipTalk = false;
    int m_talkIndex = -1;
    bool m_secondTalkDone = false;
    int64_t m_talkDelay = kTalkDelayMs;
};
