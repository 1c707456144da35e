// The monthly event records: the events of the login answer, the queries without and with a
// current event, the tables read twice, and the sprite names the server sends.
#include "MonthEventFixture.h"

#include "data/CsvReader.h"
#include "events/EventsApi.h"
#include "events/MonthEventRecords.h"
#include "ui/CZQWndTable.h"

namespace monthtest {
namespace {

using MonthRecordsTest = MonthEventTest;

TEST_F(MonthRecordsTest, WithoutACurrentEventEveryQueryAnswersNothing)
{
    // This answer only lists events. The one in it becomes current when a state answer with a
    // DEvent is read, which this test leaves out on purpose.
    admin->get_monthly_event_info_XML(rslt(mp(1, 100, 1) + mm(1, 1, "0", 3)).c_str());
    ASSERT_EQ(admin->events().size(), 1u) << "known, but no cafe state made it current";
    EXPECT_EQ(admin->fnShowMissionCount(), 0);
    // State 2 is what a caller gets when there is no current event, while the counts and timers
    // answer 0.
    EXPECT_EQ(admin->fnGetEventState(), 2);
    EXPECT_EQ(admin->fnCurrentEventTimer(), 0);
    EXPECT_EQ(admin->fnCurrentEventaggregationTime(), 0);
    EXPECT_EQ(admin->fnGetMissionData(0), nullptr);
    EXPECT_EQ(admin->fnUIOpen(), 0);
}

TEST_F(MonthRecordsTest, ShownMissionCountFollowsTheEventType)
{
    const std::string four = mm(1, 2, "0", 5) + mm(2, 2, "0", 5) + mm(3, 2, "0", 5) + mm(4, 2, "0", 5);
    // Type 1 has a fixed count of three. Type 2 shows one fewer than its missions, 4 - 1 = 3, and
    // with an empty list the count has to stop at 0.
    struct Case {
        const char* what;
        int type;
        std::string missions;
        int shown;
    } cases[] = {
        {.what = "type 1 shows three", .type = 1, .missions = four, .shown = 3},
        {.what = "type 2 with 4 missions", .type = 2, .missions = four, .shown = 3},
        // The count would be -1 and reach the list's row count as about four billion rows.
        {.what = "type 2 without missions", .type = 2, .missions = "", .shown = 0},
        {.what = "another type", .type = 3, .missions = four, .shown = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshAdmin();
        load(mp(1, 100, c.type) + c.missions, dEvent(c.type, "SC=\"0\" PRC=\"0\""));
        ASSERT_NE(admin->getCurrentEvent(), nullptr);
        EXPECT_EQ(admin->fnShowMissionCount(), c.shown);
        // The shown count is also the first index out of range, so reading there must give null;
        // when nothing is shown that is already index 0.
        EXPECT_EQ(admin->fnGetMissionData(c.shown), nullptr);
    }
}

TEST_F(MonthRecordsTest, AMissionLineCreatesTheEventAndALaterRewardLineSetsItsType)
{
    admin->get_monthly_event_info_XML(rslt(mm(7, 1, "5", 3)).c_str());
    ASSERT_EQ(admin->events().size(), 1u);
    // The reference is kept over the second read below. The later checks through it hold only if
    // that read updates the record in place and does not build a new one for the same start.
    const tagMONTHEVENTDATA& e = *admin->events()[0];
    EXPECT_EQ(e.start, kStart);
    EXPECT_EQ(e.end, kEnd);
    // The type stays 0 until a reward line brings one, because a mission line has no type of its
    // own.
    EXPECT_EQ(e.type, 0);
    ASSERT_EQ(e.missions.size(), 1u);
    EXPECT_EQ(e.missions[0]->condition, 5);
    EXPECT_EQ(e.wait, 1200);

    admin->get_monthly_event_info_XML(rslt(mp(1, 100, 2)).c_str());
    ASSERT_EQ(admin->events().size(), 1u) << "the same start is the same event";
    EXPECT_EQ(e.type, 2);
    ASSERT_EQ(e.pointRewards.size(), 1u);
    EXPECT_EQ(e.pointRewards[0]->threshold, 100);
    // The reward line adds to the event and must not clear the missions that came before it.
    EXPECT_EQ(e.missions.size(), 1u);
}

TEST_F(MonthRecordsTest, AShortLineLeavesTheMissingFieldsAsTheyWere)
{
    admin->get_monthly_event_info_XML(rslt(mm(1, 1, "0", 3)).c_str());
    // The line ends after the goal: id 1, kind 0, condition 0, goal 9. Only values that are
    // present may be applied, so the goal goes from 3 to 9 while the amount keeps its 100.
    const std::string shortLine =
        "<MM D=\"" + std::to_string(kStart) + "," + std::to_string(kEnd) + "," + std::to_string(kAggregation) + ",1,0,0,9\" />";
    admin->get_monthly_event_info_XML(rslt(shortLine).c_str());
    const tagMONTHEVENTMISSION* m = admin->events()[0]->findMission(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->kind, 1) << "kind 0 keeps the kind";
    EXPECT_EQ(m->goal, 9);
    EXPECT_EQ(m->amount, 100);
}

TEST_F(MonthRecordsTest, SpriteNamesThatLeaveTheSpriteFolderAreRefused)
{
    // A name must be a plain file name. A slash, a backslash or two dots in a row empties it, even
    // in "x..spr" where no folder is named, and "0" gives an empty name too.
    struct Case {
        const char* given;
        const char* kept;
    } cases[] = {
        {"event_icon.spr", "event_icon.spr"}, {"0", ""}, {"../x", ""}, {"a/b.spr", ""}, {"a\\b.spr", ""}, {"x..spr", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(plainSpriteName(c.given), c.kept);
    }
    // The same rule has to hold when the names arrive inside a mission line: the seventh value is
    // the changed reward's image and the ninth the mission's icon.
    admin->get_monthly_event_info_XML(rslt(mm(1, 1, "0", 3, "2,0,0,0,100,10,../x,0,../../icon,0,0,0,0")).c_str());
    const tagMONTHEVENTMISSION* m = admin->events()[0]->findMission(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->changeRewardImage, "");
    EXPECT_EQ(m->missionIcon, "");
}

TEST_F(MonthRecordsTest, ASecondReadOfTheTablesDoesNotDoubleTheirRows)
{
    admin->fnReadCsvFiles();
    const std::size_t rows = admin->mission2Rows().size();
    const std::size_t items = admin->mileageItems().size();
    const std::size_t bands = admin->rankBands().size();
    // With empty tables the comparisons after the second read would hold without proving anything,
    // so each table must have rows first.
    ASSERT_GT(rows, 0u);
    ASSERT_GT(items, 0u);
    ASSERT_GT(bands, 0u);
    admin->fnReadCsvFiles();
    EXPECT_EQ(admin->mission2Rows().size(), rows);
    EXPECT_EQ(admin->mileageItems().size(), items);
    EXPECT_EQ(admin->rankBands().size(), bands);
}

// The offers other windows read through the interface: the running event's record, by its flags.
TEST_F(MonthRecordsTest, ThePetToyAnnouncementAndTheBuffOfferReadTheRunningEventsRecord)
{
    installEventsApi(); // a new wiring starts a new manager
    freshAdmin();
    // The last value of the mission line, 77, is the key that the start_time column of the help
    // table is matched with.
    load(mm(1, 1, "0", 3, "2,0,0,0,100,10,0,0,0,0,0,0,77"), dEvent(1, "SC=\"0\" PRC=\"0\""));
    ASSERT_NE(admin->getCurrentEvent(), nullptr);
    CsvReader help;
    // The row switches the update on and the buff off, so one record tests both answers: a filled
    // update, and no buff offer although its sprite and texts are present.
    ASSERT_TRUE(help.CSVRead("start_time,package_update,package_update_sprite_left,package_update_sprite_right,"
                             "package_update_text,package_landmarkbuff,package_landmarkbuff_sprite,package_landmarkbuff_text\n"
                             "77,1,left.spr,right.spr,14417^14418,0,buff.spr,5^6\n"));
    // Read after the event was loaded, since the row is attached to the event that carries its
    // key.
    admin->readHelpTable(help);
    auto& links = eventsApi().CZQMonthEventAdmin;
    const std::optional<MonthPackageUpdate> update = links.getPackageUpdate();
    ASSERT_TRUE(update.has_value());
    EXPECT_EQ(update->flag, 1);
    EXPECT_EQ(update->leftSprite, "left.spr");
    EXPECT_EQ(update->rightSprite, "right.spr");
    // The text ids are handed over as the raw string; splitting them at the ^ is left to the
    // reader of the record.
    EXPECT_EQ(update->texts, "14417^14418");
    EXPECT_FALSE(links.getLandMarkBuffOffer().has_value()) << "its buff flag is 0";
    freshAdmin();
    EXPECT_FALSE(links.getPackageUpdate().has_value()) << "no running event, no record";
    // The links and the installed window tables outlive this test, so both are taken down before
    // the next one runs.
    eventsApi().unlinkAll();
    CZQWndTable::clearInstalled();
}

TEST_F(MonthRecordsTest, TheTablesFillTheirRecords)
{
    admin->get_monthly_event_info_XML(rslt(mm(1, 1, "0", 3, "2,0,0,0,100,10,0,0,0,0,0,0,77")).c_str());
    CsvReader help;
    // Two rows, of which only the one with key 77 belongs to the loaded event. The row with 88
    // comes last and must not overwrite it.
    ASSERT_TRUE(help.CSVRead("start_time,event_icon,package_landmarkbuff,package_landmarkbuff_text,text\n"
                             "77,icon.spr,1,5^6,11#12^13\n88,other.spr,1,7,1#2\n"));
    admin->readHelpTable(help);
    const tagMONTHEVENTHELPDATA* p = admin->events()[0]->presentation.get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->event_icon, "icon.spr");
    EXPECT_TRUE(p->package_landmarkbuff);
    EXPECT_EQ(p->package_landmarkbuff_text, (std::vector<int>{5, 6}));
    // Each page is "first#second": the second id goes to the first label.
    EXPECT_EQ(p->firstLabelTexts, (std::vector<int>{12, 0}));
    // The text "11#12^13" is two pages. The second has no # part, so its 13 goes here and the
    // first label gets 0, which keeps both lists at one value per page.
    EXPECT_EQ(p->secondLabelTexts, (std::vector<int>{11, 13}));

    CsvReader objects;
    ASSERT_TRUE(objects.CSVRead("start_time,end_time,aggregation_time,objs\n77,0,0,9#61#3#0^9#74#1#2\n88,0,0,9#1#1#1\n"));
    admin->readObjectTable(objects);
    const auto& o = admin->events()[0]->pointObjects;
    // Both objects come from the row with key 77; the object of the row with 88 would make a
    // third.
    ASSERT_EQ(o.size(), 2u);
    // The entry read is 9#74#1#2. Its last three numbers become type, subtype and frame, while the
    // kind stays 0 and does not take over the 9.
    EXPECT_EQ(std::tie(o[1].kind, o[1].type, o[1].subtype, o[1].frame), std::make_tuple(0, 74, 1, 2));

    CsvReader ranks;
    // Rank rows have no start_time, so they go to the manager itself and not to an event. A reward
    // cell is count, kind, type, subtype and frame: 300#4#7#8#9 is 300 of kind 4 with frame 9.
    ASSERT_TRUE(ranks.CSVRead("high_rank,low_rank,reward\n2,10,300#4#7#8#9^5#1#0#0#0\n"));
    admin->readRankTable(ranks);
    ASSERT_EQ(admin->rankBands().size(), 1u);
    const tagRANKREWARDDATA& band = *admin->rankBands()[0];
    EXPECT_EQ(band.highRank, 2);
    EXPECT_EQ(band.lowRank, 10);
    ASSERT_EQ(band.cells.size(), 2u);
    EXPECT_EQ(band.cells[0].count, 300);
    EXPECT_EQ(band.cells[0].kind, 4);
    EXPECT_EQ(band.cells[0].frame, 9);
}

} // namespace
} // namespace monthtest
