// Committing a picked object over real HTTP to the local game server: moves the server takes
// (and the next read of the cafe shows), refusals that put the object back, purchases and
// take-outs that cannot go ahead, the exchange of floor and wall pieces, a generated object
// turned into a placed one, the end of redesign, and outside objects moved by finger, bought or
// taken off the map.
#include <algorithm>
#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "EditFixture.h"
#include "cafe/CafeApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQSprPacker.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQPacketSender.h"
#include "net/CurlApi.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideLayers.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "ui/ZQSeverLodingBar.h"

namespace edittest {
namespace {

using engine::Point;
using testserver::Fault;

constexpr int kCafe = 1001;
// Server ids of the sample cafe's objects (tools/server/answers/incafe_objs).
constexpr unsigned kTable = 7001;    // 10/1/0 at (10, 5)
constexpr unsigned kCounter = 7021;  // 4/1/0 at (5, 6), at most one per cafe
constexpr unsigned kWall = 7008;     // 12/2/0 at (9, 1), mirrored
// Ids the server does not hold.
constexpr unsigned kOwnWall = 7030;
constexpr unsigned kShelf = 7040;
constexpr unsigned kTakeOutId = 7050;

const char* const kUpdate = "incafe_objs/update_incafe_obj";
const char* const kRotate = "incafe_objs/rotate_tile_incafe_obj";

std::string refusal(int result)
{
    return "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"{{timestamp}}\"> </RSLT>";
}

class EditCommitTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        if (HasFatalFailure())
            return;
        useTexts("%d of %d placed");
        startServer();
        controller = new CZQWndControler();
        ASSERT_TRUE(controller->init());
        scene->addChild(controller, 1);
        previousLog = engine::setLogSink([this](std::string_view line) { log.emplace_back(line); });
        record();
    }

    void TearDown() override
    {
        AsyncHttpClient::destroyInstance();
        engine::setLogSink(previousLog);
        CZQLocalizaion::DeleteShareLocalizaion();
        EditTest::TearDown();
    }

