// The sell stand as the local game server keeps it per cafe: listings set from storage, read by
// the owner with their lock codes and by visitors with the codes masked, bought by a visitor
// (the server judges the code), collected by the owner, taken by the computer buyer after a day;
// the computer stand's goods, bought slots, the catalogue and its offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;
using testserver::CafeItem;
using testserver::readElements;
using testserver::XmlRecord;

namespace {

// The clock is handed to the server at start and moves only when a test calls setClock, so listing
// times and ages can be checked exactly: a listing set before any move reads CT 1700000000.
constexpr std::int64_t kClock = 1700000000;
constexpr const char* kLogin = "sell_stand/get_sell_stand_login_info";
constexpr const char* kRead = "sell_stand/get_sell_stand_objs";
// A set sends cafe, slot, type, subtype, frame, units, price, advertise flag and lock code, in
// that order. The code comes last and may be empty, which is why requests for an open listing
// still end in a comma.
constexpr const char* kSet = "sell_stand/set_sell_stand_obj";
// A purchase names the buyer first, then slot, good, units, seller and code.
// "1001,1,9,1,1,3,1002," is cafe 1001 buying three milk from slot 1 of cafe 1002 without a code.
constexpr const char* kBuy = "sell_stand/buy_sell_stand_obj";
// Collecting names the seller first, then slot, good, units and the buyer. The buyer has to match
// the one recorded on the listing, so the computer buyer's sales are collected with buyer 1.
constexpr const char* kEarn = "sell_stand/earn_sell_stand_obj";

// Milk (9/1/1, gold 30), sugar (9/1/2), cake (9/4/1, a product), cream (9/5/2, 2 ribbons a
// unit) and the stand (42/8/0: no base slots, at most 5).
const std::string kTable = "type,index,subtype,spriteframe,inven,gold,NeedRibon,BasicQueue,MaxQueue\n"
                           "9,2,1,1,2,30,1,0,0\n"
                           "9,3,1,2,2,40,3,0,0\n"
                           "9,5,4,1,3,260,6,0,0\n"
                           "9,24,5,2,2,60,2,0,0\n"
                           "42,8,8,0,0,0,0,0,5\n";
// Only the cake, 9/4/1, is listed here. The computer buyer test uses it to show that age alone
// does not sell a good. The rows end in CR LF, unlike those of kTable.
const std::string kNotForSale = "Type,SubType,Frame\r\n9,4,1\r\n";
// Each row gives a slot step and its ribbon price. The gaps matter: step 9 exists for the computer
// stand's ninth position, while the lack of a step 10 is what refuses the purchase after it.
const std::string kAddQueue = "AddQueue,NeedRibon\r\n3,5\r\n4,10\r\n5,20\r\n9,7\r\n";

// Cafe 1001 starts with 5 milk and 2 cakes, and the expected unit counts in the tests are worked
// from these. It holds no cream, so the 3 creams found after the offer is bought can only come
// from that purchase.
const std::string kStorage = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <MaterialStorageInfo><MT CID="1001" T="9" S="1" F="1" C="5" /></MaterialStorageInfo>
  <ProductStorageInfo><PT CID="1001" T="9" S="4" F="1" C="2" /></ProductStorageInfo>
</RSLT>
)";
// The cafe id is a placeholder, so cafe 1002 starts from the same record as 1001: 100 gold and 30
// ribbons. That is why the seller's gold is expected at 160 after a sale for 60.
const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><UD CID="{{cafe_id}}" NM="TWluYQ==" G="100" C="30" SSSL="2" AT="0" /></RSLT>)";
// 1001's cake sold to 1002 for 200; 1002's milk x3 for 60, advertised, and its sugar behind 2468.
const std::string kSeed = R"(<RSLT Result="1" timestamp="{{timestamp}}"><SS1>
  <Seller CID="1002" NM="SnVu" />
  <SellStand CID="1001" SL="2" T="9" S="4" F="1" CNT="2" PRICE="200" AD="0" PW="" CT="{{timestamp-600}}" BY="1002" BYN="SnVu" BYU="" AI="1005" />
  <SellStand CID="1002" SL="1" T="9" S="1" F="1" CNT="3" PRICE="60" AD="1" PW="" CT="{{timestamp-300}}" BY="0" BYN="" BYU="" AI="" />
  <SellStand CID="1002" SL="2" T="9" S="1" F="2" CNT="2" PRICE="50" AD="0" PW="2468" CT="{{timestamp-100000}}" BY="0" BYN="" BYU="" AI="" />
