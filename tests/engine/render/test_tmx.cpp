// Tile maps: an isometric map's geometry, gids from CSV and base64 layers, the isometric tile
// positions, the tiles drawn, and the files that are refused.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/TMXMapInfo.h"
#include "engine/render/TMXTiledMap.h"
#include "support/DeepXml.h"

using engine::Point;
using engine::Rect;
using engine::TMXMapInfo;

namespace {

// Gids row by row; 2147483650 is gid 2 mirrored left to right. The hidden copy holds the same
// gids as base64.
const char* const kIsoMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="isometric" width="4" height="3" tilewidth="64" tileheight="32">
 <tileset firstgid="1" name="floor" tilewidth="64" tileheight="32">
  <image source="tiles/floor.png" width="128" height="64"/>
 </tileset>
 <layer name="Layer 0" width="4" height="3">
  <data encoding="csv">
1,2,0,3,
4,0,0,1,
2147483650,4,3,2
</data>
 </layer>
 <layer name="Copy" width="4" height="3" visible="0">
  <data encoding="base64">
   AQAAAAIAAAAAAAAAAwAAAAQAAAAAAAAAAAAAAAEAAAACAACABAAAAAMAAAACAAAA
  </data>
 </layer>
</map>
)";

// Gives each test a folder with a small isometric map and its tile image. Some tests load the map
// through TMXTiledMap, draw a frame and inspect the commands recorded for a layer; others hand XML
// text straight to TMXMapInfo::parse and look at the result or the error. The drawing tests rely
// on the tile positions that a test of their own pins down.
class TMXTest : public rendertest::RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // The map names its image as tiles/floor.png, relative to its own folder, so the image
        // goes below maps/. At 128 x 64 it holds two columns and two rows of 64 x 32 tiles, which
        // gives gids 1 to 4.
        writePng("maps/tiles/floor.png", 128, 64);
        writeText("maps/cafe.tmx", kIsoMap);
    }
};

