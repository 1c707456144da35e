// Set-up of the world view: the sample cafe built from its map definition, its tile map and the
// kept cafe-map answer the local game server serves; the expansion level's objects, the resize,
// the loading chain's creation steps and the answers the view gives the link tables.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "WorldViewFixture.h"
#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "net/JavaCalls.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQXMLEncryptHelper.h"
#include "app/SubsystemWiring.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingJavaSide.h"
#include "engine/render/SceneDump.h"
#include "net/CurlApi.h"
#include "net/KeptLoginAnswers.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "server/LocalGameServer.h"
#include "support/ServedGame.h"
#include "ui/UiApi.h"
#include "world/WorldApi.h"
#include "world/CPanZoomInfo.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/VAZMapMgr.h"
#include "cafe/CafeApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "pets/PetsApi.h"

using engine::Point;

namespace worldtest {
namespace {

// Base for tests that build their own world view. Such a view reads its cafe map from the kept
// answer that the link hands out, so a test fills kept before it creates the view. The object
// definitions and the path finder are shared by the whole process and are therefore put back or
// cleared after each test.
class SetupTest : public WorldViewTest {
protected:
    void SetUp() override
    {
        // Before the fixture's view is made, which links itself into the tables; the world view
        // answers the other subsystems through the wired links.
        wireSubsystems();
        // The link hands out the address of a member, so a script set later in the test is still
        // seen by a view created after it.
        hudApi().CSNGOptionWnd.getKeptAnswers.link([this] { return &kept; });
        WorldViewTest::SetUp();
        // The path finder is a singleton; clearing it here keeps a grid from an earlier test out
        // of the size checks.
        CZQPathFinder::getInstance()->clear();
        ASSERT_TRUE(objectInfo.Create("Data/Object.xml"));
        m_previousInfo = CZQObjectInfo::_sm_SharedGameObjInfo;
        // The shared pointer now refers to a member of this fixture, so it must be given back
        // before the fixture is destroyed.
        CZQObjectInfo::_sm_SharedGameObjInfo = &objectInfo;
    }
    void TearDown() override
    {
        CZQObjectInfo::_sm_SharedGameObjInfo = m_previousInfo;
        // The views are let go while the subsystems are still wired; the link tables are taken
        // down only after that.
        mgr.reset();
        CSNGBaseMapMgr::setShown(nullptr);
        unwireSubsystems();
        CZQPathFinder::getInstance()->clear();
        WorldViewTest::TearDown();
    }

    // The views of the definition file; the one of index 0 is added to the scene as the game
    // layer adds it.
    VAZPanZoomLayer* buildFromDefinitions(const char* file = VAZMapMgr::kDefinitionFile)
    {
        // The manager is held in the fixture so that it outlives this call, since tests go on
        // using the view it built.
        mgr = engine::RefPtr<VAZMapMgr>(VAZMapMgr::create());
        // Null comes back both when the file cannot be read and when it yields no view for index
        // 0, so callers test the result before use.
        if (!mgr->ReadScriptInfo(file))
            return nullptr;
        VAZPanZoomLayer* shown = mgr->getMap(0);
        if (shown)
            scene->addChild(shown, 0, 0);
        return shown;
    }

    // Starts without a map script; a test sets one before it creates a view that needs it.
    KeptLoginAnswers kept;
    CZQObjectInfo objectInfo;
    engine::RefPtr<VAZMapMgr> mgr;

private:
    CZQObjectInfo* m_previousInfo = nullptr;
};

// The answer as the login keeps it: fetched from the local game server on the blocking road.
class SampleCafeTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // The order matters: the server must be running and the Java side must report a connection
        // before the request is sent. The answer then goes into kept, ready for the view that the
        // test builds.
        ASSERT_TRUE(testsupport::serveGame(m_server));
        testsupport::installConnectedJavaSide(m_previousJava);
        CurlApi api;
        ASSERT_TRUE(api.easyCmdCurlByPost("cafe", "get_cafe_map", "1001", false));
        kept.setMapScript(api.getResponseXml().c_str());
    }
    void TearDown() override
    {
        // The Java side is process-wide, so the one replaced in SetUp is moved back before the
        // server stops.
        engine::setJavaSide(std::move(m_previousJava));
        testsupport::stopServing(m_server);
        SetupTest::TearDown();
    }