</SS1></RSLT>
)";

class SellStandServerTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/order/get_storage_for_login.xml", kStorage},
                     {"answers/cafe/get_cafe.xml", kPlayer},
                     {"answers/sell_stand/get_sell_stand_login_info.xml", kSeed},
                     {"ObjectData.csv", kTable},
                     {"itemNotSellForFabien.csv", kNotForSale},
                     {"AddQueue.csv", kAddQueue}},
                    kClock);
        // These two tables are set by name once the server runs. Their files are in the list given
        // to startServer, so this has to follow that call.
        server->setDataTable("itemNotSellForFabien.csv", m_root / "itemNotSellForFabien.csv");
        server->setDataTable("AddQueue.csv", m_root / "AddQueue.csv");
    }
    // The stand's listings as `cafe` reads them (the answer repeats them in SS1 for the blocking road).
    std::vector<XmlRecord> stand(const char* cafe)
    {
        // Cutting at the SS1 element keeps each listing from being counted twice. If the answer
        // has no SS1, find gives npos and substr keeps the whole text.
        const std::string answer = body(kRead, cafe);
        return readElements(answer.substr(0, answer.find("<SS1>")), "SellStand");
    }
    // Every call reads the stand again over HTTP, so the record reflects the server's present
    // clock and state. A missing slot is reported with ADD_FAILURE because the ASSERT macros
    // cannot be used in a function that returns a value; the caller then goes on with an empty
    // record.
    XmlRecord slot(const char* cafe, std::int64_t n)
    {
        for (XmlRecord& r : stand(cafe))
            if (r.number("SL") == n)
                return r;
        ADD_FAILURE() << "no listing at slot " << n << " of " << cafe;
        return {};
    }
    std::int64_t gold(const char* cafe) { return element(body("cafe/get_cafe", cafe), "UD").number("G"); }
    int milk(std::int64_t cafe = 1001) { return held(cafe).stored(CafeItem{9, 1, 1}); }
};

TEST_F(SellStandServerTest, TheOwnerReadsItsLockCodesAndVisitorsReadThemMasked)
{
    ASSERT_EQ(resultOf(body(kLogin, "1001")), "1");
    ASSERT_EQ(resultOf(body(kSet, "1001,1,9,1,1,2,40,0,1357")), "1");
    EXPECT_EQ(slot("1001", 1).text("PW"), "1357");
    EXPECT_EQ(slot("1001", 2).number("BY"), 1002) << "the seeded sale waits";
    const XmlRecord locked = slot("1002", 2);
    // Two checks pin the mask: the text differs from the real code, yet it is not empty. What the
    // mask looks like is left open. The unlocked milk in slot 1 reads as empty text, so a visitor
    // can tell the two apart.
    EXPECT_NE(locked.text("PW"), "2468");
    EXPECT_FALSE(locked.text("PW").empty()) << "a visitor still sees that a code is asked";
    EXPECT_EQ(slot("1002", 1).text("PW"), "");
    // The login read has the own stand in SS1 as well.
    const std::string login = body(kLogin, "1001");
    EXPECT_NE(login.find("<SS1>"), std::string::npos);
    // The two listings are the milk just set in slot 1 and the seeded cake sale in slot 2, which
    // stays on the stand until its owner collects.
    EXPECT_EQ(readElements(login.substr(login.find("<SS1>")), "SellStand").size(), 2u);
}

