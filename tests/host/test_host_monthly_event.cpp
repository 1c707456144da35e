// The monthly event in the host's run against the local game server over real HTTP: the login
// applies the kept definitions and cafe state (the running type-1 event, its points and shown
// missions); the HUD's monthly button sends event/get_cafe_monthly_event and its answer's state
// replaces the client's copy; a paid bill counts the any-guest mission, whose goal marks the
// button again. A level-6 account loads none of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HostPlayGround.h"

namespace {

using hostplay::kToPlay;

using HostMonthlyEventTest = hostplay::HostPlayTest;

// The seeded cafe's state: 120 points, mission 1 (any guest's bill, 2 of 3), 2 (pet errands,
// 0 of 2) and 3 (a pet toy, 0 of 1).
constexpr const char* kSeeded = "type 1, points 120, missions 1:2/3 2:0/2 3:0/1";

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(HostMonthlyEventTest, TheLoginKnowsTheEventTheButtonReloadsItAndABillCountsItsMission)
{
    const std::string script = std::string(kToPlay) +
                               "at 500 press hud-monthly\n"
                               "at 515 back\n"
                               "at 530 back\n"
                               "at 545 press product-icon\n"
                               "at 580 pay seated\n"
                               "at 660 press bill\n";
    GameRunOptions o = options(script, 800);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    const auto monthly = observerLines(run, "monthly");
    ASSERT_FALSE(monthly.empty()) << "the login made no event current";
    EXPECT_TRUE(endsWith(monthly.front().text, kSeeded)) << monthly.front().text;
    EXPECT_LT(monthly.front().frame, 500) << "applied from the kept login answers, before any press";

    const auto asked = server.requestsFor("event/get_cafe_monthly_event");
    ASSERT_EQ(asked.size(), 1u) << "the HUD button asks once";
    EXPECT_EQ(asked[0].P, "1001");

    // The bill taken at frame 660 reaches mission 1's goal.
    const auto reached = std::find_if(monthly.begin(), monthly.end(), [](const auto& e) {
        return e.text.find("missions 1:3/3 ") != std::string::npos;
    });
    ASSERT_NE(reached, monthly.end()) << "the paid bill did not count";
    EXPECT_GE(reached->frame, 660);

    // The button pulses at login (a running event), stops when pressed, and pulses again at the goal.
    const auto button = observerLines(run, "monthly-button");
    std::vector<std::string> texts;
    for (const auto& e : button)
        texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"monthly button pulses", "monthly button still", "monthly button pulses"}));
    ASSERT_EQ(button.size(), 3u);
    EXPECT_GE(button[1].frame, 500);
    EXPECT_GE(button[2].frame, reached->frame);
}

// The HUD's button opens the type-1 window; a due mission is claimed and its position shows the
// next mission; the point tab claims the next reward; the ranking tab asks twice and highlights the
// player's band; the mileage shop sells its first goods.
// The HUD's button opens the type-1 window on the account whose mission 1 is due: the window shows
// the total mission and the rows, the due row's claim sends its position, the state reloads and
// the position shows the next mission.
TEST_F(HostMonthlyEventTest, TheButtonOpensTheWindowAndADueRowIsClaimedAndReplaced)
{
    ASSERT_TRUE(server.setAccount("monthly"));
    const std::string script = std::string(kToPlay) +
                               "at 720 press hud-monthly\n"
                               "at 780 press month-help-page-close\n"
                               "at 800 press month-mission-row\n";
    GameRunOptions o = options(script, 900);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);
    for (const auto& line : printed)
        EXPECT_EQ(line.find("not on screen"), std::string::npos) << line;

    const auto window = observerLines(run, "monthly-window");
    ASSERT_FALSE(window.empty()) << "the HUD button opened no window";
    EXPECT_GE(window.front().frame, 720);
    // The total mission (12 of 50) and the three rows, mission 1 due at 3 of 3 (the account's seed).
    EXPECT_EQ(window.front().text, "monthly window: tab 0, total \"Missions done 12/50\", rows [Serve guests 3/3] "
                                   "[Event mission 0/2] [Event mission 0/1]");

    const auto claims = server.requestsFor("event/reward_cafe_monthly_event");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].P, "1001,1");
    EXPECT_EQ(server.requestsFor("event/get_cafe_monthly_event").size(), 2u) << "the claim reloads the state";
    // Position 1 now holds mission 4 (ten goods, none yet), and the 30 points came.
    const auto monthly = observerTexts(run, "monthly");
    ASSERT_FALSE(monthly.empty());
    EXPECT_NE(monthly.back().find("points 310, missions 4:0/10 2:0/2 3:0/1"), std::string::npos) << monthly.back();
}

TEST_F(HostMonthlyEventTest, TheWindowsTabsCloseAndMileageGoodsAnswerTheirTaps)
{
    ASSERT_TRUE(server.setAccount("monthly"));
    const std::string script = std::string(kToPlay) +
                               "at 720 press hud-monthly\n"
                               "at 780 press month-help-page-close\n"
                               "at 800 press month-tab-ranking\n"
                               "at 840 press month-tab-mileage\n"
                               "at 860 press month-mileage-goods\n"
                               "at 880 press box-yes\n"
                               "at 900 press box-ok\n"
                               "at 920 press month-close\n"
                               "at 960 press hud-monthly\n";
    GameRunOptions o = options(script, 1000);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);

    std::vector<std::string> tabs;
    for (const auto& e : observerLines(run, "monthly-window"))
        tabs.push_back(e.text.substr(0, e.text.find(',')));
    EXPECT_EQ(tabs, (std::vector<std::string>{"monthly window: tab 0", "monthly window: tab 2", "monthly window: tab 3",
                                              "monthly window closed", "monthly window: tab 0"}));
    EXPECT_EQ(server.requestsFor("ranking/get_rank_for_monthly_event").size(), 2u) << "own rank, then around it";
    EXPECT_EQ(server.requestsFor("bill/buy_landmark_with_maileage").size(), 1u);
    EXPECT_EQ(server.requestsFor("event/get_cafe_monthly_event").size(), 2u) << "the window opens again after its close";
}

