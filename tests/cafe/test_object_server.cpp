// The service requests of the interior objects over the local game server: clearing a machine's
// seed order and litter, the paid pet-toy start, finishing constructions, repairing and unlocking
// the system buildings and finishing a map expansion, with the roads where the server or the
// transfer says no and the request after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CafeFixture.h"
#include "engine/render/LabelAtlas.h"
#include "data/CZQEffectAction.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQObjectTables.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpClient.h"
#include "outside/OutsideApi.h"
#include "petcare/PetcareApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/WorldApi.h"
#include "support/AnswerWait.h"

namespace {

constexpr long kCafe = 1001;
// Build times in these tests are set relative to this second, which the local server serves as its
// clock, so the time left does not depend on when the tests run.
constexpr uint32_t kNow = testsupport::kServedClock;
// The oven of the served cafe, with its running seed order.
constexpr uint32_t kOvenId = 7003;
constexpr uint32_t kTableId = 7001;
// Fixed ids of the system buildings around the cafe.
constexpr int kMagicId = -1005;
constexpr int kBusStopId = -1007;
constexpr int kGardenId = -1015;
constexpr int kClosedLotId = -1002;

// Title and body joined by a slash, the form in which the fixture records message boxes.
const char* const kQuitNotice = "안내/연결이 원활치 않아 게임을 종료 합니다.";

// Wraps a result code and optional child nodes in the RSLT element that the requests read their
// outcome from. The result is a string, so negative codes go in as they are.
std::string answer(const std::string& result, const std::string& nodes = " ")
{
    return "<RSLT Result=\"" + result + "\" timestamp=\"{{timestamp}}\">" + nodes + "</RSLT>";
}

// Runs the interior objects against a local game server. The network gate, the message boxes and
// the quest checks are linked to recorders, so a test can refuse a request, press a box's button
// and count what followed an answer.
class ObjectServerTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        // An ASSERT that fails in the base SetUp leaves just that function. Without this check the
        // set-up would go on with a half-built cafe.
        if (HasFatalFailure())
            return;
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        m_registry = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);

        // The repairable buildings cost and take what the served table says; the oven's seed
        // order is of subtype 4.
        std::string csv = cafetest::kHeader;
        // The row is copied, so the changes below stay out of the shared sample rows.
        for (cafetest::Row r : cafetest::sampleRows()) {
            if (r.type == 42 && r.subtype == 2)
                r.gold = 1000, r.buildTime = 600;
            if (r.type == 42 && r.subtype == 5)
                r.gold = 3000, r.buildTime = 1800;
            if (r.type == 42 && r.subtype == 7)
                r.gold = 2000, r.buildTime = 900;
            if (r.type == 56)
                r.gold = 4000, r.buildTime = 1800;
            csv += cafetest::csvRow(r);
        }
        // The table look the expansion lists as newly unlocked.
        csv += cafetest::csvRow({"-1", 10, 99, 1, 1});
        // A pet sofa that lasts a day (MaxQueue, column 43).
        std::string sofa = cafetest::csvRow({"-1", 2, 98, 4, 0});
        std::size_t at = 0;
        // Steps over 43 commas, which leaves the position at the first character of column 43
        // counted from 0. The text up to the next comma is then replaced by 1.
        for (int column = 0; column < 43; ++column)
            at = sofa.find(',', at) + 1;
        sofa.replace(at, sofa.find(',', at) - at, "1");
        csv += sofa;
        // Attraction toys that pay after 60 s: 100 exp and 4 gold; 7 ribbons and 25 gold.
        csv += cafetest::row({{"type", "2"}, {"index", "97"}, {"subtype", "2"}, {"chargetime", "60"},
                              {"rewardexp", "100"}, {"rewardgold", "4"}});
        csv += cafetest::row({{"type", "2"}, {"index", "96"}, {"subtype", "3"}, {"chargetime", "60"},
                              {"rewardCash", "7"}, {"rewardgold", "25"}});
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // The old table is destroyed before the new one is built, so the two do not exist side by
        // side.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        CZQObjectTables::DeleteObjTables();
        // Up to 1000 seconds left cost 5 ribbons and anything longer costs 60. The salon test
        // relies on the first row: its 900 seconds cost 5.
        writeResource("Data/RibbonInfo.csv", cafetest::enciphered("NeedRibbon,MinFacil,MaxFacil\r\n5,1,1000\r\n60,1000,100000\r\n"));
        // The box texts the tests expect are built from these entries, such as "Order/Not now"
        // from 342 and 343, or "/Try again" from 14 without a title.
        writeResource("Data/Language_en.csv",
                      cafetest::enciphered("Index,Text\r\n14,Try again\r\n342,Order\r\n343,Not now\r\n372,Favour\r\n"
                                           "373,No favour\r\n"));
        CZQLocalizaion::DeleteShareLocalizaion();

        scene = engine::Scene::create();
        // Frames stepped through the director reach just the running scene, so actions and gauges
        // need one before a test begins.
        engine::Director::instance().runWithScene(scene);
        ASSERT_TRUE(testsupport::serveGame(server, kNow));
        testsupport::installConnectedJavaSide(previousJava);
        CurlApi::LoginKeyInit();

        user = CSNGUser::create();
        user->retain();
        auto* record = new UserData();
        // The served player record's account and cafe.
        record->setAccountId(5001);
        record->setCafeId(static_cast<int32_t>(kCafe));
        // Enough for the dearest repair in the table, the garden at 4000, so gold stands in the
        // way just where a test lowers it.
        record->setGold(5000);
        record->setTimeCoupon(50);
        // The tutorial is behind this player: the sample tutorial limits a player at quest 1.
        record->setQIdx_Tuto(14);
        user->setUserData(record);
        // The user took its own reference in setUserData; this drops the creator's.
        record->release();
        appApi().CZQGameLayer.getUser.link([this] { return user; });
        // Requests ask here before they are sent, with a tag that names the asking place. The tags
        // are kept in order, so a test sees which request got as far as the gate even when the
        // gate refuses it.
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool) {
            gates.push_back(tag);
            return gateOpen;
        });
        appApi().CZQGameLayer.QuitApp_MustOut.link([this] { ++quits; });
        // Past the login: the answers' User nodes refresh the player record.
        appApi().CZQGameLayer.getbInitEnd.link([] { return true; });
        uiApi().CZQWndControler.exists.link([] { return true; });
        // Nothing is drawn. The text, the target and the button's callback are kept instead, so a
        // test can run the callback as the real box would.
        uiApi().CZQWndControler.VAZMessageBox.link(
            [this](const std::string& title, const std::string& body, int, engine::Ref* target, engine::SEL_CallFuncND yes) {
                boxes.push_back(title + "/" + body);
                boxTarget = target;
                boxButton = yes;
            });
        questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([this](int demand) { demands.push_back(demand); });
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int, int, int, int, int, int, int) { village.push_back(kind); });
        // put() creates its objects through this manager, so a test cannot go on without one.
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);
    }

    void TearDown() override
    {
        // The client goes first, while the server, the user and the objects still exist, so that
        // no late answer can run a callback into something already destroyed.
        AsyncHttpClient::destroyInstance();
        CZQObjectTables::DeleteObjTables();
        testsupport::stopServing(server);
        engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        CafeTest::TearDown();
        // Released after the base teardown, because the getUser link still hands out this pointer
        // until then. The null checks cover a SetUp that ended early.
        if (user)
            user->release();
        if (m_registry)
            m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
    }

    // An object of the own cafe, moved onto the running scene so that its actions and gauge run.
    CSNGCatInnerObj* put(int id, int type, int subtype, uint32_t buildTime = 0)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(static_cast<uint32_t>(id));
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setMapPos({3, 3});
        info->setBuildTime(buildTime);
        // Goes through the manager and not a bare constructor, so the object gets the class of its
        // type and can be found by its id.
        EXPECT_TRUE(manager()->CreateObject(info.get())) << id;
        CSNGCatInnerObj* object = manager()->getInnerObj_atId(id);
        if (!object)
            return nullptr;
        // Holds the object while it has no parent. Taking it off its layer may drop a reference
        // before the scene adds one.
        engine::RefPtr<CSNGCatInnerObj> keep(object);
        // False leaves the object's actions and callbacks in place, so it carries on under the new
        // parent.
        object->removeFromParentAndCleanup(false);
        scene->addChild(object);
        return object;
    }
    // Hangs a seed order on a machine that is already registered. In an order's record CropObjId
    // is the id of the machine, and that is how the manager finds where to attach it. Returns null
    // when no order was attached.
    CSNGCatInnerOrderObj* seedOrder(CSNGCatInnerObj* machine, int subtype)
    {
        engine::RefPtr<CSNGObjectInfo> seed(new CSNGObjectInfo());
        seed->release();
        seed->setObjType(9);
        seed->setObjSubType(subtype);
        // Subtype 4 uses the table row (9, 4, 4); the other subtypes use frame 0.
        seed->setObjSpriteFrame(subtype == 4 ? 4 : 0);
        seed->setCropObjId(static_cast<int32_t>(machine->getObjInfo()->getObjsId()));
        EXPECT_TRUE(manager()->CreateCropObject(seed.get()));
        return dynamic_cast<CSNGCatInnerOrderObj*>(machine->getChildByTag(CSNGCatInnerObj::kTagOrderChild));
    }

    // Steps frames until `key` was asked `n` times in all and its answer was handled.
    bool answered(const std::string& key, std::size_t n)
    {
        // The gauge sends on a frame of its own: frames run while the request is awaited.
        bool arrived = false;
        // Each turn runs one frame of 25 ms game time and waits up to 10 ms for the request. A
        // request that does not come therefore ends the wait after 300 turns, about three seconds,
        // and does not hang the test.
        for (int i = 0; i < 300 && !arrived; ++i) {
            engine::Director::instance().mainLoop(0.025f);
            arrived = server.waitForRequests(key, n, std::chrono::milliseconds(10));
        }
        // handBack stands first so that it runs even when the request did not arrive; with the
        // operands swapped, && would skip it.
        return answerwait::handBack() && arrived;
    }
    // The next answer of a key that only this helper awaits.
    bool answeredNext(const std::string& key) { return answered(key, ++m_awaited[key]); }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(0.025f);
    }
    std::size_t sent(const std::string& key) const { return server.requestsFor(key).size(); }
    // The parameters of the latest request for the key, or an empty string when none was sent. A
    // comparison then fails with a readable difference where back() on an empty list would be
    // undefined.
    std::string lastP(const std::string& key) const
    {
        const auto requests = server.requestsFor(key);
        return requests.empty() ? std::string() : requests.back().P;
    }
    // Answers the key next with this result, or drops the transfer when null.
    void next(const std::string& key, const char* result, const std::string& nodes = " ")
    {
        if (result)
            server.queueAnswer(key, answer(result, nodes));
        else
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
    }
    static bool gaugePieces(engine::Node* n)
    {
        // One piece left behind is enough to count as a gauge, so a false result means that frame,
        // fill and caption are all gone.
        return n->getChildByTag(ZQSeverLodingBar::kTagFrame) || n->getChildByTag(ZQSeverLodingBar::kTagFill) ||
               n->getChildByTag(ZQSeverLodingBar::kTagCaption);
    }
    UserData* record() const { return user->getUserData(); }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> previousJava;
    CSNGUser* user = nullptr;
    engine::Scene* scene = nullptr;
    // Open by default; a test that closes it gets the path on which the object must clean up
    // without any answer.
    bool gateOpen = true;
    int quits = 0;
    std::vector<std::string> gates;
    std::vector<std::string> boxes;
    engine::Ref* boxTarget = nullptr;
    engine::SEL_CallFuncND boxButton = nullptr;
    std::vector<int> demands;
    std::vector<int> village;

