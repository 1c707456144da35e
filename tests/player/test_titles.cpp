/*
 * Checks the title manager: loading and sorting the title table, lookups by list place and by
 * title index, opening titles from expert progress, and sending the worn title to the server.
 * TitleTest writes an enciphered table first and then creates the manager, which is a single
 * shared instance. Opened flags, grades and list order live in that instance and last until it is
 * destroyed, so tests that need a clean start destroy and create it again. Linked functions take
 * the place of the game's windows, while calls, java and server record what the manager sends out.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ManagerFixture.h"
#include "guests/GuestsApi.h"
#include "net/CZQOrvaneLog.h"
#include "player/CSNGTitleMgr.h"
#include "player/UserData.h"
#include "support/EngineFixture.h"

namespace {

using playertest::ManagerTest;

// Seven titles out of sort order: two of group 0, one each of first types 1 and 2 (third type 5
// on the second), two pet-kind titles and one of no list group.
constexpr const char* kTitles =
    "TitleIndex,SortIndex,FirstType,SecondType,ThirdType,ClaHurdle,Link_Buff_Count_1,Link_Buff_Count_2,"
    "Link_Buff_Count_3,ExplainIndex_1,ExplainIndex_2,ExplainIndex_3,HaveExplainIndex,TitleNameIndex,"
    "TargetIndex,TitleGrade,TitleGradeTextIndex\n"
    "10,5,0,1,0,10,0,3,5,501,502,503,601,701,801,2,901\n"
    "11,2,0,1,0,30,4,0,0,511,512,513,611,711,811,0,911\n"
    "12,3,1,2,0,10,0,0,0,0,0,0,0,712,0,0,0\n"
    "13,4,2,3,5,20,0,0,0,0,0,0,0,713,0,0,0\n"
    "14,7,3,1,0,10,6,7,8,541,542,543,0,714,0,0,0\n"
    "15,6,3,2,0,50,-1,2,0,551,552,553,0,715,0,0,0\n"
    "16,1,4,1,0,10,0,0,0,0,0,0,0,716,0,0,0\n";

class TitleTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // An instance made earlier would keep the table it has already loaded, so it must go
        // before the new file is written and read.
        CSNGTitleMgr::destroyInstance();
        // The line ends are changed before enciphering, because afterwards the text no longer has
        // plain line breaks to convert.
        writeResource("Data/TitleData.csv", tabletest::encipher(tabletest::crlf(kTitles)));
        titles = CSNGTitleMgr::getInstance();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the manager goes while the base fixture still
        // stands.
        CSNGTitleMgr::destroyInstance();
        ManagerTest::TearDown();
    }
    // Gives the whole list in its present order, closed titles included.
    std::vector<int> order() const
    {
        std::vector<int> out;
        for (const TitleData& t : titles->getTitles())
            out.push_back(t.TitleIndex);
        return out;
    }
    // Walks the places 0 to count - 1 of one group, so a comparison checks the order within the
    // group as well as its members.
    std::vector<int> group(int g) const
    {
        std::vector<int> out;
        for (int n = 0; n < titles->getTitle_Count(g); ++n)
            out.push_back(titles->getTitleIndex_At_ListCount(n, g));
        return out;
    }
    // Opened titles with their grades, in list order.
    std::vector<std::pair<int, int>> opened() const
    {
        std::vector<std::pair<int, int>> out;
        for (const TitleData& t : titles->getTitles()) {
            if (t.open)
                out.emplace_back(t.TitleIndex, t.TitleGrade);
        }
        return out;
    }
    void expert(std::vector<ExpertTitleEntry> entries)
    {
        // The function keeps its own copy of the entries, so it can be called after this helper
        // has returned. The optional leaves room for an answer without any entries.
        questsApi().VAZExpertWnd.getExpertEntries.link(
            [entries] { return std::optional<std::vector<ExpertTitleEntry>>(entries); });
    }
    static ExpertTitleEntry entry(int first, int second, int third, int a, int b, int count, int rating)
    {
        ExpertTitleEntry e;
        // The casts are needed because braces do not allow an int to be narrowed silently. Values
        // for a and b have to fit into 0 to 65535.
        e.record = ExpertTitleEntry::Record{first, second, third, static_cast<uint16_t>(a), static_cast<uint16_t>(b)};
        e.progress = ExpertTitleEntry::Progress{count, rating};
        return e;
    }
    // Reads the log lines from the recorded Java calls, so java->clearCalls() has to come before
    // the step being checked.
    std::vector<std::string> sentLogs() const
    {
        std::vector<std::string> out;
        for (const auto& call : java->callsTo(kEngineHelperClass, "SendPetLog"))
            out.push_back(std::get<std::string>(call.args[0]));
        return out;
    }
    static std::string encodedDetail(const std::string& detail)
    {
        // Runs the detail through the same encoding as a full log line and cuts off the first two
        // characters, leaving a piece that can be searched for inside the sent line.
        return CZQOrvaneLog::uploadText("", "&" + detail).substr(2);
    }

    CSNGTitleMgr* titles = nullptr;
};

TEST_F(TitleTest, ListFollowsSortIndexAndGroups)
{
    // Follows SortIndex from 1 to 7: title 16 has 1, title 11 has 2, and title 14 comes last with
    // 7. The order of rows in the file plays no part.
    EXPECT_EQ(order(), (std::vector<int>{16, 11, 12, 13, 10, 15, 14}));
    // Groups 1 and 2 show the same list, made of first types 1 and 2 together. Title 16 has first
    // type 4 and appears in none of the groups asked for.
    const struct {
        int group;
        std::vector<int> titles;
    } cases[] = {
        {0, {11, 10}}, {1, {12, 13}}, {2, {12, 13}}, {3, {15, 14}}, {4, {}}, {-1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(group(c.group), c.titles) << "group " << c.group;
    EXPECT_EQ(titles->getTitleName_At_ListCount(1, 0), 701);
    EXPECT_EQ(titles->getTitleName_At_ListCount(0, 2), 712);
    // Place 2 is the first one past the two titles of group 0. Places outside the list give 0
    // instead of reading beyond it.
    for (int n : {-1, 2, 9}) {
        EXPECT_EQ(titles->getTitleIndex_At_ListCount(n, 0), 0) << n;
        EXPECT_EQ(titles->getTitleName_At_ListCount(n, 0), 0) << n;
    }
}

TEST_F(TitleTest, LookupsByTitleIndex)
{
    const struct {
        int title, name, have, target, grade, gradeName, icon;
    } cases[] = {
        {10, 701, 601, 801, 2, 901, 4},
        {11, 711, 611, 811, 0, 911, 1},
        {16, 716, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0},  // no title
        {99, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(titles->getTitleName_At_TitleIndex(c.title), c.name) << c.title;
        EXPECT_EQ(titles->getHaveExplainIndex_At_TitleIndex(c.title), c.have) << c.title;
        EXPECT_EQ(titles->getTargetExplainIndex_At_TitleIndex(c.title), c.target) << c.title;
        EXPECT_EQ(titles->getTitleGradeFrame_At_TitleIndex(c.title), c.grade) << c.title;
        EXPECT_EQ(titles->getTitleGradeNameIdex_At_TitleIndex(c.title), c.gradeName) << c.title;
        EXPECT_EQ(titles->getTitleIconFrame_At_TitleIndex(c.title), c.icon) << c.title;
        // No expert progress has been read yet, so even the titles that exist are closed.
        EXPECT_FALSE(titles->getTitleIsOpen_AtTitleIndex(c.title)) << c.title;
    }
    // The first, second and third type and the hurdle must all match. Types 0, 1, 0 exist with
    // hurdles 10 and 30, so asking for 20 finds nothing. The null check is an ASSERT because the
    // next line uses the pointer.
    ASSERT_NE(titles->SerchTitleData_At_MeisterTypes(2, 3, 5, 20), nullptr);
    EXPECT_EQ(titles->SerchTitleData_At_MeisterTypes(2, 3, 5, 20)->TitleIndex, 13);
    EXPECT_EQ(titles->SerchTitleData_At_MeisterTypes(2, 3, 0, 20), nullptr);
    EXPECT_EQ(titles->SerchTitleData_At_MeisterTypes(0, 1, 0, 20), nullptr);
    EXPECT_EQ(titles->SerchTitleData_At_TitleIndex(99), nullptr);
}

TEST_F(TitleTest, LinkBuffExplanationsSkipCountsNotAboveZero)
{
    // The place n counts only the buffs above zero, not the table columns. Title 10 has 0, 3 and
    // 5, so n = 0 gives 3 with text 502 from the second column, and n = 2 gives 0. Buff and text
    // must skip the same columns or they would no longer belong together.
    const struct {
        int title, count;
        int buff[4], text[4];  // n = 0 to 3
    } cases[] = {
        {10, 2, {3, 5, 0, 0}, {502, 503, 0, 0}},
        {11, 1, {4, 0, 0, 0}, {511, 0, 0, 0}},
        {14, 3, {6, 7, 8, 0}, {541, 542, 543, 0}},
        {15, 1, {2, 0, 0, 0}, {552, 0, 0, 0}},  // a negative count is no buff
        {12, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {99, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(titles->getTitle_Explain_Count(c.title), c.count) << c.title;
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(titles->getTitle_Explain_BuufCount_AtIndexAndTitleIndex(n, c.title), c.buff[n]) << c.title << " n " << n;
            EXPECT_EQ(titles->getTitle_Explain_TextIndex_AtIndexAndTitleIndex(n, c.title), c.text[n]) << c.title << " n " << n;
        }
        EXPECT_EQ(titles->getTitle_Explain_BuufCount_AtIndexAndTitleIndex(-1, c.title), 0) << c.title;
    }

    // Here k is the plain table column and nothing is skipped: title 15 gives -1 for k = 0, where
    // the lookup above gives 2 for n = 0.
    const struct {
        int title, second, k, value;
    } pets[] = {
        {14, 1, 0, 6}, {14, 1, 2, 8}, {15, 2, 0, -1},
        {14, 2, 0, 0},  // another second type
        {10, 1, 1, 0},  // not a pet-kind title
        {14, 1, 3, 0}, {14, 1, -1, 0}, {99, 1, 0, 0},
    };
    for (const auto& p : pets)
        EXPECT_EQ(titles->fnGetPetTitleIndex_for_BuffCount(p.title, p.second, p.k), p.value)
            << p.title << "/" << p.second << "/" << p.k;
}

TEST_F(TitleTest, ExpertProgressOpensTitles)
{
    // With both halves in place this entry would open title 13, as its count of 99 is well past
    // 20. Removing one half at a time shows that each is required.
    ExpertTitleEntry noProgress = entry(2, 3, 5, 0, 20, 99, 47);
    noProgress.progress.reset();
    ExpertTitleEntry noRecord = entry(2, 3, 5, 0, 20, 99, 47);
    noRecord.record.reset();
    // With a third type only the count against B matters: 20 opens title 13 at rating 32, and 19
    // does not even at 47. Without one the rating chooses the hurdle: 39 opens the title whose
    // hurdle is A, and 47 with a count of 30 opens those of both A and B. The grade is overwritten
    // too, so title 10 goes from 2 in the table to 1 or 2.
    const struct {
        const char* what;
        ExpertTitleEntry entry;
        std::vector<std::pair<int, int>> opened;  // (title, grade)
    } cases[] = {
        {"third type, count reaches B", entry(2, 3, 5, 0, 20, 20, 32), {{13, 0}}},
        {"third type, count below B", entry(2, 3, 5, 0, 20, 19, 47), {}},
        {"rating 4 reaches A", entry(0, 1, 0, 10, 30, 12, 39), {{10, 1}}},
        {"rating 4 past B still opens A only", entry(0, 1, 0, 10, 30, 40, 39), {{10, 1}}},
        {"rating 4 below A", entry(0, 1, 0, 10, 30, 9, 39), {}},
        {"rating 5 reaches B", entry(0, 1, 0, 10, 30, 30, 47), {{11, 2}, {10, 2}}},
        {"rating code 46 is not above 46", entry(0, 1, 0, 10, 30, 30, 46), {}},
        {"rating 5 below B", entry(0, 1, 0, 10, 30, 29, 47), {}},
        {"no title of those types", entry(0, 2, 0, 10, 30, 30, 47), {}},
        {"no progress", noProgress, {}},
        {"no record", noRecord, {}},
    };
    for (const auto& c : cases) {
        // Opened titles stay open in the instance, so each case needs a new one or it would
        // inherit the results of the case before.
        CSNGTitleMgr::destroyInstance();
        titles = CSNGTitleMgr::getInstance();
        expert({c.entry});
        titles->setting_Title_Opened();
        EXPECT_EQ(opened(), c.opened) << c.what;
        EXPECT_EQ(titles->getTitle_HaveCount(), static_cast<int>(c.opened.size())) << c.what;
        for (const auto& [title, grade] : c.opened) {
            EXPECT_TRUE(titles->getTitleIsOpen_AtTitleIndex(title)) << c.what;
            EXPECT_EQ(titles->getTitleGradeFrame_At_TitleIndex(title), grade) << c.what;
        }
    }
}

TEST_F(TitleTest, OpenTitlesMoveToTheFrontAndTheQuestHears)
{
    // Titles 13 and 14 open, with 25 against 20 and 10 against 10. The list starts as 16, 11, 12,
    // 13, 10, 15, 14. Title 13 changes places with 16, then 14 with 11, which gives 13, 14, 12,
    // 16, 10, 15, 11.
    expert({entry(2, 3, 5, 0, 20, 25, 32), entry(3, 1, 0, 10, 20, 10, 39)});
    titles->setting_Title_Opened();
    // Each closed place takes the first open title after it.
    EXPECT_EQ(order(), (std::vector<int>{13, 14, 12, 16, 10, 15, 11}));
    // The groups follow the changed list and not SortIndex, so title 10 now stands before 11
    // because 11 was moved to the end.
    EXPECT_EQ(group(0), (std::vector<int>{10, 11}));
    EXPECT_EQ(group(3), (std::vector<int>{14, 15}));
    EXPECT_EQ(titles->getTitle_HaveCount(), 2);
    EXPECT_TRUE(called("village 107 0,0,0,0"));

    // Without the expert window there is nothing to read.
    calls.clear();
    questsApi().VAZExpertWnd.getExpertEntries.unlink();
    titles->setting_Title_Opened();
    EXPECT_TRUE(calls.empty());
    // The titles opened before remain open; a missing window does not reset them.
    EXPECT_EQ(titles->getTitle_HaveCount(), 2);
}

TEST_F(TitleTest, WearingATitleSendsItAndAnAcceptedAnswerTellsTheWindows)
{
    std::vector<std::string> windows;
    guestsApi().CSNGAvataTitleWnd.setting_TitleList.link([&] { windows.push_back("list"); });
    guestsApi().CSNGAvataWnd.setTitleName.link([&](int title) { windows.push_back("name " + std::to_string(title)); });
    const struct {
        const char* answer;  // null: the server fails the request
        int before, title;
        bool accepted;
        int worn;  // the title the record holds after the answer
    } cases[] = {
        {"<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>", 11, 14, true, 14},
        {"<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>", 14, 0, true, 0},
        // A refusal's word comes with the next player node.
        {"<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"> </RSLT>", 0, 10, false, 10},
        // Without a readable answer nothing else will bring it: the title comes off again.
        {"not xml", 10, 12, false, 10},
        {nullptr, 3, 12, false, 3},
    };
    // The server keeps its requests over all cases, so the wait is for the next answer in a
    // running count.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        windows.clear();
        calls.clear();
        // Drops the log lines of the previous case, so that the check for exactly one line holds
        // for this case alone.
        java->clearCalls();
        record().setTitleIndex(c.before);
        // A std::string must not be built from a null pointer, so the failing case gets a label of
        // its own for the messages.
        const std::string shown = c.answer ? c.answer : "HTTP 500";
        if (c.answer)
            server.setAnswer("cafe/set_cafe_title", c.answer);
        else
            server.setFault("cafe/set_cafe_title", testserver::Fault::httpStatus(500));
        ASSERT_TRUE(titles->sendserver_set_cafe_title(c.title));
        // Worn at once, whatever the answer.
        EXPECT_EQ(record().getTitleIndex(), c.title);
        ASSERT_TRUE(answered("cafe/set_cafe_title", ++sent)) << shown;
        EXPECT_EQ(server.requestsFor("cafe/set_cafe_title").back().P, "70," + std::to_string(c.title));
        EXPECT_EQ(record().getTitleIndex(), c.worn) << shown;

        // The spelling has to match the text that the manager logs, for example "befor:11;
        // after:14" in the first case.
        const std::string detail = "befor:" + std::to_string(c.before) + "; after:" + std::to_string(c.title);
        const std::vector<std::string> logs = sentLogs();
        if (c.accepted) {
            // The comparison includes the order: the title list is refreshed first and the name is
            // set after it.
            EXPECT_EQ(windows, (std::vector<std::string>{"list", "name " + std::to_string(c.title)}));
            EXPECT_TRUE(called("village 102 0,0,0,0"));
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_NE(logs[0].find(encodedDetail(detail)), std::string::npos) << logs[0];
            // Compares the complete line, which works only as long as BuildLog gives the same text
            // for the same arguments when it is called a second time.
            EXPECT_EQ(logs[0], CZQOrvaneLog::uploadText(CZQConfig::instance().getLogServerURL(),
                                                        CZQOrvaneLog::instance().BuildLog("cafe", "set_cafe_title", detail)));
        } else {
            EXPECT_TRUE(windows.empty()) << shown;
            EXPECT_FALSE(called("village 102 0,0,0,0")) << shown;
            EXPECT_TRUE(logs.empty()) << shown;
        }
    }
}

TEST_F(TitleTest, SampleTableIsReadThroughTheDataRoad)
{
    // With the written file gone the loader falls back on a sample table in the build tree.
    // Finding 6 titles instead of 7 shows that the other table was read.
    removeResource("Data/TitleData.csv");
    CSNGTitleMgr::destroyInstance();
    titles = CSNGTitleMgr::getInstance();
    ASSERT_EQ(titles->getTitles().size(), 6u);
    EXPECT_EQ(order(), (std::vector<int>{2, 3, 1, 4, 6, 5}));
    EXPECT_EQ(group(3), (std::vector<int>{6, 5}));
    EXPECT_EQ(titles->getTitle_Explain_Count(4), 2);
    EXPECT_EQ(titles->getTitle_Explain_TextIndex_AtIndexAndTitleIndex(0, 4), 80403);

    setSearchBuildTree(false);
    // The capture has to start before the new instance loads its table, because the message about
    // the empty script is written during that load. A missing table gives an empty list and a
    // count of 0.
    testsupport::LogCapture log;
    CSNGTitleMgr::destroyInstance();
    titles = CSNGTitleMgr::getInstance();
    EXPECT_TRUE(titles->getTitles().empty());
    EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/TitleData.csv"));
    EXPECT_EQ(titles->getTitle_Count(0), 0);
}

} // namespace
