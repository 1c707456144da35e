// Floor and wall pieces of a layer, the counts over a cafe, and the lookups of its objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "PathFixture.h"
#include "app/CZQGameLayer.h"
#include "data/CZQObjectInfo.h"
#include "engine/core/Node.h"
#include "cafe/CafeApi.h"
#include "outside/OutsideApi.h"
#include "world/WorldApi.h"

namespace {

using worldtest::layerInfo;
using worldtest::makeRow;
using worldtest::mapAnswer;
using worldtest::MapTest;
using Tiles = std::set<std::pair<int, int>>;

// What the object managers hold, per layer index, as they would give it to the layer.
struct Standing {
    // Asking for a layer without an entry inserts an empty list, so an unknown layer simply has no
    // objects.
    std::map<int, std::vector<MapObjectView>> inner, outside;
    // Removals as pairs of layer index and object id, in the order they were requested.
    std::vector<std::pair<int, int>> deleted;

    // The handlers look at the maps at the time of each call and return copies. A test can
    // therefore change the objects after its cafe is built, and later lookups see the change,
    // while the generated pieces stay as they were laid.
    void link()
    {
        cafeApi().CSNGCatInnerObjMgr.getObjects.link([this](int layer) { return inner[layer]; });
        outsideApi().CSNGCatOutObjMgr.getObjects.link([this](int layer) { return outside[layer]; });
        cafeApi().CSNGCatInnerObjMgr.removeObject.link([this](int layer, int id) {
            deleted.push_back({layer, id});
            auto& v = inner[layer];
            v.erase(std::remove_if(v.begin(), v.end(), [id](const MapObjectView& o) { return o.id == id; }), v.end());
        });
    }
};

// Builds an object as a manager would report it. Tests that need a data row or the inventory flag
// set those on the result.
MapObjectView object(int id, int type, int subtype, int frame, float x = 5, float y = 5, int mirror = 0)
{
    MapObjectView o;
    o.id = id;
    o.type = type;
    o.subtype = subtype;
    o.frame = frame;
    o.mapPos = engine::Point(x, y);
    o.mirror = mirror;
    return o;
}

class FloorTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // unloaded table.
        ASSERT_TRUE(m_info.Create("Data/Object.xml"));
        m_standing.link();
    }

    // A manager over the answer, its floors generated.
    std::unique_ptr<CSNGBaseMapMgr> cafe(const std::string& infos)
    {
        auto mgr = std::make_unique<CSNGBaseMapMgr>();
        // The ASSERT macros return without a value and can't be used in a function that returns
        // one, hence EXPECT here.
        EXPECT_TRUE(mgr->ReadServerScriptInfo(mapAnswer(infos).c_str()));
        // Both pointers must be set before the floors are generated: the table supplies the looks,
        // and the world view becomes the parent of the wall batch.
        for (const auto& [index, layer] : mgr->getLayers()) {
            layer->setObjectInfo(&m_info);
            layer->setWorldView(m_view.get());
        }
        mgr->SetMapLayerFloor();
        return mgr;
    }

    // The arguments run floor subtype, floor frame, wall subtype, wall frame; the result goes into
    // layerInfo as extra attributes.
    static std::string look(int floor, int frame, int wall, int wallFrame)
    {
        return "FloorSub=\"" + std::to_string(floor) + "\" Frame=\"" + std::to_string(frame) + "\" WallSub=\"" +
               std::to_string(wall) + "\" WallFrame=\"" + std::to_string(wallFrame) + "\"";
    }

    // Gathers the tiles of one piece type, 13 for floors and 12 for walls. Being a set, it hides
    // two pieces on the same tile, so tests that care about doubles also check a count.
    static Tiles tilesOf(const CSNGBaseMapLayer& layer, int type)
    {
        Tiles out;
        for (const auto& p : layer.getTileManager().pieces())
            if (p.record.type == type)
                out.insert({static_cast<int>(p.record.mapPos.x), static_cast<int>(p.record.mapPos.y)});
        return out;
    }

    // Counts generated pieces one by one, doubles included. Objects placed by the player aren't in
    // the tile manager; getObjectCount on the map manager adds those.
    static int countOf(const CSNGBaseMapLayer& layer, int type)
    {
        const auto& pieces = layer.getTileManager().pieces();
        return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [type](const auto& p) { return p.record.type == type; }));
    }

    CZQObjectInfo m_info;
    Standing m_standing;
    engine::RefPtr<engine::Node> m_view{engine::Node::create()};
};