private:
    CZQLoadingSpriteMemMgr* m_registry = nullptr;
    std::map<std::string, std::size_t> m_awaited;
};

// --- the seed order of a machine ------------------------------------------------------------

class SeedOrderTest : public ObjectServerTest {
protected:
    // Puts a running order on the served oven under its real id, so the server can match the
    // request with its own record when no answer is queued.
    void SetUp() override
    {
        ObjectServerTest::SetUp();
        if (HasFatalFailure())
            return;
        oven = put(static_cast<int>(kOvenId), 8, 1);
        ASSERT_NE(oven, nullptr);
        order = seedOrder(oven, 4);
        ASSERT_NE(order, nullptr);
        // Set to a value other than -1, since -1 is what a cleared machine ends with and the
        // change has to be visible.
        oven->getObjInfo()->setCropObjId(2);
        // A status effect that loads, so that its hiding and showing can be seen.
        oven->SetObjEffect(5);
        ASSERT_NE(oven->getEffect(), nullptr);
    }

    CSNGCatInnerObj* oven = nullptr;
    CSNGCatInnerOrderObj* order = nullptr;
};

// The four failures share one rule, that order, CropObjId and status effect are as before and the
// gauge is gone, and differ just in the box. The last collection has no queued answer, so the
// server decides from its own cafe.
TEST_F(SeedOrderTest, ACollectedOrderLeavesOnlyWhenTheServerAgreesAndTheGaugeAlwaysGoes)
{
    const char* key = "incafe_objs/clear_incafe_obj_seed";
    order->FinishTime = 100;
    order->StepCount = 4;
    const struct {
        const char* what;
        const char* result;  // null: the transfer drops
        const char* box;
    } failures[] = {
        {"Result 0", "0", nullptr},
        {"Result -6", "-6", nullptr},
        {"no answer", nullptr, "Order/Not now"},
        {"Result -4: the order follows the server's clock, then the game ends", "-4", kQuitNotice},
    };
    // The server counts the requests for a key over the whole test, so the number to wait for
    // grows by one with each attempt.
    std::size_t asked = 0;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        boxes.clear();
        next(key, f.result, "<TimerInfo RestTime=\"20.7\"/>");
        // The flag is true for a collection and false for a cancellation. It comes back as the
        // last field of the request, 1 here and 0 in the cancel test.
        oven->startOrderClear(2, true);
        EXPECT_TRUE(gaugePieces(oven));
        EXPECT_FALSE(oven->getEffect()->isVisible()) << "hidden while the gauge runs";
        ASSERT_TRUE(answered(key, ++asked));
        // Machine id and cafe id, then type, subtype and frame of the order, then the collect
        // flag.
        EXPECT_EQ(lastP(key), "7003,1001,9,4,4,1");
        EXPECT_FALSE(gaugePieces(oven));
        EXPECT_EQ(oven->getChildByTag(CSNGCatInnerObj::kTagOrderChild), order) << "the order stays";
        EXPECT_EQ(oven->getObjInfo()->getCropObjId(), 2);
        EXPECT_TRUE(oven->getEffect()->isVisible()) << "shown again to try again";
        EXPECT_EQ(boxes, f.box ? std::vector<std::string>{f.box} : std::vector<std::string>{});
    }
    // -4 set the order back to the server's time: finish 100 + 20.7 rest, feed over four steps.
    EXPECT_EQ(order->ElapsedTime, 120);
    // 100 + 20.7 is cut to 120 whole seconds, and 120 over four steps gives 30.
    EXPECT_EQ(order->getFeed(), 30);
    EXPECT_FALSE(order->getCompleteFlag());
    EXPECT_EQ(boxTarget, static_cast<engine::Ref*>(oven)) << "the notice's button is the machine's";
    ASSERT_NE(boxButton, nullptr);
    // As the box runs it: through an engine call-back action.
    engine::CallFuncND::create(boxTarget, boxButton, nullptr)->execute();
    EXPECT_EQ(quits, 1) << "the notice's button ends the game";

    // The served cafe holds the oven's seed order: the collection goes through.
    oven->startOrderClear(2, true);
    ASSERT_TRUE(answered(key, ++asked));
    EXPECT_FALSE(gaugePieces(oven));
    EXPECT_EQ(oven->getChildByTag(CSNGCatInnerObj::kTagOrderChild), nullptr);
    EXPECT_EQ(oven->getObjInfo()->getCropObjId(), -1);
    // The cancelled order below leaves 0 here, so the litter comes from collecting and not from
    // the order going away.
    EXPECT_EQ(oven->getObjInfo()->getLitterStatus(), 1) << "a collected oven order leaves litter";
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    // The server's copy is checked beside the client's, as the two are kept apart and only agree
    // if the request did its work.
    EXPECT_EQ(held->object(kOvenId)->number("COID"), -1);
    EXPECT_EQ(held->object(kOvenId)->number("LS"), 1);
}

