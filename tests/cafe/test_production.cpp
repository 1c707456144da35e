// Production in a machine over the local game server: orders confirmed or refused by the reply,
// products finished by the server clock and collected into storage, the limits of an order, the
// finished icons' layout and the machine's re-read of its orders.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CafeFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "data/CZQObjectTables.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpClient.h"
#include "net/KeptLoginAnswers.h"
#include "outside/OutsideApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "ui/UiApi.h"
#include "ui/Updata_User_Info.h"

namespace {

using cafetest::row;

// The cafe id stands in the user record and in the P text of the requests. Order rows carrying
// another Cid, such as 2002, must be ignored.
constexpr long kCafe = 1001;
constexpr uint32_t kMachineId = 500;
// The clock the local server is started with. Finish times are expected as this second plus or
// minus an offset, so no test waits for real time. The casts to int32_t match the signed order
// times it is compared with.
constexpr uint32_t kNow = testsupport::kServedClock;

// Builds one cafe with a machine, a user and a local server, and swaps calls into other modules
// for recorders. A test drives the machine directly, waits with answered() until the reply was
// handled, then compares the recorded calls and the machine's two lists, orders in work and
// finished icons.
class ProductionTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so the failure has to be
        // asked for here before anything is built on it.
        if (HasFatalFailure())
            return;
        // The machine (a counter, two slots of four), the slot building, six fillers so that the
        // recipes are group 8, two products and their two ingredients.
        std::string csv = cafetest::kHeader;
        // With a BasicQueue of 2 and a MaxQueue of 4, a third order at once is refused, and two
        // more slots can be bought before AddSlot refuses.
        csv += row({{"groupname", "Machine"}, {"type", "4"}, {"index", "1"}, {"subtype", "1"}, {"BasicQueue", "2"}, {"MaxQueue", "4"}});
        csv += row({{"groupname", "System"}, {"type", "42"}, {"index", "8"}, {"subtype", "8"}, {"BasicQueue", "2"}, {"MaxQueue", "4"}});
        // Groups count from zero: the machine is 0, the slot building 1 and these fillers 2 to 7,
        // which makes the product group 8, the number recipe() asks for. Adding or removing a
        // named row above shifts it.
        for (int g = 2; g < 8; ++g)
            csv += row({{"groupname", "G" + std::to_string(g)}, {"type", std::to_string(100 + g)}, {"index", "1"}});
        // One order takes 2 of recipe 3 and 1 of recipe 4 and runs 60 seconds. The ingredients sit
        // in places 1 and 3 with place 2 left empty, so a loop that stopped at the first gap would
        // miss the second one.
        csv += row({{"groupname", "Product"}, {"type", "9"}, {"index", "1"}, {"subtype", "20"}, {"inven", "3"}, {"exp", "5"},
                    {"BuildTime", "60"}, {"IngIndex1", "3"}, {"Amount1", "2"}, {"IngIndex3", "4"}, {"Amount3", "1"}});
        // A row without a groupname stays in the group opened before it, so this is recipe 2 of
        // group 8. It shares type 9 and subtype 20 with recipe 1, and the sprite frame alone tells
        // the two apart in the server's rows.
        csv += row({{"type", "9"}, {"index", "2"}, {"subtype", "20"}, {"spriteframe", "1"}, {"inven", "3"}, {"BuildTime", "120"}});
        csv += row({{"type", "9"}, {"index", "3"}, {"subtype", "21"}, {"inven", "2"}});
        csv += row({{"type", "9"}, {"index", "4"}, {"subtype", "21"}, {"spriteframe", "1"}, {"inven", "2"}});
        // The recipe whose facility is 62, not the machine's type 4. Login orders for it must not
        // reach the cafe's pending list.
        csv += row({{"type", "9"}, {"index", "5"}, {"subtype", "22"}, {"inven", "3"}, {"ReqFacil", "62"}});
        table.reset();
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        // Confirms that the product group really landed on number 8 before the tests lean on it.
        ASSERT_NE(recipe(1), nullptr);
        // The shared tables are dropped before their files are written, so that the next use reads
        // the rows below and not those of an earlier test.
        CZQObjectTables::DeleteObjTables();
        // Both capacities are 100, so 100 pieces of a recipe fill its storage, whichever of the
        // two it belongs to.
        writeResource("Data/Capacity.csv", cafetest::enciphered("Level,R_Capacity,S_Capacity\r\n1,100,100\r\n"));
        // The first bought slot costs 5 ribbons and the second 9. The key counts bought slots, not
        // the machine's slot number: slot 3 of a machine that starts with 2 is row 1.
        writeResource("Data/AddQueue.csv", cafetest::enciphered("AddQueue,NeedRibon\r\n1,5\r\n2,9\r\n"));
        // The texts are short and distinct because the tests compare boxes as title/body: 374 and
        // 375 give "No slot/Buy a slot", and 14 alone gives "/Try again" with an empty title.
        writeResource("Data/Language_en.csv",
                      cafetest::enciphered("Index,Text\r\n14,Try again\r\n133,Too many\r\n3726,Collect first\r\n"
                                           "374,No slot\r\n375,Buy a slot\r\n376,Nothing\r\n377,in work\r\n"));
        CZQLocalizaion::DeleteShareLocalizaion();

        engine::Director::instance().runWithScene(engine::Scene::create());
        ASSERT_TRUE(testsupport::serveGame(server, kNow));
        testsupport::installConnectedJavaSide(previousJava);
        // The login key is set up again after each change of the Java side, here and once more in
        // TearDown when the earlier one is back.
        CurlApi::LoginKeyInit();

