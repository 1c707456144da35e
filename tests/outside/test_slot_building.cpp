// The slot production buildings over the local game server: orders read from the login text, the
// reload and the create answer, products finished by the server clock and hopping above the
// building, harvests paid with stamina and stocked in half-second batches, and the failure roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OutsideGround.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "data/CZQObjectTables.h"
#include "outside/CSNGCatOut_ToolWorks.h"
#include "outside/CSNGSlotOutObj.h"
#include "outside/ZQUpgradeObjectData.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "server/CafeState.h"
#include "support/PercentDecoded.h"

namespace outsidetest {
namespace {

// The constants name server requests. setAnswer, setFault, sent, answered and lastP take the same
// text as key, so a request is prepared, counted and read under one spelling.
constexpr const char* kReload = "system_objs/get_sys_objs_order";
constexpr const char* kStock = "system_objs/stock_sys_obj_order";
constexpr const char* kProductStorage = "order/get_product_storage";
constexpr int kWorks = 8010;
// Unsigned, for setting the server clock. Completion and finish times are signed, so the checks
// cast this back to int32_t before adding or subtracting seconds.
const uint32_t kClock = static_cast<uint32_t>(logintest::kNow);

// One order node: building, order id, tool subtype 31 frame, CT.
std::string node(const std::string& name, int oid, int sid, int frame, long long ct, int subtype = 31)
{
    // CT counts seconds relative to the server clock. A positive value is the age of a finished
    // product, 300 being done 300 s ago; a negative one is the time still to run, -40 being due in
    // 40 s. Cid and Type stay fixed, and SubType with Frame picks the product row.
    return "<" + name + " Oid=\"" + std::to_string(oid) + "\" Cid=\"1001\" Sid=\"" + std::to_string(sid) + "\" CT=\"" +
           std::to_string(ct) + "\" Type=\"9\" SubType=\"" + std::to_string(subtype) + "\" Frame=\"" +
           std::to_string(frame) + "\" />";
}
std::string login(int oid, int sid, int frame, long long ct, int subtype = 31)
{
    // The login text calls its order nodes plain SysOrder whatever the building, so Oid has to
    // sort them out. The reload answer puts the building's type behind the name, as in
    // SysOrder_69.
    return node("SysOrder", oid, sid, frame, ct, subtype);
}
// `n` finished tools (order ids 100, 101, ... finished 10, 20, ... seconds ago) of the tool works.
std::string finished(int n)
{
    std::string nodes;
    // For n = 3 this gives order 100 with frame 0 done 10 s ago, 101 with frame 1 done 20 s ago
    // and 102 with frame 0 done 30 s ago. The lowest id is therefore the latest finished, which
    // leads the items and is harvested first.
    for (int i = 0; i < n; ++i)
        nodes += login(kWorks, 100 + i, i % 2, 10 * (i + 1));
    return rslt("1", nodes);
}

// An analytics record as the Java side got it, its percent encoding undone.
std::string decoded(const std::string& text) { return testsupport::percentDecoded(text, true); }

// Builds one tool works with two slots and 40 stamina, and links the windows, the gate, the
// laboratory and the quests to plain members. A test steers the building through the flags and
// reads the counters and lists back; these run on through the whole test unless it clears them.
class SlotBuildingTest : public OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        // A fatal failure in the base SetUp leaves just that function. Without this check the
        // lines below would go on with a scene or rows that may not exist.
        if (HasFatalFailure())
            return;
        // Storage, object tables and stand buffs are shared by the whole process. They are dropped
        // before the building is made, so counts and tables of an earlier test do not leak into
        // this one.
        CSNGStorageMgr::deleteDelivery();
        CZQObjectTables::DeleteObjTables();
        CSNGStandPopBuffMgr::destroyInstance();
        record()->setUserHp(40);
        auto& window = outsideApi().CSNGOutFactoryWnd;
        // The factory window exists throughout, while windowShown decides whether it is open.
        // Tests that count slot or durability refreshes set it to true first.
        window.exists.link([] { return true; });
        window.isVisible.link([this] { return windowShown; });
        window.setLackAvataHP.link([this](bool lack) { lackMark = lack; });
        window.fnOutFactoryShow.link([this](bool, engine::Node* b) { shownFor.push_back(b); });
        window.fnSetSlot.link([this](engine::Node*) { ++slotRefreshes; });
        window.fnSettingDurability.link([this](bool) { ++durabilityRefreshes; });
        appApi().CZQGameLayer.fnProductCompletedPushRegist.link([this](long s) { pushes.push_back(s); });
        appApi().CZQGameLayer.setStock_sys_obj_order.link([this](bool on) { stockFlag = on; });
        // The gate's three flags are appended to the tag as digits, so one string comparison
        // covers them all. "CSNGSlotOutObj::Havest():480010" is the tag ending in 480 followed by
        // false, true, false.
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string& tag, bool a, bool b, bool c) {
            gateAsks.push_back(tag + (a ? "1" : "0") + (b ? "1" : "0") + (c ? "1" : "0"));
            return gateOpen;
        });
        // Answers true for kind 1 alone, and then just while labDouble is set, so a question about
        // another kind leaves the harvest single.
        outsideApi().CZQLaboratoryData.fnGetApplyLabInfo.link([this](int kind) { return kind == 1 && labDouble; });
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int, int, int, int count, int, int, int) { village.push_back({kind, count}); });
        works = make<CSNGCatOut_ToolWorks>(kWorks, 69);
        ASSERT_NE(works, nullptr);
    }
    void TearDown() override
    {
        // Taking a building off the scene sends a batch that is still open, so this comes before
        // settle(). A test may have removed its building already, hence the parent check.
        for (auto& b : built)
            if (b->getParent())
                b->removeFromParentAndCleanup(true);
        // Whatever the removal set going must end while `built` still holds the buildings, because
        // a failed stock answer changes the building's queues and orders. Clearing the list first
        // could leave an answer without its receiver.
        settle();
        built.clear();
        CSNGStorageMgr::deleteDelivery();
        CSNGStandPopBuffMgr::destroyInstance();
        CZQObjectTables::DeleteObjTables();
        OutsideTest::TearDown();
    }

    // A built slot building on the scene, with its record and row, 200 points wide.
    template <class T>
    T* make(int id, int type)
    {
        // The reference that came with new goes to the pool and the RefPtr takes another. When
        // init fails, the early return therefore leaves nothing for the caller to release.
        auto* made = new T();
        made->handCreatorReferenceToPool();
        engine::RefPtr<T> b(made);
        if (!b->init())
            return nullptr;
        // The RefPtr adds a reference of its own, so release() gives up the one from new and the
        // record has a single holder here.
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(1);
        // Two slots are what the room checks below count on: one running order leaves room, two
        // leave none.
        info->setSlotCount(2);
        b->setVazObjInfo(info.get());
        b->setVazObjData(rows->FindObjData(type, 1, 0));
        // The width sets the middle of the hop pattern: 200 / 2 = 100 is the x of the leading
        // item.
        b->setContentSize({200, 160});
        scene->addChild(b.get());
        // This reference keeps the building alive after a test removes it from the scene, so late
        // answers and checks still find it. It also makes the raw `works` pointer good until
        // TearDown.
        built.emplace_back(b.get());
        return b.get();
    }
    int stored(int type, int subtype, int frame) const
    {
        // Looks the product up by its row, as storage counts by row and not by order id. Two
        // orders for the same product add to one number.
        return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(rows->FindObjData(type, subtype, frame));
    }
    std::vector<uint32_t> itemIds(const CSNGSlotOutObj* b) const
    {
        // Keeps the order of the items, so comparing with a list checks the sorting as well as the
        // contents. The order id sits in the object id of the item's record.
        std::vector<uint32_t> ids;
        for (const auto& item : b->getProductItems())
            ids.push_back(item->getObjInfo()->getObjsId());
        return ids;
    }
    // Lets the stock batch's half second run out.
    void batchWindowPasses() { frames(21); }

    CSNGCatOut_ToolWorks* works = nullptr;
    std::vector<engine::RefPtr<CSNGSlotOutObj>> built;
    bool windowShown = false;
    bool lackMark = false;
    // Goes true with the harvest that opens a batch and false when the batch is sent, which can be
    // before its answer arrives.
    bool stockFlag = false;
    bool gateOpen = true;
    bool labDouble = false;
    int slotRefreshes = 0;
    int durabilityRefreshes = 0;
    std::vector<engine::Node*> shownFor;
    std::vector<long> pushes;
    // One entry for each question put to the gate. Its size shows whether a harvest opened a new
    // batch or joined the open one.
    std::vector<std::string> gateAsks;
    std::vector<std::pair<int, int>> village;
};