    testserver::LocalGameServer m_server{testserver::LocalGameServer::defaultAnswerFolder()};
    std::unique_ptr<engine::JavaSide> m_previousJava;
};

TEST_F(SampleCafeTest, TheSampleCafeStandsOnTheMapWithItsFloorsAndWalls)
{
    VAZPanZoomLayer* cafe = buildFromDefinitions();
    ASSERT_NE(cafe, nullptr);
    // Building the view uses the answer up, so a second view would need the script to be set
    // again.
    EXPECT_FALSE(kept.getServerMap()) << "the kept answer is read once";
    ASSERT_NE(cafe->getMainMapLayer(), nullptr);
    EXPECT_EQ(cafe->getMainMapLayer()->getParent(), cafe);
    EXPECT_EQ(cafe->getCurMapSize(), (engine::Size{20, 20}));
    EXPECT_EQ(ZSortData::_mapWidth, 20);
    EXPECT_EQ(cafe->getZoomInfo()->getMapName(), "Layer 0");

    // Creating the view builds the cafe layers; this separate step applies the definition's scale
    // bounds and rubber ratio and loads the tile map. It answers 1 on success and 0 when no map
    // could be built.
    ASSERT_EQ(cafe->SetZoomLayer(cafe->getZoomInfo()), 1);
    EXPECT_FLOAT_EQ(cafe->minScale(), 0.5f);
    EXPECT_FLOAT_EQ(cafe->maxScale(), 1.5f);
    EXPECT_FLOAT_EQ(cafe->rubberEffectRatio(), 0.3f);
    EXPECT_EQ(cafe->getAnchorPoint(), (Point{0.5f, 0.5f}));
    EXPECT_EQ(cafe->getContentSize(), (engine::Size{6000, 4000}));
    ASSERT_NE(cafe->getTileMap(), nullptr);
    EXPECT_EQ(cafe->getTileMap()->getPosition(), (Point{1530, 665}));
    // The floor on screen comes from the piece sprites checked below; the tile map's own layer
    // stays hidden.
    EXPECT_FALSE(cafe->getTileMap()->layerNamed("Layer 0")->isVisible());

    // Every floor and wall piece of the main layer stands where the tile maths put its tile, and
    // the scene dump shows it there.
    const std::string dump = engine::SceneDump::running();
    const MapTileManager& tiles = cafe->getMainMapLayer()->getTileManager();
    int floors = 0, walls = 0;
    for (const MapTileManager::Piece& p : tiles.pieces()) {
        ASSERT_NE(p.sprite.get(), nullptr);
        // This ties each sprite to the same tile formula that the tile tests work through by hand,
        // so a change to the map origin moves both sides together.
        EXPECT_EQ(p.sprite->getPosition(), cafe->getLocationFromTilePos(p.record.mapPos));
        // The conversion goes through each sprite's own parent, because floors and walls hang
        // under different nodes.
        const Point world = p.sprite->getParent()->convertToWorldSpace(p.sprite->getPosition());
        // The dump prints positions with two decimals, so the search text is built with the same
        // format. Only the start of the rectangle is matched; its size is left open.
        const std::string at = engine::formatString("rect=(%.2f,%.2f,", static_cast<double>(world.x), static_cast<double>(world.y));
        EXPECT_NE(dump.find(at), std::string::npos) << at;
        // Each comparison adds 0 or 1: pieces of type 13 count as floors, those of type 12 as
        // walls.
        floors += p.record.type == 13;
        walls += p.record.type == 12;
    }
    EXPECT_EQ(floors, 81);
    EXPECT_EQ(walls, 18);
    // The walls stand on the world view itself, above the floor layer.
    ASSERT_NE(cafe->getMainMapLayer()->getWallBatch(), nullptr);
    EXPECT_EQ(cafe->getMainMapLayer()->getWallBatch()->getParent(), cafe);

    // The path grid has the map's size and tiles.
    EXPECT_EQ(CZQPathFinder::getInstance()->getWidth(), 20u);
    EXPECT_EQ(CZQPathFinder::getInstance()->getHeight(), 20u);
    EXPECT_EQ(CZQPathFinder::getInstance()->getTileWidth(), 64u);
}

