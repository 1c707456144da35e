// A friend asking for help with a bus order in a run of the "bushelp" account (level 29): half a
// minute after the login the favour manager asks which friend needs help, draws one, loads its
// order and stores the record, and the friend walks into the cafe. The device account at level 14
// never asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostBusHelpTest : public hostplay::HostPlayTest {};

TEST_F(HostBusHelpTest, ALevelTwentyNineCafeFindsAFriendAskingHelpLoadsItsOrderAndTheFriendWalksIn)
{
    ASSERT_TRUE(server.setAccount("bushelp"));
    GameRun run(options(hostplay::kToPlay, 1600));
    ASSERT_EQ(run.run(), HostExit::Playing);

    ASSERT_EQ(server.requestsFor("order/get_bus_order_for_help_count").size(), 1u);
    EXPECT_EQ(server.requestsFor("order/get_bus_order_for_help_count")[0].P, "1001");
    const auto load = server.requestsFor("order/get_bus_order_for_help");
    ASSERT_EQ(load.size(), 1u);
    EXPECT_TRUE(load[0].P == "1002" || load[0].P == "1003") << "a friend whose bus asks: " << load[0].P;

    const auto help = observerTexts(run, "bus-help");
    const auto seen = [&](const std::string& part) {
        return std::any_of(help.begin(), help.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(seen("bus help: friend " + load[0].P + " asks slot 1 (goods ")) << "slot 1 is the one a new bus offers";
    EXPECT_TRUE(seen("stored \"FriendBusOrderHelp\"")) << "the record survives a restart";
    EXPECT_TRUE(seen("its avatar walks in"));
    EXPECT_TRUE(seen("its avatar waits")) << "it reaches its place";
}

TEST_F(HostBusHelpTest, ACafeOfLevelFourteenNeverAsks)
{
    GameRun run(options(hostplay::kToPlay, 1600));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(server.requestsFor("order/get_bus_order_for_help_count").empty());
    EXPECT_TRUE(server.requestsFor("order/get_bus_order_for_help").empty());
}

} // namespace
