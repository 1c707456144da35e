// What the local game server keeps per cafe: interior objects, machine orders and the inventory,
// changed by commands and read back over real HTTP.
#include <gtest/gtest.h>


#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"
#include "server/ObjectTable.h"
#include "tools/HttpProbe.h"

using testserver::CafeItem;
using testserver::CafeSnapshot;
using testserver::Fault;
using testserver::LocalGameServer;

namespace {

constexpr std::int64_t kClock = 1700000000;
// Refusals are compared with this whole text, down to the single space inside the element, so an
// added field or a different code would fail the comparison.
const std::string kRefused = R"(<RSLT Result="-1" timestamp="1700000000"> </RSLT>)";

// A comment holding an OBI, an attribute the server does not know, an entity: all must come
// through the seed as written.
const std::string kObjects = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- seeds -> state; not a record: <OBI OID="999" X="1" Y="1" T="1" S="1" F="0" /> -->
<RSLT Result="1" timestamp="{{timestamp}}">
  <ObjectMgr>
    <OBI OID="501" X="4" Y="12" T="8" S="1" F="0" M="0" COID="-1" DRB="2" SL="2" Note="oven &amp; co" />
    <OBI OID="502" X="8" Y="8" T="1" S="1" F="0" M="1" COID="-1" />
    <OBI OID="503" X="3" Y="3" T="13" S="2" F="0" />
    <OBI OID="504" X="5" Y="3" T="13" S="2" F="0" />
    <OBI OID="505" X="9" Y="1" T="12" S="2" F="0" M="1" />
    <OBI OID="506" X="6" Y="6" T="6" S="1" F="0" COID="3" FavoredFriendId="77" />
    <OBI OID="507" X="2" Y="2" T="42" S="1" F="0" />
  </ObjectMgr>
</RSLT>
)";

// CT counts from the finish time, negative while work remains: -600 means the order is done 600
// seconds after the seed is read. Tag is an extra attribute that has to survive the seeding.
const std::string kOrders = R"(<?xml version="1.0" encoding="UTF-8"?>
<RSLT Result="1" timestamp="{{timestamp}}">
  <SysOrder Oid="501" Cid="{{cafe_id}}" Sid="9001" CT="-600" Type="10" SubType="1" Frame="0" Tag="x" />
</RSLT>
)";

// Columns in another order than the game's table, and a quoted name with a comma before the
// build time: both must still find the right cells.
const std::string kTable = "name,type,subtype,spriteframe,sellable,BuildTime,BasicQueue,MaxQueue,category,subcategory\n"
                           "\"cake, small\",10,1,0,1,300,0,0,0,0\n"
                           "tart,10,1,1,1,900,0,0,0,0\n"
                           "oven,8,1,0,1,0,2,3,2,1\n"
                           "table,1,1,0,1,0,0,0,1,1\n"
                           "sign,42,1,0,0,0,0,0,0,0\n"
                           "salon,42,7,0,0,900,0,0,0,0\n";

// Fills the two placeholders the way the server is expected to, so that a served file can be
// compared with its template byte for byte. The braces are escaped because a regex would otherwise
// read them as a repeat count.
std::string filled(const std::string& text, std::int64_t clock, const std::string& cafe)
{
    std::string out = std::regex_replace(text, std::regex(R"(\{\{timestamp\}\})"), std::to_string(clock));
    return std::regex_replace(out, std::regex(R"(\{\{cafe_id\}\})"), cafe);
}

// Gives the Result number as text, or "none" if the body has no such element, so a broken answer
// can never pass for a code. The raw string has its own delimiter because the pattern itself
// contains a closing parenthesis followed by a quote.
std::string resultOf(const std::string& body)
{
    std::smatch m;
    return std::regex_search(body, m, std::regex(R"re(<RSLT Result="(-?\d+)")re")) ? m[1].str() : "none";
}

// Two snapshots match only if objects and orders come in the same order with equal attributes,
// finish times and inventory. Sizes are compared first so the loops can index both sides. The
// player record is not compared.
bool sameRecords(const CafeSnapshot& a, const CafeSnapshot& b)
{
    if (a.objects.size() != b.objects.size() || a.orders.size() != b.orders.size() || a.inventory != b.inventory)
        return false;
    for (std::size_t i = 0; i < a.objects.size(); ++i)
        if (a.objects[i].attributes != b.objects[i].attributes)
            return false;
    for (std::size_t i = 0; i < a.orders.size(); ++i)
        if (a.orders[i].record.attributes != b.orders[i].record.attributes || a.orders[i].finishAt != b.orders[i].finishAt)
            return false;
    return true;
}

// Every test gets a server started anew with 7 objects, one running order and the small table. New
// ids therefore follow from the seed: the next object is 508 and the next order 9002.
class CafeStateTest : public servertest::TempAnswerServer {
protected:
    void SetUp() override
    {
        startServer({{"answers/incafe_objs/get_incafe_objs_with_compress.xml", kObjects},
                     {"answers/system_objs/get_sys_objs_order_for_login.xml", kOrders},
                     {"ObjectData.csv", kTable}},
                    kClock);
    }
    std::string body(const std::string& key, const std::string& p) { return send(key, p).body; }
};

