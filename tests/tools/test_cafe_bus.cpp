// The tourist bus and the express delivery as the local game server keeps them per cafe: the
// dealt orders and their reads, filling one from storage or with ribbons, help asked and given by
// a visitor, the send-off, the cancel and the call-back; a bought express period, a run for gold,
// its collection and the pet's rest.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;
using testserver::CafeItem;
using testserver::XmlRecord;

namespace {

// Plays a client against a fresh server on a fixed clock: each test sends commands as comma-joined
// parameters, checks the result code and reply, then reads the cafe again to see what was kept.
// The bus tests follow one order set from dealing through filling and helping to the send-off or
// cancel, which replaces the set. The express tests build on the same fixture, where a bought
// period must come before a run and a collection before the rest. Refusals are told apart by code:
// -1 when the state or parameters do not allow it, -2 for too few ribbons or coupons, -3 for too
// few goods.
constexpr std::int64_t kClock = 1700000000;
constexpr const char* kRead = "order/get_bus_order";
constexpr const char* kFill = "order/complete_bus_order";
constexpr const char* kFillRibbon = "order/complete_bus_order_with_ribbon";
constexpr const char* kHelp = "order/help_bus_order";
constexpr const char* kSendOff = "order/complete_bus_orders";

// Flour (index 1, 9/1/0, gold 20, 2 ribbons a unit) and milk (index 2, 9/1/1, gold 10, 5 ribbons).
const std::string kTable = "type,index,subtype,spriteframe,inven,gold,NeedRibon\n"
                           "9,1,1,0,2,20,2\n"
                           "9,2,1,1,2,10,5\n";
// Time coupons by the seconds still to wait: 1 up to 300 s, 4 up to an hour, nothing beyond.
const std::string kPrices = "NeedRibbon,MinOrder,MaxOrder\n1,0,300\n4,300,3600\n";

// Cafe 1001 holds 3 flour and 1 milk; 1002 holds nothing.
const std::string kStorage = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <MaterialStorageInfo>
    <MT CID="1001" T="9" S="1" F="0" C="3" />
    <MT CID="1001" T="9" S="1" F="1" C="1" />
  </MaterialStorageInfo>
</RSLT>
)";

// The amounts every test counts from: 100 gold (G), 30 ribbons (C), 3 time coupons (CP), 9 express
// coupons (QCP) and a bus score of 7 (BS). The cafe id is a placeholder, so the same file also
// seeds cafe 1002 with 30 ribbons of its own.
const std::string kPlayer = R"(<RSLT Result="1" timestamp="{{timestamp}}"><UD CID="{{cafe_id}}" NM="TWluYQ==" G="100" E="50" C="30" CP="3" QCP="9" BS="7" /></RSLT>)";

class CafeBusTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        // Storage, player, goods table and ribbon prices are all in place before the first
        // command, and the clock stands still until a test moves it, so times can be compared
        // exactly.
        startServer({{"answers/order/get_storage_for_login.xml", kStorage},
                     {"answers/cafe/get_cafe.xml", kPlayer},
                     {"ObjectData.csv", kTable},
                     {"RibbonInfo.csv", kPrices}},
                    kClock);
    }
    // Each call asks the server again. A record taken before a command therefore keeps the old
    // values and serves as the base for the comparison.
    XmlRecord orders(const char* cafe = "1001") { return element(body(kRead, cafe), "BusOrder"); }
    XmlRecord user() { return element(body("cafe/get_cafe", "1001"), "UD"); }
    // Looks at the server's held state directly and not at an answer. The item is named by type,
    // subtype and spriteframe, while the orders name the same flour by its table index 1.
    int flour(std::int64_t cafe = 1001) { return held(cafe).stored(CafeItem{9, 1, 0}); }
    // Fills every open order of cafe 1001 with ribbons.
    void fillAll()
    {
        // One read is enough, since filling a slot leaves the goods of the others as they were. On
        // a new bus eleven one-unit orders are open against 4 units in storage, so seven units are
        // paid from the 30 ribbons at 2 or 5 each.
        const XmlRecord o = orders();
        for (int n = 1; n <= 12; ++n) {
            const std::string k = std::to_string(n);
            // A filled slot, such as slot 2 of a new bus, would be refused with -1 and must be
            // skipped.
            if (o.number("compl_" + k) == 0) {
                // A failed ASSERT leaves only this helper; the calling test runs on, so its later
                // failures may stem from here.
                ASSERT_EQ(resultOf(body(kFillRibbon, "1001," + k + "," + o.text("idx_" + k))), "1") << "slot " << k;
            }
        }
    }
};

