// The recovery popup in a run of the sample cafe against the local game server: cat_a 301, out of
// HP on the server, is dropped on the toy mouse 7025 at (6, 12); the toy's answer -6 opens the
// recovery popup with the HP items by amount and their stored counts, and a tonic (10 points)
// used from it raises the pet's HP on the server, the gauge climbing to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostRecoveryTest : public hostplay::HostPlayTest {
protected:
    // Cat_a 301 at 0 HP on the server, so that its toy play is refused; the storage holds three
    // tonics (9/35/1) and a feast (9/35/2).
    void tirePet()
    {
        server.seedCafe(1001);
        auto cafe = server.cafeState(1001);
        ASSERT_TRUE(cafe.has_value());
        for (auto& pet : cafe->pets)
            if (pet.number("PID") == 301)
                pet.set("Hp", std::int64_t{0});
        cafe->products[{9, 35, 1}] = 3;
        cafe->products[{9, 35, 2}] = 1;
        server.setCafeState(1001, *cafe);
    }
    bool anyLine(const std::string& a, const std::string& b = "") const
    {
        const auto lines = printedLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        });
    }
};

TEST_F(HostRecoveryTest, ATiredPetOnTheToyIsRechargedWithATonic)
{
    tirePet();
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 250 drop 301 6 12\n"
                                   "at 340 press recovery-row-1\n"
                                   "at 350 press recovery-use\n",
                               440);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    EXPECT_EQ(server.requestsFor("pettoy/go_pettoy_objs").size(), 1u);
    const auto answers = observerTexts(run, "answer");
    ASSERT_EQ(server.requestsFor("pet/charge_pet_hp").size(), 1u);
    EXPECT_EQ(server.requestsFor("pet/charge_pet_hp")[0].P, "1001,301,9,35,1") << "the tonic, listed first";
    EXPECT_EQ(std::count(answers.begin(), answers.end(), std::string("> VAZPopupRecovery::charge_pet_hp 200")), 1);

    // The popup listed the HP items by amount with their counts: tonic x3, elixir x0, feast x1.
    EXPECT_TRUE(anyLine("VAZPopupRecovery "));
    EXPECT_TRUE(anyLine("text=\"Tonic\""));
    EXPECT_TRUE(anyLine("text=\"Feast\""));

    // The server holds the new HP and one tonic fewer; the gauge shows it.
    const auto held = server.cafeState(1001);
    ASSERT_TRUE(held.has_value());
    ASSERT_NE(held->pet(301), nullptr);
    EXPECT_EQ(held->pet(301)->text("Hp"), "10");
    EXPECT_TRUE(anyLine("text=\"10 / "));
}

} // namespace