        user = CSNGUser::create();
        // This reference belongs to the fixture and is given back as the last step of TearDown.
        user->retain();
        auto* record = new UserData();
        record->setCafeId(static_cast<int32_t>(kCafe));
        record->setCash(100);
        record->setTimeCoupon(50);
        record->setUserHp(40);
        // The tutorial is behind this player: the sample tutorial limits a player at quest 1.
        record->setQIdx_Tuto(14);
        user->setUserData(record);
        // The user keeps the record from here on, so the reference that came with new is given up.
        // Tests reach it through user->getUserData().
        record->release();
        appApi().CZQGameLayer.getUser.link([this] { return user; });
        // The storage is shared between tests. Dropping it here and in TearDown makes the counts
        // of each test start from zero.
        CSNGStorageMgr::deleteDelivery();
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);
        recordLinks();
        machine = makeMachine(kMachineId, 4, 1);
        ASSERT_NE(machine, nullptr);
    }

    void TearDown() override
    {
        // The HTTP client goes before the server stops and before the machine and user are torn
        // down, so no late reply is delivered to objects that are gone.
        AsyncHttpClient::destroyInstance();
        // The pointer is read directly, which cannot create the object just to reset it. A test
        // that let the icons run has set the flag, and it would otherwise stay set for the next
        // test.
        if (Updata_User_Info* flag = Updata_User_Info::_instance)
            flag->setGameLodingEnd(false);
        CSNGStorageMgr::deleteDelivery();
        CZQObjectTables::DeleteObjTables();
        testsupport::stopServing(server);
        engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        CafeTest::TearDown();
        // The user is still null when SetUp stopped early. It is released after the base TearDown
        // because the getUser link hands it out until then.
        if (user)
            user->release();
    }

    // Registers an object through the manager and looks it up again by id, returning null if the
    // manager refuses it. The type and subtype must match a row of the table written in SetUp. The
    // pointer is not retained here.
    CSNGCatInnerObj* makeMachine(uint32_t id, int type, int subtype)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        // RefPtr took its own reference, so the one from new is dropped and the RefPtr alone
        // decides when the info goes. The product() helper does the same.
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setMapPos({3, 3});
        if (!manager()->CreateObject(info.get()))
            return nullptr;
        // An id made from a negative number comes back unchanged through this cast: the slot
        // building's -1010 is stored unsigned and looked up as -1010 again.
        return manager()->getInnerObj_atId(static_cast<int>(id));
    }

    // Each link either records its call, answers from a member that the test can change, or both.
    // The members are read at the time of the call, so a test can alter them halfway.
    void recordLinks()
    {
        uiApi().CZQWndControler.VAZMessageBox.link([this](const std::string& title, const std::string& body, int,
                                                          engine::Ref*, engine::SEL_CallFuncND) {
            boxes.push_back(title + "/" + body);
            // The box and the production refresh write to the same list, since separate lists
            // could not show which of them came first.
            trail.push_back("box");
        });
        tradeApi().CSNGMachineWnd.Updata_Production.link([this](engine::Node*) { trail.push_back("production view"); });
        // Stands in for the ingredient check. Its answer comes from the member and not from the
        // storage, so an order can start with nothing stocked.
        uiApi().CZQWndControler.check_Lake.link([this](engine::Node*, ObjData* item) {
            shortages.push_back(item);
            return shortOfIngredients;
        });
        questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([this](int demand) { demands.push_back(demand); });
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int, int, int, int, int, int, int) { village.push_back(kind); });
        appApi().CZQGameLayer.fnProductCompletedPushRegist.link([this](long seconds) { pushes.push_back(seconds); });
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string&, bool, bool, bool) { return gateOpen; });
        // Records the amount to add, where 0 is a plain reading. The reply stays 0, so wear in the
        // order tests has to come from the machine's own setDRB.
        outsideApi().ZQUpgradeObjectData.fnDurabilityValue.link([this](engine::Node*, int add) {
            durabilityCalls.push_back(add);
            return 0;
        });
        outsideApi().ZQUpgradeObjectData.fnDurabilityValueMax.link([this](int) { return maxDurability; });
        tradeApi().CSNGMachineWnd.setLackAvataHP.link([this](bool lacking) { staminaShort = lacking; });
        tradeApi().CSNGMachineWnd.setSlots.link([this](int slots, bool) { slotLayouts.push_back(slots); });
    }

    // Steps frames until `key` was answered `n` times in all and the answer was handled.
    bool answered(const std::string& key, std::size_t n = 1)
    {
        // The count covers the whole life of the server, not the time since the last call, so
        // tests with loops pass a growing number.
        return cafetest::answered(server, key, n);
    }
    std::size_t sent(const std::string& key) const { return server.requestsFor(key).size(); }

    ObjData* recipe(int index) const { return table->getObjData(8, index); }
    int stored(int index) const { return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(recipe(index)); }
    // A product of the recipe done `ago` seconds ago (negative: still in work).
    engine::RefPtr<CProductInfo> product(int index, uint32_t id, int ago, CSNGCatInnerObj* on = nullptr)
    {
        engine::RefPtr<CProductInfo> p(new CProductInfo());
        p->release();
        p->setProduct_Id(id);
        p->setMachine_Id(static_cast<int32_t>((on ? on : machine)->getObjInfo()->getObjsId()));
        p->setProduct_ObjData(recipe(index));
        // The order time holds the second the product is finished, not the second it was ordered.
        // An ago of 10 gives kNow - 10, which AddProduct files as finished; -300 gives kNow + 300,
        // which stays in work.
        p->setOrderTime(static_cast<int32_t>(kNow) - ago);
        return p;
    }
    // Ids in list order. An order the server has not confirmed yet shows as 0.
    std::vector<uint32_t> makingIds() const
    {
        std::vector<uint32_t> ids;
        for (const auto& p : machine->getMakingProducts())
            ids.push_back(p->getProduct_Id());
        return ids;
    }
    // Finished products are kept as icons, so the product's id is read from the icon's object
    // info.
    std::vector<uint32_t> finishedIds() const
    {
        std::vector<uint32_t> ids;
        for (const auto& icon : machine->getCompletProducts())
            ids.push_back(icon->getObjInfo()->getObjsId());
        return ids;
    }
    // Adds to what is stored and does not set it. A test that wants a fixed stock passes the
    // difference.
    void stockMaterials(int count)
    {
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(recipe(3), count, true);
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(recipe(4), count, true);
    }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    CSNGUser* user = nullptr;
    // The machine that makingIds(), finishedIds() and product() work on. A test that points it at
    // another machine redirects all three.
    CSNGCatInnerObj* machine = nullptr;
    std::vector<std::string> boxes;
    // The failure box and the machine window's production refreshes, in their order.
    std::vector<std::string> trail;
    std::vector<ObjData*> shortages;
    std::vector<int> demands;
    std::vector<int> village;
    std::vector<long> pushes;
    std::vector<int> durabilityCalls;
    std::vector<int> slotLayouts;
    // The reply of the ingredient check: true makes an order paid without ribbons stop before
    // anything is queued.
    bool shortOfIngredients = false;
    // The reply of the network check. While it is false, orders and slot purchases are refused and
    // nothing is sent.
    bool gateOpen = true;
    // Holds the last value reported, so a change back to false shows that the machine reported
    // again.
    bool staminaShort = false;
    // The wear at which a machine counts as worn out: a DRB of 99 still makes at normal speed, 100
    // at half.
    int maxDurability = 100;
};

