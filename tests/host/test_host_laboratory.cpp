// The laboratory in a host run of the sample cafe against the local game server: on the upgrade
// window's laboratory tab a coupon starts the stamp buff, and the HUD's laboratory button lists it
// beside the buff running since the login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostLaboratoryTest : public hostplay::HostPlayTest {};

TEST_F(HostLaboratoryTest, ACouponStartRunsABuffThatTheHudsLaboratoryLists)
{
    GameRunOptions o = options(std::string(hostplay::kToPlay) +
                                   "at 400 outside 8004\nat 410 press upgrade-lab-tab\nat 420 press lab-row-4\n"
                                   "at 430 press lab-start\nat 440 press box-yes\nat 460 press upgrade-close\n"
                                   "at 480 press hud-lab\n",
                               520);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);

    const auto started = server.requestsFor("mystery_store/reset_lab_buff_coupon");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.front().P, "1001,4");
    EXPECT_TRUE(server.requestsFor("mystery_store/reset_lab_buff_card").empty()) << "the coupon goes first";

    // The popup's rows: the login's double harvest and the stamp buff just started (4 h).
    std::vector<std::string> rows;
    bool inPopup = false;
    for (const std::string& l : printedLines()) {
        if (l.find("VAZLabPopupWnd") != std::string::npos) {
            inPopup = l.find("hidden") == std::string::npos;
            continue;
        }
        if (inPopup && l.find("      ") == 0 && l[6] != ' ')
            break;
        if (inPopup && l.find("text=\"") != std::string::npos)
            rows.push_back(l.substr(l.find("text=\"") + 6));
    }
    ASSERT_FALSE(rows.empty()) << "the running-buff popup is shown";
    auto holds = [&](const std::string& what) {
        for (const auto& r : rows)
            if (r.find(what) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(holds("Double harvest\""));
    EXPECT_TRUE(holds("Stamp bargain\""));
    EXPECT_TRUE(holds("3 h 59 min\"")) << "the stamp buff's 14400 s, a few frames gone";
}

} // namespace
