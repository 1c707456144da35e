// The server's side of the mystery store's cards: an exchange entry bought with common cards up
// to its limit (-10 past it) and read back in the history, the ad's cards to the first NPC it may
// bring, and trades that keep the common cards the server sends.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"

using servertest::element;
using servertest::resultOf;
using testserver::XmlRecord;

namespace {

// Buys, earns and trades mystery store cards over HTTP, then reads the balances back with separate
// requests. The fixture's store, history and player helpers ask the server anew on each call, so a
// check sees the state after the last command. Within a test the commands build on each other's
// results, so their order matters.
constexpr std::int64_t kClock = 1700000000;
const std::string kBuy = "mystery_store/buy_mystery_store_item_with_card";
const std::string kAd = "mystery_store/buy_mystery_store_item_with_ad";
const std::string kTrade = "mystery_store/exchange_mystery_store_item";
const std::string kRead = "mystery_store/get_mystery_store_info";

// G is the gold that pays for the entry: 1000 before the purchase and 970 after it.
const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD AID="5" CID="1001" G="1000" C="40" /></User></RSLT>
)";
// Entry 102: flour for one common card of NPC 1 and 30 gold, two at most, one bought already.
const std::string kStore = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <MysStore MS1_4="3" MS3_4="4" />
  <MSD E2="20200101,20991231,9,1,0,1,4,1,0,255,0,0,255,0,0,255,0,2,30,0,20991231,0,0,0,0,0,102,0,1" />
  <MysStoreHis O="9_1_0_102_20991231^1" />
</RSLT>)";
const std::string kObjects = "name,type,subtype,spriteframe,gold,cash,inven,BasicQueue,MaxQueue\n"
                             "flour,9,1,0,5,0,2,0,0\n";

class CafeMysteryCardsTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/cafe/get_cafe.xml", kPlayer},
                     {"answers/mystery_store/get_mystery_store_info_for_login.xml", kStore},
                     {"ObjectData.csv", kObjects}},
                    kClock);
    }
    XmlRecord store() { return element(body(kRead, "1001,0"), "MysStore"); }
    XmlRecord history() { return element(body(kRead, "1001,0"), "MysStoreHis"); }
    XmlRecord player() { return element(body("cafe/get_cafe", "1001"), "UD"); }
};

TEST_F(CafeMysteryCardsTest, AnEntryIsBoughtUpToItsLimitAndReadBack)
{
    // The returned record is not used; the read is made so that the purchases start on a cafe
    // whose store has been asked for.
    store();
    EXPECT_EQ(resultOf(body(kBuy, "1001,999")), "-1") << "no such entry";
    EXPECT_EQ(resultOf(body(kBuy, "1001,102")), "1");
    EXPECT_EQ(store().number("MS1_4"), 2) << "one common card of NPC 1 taken";
    EXPECT_EQ(player().number("G"), 970);
    // The number after the caret counts purchases, 1 from the seeded history and 2 now. The key
    // before it holds the item 9_1_0, the entry 102 and its end date.
    EXPECT_EQ(history().text("O"), "9_1_0_102_20991231^2");
    EXPECT_EQ(held().stored(testserver::CafeItem{9, 1, 0}), 1);
    // Cards and gold would still cover another purchase, 2 cards and 970 gold against 1 and 30, so
    // the limit alone refuses it.
    EXPECT_EQ(resultOf(body(kBuy, "1001,102")), "-10") << "limit 2, bought 2";
    EXPECT_EQ(store().number("MS1_4"), 2) << "the refused purchase takes nothing";
}

TEST_F(CafeMysteryCardsTest, AnAdBringsCommonCardsOfTheFirstNpcItMay)
{
    store();
    // The third field lists NPCs separated by carets. 0 is passed over and 7 is taken because it
    // stands before 3.
    const XmlRecord ms = element(body(kAd, "1001,102,0^7^3"), "MS");
    EXPECT_EQ(ms.number("N"), 7);
    EXPECT_EQ(ms.number("C"), 1);
    // The seeded store has no MS7_4, so the counter begins with this card.
    EXPECT_EQ(store().number("MS7_4"), 1);
    EXPECT_EQ(resultOf(body(kAd, "1001,102,0^9")), "-1") << "no NPC it may bring";
}

TEST_F(CafeMysteryCardsTest, TradesGoToNeighbourKindsAndKeepTheCommonCards)
{
    store();
    struct Case {
        const char* what;
        // Fields are cafe, NPC, card kind from 1 (rarest) to 4 (common), and 1 for up or 0 for
        // down.
        std::string p;
        std::string result;
        // The rows share one cafe, so order counts. NPC 3 starts with 4 common cards, too few to
        // trade up; trading kind 3 down adds 3 and makes 7; trading up then takes 5 and leaves 2.
        // The last row touches no common cards.
        std::int64_t common;  // NPC 3's common cards after it
    } cases[] = {
        {"four common cards do not trade up", "1001,3,4,1", "-1", 4},
        {"the rarest kind does not go up", "1001,3,1,1", "-1", 4},
        {"the common kind does not go down", "1001,3,4,0", "-1", 4},
        {"an NPC outside 1..8", "1001,9,2,0", "-1", 4},
        {"kind 3 down to common cards", "1001,3,3,0", "1", 7},
        {"five common cards up", "1001,3,4,1", "1", 2},
        {"a rare kind up, counted by the client", "1001,3,2,1", "1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reply = body(kTrade, c.p);
        EXPECT_EQ(resultOf(reply), c.result);
        if (c.result == "1") {
            // Only a lower bound is checked, so the exact number of cards handed out is left open.
            EXPECT_GE(element(reply, "ExCard").number("CNT"), 1);
        }
        EXPECT_EQ(store().number("MS3_4"), c.common);
    }
}

} // namespace
