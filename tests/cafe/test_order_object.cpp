// The timed order on a machine: its countdown on the server clock frame by frame, the machine's
// look it sets, its tap, and its favour requests over the local game server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "CafeFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "net/AsyncHttpClient.h"
#include "quests/QuestsApi.h"
#include "social/SocialApi.h"
#include "ui/UiApi.h"
#include "ui/Updata_User_Info.h"
#include "world/WorldApi.h"

namespace {

// The literals in the expected parameters and finish times are built on this second, so the timer,
// the served timestamps and the tests' offsets have to stay on the same value.
constexpr uint32_t kNow = testsupport::kServedClock;
// Appears as a plain 55 inside the expected parameter strings, such as "1001,1001,55,1,3", so a
// new value has to be changed there too.
constexpr int kFridgeId = 55;

// Builds one fridge with a running order on it. The tests drive the order by calling its methods
// directly and read the outcome from its own state, the machine's record and effect, and the quest
// demands collected in a list.
class OrderTest : public cafetest::CafeTest {
protected:
    // The base setup reports its failures with fatal assertions, which leave just that function,
    // so the flag has to be asked before going on. A fatal failure here also keeps the test body
    // from running with a null machine or order.
    void SetUp() override
    {
        CafeTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);
        engine::RefPtr<CSNGObjectInfo> fridge(new CSNGObjectInfo());
        // The pointer holds its own reference, so the one from new is given back and the record
        // goes when the pointer does.
        fridge->release();
        fridge->setObjsId(kFridgeId);
        fridge->setObjType(5);
        fridge->setObjSubType(1);
        fridge->setMapPos({3, 3});
        ASSERT_TRUE(manager()->CreateObject(fridge.get()));
        // Looked up by id, and needed before the seed is made, because the order hangs under this
        // node.
        machine = manager()->getInnerObj_atId(kFridgeId);
        engine::RefPtr<CSNGObjectInfo> seed(new CSNGObjectInfo());
        seed->release();
        seed->setObjType(9);
        seed->setObjSubType(1);
        seed->setObjSpriteFrame(0);
        // Ties the seed to its machine: the record carries the fridge's id, and the order then
        // turns up as a child of that fridge.
        seed->setCropObjId(kFridgeId);
        ASSERT_TRUE(manager()->CreateCropObject(seed.get()));
        // The cast gives null both when there is no such child and when the child is of another
        // class, so the next line covers both.
        order = dynamic_cast<CSNGCatInnerOrderObj*>(machine->getChildByTag(CSNGCatInnerOrderObj::kTagOrder));
        ASSERT_NE(order, nullptr);
        // Linked after the order was created, so the list starts without anything the creation
        // itself may have reported.
        questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([this](int demand) { demands.push_back(demand); });
        // The machine shows a status effect, so that a new look taking it away shows.
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = new CZQLoadingSpriteMemMgr();
        registry->release();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        // Gives the machine an effect to lose. Without it lookReplaced() would be true from the
        // start and would prove nothing.
        machine->SetObjEffect(1);
        ASSERT_NE(machine->getEffect(), nullptr);
        // Reads the member at the time of the call, so a test changes the answer by assigning
        // favourCheck, without linking again.
        socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([this](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) { return favourCheck; });
        // Opens the countdown: with this flag off, Update leaves the order as it is. The flag
        // lives in a singleton, so TearDown puts it back.
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
    }
    // Undoes the shared state in the singletons before the base fixture goes, so the next test
    // starts with loading not ended and no sprites left over.
    void TearDown() override
    {
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        registry = nullptr;
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        CafeTest::TearDown();
    }

    // Moves the clock by hand. Update compares this second with FinishTime to decide whether the
    // order is done, while its own argument feeds ElapsedTime.
    void setClock(uint32_t seconds) { CZQTimer::getShareLocalizaion()->ServerTime = seconds; }
    // Searches the whole list for demand 7, so an old one still counts until the test clears the
    // list.
    bool lookUpdated() const { return std::find(demands.begin(), demands.end(), 7) != demands.end(); }

    // Plain pointers into the node tree, without a reference. A test that takes the order off the
    // machine has to hold its own.
    CSNGCatInnerObj* machine = nullptr;
    CSNGCatInnerOrderObj* order = nullptr;
    std::vector<int> demands;
    // Held as a member so that the registry lasts from SetUp until TearDown rather than ending
    // with the setup function.
    engine::RefPtr<CZQLoadingSpriteMemMgr> registry;
    // A status effect set on the machine (the spoiled or idle look) took the old one away.
    bool lookReplaced() const { return machine->getEffect() == nullptr; }
    // In the look test 1 stands for no favour left, and 2 or 3 for favours still waiting.
    int favourCheck = 0;
};

