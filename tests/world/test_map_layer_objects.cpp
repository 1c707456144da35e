// What a map layer does with the interior objects of its manager: placing them into the world view
// by type, the picks by point and by tile over the layers, re-keying, the seat search, and the
// floor and wall pieces found under a tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../cafe/CafeFixture.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "guests/GuestsApi.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

// An object whose hit test the test decides.
class TouchedObj : public CSNGCatInnerObj {
public:
    explicit TouchedObj(bool hit) : m_hit(hit) {}
    bool IsTouch(const engine::Point&) override { return m_hit; }

private:
    bool m_hit;
};

// Two layers: the 20 x 20 main layer 0 and a 10 x 10 layer 1 beside it at x 20; door, wall-hung,
// menu and ranking rows added to the sample.
class LayerObjectsTest : public cafetest::CafeTest {
protected:
    // Replaces the tables the base fixture loaded, then builds the manager. The order matters: the
    // CSV, then the index and its per-type XML files, then the map, because objects are created
    // later from the rows and sprite definitions written here.
    void SetUp() override
    {
        CafeTest::SetUp();
        std::string csv = cafetest::kHeader;
        for (const cafetest::Row& r : cafetest::sampleRows())
            csv += cafetest::csvRow(r);
        // Types the shared sample rows lack but the placement test needs; without a row of its
        // type an object could not be created by put().
        for (int type : {14, 15, 44, 51, 77})
            csv += cafetest::csvRow({"Extra", type, 1, 1, 0});
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // Destroyed before its successor is made. Assigning the result of make_unique directly
        // would build the new table while the old one still existed.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        std::string index = "<Object>";
        for (int type : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 42, 43, 44, 45, 51, 56, 70, 77, 78, 81}) {
            const std::string t = std::to_string(type);
            // Index and type are the same number, so type 13 is listed as "13" and leads to
            // Data/Obj_13.xml, which in turn names obj_13.spr.
            index += "<Object_Info Index=\"" + t + "\" Type=\"" + t + "\" ObJectFile=\"Data/Obj_" + t + ".xml\"/>";
            writeResource("Data/Obj_" + t + ".xml",
                          cafetest::enciphered("<Object><Object_Info Index=\"1\" ObJectFile=\"obj_" + t +
                                               ".spr\" sx=\"2\" sy=\"2\"/></Object>"));
        }
        // The index string is left open during the loop and gets its closing tag only here.
        writeResource("Data/Object.xml", cafetest::enciphered(index + "</Object>"));
        categories.reset();
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));

        // The fixture's manager goes first and the pool is drained, so nodes waiting for release
        // from the old map are gone before the new one is read.
        own.reset();
        engine::AutoreleasePool::instance().drain();
        own = std::make_unique<CSNGBaseMapMgr>();
        // In world tiles layer 0 spans x 0 to 19 and layer 1 spans x 20 to 29. The tests therefore
        // use x 5 for an object of layer 0 and x 25 for one of layer 1.
        ASSERT_TRUE(own->ReadServerScriptInfo(
            "<RSLT Result=\"1\"><BaseMap>"
            "<BaseMapInfo Index=\"0\" CafeId=\"1001\" X=\"0\" Y=\"0\" ObjFile=\"1\" FloorSub=\"1\" Frame=\"0\" "
            "WallSub=\"1\" WallFrame=\"0\" Width=\"20\" Height=\"20\" Type=\"1\"/>"
            "<BaseMapInfo Index=\"1\" CafeId=\"1001\" X=\"20\" Y=\"0\" ObjFile=\"1\" FloorSub=\"1\" Frame=\"0\" "
            "WallSub=\"1\" WallFrame=\"0\" Width=\"10\" Height=\"10\" Type=\"2\"/></BaseMap></RSLT>"));
        // Borrowed from the manager: both pointers are dead once own is reset.
        layer0 = own->getMapLayer(0);
        layer1 = own->getMapLayer(1);
        ASSERT_TRUE(layer0 && layer1);
    }

    engine::RefPtr<CSNGObjectInfo> record(unsigned id, int type, float x, float y, int mirror = 0)
    {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        // Gives up the creator's reference, so the RefPtr is the sole owner and a record that
        // nobody keeps is freed with it.
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(1);
        info->setMapPos(engine::Point(x, y));
        info->setMirror(static_cast<uint8_t>(mirror));
        return info;
    }
    // Creates the object through the layer's manager and looks it up again by id. The result is a
    // borrowed pointer that lives as long as the manager keeps the object.
    CSNGCatInnerObj* put(CSNGBaseMapLayer* layer, unsigned id, int type, float x, float y, int mirror = 0)
    {
        CSNGCatInnerObjMgr* m = cafe_layers::of(layer, true);
        // The record's RefPtr is a temporary that ends with this statement; later calls of
        // getObjInfo() depend on the object holding a reference of its own.
        EXPECT_TRUE(m->CreateObject(record(id, type, x, y, mirror).get())) << id;
        return m->getInnerObj_atId(static_cast<int>(id));
    }
    // An object the test hits or misses, filed through the layer.
    engine::RefPtr<CSNGCatInnerObj> touched(CSNGBaseMapLayer* layer, unsigned id, bool hit, int z, float x = 5, float y = 5)
    {
        // The type is fixed at 10 in the record below; what varies is the hit answer, the z and
        // the tile. For layer 1 the caller has to pass a tile there, such as (25, 5).
        engine::RefPtr<CSNGCatInnerObj> o(new TouchedObj(hit));
        o->handCreatorReferenceToPool();
        EXPECT_TRUE(o->init());
        EXPECT_TRUE(o->CreateInnerObj(record(id, 10, x, y).get()));
        // Set before the object is filed, since the pick compares this z and nothing in these
        // tests sorts it afterwards.
        o->setZOrder(z);
        layer->SetAddObject(o.get());
        return o;
    }

    CSNGBaseMapLayer* layer0 = nullptr;
    CSNGBaseMapLayer* layer1 = nullptr;
};

