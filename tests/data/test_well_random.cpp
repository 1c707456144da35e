// CWellRandom against a WELL512a written here from the published algorithm (Panneton, L'Ecuyer,
// Matsumoto 2006), in the authors' own matrix notation rather than the game's.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "data/CWellRandom.h"

namespace {

// The authors' WELL512a: R = 16 words, M1 = 13, M2 = 9, with the transforms
// T0(t, v) = v ^ (v << t) and v ^ (v >> t), T3 = v << t, T4 = v ^ ((v << t) & b).
class ReferenceWell512a {
public:
    ReferenceWell512a(const std::array<uint32_t, 16>& state, unsigned index) : m_s(state), m_i(index) {}

    uint32_t next()
    {
        auto mat0pos = [](int t, uint32_t v) { return v ^ (v >> t); };
        auto mat0neg = [](int t, uint32_t v) { return v ^ (v << t); };
        auto mat3neg = [](int t, uint32_t v) { return v << t; };
        // The paper's mask is 0xda442d24; bit 2 can never survive (v << 5), so the game's
        // 0xDA442D20 gives the same values.
        auto mat4neg = [](int t, uint32_t b, uint32_t v) { return v ^ ((v << t) & b); };

        uint32_t& v0 = m_s[m_i];
        uint32_t vm1 = m_s[(m_i + 13) & 15];
        uint32_t vm2 = m_s[(m_i + 9) & 15];
        uint32_t vrm1 = m_s[(m_i + 15) & 15];

        uint32_t z0 = vrm1;
        uint32_t z1 = mat0neg(16, v0) ^ mat0neg(15, vm1);
        uint32_t z2 = mat0pos(11, vm2);
        uint32_t newV1 = z1 ^ z2;
        v0 = newV1;
        m_s[(m_i + 15) & 15] = mat0neg(2, z0) ^ mat0neg(18, z1) ^ mat3neg(28, z2) ^ mat4neg(5, 0xda442d24u, newV1);
        m_i = (m_i + 15) & 15;
        return m_s[m_i];
    }

private:
    std::array<uint32_t, 16> m_s;
    unsigned m_i;
};

std::array<uint32_t, 16> startState()
{
    std::array<uint32_t, 16> s{};
    for (uint32_t i = 0; i < 16; ++i)
        s[i] = i;
    return s;
}

std::vector<uint32_t> draws(CWellRandom& g, int n)
{
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(g.WELLRNG512a());
    return out;
}

TEST(WellRandom, MatchesTheReferenceForEveryStartIndex)
{
    for (unsigned start = 0; start < 16; ++start) {
        CWellRandom game(start);
        EXPECT_EQ(game.getState(), startState());
        ReferenceWell512a reference(startState(), start);
        for (int step = 0; step < 2000; ++step)
            ASSERT_EQ(game.WELLRNG512a(), reference.next()) << "start " << start << " step " << step;
    }
}

TEST(WellRandom, MatchesTheReferenceFromAnArbitraryState)
{
    // Walk far enough that every state word is well mixed, then compare from there.
    CWellRandom game(5);
    for (int i = 0; i < 777; ++i)
        game.WELLRNG512a();
    ReferenceWell512a reference(game.getState(), game.getIndex());
    for (int step = 0; step < 1000; ++step)
        ASSERT_EQ(game.WELLRNG512a(), reference.next()) << step;
}

TEST(WellRandom, SixteenStartsGiveSixteenSequencesAndTheIndexRunsBackwards)
{
    std::set<std::vector<uint32_t>> sequences;
    for (unsigned start = 0; start < 16; ++start) {
        CWellRandom a(start);
        CWellRandom b(start);
        auto seq = draws(a, 32);
        EXPECT_EQ(seq, draws(b, 32)) << "same start, same sequence";
        sequences.insert(seq);

        CWellRandom g(start);
        for (int step = 1; step <= 20; ++step) {
            g.WELLRNG512a();
            EXPECT_EQ(g.getIndex(), (start + 16u * 2 - static_cast<unsigned>(step)) % 16);
        }
    }
    EXPECT_EQ(sequences.size(), 16u);
}

TEST(WellRandom, TheSingletonStartsFromTheFixedTable)
{
    CWellRandom* g = CWellRandom::getInstance();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(CWellRandom::getInstance(), g);
    EXPECT_LT(g->getIndex(), 16u);
    // Whatever it has drawn so far, it follows the reference from its current state.
    ReferenceWell512a reference(g->getState(), g->getIndex());
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(CWellRandom::getInstance()->WELLRNG512a(), reference.next());
}

} // namespace