TEST_F(SellStandServerTest, ASetTakesTheUnitsFromStorageAndRefusesTakenMissingOrShortSlots)
{
    // Each row breaks one rule of an otherwise acceptable request. Asking for 6 of the 5 stored
    // milk gets -2, while the other refusals get -1.
    const struct {
        const char* what;
        const char* p;
        const char* result;
    } refused[] = {
        {"a taken slot", "1001,2,9,1,1,1,10,0,", "-1"},
        {"slot 0", "1001,0,9,1,1,1,10,0,", "-1"},
        {"a slot past the own 3", "1001,4,9,1,1,1,10,0,", "-1"},
        {"more than stored", "1001,1,9,1,1,6,10,0,", "-2"},
        {"no units", "1001,1,9,1,1,0,10,0,", "-1"},
        {"no price", "1001,1,9,1,1,1,0,0,", "-1"},
        {"a code of letters", "1001,1,9,1,1,1,10,0,12a4", "-1"},
        {"a code of three digits", "1001,1,9,1,1,1,10,0,123", "-1"},
        {"a good the table lacks", "1001,1,9,9,9,1,10,0,", "-1"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body(kSet, c.p)), c.result);
        // Storage is checked after every refusal, so a request that took its units before being
        // turned down would show up under the name of its own case.
        EXPECT_EQ(milk(), 5);
    }
    ASSERT_EQ(resultOf(body(kSet, "1001,1,9,1,1,3,45,1,")), "1");
    EXPECT_EQ(milk(), 2);
    const XmlRecord l = slot("1001", 1);
    EXPECT_EQ(l.number("CNT"), 3);
    EXPECT_EQ(l.number("PRICE"), 45);
    EXPECT_EQ(l.number("AD"), 1);
    EXPECT_EQ(l.number("CT"), kClock);
    EXPECT_EQ(element(body("cafe/get_cafe", "1001"), "UD").number("AT"), kClock) << "the ad wait starts";
    // A locked listing is never advertised.
    ASSERT_EQ(resultOf(body(kSet, "1001,3,9,1,1,1,30,1,0042")), "1");
    EXPECT_EQ(slot("1001", 3).number("AD"), 0);
    // The code is compared as text because its leading zeros count: read as a number, 0042 would
    // be 42.
    EXPECT_EQ(slot("1001", 3).text("PW"), "0042");
}

TEST_F(SellStandServerTest, AVisitorBuysForGoldOnlyWithTheRightCodeAndTheOwnerCollects)
{
    ASSERT_EQ(resultOf(body(kLogin, "1001")), "1");
    // The rows come close to a valid purchase and differ in one point, such as code, good, units
    // or slot. The last one names 1001 as both buyer and seller.
    const struct {
        const char* what;
        const char* p;
        const char* result;
    } refused[] = {
        {"the wrong code", "1001,2,9,1,2,2,1002,1111", "-1"},
        {"no code for a locked one", "1001,2,9,1,2,2,1002,", "-1"},
        {"another good at the slot", "1001,1,9,1,2,3,1002,", "-1"},
        {"another count", "1001,1,9,1,1,2,1002,", "-1"},
        {"an empty slot", "1001,3,9,1,1,1,1002,", "-1"},
        {"the own stand", "1001,2,9,4,1,2,1001,", "-1"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body(kBuy, c.p)), c.result);
    }
    EXPECT_EQ(gold("1001"), 100);
    // The seeded sugar is 100000 seconds old, more than a day, and still has no buyer: its lock
    // code keeps the computer buyer away as well as the visitor with the wrong code.
    EXPECT_EQ(slot("1002", 2).number("BY"), 0);

    // The listed price covers the whole lot and not one unit: three milk at PRICE 60 take the
    // buyer from 100 gold to 40, and milk goes from 5 to 8.
    const std::string bought = body(kBuy, "1001,1,9,1,1,3,1002,");
    ASSERT_EQ(resultOf(bought), "1");
    EXPECT_EQ(element(bought, "UD").number("G"), 40);
    EXPECT_EQ(milk(), 8);
    EXPECT_EQ(slot("1002", 1).number("BY"), 1001);
    EXPECT_EQ(slot("1002", 1).text("BYN"), "TWluYQ==");
    EXPECT_EQ(resultOf(body(kBuy, "1001,1,9,1,1,3,1002,")), "-1") << "sold already";
    // The right code, but 40 gold for a price of 50.
    EXPECT_EQ(resultOf(body(kBuy, "1001,2,9,1,2,2,1002,2468")), "-2");

    // The seller collects what the buyer paid.
    EXPECT_EQ(resultOf(body(kEarn, "1002,1,9,1,1,3,1003")), "-1") << "another buyer";
    ASSERT_EQ(resultOf(body(kEarn, "1002,1,9,1,1,3,1001")), "1");
    // The seller is paid on collecting: 100 + 60 = 160. Collecting also ends the listing, so the
    // same request sent again gets -1 and pays nothing.
    EXPECT_EQ(gold("1002"), 160);
    EXPECT_EQ(resultOf(body(kEarn, "1002,1,9,1,1,3,1001")), "-1") << "collected once";
    // And the owner's seeded sale.
    ASSERT_EQ(resultOf(body(kEarn, "1001,2,9,4,1,2,1002")), "1");
    // The 40 gold left after the purchase plus 200 for the seeded cake sale make 240.
    EXPECT_EQ(gold("1001"), 240);
}

