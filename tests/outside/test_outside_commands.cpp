// The server commands of an outside object over real HTTP to the local game server: what each
// sends, how each answer (and each failure) comes back to the object and the world view, and what
// the server holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "OutsideGround.h"
#include "app/AppApi.h"
#include "data/ObjData.h"
#include "engine/render/LabelAtlas.h"
#include "events/EventsApi.h"
#include "net/CZQOrvaneLog.h"
#include "quests/QuestsApi.h"
#include "server/XmlRecords.h"
#include "world/WorldApi.h"
#include "support/PercentDecoded.h"

namespace outsidetest {
namespace {

// Keys under which the server files answers, faults and request counts. The last two work on the
// inventory: kTakeOut brings an item from it onto the map, kStore puts a placed object back into
// it.
constexpr const char* kCreate = "outcafe_objs/create_outcafe_obj";
constexpr const char* kUpdate = "outcafe_objs/update_outcafe_obj";
constexpr const char* kSell = "outcafe_objs/delete_outcafe_obj";
constexpr const char* kComplete = "outcafe_objs/complete_system_obj";
constexpr const char* kRibbon = "outcafe_objs/complete_system_obj_with_ribbon";
constexpr const char* kTakeOut = "inven_objs/delete_inven_obj";
constexpr const char* kStore = "inven_objs/insert_incafe_obj_to_inven";

std::string percentDecoded(const std::string& text) { return testsupport::percentDecoded(text, false); }

// Walks the node tree depth first and gathers the text of each number label. A sale shows its
// payout in such a label, so the test can find it without knowing where it hangs.
void collectSigns(engine::Node* node, std::vector<std::string>& out)
{
    if (auto* label = dynamic_cast<engine::LabelAtlas*>(node))
        out.push_back(label->getString());
    for (engine::Node* child : node->getChildren())
        collectSigns(child, out);
}

// Fixture for the commands of a placed object. The world calls it links do two things: they note
// the call and pass it on to the real view, so that a test can check both the report and its
// effect on the map. place() puts an object on the view, a command sends its request, and
// answered() is checked before the result.
class OutsideCommandsTest : public OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        // The base SetUp may have stopped at a failed ASSERT, and the view linked below might then
        // not exist.
        if (HasFatalFailure())
            return;
        showCafe();
        auto& world = worldApi().VAZPanZoomLayer;
        // Notes the result and then lets the real view act on it, which is what ends the pick
        // after a placement.
        world.OutObjectBuyResult.link([this](int result) {
            results.push_back(result);
            view->OutObjectBuyResult(result);
        });
        // The real removal runs here too. The pointer is noted first, because the object may be
        // gone after the view has let go of it.
        world.DeleteOutObject.link([this](engine::Node* object) {
            deleted.push_back(object);
            return view->DeleteOutObject(object);
        });
        world.SetPutOutObjectPanLayer.link([this] { ++committed; });
        // The id each re-key files the object under, as the layer's manager sees it.
        outsideApi().CSNGCatOutObjMgr.setReOutObjectKey.link([this](engine::Node* mapLayer, engine::Node* object) {
            // Counts just the calls for the first layer whose object carries an info. Reading the
            // id at this moment shows whether it was set before the object was filed.
            auto* o = dynamic_cast<CSNGCatOutObj*>(object);
            if (mapLayer == firstLayer() && o && o->getVazObjInfo())
                rekeyed.push_back(o->getVazObjInfo()->getObjsId());
        });
        questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([this](int demand) { demands.push_back(demand); });
        // Keeps the kind and the type, so a placed smithy is noted as {5, 62}.
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link(
            [this](int kind, int type, int, int, int, int, int, int) { villages.push_back({kind, type}); });
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link(
            [this](int kind, int, int, int, int, int, int) { missions.push_back(kind); });
    }