TEST_F(CafeStateTest, SeedsFromTheFilesAndAnswersAnUnchangedCafeAsTheFilesAreWritten)
{
    // Reading the state does not create it: the cafe comes into being only when a command or
    // seedCafe meets it.
    EXPECT_FALSE(server->cafeState(1001).has_value()) << "nothing is held before the first command";

    // The login reads of an untouched cafe are the files, to the byte.
    EXPECT_EQ(body("incafe_objs/get_incafe_objs_with_compress", "1001"), filled(kObjects, kClock, "1001"));
    EXPECT_EQ(body("system_objs/get_sys_objs_order_for_login", "1001"), filled(kOrders, kClock, "1001"));

    const CafeSnapshot s = held();
    ASSERT_EQ(s.objects.size(), 7u) << "the OBI inside the comment is no record";
    const auto* oven = s.object(501);
    ASSERT_NE(oven, nullptr);
    // The entity is decoded on seeding, so the held value is plain text. A later case checks that
    // it is escaped again when the list is written out.
    EXPECT_EQ(oven->text("Note"), "oven & co");
    EXPECT_EQ(oven->attributes.front().first, "OID");
    ASSERT_EQ(s.orders.size(), 1u);
    // The file's CT of -600 is turned into an absolute finish time, kClock + 600, from which later
    // answers can work out CT afresh at any clock.
    EXPECT_EQ(s.orders[0].finishAt, kClock + 600);
    EXPECT_EQ(s.orders[0].record.text("Cid"), "1001");
    EXPECT_EQ(s.orders[0].record.text("Tag"), "x");
    EXPECT_TRUE(s.inventory.empty());

    // Another account's own file seeds a cafe met under it.
    write("answers/accounts/other/incafe_objs/get_incafe_objs_with_compress.xml",
          R"(<RSLT Result="1"><ObjectMgr><OBI OID="40" X="1" Y="1" T="1" S="1" F="0" /></ObjectMgr></RSLT>)");
    // The account is set before the cafe is seeded because the seed files are chosen by account.
    // Cafe 2001 gets the account's single object, and the shared order file fills in for the one
    // the account lacks.
    ASSERT_TRUE(server->setAccount("other"));
    server->seedCafe(2001);
    ASSERT_EQ(held(2001).objects.size(), 1u);
    EXPECT_EQ(held(2001).objects[0].number("OID"), 40);
    EXPECT_EQ(held(2001).orders.size(), 1u) << "the account has no order file: the shared one";
}

// One request with the result code it should get. The refusal and ordering tests reuse this type;
// where the whole body is compared, result is left empty.
struct Step {
    std::string key;
    std::string p;
    std::string result;
};

// A named run of requests against one cafe. The checks are a function because each case looks at
// something else, and they see only the final state and the final answer.
struct RoundTrip {
    const char* name;
    std::vector<Step> steps;
    // The held state and the body of the last step.
    std::function<void(const CafeSnapshot&, const std::string&)> check;
};