TEST_F(SlotBuildingTest, LoginOrdersTakeOnlyThisBuildingsCheckedOrders)
{
    // Of these seven nodes three count: 9101 and 9107 become items and 9102 an order. The others
    // fail one check each, and 9107 stands last to show that reading goes on past a node that was
    // skipped.
    const std::string text = rslt(
        "1", login(kWorks, 9101, 0, 300) +                  // done: a finished item
                 login(kWorks, 9102, 1, -40) +               // in work, announced 40 s ahead
                 login(8001, 9103, 2, 50) +                  // another building's
                 login(kWorks, 9104, 7, 10) +                // a product without a row
                 login(kWorks, 9105, 0, 10, 4) +             // a row of no outside facility
                 "<Other Oid=\"8010\" Sid=\"9106\" CT=\"5\" Type=\"9\" SubType=\"31\" Frame=\"3\" />" +
                 login(kWorks, 9107, 2, 5));                 // after a node of another name
    works->get_sys_objs_order_for_login_Xml(text.c_str());

    // 9107 finished 5 s ago and 9101 300 s ago. The text has them the other way round, so this
    // order comes from the finish time.
    EXPECT_EQ(itemIds(works), (std::vector<uint32_t>{9107, 9101})) << "newest first";
    ASSERT_EQ(works->getOrders().size(), 1u);
    const OutObjOrderInfo& order = *works->getOrders().front();
    EXPECT_EQ(order.orderId, 9102u);
    // CT -40 is turned into a moment on the server clock, 40 s ahead, so later ticks can compare
    // it with the clock directly.
    EXPECT_EQ(order.completeTime, static_cast<int32_t>(kClock) + 40);
    EXPECT_EQ(order.frame, 1);
    // The push takes the seconds left and not the moment. The two finished orders register none.
    EXPECT_EQ(pushes, (std::vector<long>{40}));
    EXPECT_TRUE(works->isProductionTickScheduled());
    EXPECT_TRUE(works->fnInputProductCheck()) << "one order in two slots leaves room";

    // The last item is the oldest, 9101. Its record names the order in the object id and the
    // building in the crop id.
    const CSNGCatInnerOrderObj* item = works->getProductItems().back().get();
    EXPECT_EQ(item->getParent(), works);
    EXPECT_EQ(item->getTag(), CSNGSlotOutObj::kTagItem);
    EXPECT_EQ(item->getObjInfo()->getCropObjId(), kWorks);
    EXPECT_EQ(item->FinishTime, static_cast<int32_t>(kClock) - 300);
    EXPECT_TRUE(item->getCompleteFlag());
    EXPECT_TRUE(item->getObjInfo()->sameItem(9, 31, 0));

    // A second read replaces what the first made.
    works->get_sys_objs_order_for_login_Xml(rslt("1", login(kWorks, 9201, 3, 1) + login(kWorks, 9202, 3, -5) +
                                                           login(kWorks, 9203, 3, -6))
                                                .c_str());
    // The three orders share frame 3, so the same product ordered three times must stay three
    // separate entries.
    EXPECT_EQ(itemIds(works), (std::vector<uint32_t>{9201}));
    EXPECT_EQ(works->getOrders().size(), 2u);
    // Finished items take no slot. Above, two items and one order left room; here one item and two
    // orders leave none.
    EXPECT_FALSE(works->fnInputProductCheck()) << "both slots hold an order";
    // The lookup by tag gives one child. Had items of the first read stayed on the building, one
    // of them could turn up here instead.
    EXPECT_EQ(works->getChildByTag(CSNGSlotOutObj::kTagItem), works->getProductItems().front().get());
}

