// The guest order window in the host's run against the local game server over real HTTP: a tap on
// the seated guest of the sample order opens its window; without the bread the complete button
// opens the shortage popup and sends nothing; with the bread collected from the bakery it pays
// slot 1, which the server empties, and the bill shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

constexpr const char* kComplete = "order/complete_cafe_order";

using HostOrderWindowTest = hostplay::HostPlayTest;

TEST_F(HostOrderWindowTest, TheSeatedGuestsWindowPaysFromStorageOrOffersTheShortage)
{
    const std::string script = std::string(kToPlay) +
                               "at 200 guest 3\n"
                               "at 210 press order-complete\n"
                               "at 230 press shortage-close\n"
                               "at 250 press product-icon\n"
                               "at 300 guest 3\n"
                               "at 310 press order-complete\n";
    GameRun run(options(script, 330));  // before the next guest takes the freed slot
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    const auto shown = observerTexts(run, "order");
    ASSERT_GE(shown.size(), 2u);
    // The bread of the seed's slot 1 before any is collected: held 0 in red of 1, and its rewards.
    EXPECT_EQ(shown[0], "order window shown: guest 3: Bread held 0 (red) of 1, gold 30, exp 4");
    EXPECT_EQ(shown[1], "order window closed");
    const auto shortage = observerTexts(run, "shortage");
    ASSERT_FALSE(shortage.empty());
    EXPECT_EQ(shortage.front().rfind("shortage popup shown: Bread held 0 of 1, price ", 0), 0u) << shortage.front();

    const auto paid = server.requestsFor(kComplete);
    ASSERT_EQ(paid.size(), 1u) << "the short press sends nothing";
    ASSERT_EQ(paid[0].pFields.size(), 5u);
    EXPECT_EQ(paid[0].pFields[1], "1") << "slot";
    EXPECT_EQ(paid[0].pFields[2], "3") << "guest";
    EXPECT_EQ(paid[0].pFields[4], "0") << "completion kind";
    const auto after = server.cafeState(1001);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->guestOrders[0].guest, 0) << "the slot is empty on the server";
    EXPECT_FALSE(observerTexts(run, "bill").empty());
}

// `pay N` is the guest's tap and the complete button in one.
TEST_F(HostOrderWindowTest, PayIsTheTapAndTheCompleteButton)
{
    GameRun run(options(std::string(kToPlay) + "at 250 press product-icon\nat 300 pay 3\n", 360));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("cafe-host: guest 3: the order of slot 1 shows"));
    EXPECT_EQ(server.requestsFor(kComplete).size(), 1u);
}

// The menu board object (7024) opens the order board with nothing selected; cancelling the
// selected order of slot 1 leaves its page in a cool-down counting down.
TEST_F(HostOrderWindowTest, TheBoardOpensWithNothingSelectedAndACancelLeavesACoolDown)
{
    const std::string script = std::string(kToPlay) +
                               "at 200 touch 7024\n"
                               "at 220 press board-page-0\n"
                               "at 240 press board-cancel\n"
                               "at 260 press box-yes\n";
    GameRun run(options(script, 330));
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);
    const auto board = observerTexts(run, "board");
    ASSERT_GE(board.size(), 4u);
    EXPECT_EQ(board[0], "order board shown: pages 1:3/0, nothing selected");
    EXPECT_EQ(board[1], "order board shown: pages 1:3/0, slot 1 selected");
    ASSERT_EQ(server.requestsFor("order/delete_cafe_order").size(), 1u);
    // Slot 1 is now a cancelled order's cool-down (guest -1, frame 2), its time running down.
    EXPECT_EQ(board[2].rfind("order board shown: pages 1:-1/2, slot 1 selected, cool-down ", 0), 0u) << board[2];
    EXPECT_NE(board[3], board[2]) << "the cool-down counts down";
    EXPECT_EQ(board[3].rfind("order board shown: pages 1:-1/2, slot 1 selected, cool-down ", 0), 0u) << board[3];
}

} // namespace
