// The day's missions: the EV1 read, the hook and its badge, the total line, claims against the
// local game server and the countdown texts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/AppApi.h"
#include "app/LoginFixture.h"
#include "quests/QuestsApi.h"
#include "data/CZQObjectData.h"
#include "hud/HudApi.h"
#include "net/CZQTimer.h"
#include "quests/VAZDailyMissionWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

namespace {

// The cafe the player runs; claims carry it as the first number of P, as in "5757,2".
constexpr long kCafe = 5757;

// Three day missions (an order paid, an errand, a pet play) and the total, 100.
const char* kTable =
    "nIndex,rewardKind,rewardType,rewardSubtype,rewardFrame,multiplication,TitleIndex,TextIndex,DailyGuideText,"
    "DailyGuideTitle,ImageName\n"
    "1,1,0,0,0,50,15301,15302,15303,15301,\n"
    "9,2,0,0,0,3,15304,15305,15306,15304,guide.png\n"
    "21,0,9,4,0,1,15307,15308,15309,15307,\n"
    "100,4,0,0,0,1,15313,15314,0,0,\n"
    // A description text that asks for a name, not the target.
    "5,5,0,0,0,2,15310,320,0,0,\n";

// Gives the DEvent node that both roads share: loginWith nests it in the kept login answer,
// serverDeals puts it in the server's reply. RT is 3661 here, the value the timer must later
// report as its time to midnight.
std::string dailyEvent(const std::string& attrs) { return "<DEvent CT=\"1700000000\" RT=\"3661\" " + attrs + "/>"; }

// Puts a day's missions before the window by two roads, the login answer and the server's read,
// and records what the HUD badge is told. A test that opens the window needs serverDeals first,
// because opening sends a read of its own.
class DailyMissionTest : public logintest::LoginTest {
protected:
    // The table, the object data and the player are in place before makeGameWindows runs. The
    // badge link is made last, so the badge list holds only the calls that come after the windows
    // exist.
    void SetUp() override
    {
        LoginTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be asked for here before the rest is built on it.
        if (HasFatalFailure())
            return;
        writeEnciphered("Data/DailyMission.csv", kTable);
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        user = playAs({.cafe = kCafe, .account = 1, .level = 20, .gold = 100, .cash = 5});
        makeGameWindows();
        hudApi().CZQHudInfoLayer.fnCompleteDailyMission.link([this](bool on) { badge.push_back(on); });
    }
    // The object data goes after the base teardown, so it outlives everything the base still has
    // to take down.
    void TearDown() override
    {
        LoginTest::TearDown();
        objects.reset();
    }

    VAZDailyMissionWnd* window() const { return VAZDailyMissionWnd::shared(); }
    // The login's kept answer holds these missions; the window reads them as initEnd does.
    void loginWith(const std::string& node)
    {
        // The missions sit inside EV1 here, while the server's own reply has them directly under
        // RSLT. Nothing is waited for after the read: the tests look at the window at once.
        layer->setget_event_login_info("<RSLT Result=\"1\" timestamp=\"1700000000\"><EV1>" + node + "</EV1></RSLT>");
        window()->get_cafe_daily_evnet(true);
    }
    // The server deals these missions to the cafe from now on.
    void serverDeals(const std::string& node)
    {
        server.setAnswer("cafe/get_cafe_daily_event", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\">" + node + "</RSLT>");
    }
    // Shows the window and waits for the read that this sends. The earlier reads are counted first
    // because a test may already have caused some; with 1 before, it waits for the second. The
    // ASSERT leaves only this helper, so a test goes on after a failure here.
    void openWindow()
    {
        const std::size_t reads = server.requestsFor("cafe/get_cafe_daily_event").size();
        window()->fnSetShow(true);
        ASSERT_TRUE(answered("cafe/get_cafe_daily_event", reads + 1));
    }
    // Collects the mission rows that are on screen. Slots that are hidden or are no mission row
    // are passed over, and the sort by list position lets shown[1] mean the second mission
    // whatever order the slots are kept in.
    std::vector<VAZDailyMissionItemWnd*> rows() const
    {
        std::vector<VAZDailyMissionItemWnd*> out;
        for (CZQBaseSpriteWnd* slot : window()->getList()->getSlots())
            if (auto* row = dynamic_cast<VAZDailyMissionItemWnd*>(slot); row && row->isVisible())
                out.push_back(row);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->getListPosition() < b->getListPosition(); });
        return out;
    }
    // A null parent or a child that is no label gives the marker text, so a wrong index fails the
    // comparison with something readable instead of a crash.
    static std::string labelOf(CZQBaseSpriteWnd* parent, int index)
    {
        auto* l = parent ? dynamic_cast<CZQLabelTTFWnd*>(parent->WndAtIndex(index)) : nullptr;
        return l ? l->getString() : std::string("<no label>");
    }

    engine::RefPtr<CSNGUser> user;
    std::unique_ptr<CZQObjectData> objects;
    // One entry for each call of the HUD's link, oldest first: back() is the badge as it stands
    // now, and the growth in size tells how often it was asked.
    std::vector<bool> badge;
};

