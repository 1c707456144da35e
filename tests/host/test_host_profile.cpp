// The manager's profile window in the host's run against the local game server over real HTTP:
// the script opens it, lists a part's costumes, wears one and trains a stat; the server's recorded
// requests, its cafe state and the timeline show what the presses did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;
// Part 21's tab lists look 1 (the sample cafe wears look 2 of it), which is chosen and worn; then
// health is trained one level.
constexpr const char* kProfile = "at 300 open profile\n"
                                 "at 320 press profile-part-21\n"
                                 "at 340 press profile-costume\n"
                                 "at 360 press profile-wear\n"
                                 "at 420 press profile-train-health\n"
                                 "at 460 press training-train\n";

class HostProfileTest : public hostplay::HostPlayTest {
protected:
    static std::vector<std::string> pressed(const GameRun& run)
    {
        std::vector<std::string> out;
        for (const auto& e : run.timeline()->entries())
            if (e.text.rfind("> press profile", 0) == 0 || e.text.rfind("> press training", 0) == 0)
                out.push_back(e.text);
        return out;
    }
};

TEST_F(HostProfileTest, WearingAndTrainingReachTheServerAndStayInTheCafe)
{
    GameRun run(options(std::string(kToPlay) + kProfile, 540));
    ASSERT_EQ(run.run(), HostExit::Playing);
    for (const std::string& line : pressed(run))
        EXPECT_EQ(line.find("not on screen"), std::string::npos) << line;

    const auto wears = server.requestsFor("cafe/change_avata_item");
    ASSERT_EQ(wears.size(), 1u);
    EXPECT_EQ(wears[0].pFields, (std::vector<std::string>{"1001", "2001"}));
    const auto trains = server.requestsFor("cafe/upgrade_skill_level");
    ASSERT_EQ(trains.size(), 1u);
    EXPECT_EQ(trains[0].pFields, (std::vector<std::string>{"1001", "1"}));

    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->avatar.number("IDX2"), 2001) << "the server keeps the costume worn";
    EXPECT_EQ(cafe->player.number("HSL"), 2) << "and the level trained";
    EXPECT_EQ(observerTexts(run, "profile"), (std::vector<std::string>{"profile: the manager wears part 21 look 1",
                                                               "profile: the manager's health is trained to level 2"}));
}

TEST_F(HostProfileTest, RefusedAnswersLeaveTheManagerAsHeWas)
{
    server.queueAnswer("cafe/change_avata_item", "<RSLT Result=\"0\"> </RSLT>");
    server.queueAnswer("cafe/upgrade_skill_level", "<RSLT Result=\"-1\"> </RSLT>");
    GameRun run(options(std::string(kToPlay) + kProfile, 540));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_EQ(server.requestsFor("cafe/change_avata_item").size(), 1u);
    EXPECT_EQ(server.requestsFor("cafe/upgrade_skill_level").size(), 1u);
    EXPECT_TRUE(observerTexts(run, "profile").empty());
    const auto cafe = server.cafeState(1001);
    ASSERT_TRUE(cafe);
    EXPECT_EQ(cafe->avatar.number("IDX2"), 2002);
    EXPECT_EQ(cafe->player.number("HSL"), 1);
}

} // namespace
