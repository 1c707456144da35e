/*
 * Checks how products collected from machines are counted in storage and sent to the server as
 * stock orders. AddStorage_Obj_From_Machine queues an entry, fnStockTick moves the entries of one
 * machine kind into a batch and sends it, and the server's answer ends the batch. The fixture
 * records the calls into other modules as strings in calls, so tests can check both that something
 * happened and that it had not happened yet. A batch has to be in flight before its answer is
 * awaited, which is what tickUntilSent is for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "ManagerFixture.h"
#include "events/EventsApi.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "player/UserData.h"

namespace {

using playertest::ManagerTest;

// Machines on map layer 0: object id -> record.
class StockTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // Cookie and cake share type 8, subtype 1 and differ by frame; juice is subtype 2.
        useItems({{"Product", 8, 1, 1, 0, 3, 120, 1, 3, 60, 0, "cookie"},
                  {"-1", 8, 2, 1, 1, 3, 260, 1, 3, 120, 0, "cake"},
                  {"-1", 8, 3, 2, 0, 3, 500, 1, 4, 60, 0, "juice"}});
        storage = CSNGStorageMgr::getStorageMgr();
        // Type and order id come back in the request: a batch from machine 500 carries 5 and 900,
        // one from 501 carries 6 and 901.
        addMachine(500, 5, 900);
        addMachine(501, 6, 901);
        // An id that is not in the map gives null, like a machine that is no longer there; one
        // test uses 777 for this.
        cafeApi().CSNGCatInnerObjMgr.getObjectInfo_atId.link([this](int id) -> CSNGObjectInfo* {
            auto it = machines.find(id);
            return it == machines.end() ? nullptr : it->second.get();
        });
        worldApi().VAZPanZoomLayer.tick_for_Stock.link([this](bool on) { calls.push_back(on ? "tick on" : "tick off"); });
        cafeApi().CSNGCatInnerObj.get_products.link([this](int id) { calls.push_back("takeBack " + std::to_string(id)); });
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link(
            [this](int kind, int count, int, int, int, int, int) { calls.push_back("month " + std::to_string(kind) + " x" + std::to_string(count)); });
        eventsApi().CZQMonthEventAdmin.fnType2CurrentMissionCountUp.link(
            [this](int kind, int count, int) { calls.push_back("month2 " + std::to_string(kind) + " x" + std::to_string(count)); });
    }
    // The prefix matches both "month" and "month2", so the two event counters are added together.
    long monthCounts() const
    {
        return std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("month", 0) == 0; });
    }
    void addMachine(int id, int type, uint32_t orderId)
    {
        // The RefPtr takes its own reference, so the creator's is released and the map ends up as
        // the owner.
        engine::RefPtr<CSNGObjectInfo> m(new CSNGObjectInfo());
        m->release();
        m->setObjType(type);
        m->setObjsId(orderId);
        machines[id] = m;
    }
    // Builds an entry as a harvest would: orderId identifies the product in the request and in the
    // answer rows, and machine is the id looked up when the batch is sent.
    StockEntry collected(ObjData* product, uint32_t orderId, int machine)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(orderId);
        info->setCropObjId(machine);
        return StockEntry{engine::RefPtr<ObjData>(product), info, {}};
    }
    // Runs the stock tick until a batch is in flight or the tick ends.
    bool tickUntilSent()
    {
        // At most 100 ticks of 0.1 s, so a batch that never goes out fails the test instead of
        // hanging it.
        for (int i = 0; i < 100; ++i) {
            // A false tick means that the queue is empty, but its last batch may have gone out in
            // that same tick, so the batch decides the result.
            if (!storage->fnStockTick(0.1f))
                return !storage->getStockBatch().empty();
            if (!storage->getStockBatch().empty())
                return true;
        }
        return false;
    }
    ObjData* cookie() const { return item(8, 1, 0); }
    ObjData* cake() const { return item(8, 1, 1); }
    ObjData* juice() const { return item(8, 2, 0); }

    CSNGStorageMgr* storage = nullptr;
    std::map<int, engine::RefPtr<CSNGObjectInfo>> machines;
};

TEST_F(StockTest, BatchesGoOutOneMachineKindAtATimeInCollectOrder)
{
    // The server takes every batch: the quests count a batch on its answer.
    server.setAnswer("system_objs/stock_sys_obj_order", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    // The entries alternate between the machines on purpose: the first batch must take 11 and 13
    // and leave 12 for the second.
    storage->AddStorage_Obj_From_Machine(collected(cookie(), 11, 500));
    storage->AddStorage_Obj_From_Machine(collected(juice(), 12, 501));
    storage->AddStorage_Obj_From_Machine(collected(cake(), 13, 500));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "tick on");
    // Three products were collected, but the ticking is switched on only for the first.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "tick on"), 1);
    EXPECT_EQ(storage->getStorage_Obj_Count(cookie()), 1) << "outside the tutorial units count at once";
    EXPECT_EQ(storage->getStockDelay(), CSNGStorageMgr::kStockDelay);

    // Nothing goes out within the half second.
    EXPECT_TRUE(storage->fnStockTick(0.3f));
    EXPECT_TRUE(storage->getStockBatch().empty());

    ASSERT_TRUE(tickUntilSent());
    // The unit is already in storage at this point; only the quests and the month event wait for
    // the server.
    EXPECT_FALSE(called("village 6 8,1,0,1")) << "nothing counts before the answer";
    EXPECT_EQ(monthCounts(), 0) << "nor for the month event";
    ASSERT_TRUE(answered("system_objs/stock_sys_obj_order"));
    // The user, the machine's type, the product order ids joined by ^ in the order of collection,
    // and the machine's own order id.
    EXPECT_EQ(server.requestsFor("system_objs/stock_sys_obj_order")[0].P, "70,5,11^13,900,0,0");
    EXPECT_EQ(storage->getStockLogText(), "T:8,S:1,F:0,C:1,Name:cookie;T:8,S:1,F:1,C:1,Name:cake;");
    EXPECT_TRUE(called("village 6 8,1,0,1"));
    EXPECT_EQ(monthCounts(), 4) << "each of the two goods on both month-event counters";
    EXPECT_TRUE(storage->getStockBatch().empty()) << "the answer ends the batch";

    // One tick is enough for the second batch, since the wait is already over. The tick returns
    // false although this batch is still in flight.
    ASSERT_FALSE(storage->fnStockTick(0.1f)) << "the last batch leaves the queue empty";
    ASSERT_TRUE(answered("system_objs/stock_sys_obj_order", 2));
    EXPECT_EQ(server.requestsFor("system_objs/stock_sys_obj_order")[1].P, "70,6,12,901,0,0");
    EXPECT_TRUE(called("tick off"));
}

TEST_F(StockTest, NoSecondBatchWhileOneIsInFlight)
{
    // The answer is held back long enough for the ticks below to run while the first batch is
    // still open.
    server.setFault("system_objs/stock_sys_obj_order", testserver::Fault::delayed(std::chrono::milliseconds(300)));
    storage->AddStorage_Obj_From_Machine(collected(cookie(), 11, 500));
    storage->AddStorage_Obj_From_Machine(collected(juice(), 12, 501));
    ASSERT_TRUE(tickUntilSent());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(storage->fnStockTick(0.1f));
    // The first request has to arrive before the short wait for a second one means anything.
    ASSERT_TRUE(server.waitForRequests("system_objs/stock_sys_obj_order", 1, std::chrono::seconds(2)));
    EXPECT_FALSE(server.waitForRequests("system_objs/stock_sys_obj_order", 2, std::chrono::milliseconds(100)));
    EXPECT_EQ(storage->getStockQueue().size(), 1u);
}

TEST_F(StockTest, ExtraUnitsAndLandmarkDataFromTheAnswerRows)
{
    std::vector<std::string> landmark;
    eventsApi().CZQMonthEventAdmin.fnSettingLandMarkBuffData.link([&](const std::string& text) { landmark.push_back(text); });
    // OC is the total for an order, and one unit was counted at collection: OC 2 for order 11 adds
    // one cookie, making 2. For the cake the Row element adds one and the later OC 1 adds none.
    // Order 99 belongs to no entry, and LDI is handed on as landmark data.
    server.setAnswer("system_objs/stock_sys_obj_order",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><Other/><SysOrder OC=\"2\" SO=\"11\" OI=\"1\" LDI=\"3^4\"/>"
                     "<Row OC=\"2\" SO=\"13\"/><SysOrder OC=\"1\" SO=\"13\"/><SysOrder OC=\"2\" SO=\"99\"/></RSLT>");
    storage->AddStorage_Obj_From_Machine(collected(cookie(), 11, 500));
    storage->AddStorage_Obj_From_Machine(collected(cake(), 13, 500));
    ASSERT_TRUE(tickUntilSent());
    ASSERT_TRUE(answered("system_objs/stock_sys_obj_order"));
    EXPECT_EQ(storage->getStorage_Obj_Count(cookie()), 2);
    EXPECT_EQ(storage->getStorage_Obj_Count(cake()), 2) << "rows after the first are read whatever their name";
    EXPECT_EQ(landmark, (std::vector<std::string>{"3^4"}));
    EXPECT_TRUE(called("daily 16 1"));
}

TEST_F(StockTest, RefusedOrLostBatchReturnsProductsAndHpUnlessMinusTen)
{
    // A lost batch comes first: every later batch of the session must still go out.
    const struct {
        const char* label;
        const char* result;  // null: the fault below
        testserver::Fault fault;
        bool hpBack;
    } cases[] = {
        {"HTTP 500", nullptr, testserver::Fault::httpStatus(500), true},
        {"connection dropped", nullptr, testserver::Fault::closedWithoutAnswer(), true},
        {"-3", "-3", {}, true},
        {"-10", "-10", {}, false},
    };
    // The server's request count runs on through the cases, so each one waits for one answer more
    // than the case before.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Otherwise the "takeBack 500" of an earlier case would satisfy this one.
        calls.clear();
        // A fault left from the case before would hide the answer set below.
        server.clearFaults();
        if (c.result)
            server.setAnswer("system_objs/stock_sys_obj_order",
                             std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        else
            server.setFault("system_objs/stock_sys_obj_order", c.fault);
        // The entries are added directly and no harvest lowers the HP here, so a refund shows as
        // 10 + cost and no refund as 10.
        record().setUserHp(10);
        storage->AddStorage_Obj_From_Machine(collected(cookie(), 11, 500));
        ASSERT_TRUE(tickUntilSent());
        // Read while the batch is in flight, because the answer empties it.
        const int cost = storage->fnStockHpCost();
        ASSERT_GE(cost, 1);
        ASSERT_TRUE(answered("system_objs/stock_sys_obj_order", ++sent));
        ASSERT_TRUE(answered("order/get_material_storage", sent));
        EXPECT_TRUE(called("takeBack 500"));
        EXPECT_EQ(record().getUserHp(), c.hpBack ? 10 + cost : 10);
        EXPECT_TRUE(storage->getStockBatch().empty());
        for (const std::string& call : calls)
            EXPECT_TRUE(call.rfind("village ", 0) != 0 && call.rfind("month", 0) != 0)
                << "a batch the server did not take counts nothing: " << call;
    }
}

// The harvests take their stamina as the products are collected; a refused order gives back that
// much, even when a billboard's stock reduction changes while the order is in flight.
TEST_F(StockTest, RefusedBatchGivesBackExactlyTheStaminaItsHarvestsTookAndTheNextOneGoes)
{
    // A single row that lowers the stock HP cost by 2 once VIP 1 reaches grade 2.
    writeResource("Data/StandPopBuff.csv", tabletest::encipher(tabletest::crlf("BuffType,VipIndex,Grade,BuffValue,Explain\n"
                                                                               "6,1,2,2,727\n")));
    // A manager created earlier would keep its old rows, so it is dropped and the next getInstance
    // reads the new table.
    CSNGStandPopBuffMgr::destroyInstance();
    server.setAnswer("system_objs/stock_sys_obj_order", "<RSLT Result=\"-3\" timestamp=\"{{timestamp}}\"> </RSLT>");
    storage->AddStorage_Obj_From_Machine(collected(cookie(), 11, 500));
    storage->AddStorage_Obj_From_Machine(collected(cake(), 13, 500));
    ASSERT_TRUE(tickUntilSent());
    // The cost is taken down before the billboard changes. At least 2 is needed, since at the
    // minimum a reduction could not show.
    const int taken = storage->fnStockHpCost();
    ASSERT_GE(taken, 2) << "more than the least a batch can cost";
    // Sets the HP as if the harvests had just taken their share of 40. The refund must bring back
    // exactly 40; a cost worked out again with the reduction would give less.
    record().setUserHp(static_cast<int16_t>(40 - taken));
    // NPC 1's billboard reaches grade 2 before the answer is read.
    CSNGStandPopBuffMgr::getInstance()->setting_StandBuff(1, 2);
    ASSERT_TRUE(answered("system_objs/stock_sys_obj_order"));
    EXPECT_TRUE(called("takeBack 500"));
    EXPECT_EQ(record().getUserHp(), 40);
    EXPECT_TRUE(storage->getStockBatch().empty());

    // The second order is accepted, which shows that the refusal left nothing behind to hold up
    // the queue.
    server.setAnswer("system_objs/stock_sys_obj_order",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><SysOrder OC=\"2\" SO=\"12\" OI=\"1\"/></RSLT>");
    storage->AddStorage_Obj_From_Machine(collected(juice(), 12, 501));
    ASSERT_TRUE(tickUntilSent());
    ASSERT_TRUE(answered("system_objs/stock_sys_obj_order", 2));
    // Only the juice is in the second request; the refused products are not sent again.
    EXPECT_EQ(server.requestsFor("system_objs/stock_sys_obj_order")[1].P, "70,6,12,901,0,0");
    EXPECT_EQ(storage->getStorage_Obj_Count(juice()), 2) << "the unit at collection and the answer's extra one";
    EXPECT_EQ(record().getUserHp(), 40) << "an accepted order gives nothing back";
    EXPECT_TRUE(storage->getStockBatch().empty());
}

TEST_F(StockTest, BatchWhoseMachineLeftTheMapDoesNotBlockTheNext)
{
    // Machine 777 was never added, so the lookup gives null when this batch is due.
    storage->AddStorage_Obj_From_Machine(collected(cookie(), 11, 777));
    storage->AddStorage_Obj_From_Machine(collected(juice(), 12, 501));
    // The first batch is dropped at its send point; the next tick sends the second.
    for (int i = 0; i < 10 && storage->getStockBatch().empty(); ++i)
        storage->fnStockTick(0.1f);
    ASSERT_TRUE(answered("system_objs/stock_sys_obj_order"));
    ASSERT_TRUE(answered("order/get_product_storage"));
    const auto sent = server.requestsFor("system_objs/stock_sys_obj_order");
    // A single request proves that the dropped batch never reached the server.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "70,6,12,901,0,0");
    EXPECT_EQ(server.requestsFor("order/get_product_storage").size(), 1u) << "the dropped batch's products are read again";
}

TEST_F(StockTest, DuringTheTutorialTheServerBringsTheUnit)
{
    questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([](int line) { return line == 0 ? 3 : 0; });
    storage->AddStorage_Obj_From_Machine(collected(cookie(), 11, 500));
    // Outside the tutorial the same call counts one unit at once; here the storage must stay at 0
    // until the server reports it.
    EXPECT_EQ(storage->getStorage_Obj_Count(cookie()), 0);
}

} // namespace