// Pieces cover two tiles each way, and the step at 0 is left to the walls. That leaves 9 steps per
// side, so 9 x 9 = 81 floors and 9 + 9 = 18 walls, 99 pieces together.
TEST_F(FloorTest, ATwentyByTwentyCafeHas81FloorPiecesAnd18WallPieces)
{
    auto mgr = cafe(layerInfo(0, 1, 20, 20, look(1, 2, 1, 3)));
    CSNGBaseMapLayer& layer = *mgr->getMapLayer(0);

    Tiles floors;
    for (int x = 3; x <= 19; x += 2)
        for (int y = 3; y <= 19; y += 2)
            floors.insert({x, y});
    EXPECT_EQ(tilesOf(layer, 13), floors);
    // One wall runs along x = 1 and the other along y = 1. The corner (1, 1) gets no piece.
    Tiles walls;
    for (int i = 3; i <= 19; i += 2) {
        walls.insert({1, i});
        walls.insert({i, 1});
    }
    EXPECT_EQ(tilesOf(layer, 12), walls);
    EXPECT_EQ(layer.getTileManager().size(), 99u);
    // This is the loop's own tile, one less on each axis than the recorded position, which is (19,
    // 19) for the last piece.
    EXPECT_EQ(layer.getLastFloorPiece(), engine::Point(18, 18));

    for (const auto& p : layer.getTileManager().pieces()) {
        if (p.record.type == 13) {
            EXPECT_EQ(p.record.subtype, 1);
            EXPECT_EQ(p.record.frame, 2);
            EXPECT_EQ(p.file, "floor_wood.spr");
            EXPECT_EQ(p.sprite->getParent(), layer.getFloorBatch());
        } else {
            // Walls along y = 1 are the right-hand ones. They are the same sprite flipped, with
            // the mirror flag set and full brightness, while the left-hand ones are slightly
            // darker.
            const bool right = p.record.mapPos.y == 1;
            EXPECT_EQ(p.record.subtype, 1);
            EXPECT_EQ(p.record.frame, 3);
            EXPECT_EQ(p.record.mirror, right ? 1 : 0);
            EXPECT_EQ(p.file, "wall_brick.spr");
            EXPECT_EQ(p.sprite->isFlipX(), right);
            EXPECT_EQ(p.sprite->getColor(), right ? (engine::Color3B{255, 255, 255}) : (engine::Color3B{240, 240, 240}));
            const int i = static_cast<int>(right ? p.record.mapPos.x : p.record.mapPos.y);
            // The tag is how a wall's sprite is found again, so it must be unique in the batch.
            // Since i is odd, left walls get even tags (y = 3 gives 4) and right walls odd ones (x
            // = 3 gives 5), and the two never meet.
            EXPECT_EQ(p.sprite->getTag(), right ? i + 2 : 1 + i);
            EXPECT_EQ(p.sprite->getParent(), layer.getWallBatch());
        }
    }
    // The floor batch lies on the layer, the wall batch on the world view.
    EXPECT_EQ(layer.getFloorBatch()->getParent(), &layer);
    EXPECT_EQ(layer.getFloorBatch()->getZOrder(), 1);
    EXPECT_EQ(layer.getWallBatch()->getParent(), m_view.get());
    EXPECT_EQ(layer.getWallBatch()->getZOrder(), 3);
}

TEST_F(FloorTest, PiecesStandWhereTheWorldViewPutsTheirTiles)
{
    // The stub scales and shifts the axes differently, so swapped coordinates would show: tile (3,
    // 3) must land at (301, 32). It is linked before the cafe is built because the pieces are
    // positioned while they are laid.
    worldApi().VAZPanZoomLayer.getLocationFromTilePos.link([](engine::Point t) { return engine::Point(t.x * 100 + 1, t.y * 10 + 2); });
    auto mgr = cafe(layerInfo(0, 1, 8, 8, look(1, 0, 1, 0)));
    for (const auto& p : mgr->getMapLayer(0)->getTileManager().pieces())
        EXPECT_EQ(p.sprite->getPosition(), engine::Point(p.record.mapPos.x * 100 + 1, p.record.mapPos.y * 10 + 2));
}