// Two measures run side by side: ElapsedTime sums the frame times, while the end is decided by the
// whole seconds of the server clock. The numbers are chosen so that mixing them up changes the
// frame or the sum.
TEST_F(OrderTest, TheCountdownAddsFractionsOfASecondFrameByFrame)
{
    EXPECT_EQ(order->FinishTime, static_cast<int32_t>(kNow + 60)) << "the row's charge time from the clock";
    EXPECT_FALSE(order->isVisible());
    order->FinishTime = static_cast<int32_t>(kNow + 10);
    // 40 frames a second; the server clock moves in whole seconds.
    int doneAt = -1;
    // 1000 frames are 25 simulated seconds, well past the expected 11. An order that does not
    // finish ends the loop with doneAt at -1 and fails the check instead of hanging.
    for (int frame = 0; frame < 1000 && doneAt < 0; ++frame) {
        // Integer division makes the steps: frames 0 to 39 give kNow, frame 439 gives kNow + 10
        // and frame 440 gives kNow + 11.
        setClock(kNow + static_cast<uint32_t>(frame / 40));
        order->Update(0.025f);
        if (frame == 60) {
            // Frames 0 to 60 are 61 updates, so 1.525 seconds, of which the record keeps the whole
            // second, 1. The tolerance leaves room for 0.025f not being exactly 0.025.
            EXPECT_NEAR(order->ElapsedTime, 61 * 0.025, 1e-6);
            EXPECT_EQ(order->getObjInfo()->getTime(), 1);
        }
        if (order->getCompleteFlag())
            doneAt = frame;
    }
    // In frames 400 to 439 the clock stands on the finish second itself, and that still counts as
    // working.
    EXPECT_EQ(doneAt, 440) << "the first frame one second past the finish second";
    // Frames 0 to 439 add 440 times 0.025, which is 11.0. The frame that finds the order done adds
    // nothing, or the sum would be 11.025.
    EXPECT_NEAR(order->ElapsedTime, 11.0, 1e-6);
    // Compared with the cut-down sum and not with 11, because a sum a hair below 11 would be cut
    // to 10.
    EXPECT_EQ(order->getObjInfo()->getTime(), static_cast<int>(order->ElapsedTime));
    EXPECT_TRUE(lookUpdated()) << "a done order shows on its machine";
    const double counted = order->ElapsedTime;
    // One more frame on a finished order must leave the count alone.
    order->Update(0.025f);
    EXPECT_EQ(order->ElapsedTime, counted);
}

TEST_F(OrderTest, NothingCountsBeforeLoadingHasEnded)
{
    Updata_User_Info::GetInstance()->setGameLodingEnd(false);
    // The finish lies 100 seconds back, so the order would be done at once if the loading flag did
    // not hold it.
    order->FinishTime = static_cast<int32_t>(kNow - 100);
    // A value the countdown would overwrite: with ElapsedTime at 0, a write from Update would not
    // leave 7.
    order->getObjInfo()->setTime(7);
    order->Update(0.5f);
    EXPECT_FALSE(order->getCompleteFlag());
    EXPECT_EQ(order->ElapsedTime, 0);
    EXPECT_EQ(order->getObjInfo()->getTime(), 7);
    EXPECT_TRUE(demands.empty());
}