// Three definitions separate an empty MapFile attribute, an absent one and one that names a file
// which does not exist. The first gives no view at all; the other two give a view whose
// SetZoomLayer answers 0.
TEST_F(SetupTest, DefinitionsThatBuildNoViewOrNoMap)
{
    // Data files travel enciphered.
    const std::string text = "<PanMap>"
                             "<PanMapInfo Index=\"0\" Min=\"0.5\" Max=\"1.5\" MapFile=\"\" MapName=\"Layer 0\"/>"
                             "<PanMapInfo Index=\"1\" Min=\"0.5\" Max=\"1.5\" MapName=\"Layer 0\"/>"
                             "<PanMapInfo Index=\"2\" Min=\"0.5\" Max=\"1.5\" MapFile=\"Data/None.tmx\"/>"
                             "</PanMap>";
    const auto bytes = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    ASSERT_TRUE(bytes);
    // The enciphered bytes can contain zeros, so the length is passed along instead of relying on
    // a terminator.
    writeResource("Data/PanMapCases.xml", std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // The helper of the fixture only hands back index 0, which is null here, so the manager is
    // used directly.
    mgr = engine::RefPtr<VAZMapMgr>(VAZMapMgr::create());
    ASSERT_TRUE(mgr->ReadScriptInfo("Data/PanMapCases.xml"));
    EXPECT_EQ(mgr->getMap(0), nullptr) << "a present but empty map file drops the definition";
    // Without a map file a view is made, but its map cannot be built.
    VAZPanZoomLayer* noFile = mgr->getMap(1);
    ASSERT_NE(noFile, nullptr);
    EXPECT_EQ(noFile->getZoomInfo()->getMapFileName(), "");
    EXPECT_EQ(noFile->SetZoomLayer(noFile->getZoomInfo()), 0);
    // A failed set-up leaves no half-made tile map on the view.
    EXPECT_EQ(noFile->getTileMap(), nullptr);
    VAZPanZoomLayer* missing = mgr->getMap(2);
    ASSERT_NE(missing, nullptr);
    // Definition 2 has no MapName attribute and still reports the name.
    EXPECT_EQ(missing->getZoomInfo()->getMapName(), "Layer 0") << "the map name is always the tile layer";
    EXPECT_EQ(missing->SetZoomLayer(missing->getZoomInfo()), 0);

    // A file that cannot be found is reported by false.
    EXPECT_FALSE(VAZMapMgr::create()->ReadScriptInfo("Data/NoPanMap.xml"));
}

struct LevelCase {
    int width, height;
    // The order counts, because the test compares the whole list with the calls as they came in.
    std::vector<std::string> frameZero;  // "type,subtype,frame" switched to frame 0
};

class ExpansionLevelTest : public SetupTest, public ::testing::WithParamInterface<LevelCase> {};

// The expansion level is (max(w, h) - 18) / 2.
TEST_P(ExpansionLevelTest, ObjectsOfTheLevelShowTheirFirstFrame)
{
    const LevelCase& c = GetParam();
    std::vector<std::string> switched;
    int bus = 0, billboards = 0;
    // The three numbers are recorded as they are passed, -1 included.
    cafeApi().CSNGCatInnerObj.setFrameZero.link([&](int t, int s, int f) {
        switched.push_back(std::to_string(t) + "," + std::to_string(s) + "," + std::to_string(f));
    });
    // The sum is compared with 1 in each row, so the value passed here does not grow with the
    // map's level.
    cafeApi().CSNGCatInnerTourBusObj.UpgradeTouristbus.link([&](int level) { bus += level; });
    cafeApi().CSNGCatInnerObjMgr.fnExpendCafeMapWithNPCBillBoardMove.link([&] { ++billboards; });
    // The larger side decides: 20 x 28 gives (28 - 18) / 2 = 5, the same as 28 x 20 would.
    view->setMapSize(c.width, c.height);
    // False asks for no camera reset, which is why the start position must survive.
    view->OutObject_controller(false);
    EXPECT_EQ(switched, c.frameZero);
    EXPECT_EQ(bus, 1);
    EXPECT_EQ(billboards, 1);
    EXPECT_EQ(view->getPosition(), (Point{400, 240})) << "no reset asked";
}

// The rows stand for levels 1, 2, 4, 5 and 6. Level 1 switches nothing, and levels 2, 4 and 5 each
// add one entry. Level 6 keeps the three entries but passes 0 instead of -1 as the last number of
// the first.
INSTANTIATE_TEST_SUITE_P(
    Levels, ExpansionLevelTest,
    ::testing::Values(LevelCase{20, 19, {}}, LevelCase{22, 20, {"42,8,-1"}}, LevelCase{26, 20, {"42,8,-1", "44,-1,-1"}},
                      LevelCase{20, 28, {"42,8,-1", "44,-1,-1", "42,1,-1"}},
                      LevelCase{30, 30, {"42,8,0", "44,-1,-1", "42,1,-1"}}));

// A resize changes the map size, the depth sort's map width and the path grid together, then
// repositions pets and guests and resets the camera. If one of them kept the old 20 x 20, tiles
// and paths would no longer agree.
TEST_F(SetupTest, ResizeRebuildsTheSizeAndPutsTheCameraBack)
{
    kept.setMapScript(
        "<RSLT Result=\"1\"><BaseMap>"
        "<BaseMapInfo Index=\"0\" Type=\"1\" Width=\"20\" Height=\"20\" FloorSub=\"1\" WallSub=\"1\"/>"
        "</BaseMap></RSLT>");
    auto info = engine::RefPtr<CPanZoomInfo>(CPanZoomInfo::create());
    VAZPanZoomLayer* cafe = VAZPanZoomLayer::create(info.get());
    ASSERT_NE(cafe, nullptr);
    // The fixture's own view is in the scene already; the later one takes over the link table, so
    // the resize below reaches cafe and not view.
    scene->addChild(cafe);
    // Size and anchor are set by hand because SetZoomLayer is not run here, and the pan clamp
    // works from half the scaled size.
    cafe->setContentSize({6000, 4000});
    cafe->setAnchorPoint({0.5f, 0.5f});
    // Without a lower minimum the fixture's bound of 0.7 would apply, and the camera could not
    // return to scale 0.5.
    cafe->setMinScale(0.5f);
    std::vector<std::string> calls;
    petsApi().CZQPetMgr.RePosPet.link([&] { calls.push_back("pets"); });
    guestsApi().CZQGuestMgr.reset.link([&](bool keep) { calls.push_back(keep ? "guests reset" : "guests dropped"); });
    guestsApi().CZQGuestMgr.CreateDefaultGuests.link([&] { calls.push_back("default guests"); });
    // What the server link's map-size node asks for.
    ASSERT_TRUE(worldApi().VAZPanZoomLayer.SetMapResize.linked());
    worldApi().VAZPanZoomLayer.SetMapResize(22, 20);
    EXPECT_EQ(cafe->getCurMapSize(), (engine::Size{22, 20}));
    EXPECT_EQ(ZSortData::_mapWidth, 22);
    // The guests are reset before the default ones are created; in the other order the reset would
    // come after the new guests.
    EXPECT_EQ(calls, (std::vector<std::string>{"pets", "guests reset", "default guests"}));
    // At this scale x may lie in [-700, 1500) and y in (-520, 1000], so the position is kept
    // exactly as it was asked for.
    EXPECT_FLOAT_EQ(cafe->getScale(), 0.5f);
    // (470, 440) at scale 0.5: the halves are 1500 and 1000, inside both bounds.
    EXPECT_EQ(cafe->getPosition(), (Point{470, 440}));
    EXPECT_EQ(cafe->getMapOffset(), (Point{-1530, -665}));
    EXPECT_EQ(CZQPathFinder::getInstance()->getWidth(), 22u);
    EXPECT_EQ(CZQPathFinder::getInstance()->getHeight(), 20u);
}

// Each CreateMapObject call makes at most one object and answers 1 while it made one, so the
// loading can be spread over many calls. The hooks count down a small stock per layer to show who
// is asked and when the walk ends.
TEST_F(SetupTest, CreationStepsWalkTheLayersInOrder)
{
    kept.setMapScript(
        "<RSLT Result=\"1\"><BaseMap>"
        "<BaseMapInfo Index=\"0\" Type=\"1\" Width=\"20\" Height=\"20\"/>"
        "<BaseMapInfo Index=\"1\" Type=\"2\" X=\"-20\" Y=\"0\" Width=\"10\" Height=\"10\"/>"
        "</BaseMap></RSLT>");
    auto info = engine::RefPtr<CPanZoomInfo>(CPanZoomInfo::create());
    // The view is not added to the scene, so this reference is what keeps it alive.
    engine::RefPtr<VAZPanZoomLayer> cafe(VAZPanZoomLayer::create(info.get()));
    ASSERT_NE(cafe.get(), nullptr);
    // Layer 0 has two inner objects and none outside; layer 1 has one of each. That makes four
    // objects and so four steps.
    std::map<int, int> inner{{0, 2}, {1, 1}}, outside{{0, 0}, {1, 1}};
    std::vector<std::string> made;
    cafeApi().CSNGCatInnerObjMgr.CreateLoadingObject.link([&](int layer) {
        if (inner[layer] == 0)
            return false;
        --inner[layer];
        made.push_back("inner " + std::to_string(layer));
        return true;
    });
    outsideApi().CSNGCatOutObjMgr.CreateLoadingObject.link([&](int layer) {
        if (outside[layer] == 0)
            return false;
        --outside[layer];
        made.push_back("outside " + std::to_string(layer));
        return true;
    });
    int steps = 0;
    // The limit of ten only stops the loop if the steps never report an end.
    while (cafe->CreateMapObject() == 1 && steps < 10)
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(made, (std::vector<std::string>{"inner 0", "inner 0", "inner 1", "outside 1"}));
    EXPECT_EQ(cafe->Create_Obj_Product(), 0) << "nothing asks for products";
    std::vector<int> machines;
    cafeApi().CSNGCatInnerObjMgr.InitMachines.link([&](int layer) { machines.push_back(layer); });
    // Unlike the creation steps, this goes through all layers in one call, once for each.
    cafe->InitMachine();
    EXPECT_EQ(machines, (std::vector<int>{0, 1}));
    // The second layer is not the main one.
    EXPECT_EQ(cafe->getMainMapLayer()->getIndex(), 0);
    EXPECT_EQ(cafe->getMapMgr()->getMapLayer(1)->getParent(), cafe.get());
    EXPECT_EQ(cafe->getMapMgr()->getMapLayer(1)->getZOrder(), 2);
}

TEST_F(SetupTest, TheShownViewAnswersTheLinkTables)
{
    // Each link is compared with the view's own state or answer, so the values need only differ
    // from the defaults.
    view->setMapSize(24, 22);
    EXPECT_EQ(worldApi().VAZPanZoomLayer.getCurMapSize(), (engine::Size{24, 22}));
    view->setInputLock(false);
    worldApi().VAZPanZoomLayer.setInputLock(true);
    EXPECT_TRUE(view->getInputLock()) << "a window that follows the drag takes the touch";
    engine::TMXTiledMap* map = writeTileMap(64, 32, 42);
    ASSERT_NE(map, nullptr);
    view->setTileMap(map);
    EXPECT_EQ(worldApi().VAZPanZoomLayer.getLocationFromTilePos({5, 9}), view->getLocationFromTilePos({5, 9}));
    EXPECT_EQ(worldApi().VAZPanZoomLayer.current(), view);
    // Once it leaves the scene it answers no more.
    view->removeFromParent();
    // With the links gone a call falls back to an empty value, a zero size or a null view, so
    // callers need no live view.
    EXPECT_EQ(worldApi().VAZPanZoomLayer.getCurMapSize(), (engine::Size{0, 0}));
    EXPECT_EQ(worldApi().VAZPanZoomLayer.current(), nullptr);
}

} // namespace
} // namespace worldtest