TEST_F(CafeStateTest, CommandsChangeWhatLaterReadsSee)
{
    // Two cases turn on the oven's slots. It starts with SL 2 and a row maximum of 3, so one slot
    // can be added and the second is refused. The seeded order already fills one of the two slots,
    // so one new order fits, the next gets -1, and it fits once a slot is added.
    const RoundTrip cases[] = {
        {"an order, then the machine's orders show it",
         {{"system_objs/create_sys_objs_order", "1001,501,10,1,0,0,0", "1"},
          {"system_objs/get_sys_objs_order", "1001,8", "1"}},
         [](const CafeSnapshot& s, const std::string& last) {
             EXPECT_NE(last.find(R"(<SysOrder_8 Oid="501" Cid="1001" Sid="9001" CT="-600" Type="10" SubType="1" Frame="0" Tag="x" />)"),
                       std::string::npos)
                 << last;
             // The new order takes the id after the seeded 9001, and its CT is -300 from the
             // cake's build time of 300. The cake's quoted name contains a comma, so this also
             // shows that the build time is read from the right column.
             EXPECT_NE(last.find(R"(<SysOrder_8 Oid="501" Cid="1001" Sid="9002" CT="-300" Type="10" SubType="1" Frame="0" />)"),
                       std::string::npos)
                 << last;
             ASSERT_NE(s.order(9002), nullptr);
             EXPECT_EQ(s.order(9002)->finishAt, kClock + 300);
             // Each order wears the machine by one: DRB goes from the seeded 2 to 3.
             EXPECT_EQ(s.object(501)->number("DRB"), 3) << "the order's wear";
         }},
        {"the order answer names the machine's type",
         {{"system_objs/create_sys_objs_order_with_ribbon", "1001,501,10,1,1,0,0", "1"}},
         [](const CafeSnapshot&, const std::string& last) {
             // The tart takes 900 seconds, given both as the remaining CT and as the full build
             // time BT. The 8 in the element name is the oven's type.
             EXPECT_NE(last.find(R"(<SysOrder_8 SOid="9002" CT="-900" BT="900" /><SysOrder Ribbon="1" />)"),
                       std::string::npos)
                 << last;
         }},
        {"finish now makes the order done at once",
         {{"system_objs/stock_sys_obj_order_with_ribbon", "1001,8,9001,501", "1"},
          {"system_objs/get_sys_objs_order", "1001,8", "1"}},
         [](const CafeSnapshot& s, const std::string& last) {
             // Finishing at once sets the finish time to the present clock, so CT reads 0. The
             // order itself stays in the list, unlike a cancelled one.
             EXPECT_NE(last.find(R"(Sid="9001" CT="0")"), std::string::npos) << last;
             EXPECT_EQ(s.order(9001)->finishAt, kClock);
         }},
        {"a cancelled order leaves the login list",
         {{"system_objs/cancel_sys_obj_order", "1001,8,9001", "1"},
          {"system_objs/get_sys_objs_order_for_login", "1001", "1"}},
         [](const CafeSnapshot& s, const std::string& last) {
             EXPECT_TRUE(s.orders.empty());
             EXPECT_EQ(last.find("<SysOrder"), std::string::npos) << last;
         }},
        {"a slot up to the row's maximum",
         {{"system_objs/add_system_obj_slot", "1001,501,0", "1"}, {"system_objs/add_system_obj_slot", "1001,501,0", "-1"}},
         [](const CafeSnapshot& s, const std::string&) { EXPECT_EQ(s.object(501)->number("SL"), 3); }},
        {"the slots bound the orders in work",
         {{"system_objs/create_sys_objs_order", "1001,501,10,1,0,0,0", "1"},
          {"system_objs/create_sys_objs_order", "1001,501,10,1,0,0,0", "-1"},
          {"system_objs/add_system_obj_slot", "1001,501,0", "1"},
          {"system_objs/create_sys_objs_order", "1001,501,10,1,0,0,0", "1"}},
         [](const CafeSnapshot& s, const std::string&) { EXPECT_EQ(s.orders.size(), 3u); }},
        {"a bought object is in the object list under a new id",
         {{"incafe_objs/create_incafe_obj", "1001,10.000000,11.000000,1,1,0,1,0", "1"},
          {"incafe_objs/get_incafe_objs_with_compress", "1001", "1"}},
         [](const CafeSnapshot& s, const std::string& last) {
             // The highest seeded object id is 507, so the purchase becomes 508. Its position
             // arrives as 10.000000 and is written back as the plain number 10.
             ASSERT_NE(s.object(508), nullptr);
             EXPECT_EQ(s.object(508)->number("BC"), 0) << "a category 1/1 row starts as a construction";
             EXPECT_NE(last.find(R"(<OBI OID="508" X="10" Y="11" T="1" S="1" F="0" M="1" COID="-1")"), std::string::npos)
                 << last;
             EXPECT_NE(last.find(R"(Note="oven &amp; co")"), std::string::npos) << "values escaped again";
             EXPECT_NE(last.find("<ObjectMgr>"), std::string::npos);
         }},
        {"the purchase answer carries the id and the row's queue",
         {{"incafe_objs/create_incafe_obj", "1001,4.000000,4.000000,8,1,0,0,0", "1"}},
         [](const CafeSnapshot&, const std::string& last) {
             // The Slots value of 2 is the BasicQueue of the oven's row in kTable, not the maximum
             // of 3.
             EXPECT_NE(last.find(R"(<ObjectInfo IncafeObjsId="508" Index="508" Slots="2" />)"), std::string::npos) << last;
         }},
        {"a sold object leaves the list with its orders; a row that is not sellable stays",
         {{"incafe_objs/delete_incafe_obj", "1001,501", "1"},
          {"incafe_objs/delete_incafe_obj", "1001,507", "-4"},
          {"incafe_objs/get_incafe_objs_with_compress", "1001", "1"}},
         [](const CafeSnapshot& s, const std::string& last) {
             // Order 9001 belonged to the oven and goes with it; left behind, it would point at an
             // object that no longer exists. The sign, 507, is marked not sellable and gets its
             // own code, -4.
             EXPECT_EQ(s.object(501), nullptr);
             EXPECT_TRUE(s.orders.empty());
             EXPECT_NE(s.object(507), nullptr);
             EXPECT_EQ(last.find(R"(OID="501")"), std::string::npos) << last;
         }},
        {"stored into the inventory and taken out again",
         {{"inven_objs/insert_incafe_obj_to_inven", "1001,502,0,1,1,0", "1"},
          {"inven_objs/delete_inven_obj", "1001,0,1,1,0,0,7.000000,7.000000,0", "1"},
          {"inven_objs/delete_inven_obj", "1001,0,1,1,0,0,7.000000,7.000000,0", "-3"}},
         [](const CafeSnapshot& s, const std::string&) {
             // An object loses its id when it goes into the inventory: the table leaves as 502 and
             // comes back as 508 at the new position. With the only copy taken out, a second
             // request gets -3.
             EXPECT_EQ(s.object(502), nullptr);
             ASSERT_NE(s.object(508), nullptr);
             EXPECT_EQ(s.object(508)->number("X"), 7);
             EXPECT_EQ(s.count({1, 1, 0}), 0);
         }},
        {"the take-out answer counts the copies left",
         {{"inven_objs/create_inven_obj", "1001,0,1,1,0", "1"},
          {"inven_objs/create_inven_obj", "1001,0,1,1,0", "1"},
          {"inven_objs/delete_inven_obj", "1001,0,1,1,0,1,5.000000,6.000000,0", "1"}},
         [](const CafeSnapshot& s, const std::string& last) {
             // Two copies were added and one was taken out, so the answer and the held state both
             // show 1. The answer also gives the id of the object now on the map.
             EXPECT_NE(last.find(R"(<Inven CNT="1" /><ObjectInfo IncafeObjsId="508")"), std::string::npos) << last;
             EXPECT_EQ(s.count({1, 1, 0}), 1);
         }},
        {"a floor from the inventory lays every floor",
         {{"inven_objs/create_inven_obj", "1001,0,13,3,0", "1"}, {"inven_objs/delete_inven_tiles", "1001,13,3,0", "1"}},
         [](const CafeSnapshot& s, const std::string& last) {
             // One copy is enough for the whole cafe: both floor pieces, 503 and 504, change in
             // place and keep their ids, while the wall 505 is of another type and stays as it
             // was.
             EXPECT_NE(last.find(R"(<Inven CNT="0" />)"), std::string::npos) << last;
             EXPECT_EQ(s.object(503)->number("S"), 3);
             EXPECT_EQ(s.object(504)->number("S"), 3);
             EXPECT_EQ(s.object(505)->number("S"), 2) << "walls stay";
         }},
        {"a wall from the inventory replaces the one at its tile",
         {{"inven_objs/create_inven_obj", "1001,0,12,1,0", "1"},
          {"inven_objs/delete_inven_tile_wall", "1001,9,1,12,1,0,2,0", "1"}},
         [](const CafeSnapshot& s, const std::string&) {
             // A single tile is replaced, not changed: the old wall's record goes and a new one
             // with its own id takes the place. The wall carries an M value, which the floor piece
             // in the next case must not have.
             EXPECT_EQ(s.object(505), nullptr);
             ASSERT_NE(s.object(508), nullptr);
             EXPECT_EQ(s.object(508)->number("S"), 1);
             EXPECT_EQ(s.object(508)->number("M"), 1);
         }},
        {"a bought floor piece replaces the one at its tile",
         {{"incafe_objs/create_incafe_tile_wall", "1001,3.000000,3.000000,13,1,0,2,0", "1"}},
         [](const CafeSnapshot& s, const std::string& last) {
             // The piece at 3,3 is removed before 508 stands there, so a tile never holds two
             // floors.
             EXPECT_EQ(s.object(503), nullptr);
             ASSERT_NE(s.object(508), nullptr);
             EXPECT_FALSE(s.object(508)->has("M")) << "floors carry no mirror";
             EXPECT_NE(last.find(R"(IncafeObjsId="508")"), std::string::npos);
         }},
        {"buy-all changes every piece of the type",
         {{"incafe_objs/change_all_incafe_tiles", "1001,13,1,0", "1"}, {"incafe_objs/change_all_incafe_objs", "1001,12,3,0", "1"}},
         [](const CafeSnapshot& s, const std::string&) {
             EXPECT_EQ(s.object(503)->number("S"), 1);
             EXPECT_EQ(s.object(504)->number("S"), 1);
             EXPECT_EQ(s.object(505)->number("S"), 3);
             // Object 502 is neither floor nor wall, so it keeps its subtype through both
             // requests.
             EXPECT_EQ(s.object(502)->number("S"), 1);
         }},
        {"a collected seed order leaves the mixer littered, once",
         {{"incafe_objs/clear_incafe_obj_seed", "506,1001,9,2,3,1", "1"},
          {"incafe_objs/clear_incafe_obj_seed", "506,1001,9,2,3,1", "-1"}},
         [](const CafeSnapshot& s, const std::string&) {
             ASSERT_NE(s.object(506), nullptr);
             // Collecting resets COID from 3 to -1 and sets LS, the litter mark. With COID at -1
             // there is nothing left to collect, which is why the repeated request is refused.
             EXPECT_EQ(s.object(506)->number("COID"), -1);
             EXPECT_EQ(s.object(506)->number("LS"), 1);
         }},
        {"a favour is collected",
         {{"incafe_objs/update_incafe_obj_favor", "1001,1001,506,1,3", "1"}},
         [](const CafeSnapshot& s, const std::string&) {
             ASSERT_NE(s.object(506), nullptr);
             EXPECT_EQ(s.object(506)->number("FavoredFriendId"), 0);
         }},
        {"litter goes once, and only from the object named",
         {{"incafe_objs/clear_incafe_obj_litter", "1001,506,6,1,0", "-1"},
          {"incafe_objs/clear_incafe_obj_seed", "506,1001,9,2,3,1", "1"},
          {"incafe_objs/clear_incafe_obj_litter", "1001,506,8,1,0", "-1"},
          {"incafe_objs/clear_incafe_obj_litter", "1001,506,6,1,0", "1"},
          {"incafe_objs/clear_incafe_obj_litter", "1001,506,6,1,0", "-1"},
          {"incafe_objs/get_incafe_objs_with_compress", "1001", "1"}},
         [](const CafeSnapshot& s, const std::string& last) {
             // The order of the steps matters here. The first clearing fails because no litter
             // exists yet, the third request because it names type 8 for an object of type 6, and
             // the fifth because the litter is already gone.
             EXPECT_EQ(s.object(506)->number("LS"), 0);
             // Changed attributes keep their place in the record and new ones are added at the
             // end, so COID stays where the file had it and LS comes last. The favour value 77 is
             // untouched by the litter commands.
             EXPECT_NE(last.find(R"(OID="506" X="6" Y="6" T="6" S="1" F="0" COID="-1" FavoredFriendId="77" LS="0")"),
                       std::string::npos)
                 << last;
         }},
        {"a friend's favour on a pet toy is collected",
         {{"friend/go_friend_pettoy_favor", "1001,1001,506,1", "1"}, {"friend/go_friend_pettoy_favor", "1001,1001,999,1", "-1"}},
         [](const CafeSnapshot& s, const std::string&) { EXPECT_EQ(s.object(506)->number("FavoredFriendId"), 0); }},
        {"a paid pet-toy start and an attraction",
         {{"pettoy/go_pettoy_objs_with_ribbon", "1001,502", "1"},
          {"incafe_objs/go_attraction_objs", "1001,502,3,1", "1"},
          {"pet/go_sleeping_pet", "1001,4,0,502", "1"},
          {"pet/go_sleeping_pet", "1001,4,0,999", "-1"}},
         [](const CafeSnapshot& s, const std::string&) {
             // GAT takes the server's clock at the paid start, while AT is set to 0 by the steps
             // that follow.
             EXPECT_EQ(s.object(502)->number("GAT"), kClock);
             EXPECT_EQ(s.object(502)->number("AT"), 0);
         }},
        {"a construction ends once, the paid end moves its start back",
         {{"incafe_objs/create_incafe_obj", "1001,10.000000,11.000000,1,1,0,1,0", "1"},
          {"incafe_objs/complete_system_obj_with_ribbon", "1001,508", "1"},
          {"incafe_objs/complete_system_obj", "1001,508", "1"},
          {"incafe_objs/complete_system_obj", "1001,508", "-1"},
          {"incafe_objs/complete_system_obj_with_ribbon", "1001,508", "-1"}},
         [](const CafeSnapshot& s, const std::string&) {
             // The paid request does not finish the work by itself: the plain one after it still
             // succeeds and sets BC to 1. From then on both requests are refused.
             EXPECT_EQ(s.object(508)->number("BC"), 1);
             EXPECT_EQ(s.object(508)->number("CT"), 100);
         }},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the seed files. Without the reset, ids such as 508 and 9002
        // would depend on the cases that ran before.
        server->resetCafes();
        std::string last;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.key + " " + step.p);
            const auto reply = send(step.key, step.p);
            ASSERT_EQ(reply.status, 200);
            EXPECT_EQ(resultOf(reply.body), step.result) << reply.body;
            last = reply.body;
        }
        // The state is fetched after the last step, so the checks see the combined effect of all
        // steps. An ASSERT that fails inside a check leaves only that function, and the loop goes
        // on with the next case.
        c.check(held(), last);
    }
}

