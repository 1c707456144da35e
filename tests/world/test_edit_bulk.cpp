// The multi-selection stored or sold in one request over real HTTP to the local game server, and
// the look change of a chair, table or landmark piece: sent by a tap while a look is pending (or
// by the shortage confirm), answered a frame later, refused, or stopped by the request gate.
#include <algorithm>
#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "EditFixture.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeLayers.h"
#include "engine/platform/RecordingJavaSide.h"
#include "events/EventsApi.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/JavaCalls.h"
#include "pets/PetsApi.h"
#include "shop/ShopApi.h"
#include "support/PercentDecoded.h"
#include "ui/UiApi.h"
#include "world/WorldApi.h"

namespace edittest {
namespace {

using engine::Point;
using testserver::Fault;

// Sample cafe objects the server holds (tools/server/answers/incafe_objs).
constexpr unsigned kTable = 7001;   // 10/1/0 at (10, 5)
constexpr unsigned kChairA = 7002;  // 11/1/0 at (8, 5)
constexpr unsigned kChairB = 7011;  // 11/1/0 at (12, 5)
constexpr unsigned kChairC = 7013;  // 11/1/0 at (14, 5)
// Landmark plot 6 holds the landmark 74/6/0; plot 2 a landmark tile.
constexpr int32_t kPlot6 = -1027;
// Both plot ids are negative, while put() and landmarkPlotOf() are given them as unsigned: -1029
// travels as 4294966267, and the cast back to int yields -1029 again for getInnerObj_atId().
constexpr int32_t kPlot2 = -1029;

// The tests tell a store from a sale by comparing a case's key with kStore as a pointer, not as
// text. A case row must therefore name these constants; an equal literal written in the row need
// not have the same address.
const char* const kStore = "inven_objs/insert_incafe_objs_to_inven";
const char* const kSell = "incafe_objs/sell_incafe_objs";
const char* const kChange = "incafe_objs/change_incafe_chair_table";
const char* const kLandmark = "incafe_objs/change_landmark_objs";

// Builds the answer a test queues in place of the server's own, so answerOf(-1) carries
// Result="-1". The {{timestamp}} mark goes into the text as it stands; nothing here fills it in.
std::string answerOf(int result)
{
    return "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"{{timestamp}}\"> </RSLT>";
}

// Fixture for both halves of these tests. The linked callbacks write what the code under test asks
// of its neighbours into calls, in order, while the helpers look at three separate places: the
// objects on the map (lookText), the server's own list (onServer) and the requests that went out
// (lastP).
class EditBulkTest : public EditTest {
protected:
    // A fatal assertion in the base SetUp returns from that function only, so its outcome is
    // checked here before anything is built on it. The java pointer must be non-null because
    // records() uses it unchecked.
    void SetUp() override
    {
        EditTest::SetUp();
        if (HasFatalFailure())
            return;
        startServer();
        java = dynamic_cast<engine::RecordingJavaSide*>(&engine::javaSide());
        ASSERT_NE(java, nullptr);
        CZQOrvaneLog::instance().reset();
        standInForTheCafe();
        record();
    }
    void TearDown() override
    {
        // The HTTP client is one shared instance whose in-flight count the gate in record() reads,
        // so it is dropped here, ahead of the base teardown, and not carried into the next test.
        AsyncHttpClient::destroyInstance();
        EditTest::TearDown();
    }

