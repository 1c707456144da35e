// Placing and storing interior objects over the local game server: the parameters each sender
// posts, what a confirmed, refused or id-less purchase leaves behind (an id-less one is looked up
// in the object list again), floor and wall pieces' local ids, look changes that carry a kitchen
// order over, take-outs that stop at the map's allowance, sales and their refunds, the blocking
// inventory stores that keep what the server holds, and the in-flight flag of floor, wall and
// inventory requests on every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CafeFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "data/CZQObjectTables.h"
#include "data/EffectFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/RecordingJavaSide.h"
#include "net/JavaCalls.h"
#include "engine/render/LabelAtlas.h"
#include "events/EventsApi.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQOrvaneLog.h"
#include "pets/PetsApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/UiApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/WorldApi.h"
#include "support/PercentDecoded.h"

namespace {

using cafetest::CafeTest;
using effecttest::EffectStage;

// One row of this test's object table; prices and limits beyond the shared fixture's columns.
struct Item {
    // Rows with "-1" follow a named row of the same type in the table below.
    const char* group;
    // The rows are filled by position, so a field added in between shifts the numbers after it. In
    // the toy's row, for example, the values after frame 0 are gold 100, cash 0, exp 0, maxCount
    // 0, a 1 x 1 footprint, charge time 60 and build time 300.
    int type, index, subtype, frame;
    // Cash is what the tests call ribbons. A maxCount of 0 does not mean unlimited: it ends a
    // take-out after one piece.
    int gold = 0, cash = 0, exp = 0, maxCount = 0;
    // The footprint in tiles. It decides the counter's building box (2 x 1) and the size the rug
    // enters the depth list with (2 x 3).
    int workX = 1, workY = 1;
    // The build time is added to the served clock when a toy is placed, which is where the 300 in
    // the toy tests comes from.
    int chargeTime = 0, buildTime = 0;
    int category = 0, subCategory = 0;
};

// The tests' expected amounts hang on these rows: the plant's 3 cash gives the "+60" refund and
// its 30 exp the "+30" sign, and the oven's 300 gold is out of reach for a player with 10.
std::vector<Item> items()
{
    return {
        {"PetToy", 2, 1, 1, 0, 100, 0, 0, 0, 1, 1, 60, 300},
        {"-1", 2, 2, 2, 0, 100},  // a pet sofa: no charge time
        {"Ticket", 3, 1, 1, 0, 10},
        {"Counter", 4, 1, 1, 0, 500, 0, 0, 0, 2, 1, 0, 600, 1, 1},
        {"Fridge", 5, 1, 1, 0},
        {"Mixer", 6, 1, 1, 0},
        {"Booth", 7, 1, 1, 0},
        {"Oven", 8, 1, 1, 0, 300},
        {"-1", 8, 2, 2, 0, 400},
        {"Order", 9, 1, 1, 0},
        {"-1", 9, 2, 2, 0},
        {"-1", 9, 3, 3, 0},
        {"-1", 9, 4, 4, 0},
        {"Table", 10, 1, 1, 0, 50, 0, 0, 10, 2, 2},
        {"Chair", 11, 1, 1, 0, 25, 0, 0, 10},
        {"Wall", 12, 1, 1, 0, 10},
        {"-1", 12, 2, 2, 0, 10},
        {"Floor", 13, 1, 1, 0, 10},
        {"-1", 13, 2, 2, 0, 10},
        {"Door", 14, 1, 1, 0, 200},
        {"Plant", 15, 1, 1, 0, 0, 3, 30},
        {"Voucher", 22, 1, 1, 0, 0, 2},
        {"Toy2", 73, 1, 1, 0},
        {"Rug", 78, 1, 1, 0, 80, 0, 0, 0, 2, 3},
    };
}

std::string itemRow(const Item& i)
{
    // The first seven columns go in by position and the others by name, so the positional part has
    // to follow the shared row's member order.
    cafetest::Row r{i.group, i.type, i.index, i.subtype, i.frame, i.workX, i.workY};
    r.chargeTime = i.chargeTime;
    r.buildTime = i.buildTime;
    r.category = i.category;
    r.subCategory = i.subCategory;
    r.gold = i.gold;
    r.cash = i.cash;
    r.exp = i.exp;
    r.maxCount = i.maxCount;
    return cafetest::csvRow(r);
}

// An element without content does not read as an answer: an empty one keeps a blank.
std::string ok(const std::string& inner = " ")
{
    // The timestamp placeholder is left for the server to fill in when it answers.
    return "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\">" + inner + "</RSLT>";
}
// Keeps a blank inside for the same reason as the confirmed answer, so a refusal is read as a
// refusal and not as a broken answer.
std::string result(int code) { return "<RSLT Result=\"" + std::to_string(code) + "\" timestamp=\"{{timestamp}}\"> </RSLT>"; }
// The attributes are pasted as they are, so the caller supplies the inner quotes.
std::string objectInfo(const std::string& attrs) { return "<ObjectInfo " + attrs + "/>"; }

// Runs the real senders against a local server while the hooks to the map view, shop, quests and
// pets write one line per call into a list. The tests compare those lines, often with their order,
// and a few switches such as gateOpen steer what the hooks answer.
class PlacingTest : public CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        // Replaces the shared object table with this file's own rows, because the tests need
        // prices, limits and build times.
        std::string csv = cafetest::kHeader;
        for (const Item& i : items())
            csv += itemRow(i);
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // The old table is destroyed before the new one is made. Assigning straight away would
        // have both alive for a moment.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        // The expansion step of a 20 x 20 cafe is 3 (2 while its expansion is not done): two
        // chairs and one table either way.
        writeResource("Data/CafeExpand.csv",
                      cafetest::enciphered("Level,IngredientNo_1,IngredientNo_2,IngredientNo_3,CafeLevel,Gold,Time,Table,"
                                           "Chair,Cash\r\n2,0,0,0,1,0,0,1,2,0\r\n3,0,0,0,1,0,0,1,2,0\r\n"));
        // The tables are dropped after the expansion file is written, so that their next use reads
        // it. The allowance of two chairs comes from there.
        CZQObjectTables::DeleteObjTables();
        std::string language = "Index,Text\n";
        // Each text becomes "t" and its id, so a box shows up as "t342/t343" and an expected value
        // names the texts directly.
        for (int id : {276, 277, 289, 342, 343, 347, 348, 349, 352, 353, 354, 355, 356, 357})
            language += std::to_string(id) + ",t" + std::to_string(id) + "\n";
        writeResource("Data/Language_en.csv", cafetest::enciphered(language));
        engine::SettingsStore::instance().setString("InGameLanguage", "Language_en");
        // Comes after both the file and the setting, since the texts are loaded again on the next
        // use.
        CZQLocalizaion::DeleteShareLocalizaion();

        engine::Director::reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        stage = std::make_unique<EffectStage>(scene);
        ASSERT_TRUE(testsupport::serveGame(server));
        java = testsupport::installConnectedJavaSide(previousJava);
        CurlApi::setLoginKey("key");