// Positions count from 0 while the attributes count from 1, so M2, RC2, C2 and R2 land in position
// 1. The mission's index is a separate number, 9 for that one, and it is what ties the mission to
// its table row.
TEST_F(DailyMissionTest, LoginReadTakesTheThreeMissionsTheTotalAndTheDayEnd)
{
    ASSERT_NE(window(), nullptr);
    loginWith(dailyEvent("M1=\"1\" RC1=\"3\" C1=\"1\" R1=\"0\" M2=\"9\" RC2=\"2\" C2=\"2\" R2=\"1\" "
                         "M3=\"21\" RC3=\"1\" C3=\"0\" R3=\"0\" TM=\"100\" TRC=\"3\" TC=\"1\" TR=\"0\""));
    const struct {
        int position, index, count, target;
        bool rewarded;
    } expected[] = {{0, 1, 1, 3, false}, {1, 9, 2, 2, true}, {2, 21, 0, 1, false}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.position);
        const tagDAILYMISSIONINFO* m = window()->getDailyMissionInfo(e.position);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->nIndex, e.index);
        EXPECT_EQ(m->count, e.count);
        EXPECT_EQ(m->target, e.target);
        EXPECT_EQ(m->rewarded, e.rewarded);
        ASSERT_NE(m->data, nullptr);
        EXPECT_EQ(m->data->nIndex, e.index);
    }
    // The total is held apart from the day's three, so it does not show up as a fourth position.
    EXPECT_EQ(window()->getDailyMissionInfo(3), nullptr);
    const auto& total = window()->getTotalDailyMission();
    ASSERT_TRUE(total.has_value());
    EXPECT_EQ(total->nIndex, 100);
    EXPECT_EQ(total->count, 1);
    EXPECT_EQ(total->target, 3);
    EXPECT_EQ(window()->getCT(), 1700000000);
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->getMidNightTime(), 3661);
    // Nothing to claim: the second mission is taken, the others short.
    ASSERT_FALSE(badge.empty());
    EXPECT_FALSE(badge.back());
    // The HUD reads the total through the link.
    const auto hud = questsApi().VAZDailyMissionWnd.getTotalDailyMission();
    ASSERT_TRUE(hud.has_value());
    EXPECT_EQ(hud->target, 3);
}

// The shown number is the count plus 3, cut at the target: 0 gives 3 and 6 gives 9, but 8 would
// give 11 and shows 10, and 2 of 3 would give 5 and shows 3.
TEST_F(DailyMissionTest, TotalLineShowsAtMostThreeAboveTheCountAndNeverAboveTheTarget)
{
    const struct {
        int count, target;
        const char* line;
    } cases[] = {{0, 10, "Missions done 3/10"}, {6, 10, "Missions done 9/10"}, {8, 10, "Missions done 10/10"},
                 {2, 3, "Missions done 3/3"}};
    // The line is the window's: its layout is read on the first opening.
    serverDeals(dailyEvent("M1=\"1\" RC1=\"3\" TM=\"100\" TRC=\"10\" TC=\"0\""));
    openWindow();
    // The window stays open through the cases, so each read has to rewrite the line that is
    // already shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        loginWith(dailyEvent("M1=\"1\" RC1=\"3\" TM=\"100\" TRC=\"" + std::to_string(c.target) + "\" TC=\"" +
                             std::to_string(c.count) + "\""));
        EXPECT_EQ(labelOf(window(), VAZDailyMissionWnd::kTotalLine), c.line);
    }
}

