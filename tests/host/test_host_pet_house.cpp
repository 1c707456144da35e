// The pet matching house in a host run of the sample cafe against the local game server: the
// seeded house's open order (pet kind 101, which the cafe keeps) sends nothing by itself; a tap
// delivers it, and the next tap shows the status bubble and the gauge counting the 600 s cool
// time down, with no new order asked before it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostPetHouseTest : public hostplay::HostPlayTest {};

TEST_F(HostPetHouseTest, ATapRewardsTheOpenOrderAndTheCoolTimeShows)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) + "at 500 outside 8006\nat 540 outside 8006\n", 580);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    EXPECT_TRUE(server.requestsFor("pet_order/create_pet_order").empty()) << "the next ask waits for the cool time";
    const auto rewarded = server.requestsFor("pet_order/reward_pet_order");
    ASSERT_EQ(rewarded.size(), 1u) << "the tap in the cool time sends nothing";
    EXPECT_EQ(rewarded.front().P, "1001,8006");

    // The bubble and the gauge are shown; the gauge counts the cool time down.
    const auto lines = printedLines();
    bool bubble = false, gauge = false, counting = false, inGauge = false;
    for (const std::string& l : lines) {
        if (l.find("      VAZPetToyStatus ") == 0)
            bubble = l.find("hidden") == std::string::npos;
        if (l.find("      CSNGBuildGageWnd ") == 0) {
            gauge = l.find("hidden") == std::string::npos;
            inGauge = true;
            continue;
        }
        if (inGauge && l.find("      ") == 0 && l[6] != ' ')
            inGauge = false;
        if (inGauge && l.find("text=\"9 min") != std::string::npos)
            counting = true;
    }
    EXPECT_TRUE(bubble);
    EXPECT_TRUE(gauge);
    EXPECT_TRUE(counting) << "600 s from the delivery, a second later: 9 min left";
}

} // namespace