// Pins the edge of the comparison: the order is done when the clock is greater than FinishTime,
// not when they are equal. The frame time is the same in each row, so just the clock decides.
TEST_F(OrderTest, AFinishAheadOfTheClockIsStillWorking)
{
    const struct {
        const char* what;
        int64_t finishFromNow;
        bool done;
    } cases[] = {
        {"far ahead", 100000, false}, {"ten seconds ahead", 10, false}, {"this second", 0, false},
        {"one second past", -1, true}, {"long past", -5000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before may have finished the order. Without the reset "long past" would pass on
        // the flag left by "one second past".
        order->setCompleteFlag(false);
        // The sum is made in 64 bits because kNow is unsigned: -5000 would otherwise be turned
        // into a huge unsigned number before the addition.
        order->FinishTime = static_cast<int32_t>(static_cast<int64_t>(kNow) + c.finishFromNow);
        setClock(kNow);
        order->Update(0.025f);
        EXPECT_EQ(order->getCompleteFlag(), c.done);
    }
}

// Follows one order through what a tap can mean: information while working, nothing when done with
// no time counted, and a clear request when done or spoiled. The handler returns true in all of
// them.
TEST_F(OrderTest, ATapTogglesTheObjectInformationWhileWorking)
{
    bool infoShown = false;
    std::vector<std::pair<engine::Node*, int>> windows;
    worldApi().VAZPanZoomLayer.getSystemObjInfo.link([&] { return infoShown; });
    worldApi().VAZPanZoomLayer.setSystemObjInfo.link([&](bool on) { infoShown = on; });
    uiApi().CZQWndControler.ChangeStateObjectInfoWnd.link([&](engine::Node* object, int state) { windows.emplace_back(object, state); });

    // The first tap switches the information on and opens window state 6 for the order. The second
    // switches it off without another window call, so the list stays at one entry.
    EXPECT_TRUE(order->IsTouchedEvent(nullptr, {0, 0}));
    EXPECT_TRUE(infoShown);
    EXPECT_EQ(windows, (std::vector<std::pair<engine::Node*, int>>{{order, 6}}));
    EXPECT_TRUE(order->IsTouchedEvent(nullptr, {0, 0}));
    EXPECT_FALSE(infoShown);
    EXPECT_EQ(windows.size(), 1u);

    // Done with nothing counted: the tap does nothing. The machine's clear requests ask the gate
    // under their own tags (refused here, so nothing goes out).
    std::vector<std::string> requests;
    appApi().CZQGameLayer.fnNetworkCountCheck.link([&](const std::string& tag, bool, bool, bool) {
        requests.push_back(tag);
        return false;
    });
    order->setCompleteFlag(true);
    // 0.6 is more than zero and still counts as nothing, so a test against exactly 0 would not be
    // enough.
    order->ElapsedTime = 0.6;
    EXPECT_TRUE(order->IsTouchedEvent(nullptr, {0, 0}));
    EXPECT_FALSE(infoShown);
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_TRUE(requests.empty());

    // Done: the fridge's order (subtype 1) completes through gauge 3; spoiled, it is cancelled
    // through gauge 22, unless a friend's favour is on the machine.
    order->ElapsedTime = 60;
    // Three taps give the three tags below in order: done asks under 5609, spoiled with favour 8
    // on the machine asks under 5609 as well, and spoiled without a favour asks under 5779.
    EXPECT_TRUE(order->IsTouchedEvent(nullptr, {0, 0}));
    order->setDieTimeOver(true);
    machine->getObjInfo()->setFavorId(8);
    EXPECT_TRUE(order->IsTouchedEvent(nullptr, {0, 0}));
    machine->getObjInfo()->setFavorId(0);
    EXPECT_TRUE(order->IsTouchedEvent(nullptr, {0, 0}));
    EXPECT_EQ(requests,
              (std::vector<std::string>{"CSNGCatInnerObj:5609", "CSNGCatInnerObj:5609", "CSNGCatInnerObj:5779"}));
    EXPECT_EQ(windows.size(), 1u);
}

// The favour count matters just in the update that follows a favour: with 2 the look stays, with 1
// it changes, and a plain update changes it even with 3.
TEST_F(OrderTest, TheMachinesLookFollowsTheOrderUnlessFavoursAreLeft)
{
    const struct {
        const char* what;
        bool afterFavour;
        int favourCheck;
        bool updated;
    } cases[] = {
        {"after a favour, favours left", true, 2, false},
        {"after a favour, none left", true, 1, true},
        {"a plain update with favours left", false, 3, true},
    };
    order->setCompleteFlag(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per row, or the demand from an updated row would be found again in a later one.
        demands.clear();
        favourCheck = c.favourCheck;
        order->setMateralEffect(c.afterFavour);
        EXPECT_EQ(lookUpdated(), c.updated);
    }
    // Spoiled: the spoiled effect instead of the done look.
    demands.clear();
    // The updates above may have taken the effect away, so it is put back for its removal to be
    // seen.
    machine->SetObjEffect(1);
    order->setDieTimeOver(true);
    order->setMateralEffect(false);
    EXPECT_TRUE(lookReplaced());
    EXPECT_FALSE(lookUpdated());
}

TEST_F(OrderTest, CancellingDetachesTheOrderFromItsMachine)
{
    // Cancelling takes the order from its parent, which drops the parent's reference. This one
    // keeps the object alive for the checks that follow.
    engine::RefPtr<CSNGCatInnerOrderObj> keep(order);
    order->CancelOrderObj();
    EXPECT_EQ(order->getParent(), nullptr);
    EXPECT_EQ(machine->getChildByTag(CSNGCatInnerOrderObj::kTagOrder), nullptr);
    EXPECT_EQ(machine->getObjInfo()->getCropObjId(), -1);
    EXPECT_TRUE(lookReplaced());
    // Without a machine the look and the answers are left alone.
    order->setCompleteFlag(true);
    order->setMateralEffect(false);
    EXPECT_TRUE(demands.empty());
}

// Adds a local game server, a recorded message box and a favour on the machine, so the order's
// requests run through the real client and their answers come back through the frame loop.
class OrderServerTest : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        if (HasFatalFailure())
            return;
        // Written before the text singleton is dropped, so that the next use of it reads these two
        // rows. They give the box its "Favour/Not now".
        writeResource("Data/Language_en.csv", cafetest::enciphered("Index,Text\r\n372,Favour\r\n373,Not now\r\n"));
        CZQLocalizaion::DeleteShareLocalizaion();
        engine::Director::instance().runWithScene(engine::Scene::create());
        ASSERT_TRUE(testsupport::serveGame(server, kNow));
        testsupport::installConnectedJavaSide(previousJava);
        CurlApi::LoginKeyInit();
        appApi().CZQGameLayer.getCafeId.link([] { return 1001L; });
        uiApi().CZQWndControler.VAZMessageBox.link(
            [this](const std::string& title, const std::string& body, int, engine::Ref*, engine::SEL_CallFuncND) {
                boxes.push_back(title + "/" + body);
            });
        // The favour id comes back as the last value of the plain favour request, and a change to
        // 0 is how the tests see it used up.
        machine->getObjInfo()->setFavorId(3);
    }
    // The client goes first, so no request is under way when the server stops and the Java side is
    // put back.
    void TearDown() override
    {
        AsyncHttpClient::destroyInstance();
        testsupport::stopServing(server);
        engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        OrderTest::TearDown();
    }
    // The number is the total for that key since the server started, so a second request of the
    // same kind is awaited with 2.
    bool answered(const std::string& key, std::size_t n)
    {
        return cafetest::answered(server, key, n);
    }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    std::vector<std::string> boxes;
};

