// The charge prompt in the host's run against the local game server over real HTTP: a player short
// of gold trains a stat in the profile window, buys the missing gold with a ribbon from the prompt,
// trains, and then, short of ribbons too, is sent on to the ribbon prompt without a purchase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

// The "poor" account: level 10, 5 gold, 1 ribbon, health at level 1. Level 2 costs 12 gold and
// level 3 costs 14; level 10 sells 1,400 gold for 55 ribbons, 25 a ribbon, so any few gold cost one.
// The HUD rolls the shown gold down to a paid training's answer over up to four 0.5 s ticks, and
// the next training checks the shown gold: it waits 100 frames after the one before.
constexpr const char* kTrainShort = "at 200 open profile\n"
                                    "at 320 press profile-train-health\n"
                                    "at 360 press training-train\n"
                                    "at 400 press charge-buy\n"
                                    "at 460 press training-train\n"
                                    "at 560 press training-train\n"
                                    "at 600 press charge-buy\n";

class HostChargeTest : public hostplay::HostPlayTest {
protected:
    void SetUp() override
    {
        HostPlayTest::SetUp();
        ASSERT_TRUE(server.setAccount("poor"));
    }
};

TEST_F(HostChargeTest, MissingGoldIsBoughtWithRibbonsUntilTheRibbonsRunShort)
{
    GameRun run(options(std::string(kToPlay) + kTrainShort, 660));
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    EXPECT_EQ(observerTexts(run, "charge"), (std::vector<std::string>{
                                        "charge prompt shown: kind 1, amount 7, price 1 ribbons",
                                        "charge prompt closed",
                                        "charge prompt shown: kind 1, amount 14, price 1 ribbons",
                                        "charge prompt shown: kind 2, amount 1",
                                    }));
    // One purchase: the second buy found no ribbon and sent nothing.
    const auto buys = server.requestsFor("bill/buy_gold");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0].pFields, (std::vector<std::string>{"1001", "7"}));
    // The bought gold paid the first training; the second found the gold short again.
    EXPECT_EQ(server.requestsFor("cafe/upgrade_skill_level").size(), 1u);
    EXPECT_EQ(observerTexts(run, "profile"), (std::vector<std::string>{"profile: the manager's health is trained to level 2"}));

    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->player.number("C"), 0) << "the one ribbon paid for the gold";
    EXPECT_EQ(cafe->player.number("G"), 0) << "5 + 7 gold, 12 spent on the training";
    EXPECT_EQ(cafe->player.number("HSL"), 2);
}

// The host's own server plays the account named on its command line; the timeline prints each
// purchase with its status and Result.
TEST_F(HostChargeTest, TheEmbeddedServerPlaysTheAccountOfTheCommandLine)
{
    GameRunOptions o = options(std::string(kToPlay) + kTrainShort, 480);
    o.serverUrl.clear();
    o.account = "poor";
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("charge prompt shown: kind 1, amount 7, price 1 ribbons"));
    EXPECT_TRUE(printedLine("> bill/buy_gold 200 Result=1"));
    EXPECT_TRUE(printedLine("> cafe/upgrade_skill_level 200 Result=1"));
}

TEST_F(HostChargeTest, ARefusedPurchaseLeavesTheGoldShort)
{
    server.queueAnswer("bill/buy_gold", "<RSLT Result=\"0\"> </RSLT>");
    GameRun run(options(std::string(kToPlay) + kTrainShort, 660));
    ASSERT_EQ(run.run(), HostExit::Playing);
    // Refused: the second training is short again and opens the prompt; the third press buys.
    EXPECT_EQ(server.requestsFor("cafe/upgrade_skill_level").size(), 0u);
    const auto buys = server.requestsFor("bill/buy_gold");
    ASSERT_EQ(buys.size(), 2u);
    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->player.number("G"), 12) << "the second purchase went through";
    EXPECT_EQ(cafe->player.number("C"), 0);
}

} // namespace
