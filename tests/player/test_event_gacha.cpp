// Event gachas: the server's list, their contents, the boxes on sale and the look-ups.
#include "BuffFixture.h"

#include "events/EventsApi.h"
#include "events/MonthEventRecords.h"

#include "net/CurlApi.h"
#include "support/EngineFixture.h"

using namespace bufftest;

namespace {

// What the monthly event link hands out while an event runs.
const tagMONTHEVENTDATA kMonthEventRunning;

// Lists the boxes as a shop would show them, in display order. A kind appears more than once when
// several boxes of it are on sale.
std::vector<int> kinds(ZQBuffData& b)
{
    std::vector<int> out;
    const int n = b.fnGetEventCount();
    for (int i = 0; i < n; ++i)
        out.push_back(b.fnGetEventGachaListData(i)->kind);
    return out;
}

} // namespace

// Entries reach the manager in two ways: as single texts handed to the parser, or as a full event
// answer from the local server. The second also replaces the old list and loads the contents,
// which the first leaves to fnReadEventGachaData.
class GachaTest : public BuffTest {
protected:
    void SetUp() override
    {
        BuffTest::SetUp();
        // The flag is read at each call, so a test can end the event midway by changing
        // eventRunning.
        eventsApi().CZQMonthEventAdmin.getCurrentEvent.link([this] { return eventRunning ? &kMonthEventRunning : nullptr; });
    }
    // "start,end,sellType,kind,gtype,amount,price,-,priceKey,sprite,name,explain,explain2,sort" with
    // times as offsets from now.
    static std::string gacha(long start, long end, int sellType, int kind, int sort)
    {
        return std::to_string(long(kNow) + start) + "," + std::to_string(long(kNow) + end) + "," +
               std::to_string(sellType) + "," + std::to_string(kind) + ",6,1,100,0,key,box,0,0,0," + std::to_string(sort);
    }
    // `n` event-tab packages on sale now, after one package of another tab.
    void eventTabPackages(int n)
    {
        const std::string period = "," + std::to_string(kNow - 10) + "," + std::to_string(kNow + 100) + ",1\n";
        std::string csv = "BuyType,EventType,ClaTap,ItemType,Start,end,SortIndex\n0,0,4,49" + period;
        for (int i = 0; i < n; ++i)
            csv += "0,0,5," + std::to_string(40 + i) + period;
        writeTable(ZQBuffData::kPackageFile, csv);
        buffs().fnSetPackageInfo_ForCSV();
    }
    // The event information answer's EG nodes, fetched from the local game server.
    void answerWithGachas(const std::vector<std::string>& texts)
    {
        std::string body = "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><ME>";
        for (const std::string& t : texts)
            body += "<EG D=\"" + t + "\"/>";
        body += "</ME></RSLT>";
        server.setAnswer("event/get_event_info", body);
        CurlApi api("event", "get_event_info", "70");
        ASSERT_TRUE(api.easyCmdCurlByPost());
        // rapidxml parses in place: it writes into the buffer and its nodes point there. It
        // therefore needs a writable, zero-terminated copy that outlives the document.
        std::vector<char> text(api.getResponseXml().begin(), api.getResponseXml().end());
        text.push_back('\0');
        rapidxml::xml_document<char> doc;
        doc.parse<0>(text.data());
        buffs().fnSetServerEventGachaList(doc.first_node("RSLT")->first_node("ME"));
    }

    bool eventRunning = true;
};

// The fields are read by position and the eighth is passed over. A text may stop early, in which
// case the remaining fields keep their defaults, and even an empty text adds an entry, with a
// start of 0.
TEST_F(GachaTest, ServerTextFieldsAndDefaults)
{
    ZQBuffData& b = buffs();
    b.fnFromServerEventGachaList("1700000000,1700090000,3,12,400,5,250,skipped,gacha_key,gacha_pic,901,902,903,4");
    b.fnFromServerEventGachaList("1700000000,1700090000,1,13");
    b.fnFromServerEventGachaList("");
    const auto& list = b.getEventGachas();
    ASSERT_EQ(list.size(), 3u);
    const tagEVENTGACHALIST& g = *list[0];
    EXPECT_EQ(g.start, 1700000000u);
    EXPECT_EQ(g.end, 1700090000u);
    EXPECT_EQ(g.sellType, 3);
    EXPECT_EQ(g.kind, 12);
    EXPECT_EQ(g.gtype, 400);
    EXPECT_EQ(g.amount, 5);
    EXPECT_EQ(g.price, 250);
    EXPECT_EQ(g.priceKey, "gacha_key");
    EXPECT_EQ(g.sprite, "gacha_pic");
    EXPECT_EQ((std::vector<int>{g.nameIndex, g.explainIndex, g.explainIndex2, g.sortIndex}),
              (std::vector<int>{901, 902, 903, 4}));
    EXPECT_EQ(list[1]->kind, 13);
    EXPECT_EQ(list[1]->gtype, 6) << "goods type when not given";
    EXPECT_EQ(list[1]->sprite, "");
    EXPECT_EQ(list[2]->start, 0u);
}