TEST_F(CafeStateTest, RepairsWriteThePlayersFacilityTimersThatTheCafeReadShows)
{
    // The three timers start in three different states: 1 is a finished repair, 0 one not started,
    // and any other value the time it was started. So BTS is done, SLTS runs from kClock and MTS
    // has yet to begin.
    write("answers/cafe/get_cafe.xml", R"(<RSLT Result="1" timestamp="{{timestamp}}"><User>)"
                                       R"(<UD CID="1001" G="500" BTS="1" SLTS="{{timestamp}}" MTS="0" /></User></RSLT>)");
    const std::string file = R"(<RSLT Result="1" timestamp="1700000000"><User><UD CID="1001" G="500" BTS="1" SLTS="1700000000" MTS="0" /></User></RSLT>)";
    EXPECT_EQ(body("cafe/get_cafe", "1001"), file) << "untouched, the file";

    // After the cafe id come the timer kind (0 BTS, 1 SLTS, 2 MTS) and the step, where 1 starts
    // and 2 finishes; the paid request has no step. The rows share one cafe and depend on their
    // order: the last is refused only because the one before it started MTS.
    const Step steps[] = {
        {"cafe/unlock_cafe_system", "1001,0,1,42,2,0,0", "-1"},  // the bus stop works already
        {"cafe/unlock_cafe_system", "1001,3,1,42,9,0,0", "-1"},  // no timer of kind 3
        {"cafe/unlock_cafe_system", "1001,1,2,42,7,0,0", "-1"},  // the salon's 900 s are not over
        {"cafe/unlock_cafe_system", "1001,2,0,42,5,0,0", "-1"},  // no such step
        {"cafe/unlock_cafe_system_with_ribbon", "1001,2,42,5,0", "-1"},  // nothing running
        {"cafe/unlock_cafe_system", "1001,2,1,42,5,0,0", "1"},
        {"cafe/unlock_cafe_system", "1001,2,1,42,5,0,0", "-1"},  // already started
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key + " " + step.p);
        EXPECT_EQ(resultOf(body(step.key, step.p)), step.result);
    }
    const std::string started = body("cafe/get_cafe", "1001");
    EXPECT_NE(started.find(R"(MTS="1700000000")"), std::string::npos) << started;
    EXPECT_NE(started.find(R"(G="500")"), std::string::npos) << "the rest of the record kept";

    // The answer refreshes the client's record with the timer.
    server->setClock(kClock + 900);
    // The salon's row gives a build time of 900 and its timer began at kClock, so the finish is
    // accepted at exactly 900 seconds. SLTS turns to 1, while MTS still shows its own start.
    const std::string finished = body("cafe/unlock_cafe_system", "1001,1,2,42,7,0,0");
    EXPECT_EQ(resultOf(finished), "1");
    EXPECT_NE(finished.find(R"(<User><UD CID="1001" G="500" BTS="1" SLTS="1" MTS="1700000000" /></User>)"),
              std::string::npos)
        << finished;
    // The same paid request was refused earlier, when MTS was 0. Now that the timer runs, it is
    // set to 1.
    EXPECT_EQ(resultOf(body("cafe/unlock_cafe_system_with_ribbon", "1001,2,42,5,0")), "1");
    EXPECT_EQ(held().player.number("MTS"), 1);
    EXPECT_EQ(held().player.number("SLTS"), 1);
    EXPECT_NE(body("cafe/get_cafe", "1001").find(R"(SLTS="1" MTS="1")"), std::string::npos);
    EXPECT_EQ(resultOf(body("cafe/complete_expand_cafe_map", "1001")), "1");
}

