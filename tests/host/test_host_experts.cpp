// The expert collection in the played game: `open experts` does what the HUD's expert button
// does, the window opens on the sample cafe's claimable bread, a press on its claim marker claims
// it with the server, and the reward popup shows the step and the gold paid.
#include <gtest/gtest.h>

#include <string>

#include "HostPlayGround.h"

namespace {

class HostExpertTest : public hostplay::HostPlayTest {
protected:
    // The dump's line of a shown window, found by what its description writes.
    std::string shownLine(const std::string& kind) const
    {
        for (const std::string& line : printedLines())
            if (line.find(kind) != std::string::npos && line.find("hidden") == std::string::npos)
                return line;
        return {};
    }
};

TEST_F(HostExpertTest, OpenExpertsClaimsTheBreadAndShowsTheRewardPopup)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 200 open experts\n"
                                   "at 260 press experts-claim\n",
                               320);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    ASSERT_EQ(server.requestsFor("cafe/get_experts").size(), 1u);
    EXPECT_EQ(server.requestsFor("cafe/get_experts")[0].P, "1001");
    EXPECT_TRUE(printedLine("> press experts-claim (tap")) << "the bread's row shows its claim marker";
    ASSERT_EQ(server.requestsFor("cafe/reward_cafe_expert").size(), 1u);
    EXPECT_EQ(server.requestsFor("cafe/reward_cafe_expert")[0].P, "1001,0,29,4,0");

    // Bread from rating 0 to 1; its first reward, 100 gold.
    const std::string popup = shownLine("popup_workmanship");
    ASSERT_FALSE(popup.empty()) << "the popup is in the dump";
    EXPECT_NE(popup.find("popup_workmanship entry=0/29/4 before=\"Novice\" after=\"Apprentice\" reward=\"x 100\""),
              std::string::npos)
        << popup;
    const std::string window = shownLine(" workmanship tab=");
    ASSERT_FALSE(window.empty());
    // The claim's scan moves the window on to the next claimable entry: NPC 1's friendship item,
    // at rating 1 with the NPC's level 2 (its second hurdle).
    EXPECT_NE(window.find("workmanship tab=1 sub=1 groups=1 group=2/1 rating=0 count=1 items=1:1:2,2:0:2"), std::string::npos)
        << window;
    const auto held = server.cafeState(1001);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->experts.number("SMR4"), 33);
}

} // namespace