// Contents belong to the entries, so a repeated answer must build both afresh. Were the old
// entries kept, gacha 7 would be listed twice.
TEST_F(GachaTest, EachAnswerReplacesTheListAndMergesTheSampleContents)
{
    answerWithGachas({gacha(-10, 100, 1, 7, 2), gacha(-10, 100, 1, 8, 1)});
    ASSERT_EQ(buffs().getEventGachas().size(), 2u);
    const tagEVENTGACHALIST* seven = buffs().findGacha(7);
    ASSERT_NE(seven, nullptr);
    // The sample table: two rows of one reward (counts 5 and 2) are one content with that range.
    ASSERT_EQ(seven->contents.size(), 3u);
    const tagEVENTGACHADATA& cookie = seven->contents[0];
    EXPECT_EQ((std::vector<int>{cookie.cell.kind, cookie.cell.value, cookie.cell.subtype, cookie.cell.frame}),
              (std::vector<int>{0, 9, 35, 3}));
    // Rows with the same cell merge into one content whose range grows to cover their counts: 5
    // and then 2 give 2 to 5.
    EXPECT_EQ(cookie.minCount, 2);
    EXPECT_EQ(cookie.maxCount, 5);
    EXPECT_EQ(seven->contents[2].cell.kind, 400);
    EXPECT_EQ(buffs().findGacha(8)->contents.size(), 2u);
    // Gacha 8 was sent second but has sort index 1 against 2, so it is shown first.
    EXPECT_EQ(kinds(buffs()), (std::vector<int>{8, 7}));

    // The next answer is the whole list again: nothing is sold twice, and ranges stay as read.
    answerWithGachas({gacha(-10, 100, 1, 7, 2)});
    ASSERT_EQ(buffs().getEventGachas().size(), 1u);
    EXPECT_EQ(buffs().findGacha(8), nullptr);
    EXPECT_EQ(buffs().findGacha(7)->contents.size(), 3u);
    EXPECT_EQ(buffs().findGacha(7)->contents[0].minCount, 2);
    EXPECT_EQ(kinds(buffs()), (std::vector<int>{7}));

    answerWithGachas({});
    EXPECT_TRUE(buffs().getEventGachas().empty());
}

// A box is on sale from its start to its end, both included: kind 5 starts now and kind 4 ends
// now, and both count. Sort indexes 2, 3 and 5 put them in the order 5, 4, 1.
TEST_F(GachaTest, BoxesOnSaleNow)
{
    ZQBuffData& b = buffs();
    b.fnFromServerEventGachaList(gacha(-10, 100, 1, 1, 5).c_str());
    b.fnFromServerEventGachaList(gacha(-10, -1, 1, 2, 1).c_str());   // over
    b.fnFromServerEventGachaList(gacha(10, 100, 1, 3, 1).c_str());   // not yet
    b.fnFromServerEventGachaList(gacha(-10, 0, 3, 4, 3).c_str());    // sold with packages, ends now
    b.fnFromServerEventGachaList(gacha(0, 100, 1, 5, 2).c_str());

    struct Case {
        int packages;  // buyable packages of the event tab
        std::vector<int> onSale;
    };
    // Kind 4 has sell type 3 and is listed once per buyable event-tab package: not at all with 0,
    // twice with 2. The other kinds do not depend on packages.
    const Case cases[] = {
        {0, {5, 1}},
        {1, {5, 4, 1}},
        {2, {5, 4, 4, 1}},
    };
    for (const Case& c : cases) {
        eventTabPackages(c.packages);
        EXPECT_EQ(kinds(b), c.onSale) << c.packages << " packages";
    }
    EXPECT_TRUE(b.isEventGacha());
    // The last case left four boxes, so 4 is the first index past the end.
    EXPECT_EQ(b.fnGetEventGachaListData(4), nullptr);
    EXPECT_EQ(b.fnGetEventGachaListData(-1), nullptr);

    eventRunning = false;
    EXPECT_EQ(b.fnGetEventCount(), 0);
    EXPECT_EQ(b.fnGetEventGachaListData(0), nullptr);
    EXPECT_FALSE(b.isEventGacha());
    // Without the hook no event can be asked for, and that must read as no event running.
    eventsApi().CZQMonthEventAdmin.getCurrentEvent.unlink();
    EXPECT_EQ(b.fnGetEventCount(), 0) << "no monthly event manager";
}

