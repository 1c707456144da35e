// The cafe expansion in the host's run against the local game server over real HTTP: the touch on
// the expansion sign (-1011) opens the cafe expansion popup over the sample 20 x 20 cafe (W 10,
// H 10: both directions, "10 X 9" and "9 X 10"); its direction-1 button asks, the yes hands the
// expansion to the storage manager, which sends it, and the answer starts the countdown of step 3
// (120 s), so the next touch of the sign only tells that an expansion runs, while a touch on the
// strip's construction site shows the countdown gauge.
#include <gtest/gtest.h>

#include <string>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

using HostCafeExpansionTest = hostplay::HostPlayTest;

TEST_F(HostCafeExpansionTest, TheSignOpensThePopupWithTheSampleMapsDirections)
{
    GameRunOptions o = options(std::string(kToPlay) + "at 460 touch -1011\n", 500);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    const std::string dump = [this] {
        std::string all;
        for (const std::string& l : printed)
            all += l + "\n";
        return all;
    }();
    EXPECT_NE(dump.find("VAZNewCafeExtendWnd"), std::string::npos);
    EXPECT_NE(dump.find("10 X 9"), std::string::npos) << "direction 1: whole H, W - 1";
    EXPECT_NE(dump.find("9 X 10"), std::string::npos) << "direction 0: whole H - 1, W";
    EXPECT_NE(dump.find("2 / 20"), std::string::npos) << "expansions done (step 3 less 1), out of 20";
}

TEST_F(HostCafeExpansionTest, ADirectionAndYesStartTheExpansionAndItsCountdown)
{
    const std::string script = std::string(kToPlay) +
                               "at 460 touch -1011\n"
                               "at 520 press cafe-extend-left\n"
                               "at 560 press box-yes\n"
                               "at 640 touch -1011\n"
                               "at 680 touch site\n";
    GameRunOptions o = options(script, 700);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);
    const auto sent = server.requestsFor("cafe/expand_cafe_map");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "1001,1");
    const auto state = server.cafeState(1001);
    ASSERT_TRUE(state);
    ASSERT_TRUE(state->expansion);
    EXPECT_EQ(state->expansion->direction, 1);
    EXPECT_EQ(state->expansion->seconds, 120) << "the wait of the map's current step";
    EXPECT_EQ(state->stored({9, 34, 0}), 4) << "two of the six bricks";
    // The countdown runs: the second touch of the sign only tells so.
    EXPECT_TRUE(printedLine("An expansion is under way or waits to be finished."));
    EXPECT_TRUE(printedLine("cafe-host: touch site: taken"));
    // The gauge over the site counts the 120 s down: about 117 s left three seconds on.
    bool gauge = false, counting = false, inGauge = false;
    for (const std::string& l : printedLines()) {
        if (l.find("      CSNGBuildGageWnd ") == 0) {
            gauge = l.find("hidden") == std::string::npos;
            inGauge = true;
            continue;
        }
        if (inGauge && l.find("      ") == 0 && l[6] != ' ')
            inGauge = false;
        if (inGauge && l.find("text=\"1 min") != std::string::npos)
            counting = true;
    }
    EXPECT_TRUE(gauge) << "the countdown gauge shows";
    EXPECT_TRUE(counting) << "it counts the minutes left";
}

} // namespace
