// The mission rows of the type-1 window: their texts and shortcuts by kind, the claim of a due row
// with the animation the total mission's progress picks, and the item-shop shortcut that leaves
// the manager's record as it is.
#include "MonthWindowFixture.h"

#include <optional>

#include "data/CZQPetData.h"
#include "events/MonthEventRows.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

using namespace monthwnd;
using Row = VAZMonthEventMissionScrollItem;

// Tests a single mission row of the event window, from its text and shortcut to the claim.
// `openWith` loads an event with one shown mission, opens the window on the mission tab and
// returns the row. Touching a row that has reached its goal sends the reward request; once that is
// answered the state is fetched again and an animation runs, chosen by the total mission's
// progress. Tests that loop over cases close the window after each one, so that the next starts
// from a fresh load.
class MonthMissionRows : public MonthWindowTest {
protected:
    // The window on its mission tab over one shown mission (position 1) and the total mission.
    Row* openWith(const std::string& mission, int current, const std::string& total = "C0=\"4\"")
    {
        // M1 always names mission 1, so the mission text passed in must define id 1. The total
        // mission 10 has the goal 10 and stands at 4 unless the caller says otherwise.
        load(mm(10, 2, "0", 10) + mission + mp(1, 100),
             dEvent(1, 0, 0, "M0=\"10\" " + total + " M1=\"1\" C1=\"" + std::to_string(current) + "\""));
        wnd()->setShow_MonthlyEvent(true, kTapMissions);
        return rowFor<Row>(wnd()->getMissionScroll(), 0);
    }
};

TEST_F(MonthMissionRows, TheTextAndShortcutFollowTheKind)
{
    // The pet kind takes its text from this table: number 101 has a record and yields the pet's
    // name, 999 has none and leaves the label empty.
    CZQPetData pets;
    ASSERT_TRUE(pets.Create("Data/PetData.csv"));
    // The two optional numbers at the end of `mm` override the row. Kind 2 normally reads as
    // delivering goods and has no shortcut; 900 replaces its text, and a shortcut kind of 2 makes
    // the shortcut appear.
    struct Case {
        const char* what;
        std::string mission;
        std::optional<std::string> text;  // none: not this case's point
        bool shortcut;
    } cases[] = {
        {.what = "any guest", .mission = mm(1, 1, "0", 3), .text = "Serve 3 guests", .shortcut = false},
        {.what = "pet washes", .mission = mm(1, 11, "0", 4), .text = "Wash pets 4 times", .shortcut = true},
        {.what = "objects without type 76", .mission = mm(1, 20, "0#61#3#0", 2), .text = std::nullopt, .shortcut = false},
        {.what = "own text with the goal", .mission = mm(1, 2, "0", 7, 900), .text = "Serve 7 guests", .shortcut = false},
        {.what = "a shortcut kind shows it", .mission = mm(1, 2, "0", 7, 0, 2), .text = "Deliver 7 goods", .shortcut = true},
        {.what = "a pet kind names the pet", .mission = mm(1, 16, "101", 2), .text = "Raise Tabby Cat", .shortcut = false},
        {.what = "a pet kind without its record", .mission = mm(1, 16, "999", 2), .text = "", .shortcut = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row* row = openWith(c.mission, 0);
        ASSERT_NE(row, nullptr);
        if (c.text) {
            EXPECT_EQ(label(row, Row::kText), *c.text);
        }
        EXPECT_EQ(shown(row, Row::kShortcut), c.shortcut);
        // The hand belongs to the shortcut, so the two are expected to appear and vanish together.
        EXPECT_EQ(shown(row, Row::kHand), c.shortcut);
        wnd()->setShow_MonthlyEvent(false, kTapMissions);
    }
}

TEST_F(MonthMissionRows, ADueRowClaimsItsPositionAndTheTotalPicksTheAnimation)
{
    struct Case {
        const char* what;
        int totalCurrent;
        bool endAnimation;
    } cases[] = {
        {.what = "7 of 10: no new mission", .totalCurrent = 7, .endAnimation = true},
        {.what = "5 of 10: a new mission rolls in", .totalCurrent = 5, .endAnimation = false},
    };
    // The server's request list is not cleared between the cases, so the expected number of claims
    // grows by one each round.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer is set before the press so that it is already there when the claim goes out.
        answerWith("event/reward_cafe_monthly_event", 1);
        Row* row = openWith(mm(1, 2, "0", 3), 3, "C0=\"" + std::to_string(c.totalCurrent) + "\"");
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(shown(row, Row::kHighlight));
        press(row, Row::kText);
        ASSERT_TRUE(answered("event/reward_cafe_monthly_event", ++sent));
        // The claim carries the cafe and the mission's position. Row 0 claims position 1, because
        // position 0 belongs to the total mission.
        EXPECT_EQ(server.requestsFor("event/reward_cafe_monthly_event").back().P, std::to_string(kCafe) + ",1");
        ASSERT_TRUE(answered("event/get_cafe_monthly_event", sent));
        // The end animation pops the stamp in; the slot reel leaves it hidden for the next mission.
        EXPECT_EQ(shown(row, Row::kStamp), c.endAnimation);
        // Lets the animation run on before the window is closed and reused by the next case.
        frames(120);
        wnd()->setShow_MonthlyEvent(false, kTapMissions);
    }
}