TEST_F(SlotBuildingTest, AnOrderFinishesAtTheFirstTickAtOrPastItsSecondEvenWhenTheClockSkipsIt)
{
    windowShown = true;
    // 9301 is due 2 s from now and 9302 in 60 s, so the two clock settings below reach them one at
    // a time.
    works->get_sys_objs_order_for_login_Xml(rslt("1", login(kWorks, 9301, 0, -2) + login(kWorks, 9302, 1, -60)).c_str());
    frames(3);
    EXPECT_TRUE(works->getProductItems().empty());

    // The clock jumps from 2 s before the completion to 3 s after it.
    CZQTimer::getShareLocalizaion()->ServerTime = kClock + 5;
    // At kClock + 5 the due second kClock + 2 was never seen by a tick. A test for equality would
    // leave 9301 running for good, so the comparison has to accept a clock that is past it.
    frames(1);
    EXPECT_EQ(itemIds(works), (std::vector<uint32_t>{9301}));
    ASSERT_EQ(works->getOrders().size(), 1u);
    EXPECT_EQ(works->getOrders().front()->orderId, 9302u);
    EXPECT_EQ(shownFor, (std::vector<engine::Node*>{works}));
    EXPECT_EQ(slotRefreshes, 1);

    // This time the clock lands exactly on the due second, which has to count as finished too.
    // 9302 then goes in front of 9301 because it finished later.
    CZQTimer::getShareLocalizaion()->ServerTime = kClock + 60;
    frames(1);
    EXPECT_EQ(itemIds(works), (std::vector<uint32_t>{9302, 9301}));
    EXPECT_TRUE(works->getOrders().empty());
    frames(2);
    EXPECT_EQ(slotRefreshes, 2) << "an empty queue finds nothing more to do";
}