    // The cafe answers the look change for map layer 0; the marks are noted on the way.
    void standInForTheCafe()
    {
        // The link below forwards to objects, so objects has to be the manager of the layer shown
        // as 0; with another one the marks would be switched on the wrong manager.
        ASSERT_EQ(cafe_layers::shown(0), objects);
        // The last argument means off: true is noted as "marks off", false as "marks on". The call
        // is noted first and then passed on, so the marks really change.
        cafeApi().CSNGCatInnerObjMgr.fnObjindicator.link([this](int t, int s, int f, bool off) {
            calls.push_back(off ? "marks off" : "marks on");
            objects->fnObjindicator(t, s, f, off);
        });
    }
    void record()
    {
        // note is a local, but the callbacks below capture it by value and it holds just the
        // fixture pointer, so they still work after record() has returned.
        auto note = [this](std::string s) { calls.push_back(std::move(s)); };
        uiApi().CZQWndControler.fnPopUpGameServerConnectFail.link([note] { note("delay"); });
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link(
            [note](int kind, int count, int, int, int, int, int) { note("mission " + std::to_string(kind) + " +" + std::to_string(count)); });
        hudApi().CSNGRedsignIconsWnd.fnChoiseObjView.link([note](bool show, int, int, int) {
            note(show ? "chooser shown" : "chooser hidden");
        });
        // The shortage confirm is noted and its first callback kept without being run. A test
        // plays the payment itself by calling the confirmed method; until then nothing is bought.
        shopApi().VAZCharge.fnChargeShow.link(
            [this](bool, int kind, int amount, engine::Ref* target, engine::SEL_CallFuncND callback, engine::SEL_CallFuncND) {
                calls.push_back("charge " + std::to_string(kind) + " " + std::to_string(amount));
                confirmTarget = target;
                confirm = callback;
            });
        // The game layer's gate: nothing goes out while an answer is awaited.
        appApi().CZQGameLayer.fnNetworkCountCheck.link([this](const std::string& tag, bool, bool, bool) {
            // Noted before the decision, so a "gate ..." line shows that the gate was asked, not
            // that it let the request through.
            calls.push_back("gate " + tag);
            return AsyncHttpClient::getInstance()->getRequestsInFlight() == 0;
        });
    }

    bool called(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }

    // Redesign and the strokes are switched on before the objects are inserted. The size check
    // catches an object the selection did not take. Being a fatal assertion inside a helper, it
    // ends this function but not the calling test.
    void select(const std::vector<CSNGCatInnerObj*>& list)
    {
        cafe->setReDesignFlag(true);
        cafe->setAllObjsStroke(true);
        for (CSNGCatInnerObj* o : list)
            cafe->SelectObjsArrayInsert(o);
        ASSERT_EQ(cafe->getSelectObjs().size(), list.size());
    }
    // Places the first n sample chairs, n from 0 to 3, in the order A, B, C; chairs(2) gives 7002
    // and 7011. That order reaches the request's id list. A failed put() stays in the result as
    // null, so callers check the entries before use.
    std::vector<CSNGCatInnerObj*> chairs(int n)
    {
        const std::pair<unsigned, Point> sample[] = {{kChairA, {8, 5}}, {kChairB, {12, 5}}, {kChairC, {14, 5}}};
        std::vector<CSNGCatInnerObj*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(put(11, 1, 0, sample[i].second, sample[i].first, 1));
        return out;
    }

