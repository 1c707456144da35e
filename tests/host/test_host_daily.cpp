// The day's attendance and missions in runs of the sample cafe against the local game server: on
// a new server day the mascot plays and its gift page hands the first entry back, a second login
// that day plays nothing; a paid order counts the order mission, which the window claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

class HostDailyTest : public hostplay::HostPlayTest {
protected:
    // The dump line of the first visible node whose line holds `text`; empty when none.
    std::string dumpLine(const std::string& text) const
    {
        for (const std::string& line : printedLines())
            if (line.find(text) != std::string::npos)
                return line;
        return {};
    }
    GameRunOptions dumped(const std::string& script, int frames)
    {
        GameRunOptions o = options(std::string(hostplay::kToPlay) + script, frames);
        o.dump = true;
        return o;
    }
};

TEST_F(HostDailyTest, NewDayPlaysTheMascotThatTakesOneTouchAfterItsTwinkle)
{
    ASSERT_TRUE(server.setAccount("newday"));
    {
        // Mascot a comes in at x 600 over the map, the HUD hidden.
        printed.clear();
        GameRun run(dumped("", 150));
        ASSERT_EQ(run.run(), HostExit::Playing);
        const std::string a = dumpLine("attendancea");
        ASSERT_FALSE(a.empty()) << "the mascot comes in";
        EXPECT_NE(a.find("rect=(600.00,"), std::string::npos) << a;
    }
    server.resetCafes();
    {
        // A touch while it comes in is ignored: it still waits, touchable, for the next.
        printed.clear();
        GameRun run(dumped("at 146 press attendance-mascot\n", 175));
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_TRUE(printedLine("> press attendance-mascot (tap"));
        EXPECT_FALSE(dumpLine("attendanceb").empty());
        EXPECT_FALSE(dumpLine("mascot=b touchable").empty());
        EXPECT_TRUE(dumpLine(" touched").empty());
    }
    server.resetCafes();
    {
        // The touch after the twinkle plays c, then d.
        printed.clear();
        GameRun run(dumped("at 146 press attendance-mascot\nat 175 press attendance-mascot\n", 181));
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_FALSE(dumpLine("mascot=c touched").empty());
    }
    server.resetCafes();
    {
        printed.clear();
        GameRun run(dumped("at 146 press attendance-mascot\nat 175 press attendance-mascot\n", 190));
        ASSERT_EQ(run.run(), HostExit::Playing);
        EXPECT_FALSE(dumpLine("mascot=d touched").empty());
    }
}

TEST_F(HostDailyTest, GiftPageStampsTheNewDayAndItsCloseBringsTheFirstEntry)
{
    ASSERT_TRUE(server.setAccount("newday"));
    {
        printed.clear();
        GameRun run(dumped("at 175 press attendance-mascot\n", 240));
        ASSERT_EQ(run.run(), HostExit::Playing);
        // Day 2 was attended the day before: today is day 3 of the everyday cycle.
        const std::string page = dumpLine("attendance_check kind=1 day=3");
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(page.find(" hidden "), std::string::npos) << "the page shows";
        EXPECT_TRUE(observerLines(run, "first-production").empty()) << "the first entry waits for the close";
    }
    server.resetCafes();
    printed.clear();
    // Closed once the camera is back from the pet that welcomed the first guest, as the first
    // entry's own test does.
    GameRun run(dumped("at 175 press attendance-mascot\nat 480 press attendance-close\n", 800));
    ASSERT_EQ(run.run(), HostExit::Playing);
    const auto lines = observerLines(run, "first-production");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "first production: the camera tour starts, touches off");
    EXPECT_GE(lines[0].frame, 480);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text.rfind("first production ended", 0), 0u) << lines[1].text;
    EXPECT_NE(dumpLine("attendance_check").find(" hidden "), std::string::npos) << "the page closed";

    // A second login that day: the stamp answers 2 and no scene plays.
    server.clearRequests();
    printed.clear();
    GameRun again(dumped("", 200));
    ASSERT_EQ(again.run(), HostExit::Playing);
    EXPECT_TRUE(dumpLine("attendancea").empty());
    EXPECT_TRUE(dumpLine("attendanceb").empty());
    EXPECT_EQ(server.requestsFor("cafe/set_attention").size(), 1u);
    EXPECT_TRUE(server.requestsFor("cafe/get_attention").empty()) << "read after the day's first stamp only";
}

// `attend` goes through the scene as a player does: the mascot once its twinkle shows (the
// touches before it are ignored), then the gift page's close once it is up, which starts the
// first entry.
TEST_F(HostDailyTest, AttendTapsTheMascotAfterItsTwinkleThenClosesTheGiftPage)
{
    ASSERT_TRUE(server.setAccount("newday"));
    GameRun run(dumped("at 150 attend\n", 500));
    ASSERT_EQ(run.run(), HostExit::Playing);
    std::vector<std::string> taps;
    for (const std::string& line : printedLines())
        if (const std::size_t at = line.find("] attend: "); at != std::string::npos)
            taps.push_back(line.substr(at + 2));
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].rfind("attend: the mascot tapped", 0), 0u) << taps[0];
    EXPECT_EQ(taps[1].rfind("attend: the gift page's close tapped", 0), 0u) << taps[1];
    const auto first = observerLines(run, "first-production");
    ASSERT_FALSE(first.empty()) << "the close starts the first entry";
    EXPECT_EQ(first[0].text, "first production: the camera tour starts, touches off");
    EXPECT_GT(first[0].frame, 150);
    EXPECT_NE(dumpLine("attendance_check").find(" hidden "), std::string::npos) << "the page closed";
    EXPECT_EQ(server.requestsFor("cafe/set_attention").size(), 1u);
}

// On a day already attended no mascot comes: `attend` gives up without a tap.
TEST_F(HostDailyTest, AttendOnADayAlreadyAttendedGivesUpWithoutATap)
{
    GameRun run(dumped("at 150 attend\n", 1400));
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("cafe-host: attend: no touchable mascot on screen, given up"));
    EXPECT_FALSE(printedLine("] attend: "));
}

TEST_F(HostDailyTest, PaidOrderCountsTheOrderMissionWhichTheWindowClaims)
{
    // The built-in script up to its first paid order and bill (the bakery's bread serves it); the
    // sample cafe attended today, so the first zoom runs at login and guests come as ever.
    const std::string builtIn = HostScript::builtInDefault();
    const std::string bill = "at 1680 press bill\n";
    const std::size_t cut = builtIn.find(bill);
    ASSERT_NE(cut, std::string::npos);
    GameRunOptions o = options(builtIn.substr(0, cut + bill.size()) + "at 1720 open daily\nat 1780 press daily-row1\n", 1860);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(printedLine("> press daily-row1 (tap")) << "the window showed the mission row";
    const auto claims = server.requestsFor("cafe/reward_cafe_daily_event");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].P, "1001,1");
    // The re-read after the claim shows the order mission taken.
    EXPECT_GE(server.requestsFor("cafe/get_cafe_daily_event").size(), 2u);
    EXPECT_FALSE(dumpLine("m1=1/1,taken").empty());
}

} // namespace