// One layer description with the number of generated floor and wall pieces it must give.
struct ShapeCase {
    const char* what;
    std::string info;
    int floors, walls;
};

class FloorShapeTest : public FloorTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(FloorShapeTest, CountsFollowTheSizeAndTheLooks)
{
    const ShapeCase& c = GetParam();
    auto mgr = cafe(c.info);
    const CSNGBaseMapLayer& layer = *mgr->getLayers().begin()->second;
    EXPECT_EQ(countOf(layer, 13), c.floors) << c.what;
    EXPECT_EQ(countOf(layer, 12), c.walls) << c.what;
}

// Floors step by 2 from the origin and skip the step at 0. A width of 22 gives 10 columns, so 10 x
// 9 = 90 floors and 10 + 9 = 19 walls. Odd sides round up for floors but down for walls: 21 x 19
// has 10 x 9 floors and 9 + 8 walls. From x = -4 with width 8 the steps are -4, -2 and 2, and
// height 4 leaves one row, so 3 floors. A far origin has no step at 0 and keeps all 10 x 10.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FloorShapeTest,
    ::testing::Values(ShapeCase{"20 x 20", layerInfo(0, 1, 20, 20, "FloorSub=\"1\" WallSub=\"1\""), 81, 18},
                      ShapeCase{"22 x 20", layerInfo(0, 1, 22, 20, "FloorSub=\"1\" WallSub=\"1\""), 90, 19},
                      ShapeCase{"odd sizes", layerInfo(0, 1, 21, 19, "FloorSub=\"1\" WallSub=\"1\""), 90, 17},
                      ShapeCase{"a footprint of 0 steps by 2", layerInfo(0, 1, 20, 20, "FloorSub=\"3\" WallSub=\"1\""), 81,
                                18},
                      ShapeCase{"no floor look", layerInfo(0, 1, 20, 20, "FloorSub=\"9\" WallSub=\"1\""), 0, 18},
                      ShapeCase{"no wall look", layerInfo(0, 1, 20, 20, "FloorSub=\"1\" WallSub=\"9\""), 81, 0},
                      ShapeCase{"an origin left of 0 skips the zero column",
                                layerInfo(0, 2, 8, 4, "X=\"-4\" FloorSub=\"1\" WallSub=\"9\""), 3, 0},
                      ShapeCase{"a tiny map", layerInfo(0, 1, 2, 2, "FloorSub=\"1\" WallSub=\"1\""), 0, 0},
                      ShapeCase{"a layer larger than any map", layerInfo(0, 1, 100000, 20, "FloorSub=\"1\" WallSub=\"1\""),
                                0, 0},
                      ShapeCase{"an origin far off lays its pieces there, never 0", layerInfo(0, 1, 20, 20, "X=\"1e20\" Y=\"-1e20\" FloorSub=\"1\""), 100, 0}),
    [](const ::testing::TestParamInfo<ShapeCase>& p) { return "case" + std::to_string(p.index); });

TEST_F(FloorTest, PlacedWallsSuppressTheGeneratedOnesThere)
{
    // These must be in place before cafe() runs, because the generator decides then which walls to
    // leave out. The two walls take one piece from each side, 18 - 2 = 16; the third object has
    // type 11 and takes none.
    m_standing.inner[0] = {object(501, 12, 2, 0, 1, 5), object(502, 12, 2, 0, 7, 1, 1), object(503, 11, 1, 0, 1, 9)};
    auto mgr = cafe(layerInfo(0, 1, 20, 20, look(1, 0, 1, 0)));
    CSNGBaseMapLayer& layer = *mgr->getMapLayer(0);
    const Tiles walls = tilesOf(layer, 12);
    EXPECT_EQ(walls.size(), 16u);
    EXPECT_EQ(walls.count({1, 5}), 0u);
    EXPECT_EQ(walls.count({7, 1}), 0u);
    EXPECT_EQ(walls.count({1, 9}), 1u) << "only a wall suppresses a wall";
    // Left walls carry the tag 1 + y, so this looks for the sprite at (1, 5).
    EXPECT_EQ(layer.getWallBatch()->getChildByTag(1 + 5), nullptr);
    EXPECT_NE(layer.getWallBatch()->getChildByTag(1 + 9), nullptr);
    // Placed and generated walls count together.
    EXPECT_EQ(mgr->getObjectCount(12, 0, 0), 18);
}