    // An outside object of the sample table put on the world view as the placement does.
    CSNGCatOutObj* place(int type, int subtype, int id = 0, engine::Point tile = {-40.5f, 8}, uint8_t mirror = 1)
    {
        // The RefPtr holds a reference besides the creator's one, which is released at once. From
        // addChild on the view keeps the object alive.
        engine::RefPtr<CSNGCatOutObj> object(new CSNGCatOutObj());
        object->release();
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setMapPos(tile);
        info->setMirror(mirror);
        info->setObjsId(id);
        object->setVazObjInfo(info.get());
        object->setVazObjData(rows->FindObjData(type, subtype, 0));
        view->addChild(object.get());
        // A placement works on the picked object, and the create test later checks that a success
        // ends this pick.
        view->setSelectOutObject(object.get());
        return object.get();
    }
    bool onView(const CSNGCatOutObj* object) const { return object->getParent() == view; }
    // Compares addresses, which is reliable while the test keeps the object alive; a freed address
    // could be given to the next object.
    bool wasDeleted(const CSNGCatOutObj* object) const
    {
        return std::find(deleted.begin(), deleted.end(), object) != deleted.end();
    }
    // Empties the notes between two cases. The server's counts go on, which is why the tests carry
    // a running number for answered().
    void clearNotes()
    {
        results.clear();
        deleted.clear();
        rekeyed.clear();
        demands.clear();
        villages.clear();
        missions.clear();
        committed = 0;
    }
    // Sets the answer of a key, or drops its transfer.
    void answerWith(const std::string& key, const std::string& answer, bool drop)
    {
        // The answer is set even when the transfer is dropped, so a test can show that a good
        // answer is worth nothing if it does not arrive. The fault stays until clearFaults() is
        // called.
        server.setAnswer(key, answer);
        if (drop)
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
    }
    std::vector<std::string> signs() const
    {
        std::vector<std::string> out;
        collectSigns(scene, out);
        return out;
    }
    // The held outside objects of the sample cafe, as the next list read gives them.
    std::vector<testserver::XmlRecord> outsideList()
    {
        CurlApi api;
        EXPECT_TRUE(api.easyCmdCurlByPost("outcafe_objs", "get_outcafe_objs", std::to_string(kCafe).c_str(), false));
        return testserver::readElements(api.getResponseXml(), "ObjectInfo");
    }
    // Gives null if no record has the id. The pointer leads into the given list, so the list must
    // be kept as long as the record is read; a temporary list is good for a comparison with null
    // and no more.
    const testserver::XmlRecord* inList(const std::vector<testserver::XmlRecord>& list, int id)
    {
        for (const auto& o : list)
            if (o.number("OID") == id)
                return &o;
        return nullptr;
    }
    // Answers the box if it is open, so that the next case does not find a message of this one.
    void closeBox()
    {
        if (box()->isVisible())
            answerBox(true);
    }

    std::vector<int> results;
    std::vector<engine::Node*> deleted;
    std::vector<int> rekeyed;
    std::vector<int> demands;
    std::vector<std::pair<int, int>> villages;
    std::vector<int> missions;
    // Counts how often a placement was committed to the world layer.
    int committed = 0;
};