TEST_F(LayerObjectsTest, PlacingTheLayerPutsEachTypeAtItsZWithDepthEntriesForTheMovable)
{
    engine::RefPtr<VAZPanZoomLayer> view(VAZPanZoomLayer::create());
    ASSERT_NE(view, nullptr);
    layer0->setWorldView(view.get());
    // The z column is what SetInnerObject gives the type while sorting is off. The last column
    // tells which types take part in depth sorting, with the rug, type 78, as the special case
    // handled below.
    const struct {
        int type;
        int z;  // before the depth sort
        bool depthEntry;
    } cases[] = {{13, 3, false}, {12, 4, false}, {78, 4, true},  {14, 5, false}, {15, 6, false},
                 {44, 6, false}, {51, 6, false}, {10, 0, true},  {11, 0, true},  {4, 0, true}};
    std::map<int, CSNGCatInnerObj*> byType;
    unsigned id = 0;
    for (const auto& c : cases) {
        ++id;
        // Ids 1 to 10 land on x 4 to 13 of row 9, one tile each, so no two objects share a tile.
        byType[c.type] = put(layer0, id, c.type, 3 + static_cast<float>(id), 9);
    }
    view->setUpdateZSort(false);  // the z of the type, before any sort hands out its own
    layer0->SetInnerObject();
    view->setUpdateZSort(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CSNGCatInnerObj* o = byType[c.type];
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->getParent(), view.get());
        EXPECT_EQ(o->getZOrder(), c.z);
        EXPECT_EQ(o->getAnchorPoint(), engine::Point(0.5f, 0));
        EXPECT_EQ(o->getLayerIndex(), 0);
    }
    // Placed again with sorting on: the movable ones take depth entries, the fixed keep their z.
    layer0->SetInnerObject();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CSNGCatInnerObj* o = byType[c.type];
        const auto& list = view->getDepthList();
        // Entries are matched by node pointer, so an entry belonging to another object cannot
        // satisfy the check.
        const bool listed = std::any_of(list.begin(), list.end(), [&](const ZSortData& e) { return e.node == o; });
        // Works in both directions: tables, chairs and the type 4 object must be listed, and the
        // fixed types must be absent.
        EXPECT_EQ(listed, c.depthEntry && c.type != 78) << "a rug leaves the list with its tile-sum z";
        if (!c.depthEntry) {
            EXPECT_EQ(o->getZOrder(), c.z);
        }
    }
    // The rug is the third case, so it has id 3 and stands on (6, 9); its z is then 6 + 9 = 15.
    EXPECT_EQ(byType[78]->getZOrder(), static_cast<int>(byType[78]->getObjInfo()->getMapPos().x + 9));
    EXPECT_GE(byType[10]->getZOrder(), VAZPanZoomLayer::kSortFirstZ);
    // The manager's objects leave the view with the layer.
    own.reset();
    // The view is still held by its RefPtr here, so the objects must detach from a living parent.
    // Resetting the view first would not exercise that order.
    engine::AutoreleasePool::instance().drain();
}