TEST_F(SlotBuildingTest, FiveFinishedItemsHopInTheirPatternAndTheSixthWaitsHidden)
{
    works->get_sys_objs_order_for_login_Xml(finished(6).c_str());
    const auto& items = works->getProductItems();
    ASSERT_EQ(items.size(), 6u);
    // Around the middle at 100 the places lie 0, +35, -35, +76 and -76 points aside and rise from
    // 240 to 275 and 316. The leading item is larger and has the highest z order, so it is drawn
    // over the rest.
    const struct {
        float x, y, scale;
        int z;
    } expected[] = {{100, 240, 1.3f, 25}, {135, 275, 1.1f, 23}, {65, 275, 1.1f, 22}, {176, 316, 1.1f, 21}, {24, 316, 1.1f, 20}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const CSNGCatInnerOrderObj* item = items[static_cast<std::size_t>(i)].get();
        EXPECT_TRUE(item->isVisible());
        EXPECT_FLOAT_EQ(item->getPosition().x, expected[i].x);
        EXPECT_FLOAT_EQ(item->getPosition().y, expected[i].y);
        EXPECT_FLOAT_EQ(item->getScale(), expected[i].scale);
        EXPECT_EQ(item->getZOrder(), expected[i].z);
        EXPECT_GT(item->numberOfRunningActions(), 0u) << "it keeps hopping";
    }
    EXPECT_FALSE(items[5]->isVisible());
    EXPECT_EQ(items[0]->getObjInfo()->getObjsId(), 100u) << "the latest finished leads";

    // The hop goes up and comes back to the same place.
    frames(6);
    EXPECT_GT(items[0]->getPosition().y, 240.0f);
    // 6 + 54 frames of 25 ms make 1.5 s, by which time the item stands at its base height again. A
    // hop that did not return exactly would let the items drift upwards.
    frames(54);
    EXPECT_NEAR(items[0]->getPosition().y, 240.0f, 0.01f);

    // Harvesting takes the leading item 100, so each of the others moves one place on. Order 105,
    // hidden until now, gets index 4 and the fifth place at x = 24.
    ASSERT_TRUE(works->Havest());
    EXPECT_TRUE(works->getProductItems()[4]->isVisible()) << "the sixth moved up and shows";
    EXPECT_FLOAT_EQ(works->getProductItems()[4]->getPosition().x, 24.0f);
}

TEST_F(SlotBuildingTest, HarvestsWithinHalfASecondGoInOneBatchAndALaterOneStartsANewBatch)
{
    // This value goes out as the last field of the stock request. Tests that do not set it see -1
    // there.
    works->setTimeOrdering(1);
    works->get_sys_objs_order_for_login_Xml(finished(3).c_str());
    server.setAnswer(kStock, rslt("1"));

    ASSERT_TRUE(works->Havest());
    EXPECT_TRUE(stockFlag);
    // The first harvest of a batch asks the gate; the 010 at the end of the string is its three
    // flags.
    EXPECT_EQ(gateAsks, (std::vector<std::string>{"CSNGSlotOutObj::Havest():480010"}));
    EXPECT_EQ(record()->getUserHp(), 39) << "45 s to make costs 1";
    // Storage and stamina change with the harvest, before the server is asked. That is why a
    // failed answer later has to put things right.
    EXPECT_EQ(stored(9, 31, 0), 1) << "storage takes it at once";
    frames(12);
    ASSERT_TRUE(works->Havest());
    EXPECT_EQ(gateAsks.size(), 1u) << "the batch is open: no second gate";
    // By now 24 frames, 0.6 s, have passed since the first harvest but just 0.3 s since the
    // second. A window counted from the first would have sent order 100 alone.
    frames(12);
    EXPECT_EQ(sent(kStock), 0u) << "every harvest restarts the half second";
    batchWindowPasses();
    ASSERT_TRUE(answered(kStock, 1));
    // The order ids of the batch are joined with ^ in the order they were harvested. Around them
    // stand the building's type 69 and its id 8010.
    EXPECT_EQ(lastP(kStock), "1001,69,100^101,8010,1,1");
    EXPECT_FALSE(stockFlag);
    // A harvested item waits in the stock queue until the batch is sent and in the sent queue
    // until the answer. Both must be empty here, or a later failure would refund an order that is
    // already settled.
    EXPECT_TRUE(works->getStockQueue().empty());
    EXPECT_TRUE(works->getSentQueue().empty());
    EXPECT_EQ(record()->getUserHp(), 38);
    EXPECT_EQ(stored(9, 31, 0), 1);
    EXPECT_EQ(stored(9, 31, 1), 1);

    // One report line per product, joined without a separator.
    bool logged = false;
    for (const std::string& sentRecord : logRecords())
        logged = logged || decoded(sentRecord).find("\"AddInfo\":\"T:9,S:31,F:0,C:1; Name:axeT:9,S:31,F:1,C:1; Name:pickaxe\"") !=
                               std::string::npos;
    EXPECT_TRUE(logged);
    // The quest gets one report per product with a count of 1, not a single report with a count of
    // 2.
    EXPECT_EQ(std::count(village.begin(), village.end(), std::pair<int, int>{6, 1}), 2);

    // The next harvest opens a batch of its own, through the gate again.
    ASSERT_TRUE(works->Havest());
    EXPECT_EQ(gateAsks.size(), 2u);
    batchWindowPasses();
    ASSERT_TRUE(answered(kStock, 2));
    EXPECT_EQ(lastP(kStock), "1001,69,102,8010,1,1");
}

