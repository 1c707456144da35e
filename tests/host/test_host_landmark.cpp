// The landmark grade window in the host's run against the local game server over real HTTP: the
// sample cafe's flower bed (7000, by the landmark outside the walls) opens it at tree and bed grade
// 0, with the reward list of its layout over it, which the first tap closes; the bed may rise
// (grade 1 asks 2 of each bed material, the sample storage holds 6 and 4), so its button hands the
// grade to the expansion popup, whose button sends expand_landmark_beds; the next touch shows the
// bed at grade 1 ("Grade %d (Lv.%d)").
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

using HostLandmarkTest = hostplay::HostPlayTest;

TEST_F(HostLandmarkTest, TheFlowerBedOpensTheLandmarkWindowAndTheBedRisesAGrade)
{
    const std::string script = std::string(kToPlay) +
                               "at 460 touch 7000\n"
                               "at 500 press landmark-bed-up\n"  // closes the reward list over it
                               "at 520 press landmark-bed-up\n"
                               "at 560 press expand-ok\n"
                               "at 660 touch 7000\n";
    GameRunOptions o = options(script, 680);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "cafe-host: touch 7000: taken"), 2);
    const auto sent = server.requestsFor("cafe/expand_landmark_beds");
    ASSERT_EQ(sent.size(), 1u) << "the popup's button sent the bed's grade";
    EXPECT_EQ(sent[0].P, "1001");
    EXPECT_TRUE(server.requestsFor("cafe/expand_landmark_tree").empty());
    const auto state = server.cafeState(1001);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->bedGrade, 1);

    // The window shown again: the bed panel's grade (its first grade line) reads grade 1.
    bool window = false, inBed = false;
    std::string bedGrade;
    for (const std::string& l : printedLines()) {
        if (l.find("      VAZLandMarkWnd ") == 0)
            window = l.find("hidden") == std::string::npos;
        if (window && l.find("VAZLandMarkFlowerBed ") != std::string::npos)
            inBed = l.find("hidden") == std::string::npos;
        const std::size_t at = l.find("text=\"Grade ");
        if (inBed && bedGrade.empty() && at != std::string::npos)
            bedGrade = l.substr(at + 6, l.find('"', at + 6) - at - 6);
    }
    EXPECT_TRUE(window) << "the landmark window shows";
    EXPECT_EQ(bedGrade, "Grade 1 (Lv.1)");
}

} // namespace
