// The mystery store's state: the goods icon and name rule, the NPC card counts and their bounds,
// the exchange entries of the server's MSD records with their history and visibility on the local
// calendar, and the store read against the local server on the login and the request roads.
#include "app/LoginFixture.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "data/CZQAvataCosData.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/LocalCalendar.h"
#include "net/AnswerDocument.h"
#include "shop/CSNGMedalWnd.h"
#include "shop/MagicGachaGoods.h"
#include "shop/MagicStoreState.h"
#include "shop/ShopApi.h"
#include "guests/GuestWindowGround.h"
#include "support/AnswerWait.h"
#include "ui/CZQWndTable.h"

namespace {

// The cafe the player is logged in with; the P value of a store read must begin with it.
constexpr long kCafe = 6565;
// The request name under which the local server files its requests, answers and faults for the
// store read.
constexpr const char* kRead = "mystery_store/get_mystery_store_info";

// A fixed zone, so that "today" and its last second do not depend on the machine.
class FixedZone {
public:
    FixedZone()
    {
        // The value is copied into a string because the pointer from getenv may no longer hold the
        // old text once setenv has run.
        if (const char* tz = std::getenv("TZ"))
            m_saved = tz;
        setenv("TZ", "Asia/Seoul", 1);
        // The C library takes up a changed TZ for its local time conversions through tzset, so the
        // call follows the change here and again in the destructor.
        tzset();
    }
    // Restoring in the destructor also covers a test that leaves early on a failed assertion. The
    // optional tells a variable that was not set from one that was, so the former is unset again.
    ~FixedZone()
    {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_saved;
};

// 28 fields: dates, the good, four needs, limit, gold, cash, buff end, buff fields, index, eType.
std::string entry(const std::string& start, const std::string& end, int limit, int index, int eType,
                  const std::string& needs = "3,4,2,7,2,1,0,255,0,0,255,0")
{
    // The needs text stands for 12 of the 28 fields: four groups of NPC, kind and count. The
    // default starts with 3,4,2 and 7,2,1, which means two cards of NPC 3 kind 4 and one of NPC 7
    // kind 2; the other two groups have a count of 0.
    return start + "," + end + ",49,1,0," + needs + "," + std::to_string(limit) + ",0,0,20991231,1,9,1,0,10," +
           std::to_string(index) + "," + std::to_string(eType);
}

std::string answer(const std::string& inner)
{
    return "<RSLT Result=\"1\" timestamp=\"1700000000\">" + inner + "</RSLT>";
}

void apply(const std::string& text)
{
    // The document is a named local so that it outlives the call that reads its top element. No
    // request is made on this road.
    const AnswerDocument doc(text);
    MagicStoreState::shared().applyAnswer(doc.top());
}

class MysteryStoreDataTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        // The state is shared by the whole process, so it is cleared before and after each test;
        // otherwise counts or entries of one test would reach the next.
        MagicStoreState::shared().reset();
    }
    void TearDown() override
    {
        MagicStoreState::shared().reset();
        LoginTest::TearDown();
    }
    MagicStoreState& store() { return MagicStoreState::shared(); }
};