TEST_F(CafeStateTest, OrderTimesFollowTheServerClock)
{
    ASSERT_EQ(resultOf(body("system_objs/create_sys_objs_order", "1001,501,10,1,0,0,0")), "1");
    struct Tick {
        std::int64_t clock;
        const char* made; // CT of the order made at kClock with a build time of 300
        const char* seeded; // CT of the file's order, 600 s from kClock
    };
    // CT is the clock minus the finish time. The new order finishes at 300 and the seeded one at
    // 600, so 299 seconds in they read -1 and -301, and at 601 they read 301 and 1. Zero marks the
    // very second an order is done.
    for (const Tick& t : {Tick{0, "-300", "-600"}, Tick{299, "-1", "-301"}, Tick{300, "0", "-300"},
                          Tick{601, "301", "1"}}) {
        SCOPED_TRACE(t.clock);
        server->setClock(kClock + t.clock);
        const std::string login = body("system_objs/get_sys_objs_order_for_login", "1001");
        EXPECT_NE(login.find(std::string("Sid=\"9002\" CT=\"") + t.made + "\""), std::string::npos) << login;
        EXPECT_NE(login.find(std::string("Sid=\"9001\" CT=\"") + t.seeded + "\""), std::string::npos) << login;
        EXPECT_NE(login.find("timestamp=\"" + std::to_string(kClock + t.clock) + "\""), std::string::npos);
    }
    // A done order can neither be finished at once nor cancelled.
    EXPECT_EQ(body("system_objs/stock_sys_obj_order_with_ribbon", "1001,8,9002,501"), R"(<RSLT Result="-1" timestamp="1700000601"> </RSLT>)");
    EXPECT_EQ(resultOf(body("system_objs/cancel_sys_obj_order", "1001,8,9001")), "-1");
    // Refusing to cancel a done order also means keeping it: both orders are still held after
    // their time has passed.
    EXPECT_EQ(held().orders.size(), 2u);
}