TEST_F(MonthMissionRows, ATabChosenWhileTheClaimAnimatesStaysShown)
{
    struct Case {
        const char* what;
        int totalCurrent;
        int tabButton;
        int tab;
    } cases[] = {
        {.what = "slot reel, then the points tab", .totalCurrent = 5, .tabButton = VAZMonthEventWnd::kTabPoints, .tab = 1},
        {.what = "stamp pop, then the mileage tab", .totalCurrent = 7, .tabButton = VAZMonthEventWnd::kTabMileage, .tab = 3},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answerWith("event/reward_cafe_monthly_event", 1);
        Row* row = openWith(mm(1, 2, "0", 3), 3, "C0=\"" + std::to_string(c.totalCurrent) + "\"");
        ASSERT_NE(row, nullptr);
        press(row, Row::kText);
        ASSERT_TRUE(answered("event/reward_cafe_monthly_event", ++sent));
        ASSERT_TRUE(answered("event/get_cafe_monthly_event", sent));
        // The tab is changed after the refreshed state has arrived, while the row is still
        // animating. The end of the animation must not bring the mission tab back.
        press(wnd(), c.tabButton);
        ASSERT_EQ(wnd()->getCurrentTab(), c.tab);
        // Both animations are over well within 3 s.
        frames(180, 1.0f / 60);
        EXPECT_EQ(wnd()->getCurrentTab(), c.tab);
        EXPECT_FALSE(shown(wnd(), VAZMonthEventWnd::kPanelMissions));
        wnd()->setShow_MonthlyEvent(false, kTapMissions);
    }
}

TEST_F(MonthMissionRows, ARowBelowItsGoalClaimsNothing)
{
    Row* row = openWith(mm(1, 2, "0", 3), 2);
    ASSERT_NE(row, nullptr);
    press(row, Row::kText);
    // The frames give a wrongly sent request time to reach the server; an empty list checked right
    // after the press would prove little.
    frames(40);
    EXPECT_TRUE(server.requestsFor("event/reward_cafe_monthly_event").empty());
}

TEST_F(MonthMissionRows, TheItemShopShortcutLeavesTheRecordsKindAndProgress)
{
    // The record starts as kind 4 at 3 of 6, with shortcut kind 1 for the item shop.
    Row* row = openWith(mm(1, 4, "5", 6, 0, 1), 3);
    ASSERT_NE(row, nullptr);
    press(row, Row::kShortcut);
    ASSERT_TRUE(box()->isVisible()) << "the shortcut asks first";
    answerBox(true);
    // The record is read from the manager and not from the row, since it is the shared data that
    // the shortcut must leave alone.
    const tagMONTHEVENTMISSION* m = admin->fnGetMissionData(0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kind, 4);
    // A recount of the placed-object kind must not reach it.
    admin->fnCurrentMissionCountUp(7, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(m->kind, 4);
    EXPECT_EQ(m->current, 3);
}

} // namespace