    // The language texts of the commit's messages; 268 is the limit pattern.
    void useTexts(const std::string& limitPattern)
    {
        const std::string texts = "Index,Text\r\n114,[114 short]\r\n115,[115 no]\r\n12126,[12126 limit]\r\n12127,[12127 no more]\r\n126,[126 chair]\r\n127,[127 no table]\r\n267,[267 limit]\r\n268," +
                                  limitPattern + "\r\n276,[276 cash]\r\n303,[303 refused]\r\n";
        auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(texts.data()),
                                                             texts.size());
        ASSERT_TRUE(packed.has_value());
        writeResource("Data/Language_en.csv", std::string(packed->begin(), packed->end()));
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        CZQLocalizaion::DeleteShareLocalizaion();
    }

    void record()
    {
        auto note = [this](std::string s) { calls.push_back(std::move(s)); };
        uiApi().CZQWndControler.VAZMessageBox.link(
            [note](const std::string& title, const std::string& body, int, engine::Ref*, engine::SEL_CallFuncND) {
                note("box " + title + "/" + body);
            });
        uiApi().CZQWndControler.fnPopUpGameServerConnectFail.link([note] { note("delay"); });
        hudApi().CSNGPutObjectWnd.setCheckBtn.link([note](bool on) { note(on ? "confirm on" : "confirm off"); });
        shopApi().VAZCharge.fnChargeShow.link([note](bool, int kind, int amount, engine::Ref*, engine::SEL_CallFuncND, engine::SEL_CallFuncND) { note("charge " + std::to_string(kind) + " " + std::to_string(amount)); });
        worldApi().VAZPanZoomLayer.TakeOutInvenObject.link([note](CSNGObjectInfo* r, uint8_t putType, bool held) {
            note("next " + std::to_string(r ? r->getObjType() : 0) + " " + std::to_string(putType) + (held ? " held" : ""));
        });
        hudApi().CZQHudInfoLayer.setVisible.link([note](bool on) { note(on ? "hud shown" : "hud hidden"); });
        hudApi().CSNGRedsignIconsWnd.setVisible.link([note](bool on) { note(on ? "icons shown" : "icons hidden"); });
        guestsApi().CZQGuestMgr.fnTeporaryStorageAllDelete.link([note](bool quiet) {
            note(quiet ? "storage dropped quietly" : "storage dropped");
        });
        cafeApi().CSNGCatInnerObjMgr.Control_AnimationObj_Action.link(
            [note](int layerIndex, bool play) { note("animations " + std::to_string(layerIndex) + (play ? " on" : " off")); });
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link([note](int kind, int count, int, int, int, int, int) {
            note("mission " + std::to_string(kind) + " +" + std::to_string(count));
        });
        // The purchase and take-out requests ask the game layer's gate first.
        appApi().CZQGameLayer.fnNetworkCountCheck.link([](const std::string&, bool, bool, bool) { return true; });
    }

    bool called(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    bool calledStarting(const std::string& prefix) const
    {
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
    // The picture message box shows the text (or, without one loaded, the controller logs it).
    bool pictureBox(const std::string& text) const
    {
        if (const CSNGImageMessageBox* box = controller->getImageMessageBox())
            return box->isVisible() && box->getInnerMsg() && box->getInnerMsg()->getString() == text;
        for (const std::string& line : log)
            if (line.find("VAZImageMessageBox") != std::string::npos && line.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The object picked up as the pickers leave it: its tile and mirror remembered, its tiles freed.
    void pick(CSNGCatInnerObj* object, uint8_t putType, bool placed = true)
    {
        cafe->setReDesignFlag(true);
        cafe->setPutType(putType);
        cafe->setSelectObject(object);
        cafe->setSelectObjPos(object->getObjInfo()->getMapPos());
        cafe->setSelectObjMirror(object->getObjInfo()->getMirror());
        cafe->setnMirror(object->getObjInfo()->getMirror());
        cafe->setPlacementActive(true);
        if (placed)
            cafe->freePickedTiles(object);
    }
    // ... and dropped where the finger left it.
    void drop(CSNGCatInnerObj* object, Point tile, int mirror)
    {
        object->getObjInfo()->setMapPos(tile);
        object->setPosition(cafe->getLocationFromTilePos(tile));
        if (mirror != object->getObjInfo()->getMirror())
            object->setMirrorEffrct(mirror);
    }
    // An object out of the shop (bought) or the inventory: in the view at the take-out tile, on no
    // layer and without a server id, picked.
    CSNGCatInnerObj* takeOut(int type, int subtype, int frame, Point tile, uint8_t putType)
    {
        CSNGCatInnerObj* object = put(type, subtype, frame, tile, kTakeOutId);
        if (!object)
            return nullptr;
        engine::RefPtr<CSNGCatInnerObj> keep(object);
        objects->removeObject(static_cast<int>(kTakeOutId));
        object->getObjInfo()->setObjsId(0);
        object->setLayerIndex(-1);
        cafe->addChild(object, 0);
        object->setPosition(cafe->getLocationFromTilePos(tile));
        takenOut.push_back(keep);
        pick(object, putType, false);
        return object;
    }

    // "X,Y,M" of the object as the cafe's next object list read says; "none" when it is not there.
    // (Every object asked about here carries a mirror.)
    std::string onServer(unsigned id)
    {
        CurlApi read;
        if (!read.easyCmdCurlByPost("incafe_objs", "get_incafe_objs_with_compress", std::to_string(kCafe), false))
            return "no answer";
        std::smatch m;
        const std::regex obi("<OBI OID=\"" + std::to_string(id) + "\" X=\"(-?\\d+)\" Y=\"(-?\\d+)\"[^>]* M=\"(\\d+)\"");
        const std::string& list = read.getResponseXml();
        if (!std::regex_search(list, m, obi))
            return "none";
        return m[1].str() + "," + m[2].str() + "," + m[3].str();
    }
    std::string lastP(const std::string& key) const
    {
        const auto sent = server.requestsFor(key);
        return sent.empty() ? std::string("<none>") : sent.back().P;
    }
    // Frames until `key` went out and the asynchronous road has handed its answer back.
    void settleAnswers(const std::string& key)
    {
        for (int i = 0; i < 40 && server.requestsFor(key).empty(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(server.waitForRequests(key, 1, std::chrono::seconds(3))) << key;
        for (int i = 0; i < 40; ++i) {
            frames(1);
            if (AsyncHttpClient::getInstance()->getRequestsInFlight() == 0 && i > 2)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    static bool blocked(Point tile)
    {
        return CZQPathFinder::getInstance()->getTileState({static_cast<uint8_t>(tile.x), static_cast<uint8_t>(tile.y)}) !=
               CZQPathFinder::kFree;
    }

    CZQWndControler* controller = nullptr;  // owned by the scene
    engine::LogSink previousLog;
    std::vector<std::string> log;
    std::vector<std::string> calls;
    std::vector<engine::RefPtr<CSNGCatInnerObj>> takenOut;
};

TEST_F(EditCommitTest, AMoveTheServerTakesIsWhereTheNextReadSaysAndTheObjectSettlesThere)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, kTable);
    ASSERT_NE(desk, nullptr);
    settle();
    pick(desk, VAZPanZoomLayer::kPutMove);
    drop(desk, {13, 9}, 1);
    cafe->SetPutObjectPanLayer();

    EXPECT_EQ(lastP(kUpdate), "1001,7001,13.000000,9.000000,10,1,0,1,-1,0,0,0,0");
    EXPECT_EQ(onServer(kTable), "13,9,1");
    EXPECT_EQ(desk->getObjInfo()->getMapPos(), Point(13, 9));
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_FALSE(called("delay"));
    // The path grid follows: the new footprint is blocked, the old one free again.
    EXPECT_TRUE(blocked({13, 9}));
    EXPECT_TRUE(blocked({12, 8}));
    EXPECT_FALSE(blocked({10, 5}));
    bool sorted = false;
    for (const ZSortData& entry : cafe->getDepthList())
        if (entry.node == desk)
            sorted = entry.tilePos == Point(13, 9) && entry.mirror == 1;
    EXPECT_TRUE(sorted) << "the depth entry stands on the new tile";
}

TEST_F(EditCommitTest, AnObjectPutBackUnmovedSendsNothingAndStillSettles)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, kTable);
    ASSERT_NE(desk, nullptr);
    settle();
    pick(desk, VAZPanZoomLayer::kPutMove);
    cafe->SetPutObjectPanLayer();

    EXPECT_TRUE(server.requestsFor(kUpdate).empty());
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(cafe->getSelectObject(), nullptr) << "the move is over";
    EXPECT_TRUE(blocked({10, 5})) << "its freed tiles are blocked again";
    EXPECT_FALSE(called("delay"));
}

struct Refusal {
    const char* name;
    std::function<void(testserver::LocalGameServer&)> arm;
    const char* onServer; // where the server holds the table afterwards
    bool restored;   // back on the pick-up tile with the pick-up mirror, else left where dropped
    bool delayBox;   // the network-delay window
    bool refusedBox; // the picture box with text 303
};

TEST_F(EditCommitTest, RefusedMovesShowWhyAndTheNextCommitGoesThrough)
{
    const Refusal cases[] = {
        {"result 0", [](testserver::LocalGameServer& s) { s.queueAnswer(kUpdate, refusal(0)); }, "10,5,0", false, false,
         true},
        {"result 2", [](testserver::LocalGameServer& s) { s.queueAnswer(kUpdate, refusal(2)); }, "10,5,0", true, true,
         false},
        {"result -1", [](testserver::LocalGameServer& s) { s.queueAnswer(kUpdate, refusal(-1)); }, "10,5,0", true, true,
         false},
        {"a dropped transfer", [](testserver::LocalGameServer& s) { s.setFault(kUpdate, Fault::closedWithoutAnswer()); },
         "10,5,0", true, true, false},
        // The server took the move but its answer was lost: the client cannot know, and puts the
        // object back; its next commit sends the tile again.
        {"an answer cut short", [](testserver::LocalGameServer& s) { s.setFault(kUpdate, Fault::truncated(12)); },
         "13,9,1", true, true, false},
    };
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, kTable);
    ASSERT_NE(desk, nullptr);
    settle();
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        log.clear();
        if (CSNGImageMessageBox* box = controller->getImageMessageBox())
            box->setVisible(false);
        server.resetCafes();
        const Point from = desk->getObjInfo()->getMapPos();
        const int mirror = desk->getObjInfo()->getMirror();
        pick(desk, VAZPanZoomLayer::kPutMove);
        drop(desk, {13, 9}, 1 - mirror);
        c.arm(server);
        cafe->SetPutObjectPanLayer();

        EXPECT_EQ(onServer(kTable), c.onServer);
        if (c.restored) {
            EXPECT_EQ(desk->getObjInfo()->getMapPos(), from);
            EXPECT_EQ(desk->getPosition(), cafe->getLocationFromTilePos(from));
            EXPECT_EQ(desk->getObjInfo()->getMirror(), mirror);
        } else {
            EXPECT_EQ(desk->getObjInfo()->getMapPos(), Point(13, 9));
        }
        EXPECT_EQ(called("delay"), c.delayBox);
        EXPECT_EQ(pictureBox("[303 refused]"), c.refusedBox);
        EXPECT_TRUE(cafe->getPlacementActive()) << "a refused commit leaves the object picked";

        // Another try, now that the server answers again.
        server.clearFaults();
        server.clearAnswers();
        drop(desk, {14, 9}, 0);
        cafe->SetPutObjectPanLayer();
        EXPECT_EQ(onServer(kTable), "14,9,0");
        EXPECT_FALSE(cafe->getPlacementActive());
        // Home again for the next case.
        pick(desk, VAZPanZoomLayer::kPutMove);
        drop(desk, {10, 5}, 0);
        cafe->SetPutObjectPanLayer();
        ASSERT_EQ(desk->getObjInfo()->getMapPos(), Point(10, 5));
    }
}

// An exchange moved another table aside: once the picked one is through, the displaced one goes
// to the pick-up tile on the server too; refused, it stays where the server keeps it.
TEST_F(EditCommitTest, TheObjectAnExchangeMovedAsideTakesThePickUpTile)
{
    constexpr unsigned kOtherTable = 7012; // 10/1/0 at (16, 5)
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, kTable);
    CSNGCatInnerObj* other = put(10, 1, 0, {16, 5}, kOtherTable);
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(other, nullptr);
    settle();
    const std::string accepted = "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>";

    struct Case {
        const char* name;
        bool refuseSecond;
        const char* otherOnServer;
        Point otherTile;
    } const cases[] = {
        {"the server takes both", false, "10,5,0", {10, 5}},
        {"the second is refused", true, "16,5,0", {16, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.resetCafes();
        server.clearRequests();
        if (CSNGImageMessageBox* box = controller->getImageMessageBox())
            box->setVisible(false);
        log.clear();
        desk->getObjInfo()->setMapPos({10, 5});
        other->getObjInfo()->setMapPos({16, 5});
        cafe->SetPathFinderAll();
        if (c.refuseSecond) {
            server.queueAnswer(kUpdate, accepted);
            server.queueAnswer(kUpdate, refusal(0));
        }
        pick(desk, VAZPanZoomLayer::kPutMove);
        cafe->setExchangeObject(other);
        drop(desk, {13, 9}, 0);
        cafe->SetPutObjectPanLayer();

        const auto sent = server.requestsFor(kUpdate);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].P, "1001,7001,13.000000,9.000000,10,1,0,0,-1,0,0,0,0");
        EXPECT_EQ(sent[1].P, "1001,7012,10.000000,5.000000,10,1,0,0,-1,0,0,0,0") << "to the pick-up tile";
        EXPECT_EQ(other->getObjInfo()->getMapPos(), c.otherTile);
        EXPECT_EQ(onServer(kOtherTable), c.otherOnServer);
        EXPECT_EQ(pictureBox("[303 refused]"), c.refuseSecond);
        if (!c.refuseSecond) {
            EXPECT_EQ(onServer(kTable), "13,9,0");
        }
        cafe->setExchangeObject(nullptr);
        cafe->DeleteObject();
        server.clearAnswers();
    }

    // The next move, without an exchange, sends one request and goes through.
    server.clearRequests();
    server.resetCafes();
    desk->getObjInfo()->setMapPos({13, 9});
    cafe->SetPathFinderAll();
    pick(desk, VAZPanZoomLayer::kPutMove);
    drop(desk, {14, 9}, 0);
    cafe->SetPutObjectPanLayer();
    EXPECT_EQ(server.requestsFor(kUpdate).size(), 1u);
    EXPECT_EQ(onServer(kTable), "14,9,0");
}

