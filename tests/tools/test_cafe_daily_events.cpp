// The day's missions and the attendance as the local game server keeps them per cafe and server
// day: the missions dealt at the first read of a day, their claims, and the one attendance stamp
// a day that walks the seven-day cycle.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

// 80000 s past a server midnight: 6400 s are left of the day.
constexpr std::int64_t kClock = 1700000000;
constexpr std::int64_t kDay = 86400;

// Starts without any answer files, so the missions and the attendance come from the server's own
// defaults. Requests and direct changes of the held state work on the same cafe, 1001.
class DailyEventsTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override { startServer({}, kClock); }
    testserver::XmlRecord missions() { return element(body("cafe/get_cafe_daily_event", "1001"), "DEvent"); }
    // Sets what the cafe's missions hold now.
    void hold(const char* name, std::int64_t value)
    {
        // Takes a copy of the whole state, changes one field and puts it back, so everything else
        // the cafe holds is kept. No command may run in between, or its effect would be
        // overwritten.
        testserver::CafeSnapshot s = held();
        s.dailyEvent.set(name, value);
        server->setCafeState(1001, s);
    }
};

TEST_F(DailyEventsTest, LoginAndReadDealTheDaysMissionsWithTheTimeToMidnight)
{
    const std::string login = body("event/get_event_login_info", "1001");
    EXPECT_EQ(resultOf(login), "1");
    // The mission element must stand directly inside EV1; reading it by name alone would not show
    // where it is.
    EXPECT_NE(login.find("<EV1><DEvent"), std::string::npos) << login;
    const testserver::XmlRecord e = element(login, "DEvent");
    const struct {
        const char* name;
        // RT is the time left to midnight: 86400 - 80000 = 6400 s. CT is the server clock itself.
        std::int64_t value;
    } expected[] = {{"M1", 1}, {"RC1", 1}, {"C1", 0}, {"R1", 0}, {"M2", 9}, {"M3", 21}, {"TM", 100},
                    {"TRC", 3}, {"TC", 0}, {"TR", 0}, {"RT", 6400}, {"CT", kClock}};
    for (const auto& x : expected)
        EXPECT_EQ(e.number(x.name), x.value) << x.name;
    EXPECT_EQ(missions().number("M1"), 1) << "the read answers the same day";
}

TEST_F(DailyEventsTest, AClaimIsTakenOnceWhenReachedAndTheTotalCountsTheTakenOnes)
{
    // Called for its effect only: the first read of the day deals the missions that the claims
    // below refer to.
    missions();
    const struct {
        const char* what;
        const char* p;
        const char* result;
    } refused[] = {{"not reached", "1001,1", "-1"}, {"the total before its target", "1001,4", "-1"},
                   {"no such mission", "1001,5", "-1"}, {"mission 0", "1001,0", "-1"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body("cafe/reward_cafe_daily_event", c.p)), c.result);
    }
    // Sets the progress directly in place of playing the missions; 3 is enough for each of them to
    // be claimed.
    for (const char* reached : {"C1", "C2", "C3"})
        hold(reached, 3);
    EXPECT_EQ(resultOf(body("cafe/reward_cafe_daily_event", "1001,2")), "1");
    EXPECT_EQ(resultOf(body("cafe/reward_cafe_daily_event", "1001,2")), "-1") << "taken already";
    testserver::XmlRecord e = missions();
    EXPECT_EQ(e.number("R2"), 1);
    EXPECT_EQ(e.number("R1"), 0);
    // The total's progress counts claims and not reached missions: all three are reached, but only
    // one has been taken.
    EXPECT_EQ(e.number("TC"), 1);
    EXPECT_EQ(resultOf(body("cafe/reward_cafe_daily_event", "1001,1")), "1");
    EXPECT_EQ(resultOf(body("cafe/reward_cafe_daily_event", "1001,3")), "1");
    // Mission 4 is the total. Its target TRC is 3, so it can be claimed only after the three
    // claims above, though the same request was refused earlier.
    EXPECT_EQ(resultOf(body("cafe/reward_cafe_daily_event", "1001,4")), "1");
    EXPECT_EQ(missions().number("TR"), 1);
    // The next server day deals them afresh.
    server->setClock(kClock + kDay);
    e = missions();
    // Both the claims and the total start again. The clock moved by exactly one day, so the time
    // left is 6400 s as before.
    EXPECT_EQ(e.number("R2"), 0);
    EXPECT_EQ(e.number("TC"), 0);
    EXPECT_EQ(e.number("RT"), 6400);
}

TEST_F(DailyEventsTest, AttendanceStampsOnceADayAndWalksTheSevenDayCycle)
{
    EXPECT_EQ(resultOf(body("cafe/set_attention", "1001")), "1");
    // A repeated stamp answers 2, which is neither the 1 of a new stamp nor the -1 of a refusal,
    // and the day index stays at 1.
    EXPECT_EQ(resultOf(body("cafe/set_attention", "1001")), "2") << "the same day";
    testserver::XmlRecord da = element(body("cafe/get_attention", "1001"), "DA");
    EXPECT_EQ(da.number("KD"), 1);
    EXPECT_EQ(da.number("ID"), 1);
    // Another cafe keeps its own stamp.
    EXPECT_EQ(resultOf(body("cafe/set_attention", "1002")), "1");
    // The index expected after each further day. The first stamp above was day 1, so the seventh
    // new day wraps from 7 back to 1.
    const std::int64_t days[] = {2, 3, 4, 5, 6, 7, 1};
    for (std::size_t d = 0; d < std::size(days); ++d) {
        // d starts at 0, so the first round is already the next day. The clock moves one day at a
        // time and no day is missed.
        server->setClock(kClock + kDay * static_cast<std::int64_t>(d + 1));
        EXPECT_EQ(resultOf(body("cafe/set_attention", "1001")), "1");
        EXPECT_EQ(element(body("cafe/get_attention", "1001"), "DA").number("ID"), days[d]);
    }
}

TEST_F(DailyEventsTest, AttendanceFileSeedsTheDayLastAttended)
{
    // LD is given in days before the cafe is met. With 0 today is already stamped and the index
    // stays at 4; with 1 yesterday was, so today's stamp moves it to 5.
    const struct {
        const char* what;
        const char* lastDay;
        const char* result;
        std::int64_t index;
    } cases[] = {{"attended the day the cafe is met", "0", "2", 4}, {"attended the day before", "1", "1", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("answers/cafe/get_attention.xml", std::string("<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><DA KD=\"2\" ID=\"4\" LD=\"") +
                                                    c.lastDay + "\" /></RSLT>");
        // Drops the held cafes so that the next request seeds from the file just written. Without
        // it the second case would go on with the state of the first.
        server->resetCafes();
        EXPECT_EQ(resultOf(body("cafe/set_attention", "1001")), c.result);
        const testserver::XmlRecord da = element(body("cafe/get_attention", "1001"), "DA");
        EXPECT_EQ(da.number("KD"), 2);
        EXPECT_EQ(da.number("ID"), c.index);
    }
}

} // namespace
