// The cafe events as the local game server keeps them per cafe: the events seeded from their file
// with the delivered count of the player record, deliveries that add to it and take the items
// from storage, the Gift of a tier reached, the refusals, and the event ranking by that count.
#include <gtest/gtest.h>

#include <string>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using servertest::element;
using servertest::resultOf;

namespace {

// Delivers goods to two running events and follows three things together: the delivered count, the
// storage and the Gift in the reply. Player, events and storage are seeded from files, and the
// count starts at the 5 in the player's ECT. Both events share that one count, so a delivery to
// either moves the cafe toward the tiers of both. The ranking commands then place the cafe by the
// same number.
constexpr std::int64_t kClock = 1700000000;
const std::string kPlayer =
    R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD CID="1001" AID="5001" CL="14" ECT="5" NM="TWluYQ==" /></User></RSLT>)";
// Flour toward 10 (a pie), 30 and 50; the second event asks for milk.
const std::string kEvents = R"(<RSLT Result="1" timestamp="{{timestamp}}">)"
                            R"(<EV T="3" CMP="9#1#0" RWD="10#1#0#9#4#2^30#2#0#9#31#0^50#1#0#9#34#0" ST="{{timestamp-60}}" ET="{{timestamp+3600}}" />)"
                            R"(<EV2 T="5" CMP="9#1#1" RWD="10#1#0#9#4#2^20#1#0#9#31#1^40#1#0#9#34#1" ST="{{timestamp-60}}" ET="{{timestamp+3600}}" />)"
                            R"(<POD EV="101^1^2^2" /></RSLT>)";
// 12 flour and 3 milk: enough to pass the first tier at 10, yet too little for the first refused
// delivery of 13.
const std::string kStorage = R"(<RSLT Result="1" timestamp="{{timestamp}}"><MaterialStorageInfo>)"
                             R"(<MT CID="1001" T="9" S="1" F="0" C="12" /><MT CID="1001" T="9" S="1" F="1" C="3" />)"
                             R"(</MaterialStorageInfo></RSLT>)";

class CafeEventsServerTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/cafe/get_cafe.xml", kPlayer},
                     {"answers/cafe/get_cafe_event.xml", kEvents},
                     {"answers/order/get_storage_for_login.xml", kStorage}},
                    kClock);
    }
    // Reads the count from the UD that comes with the events answer, so it shows what the server
    // holds after each delivery.
    std::int64_t delivered() { return element(body("cafe/get_cafe_event", "1001"), "UD").number("ECT"); }
};

TEST_F(CafeEventsServerTest, DeliveriesCountTowardTheTiersAndAreRefusedPastTheGoal)
{
    const std::string events = body("cafe/get_cafe_event", "1001");
    EXPECT_EQ(element(events, "EV").number("T"), 3);
    EXPECT_EQ(element(events, "EV2").number("T"), 5);
    EXPECT_EQ(element(events, "POD").text("EV"), "101^1^2^2");
    EXPECT_EQ(delivered(), 5);

    // The cases run in order on one state, each count building on the one before. 5 + 4 = 9 stays
    // below the tier at 10, and 9 + 2 = 11 crosses it and brings the Gift. 11 + 40 = 51 would pass
    // the last tier at 50; only 6 flour are left by then, but the answer is -1 and not -2, so the
    // goal decides before the stock does.
    struct Case {
        const char* what;
        const char* command;
        const char* p;
        const char* result;
        std::int64_t count;  // delivered after it
        bool gift;
    } cases[] = {
        {.what = "more than stored", .command = "cafe/reward_cafe_event", .p = "1001,9,1,0,13", .result = "-2", .count = 5, .gift = false},
        {.what = "an item not asked for", .command = "cafe/reward_cafe_event", .p = "1001,9,1,1,1", .result = "-1", .count = 5, .gift = false},
        {.what = "nothing", .command = "cafe/reward_cafe_event", .p = "1001,9,1,0,0", .result = "-1", .count = 5, .gift = false},
        {.what = "short of tier 1", .command = "cafe/reward_cafe_event", .p = "1001,9,1,0,4", .result = "1", .count = 9, .gift = false},
        {.what = "reaching tier 1", .command = "cafe/reward_cafe_event", .p = "1001,9,1,0,2", .result = "1", .count = 11, .gift = true},
        {.what = "past the final goal", .command = "cafe/reward_cafe_event", .p = "1001,9,1,0,40", .result = "-1", .count = 11, .gift = false},
        // Both events count on the one delivered count: tier 1 of the second is behind it already.
        {.what = "the second event's milk", .command = "cafe/reward_cafe_event2", .p = "1001,9,1,1,1", .result = "1", .count = 12, .gift = false},
        {.what = "flour to the second event", .command = "cafe/reward_cafe_event2", .p = "1001,9,1,0,1", .result = "-1", .count = 12, .gift = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reply = body(c.command, c.p);
        EXPECT_EQ(resultOf(reply), c.result) << reply;
        // A Gift comes only with the delivery that crosses a tier. The milk takes the count from
        // 11 to 12, past the second event's 10 but short of its 20, so it brings none.
        EXPECT_EQ(reply.find("<Gift") != std::string::npos, c.gift) << reply;
        // Checked after every case, so a refusal that still counted would be caught at its own
        // row.
        EXPECT_EQ(delivered(), c.count);
    }
    // 6 flour and 1 milk left storage.
    const auto snapshot = server->cafeState(1001);
    // The state is optional and must be there before it is read through the pointer below.
    ASSERT_TRUE(snapshot.has_value());
    // 12 - 4 - 2 = 6: only the two accepted flour deliveries were taken, and none of the refused
    // ones.
    EXPECT_EQ(snapshot->stored({9, 1, 0}), 6);
    EXPECT_EQ(snapshot->stored({9, 1, 1}), 2);
    EXPECT_EQ(snapshot->stored({9, 4, 2}), 1) << "the pie of tier 1";
}

TEST_F(CafeEventsServerTest, TheRankingPlacesTheCafeByItsDeliveredCount)
{
    // Both commands must give the same ranking from the same delivered count, so one body of
    // checks serves them.
    for (const char* command : {"ranking/get_rank_for_event", "ranking/get_rank_special_order_event"}) {
        SCOPED_TRACE(command);
        const std::string reply = body(command, "1001,0,0,0");
        const testserver::XmlRecord ranks = element(reply, "RANKS");
        // The cafe's own rank and score: second place with the 5 delivered from the seed, as
        // nothing is delivered in this test.
        EXPECT_EQ(ranks.number("MR"), 2);
        EXPECT_EQ(ranks.number("MS"), 5);
        const auto rows = testserver::readElements(reply, "RANK");
        // Stops here if the number of rows differs, since the checks below use fixed positions.
        // Rank 2 is row 1, as the rows count from 0.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1].number("ID"), 1001);
        EXPECT_EQ(rows[1].text("NM"), "TWluYQ==");
        EXPECT_GT(rows[0].number("SC"), rows[1].number("SC"));
    }
}

} // namespace
