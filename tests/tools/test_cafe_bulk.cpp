// The local game server's edit-mode bulk commands and look changes, sent over real HTTP: a list
// of objects stored or sold at once (all or nothing), a chair or table and a landmark plot taking
// a look out of the inventory, and the reads that show it afterwards.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"

using testserver::CafeItem;
using testserver::CafeSnapshot;

namespace {

constexpr std::int64_t kClock = 1700000000;

// Object 601 is a table, 602 and 603 are chairs that differ in frame, 604 is a machine with an
// order, and 605 is a wall that the table below marks as not sellable. The ids end at 605, which a
// later check on new records depends on.
const std::string kObjects = R"(<?xml version="1.0" encoding="UTF-8"?>
<RSLT Result="1" timestamp="{{timestamp}}">
  <ObjectMgr>
    <OBI OID="601" X="10" Y="5" T="10" S="1" F="0" M="0" COID="-1" SL="0" />
    <OBI OID="602" X="8" Y="5" T="11" S="1" F="0" M="3" COID="-1" SL="0" />
    <OBI OID="603" X="12" Y="5" T="11" S="1" F="1" M="1" COID="-1" SL="0" />
    <OBI OID="604" X="4" Y="16" T="8" S="1" F="0" M="0" COID="-1" SL="2" />
    <OBI OID="605" X="9" Y="1" T="12" S="2" F="0" M="1" COID="-1" />
  </ObjectMgr>
</RSLT>
)";
// One order on machine 604, there to show that it leaves together with its object.
const std::string kOrders = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <SysOrder Oid="604" Cid="0" Sid="9001" Type="9" SubType="4" Frame="2" CT="-100" />
</RSLT>
)";
const std::string kPlayer = R"(<RSLT Result="1" timestamp="{{timestamp}}"><User><UD AID="5" CID="1001" G="1000" C="10" /></User></RSLT>
)";
// Attribute names carry the plot's number, so plot 6 is read from T6, S6, F6 and M6. It is the one
// plot of type 74, the type the look-change test works with.
const std::string kLandmarks = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <LDO T1="75" S1="1" F1="0" M1="0" />
  <LDO T2="76" S2="1" F2="0" M2="0" />
  <LDO T3="76" S3="1" F3="0" M3="0" />
  <LDO T4="76" S4="1" F4="0" M4="0" />
  <LDO T5="76" S5="1" F5="0" M5="0" />
  <LDO T6="74" S6="6" F6="0" M6="0" />
</RSLT>
)";
// Sale prices: the table a tenth of its 300 gold, the ribbon chair 20 gold per ribbon, the plain
// chair a tenth of 200; the wall is not for sale.
const std::string kTable = "name,type,subtype,spriteframe,sellable,gold,cash,BuildTime,BasicQueue,MaxQueue\n"
                           "table,10,1,0,1,300,0,0,0,0\n"
                           "table_b,10,1,1,1,800,0,0,0,0\n"
                           "chair,11,1,0,1,200,0,0,0,0\n"
                           "chair_b,11,1,1,1,0,5,0,0,0\n"
                           "oven,8,1,0,1,500,0,0,2,4\n"
                           "wall,12,2,0,0,0,0,0,0,0\n"
                           "landmark,74,6,0,0,0,0,0,0,0\n"
                           "landmark_b,74,2,0,0,0,0,0,0,0\n"
                           "tile,76,1,0,0,0,0,0,0,0\n";

// The optional minus sign keeps refusal codes such as -4 whole. An answer without a Result gives
// "none", so a comparison fails with a readable value.
std::string resultOf(const std::string& body)
{
    std::smatch m;
    return std::regex_search(body, m, std::regex(R"re(<RSLT Result="(-?\d+)")re")) ? m[1].str() : "none";
}

// Loads a cafe of five objects, one order, a player record and six landmark plots, so that bulk
// commands can be checked against the server's state as well as against later reads.
class CafeBulkTest : public servertest::TempAnswerServer {
protected:
    void SetUp() override
    {
        startServer({{"answers/incafe_objs/get_incafe_objs_with_compress.xml", kObjects},
                     {"answers/system_objs/get_sys_objs_order_for_login.xml", kOrders},
                     {"answers/cafe/get_cafe.xml", kPlayer},
                     {"answers/incafe_objs/get_landmark_objs.xml", kLandmarks},
                     {"ObjectData.csv", kTable}},
                    kClock);
    }
    // The HTTP status is not checked here; a request that gets no answer gives an empty body,
    // which resultOf turns into "none".
    std::string body(const std::string& key, const std::string& p) { return send(key, p).body; }
    // One copy of an item into the inventory, as the shop stores one.
    void stock(int type, int subtype, int frame)
    {
        // A failed ASSERT leaves this helper alone; the calling test carries on, so its own checks
        // must still hold the result to account.
        ASSERT_EQ(resultOf(body("inven_objs/create_inven_obj", "1001,0," + std::to_string(type) + "," +
                                                                     std::to_string(subtype) + "," + std::to_string(frame))),
                  "1");
    }
};