bool has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

TEST_F(ProductionTest, AnOrderIsConfirmedFinishedByTheServerClockAndCollected)
{
    stockMaterials(5);
    // A negative CT is the time still to go, so -60 means finished at kNow + 60. The 4 in the
    // node's name is the machine's type, SOid replaces the provisional id 0, and the Ribbon value
    // is the durability used, the 1 in the calls checked below.
    server.setAnswer("system_objs/create_sys_objs_order",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><SysOrder_4 SOid=\"777\" CT=\"-60\" BT=\"60\"/>"
                     "<SysOrder Ribbon=\"1\"/></RSLT>");
    ASSERT_TRUE(machine->Making_Production(1, false));
    // Shown at once: queued unconfirmed, ingredients 1 and 3 taken, the making icon hung hidden.
    EXPECT_EQ(makingIds(), std::vector<uint32_t>{0});
    // The recipe's build time of 60 seconds sets a provisional finish before the server has said
    // anything.
    EXPECT_EQ(machine->getMakingProducts()[0]->getOrderTime(), static_cast<int32_t>(kNow + 60));
    // 5 less the 2 that one order takes; recipe 4 loses 1 and keeps 4.
    EXPECT_EQ(stored(3), 3);
    EXPECT_EQ(stored(4), 4);
    CSNGCatInnerOrderObj* icon = machine->getMakingIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(machine->getLastCommand(), "create_sys_objs_order");
    EXPECT_FALSE(has(village, 90)) << "the village quests count the order on its answer";

    ASSERT_TRUE(answered("system_objs/create_sys_objs_order"));
    // The cafe and machine come first, then the product's type 9 and subtype 20.
    EXPECT_EQ(server.requestsFor("system_objs/create_sys_objs_order")[0].P, "1001,500,9,20,0,0,0");
    EXPECT_TRUE(has(village, 90));
    EXPECT_EQ(makingIds(), std::vector<uint32_t>{777});
    // The reply updates the icon that was already hung; the pointer taken before the answer still
    // names it.
    EXPECT_EQ(icon->getObjInfo()->getObjsId(), 777u);
    EXPECT_EQ(icon->FinishTime, static_cast<int32_t>(kNow + 60));
    EXPECT_EQ(pushes, std::vector<long>{60});
    EXPECT_EQ(durabilityCalls, (std::vector<int>{0, 1, 0})) << "before, the durability used, after";
    EXPECT_TRUE(has(demands, 8));
    EXPECT_TRUE(boxes.empty());

    // The server clock reaches the finish second: the icon moves to the finished list.
    Updata_User_Info::GetInstance()->setGameLodingEnd(true);
    // The clock is moved by hand and the icon stepped directly, so a minute of production takes no
    // time.
    CZQTimer::getShareLocalizaion()->ServerTime = kNow + 60;
    icon->Update(0.025f);
    EXPECT_EQ(makingIds(), std::vector<uint32_t>{777}) << "not before one second past the finish";
    // A running icon finishes one second after its time: at 60 it stays in work, at 61 it moves.
    // Orders handed over at login differ, since one whose finish equals the clock is finished
    // straight away.
    CZQTimer::getShareLocalizaion()->ServerTime = kNow + 61;
    icon->Update(0.025f);
    EXPECT_TRUE(makingIds().empty());
    EXPECT_EQ(finishedIds(), std::vector<uint32_t>{777});
    EXPECT_EQ(icon->getTag(), CSNGCatInnerObj::kTagFinishedIcon);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(machine->getMakingIcon(), nullptr);

    ASSERT_TRUE(machine->Havest());
    EXPECT_TRUE(machine->getCompletProducts().empty());
    EXPECT_EQ(stored(1), 1);
    // Collecting does two things: the product is counted in storage and also put in the stock
    // queue.
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStockQueue().size(), 1u);
    EXPECT_EQ(user->getUserData()->getUserHp(), 39) << "a cost below 1 costs 1";
    EXPECT_EQ(icon->getParent(), nullptr);
}

