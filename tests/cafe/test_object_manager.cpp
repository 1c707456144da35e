// The interior object manager of a map layer: records built one per loading step into the class
// of their type, orders hung on their machines, temporary ids and re-keying, the pick under a
// point, the tile lookups, and one manager per layer node.
#include <gtest/gtest.h>

#include <typeinfo>

#include "CafeFixture.h"
#include "cafe/CSNGCatInnerKinds.h"
#include "world/CZQPathFinder.h"
#include "world/WorldApi.h"

namespace {

using cafetest::CafeTest;

// Builds a record as the loader would hand it over, outside any manager. The default tile (5, 5)
// matters: the tile lookup test relies on two objects sharing it as their anchor.
engine::RefPtr<CSNGObjectInfo> record(unsigned id, int type, int subtype, int frame, float x = 5, float y = 5)
{
    engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
    // The RefPtr took a reference of its own, so the creator's is given up here. Without this line
    // the count would stay one too high and the record would leak.
    info->release();
    info->setObjsId(id);
    info->setObjType(type);
    info->setObjSubType(subtype);
    info->setObjSpriteFrame(frame);
    info->setMapPos(engine::Point(x, y));
    return info;
}

// An object whose hit test the test decides, to pick among objects drawn over one point.
class TouchedObj : public CSNGCatInnerObj {
public:
    explicit TouchedObj(bool hit) : m_hit(hit) {}
    // The point is ignored, so a pick depends on the flag, the type and the z order alone, not on
    // sprite shapes.
    bool IsTouch(const engine::Point&) override { return m_hit; }

private:
    bool m_hit;
};

// Takes over a freshly allocated object and brings it to the state a manager expects: initialised
// and created from a record of subtype 1 and frame 0. The failures here are EXPECTs, so the object
// is returned even when creation failed.
engine::RefPtr<CSNGCatInnerObj> built(CSNGCatInnerObj* object, unsigned id, int type, int z = 0)
{
    engine::RefPtr<CSNGCatInnerObj> o(object);
    // The creator's reference goes to the autorelease pool while the RefPtr holds its own, so the
    // object outlives a drain of the pool for as long as the caller keeps the result.
    o->handCreatorReferenceToPool();
    EXPECT_TRUE(o->init());
    EXPECT_TRUE(o->CreateInnerObj(record(id, type, 1, 0).get()));
    // Set after the creation, so that the z order a test asks for stands over any the creation
    // gave the object.
    o->setZOrder(z);
    return o;
}

class ManagerTest : public CafeTest {};

// Seven records go in and five objects come out. Ids 14 and 15 have no usable table data; they use
// up a loading step each without leaving an object or stopping the records behind them.
TEST_F(ManagerTest, RecordsBecomeObjectsOfTheirTypesClassOnePerStep)
{
    serveAndRead(R"(<OBI OID="10" T="10" S="1" F="0" X="7" Y="7"/>)"
                 R"(<OBI OID="11" T="11" S="1" F="0" X="8" Y="7"/>)"
                 R"(<OBI OID="12" T="12" S="1" F="0" X="5" Y="1" M="1"/>)"
                 R"(<OBI OID="13" T="13" S="1" F="0" X="3" Y="3"/>)"
                 R"(<OBI OID="14" T="10" S="3" F="0" X="9" Y="9"/>)"  // no category entry
                 R"(<OBI OID="15" T="10" S="2" F="0" X="9" Y="9"/>)"  // a category entry, no table row
                 R"(<OBI OID="16" T="78" S="1" F="0" X="11" Y="11"/>)");
    CSNGCatInnerObjMgr* m = manager();
    ASSERT_EQ(m->getPendingInfos().size(), 7u);
    // The call answers true while it had a record to work on and false once the list is empty,
    // which is how a caller knows that loading is over.
    EXPECT_TRUE(cafeApi().CSNGCatInnerObjMgr.CreateLoadingObject(0));
    EXPECT_EQ(m->getObjects().size(), 1u) << "one record per step";
    EXPECT_EQ(m->getPendingInfos().size(), 6u);
    // loadAll counts steps, not objects: ids 11 to 16 take six steps, two of them fail, and with
    // the one object made before that leaves 1 + 6 - 2 = 5.
    EXPECT_EQ(loadAll(), 6) << "failed records still advance the list";
    EXPECT_FALSE(cafeApi().CSNGCatInnerObjMgr.CreateLoadingObject(0));

    const struct {
        int id;
        // typeid compares the exact class. A dynamic_cast to CSNGCatInnerObj would also accept a
        // table or a chair, so it could not show that the other types stay plain objects.
        const std::type_info& kind;
        int z;
    } want[] = {{10, typeid(CSNGCatInnerTableObj), 0},
                {11, typeid(CSNGCatInnerChairObj), 0},
                {12, typeid(CSNGCatInnerObj), 0},
                {13, typeid(CSNGCatInnerObj), 500},
                {16, typeid(CSNGCatInnerObj), 0}};
    ASSERT_EQ(m->getObjects().size(), std::size(want));
    for (const auto& w : want) {
        CSNGCatInnerObj* o = m->getInnerObj_atId(w.id);
        // An ASSERT, because the checks below dereference the object; a null one has to end the
        // test here.
        ASSERT_NE(o, nullptr) << w.id;
        EXPECT_EQ(typeid(*o), w.kind) << w.id;
        EXPECT_EQ(o->getZOrder(), w.z) << w.id;
        EXPECT_EQ(o->getParent(), ownLayer) << w.id;
        EXPECT_EQ(o->getObjInfo()->getFileName(), "obj_" + std::to_string(o->getObjInfo()->getObjType()) + "_1.spr");
    }
    EXPECT_EQ(m->getInnerObj_atId(14), nullptr);
    EXPECT_EQ(m->getInnerObj_atId(15), nullptr);

    // The views the map layer and the path finder read.
    const std::vector<MapObjectView> views = cafeApi().CSNGCatInnerObjMgr.getObjects(0);
    ASSERT_EQ(views.size(), 5u);
    // The views come in the order of registration, so index 2 is the third record served, the
    // mirrored wall piece with id 12.
    EXPECT_EQ(views[2].type, 12);
    EXPECT_EQ(views[2].mirror, 1);
    EXPECT_EQ(views[2].mapPos, engine::Point(5, 1));
    EXPECT_NE(views[2].data, nullptr);
    EXPECT_EQ(cafeApi().CSNGCatInnerObj.getObjType(views[0].node), 10);
    // The first object of a kind, -1 matching any subtype or frame.
    auto& links = cafeApi().CSNGCatInnerObjMgr;
    EXPECT_EQ(links.getObject(12, -1, -1), m->getInnerObj_atId(12));
    EXPECT_EQ(links.getObject(10, 1, 0), m->getInnerObj_atId(10));
    // The type 10 record of subtype 2 was id 15, which failed to load, so no object of that kind
    // exists to be found.
    EXPECT_EQ(links.getObject(10, 2, -1), nullptr);
    EXPECT_EQ(links.getObject(10, -1, 3), nullptr);
    // Removal goes by layer index and object id. The object leaves both the id lookup and the
    // views: five less the chair gives four.
    cafeApi().CSNGCatInnerObjMgr.removeObject(0, 11);
    EXPECT_EQ(m->getInnerObj_atId(11), nullptr);
    EXPECT_EQ(cafeApi().CSNGCatInnerObjMgr.getObjects(0).size(), 4u);
}

// A mirror of 1 gives full brightness, 255, and a mirror of 0 gives 240. Passing -1 flips the
// mirror held in the record, so 1 becomes 0 and then 1 again, and the tint has to follow each
// flip.
TEST_F(ManagerTest, AWallPieceTintsByItsMirror)
{
    serveAndRead(R"(<OBI OID="1" T="12" S="1" F="0" X="5" Y="1" M="1"/><OBI OID="2" T="12" S="1" F="0" X="1" Y="5" M="0"/>)");
    loadAll();
    CSNGCatInnerObj* lit = manager()->getInnerObj_atId(1);
    CSNGCatInnerObj* shaded = manager()->getInnerObj_atId(2);
    ASSERT_TRUE(lit && shaded);
    EXPECT_EQ(lit->getColor().r, 255);
    EXPECT_EQ(shaded->getColor().r, 240);
    lit->setMirrorEffrct(-1);
    EXPECT_EQ(lit->getColor().r, 240);
    EXPECT_EQ(lit->getObjInfo()->getMirror(), 0);
    lit->setMirrorEffrct(-1);
    EXPECT_EQ(lit->getColor().r, 255);
    EXPECT_EQ(lit->getObjInfo()->getMirror(), 1);
}

// The finish time is ART less LST: 1000 - 400 = 600 for the oven and 500 - 100 = 400 for the
// mixer. An order belongs to its machine as a child node and is reached through it.
TEST_F(ManagerTest, MachineOrdersHangOnTheirMachineAndAZeroFeedDividesNothing)
{
    // Oven 55 with order row (9, 4, 4) of feed 100; mixer 56 with order row (9, 2, 0) of feed 0;
    // a fridge order whose machine is not registered.
    serveAndRead(R"(<OBI OID="55" T="8" S="1" F="0" X="9" Y="9" COID="4" ART="1000" LST="400" ST="-30"/>)"
                 R"(<OBI OID="56" T="6" S="1" F="0" X="5" Y="9" COID="0" ART="500" LST="100"/>)");
    CSNGCatInnerObjMgr* m = manager();
    // This order names machine 999, which is not registered, so there is nothing to hang it on and
    // the creation has to answer false.
    auto orphan = record(0, 9, 1, 0);
    orphan->setCropObjId(999);
    EXPECT_FALSE(m->CreateCropObject(orphan.get()));
    EXPECT_FALSE(m->CreateCropObject(record(0, 10, 1, 0).get())) << "only type 9 makes an order";
    // Two served machines take four steps, since each COID brings an order record of its own. A
    // COID of 0 counts too: it names order frame 0 and does not mean that there is no order.
    EXPECT_EQ(loadAll(), 4);

    CSNGCatInnerObj* oven = m->getInnerObj_atId(55);
    ASSERT_NE(oven, nullptr);
    auto* order = dynamic_cast<CSNGCatInnerOrderObj*>(oven->getChildByTag(2));
    ASSERT_NE(order, nullptr) << "the machine keeps its order";
    EXPECT_TRUE(oven->getCompleteGrow());
    EXPECT_FALSE(oven->getCompleteFlag());
    EXPECT_FALSE(order->getCompleteFlag());
    EXPECT_FALSE(order->getTouchSelect());
    EXPECT_EQ(order->FinishTime, 600);
    // ST is -30 in the record, and the order holds it as 30 seconds already elapsed.
    EXPECT_FLOAT_EQ(order->ElapsedTime, 30);
    // A finish of 600 at a feed of 100 makes six steps.
    EXPECT_EQ(order->StepCount, 6);
    // What remains is spread over the steps in whole numbers and rounded up by one: 570 / 6 = 95,
    // plus 1 is 96.
    EXPECT_EQ(order->Feed, (600 - 30) / 6 + 1);
    EXPECT_EQ(m->getInnerObj_atId(0), nullptr) << "orders are not registered";

    CSNGCatInnerObj* mixer = m->getInnerObj_atId(56);
    ASSERT_NE(mixer, nullptr);
    auto* idle = dynamic_cast<CSNGCatInnerOrderObj*>(mixer->getChildByTag(2));
    ASSERT_NE(idle, nullptr);
    // The table row has a feed of 0, so there is no step count to divide by. Both values stay 0
    // while the finish time is still worked out.
    EXPECT_EQ(idle->StepCount, 0);
    EXPECT_EQ(idle->Feed, 0);
    EXPECT_EQ(idle->FinishTime, 400);
}

TEST_F(ManagerTest, AnOrderFinishingAtAServerSecondKeepsItExactly)
{
    // ART a server second: a float holds 1766801201 only to 128 s.
    serveAndRead(R"(<OBI OID="57" T="6" S="1" F="0" X="5" Y="9" COID="0" ART="1766800001" LST="-1200"/>)");
    EXPECT_EQ(loadAll(), 2);
    CSNGCatInnerObj* mixer = manager()->getInnerObj_atId(57);
    ASSERT_NE(mixer, nullptr);
    auto* order = dynamic_cast<CSNGCatInnerOrderObj*>(mixer->getChildByTag(2));
    ASSERT_NE(order, nullptr);
    // 1766800001 - (-1200) = 1766801201. The nearest float is 1766801152, 49 seconds too early, so
    // one float anywhere in the calculation would make this comparison fail.
    EXPECT_EQ(order->FinishTime, 1766801201);
}

// These records carry neither ART nor LST. The finish is then the served clock plus the charge
// time of the order's row, 60 seconds for the fridge and 90 for the booth.
TEST_F(ManagerTest, FridgeAndBoothOrdersFinishAChargeTimeFromNow)
{
    serveAndRead(R"(<OBI OID="70" T="5" S="1" F="0" X="9" Y="9" COID="0"/>)"
                 R"(<OBI OID="71" T="7" S="1" F="0" X="5" Y="9" COID="0"/>)");
    loadAll();
    const struct {
        int machine, charge;
    } cases[] = {{70, 60}, {71, 90}};
    for (const auto& c : cases) {
        CSNGCatInnerObj* machine = manager()->getInnerObj_atId(c.machine);
        ASSERT_NE(machine, nullptr) << c.machine;
        auto* order = dynamic_cast<CSNGCatInnerOrderObj*>(machine->getChildByTag(2));
        ASSERT_NE(order, nullptr) << c.machine;
        EXPECT_EQ(order->FinishTime, static_cast<int>(testsupport::kServedClock) + c.charge) << c.machine;
    }
}

// An object registered with id 0 gets a temporary id, which is 25100 plus the counter. While that
// key is taken the counter moves on by one, so with 25100 to 25104 in use it stops at 5 and the id
// is 25105.
TEST_F(ManagerTest, TemporaryIdsAlwaysTakeAFreeKey)
{
    struct Case {
        const char* what;
        std::vector<unsigned> registered;  // server ids registered first, in order
        int counter;                       // the counter before the new object
        unsigned wantId;
        int wantCounter;
    } cases[] = {
        {"an empty manager", {}, 0, 25100, 0},
        {"the first key taken", {25100}, 0, 25101, 1},
        {"five keys taken", {25100, 25101, 25102, 25103, 25104}, 0, 25105, 5},
        {"after a server list", {}, 1, 25101, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own manager, as both the counter and the taken keys would otherwise
        // carry over into the next one.
        CSNGCatInnerObjMgr m;
        m.setTempIdCounter(c.counter);
        for (unsigned id : c.registered)
            m.AddObject(built(new CSNGCatInnerObj(), id, 10).get());
        auto fresh = built(new CSNGCatInnerObj(), 0, 10);
        m.AddObject(fresh.get());
        // The manager writes the chosen id into the object's record, so record and dictionary key
        // agree from then on.
        EXPECT_EQ(fresh->getObjInfo()->getObjsId(), c.wantId);
        EXPECT_EQ(m.getTempIdCounter(), c.wantCounter);
        EXPECT_EQ(m.getObjects().size(), c.registered.size() + 1) << "nothing was overwritten";
    }

    // More than 300 keys taken: still a free key, never one in use.
    CSNGCatInnerObjMgr crowded;
    // Ids 25100 to 25400 are taken, 301 in all. The search has to go on past them to 25401, and
    // the new object makes 302.
    for (unsigned id = 25100; id < 25100 + 301; ++id)
        crowded.AddObject(built(new CSNGCatInnerObj(), id, 10).get());
    auto last = built(new CSNGCatInnerObj(), 0, 10);
    crowded.AddObject(last.get());
    EXPECT_EQ(last->getObjInfo()->getObjsId(), 25401u);
    EXPECT_EQ(crowded.getObjects().size(), 302u);
}

// A temporary id is a local choice and may give way, while a server id may not. On a clash the
// confirmed object gets the key, and the local one is filed again under another free id, also
// written into its record.
TEST_F(ManagerTest, AServerIdEqualToATemporaryOneMovesTheTemporaryHolder)
{
    CSNGCatInnerObjMgr m;
    auto local = built(new CSNGCatInnerObj(), 0, 10);
    m.AddObject(local.get());
    ASSERT_EQ(local->getObjInfo()->getObjsId(), 25100u);
    // The server confirms another object under the id the local one holds.
    auto confirmed = built(new CSNGCatInnerObj(), 25100, 11);
    m.AddObject(confirmed.get());
    EXPECT_EQ(m.getObjects().get(25100), confirmed.get());
    // Just that the id changed is checked, together with the lookup below it; which free key the
    // local object moves to is left open.
    EXPECT_NE(local->getObjInfo()->getObjsId(), 25100u);
    EXPECT_EQ(m.getObjects().get(static_cast<int>(local->getObjInfo()->getObjsId())), local.get());
    EXPECT_EQ(m.getObjects().size(), 2u);

    // Re-keying files an object under its new server id only.
    const int before = static_cast<int>(local->getObjInfo()->getObjsId());
    local->getObjInfo()->setObjsId(777);
    m.setReObjectKey(local.get());
    EXPECT_EQ(m.getObjects().get(777), local.get());
    EXPECT_EQ(m.getObjects().get(before), nullptr);
    EXPECT_EQ(m.getObjects().size(), 2u);

    // A server id held by a server object is replaced, as a second registration does.
    auto twin = built(new CSNGCatInnerObj(), 777, 10);
    // By now the local object holds 777 as a server id, so it is not moved to another key as it
    // was under 25100: the later registration takes its place.
    m.AddObject(twin.get());
    EXPECT_EQ(m.getObjects().get(777), twin.get());
}

// Type 2 marks an attraction object. It is listed in the attraction dictionary on top of the
// ordinary registration, while the type 10 desk is not.
TEST_F(ManagerTest, AttractionObjectsAreFiledInBothDictionaries)
{
    CSNGCatInnerObjMgr m;
    auto toy = built(new CSNGCatInnerObj(), 7, 2);
    auto desk = built(new CSNGCatInnerObj(), 8, 10);
    m.AddObject(toy.get());
    m.AddObject(desk.get());
    EXPECT_EQ(m.getAttractionObjects().get(7), toy.get());
    EXPECT_EQ(m.getAttractionObjects().size(), 1u);
}

// Each object that must lose has one reason to: id 4 has a high z order but misses the point, the
// floor, wall and rug are left out in mode 0 although they lie above z 5, and the tie was
// registered later.
TEST_F(ManagerTest, ThePickTakesTheHighestZOrderAndSkipsFloorsAndWalls)
{
    int mode = 0;
    // The link reads the local variable by reference, so changing mode below changes the next pick
    // without linking again.
    worldApi().VAZPanZoomLayer.getCurrent_MapMode.link([&] { return mode; });
    CSNGCatInnerObjMgr m;
    auto low = built(new TouchedObj(true), 1, 10, 3);
    auto high = built(new TouchedObj(true), 2, 11, 5);
    auto tie = built(new TouchedObj(true), 3, 10, 5);
    auto missed = built(new TouchedObj(false), 4, 10, 9);
    auto floor = built(new TouchedObj(true), 5, 13, 20);
    auto wall = built(new TouchedObj(true), 6, 12, 8);
    auto rug = built(new TouchedObj(true), 7, 78, 7);
    for (auto* o : {low.get(), high.get(), tie.get(), missed.get(), floor.get(), wall.get(), rug.get()})
        m.AddObject(o);
    EXPECT_EQ(m.getInnerObj({0, 0}), high.get()) << "highest z; on a tie the earlier stays";
    mode = 4;
    // In mode 4 the wall at z 8 beats the rug at 7. The floor is hit too and has z 20, yet it is
    // not a candidate.
    EXPECT_EQ(m.getInnerObj({0, 0}), wall.get()) << "the floor and wall mode takes walls and rugs only";

    CSNGCatInnerObjMgr none;
    EXPECT_EQ(none.getInnerObj({0, 0}), nullptr);
}

// The second argument is a type, where 0 accepts all of them. The flag then decides whether that
// type is the one wanted (true) or the one left out (false), and the last argument is an object to
// pass over.
TEST_F(ManagerTest, TileLookupsUseTheAnchorOrTheRugFootprint)
{
    CSNGCatInnerObjMgr m;
    auto desk = built(new CSNGCatInnerObj(), 1, 10);  // 2 x 2 at (5, 5)
    auto rug = built(new CSNGCatInnerObj(), 2, 78);    // 2 x 3 at (5, 5)
    m.AddObject(desk.get());
    m.AddObject(rug.get());
    // Both objects have their anchor here; the desk was registered first and wins.
    EXPECT_EQ(m.getInnerPosTileObj({5, 5}, 0, false, nullptr), desk.get());
    EXPECT_EQ(m.getInnerPosTileObj({4, 4}, 0, false, nullptr), nullptr) << "the footprint is not the anchor";
    EXPECT_EQ(m.getInnerPosTileObj({5, 5}, 10, false, nullptr), rug.get()) << "only other types";
    EXPECT_EQ(m.getInnerPosTileObj({5, 5}, 78, true, nullptr), rug.get());
    EXPECT_EQ(m.getInnerPosTileObj({5, 5}, 0, false, desk.get()), rug.get());

    const struct {
        engine::Point tile;
        int mirror;
        // The footprint runs from the anchor (5, 5) towards lower tiles. Unmirrored it covers x 4
        // to 5 and y 3 to 5, so (4, 3) is inside and (3, 4) is not. Mirroring swaps the two sides,
        // and (6, 5) lies beyond the anchor either way.
        bool covered;
    } cases[] = {{{4, 3}, 0, true}, {{3, 4}, 0, false}, {{3, 4}, 1, true}, {{4, 3}, 1, false}, {{6, 5}, 0, false}};
    for (const auto& c : cases) {
        // The mirror changes in the record alone, after registration, so the lookup has to work
        // out the footprint from the record on each call.
        rug->getObjInfo()->setMirror(static_cast<uint8_t>(c.mirror));
        EXPECT_EQ(m.getInnerPosTileRugObj(c.tile, 0) == rug.get(), c.covered) << c.tile.x << "," << c.tile.y << " m" << c.mirror;
    }
    // With the rug's id skipped nothing is left: the desk has the tile as its anchor but is not a
    // rug.
    EXPECT_EQ(m.getInnerPosTileRugObj({5, 5}, 2), nullptr) << "the skipped id";
}

TEST_F(ManagerTest, TypeSearchesAndCountsWithWildcards)
{
    CSNGCatInnerObjMgr m;
    auto wall1 = built(new CSNGCatInnerObj(), 1, 12);
    m.AddObject(wall1.get());
    // Made by hand, as the helper gives each object subtype 1 and this wall needs subtype 2.
    auto second = engine::RefPtr<CSNGCatInnerObj>(new CSNGCatInnerObj());
    second->handCreatorReferenceToPool();
    ASSERT_TRUE(second->init());
    ASSERT_TRUE(second->CreateInnerObj(record(2, 12, 2, 0).get()));
    m.AddObject(second.get());
    EXPECT_EQ(m.fnGetObjtForType(12, 0, 5), wall1.get()) << "subtype 0: the type only";
    EXPECT_EQ(m.fnGetObjtForType(12, 2, 0), second.get());
    // The wall of subtype 2 has frame 0. Once a subtype is given the frame has to match as well,
    // unlike in the first search, where frame 5 was ignored.
    EXPECT_EQ(m.fnGetObjtForType(12, 2, 1), nullptr);
    EXPECT_EQ(m.fnSearchObjCount(12, -1, -1), 2);
    // Here -1 is compared as a plain subtype, which neither wall has, so the count is 0 and not 2.
    EXPECT_EQ(m.fnSearchObjCount(12, -1, 0), 0) << "subtype -1 is a wildcard only with frame -1";
    EXPECT_EQ(m.fnSearchObjCount(12, 2, -1), 1);
    EXPECT_EQ(m.fnSearchObjCount(12, 1, 0), 1);
}

// The lookups by id and by kind answer the earliest registered match, or none (0) without one.
TEST_F(ManagerTest, LookupsByIdAndKindTakeTheEarliestMatch)
{
    CSNGCatInnerObjMgr m;
    auto desk = built(new CSNGCatInnerObj(), 20, 10);
    auto toy = built(new CSNGCatInnerObj(), 21, 2);
    auto laterToy = built(new CSNGCatInnerObj(), 22, 2);
    auto otherToy = built(new CSNGCatInnerObj(), 23, 2);
    otherToy->getObjInfo()->setObjSubType(3);
    // A construction site by its record; its picture does not matter to the search.
    auto site = built(new CSNGCatInnerObj(), 24, 56);
    site->getObjInfo()->setObjType(53);
    for (auto* o : {desk.get(), toy.get(), laterToy.get(), otherToy.get(), site.get()})
        m.AddObject(o);

    // One early id, one later id and one that is not registered: the three lookups have to agree
    // on a hit as well as on null.
    for (int id : {20, 23, 99}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(m.getInnerObj_at_DBIndex(id), m.getInnerObj_atId(id));
        EXPECT_EQ(m.fnGetObjtForDBIndex(id), m.getInnerObj_atId(id));
    }
    // Anchors the loop above, which would also pass if the lookups agreed on null for each id.
    EXPECT_EQ(m.getInnerObj_at_DBIndex(23), otherToy.get());
    EXPECT_EQ(m.getInnerObj_at_DBIndex(99), nullptr);

    EXPECT_EQ(m.fnGetObjTypeToDBIndex(2), 21) << "the first pet toy's id";
    EXPECT_EQ(m.fnGetObjTypeToDBIndex(10), 20);
    EXPECT_EQ(m.fnGetObjTypeToDBIndex(44), 0);
    EXPECT_EQ(m.getInnerObj_atType(24), 53);
    EXPECT_EQ(m.getInnerObj_atType(22), 2);
    EXPECT_EQ(m.getInnerObj_atType(99), 0);

    // The argument is the subtype of the pet toy. Ids 21 and 22 share subtype 1, id 23 was changed
    // to 3, and no toy has 2.
    EXPECT_EQ(m.fnGetPetObj(1), toy.get()) << "the earlier of two";
    EXPECT_EQ(m.fnGetPetObj(3), otherToy.get());
    EXPECT_EQ(m.fnGetPetObj(2), nullptr);
    EXPECT_EQ(m.fnGetConstruction(), site.get());
    CSNGCatInnerObjMgr empty;
    EXPECT_EQ(empty.fnGetConstruction(), nullptr);
    EXPECT_EQ(empty.fnGetObjTypeToDBIndex(2), 0);
}

// The friend's layer has the same index as the player's, so managers told apart by index would mix
// the two cafes. They hang on the layer node, and an index is resolved through the map that is
// shown.
TEST_F(ManagerTest, AFriendsLayerZeroHasItsOwnManagerAndLeavesThePlayersAlone)
{
    serveAndRead(R"(<OBI OID="10" T="10" S="1" F="0" X="7" Y="7"/>)");
    ASSERT_EQ(loadAll(), 1);
    CSNGCatInnerObjMgr* mine = manager();

    friendMap = std::make_unique<CSNGBaseMapMgr>();  // the shown map while visiting
    ASSERT_TRUE(friendMap->ReadServerScriptInfo(kCafeMap));
    CSNGBaseMapLayer* friendLayer = friendMap->getMapLayer(0);
    ASSERT_NE(friendLayer, nullptr);
    ASSERT_EQ(friendLayer->getIndex(), ownLayer->getIndex());
    serveAndRead(R"(<OBI OID="20" T="11" S="1" F="0" X="3" Y="3"/><OBI OID="21" T="11" S="1" F="0" X="4" Y="3"/>)",
                 friendLayer);
    EXPECT_EQ(loadAll(), 2);
    EXPECT_EQ(cafeApi().CSNGCatInnerObjMgr.getObjects(0).size(), 2u) << "layer 0 of the shown cafe is the friend's";
    ASSERT_EQ(manager(), mine);
    EXPECT_EQ(mine->getObjects().size(), 1u);

    // Coming home drops the friend's layers and their managers only.
    friendMap.reset();
    // Nodes handed to the autorelease pool live until it is drained. Without the drain the
    // friend's layer could still exist and its manager would still be found.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(cafe_layers::of(friendLayer), nullptr);
    ASSERT_EQ(manager(), mine);
    // The friend's map was the shown one, so the player's has to be put back before a call by
    // layer index reaches the player's objects again.
    CSNGBaseMapMgr::setShown(own.get());
    const std::vector<MapObjectView> home = cafeApi().CSNGCatInnerObjMgr.getObjects(0);
    ASSERT_EQ(home.size(), 1u);
    EXPECT_EQ(home[0].id, 10);
    EXPECT_EQ(cafeApi().CSNGCatInnerObjMgr.getInnerObj_atId(10), mine->getInnerObj_atId(10));
}

TEST_F(ManagerTest, TheFixedSystemObjectsAreMadeOnceThenMovedToTheirTiles)
{
    // The path finder is shared by the whole process. It is cleared here and again at the end, so
    // that cells blocked by the fixed objects do not reach other tests.
    CZQPathFinder::getInstance()->clear();
    CSNGCatInnerObjMgr m;
    m.CreateOutMapObjs();
    // Twenty fixed objects; no world view, so no billboards.
    ASSERT_EQ(m.getObjects().size(), 20u);
    // A sample of the twenty, covering types 42, 43, 45, 56 and 81 and both visible and hidden
    // objects. The fixed ones have negative ids, which keeps them apart from the positive ids used
    // for cafe objects.
    const struct {
        int id, type, subtype;
        engine::Point tile;
        bool visible;
    } made[] = {{-1001, 42, 3, {-32, -24}, false}, {-1004, 43, 1, {-12, 16}, true}, {-1008, 45, 1, {-11, -8}, false},
                {-1012, 42, 11, {3, -12}, true},   {-1015, 56, 1, {45, -39}, true}, {-1044, 81, 1, {10, 2}, true},
                {-1025, 42, 14, {-8, 1}, true}};
    for (const auto& c : made) {
        const CSNGCatInnerObj* o = m.getInnerObj_atId(c.id);
        ASSERT_NE(o, nullptr) << c.id;
        EXPECT_EQ(o->getObjInfo()->getObjType(), c.type) << c.id;
        EXPECT_EQ(o->getObjInfo()->getObjSubType(), c.subtype) << c.id;
        EXPECT_EQ(o->getObjInfo()->getMapPos(), c.tile) << c.id;
        EXPECT_EQ(o->isVisible(), c.visible) << c.id;
    }
    EXPECT_EQ(m.getInnerObj_atId(-1008)->getObjInfo()->getMirror(), 1);
    EXPECT_EQ(m.getInnerObj_atId(-1007)->getZOrder(), 150);
    EXPECT_FLOAT_EQ(m.getInnerObj_atId(-1013)->getScale(), 1.2f);
    // The bus stop's 2 x 2 footprint is blocked on the outside grid.
    EXPECT_EQ(CZQPathFinder::getInstance()->outCell(-18, -4), 1);

    // A second call makes nothing and moves the two objects whose tile then differs.
    m.CreateOutMapObjs();
    // Still twenty: the second call finds the objects by their ids and adds none. Ids -1001 and
    // -1012 end on other tiles than after the first call, so one call and two calls do not leave
    // the same layout.
    EXPECT_EQ(m.getObjects().size(), 20u);
    EXPECT_EQ(m.getInnerObj_atId(-1001)->getObjInfo()->getMapPos(), engine::Point(-32, 24));
    EXPECT_EQ(m.getInnerObj_atId(-1012)->getObjInfo()->getMapPos(), engine::Point(-3, -10));
    EXPECT_EQ(m.getInnerObj_atId(-1002)->getObjInfo()->getMapPos(), engine::Point(5, -30));
    CZQPathFinder::getInstance()->clear();
}

// The offset is added to the current position and not to a stored base. Two calls move id -1005 by
// (24, -22), which is (12, -11) each, and the booth by (20, -10), so each further call shifts them
// again.
TEST_F(ManagerTest, FineTuningAddsItsOffsetsOnEveryCall)
{
    CSNGCatInnerObjMgr m;
    m.CreateOutMapObjs();
    auto booth = built(new CSNGCatInnerObj(), 40, 7);
    m.AddObject(booth.get());
    // Read after the objects are placed and before the first tuning, since the tuning leaves no
    // record of where an object stood.
    const engine::Point bus = m.getInnerObj_atId(-1005)->getPosition();
    const engine::Point plain = m.getInnerObj_atId(-1003)->getPosition();
    const engine::Point boothAt = booth->getPosition();
    m.fnFineTuning();
    m.fnFineTuning();
    EXPECT_EQ(m.getInnerObj_atId(-1005)->getPosition(), bus + engine::Point(24, -22));
    EXPECT_EQ(booth->getPosition(), boothAt + engine::Point(20, -10));
    EXPECT_EQ(m.getInnerObj_atId(-1003)->getPosition(), plain) << "not in the table";
}

} // namespace