TEST_F(SlotBuildingTest, ARefusedHarvestMovesNothing)
{
    works->get_sys_objs_order_for_login_Xml(finished(2).c_str());
    const std::vector<uint32_t> before = itemIds(works);

    // Too little stamina: the window marks the shortage.
    record()->setUserHp(0);
    // A lack of stamina is shown by the window's mark alone; the building's own text stays hidden.
    // A full storage below does the reverse.
    EXPECT_FALSE(works->Havest());
    EXPECT_TRUE(lackMark);
    EXPECT_FALSE(works->getTextVisible());

    // Enough stamina but the product storage is full.
    record()->setUserHp(40);
    // S_Capacity 1 leaves room for one product. The tables are dropped afterwards so the next use
    // reads the new file, and the single 9/24/0 then fills storage for the tools as well, since
    // the limit is shared between products.
    writeEnciphered("Data/Capacity.csv", "Level,R_Capacity,S_Capacity\r\n1,50,1\r\n");
    CZQObjectTables::DeleteObjTables();
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(rows->FindObjData(9, 24, 0), 1, true);
    EXPECT_FALSE(works->Havest());
    EXPECT_FALSE(lackMark) << "each harvest clears the mark first";
    EXPECT_TRUE(works->getTextVisible());

    // A closed gate refuses the first harvest of a batch.
    CZQObjectTables::DeleteObjTables();
    // With 50 places again and 40 stamina, the closed gate is the one reason left for the refusal
    // that follows.
    writeEnciphered("Data/Capacity.csv", "Level,R_Capacity,S_Capacity\r\n1,50,50\r\n");
    gateOpen = false;
    EXPECT_FALSE(works->Havest());

    // Checked after all three refusals together: items, stamina, storage, queue and flag must be
    // as before. Anything changed ahead of a failed check would show here.
    EXPECT_EQ(itemIds(works), before);
    EXPECT_EQ(record()->getUserHp(), 40);
    EXPECT_EQ(stored(9, 31, 0) + stored(9, 31, 1), 0);
    EXPECT_TRUE(works->getStockQueue().empty());
    EXPECT_FALSE(stockFlag);
    settle();
    EXPECT_EQ(sent(kStock), 0u);

    EXPECT_FALSE(make<CSNGCatOut_ToolWorks>(8012, 69)->Havest()) << "nothing to harvest";
}

// A harvest of the 45 s product costs 1 stamina: a player holding exactly that harvests and is
// left with none; one below it is refused.
TEST_F(SlotBuildingTest, AHarvestTakesAPlayerWithExactlyItsStamina)
{
    // Three items for two successful harvests, so an empty building cannot be the cause of a
    // refusal in the table.
    works->get_sys_objs_order_for_login_Xml(finished(3).c_str());
    server.setAnswer(kStock, rslt("1"));
    // The expected stamina below rests on this price. Should the table data change, the test stops
    // here instead of failing in a less clear way.
    ASSERT_EQ(works->harvestCost(rows->FindObjData(9, 31, 0)), 1);
    struct Case {
        const char* name;
        int hp;
        bool harvested;
        int hpAfter;
    } const cases[] = {
        {"one short", 0, false, 0},
        {"exactly the cost", 1, true, 0},
        {"one more than the cost", 2, true, 1},
    };
    std::size_t left = works->getProductItems().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record()->setUserHp(c.hp);
        EXPECT_EQ(works->Havest(), c.harvested);
        EXPECT_EQ(lackMark, !c.harvested);
        EXPECT_EQ(record()->getUserHp(), c.hpAfter);
        if (c.harvested)
            --left;
        EXPECT_EQ(works->getProductItems().size(), left);
    }
    // Both successful harvests fell within the half second, so they share one request.
    batchWindowPasses();
    ASSERT_TRUE(answered(kStock, 1));
}