// With a step count of 0 there is nothing to divide by: the time still moves to 50 + 5 = 55, the
// feed keeps its value and the notice shows as usual.
TEST_F(SeedOrderTest, AResetWithoutFeedingStepsKeepsTheFeed)
{
    order->FinishTime = 50;
    order->StepCount = 0;
    const int feed = order->getFeed();
    oven->resetTime("<RSLT Result=\"-4\"><TimerInfo RestTime=\"5\"/></RSLT>");
    EXPECT_EQ(order->ElapsedTime, 55);
    EXPECT_EQ(order->getFeed(), feed);
    EXPECT_EQ(boxes, std::vector<std::string>{kQuitNotice});
}

// Both ways stop before the transfer, so no answer will come to tidy up. The gauge and the hidden
// effect have to be put right on the spot.
TEST_F(SeedOrderTest, ARefusedGateOrAMissingOrderTakesTheGaugeDownAndSendsNothing)
{
    gateOpen = false;
    oven->startOrderClear(22, false);
    // The gate is asked on one of the gauge's frames and not inside startOrderClear, so a few
    // frames have to pass first.
    frames(3);
    EXPECT_EQ(gates, std::vector<std::string>{"CSNGCatInnerObj:5779"});
    EXPECT_FALSE(gaugePieces(oven));
    EXPECT_TRUE(oven->getEffect()->isVisible());

    gateOpen = true;
    // Keeps the order alive after it leaves the machine, so the order pointer of the fixture does
    // not dangle for the rest of the test.
    engine::RefPtr<CSNGCatInnerOrderObj> keep(order);
    order->removeFromParentAndCleanup(true);
    oven->startOrderClear(2, true);
    frames(3);
    ASSERT_FALSE(gates.empty());
    // The gate was open this time, so what stopped the request is the order that is no longer
    // there. Collecting asks under another tag than the cancelling above.
    EXPECT_EQ(gates.back(), "CSNGCatInnerObj:5609");
    EXPECT_FALSE(gaugePieces(oven));
    EXPECT_TRUE(oven->getEffect()->isVisible());
    // Gives a request sent by mistake time to reach the server; counting at once could give 0 just
    // because it was still on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(sent("incafe_objs/clear_incafe_obj_seed"), 0u);
}

