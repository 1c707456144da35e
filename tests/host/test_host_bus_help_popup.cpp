// The bus-help popup in a run of the "bushelp" account: a tap on the friend who walked in loads
// the friend's order and opens the popup; its help button sends the help to the friend's bus, or
// opens the shortage popup when the storage holds too few.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostBusHelpPopupTest : public hostplay::HostPlayTest {
protected:
    // The "bushelp" account: its asking friends' buses came back ten minutes before, so their help
    // stays open for 50 minutes.
    void playBusHelp() { ASSERT_TRUE(server.setAccount("bushelp")); }
};

TEST_F(HostBusHelpPopupTest, ATapOnTheHelperOpensThePopupWithTheFriendsOrder)
{
    playBusHelp();
    ASSERT_FALSE(HasFatalFailure());
    GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 1600 visitor helper\n", 1660);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    ASSERT_TRUE(printedLine("cafe-host: visitor helper: at ")) << "the friend stands in the cafe";
    EXPECT_TRUE(printedLine(" tapped"));
    const auto load = server.requestsFor("order/get_bus_order_for_help");
    ASSERT_EQ(load.size(), 2u) << "the login's quiet load, then the tap's";
    EXPECT_EQ(load[1].P, load[0].P) << "the same friend's order";
    const std::string name = labelOf("VAZBusOrderHelpFriendWnd", 74);
    EXPECT_FALSE(name.empty() || name.front() == '<') << name;
    const std::string needed = labelOf("VAZBusOrderHelpFriendWnd", 62);
    ASSERT_TRUE(!needed.empty() && std::isdigit(static_cast<unsigned char>(needed[0]))) << needed;
    EXPECT_NE(labelOf("VAZBusOrderHelpFriendWnd", 58).find(name), std::string::npos) << "the open order names the friend";
}

TEST_F(HostBusHelpPopupTest, HelpingSendsTheHelpToTheLoadedFriendAndTheOrderIsMarkedHelped)
{
    playBusHelp();
    ASSERT_FALSE(HasFatalFailure());
    GameRun run(options(std::string(hostplay::kToPlay) + "at 1600 visitor helper\nat 1640 press bushelp-help\n", 1700));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto load = server.requestsFor("order/get_bus_order_for_help");
    ASSERT_EQ(load.size(), 2u) << "the login's load and the tap's";
    const auto help = server.requestsFor("order/help_bus_order");
    ASSERT_EQ(help.size(), 1u) << "the storage holds what the friend needs";
    ASSERT_EQ(help[0].pFields.size(), 4u);
    EXPECT_EQ(help[0].pFields[0], "1001");
    EXPECT_EQ(help[0].pFields[3], load[0].P) << "the friend whose order was loaded";
    EXPECT_TRUE(server.requestsFor("order/help_bus_order_with_ribbon").empty());
    const auto seen = observerTexts(run, "bus-help");
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const std::string& t) { return t.find(", helped,") != std::string::npos; }))
        << "the server took the help";
}

} // namespace