        // Held by a plain pointer with the reference from new, which TearDown gives back.
        user = new CSNGUser();
        // The player starts with 1000 gold and 10 cash, enough for the items most tests buy. The
        // cafe id 1001 leads nearly all the posted parameter lists.
        ASSERT_TRUE(user->ReadServerScriptInfo(
            "<RSLT Result=\"1\" timestamp=\"1700000000\"><User><UD AID=\"5\" CID=\"1001\" CL=\"10\" G=\"1000\" C=\"10\"/></User></RSLT>"));
        mgr = cafe_layers::of(ownLayer, true);
        ASSERT_NE(mgr, nullptr);
        // The senders and the test have to look at the same manager, so the one shown is checked
        // against the one of this layer.
        ASSERT_EQ(cafe_layers::shown(0), mgr);
        // The log is a singleton, so a store text left by another test could otherwise appear in
        // this one's records.
        CZQOrvaneLog::instance().reset();
        recordLinks();
    }

    // The network goes first, while the objects an answer might still reach exist. The user is
    // tested for null because the setup can stop before making it.
    void TearDown() override
    {
        AsyncHttpClient::destroyInstance();
        stage.reset();
        objects.clear();
        if (user)
            user->release();
        testsupport::stopServing(server);
        engine::setJavaSide(std::move(previousJava));
        CurlApi::LoginKeyInit();
        // These tables were read from this test's files and must not serve the next test.
        CZQObjectTables::DeleteObjTables();
        engine::Director::reset();
        CafeTest::TearDown();
    }

    // An object as the world view makes it for placing: on the layer, not yet filed.
    CSNGCatInnerObj* make(int type, int subtype, int frame, engine::Point tile = {5, 5}, unsigned id = 0,
                          uint8_t mirror = 0)
    {
        // The record goes out of scope at the end of the function. The object gets the description
        // from it in CreateInnerObj.
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        // Id 0 means that the server has not named the object, so a name like "11#0" in the list
        // is an object still without one.
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setObjSpriteFrame(frame);
        info->setMapPos(tile);
        info->setMirror(mirror);
        auto* raw = new CSNGCatInnerObj();
        // The creator's reference goes to the pool, which drops it later. The smart pointer's own
        // reference keeps the object alive after that.
        raw->handCreatorReferenceToPool();
        engine::RefPtr<CSNGCatInnerObj> o(raw);
        // An ASSERT needs a function that returns void, so the checks here are EXPECTs.
        EXPECT_TRUE(o->init());
        EXPECT_TRUE(o->CreateInnerObj(info.get())) << type << "/" << subtype;
        ownLayer->addChild(o.get());
        // Keeps the returned plain pointer valid until TearDown, even when the tested code takes
        // the object off the layer.
        objects.push_back(o);
        return o.get();
    }
    // The same, filed in the layer's manager (a server id, or a temporary one without).
    CSNGCatInnerObj* placed(int type, int subtype, int frame, engine::Point tile, unsigned id, uint8_t mirror = 0)
    {
        CSNGCatInnerObj* o = make(type, subtype, frame, tile, id, mirror);
        // Filing an object with id 0 gives it a temporary id from kFirstTempId upwards, so its
        // name in the list then shows that number and not 0.
        mgr->AddObject(o);
        return o;
    }
    // The three parts of the wait gauge, as the caller puts them over the object.
    static void gauge(engine::Node* o)
    {
        // Bare nodes are enough, because the tests look for the gauge by its tags.
        for (int tag : {ZQSeverLodingBar::kTagFrame, ZQSeverLodingBar::kTagFill, ZQSeverLodingBar::kTagCaption})
            o->addChild(engine::Node::create(), 0, tag);
    }
    // Asks for the fill alone: the three parts are put on together.
    static bool hasGauge(engine::Node* o) { return o->getChildByTag(ZQSeverLodingBar::kTagFill) != nullptr; }

    // Frames until `key` was answered `n` times in all and the answer was handed back.
    bool answered(const std::string& key, std::size_t n = 1)
    {
        // Waits in real time for the request to reach the server. The frames after it hand the
        // answer back to the object, so the wait alone would not show any effect.
        const bool arrived = server.waitForRequests(key, n, std::chrono::seconds(3));
        // At most 40 turns with a 5 ms pause, so an answer that does not come back costs about a
        // fifth of a second and gives false.
        for (int i = 0; i < 40; ++i) {
            engine::Director::instance().mainLoop(0.025f);
            // The loop runs at least four frames (i from 0 to 3) even when nothing is in flight,
            // which leaves room for work put off to a later frame.
            if (AsyncHttpClient::getInstance()->getRequestsInFlight() == 0 && i > 2)
                break;
            // The pause gives the client's own thread time to finish between two frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Both parts are needed: the request has to have arrived and nothing may still be open.
        return arrived && AsyncHttpClient::getInstance()->getRequestsInFlight() == 0;
    }
    std::string lastP(const std::string& key) const
    {
        const auto r = server.requestsFor(key);
        // A missing request gives a text that no expected value equals, so the check fails
        // readably instead of reading the back of an empty list.
        return r.empty() ? std::string("<none>") : r.back().P;
    }

    // Writes "type#id" with the id at the time of the call. That is how the lines show whether an
    // object had its server id yet: "put 11#501" after it was named, "delete 11#0" before.
    static std::string nameOf(engine::Node* n)
    {
        const auto* o = dynamic_cast<const CSNGCatInnerObj*>(n);
        if (!n)
            return "none";
        return o && o->getObjInfo() ? std::to_string(o->getObjInfo()->getObjType()) + "#" +
                                          std::to_string(o->getObjInfo()->getObjsId())
                                    : "node";
    }
    // Compares the whole line. For a beginning, firstCall is the one to use.
    bool called(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    // Index of the first call that starts with `prefix`; -1 when none.
    int firstCall(const std::string& prefix) const
    {
        // Searching backwards from position 0 can match just at the start, so this is a test for
        // the prefix.
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0)
                return static_cast<int>(i);
        // -1 is smaller than any index, so a check that one call came before another also needs to
        // know that the earlier one was made.
        return -1;
    }
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> out;
        // Cuts off the four characters of "box " and leaves "title/body" in the order the boxes
        // came.
        for (const auto& c : calls)
            if (c.rfind("box ", 0) == 0)
                out.push_back(c.substr(4));
        return out;
    }
    // The ways a blocking store fails: refused, a negative Result, no answer (the blocking road
    // tries again once, so the fault stays).
    struct StoreFailure {
        const char* name;
        // Sets the server up for the failure. It has to run just before the store it is meant for.
        std::function<void()> script;
    };
    std::vector<StoreFailure> storeFailures(const std::string& key)
    {
        // The key is captured by value, because the scripts are run after this function has
        // returned and its parameter may be gone.
        return {
            {"refused", [this, key] { server.setAnswer(key, result(0)); }},
            {"a negative Result", [this, key] { server.setAnswer(key, result(-1)); }},
            {"not answered", [this, key] { server.setFault(key, testserver::Fault::closedWithoutAnswer().makeSticky()); }},
        };
    }
    // The record as written, before its upload encoding.
    static std::string decoded(const std::string& text) { return testsupport::percentDecoded(text, true); }
    // The analytics records handed to the Java side that hold `fragment`.
    int records(const std::string& fragment) const
    {
        // Counts string arguments that hold the fragment, not calls. The text is decoded first,
        // since the record is handed over percent-encoded.
        int n = 0;
        for (const auto& c : java->callsTo(kEngineHelperClass, "SendPetLog"))
            for (const engine::JavaValue& v : c.args)
                if (const auto* text = std::get_if<std::string>(&v); text && decoded(*text).find(fragment) != std::string::npos)
                    ++n;
        return n;
    }
    // The amounts of the fly-out signs on the controller's layer.
    std::vector<std::string> signs() const
    {
        std::vector<std::string> out;
        // Looks at the direct children of the stage's nodes, so a label nested deeper would not be
        // found.
        for (engine::Node* n : stage->nodes())
            for (engine::Node* c : n->getChildren())
                if (auto* label = dynamic_cast<engine::LabelAtlas*>(c))
                    out.push_back(label->getString());
        return out;
    }

    testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
    // Keeps the Java side that was there before, to be put back in TearDown.
    std::unique_ptr<engine::JavaSide> previousJava;
    // A plain pointer to the recording side for reading its calls. It is not valid once the
    // previous side is back.
    engine::RecordingJavaSide* java = nullptr;
    engine::Scene* scene = nullptr;
    std::unique_ptr<EffectStage> stage;
    CSNGUser* user = nullptr;
    CSNGCatInnerObjMgr* mgr = nullptr;
    // Holds references to the objects from make(), so they last as long as the test.
    std::vector<engine::RefPtr<CSNGCatInnerObj>> objects;
    // One line per hook call, in call order. Tests clear it between steps, since the searches go
    // over the whole list.
    std::vector<std::string> calls;
    // The in-flight flag as the game layer would hold it: the tested code sets and reads it
    // through the two hooks.
    bool tileCheck = false;
    // What the network gate answers. False stops a sender before its request goes out.
    bool gateOpen = true;
    // What the map answers when a table is taken out. True ends the take-out.
    bool lacksChairs = false;
    // The quest the player is in. It is non-zero for one purchase, where it changes the last value
    // posted.
    int questIndex = 0;
    // The index of the pet that can be found, with 0 for none. It has to equal the sofa's crop
    // object id for the pet to get up.
    int petOnSofa = 0;
    engine::RefPtr<engine::Node> pet;

