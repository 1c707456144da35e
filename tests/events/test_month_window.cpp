// The type-1 monthly event window over the manager's state: the first opening of a new event,
// the total mission block, the point list's rows and page, and the mileage shop that alone stays
// after the counting.
#include "MonthWindowFixture.h"

#include "events/MonthEventRows.h"
#include "events/VAZMonthEventHelpWnd.h"
#include "net/SettingsKeys.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

using namespace monthwnd;
using W = VAZMonthEventWnd;

// The total mission needs 10, and the three chain missions need 3, 2 and 1.
const std::string kMissions = mm(10, 2, "0", 10) + mm(1, 2, "0", 3) + mm(2, 5, "0", 2) + mm(3, 9, "0", 1);
// No mission here is at its goal (4 of 10, 1 of 3, 0 of 2, 0 of 1). A due one would make the
// window open on the missions instead of the tab asked for.
const std::string kShown = "M0=\"10\" C0=\"4\" R0=\"0\" M1=\"1\" C1=\"1\" M2=\"2\" C2=\"0\" M3=\"3\" C3=\"0\"";

using MonthWindowOpening = MonthWindowTest;

TEST_F(MonthWindowOpening, ANewEventExplainsItselfAndForgetsTheHandsOnce)
{
    load(kMissions + mp(1, 100), dEvent(1, 0, 0, kShown));
    helpRecord({{0, 14421}}, "event_banner01.spr");
    // The setting keeps the start of the last event seen. 5 differs from kStart, so this event
    // counts as new.
    writeSetting(settings_keys::kMonthlyEvent, 5);
    for (int i = 0; i < 3; ++i)
        writeSetting(settings_keys::MissionHand(i), true);

    wnd()->setShow_MonthlyEvent(true, kTapMissions);
    ASSERT_TRUE(wnd()->isVisible());
    ASSERT_NE(VAZMonthEventHelpWnd::shared(), nullptr);
    EXPECT_TRUE(VAZMonthEventHelpWnd::shared()->isVisible()) << "a new event shows its help";
    EXPECT_EQ(readSetting(settings_keys::kMonthlyEvent), static_cast<int>(kStart));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(readSetting(settings_keys::MissionHand(i))) << i;

    // The same event again: neither the help nor the hands.
    VAZMonthEventHelpWnd::shared()->setShow(false);
    // Set again after the first opening cleared it; if the second opening also reset the hands,
    // this one would be false at the end.
    writeSetting(settings_keys::MissionHand(1), true);
    wnd()->setShow_MonthlyEvent(false, kTapMissions);
    wnd()->setShow_MonthlyEvent(true, kTapMissions);
    EXPECT_FALSE(VAZMonthEventHelpWnd::shared()->isVisible());
    EXPECT_TRUE(readSetting(settings_keys::MissionHand(1)));
}

TEST_F(MonthWindowOpening, TheTotalMissionShowsItsClaimOnlyWhileDueAndNotTaken)
{
    // The claim mark and the light go together: both need C0 at the goal of 10 and R0 still 0.
    struct Case {
        const char* what;
        std::string total;
        bool claimable;
    } cases[] = {
        {.what = "at the goal, not taken", .total = "C0=\"10\" R0=\"0\"", .claimable = true},
        {.what = "at the goal, taken", .total = "C0=\"10\" R0=\"1\"", .claimable = false},
        {.what = "below the goal", .total = "C0=\"9\" R0=\"0\"", .claimable = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(kMissions + mp(1, 100), dEvent(1, 0, 0, "M0=\"10\" " + c.total + " M1=\"1\" M2=\"2\" M3=\"3\""));
        wnd()->setShow_MonthlyEvent(true, kTapMissions);
        EXPECT_EQ(shown(wnd(), W::kTotalMark), c.claimable);
        EXPECT_EQ(wnd()->getLightNode() != nullptr, c.claimable);
        // The expected text is taken from the case's own state, so a taken reward still reads
        // 10/10.
        EXPECT_EQ(label(wnd(), W::kTotalText), c.total.find("C0=\"10\"") != std::string::npos ? "Missions done 10/10"
                                                                                                 : "Missions done 9/10");
        wnd()->setShow_MonthlyEvent(false, kTapMissions);
    }
}

TEST_F(MonthWindowOpening, TenPointRewardsMakeFourRowsAndSevenTakenOpenOnPageTwo)
{
    std::string rewards;
    // Reward i needs i times 100 points. 750 points reach seven of them and seven are taken, so
    // none is waiting.
    for (int i = 1; i <= 10; ++i)
        rewards += mp(i, i * 100);
    load(kMissions + rewards, dEvent(1, 750, 7, kShown));
    wnd()->setShow_MonthlyEvent(true, kTapPoints);
    ASSERT_EQ(wnd()->getCurrentTab(), kTapPoints);
    ASSERT_NE(wnd()->getPointScroll(), nullptr);
    // Three rewards share a row, so ten need four rows, the last with one. The next reward, the
    // eighth, lies in the row with index 2, which is the page expected below.
    EXPECT_EQ(wnd()->getPointScroll()->gettotalItemCount(), 4u);
    // The page is read only after 30 frames, so that the list can finish scrolling to it.
    frames(30);
    EXPECT_EQ(wnd()->getPointScroll()->getCurrentPageNum(), 2);
}

TEST_F(MonthWindowOpening, AfterTheCountingOnlyTheMileageShopOpens)
{
    load(kMissions + mp(1, 100), dEvent(1, 0, 0, kShown));
    // Ten seconds past the end of the counting. The missions are asked for below, yet the window
    // must turn to the mileage shop and hide the other tabs and the banner.
    CZQTimer::getShareLocalizaion()->ServerTime = kAggregation + 10;
    wnd()->setShow_MonthlyEvent(true, kTapMissions);
    EXPECT_EQ(wnd()->getCurrentTab(), kTapMileage);
    EXPECT_TRUE(shown(wnd(), W::kPanelMileage));
    EXPECT_FALSE(shown(wnd(), W::kPanelMissions));
    for (int tab : {W::kTabPoints, W::kTabMissions, W::kTabRanking, W::kBanner})
        EXPECT_FALSE(shown(wnd(), tab)) << tab;
}

TEST_F(MonthWindowOpening, AWaitingRewardOverridesTheAskedTab)
{
    // Mission 1 at its goal waits to be claimed: the window opens on the missions.
    load(kMissions + mp(1, 100), dEvent(1, 0, 0, "M0=\"10\" C0=\"4\" M1=\"1\" C1=\"3\" M2=\"2\" M3=\"3\""));
    // Asks for the ranking although mission 1 stands at 3 of 3; the waiting reward wins over the
    // requested tab.
    wnd()->setShow_MonthlyEvent(true, kTapRanking);
    EXPECT_EQ(wnd()->getCurrentTab(), kTapMissions);
}

} // namespace
