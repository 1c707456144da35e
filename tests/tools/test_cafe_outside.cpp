// The outside objects as the local game server keeps them per cafe: seeded from the outside list,
// changed by the outside commands (and by the inventory commands for outside items) and read back
// over real HTTP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerReplies.h"
#include "TempAnswerServer.h"
#include "server/LocalGameServer.h"
#include "tools/HttpProbe.h"

using servertest::element;
using servertest::filled;
using servertest::resultOf;
using testserver::CafeItem;
using testserver::XmlRecord;

namespace {

// Creates, moves, finishes, sells and stores outside objects over HTTP, and checks them by reading
// the outside list again. Interior objects and machine orders are seeded next to them because the
// lists are linked: new ids come from one numbering, and selling a building also removes its
// orders. The inventory commands serve both kinds of object, so the last test checks that an item
// returns to the list it belongs to. Refusals are compared against the full list text, which shows
// changes to any attribute.
constexpr std::int64_t kClock = 1700000000;
const std::string kList = "outcafe_objs/get_outcafe_objs";

// A comment that is no record, and an attribute the server does not know: both must come through
// an unchanged list as written.
const std::string kOutside = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- not a record: <ObjectInfo OID="1" /> -->
<RSLT Result="1" timestamp="{{timestamp}}">
  <ObjectMgr>
    <ObjectInfo OID="8001" X="-30" Y="4" T="62" ST="1" F="0" M="0" SL="2" CT="1600000000" DV="12" BC="1" Note="kept" />
    <ObjectInfo OID="8002" X="-38" Y="4" T="68" ST="1" F="0" M="0" SL="2" CT="1699999400" DV="0" BC="0" />
    <ObjectInfo OID="8003" X="-26" Y="12" T="63" ST="1" F="0" M="0" SL="0" CT="1600000000" DV="0" BC="1" />
    <ObjectInfo OID="8005" X="-22" Y="1" T="61" ST="31" F="0" M="0" SL="0" CT="0" DV="0" BC="1" />
  </ObjectMgr>
</RSLT>
)";

// An interior object with an id above every outside one: new ids must pass it too.
const std::string kInside = R"(<RSLT Result="1" timestamp="{{timestamp}}"><ObjectMgr>
  <OBI OID="9500" X="4" Y="4" T="1" S="1" F="0" M="0" COID="-1" />
</ObjectMgr></RSLT>)";

// Oid names the machine an order belongs to: one stands outside (8001) and one inside (9500), so a
// sale can be seen to remove one and leave the other.
const std::string kOrders = R"(<RSLT Result="1" timestamp="{{timestamp}}">
  <SysOrder Oid="8001" Cid="1001" Sid="9003" CT="60" Type="9" SubType="24" Frame="0" />
  <SysOrder Oid="9500" Cid="1001" Sid="9004" CT="60" Type="10" SubType="1" Frame="0" />
</RSLT>)";

// The rows differ where the commands branch: BuildTime decides whether a new object starts as a
// construction, sellable 0 refuses the sale of the sign, and type 1 is an inside item.
const std::string kTable = "name,type,subtype,spriteframe,sellable,BuildTime,BasicQueue,MaxQueue,category,subcategory\n"
                           "smithy,62,1,0,1,3600,2,4,0,0\n"
                           "alchemy,68,1,0,1,7200,2,4,0,0\n"
                           "windmill,63,1,0,1,0,0,0,0,0\n"
                           "sign,61,31,0,0,0,0,0,0,0\n"
                           "table,1,1,0,1,0,0,0,1,1\n";

class CafeOutsideTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"answers/outcafe_objs/get_outcafe_objs.xml", kOutside},
                     {"answers/incafe_objs/get_incafe_objs_with_compress.xml", kInside},
                     {"answers/system_objs/get_sys_objs_order_for_login.xml", kOrders},
                     {"ObjectData.csv", kTable}},
                    kClock);
    }
    // The held outside object of an id; an empty record when there is none.
    XmlRecord outside(std::int64_t id)
    {
        // Reads the list from the server on each call, so a record fetched before a command does
        // not show that command's effect.
        for (const XmlRecord& o : testserver::readElements(body(kList, "1001"), "ObjectInfo"))
            if (o.number("OID") == id)
                return o;
        // An id that is not listed gives a record without attributes, so a failed lookup shows up
        // as a wrong value in the caller's checks.
        return {};
    }
    // Keeps the order of the answer, so the comparisons below also fix the order of the list.
    std::vector<std::int64_t> outsideIds()
    {
        std::vector<std::int64_t> ids;
        for (const XmlRecord& o : testserver::readElements(body(kList, "1001"), "ObjectInfo"))
            ids.push_back(o.number("OID"));
        return ids;
    }
};

