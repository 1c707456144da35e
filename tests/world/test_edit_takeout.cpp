// Objects coming onto the map for placing: the first spot of an object taken out of the inventory
// or a shop (the free spot from the map's front corner, the tutorial's spot, the wall spots, the
// spot beside the object placed before, the clamp), the outside spot, the exchange of a placed
// object for another look over real HTTP to the local game server, and the expansion marker.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "EditFixture.h"
#include "cafe/CafeApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQSprPacker.h"
#include "data/CZQXMLEncryptHelper.h"
#include "data/ObjCategory.h"
#include "engine/platform/SettingsStore.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQPacketSender.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "outside/OutsideApi.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/UiApi.h"
#include "ui/ZQSeverLodingBar.h"

namespace edittest {
namespace {

using engine::Point;
using testserver::Fault;

// Drives the view's take-out and look-change calls and checks where the object lands, which object
// is picked and what the server was sent. TakeOutTest supplies inventory records, reads the pick
// back and clears it, so that table cases can run one after another in the same cafe.
// LookChangeTest adds encoded texts, a running server and a list of message boxes; there the
// frames have to be pumped until an answer has come back. ExpansionMarkerTest sets the map size
// from its parameter. Game calls outside the view are replaced by linked lambdas.
constexpr int kCafe = 1001;

// Fixture for objects coming out of the inventory. Cases in a loop share one cafe, so a case has
// to end with its pick dropped and its placed objects removed.
class TakeOutTest : public EditTest {
protected:
    // The HTTP client and the texts are process-wide instances, so they are dropped here before
    // the base fixture takes down the rest; otherwise a later test would start with this one's.
    void TearDown() override
    {
        AsyncHttpClient::destroyInstance();
        CZQLocalizaion::DeleteShareLocalizaion();
        EditTest::TearDown();
    }