TEST_F(EditCommitTest, ABlockedSpotIsRefusedEvenWhileTheInputLockIsSet)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, kTable);
    ASSERT_NE(put(10, 1, 0, {14, 9}, 7012), nullptr);
    ASSERT_NE(desk, nullptr);
    settle();
    pick(desk, VAZPanZoomLayer::kPutMove);
    drop(desk, {14, 9}, 0);
    cafe->setInputLock(true);
    cafe->SetPutObjectPanLayer();

    EXPECT_TRUE(server.requestsFor(kUpdate).empty()) << "back on its own tile there is nothing to send";
    EXPECT_EQ(desk->getObjInfo()->getMapPos(), Point(10, 5));
    EXPECT_TRUE(called("confirm on"));
    EXPECT_EQ(onServer(kTable), "10,5,0");
}

TEST_F(EditCommitTest, AChairThatFindsNoSeatAtTheTableItFacesStaysPicked)
{
    // Table 7001 with its two chairs, which the layer binds to it; a third chair is brought to it.
    ASSERT_NE(put(10, 1, 0, {10, 5}, kTable), nullptr);
    ASSERT_NE(put(11, 1, 0, {8, 5}, 7002, 3), nullptr);
    ASSERT_NE(put(11, 1, 0, {12, 5}, 7011, 1), nullptr);
    CSNGCatInnerObj* chair = put(11, 1, 0, {4, 14}, 7017, 2);
    ASSERT_NE(chair, nullptr);
    settle();
    cafe->getMapMgr()->CheckPossbleObject(false);
    pick(chair, VAZPanZoomLayer::kPutMove);
    drop(chair, {10, 7}, 2);
    cafe->SetPutObjectPanLayer();

    EXPECT_TRUE(called("box [126 chair]/[127 no table]"));
    EXPECT_TRUE(cafe->getcontinuePlace());
    EXPECT_TRUE(server.requestsFor(kUpdate).empty());
    EXPECT_TRUE(cafe->getPlacementActive());
}