TEST_F(ProductionTest, ARefusedOrderIsTakenBackAndMaterialStorageReRead)
{
    // A Result 1 answer that names no order of this machine still counts the machine's use
    // (durability before, used, after; the record; quest demand 8) before it is taken back.
    const struct {
        const char* what;
        std::string answer;
        // True when the reply must bring a second ingredient check, on top of the one made before
        // the order was sent.
        bool shortage;
        bool dropped = false;  // the connection closes before any answer
        // Filled for Result 1 answers and empty for the rest. The loop also uses that to decide
        // whether quest demand 8 and the extra production refresh are expected.
        std::vector<int> durability = {};
    } cases[] = {
        {"out of ingredients", "<RSLT Result=\"-3\" timestamp=\"{{timestamp}}\"> </RSLT>", true},
        {"refused", "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"> </RSLT>", false},
        {"Result 0", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>", false},
        {"no order node", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><SysOrder_5 SOid=\"1\" CT=\"-6\"/></RSLT>", false,
         false, {0, 0}},
        {"no order node, durability used",
         "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><SysOrder Ribbon=\"2\"/></RSLT>", false, false, {0, 2, 0}},
        {"not XML", "Service Unavailable", false},
        {"no answer", "", false, true},
    };
    // Subtype 21 with frames 0 and 1 names recipes 3 and 4. Five of each is the stock before the
    // order, so the re-read undoes the 2 and 1 that were taken.
    server.setAnswer("order/get_material_storage",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><MaterialStorageInfo><MT CID=\"1001\" T=\"9\" S=\"21\" F=\"0\" "
                     "C=\"5\"/><MT CID=\"1001\" T=\"9\" S=\"21\" F=\"1\" C=\"5\"/></MaterialStorageInfo></RSLT>");
    std::size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        // Adds 5 in the first case and 0 afterwards, because the previous case ends with the
        // server's storage back at 5. Both ingredients must stand at the same number for one
        // difference to serve them.
        stockMaterials(5 - stored(3));
        boxes.clear();
        shortages.clear();
        demands.clear();
        durabilityCalls.clear();
        village.clear();
        server.setAnswer("system_objs/create_sys_objs_order", c.answer);
        if (c.dropped)
            server.setFault("system_objs/create_sys_objs_order", testserver::Fault::closedWithoutAnswer());
        ASSERT_TRUE(machine->Making_Production(1, false));
        ASSERT_EQ(stored(3), 3);
        ASSERT_EQ(shortages, std::vector<ObjData*>{recipe(1)}) << "checked before the order";
        shortages.clear();
        // Making the order may refresh the view too. Clearing here leaves just what the reply
        // causes.
        trail.clear();
        ASSERT_TRUE(answered("system_objs/create_sys_objs_order", n));
        EXPECT_TRUE(machine->getMakingProducts().empty());
        EXPECT_EQ(machine->getMakingIcon(), nullptr);
        // One box with no title, the same for a refusal, an unreadable answer and a dropped
        // connection.
        EXPECT_EQ(boxes, std::vector<std::string>{"/Try again"});
        EXPECT_EQ(shortages, c.shortage ? std::vector<ObjData*>{recipe(1)} : std::vector<ObjData*>{});
        EXPECT_EQ(has(demands, 8), !c.durability.empty()) << "quest demand 8 only for a Result 1 answer";
        EXPECT_FALSE(has(village, 90)) << "an order the server did not take counts for no village quest";
        EXPECT_EQ(durabilityCalls, c.durability);
        // The refresh after the order is taken back follows the box in every case.
        const std::vector<std::string> refused{"box", "production view"};
        // Counting the machine's use refreshes the view once before the box; taking the order back
        // refreshes it again after the box.
        const std::vector<std::string> used{"production view", "box", "production view"};
        EXPECT_EQ(trail, c.durability.empty() ? refused : used);
        // Waiting for the storage answer also ends the case cleanly: a late one would overwrite
        // the stock of the next case.
        ASSERT_TRUE(answered("order/get_material_storage", n));
        EXPECT_EQ(stored(3), 5) << "the server's storage gives the ingredients back";
        EXPECT_EQ(stored(4), 5);
    }
    // After every way of failing, the next order goes through.
    server.clearFaults();
    server.setAnswer("system_objs/create_sys_objs_order",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><SysOrder_4 SOid=\"77\" CT=\"-60\" BT=\"60\"/></RSLT>");
    village.clear();
    ASSERT_TRUE(machine->Making_Production(1, false));
    EXPECT_FALSE(has(village, 90)) << "nothing counts before the answer";
    // The loop used n order requests, so this one is number n + 1.
    ASSERT_TRUE(answered("system_objs/create_sys_objs_order", n + 1));
    EXPECT_EQ(makingIds(), std::vector<uint32_t>{77});
    EXPECT_TRUE(has(demands, 8));
    EXPECT_TRUE(has(village, 90));
}

TEST_F(ProductionTest, TheLimitsOfAnOrder)
{
    server.setAnswer("system_objs/create_sys_objs_order", "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    const struct {
        const char* what;
        int queued;
        // The limit is passed above 50: with 50 waiting an order still starts, with 51 it is
        // refused.
        int finished;
        int16_t drb;
        bool started;
        const char* box;
        // Seconds until the new order is done: 60 from the recipe, doubled to 120 once the wear
        // reaches the maximum of 100. Not looked at for refused orders.
        int buildSeconds;
    } cases[] = {
        {"a free slot", 1, 0, 0, true, nullptr, 60},
        {"every slot in use", 2, 0, 0, false, "No slot/Buy a slot", 0},
        {"50 finished products", 0, 50, 0, true, nullptr, 60},
        {"51 finished products", 0, 51, 0, false, "Too many/Collect first", 0},
        {"one use short of worn", 0, 0, 99, true, nullptr, 60},
        {"worn out", 0, 0, 100, true, nullptr, 120},
    };
    uint32_t id = 600;
    std::size_t orders = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new machine per case keeps the queue and wear of one case out of the next. It has to
        // be assigned before product() is called, since that takes the machine id from the member.
        machine = makeMachine(++id, 4, 1);
        ASSERT_NE(machine, nullptr);
        machine->getObjInfo()->setDRB(c.drb);
        for (int i = 0; i < c.queued; ++i)
            machine->AddProduct(product(2, 900 + i, -300).get());
        for (int i = 0; i < c.finished; ++i)
            machine->AddProduct(product(2, 1000 + i, 10).get());
        ASSERT_EQ(static_cast<int>(machine->getCompletProducts().size()), c.finished);
        boxes.clear();
        EXPECT_EQ(machine->Making_Production(1, false), c.started);
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
        if (c.started) {
            ++orders;
            ASSERT_EQ(static_cast<int>(machine->getMakingProducts().size()), c.queued + 1);
            // A new order goes to the end of the list whatever its finish: in the first case the
            // one in front is done at kNow + 300 and this one at kNow + 60, yet it is last.
            // Sorting happens in InitProduct.
            EXPECT_EQ(machine->getMakingProducts().back()->getOrderTime(), static_cast<int32_t>(kNow) + c.buildSeconds);
            ASSERT_TRUE(answered("system_objs/create_sys_objs_order", orders));
        } else {
            EXPECT_EQ(static_cast<int>(machine->getMakingProducts().size()), c.queued);
            // The total must stand where the last started order left it.
            EXPECT_EQ(sent("system_objs/create_sys_objs_order"), orders);
        }
    }
}

TEST_F(ProductionTest, ShortIngredientsAndAClosedGateSendNothing)
{
    shortOfIngredients = true;
    EXPECT_FALSE(machine->Making_Production(1, false));
    EXPECT_EQ(shortages, std::vector<ObjData*>{recipe(1)});
    // Paid with ribbons: no check.
    gateOpen = false;
    // The second argument means paid with ribbons, which skips the ingredient check. The closed
    // gate is then what refuses the order, although shortOfIngredients is still true.
    EXPECT_FALSE(machine->Making_Production(1, true));
    EXPECT_EQ(shortages.size(), 1u);
    EXPECT_FALSE(machine->Making_Production(99, false)) << "no such recipe";
    EXPECT_TRUE(machine->getMakingProducts().empty());
    EXPECT_TRUE(server.requestsFor("system_objs/create_sys_objs_order").empty());
}