TEST_F(CafeStateTest, MalformedRequestsAndUnknownIdsAreRefusedAndChangeNothing)
{
    // The cafe is seeded first so that the snapshot below holds the starting records to compare
    // with once all the refusals have run.
    server->seedCafe(1001);
    const CafeSnapshot before = held();
    // The rows cover wrong field counts, text that is not wholly a number, cafe ids of zero or
    // less, a number too large for 64 bits, ids and goods that do not exist, and positions such as
    // nan, 1e99 or hexadecimal. The result column stays empty since the full body is compared.
    const Step cases[] = {
        {"system_objs/create_sys_objs_order", "1001,501,10,1", ""},
        {"system_objs/create_sys_objs_order", "1001,501,10,1,0,0,0,9", ""},
        {"system_objs/create_sys_objs_order", "", ""},
        {"system_objs/create_sys_objs_order", "abc,501,10,1,0,0,0", ""},
        {"system_objs/create_sys_objs_order", "1001,501x,10,1,0,0,0", ""},
        {"system_objs/create_sys_objs_order", "1001, 501,10,1,0,0,0", ""},
        {"system_objs/create_sys_objs_order", "0,501,10,1,0,0,0", ""},
        {"system_objs/create_sys_objs_order", "-5,501,10,1,0,0,0", ""},
        {"system_objs/create_sys_objs_order", "99999999999999999999,501,10,1,0,0,0", ""},
        {"system_objs/create_sys_objs_order", "1001,999,10,1,0,0,0", ""},   // no such machine
        {"system_objs/create_sys_objs_order", "1001,501,77,7,7,0,0", ""},   // no such product
        {"system_objs/create_sys_objs_order", "1001,502,10,1,0,0,0", ""},   // a table has no slots
        {"system_objs/stock_sys_obj_order_with_ribbon", "1001,8,4242,501", ""},
        {"system_objs/stock_sys_obj_order_with_ribbon", "1001,6,9001,501", ""}, // the machine is an oven
        {"system_objs/stock_sys_obj_order_with_ribbon", "1001,8,9001,502", ""},
        {"system_objs/cancel_sys_obj_order", "1001,8,4242", ""},
        {"system_objs/get_sys_objs_order", "1001", ""},
        {"system_objs/add_system_obj_slot", "1001,4242,0", ""},
        {"incafe_objs/create_incafe_obj", "1001,nan,1.0,1,1,0,0,0", ""},
        {"incafe_objs/create_incafe_obj", "1001,1e99,1.0,1,1,0,0,0", ""},
        {"incafe_objs/create_incafe_obj", "1001,0x10,1.0,1,1,0,0,0", ""},
        {"incafe_objs/create_incafe_tile_wall", "1001,3.0,3.0,1,1,0,2,0", ""}, // not a floor or wall
        {"incafe_objs/delete_incafe_obj", "1001,4242", ""},
        {"incafe_objs/delete_incafe_obj", "1001,501.5", ""},
        {"incafe_objs/change_all_incafe_tiles", "1001,12,1,0", ""},
        {"incafe_objs/clear_incafe_obj_seed", "502,1001,9,1,0,1", ""}, // no seed order on a table
        {"incafe_objs/clear_incafe_obj_seed", "506,1001,9,2,3,7", ""},
        {"incafe_objs/update_incafe_obj_favor", "1001,1001,4242,1,3", ""},
        {"incafe_objs/update_incafe_obj_seed_with_favor", "1001,4242,3,1700000600,0,0", ""},
        {"inven_objs/insert_incafe_obj_to_inven", "1001,502,0,1,2,0", ""}, // not that object's item
        {"inven_objs/insert_incafe_obj_to_inven", "1001,4242,0,1,1,0", ""},
        {"inven_objs/delete_inven_tiles", "1001,12,1,0", ""},
        {"inven_objs/delete_inven_tile_wall", "1001,9,1,13,1,0,2,0", ""},
        {"inven_objs/create_inven_obj", "1001,0,<b>,1,0", ""},
    };
    for (const Step& c : cases) {
        SCOPED_TRACE(c.key + " [" + c.p + "]");
        EXPECT_EQ(body(c.key, c.p), kRefused);
    }
    // An empty inventory has nothing to take out.
    EXPECT_EQ(resultOf(body("inven_objs/delete_inven_obj", "1001,0,1,1,0,0,1.0,1.0,0")), "-3");
    // Taking out what is not held has its own code, -3, which sets it apart from the -1 of a
    // malformed or impossible request.
    EXPECT_EQ(resultOf(body("inven_objs/delete_inven_tiles", "1001,13,2,0")), "-3");
    // A single comparison after all the requests is enough: had any one of them altered an object,
    // an order or the inventory, the records would differ here.
    EXPECT_TRUE(sameRecords(held(), before));
    // Ids of zero or less are turned down before a cafe is created for them, so malformed requests
    // leave no empty cafes behind.
    EXPECT_FALSE(server->cafeState(0).has_value()) << "a refused cafe id is never met";
    EXPECT_FALSE(server->cafeState(-5).has_value());
}

