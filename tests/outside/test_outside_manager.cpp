// The outside object manager of a map layer: the server's list into the loading queue, one
// object per step with its class, the registry by server id, the hit test, the searches, the
// touch fade, the marks, the age order and the navigation arrow; and the links other
// subsystems reach it through.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/ObjData.h"
#include "engine/core/Director.h"
#include "engine/platform/AlertBox.h"
#include "net/CurlApi.h"
#include "net/KeptLoginAnswers.h"
#include "hud/HudApi.h"
#include "outside/VAZCatOut_PetMatchingHouse.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "outside/CSNGCatOut_ForgeObj.h"
#include "outside/CSNGCatOut_ToolWorks.h"
#include "outside/CSNGCatOut_UpgradeObj.h"
#include "outside/CSNGCatOut_WindmillObj.h"
#include "outside/VAZCatOut_AlchemyObj.h"
#include "outside/OutsideGround.h"
#include "player/CSNGFriend.h"
#include "player/CSNGObjectInfo.h"
#include "player/FriendInfo.h"
#include "social/SocialApi.h"
#include "ui/CZQWndControler.h"
#include "world/CZQPathFinder.h"
#include "world/MapObjectView.h"

namespace {

using outsidetest::kList;
using outsidetest::rslt;

// One list entry.
std::string entry(int oid, int x, int y, int t, int st, int f = 0, const std::string& more = "")
{
    // BC is fixed at "1", so an entry made here is read as a finished building. A test that needs
    // an unbuilt object uses put() with built = false, or writes the element out by hand.
    return "<ObjectInfo OID=\"" + std::to_string(oid) + "\" X=\"" + std::to_string(x) + "\" Y=\"" +
           std::to_string(y) + "\" T=\"" + std::to_string(t) + "\" ST=\"" + std::to_string(st) + "\" F=\"" +
           std::to_string(f) + "\" BC=\"1\" " + more + "/>";
}
// Sets just the two fields that the obstacle searches compare; the rest keep their defaults.
DummyObj_Info cell(int index, uint8_t present)
{
    DummyObj_Info e;
    e.clearingIndex = index;
    e.present = present;
    return e;
}
// Wraps the entries in a successful answer (Result 1) under ObjectMgr, the element the manager
// takes its entries from.
std::string list(const std::string& entries) { return rslt("1", "<ObjectMgr>" + entries + "</ObjectMgr>"); }

// An object whose touch answer the test decides, to see the manager's choice between hits.
class TouchProbe : public CSNGCatOutObj {
public:
    // Stands in for the real geometry, so the point a test passes to the hit test does not matter.
    bool hit = false;
    // Returned as it is; the link test reads it back as a bool, 1 as true and 0 as false.
    int tapAnswer = 0;
    bool IsTouch(const engine::Point&) override { return hit; }
    int IsTouchedEvent(VAZPanZoomLayer*, engine::Point) override { return tapAnswer; }
};

// Each test starts with a shown cafe, the manager of its first layer and an empty path grid. Tests
// either feed a list through the server and call loadOutside(), or place objects by hand with
// put() when they need exact tiles, frames or classes.
class OutsideManagerTest : public outsidetest::OutsideTest {
protected:
    void SetUp() override
    {
        OutsideTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the code below would go on with a half-made fixture.
        if (HasFatalFailure())
            return;
        mgr = showCafe();
        ASSERT_NE(mgr, nullptr);
        // Actions run only on nodes of the running scene.
        if (!firstLayer()->getParent())
            view->addChild(firstLayer());
        // The path grid and the alert list are shared by the whole process. They are emptied here
        // and again in TearDown, so that blocked cells or alerts of one test cannot show up in
        // another.
        CZQPathFinder::getInstance()->clear();
        engine::AlertBox::clear();
    }

    void TearDown() override
    {
        // Gives back the reference each row has had since its new in customRow.
        for (ObjData* row : madeRows)
            row->release();
        CZQPathFinder::getInstance()->clear();
        engine::AlertBox::clear();
        OutsideTest::TearDown();
    }

    // The list as the server answers it (the sample unless the test set another).
    std::string fetchList()
    {
        // Goes through the blocking request instead of handing over the text directly, so the
        // tests read what the request code passes on. An answer that this road refuses has to be
        // given to the manager as a literal.
        CurlApi api;
        EXPECT_TRUE(api.easyCmdCurlByPost("outcafe_objs", "get_outcafe_objs", std::to_string(outsidetest::kCafe).c_str(), false));
        return api.getResponseXml();
    }

    // A row of our own (the sample tables have no pet matching house and no Puttype 1).
    ObjData* customRow(int type, int subtype, int puttype = 2, int w = 1, int h = 1)
    {
        // The row is kept in madeRows and released in TearDown, so a test can use the pointer
        // until its end. The setters take 8-bit values: an argument above 255 would be cut by the
        // casts.
        auto* row = new ObjData();
        row->setType(static_cast<uint8_t>(type));
        row->setSubtype(static_cast<uint8_t>(subtype));
        row->setPuttype(static_cast<uint8_t>(puttype));
        row->setWorkspaceX(static_cast<uint8_t>(w));
        row->setWorkspaceY(static_cast<uint8_t>(h));
        madeRows.push_back(row);
        return row;
    }

    // An object built by hand (record, sample row unless one is given) and registered with the
    // manager on the first layer.
    template <class T = CSNGCatOutObj>
    T* put(int id, int type, int subtype, int frame, engine::Point tile, bool built = true, ObjData* row = nullptr)
    {
        // The new object starts with one reference and RefPtr adds its own. The release() drops
        // the first, which leaves the RefPtr as owner until the manager and the layer have taken
        // the object. The info record below follows the same pattern.
        engine::RefPtr<T> object(new T());
        object->release();
        object->init();
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        info->setObjSpriteFrame(frame);
        info->setMapPos(tile);
        info->setisBuilding(built);
        object->setVazObjInfo(info.get());
        // A null row means "look up the sample row", so passing nullptr does not give an object
        // without a row. A test that wants one has to clear the row afterwards.
        object->setVazObjData(row ? row : rows->FindObjData(type, subtype, frame));
        // A fixed size gives the arrow test a known place to expect: the middle of the top edge is
        // (50, 80).
        object->setContentSize({100, 80});
        // Filing comes before parenting. The manager may replace an object with the same id here,
        // or hand out a number when the id is 0, so the id can differ from the argument after this
        // line.
        mgr->AddObject(object.get());
        firstLayer()->addChild(object.get());
        // The pointer carries no reference of its own. A test that removes or replaces the object
        // and looks at it afterwards must hold it in a RefPtr first.
        return object.get();
    }

    // Maps "no object" to 0, which lets the search tables write 0 where a null result is expected.
    static int idOf(const CSNGCatOutObj* object) { return object ? object->getVazObjInfo()->getObjsId() : 0; }
    // Reads the registry keys, not the ids inside the records, so a stale key after a change of id
    // would show up here.
    std::vector<int> ids() const
    {
        std::vector<int> out;
        for (const auto& [key, object] : mgr->getObjects())
            out.push_back(key);
        return out;
    }