namespace worldtest {
namespace {

// The logout of the game layer's player, on the blocking road to the local game server.
class LogOutTest : public SampleCafeTest {
protected:
    // The player's layer goes first, while the scene and the server it may use still stand. The
    // reference taken in makePlayer is given back here; the test without a player has no layer to
    // drop.
    void TearDown() override
    {
        if (game) {
            game->removeFromParentAndCleanup(true);
            game->release();
        }
        SampleCafeTest::TearDown();
    }
    // Account 5001 and cafe 1001 differ on purpose: the request must carry the first and the layer
    // must remember the second.
    void makePlayer()
    {
        game = CZQGameLayer::create();
        ASSERT_NE(game, nullptr);
        // An own reference keeps the layer valid for the checks, whatever the scene does with it.
        game->retain();
        scene->addChild(game);
        CSNGUser* user = CSNGUser::create();
        UserData* record = UserData::create();
        record->setAccountId(5001);
        record->setCafeId(1001);
        user->setUserData(record);
        game->setUser(user);
        game->setCurrentMap(view);
    }
    // Only requests with the logout key count, because the fixture's map request is in the same
    // list.
    std::size_t logouts() const
    {
        std::size_t n = 0;
        for (const testserver::RecordedRequest& r : m_server.requests())
            n += r.key == "auth/logout";
        return n;
    }
    CZQGameLayer* game = nullptr;
};

TEST_F(LogOutTest, WithoutAPlayerNothingIsSent)
{
    // With no game layer made, the logout gives up before it reaches the network.
    EXPECT_FALSE(view->LogOut());
    EXPECT_EQ(logouts(), 0u);
}

TEST_F(LogOutTest, SendsTheAccountAndKeepsTheCafe)
{
    makePlayer();
    // The game layer's save at exit reaches the shown view's logout.
    EXPECT_TRUE(game->SaveAllScriptInfo());
    ASSERT_EQ(logouts(), 1u);
    for (const testserver::RecordedRequest& r : m_server.requests()) {
        if (r.key == "auth/logout") {
            EXPECT_EQ(r.P, "5001");
        }
    }
    EXPECT_EQ(game->getLogOutCafeID(), 1001);
}

TEST_F(LogOutTest, ARefusedLogoutOpensTheConnectionFailure)
{
    makePlayer();
    int popups = 0;
    uiApi().CZQWndControler.fnPopUpGameServerConnectFail.link([&] { ++popups; });
    // The answer arrives complete but with a result of -1, so this covers a refusal by the server
    // and not a broken connection.
    m_server.setAnswer("auth/logout", "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"><E/></RSLT>");
    EXPECT_FALSE(view->LogOut());
    EXPECT_EQ(popups, 1);
    // The cafe id is stored only after an accepted logout; a refusal leaves it at zero.
    EXPECT_EQ(game->getLogOutCafeID(), 0);
}

TEST_F(SetupTest, TheIntroSeaSoundFollowsTheEffectsSwitch)
{
    // The audio engine records effects for the whole process, so its list is emptied before and
    // after the test.
    engine::AudioEngine::instance().reset();
    // The switch is read at each call: the same view stays silent first and plays once the setting
    // is turned on.
    writeSetting(settings_keys::kIsFX, false);
    view->Sound_Sea(nullptr, nullptr);
    EXPECT_TRUE(engine::AudioEngine::instance().playedEffects().empty());
    writeSetting(settings_keys::kIsFX, true);
    view->Sound_Sea(nullptr, nullptr);
    EXPECT_EQ(engine::AudioEngine::instance().playedEffects(), (std::vector<std::string>{"Data/Sound/01.mp3"}));
    engine::AudioEngine::instance().reset();
}

} // namespace
} // namespace worldtest
