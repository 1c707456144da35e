// The type-2 monthly event window: a changed normal mission waits its hand-out time plus the
// event's wait, the remaining time's text, the change's price in gold that grows with the changes
// made, the point bar over the first four rewards; the special mission rows, the point panel's
// claims, the single ranking request and the mileage shop's tabs.
#include "MonthWindowFixture.h"

#include "app/AppApi.h"
#include "data/CsvReader.h"
#include "events/VAZMonthEventType2Wnd.h"
#include "events/VAZMonthlyEventMissionHelp.h"
#include "guests/GuestsApi.h"
#include "net/SettingsKeys.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "engine/render/ProgressTimer.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

using namespace monthwnd;
using Row = VAZMonthEventType2MissionScrollItem;

TEST(MonthSlotWait, AChangedMissionWaitsItsHandOutPlusTheWait)
{
    // What is left is hand-out plus wait minus now: at t + 1199 one second remains, at t + 1200
    // none. Past the end the value goes negative, 1200 - 5000 = -3800, so callers must treat zero
    // and below as over.
    constexpr uint32_t t = 1700000000;
    struct Case {
        uint32_t now;
        int64_t left;
    } cases[] = {{t, 1200}, {t + 1199, 1}, {t + 1200, 0}, {t + 5000, -3800}};
    for (const Case& c : cases)
        EXPECT_EQ(monthSlotWaitLeft(t, 1200, c.now), c.left) << c.now;
    // The clock before the hand-out (a skewed device) is more wait, not a wrapped huge number.
    EXPECT_EQ(monthSlotWaitLeft(t, 1200, t - 10), 1210);
}