struct Purchase {
    const char* name;
    int cashPrice;  // set on the shelf's row (the sample row has none)
    uint32_t cash;
    uint32_t gold;  // the shelf costs 400 gold
    const char* shown;
};

TEST_F(EditCommitTest, APurchaseThePlayerCannotPaySendsNothing)
{
    const Purchase cases[] = {
        {"ribbons short", 5, 3, 100000, "box [276 cash]/[276 cash]"},
        {"gold short", 0, 1000, 150, "charge 1 250"},
    };
    for (const Purchase& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        ObjData* row = table->FindObjData(16, 1, 0);
        ASSERT_NE(row, nullptr);
        row->setCash(static_cast<uint16_t>(c.cashPrice));
        user->getUserData()->setCash(c.cash);
        user->getUserData()->setGold(c.gold);
        CSNGCatInnerObj* shelf = takeOut(16, 1, 0, {6, 14}, VAZPanZoomLayer::kPutBought);
        ASSERT_NE(shelf, nullptr);
        cafe->SetPutObjectPanLayer();

        EXPECT_TRUE(called(c.shown));
        EXPECT_TRUE(server.requestsFor("incafe_objs/create_incafe_obj").empty());
        EXPECT_EQ(cafe->getSelectObject(), shelf) << "still in the hand";
        EXPECT_EQ(shelf->getParent(), cafe);
        shelf->removeFromParent();
    }
}

TEST_F(EditCommitTest, ABoughtObjectOnABlockedSpotIsNotBought)
{
    ASSERT_NE(put(10, 1, 0, {10, 5}, kTable), nullptr);
    settle();
    CSNGCatInnerObj* shelf = takeOut(16, 1, 0, {10, 5}, VAZPanZoomLayer::kPutBought);
    ASSERT_NE(shelf, nullptr);
    cafe->SetPutObjectPanLayer();

    EXPECT_TRUE(server.requestsFor("incafe_objs/create_incafe_obj").empty());
    EXPECT_TRUE(called("confirm off"));
    EXPECT_FALSE(called("confirm on"));
    EXPECT_EQ(shelf->getObjInfo()->getMapPos(), Point(10, 5)) << "no pick-up tile to go back to";
}

TEST_F(EditCommitTest, ABoughtObjectIsBoughtWhereItStandsAndTheNextCopyComesOut)
{
    settle();
    CSNGCatInnerObj* shelf = takeOut(16, 1, 0, {6, 14}, VAZPanZoomLayer::kPutBought);
    ASSERT_NE(shelf, nullptr);
    cafe->SetPutObjectPanLayer();
    settleAnswers("incafe_objs/create_incafe_obj");

    EXPECT_EQ(lastP("incafe_objs/create_incafe_obj"), "1001,6.000000,14.000000,16,1,0,0,0");
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    bool bought = false;
    for (const testserver::XmlRecord& o : held->objects)
        bought = bought || (o.number("T") == 16 && o.number("X") == 6 && o.number("Y") == 14);
    EXPECT_TRUE(bought);
    // The shelf's row allows ten: the next one comes out at once.
    EXPECT_TRUE(called("next 16 2 held"));

    // The world's own take-out hands out the next copy beside the one just bought, picked; its
    // confirm buys that copy, not the shelf before it again.
    installWorldApi();
    CSNGCatInnerObj* second = takeOut(16, 1, 0, {6, 16}, VAZPanZoomLayer::kPutBought);
    ASSERT_NE(second, nullptr);
    cafe->SetPutObjectPanLayer();
    auto* next = dynamic_cast<CSNGCatInnerObj*>(cafe->getSelectObject());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, second);
    takenOut.emplace_back(next);
    EXPECT_EQ(next->getObjInfo()->getMapPos(), Point(6, 17)) << "in front of the shelf just bought";
    EXPECT_EQ(second->getObjInfo()->getMapPos(), Point(6, 16));
    EXPECT_TRUE(cafe->getPlacementActive());
    EXPECT_EQ(cafe->getPutType(), VAZPanZoomLayer::kPutBought);
    settleAnswers("incafe_objs/create_incafe_obj");
    cafe->DeleteObject();

    // With nothing to hand out the next copy, the placement ends: a second confirm cannot buy
    // the same shelf again.
    worldApi().VAZPanZoomLayer.TakeOutInvenObject.unlink();
    CSNGCatInnerObj* third = takeOut(16, 1, 0, {8, 16}, VAZPanZoomLayer::kPutBought);
    ASSERT_NE(third, nullptr);
    cafe->SetPutObjectPanLayer();
    for (int i = 0; i < 40 && server.requestsFor("incafe_objs/create_incafe_obj").size() < 3; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    cafe->SetPutObjectPanLayer();
    frames(4);
    EXPECT_EQ(server.requestsFor("incafe_objs/create_incafe_obj").size(), 3u);
}

TEST_F(EditCommitTest, AnInventoryCopyBeyondTheRowsLimitLeavesTheMap)
{
    struct Limit {
        const char* pattern;
        const char* body;
    };
    // The limit text is a pattern from the language table: one that does not take two numbers is
    // shown as it stands.
    for (const Limit& c : {Limit{"%d of %d placed", "1 of 1 placed"}, Limit{"%s placed", "%s placed"}}) {
        SCOPED_TRACE(c.pattern);
        calls.clear();
        useTexts(c.pattern);
        ASSERT_NE(put(4, 1, 0, {5, 6}, kCounter), nullptr);
        settle();
        CSNGCatInnerObj* counter = takeOut(4, 1, 0, {12, 14}, VAZPanZoomLayer::kPutInventory);
        ASSERT_NE(counter, nullptr);
        cafe->SetPutObjectPanLayer();

        EXPECT_TRUE(called(std::string("box [267 limit]/") + c.body));
        EXPECT_EQ(counter->getParent(), nullptr);
        EXPECT_EQ(cafe->getSelectObject(), nullptr);
        EXPECT_TRUE(server.requestsFor("inven_objs/delete_inven_obj").empty());
        objects->removeObject(static_cast<int>(kCounter));
    }
}