TEST_F(CafeBusTest, ANewCafesBusWantsItsStoredGoodsWithOneOrderOfferedAndOneFilledByAFriend)
{
    // This first read deals the set; the later reads in the test must find the same one.
    const std::string answer = body(kRead, "1001");
    EXPECT_EQ(resultOf(answer), "1");
    const XmlRecord o = element(answer, "BusOrder");
    // Back ten minutes ago: it left 21600 + 600 s before.
    EXPECT_EQ(o.number("restart_time"), kClock - 22200);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const std::string k = std::to_string(n);
        // The storage file holds both goods, so either index is right and later tests must look up
        // which one a slot wants.
        EXPECT_TRUE(o.number("idx_" + k) == 1 || o.number("idx_" + k) == 2) << "only goods the storage holds";
        EXPECT_EQ(o.number("cnt_" + k), 1);
        EXPECT_GT(o.number("gold_" + k), 0);
        EXPECT_GT(o.number("exp_" + k), 0);
    }
    // The help field is 0 for an order not offered, 1 while it asks for help, and the helper's
    // cafe id once a friend has filled it. Slot 1 is thus still open, and slot 2 was filled by
    // cafe 1002.
    EXPECT_EQ(o.number("help_1"), 1);
    EXPECT_EQ(o.number("compl_1"), 0);
    EXPECT_EQ(o.number("help_2"), 1002);
    EXPECT_EQ(o.number("compl_2"), 1);
    EXPECT_EQ(o.text("help_name_2"), "SnVu") << "Jun in Base64";
    EXPECT_EQ(o.text("av_2"), "1005^7012");
    // The visitor's and the login's reads give the same held set.
    EXPECT_EQ(body("order/get_bus_order_for_login", "1001"), body(kRead, "1001"));
    EXPECT_EQ(body("order/get_bus_order_no_reset", "1001"), body(kRead, "1001"));
}

