// The facility upgrade window in a host run of the sample cafe against the local game server: a
// tap on the upgrade building opens it, the bakery's row and its time stat are chosen, the short
// materials are bought, and the upgrade's answer shows the result window with the new level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostFacilityUpgradeTest : public hostplay::HostPlayTest {};

TEST_F(HostFacilityUpgradeTest, TheBakerysTimeStatRisesAndTheResultShowsTheNewLevel)
{
    // The bakery (levels 1, 2, 0, 3: shown level 7) lacks every material of cost row 7.
    std::string script = std::string(hostplay::kToPlay) + "at 400 outside 8004\nat 410 press upgrade-row-2\n"
                                                            "at 420 press upgrade-stat-time\n";
    int at = 430;
    for (int m = 1; m <= 4; ++m, at += 30)
        script += "at " + std::to_string(at) + " press upgrade-buy-" + std::to_string(m) + "\nat " +
                  std::to_string(at + 10) + " press box-yes\n";
    script += "at 560 press upgrade-ok\nat 570 press box-yes\n";
    GameRunOptions o = options(script, 620);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto bought = server.requestsFor("system_objs/upgrade_sys_obj_with_ribbon");
    ASSERT_EQ(bought.size(), 4u);
    // Cost row 7: 8 iron, 4 copper, 2 silver and 1 bullion, none held.
    EXPECT_EQ(bought[0].P, "1001,0,8");
    EXPECT_EQ(bought[3].P, "1001,3,1");
    const auto upgraded = server.requestsFor("system_objs/upgrade_sys_obj");
    ASSERT_EQ(upgraded.size(), 1u);
    EXPECT_EQ(upgraded.front().P, "1001,29,3");

    // The result window's lines: itself, then its controls, up to the next window.
    const auto lines = printedLines();
    bool shown = false, levelNow = false;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("CSNGUpgradeResultWnd") != std::string::npos) {
            inside = true;
            shown = lines[i].find("hidden") == std::string::npos;
            continue;
        }
        if (inside && lines[i].find("      ") == 0 && lines[i][6] != ' ')
            break;
        if (inside && lines[i].find("index=10") != std::string::npos && i + 1 < lines.size() &&
            lines[i + 1].find("text=\"8\"") != std::string::npos)
            levelNow = true;
    }
    EXPECT_TRUE(shown) << "the result window is shown";
    EXPECT_TRUE(levelNow) << "level sum 7 after the step: shown level 8";
}

} // namespace