struct TakeOut {
    const char* name;
    int type, subtype, frame;
    Point tile;
    const char* key; // the take-out request
    const char* p;   // its parameters, up to the ones the client numbers itself
    bool overPiece;  // a floor look goes over the placed floor piece of its tile
};

TEST_F(EditCommitTest, AnInventoryCopyGoesToTheServerOnceTheWaitGaugeHasRun)
{
    const TakeOut cases[] = {
        {"a shelf, ten allowed", 16, 1, 0, {6, 14}, "inven_objs/delete_inven_obj", "1001,0,16,1,0,0,6.000000,14.000000,",
         false},
        // The floor's row sets no count limit (MaxCount 0).
        {"a floor look, no limit", 13, 2, 0, {3, 3}, "inven_objs/delete_inven_tiles", "1001,13,2,0", true},
    };
    // The gauge's pictures.
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
    for (const TakeOut& c : cases) {
        SCOPED_TRACE(c.name);
        server.resetCafes();
        server.clearRequests();
        calls.clear();
        ASSERT_TRUE(CZQPacketSender::getPacketSender()->create_inven_obj(kCafe, c.type, c.subtype, c.frame)->getSucceeded());
        if (c.overPiece) {
            ASSERT_NE(put(13, 1, 0, c.tile, 7005), nullptr);
        }
        settle();
        CSNGCatInnerObj* copy = takeOut(c.type, c.subtype, c.frame, c.tile, VAZPanZoomLayer::kPutInventory);
        ASSERT_NE(copy, nullptr);
        cafe->SetPutObjectPanLayer();
        EXPECT_NE(copy->getChildByTag(ZQSeverLodingBar::kTagFill), nullptr) << "the gauge runs over the object";
        EXPECT_TRUE(server.requestsFor(c.key).empty()) << "not before the gauge has run";
        settleAnswers(c.key);

        EXPECT_EQ(lastP(c.key).rfind(c.p, 0), 0u) << lastP(c.key);
        EXPECT_FALSE(calledStarting("box [267 limit]"));
        const auto held = server.cafeState(kCafe);
        ASSERT_TRUE(held.has_value());
        EXPECT_EQ(held->count({c.type, c.subtype, c.frame}), 0) << "the copy came out";
        if (copy->getParent())
            copy->removeFromParent();
        cafe->DeleteObject();
    }
}

struct PieceTrade {
    const char* name;
    bool fromBatch;       // picking took it out of the sprite batch
    const char* answer;   // scripted; null: the server's own
    Point wallAt;         // where the picked wall ends
    bool settled;
    bool delayBox;
};

TEST_F(EditCommitTest, AWallPieceTradesPlacesWithThePieceOnItsNewTile)
{
    const PieceTrade cases[] = {
        {"placed piece, the server takes it", false, nullptr, {11, 1}, true, false},
        {"placed piece, any other answer puts it back on its place", false, "2", {9, 1}, true, false},
        {"batch piece, the server takes it", true, nullptr, {11, 1}, true, false},
        {"batch piece, only a 1 is a yes", true, "2", {9, 1}, false, true},
    };
    for (const PieceTrade& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        server.resetCafes();
        CSNGCatInnerObj* wall = put(12, 2, 0, {9, 1}, kWall, 1);
        CSNGCatInnerObj* other = put(12, 3, 0, {11, 1}, kOwnWall, 1);
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(other, nullptr);
        settle();
        pick(wall, VAZPanZoomLayer::kPutMove);
        if (c.fromBatch)
            wall->setTag(VAZPanZoomLayer::kTagPickedUnbatched);
        // The picked piece's look stays where it was picked up.
        engine::Node* placeholder = engine::Node::create();
        placeholder->setPosition(cafe->getLocationFromTilePos({9, 1}));
        cafe->addChild(placeholder, 4, VAZPanZoomLayer::kTagPiecePlaceholder);
        drop(wall, {11, 1}, 1);
        if (c.answer)
            server.queueAnswer(kUpdate, refusal(std::stoi(c.answer)));
        cafe->SetPutObjectPanLayer();

        EXPECT_EQ(lastP(kUpdate), "1001,7008,11.000000,1.000000,12,2,0,1,-1,9,1,3,0");
        EXPECT_EQ(wall->getObjInfo()->getMapPos(), c.wallAt);
        EXPECT_EQ(onServer(kWall), c.answer ? "9,1,1" : "11,1,1");
        if (!c.answer) {
            EXPECT_EQ(other->getObjInfo()->getMapPos(), Point(9, 1)) << "the other piece took the old place";
        }
        EXPECT_EQ(cafe->getPlacementActive(), !c.settled);
        EXPECT_EQ(called("delay"), c.delayBox);

        cafe->removeChildByTag(VAZPanZoomLayer::kTagPiecePlaceholder, true);
        cafe->setPlacementActive(false);
        objects->removeObject(static_cast<int>(kWall));
        objects->removeObject(static_cast<int>(kOwnWall));
        layer->DeleteInnerObject(static_cast<int>(kWall));
        layer->DeleteInnerObject(static_cast<int>(kOwnWall));
    }
}

struct Turn {
    const char* name;
    Point drop;          // picked up at (6, 6) with mirror 0
    int mirror;
    const char* answer;  // scripted; null: the server's own
    bool filed;          // under the server's new id
    Point end;           // where it stands afterwards
};