TEST_F(ProductionTest, FinishedIconsBounceInTheirPlacesAndOnlyFiveShow)
{
    // One more than the five places, so that the last icon has none until another is collected.
    for (uint32_t i = 0; i < 6; ++i)
        machine->AddProduct(product(2, 10 + i, 5).get());
    machine->setComplet(false);
    const float w = machine->getContentSize().width;
    const struct {
        engine::Point at;
        // The order falls from 25 to 20, so the first icon, the next to be collected, is drawn
        // over the others. The rest stand in pairs, right then left, 18 and then 26 points from
        // the middle.
        int z;
        float scale;
    } want[] = {{{w / 2, 120}, 25, 0.7f}, {{w / 2 + 18, 138}, 23, 0.5f}, {{w / 2 - 18, 138}, 22, 0.5f},
                {{w / 2 + 26, 146}, 21, 0.5f}, {{w / 2 - 26, 146}, 20, 0.5f}};
    const auto& icons = machine->getCompletProducts();
    ASSERT_EQ(icons.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(icons[i]->getPosition(), want[i].at);
        EXPECT_EQ(icons[i]->getZOrder(), want[i].z);
        EXPECT_FLOAT_EQ(icons[i]->getScaleX(), want[i].scale);
        EXPECT_TRUE(icons[i]->isVisible());
        // Exactly one action each: laying out must not stack a second bounce on an icon.
        EXPECT_EQ(icons[i]->numberOfRunningActions(), 1u);
    }
    EXPECT_FALSE(icons[5]->isVisible());
    // Holds its own reference, because icons refers to the machine's live list, which Havest
    // shortens and renumbers.
    engine::RefPtr<CSNGCatInnerObj> sixth = icons[5];
    ASSERT_TRUE(machine->Havest());
    EXPECT_TRUE(sixth->isVisible());
    // Collecting the first icon moves each of the others up one, so the sixth shows in the fifth
    // place.
    EXPECT_EQ(sixth->getPosition(), want[4].at);
}

TEST_F(ProductionTest, CollectingWaitsForStaminaAndStorageRoom)
{
    machine->AddProduct(product(2, 10, 5).get());
    user->getUserData()->setUserHp(0);
    EXPECT_FALSE(machine->Havest());
    EXPECT_TRUE(staminaShort);
    user->getUserData()->setUserHp(40);
    // With 100 stored and a capacity of 100, one more piece does not fit.
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(recipe(2), 100, true);
    EXPECT_FALSE(machine->Havest());
    // The flag was left true by the first try, so false here means that the second try reported
    // enough stamina before it met the full storage.
    EXPECT_FALSE(staminaShort);
    EXPECT_TRUE(machine->getTextVisible());
    // Neither failed try may lose the product.
    EXPECT_EQ(machine->getCompletProducts().size(), 1u);
}

TEST_F(ProductionTest, EqualFinishTimesKeepTheirOrder)
{
    // Finish times are kNow + 100, + 100 and + 50, so sorting puts 3 in front, while 1 and 2 tie
    // and must keep the order they were added in.
    machine->AddProduct(product(1, 1, -100).get());
    machine->AddProduct(product(1, 2, -100).get());
    machine->AddProduct(product(1, 3, -50).get());
    machine->AddProduct(product(2, 11, 30).get());
    machine->AddProduct(product(2, 12, 30).get());
    machine->AddProduct(product(2, 13, 40).get());
    // Finished icons sort by their counted time, most first.
    static_cast<CSNGCatInnerOrderObj*>(machine->getCompletProducts()[2].get())->ElapsedTime = 9;
    // Sorts both lists and hangs the icon for the first order in work, which is why the icon
    // belongs to 3 and not to the first one added.
    machine->InitProduct();
    EXPECT_EQ(makingIds(), (std::vector<uint32_t>{3, 1, 2}));
    EXPECT_EQ(finishedIds(), (std::vector<uint32_t>{13, 11, 12}));
    ASSERT_NE(machine->getMakingIcon(), nullptr);
    EXPECT_EQ(machine->getMakingIcon()->getObjInfo()->getObjsId(), 3u);
}

TEST_F(ProductionTest, TheReReadTakesOnlyThisMachinesKnownOrders)
{
    // Five rows, each off by one thing from the second on: 71 has 30 seconds to go, 72 was done 5
    // seconds ago, 73 is for machine 501, 74 for another cafe, and 75 has a subtype with no
    // recipe.
    server.setAnswer("system_objs/get_sys_objs_order",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\">"
                     "<SysOrder_4 Oid=\"500\" Cid=\"1001\" Sid=\"71\" CT=\"-30\" Type=\"9\" SubType=\"20\" Frame=\"1\"/>"
                     "<SysOrder_4 Oid=\"500\" Cid=\"1001\" Sid=\"72\" CT=\"5\" Type=\"9\" SubType=\"20\" Frame=\"0\"/>"
                     "<SysOrder_4 Oid=\"501\" Cid=\"1001\" Sid=\"73\" CT=\"-30\" Type=\"9\" SubType=\"20\" Frame=\"1\"/>"
                     "<SysOrder_4 Oid=\"500\" Cid=\"2002\" Sid=\"74\" CT=\"-30\" Type=\"9\" SubType=\"20\" Frame=\"1\"/>"
                     "<SysOrder_4 Oid=\"500\" Cid=\"1001\" Sid=\"75\" CT=\"-30\" Type=\"9\" SubType=\"99\" Frame=\"1\"/>"
                     "</RSLT>");
    // These two are missing from the answer, so they must be gone afterwards: a good re-read
    // replaces the lists and does not add to them.
    machine->AddProduct(product(2, 5, -300).get());
    machine->AddProduct(product(2, 6, 10).get());
    machine->get_products();
    ASSERT_TRUE(answered("system_objs/get_sys_objs_order"));
    // The request names the cafe and the machine type, not the machine, so the rows have to be
    // matched by Oid.
    EXPECT_EQ(server.requestsFor("system_objs/get_sys_objs_order")[0].P, "1001,4");
    EXPECT_EQ(makingIds(), std::vector<uint32_t>{71});
    EXPECT_EQ(machine->getMakingProducts()[0]->getOrderTime(), static_cast<int32_t>(kNow + 30));
    EXPECT_EQ(finishedIds(), std::vector<uint32_t>{72});
    // A push is registered for the order still in work; the finished one needs none.
    EXPECT_EQ(pushes, std::vector<long>{30});
    ASSERT_NE(machine->getMakingIcon(), nullptr);
    EXPECT_EQ(machine->getMakingIcon()->getObjInfo()->getObjsId(), 71u);
}