TEST_F(MysteryStoreDataTest, GoodsIconsAndNamesFollowTheGoodsType)
{
    CZQObjectInfo kinds;
    ASSERT_TRUE(kinds.Create("Data/Object.xml"));
    // A costume type joins part and look: 1003 is look 3 of part 20, the row written here, and
    // 2001 is look 1 of part 21. The row's NameIndex is what gives the hair coupon its name.
    writeEnciphered("Data/AvataDress.csv", "Parts,Looks,NameIndex\n20,3,13111\n");
    CZQAvataCosData costumes;
    ASSERT_TRUE(costumes.ReadScriptInfo("Data/AvataDress.csv"));
    CZQAvataCosData* sharedCostumes = std::exchange(CZQAvataCosData::_sm_SharedGameAvataCosData, &costumes);
    ASSERT_FALSE(text(289).empty());
    ASSERT_FALSE(text(39).empty());
    std::string card = text(39);
    // The first replacement removes the first %s, so the same search then finds the second one.
    // The order is therefore NPC name, then kind name.
    card.replace(card.find("%s"), 2, text(13111));
    card.replace(card.find("%s"), 2, text(3263));
    struct Case {
        const char* what;
        int gtype, type, subtype, frame;
        std::string icon, name;
    } cases[] = {
        {"an object", 0, 9, 1, 0, "goods_material.spr", ""},
        {"gtype 1 with 500", 1, 0, 0, 0, "drop_icon.spr", text(289) + " 500"},
        {"billboard of NPC 3", 3, 3, 0, 0, "npc_billboard0003.spr", text(13689)},
        {"billboard of NPC 9", 3, 9, 0, 0, "npc_billboard0009.spr", ""},
        {"costume type 0", 4, 0, 5, 0, "", ""},
        {"hair coupon of part 20 look 3", 4, 1003, 2, 0, "haircoupon_a.spr", text(13111)},
        {"first look of part 21", 4, 2001, 0, 0, "av_a_icon.spr", ""},
        {"second look of part 21", 4, 2002, 0, 0, "av_b_icon.spr", ""},
        {"a look part 21 lacks", 4, 2003, 0, 0, "", ""},
        {"look 0", 4, 2000, 0, 0, "", ""},
        {"card of NPC index 0, kind 2", 5, 0, 0, 2, "npc_card001.spr", card},
        {"card of an NPC index outside 0..7", 5, 8, 0, 2, "npc_card009.spr", ""},
        {"gtype 6", 6, 1, 1, 1, "", ""},
        {"gtype -1", -1, 1, 1, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(magic_goods::fnGachaObjImgFileName(c.gtype, c.type, c.subtype, c.frame), c.icon);
        // The name column is not compared for gtype 0 or 5; the card names are checked after the
        // loop with a count of 1.
        if (c.gtype != 0 && c.gtype != 5) {
            EXPECT_EQ(magic_goods::fnGachaObjName(c.gtype, c.type, c.subtype, c.frame, 500), c.name);
        }
    }
    EXPECT_EQ(magic_goods::fnGachaObjName(5, 0, 0, 2, 1), card);
    // For NPC index 8 the first placeholder becomes empty while the kind name stays. The icon rule
    // differs: it still builds npc_card009.spr for that index.
    std::string noNpc = text(39);
    noNpc.replace(noNpc.find("%s"), 2, "");
    noNpc.replace(noNpc.find("%s"), 2, text(3263));
    EXPECT_EQ(magic_goods::fnGachaObjName(5, 8, 0, 2, 1), noNpc) << "an NPC outside 0..7 names no NPC";
    CZQAvataCosData::_sm_SharedGameAvataCosData = sharedCostumes;
}

TEST_F(MysteryStoreDataTest, CardCountsStayWithinTheirRangeAndNeverWrap)
{
    store().fnSettingCardCount(2, 3, 5);
    // 5 - 7 would be -2, which an unsigned 16-bit count would turn into 65534.
    store().fnCalculCardCount(2, 3, -7);
    EXPECT_EQ(store().fnGetCardCount(2, 3), 0) << "a deduction above the count stops at 0";
    store().fnCalculCardCount(2, 3, 65534);
    // 65534 + 10 is 65544; the count is held at 65535, where a 16-bit wrap would leave 8.
    store().fnCalculCardCount(2, 3, 10);
    EXPECT_EQ(store().fnGetCardCount(2, 3), 65535);
    store().fnSettingCardCount(1, 0, -4);
    EXPECT_EQ(store().fnGetCardCount(1, 0), 0);

    struct Case {
        const char* what;
        int vip, kind;
    } outside[] = {{"NPC index 8", 8, 0}, {"kind index 4", 0, 4}, {"NPC index -1", -1, 0}, {"kind index -1", 0, -1}};
    for (const Case& c : outside) {
        SCOPED_TRACE(c.what);
        // Both the adding and the setting call get the outside index, since each has to do its own
        // bounds check.
        store().fnCalculCardCount(c.vip, c.kind, 3);
        store().fnSettingCardCount(c.vip, c.kind, 3);
        EXPECT_EQ(store().fnGetCardCount(c.vip, c.kind), 0);
    }
    // Reading back all the other cells catches a write that landed in a neighbour: in a flat
    // table, kind 4 of NPC 0 would be kind 0 of NPC 1. Cell 2,3 is left out because it holds 65535
    // from above.
    for (int vip = 0; vip < 8; ++vip)
        for (int kind = 0; kind < 4; ++kind)
            if (!(vip == 2 && kind == 3)) {
                EXPECT_EQ(store().fnGetCardCount(vip, kind), 0) << vip << "," << kind << ": an outside index touched it";
            }

    // The hans card count has the same bounds; 70000 would wrap to 4464 in 16 bits.
    store().setHansCardCount(70000);
    EXPECT_EQ(store().getHansCardCount(), 65535);
    store().setHansCardCount(-3);
    EXPECT_EQ(store().getHansCardCount(), 0);
}

TEST_F(MysteryStoreDataTest, ExchangeRecordsReadEveryFieldInPlace)
{
    struct Case {
        const char* what;
        std::string value;
        bool made;
        int tab, gtype, limit, index;
    } cases[] = {
        {"28 fields", entry("20200101", "20991231", 2, 101, 0), true, 0, 0, 2, 101},
        {"29 fields", entry("20200101", "20991231", 0, 102, 3) + ",3", true, 3, 3, 0, 102},
        {"eType 1 is goods type 2", entry("20200101", "20991231", 0, 103, 1), true, 0, 2, 0, 103},
        {"eType 2 is goods type 1", entry("20200101", "20991231", 0, 104, 2), true, 0, 1, 0, 104},
        {"eType 9 names nothing", entry("20200101", "20991231", 0, 105, 9), true, 0, -1, 0, 105},
        // An empty limit between two commas keeps every later field in its place.
        {"an empty limit", "20200101,20991231,49,1,0,3,4,2,7,2,1,0,255,0,0,255,0,,0,0,20991231,1,9,1,0,10,106,4", true,
         0, 4, 0, 106},
        {"a short record", "20200101,20991231,49,1,0,3,4,2", false, 0, 0, 0, 0},
        {"27 fields", "20200101,20991231,49,1,0,3,4,2,7,2,1,0,255,0,0,255,0,0,0,0,20991231,1,9,1,0,10,107", false, 0, 0, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto e = MagicStoreState::parseExchangeEntry(c.value);
        // Fewer than 28 fields give a null entry and not a partly filled one, so a caller has to
        // test the pointer before use.
        ASSERT_EQ(e != nullptr, c.made);
        if (!e)
            continue;
        // The tab is the optional 29th field and stays 0 when the record ends at 28.
        EXPECT_EQ(e->tab, c.tab);
        // Goods types 0, 3 and 4 equal their eType, 1 and 2 change places, and an unknown eType
        // such as 9 gives -1.
        EXPECT_EQ(e->gtype, c.gtype);
        EXPECT_EQ(e->buyLimit, c.limit);
        EXPECT_EQ(e->index, c.index);
        EXPECT_EQ(e->type, 49);
        // The needs are stored as sent, counting NPCs and kinds from 1, whereas the card counts of
        // the store are indexed from 0.
        EXPECT_EQ(e->needs[0].vip, 3);
        EXPECT_EQ(e->needs[0].count, 2);
        EXPECT_EQ(e->needs[1].vip, 7);
        EXPECT_EQ(e->needs[1].kind, 2);
        EXPECT_EQ(e->buffEndDate, 20991231);
        // The end date is also split into its parts: 20991231 gives the year 2099 and the day 31.
        EXPECT_EQ(e->endYear, 2099);
        EXPECT_EQ(e->endDay, 31);
    }
}

TEST_F(MysteryStoreDataTest, AnAnswerKeepsWhatItDoesNotCarry)
{
    store().fnSettingCardCount(0, 1, 4);
    // The attribute numbers count from 1, so MS1_4 fills NPC index 0, kind index 3. In the
    // history, # parts the records, the last two numbers before the caret are entry index and buff
    // end date, and the number after it is how often it was bought.
    apply(answer("<MysStore MS1_4=\"12\" MS3_4=\"5\" MSJ=\"2\" MSC=\"7\" MSBC=\"3\" />"
                 "<MSD E1=\"" + entry("20200101", "20991231", 2, 101, 0) + "\" E2=\"20200101,1\" />"
                 "<MysStoreHis O=\"0_0_0_101_20991231^2#0_0_0_999_20991231^1\" />"));
    EXPECT_EQ(store().fnGetCardCount(0, 3), 12);
    EXPECT_EQ(store().fnGetCardCount(2, 3), 5);
    EXPECT_EQ(store().fnGetCardCount(1, 3), 0) << "a missing attribute sets 0";
    EXPECT_EQ(store().fnGetCardCount(0, 1), 4) << "the rarer kinds are not sent";
    EXPECT_EQ(store().getHansCardCount(), 2);
    EXPECT_EQ(store().getMagicGachaUseCount(), 7);
    ASSERT_EQ(store().exchangeEntries().size(), 1u) << "the short record is skipped";
    // Record 101 with buff end 20991231 matches the entry and sets 2; record 999 matches no entry
    // and adds none to the list.
    EXPECT_EQ(store().exchangeEntries()[0]->bought, 2);
    // This lookup goes by the good itself (type 49, subtype 1, frame 0) and not by the entry's
    // index.
    EXPECT_EQ(store().fnGetHistoyBuyCount(49, 1, 0), 2);

    // Without MSD and MysStoreHis the entries and their counts stay.
    apply(answer("<MysStore MS1_4=\"1\" />"));
    ASSERT_EQ(store().exchangeEntries().size(), 1u);
    EXPECT_EQ(store().exchangeEntries()[0]->bought, 2);
    EXPECT_EQ(store().fnGetCardCount(0, 3), 1);

    // A history record of another buff period counts nothing.
    apply(answer("<MysStore /><MysStoreHis O=\"0_0_0_101_20200101^2\" />"));
    EXPECT_EQ(store().exchangeEntries()[0]->bought, 0);

    // Without MysStore nothing is read.
    apply(answer("<MSD />"));
    EXPECT_EQ(store().exchangeEntries().size(), 1u);
}

TEST_F(MysteryStoreDataTest, EntriesAndBoxesShowForTheirWholeLocalDays)
{
    // The zone has to be set before the first local time is worked out, and it stays in force
    // until the test ends.
    const FixedZone zone;
    const int64_t lastSecond = *local_calendar::localSeconds(2026, 12, 29, 23, 59, 59);
    // Entry 1 runs from the 1st to the 29th, entry 3 from the 30th to the 31st, and both have a
    // limit of 0, which does not restrict them. Entry 2 covers all of December but has been bought
    // 2 times out of 2, so no case shows it.
    apply(answer("<MysStore /><MSD A=\"" + entry("20261201", "20261229", 0, 1, 0) + "\" B=\"" +
                 entry("20261201", "20261231", 2, 2, 0) + "\" C=\"" + entry("20261230", "20261231", 0, 3, 0) +
                 "\" /><MysStoreHis O=\"0_0_0_2_20991231^2\" />"));
    struct Case {
        const char* what;
        int64_t now;
        std::vector<int> shown;
    } cases[] = {
        {"ending today, at its last second", lastSecond, {1}},
        {"ending today, a second later", lastSecond + 1, {3}},
        {"first day at its first second", *local_calendar::localSeconds(2026, 12, 1, 0, 0, 0), {1}},
        {"before the first day", *local_calendar::localSeconds(2026, 12, 1, 0, 0, 0) - 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The visible list is rebuilt for the given moment. At 23:59:59 on the 29th entry 1 still
        // shows, and one second later entry 3 takes its place.
        store().fnSettingExChangeItem(c.now);
        std::vector<int> shown;
        for (const MagicShopData* e : store().visibleExchange())
            shown.push_back(e->index);
        EXPECT_EQ(shown, c.shown) << "entry 2 is at its limit of 2";
    }

    // The three rows make two boxes, as the third repeats kind 1. Its stamps of 0 do not replace
    // the 1000 to 2000 of the first row, or box 1 would be missing from the checks below.
    ASSERT_TRUE(store().readGachaText("kind,StartStemp,EndStemp,gtype,Type,SubType,Frame,Count\n"
                                      "1,1000,2000,0,9,1,0,3\n"
                                      "2,1000,1500,1,0,0,0,100\n"
                                      "1,0,0,5,2,0,3,1\n"));
    ASSERT_EQ(store().gachaBoxes().size(), 2u);
    EXPECT_EQ(store().gachaBoxes()[0]->goods.size(), 2u) << "a known kind adds its good to that box";
    store().fnSettingViewMagicGachaData(1500);
    EXPECT_EQ(store().visibleGacha().size(), 2u) << "a box at its end stamp is still shown";
    // One second past 1500 box 2 is gone, while box 1 runs on to 2000.
    store().fnSettingViewMagicGachaData(1501);
    ASSERT_EQ(store().visibleGacha().size(), 1u);
    EXPECT_EQ(store().visibleGacha()[0]->kind, 1);
}

TEST_F(MysteryStoreDataTest, TheReadyExchangeIsItsPositionAndMinusOneForNone)
{
    // Entry A needs three cards of NPC 1 kind 4, and entry B one card of NPC 2 kind 1. In the
    // store's indexes, which start at 0, these are the cells 0,3 and 1,0.
    apply(answer("<MysStore /><MSD A=\"" + entry("20200101", "20991231", 0, 1, 0, "1,4,3,0,255,0,0,255,0,0,255,0") +
                 "\" B=\"" + entry("20200101", "20991231", 0, 2, 0, "2,1,1,0,255,0,0,255,0,0,255,0") + "\" />"));
    // The moment lies within the dates of both entries, so both are visible and their positions
    // are 0 and 1.
    store().fnSettingExChangeItem(1700000000);
    ASSERT_EQ(store().visibleExchange().size(), 2u);
    EXPECT_EQ(store().fnMagicCafeCardExchangeItemCheck(), -1);
    store().fnSettingCardCount(1, 0, 1);
    // One card in cell 1,0 meets B alone, which stands at position 1.
    EXPECT_EQ(store().fnMagicCafeCardExchangeItemCheck(), 1);
    store().fnSettingCardCount(0, 3, 3);
    // Now both entries are ready and the first wins. As 0 is a valid position, a caller has to
    // compare with -1 and must not read 0 as none.
    EXPECT_EQ(store().fnMagicCafeCardExchangeItemCheck(), 0) << "the first position is a ready entry";
}

// The store read against the local server.
class MysteryStoreReadTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        MagicStoreState::shared().reset();
        // Just the medal window is installed out of the game's window table, since the store read
        // is started through its interface.
        for (const WndTableRow& row : CZQWndTable::rows(WndBatch::Game))
            if (row.slot == WndSlot::MedalWnd)
                windowground::install(ctrl, row.make(), row.slot, row.layout, row.index, row.z);
        ASSERT_NE(CSNGMedalWnd::shared(), nullptr);
        user = playAs({.cafe = kCafe, .account = 65, .level = 20, .gold = 1000, .cash = 100});
    }
    void TearDown() override
    {
        MagicStoreState::shared().reset();
        user = nullptr;
        LoginTest::TearDown();
    }
    MagicStoreState& store() { return MagicStoreState::shared(); }
    engine::RefPtr<CSNGUser> user;
};

// The fixture hands the server a state of its own, so the entries must live with the cafe.
TEST_F(MysteryStoreReadTest, TheStoreReadSetsTheCardsEntriesAndHistoryOfTheCafe)
{
    std::vector<bool> opened;
    // Every call is recorded with its argument, so the later comparison with a single true also
    // rules out a second opening.
    shopApi().CSNGNewMagicShopWnd.setshow_MagicShop.link([&opened](bool show) { opened.push_back(show); });
    // The first argument is false for the request road; true would take the answer kept from the
    // login.
    shopApi().CSNGMedalWnd.get_card_info(false, true);
    ASSERT_TRUE(answerwait::answered(server, kRead, 1));
    const auto sent = server.requestsFor(kRead);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].P, std::to_string(kCafe) + ",1") << "an empty exchange list asks for a refresh";
    EXPECT_EQ(store().fnGetCardCount(0, 3), 12);
    EXPECT_EQ(store().fnGetCardCount(7, 3), 2);
    EXPECT_EQ(store().getHansCardCount(), 2);
    EXPECT_EQ(store().exchangeEntries().size(), 2u);
    EXPECT_EQ(store().fnGetHistoyBuyCount(9, 1, 0), 1);
    EXPECT_EQ(opened, std::vector<bool>{true});
    EXPECT_EQ(store().getCheckUI(), 1);
}