// Looking up a wall can change the layer. The first argument is an object id to leave out of the
// search, so that an object being moved doesn't find itself.
TEST_F(FloorTest, AskingForAWallRemovesTheGeneratedPieceThere)
{
    m_standing.inner[0] = {object(501, 12, 2, 0, 1, 5)};
    auto mgr = cafe(layerInfo(0, 1, 20, 20, look(1, 0, 1, 0)));
    CSNGBaseMapLayer& layer = *mgr->getMapLayer(0);

    std::optional<MapObjectView> placed = mgr->getWall(0, engine::Point(1, 5));
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(placed->id, 501);
    EXPECT_FALSE(layer.getWall(501, engine::Point(1, 5), false).has_value()) << "the asker itself is left out";

    engine::Node* generated = layer.getWallBatch()->getChildByTag(1 + 7);
    ASSERT_NE(generated, nullptr);
    // With false as the last argument the layer only looks: the count stays at 17, which is 18
    // less the one suppressed by object 501. The manager's getWall finds nothing either, but takes
    // the generated piece away and leaves 16.
    EXPECT_FALSE(layer.getWall(0, engine::Point(1, 7), false).has_value());
    EXPECT_EQ(countOf(layer, 12), 17);
    EXPECT_FALSE(mgr->getWall(0, engine::Point(1, 7)).has_value());
    EXPECT_EQ(countOf(layer, 12), 16);
    EXPECT_EQ(layer.getWallBatch()->getChildByTag(1 + 7), nullptr);

    // Floors: placed first, then generated, never the excluded one.
    m_standing.inner[0].push_back(object(601, 13, 2, 0, 5, 5));
    // The placed floor was added after generation, so a generated piece lies on the same tile. The
    // placed one is found first; leaving out 601 uncovers the generated one.
    EXPECT_EQ(mgr->getTile(0, engine::Point(5, 5))->id, 601);
    const std::optional<MapObjectView> generatedFloor = mgr->getTile(601, engine::Point(5, 5));
    ASSERT_TRUE(generatedFloor.has_value());
    EXPECT_EQ(generatedFloor->subtype, 1);
    // Pieces are found by their recorded tile, which is odd on both axes here, so (4, 4) matches
    // none although a floor covers the area.
    EXPECT_FALSE(mgr->getTile(0, engine::Point(4, 4)).has_value());
}

// What is asked for and the count expected over all layers. A subtype below 1 matches on type
// alone, a frame of -1 matches any frame, and frame 0 is a real frame that must match.
struct CountCase {
    int type, subtype, frame;
    int expected;
};

class CountTest : public FloorTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountTest, CountsInTheThreeModesOverEveryLayer)
{
    const CountCase& c = GetParam();
    // Five objects of type 11 are spread over inside, outside and the second layer, so leaving out
    // any of the three sources changes the total. Object 5 lies on a generated floor's tile
    // without replacing it: unlike walls, both are counted.
    m_standing.inner[0] = {object(1, 11, 2, 0), object(2, 11, 2, 1), object(3, 11, 3, 0), object(4, 10, 2, 0),
                           object(5, 13, 1, 0, 3, 3)};
    m_standing.outside[0] = {object(6, 11, 2, 0, -30, 5)};
    m_standing.inner[1] = {object(7, 11, 2, 1)};
    auto mgr = cafe(layerInfo(0, 1, 20, 20, look(1, 0, 1, 0)) + layerInfo(1, 2, 6, 6, look(2, 1, 9, 0)));
    EXPECT_EQ(mgr->getObjectCount(c.type, c.subtype, c.frame), c.expected)
        << c.type << "/" << c.subtype << "/" << c.frame;
    // The tables ask the shown cafe's manager.
    EXPECT_EQ(worldApi().CSNGBaseMapMgr.getObjectCount(c.type, c.subtype, c.frame), c.expected);
}