// On the type-2 account the button opens the type-2 window; changing the first normal mission
// asks 1000 gold through the charge prompt (no change made yet), its yes sends the slot, and after
// the reload the slot waits out its new mission.
TEST_F(HostMonthlyEventTest, AType2ChangeAsksGoldAndTheSlotThenWaits)
{
    ASSERT_TRUE(server.setAccount("monthlytwo"));
    const std::string script = std::string(kToPlay) +
                               "at 720 press hud-monthly\n"
                               "at 780 press month-help-page-close\n"
                               "at 800 press month2-change\n"
                               "at 830 press charge-go\n";
    GameRunOptions o = options(script, 900);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);
    for (const auto& line : printed)
        EXPECT_EQ(line.find("not on screen"), std::string::npos) << line;

    EXPECT_TRUE(observerLines(run, "monthly-window").empty()) << "the type-1 window stays closed";
    const auto window = observerLines(run, "monthly-type2");
    ASSERT_FALSE(window.empty()) << "the HUD button opened no type-2 window";
    EXPECT_EQ(window.front().text.rfind("type-2 window: tab 0, slots [", 0), 0u) << window.front().text;
    EXPECT_EQ(window.front().text.find("waiting"), window.front().text.rfind("waiting")) << "only slot 3 waits at first";
    EXPECT_EQ(window.front().text.find("[waiting"), window.front().text.rfind("[")) << window.front().text;

    const auto charge = observerTexts(run, "charge");
    ASSERT_FALSE(charge.empty());
    EXPECT_EQ(charge.front(), "charge prompt shown: kind 11, amount 1000");

    const auto resets = server.requestsFor("event/reset_monthly_normal_event_with_gold");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].P, "1001,1");
    EXPECT_EQ(server.requestsFor("event/get_cafe_monthly_event").size(), 2u) << "the change reloads the state";
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(window.back().text.rfind("type-2 window: tab 0, slots [waiting: ", 0), 0u) << window.back().text;
}

// Mission 1's shortcut leads to the pet hotel: its yes closes the window, and the hotel opens
// when it is in service, else the guidance pointer goes to the building under repair.
// The hotel shortcut on an account whose hotel is in service (it opens) and on one whose hotel is
// not (the pointer goes to it).
struct HotelCase {
    const char* account;
    bool opens;
};

class HostMonthlyHotelShortcutTest : public HostMonthlyEventTest, public ::testing::WithParamInterface<HotelCase> {};

TEST_P(HostMonthlyHotelShortcutTest, TheHotelShortcutOpensAHotelInServiceElsePointsAtIt)
{
    const HotelCase& c = GetParam();
    ASSERT_TRUE(server.setAccount(c.account));
    const std::string script = std::string(kToPlay) +
                               "at 720 press hud-monthly\n"
                               "at 780 press month-help-page-close\n"
                               "at 800 press month-mission-shortcut\n"
                               "at 830 press box-yes\n";
    // The pointer shows once the view rests on the building, some 40 frames after the yes.
    GameRunOptions o = options(script, 1000);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    expectEveryPressFound(run);
    const auto window = observerTexts(run, "monthly-window");
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(window.back(), "monthly window closed");
    const auto& entries = run.timeline()->entries();
    const bool read = std::any_of(entries.begin(), entries.end(), [](const auto& e) {
        return e.frame >= 830 && e.text.find("CSNGPetHotelWnd::recive_hotel_pet") != std::string::npos;
    });
    EXPECT_EQ(read, c.opens) << "the hotel reads its rooms as it opens";
    const auto guidance = observerTexts(run, "guidance");
    // The hotel's id -1043 as the observer prints it.
    const std::string hotel = "the first on object " + std::to_string(static_cast<uint32_t>(-1043));
    const bool pointed = std::any_of(guidance.begin(), guidance.end(),
                                     [&](const std::string& t) { return t.find(hotel) != std::string::npos; });
    EXPECT_EQ(pointed, !c.opens);
}

INSTANTIATE_TEST_SUITE_P(Accounts, HostMonthlyHotelShortcutTest,
                         ::testing::Values(HotelCase{.account = "hotel", .opens = true},
                                           HotelCase{.account = "monthly", .opens = false}),
                         [](const ::testing::TestParamInfo<HotelCase>& p) { return std::string(p.param.account); });

TEST_F(HostMonthlyEventTest, ALevel6AccountLoadsNothing)
{
    ASSERT_TRUE(server.setAccount("levelsix"));
    GameRunOptions o = options(kToPlay, 400);
    o.dump = true;
    GameRun run(o);
    ASSERT_EQ(run.run(), HostExit::Playing);
    EXPECT_TRUE(observerLines(run, "monthly").empty());
    EXPECT_TRUE(server.requestsFor("event/get_cafe_monthly_event").empty());
    EXPECT_EQ(server.requestsFor("event/get_monthly_event_info").size(), 1u) << "the login still reads the definitions";
}

} // namespace