TEST_F(ProductionTest, AFailedReReadKeepsWhatTheMachineShows)
{
    machine->AddProduct(product(2, 5, -300).get());
    machine->AddProduct(product(2, 6, 10).get());
    // Hangs the making icon, so that the test can see it survive.
    machine->InitProduct();
    const struct {
        const char* what;
        std::string answer;
        bool http500;
    } cases[] = {
        {"refused", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>", false},
        {"server error", "", true},
    };
    std::size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.http500)
            server.setFault("system_objs/get_sys_objs_order", testserver::Fault::httpStatus(500));
        else
            server.setAnswer("system_objs/get_sys_objs_order", c.answer);
        machine->get_products();
        ASSERT_TRUE(answered("system_objs/get_sys_objs_order", ++n));
        EXPECT_EQ(makingIds(), std::vector<uint32_t>{5});
        EXPECT_EQ(finishedIds(), std::vector<uint32_t>{6});
        ASSERT_NE(machine->getMakingIcon(), nullptr);
        // The icon must still hang on the machine and not merely be in the list.
        EXPECT_EQ(machine->getCompletProducts()[0]->getParent(), machine);
    }
}

TEST_F(ProductionTest, BuyingASlot)
{
    server.setAnswer("system_objs/add_system_obj_slot",
                     "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><AddSysSlot Slots=\"3\"/></RSLT>");
    // Refused by the gate: nothing sent, so the purchase ends here.
    gateOpen = false;
    // Marks a purchase as under way, so that the test can see the refusal clear the mark.
    machine->setAddSlotCommunication(true);
    EXPECT_FALSE(machine->AddSlot());
    EXPECT_FALSE(machine->getAddSlotCommunication());
    EXPECT_EQ(sent("system_objs/add_system_obj_slot"), 0u);

    // Short of ribbons: slot 3 is the first bought one and costs 5.
    gateOpen = true;
    user->getUserData()->setCash(4);
    EXPECT_FALSE(machine->AddSlot());
    user->getUserData()->setCash(100);

    machine->setAddSlotCommunication(true);
    EXPECT_TRUE(machine->AddSlot());
    ASSERT_TRUE(answered("system_objs/add_system_obj_slot"));
    EXPECT_EQ(server.requestsFor("system_objs/add_system_obj_slot")[0].P, "1001,500,0");
    // The number of slots is taken from the Slots value of the answer, and the window is laid out
    // for it once.
    EXPECT_EQ(machine->getObjInfo()->getCurrent_Slot(), 3);
    EXPECT_EQ(slotLayouts, std::vector<int>{3});
    EXPECT_FALSE(machine->getAddSlotCommunication());

    // The maximum is four.
    machine->getObjInfo()->setCurrent_Slot(4);
    EXPECT_FALSE(machine->AddSlot());
    // The total is still 1, so neither the purchase short of ribbons nor the one at the maximum
    // was sent.
    EXPECT_EQ(sent("system_objs/add_system_obj_slot"), 1u);
}