TEST_F(CafeStateTest, ScriptedAnswersAndFaultsComeBeforeTheState)
{
    // A scripted answer stands in for the command itself, though its placeholders are still filled
    // in. The request is a valid order that would otherwise be stored.
    server->setAnswer("system_objs/create_sys_objs_order", R"(<RSLT Result="1" timestamp="{{timestamp}}"><Scripted/></RSLT>)");
    EXPECT_EQ(body("system_objs/create_sys_objs_order", "1001,501,10,1,0,0,0"),
              R"(<RSLT Result="1" timestamp="1700000000"><Scripted/></RSLT>)");
    server->setFault("incafe_objs/delete_incafe_obj", Fault::httpStatus(500));
    EXPECT_EQ(send("incafe_objs/delete_incafe_obj", "1001,502").status, 500);
    // Both requests would have changed cafe 1001, yet it has not even been met, which shows that
    // scripted answers and faults are handled before any seeding.
    EXPECT_FALSE(server->cafeState(1001).has_value()) << "neither reached the state";

    // This also lifts the fault: the delete that gave status 500 now succeeds, and the order is
    // stored beside the seeded one, which makes two.
    server->clearAnswers();
    EXPECT_EQ(resultOf(body("system_objs/create_sys_objs_order", "1001,501,10,1,0,0,0")), "1");
    EXPECT_EQ(resultOf(body("incafe_objs/delete_incafe_obj", "1001,502")), "1");
    EXPECT_EQ(held().orders.size(), 2u);
    EXPECT_EQ(held().object(502), nullptr);
}

