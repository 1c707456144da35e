// The NPC records of the profile window: the list and its order, reading npc/get_npc answers on
// both roads over real HTTP, the refresh and page jumps after a read, the open state, waiting
// rewards, billboard counts and the visited friend's billboards.
#include "NpcRecordsFixture.h"

#include <variant>

#include "engine/platform/RecordingJavaSide.h"
#include "net/JavaCalls.h"
#include "ui/CZQLabelTTFWnd.h"

namespace npctest {
namespace {

// Sort indices of the sample table: VIP 2 first, then 1, 3, 5, 4, 8, 6, 7.
const std::vector<int> kSortedVips = {2, 1, 3, 5, 4, 8, 6, 7};

// Two lookups are told apart here: one takes a position in the sorted list, the other a VIP
// number. Both give a null pointer for a number they have no record for.
TEST_F(NpcTest, TheListIsBuiltOnceInSortOrderWithTheTablesAndNames)
{
    build_records();
    EXPECT_EQ(vipOrder(), kSortedVips);
    EXPECT_EQ(npc(1).name, "Rosa");
    EXPECT_EQ(npc(2).name, "Hale");
    EXPECT_EQ(npc(3).needQScore, 400u);
    EXPECT_EQ(std::vector<int>({npc(2).lockType, npc(2).lockSubType, npc(2).lockFrame}), std::vector<int>({60, 1, 1}));
    for (const auto& record : wnd->getNpcList())
        EXPECT_NE(record->billboard, nullptr) << int(record->vipIndex);

    // Position 0 holds VIP 2, the head of the sort order. Position 7 holds VIP 7, so there the
    // position and the VIP number happen to agree. With eight records, 8 and -1 are the first
    // positions outside the list.
    EXPECT_EQ(wnd->getVector_NpcInfos_atIndex(0), wnd->getVector_NpcInfos(2));
    EXPECT_EQ(wnd->getVector_NpcInfos_atIndex(7), wnd->getVector_NpcInfos(7));
    EXPECT_EQ(wnd->getVector_NpcInfos_atIndex(8), nullptr);
    EXPECT_EQ(wnd->getVector_NpcInfos_atIndex(-1), nullptr);
    EXPECT_EQ(wnd->getVector_NpcInfos(9), nullptr);

    // A second build keeps the records and what they hold.
    NpcInfo* first = wnd->getVector_NpcInfos(5);
    // The 777 is a marker. Equal pointers show that the record object was kept, and the surviving
    // marker shows that the second build did not reset its fields either.
    first->friendlyExp = 777;
    wnd->setting_NpcInfo();
    EXPECT_EQ(wnd->getNpcList().size(), 8u);
    EXPECT_EQ(wnd->getVector_NpcInfos(5), first);
    EXPECT_EQ(first->friendlyExp, 777u);
}

// The digit after NE, NO, NR or NBS is the VIP number. In NB3_10 the 3 is the VIP and the 10 the
// grade, counted from 1, so its count lands at index 9 and that of NB3_1 at index 0.
TEST_F(NpcTest, AnAnswerFillsEveryRecordAndItsBillboard)
{
    build_records();
    // 300 friendliness is level 2 of the sample user table; VIP 2's NO of 3 still means opened.
    ASSERT_EQ(wnd->ReadServerData_NpcData(
                  npcAnswer("NE1=\"300\" NO1=\"1\" NR1=\"1\" NBS1=\"2\" NBX1=\"3\" NBY1=\"2.5\" NB1_1=\"4\" "
                            "NO2=\"3\" NB3_10=\"6\" NB3_1=\"1\" NE3=\"99\"")
                      .c_str()),
              1);
    const NpcInfo& rosa = npc(1);
    EXPECT_EQ(rosa.friendlyExp, 300u);
    EXPECT_EQ(rosa.friendlyLevel, 2);
    EXPECT_EQ(rosa.opened, 1);
    EXPECT_EQ(rosa.rewardLevel, 1);
    EXPECT_EQ(rosa.billboard->state, 2);
    EXPECT_EQ(rosa.billboard->position, engine::Point(3, 2.5f));
    EXPECT_EQ(rosa.billboard->count[0], 4);
    EXPECT_EQ(npc(2).opened, 1);
    EXPECT_EQ(wnd->getNpcOpen(2), 1);
    // VIP 3 was sent 99 points, which does not reach level 1. The level is worked out from NE on
    // reading and is not an attribute of the answer.
    EXPECT_EQ(npc(3).friendlyLevel, 0);
    EXPECT_EQ(npc(3).billboard->count[9], 6) << "NB3_10 is grade index 9";
    EXPECT_EQ(npc(3).billboard->count[0], 1);
    EXPECT_EQ(npc(3).billboard->state, 0) << "no NBS3: nothing mounted";
    // The mounted grade-2 billboard of VIP 1 sets its stand buff (type 1, value 2 in the sample).
    EXPECT_EQ(CSNGStandPopBuffMgr::getInstance()->getActiveValue(1), 2);

    // Every record is read again from the next answer; what it lacks reads 0.
    wnd->ReadServerData_NpcData(npcAnswer("NE3=\"900\"").c_str());
    // This answer holds nothing but NE3, so VIP 1's opened flag and mounted grade and VIP 3's
    // ten-grade count fall back to 0. Keeping old values for missing attributes would leave a
    // billboard mounted that the server no longer reports.
    EXPECT_EQ(npc(1).opened, 0);
    EXPECT_EQ(npc(1).billboard->state, 0);
    EXPECT_EQ(npc(3).billboard->count[9], 0);
    // 900 points give level 4, up from level 0 at 99 in the answer before.
    EXPECT_EQ(npc(3).friendlyLevel, 4);
}

TEST_F(NpcTest, OpenedNpcsReportTheirAchievementStepOnAGoogleLogin)
{
    auto* java = dynamic_cast<engine::RecordingJavaSide*>(&engine::javaSide());
    ASSERT_NE(java, nullptr);
    build_records();
    const std::string allOpened = "NO1=\"1\" NO2=\"1\" NO3=\"1\" NO4=\"1\" NO5=\"1\" NO6=\"1\" NO7=\"1\" NO8=\"1\"";
    // The same answer is read under both logins, so the login is the one thing that can make a
    // difference. The recorded Java calls are cleared in between, since steps left over from one
    // pass would be counted in the next.
    for (bool google : {false, true}) {
        SCOPED_TRACE(google ? "Google login" : "other login");
        appApi().CZQGameLayer.getIsGoogleLogin.link([google] { return google; });
        java->clearCalls();
        wnd->ReadServerData_NpcData(npcAnswer(allOpened).c_str());
        std::vector<int> steps;
        // The step number is the first argument of the Java call. Matched with the list order, VIP
        // 2 reports 15, VIP 1 reports 19, VIP 3 reports 14, VIP 4 reports 20, VIP 8 reports 16,
        // VIP 6 reports 17 and VIP 7 reports 18.
        for (const auto& call : java->callsTo(kEngineHelperClass, "setAddGoogleAchive"))
            steps.push_back(std::get<int>(call.args.at(0)));
        // In list order (VIP 2, 1, 3, 5, 4, 8, 6, 7); VIP 5 reports none.
        EXPECT_EQ(steps, google ? std::vector<int>({15, 19, 14, 20, 16, 17, 18}) : std::vector<int>());
    }
}

TEST_F(NpcTest, AGradeThatNoBillboardHasMountsNothing)
{
    build_records();
    // Valid grades run from 1 to 10, so 11 and -1 lie just outside. 65537 is there for the width
    // of the number: cut to 16 bits it becomes 1, a real grade, so the range has to be checked
    // before the value is narrowed.
    for (const char* grade : {"11", "-1", "65537"}) {
        SCOPED_TRACE(grade);
        // The buff manager is a singleton that outlives a single read. A fresh one for each grade
        // makes sure that a value of 0 comes from this answer.
        CSNGStandPopBuffMgr::destroyInstance();
        wnd->ReadServerData_NpcData(npcAnswer(std::string("NBS1=\"") + grade + "\" NB1_1=\"1\"").c_str());
        EXPECT_EQ(npc(1).billboard->state, 0);
        EXPECT_EQ(npc(1).billboard->count[0], 1) << "the rest of the record is read";
        EXPECT_EQ(CSNGStandPopBuffMgr::getInstance()->getActiveValue(1), 0);
    }
    wnd->ReadServerData_NpcData(npcAnswer("NBS1=\"10\"").c_str());
    EXPECT_EQ(npc(1).billboard->state, 10) << "grade 10 is the last one";
}

TEST_F(NpcTest, TheCountLabelShowsTheOpenedNpcsThroughTheCheckedText)
{
    auto* label = new CZQLabelTTFWnd();
    // The window finds its labels by the Index of their layout record, so this one line makes the
    // new label the count label. The assertion after CreateWnd checks that link before any text is
    // compared.
    auto* info = new stWndInfo();
    info->Index = CSNGAvataWnd::kNpcCountLabel;
    label->CreateWnd(wnd.get(), info);  // the window holds the label now
    ASSERT_EQ(wnd->label(CSNGAvataWnd::kNpcCountLabel), label);
    build_records();

    // Text 527 is the format of the label, with one %d for the number of opened NPCs. Three NO
    // attributes of 1 therefore read as "Opened: 3".
    useTexts("527,Opened: %d\n");
    wnd->ReadServerData_NpcData(npcAnswer("NO1=\"1\" NO4=\"1\" NO8=\"1\"").c_str());
    EXPECT_EQ(label->getString(), "Opened: 3");
    // The Result is 1, so the answer counts as a success, but it has no NpcInfo element. The label
    // and the records part ways here: the label goes to 0 while VIP 1 stays opened.
    wnd->ReadServerData_NpcData(rslt("1", "<Other />").c_str());
    EXPECT_EQ(label->getString(), "Opened: 0") << "no NpcInfo: the count is 0";
    EXPECT_EQ(npc(1).opened, 1) << "and the records are untouched";

    // A text that asks for more than one number is refused, the label keeps its text.
    useTexts("527,Opened: %s %d\n");
    // One NPC is opened, so an accepted text would have changed the label. Formatting a number
    // through %s would read it as a string pointer, which is why the format is checked before it
    // is used.
    wnd->ReadServerData_NpcData(npcAnswer("NO1=\"1\"").c_str());
    EXPECT_EQ(label->getString(), "Opened: 0");
}

// --- open state --------------------------------------------------------------------------------

TEST_F(NpcTest, TheOpenStateFollowsItsPrecedence)
{
    build_records();
    // The rows follow the order of the checks: unknown NPC, already opened, owned billboard,
    // friendliness, appeal. A row that fails two requirements at once shows which is reported
    // first. For VIP 3 the appeal limit is 400, so 399.5 fails and 400 passes.
    struct Case {
        const char* what;
        int vip;
        bool opened;
        int billboards;    // owned, grade index 4
        // VIP 3 and VIP 8 are judged by the friendliness of another NPC, VIP 1, and not by their
        // own. That is why this level is written to VIP 1's record whichever VIP the case asks
        // about.
        int rosaLevel;     // VIP 1's friendliness level (VIP 3 needs 2, VIP 8 needs 1)
        float appeal;
        int state;
    } cases[] = {
        {"no such NPC", 9, false, 0, 0, 0, NPC_NONE},
        {"opened", 1, true, 0, 0, 0, NPC_OPENED},
        {"opened, with billboards", 1, true, 2, 0, 5000, NPC_OPENED},
        {"a billboard beats every requirement", 3, false, 1, 0, 0, NPC_CAN_OPEN},
        {"friend too low", 3, false, 0, 1, 5000, NPC_FRIEND_TOO_LOW},
        {"friend before appeal", 3, false, 0, 0, 0, NPC_FRIEND_TOO_LOW},
        {"appeal too low", 3, false, 0, 2, 399.5f, NPC_APPEAL_TOO_LOW},
        {"all met", 3, false, 0, 2, 400, NPC_CAN_OPEN},
        {"level 1 is enough for VIP 8", 8, false, 0, 1, 1500, NPC_CAN_OPEN},
        {"no requirement but appeal", 1, false, 0, 0, 99, NPC_APPEAL_TOO_LOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The records are shared by the cases, so opened flags and billboards of the previous row
        // are wiped first. Without this, the billboard of the fourth row would still make VIP 3
        // openable in the rows after it.
        for (const auto& record : wnd->getNpcList()) {
            record->opened = 0;
            record->billboard->count = {};
        }
        // VIP 9 has no record, so the lookup gives null and the case goes straight to the check.
        if (NpcInfo* record = wnd->getVector_NpcInfos(c.vip)) {
            record->opened = c.opened ? 1 : 0;
            record->billboard->count[4] = static_cast<uint16_t>(c.billboards);
        }
        npc(1).friendlyLevel = static_cast<uint8_t>(c.rosaLevel);
        user->getUserData()->setCafeAppeal(c.appeal);
        EXPECT_EQ(wnd->fnBillBoardMountCheck(c.vip), c.state);
    }
}

TEST_F(NpcTest, SomeNpcCanBeOpenedWhenOneReportsFour)
{
    EXPECT_FALSE(wnd->get_Do_OpenNpc()) << "no records";
    build_records();
    // With appeal 0 the appeal requirement cannot help an NPC along, which leaves an owned
    // billboard as the way to become openable.
    user->getUserData()->setCafeAppeal(0);
    // An opened NPC reports NPC_OPENED, which does not count as one that can be opened. With eight
    // opened records the answer must be false, and closing VIP 6 and giving it a billboard turns
    // it true.
    for (const auto& record : wnd->getNpcList())
        record->opened = 1;
    EXPECT_FALSE(wnd->get_Do_OpenNpc());
    npc(6).opened = 0;
    npc(6).billboard->count[9] = 1;
    EXPECT_TRUE(wnd->get_Do_OpenNpc());
}

// --- rewards and billboards ---------------------------------------------------------------------

TEST_F(NpcTest, ARewardWaitsWhileTakenRewardsLagTwoLevelsBehind)
{
    build_records();
    // A reward waits when the level is at least two above the rewards taken: 4 against 2 waits, 4
    // against 3 does not, and level 1 alone earns none. The row with 9 taken has the smaller
    // number first, where a difference held in an unsigned type would wrap to a huge value and
    // report a reward.
    struct Case {
        int level, taken;
        bool waiting;
    } cases[] = {{1, 0, false}, {0, 0, false}, {4, 2, true}, {4, 3, false}, {4, 9, false}, {2, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", taken " << c.taken);
        npc(4).friendlyLevel = static_cast<uint8_t>(c.level);
        npc(4).rewardLevel = static_cast<uint16_t>(c.taken);
        EXPECT_EQ(wnd->Check_Inspect(4), c.waiting);
        // The other seven records stay at level 0, so the check over the whole list has to agree
        // with the check of VIP 4 alone.
        EXPECT_EQ(wnd->fnAllCheckInspect(), c.waiting);
        EXPECT_EQ(wnd->fnGetVIPLevel(4), c.level);
    }
    EXPECT_FALSE(wnd->Check_Inspect(9));
    EXPECT_EQ(wnd->fnGetVIPLevel(9), 0);
    EXPECT_EQ(wnd->getNpcOpen(0), 1) << "VIP 0, an ordinary guest, is always open";
    EXPECT_EQ(wnd->getNpcOpen(9), 0);
}

TEST_F(NpcTest, BillboardCountsAreReadPerGradeOrSummedAndNeverWrap)
{
    build_records();
    // The sum over the grades is 1 + 2 + 65530 = 65533, close enough to the top of 16 bits for the
    // additions below to go past it.
    npc(2).billboard->count = {1, 2, 0, 0, 0, 0, 0, 0, 0, 65530};
    EXPECT_EQ(wnd->fnGetNPCBillBoardCount(2, 1), 2);
    EXPECT_EQ(wnd->fnGetNPCBillBoardCount(2, 9), 65530);
    EXPECT_EQ(wnd->fnGetNPCBillBoardCount(2, -1), 65533) << "a negative grade sums all ten";
    EXPECT_EQ(wnd->fnGetNPCBillBoardCount(2, 10), 0);
    EXPECT_EQ(wnd->fnGetNPCBillBoardCount(-1, 0), 0);
    EXPECT_EQ(wnd->fnGetNPCBillBoardCount(9, 0), 0);

    // The rows build on each other: each expected array starts from the one before it. 65530 + 100
    // would be 65630 and is held at 65535, and 2 - 5 is held at 0 where an unsigned count would
    // wrap to 65533. Adding or reordering a row changes the arrays after it.
    struct Case {
        const char* what;
        int vip, grade, add;
        std::array<uint16_t, 10> after;
    } cases[] = {
        {"adds", 2, 0, 3, {4, 2, 0, 0, 0, 0, 0, 0, 0, 65530}},
        {"stops at 65535", 2, 9, 100, {4, 2, 0, 0, 0, 0, 0, 0, 0, 65535}},
        {"stops at 0", 2, 1, -5, {4, 0, 0, 0, 0, 0, 0, 0, 0, 65535}},
        {"a negative grade writes nothing", 2, -1, 7, {4, 0, 0, 0, 0, 0, 0, 0, 0, 65535}},
        {"grade 10 writes nothing", 2, 10, 7, {4, 0, 0, 0, 0, 0, 0, 0, 0, 65535}},
        {"a negative VIP writes nothing", -1, 0, 7, {4, 0, 0, 0, 0, 0, 0, 0, 0, 65535}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wnd->fnAddNpcBillBoardCount(c.vip, c.grade, c.add);
        EXPECT_EQ(npc(2).billboard->count, c.after);
    }
    // The refused writes must not have landed in another record either, so the totals of the other
    // seven VIPs are checked.
    for (int vip : {1, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(wnd->fnGetNPCBillBoardCount(vip, -1), 0) << "VIP " << vip;
}

TEST_F(NpcTest, ChangingACountSwitchesTheBillboardPulse)
{
    build_records();
    // Appeal 0 and seven opened NPCs leave VIP 5's billboard as the one thing that decides whether
    // some NPC can be opened.
    user->getUserData()->setCafeAppeal(0);
    for (const auto& record : wnd->getNpcList())
        record->opened = 1;
    npc(5).opened = 0;
    // The count goes from 0 to 1 and VIP 5 becomes openable, so the pulse is switched on. The next
    // call takes it back to 0 and switches it off. The third has no valid grade and returns
    // without reporting anything, hence two entries and not three.
    wnd->fnAddNpcBillBoardCount(5, 3, 1);
    wnd->fnAddNpcBillBoardCount(5, 3, -1);
    wnd->fnAddNpcBillBoardCount(5, -1, 1);
    EXPECT_EQ(pulses, std::vector<bool>({true, false})) << "a refused grade does not touch the pulse";
}

// --- npc/get_npc over the server ----------------------------------------------------------------

TEST_F(NpcTest, TheServerRoadAsksForThePlayersCafeAndRefreshesThePage)
{
    build_records();
    forgetCalls();
    wnd->get_npc_info(false);
    // The request travels over real HTTP, so nothing about the records may be checked until its
    // answer has been handled.
    ASSERT_TRUE(answered(kGetNpc, 1));
    EXPECT_EQ(lastP(kGetNpc), "1001");
    EXPECT_TRUE(gates.empty()) << "this read does not pass the gate";
    // The starter answer: VIP 1 opened at 300 with a grade-1 billboard, VIP 2 owns one billboard.
    EXPECT_EQ(npc(1).opened, 1);
    EXPECT_EQ(npc(1).friendlyLevel, 2);
    EXPECT_EQ(npc(1).billboard->state, 1);
    EXPECT_EQ(npc(2).billboard->count[1], 1);
    EXPECT_EQ(villages, (std::vector<std::pair<int, int>>{{32, 0}}));
    EXPECT_TRUE(listRefreshed());
    // VIP 2 can be opened (it owns a billboard): the pulse goes on and the list shows its page.
    EXPECT_EQ(wnd->fnBillBoardMountCheck(2), NPC_CAN_OPEN);
    EXPECT_EQ(pulses, std::vector<bool>{true});
    // A page number is not a list position: VIP 2 is first in the sorted list but has page 2.
    EXPECT_EQ(shownPage(), 2);
}

TEST_F(NpcTest, AFailedReadLeavesTheRecordsAndTheNextOneWorks)
{
    build_records();
    // The values are chosen to differ from the NE4 of 5 and NO4 of 0 in the answers below. If a
    // failed answer were read in spite of its Result, both fields would change.
    npc(4).friendlyExp = 123;
    npc(4).opened = 1;
    struct Case {
        const char* what;
        std::string answer;
        bool drop;
    } cases[] = {
        {"Result 0", npcAnswer("NO4=\"0\" NE4=\"5\"", "0"), false},
        {"a negative Result", npcAnswer("NO4=\"0\" NE4=\"5\"", "-4"), false},
        {"a dropped transfer", npcAnswer("NO4=\"0\" NE4=\"5\""), true},
    };
    // The server counts requests over the whole test, so the expected number runs on through the
    // cases and into the good read at the end.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forgetCalls();
        server.setAnswer(kGetNpc, c.answer);
        if (c.drop)
            server.setFault(kGetNpc, testserver::Fault::closedWithoutAnswer());
        wnd->get_npc_info(false);
        ASSERT_TRUE(answered(kGetNpc, ++asked));
        server.clearFaults();
        EXPECT_EQ(npc(4).friendlyExp, 123u);
        EXPECT_EQ(npc(4).opened, 1);
        EXPECT_FALSE(listRefreshed());
        EXPECT_TRUE(villages.empty());
        EXPECT_TRUE(pulses.empty());
    }
    server.setAnswer(kGetNpc, npcAnswer("NE4=\"5\""));
    wnd->get_npc_info(false);
    ASSERT_TRUE(answered(kGetNpc, ++asked));
    EXPECT_EQ(npc(4).friendlyExp, 5u);
    // The good answer has no NO4, so the opened flag reads 0. The same field stayed 1 through the
    // three failures, which shows that a failed read does not even clear the records.
    EXPECT_EQ(npc(4).opened, 0);
    EXPECT_TRUE(listRefreshed());
}

TEST_F(NpcTest, TheLoginRoadReadsTheKeptAnswerOnlyWhenThereIsOne)
{
    build_records();
    forgetCalls();
    // No answer is kept yet, and the call has to return without refreshing the page or asking the
    // server for one.
    wnd->get_npc_info(true);
    EXPECT_FALSE(listRefreshed());
    EXPECT_TRUE(villages.empty());

    keptNpc = npcAnswer("NE7=\"500\" NO7=\"1\"");
    wnd->get_npc_info(true);
    EXPECT_EQ(npc(7).friendlyLevel, 3);
    EXPECT_EQ(npc(7).opened, 1);
    EXPECT_TRUE(listRefreshed());
    EXPECT_EQ(villages, (std::vector<std::pair<int, int>>{{32, 0}}));
    EXPECT_TRUE(server.requestsFor(kGetNpc).empty());
}

TEST_F(NpcTest, AfterAReadTheListJumpsToTheAskedOpenableOrRewardPage)
{
    // Appeal 0: only a billboard makes an NPC openable; every NPC is opened unless said.
    struct Case {
        // An asked VIP with a page comes first and is then cleared to 0. VIP 9 has no page: the
        // request stays 9, and the openable VIP 2 is still not shown. Without a request the lowest
        // openable page wins, VIP 6 on page 4 before VIP 1 on page 7, and after that the lowest
        // reward page, VIP 4 on page 5.
        const char* what;
        int requested;
        std::string answer;
        int page;  // what the list shows afterwards (a rebuilt list starts at page 0)
        std::vector<bool> pulses;
        int requestedAfter;
    } cases[] = {
        {"the asked VIP 1", 1, "", 7, {}, 0},
        {"the asked VIP 5", 5, "NO2=\"0\" NB2_1=\"1\"", 0, {}, 0},
        {"an asked VIP without a page", 9, "NO2=\"0\" NB2_1=\"1\"", 0, {}, 9},
        {"the first openable in page order", 0, "NO1=\"0\" NB1_1=\"1\" NO6=\"0\" NB6_3=\"1\"", 4, {true}, 0},
        {"the first waiting reward", 0, "NE1=\"900\" NE4=\"500\"", 5, {}, 0},
        {"nothing to show", 0, "", 0, {false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list page and the asked VIP live in the window, so a fresh window per case keeps one
        // jump from deciding the next.
        newWindow();
        build_records();
        user->getUserData()->setCafeAppeal(0);
        forgetCalls();
        wnd->setRequestedVip(c.requested);
        std::string attrs = c.answer;
        // VIPs the case does not mention are added as opened. For the second case NO2 is already
        // there with 0, so it is kept, and NO1 and NO3 to NO8 are appended.
        for (int v = 1; v <= 8; ++v)
            if (attrs.find("NO" + std::to_string(v) + "=") == std::string::npos)
                attrs += " NO" + std::to_string(v) + "=\"1\"";
        keptNpc = npcAnswer(attrs);
        wnd->get_npc_info(true);
        EXPECT_TRUE(listRefreshed());
        EXPECT_EQ(shownPage(), c.page);
        EXPECT_EQ(pulses, c.pulses);
        EXPECT_EQ(wnd->getRequestedVip(), c.requestedAfter);
    }
}

// --- the visited friend's billboards ---------------------------------------------------------------

TEST_F(NpcTest, AFriendsBillboardsAreReadOnTheBlockingRoad)
{
    build_records();
    // The player's 3 differs from the 2 in the friend's answer, so a read that went into the wrong
    // list would show.
    npc(1).rewardLevel = 3;
    server.setAnswer(kGetNpc, npcAnswer("NE1=\"900\" NO1=\"1\" NR1=\"2\" NBS1=\"3\" NBX1=\"4\" NBY1=\"5\" NB1_3=\"2\" "
                                        "NBS2=\"12\" NB8_10=\"9\""));
    wnd->fnGetFriendNpcInfo(2002);
    // There is no waiting here: on this road the answer has been read by the time the call
    // returns.
    ASSERT_EQ(server.requestsFor(kGetNpc).size(), 1u);
    EXPECT_EQ(lastP(kGetNpc), "2002");
    const auto& friends = wnd->getFriendNpcList();
    ASSERT_EQ(friends.size(), 8u);
    std::vector<int> order;
    for (const auto& record : friends)
        order.push_back(record->vipIndex);
    EXPECT_EQ(order, kSortedVips) << "in the order of the player's list";
    const NpcInfo& rosa = *friends[1];
    EXPECT_EQ(rosa.rewardLevel, 2);
    EXPECT_EQ(rosa.friendlyExp, 0u) << "no friendliness of the friend's";
    EXPECT_EQ(rosa.opened, 0);
    EXPECT_EQ(rosa.billboard->state, 3);
    EXPECT_EQ(rosa.billboard->position, engine::Point(4, 5));
    EXPECT_EQ(rosa.billboard->count[2], 2);
    EXPECT_EQ(friends[0]->billboard->state, 0) << "VIP 2's grade 12 does not exist";
    EXPECT_EQ(friends[5]->billboard->count[9], 9);
    EXPECT_EQ(npc(1).rewardLevel, 3) << "the player's records are untouched";
    EXPECT_EQ(npc(1).friendlyExp, 0u);
    EXPECT_EQ(CSNGStandPopBuffMgr::getInstance()->getActiveValue(1), 0) << "no buff of a friend's billboard";

    // A refused read leaves no friend's records; the next visit reads again.
    for (const std::string& refused : {npcAnswer("NR1=\"1\"", "0"), rslt("1")}) {
        server.setAnswer(kGetNpc, refused);
        wnd->fnGetFriendNpcInfo(2002);
        EXPECT_TRUE(wnd->getFriendNpcList().empty());
    }
    server.setFault(kGetNpc, testserver::Fault::closedWithoutAnswer());
    wnd->fnGetFriendNpcInfo(2002);
    EXPECT_TRUE(wnd->getFriendNpcList().empty());
    server.clearFaults();
    server.setAnswer(kGetNpc, npcAnswer("NR1=\"1\""));
    wnd->fnGetFriendNpcInfo(2002);
    ASSERT_EQ(wnd->getFriendNpcList().size(), 8u);
    EXPECT_EQ(wnd->getFriendNpcList()[1]->rewardLevel, 1);
    wnd->fnNpcBillboardInit();
    EXPECT_TRUE(wnd->getFriendNpcList().empty());
}

} // namespace
} // namespace npctest