// For type 11 with subtype 2, objects 1, 2, 6 and 7 match, which gives 4; frame 1 narrows that to
// 2 and 7. The second layer is 6 x 6 at the origin, so its steps are 2 and 4 on each axis and it
// adds 4 floors of look 2/1.
INSTANTIATE_TEST_SUITE_P(
    Modes, CountTest,
    ::testing::Values(CountCase{11, 0, 0, 5},    // type only: every chair, inside, outside, both layers
                      CountCase{11, -3, 7, 5},   // any subtype below 1 compares the type only
                      CountCase{11, 2, -1, 4},   // type and subtype, any frame
                      CountCase{11, 2, 1, 2},    // the whole identity
                      CountCase{11, 2, 0, 2}, CountCase{11, 4, -1, 0},
                      CountCase{10, 0, 0, 1},
                      CountCase{13, 0, 0, 81 + 1 + 4},  // generated on both layers and the placed one
                      CountCase{13, 1, 0, 81 + 1}, CountCase{13, 2, 1, 4},
                      CountCase{12, 0, 0, 18}),      // the second layer has no wall look
    [](const ::testing::TestParamInfo<CountCase>& p) { return "case" + std::to_string(p.index); });

// The API tables answer for the shown cafe and fall back to fixed values without one. The
// fallbacks differ: object counts are 0, but the expansion query says true.
TEST_F(FloorTest, TheTablesSeeNoObjectsAndAnExpandedLayerWithoutACafe)
{
    EXPECT_EQ(worldApi().CSNGBaseMapMgr.getObjectCount(11, 0, 0), 0);
    struct Case {
        int expand;
        bool expanded;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{3, false}}) {
        // Each pass has a manager of its own, which becomes the shown one without a further call.
        // It is gone at the end of the pass, so after the loop none is shown.
        CSNGBaseMapMgr mgr;
        ASSERT_TRUE(mgr.ReadServerScriptInfo(
            mapAnswer(layerInfo(0, 1, 20, 20, "Expand=\"" + std::to_string(c.expand) + "\"")).c_str()));
        EXPECT_EQ(worldApi().CBaseMapInfo.getisExpand(), c.expanded) << c.expand;
    }
    // No manager shown: the answer before any map exists.
    EXPECT_EQ(CSNGBaseMapMgr::getShown(), nullptr);
    EXPECT_TRUE(worldApi().CBaseMapInfo.getisExpand());
    EXPECT_EQ(worldApi().CSNGBaseMapMgr.getObjectCount(13, 0, 0), 0);
}

// The search runs over several layers, and a miss on a later one must not overwrite an earlier
// hit. Type 44 stands on layer 0 only and type 45 on layer 1 only, which checks both directions.
// Among equal candidates the first wins, so 44 with any subtype gives 11.
TEST_F(FloorTest, AnObjectFoundOnAnEarlierLayerIsNotHiddenByALaterOne)
{
    m_standing.inner[0] = {object(11, 44, 1, 0), object(12, 44, 2, 3)};
    m_standing.inner[1] = {object(21, 45, 1, 0)};
    auto mgr = cafe(layerInfo(0, 1, 20, 20) + layerInfo(1, 2, 6, 6));
    struct Case {
        int type, subtype, frame;
        int id;  // 0: none
    };
    for (const Case& c : {Case{44, 0, 0, 11}, Case{44, 2, -1, 12}, Case{44, 2, 3, 12}, Case{44, 2, 4, 0},
                          Case{45, 1, 0, 21}, Case{46, 0, 0, 0}}) {
        const std::optional<MapObjectView> found = mgr->getObject(c.type, c.subtype, c.frame);
        // Id 0 stands for no result, which is possible because the objects in this test all have
        // other ids.
        EXPECT_EQ(found ? found->id : 0, c.id) << c.type << "/" << c.subtype << "/" << c.frame;
    }
}

