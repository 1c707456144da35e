// The shortage popup and the timer gauge in the host's run against the local game server over real HTTP: the bakery
// is asked for a cake while the sample storage holds no sugar; the popup lists the sugar with its
// ribbon price and its OK orders the cake with ribbons, which the machine's queue takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

// Recipe 5 is the cake: 3 flour, 2 milk and 1 sugar (3 ribbons a sugar).
constexpr const char* kCakeShort = "at 440 machine order 5\n"
                                   "at 480 press shortage-ok\n";

using HostShortageTest = hostplay::HostPlayTest;

TEST_F(HostShortageTest, ACakeWithoutSugarIsOrderedWithRibbonsFromThePopup)
{
    GameRun run(options(std::string(kToPlay) + kCakeShort, 560));
    ASSERT_EQ(run.run(), HostExit::Playing);
    for (const auto& e : run.timeline()->entries())
        EXPECT_EQ(e.text.find("not on screen"), std::string::npos) << e.text;

    EXPECT_EQ(observerTexts(run, "shortage"), (std::vector<std::string>{
                                          "shortage popup shown: Sugar held 0 of 1, price 3",
                                          "shortage popup closed",
                                      }));
    EXPECT_TRUE(server.requestsFor("system_objs/create_sys_objs_order").empty()) << "short: not ordered plainly";
    const auto ordered = server.requestsFor("system_objs/create_sys_objs_order_with_ribbon");
    ASSERT_EQ(ordered.size(), 1u);
    ASSERT_GE(ordered[0].pFields.size(), 3u);
    EXPECT_EQ(ordered[0].pFields[0], "1001");
    // The plain order was held back; the ribbon order joins the queue. (How many are in work by
    // then follows the fixture server's wall clock, so the count is not pinned here.)
    EXPECT_TRUE(printedLine("cafe-host: machine 7022: order of recipe 5 refused; "));
    const auto onBakery = [](const testserver::CafeSnapshot& c) {
        return std::count_if(c.orders.begin(), c.orders.end(),
                             [](const testserver::CafeOrder& o) { return o.machineId() == 7022; });
    };
    testserver::LocalGameServer seed{HostDefaults::answers()};
    seed.seedCafe(1001);
    const auto before = seed.cafeState(1001);
    const auto after = server.cafeState(1001);
    ASSERT_TRUE(before && after);
    // The order's touch on the machine collects the bread done before the login; the ribbon
    // order takes its place in the list.
    EXPECT_EQ(onBakery(*after), onBakery(*before));
}

// The alchemy works (8002) stands unbuilt in the sample grounds: its tap shows the timer gauge
// with its name, the time its construction has left and the ribbons that finish it now.
TEST_F(HostShortageTest, AnUnbuiltOutsideBuildingsTapShowsTheTimerGauge)
{
    GameRun run(options(std::string(kToPlay) + "at 440 outside 8002\n", 470));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("cafe-host: outside 8002: the tap answered"));
    // Built 600 s before the login, of 7200 s: 1 h 49 min left at the tap (11 s in), which the
    // ribbon table prices at 0 (it asks ribbons only for the last minutes).
    EXPECT_EQ(observerTexts(run, "gauge"),
              (std::vector<std::string>{"timer gauge shown: name \"Alchemy works\", time \"1 h 49 min\", price 0"}));
}

} // namespace