private:
    // Links the hooks the senders use. Most of them just note the call, so the map is not really
    // changed: a "delete" line means that the removal was asked for, and the object stays where
    // the test put it.
    void recordLinks()
    {
        // The hooks copy this helper, since it is a local of this function. It carries nothing but
        // the fixture's pointer.
        auto note = [this](std::string s) { calls.push_back(std::move(s)); };
        auto& game = appApi().CZQGameLayer;
        game.getUser.link([this] { return user; });
        // Answers update the player record once the loading has ended.
        game.getbInitEnd.link([] { return true; });
        game.setTileChangeConnectCheck.link([this](bool v) { tileCheck = v; });
        game.getTileChangeConnectCheck.link([this] { return tileCheck; });
        // Notes the tag before answering, so refused requests are in the list as well.
        game.fnNetworkCountCheck.link([this, note](const std::string& tag, bool, bool, bool) {
            note("gate " + tag);
            return gateOpen;
        });
        uiApi().CZQWndControler.VAZMessageBox.link(
            [note](const std::string& title, const std::string& body, int, engine::Ref*, engine::SEL_CallFuncND) {
                note("box " + title + "/" + body);
            });
        auto& view = worldApi().VAZPanZoomLayer;
        view.DeleteObject.link([note](engine::Node* o) {
            note("delete " + nameOf(o));
            // Says yes for a real object and no for null. The null call is noted too, as "delete
            // none", and the take-out tests use that line.
            return o != nullptr;
        });
        view.SetPutObjectPanLayer.link([note](engine::Node* o) { note("put " + nameOf(o)); });
        // Gives lines like "depth 78#7800 6,7 2x3 m1 k1": name, tile, footprint, mirror and kind.
        // The two flags are left out.
        view.InsertZNode.link([note](engine::Node* o, engine::Point tile, engine::Size size, bool, uint8_t mirror, int kind,
                                     bool) {
            note("depth " + nameOf(o) + " " + std::to_string(int(tile.x)) + "," + std::to_string(int(tile.y)) + " " +
                 std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)) + " m" +
                 std::to_string(mirror) + " k" + std::to_string(kind));
        });
        view.setPutType.link([note](uint8_t t) { note("putType " + std::to_string(t)); });
        view.setMapMode.link([note](int m) { note("mapMode " + std::to_string(m)); });
        view.SetSelectObject.link([note](engine::Node* o) { note("select " + nameOf(o)); });
        view.setSelectObjectHeld.link([note](bool held) { note(held ? "held" : "unheld"); });
        view.TakeOutInvenObject.link([note](CSNGObjectInfo* r, uint8_t type, bool held) {
            // A line like "takeOut 11 3 held" holds the object's type, the put type and the hold.
            note("takeOut " + std::to_string(r ? r->getObjType() : 0) + " " + std::to_string(type) + (held ? " held" : ""));
        });
        view.AllBuyObjs.link([note] { note("allBuy"); });
        view.CheckChairCnt.link([this] { return lacksChairs; });
        view.SetPathFinderAll.link([note] { note("paths"); });
        view.AllPetStateChange.link([note] { note("pets"); });
        // The size picks the row of the expansion file, so another size may allow another number
        // of chairs and tables.
        view.getCurMapSize.link([] { return engine::Size(20, 20); });
        // Answered by the real manager, so a purchase finds the old piece on its tile among the
        // objects the test filed.
        view.getObjectAtPosition.link([this](engine::Point tile, int type, bool same, engine::Node* except) -> engine::Node* {
            return mgr->getInnerPosTileObj(tile, type, same, dynamic_cast<CSNGCatInnerObj*>(except));
        });
        // Linked here just when nothing has linked it yet, so an existing handler is kept.
        if (!worldApi().CSNGBaseMapMgr.setReObjectKey.linked())
            worldApi().CSNGBaseMapMgr.setReObjectKey.link([this](engine::Node* o) {
                auto* object = dynamic_cast<CSNGCatInnerObj*>(o);
                // Looks for the object itself and not for its id, because the id has already
                // changed when it is to be filed again.
                for (const auto& [key, held] : mgr->getObjects())
                    if (held == object) {
                        (void)key;
                        // Filing again changes the container this loop walks through, so the
                        // function returns at once instead of taking another step.
                        mgr->setReObjectKey(object);
                        return;
                    }
            });
        // A line like "village 1 11,1,0,1" is the quest kind, then type, subtype, frame and count.
        questsApi().CSNGVillageQuestMgr.CheckVillageQuest.link([note](int k, int t, int s, int f, int n, int, int, int) {
            note("village " + std::to_string(k) + " " + std::to_string(t) + "," + std::to_string(s) + "," +
                 std::to_string(f) + "," + std::to_string(n));
        });
        questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([note](int d) { note("tutorial " + std::to_string(d)); });
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return questIndex; });
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link(
            [note](int kind, int n, int, int, int, int, int) { note("mission " + std::to_string(kind) + " " + std::to_string(n)); });
        auto& shop = shopApi().CSNGShopWnd;
        shop.SetOnly_One_Oject.link([note] { note("shopOnlyOne"); });
        shop.ShowRadioBtnWnd.link([note](int tab) { note("shopTab " + std::to_string(tab)); });
        shop.setIndicateObjData.link([note](ObjData* item) {
            note("shopItem " + (item ? std::to_string(item->getType()) + "/" + std::to_string(item->getSubtype()) : "none"));
        });
        shop.SetShow.link([note](bool on) { note(on ? "shopOpen" : "shopClose"); });
        pet = engine::Node::create();
        // Compares with the one pet node, so a wrong pet getting up gives a different line.
        petsApi().CZQPet.fnReleaseFromObject.link([this, note](engine::Node* p) { note(p == pet.get() ? "petUp" : "otherPetUp"); });
        petsApi().CZQPetMgr.getSearchPetAtIndex.link([this](int index) -> engine::Node* {
            // Index 0 finds nothing, even though petOnSofa is 0 by default, so a sofa without a
            // pet does not release one.
            return index != 0 && index == petOnSofa ? pet.get() : nullptr;
        });
    }
};

// --- what the senders post -------------------------------------------------------------------

TEST_F(PlacingTest, SendersPostTheirCommandsWithTheServersParameters)
{
    // The pieces the bought ones replace.
    placed(13, 2, 0, {4, 6}, 301);
    // Gives the wall purchase something to replace. The piece has subtype 2 and frame 0, the same
    // numbers that end the parameters of the floor and wall purchases.
    placed(12, 2, 0, {0, 7}, 302);
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* key;
        // Null marks the stores that wait for their answer and ask no gate.
        const char* gate;
        const char* P;
    };
    // The expected texts fix the order and the format of the values. Purchases send the tile as
    // floats ("4.000000"), while the wall take-out sends whole numbers ("0,7"), so the two cannot
    // share one format.
    const Case cases[] = {
        {"buy floor", [&] { make(13, 1, 0, {4, 6})->ServerPostBuyObject(); }, "incafe_objs/create_incafe_tile_wall",
         "CSNGCatInnerObj:4085", "1001,4.000000,6.000000,13,1,0,2,0"},
        {"buy wall", [&] { make(12, 1, 0, {0, 7}, 0, 1)->ServerPostBuyObject(); }, "incafe_objs/create_incafe_tile_wall",
         "CSNGCatInnerObj:4085", "1001,0.000000,7.000000,12,1,0,2,0"},
        {"buy chair in quest 28",
         [&] {
             // Set for this one send and put back, so the rows after it run outside the quest.
             // With the chair's mirror the list ends in "1,1", while the plain table ends in
             // "0,0".
             questIndex = 28;
             make(11, 1, 0, {8, 3}, 0, 1)->ServerPostBuyObject();
             questIndex = 0;
         },
         "incafe_objs/create_incafe_obj", "CSNGCatInnerObj:4085", "1001,8.000000,3.000000,11,1,0,1,1"},
        {"buy table",
         [&] { make(10, 1, 0, {9, 2})->ServerPostBuyObject(); }, "incafe_objs/create_incafe_obj", "CSNGCatInnerObj:4085",
         "1001,9.000000,2.000000,10,1,0,0,0"},
        {"look change",
         [&] {
             // The mirror of 1 is visible in the last but one value. The crop object id is set to
             // 0 so that the new look starts without an order of its own.
             CSNGCatInnerObj* o = make(8, 2, 0, {3, 3}, 0, 1);
             o->getObjInfo()->setCropObjId(0);
             o->ServerPostChangeLook();
         },
         "incafe_objs/create_incafe_obj", "CSNGCatInnerObj:4379", "1001,3.000000,3.000000,8,2,0,1,0"},
        {"replacing take-out",
         [&] { make(14, 1, 0, {1, 9}, 0, 1)->ServerPostOutInvenObjectOnlyOne(); }, "inven_objs/delete_inven_obj",
         "CSNGCatInnerObj:4581", "1001,0,14,1,0,1,1.000000,9.000000,-1"},
        {"floor take-out", [&] { make(13, 1, 0, {4, 6})->ServerPostOutInvenObject(); }, "inven_objs/delete_inven_tiles",
         "CSNGCatInnerObj:4879", "1001,13,1,0"},
        {"wall take-out", [&] { make(12, 1, 0, {0, 7})->ServerPostOutInvenObject(); },
         "inven_objs/delete_inven_tile_wall", "CSNGCatInnerObj:4879", "1001,0,7,12,1,0,2,0"},
        {"object take-out", [&] { make(15, 1, 0, {6, 2}, 77, 1)->ServerPostOutInvenObject(); }, "inven_objs/delete_inven_obj",
         "CSNGCatInnerObj:4879", "1001,0,15,1,0,1,6.000000,2.000000,77"},
        {"sell", [&] { make(15, 1, 0, {6, 2}, 78)->ServerPostSellObject(); }, "incafe_objs/delete_incafe_obj",
         "CSNGCatInnerObj:5172", "1001,78"},
        {"all floors", [&] { make(13, 2, 0)->ServerPostAllBuy(); }, "incafe_objs/change_all_incafe_tiles",
         "CSNGCatInnerObj:7343", "1001,13,2,0"},
        {"all walls", [&] { make(12, 2, 0)->ServerPostAllBuy(); }, "incafe_objs/change_all_incafe_objs",
         "CSNGCatInnerObj:7343", "1001,12,2,0"},
        {"store from shop", [&] { make(15, 1, 0)->InInvenObject_FromShop(); }, "inven_objs/create_inven_obj", nullptr,
         "1001,0,15,1,0"},
        {"store from redesign", [&] { make(15, 1, 0, {5, 5}, 88)->InInvenObject_FromRedesign(); },
         "inven_objs/insert_incafe_obj_to_inven", nullptr, "1001,88,0,15,1,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the count at zero for the row, so that answered() can wait for the first request
        // and the check below can demand exactly one.
        server.clearRequests();
        calls.clear();
        c.send();
        ASSERT_TRUE(answered(c.key)) << c.name;
        EXPECT_EQ(lastP(c.key), c.P);
        EXPECT_EQ(server.requestsFor(c.key).size(), 1u);
        if (c.gate)
            EXPECT_EQ(firstCall("gate "), firstCall(std::string("gate ") + c.gate)) << "the first gate asked";
        else
            EXPECT_EQ(firstCall("gate "), -1) << "the blocking road has no gate";
    }
}

// --- buying ----------------------------------------------------------------------------------