TEST_F(SlotBuildingTest, AFailedStockGivesTheStaminaBackUnlessTheServerKeptItAndTheNextOneWorks)
{
    // Every row starts at 40 and pays 1 at the harvest. Results 0 and -1 and a lost answer give it
    // back, ending at 40; Result -10 means the server kept the payment, so it ends at 39.
    const struct {
        const char* what;
        std::string result;
        bool drop;
        int hpAfter;
    } cases[] = {
        {"Result 0", "0", false, 40},
        {"Result -1", "-1", false, 40},
        {"a dropped transfer", "1", true, 40},
        {"Result -10", "-10", false, 39},
    };
    // The server's request counts run on over the rows, so the expected number has to grow with
    // them.
    std::size_t asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        record()->setUserHp(40);
        works->get_sys_objs_order_for_login_Xml(finished(1).c_str());
        const std::size_t reloads = sent(kReload);
        const std::size_t storageReads = sent(kProductStorage);
        server.setAnswer(kStock, rslt(c.result));
        // The reload answer still holds order 100, finished 10 s ago, just as a server would that
        // did not carry out the stock.
        server.setAnswer(kReload, rslt("1", node("SysOrder_69", kWorks, 100, 0, 10)));
        if (c.drop)
            server.setFault(kStock, testserver::Fault::closedWithoutAnswer());
        ASSERT_TRUE(works->Havest());
        EXPECT_EQ(record()->getUserHp(), 39);
        batchWindowPasses();
        ASSERT_TRUE(answered(kStock, ++asked));
        server.clearFaults();
        ASSERT_TRUE(answered(kReload, reloads + 1)) << "the orders are read again";
        // Storage had already taken the product at the harvest, so it must be read again along
        // with the orders.
        EXPECT_EQ(sent(kProductStorage), storageReads + 1) << "and product storage";
        EXPECT_EQ(record()->getUserHp(), c.hpAfter);
        EXPECT_EQ(itemIds(works), (std::vector<uint32_t>{100})) << "the reload brought the item back";
        EXPECT_TRUE(works->getSentQueue().empty());
        EXPECT_FALSE(stockFlag);
    }
    // After four failures a normal harvest must go through with no refund and no reload, which
    // shows that nothing of the failed batches was left behind. The item used is the one the last
    // reload brought back.
    record()->setUserHp(40);
    server.setAnswer(kStock, rslt("1"));
    const std::size_t reloads = sent(kReload);
    ASSERT_TRUE(works->Havest());
    batchWindowPasses();
    ASSERT_TRUE(answered(kStock, ++asked));
    EXPECT_EQ(record()->getUserHp(), 39);
    EXPECT_EQ(sent(kReload), reloads);
    EXPECT_TRUE(works->getProductItems().empty());
}

TEST_F(SlotBuildingTest, SavingsAboveThePriceGiveNoStamina)
{
    writeEnciphered("Data/StandPopBuff.csv", "BuffType,VipIndex,Grade,BuffValue,Explain\r\n6,1,1,5,725\r\n");
    CSNGStandPopBuffMgr::getInstance()->setting_StandBuff(1, 1);
    // The buff's value 5 comes off the price 1 and leaves -4, so the price itself is not held at
    // 0.
    ASSERT_EQ(works->harvestCost(rows->FindObjData(9, 31, 0)), -4) << "1 to pay, 5 off";
    works->get_sys_objs_order_for_login_Xml(finished(1).c_str());
    server.setAnswer(kStock, rslt("-1"));
    server.setAnswer(kReload, rslt("1"));
    ASSERT_TRUE(works->Havest());
    // A negative price charges nothing and adds nothing; taken literally it would raise the
    // stamina to 44. The refund follows the same rule, or the failed batch would take 4 away.
    EXPECT_EQ(record()->getUserHp(), 40);
    batchWindowPasses();
    ASSERT_TRUE(answered(kStock, 1));
    settle();
    EXPECT_EQ(record()->getUserHp(), 40) << "a failed batch gives back only what it took";
}

TEST_F(SlotBuildingTest, TheLaboratoryBuffDoublesAHarvest)
{
    labDouble = true;
    works->get_sys_objs_order_for_login_Xml(finished(1).c_str());
    server.setAnswer(kStock, rslt("1"));
    ASSERT_TRUE(works->Havest());
    // The buff doubles what goes into storage, while stamina is paid once and the request below
    // names the order once.
    EXPECT_EQ(stored(9, 31, 0), 2);
    EXPECT_EQ(record()->getUserHp(), 39) << "the stamina is paid once";
    batchWindowPasses();
    ASSERT_TRUE(answered(kStock, 1));
    EXPECT_EQ(lastP(kStock), "1001,69,100,8010,1,-1");
}