TEST_F(EditCommitTest, AGeneratedObjectBecomesAPlacedOneOnlyByATurnTheServerNames)
{
    const Turn cases[] = {
        {"turned, the server names the new id", {6, 6}, 1, nullptr, true, {6, 6}},
        {"moved and turned, an answer without an id", {7, 7}, 1, "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"> </RSLT>",
         false, {6, 6}},
        {"turned, an id of 0", {6, 6}, 1, "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><ObjectInfo Index=\"0\" /></RSLT>",
         false, {6, 6}},
        {"turned, an id below 0", {6, 6}, 1,
         "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><ObjectInfo Index=\"-3\" /></RSLT>", false, {6, 6}},
        {"moved, not turned: nothing to send", {7, 7}, 0, nullptr, false, {7, 7}},
    };
    for (const Turn& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        server.resetCafes();
        server.clearRequests();
        CSNGCatInnerObj* shelf = put(16, 1, 0, {6, 6}, kShelf);
        ASSERT_NE(shelf, nullptr);
        settle();
        pick(shelf, VAZPanZoomLayer::kPutMove);
        shelf->setTag(VAZPanZoomLayer::kTagPickedUnbatched);
        drop(shelf, c.drop, c.mirror);
        if (c.answer)
            server.queueAnswer(kRotate, c.answer);
        cafe->SetPutObjectPanLayer();

        if (c.mirror != 0)
            EXPECT_EQ(lastP(kRotate), "1001," + std::to_string(int(c.drop.x)) + ".000000," +
                                          std::to_string(int(c.drop.y)) + ".000000,16,1,0,1");
        else
            EXPECT_TRUE(server.requestsFor(kRotate).empty());
        if (c.filed) {
            const unsigned id = shelf->getObjInfo()->getObjsId();
            EXPECT_NE(id, kShelf);
            EXPECT_EQ(shelf->getTag(), -1);
            EXPECT_EQ(objects->getInnerObj_atId(static_cast<int>(id)), shelf);
            EXPECT_EQ(onServer(id), "6,6,1");
            EXPECT_FALSE(called("delay"));
        } else {
            EXPECT_EQ(shelf->getObjInfo()->getObjsId(), kShelf);
            EXPECT_EQ(shelf->getObjInfo()->getMapPos(), c.end);
            EXPECT_EQ(shelf->getObjInfo()->getMirror(), 0);
            EXPECT_EQ(shelf->getTag(), VAZPanZoomLayer::kTagPickedUnbatched);
            EXPECT_TRUE(called("delay"));
            EXPECT_TRUE(cafe->getPlacementActive());
        }
        const int id = static_cast<int>(shelf->getObjInfo()->getObjsId());
        cafe->setPlacementActive(false);
        objects->removeObject(id);
        layer->DeleteInnerObject(id);
    }
}

TEST_F(EditCommitTest, TheEndOfRedesignCommitsThePickAndDropsAPurchaseThatNeverWentOut)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, kTable);
    ASSERT_NE(desk, nullptr);
    settle();
    pick(desk, VAZPanZoomLayer::kPutMove);
    drop(desk, {13, 9}, 0);
    cafe->EndRedesignMode();
    EXPECT_EQ(onServer(kTable), "13,9,0");
    EXPECT_FALSE(cafe->getReDesign());
    EXPECT_EQ(cafe->getPutType(), VAZPanZoomLayer::kPutNone);
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    for (const char* effect : {"hud shown", "icons hidden", "storage dropped", "animations 0 on", "mission 7 +1"})
        EXPECT_TRUE(called(effect)) << effect;

    // A purchase the player cannot pay never reached the server: it does not stay behind.
    calls.clear();
    user->getUserData()->setGold(10);
    CSNGCatInnerObj* shelf = takeOut(16, 1, 0, {6, 14}, VAZPanZoomLayer::kPutBought);
    ASSERT_NE(shelf, nullptr);
    cafe->EndRedesignMode();
    EXPECT_EQ(shelf->getParent(), nullptr);
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_TRUE(server.requestsFor("incafe_objs/create_incafe_obj").empty());
    EXPECT_FALSE(cafe->getReDesign());
}

struct OutsideMove {
    const char* name;
    Point drop;
    Point end;  // where the windmill stands afterwards, on the server too
};

class OutsideEditTest : public EditCommitTest {
protected:
    // The sample cafe's outside objects, from the server's list, in the view with the grid fed.
    void SetUp() override
    {
        EditCommitTest::SetUp();
        if (HasFatalFailure())
            return;
        outside = outside_layers::of(layer, true);
        ASSERT_NE(outside, nullptr);
        CurlApi list;
        ASSERT_TRUE(list.easyCmdCurlByPost("outcafe_objs", "get_outcafe_objs", std::to_string(kCafe), false));
        outside->ReadSeverScriptInfo(list.getResponseXml().c_str());
        for (int i = 0; i < 100 && outside->CreateLoadingObject(); ++i) {
        }
        windmill = outside->getObject(8003); // 63/1/0 at (-26, 12), 2 x 2
        smithy = outside->getObject(8001);   // 62/1/0 at (-30, 4), 3 x 3
        ASSERT_NE(windmill, nullptr);
        ASSERT_NE(smithy, nullptr);
        layer->SetInnerObject();
        cafe->SetPathFinderAll();
    }

    static uint8_t outsideCell(Point tile)
    {
        return CZQPathFinder::getInstance()->getTileState_OutMap(static_cast<int>(tile.x), static_cast<int>(tile.y));
    }
    // The moved object's depth entry, at its map position one tile back.
    const ZSortData* depthOf(const engine::Node* object) const
    {
        for (const ZSortData& e : cafe->getOutDepthList())
            if (e.node == object)
                return &e;
        return nullptr;
    }

    CSNGCatOutObjMgr* outside = nullptr;
    CSNGCatOutObj* windmill = nullptr;
    CSNGCatOutObj* smithy = nullptr;
};