TEST_F(CafeOutsideTest, AnUnchangedListIsItsFileAndACreatedObjectJoinsTheNextRead)
{
    // Compares the whole text, with just the timestamp filled in, so a list rebuilt from parsed
    // records would lose the XML comment and fail.
    EXPECT_EQ(body(kList, "1001"), filled(kOutside, kClock));

    // Fields begin with cafe, x, y, type, subtype, frame and mirror. The tile is sent with
    // decimals and kept as a whole number.
    const std::string created = body("outcafe_objs/create_outcafe_obj", "1001,-40.000000,8.000000,62,1,0,1,0");
    ASSERT_EQ(resultOf(created), "1") << created;
    EXPECT_NE(created.find("timestamp=\"" + std::to_string(kClock) + "\""), std::string::npos);
    const XmlRecord info = element(created, "ObjectInfo");
    // The highest outside id is 8005 and the interior object has 9500, so the next free id is
    // 9501.
    EXPECT_EQ(info.number("OutCafeObjsId"), 9501) << "after the interior's highest id too";
    EXPECT_EQ(info.number("Index"), 9501);
    // Equals the BasicQueue of 2 in the smithy's row.
    EXPECT_EQ(info.number("Slots"), 2);

    const XmlRecord o = outside(9501);
    EXPECT_EQ(o.number("X"), -40);
    EXPECT_EQ(o.number("Y"), 8);
    EXPECT_EQ(o.number("T"), 62);
    EXPECT_EQ(o.number("M"), 1);
    EXPECT_EQ(o.number("CT"), kClock);
    EXPECT_EQ(o.number("BC"), 0) << "a row with a build time starts as a construction";
    // The list has now changed and can no longer be the file's own text, so this shows that an
    // unknown attribute survives the rebuilding.
    EXPECT_EQ(outside(8001).text("Note"), "kept") << "held records keep what the file wrote";

    // A windmill row has no build time; the interior's next id follows the outside one.
    EXPECT_EQ(outside(element(body("outcafe_objs/create_outcafe_obj", "1001,-10.000000,8.000000,63,1,0,0,0"),
                              "ObjectInfo")
                          .number("OutCafeObjsId"))
                  .number("BC"),
              1);
    // The smithy took 9501 and the windmill 9502, so an interior object created next gets 9503.
    EXPECT_EQ(element(body("incafe_objs/create_incafe_obj", "1001,5.000000,5.000000,1,1,0,0,0"), "ObjectInfo")
                  .number("IncafeObjsId"),
              9503);
}

TEST_F(CafeOutsideTest, CommandsChangeTheHeldObjectsAndRefuseWhatTheCafeDoesNotHold)
{
    struct Case {
        const char* what;
        const char* key;
        // The rows run on one cafe without a reset, because none of them may change it. The sign
        // is refused with -4, apart from the -1 of the others, as the cafe does hold it but its
        // row forbids the sale.
        const char* p;
        const char* result;
    } refused[] = {
        {"an inside type", "outcafe_objs/create_outcafe_obj", "1001,1.000000,1.000000,1,1,0,0,0", "-1"},
        {"moving an unknown id", "outcafe_objs/update_outcafe_obj", "1001,7,1.000000,1.000000,62,1,0,0", "-1"},
        {"moving under another item", "outcafe_objs/update_outcafe_obj", "1001,8001,1.000000,1.000000,63,1,0,0", "-1"},
        {"selling an unknown id", "outcafe_objs/delete_outcafe_obj", "1001,7", "-1"},
        {"selling an unsellable sign", "outcafe_objs/delete_outcafe_obj", "1001,8005", "-4"},
        {"finishing a built smithy", "outcafe_objs/complete_system_obj", "1001,8001", "-1"},
        {"ribbons on a built smithy", "outcafe_objs/complete_system_obj_with_ribbon", "1001,8001", "-1"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body(c.key, c.p)), c.result);
    }
    // One comparison after the loop covers all the rows, since a change made by any of them would
    // still be in the list.
    EXPECT_EQ(body(kList, "1001"), filled(kOutside, kClock)) << "refusals change nothing";

    ASSERT_EQ(resultOf(body("outcafe_objs/update_outcafe_obj", "1001,8001,-31.000000,6.000000,62,1,0,1")), "1");
    EXPECT_EQ(outside(8001).number("X"), -31);
    EXPECT_EQ(outside(8001).number("Y"), 6);
    EXPECT_EQ(outside(8001).number("M"), 1);

    // Ribbons leave the construction to the next touch; the finish marks it built now.
    ASSERT_EQ(resultOf(body("outcafe_objs/complete_system_obj_with_ribbon", "1001,8002")), "1");
    // The alchemy building was begun 600 seconds before kClock and takes 7200, so it is still
    // under construction. Ribbons set its start to 0 but leave BC at 0; the finish command below
    // sets BC.
    EXPECT_EQ(outside(8002).number("CT"), 0);
    EXPECT_EQ(outside(8002).number("BC"), 0);
    // Moves the clock so that the finish time, kClock + 50, differs from both the seeded start and
    // the 0 that the ribbons wrote.
    server->setClock(kClock + 50);
    ASSERT_EQ(resultOf(body("outcafe_objs/complete_system_obj", "1001,8002")), "1");
    EXPECT_EQ(outside(8002).number("BC"), 1);
    EXPECT_EQ(outside(8002).number("CT"), kClock + 50);

    // A sold building leaves with its orders; the interior machine's order stays.
    ASSERT_EQ(resultOf(body("outcafe_objs/delete_outcafe_obj", "1001,8001")), "1");
    EXPECT_EQ(outsideIds(), (std::vector<std::int64_t>{8002, 8003, 8005}));
    const auto orders = held().orders;
    // Has to be fatal, because front() on an empty list is undefined.
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders.front().machineId(), 9500);
}