TEST_F(MysteryStoreReadTest, AFailedReadKeepsTheCounts)
{
    struct Case {
        const char* what;
        int result;  // 99: the transfer is lost
        int checkUI;
    } cases[] = {{"Result 0", 0, 0}, {"Result 2", 2, 2}, {"Result -1", -1, 1}, {"lost transfer", 99, 1}};
    // This is a running total over the loop and the read after it, because the server counts all
    // requests under this name since the test began.
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 40 differs from the 12 the server holds, so a count taken from a failed read would
        // be noticed.
        store().fnSettingCardCount(0, 3, 40);
        // The flag starts at 1 in each case. Results 0 and 2 overwrite it with their own value,
        // while -1 and a lost transfer leave it as it was.
        store().setCheckUI(1);
        bool opened = false;
        shopApi().CSNGNewMagicShopWnd.setshow_MagicShop.link([&opened](bool) { opened = true; });
        if (c.result == 99)
            server.setFault(kRead, testserver::Fault::closedWithoutAnswer());
        else
            answerWith(kRead, c.result);
        shopApi().CSNGMedalWnd.get_card_info(false, true);
        ASSERT_TRUE(answerwait::answered(server, kRead, static_cast<std::size_t>(++sent)));
        // The checks below look at what the client made of the reply, so it gets frames to take it
        // in first.
        handedBack();
        frames(2);
        EXPECT_EQ(store().fnGetCardCount(0, 3), 40);
        EXPECT_EQ(store().getCheckUI(), c.checkUI);
        EXPECT_FALSE(opened);
        // The prepared answer and the fault are both taken back, so that neither reaches the next
        // case or the final read, which needs the server's own answer.
        server.clearAnswers();
        server.setFault(kRead, testserver::Fault{});
    }
    // The next read goes through.
    shopApi().CSNGMedalWnd.get_card_info(false, false);
    ASSERT_TRUE(answerwait::answered(server, kRead, static_cast<std::size_t>(++sent)));
    EXPECT_EQ(store().fnGetCardCount(0, 3), 12);
}