TEST_F(SellStandServerTest, TheComputerBuyerTakesADayOldListingWithoutACodeOffTheList)
{
    ASSERT_EQ(resultOf(body(kSet, "1001,1,9,1,1,1,10,0,")), "1");
    ASSERT_EQ(resultOf(body(kSet, "1001,3,9,1,1,1,10,0,9999")), "1");
    // The rows run in order on one server and only move its clock forward. Slots 1 and 3 were
    // listed at kClock, so an age of 86399 seconds is still too young and 86400 is enough. A
    // listing that already has a buyer keeps that buyer.
    const struct {
        const char* what;
        std::int64_t slot;
        std::int64_t after;
        std::int64_t buyer;
    } cases[] = {
        {"a second short of a day", 1, 86399, 0},
        {"a day", 1, 86400, 1},
        {"a day, with a lock code", 3, 200000, 0},
        {"the sold one stays the visitor's", 2, 200000, 1002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server->setClock(kClock + c.after);
        const XmlRecord l = slot("1001", c.slot);
        EXPECT_EQ(l.number("BY"), c.buyer);
        if (c.buyer == 1) {
            EXPECT_EQ(l.text("BYN"), "ZmFiaWFu") << "fabian";
        }
    }
    ASSERT_EQ(resultOf(body(kEarn, "1001,1,9,1,1,1,1")), "1");
    EXPECT_EQ(gold("1001"), 110);

    // A good on the not-for-sale table waits however long.
    ASSERT_EQ(resultOf(body(kSet, "1001,1,9,4,1,1,10,0,")), "1");
    // The cake was listed after the loop had left the clock at kClock + 200000, so it is now
    // 300000 seconds old, well past the day that sold the milk. Slot 1 was free for it because the
    // milk sale had been collected.
    server->setClock(kClock + 500000);
    EXPECT_EQ(slot("1001", 1).number("BY"), 0);
}

TEST_F(SellStandServerTest, RecallCancelAndRePriceTouchOnlyUnsoldListings)
{
    ASSERT_EQ(resultOf(body(kSet, "1001,1,9,1,1,3,30,0,")), "1");
    ASSERT_EQ(resultOf(body(kSet, "1001,3,9,1,1,2,30,0,")), "1");
    // Listing 3 and then 2 milk empties the storage of 5, so what comes back from the recall and
    // the cancel below can be told apart exactly.
    EXPECT_EQ(milk(), 0);
    EXPECT_EQ(resultOf(body("sell_stand/recall_sell_stand_obj", "1001,2,9,4,1,2")), "-1") << "sold";
    EXPECT_EQ(resultOf(body("sell_stand/update_sell_stand_obj", "1001,1,9,1,1,3,0,0")), "-1") << "price 0";
    ASSERT_EQ(resultOf(body("sell_stand/update_sell_stand_obj", "1001,1,9,1,1,3,75,1")), "1");
    EXPECT_EQ(slot("1001", 1).number("PRICE"), 75);
    EXPECT_EQ(slot("1001", 1).number("AD"), 1);
    ASSERT_EQ(resultOf(body("sell_stand/reset_sell_stand_obj_price", "1001,1,9,1,1,80")), "1");
    EXPECT_EQ(slot("1001", 1).number("PRICE"), 80);

    ASSERT_EQ(resultOf(body("sell_stand/recall_sell_stand_obj", "1001,1,9,1,1,3")), "1");
    // A recall gives the 3 units back, while the cancel below costs one ribbon and returns
    // nothing, so milk stays at 3. The one listing left at the end is the sold cake in slot 2.
    EXPECT_EQ(milk(), 3);
    const std::string cancelled = body("sell_stand/cancel_sell_stand_obj", "1001,3,9,1,1,2");
    ASSERT_EQ(resultOf(cancelled), "1");
    EXPECT_EQ(element(cancelled, "UD").number("C"), 29) << "one cash";
    EXPECT_EQ(milk(), 3) << "a cancelled listing's units are gone";
    EXPECT_EQ(stand("1001").size(), 1u);
}

TEST_F(SellStandServerTest, TheComputerStandSellsMaterialsAndMoreSlotsCostRibbons)
{
    const XmlRecord goods = element(body("sell_stand/get_sell_stand_npc_objs", "1001"), "SellStandNpc");
    ASSERT_EQ(goods.number("SL"), 8);
    EXPECT_EQ(goods.number("UT"), kClock);
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(goods.number("C" + std::to_string(k)), 0);
        EXPECT_GT(goods.number("P" + std::to_string(k)), 0);
    }
    const std::int64_t price = goods.number("P1");
    const std::string bought = body("sell_stand/buy_sell_stand_npc_obj", "1001,1");
    ASSERT_EQ(resultOf(bought), "1");
    // P1 is the price of the whole position, not of one unit: the gold falls by exactly P1
    // whatever C1 was, and the count then reads 0. The price is taken from the answer, so the test
    // does not depend on which goods are offered.
    EXPECT_EQ(element(bought, "UD").number("G"), 100 - price);
    EXPECT_EQ(element(body("sell_stand/get_sell_stand_npc_objs", "1001"), "SellStandNpc").number("C1"), 0);
    EXPECT_EQ(resultOf(body("sell_stand/buy_sell_stand_npc_obj", "1001,1")), "-1") << "bought out";
    // Four hours on, the stand is restocked.
    server->setClock(kClock + 14400);
    const XmlRecord restocked = element(body("sell_stand/get_sell_stand_npc_objs", "1001"), "SellStandNpc");
    EXPECT_GT(restocked.number("C1"), 0);
    EXPECT_EQ(restocked.number("UT"), kClock + 14400);

    // SSSL 2: the stand offers position 3 for AddQueue step 3, 5 ribbons, as it shows; then
    // step 4, 10 ribbons; step 5 (20) is more than is left; the stand's most is 5.
    const std::string added = body("sell_stand/add_sell_stand_slot", "1001,42,8,0");
    ASSERT_EQ(resultOf(added), "1");
    EXPECT_EQ(element(added, "UD").number("SSSL"), 3);
    EXPECT_EQ(element(added, "UD").number("C"), 25);
    ASSERT_EQ(resultOf(body("sell_stand/add_sell_stand_slot", "1001,42,8,0")), "1");
    EXPECT_EQ(element(body("cafe/get_cafe", "1001"), "UD").number("C"), 15);
    EXPECT_EQ(resultOf(body("sell_stand/add_sell_stand_slot", "1001,42,8,0")), "-2") << "20 ribbons, 15 held";
    // The held record is edited and put back to set the slot limit apart from the price. With 100
    // ribbons the player could pay any step, so the -1 at SSSL 5 comes from the stand's MaxQueue
    // of 5; being short of ribbons gave -2 just above.
    auto s = server->cafeState(1001);
    ASSERT_TRUE(s);
    s->player.set("SSSL", std::int64_t{5});
    s->player.set("C", std::int64_t{100});
    server->setCafeState(1001, *s);
    EXPECT_EQ(resultOf(body("sell_stand/add_sell_stand_slot", "1001,42,8,0")), "-1") << "the stand's most";
    EXPECT_EQ(resultOf(body("sell_stand/add_sell_stand_slot", "1002,42,7,0")), "-1") << "not the stand";
}