// A refusal keeps favour 3, tells the player and shows the hidden effect again. The same order is
// then sent a second time, which proves that the refusal did not block it.
TEST_F(OrderServerTest, APlainFavourClearsTheMachinesFavourOnlyWhenTheServerAgrees)
{
    server.queueAnswer("incafe_objs/update_incafe_obj_favor", "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    machine->getEffect()->setVisible(false);
    order->ServerPostCheckFavor();
    ASSERT_TRUE(answered("incafe_objs/update_incafe_obj_favor", 1));
    EXPECT_EQ(server.requestsFor("incafe_objs/update_incafe_obj_favor")[0].P, "1001,1001,55,1,3");
    EXPECT_EQ(boxes, std::vector<std::string>{"Favour/Not now"});
    EXPECT_EQ(machine->getObjInfo()->getFavorId(), 3);
    ASSERT_NE(machine->getEffect(), nullptr);
    EXPECT_TRUE(machine->getEffect()->isVisible()) << "the refused favour shows the machine's look again";

    server.queueAnswer("incafe_objs/update_incafe_obj_favor", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    order->ServerPostCheckFavor();
    ASSERT_TRUE(answered("incafe_objs/update_incafe_obj_favor", 2));
    EXPECT_EQ(machine->getObjInfo()->getFavorId(), 0);
    EXPECT_EQ(boxes.size(), 1u);
}

// A spoiled order takes the other request: one answer uses up the favour and makes the order good
// again. StepCount starts at 4 so that its return to 0 is visible, and FinishTime is the fourth
// value posted.
TEST_F(OrderServerTest, AFavourWithSeedSavesASpoiledOrder)
{
    order->setDieTimeOver(true);
    order->StepCount = 4;
    order->FinishTime = static_cast<int32_t>(kNow + 30);
    server.setAnswer("incafe_objs/update_incafe_obj_seed_with_favor", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    order->ServerPostCheckFavor();
    ASSERT_TRUE(answered("incafe_objs/update_incafe_obj_seed_with_favor", 1));
    EXPECT_EQ(server.requestsFor("incafe_objs/update_incafe_obj_seed_with_favor")[0].P,
              "1001,55,0," + std::to_string(kNow + 30) + ",0,0");
    EXPECT_FALSE(order->getDieTimeOver());
    EXPECT_EQ(order->StepCount, 0);
    EXPECT_EQ(machine->getObjInfo()->getFavorId(), 0);
    // The two requests exclude each other, so one favour is not spent twice.
    EXPECT_TRUE(server.requestsFor("incafe_objs/update_incafe_obj_favor").empty());
}

// Unlike the plain favour, this refusal shows the connection failure popup. The spoiled state, the
// 4 steps and favour 3 all have to survive it.
TEST_F(OrderServerTest, ARefusedFavourWithSeedShowsTheMachinesLookAgain)
{
    int connectFails = 0;
    uiApi().CZQWndControler.fnPopUpGameServerConnectFail.link([&] { ++connectFails; });
    order->setDieTimeOver(true);
    order->StepCount = 4;
    server.setAnswer("incafe_objs/update_incafe_obj_seed_with_favor", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>");
    machine->getEffect()->setVisible(false);
    order->ServerPostCheckFavor();
    ASSERT_TRUE(answered("incafe_objs/update_incafe_obj_seed_with_favor", 1));
    EXPECT_EQ(connectFails, 1);
    EXPECT_TRUE(order->getDieTimeOver());
    EXPECT_EQ(order->StepCount, 4);
    EXPECT_EQ(machine->getObjInfo()->getFavorId(), 3);
    ASSERT_NE(machine->getEffect(), nullptr);
    EXPECT_TRUE(machine->getEffect()->isVisible());
}

TEST_F(OrderServerTest, AClearedSeedLeavesTheMachineOnlyWhenTheServerAgrees)
{
    int connectFails = 0;
    uiApi().CZQWndControler.fnPopUpGameServerConnectFail.link([&] { ++connectFails; });
    // The confirmed clear at the end detaches the order, and the checks after it still read it.
    engine::RefPtr<CSNGCatInnerOrderObj> keep(order);
    const struct {
        const char* what;
        const char* result;  // null: the connection closes before any answer
    } failures[] = {{"refused", "-1"}, {"Result 0", "0"}, {"no answer", nullptr}};
    // Counts requests and failures together, since up to the final clear each request fails and
    // brings one popup.
    std::size_t sent = 0;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        if (f.result)
            server.queueAnswer("incafe_objs/clear_incafe_obj_seed",
                               std::string("<RSLT Result=\"") + f.result + "\" timestamp=\"{{timestamp}}\"> </RSLT>");
        else
            server.setFault("incafe_objs/clear_incafe_obj_seed", testserver::Fault::closedWithoutAnswer());
        // The tap hid the order and the machine's status effect.
        order->setVisible(false);
        ASSERT_NE(machine->getEffect(), nullptr);
        machine->getEffect()->setVisible(false);
        order->ServerPostAnimateExpSprite();
        ASSERT_TRUE(answered("incafe_objs/clear_incafe_obj_seed", ++sent));
        const auto requests = server.requestsFor("incafe_objs/clear_incafe_obj_seed");
        ASSERT_FALSE(requests.empty());
        // The machine's id and the cafe's come first, then the order's type, subtype and frame: 9,
        // 1, 0.
        EXPECT_EQ(requests.back().P, "55,1001,9,1,0,1");
        EXPECT_EQ(connectFails, static_cast<int>(sent));
        EXPECT_EQ(order->getParent(), machine);
        EXPECT_TRUE(order->isVisible()) << "shown again so that the player can try again";
        ASSERT_FALSE(lookReplaced());
        EXPECT_TRUE(machine->getEffect()->isVisible());
    }

    server.queueAnswer("incafe_objs/clear_incafe_obj_seed", "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>");
    // The same order succeeds after three failures with nothing reset by the test.
    order->ServerPostAnimateExpSprite();
    ASSERT_TRUE(answered("incafe_objs/clear_incafe_obj_seed", sent + 1));
    EXPECT_EQ(order->getParent(), nullptr);
    EXPECT_EQ(machine->getObjInfo()->getCropObjId(), -1);
    EXPECT_TRUE(lookReplaced());
}

} // namespace
