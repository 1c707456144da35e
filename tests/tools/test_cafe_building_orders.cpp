// The outside buildings' orders on the local game server: the orders a building type answers,
// and the stock of finished products, over real HTTP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerReplies.h"
#include "server/CafeState.h"

namespace {

using servertest::element;
using servertest::resultOf;
using testserver::CafeOrder;
using testserver::CafeSnapshot;
using testserver::XmlRecord;

// The server runs on this fixed time, so finish times written relative to it give exact CT values.
constexpr std::int64_t kClock = 1700000000;

// Build times of the products; the stamina a harvest takes follows the data's RibbonInfo.csv
// (1 below 300 s, 2 from 300 s).
const std::string kTable = "name,type,subtype,spriteframe,BuildTime\n"
                           "iron,9,24,0,30\n"
                           "bullion,9,24,3,300\n"
                           "axe,9,31,0,45\n"
                           "cake,9,4,0,600\n";

// Only the id and type matter to these tests; the other fields are the same for each building.
XmlRecord building(std::int64_t id, std::int64_t type)
{
    XmlRecord o;
    o.set("OID", id);
    o.set("T", type);
    o.set("ST", std::int64_t{1});
    o.set("F", std::int64_t{0});
    return o;
}

// An order as the server holds it. Type is fixed at 9, so subtype and frame pick the row of
// kTable: 24 with frame 3 is the 300 s product. The finish time is kept beside the record, and the
// CT of 0 is a filler that the answer replaces with a value worked out from the clock.
CafeOrder order(std::int64_t sid, std::int64_t building, int subtype, int frame, std::int64_t finishAt)
{
    CafeOrder o;
    o.record.set("Oid", building);
    o.record.set("Cid", std::int64_t{1001});
    o.record.set("Sid", sid);
    o.record.set("Type", std::int64_t{9});
    o.record.set("SubType", std::int64_t{subtype});
    o.record.set("Frame", std::int64_t{frame});
    o.record.set("CT", std::int64_t{0});
    o.finishAt = finishAt;
    return o;
}

// Starts the server with an object table alone and puts the cafe's state in directly, so the tests
// control each order's finish time.
class BuildingOrdersTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"ObjectData.csv", kTable}}, kClock);
        CafeSnapshot s;
        // Two smithies, a tool works, and an interior machine with an order of its own.
        s.outsideObjects = {building(8001, 62), building(8006, 62), building(8010, 69)};
        // The machine goes into objects and not outsideObjects, which is what separates an
        // interior order from a building's.
        XmlRecord machine;
        machine.set("OID", std::int64_t{7022});
        machine.set("T", std::int64_t{8});
        s.objects = {machine};
        // Covers the edges of completion: 9001 finished 300 s ago, 9002 needs another 40 s, and
        // 9006 finishes exactly at the clock, which must count as done.
        s.orders = {order(9001, 8001, 24, 0, kClock - 300), order(9002, 8001, 24, 3, kClock + 40),
                    order(9003, 8006, 24, 0, kClock - 5), order(9004, 8010, 31, 0, kClock - 1),
                    order(9005, 7022, 4, 0, kClock - 10), order(9006, 8001, 24, 3, kClock)};
        // The stamina that each stock is measured against.
        s.player.set("HP", std::int64_t{40});
        server->setCafeState(1001, s);
    }
    // Gives the ids in stored order, so comparing the whole list shows both what was removed and
    // that the rest kept their places.
    std::vector<std::int64_t> orderIds()
    {
        std::vector<std::int64_t> ids;
        for (const CafeOrder& o : held().orders)
            ids.push_back(o.id());
        return ids;
    }
};

TEST_F(BuildingOrdersTest, ATypeAnswersTheOrdersOfItsBuildingsWithTheirCompletion)
{
    const std::string smithies = body("system_objs/get_sys_objs_order", "1001,62");
    EXPECT_EQ(resultOf(smithies), "1");
    const auto nodes = testserver::readElements(smithies, "SysOrder_62");
    // Orders 9001, 9002, 9003 and 9006 belong to the two buildings of type 62, finished or not;
    // 9004 and 9005 hang on objects of other types. They come in stored order, which the indexes
    // below rely on.
    ASSERT_EQ(nodes.size(), 4u) << smithies;
    EXPECT_EQ(nodes[0].number("Oid"), 8001);
    EXPECT_EQ(nodes[0].number("Sid"), 9001);
    EXPECT_EQ(nodes[0].number("Type"), 9);
    EXPECT_EQ(nodes[0].number("SubType"), 24);
    EXPECT_EQ(nodes[0].number("Frame"), 0);
    // CT is the clock minus the finish time: positive for the seconds since completion, negative
    // for the seconds still to go.
    EXPECT_EQ(nodes[0].number("CT"), 300) << "done 300 s ago";
    EXPECT_EQ(nodes[1].number("CT"), -40) << "still in work";
    EXPECT_EQ(nodes[2].number("Oid"), 8006) << "the second smithy's orders come too; the client tells them apart";
    // The stored record has a Cid, but the answer leaves it out.
    EXPECT_FALSE(nodes[0].has("Cid"));

    const auto tools = testserver::readElements(body("system_objs/get_sys_objs_order", "1001,69"), "SysOrder_69");
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0].number("Sid"), 9004);
    // A type without buildings answers no orders, and the interior machines keep their own road.
    EXPECT_TRUE(testserver::readElements(body("system_objs/get_sys_objs_order", "1001,68"), "SysOrder_68").empty());
    const auto machine = testserver::readElements(body("system_objs/get_sys_objs_order", "1001,8"), "SysOrder_8");
    ASSERT_EQ(machine.size(), 1u);
    EXPECT_EQ(machine[0].number("Sid"), 9005);
}