    // "T/S/F" of an object in the cafe's next object read; "none" when the server lists none.
    std::string onServer(unsigned id)
    {
        // A separate blocking read, independent of the objects on the map: it shows what the
        // server holds even when the client believes something else.
        CurlApi read;
        if (!read.easyCmdCurlByPost("incafe_objs", "get_incafe_objs_with_compress", "1001", false))
            return "no answer";
        std::smatch m;
        // The quotes around the id keep 7001 from matching a longer number, and [^>]* keeps the
        // match inside one OBI tag. T, S and F have to follow in this order; a tag without them
        // also reads as "none".
        const std::regex obi("<OBI OID=\"" + std::to_string(id) + "\"[^>]* T=\"(\\d+)\" S=\"(\\d+)\" F=\"(\\d+)\"");
        const std::string& list = read.getResponseXml();
        return std::regex_search(list, m, obi) ? m[1].str() + "/" + m[2].str() + "/" + m[3].str() : "none";
    }
    // One copy of a look into the server's inventory, as the shop stores one.
    void stockOnServer(int type, int subtype, int frame)
    {
        // The server's inventory and the player's record in hand are separate, so a test that
        // wants the server itself to grant a change fills this one as well as stockInHand(). Each
        // call adds one copy; two changes need two calls.
        CurlApi store;
        ASSERT_TRUE(store.easyCmdCurlByPost("inven_objs", "create_inven_obj",
                                            "1001,0," + std::to_string(type) + "," + std::to_string(subtype) + "," +
                                                std::to_string(frame),
                                            false));
        ASSERT_EQ(store.getResult(), 1);
    }
    // The player's own inventory record of a look.
    void stockInHand(int type, int subtype, int frame, uint32_t count)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        // The object begins with one reference from new and the RefPtr adds its own; release()
        // gives the first one back, so the RefPtr is the sole holder in this function. pendLook()
        // does the same.
        info->release();
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setObjSpriteFrame(frame);
        info->setCount(count);
        user->getInvenMgr()->AddObject(info.get());
    }
    // The look the player chose, pending in the manager, with the object to change.
    void pendLook(int type, int subtype, int frame, CSNGCatInnerObj* target)
    {
        engine::RefPtr<CSNGObjectInfo> look(new CSNGObjectInfo());
        look->release();
        look->setObjType(type);
        look->setObjSubType(subtype);
        look->setObjSpriteFrame(frame);
        objects->setChangeObjInfo(look.get());
        // The tap tests pass a null target here, so the object to change has to come from the tap
        // itself.
        objects->setChangeObj(target);
    }
    std::string lastP(const std::string& key) const
    {
        const auto sent = server.requestsFor(key);
        return sent.empty() ? std::string("<none>") : sent.back().P;
    }
    // Frames until the asynchronous road has handed back every answer.
    void settleAnswers(const std::string& key, std::size_t n = 1)
    {
        // n is the total number of requests recorded for the key, not the number of new ones.
        // After a first change the wait for the second therefore passes 2; with 1 it would be met
        // at once by the old request.
        EXPECT_TRUE(server.waitForRequests(key, n, std::chrono::seconds(3))) << key;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            // The count alone does not end the loop: i > 2 makes at least four frames run even if
            // nothing is in flight any more. At most 60 rounds are made, so a lost answer cannot
            // hang the test.
            if (AsyncHttpClient::getInstance()->getRequestsInFlight() == 0 && i > 2)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The analytics records sent, decoded.
    std::vector<std::string> records() const
    {
        std::vector<std::string> out;
        // Takes each string argument of each recorded call and skips the other kinds, so the
        // result counts texts rather than calls.
        for (const auto& call : java->callsTo(kEngineHelperClass, "SendPetLog"))
            for (const engine::JavaValue& v : call.args)
                if (const auto* text = std::get_if<std::string>(&v))
                    out.push_back(testsupport::percentDecoded(*text, true));
        return out;
    }
    int recordsWith(const std::string& part) const
    {
        const auto all = records();
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [&](const std::string& r) { return r.find(part) != std::string::npos; }));
    }
    // Null when the manager holds no object with this id, which lookText() turns into "none". A
    // change that succeeds files a new object under the same id, so the look has to be fetched
    // again afterwards.
    CSNGObjectInfo* lookOf(unsigned id) const
    {
        CSNGCatInnerObj* o = objects->getInnerObj_atId(static_cast<int>(id));
        return o ? o->getObjInfo() : nullptr;
    }
    std::string lookText(unsigned id) const
    {
        const CSNGObjectInfo* i = lookOf(id);
        return i ? std::to_string(i->getObjType()) + "/" + std::to_string(i->getObjSubType()) + "/" +
                       std::to_string(i->getObjSpriteFrame())
                 : "none";
    }

    engine::RecordingJavaSide* java = nullptr; // owned by the engine's Java slot
    std::vector<std::string> calls;
    engine::Ref* confirmTarget = nullptr;
    // Null as long as no shortage confirm has opened, which lets a test check that none was
    // offered. The tap test resets it before each case.
    engine::SEL_CallFuncND confirm = nullptr;
};

// --- bulk store or sale ----------------------------------------------------------------------

struct Bulk {
    const char* name;
    const char* key;
    int count; // chairs selected, in the order A, B, C
    // The expected P: the cafe number, a comma, then the object ids joined by ^ in the order of
    // selection.
    const char* p;
};

TEST_F(EditBulkTest, TheSelectionGoesInOneRequestAndLeavesTheMapAndTheServer)
{
    const Bulk cases[] = {
        {"one stored", kStore, 1, "1001,7002"},
        {"three stored", kStore, 3, "1001,7002^7011^7013"},
        {"three sold", kSell, 3, "1001,7002^7011^7013"},
    };
    for (const Bulk& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case removed its chairs from the server and may have stored them; the reset
        // brings them back, so that ids and inventory count start the same for each case.
        server.resetCafes();
        const auto list = chairs(c.count);
        for (CSNGCatInnerObj* o : list)
            ASSERT_NE(o, nullptr);
        settle();
        // The cafe lets go of the chairs when the request succeeds. These references keep them
        // alive, so that their parent and id can still be read below.
        std::vector<engine::RefPtr<CSNGCatInnerObj>> keep(list.begin(), list.end());
        select(list);

        const bool stored = c.key == kStore;
        // The result and all its effects are checked straight after the call, with no frames in
        // between: the bulk request waits for its answer, unlike the look change further down.
        EXPECT_TRUE(stored ? cafe->ServerSend_SelectAllObjs_inInven() : cafe->ServerSend_SelectAllObjs_Sell());

        EXPECT_EQ(lastP(c.key), c.p);
        EXPECT_TRUE(cafe->getSelectObjs().empty());
        for (const auto& o : keep) {
            const unsigned id = o->getObjInfo()->getObjsId();
            EXPECT_EQ(o->getParent(), nullptr) << id;
            EXPECT_EQ(objects->getInnerObj_atId(static_cast<int>(id)), nullptr) << id;
            EXPECT_EQ(onServer(id), "none") << id;
        }
        EXPECT_EQ(onServer(kTable), "10/1/0") << "what was not selected stays";
        const auto held = server.cafeState(1001);
        ASSERT_TRUE(held.has_value());
        // Stored chairs turn up in the server's inventory, three for the three stored; sold ones
        // leave the map without adding a copy, so the count is 0.
        EXPECT_EQ(held->count({11, 1, 0}), stored ? c.count : 0);
        EXPECT_FALSE(called("delay"));
    }
}