TEST_F(OutsideEditTest, AMovedOutsideObjectGoesToTheServerOrBackWhenItsFootprintIsTaken)
{

    const OutsideMove cases[] = {
        {"onto free ground", {-26, 16}, {-26, 16}},
        // The smithy (8001, 3 x 3 at (-30, 4)) stands there: back to where it was picked up.
        {"onto the smithy", {-30, 4}, {-26, 16}},
    };
    for (const OutsideMove& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        const Point from = windmill->getVazObjInfo()->getMapPos();
        cafe->setReDesignFlag(true);
        cafe->setPutType(VAZPanZoomLayer::kPutMove);
        cafe->setSelectOutObject(windmill);
        cafe->setSelectObjPos(from);
        cafe->setSelectObjMirror(0);
        cafe->setnMirror(0);
        cafe->setPlacementActive(true);
        CZQPathFinder::getInstance()->setMapDisAble_OutMap(static_cast<int>(from.x), static_cast<int>(from.y), 2, 2, 0, 0, 63);
        windmill->getVazObjInfo()->setMapPos(c.drop);
        windmill->setPosition(cafe->getLocationFromTilePos(c.drop));
        cafe->SetPutOutObjectPanLayer();
        settleAnswers("outcafe_objs/update_outcafe_obj");

        EXPECT_EQ(lastP("outcafe_objs/update_outcafe_obj"), "1001,8003," + std::to_string(int(c.end.x)) + ".000000," +
                                                                std::to_string(int(c.end.y)) + ".000000,63,1,0,0");
        EXPECT_EQ(windmill->getVazObjInfo()->getMapPos(), c.end);
        EXPECT_EQ(windmill->getPosition(), cafe->getLocationFromTilePos(c.end));
        EXPECT_EQ(cafe->getSelectOutObject(), nullptr) << "the placement ended";
        const auto held = server.cafeState(kCafe);
        ASSERT_TRUE(held.has_value());
        const testserver::XmlRecord* record = held->outsideObject(8003);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Point(static_cast<float>(record->number("X")), static_cast<float>(record->number("Y"))), c.end);
        cafe->SetPathFinderAll();
    }
}

// The whole road with fingers: a resting finger picks the windmill, a drag moves it, a tap puts
// it down; the smithy can be picked at once, and the windmill's new ground is taken without a
// refeed of the grid.
TEST_F(OutsideEditTest, AFingerMovesAnOutsideObjectAndThenPicksTheNextAtOnce)
{
    const auto windowOf = [this](const engine::Node* o) { return windowPointOf(o); };
    const Point start = windowOf(windmill);
    fingersDown({1}, {start});
    frames(80); // 2 s of a resting finger
    ASSERT_TRUE(cafe->getReDesign());
    ASSERT_EQ(cafe->getSelectOutObject(), windmill);
    fingersUp({1}, {start});
    EXPECT_EQ(outsideCell({-26, 12}), 0) << "the picked windmill's ground is free";

    // Four tiles down the y axis. The finger's tile is read one tile back on both axes: the drop
    // aims at the middle of the diamond one tile further.
    const Point to{-26, 16};
    const float halfTile = cafe->getTileMap()->getTileSize().height / 2;
    const Point aim = cafe->getLocationFromTilePos(to + Point{1, 1}) + Point{0, halfTile};
    const Point shift = cafe->convertToWorldSpace(aim) - cafe->convertToWorldSpace(cafe->getLocationFromTilePos({-26, 12}));
    fingersDown({1}, {start});
    for (int i = 1; i <= 4; ++i)
        fingersMove({1}, {start + shift * (i / 4.0f)});
    fingersUp({1}, {start + shift});
    ASSERT_EQ(windmill->getVazObjInfo()->getMapPos(), to);
    ASSERT_EQ(cafe->getSelectOutObject(), windmill) << "the drag only moves it";
    // A tap off the picked object, on bare ground, puts it down.
    const Point ground{30, 450};
    ASSERT_EQ(outsideApi().CSNGCatOutObjMgr.getChoiceObject_OutObj(cafe->convertToNodeSpace(ground)), nullptr);
    fingersDown({1}, {ground});
    fingersUp({1}, {ground});
    EXPECT_EQ(windmill->getVazObjInfo()->getMapPos(), to);
    EXPECT_EQ(cafe->getSelectOutObject(), nullptr);
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(cafe->getLongPressOutObject(), nullptr);
    EXPECT_EQ(cafe->getChildByTag(VAZPanZoomLayer::kTagPickOutline), nullptr) << "no outline is left";
    for (Point cell : {Point(-26, 16), Point(-27, 15), Point(-27, 16), Point(-26, 15)})
        EXPECT_NE(outsideCell(cell), 0) << "(" << cell.x << ", " << cell.y << ") holds the windmill";
    EXPECT_EQ(outsideCell({-26, 12}), 0);
    EXPECT_FALSE(CZQPathFinder::getInstance()->getIsOutMap_Enable(-26, 16, 1, 1, 0, 63));
    const ZSortData* depth = depthOf(windmill);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->tilePos, Point(-27, 16));
    EXPECT_EQ(windmill->getZOrder(), -26 + 16 + 143);
    EXPECT_EQ(outside->getObject(8003), windmill) << "still filed";

    // Redesign is still on: a finger on the smithy picks it straight away.
    const Point smithyAt = windowOf(smithy);
    fingersDown({1}, {smithyAt});
    EXPECT_EQ(cafe->getSelectOutObject(), smithy);
    EXPECT_TRUE(cafe->getPlacementActive());
    fingersUp({1}, {smithyAt});

    // The windmill's answer comes after the smithy was picked, and leaves that pick alone.
    settleAnswers("outcafe_objs/update_outcafe_obj");
    EXPECT_EQ(lastP("outcafe_objs/update_outcafe_obj"), "1001,8003,-26.000000,16.000000,63,1,0,0");
    EXPECT_EQ(cafe->getSelectOutObject(), smithy);
    EXPECT_TRUE(cafe->getPlacementActive());
    EXPECT_NE(smithy->getParent()->getChildByTag(VAZPanZoomLayer::kTagPickOutline), nullptr);

    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    const testserver::XmlRecord* record = held->outsideObject(8003);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(Point(static_cast<float>(record->number("X")), static_cast<float>(record->number("Y"))), to);
}