TEST_F(OutsideCommandsTest, EachSenderPostsItsParametersThroughItsGate)
{
    std::vector<std::string> gates;
    // The gate is asked with a tag before a request goes out. Noting the tags shows that each
    // sender passes it once and under its own name.
    appApi().CZQGameLayer.fnNetworkCountCheck.link([&gates](const std::string& tag, bool, bool, bool) {
        gates.push_back(tag);
        return true;
    });
    // The parameters start with the cafe id 1001. Tile coordinates are written with six decimals,
    // so -40.5 becomes -40.500000. Create and take-out send no object id of their own, as the
    // server has yet to give one.
    struct Case {
        const char* key;
        const char* gate;
        std::string p;
        std::function<void(CSNGCatOutObj*)> send;
        int type;
        int subtype;
        int id;
    } cases[] = {
        {kCreate, "CSNGCatOutObj:1282", "1001,-40.500000,8.000000,62,1,0,1,0",
         [](CSNGCatOutObj* o) { o->ServerPostBuyObject(); }, 62, 1, 0},
        {kUpdate, "CSNGCatOutObj:1420", "1001,8001,-40.500000,8.000000,62,1,0,1",
         [](CSNGCatOutObj* o) { o->update_outcafe_obj(); }, 62, 1, 8001},
        {kSell, "CSNGCatOutObj:1506", "1001,8003", [](CSNGCatOutObj* o) { o->ServerPostSellObject(); }, 63, 1, 8003},
        {kComplete, "CSNGCatOutObj:1695", "1001,8002", [](CSNGCatOutObj* o) { o->fnComplete_system_obj(); }, 68, 1,
         8002},
        {kRibbon, "CSNGCatOutObj:1644", "1001,8002",
         [](CSNGCatOutObj* o) { o->fnComplete_system_obj_with_ribbon(); }, 68, 1, 8002},
        {kTakeOut, "CSNGCatOutObj:1950", "1001,0,63,1,0,1,-40.500000,8.000000,0",
         [](CSNGCatOutObj* o) { o->ServerPostOutInvenObject(); }, 63, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        gates.clear();
        CSNGCatOutObj* o = place(c.type, c.subtype, c.id);
        c.send(o);
        // The request has to be answered before its parameters are compared, because the senders
        // do not wait for it.
        ASSERT_TRUE(answered(c.key, 1));
        EXPECT_EQ(lastP(c.key), c.p);
        EXPECT_EQ(gates, std::vector<std::string>{c.gate});
        closeBox();
    }
    // The store goes on the blocking road, past the gate.
    gates.clear();
    // This call returns with the answer already in, so the request can be checked at once without
    // answered().
    place(63, 1, 8003)->InInvenOutObject();
    EXPECT_EQ(lastP(kStore), "1001,8003,0,63,1,0");
    EXPECT_TRUE(gates.empty());
}

TEST_F(OutsideCommandsTest, EveryCreateAnswerEndsInOnePurchaseResult)
{
    // A positive OutCafeObjsId is used first and Index stands in when it is 0 or missing. If
    // neither is positive, the placement has failed even with Result 1. Slots are taken over on
    // success, and a missing value counts as 0. The durability counter goes from 5 to 0 with 3
    // slots but stays at 5 with none.
    struct Case {
        const char* what;
        std::string answer;
        bool drop;
        int id;           // 0: the placement failed
        int slots;        // the record's slot count afterwards
        int drb;          // its durability counter afterwards
    } cases[] = {
        {"OutCafeObjsId", rslt("1", R"(<ObjectInfo OutCafeObjsId="9100" Index="7" Slots="3" />)"), false, 9100, 3, 0},
        {"Index when the id is 0", rslt("1", R"(<ObjectInfo OutCafeObjsId="0" Index="9101" Slots="0" />)"), false,
         9101, 0, 5},
        {"Index when the id is missing", rslt("1", R"(<ObjectInfo Index="9102" />)"), false, 9102, 0, 5},
        {"no ObjectInfo", rslt("1"), false, 0, 2, 5},
        {"both ids 0", rslt("1", R"(<ObjectInfo OutCafeObjsId="0" Index="0" Slots="2" />)"), false, 0, 2, 5},
        {"a negative id", rslt("1", R"(<ObjectInfo OutCafeObjsId="-4" Index="-4" />)"), false, 0, 2, 5},
        {"Result 0", rslt("0", R"(<ObjectInfo OutCafeObjsId="9103" />)"), false, 0, 2, 5},
        {"Result -1", rslt("-1", R"(<ObjectInfo OutCafeObjsId="9104" />)"), false, 0, 2, 5},
        {"a dropped transfer", rslt("1", R"(<ObjectInfo OutCafeObjsId="9105" />)"), true, 0, 2, 5},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearNotes();
        answerWith(kCreate, c.answer, c.drop);
        CSNGCatOutObj* o = place(62, 1);
        // A failed placement takes the object off the view. This reference keeps it readable for
        // the checks below.
        engine::RefPtr<CSNGCatOutObj> keep(o);
        // Both values are set to something a success should change or keep, so that an untouched
        // record can be told from a written one.
        o->getVazObjInfo()->setDRB(5);
        o->getVazObjInfo()->setisBuilding(true);
        o->ServerPostBuyObject();
        ASSERT_TRUE(answered(kCreate, ++asked));
        // Faults are lifted at once, or a dropped transfer would also hit the next request of this
        // key.
        server.clearFaults();
        CSNGOutObjectInfo* info = o->getVazObjInfo();
        EXPECT_EQ(info->getObjsId(), c.id);
        EXPECT_EQ(info->getSlotCount(), c.slots);
        EXPECT_EQ(info->getDRB(), c.drb);
        if (c.id > 0) {
            EXPECT_EQ(results, std::vector<int>{1});
            EXPECT_FALSE(wasDeleted(o));
            EXPECT_TRUE(onView(o));
            // One filing under the new id. It must come after the id is set, since the recorder
            // reads the id from the object.
            EXPECT_EQ(rekeyed, std::vector<int>{c.id});
            EXPECT_EQ(info->getCreateTime(), static_cast<uint32_t>(logintest::kNow));
            EXPECT_FALSE(info->getisBuilding());
            EXPECT_EQ(demands, std::vector<int>{4});
            EXPECT_EQ(villages, (std::vector<std::pair<int, int>>{{5, 62}}));
            EXPECT_EQ(view->getSelectOutObject(), nullptr) << "the pick ends";
        } else {
            // A failure reports exactly one 0 as well. The world view learns of the end of a
            // placement through this call, whichever way it ends.
            EXPECT_EQ(results, std::vector<int>{0});
            EXPECT_TRUE(wasDeleted(o));
            EXPECT_FALSE(onView(o)) << "the half-placed object leaves the map";
            EXPECT_TRUE(rekeyed.empty()) << "nothing is filed under 0";
            EXPECT_TRUE(demands.empty());
            EXPECT_TRUE(villages.empty());
        }
    }
    // The next placement goes through to the server's own answer, which holds the object.
    server.clearAnswers();
    clearNotes();
    CSNGCatOutObj* o = place(62, 1, 0, {-44, 9}, 0);
    o->ServerPostBuyObject();
    ASSERT_TRUE(answered(kCreate, ++asked));
    EXPECT_EQ(results, std::vector<int>{1});
    const int id = o->getVazObjInfo()->getObjsId();
    // 8005 is the highest sample id used in these tests, so a larger one was given out by the
    // server.
    ASSERT_GT(id, 8005);
    const auto list = outsideList();
    const auto* held = inList(list, id);
    // The object is also looked up in the server's list, which shows that the sent tile and type
    // arrived there.
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->number("X"), -44);
    EXPECT_EQ(held->number("T"), 62);
    EXPECT_EQ(held->number("BC"), 0);
}