struct BulkRefusal {
    const char* name;
    const char* key;
    // Prepares the failure on the server. It must name the same key the case sends, else the
    // request would be answered normally.
    std::function<void(testserver::LocalGameServer&)> arm;
};

TEST_F(EditBulkTest, ARefusedOrLostBulkRequestOnlyClearsTheSelectionAndTheNextOneWorks)
{
    const BulkRefusal cases[] = {
        {"result 0", kStore, [](testserver::LocalGameServer& s) { s.queueAnswer(kStore, answerOf(0)); }},
        {"result -1", kSell, [](testserver::LocalGameServer& s) { s.queueAnswer(kSell, answerOf(-1)); }},
        {"a dropped transfer", kStore,
         [](testserver::LocalGameServer& s) { s.setFault(kStore, Fault::closedWithoutAnswer()); }},
    };
    const auto list = chairs(2);
    for (CSNGCatInnerObj* o : list)
        ASSERT_NE(o, nullptr);
    settle();
    for (const BulkRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Selected anew for each case, because the refused request before it has emptied the
        // selection while leaving the chairs on the map.
        select(list);
        c.arm(server);
        EXPECT_FALSE(c.key == kStore ? cafe->ServerSend_SelectAllObjs_inInven() : cafe->ServerSend_SelectAllObjs_Sell());
        EXPECT_TRUE(cafe->getSelectObjs().empty());
        for (CSNGCatInnerObj* o : list) {
            EXPECT_EQ(o->getParent(), cafe) << "the object stays on the map";
            EXPECT_EQ(objects->getInnerObj_atId(static_cast<int>(o->getObjInfo()->getObjsId())), o);
            EXPECT_EQ(onServer(o->getObjInfo()->getObjsId()), "11/1/0");
        }
        // Faults and scripted answers left over are dropped, so that neither reaches the next case
        // or the final store that has to succeed.
        server.clearFaults();
        server.clearAnswers();
    }
    // The server answers again: the next store goes through.
    std::vector<engine::RefPtr<CSNGCatInnerObj>> keep(list.begin(), list.end());
    select(list);
    EXPECT_TRUE(cafe->ServerSend_SelectAllObjs_inInven());
    for (const auto& o : keep)
        EXPECT_EQ(o->getParent(), nullptr);
    EXPECT_EQ(onServer(kChairA), "none");
}