TEST_F(SellStandServerTest, TheComputerStandsNextSlotCostsTwiceTheStep)
{
    // Its 8 goods become 9 for twice AddQueue step 9 (7 ribbons).
    const std::string added = body("sell_stand/add_sell_stand_npc_slot", "1001");
    ASSERT_EQ(resultOf(added), "1");
    // Step 9 costs 7 ribbons and the computer stand charges double: 30 - 2 * 7 = 16.
    EXPECT_EQ(element(added, "UD").number("C"), 16);
    EXPECT_EQ(element(body("sell_stand/get_sell_stand_npc_objs", "1001"), "SellStandNpc").number("SL"), 9);
    EXPECT_EQ(resultOf(body("sell_stand/add_sell_stand_npc_slot", "1001")), "-1") << "no step 10 in the table";
}

TEST_F(SellStandServerTest, TheCatalogueListsOtherCafesAdvertisedGoodsAndOneOffer)
{
    // 1002 met (its stand read) keeps the seller name the seed gives it.
    ASSERT_EQ(stand("1002").size(), 2u);
    const std::string catalogue = body("sell_stand/get_sell_stand_catalog", "1001");
    ASSERT_EQ(resultOf(catalogue), "1");
    const auto entries = readElements(catalogue, "Catalog");
    // One entry is asserted, not just expected, because the lines below index entries[0].
    ASSERT_EQ(entries.size(), 1u) << "1002's milk; not its unadvertised sugar, not 1001's own";
    EXPECT_EQ(entries[0].number("Cid"), 1002);
    EXPECT_EQ(entries[0].number("S"), 1);
    EXPECT_EQ(entries[0].number("F"), 1);
    EXPECT_EQ(entries[0].number("CNT"), 3);
    EXPECT_EQ(entries[0].number("PRICE"), 60);
    EXPECT_EQ(entries[0].text("Name"), "SnVu");
    const XmlRecord offer = element(catalogue, "CatalogAD");
    EXPECT_EQ(offer.number("A"), 3);
    EXPECT_EQ(offer.number("D"), 30);
    // Three creams of 2 ribbons at 30 % off: 4.2 rounded.
    const std::string bought = body("sell_stand/buy_sell_stand_ad_obj", "1001," + offer.text("I"));
    ASSERT_EQ(resultOf(bought), "1");
    EXPECT_EQ(element(bought, "UD").number("C"), 26);
    EXPECT_EQ(held().stored(CafeItem{9, 5, 2}), 3);
    EXPECT_EQ(readElements(body("sell_stand/get_sell_stand_catalog", "1001"), "CatalogAD").size(), 0u);
    EXPECT_EQ(resultOf(body("sell_stand/buy_sell_stand_ad_obj", "1001," + offer.text("I"))), "-1");
    // Once 1002's milk is sold it leaves the catalogue.
    ASSERT_EQ(resultOf(body(kBuy, "1001,1,9,1,1,3,1002,")), "1");
    EXPECT_EQ(readElements(body("sell_stand/get_sell_stand_catalog", "1001"), "Catalog").size(), 0u);
}

} // namespace
