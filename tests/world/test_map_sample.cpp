// The sample cafe as the game receives it: the map definition, its tile map, and the cafe-map
// answer served by the local game server.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PathFixture.h"
#include "net/CZQConfig.h"
#include "net/JavaCalls.h"
#include "data/CZQObjectInfo.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/render/TMXTiledMap.h"
#include "net/CurlApi.h"
#include "server/LocalGameServer.h"
#include "support/ServedGame.h"

namespace {

using worldtest::MapTest;

TEST_F(MapTest, TheMapDefinitionNamesTheCafeTileMap)
{
    // The table owns the parsed document, so it has to outlive the nodes and the attribute text
    // taken from it below.
    std::unique_ptr<XmlTable> table = XmlTable::read("Data/PanMap.xml");
    ASSERT_NE(table, nullptr);
    rapidxml::xml_node<char>* root = table->root("PanMap");
    ASSERT_NE(root, nullptr);
    rapidxml::xml_node<char>* info = root->first_node("PanMapInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(first_attributeVal(info, "Index"), 0.0);
    EXPECT_GT(first_attributeVal(info, "Max"), first_attributeVal(info, "Min"));
    const char* file = first_attributeChar(info, "MapFile");
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(first_attributeChar(info, "MapName"), "Layer 0");

    // The tile map loads through the engine and its tile layer is the one the world view hides.
    engine::RefPtr<engine::TMXTiledMap> map(engine::TMXTiledMap::create(file));
    ASSERT_NE(map.get(), nullptr) << file;
    EXPECT_EQ(map->getMapOrientation(), engine::TMXOrientation::Isometric);
    EXPECT_NE(map->layerNamed("Layer 0"), nullptr);
    // Room for the 20 x 20 cafe to grow, within the path finder's grid.
    EXPECT_GE(map->getMapSize().width, 20);
    // Neither side may exceed the path finder's grid, or the map would have tiles for which the
    // finder has no cell.
    EXPECT_LE(map->getMapSize().width, CZQPathFinder::kGrid);
    EXPECT_LE(map->getMapSize().height, CZQPathFinder::kGrid);
}

// Starts the server before the connected Java side is installed, and undoes the two in the
// opposite order, before the base fixture is torn down.
class ServedMapTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        ASSERT_TRUE(testsupport::serveGame(m_server));
        // Hands the Java side that was active to m_previousJava, which TearDown moves back so that
        // later tests find it unchanged.
        testsupport::installConnectedJavaSide(m_previousJava);
    }
    void TearDown() override
    {
        engine::setJavaSide(std::move(m_previousJava));
        testsupport::stopServing(m_server);
        MapTest::TearDown();
    }

    // Uses a fresh CurlApi per request, so no response is carried over. A failed request is
    // reported with its command, but the text is returned all the same.
    std::string fetch(const char* category, const char* command)
    {
        CurlApi api;
        EXPECT_TRUE(api.easyCmdCurlByPost(category, command, "1001", false)) << command;
        return api.getResponseXml();
    }

    testserver::LocalGameServer m_server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> m_previousJava;
};

TEST_F(ServedMapTest, TheServedCafeMapBuildsATwentyByTwentyMainLayer)
{
    const std::string answer = fetch("cafe", "get_cafe_map");
    // Declared before the manager and so destroyed after it: the layer is given a plain pointer to
    // this object.
    CZQObjectInfo info;
    ASSERT_TRUE(info.Create("Data/Object.xml"));
    CSNGBaseMapMgr mgr;
    ASSERT_TRUE(mgr.ReadServerScriptInfo(answer.c_str()));
    CSNGBaseMapLayer* main = mgr.getChoiceMapOuterLayer();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getMapInfo()->getWidth(), 20);
    EXPECT_EQ(main->getMapInfo()->getHeight(), 20);
    EXPECT_EQ(main->getMapInfo()->getServerTime(), 1700000000u);
    // Has to come before SetMapLayerFloor, which lays the pieces counted below; type 13 is the
    // floor and type 12 the wall.
    main->setObjectInfo(&info);
    mgr.SetMapLayerFloor();
    EXPECT_EQ(mgr.getObjectCount(13, 0, 0), 81);
    EXPECT_EQ(mgr.getObjectCount(12, 0, 0), 18);
    EXPECT_TRUE(worldApi().CBaseMapInfo.getisExpand()) << "its last expansion is finished";

    // The wall list names pieces on both back walls by the "w_%d_%d" attributes.
    const std::string walls = fetch("cafe", "get_tile_wall");
    // RapidXML parses in place and writes into its input, so the answer is copied to a writable
    // buffer that must outlive the document.
    std::vector<char> text(walls.begin(), walls.end());
    // The parser stops at a terminating zero, which the copied range does not include.
    text.push_back('\0');
    rapidxml::xml_document<char> doc;
    doc.parse<0>(text.data());
    rapidxml::xml_node<char>* tileWall = doc.first_node("RSLT")->first_node("TileWall");
    ASSERT_NE(tileWall, nullptr);
    // One attribute from each back wall: tile (7, 1) on one and (1, 5) on the other.
    EXPECT_GT(first_attributeVal(tileWall, "w_7_1"), 0);
    EXPECT_GT(first_attributeVal(tileWall, "w_1_5"), 0);
}

} // namespace