TEST_F(CafeBusTest, AnOpenOrderIsFilledFromStorageOnceAndPaysItsGoldAndExperience)
{
    // Slot 3 is the first one neither offered nor filled on a new bus.
    const XmlRecord before = orders();
    const std::string idx = before.text("idx_3");
    // The deal decides the goods, so the item follows the index: "1" means flour, going from 3 to
    // 2, and otherwise milk, going from 1 to 0.
    const int goodsBefore = held().stored(idx == "1" ? CafeItem{9, 1, 0} : CafeItem{9, 1, 1});
    // The parameters are the cafe, the slot and the goods index, which must match what the slot
    // wants.
    const std::string answer = body(kFill, "1001,3," + idx);
    ASSERT_EQ(resultOf(answer), "1");
    const XmlRecord pay = element(answer, "BusOrder");
    EXPECT_EQ(pay.number("UExp"), before.number("exp_3"));
    EXPECT_EQ(pay.number("Gold"), before.number("gold_3"));
    EXPECT_EQ(pay.number("EventReward"), 1);
    // The reply already carries the new total, 100 plus the order's gold, and the later read must
    // agree with it.
    EXPECT_EQ(element(answer, "UD").number("G"), 100 + before.number("gold_3"));
    EXPECT_EQ(held().stored(idx == "1" ? CafeItem{9, 1, 0} : CafeItem{9, 1, 1}), goodsBefore - 1);
    EXPECT_EQ(orders().number("compl_3"), 1) << "a later read sees it filled";
    EXPECT_EQ(user().number("G"), 100 + before.number("gold_3"));

    // The rows rely on the fill above: slot 3 is now taken, slot 2 was taken from the start, and
    // slot 4 wants index 1 or 2 but never 99. Slots run from 1 to 12, so 0 and 13 lie just
    // outside.
    const struct {
        const char* what;
        std::string p;
        const char* result;
    } refused[] = {
        {"the same slot again", "1001,3," + idx, "-1"},
        {"the slot a friend filled", "1001,2," + before.text("idx_2"), "-1"},
        {"another goods index", "1001,4,99", "-1"},
        {"slot 0", "1001,0,1", "-1"},
        {"slot 13", "1001,13,1", "-1"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(resultOf(body(kFill, c.p)), c.result) << c.what;
    // Checked after all five refusals, so gold paid by any one of them would show.
    EXPECT_EQ(user().number("G"), 100 + before.number("gold_3")) << "a refusal pays nothing";
}

TEST_F(CafeBusTest, GoodsShortAreRefusedFromStorageButFilledWithRibbonsPaidPerMissingUnit)
{
    // One milk held: the second milk order is short.
    const XmlRecord o = orders();
    // Collects the slots that want milk, leaving out 1 and 2 because those are already offered or
    // filled.
    std::vector<int> milk;
    for (int n = 3; n <= 12; ++n)
        if (o.number("idx_" + std::to_string(n)) == 2)
            milk.push_back(n);
    // Guards the subscripts 0 and 1 below; with fewer than two milk orders the shortage could not
    // be set up.
    ASSERT_GE(milk.size(), 2u);
    // Takes the only milk out of storage, which is what makes the next order short.
    ASSERT_EQ(resultOf(body(kFill, "1001," + std::to_string(milk[0]) + ",2")), "1");
    EXPECT_EQ(resultOf(body(kFill, "1001," + std::to_string(milk[1]) + ",2")), "-3");
    // The refusal must leave the order open, since the ribbon command fills this same slot next.
    EXPECT_EQ(orders().number("compl_" + std::to_string(milk[1])), 0);
    const std::string paid = body(kFillRibbon, "1001," + std::to_string(milk[1]) + ",2");
    EXPECT_EQ(resultOf(paid), "1");
    EXPECT_EQ(element(paid, "UD").number("C"), 30 - 5) << "one milk missing at 5 ribbons";
    EXPECT_EQ(orders().number("compl_" + std::to_string(milk[1])), 1);
    // The missing unit is paid for and not drawn, so the stock stays at 0 and does not go
    // negative.
    EXPECT_EQ(held().stored(CafeItem{9, 1, 1}), 0);
    EXPECT_EQ(user().number("C"), 25);

    // Flour held: the ribbon road takes it from storage and charges nothing.
    int flourSlot = 0;
    for (int n = 3; n <= 12 && flourSlot == 0; ++n)
        if (o.number("idx_" + std::to_string(n)) == 1)
            flourSlot = n;
    // Slots count from 1, so 0 means that no flour order was found.
    ASSERT_NE(flourSlot, 0);
    // With 3 flour in storage nothing is missing: the stock drops to 2 and the ribbons stay at 25.
    ASSERT_EQ(resultOf(body(kFillRibbon, "1001," + std::to_string(flourSlot) + ",1")), "1");
    EXPECT_EQ(user().number("C"), 25);
    EXPECT_EQ(flour(), 2);
}

TEST_F(CafeBusTest, AShortfallBeyondTheRibbonsHeldIsRefusedAndLeavesTheOrderOpen)
{
    // Both files are replaced before the first command for the cafe, so its state is seeded from
    // these and not from the fixture's. The record has no G, so any gold paid out would show as a
    // number above 0.
    write("answers/cafe/get_cafe.xml", R"(<RSLT Result="1" timestamp="{{timestamp}}"><UD CID="{{cafe_id}}" C="4" /></RSLT>)");
    write("answers/order/get_storage_for_login.xml", R"(<RSLT Result="1" timestamp="{{timestamp}}"><MaterialStorageInfo /></RSLT>)");
    // An empty storage is asked for flour and milk; one milk costs 5 of the 4 ribbons held.
    const XmlRecord o = orders();
    int milkSlot = 0;
    for (int n = 3; n <= 12 && milkSlot == 0; ++n)
        if (o.number("idx_" + std::to_string(n)) == 2)
            milkSlot = n;
    ASSERT_NE(milkSlot, 0);
    // The price is 5 and 4 are held, hence -2. Nothing is taken in part: the order stays open and
    // the 4 ribbons remain.
    EXPECT_EQ(resultOf(body(kFillRibbon, "1001," + std::to_string(milkSlot) + ",2")), "-2");
    EXPECT_EQ(orders().number("compl_" + std::to_string(milkSlot)), 0);
    EXPECT_EQ(user().number("C"), 4);
    EXPECT_EQ(user().number("G"), 0) << "nothing paid out";
}

TEST_F(CafeBusTest, AtMostThreeOrdersAreOfferedAndAVisitorFillsAnOfferedOneUnderHisId)
{
    // Slots 1 (offered) and 2 (filled by a friend) use two of the three.
    const XmlRecord o = orders();
    // The last parameter picks the action. A 1 asks for help with the cafe's own slot, while a
    // cafe id there fills that cafe's order as a visitor.
    EXPECT_EQ(resultOf(body(kHelp, "1001,3," + o.text("idx_3") + ",1")), "1");
    EXPECT_EQ(orders().number("help_3"), 1);
    // Slots 1, 2 and 3 now make up the three; slot 2 still counts although it has been filled.
    EXPECT_EQ(resultOf(body(kHelp, "1001,4," + o.text("idx_4") + ",1")), "-1") << "a fourth";
    EXPECT_EQ(resultOf(body(kHelp, "1001,3," + o.text("idx_3") + ",1")), "-1") << "asked already";
    EXPECT_EQ(orders().number("help_4"), 0);

    // Cafe 1001 visits 1002 (which holds nothing: flour and milk) and fills its offered slot 1.
    const XmlRecord friendBus = orders("1002");
    const std::string idx = friendBus.text("idx_1");
    // The help commands below send goods index 1 as a fixed text, so the slot has to want flour.
    ASSERT_EQ(idx, "1");
    // In order: the helping cafe, the slot, the goods index and the visited cafe.
    const std::string answer = body(kHelp, "1001,1,1,1002");
    ASSERT_EQ(resultOf(answer), "1");
    const XmlRecord pay = element(answer, "HelpOrder");
    EXPECT_EQ(pay.number("Gold"), friendBus.number("gold_1"));
    EXPECT_GT(pay.number("Bonus"), 0);
    // The helper's flour goes from 3 to 2. Cafe 1002's bus gets the order filled without its own
    // storage being used.
    EXPECT_EQ(flour(), 2) << "the visitor's own storage";
    const XmlRecord after = orders("1002");
    EXPECT_EQ(after.number("compl_1"), 1);
    // The 1 that marked the order as offered gives way to the helper's id, and the name beside it
    // is the NM of the helper's player record.
    EXPECT_EQ(after.number("help_1"), 1001);
    EXPECT_EQ(after.text("help_name_1"), "TWluYQ==");
    EXPECT_EQ(resultOf(body(kHelp, "1001,1,1,1002")), "-1") << "filled already";
    EXPECT_EQ(resultOf(body(kHelp, "1001,3," + friendBus.text("idx_3") + ",1002")), "-1") << "not offered";
    // Slot 3 of cafe 1001 was offered above and is still open, so this refusal comes from the
    // helper and the visited cafe being the same.
    EXPECT_EQ(resultOf(body(kHelp, "1001,3," + o.text("idx_3") + ",1001")), "-1") << "the own cafe";
}

TEST_F(CafeBusTest, AVisitorShortOfTheGoodsPaysTheShortfallFromHisOwnRibbons)
{
    // Cafe 1002 holds nothing; 1001's offered slot 1 wants one flour, 2 ribbons.
    ASSERT_EQ(orders().text("idx_1"), "1");
    const std::string answer = body("order/help_bus_order_with_ribbon", "1002,1,1,1001");
    ASSERT_EQ(resultOf(answer), "1");
    EXPECT_EQ(element(answer, "UD").number("C"), 30 - 2);
    // Read back from cafe 1002's own record, to show that the 2 ribbons left its held 30 and not
    // just the reply.
    EXPECT_EQ(element(body("cafe/get_cafe", "1002"), "UD").number("C"), 28);
    EXPECT_EQ(user().number("C"), 30) << "the visited cafe pays nothing";
    EXPECT_EQ(flour(), 3) << "nor gives its goods";
    EXPECT_EQ(orders().number("help_1"), 1002);
}

// Cafe 1001's friends 1002 and 1003, each with its own bus.
class CafeBusHelpTest : public CafeBusTest {
protected:
    void SetUp() override
    {
        // Replaces the base set-up and repeats its files, adding the friend list. The list is one
        // file for every cafe, so cafe 1002 is also given itself as a friend, which the last check
        // of the test depends on.
        startServer({{"answers/order/get_storage_for_login.xml", kStorage},
                     {"answers/cafe/get_cafe.xml", kPlayer},
                     {"answers/friend/get_friends_for_login.xml",
                      R"(<RSLT Result="1" timestamp="{{timestamp}}"><FF CT="1" C="2" /><Friend>)"
                      R"(<FI CID="1002" CL="9" FN="SnVu" /><FI CID="1003" CL="22" FN="SGFuYQ==" /></Friend></RSLT>)"},
                     {"ObjectData.csv", kTable},
                     {"RibbonInfo.csv", kPrices}},
                    kClock);
    }
    // The HC of each BHC row of the help search, by cafe.
    std::map<std::int64_t, std::int64_t> asking(const char* cafe)
    {
        // Keyed by cafe id, so the order of the rows does not matter to the comparisons.
        std::map<std::int64_t, std::int64_t> out;
        for (const XmlRecord& r : testserver::readElements(body("order/get_bus_order_for_help_count", cafe), "BHC"))
            out[r.number("CID")] = r.number("HC");
        return out;
    }
};

TEST_F(CafeBusHelpTest, TheHelpSearchCountsEachFriendsAskingOrdersAndAHelpTakesOneAway)
{
    using Asking = std::map<std::int64_t, std::int64_t>;
    EXPECT_EQ(asking("1001"), (Asking{{1002, 1}, {1003, 1}})) << "a new bus offers slot 1";
    // Cafe 1002 asks for help with its own slot 3, raising its count from 1 to 2. Slot 2 is not
    // counted, as it is already filled.
    ASSERT_EQ(resultOf(body(kHelp, "1002,3," + orders("1002").text("idx_3") + ",1")), "1");
    EXPECT_EQ(asking("1001"), (Asking{{1002, 2}, {1003, 1}}));

    // The asking friend's order shows the slots that ask (1 and 3) or asked (2, filled by a friend);
    // the help pays as a visit's help does.
    const XmlRecord own = orders("1002");
    const XmlRecord asked = element(body("order/get_bus_order_for_help", "1002"), "BusOrder");
    EXPECT_EQ(asked.number("restart_time"), own.number("restart_time"));
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const std::string k = std::to_string(n);
        // Slots 4 to 12 never asked, so all their fields must read 0, even the goods index that
        // the cafe's own read shows.
        const bool shown = n <= 3;
        for (const char* field : {"idx_", "exp_", "gold_", "cnt_", "help_", "compl_"})
            EXPECT_EQ(asked.number(field + k), shown ? own.number(field + k) : 0) << field;
    }
    const std::string answer = body(kHelp, "1001,1," + orders("1002").text("idx_1") + ",1002");
    ASSERT_EQ(resultOf(answer), "1");
    const XmlRecord pay = element(answer, "BusOrder");
    // The order is read again after the help: a filled order keeps its experience and gold
    // figures, so they still equal what was paid.
    EXPECT_EQ(pay.number("UExp"), orders("1002").number("exp_1"));
    EXPECT_EQ(pay.number("Gold"), orders("1002").number("gold_1"));
    EXPECT_EQ(pay.number("EventReward"), 1);
    // Slot 1 is filled and only slot 3 still asks, so the count falls from 2 to 1.
    EXPECT_EQ(asking("1001"), (Asking{{1002, 1}, {1003, 1}}));

    // A bus away asks nothing; a cafe is never its own helper.
    ASSERT_EQ(resultOf(body("order/cancel_bus_order", "1003")), "1");
    EXPECT_EQ(asking("1001"), (Asking{{1002, 1}, {1003, 0}}));
    // Cafe 1002 is in its own friend list but gets no row for itself.
    EXPECT_EQ(asking("1002"), (Asking{{1003, 0}}));
}

TEST_F(CafeBusTest, TheHelpSearchOfACafeWithoutFriendsStillAnswersAChild)
{
    const std::string none = body("order/get_bus_order_for_help_count", "1001");
    EXPECT_EQ(resultOf(none), "1");
    EXPECT_EQ(none.find("<BHC"), std::string::npos);
    // With no friend rows the parent element must still be there, written exactly in this empty
    // form.
    EXPECT_NE(none.find("<BusHelp/>"), std::string::npos);
}

TEST_F(CafeBusTest, TheSendOffWaitsForEveryOrderThenDealsANewSetAndTheBusIsAwayUntilCalledBack)
{
    EXPECT_EQ(resultOf(body(kSendOff, "1001")), "-1") << "orders open";
    // Slot 2 is filled already, so this closes the remaining eleven and the send-off can pass.
    fillAll();
    const std::string answer = body(kSendOff, "1001");
    ASSERT_EQ(resultOf(answer), "1");
    const XmlRecord pay = element(answer, "BusOrders");
    // All twelve orders count, including the one a friend filled: 10 experience and 5 score each,
    // 120 and 60 in total.
    EXPECT_EQ(pay.number("UExp"), 12 * 10);
    EXPECT_EQ(pay.number("BusScore"), 12 * 5);
    EXPECT_EQ(pay.number("MSJ"), 1);
    // The reply gives the score from before the trip, 7, with the 60 earned beside it. The held
    // record is at 67 at once, so a reply of 67 would be counted twice by the client.
    EXPECT_EQ(element(answer, "UD").number("BS"), 7) << "the client adds the score to the record it holds";
    EXPECT_EQ(user().number("BS"), 7 + 60);
    const XmlRecord next = orders();
    // For a bus that is away this is the moment it left. The new set starts with nothing offered
    // and nothing filled, unlike the first set of a new cafe.
    EXPECT_EQ(next.number("restart_time"), kClock);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(next.number("compl_" + std::to_string(n)), 0) << n;
        EXPECT_EQ(next.number("help_" + std::to_string(n)), 0) << n;
    }
    // Away: nothing is filled, sent or cancelled until 21600 s later or a call-back.
    for (const char* key : {kSendOff, "order/cancel_bus_order"})
        EXPECT_EQ(resultOf(body(key, "1001")), "-1") << key;
    // Ribbons do not get round the wait: the new orders can be read but not filled while the bus
    // is out.
    EXPECT_EQ(resultOf(body(kFillRibbon, "1001,1," + next.text("idx_1"))), "-1");
    // The call-back costs the time coupons of the wait left: 4 with 3000 s left, 3 held.
    server->setClock(kClock + 21600 - 3000);
    // 3000 s fall in the 300 to 3600 row of the price table, which asks 4 coupons where 3 are
    // held. The refusal leaves both the departure time and the coupons alone.
    EXPECT_EQ(resultOf(body("order/go_restart_time_bus_order", "1001")), "-2");
    EXPECT_EQ(orders().number("restart_time"), kClock) << "still away";
    EXPECT_EQ(user().number("CP"), 3);
    // One second before the bus is due, so it still counts as away and the cheapest row applies.
    server->setClock(kClock + 21599);
    EXPECT_EQ(resultOf(body(kFillRibbon, "1001,1," + next.text("idx_1"))), "-1") << "a second short";
    const std::string back = body("order/go_restart_time_bus_order", "1001");
    ASSERT_EQ(resultOf(back), "1");
    EXPECT_EQ(element(back, "UD").number("CP"), 3 - 1) << "1 s left costs 1";
    EXPECT_EQ(user().number("CP"), 2);
    // The call-back sets the departure a full 21600 s before now, giving kClock - 1, so the wait
    // is over at this very second.
    EXPECT_EQ(orders().number("restart_time"), kClock + 21599 - 21600);
    EXPECT_EQ(resultOf(body("order/go_restart_time_bus_order", "1001")), "-1") << "it is back";
    // The same order that was refused a moment ago is accepted without moving the clock.
    EXPECT_EQ(resultOf(body(kFillRibbon, "1001,1," + next.text("idx_1"))), "1");
}

