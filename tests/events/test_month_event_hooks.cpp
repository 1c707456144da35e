// The counting hooks: which reports count towards which shown mission or type-2 slot, the world
// recounts, the event points with their fly-outs, and when the HUD's monthly button is marked.
#include "MonthEventFixture.h"

namespace monthtest {
namespace {

// Narrows a test to one observed mission: showOne puts it in the first shown place, count sends a
// report with no item data, and progress reads the mission back.
class MonthHooksTest : public MonthEventTest {
protected:
    // A type-1 event whose first shown mission is `mission` (id 1), with two idle missions beside.
    void showOne(const std::string& mission)
    {
        // Mission 10 sits under M0, apart from the shown places M1 to M3. The neighbours are of
        // kind 9, so a kind 9 report may move them but must leave the observed mission alone.
        load(mp(1, 100, 1) + mp(2, 300, 1) + mm(10, 2, "0", 50) + mission + mm(2, 9, "0", 5) + mm(3, 9, "0", 5),
             dEvent(1, "SC=\"0\" PRC=\"0\" M0=\"10\" C0=\"0\" M1=\"1\" C1=\"0\" M2=\"2\" C2=\"0\" M3=\"3\" C3=\"0\""));
        // A fatal assertion in a helper leaves only the helper, and the test body goes on.
        ASSERT_NE(admin->fnGetMissionData(0), nullptr);
    }
    // The -1 keeps a missing mission apart from one that stands at 0.
    int progress() const { return admin->fnGetMissionData(0) ? admin->fnGetMissionData(0)->current : -1; }
    void count(int kind, int n, int id) { admin->fnCurrentMissionCountUp(kind, n, id, 0, 0, 0, 0); }
};

TEST_F(MonthHooksTest, ReportsCountByKindConditionAndId)
{
    struct Report {
        int kind, count, id;
    };
    // Condition 0 means any id for kinds 1, 3 and 8 but is a real id for kind 4. For kind 8 each
    // listed id that matches adds the count again: with "3#3" a report of 2 for id 3 gives 2 + 2 =
    // 4, and id 4 adds nothing.
    struct Case {
        const char* what;
        int kind;
        const char* condition;
        std::vector<Report> reports;
        int counted;
    } cases[] = {
        {.what = "kind 1, condition 5: only guest 5", .kind = 1, .condition = "5",
         .reports = {{1, 1, 5}, {1, 1, 4}, {1, 1, 0}}, .counted = 1},
        {.what = "kind 1, condition 0: any guest", .kind = 1, .condition = "0", .reports = {{1, 1, 5}, {1, 1, 4}}, .counted = 2},
        {.what = "kind 3, condition 0: any VIP", .kind = 3, .condition = "0", .reports = {{3, 1, 20}}, .counted = 1},
        {.what = "kind 4, condition 0: only object 0", .kind = 4, .condition = "0",
         .reports = {{4, 5, 0}, {4, 5, 12}}, .counted = 5},
        {.what = "kind 8, ids 3 and 3: twice the count", .kind = 8, .condition = "3#3", .reports = {{8, 2, 3}, {8, 2, 4}}, .counted = 4},
        {.what = "kind 8, condition 0: every purchase", .kind = 8, .condition = "0", .reports = {{8, 2, 3}, {8, 1, 9}}, .counted = 3},
        {.what = "kind 8, empty condition: none", .kind = 8, .condition = "", .reports = {{8, 2, 3}, {8, 1, 0}}, .counted = 0},
        {.what = "kind 2 counts whatever the id", .kind = 2, .condition = "0", .reports = {{2, 7, 0}, {2, 3, 99}}, .counted = 10},
        {.what = "another kind's report", .kind = 2, .condition = "0", .reports = {{9, 7, 0}, {21, 1, 0}}, .counted = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshAdmin();
        // A goal of 50 lies far above the highest count in the table, 10, so no row is influenced
        // by a reached goal.
        showOne(mm(1, c.kind, c.condition, 50));
        for (const Report& r : c.reports)
            count(r.kind, r.count, r.id);
        EXPECT_EQ(progress(), c.counted);
        // Mission 10 is of kind 2 as well, so the row that reports 7 and 3 of that kind would
        // raise it to 10 if reports reached it.
        EXPECT_EQ(admin->getTotalMission()->current, 0) << "the total mission is the server's";
    }
}

TEST_F(MonthHooksTest, TheDrawnItemCountsOnlyForItsOwnKind19Mission)
{
    showOne(mm(1, 19, "61#3#0", 5));
    // The item travels in the last three arguments while the id stays 0. This one differs from the
    // condition only in its last number, 1 instead of 0, and must not count.
    admin->fnCurrentMissionCountUp(19, 1, 0, 0, 61, 3, 1);
    EXPECT_EQ(progress(), 0);
    admin->fnCurrentMissionCountUp(19, 1, 0, 0, 61, 3, 0);
    EXPECT_EQ(progress(), 1);
}

TEST_F(MonthHooksTest, RecountKindsCountTheWorldAnew)
{
    // Looks entry 2012 is looks 12 worn on part 21.
    looks[21] = 12;
    showOne(mm(1, 14, "400#2012#0#0^400#3005#0#0", 2));
    EXPECT_EQ(progress(), 1) << "recounted as soon as it is shown";
    // This fulfils the second entry, 3005, so both entries are now met.
    looks[22] = 5;
    count(14, 1, 0);
    EXPECT_EQ(progress(), 2);
    // Taking off looks 12 makes the count fall from 2 to 1 although the report says 1 more. The
    // report's number is therefore not added; it only starts a new count.
    looks[21] = 11;
    count(14, 1, 0);
    EXPECT_EQ(progress(), 1);
    // The goal of 2 had been reached in between, so a mark could have been set there.
    EXPECT_EQ(hudMarks, 0) << "a looks change marks nothing by itself";

    freshAdmin();
    placed[{61, 3, 0}] = 2;
    placed[{15, 1, 0}] = 1;
    // The first two entries give 2 + 1 = 3. The third names the same object as the second but
    // begins with 5, and counting it would give 4.
    showOne(mm(1, 7, "0#61#3#0^0#15#1#0^5#15#1#0", 9));
    EXPECT_EQ(progress(), 3) << "only entries of kind 0 count placed objects";
    placed[{61, 3, 0}] = 0;
    count(7, 1, 0);
    EXPECT_EQ(progress(), 1);

    freshAdmin();
    pets[301] = 4;
    // The condition is the pet's id, and the progress is the number of such pets owned, available
    // without any report.
    showOne(mm(1, 16, "301", 9));
    EXPECT_EQ(progress(), 4);
}

TEST_F(MonthHooksTest, ASlotOfType3OrItsKinMatchesOnlyItsOwnCondition)
{
    struct Case {
        const char* what;
        int type;
        int condition;
        int id;
        int counted;
    } cases[] = {
        {.what = "type 3, condition 0: id 0", .type = 3, .condition = 0, .id = 0, .counted = 1},
        {.what = "type 3, condition 0: not id 5", .type = 3, .condition = 0, .id = 5, .counted = 0},
        {.what = "type 5, condition 12: id 12", .type = 5, .condition = 12, .id = 12, .counted = 1},
        {.what = "type 10, condition 12: not id 0", .type = 10, .condition = 12, .id = 0, .counted = 0},
        {.what = "type 1 counts whatever the id", .type = 1, .condition = 0, .id = 7, .counted = 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshAdmin();
        // RC21 carries the goal, the condition and the points after its first part: "x_5_12_10" is
        // goal 5, condition 12 and 10 points, as the checks on slot 0 confirm.
        const std::string slot = "M21=\"" + std::to_string(c.type) + "\" C21=\"0\" RC21=\"x_5_" + std::to_string(c.condition) + "_10\"";
        load(mp(1, 100, 2) + mm(1, 2, "0", 5) + mm(2, 2, "0", 5), dEvent(2, "SC=\"0\" PRC=\"0\" " + slot));
        admin->fnType2CurrentMissionCountUp(c.type, 1, c.id);
        EXPECT_EQ(admin->slot(0).current, c.counted);
        EXPECT_EQ(admin->slot(0).goal, 5);
        EXPECT_EQ(admin->slot(0).point, 10);
    }
}

TEST_F(MonthHooksTest, EventPointsFlyOutAsBaseValueAndRest)
{
    showOne(mm(1, 1, "0", 3));
    // The 30 points are shown in two parts, 22 and 8, which add up to the amount returned.
    EXPECT_EQ(admin->fnPointFromAction(1, {}, 30, 5, true), 30);
    EXPECT_EQ(flyOuts, (std::vector<int>{22, 8}));
    flyOuts.clear();
    // Here the fly-out shows 2 while the balance grows by the 1 asked for, from 30 to 31, and no
    // second part follows.
    EXPECT_EQ(admin->fnPointFromAction(2, {}, 1, 0, false), 1);
    EXPECT_EQ(flyOuts, (std::vector<int>{2}));
    EXPECT_EQ(admin->getPoints(), 31);
    flyOuts.clear();
    // Zero and negative amounts are turned away: they return 0, show nothing and leave the balance
    // alone.
    EXPECT_EQ(admin->fnPointFromAction(0, {}, 0, 0, false), 0);
    EXPECT_EQ(admin->fnPointFromAction(0, {}, -4, 0, false), 0);
    EXPECT_TRUE(flyOuts.empty());
    EXPECT_EQ(admin->getPoints(), 31);

    freshAdmin();
    EXPECT_EQ(admin->fnPointFromAction(1, {}, 30, 5, true), 0) << "no current event";
    EXPECT_EQ(admin->getPoints(), 0);
}

TEST_F(MonthHooksTest, TheHudIsMarkedAtTheGoalAboveLevel6)
{
    // Levels 6 and 7 lie on either side of the limit, so both rounds reach the goal but only the
    // second may mark the button.
    for (int playerLevel : {6, 7}) {
        SCOPED_TRACE(playerLevel);
        freshAdmin();
        level = playerLevel;
        hudMarks = 0;
        showOne(mm(1, 1, "0", 2));
        count(1, 1, 0);
        EXPECT_EQ(hudMarks, 0) << "below the goal";
        count(1, 1, 0);
        EXPECT_EQ(progress(), 2);
        EXPECT_EQ(hudMarks, playerLevel > 6 ? 1 : 0);
    }
}

TEST_F(MonthHooksTest, PointsAtTheNextThresholdMarkTheHud)
{
    // One reward taken: the next threshold is that of reward number 2, counted from 0 (600).
    load(mp(1, 100, 1) + mp(2, 300, 1) + mp(3, 600, 1) + mm(1, 9, "0", 5),
         dEvent(1, "SC=\"550\" PRC=\"1\" M1=\"1\" C1=\"0\""));
    EXPECT_EQ(admin->getNextThreshold(), 600);
    // 550 points are below 600, and the only mission is at 0 of 5, so neither points nor missions
    // give a reason for a mark.
    admin->fnCompleteCheck();
    EXPECT_EQ(hudMarks, 0);
    // 550 + 50 is exactly 600, so the later mark also shows that meeting the threshold is enough
    // and passing it is not needed.
    admin->fnPointFromAction(8, {}, 50, 0, false);
    EXPECT_EQ(hudMarks, 0) << "help on a friend's map leaves the check to the own map";
    admin->fnCompleteCheck();
    EXPECT_EQ(hudMarks, 1);
}

} // namespace
} // namespace monthtest