TEST_F(EditBulkTest, APetLyingOnAPhotoZoneGetsUpBeforeTheZoneLeaves)
{
    // A photo zone (no charge time) with pet 3 on it, a timed pet toy with pet 4, a chair.
    CSNGCatInnerObj* zone = put(2, 24, 0, {6, 12}, 7040);
    CSNGCatInnerObj* toy = put(2, 22, 0, {14, 12}, 7041);
    CSNGCatInnerObj* chair = put(11, 1, 0, {8, 5}, kChairA, 1);
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(toy, nullptr);
    ASSERT_NE(chair, nullptr);
    settle();
    zone->getObjInfo()->setCropObjId(3);
    toy->getObjInfo()->setCropObjId(4);
    const engine::RefPtr<CSNGCatInnerObj> keepZone(zone), keepToy(toy);
    engine::RefPtr<engine::Node> petOnZone(engine::Node::create()), petOnToy(engine::Node::create());
    // Both pet numbers lead to a node, so if the toy's pet were got up too it would appear as an
    // "other pet" line and break the comparison below.
    petsApi().CZQPetMgr.getSearchPetAtIndex.link([&](int index) -> engine::Node* {
        return index == 3 ? petOnZone.get() : index == 4 ? petOnToy.get() : nullptr;
    });
    // The line records whether the zone still has a parent at the moment of the call; that is how
    // the order of getting up and leaving the map becomes visible.
    petsApi().CZQPet.fnReleaseFromObject.link([&](engine::Node* pet) {
        calls.push_back(std::string(pet == petOnZone.get() ? "zone pet" : "other pet") + " gets up" +
                        (zone->getParent() ? " on the map" : " after the zone left"));
    });
    cafeApi().CSNGCatInnerObj.SendServerMsg_StageObj.link([&](engine::Node* object, engine::Node* pet, int n) {
        calls.push_back("leave " + std::to_string(object == zone ? 7040 : 0) + (pet == petOnZone.get() ? " zone pet " : " ? ") +
                        std::to_string(n));
        return true;
    });
    cafeApi().CSNGCatInnerObj.setPossibleAttr.link([&](engine::Node* object, bool on) {
        calls.push_back(std::string(object == zone ? "zone" : "other") + (on ? " takes pets" : " takes none"));
    });
    // The sample server holds neither object: it takes the list as the real one would.
    server.queueAnswer(kSell, answerOf(1));
    select({zone, toy, chair});
    // Cleared after the selection, because the list is compared as a whole: any further call
    // during the sale, or another order, fails the test.
    calls.clear();

    EXPECT_TRUE(cafe->ServerSend_SelectAllObjs_Sell());

    EXPECT_EQ(lastP(kSell), "1001,7040^7041^7002");
    const std::vector<std::string> expected = {"zone pet gets up on the map", "leave 7040 zone pet 0", "zone takes pets"};
    EXPECT_EQ(calls, expected) << "only the photo zone's pet, and before the zone leaves";
    EXPECT_EQ(zone->getObjInfo()->getCropObjId(), 0);
    EXPECT_EQ(toy->getObjInfo()->getCropObjId(), 4) << "a timed toy keeps its pet to itself";
    EXPECT_EQ(zone->getParent(), nullptr);
    EXPECT_EQ(toy->getParent(), nullptr);
}

// --- look change ---------------------------------------------------------------------------------

struct LookCase {
    const char* name;
    int type, subtype, frame; // the placed piece
    Point tile;
    int32_t id;
    int lookSubtype;          // the new look: same type and frame
    const char* key;
    const char* p;
    const char* action;       // of the analytics record
};