TEST_F(FloorTest, SingleObjectsComeFromTheFirstLayerAndSkipTheInventory)
{
    // The stored object comes first in the list and matches the door's type, so returning 31 shows
    // that it was passed over. Object 32 shows that the first remaining match is taken.
    MapObjectView stored = object(30, 14, 1, 0);
    stored.inInventory = true;
    m_standing.inner[0] = {stored, object(31, 14, 1, 0), object(32, 14, 2, 0), object(33, 20, 1, 0), object(34, 8, 1, 0)};
    m_standing.inner[1] = {object(40, 5, 1, 0)};
    auto mgr = cafe(layerInfo(0, 1, 20, 20) + layerInfo(1, 2, 6, 6));
    EXPECT_EQ(mgr->getDoor()->id, 31);
    EXPECT_EQ(mgr->getMailBox()->id, 33);
    EXPECT_EQ(mgr->getOven()->id, 34);
    EXPECT_FALSE(mgr->getFridge().has_value()) << "only the first layer is asked";
    // The fridge does exist on the second layer; asking that layer directly finds it.
    EXPECT_EQ(mgr->getMapLayer(1)->getFridge()->id, 40);
    EXPECT_FALSE(mgr->getAlbum().has_value());
}

// An object counts if it has a nonzero id and its row has a score. On layer 0 that holds for a and
// d, on layer 1 for a again: 3 x 4 = 12.
TEST_F(FloorTest, AppealSumsObjectsWithAnIdAndAScore)
{
    engine::RefPtr<ObjData> scored = makeRow(10, 1, 1);
    scored->setQScore(4);
    engine::RefPtr<ObjData> plain = makeRow(10, 1, 1);
    MapObjectView a = object(1, 10, 1, 0), b = object(0, 10, 1, 0), c = object(2, 10, 1, 0), d = object(3, 10, 1, 0);
    // The views hold plain pointers to the rows, and the two RefPtr variables above keep those
    // rows alive during the test.
    a.data = scored.get();
    b.data = scored.get();  // no object id
    c.data = plain.get();   // no score
    d.data = scored.get();
    m_standing.inner[0] = {a, b, c, d};
    m_standing.inner[1] = {a};
    auto mgr = cafe(layerInfo(0, 1, 20, 20) + layerInfo(1, 2, 6, 6));
    EXPECT_FLOAT_EQ(mgr->getInnerObjQscoreSum(), 12.0f);
}

TEST_F(FloorTest, RestylingCountsThePiecesThatDiffer)
{
    auto mgr = cafe(layerInfo(0, 1, 20, 20, look(1, 0, 1, 0)));
    struct Case {
        int type, subtype, frame;
        int expected;
    };
    // A different subtype or a different frame is enough for a piece to count as differing; the
    // look already in use costs nothing.
    for (const Case& c : {Case{13, 1, 0, 0}, Case{13, 2, 0, 81}, Case{13, 1, 1, 81}, Case{12, 1, 0, 0},
                          Case{12, 2, 0, 18}}) {
        EXPECT_EQ(mgr->getDifferentObjectCount(c.type, c.subtype, c.frame), c.expected) << c.type << "/" << c.subtype;
    }
    // Placed pieces of the chosen look are taken off the priced count when the map is not whole.
    m_standing.inner[0] = {object(1, 13, 2, 0, 3, 3), object(2, 13, 2, 0, 5, 3), object(3, 13, 1, 0, 7, 3)};
    EXPECT_EQ(mgr->getDifferentObjectCount(13, 2, 0), 81 - 2);
    // Other kinds report the differing ones only.
    m_standing.inner[0] = {object(1, 11, 1, 0), object(2, 11, 2, 0), object(3, 11, 1, 0)};
    // Of the three objects of type 11 only number 2 has another look, and the two that match
    // aren't subtracted.
    EXPECT_EQ(mgr->getDifferentObjectCount(11, 1, 0), 1);
}