TEST_F(CafeStateTest, CafesAreHeldApartAndCanBeSetOrForgotten)
{
    ASSERT_EQ(resultOf(body("incafe_objs/delete_incafe_obj", "1001,502")), "1");
    // Both cafes are seeded from the same file, but each loses a different object, so a change
    // that leaked from one to the other would show in the checks below.
    ASSERT_EQ(resultOf(body("incafe_objs/delete_incafe_obj", "2002,503")), "1");
    EXPECT_EQ(held(1001).object(502), nullptr);
    EXPECT_NE(held(1001).object(503), nullptr);
    EXPECT_NE(held(2002).object(502), nullptr);

    // Forgotten, the cafe is the file again.
    server->resetCafe(1001);
    // Forgetting drops the held state altogether, so the next read serves the file as written and
    // the next command seeds the cafe afresh, with object 502 back.
    EXPECT_FALSE(server->cafeState(1001).has_value());
    EXPECT_EQ(body("incafe_objs/get_incafe_objs_with_compress", "1001"), filled(kObjects, kClock, "1001"));
    EXPECT_NE(held(1001).object(502), nullptr);

    // A cafe set by the test: new ids follow its own.
    CafeSnapshot own;
    own.objects.resize(1);
    // The record has only what the requests below need: an id, the oven's type and one slot. The
    // inventory gets two copies of the table, so one is left after the take-out.
    own.objects[0].set("OID", std::int64_t{70});
    own.objects[0].set("T", std::int64_t{8});
    own.objects[0].set("SL", std::int64_t{1});
    own.inventory[CafeItem{1, 1, 0}] = 2;
    server->setCafeState(3003, own);
    // The next object id is worked from the cafe's own highest, 70, and not from the seed file, so
    // the table comes out as 71.
    EXPECT_NE(body("inven_objs/delete_inven_obj", "3003,0,1,1,0,0,2.0,2.0,0").find(R"(<Inven CNT="1" /><ObjectInfo IncafeObjsId="71")"),
              std::string::npos);
    // With no orders held, order ids begin at 1.
    EXPECT_NE(body("system_objs/create_sys_objs_order", "3003,70,10,1,0,0,0").find(R"(<SysOrder_8 SOid="1")"),
              std::string::npos);
    const std::string list = body("incafe_objs/get_incafe_objs_with_compress", "3003");
    // The oven was set without a DRB attribute, so the first order adds it with the value 1.
    // Attributes that were never given, such as position or frame, are not made up in the list.
    EXPECT_NE(list.find(R"(<OBI OID="70" T="8" SL="1" DRB="1" />)"), std::string::npos) << list;
}

TEST(CafeObjectTable, TheDefaultTableOfTheSourceTreeIsRead)
{
    testserver::ObjectTable table;
    ASSERT_TRUE(table.load(LocalGameServer::defaultObjectData())) << LocalGameServer::defaultObjectData();
    EXPECT_GT(table.size(), 0u);
    // A failed load leaves the table empty instead of keeping the rows of the earlier one, so a
    // caller that ignores the result finds no items and not outdated ones.
    EXPECT_FALSE(table.load("/nonexistent/ObjectData.csv"));
    EXPECT_EQ(table.size(), 0u);
}

} // namespace
