/*
 * Runs a WELL512a generator over a ring of sixteen words, and keeps one shared instance that is
 * made at the first request and again after destroyInstance.
 */
#include "data/CWellRandom.h"

#include <cstdlib>

namespace {
CWellRandom* s_instance = nullptr;
}

CWellRandom* CWellRandom::getInstance()
{
    // The start index comes from the system generator at the first draw; kept for the process.
    if (!s_instance)
        s_instance = new CWellRandom(static_cast<unsigned>(lrand48() % 16));
    return s_instance;
}

void CWellRandom::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

CWellRandom::CWellRandom(unsigned startIndex) : m_index(startIndex & 15u)
{
    for (uint32_t i = 0; i < 16; ++i)
        m_state[i] = i;
}

uint32_t CWellRandom::WELLRNG512a()
{
    uint32_t a = m_state[m_index];
    uint32_t c = m_state[(m_index + 13) & 15];
    uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = m_state[(m_index + 9) & 15];
    c ^= c >> 11;
    a = m_state[m_index] = b ^ c;
    uint32_t d = a ^ ((a << 5) & 0xDA442D20u);
    // Adding 15 modulo 16 moves the index back by one, so 5 goes to 4 and 0 wraps round to 15.
    m_index = (m_index + 15) & 15;
    a = m_state[m_index];
    m_state[m_index] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    return m_state[m_index];
}
