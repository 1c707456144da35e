// The monthly event as the local game server keeps it per cafe: the state seeded from its file
// and carried by the login read, rewards taken once at their goal or threshold, a type-2 slot's
// gold reset and wait skip, and the mileage shop refused when the mileage is short.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

constexpr std::int64_t kClock = 1700000000;
const std::string kState = "event/get_cafe_monthly_event";
const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD CID="1001" AID="5001" G="2400" C="0" CL="14" CM="120" /></User></RSLT>)";
// Point rewards at 100 and 300; mission 1 needs 3 and gives 30 points, mission 2 needs 2.
const std::string kDefinitions = R"(<RSLT Result="1" timestamp="{{timestamp}}">)"
                                 R"(<MP D="1,2,3,1,100,2,0,0,0,500,2,0,0"/><MP D="1,2,3,2,300,2,0,0,0,500,2,0,0"/>)"
                                 R"(<MM D="1,2,3,1,1,0,3,2,0,0,0,200,30,0,0,0,0,0,0,0"/>)"
                                 R"(<MM D="1,2,3,2,5,0,2,2,0,0,0,200,20,0,0,0,0,0,0,0"/></RSLT>)";
// A type-2 event: 90 points, missions 1 (3 of 3) and 2 (1 of 2) shown, slot 1 of type 3 done
// (5 of 5, 10 points), slot 2 waiting since 600 s ago ("TS2").
const std::string kSeed = R"(<RSLT Result="1" timestamp="{{timestamp}}"><DEvent F="2" CTS="1" CTE="2" CTA="3" SC="90" PRC="0" )"
                          R"(GC="0" M1="1" C1="3" R1="0" M2="2" C2="1" R2="0" M21="3" C21="5" R21="0" RC21="x_5_24_10" )"
                          R"(M22="1" C22="0" R22="0" TS2="{{timestamp-600}}" RC22="x_4_0_5"/></RSLT>)";

class CafeMonthlyEventTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/cafe/get_cafe.xml", kPlayer},
                     {"answers/event/get_monthly_event_info.xml", kDefinitions},
                     {"answers/event/get_cafe_monthly_event.xml", kSeed}},
                    kClock);
    }
    testserver::XmlRecord state() { return element(body(kState, "1001"), "DEvent"); }
};

TEST_F(CafeMonthlyEventTest, TheLoginReadCarriesTheHeldState)
{
    body("cafe/get_cafe", "1001");
    const std::string login = body("event/get_event_login_info", "1001");
    // EV1's daily event node has the same name; the monthly one is EV2's.
    const auto nodes = testserver::readElements(login, "DEvent");
    ASSERT_EQ(nodes.size(), 2u) << login;
    EXPECT_EQ(nodes[1].number("SC"), 90);
    EXPECT_EQ(nodes[1].number("C21"), 5);
    EXPECT_EQ(login.find("<EV2>"), login.find("<EV2><DEvent F=\"2\""));
}

TEST_F(CafeMonthlyEventTest, RewardsAreTakenOnceAtTheirGoalOrThreshold)
{
    struct Case {
        const char* what;
        std::string command;
        const char* p;
        const char* result;
    } cases[] = {
        {.what = "mission 2 below its goal", .command = "event/reward_cafe_monthly_event", .p = "1001,2", .result = "-1"},
        {.what = "point reward 1 at 90 of 100", .command = "event/reward_cafe_monthly_event2", .p = "1001,1", .result = "-1"},
        {.what = "mission 1 at its goal", .command = "event/reward_cafe_monthly_event", .p = "1001,1", .result = "1"},
        {.what = "mission 1 again", .command = "event/reward_cafe_monthly_event", .p = "1001,1", .result = "-1"},
        {.what = "point reward 2 before 1", .command = "event/reward_cafe_monthly_event2", .p = "1001,2", .result = "-1"},
        {.what = "point reward 1 at 120", .command = "event/reward_cafe_monthly_event2", .p = "1001,1", .result = "1"},
        {.what = "slot 2 below its goal", .command = "event/reward_cafe_monthly_normal_event", .p = "1001,2", .result = "-1"},
        {.what = "slot 1 done", .command = "event/reward_cafe_monthly_normal_event", .p = "1001,1", .result = "1"},
        {.what = "slot 1 again", .command = "event/reward_cafe_monthly_normal_event", .p = "1001,1", .result = "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body(c.command, c.p)), c.result);
    }
    const testserver::XmlRecord now = state();
    EXPECT_EQ(now.number("R1"), 1);
    EXPECT_EQ(now.number("PRC"), 1);
    EXPECT_EQ(now.number("R21"), 1);
    EXPECT_EQ(now.number("SC"), 90 + 30 + 10);
}

TEST_F(CafeMonthlyEventTest, AGoldResetCountsAndCostsAndIsRefusedWhenTheGoldIsShort)
{
    body("cafe/get_cafe", "1001");
    // 1000 gold the first time, 1500 the second: 2400 gold pays one.
    const std::string first = body("event/reset_monthly_normal_event_with_gold", "1001,1");
    EXPECT_EQ(resultOf(first), "1");
    EXPECT_EQ(element(first, "UD").number("G"), 1400);
    EXPECT_EQ(state().number("GC"), 1);
    EXPECT_EQ(state().number("C21"), 0);
    EXPECT_EQ(resultOf(body("event/reset_monthly_normal_event_with_gold", "1001,1")), "-2");
    EXPECT_EQ(state().number("GC"), 1);

    EXPECT_EQ(resultOf(body("event/reset_time_cafe_monthly_normal_event", "1001,2")), "1");
    EXPECT_EQ(state().number("TS2"), 0);
}

TEST_F(CafeMonthlyEventTest, TheMileageShopIsRefusedWhenTheMileageIsShort)
{
    body("cafe/get_cafe", "1001");
    // The sample shop: item 2 costs 100, item 1 costs 500.
    const std::string bought = body("bill/buy_landmark_with_maileage", "1001,2");
    EXPECT_EQ(resultOf(bought), "1");
    EXPECT_EQ(element(bought, "UD").number("CM"), 20);
    EXPECT_EQ(resultOf(body("bill/buy_landmark_with_maileage", "1001,1")), "-2");
    EXPECT_EQ(resultOf(body("bill/buy_landmark_with_maileage", "1001,99")), "-1");
}

TEST_F(CafeMonthlyEventTest, TheRankingAnswersTheCafeWithItsPoints)
{
    const std::string ranks = body("ranking/get_rank_for_monthly_event", "1001,0,0,0");
    EXPECT_EQ(element(ranks, "RANKS").number("MS"), 90);
    EXPECT_EQ(element(ranks, "RANK").number("ID"), 1001);
}

} // namespace