TEST(MonthPointBar, TheBarFillsAQuarterPerRewardAndSharesOfTheNext)
{
    // Each reward reached is worth 25 percent, and the way to the next one adds its share of
    // another 25. With 250 points two rewards are reached (50), and 50 of the 100 points to the
    // third add 12.5, so 62.5. Points beyond the last reward stay at 100.
    struct Case {
        const char* what;
        int thresholds[4];
        int points;
        float percent;
    } cases[] = {
        {.what = "halfway to the third", .thresholds = {100, 200, 300, 400}, .points = 250, .percent = 62.5f},
        {.what = "nothing yet", .thresholds = {100, 200, 300, 400}, .points = 0, .percent = 0.0f},
        {.what = "all passed", .thresholds = {100, 200, 300, 400}, .points = 900, .percent = 100.0f},
        {.what = "a first reward needing nothing", .thresholds = {0, 200, 300, 400}, .points = 0, .percent = 25.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(monthPointBarPercent(c.thresholds, c.points), c.percent) << c.what;
}

class MonthType2Window : public MonthWindowTest {
protected:
    // A type-2 event whose slot 1 was changed `ago` seconds before now, with `changes` made.
    void openType2(int ago, int changes)
    {
        // The mission and reward definitions go in first, since the cafe's state below only refers
        // to them by number.
        admin->get_monthly_event_info_XML(rslt(mm(10, 2, "0", 10) + mm(1, 2, "0", 3) + mp(1, 100, 2)).c_str());
        // Slot 1 is written under the keys ending in 21 and slot 2 under those ending in 22. GC
        // holds the changes made, and TS1 the hand-out time of slot 1. Slot 2 gets no time, which
        // marks it as never changed.
        const std::string state = dEvent(2, 0, 0, "M0=\"10\" M1=\"1\" GC=\"" + std::to_string(changes) +
                                                        "\" M21=\"4\" C21=\"0\" RC21=\"x_10_0_20\" TS1=\"" +
                                                        std::to_string(kNow - ago) + "\" M22=\"4\" RC22=\"x_5_0_10\"");
        admin->fnGetCafeMonthlyEvent_XML(rslt(state).c_str());
        ASSERT_NE(VAZMonthEventType2Wnd::shared(), nullptr);
        VAZMonthEventType2Wnd::shared()->setShow_MonthlyEventType2(true, kTapMissions);
        // The callers read the rows right after this, so the window gets two frames to lay them
        // out.
        frames(2);
    }
    // Takes the index from 0, so slotRow(0) is slot 1 of the state. It looks the row up afresh on
    // each call.
    Row* slotRow(int slot) { return rowFor<Row>(VAZMonthEventType2Wnd::shared()->getNormalScroll(), slot); }
};

TEST_F(MonthType2Window, AChangedSlotShowsItsWaitUntilTheWaitIsOver)
{
    // Changed 300 seconds ago with a wait of 1200, the slot has 900 seconds, or 15 minutes, to go.
    openType2(300, 0);
    Row* row = slotRow(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isWaiting());
    EXPECT_TRUE(shown(row, Row::kWaiting));
    EXPECT_FALSE(shown(row, Row::kChange));
    // 70 frames of 1/60 second make about 1.17 seconds, enough for a text that is renewed once a
    // second.
    frames(70, 1.0f / 60);
    const std::string left = label(row, Row::kWaitLeft);
    // rfind with position 0 tests only the beginning of the text. Only the first digit of the
    // minutes is compared, because the clock may have moved on from 15 minutes to 14 minutes and
    // some seconds.
    EXPECT_EQ(left.rfind(text(50) + " 1", 0), 0u) << left;  // text 50, then about 15 minutes
    EXPECT_NE(left.find(" min "), std::string::npos) << left;
    ASSERT_NE(slotRow(1), nullptr);
    EXPECT_FALSE(slotRow(1)->isWaiting()) << "a slot never changed does not wait";

    // At hand-out + 1200 the row turns back to its mission.
    CZQTimer::getShareLocalizaion()->ServerTime = kNow - 300 + 1200;
    frames(70, 1.0f / 60);
    EXPECT_FALSE(row->isWaiting());
    EXPECT_TRUE(shown(row, Row::kChange));
}

TEST_F(MonthType2Window, AChangeCostsMoreWithEveryChangeMade)
{
    // The payment window is replaced by a recorder that notes kind and amount. It never calls the
    // callbacks it is handed, so no change goes through, and the count of changes comes from
    // openType2 alone.
    std::vector<std::pair<int, int>> charges;
    shopApi().VAZCharge.fnChargeShow.link(
        [&](bool, int kind, int amount, engine::Ref*, engine::SEL_CallFuncND, engine::SEL_CallFuncND) { charges.emplace_back(kind, amount); });
    for (int changes : {0, 2}) {
        // 5000 seconds are well past the wait of 1200, so the row shows its mission and the change
        // button can be pressed.
        openType2(5000, changes);
        Row* row = slotRow(0);
        ASSERT_NE(row, nullptr);
        press(row, Row::kChange);
    }
    // No change made costs 1000 and two cost 2000, which fits 500 more for each. Comparing the
    // whole list also proves that one press asks for one payment.
    EXPECT_EQ(charges, (std::vector<std::pair<int, int>>{{11, 1000}, {11, 2000}}));
}

TEST_F(MonthType2Window, AVipSlotLeadsToItsBillboardWhileThatIsClosed)
{
    // An open billboard (0) needs no shortcut. With 4 the shortcut leads to the guide; with 2 it
    // is still shown, but a press brings up the tooltip instead.
    struct Case {
        const char* what;
        int billboard;  // the VIP's billboard check: 0 open, 4 openable
        bool shortcut;
        bool guide;
        bool tooltip;
    } cases[] = {
        {.what = "billboard open", .billboard = 0, .shortcut = false, .guide = false, .tooltip = false},
        {.what = "billboard openable", .billboard = 4, .shortcut = true, .guide = true, .tooltip = false},
        {.what = "billboard not yet openable", .billboard = 2, .shortcut = true, .guide = false, .tooltip = true},
    };
    admin->get_monthly_event_info_XML(rslt(mm(10, 2, "0", 10) + mm(1, 2, "0", 3) + mp(1, 100, 2)).c_str());
    // The state is loaded once for the three cases, which differ only in the billboard's answer.
    // Slot 1 has no TS1 here, so it isn't waiting and shows its mission.
    admin->fnGetCafeMonthlyEvent_XML(
        rslt(dEvent(2, 0, 0, "M0=\"10\" M1=\"1\" M21=\"3\" C21=\"1\" RC21=\"x_5_20_10\"")).c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Linked before the window opens, so that the rows set up on opening already get this
        // case's answer.
        guestsApi().CSNGAvataWnd.fnBillBoardMountCheck.link([&](int) { return c.billboard; });
        std::vector<int> guides;
        questsApi().CSNGDaily_GuideWnd.setShow_MonthlyGuide.link(
            [&](bool, int, int, const std::string&, int kind) { guides.push_back(kind); });
        VAZMonthEventType2Wnd::shared()->setShow_MonthlyEventType2(true, kTapMissions);
        frames(2);
        Row* row = slotRow(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(shown(row, Row::kShortcut), c.shortcut);
        EXPECT_EQ(shown(row, Row::kHand), c.shortcut);
        // Where the billboard is open there is no shortcut to press, and the checks below then
        // expect neither guide nor tooltip.
        if (c.shortcut)
            press(row, Row::kShortcut);
        // The VIP mission asks for the guide of kind 3. Comparing whole lists also catches a guide
        // opened twice or opened where the tooltip belongs.
        EXPECT_EQ(guides, c.guide ? std::vector<int>{3} : std::vector<int>{});
        VAZMonthlyEventMissionHelp* tip = VAZMonthlyEventMissionHelp::shared();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->isVisible(), c.tooltip);
        // The tooltip is one shared window, so it is hidden by hand to keep it from counting as
        // shown in a later case. Closing the event window makes the next turn open it anew.
        tip->setVisible(false);
        VAZMonthEventType2Wnd::shared()->setShow_MonthlyEventType2(false, kTapMissions);
    }
}

TEST_F(MonthType2Window, TheWaitReadsHoursAndMinutesThenMinutesThenSeconds)
{
    // Only the two largest units are written: 3725 seconds are 1 hour, 2 minutes and 5 seconds,
    // and the 5 seconds are dropped. Below an hour the seconds appear, and below a minute they
    // stand alone.
    struct Case {
        int64_t left;
        std::string shown;
    } cases[] = {{3725, "1 h 2 min"}, {125, "2 min 5 s"}, {59, "59 s left"}};
    for (const Case& c : cases)
        EXPECT_EQ(monthSlotWaitText(c.left), c.shown) << c.left;
    // Only the order of the two values changes with this language, not the units around them, so 1
    // hour and 2 minutes read as "2 h 1 min".
    writeSetting(settings_keys::kInGameLanguage, std::string("Language_fa"));
    EXPECT_EQ(monthSlotWaitText(3725), "2 h 1 min") << "the values come reversed";
}

// A type-2 event with the chain missions 1 (3 goods, 1 done) and 2 (4 washes, due), four point
// rewards of 100 to 400, 250 points and the first reward taken.
class MonthType2Tabs : public MonthWindowTest {
protected:
    using W = VAZMonthEventType2Wnd;
    // Reads only the rank bands. The event itself is loaded by open(), since the points and the
    // rewards taken differ from test to test.
    void SetUp() override
    {
        MonthWindowTest::SetUp();
        // The fatal failure of the base SetUp doesn't end this function by itself, and admin is
        // used right below.
        if (HasFatalFailure())
            return;
        CsvReader bands;
        ASSERT_TRUE(bands.CSVRead("high_rank,low_rank,reward\n1,1,1#0#61#3#0\n2,3,300#4#0#0#0\n4,10,100#4#0#0#0\n"));
        admin->readRankTable(bands);
    }
    // Loads the event afresh and brings the window to the given tab. received is the number of
    // point rewards already taken: 1 means the first is gone and the second is next.
    void open(int points, int received, int tab)
    {
        // Mission 2 stands at 4 of 4 and is due, mission 1 at 1 of 3 and the total at 4 of 10 are
        // not. The four rewards need 100, 200, 300 and 400 points.
        load(mm(10, 2, "0", 10) + mm(1, 2, "0", 3) + mm(2, 11, "0", 4) + mp(1, 100, 2) + mp(2, 200, 2) + mp(3, 300, 2) +
                 mp(4, 400, 2),
             dEvent(2, points, received, "M0=\"10\" C0=\"4\" M1=\"1\" C1=\"1\" M2=\"2\" C2=\"4\""));
        ASSERT_NE(wnd2(), nullptr);
        wnd2()->setShow_MonthlyEventType2(true, tab);
        frames(2);
        // The due chain mission makes the window open on the missions.
        if (tab != kTapMissions)
            press(wnd2(), tab == kTapPoints ? W::kTabPoints : tab == kTapRanking ? W::kTabRanking : W::kTabMileage);
        // A failure here ends only open(), and the test that called it runs on.
        ASSERT_EQ(wnd2()->getCurrentTab(), tab);
    }
    static W* wnd2() { return W::shared(); }
};

TEST_F(MonthType2Tabs, SpecialRowsShowTheChainAndADueOneClaimsItsPosition)
{
    using Special = VAZMonthlyEventType2SpecialMissionScrollItem;
    open(0, 0, kTapMissions);
    ASSERT_EQ(wnd2()->getCurrentTab(), kTapMissions);
    Special* first = rowFor<Special>(wnd2()->getSpecialScroll(), 0);
    Special* second = rowFor<Special>(wnd2()->getSpecialScroll(), 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both rows carry their text twice, and the two labels must agree. The due row has no stamp
    // yet: reaching the goal is not enough, the reward has to be taken first.
    struct Case {
        const char* what;
        Special* row;
        std::string text, points, goal, current;
        bool stamp;
    } cases[] = {
        {.what = "goods, 1 of 3", .row = first, .text = "Deliver 3 goods", .points = "+ 10", .goal = "/3", .current = "1", .stamp = false},
        {.what = "washes, due", .row = second, .text = "Wash pets 4 times", .points = "+ 10", .goal = "/4", .current = "4", .stamp = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(label(c.row, Special::kText1), c.text);
        EXPECT_EQ(label(c.row, Special::kText2), c.text);
        EXPECT_EQ(label(c.row, Special::kPoints1), c.points);
        EXPECT_EQ(label(c.row, Special::kGoal1), c.goal);
        EXPECT_EQ(label(c.row, Special::kCurrent), c.current);
        EXPECT_EQ(shown(c.row, Special::kStamp), c.stamp);
    }
    press(first, Special::kText1);
    // Ten frames give a wrongly sent claim the time to show up. Without them the check for no
    // request could pass too early.
    frames(10);
    EXPECT_TRUE(server.requestsFor("event/reward_cafe_monthly_event").empty()) << "1 of 3 is not due";
    // The answer has to be in place before the press that sends the claim.
    answerWith("event/reward_cafe_monthly_event", 1);
    press(second, Special::kText1);
    ASSERT_TRUE(answered("event/reward_cafe_monthly_event"));
    // The claim names the cafe and the place in the chain, 2 for the second row, though the row's
    // own index is 1.
    EXPECT_EQ(server.requestsFor("event/reward_cafe_monthly_event").back().P, std::to_string(kCafe) + ",2");
}

TEST_F(MonthType2Tabs, TheDecorationTurnsOnTheMissionTabAndATabButtonEndsTheWobble)
{
    open(0, 0, kTapMissions);
    // Accepts a null window and counts it as not running, so a missing picture fails the
    // comparison instead of crashing the test.
    const auto running = [](CZQBaseSpriteWnd* w) { return w && w->numberOfRunningActions() > 0; };
    // The cases are steps of one session and their order matters. The wobble runs from the opening
    // until the first tab button and doesn't come back with the missions, while the decoration
    // does.
    struct Case {
        const char* what;
        int button;  // 0: as opened
        bool decoration;
        bool wobble;
    } cases[] = {
        {.what = "opened on the missions", .button = 0, .decoration = true, .wobble = true},
        {.what = "the points tab", .button = W::kTabPoints, .decoration = false, .wobble = false},
        {.what = "back to the missions", .button = W::kTabMissions, .decoration = true, .wobble = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.button)
            press(wnd2(), c.button);
        frames(2);
        EXPECT_EQ(shown(wnd2(), W::kDecoration), c.decoration);
        // The decoration's action has to stop when it is hidden, not just go on unseen.
        EXPECT_EQ(running(wnd2()->WndAtIndex(W::kDecoration)), c.decoration);
        // Only the movement of this picture ends; the picture itself stays visible on the other
        // tab too.
        EXPECT_TRUE(shown(wnd2(), W::kAttention));
        EXPECT_EQ(running(wnd2()->WndAtIndex(W::kAttention)), c.wobble);
    }
}

TEST_F(MonthType2Tabs, TheTotalPictureTurnsALightAndPulsesOnlyWhileItsRewardWaits)
{
    // The goal is 10, from the definition of mission 10 that M0 names. The reward waits only while
    // C0 has reached it and R0 doesn't say taken; the last case has no R0 and must still stay
    // quiet.
    struct Case {
        const char* what;
        std::string total;
        bool pulse;
    } cases[] = {
        {.what = "at the goal, not taken", .total = "C0=\"10\" R0=\"0\"", .pulse = true},
        {.what = "at the goal, taken", .total = "C0=\"10\" R0=\"1\"", .pulse = false},
        {.what = "below the goal", .total = "C0=\"9\"", .pulse = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads its own state before opening. The 70 points have nothing to do with the
        // total and are there to be found again in the points label.
        load(mm(10, 2, "0", 10) + mm(1, 2, "0", 3) + mp(1, 100, 2), dEvent(2, 70, 0, "M0=\"10\" " + c.total + " M1=\"1\""));
        wnd2()->setShow_MonthlyEventType2(true, kTapMissions);
        frames(2);
        CZQBaseSpriteWnd* picture = wnd2()->WndAtIndex(W::kTotalPicture);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->numberOfRunningActions() > 0, c.pulse);
        EXPECT_EQ(shown(wnd2(), W::kTotalMark), c.pulse);
        EXPECT_EQ(label(wnd2(), W::kMissionPoints), "70");
        // Has to be an ASSERT, because the lines below use the light's pointer.
        ASSERT_EQ(wnd2()->getLightNode() != nullptr, c.pulse);
        if (c.pulse) {
            // The light is a sibling of the picture, not its child, so hiding or removing the
            // picture doesn't take the light along; the window has to remove it itself.
            EXPECT_EQ(wnd2()->getLightNode()->getParent(), picture->getParent());
            EXPECT_GT(wnd2()->getLightNode()->numberOfRunningActions(), 0u);
            // Another tab, and the light goes; back on the missions it turns again.
            wnd2()->fnChangeTap(kTapPoints);
            EXPECT_EQ(wnd2()->getLightNode(), nullptr);
            wnd2()->fnChangeTap(kTapMissions);
            EXPECT_NE(wnd2()->getLightNode(), nullptr);
        }
        wnd2()->setShow_MonthlyEventType2(false, kTapMissions);
        // Closing takes the light away in each case, so the next one starts without it.
        EXPECT_EQ(wnd2()->getLightNode(), nullptr);
    }
}

TEST_F(MonthType2Tabs, ThePanelClaimsTheNextRewardOnlyAndMarksTheFinalOneOnItsYes)
{
    // With 250 points and one reward taken, the second reward (200) is the one to claim and the
    // third (300) is out of reach.
    open(250, 1, kTapPoints);
    VAZMonthEventType2PointScrollItem* panel = wnd2()->getPointWnd();
    ASSERT_NE(panel, nullptr);
    using P = VAZMonthEventType2PointScrollItem;
    EXPECT_TRUE(shown(panel, P::kMark[0]));
    EXPECT_FALSE(shown(panel, P::kMark[1]));
    // Rewards count from 1 but the arrays of the panel from 0, so index 2 is the third reward with
    // its 300 points.
    EXPECT_EQ(label(panel, P::kNeededA[2]), "300");
    // The cast gives null if the part isn't a progress bar, and the ASSERT then stops before it is
    // used.
    auto* bar = dynamic_cast<CZQProgressWnd*>(panel->WndAtIndex(P::kBar));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->getProgressTimer(), nullptr);
    EXPECT_FLOAT_EQ(bar->getProgressTimer()->getPercentage(), 62.5f);
    // 250 points reach reward 2 only: one touch, one claim of the second reward.
    answerWith("event/reward_cafe_monthly_event2", 1);
    // The fourth reward's frame is pressed on purpose: the panel claims the next reward due,
    // whichever frame is touched.
    press(panel, P::kFrame[3]);
    ASSERT_TRUE(answered("event/reward_cafe_monthly_event2"));
    // Leaves time for a second claim to follow the first, which the count of one below would
    // catch.
    frames(10);
    const auto asked = server.requestsFor("event/reward_cafe_monthly_event2");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].P, std::to_string(kCafe) + ",2");

    // The last reward, refused and then granted.
    struct Case {
        // 450 points cover the fourth reward and three are taken, so the claim is for number 4.
        // The mark may appear only after a result of 1; after 0 the reward must stay open to
        // another try.
        const char* what;
        int result;
        bool marked;
    } cases[] = {{.what = "refused", .result = 0, .marked = false}, {.what = "granted", .result = 1, .marked = true}};
    // The server keeps counting over the whole test, and one claim was sent above. The loop
    // therefore waits for request 2 and then 3; a fixed number would be met by an old request.
    std::size_t sent = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wnd2()->setShow_MonthlyEventType2(false, kTapPoints);
        open(450, 3, kTapPoints);
        // The panel is fetched again after reopening, because the pointer from the former opening
        // may no longer be the one shown.
        panel = wnd2()->getPointWnd();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(shown(panel, P::kMark[3]));
        answerWith("event/reward_cafe_monthly_event2", c.result);
        press(panel, P::kFrame[0]);
        ASSERT_TRUE(answered("event/reward_cafe_monthly_event2", ++sent));
        EXPECT_EQ(server.requestsFor("event/reward_cafe_monthly_event2").back().P, std::to_string(kCafe) + ",4");
        frames(4);
        EXPECT_EQ(shown(panel, P::kMark[3]), c.marked);
    }
}