TEST_F(LayerObjectsTest, TheSeatSearchSkipsAsManyFreeChairsAsOrdersWereCancelled)
{
    int cancelled = 2;
    // Captured by reference, so each later assignment to cancelled changes what the next search is
    // told.
    guestsApi().CZQGuestMgr.Serch_Cancel_Count.link([&] { return cancelled; });
    std::vector<CSNGCatInnerChairObj*> chairs;
    for (unsigned id = 1; id <= 5; ++id) {
        // Type 11 has to produce the chair class; the cast gives null for any other object and the
        // assertion stops the test. The chairs stand at x 5, 7, 9, 11 and 13.
        auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(put(layer0, id, 11, 3 + 2 * static_cast<float>(id), 5));
        ASSERT_NE(chair, nullptr);
        // Enabled by hand, so the result does not hang on the state a new chair starts in.
        chair->setDisable(false);
        chairs.push_back(chair);
    }
    // The vector counts from 0 and the ids from 1: chair 2 becomes used and chair 4 disabled, two
    // different reasons to be passed over.
    chairs[1]->setUsed(true);
    chairs[3]->setDisable(true);
    // Free in key order: 1, 3, 5; two skipped leave the last.
    for (long seed = 0; seed < 20; ++seed) {
        // The search draws from the drand48 family. With three free chairs and two skipped, one
        // candidate remains, so all twenty seeds must give the same chair.
        srand48(seed);
        EXPECT_EQ(own->getEnableChair(), chairs[4]) << seed;
    }
    cancelled = 0;
    std::set<engine::Node*> drawn;
    // Nothing is skipped now, so over the seeds each of the three free chairs has to turn up, and
    // neither the used nor the disabled one. Fixed seeds keep the outcome the same from run to
    // run.
    for (long seed = 0; seed < 60; ++seed) {
        srand48(seed);
        drawn.insert(own->getEnableChair());
    }
    EXPECT_EQ(drawn, (std::set<engine::Node*>{chairs[0], chairs[2], chairs[4]}));
    // As many cancelled as free chairs, or more: none left to draw from.
    for (int c : {3, 4}) {
        // Three free chairs less three skipped leaves none, and four must not run past the end of
        // the candidates.
        cancelled = c;
        EXPECT_EQ(own->getEnableChair(), nullptr) << c;
    }
    cancelled = -1;
    EXPECT_NE(own->getEnableChair(), nullptr) << "a negative count skips nothing";
    // The bulk reset frees the used chair.
    own->updateObject(false);
    EXPECT_FALSE(chairs[1]->getUsed());
}