// A change of look deletes the placed pieces of that type through their manager, stores the new
// look in the record and generates the pieces afresh. One object of another type and one placed
// wall are there to show that a floor change leaves them alone.
TEST_F(FloorTest, ChangingTheFloorReplacesEveryPieceAndKeepsTheLook)
{
    m_standing.inner[0] = {object(601, 13, 1, 0, 5, 5), object(602, 11, 1, 0), object(603, 12, 1, 0, 1, 5)};
    auto mgr = cafe(layerInfo(0, 1, 20, 20, look(1, 0, 1, 0)));
    CSNGBaseMapLayer& layer = *mgr->getMapLayer(0);

    layer.ChangeFloor(13, 2, 1);
    EXPECT_EQ(m_standing.deleted, (std::vector<std::pair<int, int>>{{0, 601}}));
    EXPECT_EQ(layer.ChangeFloor_getSubType(), 2);
    EXPECT_EQ(layer.ChangeFloor_getFrame(), 1);
    EXPECT_EQ(mgr->getObjectCount(13, 2, 1), 81);
    // The count by type equals the count by exact look, so no piece of the old floor is left
    // behind. The number of sprites in the batch confirms the same for the display.
    EXPECT_EQ(mgr->getObjectCount(13, 0, 0), 81);
    EXPECT_EQ(layer.getFloorBatch()->getChildrenCount(), 81u);
    // 17 and not 18, because the placed wall 603 still holds the tile (1, 5).
    EXPECT_EQ(countOf(layer, 12), 17) << "the walls stay";

    layer.ChangeFloor(12, 2, 4);
    EXPECT_EQ(m_standing.deleted.back(), (std::pair<int, int>{0, 603}));
    EXPECT_EQ(layer.getMapInfo()->getWallSubType(), 2);
    EXPECT_EQ(layer.getMapInfo()->getWallFrameIndex(), 4);
    EXPECT_EQ(mgr->getObjectCount(12, 2, 4), 18) << "the placed wall went, so all 18 are generated";
    EXPECT_EQ(layer.getWallBatch()->getParent(), m_view.get());
}

// A preview swaps the floor pieces but not the record. That is what makes undoing it possible,
// since the old look is read back from the record.
TEST_F(FloorTest, APreviewShowsAnotherFloorUntilTheRecordsLookReturns)
{
    auto mgr = cafe(layerInfo(0, 1, 20, 20, look(1, 0, 1, 0)));
    CSNGBaseMapLayer& layer = *mgr->getMapLayer(0);

    layer.ChangeTileReview(13, 2, 1, true);
    EXPECT_EQ(mgr->getObjectCount(13, 2, 1), 81);
    EXPECT_EQ(mgr->getObjectCount(13, 0, 0), 81) << "the old floor is gone, not doubled";
    EXPECT_EQ(layer.ChangeFloor_getSubType(), 1) << "a preview leaves the record";

    // When the preview ends, the subtype and frame passed in are ignored: 0/0 is given here, yet
    // the floor returns as 1/0.
    layer.ChangeTileReview(13, 0, 0, false);
    EXPECT_EQ(mgr->getObjectCount(13, 1, 0), 81);
    EXPECT_EQ(mgr->getObjectCount(13, 0, 0), 81);
    EXPECT_EQ(layer.getFloorBatch()->getChildrenCount(), 81u);

    // A wall preview only takes placed walls away; nothing is generated.
    layer.ChangeTileReview(12, 2, 0, true);
    EXPECT_EQ(mgr->getObjectCount(12, 1, 0), 18);
}