TEST_F(EditBulkTest, AChangedChairOrLandmarkPieceTakesTheNewLookOnTheMapAndTheServer)
{
    const LookCase cases[] = {
        {"a chair", 11, 1, 0, {8, 5}, static_cast<int32_t>(kChairA), 1, kChange, "1001,7002,11,1,1",
         "change_incafe_chair_table"},
        {"the landmark of plot 6", 74, 6, 0, {12, 12}, kPlot6, 2, kLandmark, "1001,6,74,2,0,0", "change_landmark_objs"},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // A chair changes its frame, 11/1/0 to 11/1/1, a landmark piece its subtype, 74/6/0 to
        // 74/2/0. The row's lookSubtype is read for the landmark alone.
        const int lookFrame = c.type == 11 ? 1 : c.frame;
        const int lookSubtype = c.type == 11 ? c.subtype : c.lookSubtype;
        CSNGCatInnerObj* piece = put(c.type, c.subtype, c.frame, c.tile, static_cast<unsigned>(c.id));
        ASSERT_NE(piece, nullptr);
        settle();
        // Besides letting the parent be read later, this reference keeps the old piece's address
        // occupied, so the new object cannot land on it and the pointer comparison below is
        // reliable.
        const engine::RefPtr<CSNGCatInnerObj> old(piece);
        stockOnServer(c.type, lookSubtype, lookFrame);
        stockInHand(c.type, lookSubtype, lookFrame, 1);
        pendLook(c.type, lookSubtype, lookFrame, piece);
        cafe->setSelectObject(piece);
        cafe->setPlacementActive(true);

        cafe->change_incafe_chair_table();
        EXPECT_TRUE(called("gate VAZPanZoomLayer:6902"));
        settleAnswers(c.key);

        // A chair is named by its object id, 7002, followed by the new look 11,1,1. A landmark
        // piece is named by its plot number instead: 6, then the look 74,2,0 and one more 0.
        EXPECT_EQ(lastP(c.key), c.p);
        const unsigned id = static_cast<unsigned>(c.id);
        EXPECT_EQ(lookText(id), std::to_string(c.type) + "/" + std::to_string(lookSubtype) + "/" + std::to_string(lookFrame));
        EXPECT_NE(objects->getInnerObj_atId(static_cast<int>(id)), piece) << "a new object in its place";
        EXPECT_EQ(old->getParent(), nullptr);
        EXPECT_EQ(objects->getChangeObj(), nullptr);
        EXPECT_EQ(cafe->getSelectObject(), nullptr);
        EXPECT_FALSE(cafe->getPlacementActive());
        EXPECT_TRUE(called("mission 7 +1"));
        // The record holds the old look under T, S, F and the new one under CT, CS, CF. In "CT:11;
        // CS:1" the text after "T:11; " is "CS", so the search for the old look cannot hit the new
        // one. Records pile up over both cases, yet the types 11 and 74 keep each count at 1.
        const std::string detail = "T:" + std::to_string(c.type) + "; S:" + std::to_string(c.subtype) + "; F:" +
                                   std::to_string(c.frame) + "; Name:";
        const std::string newLook = "CT:" + std::to_string(c.type) + "; CS:" + std::to_string(lookSubtype) +
                                    "; CF:" + std::to_string(lookFrame) + "; CName:";
        EXPECT_EQ(recordsWith(detail), 1);
        EXPECT_EQ(recordsWith(newLook), 1);
        if (c.type == 11) {
            EXPECT_EQ(onServer(id), "11/1/1");
        } else {
            CurlApi read;
            // Landmarks are read through a request of their own; there the attribute S6 stands for
            // plot 6 and must now hold the subtype 2.
            ASSERT_TRUE(read.easyCmdCurlByPost("incafe_objs", "get_landmark_objs", "1001", false));
            EXPECT_NE(read.getResponseXml().find("S6=\"2\""), std::string::npos) << read.getResponseXml();
        }
    }
}

TEST_F(EditBulkTest, ALandmarkPieceOnNoKnownPlotCancelsTheChangeAndSendsNothing)
{
    // The same look as the landmark of plot 6, but under the id 7050, for which landmarkPlotOf()
    // gives 0. Without a plot no landmark request can be formed.
    CSNGCatInnerObj* piece = put(74, 6, 0, {12, 12}, 7050);
    ASSERT_NE(piece, nullptr);
    settle();
    pendLook(74, 2, 0, piece);
    cafe->setSelectObject(piece);
    cafe->setPlacementActive(true);

    cafe->change_incafe_chair_table();
    // A few frames, so that a request wrongly started would have the chance to show before the
    // lists are found empty.
    frames(3);

    EXPECT_TRUE(server.requestsFor(kLandmark).empty());
    EXPECT_TRUE(server.requestsFor(kChange).empty());
    EXPECT_EQ(objects->getChangeObjInfo(), nullptr) << "the pending look is let go";
    EXPECT_EQ(objects->getChangeObj(), nullptr);
    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_EQ(objects->getInnerObj_atId(7050), piece) << "the piece keeps its look";
    // The plot ids themselves are known; any other is none.
    EXPECT_EQ(VAZPanZoomLayer::landmarkPlotOf(static_cast<uint32_t>(kPlot2)), 2);
    EXPECT_EQ(VAZPanZoomLayer::landmarkPlotOf(static_cast<uint32_t>(kPlot6)), 6);
    EXPECT_EQ(VAZPanZoomLayer::landmarkPlotOf(7050), 0);
}

struct ChangeAnswer {
    const char* name;
    std::function<void(testserver::LocalGameServer&)> arm;
    bool applied;
};

