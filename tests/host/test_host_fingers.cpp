// The host's finger commands in a run against the local game server: a pinch and then a drag on
// the playing cafe go through the touch dispatcher to the world view, which pans one step a frame,
// while the command of a frame inside the drag still runs at its frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "HostPlayGround.h"
#include "world/VAZPanZoomLayer.h"

namespace {

class HostFingersTest : public hostplay::HostPlayTest {};

TEST_F(HostFingersTest, ADragPansTheCafeAStepAFrameBesideTheCommandsOfThoseFrames)
{
    // The first zoom frames the cafe and gives the map its touches; a pinch first, then the drag.
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 280 pinch 400 240 200 240 4\n"
                                   "at 300 drag 400 240 300 240 10\n"
                                   "at 305 floor 8 8\n",
                               330);
    o.log = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    // The world view's pan lines ("### move map fx = X, ...") with their place among the printed
    // lines, and the place of the command line of frame 305.
    constexpr const char* kPan = "### move map fx = ";
    std::vector<double> fx;
    std::vector<std::size_t> at;
    std::size_t floorAt = printed.size();
    for (std::size_t i = 0; i < printed.size(); ++i) {
        if (printed[i].find("> floor 8 8") != std::string::npos)
            floorAt = i;
        if (const std::size_t p = printed[i].find(kPan); p != std::string::npos) {
            fx.push_back(std::strtod(printed[i].c_str() + p + std::string(kPan).size(), nullptr));
            at.push_back(i);
        }
    }
    ASSERT_EQ(fx.size(), 10u) << "one pan step a frame of the drag";
    for (std::size_t k = 1; k < fx.size(); ++k)
        EXPECT_NEAR(fx[k] - fx[k - 1], -10.0, 1e-3) << "step " << k;
    ASSERT_LT(floorAt, printed.size());
    EXPECT_LT(at[4], floorAt) << "the fifth step comes before the commands of frame 305";
    EXPECT_GT(at[5], floorAt) << "the drag goes on after them";
}

} // namespace