TEST_F(OutsideCommandsTest, RefusedGatesEndPlacementsAndSendNothing)
{
    // With the gate refusing, no answer will ever come. Commands that belong to a placement must
    // then report their end themselves.
    appApi().CZQGameLayer.fnNetworkCountCheck.link([](const std::string&, bool, bool, bool) { return false; });
    struct Case {
        const char* what;
        std::function<void(CSNGCatOutObj*)> send;
        std::vector<int> results;
        // Create and take-out remove the object, since the server does not know it yet. A move
        // reports 0 too but leaves the object, and selling or finishing reports nothing.
        bool removed;
    } cases[] = {
        {"create", [](CSNGCatOutObj* o) { o->ServerPostBuyObject(); }, {0}, true},
        {"move", [](CSNGCatOutObj* o) { o->update_outcafe_obj(); }, {0}, false},
        {"take-out", [](CSNGCatOutObj* o) { o->ServerPostOutInvenObject(); }, {0}, true},
        {"sell", [](CSNGCatOutObj* o) { o->ServerPostSellObject(); }, {}, false},
        {"finish", [](CSNGCatOutObj* o) { o->fnComplete_system_obj(); }, {}, false},
        {"finish with ribbons", [](CSNGCatOutObj* o) { o->fnComplete_system_obj_with_ribbon(); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearNotes();
        CSNGCatOutObj* o = place(62, 1, 8001);
        engine::RefPtr<CSNGCatOutObj> keep(o);
        c.send(o);
        // Gives a request sent by mistake the time to arrive, so that the count of 0 at the end
        // means something.
        settle();
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(wasDeleted(o), c.removed);
        EXPECT_EQ(onView(o), !c.removed);
    }
    for (const char* key : {kCreate, kUpdate, kSell, kComplete, kRibbon, kTakeOut})
        EXPECT_EQ(sent(key), 0u) << key;
}

TEST_F(OutsideCommandsTest, MoveAnswersEndInOnePurchaseResultAndKeepTheObject)
{
    // Unlike a failed create, a failed move must not remove the object: the server still holds it
    // at its old place.
    struct Case {
        const char* what;
        std::string answer;
        bool drop;
        int result;
    } cases[] = {
        {"Result 0", rslt("0"), false, 0},
        {"Result -1", rslt("-1"), false, 0},
        {"a dropped transfer", rslt("1"), true, 0},
        {"done", rslt("1"), false, 1},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearNotes();
        answerWith(kUpdate, c.answer, c.drop);
        CSNGCatOutObj* o = place(62, 1, 8001);
        o->update_outcafe_obj();
        ASSERT_TRUE(answered(kUpdate, ++asked));
        server.clearFaults();
        EXPECT_EQ(results, std::vector<int>{c.result});
        EXPECT_FALSE(wasDeleted(o));
    }
    // The server's own answer moves the held smithy.
    server.clearAnswers();
    clearNotes();
    // Without a set answer the server handles the move itself, and the list read afterwards must
    // show the new tile (-31, 6).
    place(62, 1, 8001, {-31, 6}, 0)->update_outcafe_obj();
    ASSERT_TRUE(answered(kUpdate, ++asked));
    EXPECT_EQ(results, std::vector<int>{1});
    const auto list = outsideList();
    ASSERT_NE(inList(list, 8001), nullptr);
    EXPECT_EQ(inList(list, 8001)->number("X"), -31);
    EXPECT_EQ(inList(list, 8001)->number("Y"), 6);
}

TEST_F(OutsideCommandsTest, ASaleFliesItsPayoutAndRemovesTheObject)
{
    // Ribbons pay twenty times their price; gold a tenth, cut to whole coins.
    engine::RefPtr<ObjData> golden(new ObjData());
    golden->release();
    golden->setType(63);
    golden->setSubtype(1);
    golden->setGold(95);
    struct Case {
        const char* what;
        ObjData* row;
        std::string sign;
    } cases[] = {
        {"a cash price of 3", rows->FindObjData(69, 1, 0), "+60"},
        {"gold 95 without a cash price", golden.get(), "+9"},
    };
    std::size_t asked = 0;
    server.setAnswer(kSell, rslt("1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.row, nullptr);
        clearNotes();
        CSNGCatOutObj* o = place(c.row->getType(), c.row->getSubtype(), 8003);
        engine::RefPtr<CSNGCatOutObj> keep(o);
        // The row replaces the one place() looked up, because the hand-made row is not in the
        // sample table.
        o->setVazObjData(c.row);
        // Labels of the scene and of earlier sales may still be there, so the test counts the new
        // one against the number before.
        const std::size_t before = signs().size();
        o->ServerPostSellObject();
        ASSERT_TRUE(answered(kSell, ++asked));
        const std::vector<std::string> now = signs();
        ASSERT_EQ(now.size(), before + 1);
        EXPECT_EQ(now.back(), c.sign);
        EXPECT_TRUE(wasDeleted(o));
        EXPECT_FALSE(onView(o));
        EXPECT_TRUE(results.empty()) << "a sale is no placement";
    }

    // A failed sale keeps the object. A dropped transfer and Result -4 each show their own text
    // under a common title, while the other failures stay silent.
    struct Failure {
        const char* what;
        std::string answer;
        bool drop;
        int body; // 0: no message
    } failures[] = {
        {"a dropped transfer", rslt("1"), true, 357},
        {"Result -4", rslt("-4"), false, 356},
        {"Result -1", rslt("-1"), false, 0},
        {"Result 0", rslt("0"), false, 0},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        clearNotes();
        answerWith(kSell, f.answer, f.drop);
        CSNGCatOutObj* o = place(69, 1, 8003);
        o->ServerPostSellObject();
        ASSERT_TRUE(answered(kSell, ++asked));
        server.clearFaults();
        EXPECT_FALSE(wasDeleted(o));
        EXPECT_TRUE(onView(o));
        if (f.body) {
            EXPECT_TRUE(boxShows(text(355)));
            EXPECT_TRUE(boxShows(text(f.body)));
            closeBox();
        } else {
            EXPECT_FALSE(box()->isVisible());
        }
    }

    // The server's own answer: the sample rows are not sellable; a sellable row lets the windmill go.
    server.clearAnswers();
    CSNGCatOutObj* sign = place(61, 31, 8005);
    // The server refuses this sale by its own rules, and the player sees the same text as for
    // Result -4.
    sign->ServerPostSellObject();
    ASSERT_TRUE(answered(kSell, ++asked));
    EXPECT_TRUE(boxShows(text(356)));
    closeBox();
    const auto table = std::filesystem::temp_directory_path() / "outside-sellable.csv";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the server reads it in the next one. Its one row makes type 63, subtype 1 sellable.
    std::ofstream(table) << "type,subtype,spriteframe,sellable\n63,1,0,1\n";
    server.setObjectData(table);
    place(63, 1, 8003)->ServerPostSellObject();
    ASSERT_TRUE(answered(kSell, ++asked));
    const auto list = outsideList();
    EXPECT_EQ(inList(list, 8003), nullptr);
    // The refused object has to be in the list still, so the sale removed the windmill alone.
    EXPECT_NE(inList(list, 8005), nullptr);
    std::filesystem::remove(table);
}

TEST_F(OutsideCommandsTest, FinishingABuildingOpensItAndRibbonsLeaveTheOpeningToTheNextTouch)
{
    // Failures leave the building as it was, for the next touch to try again.
    struct Road {
        const char* key;
        // Both ways take the same failures, so the sender is held as a member pointer and called
        // on the placed object.
        void (CSNGCatOutObj::*send)();
    } roads[] = {{kComplete, &CSNGCatOutObj::fnComplete_system_obj},
                 {kRibbon, &CSNGCatOutObj::fnComplete_system_obj_with_ribbon}};
    for (const Road& r : roads) {
        // Counts start again for each command, as the server counts the answers of each key
        // separately.
        std::size_t asked = 0;
        const struct {
            const char* what;
            const char* result;
            bool drop;
        } failures[] = {{"Result 0", "0", false}, {"Result -1", "-1", false}, {"dropped", "1", true}};
        for (const auto& f : failures) {
            SCOPED_TRACE(std::string(r.key) + " " + f.what);
            clearNotes();
            answerWith(r.key, rslt(f.result), f.drop);
            CSNGCatOutObj* o = place(68, 1, 8002);
            // An odd start time works as a mark: if a failure touched the record, 1234 would be
            // gone.
            o->getVazObjInfo()->setCreateTime(1234);
            (o->*r.send)();
            ASSERT_TRUE(answered(r.key, ++asked));
            server.clearFaults();
            EXPECT_FALSE(o->getVazObjInfo()->getisBuilding());
            EXPECT_EQ(o->getVazObjInfo()->getCreateTime(), 1234u);
            EXPECT_TRUE(villages.empty());
            closeBox();
        }
    }
    server.clearAnswers();
    // Also sets the request counts back, which is why the checks below wait for answer 1 again.
    server.clearRequests();

    // The server's own answers for the alchemy works under construction.
    clearNotes();
    CSNGCatOutObj* alchemy = place(68, 1, 8002);
    alchemy->getVazObjInfo()->setCreateTime(1234);
    alchemy->fnComplete_system_obj_with_ribbon();
    ASSERT_TRUE(answered(kRibbon, 1));
    // The ribbon way just sets the start time to 0. The building is ready but closed, and opening
    // it takes the plain finish that follows.
    EXPECT_EQ(alchemy->getVazObjInfo()->getCreateTime(), 0u);
    EXPECT_FALSE(alchemy->getVazObjInfo()->getisBuilding()) << "not opened by itself";

    // The clock is moved on, so that the start time written by the finish can be told from the one
    // the ground began with.
    CZQTimer::getShareLocalizaion()->ServerTime = static_cast<unsigned>(logintest::kNow + 7);
    alchemy->fnComplete_system_obj();
    ASSERT_TRUE(answered(kComplete, 1));
    // Mind the sense of this flag: it turns true when the building is opened and is false while it
    // is still being built.
    EXPECT_TRUE(alchemy->getVazObjInfo()->getisBuilding());
    EXPECT_EQ(alchemy->getVazObjInfo()->getCreateTime(), CZQTimer::getShareLocalizaion()->ServerTime);
    // The village quest hears of the opening once. The ribbon finish before it left no note,
    // though the notes were not emptied in between.
    EXPECT_EQ(villages, (std::vector<std::pair<int, int>>{{100, 68}}));
    EXPECT_TRUE(results.empty()) << "a finish is no placement";
    const auto list = outsideList();
    ASSERT_NE(inList(list, 8002), nullptr);
    EXPECT_EQ(inList(list, 8002)->number("BC"), 1);
}

TEST_F(OutsideCommandsTest, TakeOutAnswersEndInOnePurchaseResult)
{
    // Result -3 has a title and text of its own; the other failures share one pair. An answer with
    // Result 1 but no usable id belongs to the failures as well.
    struct Case {
        const char* what;
        std::string answer;
        bool drop;
        int title;
        int body;
    } failures[] = {
        {"Result -3", rslt("-3"), false, 353, 354},
        {"Result 0", rslt("0"), false, 352, 343},
        {"Result -2", rslt("-2"), false, 352, 343},
        {"a dropped transfer", rslt("1", R"(<ObjectInfo IncafeObjsId="9200" />)"), true, 352, 343},
        {"an id of 0", rslt("1", R"(<ObjectInfo IncafeObjsId="0" Index="0" />)"), false, 352, 343},
    };
    std::size_t asked = 0;
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        clearNotes();
        answerWith(kTakeOut, c.answer, c.drop);
        CSNGCatOutObj* o = place(63, 1);
        // The object is removed on failure and read afterwards, so the test holds it.
        engine::RefPtr<CSNGCatOutObj> keep(o);
        o->ServerPostOutInvenObject();
        ASSERT_TRUE(answered(kTakeOut, ++asked));
        server.clearFaults();
        EXPECT_EQ(results, std::vector<int>{0});
        EXPECT_TRUE(wasDeleted(o));
        EXPECT_FALSE(onView(o));
        EXPECT_TRUE(rekeyed.empty());
        // Neither the commit nor the mission may be reached, since the item never left the
        // inventory.
        EXPECT_EQ(committed, 0);
        EXPECT_TRUE(missions.empty());
        EXPECT_TRUE(boxShows(text(c.title)));
        EXPECT_TRUE(boxShows(text(c.body)));
        closeBox();
    }

    // Index stands in for a missing id.
    clearNotes();
    server.setAnswer(kTakeOut, rslt("1", R"(<ObjectInfo IncafeObjsId="0" Index="9201" />)"));
    CSNGCatOutObj* indexed = place(63, 1);
    indexed->ServerPostOutInvenObject();
    ASSERT_TRUE(answered(kTakeOut, ++asked));
    // The same rule as for a create: with the main id at 0, Index gives the id.
    EXPECT_EQ(indexed->getVazObjInfo()->getObjsId(), 9201);
    EXPECT_EQ(results, std::vector<int>{1});

    // The server's own answers: the windmill goes into the inventory and comes back out.
    server.clearAnswers();
    CSNGCatOutObj* stored = place(63, 1, 8003);
    engine::RefPtr<CSNGCatOutObj> keepStored(stored);
    // The windmill has to be stored first, so that the server's inventory has one to give back.
    ASSERT_TRUE(stored->InInvenOutObject());
    EXPECT_EQ(inList(outsideList(), 8003), nullptr);
    // Storing noted a removal of its own; the checks below should see the take-out alone.
    clearNotes();
    CSNGCatOutObj* o = place(63, 1, 0, {-20, 9}, 1);
    o->ServerPostOutInvenObject();
    ASSERT_TRUE(answered(kTakeOut, ++asked));
    EXPECT_EQ(results, std::vector<int>{1});
    const int id = o->getVazObjInfo()->getObjsId();
    // The object comes back under a new id and not under its old 8003.
    ASSERT_GT(id, 8005);
    EXPECT_EQ(rekeyed, std::vector<int>{id});
    EXPECT_EQ(committed, 1);
    // The take-out counts for the mission of kind 7 and, like a purchase, for the village quest of
    // kind 5.
    EXPECT_EQ(missions, std::vector<int>{7});
    EXPECT_EQ(villages, (std::vector<std::pair<int, int>>{{5, 63}}));
    EXPECT_FALSE(wasDeleted(o));
    const auto list = outsideList();
    ASSERT_NE(inList(list, id), nullptr);
    EXPECT_EQ(inList(list, id)->number("X"), -20);
}

TEST_F(OutsideCommandsTest, StoringKeepsTheObjectOnEveryFailure)
{
    // Storing waits for its answer and tells the outcome by its return value, so these cases need
    // no answered().
    struct Case {
        const char* what;
        std::string answer;
        bool drop;
    } failures[] = {
        {"Result 0", rslt("0"), false},
        {"Result -1", rslt("-1"), false},
        {"a dropped transfer", rslt("1"), true},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        clearNotes();
        answerWith(kStore, c.answer, c.drop);
        CSNGCatOutObj* o = place(63, 1, 8003);
        EXPECT_FALSE(o->InInvenOutObject());
        server.clearFaults();
        // The object must stay in place until the server has confirmed, or a failed request would
        // lose it on the map.
        EXPECT_TRUE(onView(o));
        EXPECT_FALSE(wasDeleted(o));
        EXPECT_TRUE(CZQOrvaneLog::instance().getAddInfo().empty()) << "the item text is not left for another record";
        EXPECT_TRUE(boxShows(text(352)));
        EXPECT_TRUE(boxShows(text(343)));
        closeBox();
    }
    server.clearAnswers();
    clearNotes();
    CSNGCatOutObj* o = place(63, 1, 8003);
    engine::RefPtr<CSNGCatOutObj> keep(o);
    // The number of records before the call, so that the last record afterwards is known to be a
    // new one.
    const std::size_t records = logRecords().size();
    EXPECT_TRUE(o->InInvenOutObject());
    // The stored item travels with the analytics record, quoted.
    const std::vector<std::string> after = logRecords();
    ASSERT_GT(after.size(), records);
    // After decoding, the item stands as \"T63,S1,F0\" with its quotes escaped: type 63, subtype 1
    // and sprite frame 0.
    EXPECT_NE(percentDecoded(after.back()).find(R"(\"T63,S1,F0\")"), std::string::npos) << after.back();
    EXPECT_TRUE(wasDeleted(o));
    EXPECT_FALSE(onView(o));
    EXPECT_TRUE(results.empty()) << "storing is no placement";
    EXPECT_FALSE(box()->isVisible());
    EXPECT_EQ(inList(outsideList(), 8003), nullptr);
}

} // namespace
} // namespace outsidetest