TEST_F(TMXTest, IsometricMapGeometryAndGids)
{
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("maps/cafe.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapOrientation(), engine::TMXOrientation::Isometric);
    EXPECT_EQ(map->getMapSize(), (engine::Size{4, 3}));
    EXPECT_EQ(map->getTileSize(), (engine::Size{64, 32}));
    engine::TMXLayer* layer = map->layerNamed("Layer 0");
    engine::TMXLayer* copy = map->layerNamed("Copy");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(map->layerNamed("Layer 9"), nullptr);
    EXPECT_EQ(layer->getLayerSize(), (engine::Size{4, 3}));
    EXPECT_TRUE(layer->isVisible());
    EXPECT_FALSE(copy->isVisible());

    struct Case {
        Point tile;
        uint32_t gid;
        uint32_t flags;
    };
    // Gid 0 means an empty cell, as at (1, 1), and is also the answer outside the map. Tile (0, 2)
    // is stored as 2147483650, which is 2147483648 + 2: the top bit comes back as the flag and the
    // gid reads 2.
    const Case cases[] = {
        {{0, 0}, 1, 0},
        {{3, 0}, 3, 0},
        {{1, 1}, 0, 0},
        {{0, 2}, 2, TMXMapInfo::kFlippedHorizontally},
        {{3, 2}, 2, 0},
        {{4, 0}, 0, 0},   // outside: right
        {{-1, 0}, 0, 0},  // outside: left
        {{0, 3}, 0, 0},   // outside: below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.tile.x << "," << c.tile.y);
        // A value no tile has, so the check shows that the call writes the flags even when they
        // are 0 or the tile is outside.
        uint32_t flags = 99;
        EXPECT_EQ(layer->tileGIDAt(c.tile, &flags), c.gid);
        EXPECT_EQ(flags, c.flags);
        // The flags argument may be left out; the gid still comes back without its mirror bit.
        EXPECT_EQ(copy->tileGIDAt(c.tile), c.gid);
    }
}

TEST_F(TMXTest, IsometricPositionOfATile)
{
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("maps/cafe.tmx");
    ASSERT_NE(map, nullptr);
    // In the formula below, 32 and 16 are half a tile, 4 is the map's width and 6 twice its
    // height. A step in x moves right and down, a step in y left and down. Tile (3, 2) gives 32 x
    // 4 = 128 and 16 x -1 = -16, so the lowest tile reaches below the layer's origin.
    engine::TMXLayer* layer = map->layerNamed("Layer 0");
    // (32 × (4 + x − y − 1), 16 × (6 − x − y − 2))
    const std::pair<Point, Point> cases[] = {
        {{0, 0}, {96, 64}},
        {{1, 0}, {128, 48}},
        {{0, 1}, {64, 48}},
        {{3, 0}, {192, 16}},
        {{0, 2}, {32, 32}},
        {{3, 2}, {128, -16}},
    };
    for (const auto& [tile, position] : cases)
        EXPECT_EQ(layer->positionAt(tile), position) << tile.x << "," << tile.y;
}

TEST_F(TMXTest, VisibleLayersDrawOneQuadPerTile)
{
    engine::Scene* scene = runScene();
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("maps/cafe.tmx");
    ASSERT_NE(map, nullptr);
    // An offset from the origin, so that the quad positions below show the map's position being
    // added to the tile's.
    map->setPosition(330, 265);
    scene->addChild(map);
    engine::TMXLayer* layer = map->layerNamed("Layer 0");
    frames(1);

    auto cmds = commandsOf(layer);
    // Twelve cells less the three with gid 0. The check must stop the test on failure, because the
    // commands are indexed up to 5 below.
    ASSERT_EQ(cmds.size(), 9u);
    EXPECT_TRUE(commandsOf(map->layerNamed("Copy")).empty());
    // Row by row from the top: the second command is tile (1, 0), gid 2.
    EXPECT_EQ(cmds[1].textureRect, (Rect{64, 0, 64, 32}));
    // The map's position plus the (128, 48) that tile (1, 0) has within the layer.
    EXPECT_EQ(rendertest::quadOrigin(cmds[1]), (Point{330 + 128, 265 + 48}));
    EXPECT_EQ(cmds[1].size, (engine::Size{64, 32}));
    EXPECT_FALSE(cmds[1].flipX);
    // Tile (0, 2) is mirrored and shows gid 2 too.
    EXPECT_EQ(cmds[5].textureRect, (Rect{64, 0, 64, 32}));
    // Mirroring is carried by the flag alone; the texture rectangle is the same as for the
    // unmirrored gid 2.
    EXPECT_TRUE(cmds[5].flipX);
    // gid 4: second row of the image.
    EXPECT_EQ(cmds[3].textureRect, (Rect{64, 32, 64, 32}));

    // Visibility is swapped between two layers with equal gids, so the same nine quads must now
    // come from the other one. The commands change only once another frame is drawn.
    map->layerNamed("Copy")->setVisible(true);
    layer->setVisible(false);
    frames(1);
    EXPECT_TRUE(commandsOf(layer).empty());
    EXPECT_EQ(commandsOf(map->layerNamed("Copy")).size(), 9u);
}

// The 800 x 480 screen: a tile is drawn while some of its 64 x 32 quad is on it. Tile x positions
// are 32 (3 + x - y), y positions 16 (4 - x - y) (see above).
TEST_F(TMXTest, TilesOffTheScreenAreNotDrawn)
{
    engine::Scene* scene = runScene();
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("maps/cafe.tmx");
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    engine::TMXLayer* layer = map->layerNamed("Layer 0");
    // Where the map is put, its scale, and how many of its nine non-empty tiles must be drawn.
    struct Case {
        Point at;
        float scale;
        std::size_t drawn;
    };
    // At x -150 a tile 64 wide shows if -150 + x + 64 > 0, so x must exceed 86; of the nine tiles,
    // those at 96, 96, 128, 128, 160 and 192 do, which makes six. At scale 2 and x 600 the
    // condition is 600 + 2x < 800, again x below 100, hence the same five as at 700 unscaled.
    const Case cases[] = {
        {{300, 200}, 1, 9},    // wholly on the screen
        {{700, 200}, 1, 5},    // tiles right of x 100 start past the right edge
        {{600, 200}, 2, 5},    // zoomed in: the same tiles, twice as far out
        {{300, -40}, 1, 6},    // below: tiles at y 16 and up reach the screen, y 0 does not
        {{-150, 200}, 1, 6},   // left: x 86 and more reach the left edge
        {{300, 440}, 1, 6},    // above: y 40 and less reach the top edge
        {{-300, 200}, 1, 0},   // wholly off to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << " x" << c.scale);
        map->setPosition(c.at);
        map->setScale(c.scale);
        frames(1);
        EXPECT_EQ(commandsOf(layer).size(), c.drawn);
    }
    // The quads have no area, and a zero scale has no inverse to map the screen back to tiles
    // with. The result must still be an empty list.
    map->setScale(0);
    frames(1);
    EXPECT_TRUE(commandsOf(layer).empty());
}

// A cafe-sized floor, panned and zoomed about: exactly the tiles whose quads meet the screen.
TEST_F(TMXTest, AFloorLargerThanTheScreenDrawsExactlyTheTilesOnIt)
{
    const int side = 30;
    std::string csv;
    // Every seventh cell is empty. A row has 30 cells, not a multiple of 7, so the gaps shift two
    // columns from row to row instead of lining up.
    for (int i = 0; i < side * side; ++i)
        csv += (i % 7 == 3 ? "0" : "1") + std::string(i + 1 < side * side ? "," : "");
    // Written under maps/ as well, so that the relative image path finds the fixture's image.
    writeText("maps/floor.tmx", "<map version=\"1.0\" orientation=\"isometric\" width=\"30\" height=\"30\" "
                                "tilewidth=\"64\" tileheight=\"32\"><tileset firstgid=\"1\" name=\"floor\" "
                                "tilewidth=\"64\" tileheight=\"32\"><image source=\"tiles/floor.png\" width=\"128\" "
                                "height=\"64\"/></tileset><layer name=\"Floor\" width=\"30\" height=\"30\"><data "
                                "encoding=\"csv\">" + csv + "</data></layer></map>");
    engine::Scene* scene = runScene();
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("maps/floor.tmx");
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
    engine::TMXLayer* layer = map->layerNamed("Floor");
    const Rect screen{0, 0, 800, 480};
    // At 0.4 the floor measures 768 x 384 and can fit on the screen whole; at 2.5 it measures 4800
    // x 2400 and only a part can show.
    for (float scale : {0.4f, 1.0f, 2.5f}) {
        // Off the tile grid, so that no quad only touches an edge.
        for (float x = -1993; x <= 800; x += 347) {
            // Nine x and seven y positions for each scale, from beyond the left and bottom edges
            // to just inside the right and top ones.
            for (float y = -897; y <= 480; y += 229) {
                map->setPosition(x, y);
                map->setScale(scale);
                frames(1);
                std::size_t expected = 0;
                // The expected number comes from testing all 900 cells one by one, slow but
                // independent of how the layer picks the tiles it draws.
                for (int ty = 0; ty < side; ++ty)
                    for (int tx = 0; tx < side; ++tx) {
                        const Point tile{static_cast<float>(tx), static_cast<float>(ty)};
                        const Point at = layer->positionAt(tile);
                        // The map's position is not scaled, while the tile's offset and its size
                        // are.
                        const Rect quad{x + at.x * scale, y + at.y * scale, 64 * scale, 32 * scale};
                        // Strict comparisons: a quad that merely shares an edge with the screen
                        // does not count as drawn.
                        const bool meets = quad.minX() < screen.maxX() && screen.minX() < quad.maxX() &&
                                           quad.minY() < screen.maxY() && screen.minY() < quad.maxY();
                        expected += layer->tileGIDAt(tile) != 0 && meets ? 1 : 0;
                    }
                EXPECT_EQ(commandsOf(layer).size(), expected) << x << "," << y << " x" << scale;
            }
        }
    }
}

TEST_F(TMXTest, MalformedOrUnsupportedMapsAreRefused)
{
    // The valid parts that most cases are built from: a map of 2 x 1, a tileset, and a layer of
    // the same size around the given data. Each case then breaks one thing only.
    const std::string head = R"(<map orientation="isometric" width="2" height="1" tilewidth="64" tileheight="32">)";
    const std::string tileset = R"(<tileset firstgid="1" tilewidth="64" tileheight="32"><image source="t.png"/></tileset>)";
    auto layer = [](const std::string& data) { return "<layer name=\"L\" width=\"2\" height=\"1\">" + data + "</layer>"; };
    struct Case {
        const char* name;
        std::string xml;
        // Text that the error must contain.
        const char* reason;
    };
    // Some inputs sit right at a limit. 4294967296 is 2 to the power 32, one more than a 32-bit
    // gid can hold. Four base64 characters without padding give three bytes, less than one
    // four-byte gid. The huge layer declares 100,000 x 100,000 cells, ten thousand million, and
    // must be refused for its declared size, since it carries no data at all.
    const Case cases[] = {
        {"broken XML", "<map orientation=", "XML"},
        {"no map", "<world/>", "<map>"},
        {"hexagonal", R"(<map orientation="hexagonal" width="2" height="1" tilewidth="64" tileheight="32"/>)", "orientation"},
        {"zero width", R"(<map orientation="isometric" width="0" height="1" tilewidth="64" tileheight="32"/>)", "width"},
        {"bad width", R"(<map orientation="isometric" width="2x" height="1" tilewidth="64" tileheight="32"/>)", "width"},
        {"too few tiles", head + tileset + layer(R"(<data encoding="csv">1</data>)") + "</map>", "expected 2"},
        {"bad gid", head + tileset + layer(R"(<data encoding="csv">1,x</data>)") + "</map>", "gid"},
        {"gid past 32 bits", head + tileset + layer(R"(<data encoding="csv">1,4294967296</data>)") + "</map>", "gid"},
        {"base64 not whole gids", head + tileset + layer(R"(<data encoding="base64">AQAA</data>)") + "</map>", "whole"},
        {"base64 bad character", head + tileset + layer(R"(<data encoding="base64">AQ!A</data>)") + "</map>", "base64"},
        {"base64 padding inside", head + tileset + layer(R"(<data encoding="base64">AQ==AQAA</data>)") + "</map>", "base64"},
        {"compressed", head + tileset + layer(R"(<data encoding="base64" compression="zlib">eJw=</data>)") + "</map>", "compressed"},
        {"external tileset", head + R"(<tileset firstgid="1" source="floor.tsx"/>)" + "</map>", "external"},
        {"tileset without image", head + R"(<tileset firstgid="1" tilewidth="64" tileheight="32"/>)" + "</map>", "image"},
        {"huge layer", head + tileset + R"(<layer name="L" width="100000" height="100000"><data encoding="csv"/></layer>)" + "</map>",
         "too large"},
        // Read with a recursive parse, this overflowed the stack.
        {"nested 100,000 levels", head + testsupport::nestedXml(testsupport::kHostileDepth) + "</map>", "nested too deeply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(TMXMapInfo::parse(c.xml, &error).has_value());
        // Without this a case could pass by being refused for some other fault than the one it is
        // about.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    // The same map with its data as tile elements does load.
    const std::string tiles = head + tileset + layer(R"(<data><tile gid="3"/><tile/></data>)") + "</map>";
    const auto info = TMXMapInfo::parse(tiles);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->layers.at(0).gids, (std::vector<uint32_t>{3, 0}));
}

TEST_F(TMXTest, LayerOpacityIsBoundedAndNotANumberReadsZero)
{
    struct Case {
        const char* opacity;
        int held;
    };
    // Opacity is held as 0 to 255: 0.5 x 255 = 127.5 rounds to 128. 1e400 is beyond the range of a
    // double and is treated like infinity. NaN needs its own rule, since every ordering comparison
    // with it is false and a plain clamp can let it through to the integer conversion.
    for (const Case c : {Case{"0.5", 128}, Case{"nan", 0}, Case{"inf", 255}, Case{"-inf", 0}, Case{"1e400", 255}}) {
        SCOPED_TRACE(c.opacity);
        const std::string xml = std::string(R"(<map orientation="isometric" width="1" height="1" tilewidth="64" tileheight="32">)"
                                            R"(<tileset firstgid="1" tilewidth="64" tileheight="32"><image source="t.png"/></tileset>)"
                                            R"(<layer name="L" width="1" height="1" opacity=")") +
                                c.opacity + R"("><data encoding="csv">1</data></layer></map>)";
        std::string error;
        const auto info = TMXMapInfo::parse(xml, &error);
        // An odd opacity does not make the map fail to load, unlike a bad width or gid.
        ASSERT_TRUE(info.has_value()) << error;
        EXPECT_EQ(info->layers.at(0).opacity, c.held);
    }
}

TEST_F(TMXTest, MapFilesThatDoNotLoadGiveNoMap)
{
    std::string noImage = kIsoMap;
    // 15 is the length of "tiles/floor.png". The map stays well-formed and only its image cannot
    // be found.
    noImage.replace(noImage.find("tiles/floor.png"), 15, "tiles/gone.png");
    writeText("maps/noimage.tmx", noImage);
    writeText("maps/broken.tmx", "<map");
    // One file for each stage that can fail: finding the map, loading its image, parsing its text.
    for (const char* file : {"maps/missing.tmx", "maps/noimage.tmx", "maps/broken.tmx"}) {
        SCOPED_TRACE(file);
        // A new capture for each file, so a message about an earlier one cannot satisfy the check.
        testsupport::LogCapture log;
        EXPECT_EQ(engine::TMXTiledMap::create(file), nullptr);
        // The log must name the map even where the missing file is its image, so that the message
        // leads to the map concerned.
        EXPECT_TRUE(log.contains(file));
    }
}

} // namespace