TEST_F(CafeBusTest, ACancelSendsTheBusAwayUnpaidWithANewSet)
{
    ASSERT_EQ(resultOf(body("order/cancel_bus_order", "1001")), "1");
    EXPECT_EQ(orders().number("restart_time"), kClock);
    // Slot 2 was filled in the first set, so a 0 here shows that a new one was dealt.
    EXPECT_EQ(orders().number("compl_2"), 0);
    EXPECT_EQ(user().number("BS"), 7);
}

// --- express delivery ---------------------------------------------------------------------------

class CafeSpeedyTest : public CafeBusTest {
protected:
    XmlRecord info() { return element(body("quest_speedy/get_quest_speedy", "1001"), "QuestSpeedyInfo"); }
};

TEST_F(CafeSpeedyTest, APeriodIsBoughtForRibbonsOrTenCouponsAndLengthensFromItsEnd)
{
    // An end time of 0 stands for no period bought.
    EXPECT_EQ(info().number("ET"), 0);
    // The second parameter picks the offer: 10 pays with ten express coupons, while 0 and 1 pay
    // with ribbons. The refusal leaves all nine coupons.
    EXPECT_EQ(resultOf(body("quest_speedy/set_quest_speedy", "1001,10")), "-2") << "nine coupons";
    EXPECT_EQ(user().number("QCP"), 9);
    const std::string bought = body("quest_speedy/set_quest_speedy", "1001,0");
    ASSERT_EQ(resultOf(bought), "1");
    // Offer 0 costs 10 of the 30 ribbons and runs for one day from the clock.
    EXPECT_EQ(element(bought, "QuestSpeedyInfo").number("ET"), kClock + 86400);
    EXPECT_EQ(user().number("C"), 20);
    EXPECT_EQ(resultOf(body("quest_speedy/set_quest_speedy", "1001,1")), "-2") << "25 ribbons, 20 held";
    // Bought while the first day still runs, so the second day is added to its end and the two
    // last 2 * 86400 s together.
    EXPECT_EQ(resultOf(body("quest_speedy/set_quest_speedy", "1001,0")), "1");
    EXPECT_EQ(info().number("ET"), kClock + 2 * 86400) << "from the end, not from now";
    // Offer 3 does not exist, which gives -1 and not the -2 of a price that cannot be paid.
    EXPECT_EQ(resultOf(body("quest_speedy/set_quest_speedy", "1001,3")), "-1");
}

