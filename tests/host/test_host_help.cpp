// The help window in the host's run: the profile's help button opens the profile's three help
// pages, each tap turns one, and the third closes the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

class HostHelpTest : public hostplay::HostPlayTest {
protected:
    // The printed press lines of a target, oldest first.
    std::vector<std::string> presses(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const std::string& line : printed)
            if (line.find("> press " + name) != std::string::npos)
                out.push_back(line);
        return out;
    }
};

TEST_F(HostHelpTest, TheProfilesHelpTakesThreeTapsToClose)
{
    const std::string script = std::string(kToPlay) +
                               "at 300 open profile\n"
                               "at 320 press profile-help\n"
                               "at 340 press help-page\n"
                               "at 350 press help-page\n"
                               "at 360 press help-page\n"
                               "at 380 press help-page\n";
    GameRun run(options(script, 400));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto help = presses("profile-help");
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].find("not on screen"), std::string::npos) << help[0];
    const auto pages = presses("help-page");
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pages[i].find("not on screen"), std::string::npos) << "page " << i + 1 << ": " << pages[i];
    EXPECT_NE(pages[3].find("not on screen"), std::string::npos) << "the third tap closed it: " << pages[3];
}

} // namespace