TEST_F(CafeOutsideTest, OutsideItemsGoToTheInventoryAndComeBackOutAsOutsideObjects)
{
    // The item named must be the object's own.
    EXPECT_EQ(resultOf(body("inven_objs/insert_incafe_obj_to_inven", "1001,8003,0,62,1,0")), "-1");
    // Fields are cafe, object id, a zero, then type, subtype and frame. The request before it
    // differs just in type, 62 against the windmill's 63, and is refused.
    const std::string stored = body("inven_objs/insert_incafe_obj_to_inven", "1001,8003,0,63,1,0");
    ASSERT_EQ(resultOf(stored), "1") << stored;
    EXPECT_EQ(element(stored, "Inven").number("CNT"), 1);
    EXPECT_EQ(outsideIds(), (std::vector<std::int64_t>{8001, 8002, 8005}));
    EXPECT_EQ(held().count(CafeItem{63, 1, 0}), 1);
    // The snapshot's objects are the interior ones, so the count of 1 is the seeded 9500.
    EXPECT_EQ(held().objects.size(), 1u) << "the interior list is not touched";

    // Here the item comes first (type, subtype, frame), followed by mirror 1, the tile -20,9 and a
    // zero.
    const std::string out = body("inven_objs/delete_inven_obj", "1001,0,63,1,0,1,-20.000000,9.000000,0");
    ASSERT_EQ(resultOf(out), "1") << out;
    EXPECT_NE(out.find("timestamp=\"" + std::to_string(kClock) + "\""), std::string::npos);
    const std::int64_t id = element(out, "ObjectInfo").number("IncafeObjsId");
    // The windmill does not get its old id 8003 back; it is filed as a new object, one past the
    // interior's 9500.
    EXPECT_EQ(id, 9501);
    const XmlRecord o = outside(id);
    EXPECT_EQ(o.number("T"), 63);
    EXPECT_EQ(o.number("X"), -20);
    EXPECT_EQ(o.number("Y"), 9);
    EXPECT_EQ(o.number("M"), 1);
    EXPECT_EQ(held().count(CafeItem{63, 1, 0}), 0);
    EXPECT_EQ(held().objects.size(), 1u);

    // The single stored windmill has been placed again, so the same item is refused with a code of
    // its own, -3.
    EXPECT_EQ(resultOf(body("inven_objs/delete_inven_obj", "1001,0,63,1,0,0,-20.000000,9.000000,0")), "-3")
        << "no copy left";

    // Interior objects still take the interior road.
    ASSERT_EQ(resultOf(body("inven_objs/insert_incafe_obj_to_inven", "1001,9500,0,1,1,0")), "1");
    EXPECT_TRUE(held().objects.empty());
    // Storing the interior table leaves the outside list as it was, with the windmill at the end
    // under its new id.
    EXPECT_EQ(outsideIds(), (std::vector<std::int64_t>{8001, 8002, 8005, 9501}));
}

} // namespace