TEST_F(CafeSpeedyTest, ARunCostsGoldIsRefusedWhileOutOrRestingAndItsGoodsAreCollectedIntoStorage)
{
    EXPECT_EQ(resultOf(body("quest_speedy/create_quest_speedy", "1001,9,1,0,3")), "-1") << "no period";
    ASSERT_EQ(resultOf(body("quest_speedy/set_quest_speedy", "1001,0")), "1");
    // Counts of 0 and 11 are out of range, and neither 9/7/0 nor 8/1/0 is in the goods table. A
    // period is running, so it cannot be the cause.
    for (const char* p : {"1001,9,1,0,0", "1001,9,1,0,11", "1001,9,7,0,1", "1001,8,1,0,1"})
        EXPECT_EQ(resultOf(body("quest_speedy/create_quest_speedy", p)), "-1") << p;
    // Flour of 20 gold: whole part of 5.5 is 5 a unit, 15 for three.
    ASSERT_EQ(resultOf(body("quest_speedy/create_quest_speedy", "1001,9,1,0,3")), "1");
    // 3 units at 5 gold take 15 from the 100. The fraction is dropped per unit; dropped from the
    // sum of 16.5 it would have cost 16.
    EXPECT_EQ(user().number("G"), 85);
    const XmlRecord out = info();
    EXPECT_EQ(out.number("T"), 9);
    EXPECT_EQ(out.number("ST"), 1);
    EXPECT_EQ(out.number("F"), 0);
    EXPECT_EQ(out.number("CNT"), 3);
    // Milk is a valid item and the gold would do, so only the run still out can refuse it.
    EXPECT_EQ(resultOf(body("quest_speedy/create_quest_speedy", "1001,9,1,1,1")), "-1") << "a run is out";

    server->setClock(kClock + 100);
    const std::string collected = body("quest_speedy/complete_quest_speedy", "1001");
    ASSERT_EQ(resultOf(collected), "1");
    const XmlRecord came = element(collected, "QuestSpeedyInfo");
    EXPECT_EQ(came.number("CNT"), 3);
    // The collection time is kept and starts the pet's rest; the sending time plays no part in it.
    EXPECT_EQ(came.number("UT"), kClock + 100);
    EXPECT_EQ(flour(), 3 + 3);
    // The type goes back to 0, so the same run cannot be collected again.
    EXPECT_EQ(info().number("T"), 0);
    EXPECT_EQ(info().number("UT"), kClock + 100);
    EXPECT_EQ(resultOf(body("quest_speedy/complete_quest_speedy", "1001")), "-1") << "nothing to collect";
    // The rest lasts 7200 s from the collection: refused after 7199 s, allowed at exactly 7200.
    // The period bought for a day is still running at both times.
    server->setClock(kClock + 100 + 7199);
    EXPECT_EQ(resultOf(body("quest_speedy/create_quest_speedy", "1001,9,1,1,1")), "-1") << "resting";
    server->setClock(kClock + 100 + 7200);
    EXPECT_EQ(resultOf(body("quest_speedy/create_quest_speedy", "1001,9,1,1,1")), "1");
    EXPECT_EQ(user().number("G"), 85 - 3) << "milk of 10 gold: whole part of 3.0";
}

TEST_F(CafeSpeedyTest, TenCouponsBuyThePeriod)
{
    // No ribbons are held, so the coupons alone must pay. Ten is exactly the price and leaves 0.
    write("answers/cafe/get_cafe.xml", R"(<RSLT Result="1" timestamp="{{timestamp}}"><UD CID="{{cafe_id}}" C="0" QCP="10" /></RSLT>)");
    ASSERT_EQ(resultOf(body("quest_speedy/set_quest_speedy", "1001,10")), "1");
    EXPECT_EQ(user().number("QCP"), 0);
    EXPECT_GT(info().number("ET"), kClock);
}

} // namespace