TEST_F(CafeBulkTest, StoredObjectsLeaveTheCafeAndJoinTheInventory)
{
    EXPECT_EQ(resultOf(body("inven_objs/insert_incafe_objs_to_inven", "1001,602^603^604")), "1");
    const CafeSnapshot s = held();
    EXPECT_EQ(s.object(602), nullptr);
    EXPECT_EQ(s.object(603), nullptr);
    EXPECT_EQ(s.object(604), nullptr);
    EXPECT_NE(s.object(601), nullptr);
    // The inventory counts by type, subtype and frame. The two chairs differ in frame and so are
    // counted apart, while the M value of 3 that 602 had plays no part.
    EXPECT_EQ(s.count(CafeItem{11, 1, 0}), 1);
    EXPECT_EQ(s.count(CafeItem{11, 1, 1}), 1);
    EXPECT_EQ(s.count(CafeItem{8, 1, 0}), 1);
    EXPECT_EQ(s.order(9001), nullptr) << "the stored machine's orders go with it";
    // The check on the held state is repeated through the client's read, which must leave out the
    // stored objects and still list the others.
    const std::string list = body("incafe_objs/get_incafe_objs_with_compress", "1001");
    EXPECT_EQ(list.find("OID=\"602\""), std::string::npos) << list;
    EXPECT_NE(list.find("OID=\"601\""), std::string::npos) << list;

    // One id without a separator is a list too.
    EXPECT_EQ(resultOf(body("inven_objs/insert_incafe_objs_to_inven", "1001,601")), "1");
    // The table joins the items stored by the first request, under its own type.
    EXPECT_EQ(held().count(CafeItem{10, 1, 0}), 1);

    // A pet that lay on a stored object reports its leave after the store; an object the cafe
    // never held is still refused.
    EXPECT_EQ(resultOf(body("pet/go_sleeping_pet", "1001,4,3,602")), "1");
    EXPECT_EQ(resultOf(body("pet/go_sleeping_pet", "1001,4,3,999")), "-1");
}

TEST_F(CafeBulkTest, SoldObjectsLeaveAndPayTheirSalePrice)
{
    const std::string answer = body("incafe_objs/sell_incafe_objs", "1001,601^602^603");
    EXPECT_EQ(resultOf(answer), "1");
    const CafeSnapshot s = held();
    EXPECT_EQ(s.object(601), nullptr);
    EXPECT_EQ(s.object(603), nullptr);
    EXPECT_TRUE(s.inventory.empty()) << "sold objects do not go to the inventory";
    // 1000 + 30 (table) + 20 (chair) + 100 (ribbon chair)
    EXPECT_EQ(s.player.number("G"), 1150);
    // The answer gives the new total, not the amount earned, and a later read must agree with it.
    EXPECT_NE(answer.find("G=\"1150\""), std::string::npos) << answer;
    EXPECT_NE(body("cafe/get_cafe", "1001").find("G=\"1150\""), std::string::npos);
}

TEST_F(CafeBulkTest, AnyBadIdOrUnsellableObjectRefusesTheWholeList)
{
    // The expected code is part of each case because an object that is not for sale answers -4,
    // while a malformed list or an unknown id answers -1.
    struct Case {
        const char* key;
        const char* p;
        const char* result;
    };
    // Most lists contain the valid 602 next to the bad entry, on either side of it, so a server
    // that acted before checking the whole list would be caught. The last row separates ids with a
    // comma, which makes an extra field and not a longer list.
    const Case cases[] = {
        {"inven_objs/insert_incafe_objs_to_inven", "1001,602^999", "-1"},
        {"inven_objs/insert_incafe_objs_to_inven", "1001,602^602", "-1"},
        {"inven_objs/insert_incafe_objs_to_inven", "1001,602^", "-1"},
        {"inven_objs/insert_incafe_objs_to_inven", "1001,", "-1"},
        {"inven_objs/insert_incafe_objs_to_inven", "1001,602^x", "-1"},
        {"incafe_objs/sell_incafe_objs", "1001,999^602", "-1"},
        {"incafe_objs/sell_incafe_objs", "1001,602^605", "-4"},
        {"incafe_objs/sell_incafe_objs", "1001,602,603", "-1"},
    };
    // held reports a failure for a cafe the server does not hold, and no command has been sent
    // yet, so the cafe is seeded first.
    server->seedCafe(1001);
    const CafeSnapshot before = held();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.p);
        EXPECT_EQ(resultOf(body(c.key, c.p)), c.result);
        const CafeSnapshot after = held();
        // Comparing sizes is enough to notice a lost object, since these commands only take
        // objects away.
        EXPECT_EQ(after.objects.size(), before.objects.size());
        EXPECT_TRUE(after.inventory.empty());
        EXPECT_EQ(after.player.number("G"), before.player.number("G"));
    }
}