    // Belongs to the first layer. A test that drops the layer's manager has to fetch this pointer
    // again from showCafe().
    CSNGCatOutObjMgr* mgr = nullptr;
    std::vector<ObjData*> madeRows;
};

// --- the list --------------------------------------------------------------------------------

struct ListCase {
    // Shown by SCOPED_TRACE, so that a failure names its case.
    const char* what;
    // Empty means that the server's current answer is left as it is.
    std::string answer;
    // The return value of the read: 0 for a refused answer, 1 for an accepted one, even if nothing
    // was queued.
    int result;
    std::vector<int> queued; // ids in queue order
};

// Reading only fills the queue; no object is made yet. A Result of 0 refuses the answer while -3
// is accepted, so the check is for zero and not for a positive value.
TEST_F(OutsideManagerTest, ListQueuesOnlyObjectInfoUnderObjectMgr)
{
    const std::vector<ListCase> cases = {
        {"sample list", "", 1, {8001, 8002, 8003, 8004, 8005, 8006}},
        {"Result 0", rslt("0", "<ObjectMgr>" + entry(1, 1, 1, 63, 1) + "</ObjectMgr>"), 0, {}},
        {"negative Result goes on", rslt("-3", "<ObjectMgr>" + entry(7, 1, 1, 63, 1) + "</ObjectMgr>"), 1, {7}},
        {"other element names", list(entry(1, 1, 1, 63, 1) + "<Obi OID=\"2\" T=\"63\"/>" + entry(3, 2, 2, 61, 31)), 1, {1, 3}},
        {"entries outside ObjectMgr", rslt("1", entry(5, 1, 1, 63, 1) + "<ObjectMgr>" + entry(6, 1, 1, 63, 1) + "</ObjectMgr>"), 1, {6}},
        {"no ObjectMgr", rslt("1", entry(5, 1, 1, 63, 1)), 1, {}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An answer that has been set stays for the following cases. The sample case therefore has
        // to be first in the table, before anything has replaced the sample.
        if (!c.answer.empty())
            server.setAnswer(kList, c.answer);
        // A new manager for each case, since entries queued by an earlier answer would otherwise
        // be counted again.
        engine::RefPtr<CSNGCatOutObjMgr> fresh(new CSNGCatOutObjMgr());
        fresh->release();
        EXPECT_EQ(fresh->ReadSeverScriptInfo(fetchList().c_str()), c.result);
        std::vector<int> queued;
        for (const auto& info : fresh->getLoadingQueue())
            queued.push_back(info->getObjsId());
        EXPECT_EQ(queued, c.queued);
        // Queuing takes no running number; the counter moves when objects are added.
        EXPECT_EQ(fresh->getCounter(), 1);
    }
    // Not XML (the blocking road refuses such an answer, so it is handed over as it is).
    EXPECT_EQ(mgr->ReadSeverScriptInfo("<RSLT Result=\"1\"><ObjectMgr>"), 0);
    EXPECT_EQ(mgr->ReadSeverScriptInfo(nullptr), 0);
    // Neither refused read may leave a partial queue behind.
    EXPECT_EQ(mgr->getLoadingCount(), 0u);
}

// The first entry has a value for each field, several of them out of range or fractional; the
// second leaves some out and gives others a negative value, to show the defaults and the limits.
TEST_F(OutsideManagerTest, ListFieldsAreConvertedAsStored)
{
    server.setAnswer(kList, list("<ObjectInfo OID=\"42\" X=\"-30.8\" Y=\"4.6\" T=\"62\" ST=\"1\" F=\"2\" M=\"257\" SL=\"3\" "
                                 "CT=\"1700000000\" DV=\"65548\" BC=\"7\"/>"
                                 "<ObjectInfo X=\"1\" Y=\"2\" T=\"63\" ST=\"1\" DV=\"-2\" CT=\"-5\" M=\"1\"/>"));
    ASSERT_EQ(mgr->ReadSeverScriptInfo(fetchList().c_str()), 1);
    const auto& queue = mgr->getLoadingQueue();
    ASSERT_EQ(queue.size(), 2u);
    const CSNGOutObjectInfo& a = *queue[0];
    EXPECT_EQ(a.getObjsId(), 42);
    // The fraction is cut toward zero: -30.8 becomes -30, where rounding down would give -31, and
    // 4.6 becomes 4.
    EXPECT_EQ(a.getMapPos(), engine::Point(-30, 4));
    EXPECT_EQ(a.getObjType(), 62);
    EXPECT_EQ(a.getObjSubType(), 1);
    EXPECT_EQ(a.getObjSpriteFrame(), 2);
    EXPECT_EQ(a.getMirror(), 1);      // low 8 bits of 257
    EXPECT_EQ(a.getSlotCount(), 3);
    EXPECT_EQ(a.getCreateTime(), 1700000000u);
    EXPECT_EQ(a.getDRB(), 12);        // low 16 bits of 65548
    // BC is 7 here, so a value other than 1 also counts as built. The second entry has no BC and
    // comes out as unbuilt.
    EXPECT_TRUE(a.getisBuilding());
    const CSNGOutObjectInfo& b = *queue[1];
    EXPECT_EQ(b.getObjsId(), 0);      // missing: 0 until it is added
    EXPECT_EQ(b.getSlotCount(), 0);
    // DV keeps its sign when it fits in 16 bits, unlike CT, where a negative value becomes 0.
    EXPECT_EQ(b.getDRB(), -2);
    EXPECT_EQ(b.getCreateTime(), 0u); // no negative server second
    EXPECT_FALSE(b.getisBuilding());
    EXPECT_EQ(b.getMirror(), 1);
}

// --- building from the list --------------------------------------------------------------------

TEST_F(OutsideManagerTest, SampleListBuildsEachObjectOfItsClassOnePerStep)
{
    EXPECT_EQ(loadOutside(), 6);
    ASSERT_EQ(ids(), (std::vector<int>{8001, 8002, 8003, 8004, 8005, 8006}));
    EXPECT_NE(dynamic_cast<CSNGCatOut_ForgeObj*>(mgr->getObject(8001)), nullptr);
    EXPECT_NE(dynamic_cast<VAZCatOut_AlchemyObj*>(mgr->getObject(8002)), nullptr);
    EXPECT_NE(dynamic_cast<CSNGCatOut_WindmillObj*>(mgr->getObject(8003)), nullptr);
    EXPECT_NE(dynamic_cast<CSNGCatOut_UpgradeObj*>(mgr->getObject(8004)), nullptr);
    CSNGCatOutObj* sign = mgr->getObject(8005);
    ASSERT_NE(sign, nullptr);
    // The exact class name is compared because a dynamic_cast to the base class would also succeed
    // for each of the derived classes.
    EXPECT_EQ(sign->kindName(), "CSNGCatOutObj");
    EXPECT_NE(dynamic_cast<VAZCatOut_PetMatchingHouse*>(mgr->getObject(8006)), nullptr);
    for (const auto& [key, object] : mgr->getObjects()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(object->getParent(), firstLayer());
        EXPECT_EQ(object->getVazObjInfo()->getFileName().empty(), false);
    }
    EXPECT_EQ(mgr->getObject(8001)->getVazObjInfo()->getFileName(), "out_smithy.spr");
    EXPECT_EQ(mgr->getLoadingCount(), 0u);
    // With the queue used up, a further step reports that there was nothing to build.
    EXPECT_FALSE(mgr->CreateLoadingObject());
}

// Runs whole lists through the loading steps and compares the registry with what stands on the
// layer, since the two could drift apart.
TEST_F(OutsideManagerTest, ListEntriesBecomeObjectsByTheseRules)
{
    struct Case {
        // Names the rule under test in the failure output.
        const char* what;
        std::string entries;
        std::vector<int> ids;
    };
    const std::vector<Case> cases = {
        // The later entry wins; the earlier must leave the map with it.
        {"same id twice", entry(50, -30, 4, 63, 1) + entry(50, -20, 10, 63, 1), {50}},
        // Counter starts at 1 and each add takes the next number first.
        {"missing id takes the counter", entry(0, -30, 4, 63, 1) + entry(0, -20, 10, 61, 31), {2, 3}},
        {"no category for the identity", entry(60, -30, 4, 63, 9) + entry(61, -20, 10, 63, 1), {61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The next case needs a manager whose counter is back at 1, or the expected ids {2, 3}
        // would depend on the cases before it. The manager is dropped first so that showCafe()
        // supplies a new one.
        outside_layers::drop(firstLayer());
        mgr = showCafe();
        // Clears what an earlier case put on the layer, which would otherwise be added to the
        // count below.
        firstLayer()->removeAllChildren();
        server.setAnswer(kList, list(c.entries));
        loadOutside();
        EXPECT_EQ(ids(), c.ids);
        // The ids alone cannot prove that a replaced object is gone, as a key can occur just once
        // in the registry. With id 50 listed twice, a leftover sprite would make this count 2
        // against one id.
        std::size_t onLayer = 0;
        for (engine::Node* child : firstLayer()->getChildren())
            onLayer += dynamic_cast<CSNGCatOutObj*>(child) ? 1 : 0;
        EXPECT_EQ(onLayer, c.ids.size());
    }
}

// Follows the same replacement through to the path grid: the tile of the first entry has to be
// walkable again and that of the second blocked.
TEST_F(OutsideManagerTest, DuplicateIdTakesTheEarlierObjectOffTheMap)
{
    server.setAnswer(kList, list(entry(50, -30, 4, 63, 1) + entry(50, -20, 10, 63, 1)));
    loadOutside();
    ASSERT_EQ(ids(), std::vector<int>{50});
    EXPECT_EQ(mgr->getObject(50)->getVazObjInfo()->getMapPos(), engine::Point(-20, 10));
    CZQPathFinder* grid = CZQPathFinder::getInstance();
    EXPECT_EQ(grid->outCell(-30, 4), CZQPathFinder::kFree);
    EXPECT_EQ(grid->outCell(-20, 10), CZQPathFinder::kBlocked);
}

TEST_F(OutsideManagerTest, FailedSpriteShowsTheErrorAndAddsNothing)
{
    // A category naming a script the pack does not hold.
    engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
    info->release();
    info->setObjsId(70);
    info->setObjType(57);
    info->setObjSubType(1);
    // The identity 57/1 still has a category, so creation gets past that lookup and fails at
    // loading the sprite.
    kinds->getObjInfo(57, 1)->setFileName("out_missing.spr");
    // The result is 1 although no object is added. A caller cannot take it as proof that the
    // object exists and has to ask getObject().
    EXPECT_EQ(mgr->CreateObject(info.get(), nullptr), 1);
    EXPECT_EQ(mgr->getObject(70), nullptr);
    ASSERT_EQ(engine::AlertBox::shown().size(), 1u);
    EXPECT_EQ(engine::AlertBox::shown()[0].message, "outobjinfo error");
    EXPECT_EQ(engine::AlertBox::shown()[0].title, "outobjinfo error");
    // A null record is turned away with 0, unlike the sprite failure above, which reports 1.
    EXPECT_EQ(mgr->CreateObject(nullptr, nullptr), 0);
}

// Two obstacles that differ in toolSubtype alone, one with a matching tool row and one without.
TEST_F(OutsideManagerTest, ObstacleEntryAndItsTool)
{
    DummyObj_Info withTool{.clearingIndex = 12, .hurdleSubtype = 3, .toolSubtype = 2, .needToolAmount = 1, .present = 1, .tile = {-30, 4}};
    DummyObj_Info noTool = withTool;
    noTool.toolSubtype = 4;
    // Iterates over pointers because the created object keeps the address of its entry, as the
    // getDummy_Info() check shows. Iterating over copies would give it the wrong address.
    for (DummyObj_Info* e : {&withTool, &noTool}) {
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release();
        // Gives the two objects separate ids, kFirstId + 2 and kFirstId + 4; with equal ids the
        // second would replace the first.
        info->setObjsId(CSNGCatOut_DummyObj::kFirstId + e->toolSubtype);
        info->setObjType(57);
        info->setObjSubType(3);
        info->setMapPos(e->tile);
        EXPECT_EQ(mgr->CreateObject(info.get(), e), 1);
    }
    auto* a = dynamic_cast<CSNGCatOut_DummyObj*>(mgr->getObject(CSNGCatOut_DummyObj::kFirstId + 2));
    auto* b = dynamic_cast<CSNGCatOut_DummyObj*>(mgr->getObject(CSNGCatOut_DummyObj::kFirstId + 4));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getDummy_Info(), &withTool);
    // The tool is the row of type 9, subtype 31, with toolSubtype as the frame. Frame 2 gives that
    // row; for 4 the object is left with a null tool.
    EXPECT_EQ(a->getNeedRemoveObj(), rows->FindObjData(9, 31, 2));
    EXPECT_EQ(b->getNeedRemoveObj(), nullptr);
}

TEST_F(OutsideManagerTest, OwnMapTakesTheKeptProductTextOnce)
{
    KeptLoginAnswers* kept = hudApi().CSNGOptionWnd.getKeptAnswers();
    ASSERT_NE(kept, nullptr);
    const std::string products = rslt("1", "<SysOrder Oid=\"8001\" Cid=\"1001\" Sid=\"9003\" CT=\"300\" Type=\"9\" SubType=\"24\" Frame=\"0\"/>");
    // One call fills two copies, one for the outside map and one for the interior. The checks at
    // the end rely on both being set here.
    kept->setObject_ProductScript(products.c_str());
    server.setAnswer(kList, list(entry(8001, -30, 4, 62, 1) + entry(8009, -20, 10, 69, 1)));
    loadOutside();
    ASSERT_NE(mgr->getProductXML(), nullptr);
    EXPECT_EQ(std::string(mgr->getProductXML()), products);
    // The outside copy is handed over and not shared: once the manager has the text, a second
    // taker finds null.
    EXPECT_EQ(kept->getOutObjProducts(), nullptr);
    // The interior's copy is its own.
    EXPECT_NE(kept->getServerObject_Products(), nullptr);
}

// The same building is asked about before and after its start time is moved back, so the elapsed
// time is the one thing that changes between the two answers.
TEST_F(OutsideManagerTest, LoginFocusFindsTheBuildingWhoseTimeIsUp)
{
    loadOutside();
    CSNGCatOutObj* alchemy = mgr->getObject(8002);
    ASSERT_NE(alchemy, nullptr);
    EXPECT_EQ(mgr->getFindBuildComplateObj(), nullptr); // 6600 s still to go
    // Puts the start 7300 seconds before the test's current time, which is more than the building
    // needs.
    alchemy->getVazObjInfo()->setCreateTime(static_cast<uint32_t>(logintest::kNow - 7300));
    EXPECT_EQ(mgr->getFindBuildComplateObj(), alchemy);
}

// The local format differs from the server's: it has Type, SubType, Frame and Mirror where the
// server sends T, ST, F and M, and ObjectMgr is the root. It carries no OID, so the ids come from
// the manager.
TEST_F(OutsideManagerTest, LocalListFileBuildsAtOnce)
{
    const std::string path = ::testing::TempDir() + "outside_layout.xml";
    {
        // The inner block ends the use of the file before the manager opens it; without the fclose
        // the text might still sit in the stream's buffer.
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("<ObjectMgr><ObjectInfo X=\"-30\" Y=\"4\" Type=\"63\" SubType=\"1\" Index=\"9\" Frame=\"0\" Mirror=\"1\"/>"
                   "<Other Type=\"63\" SubType=\"1\"/>"
                   "<ObjectInfo X=\"-20\" Y=\"10\" Type=\"61\" SubType=\"31\" Frame=\"0\"/></ObjectMgr>",
                   f);
        std::fclose(f);
    }
    // The objects stand in the registry as soon as the call returns. No loading steps are run, and
    // the queue is checked to be empty afterwards.
    EXPECT_EQ(mgr->ReadScriptInfo(path.c_str()), 1);
    ASSERT_EQ(mgr->getObjects().size(), 2u);
    // Searched by identity, because the test does not know beforehand which ids the objects were
    // given.
    const CSNGCatOutObj* windmill = mgr->fnSearchOutObjInfo(63, 1, 0);
    const CSNGCatOutObj* sign = mgr->fnSearchOutObjInfo(61, 31, 0);
    ASSERT_NE(windmill, nullptr);
    ASSERT_NE(sign, nullptr);
    // Two entries without an id must not fall on the same key, or the second would replace the
    // first.
    EXPECT_NE(windmill->getVazObjInfo()->getObjsId(), sign->getVazObjInfo()->getObjsId());
    EXPECT_EQ(windmill->getVazObjInfo()->getMapPos(), engine::Point(-30, 4));
    EXPECT_EQ(windmill->getVazObjInfo()->getMirror(), 1);
    EXPECT_EQ(mgr->getLoadingCount(), 0u);
    // Deleting the file also sets up the last check: a path that cannot be opened gives 0.
    std::remove(path.c_str());
    EXPECT_EQ(mgr->ReadScriptInfo(path.c_str()), 0);
}

// --- the registry, built by hand -------------------------------------------------------------

TEST_F(OutsideManagerTest, AddingUnderATakenIdReplacesAndClearsTheOldFootprint)
{
    CZQPathFinder* grid = CZQPathFinder::getInstance();
    const ObjData* row = rows->FindObjData(63, 1, 0);
    ASSERT_NE(row, nullptr);
    // Holds the first object past its replacement, so that its parent can still be asked for
    // below.
    engine::RefPtr<CSNGCatOutObj> old(put(90, 63, 1, 0, {-30, 4}));
    // The test marks the footprint itself, with the workspace size of the row, so that there are
    // blocked cells for the replacement to clear.
    grid->setMapDisAble_OutMap(-30, 4, row->getWorkspaceX(), row->getWorkspaceY(), 0, 1, 63);
    auto* later = put(90, 63, 1, 0, {-20, 10});
    grid->setMapDisAble_OutMap(-20, 10, row->getWorkspaceX(), row->getWorkspaceY(), 0, 1, 63);
    EXPECT_EQ(mgr->getObject(90), later);
    EXPECT_EQ(mgr->getObjects().size(), 1u);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(grid->outCell(-30, 4), CZQPathFinder::kFree);
    // The footprint reaches from the object's tile toward smaller x and y, so (-31, 3) is a second
    // cell of the old one. Checking it shows that more than the anchor tile was freed.
    EXPECT_EQ(grid->outCell(-31, 3), CZQPathFinder::kFree);
    EXPECT_EQ(grid->outCell(-20, 10), CZQPathFinder::kBlocked);
    // Re-filing under a new id keeps one entry and gives the next running number.
    later->getVazObjInfo()->setObjsId(91);
    const int before = later->getVazObjInfo()->getIndex();
    // The record already says 91 while the registry still has the object under 90, so the manager
    // has to get rid of the old key without being told what it was.
    mgr->setReOutObjectKey(later);
    EXPECT_EQ(ids(), std::vector<int>{91});
    EXPECT_EQ(later->getVazObjInfo()->getIndex(), before + 1);
}

TEST_F(OutsideManagerTest, AnUnnumberedObjectLeavesTheListedOnesOnTheMap)
{
    // Four filings make the running number 5, an id a server may well have given an object
    // already standing.
    std::vector<engine::RefPtr<CSNGCatOutObj>> listed;
    // Ids 2 to 5 stand at x = -24, -21, -18 and -15, so each has a tile of its own.
    for (int id = 2; id <= 5; ++id)
        listed.emplace_back(put(id, 63, 1, 0, {-30.0f + 3 * id, 4}));
    auto* bought = put(0, 63, 1, 0, {-10, 10});
    // Four listed objects and the new one. A count of 4 would mean that the new one had pushed out
    // a listed object.
    EXPECT_EQ(mgr->getObjects().size(), 5u);
    for (const auto& object : listed) {
        EXPECT_EQ(mgr->getObject(idOf(object.get())), object.get());
        EXPECT_NE(object->getParent(), nullptr) << "listed object " << idOf(object.get()) << " stays on the map";
    }
    // The id is not fixed to a number; what matters is that it is no longer 0 and that the object
    // is found under it.
    EXPECT_NE(idOf(bought), 0);
    EXPECT_EQ(mgr->getObject(idOf(bought)), bought);
}

// When the replacement stands on the same cells, clearing the old footprint must not open the
// cells that the new object occupies.
TEST_F(OutsideManagerTest, AnOverlappingDuplicateKeepsItsCellsBlocked)
{
    CZQPathFinder* grid = CZQPathFinder::getInstance();
    put(90, 63, 1, 0, {-30, 4});
    // A 2 x 2 footprint anchored at (-30, 4), which covers the cell (-31, 3) checked below.
    grid->setMapDisAble_OutMap(-30, 4, 2, 2, 0, 1, 63);
    put(90, 63, 1, 0, {-30, 4});
    EXPECT_EQ(grid->outCell(-30, 4), CZQPathFinder::kBlocked);
    EXPECT_EQ(grid->outCell(-31, 3), CZQPathFinder::kBlocked);
}

// Before the removal the object is put on the faded and marked lists as well, since an entry left
// there would keep referring to an object that is off the map.
TEST_F(OutsideManagerTest, RemovingAnObjectTakesItOutOfEverything)
{
    auto* a = put(1, 63, 1, 0, {-30, 4});
    put(2, 63, 1, 0, {-28, 4});
    // A null first argument means that no touched object is left out, so both neighbours of the
    // tile fade.
    mgr->fnTouchOutObjAroundOutObjAlpha(nullptr, {-29, 4}, true);
    // The -1 values leave subtype and frame open, so both windmills are marked.
    mgr->fnObjIndecator(kOutEffectMission, false, 63, -1, -1);
    ASSERT_EQ(mgr->getFadedList().size(), 2u);
    ASSERT_EQ(mgr->getMarkedList().size(), 2u);
    // Keeps the object alive past removeObject(), as the checks below still use the pointer.
    engine::RefPtr<CSNGCatOutObj> keep(a);
    mgr->removeObject(a);
    EXPECT_EQ(ids(), std::vector<int>{2});
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(mgr->getFadedList().size(), 1u);
    EXPECT_EQ(mgr->getMarkedList().size(), 1u);
    EXPECT_EQ(mgr->fnCheckDummyObjectAlpha(a), 0);
}

// --- hit test ------------------------------------------------------------------------------------

TEST_F(OutsideManagerTest, HitTestTakesTheHighestDepthAndTheEarlierOnATie)
{
    auto* low = put<TouchProbe>(1, 63, 1, 0, {-30, 4});
    auto* high = put<TouchProbe>(2, 63, 1, 0, {-28, 4});
    auto* tie = put<TouchProbe>(3, 63, 1, 0, {-26, 4});
    // Puttype 1 is what rules this one out; the depth of 99 would otherwise make it win.
    auto* flat = put<TouchProbe>(4, 63, 1, 0, {-24, 4}, true, customRow(63, 1, 1));
    auto* rowless = put<TouchProbe>(5, 63, 1, 0, {-22, 4}, true, nullptr);
    // put() replaced the null argument with the sample row, so the row has to be taken away here.
    rowless->setVazObjData(nullptr);
    low->setZOrder(10);
    high->setZOrder(30);
    tie->setZOrder(30);
    flat->setZOrder(99);
    rowless->setZOrder(99);
    // With all five reporting a hit, the choice rests on the manager's own rules. The winner is
    // then switched off in turn to uncover the next one.
    for (TouchProbe* p : {low, high, tie, flat, rowless})
        p->hit = true;
    // Objects 2 and 3 share depth 30, and the one with the lower id wins.
    EXPECT_EQ(mgr->getInnerObj({0, 0}), high);
    high->hit = false;
    EXPECT_EQ(mgr->getInnerObj({0, 0}), tie);
    tie->hit = false;
    EXPECT_EQ(mgr->getInnerObj({0, 0}), low);
    low->hit = false;
    // The Puttype 1 object and the one without a row still report a hit, so they are passed over
    // entirely and not just ranked last.
    EXPECT_EQ(mgr->getInnerObj({0, 0}), nullptr);
}

// The pet house itself reports no hit and has no depth set. It can win against depth 500 only
// through the balloon link.
TEST_F(OutsideManagerTest, PetHouseBalloonWinsAtOnce)
{
    auto* top = put<TouchProbe>(1, 63, 1, 0, {-30, 4});
    top->setZOrder(500);
    top->hit = true;
    auto* house = put<TouchProbe>(2, 79, 1, 0, {-26, 4}, true, customRow(79, 1));
    put<TouchProbe>(3, 63, 1, 0, {-22, 4})->hit = true;
    engine::Node* asked = nullptr;
    // Notes which node the manager asked about and claims the touch for it.
    outsideApi().VAZCatOut_PetMatchingHouse.fnPetMatchingEffectTouch.link([&](engine::Node* node, engine::Point) {
        asked = node;
        return true;
    });
    EXPECT_EQ(mgr->getInnerObj({0, 0}), house);
    EXPECT_EQ(asked, house);
    outsideApi().VAZCatOut_PetMatchingHouse.fnPetMatchingEffectTouch.link([](engine::Node*, engine::Point) { return false; });
    // Once the balloon declines, the usual choice by depth applies again.
    EXPECT_EQ(mgr->getInnerObj({0, 0}), top);
}

// --- searches ------------------------------------------------------------------------------------

TEST_F(OutsideManagerTest, SearchesMatchWithTheWildcards)
{
    // The four objects are filed in id order, so "first" in the table below means the lowest
    // matching id.
    put(1, 9, 31, 0, {1, 1});
    put(2, 9, 31, 2, {2, 2});
    put(3, 9, 24, 2, {3, 3});
    put(4, 63, 1, 0, {4, 4});
    struct Case {
        int type, subtype, frame;
        int count;
        int first;
    };
    const std::vector<Case> cases = {
        {9, 31, 2, 1, 2},   // exact
        {9, 31, -1, 2, 1},  // every frame of the subtype
        {9, -1, -1, 3, 1},  // every object of the type
        {9, -1, 2, 0, 0},   // subtype -1 with a real frame: only that exact identity
        {9, 24, 0, 0, 0},
        {57, -1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << "/" << c.subtype << "/" << c.frame);
        // Count and first match are checked on the same arguments, because both searches have to
        // read the wildcards alike.
        EXPECT_EQ(mgr->fnSearchOutObjCount(c.type, c.subtype, c.frame), c.count);
        EXPECT_EQ(idOf(mgr->fnSearchOutObjInfo(c.type, c.subtype, c.frame)), c.first);
    }
    // The second argument is a position counted from 1: of the type 9 objects 1, 2 and 3, position
    // 3 gives id 3. Positions 0 and 4 lie outside and give null.
    EXPECT_EQ(idOf(mgr->fnSearchOutObjForType(9, 1)), 1);
    EXPECT_EQ(idOf(mgr->fnSearchOutObjForType(9, 3)), 3);
    EXPECT_EQ(mgr->fnSearchOutObjForType(9, 4), nullptr);
    EXPECT_EQ(mgr->fnSearchOutObjForType(9, 0), nullptr);
}

TEST_F(OutsideManagerTest, PetHouseSearches)
{
    // One row serves all three houses; they differ in the sprite frame of their records, which is
    // what the skin count compares. Frame 2 occurs twice and frame 4 not at all.
    ObjData* house = customRow(79, 1);
    put(1, 79, 1, 2, {1, 1}, true, house);
    put(2, 79, 1, 2, {2, 2}, true, house);
    put(3, 79, 1, 3, {3, 3}, true, house);
    EXPECT_EQ(mgr->fnSearchOutObjPetHouseSkinCount(2), 2);
    EXPECT_EQ(mgr->fnSearchOutObjPetHouseSkinCount(4), 0);
    // With nothing linked, no house qualifies and the result is null.
    EXPECT_EQ(mgr->fnPetMatchingCheck(), nullptr);
    outsideApi().VAZCatOut_PetMatchingHouse.fnGetPetMatchingCheck.link(
        [](engine::Node* node) { return idOf(dynamic_cast<CSNGCatOutObj*>(node)) == 2; });
    EXPECT_EQ(idOf(mgr->fnPetMatchingCheck()), 2);
}

// The search answers 1 for cleared and 0 for still standing.
TEST_F(OutsideManagerTest, ObstacleStandingOrCleared)
{
    DummyObj_Info standing = cell(5, 1);
    DummyObj_Info clearing = cell(6, 1);
    DummyObj_Info gone = cell(7, 0);
    DummyObj_Info later = cell(5, 0);
    put<CSNGCatOut_DummyObj>(1000005, 57, 3, 0, {1, 1}, false)->setDummy_Info(&standing);
    auto* busy = put<CSNGCatOut_DummyObj>(1000006, 57, 3, 0, {2, 2}, false);
    busy->setDummy_Info(&clearing);
    // The entry of index 6 still says present, but an obstacle whose removal is under way already
    // counts as cleared.
    busy->setIsDeleteAction(true);
    put<CSNGCatOut_DummyObj>(1000007, 57, 3, 0, {3, 3}, false)->setDummy_Info(&gone);
    // Shares index 5 with the first obstacle but is not present. If the search let this one
    // decide, the answer for 5 would be 1 instead of 0.
    put<CSNGCatOut_DummyObj>(1000008, 57, 3, 0, {4, 4}, false)->setDummy_Info(&later);
    EXPECT_EQ(mgr->fnSearchOutObjHudle(5), 0); // the first with the index decides
    EXPECT_EQ(mgr->fnSearchOutObjHudle(6), 1);
    EXPECT_EQ(mgr->fnSearchOutObjHudle(7), 1);
    EXPECT_EQ(mgr->fnSearchOutObjHudle(8), 1); // no such obstacle: counts as cleared
}

// --- touch fade ------------------------------------------------------------------------------------

TEST_F(OutsideManagerTest, TouchFadeSkipsTheTouchedTheFarAndTheUnbuilt)
{
    auto* touched = put(1, 63, 1, 0, {-30, 4});
    // 10 tiles away from (-30, 4) on both axes, which is still within reach.
    auto* near = put(2, 61, 31, 0, {-20, -6});
    // 11 tiles away on x, one more than the reach, so it stays opaque although its y is the same.
    auto* far = put(3, 63, 1, 0, {-19, 4});
    // Right next to the touched tile but not built, so distance cannot be the reason that it is
    // skipped.
    auto* site = put<VAZCatOut_AlchemyObj>(4, 68, 1, 0, {-30, 5}, false);
    // A child sprite, to see that the restore leaves the parts of an object opaque as well.
    auto* child = CZQBaseSprite::create("out_windmill.spr");
    near->addChild(child);
    mgr->fnTouchOutObjAroundOutObjAlpha(touched, {-30, 4}, true);
    // The opacity changes through actions, so frames have to pass before the end value can be
    // read.
    frames(20);
    ASSERT_EQ(mgr->getFadedList().size(), 1u);
    EXPECT_EQ(mgr->getFadedList()[0].get(), near);
    EXPECT_EQ(near->getOpacity(), 75);
    EXPECT_EQ(touched->getOpacity(), 255);
    EXPECT_EQ(far->getOpacity(), 255);
    EXPECT_EQ(site->getOpacity(), 255);
    EXPECT_EQ(mgr->fnCheckDummyObjectAlpha(near), 1);
    EXPECT_EQ(mgr->fnCheckDummyObjectAlpha(far), 0);

    mgr->fnTouchOutObjAroundOutObjAlpha(touched, {-30, 4}, false);
    frames(20);
    EXPECT_TRUE(mgr->getFadedList().empty());
    EXPECT_EQ(near->getOpacity(), 255);
    EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(OutsideManagerTest, RestoreAfterARemovalLeavesTheRemovedAlone)
{
    auto* kept = put(1, 63, 1, 0, {-30, 4});
    // The reference outlives the removal, so the opacity and the running actions can still be
    // read.
    engine::RefPtr<CSNGCatOutObj> removed(put(2, 63, 1, 0, {-28, 4}));
    mgr->fnTouchOutObjAroundOutObjAlpha(nullptr, {-29, 4}, true);
    frames(20);
    ASSERT_EQ(mgr->getFadedList().size(), 2u);
    mgr->removeObject(removed.get());
    mgr->fnTouchOutObjAroundOutObjAlpha(nullptr, {-29, 4}, false);
    frames(20);
    EXPECT_EQ(kept->getOpacity(), 255);
    // Stays at the faded value of 75: the removal took it off the faded list, so the restore no
    // longer reaches it.
    EXPECT_EQ(removed->getOpacity(), 75);
    EXPECT_EQ(removed->numberOfRunningActions(), 0u);
}

TEST_F(OutsideManagerTest, QuickRestoreEndsOpaque)
{
    auto* near = put(1, 63, 1, 0, {-30, 4});
    mgr->fnTouchOutObjAroundOutObjAlpha(nullptr, {-30, 4}, true);
    // Three frames leave the fade still under way, where the other fade tests let it run for 20.
    // The restore has to win over it, or the object could end up half transparent.
    frames(3);
    mgr->fnTouchOutObjAroundOutObjAlpha(nullptr, {-30, 4}, false);
    frames(20);
    EXPECT_EQ(near->getOpacity(), 255);
}

// --- marks ---------------------------------------------------------------------------------------

TEST_F(OutsideManagerTest, IndicatorMarksBuiltMatchesAndClears)
{
    put(1, 63, 1, 0, {-30, 4});
    put(2, 63, 1, 0, {-28, 4}, false);
    put(3, 61, 31, 0, {-26, 4});
    put(4, 63, 1, 0, {-24, 4});
    // Type 63, subtype 1, any frame. Object 2 matches but is not built, and object 3 is of another
    // type, which leaves 1 and 4.
    mgr->fnObjIndecator(kOutEffectMission, false, 63, 1, -1);
    std::vector<int> marked;
    for (const auto& o : mgr->getMarkedList())
        marked.push_back(idOf(o.get()));
    EXPECT_EQ(marked, (std::vector<int>{1, 4}));
    // The empty effect clears the marks whatever the identity arguments say.
    mgr->fnObjIndecator(kOutEffectNone, false, 0, 0, 0);
    EXPECT_TRUE(mgr->getMarkedList().empty());
}

TEST_F(OutsideManagerTest, IndicatorFocusZoomsOutOnTheLatestAdded)
{
    put(1, 63, 1, 0, {-30, 4});
    auto* latest = put(2, 63, 1, 0, {-28, 4});
    // The two objects stand well apart, so centring on the wrong one would miss the tolerance of
    // one unit by far.
    latest->setPosition(2900, 1800);
    mgr->getObject(1)->setPosition(2300, 1500);
    view->setTouchEnabled(true);
    view->setMinScale(0.5f);
    view->setContentSize({6000, 4000});
    mgr->fnObjIndecator(kOutEffectMission, true, 63, -1, -1);
    // The scale is already at the minimum when the call returns; the move to the object takes the
    // frames that follow.
    EXPECT_FLOAT_EQ(view->getScale(), 0.5f);
    frames(80);
    const engine::Point at = latest->getParent()->convertToWorldSpace(latest->getPosition());
    const engine::Size win = engine::Director::instance().getWinSize();
    EXPECT_NEAR(at.x, win.width / 2, 1.0);
    // The object comes to rest 130 units below the middle of the window, and exactly in the middle
    // across.
    EXPECT_NEAR(at.y, win.height / 2 - 130, 1.0);
}

TEST_F(OutsideManagerTest, PetHouseWearingTheChosenSkinIsNotMarked)
{
    ObjData* house = customRow(79, 1);
    put(1, 79, 1, 0, {-30, 4}, true, house); // frame 0 wears skin 1
    put(2, 79, 1, 3, {-28, 4}, true, house);
    engine::RefPtr<CSNGObjectInfo> skin(new CSNGObjectInfo());
    skin->release();
    skin->setObjType(80);
    skin->setObjSubType(1);
    // The chosen skin is 80/1. House 1 already wears it and is left out, while house 2 with frame
    // 3 gets the mark.
    mgr->setChangeOutObjInfo(skin.get());
    mgr->fnObjIndecator(kOutEffectMission, false, 79, -1, -1);
    ASSERT_EQ(mgr->getMarkedList().size(), 1u);
    EXPECT_EQ(idOf(mgr->getMarkedList()[0].get()), 2);
}

TEST_F(OutsideManagerTest, FavourMarksAskOnlyForBuiltFavourKinds)
{
    put(1, 63, 1, 0, {-30, 4});
    put(2, 63, 1, 0, {-28, 4}, false);
    put(3, 61, 31, 0, {-26, 4});
    std::set<int> asked;
    auto& favors = socialApi().CZQFavorInfoAdmin;
    // Allows the single kind 63, so the sign of type 61 must not be asked about.
    favors.fnCheckGetFavor.link([](int mode, int rowType) { return mode == 1 && rowType == 63; });
    // Collects the ids instead of counting calls, so a failure shows which object was asked about
    // wrongly.
    favors.fnFavorCheck.link([&](int, int id, CSNGCatInnerObj*, CSNGCatOutObj*, int) {
        asked.insert(id);
        return 7;
    });
    favors.fnGetFavorName.link([](int, int id) { return "friend" + std::to_string(id); });
    favors.fnGetFavorAccountID.link([](int, int) { return std::string("acc"); });
    mgr->fnVisitFriendMapGetFavor(false);
    EXPECT_EQ(asked, std::set<int>{1});
    EXPECT_EQ(mgr->getObject(1)->getVazObjInfo()->getFavorName(), "friend1");
    EXPECT_EQ(mgr->getObject(1)->getVazObjInfo()->getFavorFaceBookId(), "acc");
    // Object 2 is of an allowed kind but unbuilt, so its record keeps an empty name.
    EXPECT_EQ(mgr->getObject(2)->getVazObjInfo()->getFavorName(), "");
}

TEST_F(OutsideManagerTest, FavourDayLimitStopsAsking)
{
    put(1, 63, 1, 0, {-30, 4});
    // The served second is one hour before the server's midnight.
    CZQTimer::getShareLocalizaion()->setMidNightTime(3600);
    // The friend is made from this record, and the loop below changes the record in place, so each
    // case needs no new friend.
    auto* record = new FriendInfo();
    record->setCafeId(2002);
    record->setFVC(5);
    record->setFVT(static_cast<int32_t>(logintest::kNow));
    engine::RefPtr<CSNGFriend> shown(CSNGFriend::Create(record));
    appApi().CZQGameLayer.getFriend.link([&]() -> engine::Node* { return shown.get(); });
    int asked = 0;
    // Allows each kind, which leaves the day limit as the one thing that can stop the question.
    socialApi().CZQFavorInfoAdmin.fnCheckGetFavor.link([](int, int) { return true; });
    socialApi().CZQFavorInfoAdmin.fnFavorCheck.link([&](int, int, CSNGCatInnerObj*, CSNGCatOutObj*, int) {
        ++asked;
        return 0;
    });
    struct Case {
        int fvc;
        int32_t fvt;
        bool asks;
    };
    const std::vector<Case> cases = {
        {5, static_cast<int32_t>(logintest::kNow), false},            // five today: no more
        {4, static_cast<int32_t>(logintest::kNow), true},             // four today: one more
        {9, static_cast<int32_t>(logintest::kNow - 3 * 86400), true}, // an earlier day counts none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fvc);
        record->setFVC(c.fvc);
        record->setFVT(c.fvt);
        // The counter is shared with the linked function, so it has to start from zero in each
        // case.
        asked = 0;
        mgr->fnVisitFriendMapGetFavor(true);
        // Tests whether there was a question at all; how many were asked is left open.
        EXPECT_EQ(asked > 0, c.asks);
    }
}

// --- age order -----------------------------------------------------------------------------------

TEST_F(OutsideManagerTest, AgeOrderRanksBuiltBuildingsByCreateTime)
{
    auto* younger = put<CSNGCatOut_ToolWorks>(1, 69, 1, 0, {-30, 4});
    auto* older = put<CSNGCatOut_ToolWorks>(2, 69, 1, 0, {-26, 4});
    // Has the earliest time of all, 1000. If unbuilt objects were ranked it would take place 0 and
    // push the other two to 1 and 2.
    auto* site = put<CSNGCatOut_ToolWorks>(3, 69, 1, 0, {-22, 4}, false);
    auto* smithy = put<CSNGCatOut_ForgeObj>(4, 62, 1, 0, {-18, 4});
    younger->getVazObjInfo()->setCreateTime(5000);
    older->getVazObjInfo()->setCreateTime(4000);
    site->getVazObjInfo()->setCreateTime(1000);
    smithy->getVazObjInfo()->setCreateTime(9000);
    mgr->fnSlotObjTimeOrdering();
    EXPECT_EQ(older->getTimeOrdering(), 0);
    EXPECT_EQ(younger->getTimeOrdering(), 1);
    EXPECT_EQ(site->getTimeOrdering(), -1);
    // The latest time of all still gets place 0, because the ranking is kept apart for each type
    // and this is the only type 62.
    EXPECT_EQ(smithy->getTimeOrdering(), 0);
}

// --- navigation arrow ----------------------------------------------------------------------------

TEST_F(OutsideManagerTest, NavigationArrowGoesOnTheFirstQualifyingObject)
{
    put(1, 63, 1, 0, {0, 4});  // a zero coordinate does not qualify
    auto* target = put(2, 63, 1, 0, {-30, 4});
    // A mirrored building, so the arrow has to come out flipped on x.
    target->getVazObjInfo()->setMirror(1);
    auto* oldArrow = CZQBaseSprite::create("out_windmill.spr");
    // An arrow from an earlier call under the same tag; it has to go, so that the object never
    // carries two.
    target->addChild(oldArrow, 0, CSNGCatOutObj::kTagNaviArrow);
    engine::RefPtr<CZQBaseSprite> arrow(CZQBaseSprite::create("Indicator_mission.spr"));
    ASSERT_NE(arrow.get(), nullptr);
    // Set on purpose, to show that the call resets a flip the sprite brought along.
    arrow->setFlipY(true);
    EXPECT_EQ(mgr->setSystemNavi(63, 0, arrow.get(), 0), 1);
    EXPECT_EQ(arrow->getParent(), target);
    EXPECT_EQ(target->getChildByTag(CSNGCatOutObj::kTagNaviArrow), arrow.get());
    EXPECT_EQ(oldArrow->getParent(), nullptr);
    EXPECT_EQ(arrow->getZOrder(), 10);
    EXPECT_FALSE(arrow->isFlipY());
    EXPECT_TRUE(arrow->isFlipX());
    // The middle of the top edge of the 100 x 80 object from put().
    EXPECT_EQ(arrow->getPosition(), engine::Point(50, 80));
    EXPECT_EQ(arrow->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    EXPECT_EQ(mgr->setSystemNavi(63, 7, arrow.get(), 0), 0);
}

TEST_F(OutsideManagerTest, NavigationArrowOnAnObstacleNeedsItsIndex)
{
    // Both obstacles stand at (0, 0) and are unbuilt. Neither counts against an obstacle, while a
    // zero coordinate rules out an ordinary object.
    DummyObj_Info first = cell(3, 1);
    DummyObj_Info second = cell(9, 1);
    put<CSNGCatOut_DummyObj>(1000003, 57, 3, 0, {0, 0}, false)->setDummy_Info(&first);
    auto* wanted = put<CSNGCatOut_DummyObj>(1000009, 57, 3, 0, {0, 0}, false);
    wanted->setDummy_Info(&second);
    engine::RefPtr<CZQBaseSprite> arrow(CZQBaseSprite::create("Indicator_mission.spr"));
    ASSERT_NE(arrow.get(), nullptr);
    // The last argument is the clearing index: 9 passes over the first obstacle, whose identity
    // matches too, and takes the second. No obstacle has index 4, which gives 0.
    EXPECT_EQ(mgr->setSystemNavi(57, 3, arrow.get(), 9), 1);
    EXPECT_EQ(arrow->getParent(), wanted);
    EXPECT_EQ(mgr->setSystemNavi(57, 3, arrow.get(), 4), 0);
}

// --- links ---------------------------------------------------------------------------------------

TEST_F(OutsideManagerTest, LinksReachTheShownLayersManager)
{
    auto* windmill = put<TouchProbe>(1, 63, 1, 0, {-30, 4});
    windmill->getVazObjInfo()->setMirror(1);
    put(2, 62, 1, 0, {-26, 4});
    auto& links = outsideApi();
    // The views come in registry order, so the windmill with id 1 is first.
    const std::vector<MapObjectView> views = links.CSNGCatOutObjMgr.getObjects(0);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].id, 1);
    EXPECT_EQ(views[0].type, 63);
    EXPECT_EQ(views[0].mirror, 1);
    EXPECT_EQ(views[0].mapPos, engine::Point(-30, 4));
    EXPECT_EQ(views[0].node, windmill);
    EXPECT_EQ(views[0].data, rows->FindObjData(63, 1, 0));
    // An index with no such layer gives an empty list instead of failing.
    EXPECT_TRUE(links.CSNGCatOutObjMgr.getObjects(5).empty());

    windmill->hit = true;
    // The link hands the point to the manager's hit test, so the probe's own answer decides here
    // as well.
    EXPECT_EQ(links.CSNGCatOutObjMgr.getChoiceObject_OutObj({0, 0}), windmill);
    // The world view reads true as "the object did something with the tap".
    windmill->tapAnswer = 1;
    EXPECT_TRUE(links.CSNGCatOutObj.IsTouchedEvent(windmill, {0, 0}));
    windmill->tapAnswer = 0;
    EXPECT_FALSE(links.CSNGCatOutObj.IsTouchedEvent(windmill, {0, 0}));
    EXPECT_EQ(links.CSNGCatOutObj.getMapPos(windmill), std::optional<engine::Point>(engine::Point(-30, 4)));
    engine::RefPtr<engine::Node> plain(engine::Node::create());
    // A node that is not an outside object gives no value, which keeps it apart from an object at
    // (0, 0).
    EXPECT_EQ(links.CSNGCatOutObj.getMapPos(plain.get()), std::nullopt);

    PutObjectSelection sel;
    ASSERT_TRUE(links.CSNGCatOutObj.describePutObject(mgr->getObject(2), sel));
    EXPECT_EQ(sel.objType, 62);
    EXPECT_EQ(sel.dataType, 62);
    // The row's number is reduced to a yes or no, so the comparison is made with != 0.
    EXPECT_EQ(sel.sellable, rows->FindObjData(62, 1, 0)->getSellable() != 0);
    EXPECT_FALSE(links.CSNGCatOutObj.describePutObject(plain.get(), sel));

    // The list text of a layer reaches that layer's manager.
    server.setAnswer(kList, list(entry(77, -30, 4, 63, 1)));
    links.CSNGCatOutObjMgr.ReadSeverScriptInfo(firstLayer(), fetchList());
    // The link queues the entry without building it; object 77 would still need a loading step.
    EXPECT_EQ(mgr->getLoadingCount(), 1u);
    // The entry for 77 is still queued when the manager goes. Nothing after this line uses mgr.
    links.CSNGCatOutObjMgr.release(firstLayer());
    EXPECT_EQ(outside_layers::of(firstLayer()), nullptr);
    // A loading step on a layer without a manager reports false, the same answer as an empty
    // queue.
    EXPECT_FALSE(links.CSNGCatOutObjMgr.CreateLoadingObject(0));
}

} // namespace