// Missions 1 and 3 share index 1 on purpose, with targets 3 and 5, so one call must move both and
// cap each at its own target.
TEST_F(DailyMissionTest, HookCountsUpToTheTargetAndSetsTheBadge)
{
    loginWith(dailyEvent("M1=\"1\" RC1=\"3\" C1=\"0\" M2=\"9\" RC2=\"2\" C2=\"0\" M3=\"1\" RC3=\"5\" C3=\"4\" "
                         "TM=\"100\" TRC=\"3\" TC=\"0\""));
    // c1 to c3 are the counts expected after the step, and badge is the last value the HUD was
    // given.
    struct Step {
        int index, amount;
        int c1, c2, c3;
        bool badge;
    };
    // The steps build on each other and cannot be reordered. Adding 2 to index 1 takes 0 to 2 and
    // 4 to 6, which is cut to 5; adding 7 takes 2 to 9, which is cut to 3. The badge goes on with
    // the third mission at 5 of 5.
    const Step steps[] = {
        {8, 4, 0, 0, 4, false},   // an index none of the missions has: only the badge is asked again
        {1, 2, 2, 0, 5, true},    // both missions of index 1; the third reaches its target
        {1, 7, 3, 0, 5, true},    // capped at the targets
        {9, 1, 3, 1, 5, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.index) + " +" + std::to_string(s.amount));
        const std::size_t asked = badge.size();
        questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(s.index, s.amount);
        EXPECT_EQ(window()->getDailyMissionInfo(0)->count, s.c1);
        EXPECT_EQ(window()->getDailyMissionInfo(1)->count, s.c2);
        EXPECT_EQ(window()->getDailyMissionInfo(2)->count, s.c3);
        // One call asks the HUD exactly once, whether it matched no mission, one or two.
        ASSERT_EQ(badge.size(), asked + 1);
        EXPECT_EQ(badge.back(), s.badge);
    }
}

TEST_F(DailyMissionTest, BadgeStaysOffBeforeTheDaysMissionsAreRead)
{
    // Before the day's read the window holds no missions: the hook still asks the HUD, off.
    questsApi().VAZDailyMissionWnd.fnDailyMissionUpdate(1, 1);
    ASSERT_FALSE(badge.empty());
    EXPECT_FALSE(badge.back());
    EXPECT_EQ(window()->getDailyMissionInfo(0), nullptr);
}

// Adding is left to the caller, who reads the count and sets the sum: 4, then 4 + 3. The last
// check reads through the window what was set through the link, so both must reach the same value.
TEST_F(DailyMissionTest, PendingCountIsSetNotAdded)
{
    auto& daily = questsApi().VAZDailyMissionWnd;
    daily.setUpdateCountTmp(4);
    daily.setUpdateCountTmp(daily.getUpdateCountTmp() + 3);
    EXPECT_EQ(daily.getUpdateCountTmp(), 7);
    daily.setUpdateCountTmp(0);
    EXPECT_EQ(window()->getUpdateCountTmp(), 0);
}

