// A friend asking for help with a bus order in a run of the "bushelp" account (level 29): half a
// minute after the login the favour manager asks which friend needs help, draws one, loads its
// order and stores the record, and the friend walks into the cafe; restarted on the same device,
// the stored friend stands there at once. The device account at level 14 never asks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostBusHelpTest : public hostplay::HostPlayTest {
protected:
    void TearDown() override { std::filesystem::remove_all(device); }
    // Whether a line of the bus-help observer holds the text.
    static bool seen(const GameRun& run, const std::string& part)
    {
        const auto help = observerTexts(run, "bus-help");
        return std::any_of(help.begin(), help.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }

    const std::filesystem::path device =
        std::filesystem::temp_directory_path() / ("cafe-host-bushelp-" + std::to_string(::getpid()));
};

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

    EXPECT_TRUE(seen(run, "bus help: friend " + load[0].P + " asks slot 1 (goods ")) << "slot 1 is the one a new bus offers";
    EXPECT_TRUE(seen(run, "stored \"FriendBusOrderHelp\""));
    EXPECT_TRUE(seen(run, "its avatar walks in"));
    EXPECT_TRUE(seen(run, "its avatar waits")) << "it reaches its place";
}

TEST_F(HostBusHelpTest, TheStoredRecordBringsTheFriendBackAtOnceAfterARestart)
{
    ASSERT_TRUE(server.setAccount("bushelp"));
    GameRunOptions o = options(hostplay::kToPlay, 1600);
    o.writableDir = device.string();
    std::string asker;
    {
        GameRun run(o);
        ASSERT_EQ(run.run(), HostExit::Playing);
        ASSERT_EQ(server.requestsFor("order/get_bus_order_for_help").size(), 1u);
        asker = server.requestsFor("order/get_bus_order_for_help")[0].P;
    }
    // The same device restarted: the login loads the stored friend's order before play, with no
    // search, and the friend stands in the cafe from the start.
    server.clearRequests();
    o.frames = 300;
    GameRun again(o);
    ASSERT_EQ(again.run(), HostExit::Playing);
    EXPECT_TRUE(server.requestsFor("order/get_bus_order_for_help_count").empty());
    ASSERT_EQ(server.requestsFor("order/get_bus_order_for_help").size(), 1u);
    EXPECT_EQ(server.requestsFor("order/get_bus_order_for_help")[0].P, asker);
    EXPECT_TRUE(seen(again, "bus help: friend " + asker + " asks slot 1"));
    EXPECT_TRUE(seen(again, "its avatar waits"));
    EXPECT_FALSE(seen(again, "its avatar walks in")) << "it is back where it stood";
}

TEST_F(HostBusHelpTest, ACafeOfLevelFourteenNeverAsks)
{
    GameRun run(options(hostplay::kToPlay, 1600));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(server.requestsFor("order/get_bus_order_for_help_count").empty());
    EXPECT_TRUE(server.requestsFor("order/get_bus_order_for_help").empty());
}

} // namespace
