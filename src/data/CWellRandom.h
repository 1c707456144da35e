#pragma once
// The game's WELL512a generator: 16 state words starting at 0..15 and a start index drawn once
// from lrand48, so a run follows one of sixteen sequences.
#include <array>
#include <cstdint>

class CWellRandom {
public:
    static CWellRandom* getInstance();
    // A host running games one after another in one process: the next draw starts as a new
    // process's would.
    static void destroyInstance();

    // One step; the new 32-bit value.
    uint32_t WELLRNG512a();

    // For tests and replays: the state words 0..15 and the given start index.
    explicit CWellRandom(unsigned startIndex);
    unsigned getIndex() const { return m_index; }
    const std::array<uint32_t, 16>& getState() const { return m_state; }

private:
    std::array<uint32_t, 16> m_state{};
    unsigned m_index = 0;
};