TEST_F(LayerObjectsTest, ThePickUnderAPointIsTheHighestObjectOverAllLayers)
{
    const struct {
        const char* what;
        std::vector<std::tuple<int, bool, int>> layer0, layer1;  // (id, hit, z)
        int want;  // 0: none
    } cases[] = {
        {"higher on the second layer", {{1, true, 5}}, {{2, true, 9}}, 2},
        {"higher on the first layer", {{1, true, 9}}, {{2, true, 5}}, 1},
        {"a tie: the first layer's", {{1, true, 7}}, {{2, true, 7}}, 1},
        {"a higher miss does not count", {{1, true, 3}, {3, false, 20}}, {{2, false, 30}}, 1},
        {"nothing hit", {{1, false, 3}}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps the objects of one case alive beyond their removal from the layers, and lets the
        // expected one be found by id.
        std::map<int, engine::RefPtr<CSNGCatInnerObj>> made;
        for (const auto& [id, hit, z] : c.layer0)
            made[id] = touched(layer0, static_cast<unsigned>(id), hit, z);
        for (const auto& [id, hit, z] : c.layer1)
            made[id] = touched(layer1, static_cast<unsigned>(id), hit, z, 25, 5);
        engine::Node* want = c.want ? made[c.want].get() : nullptr;
        // The point itself does not matter, because TouchedObj ignores it; the hit flag and the z
        // decide.
        EXPECT_EQ(own->getChoiceObject(engine::Point(100, 100)), want);
        EXPECT_EQ(cafeApi().CSNGCatInnerObjMgr.getChoiceObject(engine::Point(100, 100)), want) << "the tap's pick";
        for (const auto& [id, o] : made) {
            // Each id is deleted from both layers instead of tracking where it was filed, so
            // deleting an id the layer does not hold has to be harmless.
            layer0->DeleteInnerObject(id);
            layer1->DeleteInnerObject(id);
        }
        // Shows that the layers are empty again; a leftover hit would otherwise compete in the
        // next case.
        EXPECT_EQ(own->getChoiceObject(engine::Point(100, 100)), nullptr);
    }
}

TEST_F(LayerObjectsTest, TheObjectOnATileIsAskedOfTheLayerHoldingTheTile)
{
    // Table and chair share the tile (5, 7) on purpose: with two objects there, the type, the
    // filing order and the exception can each change the answer.
    CSNGCatInnerObj* table0 = put(layer0, 1, 10, 5, 7);
    CSNGCatInnerObj* chair0 = put(layer0, 2, 11, 5, 7);
    CSNGCatInnerObj* table1 = put(layer1, 3, 10, 25, 7);
    CSNGCatInnerObj* rug = put(layer0, 4, 78, 9, 9);  // 2 x 3 tiles back from (9, 9)
    auto& view = worldApi().VAZPanZoomLayer;
    // Type 0 asks for any type. With sameType false the type is excluded instead of required, so
    // asking for "not 10" on (5, 7) passes over the table and gives the chair.
    const struct {
        const char* what;
        engine::Point tile;
        int type;
        bool sameType;
        engine::Node* except;
        engine::Node* want;
    } cases[] = {
        {"any type: the first filed", {5, 7}, 0, true, nullptr, table0},
        {"that type", {5, 7}, 11, true, nullptr, chair0},
        {"another type", {5, 7}, 10, false, nullptr, chair0},
        {"leaving one out", {5, 7}, 0, true, table0, chair0},
        {"the second layer's tile", {25, 7}, 10, true, nullptr, table1},
        {"the same spot of the other layer holds nothing", {5 + 20, 7}, 11, true, nullptr, nullptr},
        {"outside every layer", {40, 7}, 0, true, nullptr, nullptr},
        {"a rug is found by its anchor only here", {8, 8}, 78, true, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(view.getObjectAtPosition(c.tile, c.type, c.sameType, c.except), c.want);
    }
    // The rug covers x 8 to 9 and y 7 to 9, so (8, 7) is its far corner and (10, 9) lies one
    // column outside. The second argument is an id to leave out, with 0 leaving out none.
    EXPECT_EQ(view.getRugObjectAtPosition({8, 7}, 0), rug);
    EXPECT_EQ(view.getRugObjectAtPosition({9, 9}, 0), rug);
    EXPECT_EQ(view.getRugObjectAtPosition({9, 9}, 4), nullptr) << "the rug left out by its id";
    EXPECT_EQ(view.getRugObjectAtPosition({10, 9}, 0), nullptr);
}

TEST_F(LayerObjectsTest, ReKeyingFilesTheObjectUnderItsNewIdOnItsOwnLayerOnly)
{
    // Filed with id 0, the object is given a temporary id on the way in, which is read back from
    // its record below.
    engine::RefPtr<CSNGCatInnerObj> o = touched(layer1, 0, true, 1, 25, 5);
    CSNGCatInnerObjMgr* m1 = cafe_layers::of(layer1);
    const int temp = static_cast<int>(o->getObjInfo()->getObjsId());
    ASSERT_GE(temp, CSNGCatInnerObjMgr::kFirstTempId);
    // Gives layer 0 an object of its own, so the size of 1 at the end proves that nothing was
    // added there.
    put(layer0, 7, 10, 5, 5);
    // Changing the record does not move the entry: the manager still files the object under the
    // temporary id until setReObjectKey is called.
    o->getObjInfo()->setObjsId(9001);
    worldApi().CSNGBaseMapMgr.setReObjectKey(o.get());
    EXPECT_EQ(m1->getObjects().get(9001), o.get());
    EXPECT_EQ(m1->getObjects().get(temp), nullptr);
    // One entry, not two: the object was moved to the new key and not filed a second time.
    EXPECT_EQ(m1->getObjects().size(), 1u);
    EXPECT_EQ(cafe_layers::of(layer0)->getObjects().get(9001), nullptr) << "the other layer does not take it up";
    EXPECT_EQ(cafe_layers::of(layer0)->getObjects().size(), 1u);
}

TEST_F(LayerObjectsTest, AFloorOrWallUnderATileIsThePlacedOneBeforeAPiece)
{
    own->SetMapLayerFloor();
    // A generated piece is found with its node.
    const std::optional<MapObjectView> piece = own->getTile(0, {5, 5});
    // Stops the test if nothing was found, since the optional is dereferenced right after.
    ASSERT_TRUE(piece);
    EXPECT_NE(piece->node, nullptr);
    EXPECT_EQ(piece->node->getParent(), layer0->getFloorBatch());
    // A placed floor at the tile comes first, unless it is the one left out.
    CSNGCatInnerObj* floor = put(layer0, 40, 13, 5, 5);
    ASSERT_TRUE(own->getTile(0, {5, 5}));
    EXPECT_EQ(own->getTile(0, {5, 5})->node, floor);
    // The first argument is the id to leave out. Without floor 40 the search falls back to the
    // same generated node as before the floor was placed.
    EXPECT_EQ(own->getTile(40, {5, 5})->node, piece->node);

    // A placed wall is returned and changes nothing; without one the generated piece goes.
    const std::size_t pieces = layer0->getTileManager().size();
    // Makes sure a generated wall piece stands at (1, 5), or its absence further down would prove
    // nothing.
    ASSERT_NE(layer0->getTileManager().findAt(12, {1, 5}), nullptr);
    CSNGCatInnerObj* wall = put(layer0, 41, 12, 1, 7);
    const std::optional<MapObjectView> placedWall = own->getWall(0, {1, 7});
    ASSERT_TRUE(placedWall);
    EXPECT_EQ(placedWall->node, wall);
    // With wall 41 left out no placed wall answers, and the call then removes the generated piece
    // and returns nothing. getWall is therefore not a plain query and must not be called just to
    // look.
    EXPECT_EQ(own->getWall(41, {1, 5}), std::nullopt);
    EXPECT_EQ(layer0->getTileManager().findAt(12, {1, 5}), nullptr);
    EXPECT_LT(layer0->getTileManager().size(), pieces);
}

TEST_F(LayerObjectsTest, AddedWallsAndFloorsAreAlsoPiecesAndLeaveWithTheirId)
{
    // Held by a RefPtr of the test, so the object survives its first removal and can be added
    // again.
    engine::RefPtr<CSNGCatInnerObj> wall(new CSNGCatInnerObj());
    wall->handCreatorReferenceToPool();
    ASSERT_TRUE(wall->init());
    ASSERT_TRUE(wall->CreateInnerObj(record(50, 12, 1, 9).get()));
    layer0->SetAddObject(wall.get());
    CSNGCatInnerObjMgr* m0 = cafe_layers::of(layer0);
    EXPECT_EQ(m0->getInnerObj_atId(50), wall.get());
    const MapTileManager::Piece* piece = layer0->getTileManager().findAt(12, {1, 9});
    ASSERT_NE(piece, nullptr);
    // The piece carries the object's id, which is what DeleteInnerObject later uses to take it out
    // along with the object.
    EXPECT_EQ(piece->record.id, 50);
    EXPECT_EQ(piece->record.node, wall.get());

    layer0->DeleteInnerObject_atAllSelect(50);
    EXPECT_EQ(m0->getInnerObj_atId(50), nullptr);
    EXPECT_NE(layer0->getTileManager().findAt(12, {1, 9}), nullptr) << "the pieces are not asked";
    // The piece from the first adding is still there at this point, so the null at the end shows
    // that the id's pieces are all gone from the tile.
    layer0->SetAddObject(wall.get());
    layer0->DeleteInnerObject(50);
    EXPECT_EQ(m0->getInnerObj_atId(50), nullptr);
    EXPECT_EQ(layer0->getTileManager().findAt(12, {1, 9}), nullptr);
}

TEST_F(LayerObjectsTest, ObjectsFollowTheirTilesWhenTheLayerIsPlacedAgain)
{
    int calls = 0;
    // Different factors for x and y, so swapped axes would show: tile (23, 4) becomes (230, 400),
    // not (40, 2300).
    worldApi().VAZPanZoomLayer.getLocationFromTilePos.link([&](engine::Point tile) {
        ++calls;
        return engine::Point(tile.x * 10, tile.y * 100);
    });
    CSNGCatInnerObj* o = put(layer1, 1, 10, 23, 4);
    // Clears whatever position creation gave the object, so the next check can pass only if
    // SetRePosObjectAll moved it.
    o->setPosition({0, 0});
    layer1->SetRePosObjectAll();
    EXPECT_EQ(o->getPosition(), engine::Point(230, 400));
    // Only the record changes here; the node stays where it is until the resize places it again,
    // at (240, 600) for tile (24, 6).
    o->getObjInfo()->setMapPos({24, 6});
    own->SetResizeAllMap(22, 22);  // the secondary layer re-places its floor, then its objects
    EXPECT_EQ(o->getPosition(), engine::Point(240, 600));
    EXPECT_GT(calls, 0);
}

} // namespace