TEST_F(SlotBuildingTest, ABuildingTakenOffTheMapStillStocksItsBatch)
{
    works->get_sys_objs_order_for_login_Xml(finished(2).c_str());
    server.setAnswer(kStock, rslt("-1"));
    server.setAnswer(kReload, rslt("1"));
    ASSERT_TRUE(works->Havest());
    ASSERT_TRUE(works->Havest());
    EXPECT_EQ(record()->getUserHp(), 38);
    // Two frames are 50 ms, far short of the half second, so the batch is still open when the
    // building leaves the scene.
    frames(2);
    works->removeFromParentAndCleanup(true);
    EXPECT_FALSE(stockFlag) << "the batch went at once";
    ASSERT_TRUE(answered(kStock, 1));
    EXPECT_EQ(lastP(kStock), "1001,69,100^101,8010,1,-1");
    // Both harvests are refunded, 38 + 2 = 40, although the building is off the scene. The
    // reference in `built` keeps it alive to take the answer.
    EXPECT_EQ(record()->getUserHp(), 40) << "its failed answer still reached the building";
    EXPECT_TRUE(works->getSentQueue().empty());
}

TEST_F(SlotBuildingTest, TheReloadReadsThisBuildingsOrdersAndOpensTheWindow)
{
    // The server holds two tool works' orders: this one's two and the other's one.
    server.seedCafe(kCafe);
    // An absent café gives an empty snapshot, so the test then fails on its checks and not on
    // reading a missing value.
    testserver::CafeSnapshot held = server.cafeState(kCafe).value_or(testserver::CafeSnapshot{});
    testserver::XmlRecord other;
    other.set("OID", std::int64_t{8011});
    other.set("T", std::int64_t{69});
    testserver::XmlRecord mine = other;
    mine.set("OID", std::int64_t{kWorks});
    held.outsideObjects = {mine, other};
    // The server state keeps the finish as a moment on its clock, unlike the CT of the answers:
    // kNow - 30 is finished and kNow + 90 still runs.
    const auto order = [](int oid, int sid, int frame, std::int64_t finishAt) {
        testserver::CafeOrder o;
        o.record.set("Oid", std::int64_t{oid});
        o.record.set("Sid", std::int64_t{sid});
        o.record.set("Type", std::int64_t{9});
        o.record.set("SubType", std::int64_t{31});
        o.record.set("Frame", std::int64_t{frame});
        o.finishAt = finishAt;
        return o;
    };
    held.orders = {order(kWorks, 501, 0, logintest::kNow - 30), order(8011, 502, 1, logintest::kNow - 30),
                   order(kWorks, 503, 2, logintest::kNow + 90)};
    server.setCafeState(kCafe, held);
    // Three local items come first, so the reload has something to replace. Finding 501 alone
    // afterwards shows that they went.
    works->get_sys_objs_order_for_login_Xml(finished(3).c_str());

    works->get_sys_objs_order();
    ASSERT_TRUE(answered(kReload, 1));
    // The request names the type and no building, so the answer can hold orders of every tool
    // works. Each building has to pick its own by Oid.
    EXPECT_EQ(lastP(kReload), "1001,69");
    EXPECT_EQ(gateAsks.back(), "CSNGSlotOutObj:627000");
    EXPECT_EQ(itemIds(works), (std::vector<uint32_t>{501})) << "the other building's order is not this one's";
    ASSERT_EQ(works->getOrders().size(), 1u);
    EXPECT_EQ(works->getOrders().front()->orderId, 503u);
    EXPECT_EQ(shownFor, (std::vector<engine::Node*>{works}));

    // Harvest and stock through the server itself: the stock removes the order it holds.
    ASSERT_TRUE(works->Havest());
    // The server still holds order 501 here, as the batch has not been sent. A reload at this
    // point would bring the harvested item back, so the call must send nothing.
    works->get_sys_objs_order();
    batchWindowPasses();
    ASSERT_TRUE(answered(kStock, 1));
    EXPECT_EQ(sent(kReload), 1u) << "no reload while harvested items wait";
    const auto after = server.cafeState(kCafe);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->order(501), nullptr);
    EXPECT_NE(after->order(503), nullptr);
}