TEST_F(EditBulkTest, AChangeAnsweredWithTwoIsAppliedAndARefusedOneLeavesTheOldLook)
{
    const ChangeAnswer cases[] = {
        {"result 2", [](testserver::LocalGameServer& s) { s.queueAnswer(kChange, answerOf(2)); }, true},
        {"result 0", [](testserver::LocalGameServer& s) { s.queueAnswer(kChange, answerOf(0)); }, false},
        {"result -1", [](testserver::LocalGameServer& s) { s.queueAnswer(kChange, answerOf(-1)); }, false},
        {"a dropped transfer", [](testserver::LocalGameServer& s) { s.setFault(kChange, Fault::closedWithoutAnswer()); },
         false},
    };
    for (const ChangeAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // The retry below waits for a total of 2 requests, so those of earlier cases must not
        // count.
        server.clearRequests();
        // The chair of the previous case is still filed under 7002. It leaves both the view and
        // the manager before a fresh 11/1/0 is put under the same id.
        if (CSNGCatInnerObj* left = objects->getInnerObj_atId(static_cast<int>(kChairA))) {
            cafe->DeleteObject(left);
            objects->removeObject(static_cast<int>(kChairA));
        }
        CSNGCatInnerObj* chair = put(11, 1, 0, {8, 5}, kChairA, 1);
        ASSERT_NE(chair, nullptr);
        settle();
        // The copy is put in hand alone, since a scripted answer or a fault takes the place of the
        // server's decision. The server gets its copy just before the retry, which it answers
        // itself.
        stockInHand(11, 1, 1, 1);
        pendLook(11, 1, 1, chair);
        c.arm(server);

        cafe->change_incafe_chair_table();
        settleAnswers(kChange);

        EXPECT_EQ(lookText(kChairA), c.applied ? "11/1/1" : "11/1/0");
        EXPECT_EQ(objects->getInnerObj_atId(static_cast<int>(kChairA)) == chair, !c.applied);
        EXPECT_EQ(called("mission 7 +1"), c.applied);
        if (!c.applied) {
            // The change is still pending: once the server answers again it goes through.
            server.clearFaults();
            server.clearAnswers();
            stockOnServer(11, 1, 1);
            // No new pendLook() comes before this: the retry works from the look and the chair
            // that the refused change left in the manager.
            cafe->change_incafe_chair_table();
            settleAnswers(kChange, 2);
            EXPECT_EQ(lookText(kChairA), "11/1/1");
            EXPECT_EQ(onServer(kChairA), "11/1/1");
        }
        server.resetCafes();
    }
}

TEST_F(EditBulkTest, TheGateRefusesASecondChangeWhileTheFirstIsInFlight)
{
    const auto list = chairs(2);
    ASSERT_NE(list[1], nullptr);
    settle();
    stockOnServer(11, 1, 1);
    stockOnServer(11, 1, 1);
    stockInHand(11, 1, 1, 2);
    pendLook(11, 1, 1, list[0]);

    // Both calls come without a frame between them, so the first request is still in flight when
    // the gate is asked again and returns false. One request in total is the proof; the two copies
    // in stock rule out a shortage as the cause.
    cafe->change_incafe_chair_table();
    cafe->change_incafe_chair_table();
    settleAnswers(kChange);
    frames(3);
    EXPECT_EQ(server.requestsFor(kChange).size(), 1u);
    EXPECT_EQ(lookText(kChairA), "11/1/1");

    // The first answered, the gate opens for the next one.
    pendLook(11, 1, 1, list[1]);
    cafe->change_incafe_chair_table();
    settleAnswers(kChange, 2);
    EXPECT_EQ(server.requestsFor(kChange).size(), 2u);
    EXPECT_EQ(lastP(kChange), "1001,7011,11,1,1");
    EXPECT_EQ(lookText(kChairB), "11/1/1");
}

TEST_F(EditBulkTest, ALandmarkTileGivingUpItsLastCopySwitchesTheMarksOff)
{
    CSNGCatInnerObj* tile = put(76, 1, 0, {12, 12}, static_cast<unsigned>(kPlot2));
    ASSERT_NE(tile, nullptr);
    settle();
    stockOnServer(76, 1, 0);
    stockInHand(76, 1, 0, 1);
    // One copy in hand and a look that equals the tile's own, 76/1/0. The change uses that copy
    // up, so the marks and the chooser have nothing left to offer and are switched off.
    pendLook(76, 1, 0, tile);

    cafe->change_incafe_chair_table();
    settleAnswers(kLandmark);

    EXPECT_EQ(lastP(kLandmark), "1001,2,76,1,0,0");
    EXPECT_TRUE(called("marks off"));
    EXPECT_TRUE(called("chooser hidden"));
    EXPECT_EQ(objects->getChangeObjInfo(), nullptr) << "no look is pending any more";
}

// --- the tap that starts it ------------------------------------------------------------------