TEST_F(ProductionTest, TheSlotBuildingPaysOnTheBlockingRoadAndFallsBackToTheAsyncOne)
{
    server.setAnswer("system_objs/add_system_obj_slot", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    CSNGCatInnerObj* building = makeMachine(static_cast<uint32_t>(-1010), 42, 8);
    ASSERT_NE(building, nullptr);
    server.queueAnswer("cafe/set_cafe", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    EXPECT_TRUE(building->AddSlot());
    // No frame is stepped between the call and this check: the payment is answered inside AddSlot,
    // so the slot is there when it returns.
    EXPECT_EQ(building->getObjInfo()->getCurrent_Slot(), 3);
    ASSERT_EQ(sent("cafe/set_cafe"), 1u);
    // The -5 is the ribbons spent, the price of the first bought slot.
    EXPECT_EQ(server.requestsFor("cafe/set_cafe")[0].P, "1001,0,-5,0");
    EXPECT_EQ(sent("system_objs/add_system_obj_slot"), 0u);

    server.queueAnswer("cafe/set_cafe", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>");
    // Still true although the payment was refused, because the purchase goes on as an asynchronous
    // request. The slot count stays at 3 until that is answered.
    EXPECT_TRUE(building->AddSlot());
    EXPECT_EQ(building->getObjInfo()->getCurrent_Slot(), 3);
    ASSERT_TRUE(answered("system_objs/add_system_obj_slot"));
}

TEST_F(ProductionTest, TheLoginOrdersGoToTheirMachinesOnce)
{
    CSNGCatInnerObj* idle = makeMachine(501, 4, 1);
    ASSERT_NE(idle, nullptr);
    // Facility 62 keeps its orders outside the cafe.
    manager()->ReadSeverScriptInfo_Product(
        "<RSLT Result=\"1\">"
        "<SysOrder Oid=\"500\" Cid=\"1001\" Sid=\"31\" CT=\"-120\" Type=\"9\" SubType=\"20\" Frame=\"0\"/>"
        "<SysOrder Oid=\"500\" Cid=\"1001\" Sid=\"32\" CT=\"0\" Type=\"9\" SubType=\"20\" Frame=\"1\"/>"
        "<Other Oid=\"500\" Cid=\"1001\" Sid=\"33\" CT=\"-5\" Type=\"9\" SubType=\"20\" Frame=\"1\"/>"
        "<SysOrder Oid=\"500\" Cid=\"2002\" Sid=\"34\" CT=\"-5\" Type=\"9\" SubType=\"20\" Frame=\"1\"/>"
        "<SysOrder Oid=\"500\" Cid=\"1001\" Sid=\"35\" CT=\"-5\" Type=\"9\" SubType=\"77\" Frame=\"1\"/>"
        "<SysOrder Oid=\"999\" Cid=\"1001\" Sid=\"36\" CT=\"-5\" Type=\"9\" SubType=\"20\" Frame=\"1\"/>"
        "<SysOrder Oid=\"500\" Cid=\"1001\" Sid=\"37\" CT=\"-5\" Type=\"9\" SubType=\"22\" Frame=\"0\"/>"
        "</RSLT>");
    // The three are 31, 32 and 36. Dropped are 33 for its node name, 34 for its cafe, 35 for its
    // unknown subtype and 37 for its facility. Order 36 names machine 999, which does not exist,
    // and passes because machines are not checked yet.
    ASSERT_EQ(manager()->getPendingProducts().size(), 3u) << "own cafe, known rows; the machine is looked up later";
    EXPECT_EQ(manager()->getPendingProducts()[0]->getOrderTime(), static_cast<int32_t>(kNow + 120));
    // Here each pending order registers a push, even one already done with 0 seconds and the one
    // whose machine will not be found.
    EXPECT_EQ(pushes, (std::vector<long>{120, 0, 5}));

    EXPECT_TRUE(cafeApi().CSNGCatInnerObjMgr.CreateLoadingObject_Product(0));
    EXPECT_TRUE(manager()->getPendingProducts().empty());
    EXPECT_FALSE(cafeApi().CSNGCatInnerObjMgr.CreateLoadingObject_Product(0)) << "handed over once";
    // Order 36 found no machine and is gone as well, since the pending list was emptied by the
    // hand-over.
    EXPECT_EQ(makingIds(), std::vector<uint32_t>{31});
    EXPECT_EQ(finishedIds(), std::vector<uint32_t>{32}) << "done at the clock second";

    // The hand-over just fills the lists; this step hangs the making icon and lays out the
    // finished ones.
    cafeApi().CSNGCatInnerObjMgr.InitMachines(0);
    ASSERT_NE(machine->getMakingIcon(), nullptr);
    EXPECT_EQ(machine->getMakingIcon()->getObjInfo()->getObjsId(), 31u);
    EXPECT_TRUE(machine->getCompletProducts()[0]->isVisible());
    EXPECT_EQ(idle->getMakingIcon(), nullptr);
}

TEST_F(ProductionTest, TheObjectListReadsTheKeptLoginOrdersOfTheOwnCafeOnce)
{
    KeptLoginAnswers kept;
    // The links hold references to the locals, so changing visiting below changes the next reply
    // without linking again.
    hudApi().CSNGOptionWnd.getKeptAnswers.link([&kept] { return &kept; });
    bool visiting = true;
    appApi().CZQGameLayer.getisFriendMap.link([&visiting] { return visiting; });
    kept.setObject_ProductScript(
        "<RSLT Result=\"1\"><SysOrder Oid=\"500\" Cid=\"1001\" Sid=\"31\" CT=\"-120\" Type=\"9\" SubType=\"20\" "
        "Frame=\"0\"/></RSLT>");
    const std::string objects = "<RSLT Result=\"1\"><ObjectMgr></ObjectMgr></RSLT>";
    // A friend's cafe leaves the player's orders kept.
    cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo(ownLayer, objects);
    EXPECT_TRUE(manager()->getPendingProducts().empty());
    EXPECT_NE(kept.getServerObject_Products(), nullptr);

    visiting = false;
    cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo(ownLayer, objects);
    EXPECT_EQ(manager()->getPendingProducts().size(), 1u);
    // The first read in the own cafe uses up this copy, so the third read finds nothing and the
    // pending list stays at one.
    EXPECT_EQ(kept.getServerObject_Products(), nullptr);
    EXPECT_NE(kept.getOutObjProducts(), nullptr) << "the outside objects' copy stays";
    cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo(ownLayer, objects);
    EXPECT_EQ(manager()->getPendingProducts().size(), 1u);
}

TEST_F(ProductionTest, FinishNowAndCancelReReadTheOrders)
{
    const char* done = "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>";
    server.setAnswer("system_objs/cancel_sys_obj_order", done);
    server.setAnswer("system_objs/stock_sys_obj_order_with_ribbon", done);
    // The re-read answers with no orders, which empties both lists after the cancel and again
    // after finishing at once. The last part of the test depends on that.
    server.setAnswer("system_objs/get_sys_objs_order", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    machine->AddProduct(product(2, 5, -300).get());
    machine->InitProduct();
    machine->cancel_sys_obj_order();
    ASSERT_TRUE(answered("system_objs/cancel_sys_obj_order"));
    // The last number is the id of the order in work. Finishing at once sends it too, followed by
    // the machine's id.
    EXPECT_EQ(server.requestsFor("system_objs/cancel_sys_obj_order")[0].P, "1001,4,5");
    EXPECT_TRUE(has(village, 88));
    // The empty re-read must be handled before the next product is added, or it would wipe that
    // product out.
    ASSERT_TRUE(answered("system_objs/get_sys_objs_order"));

    machine->AddProduct(product(2, 6, -300).get());
    machine->InitProduct();
    machine->Commit_Production();
    // Finished at once: the icon is a finished one before the server answers.
    EXPECT_EQ(finishedIds(), std::vector<uint32_t>{6});
    ASSERT_TRUE(answered("system_objs/stock_sys_obj_order_with_ribbon"));
    EXPECT_EQ(server.requestsFor("system_objs/stock_sys_obj_order_with_ribbon")[0].P, "1001,4,6,500");
    EXPECT_TRUE(has(village, 95));
    ASSERT_TRUE(answered("system_objs/get_sys_objs_order", 2));

    // Nothing in work: a box, no request.
    boxes.clear();
    machine->Commit_Production();
    machine->cancel_sys_obj_order();
    EXPECT_EQ(boxes, (std::vector<std::string>{"Nothing/in work", "Nothing/in work"}));
    EXPECT_EQ(sent("system_objs/stock_sys_obj_order_with_ribbon"), 1u);
    EXPECT_EQ(sent("system_objs/cancel_sys_obj_order"), 1u);
}

// The making time the item details show: upgrades cut it, a low level or a worn machine doubles
// it, and the last ribbons' worth of durability stretches it; an empty ribbon table divides nothing.
TEST_F(ProductionTest, TheMakingTimeOfAProductOnThePlayersMachine)
{
    engine::RefPtr<ObjData> product(new ObjData());
    product->release();
    product->setBuildTime(100);
    // Facility 4 is the type of the fixture's machine, so a machine to make the product on is
    // found.
    product->setReqFacil(4);
    const struct {
        const char* what;
        bool ribbons;  // the ribbon table has a row of 4 for the time
        // The speed changes between 12 and 13: level 12 still takes twice as long.
        int level, used, max;
        bool worn;
        // The reduction of 10 turns 100 into 90, and doubling gives 180. With 98 of 100 used, 2
        // are left, half of the 4 in the ribbon row, and the time is 90 + 45 = 135; with none left
        // it is 180.
        float seconds;
    } cases[] = {
        {"worn", true, 20, 0, 100, true, 180},
        {"level 12 makes at half speed", true, 12, 0, 100, false, 180},
        {"well within the durability", true, 13, 0, 100, false, 90},
        {"within the last ribbons' worth", true, 13, 98, 100, false, 135},
        {"worn out by use", true, 13, 100, 100, false, 180},
        {"an empty ribbon table", false, 13, 99, 100, false, 90},
    };
    int used = 0, max = 0;
    // These replace the fixture's links, which always report 0 used. They read the locals, so each
    // row of the table sets its own wear.
    outsideApi().ZQUpgradeObjectData.fnDurabilityValue.link([&](engine::Node*, int) { return used; });
    outsideApi().ZQUpgradeObjectData.fnDurabilityValueMax.link([&](int) { return max; });
    outsideApi().ZQUpgradeObjectData.fnObjUpgradeTimeReduction.link([](int facility) { return facility == 4 ? 10 : 0; });
    for (const auto& c : cases) {
        // The ribbon table may still be held from the row before; dropping it makes the file
        // written next count.
        CZQObjectTables::DeleteObjTables();
        writeResource("Data/RibbonInfo.csv",
                      cafetest::enciphered(std::string("NeedRibbon,MinFacil,MaxFacil,NeedHP,MinOrder,MaxOrder,MinShop,MaxShop\r\n") +
                                           (c.ribbons ? "4,0,0,1,0,1000,0,0\r\n" : "")));
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        used = c.used;
        max = c.max;
        EXPECT_FLOAT_EQ(manager()->fnBuildTime(product.get(), c.worn), c.seconds) << c.what;
    }
    product->setReqFacil(62);
    EXPECT_FLOAT_EQ(manager()->fnBuildTime(product.get(), false), -1) << "no machine of the facility";
    EXPECT_FLOAT_EQ(manager()->fnBuildTime(nullptr, false), -1);
}

} // namespace

namespace {

// Finished icons drawn from a one-frame 40 x 30 script with one touch rectangle of that size, on
// a machine standing at (200, 100) of its parent.
class ProductIconTapTest : public ProductionTest {
protected:
    void SetUp() override
    {
        ProductionTest::SetUp();
        if (HasFatalFailure())
            return;
        parent->addChild(machine);
        machine->setPosition({200, 100});
        // A machine without slots leaves taps on its icons alone, so the tap tests need some.
        machine->getObjInfo()->setCurrent_Slot(2);
        script = cafetest::oneFrameScript((resourceDir() / "icon.png").string(), 40, 30, engine::Rect(0, 0, 40, 30));
        tradeApi().CSNGMachineWnd.setShow.link([this](engine::Node* shown) { windows.push_back(shown); });
    }

    // Two finished products laid out over the machine, each icon drawn with the script.
    void finishTwo()
    {
        machine->AddProduct(product(2, 21, 5).get());
        machine->AddProduct(product(2, 22, 5).get());
        // The icons need their script before a tap can hit them, since the touch rectangle comes
        // from it.
        for (const auto& icon : machine->getCompletProducts())
            ASSERT_EQ(icon->AddSpriteScriptReadInfo("icon.spr", &script), 1);
        machine->setComplet(false);
    }
    // Gives 1 when the tap was taken by the icons, whether it collected or opened the window, and
    // 0 when it was left for others.
    int tap(engine::Point at) { return cafeApi().CSNGCatInnerObj.fnProductIconTouch(machine, at); }

    CZQSpriteReadInfo script;
    engine::RefPtr<engine::Node> parent{engine::Node::create()};
    std::vector<engine::Node*> windows;
};

TEST_F(ProductIconTapTest, TheFirstIconsRectangleStandsOverTheMachineScaledWithIt)
{
    finishTwo();
    // The first icon shows at scale 0.7: 28 x 21 points from 130 above the machine, centred on it.
    const struct {
        engine::Point at;
        bool hit;
    } cases[] = {
        {{200, 240}, true},  {{187, 231}, true},  {{213, 250}, true},
        {{185, 240}, false}, {{215, 240}, false}, {{200, 229}, false}, {{200, 252}, false},
        {{200, 120}, false},  // on the icon's own place, not where its taps land
    };
    // Around x 200 the 28 points run from 186 to 214, and from y 100 + 130 the 21 points run from
    // 230 to 251. The probes lie one point inside and one point outside these edges.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(machine->getCompletProducts()[0]->IsTouch(c.at), c.hit);
    }
}

TEST_F(ProductIconTapTest, ATapCollectsTheFirstProductOrOpensTheMachine)
{
    finishTwo();
    EXPECT_EQ(tap({200, 100}), 0) << "a tap beside the icons is not theirs";
    EXPECT_EQ(finishedIds(), (std::vector<uint32_t>{21, 22}));

    EXPECT_EQ(tap({200, 240}), 1);
    EXPECT_EQ(finishedIds(), std::vector<uint32_t>{22}) << "collected in list order";
    EXPECT_EQ(stored(2), 1);
    EXPECT_TRUE(windows.empty()) << "a collecting tap leaves the window shut";
    EXPECT_EQ(sent("system_objs/get_sys_objs_order"), 0u);

    // Nothing to collect with (stamina short): the orders are read again and the window opens.
    user->getUserData()->setUserHp(0);
    // The second icon has moved into the first place, so the same point hits again. The tap is
    // taken although nothing can be collected.
    EXPECT_EQ(tap({200, 240}), 1);
    EXPECT_TRUE(staminaShort);
    EXPECT_EQ(windows, std::vector<engine::Node*>{machine});
    ASSERT_TRUE(answered("system_objs/get_sys_objs_order"));
    EXPECT_EQ(server.requestsFor("system_objs/get_sys_objs_order")[0].P, "1001,4");
}

TEST_F(ProductIconTapTest, MachinesWithoutSlotsAndSystemBuildingsLeaveTheTap)
{
    const struct {
        const char* what;
        int slots;
        int type;
    } cases[] = {{"no slot", 0, 4}, {"system building", 2, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        machine->getObjInfo()->setCurrent_Slot(c.slots);
        machine->getObjInfo()->setObjType(c.type);
        finishTwo();
        EXPECT_EQ(tap({200, 240}), 0);
        EXPECT_EQ(machine->getCompletProducts().size(), 2u);
        EXPECT_TRUE(windows.empty());
        machine->get_products();  // empties the lists for the next case
        // The distance from the start of the table is the case's index, so the first case waits
        // for one answer in all and the second for two. It works because c is a reference into the
        // table and not a copy.
        ASSERT_TRUE(answered("system_objs/get_sys_objs_order", &c - cases + 1));
    }
}

} // namespace