TEST_F(SeedOrderTest, ACancelledOrderLeavesOnlyWhenTheServerAgrees)
{
    const char* key = "incafe_objs/clear_incafe_obj_seed";
    std::size_t asked = 0;
    // The cast is needed for the list to have one element type: the literals decay to const char*,
    // while a bare nullptr has a type of its own and the deduction would fail.
    for (const char* result : {"0", "-1", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        boxes.clear();
        next(key, result);
        oven->startOrderClear(22, false);
        ASSERT_TRUE(answered(key, ++asked));
        EXPECT_EQ(lastP(key), "7003,1001,9,4,4,0");
        EXPECT_FALSE(gaugePieces(oven));
        EXPECT_EQ(oven->getChildByTag(CSNGCatInnerObj::kTagOrderChild), order);
        EXPECT_TRUE(oven->getEffect()->isVisible());
        // Each failed cancellation shows the box, also Result 0, which passes in silence for a
        // collection.
        EXPECT_EQ(boxes, std::vector<std::string>{"Order/Not now"});
    }
    oven->startOrderClear(22, false);
    ASSERT_TRUE(answered(key, ++asked));
    EXPECT_EQ(oven->getChildByTag(CSNGCatInnerObj::kTagOrderChild), nullptr);
    EXPECT_EQ(oven->getObjInfo()->getCropObjId(), -1);
    EXPECT_EQ(oven->getObjInfo()->getLitterStatus(), 0) << "a cancelled order leaves no litter";
    EXPECT_EQ(server.cafeState(kCafe)->object(kOvenId)->number("COID"), -1);
    EXPECT_FALSE(gaugePieces(oven));
}

// --- litter ---------------------------------------------------------------------------------

TEST_F(ObjectServerTest, LitterGoesWhenTheServerAgreesAndStaysOtherwise)
{
    const char* key = "incafe_objs/clear_incafe_obj_litter";
    // The served oven carries litter.
    server.seedCafe(kCafe);
    // A copy of the server's state. Changing it does nothing until setCafeState hands it back.
    auto snapshot = *server.cafeState(kCafe);
    for (auto& o : snapshot.objects)
        if (o.number("OID") == kOvenId)
            o.set("LS", std::int64_t{1});
    server.setCafeState(kCafe, snapshot);
    CSNGCatInnerObj* oven = put(static_cast<int>(kOvenId), 8, 1);
    ASSERT_NE(oven, nullptr);
    // The client's own record is set as well, since the object is made from a bare record that
    // knows nothing of the edited server state.
    oven->getObjInfo()->setLitterStatus(1);
    oven->SetObjEffect(5);
    ASSERT_NE(oven->getEffect(), nullptr);

    std::size_t asked = 0;
    for (const char* result : {"0", "-2", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        next(key, result);
        // The request itself neither hides the effect nor raises the gauge; both are set by hand,
        // so that putting them back is seen to come from the handling of the answer.
        oven->getEffect()->setVisible(false);
        ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(1, oven, nullptr, false);
        oven->ServerPostClearTrash();
        ASSERT_TRUE(answered(key, ++asked));
        // The cafe comes first here and the machine second, the other way round than in the seed
        // order request, followed by type, subtype and frame.
        EXPECT_EQ(lastP(key), "1001,7003,8,1,0");
        EXPECT_FALSE(gaugePieces(oven));
        EXPECT_EQ(oven->getObjInfo()->getLitterStatus(), 1);
        EXPECT_TRUE(oven->getEffect()->isVisible());
    }
    oven->ServerPostClearTrash();
    ASSERT_TRUE(answered(key, ++asked));
    EXPECT_EQ(oven->getObjInfo()->getLitterStatus(), 1) << "the litter goes once the machine has worked it off";
    // Ninety frames of 25 ms are 2.25 seconds of game time, enough for the machine's work to end
    // and the litter status to drop.
    frames(90);
    EXPECT_EQ(oven->getObjInfo()->getLitterStatus(), 0);
    EXPECT_EQ(server.cafeState(kCafe)->object(kOvenId)->number("LS"), 0);

    // Clean now: the server refuses a second clearing.
    oven->ServerPostClearTrash();
    ASSERT_TRUE(answered(key, ++asked));
    EXPECT_EQ(oven->getObjInfo()->getLitterStatus(), 0);

    // A refused gate sends nothing and takes the gauge down.
    gateOpen = false;
    ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(1, oven, nullptr, false);
    oven->ServerPostClearTrash();
    EXPECT_FALSE(gaugePieces(oven));
    ASSERT_FALSE(gates.empty());
    EXPECT_EQ(gates.back(), "CSNGCatInnerObj:6536");
}

// Tables take another road than machines: the status is 0 as soon as the answer is handled, with
// no frames run in between, where the oven needed its working time.
TEST_F(ObjectServerTest, ALitteredTableClearsThroughItsOwnRoutine)
{
    server.seedCafe(kCafe);
    auto snapshot = *server.cafeState(kCafe);
    for (auto& o : snapshot.objects)
        if (o.number("OID") == kTableId)
            o.set("LS", std::int64_t{1});
    server.setCafeState(kCafe, snapshot);
    CSNGCatInnerObj* guestTable = put(static_cast<int>(kTableId), 10, 1);
    ASSERT_NE(guestTable, nullptr);
    guestTable->getObjInfo()->setLitterStatus(1);
    guestTable->ServerPostClearTrash();
    ASSERT_TRUE(answered("incafe_objs/clear_incafe_obj_litter", 1));
    EXPECT_EQ(guestTable->getObjInfo()->getLitterStatus(), 0) << "at once, without the machine's working time";
    EXPECT_EQ(server.cafeState(kCafe)->object(kTableId)->number("LS"), 0);
}

// --- paid pet toy and constructions -----------------------------------------------------------

TEST_F(ObjectServerTest, APaidPetToyStartTakesTheServersTimeOnARefusal)
{
    const char* key = "pettoy/go_pettoy_objs_with_ribbon";
    CSNGCatInnerObj* toy = put(static_cast<int>(kTableId), 2, 1);
    ASSERT_NE(toy, nullptr);
    // A start value other than the ones in the answers, so that each change of the time can be
    // told from no change.
    toy->getObjInfo()->setGoAttrTime(7);

    next(key, "-4", "<PTOY CGT=\"1234\"/>");
    toy->go_pettoy_objs_with_ribbon();
    ASSERT_TRUE(answered(key, 1));
    EXPECT_EQ(lastP(key), "1001,7001");
    // -4 means the server holds a time of its own, and the client takes it over from the CGT
    // attribute of the answer.
    EXPECT_EQ(toy->getObjInfo()->getGoAttrTime(), 1234);
    EXPECT_TRUE(boxes.empty()) << "taken silently";

    for (const char* result : {"0", "-1", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        boxes.clear();
        next(key, result);
        toy->go_pettoy_objs_with_ribbon();
        ASSERT_TRUE(answeredNext(key));
        EXPECT_EQ(toy->getObjInfo()->getGoAttrTime(), 1234);
        EXPECT_EQ(boxes, std::vector<std::string>{"/Try again"});
    }
    toy->go_pettoy_objs_with_ribbon();
    ASSERT_TRUE(answeredNext(key));
    // The accepted start is stamped with the server's second, not with the clock of the machine
    // the test runs on.
    EXPECT_EQ(toy->getObjInfo()->getGoAttrTime(), static_cast<int32_t>(kNow));
    EXPECT_EQ(village, std::vector<int>{86});
    EXPECT_EQ(server.cafeState(kCafe)->object(kTableId)->number("GAT"), static_cast<std::int64_t>(kNow));
}

// Finishing takes two requests for a paid site: the first moves the start back, the second ends
// the construction. Until the second succeeds the site counts as under construction and its
// BuildCnk stays 0.
TEST_F(ObjectServerTest, AConstructionEndsOnTheServersWord)
{
    int upgrades = 0;
    // Adds up the types it is called with, so a total of 10 means one call for the table; a second
    // call would make it 20.
    outsideApi().ZQUpgradeObjectData.fnAddCreateObjInfo.link([&](int type) { upgrades += type; });
    server.seedCafe(kCafe);
    auto snapshot = *server.cafeState(kCafe);
    for (auto& o : snapshot.objects)
        if (o.number("OID") == kTableId)
            o.set("BC", std::int64_t{0});
    server.setCafeState(kCafe, snapshot);
    CSNGCatInnerObj* site = put(static_cast<int>(kTableId), 10, 1, kNow - 10);
    ASSERT_NE(site, nullptr);
    site->setBuildState(CSNGCatInnerObj::BuildState::Unopened);
    // Made invisible, so that the full opacity at the end shows that the finish restored it.
    site->setOpacity(0);

    // The paid finish only moves the start back: the ordinary end follows.
    site->complete_system_obj_with_ribbon();
    ASSERT_TRUE(answered("incafe_objs/complete_system_obj_with_ribbon", 1));
    EXPECT_EQ(lastP("incafe_objs/complete_system_obj_with_ribbon"), "1001,7001");
    // A start this far before the served clock leaves no time to wait, while BuildCnk stays 0
    // because the server has not yet confirmed the end.
    EXPECT_EQ(site->getObjInfo()->getBuildTime(), 100u);
    EXPECT_EQ(site->getObjInfo()->getBuildCnk(), 0);
    EXPECT_TRUE(site->isUnderConstruction());

    const char* key = "incafe_objs/complete_system_obj";
    for (const char* result : {"0", "-1", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        next(key, result);
        site->complete_system_obj();
        ASSERT_TRUE(answeredNext(key));
        EXPECT_TRUE(site->isUnderConstruction());
        EXPECT_EQ(site->getObjInfo()->getBuildCnk(), 0);
        EXPECT_TRUE(boxes.empty()) << "nothing shows";
    }
    site->complete_system_obj();
    ASSERT_TRUE(answeredNext(key));
    EXPECT_FALSE(site->isUnderConstruction());
    EXPECT_EQ(site->getObjInfo()->getBuildCnk(), 1);
    EXPECT_EQ(site->getOpacity(), 255);
    EXPECT_EQ(village, std::vector<int>{100});
    EXPECT_EQ(demands, std::vector<int>{19});
    EXPECT_EQ(upgrades, 10);
    EXPECT_EQ(server.cafeState(kCafe)->object(kTableId)->number("BC"), 1);

    // Built already: the server refuses, nothing changes.
    site->complete_system_obj();
    ASSERT_TRUE(answeredNext(key));
    // The village quest was told once, at the finish; the refused repeat does not count again.
    EXPECT_EQ(village.size(), 1u);
}

// --- repair of the system buildings -------------------------------------------------------------

TEST_F(ObjectServerTest, StartRepairSendsTheStepOfTheBuildingsState)
{
    const char* key = "cafe/unlock_cafe_system";
    const struct {
        const char* what;
        int id, type, subtype;
        // 0 stands for a building in need of repair and 1 for a working one. Any other value is
        // the second the repair began, so with 600 seconds to run a start of kNow - 700 is over.
        uint32_t buildTime;
        bool repairing;
        const char* gate;  // null: nothing asked
        // After the cafe come the kind, 0 for the bus stop and 6 for the garden, and the step, 1
        // to start a repair and 2 to finish one whose time is up.
        const char* p;
    } cases[] = {
        {"a bus stop that needs a repair", kBusStopId, 42, 2, 0, false, "CSNGCatInnerObj:10663", "1001,0,1,42,2,0,0"},
        {"a working bus stop", kBusStopId, 42, 2, 1, false, nullptr, nullptr},
        {"a repair still running", kBusStopId, 42, 2, kNow - 10, true, nullptr, nullptr},
        {"a repair whose time is up", kBusStopId, 42, 2, kNow - 700, false, "CSNGCatInnerObj:10663", "1001,0,2,42,2,0,0"},
        {"a building outside the kind table", kClosedLotId, 42, 4, 0, false, nullptr, nullptr},
        {"the secret garden", kGardenId, 56, 1, 0, false, "CSNGCatInnerObj:10791", "1001,6,1,56,1,0,0"},
        {"a running garden", kGardenId, 56, 1, kNow - 10, true, nullptr, nullptr},
    };
    // Each case runs first with the gate shut, to show that it is reached without any change to
    // the player's timers, and then with the gate open, to read what is sent.
    gateOpen = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gates.clear();
        CSNGCatInnerObj* building = put(c.id, c.type, c.subtype);
        ASSERT_NE(building, nullptr);
        building->getObjInfo()->setBuildTime(c.buildTime);
        building->setBuildState(c.repairing ? CSNGCatInnerObj::BuildState::Building : CSNGCatInnerObj::BuildState::Built);
        // The sum stands for both timers at once; it is taken afresh in each case because an
        // accepted request in an earlier one may have moved them.
        const uint32_t timers = record()->getBusTime() + record()->getSecretGardenTime();
        building->StartRepair();
        EXPECT_EQ(gates, c.gate ? std::vector<std::string>{c.gate} : std::vector<std::string>{});
        EXPECT_EQ(record()->getBusTime() + record()->getSecretGardenTime(), timers) << "no timer before the server agrees";
        if (c.p) {
            gateOpen = true;
            building->StartRepair();
            ASSERT_TRUE(answeredNext(key));
            EXPECT_EQ(lastP(key), c.p);
            gateOpen = false;
        }
        // The bus stop's and the garden's ids come back in later cases, so the object has to leave
        // the manager before the next one is made.
        manager()->removeObject(c.id);
    }
}

TEST_F(ObjectServerTest, ARepairStartsOnlyWithTheGoldAndTheServersWord)
{
    const char* key = "cafe/unlock_cafe_system";
    CSNGCatInnerObj* magic = put(kMagicId, 42, 5);
    ASSERT_NE(magic, nullptr);
    // Puts the building back into need of repair. Both values are set together, since the build
    // state is kept apart from the build time.
    const auto reset = [&] {
        magic->getObjInfo()->setBuildTime(0);
        magic->setBuildState(CSNGCatInnerObj::BuildState::Built);
    };

    // The repair costs 3000 gold: short of it nothing is asked of the server; exactly 3000 pays.
    std::size_t asked = 0;
    const struct {
        uint32_t held;
        bool sent;
    } purses[] = {{100, false}, {2999, false}, {3000, true}};
    // 2999 and 3000 sit on either side of the price, so the check has to be "at least" and not
    // "more than".
    for (const auto& purse : purses) {
        SCOPED_TRACE(purse.held);
        reset();
        gates.clear();
        record()->setGold(purse.held);
        // A refusal keeps the served record as it was for the cases below.
        if (purse.sent)
            next(key, "0");
        magic->StartRepair();
        // Without the gold the repair stops before the gate, so not even a tag is recorded.
        EXPECT_EQ(gates.size(), purse.sent ? 1u : 0u);
        if (purse.sent) {
            ASSERT_TRUE(answered(key, ++asked));
            EXPECT_EQ(lastP(key), "1001,2,1,42,5,0,0");
        }
        EXPECT_EQ(sent(key), asked);
    }
    record()->setGold(5000);
    // The gold suffices now, so what stops the repair is the server or the transfer. The three
    // ways look alike to the player: one box, and the building as it was.
    for (const char* result : {"0", "-1", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        boxes.clear();
        reset();
        next(key, result);
        magic->StartRepair();
        ASSERT_TRUE(answered(key, ++asked));
        EXPECT_EQ(lastP(key), "1001,2,1,42,5,0,0");
        EXPECT_EQ(boxes, std::vector<std::string>{"/Try again"});
        EXPECT_EQ(record()->getMagicTime(), 0u) << "the timer waits for the server";
        EXPECT_EQ(magic->getObjInfo()->getBuildTime(), 0u) << "the old look stays";
        EXPECT_FALSE(magic->isUnderConstruction());
    }
    EXPECT_TRUE(village.empty());

    // The served player record has the magic cafe locked: the repair starts.
    reset();
    auto* arrow = engine::create<engine::Node>();
    magic->addChild(arrow, 0, CSNGCatInnerObj::kTagGuideArrow);
    magic->StartRepair();
    // Checked before the answer is awaited: the guide arrow goes with the tap and not with the
    // server's consent.
    EXPECT_EQ(magic->getChildByTag(CSNGCatInnerObj::kTagGuideArrow), nullptr);
    ASSERT_TRUE(answered(key, ++asked));
    EXPECT_EQ(record()->getMagicTime(), kNow);
    EXPECT_EQ(magic->getObjInfo()->getBuildTime(), kNow) << "the repair look follows the timer";
    EXPECT_TRUE(magic->isUnderConstruction());
    EXPECT_EQ(village, std::vector<int>{26});
    // Five answers in all: one refusal at exactly 3000 gold, the three failures, and the repair
    // that started. The dropped transfer counts as well.
    EXPECT_EQ(std::count(demands.begin(), demands.end(), 18), 5) << "the tutorial check runs on every answer";

    // A later read of the player record shows the timer.
    CurlApi read;
    // A fresh request for the cafe, so the timer is read from the server's record and not from
    // what the client keeps.
    ASSERT_TRUE(read.easyCmdCurlByPost("cafe", "get_cafe", "1001", false));
    EXPECT_NE(read.getResponseXml().find("MTS=\"" + std::to_string(kNow) + "\""), std::string::npos);
    EXPECT_NE(read.getResponseXml().find("BTS=\"1\""), std::string::npos);
}

// Three checks come before the gate: time left, a repair under way, and enough coupons. The first
// three calls break one each while the other conditions hold, and the empty gate list shows that
// all of them stopped early.
TEST_F(ObjectServerTest, FinishingARepairAtOnceNeedsTimeLeftAndCoupons)
{
    const char* key = "cafe/unlock_cafe_system_with_ribbon";
    // The served salon is being repaired since the clock's second.
    CSNGCatInnerObj* salon = put(-1006, 42, 7);
    ASSERT_NE(salon, nullptr);
    // The player record is given the same start as the building, so that the failures below can be
    // seen to leave it alone.
    record()->setSalonTime(kNow);
    const auto running = [&](uint32_t since) {
        salon->getObjInfo()->setBuildTime(since);
        salon->setBuildState(CSNGCatInnerObj::BuildState::Building);
    };

    // The salon takes 900 seconds, so a start that long ago leaves nothing to pay for.
    running(kNow - 900);  // no second left
    salon->unlock_cafe_system_with_ribbon();
    running(kNow);
    salon->setBuildState(CSNGCatInnerObj::BuildState::Built);  // not under repair
    salon->unlock_cafe_system_with_ribbon();
    running(kNow);
    record()->setTimeCoupon(4);  // 900 s left cost 5
    salon->unlock_cafe_system_with_ribbon();
    EXPECT_TRUE(gates.empty());
    record()->setTimeCoupon(50);

    std::size_t asked = 0;
    for (const char* result : {"0", "-1", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        running(kNow);
        next(key, result);
        salon->unlock_cafe_system_with_ribbon();
        ASSERT_TRUE(answered(key, ++asked));
        // The second field is the kind again, 1 for the salon; it is followed by type, subtype and
        // one more field. This request has no step, as it can mean just the finish.
        EXPECT_EQ(lastP(key), "1001,1,42,7,0");
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(record()->getSalonTime(), kNow);
    }

    running(kNow);
    salon->unlock_cafe_system_with_ribbon();
    ASSERT_TRUE(answered(key, ++asked));
    // 1 is the value of a working building. It reaches the record through the player data in the
    // answer, and the object's build time then follows the record.
    EXPECT_EQ(record()->getSalonTime(), 1u) << "the answer's player record";
    EXPECT_EQ(salon->getObjInfo()->getBuildTime(), 1u);
    EXPECT_FALSE(salon->isUnderConstruction());
    EXPECT_NE(server.cafeState(kCafe)->player.find("SLTS"), nullptr);
    EXPECT_EQ(server.cafeState(kCafe)->player.number("SLTS"), 1);
}

TEST_F(ObjectServerTest, TheRepairedBusStopLoadsTheBusOrders)
{
    int busLoads = 0;
    // Counts just the calls that show the window outside a login, so a load with other flags would
    // leave the count at 0.
    tradeApi().CSNGTouristBusWnd.get_bus_order.link([&](bool show, bool login) { busLoads += show && !login; });
    CSNGCatInnerObj* stop = put(kBusStopId, 42, 2);
    ASSERT_NE(stop, nullptr);
    // 700 seconds ago with a repair of 600, so the tap asks for the second step, the finish.
    stop->getObjInfo()->setBuildTime(kNow - 700);
    stop->setBuildState(CSNGCatInnerObj::BuildState::Built);
    record()->setBusTime(1);
    next("cafe/unlock_cafe_system", "1");
    stop->StartRepair();
    ASSERT_TRUE(answered("cafe/unlock_cafe_system", 1));
    EXPECT_EQ(lastP("cafe/unlock_cafe_system"), "1001,0,2,42,2,0,0");
    EXPECT_EQ(busLoads, 1);
}

// State 0 is in need of repair, 1 is a repair that has begun and 2 is a working building. The
// elapsed time is held between 0 and the build time: a start 60 seconds ahead gives 0, one 5000
// seconds ago gives 1800.
TEST_F(ObjectServerTest, TheRepairWindowSeesTheBuildingsState)
{
    CSNGCatInnerObj* magic = put(kMagicId, 42, 5);
    ASSERT_NE(magic, nullptr);
    const struct {
        uint32_t buildTime;
        bool repairing;
        int state;
        double elapsed;
    } cases[] = {{0, false, 0, 0}, {1, false, 2, 0}, {kNow - 60, true, 1, 60}, {kNow + 60, true, 1, 0}, {kNow - 5000, false, 1, 1800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buildTime);
        magic->getObjInfo()->setBuildTime(c.buildTime);
        magic->setBuildState(c.repairing ? CSNGCatInnerObj::BuildState::Building : CSNGCatInnerObj::BuildState::Built);
        RepairObjectInfo info;
        ASSERT_TRUE(cafeApi().CSNGCatInnerObj.describeRepairObject(magic, info));
        EXPECT_EQ(info.state, c.state);
        // Kept apart from the state: a repair whose time has run out is still state 1, but it is
        // no longer repairing.
        EXPECT_EQ(info.repairing, c.repairing);
        EXPECT_EQ(info.gold, 3000);
        EXPECT_EQ(info.buildTime, 1800);
        EXPECT_EQ(info.elapsed, c.elapsed);
    }
    CSNGCatInnerObj* lot = put(kClosedLotId, 42, 4);
    ASSERT_NE(lot, nullptr);
    RepairObjectInfo info;
    EXPECT_FALSE(cafeApi().CSNGCatInnerObj.describeRepairObject(lot, info)) << "no system kind";
}

// --- map expansion --------------------------------------------------------------------------------

TEST_F(ObjectServerTest, AFinishedExpansionCountsTheNewFurnitureOnTheShopBadge)
{
    // The map size is linked because the shown map of the test does not come from a real zoom
    // layer.
    worldApi().VAZPanZoomLayer.getCurMapSize.link([] { return engine::Size(40, 40); });
    // From one row to the next tables go from 3 to 4 and chairs from 6 to 8, so both kinds grow
    // with the expansion.
    writeResource("Data/CafeExpand.csv",
                  cafetest::enciphered("Level,Table,Chair\r\n22,3,6\r\n23,4,8\r\n"));
    CZQObjectTables::DeleteObjTables();
    auto badge = engine::RefPtr<engine::Node>(engine::create<engine::Node>());
    badge->setVisible(false);
    engine::RefPtr<CZQLabelTTFWnd> counter(new CZQLabelTTFWnd());
    counter->release();
    // Starts at 3 and not at 0, so that adding to the badge can be told from overwriting it.
    counter->setSignInt(3);
    hudApi().CZQHudInfoLayer.getShopNewBtn.link([&] { return badge.get(); });
    hudApi().CZQHudInfoLayer.getShopNewBtnCount.link([&] { return counter.get(); });
    std::vector<std::string> unlocked;
    hudApi().CSNGCongratulationWnd_LevelUp.addUnlockListObj.link([&](ObjData* row, std::vector<engine::RefPtr<engine::Ref>>&) {
        unlocked.push_back(row ? std::to_string(row->getType()) + "/" + std::to_string(row->getSpriteframe()) : "none");
    });
    CSNGCatInnerObj* site = put(static_cast<int>(kTableId), 10, 1);
    ASSERT_NE(site, nullptr);
    const char* key = "cafe/complete_expand_cafe_map";

    for (const char* result : {"0", "-1", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        // The lock keeps a second tap from sending the request again. It is set by hand here, and
        // each way out has to free it, or the expansion could not be tried again.
        site->setCompleteExpandCafeMapLock(true);
        next(key, result);
        site->complete_expand_cafe_map();
        ASSERT_TRUE(answeredNext(key));
        EXPECT_FALSE(site->getCompleteExpandCafeMapLock()) << "free for the next tap";
        EXPECT_EQ(ownLayer->getMapInfo()->getisExpand(), 0);
        EXPECT_FALSE(badge->isVisible());
    }
    gateOpen = false;
    site->setCompleteExpandCafeMapLock(true);
    site->complete_expand_cafe_map();
    // The refused gate brings no answer, so the call itself has to free the lock before it
    // returns.
    EXPECT_FALSE(site->getCompleteExpandCafeMapLock());
    gateOpen = true;

    site->setCompleteExpandCafeMapLock(true);
    site->complete_expand_cafe_map();
    ASSERT_TRUE(answeredNext(key));
    EXPECT_EQ(lastP(key), "1001");
    EXPECT_EQ(ownLayer->getMapInfo()->getisExpand(), 1);
    EXPECT_FALSE(site->getCompleteExpandCafeMapLock());
    // The entries are type and sprite frame: the chair look first, then the table look that the
    // fixture added to the object table with frame 1.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"11/0", "10/1"}));
    EXPECT_TRUE(badge->isVisible());
    // 3 + 2 = 5: the badge grows by one for each kind with something new. The two extra chairs and
    // one extra table are not added up.
    EXPECT_EQ(counter->getSignInt(), 5) << "chairs and tables both grew";
    EXPECT_EQ(village, std::vector<int>{52});

    // Expanded already: no allowance grows, the badge is left alone.
    badge->setVisible(false);
    site->complete_expand_cafe_map();
    ASSERT_TRUE(answeredNext(key));
    EXPECT_EQ(counter->getSignInt(), 5);
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(ObjectServerTest, AnExpansionPaidWithRibbonsIsDueAtOnce)
{
    std::vector<int> countdowns;
    int gauges = 0;
    appApi().CZQGameLayer.setCountDownExpentTime.link([&](int seconds) { countdowns.push_back(seconds); });
    hudApi().CSNGBuildGageWnd.ShowBuildGage.link([&](engine::Node* object, const std::string&, bool show) {
        // Counts just the calls that hide the gauge and name no object, which is the form expected
        // once the expansion is due.
        gauges += object == nullptr && !show;
    });
    CSNGCatInnerObj* site = put(static_cast<int>(kTableId), 10, 1);
    ASSERT_NE(site, nullptr);
    const char* key = "cafe/complete_expand_cafe_map_with_ribbon";
    for (const char* result : {"-3", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        next(key, result);
        site->complete_expand_cafe_map_with_ribbon();
        ASSERT_TRUE(answeredNext(key));
        EXPECT_TRUE(countdowns.empty());
        EXPECT_EQ(gauges, 0);
    }
    // The server finishes only an expansion it runs.
    server.seedCafe(kCafe);
    // The state is an optional copy, so it is checked, changed and handed back; without the last
    // step the server would still know of no running expansion.
    auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held);
    held->expansion = testserver::CafeSnapshot::Expansion{kNow, 1, 600, false};
    server.setCafeState(kCafe, *held);
    site->complete_expand_cafe_map_with_ribbon();
    ASSERT_TRUE(answeredNext(key));
    // The countdown is set to one second and not ended on the spot, so the ordinary end of an
    // expansion follows from it.
    EXPECT_EQ(countdowns, std::vector<int>{1});
    EXPECT_EQ(gauges, 1);
}

// --- a friend's favour on a pet toy -------------------------------------------------------------

TEST_F(ObjectServerTest, AFriendsFavourIsCollectedOnlyWhenTheServerAgrees)
{
    const char* key = "friend/go_friend_pettoy_favor";
    CSNGCatInnerObj* toy = put(static_cast<int>(kTableId), 2, 1);
    ASSERT_NE(toy, nullptr);
    // Any id other than 0 means that a favour waits on the toy; 0 after the accepted request means
    // it was collected.
    toy->getObjInfo()->setFavorId(77);
    for (const char* result : {"0", "-1", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        boxes.clear();
        next(key, result);
        // Raised by hand, because the request only takes the gauge down. The success case below
        // runs without one.
        ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(1, toy, nullptr, false);
        toy->ServerPostHaveFavor();
        ASSERT_TRUE(answeredNext(key));
        EXPECT_EQ(lastP(key), "1001,1001,7001,1");
        EXPECT_FALSE(gaugePieces(toy));
        EXPECT_EQ(toy->getObjInfo()->getFavorId(), 77);
        EXPECT_EQ(boxes, std::vector<std::string>{"Favour/No favour"});
    }
    toy->ServerPostHaveFavor();
    ASSERT_TRUE(answeredNext(key));
    EXPECT_EQ(toy->getObjInfo()->getFavorId(), 0);

    gateOpen = false;
    ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(1, toy, nullptr, false);
    toy->ServerPostHaveFavor();
    EXPECT_FALSE(gaugePieces(toy)) << "a refused gate takes the gauge down too";
}

// --- pets on beds and at attraction objects ---------------------------------------------------------

class PetObjectTest : public ObjectServerTest {
protected:
    // The pet is a bare node. What the objects ask of it or change in it goes through links to the
    // members of this fixture, so a test sets the pet up and reads the outcome in plain variables.
    void SetUp() override
    {
        ObjectServerTest::SetUp();
        if (HasFatalFailure())
            return;
        pet = engine::RefPtr<engine::Node>(engine::create<engine::Node>());
        auto& pets = petsApi().CZQPet;
        pets.getIndex.link([](engine::Node*) { return 4; });
        pets.getKind.link([](engine::Node*) { return 12; });
        pets.getLevel.link([this](engine::Node*) { return level; });
        pets.setLevel.link([this](engine::Node*, int v) { level = v; });
        pets.getLoyal.link([this](engine::Node*) { return loyal; });
        pets.setLoyal.link([this](engine::Node*, int v) { loyal = v; });
        pets.getBonusStat.link([this](engine::Node*) { return bonus; });
        pets.setBonusStat.link([this](engine::Node*, int v) { bonus = v; });
        pets.setSleeping.link([this](engine::Node*, bool on) { sleeping = on; });
        pets.setSellLock.link([this](engine::Node*, bool on) { sellLock = on; });
        // Type and value are packed into one number: type 2 with value 55 becomes 2055.
        pets.SetGage_At_Type.link([this](engine::Node*, int type, int value) { gauges.push_back(type * 1000 + value); });
        pets.AddExp_and_Action.link([this](engine::Node*, int exp, int) { gained += exp; });
        pets.setPettoyUse.link([this](engine::Node*, bool on) { toyUse.push_back(on); });
        pets.fnReleaseFromObject.link([this](engine::Node*) { ++released; });
        // Only index 4 has a pet. An object whose CropObjId is another number counts as having a
        // pet that cannot be found.
        petsApi().CZQPetMgr.getSearchPetAtIndex.link([this](int index) { return index == 4 ? pet.get() : nullptr; });
        uiApi().CZQWndControler.fnPopUpGameServerConnectFail.link([this] { ++connectFails; });
        toy = put(static_cast<int>(kTableId), 2, 1, kNow);
        ASSERT_NE(toy, nullptr);
    }

    engine::RefPtr<engine::Node> pet;
    CSNGCatInnerObj* toy = nullptr;
    // A loyalty of 100 is the top, which lets the first wake-up show that it does not go higher.
    int level = 3, loyal = 100, bonus = 1, gained = 0, released = 0, connectFails = 0;
    bool sleeping = false, sellLock = false;
    std::vector<int> gauges;
    std::vector<bool> toyUse;
};

// This request waits for its answer and returns the outcome, so no frames are run here. The flag
// is 1 for lying down and 0 for getting up, and a failure leaves the sleeping state and the sell
// lock as they were.
TEST_F(PetObjectTest, APetLiesDownAndGetsUpOnlyWithTheServersWord)
{
    const char* key = "pet/go_sleeping_pet";
    for (const char* result : {"0", "-1", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        next(key, result);
        EXPECT_FALSE(toy->SendServerMsg_StageObj(pet.get(), 1));
        EXPECT_EQ(lastP(key), "1001,4,0,7001");
        EXPECT_FALSE(sleeping);
        EXPECT_FALSE(sellLock);
    }
    EXPECT_EQ(connectFails, 3) << "one connection-failure popup a failure";
    EXPECT_TRUE(toy->SendServerMsg_StageObj(pet.get(), 1));
    EXPECT_TRUE(sleeping);
    EXPECT_TRUE(sellLock);

    // It wakes one level up: loyalty stays at its top, the bonus points and health come in.
    next(key, "1", "<Sleeping PUPEXP=\"30\" PLV=\"4\" PUPBS=\"2\" PRT=\"55\"/>");
    EXPECT_TRUE(toy->SendServerMsg_StageObj(pet.get(), 0));
    EXPECT_EQ(lastP(key), "1001,4,1,7001") << "the toy's row index is the bed kind";
    EXPECT_FALSE(sleeping);
    EXPECT_FALSE(sellLock);
    EXPECT_EQ(level, 4);
    EXPECT_EQ(loyal, 100);
    // The bonus points of the answer are added to those the pet had: 1 + 2 = 3.
    EXPECT_EQ(bonus, 3);
    EXPECT_EQ(gained, 30);
    EXPECT_EQ(gauges, std::vector<int>{2055});

    // A pet of level 0 gains no loyalty from its first level; any other does.
    const struct {
        int from, loyalBefore, loyalAfter;
    } levels[] = {{0, 40, 40}, {5, 40, 41}};
    // The level comes from the answer, while the loyalty is worked out here: from level 0 it stays
    // 40, from level 5 it goes up by one to 41.
    for (const auto& l : levels) {
        SCOPED_TRACE(l.from);
        level = l.from;
        loyal = l.loyalBefore;
        next(key, "1", "<Sleeping PLV=\"" + std::to_string(l.from + 1) + "\"/>");
        EXPECT_TRUE(toy->SendServerMsg_StageObj(pet.get(), 0));
        EXPECT_EQ(level, l.from + 1);
        EXPECT_EQ(loyal, l.loyalAfter);
    }
}

// The pet is let go after the server's consent and not before. If it were freed first, a refusal
// would leave it awake here and asleep on the server.
TEST_F(PetObjectTest, AnExpiredSofaLetsItsPetGoOnlyOnceTheServerAgrees)
{
    const char* key = "pet/go_sleeping_pet";
    // A sofa of a day's life bought two days ago, with the pet of index 4 on it.
    CSNGCatInnerObj* sofa = put(static_cast<int>(kOvenId), 2, 4, kNow - 2 * 86400);
    ASSERT_NE(sofa, nullptr);
    // Without a lifetime in its row the sofa could not expire, and the touch would take another
    // path than the one meant here.
    ASSERT_GT(sofa->getObjData()->getMaxQueue(), 0) << "the sample's pet sofa row has a lifetime";
    sofa->getObjInfo()->setCropObjId(4);

    next(key, "0");
    sofa->fnPetSofaTouch();
    EXPECT_EQ(released, 0) << "refused: the pet stays where it lies";
    EXPECT_EQ(sofa->getObjInfo()->getCropObjId(), 4);

    sofa->fnPetSofaTouch();
    EXPECT_EQ(released, 1);
    // 0 frees the sofa for another pet, as the flag checked next confirms.
    EXPECT_EQ(sofa->getObjInfo()->getCropObjId(), 0);
    EXPECT_TRUE(sofa->getPossibleAttr());
    EXPECT_EQ(sent(key), 2u);
}

// A sofa whose life is over takes no pet: without its own pet still on it, the request is never
// sent, the removal message shows and the pet's menu stays shut. Until the last second of its
// life, or with its pet on it, the server is asked.
TEST_F(PetObjectTest, ASofaWhoseLifeIsOverRefusesAPetWithItsRemovalMessage)
{
    const char* key = "pet/go_sleeping_pet";
    // The message box is the window controller's own.
    struct Controller {
        Controller() : windows(new CZQWndControler())
        {
            ok = windows->init();  // init hands the creator's reference to the pool
            if (ok)
                engine::Director::instance().getRunningScene()->addChild(windows.get(), 1);
        }
        // Takes the controller off the scene when the test ends, also after a failed ASSERT, so
        // that it does not stay behind as the shared one.
        ~Controller() { windows->removeFromParentAndCleanup(true); }
        engine::RefPtr<CZQWndControler> windows;
        bool ok = false;
    } controller;
    ASSERT_TRUE(controller.ok);
    // The sofa's message goes to the shared controller, so the box watched below has to belong to
    // that same one.
    ASSERT_EQ(CZQWndControler::sharedUIController(), controller.windows.get());
    std::vector<bool> menuShut;
    petsApi().CZQPet.setNotOpenPetMenu.link([&](engine::Node* p, bool on) {
        EXPECT_EQ(p, pet.get());
        menuShut.push_back(on);
    });
    constexpr uint32_t kDay = 86400;
    struct Case {
        const char* what;
        uint32_t setUp;  // the sofa lasts one day from here
        int petOnIt;     // CropObjId: the fixture knows a pet of index 4
        bool refused;
    };
    // The limit is strict: at exactly one day the server is still asked, one second later it is
    // not. Pet 9 cannot be found, so that sofa counts as empty, while the fixture's own pet on an
    // expired sofa may still get up.
    const Case cases[] = {
        {"life over a day ago, nobody on it", kNow - 2 * kDay, 0, true},
        {"life over a second ago, a pet that is gone", kNow - kDay - 1, 9, true},
        {"life exactly over is not over", kNow - kDay, 0, false},
        {"life still running", kNow - kDay + 3600, 0, false},
        {"life over with its own pet on it", kNow - 2 * kDay, 4, false},
    };
    uint32_t id = 7400;
    // A new id and a new sofa for each case, so neither the pet nor the set-up time of the case
    // before is left on it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGCatInnerObj* sofa = put(static_cast<int>(++id), 2, 4, c.setUp);
        ASSERT_NE(sofa, nullptr);
        sofa->getObjInfo()->setCropObjId(c.petOnIt);
        controller.windows->getMessageBox()->setVisible(false);
        menuShut.clear();
        // Empties the list of received requests, so the count below belongs to this case alone.
        server.clearRequests();
        next(key, "1", "<Sleeping/>");
        EXPECT_EQ(sofa->SendServerMsg_StageObj(pet.get(), 0), !c.refused);
        EXPECT_EQ(sent(key), c.refused ? 0u : 1u);
        EXPECT_EQ(controller.windows->getMessageBox()->isVisible(), c.refused) << "the removal message";
        // The menu is shut once for a refused pet; where the server is asked, the menu is not
        // touched.
        EXPECT_EQ(menuShut, c.refused ? std::vector<bool>{true} : std::vector<bool>{});
    }
    EXPECT_EQ(connectFails, 0);
}

TEST_F(PetObjectTest, ASofaWithoutItsPetOpensItsStatusBubble)
{
    std::vector<engine::Node*> bubbles;
    hudApi().VAZPetToyStatus.fnSetShow.link([&](bool show, engine::Node* object) {
        if (show)
            bubbles.push_back(object);
    });
    std::vector<engine::Node*> menus;
    petcareApi().CSNGPetMenuWnd.setShow_PetMenu.link([&](bool, engine::Node* p, bool) { menus.push_back(p); });
    // 0 means that nobody is on the sofa, and the touch then opens the sofa's own bubble. With
    // index 4 the search finds the pet and its menu opens instead.
    toy->getObjInfo()->setCropObjId(0);
    toy->fnPetSofaTouch();
    EXPECT_EQ(bubbles, std::vector<engine::Node*>{toy});
    toy->getObjInfo()->setCropObjId(4);
    toy->fnPetSofaTouch();
    EXPECT_EQ(menus, std::vector<engine::Node*>{pet.get()}) << "with its pet, the pet's menu";
}

TEST_F(PetObjectTest, AnAttractionIsUndoneWhenTheServerRefuses)
{
    const char* key = "incafe_objs/go_attraction_objs";
    toy->getObjInfo()->setCropObjId(4);
    // Both values differ from 0, the value an accepted use leaves, so a reset that comes too early
    // would show.
    toy->getObjInfo()->setDurationTime(90);
    toy->getObjInfo()->setActionState(2);

    for (const char* result : {"0", "-1", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(result ? result : "no answer");
        toyUse.clear();
        next(key, result);
        toy->SendServerMsg(pet.get());
        ASSERT_TRUE(answeredNext(key));
        // Cafe, toy, kind of the pet, and 1 because a pet was handed in.
        EXPECT_EQ(lastP(key), "1001,7001,12,1");
        EXPECT_EQ(toyUse, std::vector<bool>{false}) << "the pet lets go of the toy";
    }
    toyUse.clear();
    boxes.clear();
    next(key, "-6");
    // Without a pet argument the object finds the pet through its CropObjId of 4, which is why the
    // kind is still 12 in the request.
    toy->SendServerMsg(nullptr);
    ASSERT_TRUE(answeredNext(key));
    EXPECT_EQ(lastP(key), "1001,7001,12,0") << "the pet on the object, flag 0";
    EXPECT_EQ(boxes, std::vector<std::string>{"알림/연결이 원횔치 않아 게임을 종료 합니다."});
    // -6 ends in the notice alone; the pet is not taken off the toy as it is for the other
    // refusals.
    EXPECT_TRUE(toyUse.empty());

    next(key, "2");
    toy->SendServerMsg(pet.get());
    ASSERT_TRUE(answeredNext(key));
    EXPECT_EQ(toy->getObjInfo()->getDurationTime(), 90) << "Result 2 changes nothing";

    toy->SendServerMsg(pet.get());
    ASSERT_TRUE(answeredNext(key));
    // Cleared by the server's own answer this time, so the time and the action state change only
    // after a use it accepted.
    EXPECT_EQ(toy->getObjInfo()->getDurationTime(), 0);
    EXPECT_EQ(toy->getObjInfo()->getActionState(), 0);
    EXPECT_TRUE(toyUse.empty());

    gateOpen = false;
    toy->SendServerMsg(pet.get());
    // No answer will come after a refused gate, so the call itself makes the pet let go.
    EXPECT_EQ(toyUse, std::vector<bool>{false}) << "a refused gate undoes it too";
}

// A paid use's answer plays the toy's reward: at Result 1 once the use lasted the charge time,
// ribbons before experience before gold; at Result 3 a fifth of the experience and the gold, and
// nothing for a fifth below one.
TEST_F(PetObjectTest, AnAttractionsAnswerPlaysItsRewardFlyOuts)
{
    const char* key = "incafe_objs/go_attraction_objs";
    struct Sign {
        int kind;
        std::string amount;
        bool operator==(const Sign&) const = default;
    };
    // Filled by the link below, in the order in which the fly-outs are added.
    std::vector<Sign> signs;
    // The fly-outs go to the window layer; the sign that ends each carries the amount.
    uiApi().CZQWndControler.addChild.link([this, &signs](engine::Node* node, int z, int tag) {
        // Nodes of other kinds pass through unrecorded. For a drop icon the current frame tells
        // the kind of reward, 13 for experience, 8 for ribbons and 0 for gold in the cases below,
        // and its label holds the amount.
        auto* sprite = dynamic_cast<CZQBaseSprite*>(node);
        if (sprite && sprite->getSpriteInfo() && sprite->getSpriteInfo()->scriptName == CZQEffectAction::kDropIcon)
            for (engine::Node* child : sprite->getChildren())
                if (auto* label = dynamic_cast<engine::LabelAtlas*>(child))
                    signs.push_back({sprite->getCurFrame(), label->getString()});
        // The node still joins the scene, so the fly-out has a parent and lives on as it would in
        // the window layer.
        scene->addChild(node, z, tag);
        return true;
    });
    CSNGCatInnerObj* expToy = put(7010, 2, 2, kNow);
    CSNGCatInnerObj* cashToy = put(7011, 2, 3, kNow);
    ASSERT_NE(expToy, nullptr);
    ASSERT_NE(cashToy, nullptr);
    // Makes sure the toy took the row written by the fixture; with another row the amounts
    // expected below would mean nothing.
    ASSERT_EQ(expToy->getObjData()->getRewardExp(), 100) << "the sample row";
    const struct {
        const char* what;
        CSNGCatInnerObj* toy;
        double duration;
        const char* result;
        // A fifth of 100 experience is 20 and a fifth of 25 gold is 5, but a fifth of 4 gold is
        // below one and gives no sign. Ribbons are paid just for a full use: 61 seconds give +7,
        // while 10 seconds give gold.
        std::vector<Sign> want;
    } cases[] = {
        {.what = "done, experience", .toy = expToy, .duration = 60, .result = "1", .want = {{13, "+100"}}},
        {.what = "a second short", .toy = expToy, .duration = 59, .result = "1", .want = {}},
        {.what = "a fifth, no gold below one", .toy = expToy, .duration = 10, .result = "3", .want = {{13, "+20"}}},
        {.what = "done, ribbons first", .toy = cashToy, .duration = 61, .result = "1", .want = {{8, "+7"}}},
        {.what = "a fifth of the gold", .toy = cashToy, .duration = 10, .result = "3", .want = {{0, "+5"}}},
        {.what = "Result 2", .toy = cashToy, .duration = 60, .result = "2", .want = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signs.clear();
        // Set again for each case, because an accepted use clears the time and would leave the
        // next case without one.
        c.toy->getObjInfo()->setCropObjId(4);
        c.toy->getObjInfo()->setDurationTime(c.duration);
        next(key, c.result);
        c.toy->SendServerMsg(pet.get());
        ASSERT_TRUE(answeredNext(key));
        EXPECT_EQ(signs, c.want);
    }
}

} // namespace
