// The point rows of the type-1 window: rewards are claimed strictly in order whichever row is
// touched, and the final reward is marked only once the server took the claim.
#include "MonthWindowFixture.h"

#include "events/MonthEventRows.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

using namespace monthwnd;
using Row = VAZMonthEventPointScrollItem;

const std::string kMissions = mm(10, 2, "0", 10) + mm(1, 2, "0", 3);

class MonthPointRows : public MonthWindowTest {
protected:
    // Rewards at 100, 200, ... for `count` rewards, `received` taken, with the points held.
    void openPoints(int count, int received, int points)
    {
        std::string rewards;
        for (int i = 1; i <= count; ++i)
            rewards += mp(i, i * 100);
        load(kMissions + rewards, dEvent(1, points, received, "M0=\"10\" M1=\"1\""));
        wnd()->setShow_MonthlyEvent(true, kTapPoints);
        frames(2);
    }
};

TEST_F(MonthPointRows, OneTouchClaimsOnlyTheNextRewardThroughItsOwnRow)
{
    // Two taken; rewards 2 and 3 (the third and fourth) are both reached.
    openPoints(6, 2, 450);
    Row* first = rowFor<Row>(wnd()->getPointScroll(), 0);
    ASSERT_NE(first, nullptr);
    answerWith("event/reward_cafe_monthly_event2", 1);
    press(first, Row::kFrame[0]);
    ASSERT_TRUE(answered("event/reward_cafe_monthly_event2"));
    const auto sent = server.requestsFor("event/reward_cafe_monthly_event2");
    ASSERT_EQ(sent.size(), 1u) << "the fourth reward waits for another touch";
    EXPECT_EQ(sent[0].P, std::to_string(kCafe) + ",3");
    EXPECT_EQ(admin->getReceived(), 3u);
}

TEST_F(MonthPointRows, TheFinalRewardIsMarkedOnlyWhenTheServerTookIt)
{
    struct Case {
        const char* what;
        int result;
        bool marked;
    } cases[] = {
        {.what = "refused", .result = -1, .marked = false},
        {.what = "taken", .result = 1, .marked = true},
    };
    std::size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three rewards, two taken, the third reached: it sits in slot 2 of row 0.
        openPoints(3, 2, 300);
        Row* row = rowFor<Row>(wnd()->getPointScroll(), 0);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(shown(row, Row::kLight[2]));
        answerWith("event/reward_cafe_monthly_event2", c.result);
        press(row, Row::kFrame[0]);
        EXPECT_FALSE(shown(row, Row::kMark[2])) << "nothing is marked before the answer";
        ASSERT_TRUE(answered("event/reward_cafe_monthly_event2", ++n));
        EXPECT_EQ(shown(row, Row::kMark[2]), c.marked);
        wnd()->setShow_MonthlyEvent(false, kTapMissions);
    }
}

TEST_F(MonthPointRows, NothingDueSendsNothing)
{
    openPoints(3, 1, 150);
    Row* row = rowFor<Row>(wnd()->getPointScroll(), 0);
    ASSERT_NE(row, nullptr);
    press(row, Row::kFrame[1]);
    frames(40);
    EXPECT_TRUE(server.requestsFor("event/reward_cafe_monthly_event2").empty());
}

} // namespace
