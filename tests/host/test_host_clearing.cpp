// The obstacle clearing popup in the host's run against the local game server over real HTTP: the
// tap on the sample grounds' obstacle 1000001 opens the popup (kept on screen at the design's top
// left, its tool picture at (50, 399)); the tool dragged down 139 points reaches past the popup's
// 50-point depth, the checks pass (level 14, five of each tool in the sample storage) and the
// clearing is sent, which the server keeps; once its fall has played the obstacle has left the
// grounds, so a later tap on it finds nothing.
#include <gtest/gtest.h>

#include <string>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

using HostClearingTest = hostplay::HostPlayTest;

TEST_F(HostClearingTest, TheToolDraggedDownOntoTheObstacleClearsIt)
{
    const std::string script = std::string(kToPlay) +
                               "at 460 outside 1000001\n"
                               "at 470 drag clearing-tool 50 260 10\n"
                               "at 800 outside 1000001\n";
    GameRun run(options(script, 820));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("cafe-host: outside 1000001: the tap answered 1"));
    EXPECT_TRUE(printedLine("> drag clearing-tool (at 50 399) to 50 260 over 10 frames"));
    const auto sent = server.requestsFor("outcafe_objs/update_clearing_obj");
    ASSERT_EQ(sent.size(), 1u);
    const std::string p = sent[0].P;
    ASSERT_EQ(p.rfind("1001,", 0), 0u) << p;
    const int index = std::stoi(p.substr(5));
    const auto state = server.cafeState(1001);
    ASSERT_TRUE(state);
    ASSERT_GE(index, 1);
    ASSERT_LE(static_cast<std::size_t>(index), state->clearing.size());
    EXPECT_EQ(state->clearing[static_cast<std::size_t>(index - 1)], '1') << "obstacle " << index << " is cleared";
    EXPECT_TRUE(server.requestsFor("outcafe_objs/update_clearing_obj_with_ribbon").empty());
    EXPECT_TRUE(printedLine("cafe-host: outside 1000001: no such object on the shown cafe")) << "the obstacle left";
}

} // namespace