    // A record as the inventory holds one: its identity and the sprite file of its category.
    engine::RefPtr<CSNGObjectInfo> record(int type, int subtype, int frame, uint8_t mirror = 0)
    {
        engine::RefPtr<CSNGObjectInfo> r(new CSNGObjectInfo());
        // The RefPtr took its own reference, so the one from new is given back and the returned
        // pointer is the only owner.
        r->release();
        // The id lies apart from the 7xxx ids of the objects placed on the map, so removing those
        // by id cannot meet a record.
        r->setObjsId(9001);
        r->setObjType(type);
        r->setObjSubType(subtype);
        r->setObjSpriteFrame(frame);
        r->setMirror(mirror);
        // An item without a category keeps the file name the new record started with.
        if (const ObjCategory* category = categories->getObjInfo(type, subtype))
            r->setFileName(category->getFileName());
        return r;
    }
    // Null when nothing is picked and also when the picked node is not a PlaceableObject.
    PlaceableObject* picked() const { return dynamic_cast<PlaceableObject*>(cafe->getSelectObject()); }
    // The picked object's tile, or (-99, -99) without one.
    Point pickedTile() const
    {
        // The fallback tile lies off the map, so a missing pick fails a comparison of tiles
        // instead of crashing the test.
        const PlaceableObject* p = picked();
        return p && p->getObjInfo() ? p->getObjInfo()->getMapPos() : Point(-99, -99);
    }
    // The picked object leaves the view and the placement ends.
    void dropPicked()
    {
        // The node is taken out of the view while the selection still leads to it; after that the
        // placement itself is ended. Put type and redesign are reset by hand so that the next case
        // has to set them itself.
        if (engine::Node* node = cafe->getSelectObject())
            node->removeFromParent();
        cafe->DeleteObject();
        cafe->setPutType(VAZPanZoomLayer::kPutNone);
        cafe->setReDesign(false);
    }
};

// --- first spots of an interior take-out ----------------------------------------------------

struct FirstSpot {
    // One row of the table: the item taken out, the state of the cafe before it, and the tile and
    // map mode expected after it.
    const char* name;
    int type, subtype, frame;
    uint8_t mirror;
    int tutorialQuest;       // 0: no tutorial quest current
    bool blockFrontCorner;   // a table stands on the first scan candidate
    Point spot;
    int mapMode;
};

TEST_F(TakeOutTest, ATakenOutObjectComesOutAtItsFirstSpotPicked)
{
    const FirstSpot cases[] = {
        {"a 2 x 2 table on an empty cafe: the map's front corner", 10, 1, 0, 0, 0, false, {18, 18}, 3},
        {"the front corner taken: the next candidate two tiles on", 10, 1, 0, 0, 0, true, {16, 18}, 3},
        {"a table during a tutorial quest", 10, 1, 0, 0, 7, false, {3, 15}, 3},
        // The mirrored oven is 3 wide: 3 - 3 is below 1, so x becomes 3 + 1.
        {"a mirrored oven during a tutorial quest is clamped", 8, 1, 0, 1, 7, false, {4, 15}, 3},
        {"a wall picture (WorkspaceY 2) unmirrored", 15, 2, 0, 0, 0, false, {2, 3}, 3},
        // WorkspaceY 3 gives 4 along the wall, raised to the odd 5.
        {"a mirrored wall banner: odd along its wall", 15, 3, 0, 1, 0, false, {5, 2}, 3},
        {"a wall piece starts on the first tile", 12, 3, 0, 0, 0, false, {1, 3}, 4},
        // A rug is judged as a floor piece, which the even scan candidates never fit: the map's
        // centre tile, the tile of (10, 10)'s location (the inverse tile maths subtract one).
        {"a rug finds no free spot: the map's centre", 78, 1, 0, 0, 0, false, {10, 9}, 4},
    };
    for (const FirstSpot& c : cases) {
        SCOPED_TRACE(c.name);
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link(
            [quest = c.tutorialQuest](int line) { return line == 0 ? quest : 0; });
        if (c.blockFrontCorner) {
            ASSERT_NE(put(10, 1, 0, {18, 18}, 7101), nullptr);
        }
        settle();
        const engine::RefPtr<CSNGObjectInfo> r = record(c.type, c.subtype, c.frame, c.mirror);
        // Called through the linked world interface, not on the view directly, so the link to the
        // view is covered as well.
        worldApi().VAZPanZoomLayer.TakeOutInvenObject(r.get(), VAZPanZoomLayer::kPutInventory, false);

        PlaceableObject* object = picked();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getObjInfo()->getObjType(), c.type);
        EXPECT_EQ(pickedTile(), c.spot);
        // The caller's record is written too, not only the record of the object on the map.
        EXPECT_EQ(r->getMapPos(), c.spot) << "the record takes the spot";
        EXPECT_EQ(cafe->getSelectObject()->getParent(), cafe);
        EXPECT_EQ(cafe->getSelectObject()->getPosition(), cafe->getLocationFromTilePos(c.spot));
        EXPECT_TRUE(cafe->getPlacementActive());
        EXPECT_TRUE(cafe->getReDesign());
        EXPECT_EQ(cafe->getPutType(), VAZPanZoomLayer::kPutInventory);
        EXPECT_EQ(cafe->getCurrent_MapMode(), c.mapMode);
        dropPicked();
        // Left standing, the table would still hold (18, 18) for the rows that follow.
        if (c.blockFrontCorner)
            objects->removeObject(7101);
    }
}

TEST_F(TakeOutTest, TheCameraCentresTheMapsCentreOrTheWallSpot)
{
    settle();
    const Point centre = VAZPanZoomLayer::kScreenCentre;
    const engine::RefPtr<CSNGObjectInfo> desk = record(10, 1, 0);
    // For a floor object the camera goes to the centre of the map, wherever the object itself
    // comes out.
    cafe->TakeOutInvenObject(desk.get(), VAZPanZoomLayer::kPutBought, false);
    // The expected tile goes through the same round trip as the rug's spot: (10, 10) to a location
    // and back gives (10, 9), so comparing with (10, 10) itself would miss by a tile.
    const Point mapCentre = cafe->getTilePosFromLocation(cafe->getLocationFromTilePos({10, 10}));
    // The screen centre is converted into the layer's own coordinates, so the two points compare
    // directly whatever the view's position; under one point apart allows for float rounding.
    EXPECT_LT(cafe->convertToNodeSpace(centre).distance(cafe->getLocationFromTilePos(mapCentre)), 1.0f);
    dropPicked();

    const engine::RefPtr<CSNGObjectInfo> clock = record(15, 2, 0);
    // A wall object is centred on its own spot instead, the same (2, 3) that the first-spot table
    // gives for this picture.
    cafe->TakeOutInvenObject(clock.get(), VAZPanZoomLayer::kPutBought, false);
    EXPECT_LT(cafe->convertToNodeSpace(centre).distance(cafe->getLocationFromTilePos({2, 3})), 1.0f);
    dropPicked();
}

// --- continued placing ------------------------------------------------------------------------

struct Continued {
    const char* name;
    std::vector<Point> blocked;  // crates on these tiles
    Point spot;
};

TEST_F(TakeOutTest, TheNextCopyComesOutBesideTheOnePlacedBefore)
{
    // Around (10, 10) the order is y + 1, x - 1, y - 1, x + 1. Every row blocks one more tile than
    // the row before, so each candidate is reached only once the earlier ones are taken.
    const Continued cases[] = {
        {"in front of it first", {}, {10, 11}},
        {"in front taken: to its left", {{10, 11}}, {9, 10}},
        {"then behind it", {{10, 11}, {9, 10}}, {10, 9}},
        {"then to its right", {{10, 11}, {9, 10}, {10, 9}}, {11, 10}},
        {"all four taken: on the one before, for the player to move", {{10, 11}, {9, 10}, {10, 9}, {11, 10}}, {10, 10}},
    };
    for (const Continued& c : cases) {
        SCOPED_TRACE(c.name);
        CSNGCatInnerObj* before = put(11, 1, 0, {10, 10}, 7201);
        ASSERT_NE(before, nullptr);
        // Incremented before use, so the crates get 7301 up to id. With no crates id stays 7300
        // and the clean-up loop below does not run.
        unsigned id = 7300;
        for (Point tile : c.blocked)
            ASSERT_NE(put(16, 3, 0, tile, ++id), nullptr);
        settle();
        // As the placement of the chair before left it: placed, still picked.
        cafe->setBeforeInstallObject(before);
        cafe->setSelectObject(before);
        cafe->setPutType(VAZPanZoomLayer::kPutInventory);

        // The cafe's placement answer hands over the placed chair's own record.
        cafe->TakeOutInvenObject(before->getObjInfo(), VAZPanZoomLayer::kPutInventory, true);
        // The pick has to move on to a new object; if the old chair were still picked, the tile
        // checks would be reading its record.
        ASSERT_NE(cafe->getSelectObject(), before);
        EXPECT_EQ(pickedTile(), c.spot);
        // Unlike a first take-out, the record passed in belongs to an object on the map. Writing
        // the new spot into it would move the placed chair's tile, so the new copy needs a record
        // of its own.
        EXPECT_EQ(before->getObjInfo()->getMapPos(), Point(10, 10)) << "the chair before stays where it stands";

        dropPicked();
        // The chair's id is used again in the next case, so it has to be free by then, and the
        // tiles around (10, 10) have to be empty.
        objects->removeObject(7201);
        for (unsigned k = 7301; k <= id; ++k)
            objects->removeObject(static_cast<int>(k));
    }
}

TEST_F(TakeOutTest, AContinuedWallObjectFollowsItsWall)
{
    for (uint8_t mirror : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(mirror);
        // The unmirrored banner hangs at x = 2 and runs along y, the mirrored one at y = 2 and
        // runs along x. The step of 3 therefore goes to the other axis: (2, 5) to (2, 8), and (5,
        // 2) to (8, 2).
        const Point at = mirror ? Point(5, 2) : Point(2, 5);
        CSNGCatInnerObj* before = put(15, 3, 0, at, 7201, mirror);
        ASSERT_NE(before, nullptr);
        settle();
        cafe->setBeforeInstallObject(before);
        cafe->setSelectObject(before);
        cafe->TakeOutInvenObject(before->getObjInfo(), VAZPanZoomLayer::kPutInventory, true);
        // The banner's WorkspaceY is 3: along the wall by 3.
        EXPECT_EQ(pickedTile(), mirror ? Point(8, 2) : Point(2, 8));
        dropPicked();
        objects->removeObject(7201);
    }
}

// --- outside objects --------------------------------------------------------------------------

TEST_F(TakeOutTest, AnOutsideObjectComesOutOnTheGroundsBesideTheCafe)
{
    struct Case {
        const char* name;
        int questType;  // of the current scenario quest; -1 none
        Point spot;
    } const cases[] = {
        {"the screen centre shows the cafe", -1, VAZPanZoomLayer::kOutsideTakeOutSpot},
        {"a scenario quest of type 1 is current", 1, VAZPanZoomLayer::kScenarioTakeOutSpot},
        {"a scenario quest of another type", 2, VAZPanZoomLayer::kOutsideTakeOutSpot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        questsApi().CSNGNew_QuestMgr.getCurrentQuestType.link([q = c.questType](int line) { return line == 1 ? q : -1; });
        engine::RefPtr<CSNGOutObjectInfo> windmill(new CSNGOutObjectInfo());
        windmill->release();
        windmill->setObjType(63);
        windmill->setObjSubType(1);
        windmill->setFileName(categories->getObjInfo(63, 1)->getFileName());
        worldApi().VAZPanZoomLayer.TakeOut_OutObject(windmill.get(), VAZPanZoomLayer::kPutInventory, false);

        auto* outside = dynamic_cast<CSNGCatOutObj*>(cafe->getSelectOutObject());
        // An outside object is held in a selection of its own, so picked() would not find it.
        ASSERT_NE(outside, nullptr);
        EXPECT_EQ(outside->getVazObjInfo()->getMapPos(), c.spot);
        EXPECT_EQ(windmill->getMapPos(), c.spot);
        EXPECT_EQ(outside->getParent(), cafe);
        EXPECT_EQ(outside->getPosition(), cafe->getLocationFromTilePos(c.spot));
        EXPECT_TRUE(cafe->getPlacementActive());
        EXPECT_EQ(cafe->getPutType(), VAZPanZoomLayer::kPutInventory);
        EXPECT_FALSE(cafe->getReDesign()) << "an outside take-out does not enter redesign";
        // dropPicked() works on the interior selection; an outside object is removed by this call,
        // which also has to report success before the next case starts.
        EXPECT_TRUE(cafe->DeleteOutObject(outside));
    }
}

// --- look changes over the local server ------------------------------------------------------

class LookChangeTest : public TakeOutTest {
protected:
    void SetUp() override
    {
        TakeOutTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it is asked for
        // here before anything uses the cafe.
        if (HasFatalFailure())
            return;
        // Only the two texts of the failure box are supplied, with their numbers in brackets so
        // that a box shows which text went where.
        const std::string texts = "Index,Text\r\n343,[343 try again]\r\n352,[352 failed]\r\n";
        auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(texts.data()),
                                                             texts.size());
        ASSERT_TRUE(packed.has_value());
        writeResource("Data/Language_en.csv", std::string(packed->begin(), packed->end()));
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        // Dropped once the file and the language setting are in place: an instance created earlier
        // would not hold these texts.
        CZQLocalizaion::DeleteShareLocalizaion();
        startServer();
        uiApi().CZQWndControler.VAZMessageBox.link(
            [this](const std::string& title, const std::string& body, int, engine::Ref*, engine::SEL_CallFuncND) {
                boxes.push_back(title + "/" + body);
            });
        appApi().CZQGameLayer.fnNetworkCountCheck.link([](const std::string&, bool, bool, bool) { return true; });
        // The gauge's pictures.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
    }

    // Frames until `key` went out and its answer came back on the asynchronous road.
    void settleAnswers(const std::string& key, std::size_t count)
    {
        // count is the total for this key since the server started, not the number of new
        // requests. Frames advance the gauge, and the pauses give the network and server threads
        // time to work; 160 rounds are at least 0.8 seconds.
        for (int i = 0; i < 160 && server.requestsFor(key).size() < count; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Reports a request that never came. The loop above simply runs out without failing.
        EXPECT_TRUE(server.waitForRequests(key, count, std::chrono::seconds(3))) << key;
        // A request seen by the server is not yet an answer handled by the view. Frames go on
        // until nothing is in flight, for at least four rounds (i has to reach 3) and at most 40.
        for (int i = 0; i < 40; ++i) {
            frames(1);
            if (AsyncHttpClient::getInstance()->getRequestsInFlight() == 0 && i > 2)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The interior objects of the view other than `except` that show the item.
    std::vector<CSNGCatInnerObj*> inView(int type, const CSNGCatInnerObj* except) const
    {
        // Old and new look show the same item type, so the old object is passed as the exception
        // and the remainder is the new one. With null every object of the type is listed.
        std::vector<CSNGCatInnerObj*> out;
        for (engine::Node* child : cafe->getChildren())
            if (auto* o = dynamic_cast<CSNGCatInnerObj*>(child); o && o != except && o->getObjInfo()->getObjType() == type)
                out.push_back(o);
        return out;
    }

    // One entry per message box, as title, slash, body.
    std::vector<std::string> boxes;
};

// The two roads of a look change use different requests: the immediate one sends this key, the one
// with the gauge sends the inventory key below. Waiting for the wrong key would run into the
// timeout.
constexpr const char* kChangeLook = "incafe_objs/create_incafe_obj";
constexpr const char* kOutInven = "inven_objs/delete_inven_obj";

TEST_F(LookChangeTest, WithoutTheGaugeTheNewLookIsSentAtOnceAndReplacesThePlacedObject)
{
    CSNGCatInnerObj* shelf = put(16, 1, 0, {12, 8}, 7401, 1);
    ASSERT_NE(shelf, nullptr);
    const engine::RefPtr<CSNGCatInnerObj> keep(shelf);  // held past its leaving the map
    settle();
    // Litter status and mirror are set to 1 on the placed shelf only; the record for the new look
    // is made with mirror 0. A 1 on the new object can therefore only come from the old one.
    shelf->getObjInfo()->setLitterStatus(1);
    const engine::RefPtr<CSNGObjectInfo> look = record(16, 1, 0);
    worldApi().VAZPanZoomLayer.ChangeObjectLook(look.get(), false);

    // Checked before any frame has run: the new look stands in the view at once, beside the old
    // one, which stays until the answer.
    const std::vector<CSNGCatInnerObj*> made = inView(16, shelf);
    ASSERT_EQ(made.size(), 1u);
    CSNGCatInnerObj* fresh = made.front();
    EXPECT_EQ(fresh->getPosition(), shelf->getPosition());
    EXPECT_EQ(fresh->getObjInfo()->getMapPos(), Point(12, 8));
    EXPECT_EQ(fresh->getObjInfo()->getMirror(), 1) << "the placed object's mirror is inherited";
    EXPECT_EQ(fresh->getObjInfo()->getLitterStatus(), 1);
    EXPECT_EQ(fresh->getLayerIndex(), shelf->getLayerIndex());
    EXPECT_FALSE(cafe->getInputLock());
    EXPECT_LT(cafe->convertToNodeSpace(VAZPanZoomLayer::kScreenCentre).distance(fresh->getPosition()), 1.0f);

    settleAnswers(kChangeLook, 1);
    // The request starts with the cafe and the tile, the coordinates written with six decimals,
    // followed by type 16, subtype 1 and frame 0.
    EXPECT_EQ(server.requestsFor(kChangeLook).back().P, "1001,12.000000,8.000000,16,1,0,1,-1");
    EXPECT_EQ(shelf->getParent(), nullptr) << "the server took the look: the old one leaves";
    EXPECT_EQ(fresh->getParent(), cafe);
    EXPECT_TRUE(boxes.empty());
}

// One way for the server to refuse a look change; all of them have to end in the same restored
// state.
struct LookFailure {
    const char* name;
    std::string answer;    // queued; empty: a fault instead
    bool dropTransfer;
};

TEST_F(LookChangeTest, WithTheGaugeTheOldLookHidesUntilTheServerAnswersAndComesBackOnARefusal)
{
    const LookFailure failures[] = {
        {"Result 0", "<RSLT Result=\"0\" timestamp=\"{{timestamp}}\"> </RSLT>", false},
        {"a negative Result", "<RSLT Result=\"-3\" timestamp=\"{{timestamp}}\"> </RSLT>", false},
        {"a dropped transfer", "", true},
    };
    // The same lamp goes through all the failures, so every refusal must leave it fit for the next
    // change.
    CSNGCatInnerObj* lamp = put(49, 1, 0, {12, 8}, 7401);
    ASSERT_NE(lamp, nullptr);
    const engine::RefPtr<CSNGCatInnerObj> keep(lamp);  // held past its leaving the map
    settle();
    // Running total of requests, since the server keeps the earlier ones: the first failure waits
    // for 1, the second for 2, the third for 3, and the successful change for 4.
    std::size_t sent = 0;
    for (const LookFailure& f : failures) {
        SCOPED_TRACE(f.name);
        boxes.clear();
        if (f.dropTransfer)
            server.setFault(kOutInven, Fault::closedWithoutAnswer());
        else
            server.queueAnswer(kOutInven, f.answer);
        const engine::RefPtr<CSNGObjectInfo> look = record(49, 1, 0);
        cafe->ChangeObjectLook(look.get(), true);
        const std::vector<CSNGCatInnerObj*> made = inView(49, lamp);
        ASSERT_EQ(made.size(), 1u);
        // Held here because a refusal takes the new look off the map, and its parent and children
        // are still looked at afterwards.
        engine::RefPtr<CSNGCatInnerObj> fresh(made.front());
        EXPECT_FALSE(lamp->isVisible()) << "the old look hides while the gauge runs";
        EXPECT_NE(fresh->getChildByTag(ZQSeverLodingBar::kTagFill), nullptr);
        EXPECT_EQ(server.requestsFor(kOutInven).size(), sent) << "nothing before the gauge has run";

        settleAnswers(kOutInven, ++sent);
        // The transfer fault must not reach the next change, which needs a real answer.
        server.clearFaults();
        EXPECT_TRUE(lamp->isVisible()) << "the old look is back";
        EXPECT_EQ(lamp->getParent(), cafe);
        EXPECT_EQ(fresh->getParent(), nullptr) << "the new look left the map";
        EXPECT_EQ(fresh->getChildByTag(ZQSeverLodingBar::kTagFill), nullptr) << "the gauge is gone";
        // Searched for among the boxes, not compared with the whole list, so further boxes do not
        // fail the case. Text 352 is the title and 343 the body.
        EXPECT_NE(std::find(boxes.begin(), boxes.end(), "[352 failed]/[343 try again]"), boxes.end());
    }

    // The next change goes through: the server holds a copy to take out.
    boxes.clear();
    // From here no answer is queued, so the server works on its real state. It needs a copy of the
    // lamp to hand out, which this call puts into the inventory before the change begins.
    ASSERT_TRUE(CZQPacketSender::getPacketSender()->create_inven_obj(kCafe, 49, 1, 0)->getSucceeded());
    const engine::RefPtr<CSNGObjectInfo> look = record(49, 1, 0);
    cafe->ChangeObjectLook(look.get(), true);
    const std::vector<CSNGCatInnerObj*> made = inView(49, lamp);
    ASSERT_EQ(made.size(), 1u);
    engine::RefPtr<CSNGCatInnerObj> fresh(made.front());
    settleAnswers(kOutInven, ++sent);
    // rfind from position 0 compares the beginning only; what follows the tile in the request is
    // left open.
    EXPECT_EQ(server.requestsFor(kOutInven).back().P.rfind("1001,0,49,1,0,0,12.000000,8.000000,", 0), 0u)
        << server.requestsFor(kOutInven).back().P;
    // The reverse of a refusal: the old look leaves and the new one stays.
    EXPECT_EQ(lamp->getParent(), nullptr);
    EXPECT_EQ(fresh->getParent(), cafe);
    EXPECT_TRUE(boxes.empty());
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    // One copy was put in above and one was taken out by the change, which leaves 0.
    EXPECT_EQ(held->count({49, 1, 0}), 0) << "the copy came out";
}

TEST_F(LookChangeTest, WithNothingToReplaceOnlyAMagicObjectComesOut)
{
    settle();
    // No object of type 16 or 49 stands on the map. The bench is simply ignored, while the lamp
    // falls back to an ordinary take-out and ends up picked.
    const engine::RefPtr<CSNGObjectInfo> bench = record(16, 2, 0);
    cafe->ChangeObjectLook(bench.get(), false);
    EXPECT_TRUE(inView(16, nullptr).empty());
    EXPECT_EQ(cafe->getSelectObject(), nullptr);

    const engine::RefPtr<CSNGObjectInfo> lamp = record(49, 1, 0);
    cafe->ChangeObjectLook(lamp.get(), false);
    PlaceableObject* object = picked();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getObjInfo()->getObjType(), 49);
    EXPECT_EQ(cafe->getPutType(), VAZPanZoomLayer::kPutInventory);
    EXPECT_TRUE(cafe->getPlacementActive());
    // A few frames give a wrongly started look change the chance to send its request before the
    // list is checked.
    frames(4);
    EXPECT_TRUE(server.requestsFor(kChangeLook).empty());
    dropPicked();
}

// --- the expansion marker -----------------------------------------------------------------------

struct Marker {
    // A map size, the player's level and whose cafe it is, with the answer expected for them.
    int width, height;
    int level;
    bool friendCafe;
    const char* shown;  // "shown", "hidden", or "" when nothing is asked
};

class ExpansionMarkerTest : public TakeOutTest, public ::testing::WithParamInterface<Marker> {
protected:
    // The size is set in the constructor because GoogleTest runs it before SetUp, so the base
    // fixture already finds it there.
    ExpansionMarkerTest()
    {
        mapWidth = GetParam().width;
        mapHeight = GetParam().height;
    }
};

TEST_P(ExpansionMarkerTest, ShowsOnceThePlayerReachedTheNextStepsLevel)
{
    const Marker& c = GetParam();
    // Stays empty unless the marker is actually set, which tells "not asked" apart from "hidden".
    std::string seen;
    cafeApi().CSNGCatInnerObjMgr.setExtend_Show.link([&seen](bool show) { seen = show ? "shown" : "hidden"; });
    appApi().CZQGameLayer.getisFriendMap.link([&c] { return c.friendCafe; });
    user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
    worldApi().VAZPanZoomLayer.ExtendObj_CheckItem();
    // The level counts from the step itself: at 40 x 40, level 9 hides the marker and 10 shows it.
    // At 42 x 42 there is no further step, so even level 99 hides it. In a friend's cafe the
    // marker is not touched at all, and seen stays empty.
    EXPECT_EQ(seen, c.shown);
}

// Data/CafeExpand.csv: a 40 x 40 cafe's next step needs level 10; no row past it (no limit).
INSTANTIATE_TEST_SUITE_P(
    Sizes, ExpansionMarkerTest,
    ::testing::Values(Marker{40, 40, 9, false, "hidden"}, Marker{40, 40, 10, false, "shown"},
                      Marker{42, 42, 99, false, "hidden"}, Marker{32, 42, 99, false, "hidden"},
                      Marker{30, 42, 1, false, "shown"}, Marker{40, 40, 10, true, ""}));

} // namespace
} // namespace edittest