TEST_F(BuildingOrdersTest, AStockRemovesTheListedDoneOrdersAndTakesTheirStamina)
{
    // 9001 (30 s to make: 1 stamina) and 9006 (300 s: 2), done this very second.
    const std::string answer = body("system_objs/stock_sys_obj_order", "1001,62,9001^9006,8001,1,0");
    EXPECT_EQ(resultOf(answer), "1") << answer;
    // 40 less 1 for the 30 s product and 2 for the 300 s one leaves 37.
    EXPECT_EQ(element(answer, "UD").number("HP"), 37);
    EXPECT_EQ(orderIds(), (std::vector<std::int64_t>{9002, 9003, 9004, 9005}));
    EXPECT_EQ(held().player.number("HP"), 37);

    // A single id works as well.
    EXPECT_EQ(resultOf(body("system_objs/stock_sys_obj_order", "1001,69,9004,8010,1,0")), "1");
    EXPECT_EQ(orderIds(), (std::vector<std::int64_t>{9002, 9003, 9005}));
}

TEST_F(BuildingOrdersTest, AMachineInsideTheCafeStocksItsCollectedProductsTheSameWay)
{
    // The machine (type 8) sends its type, the ids, its id and two zeros.
    EXPECT_EQ(resultOf(body("system_objs/stock_sys_obj_order", "1001,29,9005,7022,0,0")), "-1") << "not of that type";
    EXPECT_EQ(resultOf(body("system_objs/stock_sys_obj_order", "1001,8,9001,7022,0,0")), "-1") << "a building's order";
    const std::string answer = body("system_objs/stock_sys_obj_order", "1001,8,9005,7022,0,0");
    EXPECT_EQ(resultOf(answer), "1") << answer;
    // The two refusals before the good request removed nothing: 9005 alone is gone.
    EXPECT_EQ(orderIds(), (std::vector<std::int64_t>{9001, 9002, 9003, 9004, 9006}));
    EXPECT_EQ(held().player.number("HP"), 38) << "the cake took 600 s to make: 2 stamina";
    EXPECT_EQ(resultOf(body("system_objs/stock_sys_obj_order", "1001,8,9005,7022,0,0")), "-1") << "stocked once";
}

TEST_F(BuildingOrdersTest, ABatchWithAnyOrderItMayNotStockStocksNothing)
{
    // Each request holds the cafe, the type, the ids joined by ^, the building's id and two more
    // fields. In most rows the valid 9001 comes first, so a server that removed orders while still
    // checking the list would lose it and fail here.
    const struct {
        const char* what;
        const char* p;
    } cases[] = {
        {"an order still in work", "1001,62,9001^9002,8001,1,0"},
        {"an unknown order", "1001,62,9001^9999,8001,1,0"},
        {"another building's order", "1001,62,9001^9003,8001,1,0"},
        {"an interior machine's order", "1001,62,9005,8001,1,0"},
        {"an order listed twice", "1001,62,9001^9001,8001,1,0"},
        {"a building of another type", "1001,69,9001,8001,1,0"},
        {"no such building", "1001,62,9001,8099,1,0"},
        {"an empty piece", "1001,62,9001^,8001,1,0"},
        {"a piece that is no number", "1001,62,9001^x1,8001,1,0"},
        {"no ids", "1001,62,,8001,1,0"},
    };
    // Taken once before the loop, as no case may change the state that the next one starts from.
    const std::vector<std::int64_t> before = orderIds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string answer = body("system_objs/stock_sys_obj_order", c.p);
        EXPECT_EQ(resultOf(answer), "-1") << answer;
        EXPECT_EQ(orderIds(), before);
        EXPECT_EQ(held().player.number("HP"), 40);
    }
    // The refusals left the state alone: the good batch still goes.
    EXPECT_EQ(resultOf(body("system_objs/stock_sys_obj_order", "1001,62,9001,8001,1,0")), "1");
}

TEST_F(BuildingOrdersTest, WithoutAPlayerRecordTheStockAnswersWithoutAUserNode)
{
    // held returns a copy, so the emptied player record takes effect when the state is set again.
    CafeSnapshot s = held();
    s.player = XmlRecord{};
    server->setCafeState(1001, s);
    const std::string answer = body("system_objs/stock_sys_obj_order", "1001,62,9001,8001,1,0");
    EXPECT_EQ(resultOf(answer), "1");
    // The User node must be absent altogether, not present and empty.
    EXPECT_EQ(answer.find("<User>"), std::string::npos) << answer;
    // The stock still went through: one of the six orders is gone.
    EXPECT_EQ(held().orders.size(), 5u);
}

} // namespace
