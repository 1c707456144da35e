// The delivery trucks on the local game server, over real HTTP: a truck order drives for its
// market's move time and is listed meanwhile, a ribbon finish ends the drive, collecting leaves
// the goods at the stand, and moving goods into storage takes them off the stand and puts them
// into the cafe's storage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerReplies.h"
#include "server/CafeState.h"

namespace {

using servertest::resultOf;
using testserver::CafeSnapshot;
using testserver::XmlRecord;

constexpr std::int64_t kClock = 1700000000;

// Market goods are type 9, subtype 5, named by their index; jam goes to the fridge (inven 2),
// tea to the snack booth (inven 3). An oven row of type 8 shares jam's index.
const std::string kTable = "name,type,subtype,spriteframe,index,inven\n"
                           "oven,8,1,0,4,0\n"
                           "jam,9,5,0,4,2\n"
                           "tea,9,5,1,5,3\n";
// Market 1 drives 600 s, market 2 300 s.
const std::string kMarkets = "Index,ReqLevel,MoveTime,Discount\n1,1,600,0.75\n2,1,300,1\n";

class CafeTrucksTest : public servertest::ServerRepliesTest {
protected:
    void SetUp() override
    {
        startServer({{"ObjectData.csv", kTable}, {"MartDiscount.csv", kMarkets}}, kClock);
        server->setDataTable("MartDiscount.csv", m_root / "MartDiscount.csv");
        CafeSnapshot s;
        s.player.set("TC", std::int64_t{2});
        server->setCafeState(1001, s);
    }
    // A storage read's rows, as "T/S/F:C".
    std::vector<std::string> held(const char* command, const char* row)
    {
        std::vector<std::string> out;
        for (const XmlRecord& r : testserver::readElements(body(command, "1001"), row))
            out.push_back(std::to_string(r.number("T")) + "/" + std::to_string(r.number("S")) + "/" +
                          std::to_string(r.number("F")) + ":" + std::to_string(r.number("C")));
        return out;
    }
    std::vector<XmlRecord> onRoad() { return testserver::readElements(body("order/get_truck_order", "1001"), "TruckOrder"); }
    // The stand's counts in an answer, as "T/S/F:C".
    static std::vector<std::string> stand(const std::string& answer)
    {
        std::vector<std::string> out;
        for (const XmlRecord& ts : testserver::readElements(answer, "TS"))
            out.push_back(std::to_string(ts.number("T")) + "/" + std::to_string(ts.number("S")) + "/" +
                          std::to_string(ts.number("F")) + ":" + std::to_string(ts.number("C")));
        return out;
    }
};

TEST_F(CafeTrucksTest, AnOrderDrivesForItsMarketsMoveTimeAndIsListedMeanwhile)
{
    const std::string created = body("order/create_truck_order", "1001,1,4^4^5");
    ASSERT_EQ(resultOf(created), "1") << created;
    const XmlRecord order = servertest::element(created, "TruckOrder");
    EXPECT_EQ(order.number("UT"), 600);
    const auto road = onRoad();
    ASSERT_EQ(road.size(), 1u);
    EXPECT_EQ(road[0].number("Oid"), order.number("Oid"));
    EXPECT_EQ(road[0].number("Cid"), 1001);
    EXPECT_EQ(road[0].number("UT"), -600) << "on the road: the time left, negative";
    EXPECT_EQ(road[0].number("S1"), 4);
    EXPECT_EQ(road[0].number("S3"), 5);
    EXPECT_EQ(road[0].number("S4"), 0);

    server->setClock(kClock + 600);
    EXPECT_TRUE(onRoad().empty()) << "arrived";
}

// Each refusal leaves the trucks as they were.
TEST_F(CafeTrucksTest, RefusedOrders)
{
    const struct {
        const char* what;
        std::string p;
        const char* result;
    } cases[] = {
        {"a good the table lacks", "1001,1,4^77", "-1"},
        {"an index that is not a good", "1001,1,3", "-1"},
        {"no goods", "1001,1,", "-1"},
        {"seven goods", "1001,1,4^4^4^4^4^4^4", "-1"},
        {"no such market", "1001,4,4", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resultOf(body("order/create_truck_order", c.p)), c.result);
        EXPECT_TRUE(onRoad().empty());
    }
    // Two trucks owned: the third order finds none free.
    EXPECT_EQ(resultOf(body("order/create_truck_order", "1001,1,4")), "1");
    EXPECT_EQ(resultOf(body("order/create_truck_order", "1001,2,5")), "1");
    EXPECT_EQ(resultOf(body("order/create_truck_order", "1001,2,5")), "-7");
    EXPECT_EQ(onRoad().size(), 2u);
}

// A ribbon finish ends the drive; collecting leaves the goods at the stand; moving three into
// storage leaves the rest there; more than wait is refused.
TEST_F(CafeTrucksTest, FinishCollectAndMoveIntoStorage)
{
    const XmlRecord order = servertest::element(body("order/create_truck_order", "1001,2,4^4^4^5"), "TruckOrder");
    EXPECT_EQ(resultOf(body("order/delievery_truck_order", "1001")), "0") << "nothing arrived yet";
    EXPECT_EQ(resultOf(body("order/go_delievery_truck_order_with_ribbon", "1001," + std::to_string(order.number("Oid")))),
              "1");
    EXPECT_EQ(resultOf(body("order/go_delievery_truck_order_with_ribbon", "1001,12345")), "-1");
    EXPECT_TRUE(onRoad().empty());
    const std::string collected = body("order/delievery_truck_order", "1001");
    EXPECT_EQ(resultOf(collected), "1");
    EXPECT_EQ(stand(collected), (std::vector<std::string>{"9/5/0:3", "9/5/1:1"}));

    EXPECT_TRUE(held("order/get_material_storage", "MT").empty());
    const std::string moved = body("order/stock_truck_order", "1001,9#5#0#2^9#5#1#1");
    EXPECT_EQ(resultOf(moved), "1") << moved;
    EXPECT_EQ(stand(moved), (std::vector<std::string>{"9/5/0:1"}));
    EXPECT_EQ(held("order/get_material_storage", "MT"), (std::vector<std::string>{"9/5/0:2"}));
    EXPECT_EQ(held("order/get_product_storage", "PT"), (std::vector<std::string>{"9/5/1:1"}));
    const struct {
        const char* what;
        const char* p;
    } refused[] = {{"more than wait", "1001,9#5#0#2"},
                   {"none of it waits", "1001,9#5#1#1"},
                   {"no count", "1001,9#5#0"},
                   {"one good of two refused", "1001,9#5#0#1^9#5#1#1"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(resultOf(body("order/stock_truck_order", r.p)), "-1");
    }
    EXPECT_EQ(stand(body("order/delievery_truck_order", "1001")), (std::vector<std::string>{"9/5/0:1"}));
    EXPECT_EQ(held("order/get_material_storage", "MT"), (std::vector<std::string>{"9/5/0:2"}))
        << "a refused move leaves storage as it was";
}

} // namespace