TEST_F(MonthType2Tabs, TheRankingAsksOnceAndShowsItsRowsAndBand)
{
    server.setAnswer("ranking/get_rank_for_monthly_event",
                     rslt("<RANKS MR=\"7\" MS=\"500\"><RANK NO=\"6\" ID=\"99\" CL=\"12\" SC=\"600\" NM=\"QQ==\" />"
                          "<RANK NO=\"7\" ID=\"" + std::to_string(kCafe) + "\" CL=\"10\" SC=\"500\" NM=\"QQ==\" /></RANKS>"));
    // Opened on the missions, so that the press on the tab is what sends the request.
    open(0, 0, kTapMissions);
    press(wnd2(), W::kTabRanking);
    ASSERT_TRUE(answered("ranking/get_rank_for_monthly_event"));
    // The type-1 window sends a second request for the list after its first. These 20 frames would
    // let one show up here as well, and the count must stay at one.
    frames(20);
    EXPECT_EQ(server.requestsFor("ranking/get_rank_for_monthly_event").size(), 1u);
    EXPECT_EQ(label(wnd2(), W::kMyRank), "7");
    EXPECT_FALSE(shown(wnd2(), W::kMyMedal));
    // The list keeps the order of the answer: rank 6 first at index 0, my own rank 7 at index 1.
    auto* own = rowFor<VAZMonthEventType2RankItem>(wnd2()->getRankScroll(), 1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(label(own, VAZMonthEventRankItem::kRank), "7");
    using Reward = VAZMonthlyEventType2RankRewardScrollItem;
    for (int b = 0; b < 4; ++b) {
        Reward* row = rowFor<Reward>(wnd2()->getRankRewardScroll(), b);
        ASSERT_NE(row, nullptr) << b;
        EXPECT_EQ(shown(row, Reward::kHighlightA), b == 2) << "rank 7 lies in the band 4 to 10; " << b;
    }
}

TEST_F(MonthType2Tabs, MileageTabsComeInRisingOrderAndATabRefillsTheGoods)
{
    CsvReader goods;
    // The three prices differ, so the price on a row tells which item it shows. The categories
    // stand unsorted in the table, 3, 1, 7.
    ASSERT_TRUE(goods.CSVRead("Index,gType,Type,SubType,Frame,Count,Price,SortIndex,Sprite,Category,SizeFit\n"
                              "11,4,0,0,0,10,100,1,,3,0\n21,4,0,0,0,10,250,1,,1,0\n31,2,0,0,0,500,40,1,,7,0\n"));
    admin->readMileageTable(goods);
    open(0, 0, kTapMissions);
    press(wnd2(), W::kTabMileage);
    frames(2);
    using Tab = VAZMonthEventType2MileageShopTap;
    std::vector<int> categories;
    for (int i = 0; i < 3; ++i) {
        auto* tab = rowFor<Tab>(wnd2()->getMileageTabScroll(), i);
        ASSERT_NE(tab, nullptr) << i;
        categories.push_back(tab->getCategory());
    }
    EXPECT_EQ(categories, (std::vector<int>{1, 3, 7}));
    auto* goodsRow = rowFor<VAZMonthEventType2MileageShop>(wnd2()->getMileageScroll(), 0);
    ASSERT_NE(goodsRow, nullptr);
    // 250 is the price of the item in category 1, so the first tab in rising order is already
    // chosen on arrival.
    EXPECT_EQ(label(goodsRow, VAZMonthEventType2MileageShop::kPrice), "250");
    // Category 7's tab: the goods list shows its one item.
    press(rowFor<Tab>(wnd2()->getMileageTabScroll(), 2), Tab::kPicture);
    frames(2);
    EXPECT_EQ(wnd2()->getMileageTapIndex(), 2);
    // The row is looked up again, because refilling the list may have replaced the one found
    // before.
    goodsRow = rowFor<VAZMonthEventType2MileageShop>(wnd2()->getMileageScroll(), 0);
    ASSERT_NE(goodsRow, nullptr);
    EXPECT_EQ(label(goodsRow, VAZMonthEventType2MileageShop::kPrice), "40");
    // A count of one proves that the goods of the former category were cleared and not just pushed
    // down.
    EXPECT_EQ(wnd2()->getMileageScroll()->gettotalItemCount(), 1u);
}

TEST_F(MonthWindowTest, BothWindowsShowTheMagnificationBuffWithItsValue)
{
    // The buff's kind decides which value counts: kind 1 reads TTC, kind 2 reads ACB, so the
    // fourth case shows 3 and not 5. A value of 0 is shown as 1. Without a buff the icon stays
    // hidden even though the state carries a value.
    struct Case {
        const char* what;
        int type;
        int buff;  // the game layer's buff kind, 0 for none
        std::string values;
        bool icon;
        std::string shown;
    } cases[] = {
        {.what = "type 1, no buff", .type = 1, .buff = 0, .values = "TTC=\"3\"", .icon = false, .shown = ""},
        {.what = "type 1, value 1", .type = 1, .buff = 1, .values = "TTC=\"1\"", .icon = true, .shown = "X 1"},
        {.what = "type 1, value 0", .type = 1, .buff = 1, .values = "TTC=\"0\"", .icon = true, .shown = "X 1"},
        {.what = "type 2, kind 2's value", .type = 2, .buff = 2, .values = "TTC=\"5\" ACB=\"3\"", .icon = true, .shown = "X 3"},
        {.what = "type 2, no buff", .type = 2, .buff = 0, .values = "ACB=\"3\"", .icon = false, .shown = ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        appApi().CZQGameLayer.getMonthlyMagnificationBuff.link([&] { return c.buff; });
        load(mm(10, 2, "0", 10) + mm(1, 2, "0", 3) + mp(1, 100, c.type), dEvent(c.type, 0, 0, "M0=\"10\" M1=\"1\" " + c.values));
        // The two windows are different types, so one side is cast to the common base to give the
        // conditional expression a type.
        CZQBaseSpriteWnd* w = c.type == 1 ? static_cast<CZQBaseSpriteWnd*>(wnd()) : VAZMonthEventType2Wnd::shared();
        ASSERT_NE(w, nullptr);
        if (c.type == 1)
            wnd()->setShow_MonthlyEvent(true, kTapMissions);
        else
            VAZMonthEventType2Wnd::shared()->setShow_MonthlyEventType2(true, kTapMissions);
        // The constants of the type-1 window are used for both windows, so the icon and its two
        // labels must keep the same indices in each.
        EXPECT_EQ(shown(w, VAZMonthEventWnd::kBuffIcon), c.icon);
        if (c.icon) {
            EXPECT_EQ(label(w, VAZMonthEventWnd::kBuffValue1), c.shown);
            EXPECT_EQ(label(w, VAZMonthEventWnd::kBuffValue2), c.shown);
        }
        // Both windows are closed whichever was opened, so that neither is left showing for the
        // next case.
        wnd()->setShow_MonthlyEvent(false, kTapMissions);
        VAZMonthEventType2Wnd::shared()->setShow_MonthlyEventType2(false, kTapMissions);
    }
}

} // namespace