// One row of the look-change table. seen is separate from id so that a request for the missing
// object 999 can still check that a real one, 602, kept its look.
struct Change {
    const char* name;
    std::int64_t id;          // the object changed
    int type, subtype, frame; // the new look
    bool stocked;             // a copy of the new look waits in the inventory
    const char* result;
    const char* look;         // "S/F" of object `seen` afterwards
    std::int64_t seen;
};

TEST_F(CafeBulkTest, ALookChangeTakesACopyOutOfTheInventoryAndNamesItsRecord)
{
    // The rows fail for different reasons: -3 when no copy is in the inventory, and -1 when the
    // object is missing, is of another type than the requested look, or is neither chair nor
    // table. The copy is stocked in the -1 rows, so its absence cannot be the cause.
    const Change cases[] = {
        {"a chair", 602, 11, 1, 1, true, "1", "1/1", 602},
        {"a table", 601, 10, 1, 1, true, "1", "1/1", 601},
        {"no copy left", 602, 11, 1, 1, false, "-3", "1/0", 602},
        {"a chair into a table", 602, 10, 1, 1, true, "-1", "1/0", 602},
        {"no such object", 999, 11, 1, 1, true, "-1", "1/0", 602},
        {"not a chair or table", 605, 12, 2, 0, true, "-1", "2/0", 605},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs the original looks and an empty inventory again; without the reset, the
        // look that the first case gives 602 would carry over into the third.
        server->resetCafes();
        server->seedCafe(1001);
        if (c.stocked)
            stock(c.type, c.subtype, c.frame);
        const std::string p = "1001," + std::to_string(c.id) + "," + std::to_string(c.type) + "," +
                              std::to_string(c.subtype) + "," + std::to_string(c.frame);
        const std::string answer = body("incafe_objs/change_incafe_chair_table", p);
        EXPECT_EQ(resultOf(answer), c.result) << answer;
        const CafeSnapshot s = held();
        const testserver::XmlRecord* o = s.object(c.seen);
        // An ASSERT, because the next check dereferences the pointer.
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->text("S") + "/" + o->text("F"), c.look);
        if (std::string(c.result) == "1") {
            EXPECT_TRUE(s.inventory.empty()) << "the copy left the inventory";
            // 606 is one above the highest object id in kObjects. Both successful cases expect it,
            // so the numbering has to start again after the reset.
            EXPECT_NE(answer.find("<Inven C=\"606\""), std::string::npos) << answer;
        } else {
            // The inventory holds one entry if the case stocked a copy and none if it did not.
            EXPECT_EQ(s.inventory.size(), c.stocked ? 1u : 0u) << "a refusal keeps the copy";
        }
    }
}

TEST_F(CafeBulkTest, ALandmarkPlotTakesTheNewLookAndItsReadShowsIt)
{
    // Kept whole, to be compared with the read that follows the refusals.
    const std::string before = body("incafe_objs/get_landmark_objs", "1001");
    EXPECT_NE(before.find(R"(T6="74" S6="6")"), std::string::npos) << before;

    // With a copy of the look in stock, none of these changes a plot.
    stock(74, 2, 0);
    // The fields are the cafe, the plot, the type, subtype and frame of the look, and a last one
    // that must be 0. Plots count from 1 to 6, so 7 and 0 lie just outside on either side.
    const char* const refused[] = {
        "1001,7,74,2,0,0",  // no such plot
        "1001,0,74,2,0,0",
        "1001,6,76,1,0,0",  // another kind than the plot's
        "1001,6,74,2,0,1",  // the last field is 0
    };
    for (const char* p : refused) {
        SCOPED_TRACE(p);
        // Any Result but 1 will do, as the test does not fix which code each refusal gives.
        EXPECT_NE(resultOf(body("incafe_objs/change_landmark_objs", p)), "1");
    }
    // The full text can be compared because the clock is fixed and a timestamp in it cannot move
    // between the two reads.
    EXPECT_EQ(body("incafe_objs/get_landmark_objs", "1001"), before) << "refusals change nothing";
    // The copy is still there, so the request below succeeds with the stock made before the
    // refusals.
    EXPECT_EQ(held().count(CafeItem{74, 2, 0}), 1);

    const std::string answer = body("incafe_objs/change_landmark_objs", "1001,6,74,2,0,0");
    EXPECT_EQ(resultOf(answer), "1");
    EXPECT_NE(answer.find("<Inven C=\""), std::string::npos) << answer;
    EXPECT_TRUE(held().inventory.empty());
    const std::string after = body("incafe_objs/get_landmark_objs", "1001");
    // Only the subtype of plot 6 changes, from 6 to 2; its type, frame and M value read as before.
    EXPECT_NE(after.find(R"(<LDO T6="74" S6="2" F6="0" M6="0" />)"), std::string::npos) << after;
    EXPECT_NE(after.find(R"(<LDO T2="76" S2="1" F2="0" M2="0" />)"), std::string::npos) << "other plots stay";
}

} // namespace
