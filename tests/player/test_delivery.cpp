/*
 * Drives the delivery manager through a truck's life: an order is priced and sent, drives,
 * arrives, and its goods wait in an arrived list until they move into storage. The fixture
 * supplies small item and discount tables plus XML builders, so a test can hand an answer straight
 * to the manager's parsers or let the local test server return it to a real request. Results are
 * read from the manager's two lists, the request text, the player's gold and HP, and the recorded
 * calls. The manager is a shared instance, so state left by one step of a test carries into the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ManagerFixture.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/CSNGDeliveryMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"

namespace {

using playertest::ManagerTest;

// The goods cookie, cake, juice and pie have indexes 1 to 4, required levels 5, 2, 2 and 9, and
// order times 1, 3, 2 and 1. Sort orders, prices and tie-breaks below are worked out from these
// values, so changing a row shifts expectations in several tests.
class DeliveryTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // Index, required level, gold and order time differ so that the sort keys show.
        // Goods are type 9; the oven (type 8) shares the cookie's index, so a truck's goods
        // resolved by the wrong type show.
        useItems({{"Machine", 8, 1, 7, 0, 0, 10, 1, 0, 0, 0.0f, "oven"},
                  {"Goods", 9, 1, 1, 0, 3, 10, 5, 0, 0, 1.0f, "cookie"},
                  {"-1", 9, 2, 1, 1, 3, 10, 2, 0, 0, 3.0f, "cake"},
                  {"-1", 9, 3, 2, 0, 3, 10, 2, 0, 0, 2.0f, "juice"},
                  {"-1", 9, 4, 2, 1, 3, 25, 9, 0, 0, 1.0f, "pie"}});
        // Index 3 charges 0.8 of the gold value: a cookie at 10 costs 8 and a pie at 25 costs 20.
        // The row for index 1 lets an order of that truck kind be created too.
        writeResource("Data/MartDiscount.csv",
                      tabletest::encipher(tabletest::crlf("Index,ReqLevel,MoveTime,Discount\n1,5,60,0.05\n3,1,90,0.8\n")));
        trucks = CSNGDeliveryMgr::getDeleiveryMgr();
        record().setMaxTruckCount(3);
    }
    // Goods are named in two ways. These three numbers return as T, S and F in the arrived rows
    // and as the first three parts of a stock request, so cake is 9, 1, 1. Truck orders carry the
    // item index in their slots instead, where cake is 2.
    ObjData* cookie() const { return item(9, 1, 0); }
    ObjData* cake() const { return item(9, 1, 1); }
    ObjData* juice() const { return item(9, 2, 0); }
    ObjData* pie() const { return item(9, 2, 1); }
    // With empty rows this is still a well-formed, accepted answer that lists nothing. The parsers
    // act on it by emptying a list or letting trucks arrive, unlike a broken answer, which they
    // refuse.
    static std::string orders(const std::string& rows)
    {
        return "<RSLT Result=\"1\" timestamp=\"1\">" + rows + "</RSLT>";
    }
    // A negative UT means a truck still on the road with that many seconds left, so -30 reads back
    // as 30; a UT of 0 means it no longer drives. The slots text is passed raw so that a test can
    // leave slots out or fill them with unknown indexes.
    static std::string order(long cid, int oid, int ut, const std::string& slots)
    {
        return "<TruckOrder Cid=\"" + std::to_string(cid) + "\" Oid=\"" + std::to_string(oid) + "\" UT=\"" +
               std::to_string(ut) + "\" " + slots + "/>";
    }
    // Entries come out in the manager's own order, as in "cake 2", so comparing the whole vector
    // checks sorting, merging and counts together.
    std::vector<std::string> arrived() const
    {
        std::vector<std::string> out;
        for (Complet_DeliveryInfo* e : trucks->getCompletList())
            out.push_back(e->getItem()->getLogName() + " " + std::to_string(e->getCount()));
        return out;
    }
    // Repeated goods stay repeated here, since an order holds one entry per filled slot and not a
    // count per product.
    static std::vector<std::string> names(const DeliveryInfo& o)
    {
        std::vector<std::string> out;
        for (const auto& i : o.getItems())
            out.push_back(i->getLogName());
        return out;
    }

    CSNGDeliveryMgr* trucks = nullptr;
};

// Free trucks are the maximum less those driving, less one for every six waiting goods or part of
// six, and not below 0. Seven waiting goods take 2 of 3 trucks and leave 1; nineteen would take 4,
// which leaves 0 rather than -1.
TEST_F(DeliveryTest, FreeTrucksCountWaitingGoodsSixToATruck)
{
    const struct {
        int maximum, onRoad, waiting, free;
    } cases[] = {
        {3, 0, 0, 3}, {3, 0, 6, 2}, {3, 0, 7, 1}, {3, 0, 19, 0}, {3, 1, 1, 1}, {3, 2, 0, 1}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Clearing the road lets its trucks arrive, so the arrived list goes second.
        trucks->setArray_Turck_Order(orders("").c_str());
        trucks->setArray_Complet_Delivery(orders("").c_str());
        // The maximum is set anew in each pass because the last case lowers it to 0.
        record().setMaxTruckCount(static_cast<uint8_t>(c.maximum));
        std::string rows;
        for (int i = 0; i < c.onRoad; ++i)
            rows += order(70, 10 + i, -60, "S1=\"1\"");
        trucks->setArray_Turck_Order(orders(rows).c_str());
        if (c.waiting > 0)
            trucks->AddCompletDeliverty(cookie(), c.waiting);
        EXPECT_EQ(trucks->getUseTruck(), c.free) << c.maximum << " trucks, " << c.onRoad << " driving, " << c.waiting
                                                 << " waiting";
        EXPECT_EQ(trucks->getMaxTruck(), c.maximum);
    }
}

// The share is taken per good and then summed: six cookies at 10 times 0.8 give 6 times 8, which
// is 48.
TEST_F(DeliveryTest, OrderPriceRoundsEachShareHalfUp)
{
    const std::vector<ObjData*> six(6, cookie());
    EXPECT_EQ(CSNGDeliveryMgr::fnOrderPrice(3, six), 48);
    EXPECT_EQ(CSNGDeliveryMgr::fnOrderPrice(3, {pie()}), 20);
    EXPECT_EQ(CSNGDeliveryMgr::fnOrderPrice(9, six), 0) << "no discount row: every share is cut to 0";
    // The text keeps the order and the repeats of the goods given. The create request sends its
    // goods in the same form.
    EXPECT_EQ(CSNGDeliveryMgr::fnItemIndexText({cookie(), pie(), cookie()}), "1^4^1");
}

TEST_F(DeliveryTest, ArrivedGoodsStaySortedByLevelThenIndex)
{
    // The goods go in unsorted and juice goes in twice, so one pass covers both the insert
    // position and the merge into an existing entry. Cake and juice share level 2, and cake leads
    // by its lower index.
    for (ObjData* i : {pie(), cookie(), juice(), cake(), juice()})
        trucks->AddCompletDeliverty(i, 1);
    // A null item is ignored along with its count, so the 3 does not show up in the total below.
    trucks->AddCompletDeliverty(nullptr, 3);
    EXPECT_EQ(arrived(), (std::vector<std::string>{"cake 1", "juice 2", "cookie 1", "pie 1"}));
    // The total counts goods and not entries: four entries, one of them with 2 juices, make 5.
    EXPECT_EQ(trucks->getCompletDelrivery_Count(), 5);
}

TEST_F(DeliveryTest, MostFrequentProductOfAnOrder)
{
    // Order 3 has no slots at all. It is still kept as an order, and asking it for its most
    // frequent product must give null and a count of 0.
    trucks->setArray_Turck_Order(orders(order(70, 1, -30, "S1=\"1\" S2=\"2\" S3=\"1\" S4=\"3\" S5=\"2\"") +
                                        order(70, 2, -30, "S1=\"2\" S2=\"3\"") + order(70, 3, -30, ""))
                                     .c_str());
    int n = 0;
    ASSERT_NE(trucks->getDeliveryInfo(1), nullptr);
    // cookie and cake twice each: cake has the longer order time.
    EXPECT_EQ(trucks->getDeliveryInfo(1)->getMaxObjData(n), cake());
    EXPECT_EQ(n, 2);
    // Cake and juice occur once each in order 2, and cake wins with order time 3 against 2.
    EXPECT_EQ(trucks->getDeliveryInfo(2)->getMaxObjData(n), cake());
    EXPECT_EQ(n, 1);
    EXPECT_EQ(trucks->getDeliveryInfo(3)->getMaxObjData(n), nullptr);
    EXPECT_EQ(n, 0);
    // This counts over the trucks on the road together: two cakes in order 1 and one in order 2.
    EXPECT_EQ(trucks->getObjObjCount(cake()), 3);
}

// A new order answer is compared with the trucks already known. A listed order is updated in place
// of being added again, a known one that is missing has arrived, and rows of another cafe are
// passed over.
TEST_F(DeliveryTest, OrderAnswerReconcilesTheTrucksOnTheRoad)
{
    ASSERT_TRUE(trucks->setArray_Turck_Order(
        orders(order(70, 5, -30, "S1=\"4\" S2=\"1\" S3=\"0\" S4=\"9\" S5=\"2\"") + order(71, 6, -30, "S1=\"1\"") +
               order(70, 7, -90, "S1=\"3\""))
            .c_str()));
    // Of the three rows, order 6 belongs to cafe 71 while the player's cafe is 70, so two trucks
    // remain.
    ASSERT_EQ(trucks->getDelivering_Truck_Count(), 2);
    DeliveryInfo* five = trucks->getDeliveryInfo(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->getRemainingTime(), 30);
    EXPECT_EQ(names(*five), (std::vector<std::string>{"cake", "cookie", "pie"})) << "slots 0 and unknown skipped, sorted";
    EXPECT_FALSE(five->getSeen());

    // Order 7 is no longer listed: it has arrived; order 5 drives on with a new time.
    ASSERT_TRUE(trucks->setArray_Turck_Order(orders(order(70, 5, -12, "S1=\"4\"")).c_str()));
    EXPECT_EQ(trucks->getDelivering_Truck_Count(), 1);
    EXPECT_EQ(trucks->getDeliveryInfo(5)->getRemainingTime(), 12);
    // The slots are replaced and not added to: cake and cookie from the first answer are gone.
    EXPECT_EQ(names(*trucks->getDeliveryInfo(5)), (std::vector<std::string>{"pie"}));
    EXPECT_EQ(arrived(), (std::vector<std::string>{"juice 1"}));
    EXPECT_TRUE(called("marketWnd"));
}

// Two paths could deliver the same order, the truck's own timer and the server's list. The commit
// hook stands in for the truck and calls back into CompletDelivery, so a second commit or a second
// batch of cookies would show that both paths fired.
TEST_F(DeliveryTest, ListedOrderThatStoppedDrivingArrivesOnce)
{
    // Whether its truck's timer ran out or not, an order the server lists as no longer driving
    // arrives in that pass, through its truck, exactly once.
    for (bool over : {true, false}) {
        int commits = 0;
        auto& truckObj = cafeApi().CSNGCatInnerTruckObj;
        truckObj.createTruck.link([](DeliveryInfo*) -> engine::Ref* { return new engine::Node(); });
        truckObj.isTimeOver.link([&](engine::Ref*) { return over; });
        truckObj.Commit_Delivery.link([&](engine::Ref* truck) {
            ++commits;
            trucks->CompletDelivery(truck);
        });
        // Clears the cookie that arrived in the previous pass; otherwise the second pass would end
        // with "cookie 2".
        trucks->setArray_Complet_Delivery(orders("").c_str());
        ASSERT_TRUE(trucks->setArray_Turck_Order(orders(order(70, 5, -30, "S1=\"1\"")).c_str()));
        ASSERT_NE(trucks->getDeliveryInfo(5)->getTruck(), nullptr);
        // UT 0 with no slots: the goods that arrive come from the order as it was stored, not from
        // this row.
        ASSERT_TRUE(trucks->setArray_Turck_Order(orders(order(70, 5, 0, "")).c_str()));
        EXPECT_EQ(commits, 1) << over;
        EXPECT_EQ(trucks->getDelivering_Truck_Count(), 0) << over;
        EXPECT_EQ(arrived(), (std::vector<std::string>{"cookie 1"})) << over;
    }
}

TEST_F(DeliveryTest, BrokenAnswersChangeNothing)
{
    trucks->setArray_Turck_Order(orders(order(70, 5, -30, "S1=\"1\"")).c_str());
    trucks->AddCompletDeliverty(cake(), 2);
    // The texts cover empty input, plain text, markup cut off inside a tag, and well-formed XML
    // under another root. Each must be refused before any state is touched, since treating one as
    // an empty list would make truck 5 arrive and drop the cakes.
    for (const char* text : {"", "oops", "<RSLT Result=\"1\"><TruckOrder", "<X><TruckStorageInfo/></X>"}) {
        EXPECT_FALSE(trucks->setArray_Turck_Order(text)) << text;
        EXPECT_FALSE(trucks->setArray_Complet_Delivery(text)) << text;
    }
    EXPECT_FALSE(trucks->setArray_Turck_Order(nullptr));
    EXPECT_EQ(trucks->getDelivering_Truck_Count(), 1);
    EXPECT_EQ(arrived(), (std::vector<std::string>{"cake 2"}));
}

// The answer replaces the arrived list, so the 2 cakes vanish. The rows for cafe 99, for the
// unknown item 7, 7 and for a count of 0 are skipped, and the two pie rows add up: 3 + 1 = 4.
TEST_F(DeliveryTest, ArrivedListIsRebuiltFromTheCafesRows)
{
    trucks->AddCompletDeliverty(cake(), 2);
    ASSERT_TRUE(trucks->setArray_Complet_Delivery(
        orders("<TruckStorageInfo><TS CID=\"70\" T=\"9\" S=\"2\" F=\"1\" C=\"3\"/><TS CID=\"99\" T=\"9\" S=\"1\" F=\"0\" C=\"1\"/>"
               "<TS CID=\"70\" T=\"9\" S=\"7\" F=\"7\" C=\"1\"/><TS CID=\"70\" T=\"9\" S=\"1\" F=\"0\" C=\"0\"/>"
               "<TS CID=\"70\" T=\"9\" S=\"2\" F=\"1\" C=\"1\"/></TruckStorageInfo>")
            .c_str()));
    EXPECT_EQ(arrived(), (std::vector<std::string>{"pie 4"}));
    // An accepted answer without a TruckStorageInfo node also counts as an empty list.
    ASSERT_TRUE(trucks->setArray_Complet_Delivery(orders("").c_str()));
    EXPECT_TRUE(arrived().empty());
}

TEST_F(DeliveryTest, MovingArrivedGoodsIntoStorage)
{
    trucks->AddCompletDeliverty(cake(), 3);
    // A move larger than the waiting count is refused as a whole. The storage total of 3 further
    // down, made of 2 and 1, shows that no part of these 4 went through.
    EXPECT_FALSE(trucks->SubCompletDeliverty(cake(), 4, true));
    EXPECT_TRUE(trucks->SubCompletDeliverty(cake(), 2, true));
    EXPECT_EQ(arrived(), (std::vector<std::string>{"cake 1"}));
    EXPECT_TRUE(trucks->SubCompletDeliverty(cake(), 1, true));
    EXPECT_TRUE(arrived().empty());
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(cake()), 3);
    EXPECT_FALSE(trucks->SubCompletDeliverty(pie(), 1, true));
}

TEST_F(DeliveryTest, CreateWithoutEnoughGoldSendsNothing)
{
    // One below the price of 48, so the check fails at its boundary; the next test succeeds with
    // an order that costs less than its 48 gold.
    record().setGold(47);
    EXPECT_FALSE(trucks->AddDelivery(3, std::vector<ObjData*>(6, cookie())));
    EXPECT_FALSE(trucks->isCreating());
    EXPECT_TRUE(called("noGold"));
    EXPECT_FALSE(trucks->AddDelivery(3, {}));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DeliveryTest, CreateAnswerPutsATruckOnTheRoadWithTheServersId)
{
    record().setGold(48);
    server.setAnswer("order/create_truck_order",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><TruckOrder Oid=\"55\" UT=\"120\"/></RSLT>");
    // The pie is given first to tell two orders apart: the request keeps the order as given,
    // "4^1", while the stored order sorts by level and lists the cookie first.
    ASSERT_TRUE(trucks->AddDelivery(3, {pie(), cookie()}));
    EXPECT_TRUE(trucks->isCreating());
    ASSERT_TRUE(answered("order/create_truck_order"));
    EXPECT_EQ(server.requestsFor("order/create_truck_order")[0].P, "70,3,4^1");
    EXPECT_FALSE(trucks->isCreating());
    DeliveryInfo* o = trucks->getDeliveryInfo(55);
    ASSERT_NE(o, nullptr);
    // A create answer gives the driving time as a positive UT, unlike the rows of an order list,
    // where time left is negative.
    EXPECT_EQ(o->getRemainingTime(), 120);
    EXPECT_EQ(o->getTruckKind(), 3);
    EXPECT_EQ(names(*o), (std::vector<std::string>{"cookie", "pie"}));
    EXPECT_TRUE(called("village 73 0,0,0,2"));
    // The order costs 20 + 8 = 28, yet the gold stays at 48 because this answer carries no gold
    // value.
    EXPECT_EQ(record().getGold(), 48u) << "gold comes with the answer";
    // The game layer sets the truck push from the longest drive left.
    const std::optional<float> left = trucks->fnLoadedTruckMoveLeft();
    ASSERT_TRUE(left.has_value());
    EXPECT_FLOAT_EQ(*left, 120.0f);
}

// The new order is stored without a server id until the answer comes. If that fails it has to go,
// and the orders are read again because after a lost answer the client cannot tell what the server
// has booked.
TEST_F(DeliveryTest, RefusedOrLostCreateDropsThePendingOrderAndReadsOrdersAgain)
{
    // A lost create comes first: the creating flag must not outlive it.
    const struct {
        const char* result;  // null: the server fails the request
        const char* effect;
    } cases[] = {{nullptr, "marketHide"}, {"-7", "noTruck"}, {"-100", "noGold"}, {"-3", "marketHide"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result ? c.result : "HTTP 500");
        calls.clear();
        // Requests are cleared in each pass so that answered() below cannot be satisfied by a
        // request of an earlier case.
        server.clearRequests();
        if (c.result)
            server.setAnswer("order/create_truck_order",
                             std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        else
            server.setFault("order/create_truck_order", testserver::Fault::httpStatus(500));
        server.setAnswer("order/get_truck_order", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>");
        record().setGold(1000);
        ASSERT_TRUE(trucks->AddDelivery(1, {cookie()}));
        ASSERT_TRUE(answered("order/create_truck_order"));
        ASSERT_TRUE(answered("order/get_truck_order"));
        EXPECT_TRUE(called(c.effect));
        EXPECT_TRUE(called("marketHide"));
        EXPECT_FALSE(trucks->isCreating());
        EXPECT_EQ(trucks->getDelivering_Truck_Count(), 0);
    }
}

TEST_F(DeliveryTest, RefusedOrLostStorageMoveGivesBackTheHpItTook)
{
    // NPC 1's billboard grade 2 takes 2 HP off every moved good: the arrival window took 4 - 2
    // per good, and a move that did not land gives exactly that back.
    writeResource("Data/StandPopBuff.csv", tabletest::encipher(tabletest::crlf("BuffType,VipIndex,Grade,BuffValue,Explain\n"
                                                                               "7,1,2,2,727\n")));
    // The buff manager is dropped after the table is written, so that the instance used from here
    // on holds nothing from before it.
    CSNGStandPopBuffMgr::destroyInstance();
    CSNGStandPopBuffMgr::getInstance()->setting_StandBuff(1, 2);
    ASSERT_EQ(CSNGDeliveryMgr::fnMoveHpPerGood(), 2);
    const std::string title = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(CSNGDeliveryMgr::kMoveFailTitle);
    const std::string body = CZQLocalizaion::getShareLocalizaion()->getLocalizationText(CSNGDeliveryMgr::kMoveFailBody);
    const struct {
        const char* label;
        const char* answer;  // null: the fault below
        testserver::Fault fault;
        bool box;            // the failed-move box opens
    } cases[] = {
        {"refused", "<RSLT Result=\"-2\" timestamp=\"{{timestamp}}\"> </RSLT>", {}, false},
        {"HTTP 500", nullptr, testserver::Fault::httpStatus(500), true},
        {"connection dropped", nullptr, testserver::Fault::closedWithoutAnswer(), true},
    };
    // Requests pile up over the passes here, so the running number makes answered() wait for this
    // pass's answer.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        calls.clear();
        boxes.reset();  // one capture at a time: each restores the sink it found
        boxes = std::make_unique<testsupport::LogCapture>();
        trucks->setArray_Complet_Delivery(orders("").c_str());
        trucks->AddCompletDeliverty(cookie(), 4);
        record().setUserHp(30);
        server.clearFaults();
        if (c.answer)
            server.setAnswer("order/stock_truck_order", c.answer);
        else
            server.setFault("order/stock_truck_order", c.fault);
        // Three cookies and one cake are 4 goods at 2 HP each, so 8 HP is held as the cost of the
        // move. When the move fails, 30 + 8 gives the 38 expected below.
        trucks->Drop_Objs({{cookie(), 3}, {cake(), 1}});
        EXPECT_EQ(trucks->getMoveHpCost(), 8);
        EXPECT_EQ(trucks->getMoveLogText(), "T:9 S:1 F:0 C:3 Name:cookie; T:9 S:1 F:1 C:1 Name:cake;");
        ASSERT_TRUE(answered("order/stock_truck_order", ++sent));
        EXPECT_EQ(server.requestsFor("order/stock_truck_order").back().P, "70,9#1#0#3^9#1#1#1");
        EXPECT_EQ(record().getUserHp(), 38);
        // The cost returns to 0 with the answer, so a later failure cannot give the same 8 HP back
        // again.
        EXPECT_EQ(trucks->getMoveHpCost(), 0);
        EXPECT_TRUE(called("moveStand"));
        EXPECT_TRUE(called("touches"));
        // The box is tied to a request that got no usable answer. A refusal by the server gives
        // the HP back without it.
        EXPECT_EQ(boxShown(title, body), c.box);
        EXPECT_TRUE(server.waitForRequests("order/get_truck_order", sent, std::chrono::seconds(2)));
    }

    // The next move lands.
    calls.clear();
    server.clearFaults();
    server.setAnswer("order/stock_truck_order", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    trucks->Drop_Objs({{cookie(), 1}});
    ASSERT_TRUE(answered("order/stock_truck_order", ++sent));
    EXPECT_TRUE(called("village 43 0,0,0,2"));
    EXPECT_TRUE(called("touches"));
}

// On success the arrived list comes from the answer's rows and the HP stays spent. The 12 in both
// recorded calls is 3 goods at 4 HP, with no billboard reducing it in this test.
TEST_F(DeliveryTest, AcceptedStorageMoveRebuildsTheArrivedList)
{
    trucks->AddCompletDeliverty(cookie(), 4);
    record().setUserHp(30);
    server.setAnswer("order/stock_truck_order",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><TruckStorageInfo>"
                     "<TS CID=\"70\" T=\"9\" S=\"1\" F=\"0\" C=\"1\"/></TruckStorageInfo></RSLT>");
    trucks->Drop_Objs({{cookie(), 3}});
    ASSERT_TRUE(answered("order/stock_truck_order"));
    EXPECT_EQ(arrived(), (std::vector<std::string>{"cookie 1"}));
    EXPECT_EQ(record().getUserHp(), 30);
    EXPECT_TRUE(called("village 43 0,0,0,12"));
    EXPECT_TRUE(called("daily 8 12"));
}

TEST_F(DeliveryTest, LoadedGoodsGatherInTheMissionsPendingCountUntilTheAnswer)
{
    // The daily missions' pending count, as the mission window keeps it.
    int pending = 0;
    auto& daily = questsApi().VAZDailyMissionWnd;
    // The manager keeps no count of its own: it reads this value, adds to it and writes it back
    // through the two hooks, so both must work on the same variable.
    daily.getUpdateCountTmp.link([&pending] { return pending; });
    daily.setUpdateCountTmp.link([&pending](int n) { pending = n; });
    trucks->AddCompletDeliverty(cookie(), 6);
    trucks->AddCompletDeliverty(cake(), 6);
    const struct {
        const char* what;
        int result;
        int goods;
        const char* reported; // null: nothing is counted
    } cases[] = {{"a taken move counts every good loaded", 1, 3, "daily 5 5"}, {"a refused one counts nothing", 0, 2, nullptr}};
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        server.setAnswer("order/stock_truck_order",
                         "<RSLT Result=\"" + std::to_string(c.result) + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        // Two goods of one load: each adds to the count.
        trucks->Drop_Objs({{cookie(), c.goods}, {cake(), 2}});
        // This check has to come before answered(), because handling the answer sets the count
        // back to 0. For the first case it is 3 + 2 = 5.
        EXPECT_EQ(pending, c.goods + 2) << "gathered while the request is out";
        ASSERT_TRUE(answered("order/stock_truck_order", ++sent));
        if (c.reported) {
            EXPECT_TRUE(called(c.reported));
        }
        // Matching the prefix whatever the number shows one report for the whole load, not one per
        // good, and none after a refusal.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& l) { return l.rfind("daily 5 ", 0) == 0; }),
                  c.reported ? 1 : 0);
        EXPECT_EQ(pending, 0) << "cleared by the answer";
    }
}

TEST_F(DeliveryTest, BlockingReadWithoutOrdersLetsEveryTruckArrive)
{
    trucks->setArray_Turck_Order(orders(order(70, 5, -30, "S1=\"1\" S2=\"2\"")).c_str());
    server.setAnswer("order/get_truck_order", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>");
    // With true the call returns after the answer has been applied, so the checks follow directly
    // without answered().
    trucks->getTruck_Oder(true, nullptr);
    EXPECT_EQ(trucks->getDelivering_Truck_Count(), 0);
    EXPECT_EQ(arrived(), (std::vector<std::string>{"cake 1", "cookie 1"}));
    EXPECT_TRUE(called("truckState"));

    // A failed read changes nothing.
    trucks->setArray_Turck_Order(orders(order(70, 6, -30, "S1=\"1\"")).c_str());
    server.setFault("order/get_truck_order", testserver::Fault::httpStatus(500));
    trucks->getTruck_Oder(true, nullptr);
    EXPECT_EQ(trucks->getDelivering_Truck_Count(), 1);
}

TEST_F(DeliveryTest, CollectingAtTheStandWhenNoTruckIsFree)
{
    // The two waiting cookies fill the single truck, so none is free. In that state the same call
    // collects the arrived goods instead of reading the orders.
    record().setMaxTruckCount(1);
    trucks->AddCompletDeliverty(cookie(), 2);
    server.setAnswer("order/delievery_truck_order",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><TruckStorageInfo>"
                     "<TS CID=\"70\" T=\"9\" S=\"2\" F=\"0\" C=\"5\"/></TruckStorageInfo></RSLT>");
    engine::Node* stand = engine::Node::create();
    trucks->getTruck_Oder(false, stand);
    ASSERT_TRUE(answered("order/delievery_truck_order"));
    EXPECT_TRUE(server.requestsFor("order/get_truck_order").empty());
    EXPECT_EQ(arrived(), (std::vector<std::string>{"juice 5"}));
    EXPECT_TRUE(called("arrivalShow"));
}

// Order 5 is missing from the new list, which would normally mean it arrived, but it belongs to
// the previous cafe and must be dropped instead. The arrived list is set first on purpose: goods
// arriving during the order pass would then still be there to see.
TEST_F(DeliveryTest, LoginOfAnotherCafeDoesNotInheritTrucks)
{
    trucks->setArray_Turck_Order(orders(order(70, 5, -30, "S1=\"1\" S2=\"2\"")).c_str());
    trucks->AddCompletDeliverty(pie(), 2);
    record().setCafeId(71);
    ASSERT_TRUE(trucks->setArray_Complet_Delivery(orders("").c_str()));
    ASSERT_TRUE(trucks->setArray_Turck_Order(orders(order(71, 8, -10, "S1=\"3\"")).c_str()));
    EXPECT_TRUE(arrived().empty()) << "cafe 70's truck does not arrive at cafe 71";
    EXPECT_EQ(trucks->getDelivering_Truck_Count(), 1);
    EXPECT_NE(trucks->getDeliveryInfo(8), nullptr);
}

TEST_F(DeliveryTest, RibbonFinishEndsTheDriveOnlyWhenAccepted)
{
    trucks->setArray_Turck_Order(orders(order(70, 5, -300, "S1=\"1\"") + order(70, 6, -300, "S1=\"2\"")).c_str());
    server.setAnswer("order/go_delievery_truck_order_with_ribbon", "<RSLT Result=\"-4\" timestamp=\"{{timestamp}}\"> </RSLT>");
    trucks->Go_Delivery_with_Ribbon(6);
    // The mark is set on sending. The answers here name no order, so the mark is what tells which
    // drive to end when one is accepted.
    EXPECT_TRUE(trucks->getDeliveryInfo(6)->getSeen());
    ASSERT_TRUE(answered("order/go_delievery_truck_order_with_ribbon"));
    EXPECT_EQ(server.requestsFor("order/go_delievery_truck_order_with_ribbon")[0].P, "70,6");
    EXPECT_FALSE(trucks->getDeliveryInfo(6)->getSeen()) << "the player may try again";
    EXPECT_EQ(trucks->getDelivering_Truck_Count(), 2);

    // A finish that got no answer leaves no mark, or the next finish would end truck 5's drive.
    server.setFault("order/go_delievery_truck_order_with_ribbon", testserver::Fault::httpStatus(500));
    trucks->Go_Delivery_with_Ribbon(5);
    ASSERT_TRUE(answered("order/go_delievery_truck_order_with_ribbon", 2));
    EXPECT_FALSE(trucks->getDeliveryInfo(5)->getSeen());
    EXPECT_EQ(trucks->getDelivering_Truck_Count(), 2);

    server.setAnswer("order/go_delievery_truck_order_with_ribbon", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    trucks->Go_Delivery_with_Ribbon(6);
    ASSERT_TRUE(answered("order/go_delievery_truck_order_with_ribbon", 3));
    EXPECT_EQ(trucks->getDeliveryInfo(6), nullptr);
    EXPECT_NE(trucks->getDeliveryInfo(5), nullptr);
    EXPECT_EQ(arrived(), (std::vector<std::string>{"cake 1"}));
    EXPECT_TRUE(called("village 91 0,0,0,0"));
}

TEST_F(DeliveryTest, ResetForgetsEverything)
{
    trucks->AddCompletDeliverty(cookie(), 2);
    CSNGDeliveryMgr::resetDeleiveryMgr();
    // exists() has to be asked first, since getDeleiveryMgr() creates a new manager. The fixture's
    // trucks pointer still refers to the old one and must not be used after the reset.
    EXPECT_FALSE(CSNGDeliveryMgr::exists());
    EXPECT_FALSE(CSNGDeliveryMgr::getDeleiveryMgr()->fnLoadedTruckMoveLeft().has_value());
    EXPECT_EQ(CSNGDeliveryMgr::getDeleiveryMgr()->getCompletDelrivery_Count(), 0);
}

} // namespace