// The Expand value picks the side that grows, 2 for the width and 3 for the height. The pieces
// gained by the resize are shown faded so they stand out from the old floor.
TEST_F(FloorTest, ResizingTheMainLayerMarksTheNewStrip)
{
    struct Case {
        int expand;
        int width, height;
        int floors, walls;
        Tiles marked;  // loop tiles whose pieces are shown faded
    };
    Tiles widthStrip, heightStrip;
    // Growing from 20 to 22 adds one step, at 20. The new strip is therefore nine tiles long, with
    // 2 to 18 on the other axis.
    for (int i = 2; i <= 18; i += 2) {
        widthStrip.insert({20, i});
        heightStrip.insert({i, 20});
    }
    for (const Case& c : {Case{2, 22, 20, 90, 19, widthStrip}, Case{3, 20, 22, 90, 19, heightStrip}}) {
        // The second layer starts at x = 30, clear of the main one even after the resize.
        auto mgr = cafe(layerInfo(0, 1, 20, 20, look(1, 0, 1, 0) + " Expand=\"" + std::to_string(c.expand) + "\"") +
                        layerInfo(1, 2, 6, 6, "X=\"30\" " + look(1, 0, 9, 0)));
        mgr->SetResizeAllMap(c.width, c.height);
        CSNGBaseMapLayer& layer = *mgr->getMapLayer(0);
        EXPECT_EQ(layer.getMapInfo()->getWidth(), c.width);
        EXPECT_EQ(layer.getMapInfo()->getHeight(), c.height);
        EXPECT_EQ(countOf(layer, 13), c.floors);
        EXPECT_EQ(countOf(layer, 12), c.walls);
        Tiles faded;
        for (const auto& p : layer.getTileManager().pieces())
            if (p.record.type == 13 && p.sprite->getOpacity() == 150)
                faded.insert({static_cast<int>(p.record.mapPos.x) - 1, static_cast<int>(p.record.mapPos.y) - 1});
        EXPECT_EQ(faded, c.marked) << c.expand;
        EXPECT_EQ(mgr->getMapLayer(1)->getMapInfo()->getWidth(), 6) << "only the main layer grows";
        // Starting at x = 30 this layer has no step at 0 on that axis, so it has 3 columns by 2
        // rows, 6 pieces instead of the 4 it would have at the origin.
        EXPECT_EQ(countOf(*mgr->getMapLayer(1), 13), 6);
    }
}

TEST_F(FloorTest, ThePathFinderIsFedOnlyFromALayerInAWorldView)
{
    engine::RefPtr<ObjData> table = makeRow(10, 1, 1);
    MapObjectView t = object(1, 10, 1, 0, 6, 6);
    t.data = table.get();
    m_standing.inner[0] = {t};
    auto mgr = cafe(layerInfo(0, 1, 20, 20));
    CSNGBaseMapLayer& layer = *mgr->getMapLayer(0);

    // cafe() has already set a world view, so it is taken away first. Without one the call must
    // leave the path finder untouched, still at width 0.
    layer.setWorldView(nullptr);
    layer.setPathFinder(20, 20, 64, 32);
    EXPECT_EQ(finder().getWidth(), 0u);

    layer.setWorldView(m_view.get());
    layer.setPathFinder(20, 20, 64, 32);
    EXPECT_EQ(finder().getWidth(), 20u);
    // The table's row is what the layer passes on as an obstacle: its own tile is blocked and the
    // neighbour stays free.
    EXPECT_EQ(finder().getTileState({6, 6}), CZQPathFinder::kBlocked);
    EXPECT_EQ(finder().getTileState({7, 6}), CZQPathFinder::kFree);
}

TEST_F(FloorTest, TheGameLayerAndStorageReachTheShownCafe)
{
    // This connects the world tables to the real code, so it comes before the calls that go
    // through them.
    installWorldApi();
    m_standing.inner[0] = {object(1, 5, 1, 0)};
    auto mgr = cafe(layerInfo(0, 1, 24, 20, "Expand=\"2\""));

    finder().SetMapData({}, 24, 24, 64, 32);
    // The game layer's expansion timer sets the strip of the shown cafe.
    finder().fnsetMapDisable(24, 20, 1);
    // The map is 24 wide and the blocked strip starts two tiles before its edge, at x = 22, so 21
    // can still be walked on.
    EXPECT_EQ(finder().getTileState({22, 5}), CZQPathFinder::kBlocked);
    EXPECT_EQ(finder().getTileState({21, 5}), CZQPathFinder::kFree);

    EXPECT_TRUE(worldApi().CSNGBaseMapMgr.hasStorageObject(2)) << "a fridge stands on the map";
    EXPECT_FALSE(worldApi().CSNGBaseMapMgr.hasStorageObject(3)) << "no snack booth";
    mgr.reset();
    EXPECT_FALSE(worldApi().CSNGBaseMapMgr.hasStorageObject(2)) << "no cafe shown";
}

} // namespace