TEST_F(MysteryStoreReadTest, ADeductionAboveTheCountStopsAtZeroAndReadsTheCountsAgain)
{
    auto& cards = shopApi().CSNGNewMagicShopWnd;
    // 6 - 4 leaves 2, so the count was large enough and there is no reason to ask the server.
    cards.fnCalculCardCount(0, 3, 6);
    cards.fnCalculCardCount(0, 3, -4);
    frames(2);
    EXPECT_TRUE(server.requestsFor(kRead).empty()) << "a deduction within the count asks nothing";
    EXPECT_EQ(cards.fnGetCardCount(0, 3), 2);

    // 2 - 5 falls short by 3: the count becomes 0 and is marked as stale, which leads to a new
    // read.
    cards.fnCalculCardCount(0, 3, -5);
    EXPECT_EQ(cards.fnGetCardCount(0, 3), 0) << "the count stops at 0, it does not wrap to 65533";
    // A second shortfall comes before any frame has run, so both have to share one request.
    cards.fnCalculCardCount(2, 1, -1);
    frames(2);
    ASSERT_TRUE(answerwait::answered(server, kRead, 1));
    EXPECT_EQ(server.requestsFor(kRead).size(), 1u) << "one read for the stale counts";
    EXPECT_EQ(cards.fnGetCardCount(0, 3), 12) << "the server's count";
    EXPECT_EQ(cards.fnGetCardCount(2, 1), 0) << "a rarer kind is not sent and stays at 0";
}

TEST_F(MysteryStoreReadTest, TheLoginReadUsesTheKeptAnswerAndSendsNothing)
{
    // The answer is placed on the layer, where the login road looks for it. MS2_4 is NPC index 1,
    // kind index 3.
    layer->setget_mystery_store_info_for_login(answer("<MysStore MS2_4=\"9\" MSJ=\"4\" />"));
    shopApi().CSNGMedalWnd.get_card_info(true, false);
    EXPECT_EQ(store().fnGetCardCount(1, 3), 9);
    EXPECT_EQ(store().getHansCardCount(), 4);
    EXPECT_TRUE(server.requestsFor(kRead).empty());
    // A kept answer with another result passes its 3 on to the UI flag and leaves the 9 from the
    // first read in place.
    layer->setget_mystery_store_info_for_login("<RSLT Result=\"3\" />");
    shopApi().CSNGMedalWnd.get_card_info(true, false);
    EXPECT_EQ(store().getCheckUI(), 3);
    EXPECT_EQ(store().fnGetCardCount(1, 3), 9);
}

} // namespace