// A pet house skin chosen from the inventory waits on layer 0's outside manager, where the view's
// touches ask for it.
TEST_F(OutsideEditTest, ThePendingOutsideLookChangeIsLayerZeros)
{
    EXPECT_EQ(outsideApi().CSNGCatOutObjMgr.getChangeOutObjInfo(), nullptr);
    engine::RefPtr<CSNGObjectInfo> skin(new CSNGObjectInfo());
    skin->release();
    skin->setObjType(80);
    skin->setObjSubType(2);
    outside->setChangeOutObjInfo(skin.get());
    EXPECT_EQ(outsideApi().CSNGCatOutObjMgr.getChangeOutObjInfo(), skin.get());
    outside->setChangeOutObjInfo(nullptr);
    EXPECT_EQ(outsideApi().CSNGCatOutObjMgr.getChangeOutObjInfo(), nullptr);
}

// A windmill out of the shop: refused results show why and keep it picked; a result of 1 files it
// with the layer, blocks its ground and gives it its depth, and the next one can come out.
TEST_F(OutsideEditTest, ABoughtOutsideObjectStaysPickedWhenRefusedAndIsFiledOnceTaken)
{
    const auto takeOutWindmill = [this]() -> CSNGCatOutObj* {
        engine::RefPtr<CSNGOutObjectInfo> record(new CSNGOutObjectInfo());
        record->release();
        record->setObjType(63);
        record->setObjSubType(1);
        record->setFileName(windmill->getVazObjInfo()->getFileName());
        worldApi().VAZPanZoomLayer.TakeOut_OutObject(record.get(), VAZPanZoomLayer::kPutBought, false);
        return dynamic_cast<CSNGCatOutObj*>(cafe->getSelectOutObject());
    };
    const Point spot{-12, -4}; // the screen centre shows the cafe
    CSNGCatOutObj* bought = takeOutWindmill();
    ASSERT_NE(bought, nullptr);
    ASSERT_EQ(bought->getVazObjInfo()->getMapPos(), spot);

    struct BuyRefusal {
        int result;
        const char* shown;
    } const refusals[] = {{0, "delay"}, {-1, "box [114 short]/[115 no]"}, {-2, "box [12126 limit]/[12127 no more]"}};
    for (const BuyRefusal& r : refusals) {
        SCOPED_TRACE(r.result);
        calls.clear();
        cafe->OutObjectBuyResult(r.result);
        EXPECT_TRUE(called(r.shown));
        EXPECT_EQ(cafe->getSelectOutObject(), bought);
        EXPECT_TRUE(cafe->getPlacementActive());
        EXPECT_EQ(outside_layers::holding(bought), nullptr) << "not filed";
    }

    cafe->OutObjectBuyResult(1);
    EXPECT_EQ(outside_layers::holding(bought), outside);
    EXPECT_EQ(bought->getParent(), cafe);
    EXPECT_EQ(bought->getAnchorPoint(), Point(0.5f, 0));
    EXPECT_EQ(bought->getPosition(), cafe->getLocationFromTilePos(spot));
    EXPECT_EQ(bought->getZOrder(), -12 - 4 + 143);
    const ZSortData* depth = depthOf(bought);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->tilePos, Point(-13, -4));
    EXPECT_EQ(depth->size, engine::Size(2, 2));
    EXPECT_EQ(depth->kind, ZSortData::kObject);
    for (Point cell : {Point(-12, -4), Point(-13, -5)})
        EXPECT_NE(outsideCell(cell), 0);
    EXPECT_EQ(cafe->getSelectOutObject(), nullptr);
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(cafe->getChildByTag(VAZPanZoomLayer::kTagPickOutline), nullptr);

    // The next purchase comes out and is picked in its turn.
    CSNGCatOutObj* next = takeOutWindmill();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, bought);
    EXPECT_TRUE(cafe->getPlacementActive());
    EXPECT_TRUE(cafe->DeleteOutObject(next));
}

// Taking an outside object off the map (a sale, a cleared obstacle) ends the pick, the outline
// and a finger resting on it, so that the next object can be picked.
TEST_F(OutsideEditTest, AnOutsideObjectTakenOffTheMapLeavesNothingPicked)
{
    struct Case {
        const char* name;
        bool obstacleRoad;
    } const cases[] = {{"sold", false}, {"cleared as an obstacle", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cafe->setReDesign(false);
        // A finger rests on the windmill outside redesign, while the smithy is picked and outlined.
        const Point at = windowPointOf(windmill);
        fingersDown({1}, {at});
        ASSERT_EQ(cafe->getLongPressOutObject(), windmill);
        cafe->setReDesignFlag(true);
        cafe->setPlacementActive(false);
        cafe->setSelectOutObject(smithy);
        cafe->setPlacementActive(true);
        cafe->createStroke(smithy, 4, engine::Color3B{255, 255, 255}, 130);
        ASSERT_NE(smithy->getParent()->getChildByTag(VAZPanZoomLayer::kTagPickOutline), nullptr);

        const Point tile = windmill->getVazObjInfo()->getMapPos();
        if (c.obstacleRoad) {
            outside->removeObject(windmill);
            cafe->DeleteOutObject_Dummy(windmill, tile, engine::Size(2, 2), 0, 63);
        } else {
            EXPECT_TRUE(cafe->DeleteOutObject(windmill));
        }
        fingersUp({1}, {at});
        EXPECT_EQ(windmill->getParent(), nullptr);
        EXPECT_EQ(depthOf(windmill), nullptr);
        EXPECT_EQ(outsideCell(tile), 0);
        EXPECT_EQ(cafe->getLongPressOutObject(), nullptr);
        EXPECT_EQ(cafe->getSelectOutObject(), nullptr);
        EXPECT_FALSE(cafe->getPlacementActive());
        EXPECT_EQ(smithy->getParent()->getChildByTag(VAZPanZoomLayer::kTagPickOutline), nullptr);

        // The smithy is picked by the next finger.
        const Point smithyAt = windowPointOf(smithy);
        fingersDown({1}, {smithyAt});
        EXPECT_EQ(cafe->getSelectOutObject(), smithy);
        fingersUp({1}, {smithyAt});
        cafe->DeleteObject();

        // The windmill comes back for the next case.
        outside->AddObject(windmill);
        layer->SetInnerObject();
        cafe->SetPathFinderAll();
    }
}

} // namespace
} // namespace edittest