TEST_F(SlotBuildingTest, AReloadThatFailsOrNamesNoUsableOrderAddsNothing)
{
    const std::string kept = finished(2);
    // Each row starts with items 100 and 101 and one running order. Result 0 drops the order but
    // keeps the items; Result 1 with no usable node empties both, as the answer replaces
    // everything. A failure leaves both alone and the window closed.
    const struct {
        const char* what;
        std::string answer;
        bool drop;
        std::vector<uint32_t> items;
        std::size_t orders;
        bool opens;
    } cases[] = {
        {"Result 0 clears the orders and opens the window", rslt("0"), false, {100, 101}, 0, true},
        {"Result -1 changes nothing", rslt("-1"), false, {100, 101}, 1, false},
        {"a dropped transfer changes nothing", rslt("1"), true, {100, 101}, 1, false},
        {"another building's and unknown products add nothing",
         rslt("1", node("SysOrder_69", 8011, 601, 0, 10) + node("SysOrder_69", kWorks, 602, 9, 10) +
                       node("SysOrder_68", kWorks, 603, 0, 10)),
         false, {}, 0, true},
    };
    std::size_t asked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cuts the closing </RSLT>, 7 characters, off the text to add order 700, due in 30 s, and
        // closes it again.
        works->get_sys_objs_order_for_login_Xml(
            (kept.substr(0, kept.size() - 7) + login(kWorks, 700, 0, -30) + "</RSLT>").c_str());
        shownFor.clear();
        server.setAnswer(kReload, c.answer);
        if (c.drop)
            server.setFault(kReload, testserver::Fault::closedWithoutAnswer());
        works->get_sys_objs_order();
        ASSERT_TRUE(answered(kReload, ++asked));
        server.clearFaults();
        EXPECT_EQ(itemIds(works), c.items);
        EXPECT_EQ(works->getOrders().size(), c.orders);
        EXPECT_EQ(shownFor.size(), c.opens ? 1u : 0u);
    }
}

TEST_F(SlotBuildingTest, TheCreateAnswerAddsTheOrderedProductAndItsWear)
{
    windowShown = true;
    // The index of the tool in the product group.
    int index = -1;
    // Finds the first tool of group 8 by type and subtype instead of a fixed index, so the test
    // does not depend on the order of the sample rows.
    for (int i = 0; i < 256 && index < 0; ++i)
        if (const ObjData* r = rows->getObjData(8, i); r && r->getType() == 9 && r->getSubtype() == 31)
            index = i;
    ASSERT_GE(index, 0) << "the sample products include a tool in group 8";
    const ObjData* product = rows->getObjData(8, index);

    works->getVazObjInfo()->setDRB(10);
    // The create answer gives SOid and the time but no product, which comes from the index passed
    // in. The Ribbon of the second node is added to the building's counter, 10 + 3 = 13.
    works->fnRecvcreate_sys_objs_order(
        index, rslt("1", "<SysOrder_69 SOid=\"777\" CT=\"-45\" BT=\"45\" /><SysOrder Ribbon=\"3\" />").c_str());
    ASSERT_EQ(works->getOrders().size(), 1u);
    const OutObjOrderInfo& made = *works->getOrders().front();
    EXPECT_EQ(made.orderId, 777u);
    EXPECT_EQ(made.type, product->getType());
    EXPECT_EQ(made.subType, product->getSubtype());
    EXPECT_EQ(made.frame, product->getSpriteframe());
    EXPECT_EQ(made.completeTime, static_cast<int32_t>(kClock) + 45);
    EXPECT_EQ(pushes, (std::vector<long>{45}));
    const ZQUpgradeObjectData* upgrades = ZQUpgradeObjectData::getShareUpgradeObjectData();
    // The counter stops at the upgrade table's maximum when there is one. A maximum of 0, or no
    // table, leaves the sum at 13.
    const int max = upgrades ? upgrades->fnDurabilityValueMax_Out(works) : 0;
    EXPECT_EQ(works->getVazObjInfo()->getDRB(), max > 0 ? std::min(13, max) : 13);
    EXPECT_EQ(durabilityRefreshes, 1);

    // Nodes of another type and an index without a product add no order; the wear still counts.
    works->fnRecvcreate_sys_objs_order(index, rslt("1", "<SysOrder_62 SOid=\"778\" CT=\"-5\" />").c_str());
    // Index 255 has no product row, so an answer that is good in itself still makes no order.
    works->fnRecvcreate_sys_objs_order(255, rslt("1", "<SysOrder_69 SOid=\"779\" CT=\"-5\" />").c_str());
    works->fnRecvcreate_sys_objs_order(index, "not xml");
    EXPECT_EQ(works->getOrders().size(), 1u);
    // The counter holds at most 13 here, so -20 would take it below zero; it stops at 0.
    works->fnRecvcreate_sys_objs_order(index, rslt("1", "<SysOrder Ribbon=\"-20\" />").c_str());
    EXPECT_EQ(works->getVazObjInfo()->getDRB(), 0) << "the counter never goes below 0";
}

} // namespace
} // namespace outsidetest