TEST_F(GachaTest, LookUpsByKindAndContent)
{
    ZQBuffData& b = buffs();
    b.fnFromServerEventGachaList(gacha(-10, 100, 1, 8, 1).c_str());
    b.fnFromServerEventGachaList(gacha(-10, 100, 1, 7, 2).c_str());
    b.fnFromServerEventGachaList(gacha(-10, -5, 1, 9, 0).c_str());   // over
    // Has to follow the three texts, because it fills the contents of entries already in the list.
    b.fnReadEventGachaData();

    // The result is a position in the sorted sale list, where kind 8 comes before kind 7. A kind
    // that is not found also gives 0, so 0 alone does not prove that the kind is on sale.
    EXPECT_EQ(b.fnFindNumberGachaKind(7), 1);
    EXPECT_EQ(b.fnFindNumberGachaKind(8), 0);
    EXPECT_EQ(b.fnFindNumberGachaKind(0), 0);
    EXPECT_EQ(b.fnFindNumberGachaKind(-3), 0);
    EXPECT_EQ(b.fnFindNumberGachaKind(9), 0) << "not on sale";

    // The four numbers must match a content's cell in full; with frame 4 instead of 3 nothing is
    // found and the answer is 0.
    EXPECT_EQ(b.fnFindKindForObject(0, 9, 35, 3), 7);
    EXPECT_EQ(b.fnFindKindForObject(10, 1, 0, 0), 8);
    EXPECT_EQ(b.fnFindKindForObject(0, 9, 35, 4), 0);
    EXPECT_TRUE(b.fnCheckGachaData_Costum()) << "gacha 7 holds a costume";

    // Once gacha 7 ends, its contents are no longer on sale.
    b.fnResetEventGachaTime(static_cast<uint32_t>(kNow - 10), static_cast<uint32_t>(kNow - 1));
    EXPECT_EQ(b.fnFindKindForObject(0, 9, 35, 3), 0);
    EXPECT_FALSE(b.fnCheckGachaData_Costum());
}

// The list crosses two start times with two sell types. The plain reset changes the entry with
// start 100 and sell type 1, the package reset the one with start 150 and sell type 3, and the
// other two keep their end of 200.
TEST_F(GachaTest, EndTimesFollowTheirSale)
{
    ZQBuffData& b = buffs();
    b.fnFromServerEventGachaList("100,200,1,1");
    b.fnFromServerEventGachaList("100,200,3,2");
    b.fnFromServerEventGachaList("150,200,1,3");
    b.fnFromServerEventGachaList("150,200,3,4");
    auto ends = [&] {
        std::vector<unsigned> out;
        for (const auto& g : b.getEventGachas())
            out.push_back(g->end);
        return out;
    };
    b.fnResetEventGachaTime(100, 300);
    EXPECT_EQ(ends(), (std::vector<unsigned>{300, 200, 200, 200}));
    // No entry has kind 99, yet the fourth one changes: start and sell type decide, and the kind
    // passed in does not.
    b.fnResetEventGachaTimeForPackage(150, 400, 99);
    EXPECT_EQ(ends(), (std::vector<unsigned>{300, 200, 200, 400})) << "whatever the kind";
}

// An empty table is logged and leaves the gacha in the list with no contents, so look-ups by kind
// still find it.
TEST_F(GachaTest, MissingContentsTableLogs)
{
    writeResource(ZQBuffData::kGachaFile, "");
    // The capture has to be in place before the table is read, or the message would be missed.
    testsupport::LogCapture log;
    buffs().fnFromServerEventGachaList(gacha(-10, 100, 1, 7, 1).c_str());
    buffs().fnReadEventGachaData();
    EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/EventGachaData.csv"));
    EXPECT_TRUE(buffs().findGacha(7)->contents.empty());
}