struct TapCase {
    const char* name;
    int placedFrame;       // of the tapped chair 11/1/x
    int lookFrame;         // of the pending look 11/1/x
    // 0 and -1 differ: 0 puts a record with a count of zero into the inventory, -1 leaves it
    // without any record of the look.
    int inHand;            // copies of the look in the player's inventory; -1 none listed
    const char* outcome;   // "sent", or the shortage confirm "charge kind amount"
};

TEST_F(EditBulkTest, ATapOnAChairWhileALookIsPendingSendsItOrOffersToBuyIt)
{
    const TapCase cases[] = {
        {"a copy in hand", 0, 1, 1, "sent"},
        {"the last copy gone: the ribbon price", 0, 1, 0, "charge 8 5"},
        {"none listed: the gold price", 1, 0, -1, "charge 9 200"},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.resetCafes();
        server.clearRequests();
        calls.clear();
        confirm = nullptr;
        // Emptied for each case, since a copy left from an earlier one would turn a shortage into
        // a sent change.
        user->getInvenMgr()->setObjectInven({});
        CSNGCatInnerObj* chair = put(11, 1, c.placedFrame, {8, 5}, kChairA, 1);
        ASSERT_NE(chair, nullptr);
        settle();
        if (c.inHand >= 0)
            stockInHand(11, 1, c.lookFrame, static_cast<uint32_t>(c.inHand));
        pendLook(11, 1, c.lookFrame, nullptr);
        objects->fnObjindicator(11, 1, c.lookFrame, false);
        // Stocked on the server in the shortage cases too, because the change sent after the
        // confirm needs a copy there.
        stockOnServer(11, 1, c.lookFrame);
        cafe->setReDesignFlag(true);

        const Point at = windowPointOf(chair);
        fingersDown({1}, {at});
        fingersUp({1}, {at});

        EXPECT_EQ(cafe->getSelectObject(), nullptr) << "the pick is let go";
        EXPECT_FALSE(cafe->getPlacementActive());
        if (std::string(c.outcome) == "sent") {
            settleAnswers(kChange);
            EXPECT_EQ(lastP(kChange), "1001,7002,11,1,1");
            EXPECT_EQ(lookText(kChairA), "11/1/1");
        } else {
            EXPECT_TRUE(called(c.outcome));
            EXPECT_TRUE(server.requestsFor(kChange).empty());
            // Paid: the confirm sends the change.
            EXPECT_EQ(confirmTarget, cafe);
            // The kept callback must be the very method called on the next line, so that the
            // direct call stands for a paid confirm.
            ASSERT_TRUE(confirm == engine::callfuncND_selector(&VAZPanZoomLayer::fnBuyItemChairAndTable));
            cafe->fnBuyItemChairAndTable(nullptr, nullptr);
            settleAnswers(kChange);
            EXPECT_EQ(lastP(kChange), "1001,7002,11,1," + std::to_string(c.lookFrame));
        }
        // Home again for the next case.
        if (CSNGCatInnerObj* left = objects->getInnerObj_atId(static_cast<int>(kChairA))) {
            cafe->DeleteObject(left);
            objects->removeObject(static_cast<int>(kChairA));
        }
        // The pending look and target are cleared by hand, so that the next case starts from its
        // own pendLook() alone.
        objects->setChangeObjInfo(nullptr);
        objects->setChangeObj(nullptr);
    }
}

TEST_F(EditBulkTest, ATapOnAnotherKindWhileALookIsPendingOnlyLetsThePickGo)
{
    CSNGCatInnerObj* desk = put(10, 1, 0, {10, 5}, kTable);
    ASSERT_NE(desk, nullptr);
    // A chair the pending look would fit also stands on the map: the tap on the desk must not send
    // a change for it either.
    ASSERT_NE(put(11, 1, 0, {8, 5}, kChairA, 1), nullptr);
    settle();
    stockInHand(11, 1, 1, 1);
    pendLook(11, 1, 1, nullptr);
    objects->fnObjindicator(11, 1, 1, false);
    cafe->setReDesignFlag(true);

    const Point at = windowPointOf(desk);
    fingersDown({1}, {at});
    fingersUp({1}, {at});
    frames(3);

    EXPECT_EQ(cafe->getSelectObject(), nullptr);
    EXPECT_FALSE(cafe->getPlacementActive());
    EXPECT_TRUE(server.requestsFor(kChange).empty());
    EXPECT_EQ(confirm, nullptr);
    EXPECT_EQ(lookText(kTable), "10/1/0");
}

} // namespace
} // namespace edittest