TEST_F(DailyMissionTest, RowClaimSendsItsPlaceAndTheRereadShowsItTaken)
{
    // Only the second mission can be claimed: it stands at 2 of 2 and is not taken, while the
    // others are at 1 of 3 and 0 of 1.
    const std::string before = "M1=\"1\" RC1=\"3\" C1=\"1\" R1=\"0\" M2=\"9\" RC2=\"2\" C2=\"2\" R2=\"0\" "
                               "M3=\"21\" RC3=\"1\" C3=\"0\" R3=\"0\" TM=\"100\" TRC=\"3\" TC=\"0\" TR=\"0\"";
    // The server and the login answer get the same missions, so the read that comes with the
    // opening leaves the claimable mission as it was.
    serverDeals(dailyEvent(before));
    loginWith(dailyEvent(before));
    ASSERT_FALSE(badge.empty());
    EXPECT_TRUE(badge.back()) << "the errand mission is reached";
    openWindow();
    std::vector<VAZDailyMissionItemWnd*> shown = rows();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(labelOf(shown[1], VAZDailyMissionItemWnd::kProgress), "2/2");
    EXPECT_EQ(labelOf(shown[1], VAZDailyMissionItemWnd::kText), "Send pets on 2 errands.");
    EXPECT_EQ(labelOf(shown[1], VAZDailyMissionItemWnd::kReward), "x6") << "3 per unit of a target of 2";
    EXPECT_EQ(labelOf(shown[0], VAZDailyMissionItemWnd::kReward), "x50") << "kind 1 pays a flat count";
    // The glow is also what gets tapped to claim, so it may show only on a row that is reached and
    // not yet taken.
    EXPECT_TRUE(shown[1]->WndAtIndex(VAZDailyMissionItemWnd::kGlow)->isVisible());
    EXPECT_FALSE(shown[0]->WndAtIndex(VAZDailyMissionItemWnd::kGlow)->isVisible());

    // The server takes the claim; its next read has the mission taken.
    server.setAnswer("cafe/reward_cafe_daily_event", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    // Against the first deal, only R2, TRC and TC differ. A total of 1 of 10 stays open after the
    // claim, which the row's effect further down depends on.
    serverDeals(dailyEvent("M1=\"1\" RC1=\"3\" C1=\"1\" R1=\"0\" M2=\"9\" RC2=\"2\" C2=\"2\" R2=\"1\" "
                           "M3=\"21\" RC3=\"1\" C3=\"0\" R3=\"0\" TM=\"100\" TRC=\"10\" TC=\"1\" TR=\"0\""));
    // The login and the opening came before, so the re-read is recognised by the count going one
    // higher, not by there being a read at all.
    const std::size_t reads = server.requestsFor("cafe/get_cafe_daily_event").size();
    tap(shown[1]->WndAtIndex(VAZDailyMissionItemWnd::kGlow));
    ASSERT_TRUE(answered("cafe/reward_cafe_daily_event", 1));
    // The answer to the claim sets off this read, so it is awaited second.
    ASSERT_TRUE(answered("cafe/get_cafe_daily_event", reads + 1));
    const auto claims = server.requestsFor("cafe/reward_cafe_daily_event");
    ASSERT_EQ(claims.size(), 1u);
    // P holds the cafe and the mission's place counted from 1: position 1 is sent as 2, not as its
    // index 9.
    EXPECT_EQ(claims[0].P, std::to_string(kCafe) + ",2");
    EXPECT_TRUE(window()->getDailyMissionInfo(1)->rewarded);
    EXPECT_TRUE(appApi().CZQGameLayer.getisPresent());
    // The rows are collected afresh, so the checks look at what the list shows after the re-read
    // and not at pointers taken before it.
    shown = rows();
    ASSERT_EQ(shown.size(), 3u);
    // The row's callback ran after the re-read: with the total far from its target the row squashes.
    EXPECT_TRUE(shown[1]->WndAtIndex(VAZDailyMissionItemWnd::kTaken)->isVisible());
    EXPECT_GT(shown[1]->numberOfRunningActions(), 0u);
    EXPECT_FALSE(shown[1]->WndAtIndex(VAZDailyMissionItemWnd::kGlow)->isVisible());
    // Nothing is left to claim: 1 of 3, a taken mission, 0 of 1, and the total at 1 of 10.
    EXPECT_FALSE(badge.back());
}

// The caller gives a mission's index, and the window turns it into the number that is sent: 1 to 3
// for the day's places and 4 for the total. An index that is not among the day's missions has no
// number, so no request goes out.
TEST_F(DailyMissionTest, ClaimsSendTheirMissionNumberOrNothing)
{
    // All three missions and the total are at their targets, so no case is held back by a count.
    // The refusals leave the day as it is, and every case starts from the same state.
    const std::string day = "M1=\"1\" RC1=\"1\" C1=\"1\" M2=\"9\" RC2=\"1\" C2=\"1\" M3=\"21\" RC3=\"1\" C3=\"1\" "
                            "TM=\"100\" TRC=\"3\" TC=\"3\" TR=\"0\"";
    serverDeals(dailyEvent(day));
    loginWith(dailyEvent(day));
    server.setAnswer("cafe/reward_cafe_daily_event", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>");
    const struct {
        const char* what;
        bool row;
        int index;
        const char* mission; // null: nothing is sent
    } cases[] = {{"third row", true, 21, "3"}, {"first row", true, 1, "1"}, {"total", false, 100, "4"},
                 {"a row of an index none of the day's has", true, 55, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t sent = server.requestsFor("cafe/reward_cafe_daily_event").size();
        // The RefPtr holds its own reference, and release gives back the one from new. The row
        // then lives to the end of the loop body, past the answer that may call back into it.
        engine::RefPtr<VAZDailyMissionItemWnd> row(new VAZDailyMissionItemWnd());
        row->release();
        // A row claim passes the row and its effect as the callback; the total has no row, so both
        // are null.
        if (c.row)
            window()->reward_cafe_daily_event(row.get(), c.index,
                                              engine::callfunc_selector(&VAZDailyMissionItemWnd::fnEffect), 0);
        else
            window()->reward_cafe_daily_event(nullptr, c.index, nullptr, 0);
        if (!c.mission) {
            // With no answer to wait for, a few frames are run so that a request sent late would
            // still be counted.
            frames(5);
            EXPECT_EQ(server.requestsFor("cafe/reward_cafe_daily_event").size(), sent);
            continue;
        }
        // Counted before the claim's answer is awaited, because handling that answer starts the
        // re-read.
        const std::size_t reads = server.requestsFor("cafe/get_cafe_daily_event").size();
        ASSERT_TRUE(answered("cafe/reward_cafe_daily_event", sent + 1));
        // Every answered claim reads the missions again.
        ASSERT_TRUE(answered("cafe/get_cafe_daily_event", reads + 1));
        EXPECT_EQ(server.requestsFor("cafe/reward_cafe_daily_event").back().P,
                  std::to_string(kCafe) + "," + c.mission);
        // A refused claim changes nothing.
        EXPECT_FALSE(window()->getDailyMissionInfo(0)->rewarded);
        EXPECT_FALSE(window()->getDailyMissionInfo(2)->rewarded);
    }
}

// Result -10 is handled apart from an ordinary refusal: the window closes, text 762 comes up and
// the mission stays untaken, although it stood at 1 of 1.
TEST_F(DailyMissionTest, DayOverOnTheServerClosesTheWindowWithItsMessage)
{
    const std::string day = "M1=\"1\" RC1=\"1\" C1=\"1\" M2=\"9\" RC2=\"2\" M3=\"21\" RC3=\"1\" TM=\"100\" TRC=\"3\"";
    serverDeals(dailyEvent(day));
    loginWith(dailyEvent(day));
    openWindow();
    ASSERT_TRUE(window()->isVisible());
    server.setAnswer("cafe/reward_cafe_daily_event", "<RSLT Result=\"-10\" timestamp=\"{{timestamp}}\"> </RSLT>");
    // The claim is made from a row on screen, so the window has to be open with its rows filled
    // before this call.
    window()->reward_cafe_daily_event(rows().front(), 1, engine::callfunc_selector(&VAZDailyMissionItemWnd::fnEffect), 0);
    ASSERT_TRUE(answered("cafe/reward_cafe_daily_event", 1));
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(boxShows(text(762)));
    EXPECT_FALSE(window()->getDailyMissionInfo(0)->rewarded);
}

// Only the description is dropped. The row's progress and reward are still filled, here 2 per unit
// of a target of 4, so x8, and the next row's valid text is formatted as usual.
TEST_F(DailyMissionTest, DescriptionThatIsNoNumberFormatStaysEmpty)
{
    const std::string day = "M1=\"5\" RC1=\"4\" C1=\"1\" M2=\"9\" RC2=\"2\" M3=\"21\" RC3=\"1\" TM=\"100\" TRC=\"3\"";
    serverDeals(dailyEvent(day));
    loginWith(dailyEvent(day));
    openWindow();
    const std::vector<VAZDailyMissionItemWnd*> shown = rows();
    ASSERT_EQ(shown.size(), 3u);
    // Text 320 wants a name where the target would go: it is not used as a format.
    EXPECT_EQ(labelOf(shown[0], VAZDailyMissionItemWnd::kText), "");
    EXPECT_EQ(labelOf(shown[0], VAZDailyMissionItemWnd::kProgress), "1/4");
    EXPECT_EQ(labelOf(shown[0], VAZDailyMissionItemWnd::kReward), "x8");
    EXPECT_EQ(labelOf(shown[1], VAZDailyMissionItemWnd::kText), "Send pets on 2 errands.");
}

// The largest unit that is not zero decides the pair of units: 3661 seconds give hours and
// minutes, and the odd second is dropped. With Persian the two numbers trade places while the
// units stay: 125 seconds are 2 minutes 5 seconds and come out as "5 minutes 2 seconds". A single
// number has nothing to trade with.
TEST_F(DailyMissionTest, CountdownTextByTheLargestUnitWithPersianNumbersSwapped)
{
    const struct {
        float seconds;
        bool farsi;
        const char* text;
    } cases[] = {
        {3661, false, "1 hours 1 minutes"}, {61, false, "1 minutes 1 seconds"}, {59, false, "59 seconds"},
        {7260, false, "2 hours 1 minutes"}, {7260, true, "1 hours 2 minutes"}, {125, true, "5 minutes 2 seconds"},
        {59, true, "59 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VAZDailyMissionWnd::countdownText(c.seconds, c.farsi), c.text);
    }
}

} // namespace