TEST_F(PlacingTest, AConfirmedPurchaseTakesTheServersIdAndIsPlaced)
{
    // Index is given as well, with another number, to show that a non-zero IncafeObjsId is the one
    // that counts.
    server.setAnswer("incafe_objs/create_incafe_obj", ok(objectInfo("IncafeObjsId=\"501\" Index=\"9\" Slots=\"3\"")));
    CSNGCatInnerObj* chair = placed(11, 1, 0, {8, 3}, 0);
    const int temp = static_cast<int>(chair->getObjInfo()->getObjsId());
    ASSERT_GE(temp, CSNGCatInnerObjMgr::kFirstTempId);
    // Set to something other than 0, so that the reset by the purchase can be seen.
    chair->getObjInfo()->setDRB(4);
    gauge(chair);
    ASSERT_TRUE(chair->ServerPostBuyObject());
    // Checked before any frame has run, so the flag was raised by the sender and not by the
    // answer.
    EXPECT_TRUE(tileCheck) << "set while the purchase is in flight";
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj"));

    EXPECT_FALSE(hasGauge(chair));
    EXPECT_FALSE(tileCheck);
    const CSNGObjectInfo* info = chair->getObjInfo();
    EXPECT_EQ(info->getObjsId(), 501u);
    EXPECT_EQ(info->getCurrent_Slot(), 3);
    EXPECT_EQ(info->getDRB(), 0);
    // The build time is the served second, so it comes from the server clock and not from the
    // device's.
    EXPECT_EQ(info->getBuildTime(), testsupport::kServedClock);
    // The chair has to move to the new key and leave the temporary one. Both are checked, since a
    // second entry would keep the object in the map twice.
    EXPECT_EQ(mgr->getObjects().get(501), chair) << "filed again under the server's id";
    EXPECT_EQ(mgr->getObjects().get(temp), nullptr);
    EXPECT_TRUE(called("put 11#501"));
    EXPECT_TRUE(called("tutorial 4"));
    EXPECT_TRUE(called("mission 7 1"));
    // The three quest reports come in a fixed order: kind 1, kind 5, then the general kind 89.
    EXPECT_LT(firstCall("village 1 11,1,0,1"), firstCall("village 5 11,1,0,1"));
    EXPECT_LT(firstCall("village 5 11,1,0,1"), firstCall("village 89 0,0,0,0"));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(firstCall("delete "), -1);
    EXPECT_EQ(records("T:11; S:1; F:0; C:1;"), 1) << "one analytics record of the purchase";

    // An answer whose IncafeObjsId reads 0 names the object by its Index.
    server.setAnswer("incafe_objs/create_incafe_obj", ok(objectInfo("IncafeObjsId=\"0\" Index=\"77\"")));
    CSNGCatInnerObj* bought = make(10, 1, 0, {9, 2});
    ASSERT_TRUE(bought->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", 2));
    EXPECT_EQ(bought->getObjInfo()->getObjsId(), 77u);
}

TEST_F(PlacingTest, PlacingDoesWhatTheBoughtKindNeeds)
{
    // The server builds the id from the request: value 3 is the type and value 5 the frame,
    // counted from 0. The rug (type 78, frame 0) becomes 78, 0, 0, which is 7800, so each type
    // gets an id of its own.
    server.setAnswer("incafe_objs/create_incafe_obj", ok(objectInfo("IncafeObjsId=\"{{P3}}0{{P5}}\"")));
    const uint8_t doorsBefore = user->getDoorCount();
    CSNGCatInnerObj* door = make(14, 1, 0, {1, 9});
    ASSERT_TRUE(door->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj"));
    // Compared with the count before the purchase, so the test does not rest on what the player
    // record starts with.
    EXPECT_EQ(user->getDoorCount(), doorsBefore + 1);

    // A rug enters the depth list with its row's footprint and its own mirror.
    CSNGCatInnerObj* rug = make(78, 1, 0, {6, 7}, 0, 1);
    ASSERT_TRUE(rug->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", 2));
    EXPECT_TRUE(called("depth 78#7800 6,7 2x3 m1 k1")) << testing::PrintToString(calls);

    // A buildable counter starts its construction: the box of its 2 x 1 tiles.
    CSNGCatInnerObj* counter = make(4, 1, 0, {2, 2});
    ASSERT_TRUE(counter->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", 3));
    EXPECT_EQ(counter->getBuildState(), CSNGCatInnerObj::BuildState::Building);
    // The counter itself is see-through while the box stands in its place, and the scheduled
    // update is what brings the build to its end.
    EXPECT_EQ(counter->getOpacity(), 0);
    EXPECT_TRUE(counter->isUpdateScheduled()) << "the update ends the build";
    ASSERT_NE(counter->getEffectBox(), nullptr);
    std::string box;
    counter->getEffectBox()->describe(box);
    EXPECT_NE(box.find("delivery_box21"), std::string::npos) << box;

    // A pet toy waits out its build time before pets come.
    CSNGCatInnerObj* toy = make(2, 1, 0, {3, 8});
    // Switched off first, so that the placing has to switch it on.
    toy->setTouchSelect(false);
    ASSERT_TRUE(toy->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", 4));
    EXPECT_TRUE(toy->getTouchSelect());
    EXPECT_EQ(toy->getObjInfo()->getGoAttrTime(), static_cast<int32_t>(testsupport::kServedClock) + 300);

    // The row's experience flies out.
    CSNGCatInnerObj* plant = make(15, 1, 0, {3, 4});
    ASSERT_TRUE(plant->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", 5));
    const std::vector<std::string> shown = signs();
    // Searched and not compared as a whole, because the stage still shows the signs of the
    // purchases before this one.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "+30"), shown.end()) << testing::PrintToString(shown);
}

// Five different failures must end in the same state: a box, the object off the map, flag and
// gauge gone, and no quest, mission or analytics report. The -2 gives the general box here because
// the player can pay for the 25 gold chair.
TEST_F(PlacingTest, ARefusedOrFailedPurchaseTakesTheObjectOffAgain)
{
    struct Case {
        const char* name;
        std::function<void()> script;
    };
    const Case cases[] = {
        {"refused", [&] { server.setAnswer("incafe_objs/create_incafe_obj", result(0)); }},
        {"a negative Result", [&] { server.setAnswer("incafe_objs/create_incafe_obj", result(-2)); }},
        {"server error", [&] { server.setFault("incafe_objs/create_incafe_obj", testserver::Fault::httpStatus(500)); }},
        {"not xml", [&] { server.setFault("incafe_objs/create_incafe_obj", testserver::Fault::nonXml("busy")); }},
        {"no answer", [&] { server.setFault("incafe_objs/create_incafe_obj", testserver::Fault::closedWithoutAnswer()); }},
    };
    // Goes on counting over the rows, since the server's count for the key is not reset between
    // them.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        c.script();
        CSNGCatInnerObj* chair = make(11, 1, 0, {8, 3});
        gauge(chair);
        ASSERT_TRUE(chair->ServerPostBuyObject());
        ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", static_cast<std::size_t>(++n)));
        EXPECT_EQ(boxes(), std::vector<std::string>{"t342/t343"});
        EXPECT_TRUE(called("delete 11#0"));
        EXPECT_FALSE(tileCheck);
        EXPECT_FALSE(hasGauge(chair));
        EXPECT_EQ(firstCall("village"), -1);
        EXPECT_EQ(firstCall("mission"), -1);
        EXPECT_EQ(firstCall("put"), -1);
        EXPECT_EQ(records("T:11; S:1; F:0;"), 0);
        // Takes back the fault of this row, or it could stand in front of the answer the next one
        // sets up.
        server.clearFaults();
    }
    // After every way of failing, the next purchase is placed.
    calls.clear();
    // A flag or gauge left behind would block this purchase, so it checks the clean-up of the
    // failures from the outside.
    server.setAnswer("incafe_objs/create_incafe_obj", ok(objectInfo("IncafeObjsId=\"502\"")));
    CSNGCatInnerObj* chair = make(11, 1, 0, {8, 3});
    gauge(chair);
    ASSERT_TRUE(chair->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", static_cast<std::size_t>(++n)));
    EXPECT_TRUE(called("put 11#502"));
    EXPECT_FALSE(tileCheck);
    EXPECT_FALSE(hasGauge(chair));
}

// The server took the purchase but named no object: the object list, read again, names it as the
// one of that item on that tile the layer does not hold yet.
TEST_F(PlacingTest, APurchaseConfirmedWithoutAnIdTakesItsIdFromTheObjectListAgain)
{
    const char* list = "incafe_objs/get_incafe_objs_with_compress";
    // Confirmed, but without an ObjectInfo element. This is what sends the code to the list.
    server.setAnswer("incafe_objs/create_incafe_obj", ok());
    // The chair already held on that tile, the same chair on another tile, then the new one.
    placed(11, 1, 0, {8, 3}, 630);
    // Each wrong candidate rules out a shortcut: 630 has the right item and tile but is already
    // held, and 631 is the same item on the next tile. What is left is 632.
    server.setAnswer(list, ok("<ObjectMgr><OBI OID=\"630\" X=\"8\" Y=\"3\" T=\"11\" S=\"1\" F=\"0\"/>"
                              "<OBI OID=\"631\" X=\"9\" Y=\"3\" T=\"11\" S=\"1\" F=\"0\"/>"
                              "<OBI OID=\"632\" X=\"8\" Y=\"3\" T=\"11\" S=\"1\" F=\"0\"/></ObjectMgr>"));
    calls.clear();
    // Filed under a temporary id, so the test can see it move to the key the list gave.
    CSNGCatInnerObj* chair = placed(11, 1, 0, {8, 3}, 0);
    ASSERT_TRUE(chair->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj"));
    // One reading of the list is enough, and its parameter is the cafe id alone.
    EXPECT_EQ(server.requestsFor(list).size(), 1u);
    EXPECT_EQ(lastP(list), "1001");
    EXPECT_EQ(chair->getObjInfo()->getObjsId(), 632u);
    EXPECT_EQ(mgr->getObjects().get(632), chair) << "filed under the id the list gave";
    EXPECT_TRUE(called("put 11#632"));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(firstCall("delete"), -1);
    EXPECT_FALSE(tileCheck);
}

// The server did take the purchase, so the mission and the analytics record count. The object
// still has no id to be kept under, so it is then removed with the failure box.
TEST_F(PlacingTest, APurchaseNoListNamesIsCountedThenRemovedWithTheFailureBox)
{
    const char* list = "incafe_objs/get_incafe_objs_with_compress";
    struct Case {
        const char* name;
        std::function<void()> script;
    };
    const Case cases[] = {
        {"not in the list", [&] { server.setAnswer(list, ok("<ObjectMgr><OBI OID=\"640\" X=\"2\" Y=\"2\" T=\"11\" S=\"1\" F=\"0\"/></ObjectMgr>")); }},
        {"list refused", [&] { server.setAnswer(list, result(0)); }},
        {"list a negative Result", [&] { server.setAnswer(list, result(-1)); }},
        {"list not answered", [&] { server.setFault(list, testserver::Fault::closedWithoutAnswer()); }},
    };
    // Two purchases are made per row and both raise it: the unnamed one takes it to 1, 3, 5 and 7,
    // the good one after it to 2, 4, 6 and 8.
    std::size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        server.setAnswer("incafe_objs/create_incafe_obj", ok());
        c.script();
        CSNGCatInnerObj* chair = make(11, 1, 0, {8, 3});
        ASSERT_TRUE(chair->ServerPostBuyObject());
        ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", ++n));
        const int mission = firstCall("mission 7 1");
        const int box = firstCall("box t342/t343");
        const int removed = firstCall("delete 11#0");
        // A missing call gives -1, which would pass the comparison below, so all three have to be
        // there first.
        ASSERT_NE(mission, -1);
        ASSERT_NE(box, -1);
        ASSERT_NE(removed, -1);
        EXPECT_LT(mission, box);
        // Confirmed purchases of both kinds leave a record, so the total equals the number of
        // requests: 3 in the second row, for example.
        EXPECT_EQ(records("T:11; S:1; F:0; C:1;"), static_cast<int>(n)) << "the purchase is recorded all the same";
        EXPECT_EQ(firstCall("put"), -1) << "never taken as placed";
        EXPECT_EQ(firstCall("tutorial"), -1);
        EXPECT_FALSE(tileCheck);
        server.clearFaults();

        // The next purchase is placed.
        calls.clear();
        // In the first row n is 1, so the id is 701. The count has gone up to 2 by the time of the
        // check, which therefore takes one off again.
        server.setAnswer("incafe_objs/create_incafe_obj", ok(objectInfo("IncafeObjsId=\"" + std::to_string(700 + n) + "\"")));
        CSNGCatInnerObj* next = make(11, 1, 0, {8, 4});
        ASSERT_TRUE(next->ServerPostBuyObject());
        ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", ++n));
        EXPECT_TRUE(called("put 11#" + std::to_string(700 + n - 1)));
        EXPECT_TRUE(boxes().empty());
    }
}

// These two types are goods without a place on the map. The server names id 900 for them, yet the
// object keeps 0, is not put down and is not deleted by this path either. The player gets a box of
// its own and the mission still counts.
TEST_F(PlacingTest, TicketsAndVouchersCountAsBoughtWithoutBeingPlaced)
{
    server.setAnswer("incafe_objs/create_incafe_obj", ok(objectInfo("IncafeObjsId=\"900\"")));
    int n = 0;
    for (int type : {3, 22}) {
        SCOPED_TRACE(type);
        calls.clear();
        CSNGCatInnerObj* o = make(type, 1, 0, {4, 4});
        ASSERT_TRUE(o->ServerPostBuyObject());
        ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", static_cast<std::size_t>(++n)));
        EXPECT_EQ(boxes(), std::vector<std::string>{"t348/t349"});
        EXPECT_EQ(o->getObjInfo()->getObjsId(), 0u);
        EXPECT_EQ(firstCall("put"), -1);
        EXPECT_EQ(firstCall("delete"), -1);
        EXPECT_TRUE(called("mission 7 1"));
        EXPECT_FALSE(tileCheck);
    }
}

// The client sends the purchase even when its own numbers say that the player cannot pay, and lets
// the server decide. Its own numbers choose the text of the refusal.
TEST_F(PlacingTest, PurchasesThePlayerSeemedUnableToPayFollowTheServer)
{
    // Before the answer the player holds 10 gold and 10 ribbons.
    struct Case {
        const char* name;
        int type, subtype;
        const char* box;
    };
    // The oven costs 300 gold against 10, and the plant 3 cash against 2. The same Result of -2
    // gave the general box for a chair the player could pay for.
    const Case refused[] = {{"gold", 8, 1, "t289/t347"}, {"ribbons", 15, 1, "t276/t277"}};
    user->getUserData()->setGold(10);
    user->getUserData()->setCash(2);
    int n = 0;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        calls.clear();
        server.setAnswer("incafe_objs/create_incafe_obj", result(-2));
        CSNGCatInnerObj* o = make(c.type, c.subtype, 0, {4, 4});
        ASSERT_TRUE(o->ServerPostBuyObject());
        ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", static_cast<std::size_t>(++n)));
        EXPECT_EQ(boxes(), std::vector<std::string>{c.box});
        EXPECT_TRUE(called("delete " + std::to_string(c.type) + "#0"));
        EXPECT_FALSE(tileCheck);
    }

    // The server took the purchase and charged for it: the oven stands under the server's id and
    // the player's confirmed gold is the server's.
    calls.clear();
    // The answer carries the player's new state next to the object, and the gold of 7 in it is
    // what the record has to hold afterwards.
    server.setAnswer("incafe_objs/create_incafe_obj",
                     ok("<User><UD AID=\"5\" CID=\"1001\" CL=\"10\" G=\"7\" C=\"2\"/></User>" +
                        objectInfo("IncafeObjsId=\"640\"")));
    // The player still holds too little gold for the oven by the local count, but the server's yes
    // outweighs it.
    CSNGCatInnerObj* oven = make(8, 1, 0, {4, 4});
    ASSERT_TRUE(oven->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj", static_cast<std::size_t>(++n)));
    EXPECT_EQ(oven->getObjInfo()->getObjsId(), 640u);
    EXPECT_TRUE(called("put 8#640"));
    EXPECT_EQ(firstCall("delete"), -1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(user->getUserData()->getRealGold(), 7u);
    EXPECT_FALSE(tileCheck);
}

// Floor and wall answers bring no id, so the client makes one from 7000 plus a running index and
// passes over numbers that are taken.
TEST_F(PlacingTest, BoughtFloorAndWallPiecesTakeFreeLocalIds)
{
    server.setAnswer("incafe_objs/create_incafe_tile_wall", ok());
    placed(13, 2, 0, {4, 6}, 301);
    placed(13, 2, 0, {5, 6}, 303);
    // A server object already filed under 7002: the third piece must not take its key.
    CSNGCatInnerObj* chair = placed(11, 1, 0, {9, 9}, 7002);
    ASSERT_EQ(mgr->getBuyTileIndex(), 0);

    CSNGCatInnerObj* first = make(13, 1, 0, {4, 6});
    ASSERT_TRUE(first->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_tile_wall"));
    // The index goes from 0 to 1, and 7000 + 1 is free.
    EXPECT_EQ(first->getObjInfo()->getObjsId(), 7001u);
    EXPECT_TRUE(called("delete 13#301")) << "the piece it replaces leaves the map";
    EXPECT_TRUE(called("put 13#7001"));
    EXPECT_EQ(mgr->getBuyTileIndex(), 1);

    CSNGCatInnerObj* second = make(13, 1, 0, {5, 6});
    ASSERT_TRUE(second->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_tile_wall", 2));
    // The index goes to 2, but 7002 belongs to the chair, so it moves on to 3. Taking 7002 would
    // have pushed the chair out of its key.
    EXPECT_EQ(second->getObjInfo()->getObjsId(), 7003u) << "7002 is the chair's";
    EXPECT_EQ(mgr->getObjects().get(7002), chair);
    // The index remembers the last number used, including the one passed over, so the search for
    // the next piece goes on from there.
    EXPECT_EQ(mgr->getBuyTileIndex(), 3);
    EXPECT_FALSE(tileCheck);
}

// The counterpart without a number in the way, and with walls: two pieces in a row get
// neighbouring ids.
TEST_F(PlacingTest, TheSecondPieceBoughtBeforeAnyServerIdIs7002)
{
    server.setAnswer("incafe_objs/create_incafe_tile_wall", ok());
    placed(12, 2, 0, {0, 7}, 302);
    placed(12, 2, 0, {0, 8}, 304);
    CSNGCatInnerObj* a = make(12, 1, 0, {0, 7});
    CSNGCatInnerObj* b = make(12, 1, 0, {0, 8});
    ASSERT_TRUE(a->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_tile_wall"));
    ASSERT_TRUE(b->ServerPostBuyObject());
    ASSERT_TRUE(answered("incafe_objs/create_incafe_tile_wall", 2));
    EXPECT_EQ(a->getObjInfo()->getObjsId(), 7001u);
    EXPECT_EQ(b->getObjInfo()->getObjsId(), 7002u);
}

// A floor piece is an exchange, so an empty tile ends the purchase before the gate is asked. The
// flag has to stay down, because no answer would come to clear it.
TEST_F(PlacingTest, APieceWithNothingToReplaceSendsNothing)
{
    CSNGCatInnerObj* floor = make(13, 1, 0, {11, 11});
    tileCheck = false;
    EXPECT_FALSE(floor->ServerPostBuyObject());
    EXPECT_EQ(firstCall("gate"), -1);
    EXPECT_TRUE(server.requestsFor("incafe_objs/create_incafe_tile_wall").empty());
    EXPECT_FALSE(tileCheck);
}

// --- refused gates ---------------------------------------------------------------------------

TEST_F(PlacingTest, ARefusedGateUndoesWhatTheSenderWasAbout)
{
    gateOpen = false;
    struct Case {
        const char* name;
        std::function<CSNGCatInnerObj*()> send;
        // Lines that must be in the list, in any order. An empty one means that the refusal leaves
        // the map alone.
        std::vector<std::string> want;  // calls that must have been made
        // Whether the object is taken off. New ones are, while one to be sold, or the pattern
        // piece of a purchase of all, stays.
        bool removed;
    };
    CSNGCatInnerObj* oldDoor = placed(14, 1, 0, {1, 9}, 400);
    const Case cases[] = {
        {"buy",
         [&] {
             CSNGCatInnerObj* o = make(11, 1, 0);
             gauge(o);
             // The refusal is also the sender's return value here. The other senders in this table
             // are judged by their effects.
             EXPECT_FALSE(o->ServerPostBuyObject());
             return o;
         },
         {"delete 11#0"}, true},
        {"look change",
         [&] {
             CSNGCatInnerObj* o = make(8, 2, 0);
             gauge(o);
             o->ServerPostChangeLook();
             return o;
         },
         {"delete 8#0"}, true},
        {"replacing take-out",
         [&] {
             // The old door is hidden while its replacement is tried out, so a refusal has to
             // bring it back or the cafe would show no door.
             oldDoor->setVisible(false);
             CSNGCatInnerObj* o = make(14, 1, 0, {1, 9});
             gauge(o);
             o->ServerPostOutInvenObjectOnlyOne();
             EXPECT_TRUE(oldDoor->isVisible()) << "the door it was to replace shows again";
             return o;
         },
         {"delete 14#0"}, true},
        {"take-out",
         [&] {
             CSNGCatInnerObj* o = make(15, 1, 0);
             gauge(o);
             o->ServerPostOutInvenObject();
             return o;
         },
         {"delete 15#0", "select none"}, true},
        {"sell",
         [&] {
             CSNGCatInnerObj* o = make(15, 1, 0, {5, 5}, 66);
             gauge(o);
             // This object belongs to the server and is just not sold, so no delete may follow.
             o->ServerPostSellObject();
             return o;
         },
         {}, false},
        {"all buy",
         [&] {
             CSNGCatInnerObj* o = make(13, 1, 0);
             gauge(o);
             o->ServerPostAllBuy();
             return o;
         },
         {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Raised before the send, so the row shows that the refused path clears it and not merely
        // that it was left alone.
        tileCheck = true;  // left set by an earlier request
        CSNGCatInnerObj* o = c.send();
        EXPECT_FALSE(hasGauge(o)) << "the gauge ends";
        for (const std::string& line : c.want)
            EXPECT_TRUE(called(line)) << line;
        EXPECT_EQ(firstCall("delete") != -1, c.removed);
        EXPECT_FALSE(tileCheck);
    }
    // Looks at the two categories of the senders and lets other requests pass, since they say
    // nothing about the gate.
    for (const auto& r : server.requests())
        EXPECT_TRUE(r.category != "incafe_objs" && r.category != "inven_objs") << r.key;
}

// --- look changes and replacing take-outs ----------------------------------------------------

class LookChangeTest : public PlacingTest {
protected:
    // The old oven with a running order of 40 s done of its 100, three feed steps, not complete.
    CSNGCatInnerObj* ovenWithOrder()
    {
        CSNGCatInnerObj* old = placed(8, 1, 0, {3, 3}, 120);
        // The two flags get different values, and the new look starts with the first one the other
        // way round, so copying either of them wrongly shows.
        old->setCompleteFlag(false);
        old->setCompleteGrow(true);
        auto* raw = new CSNGCatInnerOrderObj();
        raw->handCreatorReferenceToPool();
        engine::RefPtr<CSNGCatInnerOrderObj> order(raw);
        EXPECT_TRUE(order->init());
        EXPECT_TRUE(order->CreateInnerObj("obj_9_4.spr", 0, 9, 4, 0));
        // 40 seconds done and a finish 60 seconds ahead make up the 100 of the running order.
        order->ElapsedTime = 40;
        order->FinishTime = static_cast<int32_t>(testsupport::kServedClock) + 60;
        order->StepCount = 3;
        order->setCompleteFlag(false);
        // 12.5 has an exact float value, so the tests may compare it with plain equality after the
        // move.
        order->setSoldeTime(12.5f);
        order->setDieTimeOver(true);
        // Tag 2 is how the tests, and the move to the new look, find the order among the children.
        old->addChild(order.get(), 1, 2);
        return old;
    }
};

// A look change is a purchase of another oven on the same tile. The server gives it a new id, and
// the old object's order and state have to come over before the old one goes, or the player would
// lose the dish.
TEST_F(LookChangeTest, ANewKitchenLookKeepsTheRunningOrder)
{
    server.setAnswer("incafe_objs/create_incafe_obj", ok(objectInfo("IncafeObjsId=\"121\"")));
    ovenWithOrder();
    CSNGCatInnerObj* look = make(8, 2, 0, {3, 3});
    look->getObjInfo()->setCropObjId(0);
    // The opposite of the old oven's flag, so the check below proves that the state was copied.
    look->setCompleteFlag(true);
    gauge(look);
    look->ServerPostChangeLook();
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj"));

    EXPECT_FALSE(hasGauge(look));
    auto* order = dynamic_cast<CSNGCatInnerOrderObj*>(look->getChildByTag(2));
    ASSERT_NE(order, nullptr) << "the order moved to the new look";
    EXPECT_EQ(order->ElapsedTime, 40);
    EXPECT_EQ(order->FinishTime, static_cast<int32_t>(testsupport::kServedClock) + 60);
    EXPECT_EQ(order->StepCount, 3);
    EXPECT_FALSE(order->getCompleteFlag());
    EXPECT_EQ(order->getSoldeTime(), 12.5f);
    EXPECT_TRUE(order->getDieTimeOver());
    // The order does not take taps after the move, though the rest of its state is unchanged.
    EXPECT_FALSE(order->getTouchSelect());
    EXPECT_FALSE(look->getCompleteFlag()) << "the machine's state comes along";
    EXPECT_TRUE(look->getCompleteGrow());
    EXPECT_EQ(look->getObjInfo()->getObjsId(), 121u);
    EXPECT_TRUE(called("delete 8#120"));
    EXPECT_TRUE(called("village 1 8,2,0,1"));
    EXPECT_TRUE(called("village 89 0,0,0,0"));
    // The name already holds 121, so the new id was set before the object entered the depth list.
    EXPECT_TRUE(called("depth 8#121 3,3 1x1 m0 k1"));
    EXPECT_TRUE(called("putType 1"));
    EXPECT_TRUE(called("mapMode 3"));
    // After the change the new oven is left selected and held in edit mode, ready to be moved.
    EXPECT_TRUE(called("select 8#121"));
    EXPECT_TRUE(called("held"));
    EXPECT_TRUE(called("put 8#121"));
    EXPECT_TRUE(called("shopOnlyOne"));
}

TEST_F(LookChangeTest, AFailedLookChangeKeepsTheOldObject)
{
    // One refusal is enough to see that nothing is handed over before the server agrees: the order
    // is still on the old oven and the new look has none.
    server.setAnswer("incafe_objs/create_incafe_obj", result(0));
    CSNGCatInnerObj* old = ovenWithOrder();
    ASSERT_NE(old->getChildByTag(2), nullptr);
    CSNGCatInnerObj* look = make(8, 2, 0, {3, 3});
    look->getObjInfo()->setCropObjId(0);
    look->ServerPostChangeLook();
    ASSERT_TRUE(answered("incafe_objs/create_incafe_obj"));
    EXPECT_EQ(boxes(), std::vector<std::string>{"t352/t343"});
    EXPECT_TRUE(called("delete 8#0"));
    EXPECT_FALSE(called("delete 8#120"));
    EXPECT_NE(old->getChildByTag(2), nullptr);
    EXPECT_EQ(look->getChildByTag(2), nullptr);
}

TEST_F(LookChangeTest, AReplacingTakeOutShowsTheOldObjectAgainWhenItFails)
{
    CSNGCatInnerObj* oldDoor = placed(14, 1, 0, {1, 9}, 400);
    // Stands for the state in which the replacement is tried out, with the old door out of sight.
    oldDoor->setVisible(false);
    server.setAnswer("inven_objs/delete_inven_obj", result(0));
    CSNGCatInnerObj* door = make(14, 1, 0, {1, 9});
    door->ServerPostOutInvenObjectOnlyOne();
    ASSERT_TRUE(answered("inven_objs/delete_inven_obj"));
    EXPECT_EQ(boxes(), std::vector<std::string>{"t352/t343"});
    EXPECT_TRUE(called("delete 14#0"));
    EXPECT_TRUE(oldDoor->isVisible());

    // Confirmed: the old door goes, the new one is placed without the edit-mode hold.
    calls.clear();
    server.setAnswer("inven_objs/delete_inven_obj", ok(objectInfo("IncafeObjsId=\"401\"")));
    CSNGCatInnerObj* again = make(14, 1, 0, {1, 9});
    again->ServerPostOutInvenObjectOnlyOne();
    ASSERT_TRUE(answered("inven_objs/delete_inven_obj", 2));
    // The old door is named by its own id 400, so the right one of the two doors on the tile is
    // taken off.
    EXPECT_TRUE(called("delete 14#400"));
    EXPECT_TRUE(called("put 14#401"));
    EXPECT_TRUE(called("tutorial 4"));
    EXPECT_TRUE(called("mission 7 1"));
    EXPECT_FALSE(called("held")) << "doors are placed as they stand";
}

// --- taking out of the inventory -------------------------------------------------------------

TEST_F(PlacingTest, ChairsComeOutOfTheInventoryUntilTheMapHoldsItsAllowance)
{
    // Two chairs are allowed on a 20 x 20 cafe; three copies are left.
    ASSERT_EQ(CZQObjectTables::getObjTables()->getCafeExpend_MaxCount(0, 1), 2);
    // Queued answers are used up one per request, so the second take-out sees its own id and the
    // lower count.
    server.queueAnswer("inven_objs/delete_inven_obj", ok(objectInfo("IncafeObjsId=\"801\"") + "<Inven CNT=\"3\"/>"));
    server.queueAnswer("inven_objs/delete_inven_obj", ok(objectInfo("IncafeObjsId=\"802\"") + "<Inven CNT=\"2\"/>"));
    CSNGCatInnerObj* first = placed(11, 1, 0, {8, 3}, 0);
    first->ServerPostOutInvenObject();
    EXPECT_TRUE(tileCheck);
    ASSERT_TRUE(answered("inven_objs/delete_inven_obj"));
    EXPECT_TRUE(called("put 11#801"));
    EXPECT_TRUE(called("takeOut 11 3 held")) << testing::PrintToString(calls);
    EXPECT_FALSE(tileCheck);

    calls.clear();
    CSNGCatInnerObj* second = placed(11, 1, 0, {9, 3}, 0);
    second->ServerPostOutInvenObject();
    ASSERT_TRUE(answered("inven_objs/delete_inven_obj", 2));
    EXPECT_FALSE(called("takeOut 11 3 held")) << "copies are left, but the map is full";
    // The chain ends by deleting nothing, which gives the line "delete none".
    EXPECT_TRUE(called("delete none"));
    EXPECT_FALSE(tileCheck);
}

TEST_F(PlacingTest, TablesAndLimitedItemsStopComingOutWhenTheMapSaysSo)
{
    // One answer for each of the three take-outs below. The copies left are the same in all, so it
    // is the map or the row that makes the difference.
    for (const char* id : {"811", "812", "813"})
        server.queueAnswer("inven_objs/delete_inven_obj",
                           ok(objectInfo(std::string("IncafeObjsId=\"") + id + "\"") + "<Inven CNT=\"2\"/>"));
    // With chairs lacking for the tables that stand, no further table is offered, although the row
    // allows 10.
    lacksChairs = true;
    placed(10, 1, 0, {2, 2}, 0)->ServerPostOutInvenObject();
    ASSERT_TRUE(answered("inven_objs/delete_inven_obj"));
    EXPECT_TRUE(called("delete none"));
    EXPECT_EQ(firstCall("takeOut"), -1);

    calls.clear();
    // The same table with enough chairs goes on to the next copy.
    lacksChairs = false;
    placed(10, 1, 0, {4, 2}, 0)->ServerPostOutInvenObject();
    ASSERT_TRUE(answered("inven_objs/delete_inven_obj", 2));
    EXPECT_TRUE(called("takeOut 10 3 held"));

    // A row without a most (MaxCount 0) ends the take-out even with copies left.
    calls.clear();
    placed(15, 1, 0, {6, 2}, 0)->ServerPostOutInvenObject();
    ASSERT_TRUE(answered("inven_objs/delete_inven_obj", 3));
    EXPECT_TRUE(called("delete none"));
    EXPECT_EQ(firstCall("takeOut"), -1);
}

TEST_F(PlacingTest, APetToyOutOfTheInventoryWaitsOutItsBuildTime)
{
    // The id reads 0 and the Index names the object, as with purchases. The inventory count of 0
    // ends the chain.
    server.setAnswer("inven_objs/delete_inven_obj",
                     ok(objectInfo("IncafeObjsId=\"0\" Index=\"820\" Slots=\"2\"") + "<Inven CNT=\"0\"/>"));
    CSNGCatInnerObj* toy = placed(2, 1, 0, {3, 8}, 0);
    // Switched off here and the DRB set to 5 below, so that both changes made by the answer can be
    // seen.
    toy->setTouchSelect(false);
    toy->getObjInfo()->setDRB(5);
    toy->ServerPostOutInvenObject();
    ASSERT_TRUE(answered("inven_objs/delete_inven_obj"));
    const CSNGObjectInfo* info = toy->getObjInfo();
    EXPECT_EQ(info->getObjsId(), 820u);
    EXPECT_EQ(mgr->getObjects().get(820), toy);
    EXPECT_EQ(info->getCurrent_Slot(), 2);
    EXPECT_EQ(info->getDRB(), 0);
    EXPECT_TRUE(toy->getTouchSelect());
    // The toy is not ready at once when it comes out of the inventory: the wait starts anew, with
    // the row's 300 seconds from the served clock.
    EXPECT_EQ(info->getGoAttrTime(), static_cast<int32_t>(testsupport::kServedClock) + 300);
    EXPECT_EQ(info->getBuildTime(), testsupport::kServedClock);
    EXPECT_TRUE(called("put 2#820"));
    EXPECT_TRUE(called("delete none")) << "no copy left";
}

// The flag is raised when the request goes out, and a way out that forgot it would block the next
// one. The rows cover refusals, a server error, an answer without an id, and the floor and wall
// paths with their own commands.
TEST_F(PlacingTest, TakeOutAnswersLeaveTheFlagClearOnEveryWayOut)
{
    struct Case {
        const char* name;
        int type;
        std::function<void()> script;
        const char* box;  // null: none
        const char* key;
    };
    // A floor and a wall to be replaced on the tiles the last two rows use.
    placed(13, 2, 0, {4, 6}, 301);
    placed(12, 2, 0, {0, 7}, 302);
    const Case cases[] = {
        {"refused", 15, [&] { server.setAnswer("inven_objs/delete_inven_obj", result(0)); }, "t352/t343",
         "inven_objs/delete_inven_obj"},
        {"none left", 15, [&] { server.setAnswer("inven_objs/delete_inven_obj", result(-3)); }, "t353/t354",
         "inven_objs/delete_inven_obj"},
        {"server error", 15, [&] { server.setFault("inven_objs/delete_inven_obj", testserver::Fault::httpStatus(500)); },
         "t352/t343", "inven_objs/delete_inven_obj"},
        {"confirmed without an id", 15, [&] { server.setAnswer("inven_objs/delete_inven_obj", ok()); }, nullptr,
         "inven_objs/delete_inven_obj"},
        {"floor laid everywhere", 13, [&] { server.setAnswer("inven_objs/delete_inven_tiles", ok()); }, nullptr,
         "inven_objs/delete_inven_tiles"},
        {"wall", 12, [&] { server.setAnswer("inven_objs/delete_inven_tile_wall", ok("<Inven CNT=\"0\"/>")); }, nullptr,
         "inven_objs/delete_inven_tile_wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // Each row waits for its first request, so the count starts again even where the key is
        // the same.
        server.clearRequests();
        c.script();
        // The floor goes on its old piece at 4,6. The others use 0,7, where the old wall stands.
        CSNGCatInnerObj* o = make(c.type, 1, 0, c.type == 13 ? engine::Point(4, 6) : engine::Point(0, 7));
        gauge(o);
        o->ServerPostOutInvenObject();
        // Proves that the flag was up before the answer, without which finding it down afterwards
        // would mean little.
        ASSERT_TRUE(tileCheck);
        ASSERT_TRUE(answered(c.key));
        EXPECT_FALSE(tileCheck);
        EXPECT_FALSE(hasGauge(o));
        if (c.box)
            EXPECT_EQ(boxes(), std::vector<std::string>{c.box});
        else
            EXPECT_TRUE(boxes().empty());
        server.clearFaults();
    }
    // The floor is laid over the whole map, the wall piece takes a local id and is placed.
    EXPECT_TRUE(called("put 12#7001"));
}

// --- selling ---------------------------------------------------------------------------------

TEST_F(PlacingTest, ASaleRefundsAPartOfThePrice)
{
    server.setAnswer("incafe_objs/delete_incafe_obj", ok());
    struct Case {
        const char* name;
        int type;
        const char* refund;
    };
    // 3 ribbons refund 60 gold; 25 gold refund 2.
    const Case cases[] = {{"ribbons", 15, "+60"}, {"gold", 11, "+2"}};
    // The objects get the ids 600 and 601. The count has gone up by the time the delete line is
    // checked, which is why that one adds to 599.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        CSNGCatInnerObj* o = placed(c.type, 1, 0, {5, 5}, static_cast<unsigned>(600 + n));
        gauge(o);
        // The refund sign adds nodes to the stage, so the number before the sale is kept to
        // compare with.
        const std::size_t before = stage->nodes().size();
        o->ServerPostSellObject();
        ASSERT_TRUE(answered("incafe_objs/delete_incafe_obj", static_cast<std::size_t>(++n)));
        EXPECT_FALSE(hasGauge(o));
        EXPECT_GT(stage->nodes().size(), before);
        const std::vector<std::string> shown = signs();
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.refund), shown.end()) << testing::PrintToString(shown);
        EXPECT_TRUE(called("delete " + std::to_string(c.type) + "#" + std::to_string(599 + n)));
    }

    // A sofa sold with a pet on it lets the pet get up first.
    calls.clear();
    // The same index on both sides: the sofa's record names pet 41 and the pet hook finds it under
    // that number.
    petOnSofa = 41;
    CSNGCatInnerObj* sofa = placed(2, 2, 0, {7, 7}, 620);
    sofa->getObjInfo()->setCropObjId(41);
    sofa->ServerPostSellObject();
    ASSERT_TRUE(answered("incafe_objs/delete_incafe_obj", 3));
    ASSERT_NE(firstCall("petUp"), -1);
    // The pet is let go while its sofa still exists. The other way round it would be tied to an
    // object that has been removed.
    EXPECT_LT(firstCall("petUp"), firstCall("delete 2#620"));
    // 0 marks the sofa as empty, unlike the -1 a machine gets when its order is cancelled.
    EXPECT_EQ(sofa->getObjInfo()->getCropObjId(), 0);
}

TEST_F(PlacingTest, AFailedSaleKeepsTheObject)
{
    struct Case {
        const char* name;
        std::function<void()> script;
        std::vector<std::string> boxes;
    };
    // The box tells the reasons apart: a failed connection and a locked object have their own
    // texts, and a plain refusal shows none. The object stays in each case.
    const Case cases[] = {
        {"server error", [&] { server.setFault("incafe_objs/delete_incafe_obj", testserver::Fault::httpStatus(500)); },
         {"t355/t357"}},
        {"locked", [&] { server.setAnswer("incafe_objs/delete_incafe_obj", result(-4)); }, {"t355/t356"}},
        {"refused", [&] { server.setAnswer("incafe_objs/delete_incafe_obj", result(0)); }, {}},
        {"no answer", [&] { server.setFault("incafe_objs/delete_incafe_obj", testserver::Fault::closedWithoutAnswer()); },
         {"t355/t357"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        c.script();
        CSNGCatInnerObj* o = placed(15, 1, 0, {5, 5}, 610);
        gauge(o);
        o->ServerPostSellObject();
        ASSERT_TRUE(answered("incafe_objs/delete_incafe_obj", static_cast<std::size_t>(++n)));
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_EQ(firstCall("delete"), -1);
        // The gauge is what marks an object as waiting, so it has to go on each of these paths.
        EXPECT_FALSE(hasGauge(o)) << "the object takes taps again";
        server.clearFaults();
    }
    // After every way of failing, the next sale goes through.
    calls.clear();
    server.setAnswer("incafe_objs/delete_incafe_obj", ok());
    CSNGCatInnerObj* o = placed(15, 1, 0, {5, 5}, 610);
    o->ServerPostSellObject();
    ASSERT_TRUE(answered("incafe_objs/delete_incafe_obj", static_cast<std::size_t>(++n)));
    EXPECT_NE(firstCall("delete"), -1);
}

// Both buttons run the same steps in a fixed order, so whole lists are compared. The second one
// then also opens the shop at item 73/1, the one offered in place of the toy.
TEST_F(PlacingTest, TheButtonsOfAnExpiredToyStartItsSale)
{
    CSNGCatInnerObj* sofa = placed(2, 2, 0, {5, 5}, 700);
    sofa->CBPetToyAndSofaDeleteObj(nullptr, nullptr);
    EXPECT_FALSE(sofa->isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"select 2#700", "putType 0", "select none", "delete none", "paths"}));

    calls.clear();
    CSNGCatInnerObj* toy = placed(2, 1, 0, {6, 5}, 701);
    toy->CBPetToyAndSofaTimeOver_GoShop(nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"select 2#701", "putType 0", "select none", "delete none", "paths",
                                               "shopItem 73/1", "shopOpen"}));
}

// --- into the inventory ----------------------------------------------------------------------

TEST_F(PlacingTest, StoringFromTheShopTakesTheObjectOffOnlyWhenStored)
{
    server.setAnswer("inven_objs/create_inven_obj", ok());
    CSNGCatInnerObj* o = make(15, 1, 0);
    gauge(o);
    o->InInvenObject_FromShop();
    EXPECT_FALSE(hasGauge(o));
    EXPECT_EQ(calls, (std::vector<std::string>{"delete 15#0", "pets"}));
    // The store text is kept for one analytics record and has to be used up by it, or the next
    // record would carry it too.
    EXPECT_TRUE(CZQOrvaneLog::instance().getAddInfo().empty()) << "the record took it";

    // Not stored: an object the server never had goes, one it holds stays; the player is told.
    unsigned id = 720;
    for (const StoreFailure& c : storeFailures("inven_objs/create_inven_obj")) {
        SCOPED_TRACE(c.name);
        c.script();
        calls.clear();
        // Id 0: the object came straight from the shop and has nothing on the server to go back
        // to, so it leaves the map even though it was not stored.
        make(15, 1, 0)->InInvenObject_FromShop();
        EXPECT_EQ(calls, (std::vector<std::string>{"delete 15#0", "box t352/t343", "pets"}));
        calls.clear();
        // A server id: the object still exists there, so it has to stay on the map.
        placed(15, 1, 0, {6, 6}, ++id)->InInvenObject_FromShop();
        EXPECT_EQ(calls, (std::vector<std::string>{"box t352/t343", "pets"}));
        calls.clear();
        CSNGCatInnerObj* unnamed = placed(15, 1, 0, {6, 7}, 0);
        // Makes sure the third kind really has a temporary id, since a plain 0 would repeat the
        // first.
        ASSERT_GE(unnamed->getObjInfo()->getObjsId(), static_cast<uint32_t>(CSNGCatInnerObjMgr::kFirstTempId));
        unnamed->InInvenObject_FromShop();
        EXPECT_EQ(calls, (std::vector<std::string>{"delete 15#" + std::to_string(unnamed->getObjInfo()->getObjsId()),
                                                   "box t352/t343", "pets"}))
            << "a temporary id is no server's";
        EXPECT_TRUE(CZQOrvaneLog::instance().getAddInfo().empty());
        server.clearFaults();
        // The next store goes through.
        server.setAnswer("inven_objs/create_inven_obj", ok());
        calls.clear();
        // Run after each failure, to see that none of them blocks the stores after it.
        make(15, 1, 0)->InInvenObject_FromShop();
        EXPECT_EQ(calls, (std::vector<std::string>{"delete 15#0", "pets"}));
    }
}

// Differs from the store out of the shop in that the object is known to the server: on a failure
// it stays, and on success the pet gets up, the object goes and the shop turns to tab 19.
TEST_F(PlacingTest, StoringFromRedesignFreesTheSofaOrKeepsTheObjectAndShowsTheFailure)
{
    server.setAnswer("inven_objs/insert_incafe_obj_to_inven", ok());
    // The hook finds pet 31, the number the sofa's record gets two lines on.
    petOnSofa = 31;
    CSNGCatInnerObj* sofa = placed(2, 2, 0, {5, 5}, 710);
    sofa->getObjInfo()->setCropObjId(31);
    sofa->InInvenObject_FromRedesign();
    EXPECT_EQ(sofa->getObjInfo()->getCropObjId(), 0) << "the sofa is free again";
    // One record with type, subtype and frame of the sofa, read after decoding.
    EXPECT_EQ(records("T2,S2,F0"), 1) << "the record carries the store text";
    EXPECT_EQ(calls, (std::vector<std::string>{"petUp", "delete 2#710", "shopTab 19"}));

    // The server still holds an object it did not store: it stays on the map.
    unsigned id = 711;
    for (const StoreFailure& c : storeFailures("inven_objs/insert_incafe_obj_to_inven")) {
        SCOPED_TRACE(c.name);
        c.script();
        calls.clear();
        CSNGCatInnerObj* kept = placed(15, 1, 0, {5, 5}, ++id);
        kept->InInvenObject_FromRedesign();
        EXPECT_EQ(calls, (std::vector<std::string>{"box t352/t343"}));
        // The object is also still filed under its id, not merely left without a delete call.
        EXPECT_EQ(mgr->getObjects().get(static_cast<int>(id)), kept);
        // A failed store must not leave its text behind either, or it would go out with an
        // unrelated record.
        EXPECT_TRUE(CZQOrvaneLog::instance().getAddInfo().empty());
        server.clearFaults();
        // The next store goes through.
        server.setAnswer("inven_objs/insert_incafe_obj_to_inven", ok());
        calls.clear();
        // The same object is stored on the second try, so the failure left it in a usable state.
        kept->InInvenObject_FromRedesign();
        EXPECT_EQ(calls, (std::vector<std::string>{"delete 15#" + std::to_string(id), "shopTab 19"}));
    }
}

// Building a record takes the text out of the log. The second call has the same arguments, so the
// missing text can come just from that.
TEST_F(PlacingTest, TheStoreTextGoesWithTheNextRecordOnly)
{
    CZQOrvaneLog::instance().setAddInfo("\"T15,S1,F0\"");
    const std::string first = CZQOrvaneLog::instance().BuildLog("inven_objs", "insert_incafe_obj_to_inven", "");
    EXPECT_NE(first.find("T15,S1,F0"), std::string::npos) << first;
    const std::string second = CZQOrvaneLog::instance().BuildLog("inven_objs", "insert_incafe_obj_to_inven", "");
    EXPECT_EQ(second.find("T15,S1,F0"), std::string::npos) << second;
}

// --- buying all ------------------------------------------------------------------------------

TEST_F(PlacingTest, BuyingAllLaysThePieceOnlyWhenTheServerAgrees)
{
    server.setAnswer("incafe_objs/change_all_incafe_tiles", ok());
    CSNGCatInnerObj* o = make(13, 2, 0);
    gauge(o);
    o->ServerPostAllBuy();
    ASSERT_TRUE(answered("incafe_objs/change_all_incafe_tiles"));
    EXPECT_FALSE(hasGauge(o));
    EXPECT_TRUE(called("allBuy"));

    // Clears the "allBuy" of the floor, which would otherwise still be found after the refused
    // wall.
    calls.clear();
    server.setAnswer("incafe_objs/change_all_incafe_objs", result(0));
    make(12, 2, 0)->ServerPostAllBuy();
    ASSERT_TRUE(answered("incafe_objs/change_all_incafe_objs"));
    EXPECT_FALSE(called("allBuy"));
}

} // namespace
