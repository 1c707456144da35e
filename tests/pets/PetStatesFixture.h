#pragma once
// Ground of the pet state tests: the sample cafe of the local server's answers loaded on the cafe
// fixture's 20 x 20 main layer and walked by the path grid, a world view of that size in a running
// scene, the sample pet table and sprite packs, a manual wall clock and fixed-step frames.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../cafe/CafeFixture.h"
#include "cafe/CafeApi.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQPetData.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/render/TMXTiledMap.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetCreator.h"
#include "pets/PetWalk.h"
#include "support/MapPetRecord.h"
#include "ui/Updata_User_Info.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CZQPathFinder.h"
#include "world/MapObjectView.h"
#include "world/VAZPanZoomLayer.h"

namespace pettest {

constexpr float kDt = 0.025f;
constexpr int kCafeSide = 20;

class PetStageTest : public cafetest::CafeTest {
protected:
    void SetUp() override
    {
        CafeTest::SetUp();
        clock.emplace();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        registry = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        pets = std::make_unique<CZQPetData>();
        ASSERT_TRUE(pets->Create("Data/PetData.csv"));
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        view = VAZPanZoomLayer::create();
        ASSERT_NE(view, nullptr);
        scene->addChild(view);
        view->setMapSize(kCafeSide, kCafeSide);
        engine::TMXTiledMap* map = engine::TMXTiledMap::create("Data/CafeMap.tmx");
        ASSERT_NE(map, nullptr);
        view->setTileMap(map);
        CZQPathFinder::getInstance()->clear();
    }

    void TearDown() override
    {
        CZQPathFinder::getInstance()->clear();
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        if (scene)
            scene->removeAllChildrenWithCleanup(true);
        pets.reset();
        registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        clock.reset();
        CafeTest::TearDown();
    }

    // The objects of the sample cafe's answer on the main layer, and the path grid made of them.
    void loadSampleCafe()
    {
        std::ifstream in(testserver::LocalGameServer::defaultAnswerFolder() / "incafe_objs" /
                             "get_incafe_objs_with_compress.xml",
                         std::ios::binary);
        std::stringstream read;
        read << in.rdbuf();
        std::string text = read.str();
        for (std::size_t at; (at = text.find("{{timestamp}}")) != std::string::npos;)
            text.replace(at, 13, std::to_string(testsupport::kServedClock));
        const std::size_t open = text.find("<ObjectMgr>");
        const std::size_t close = text.find("</ObjectMgr>");
        ASSERT_NE(open, std::string::npos);
        ASSERT_NE(close, std::string::npos);
        serveAndRead(text.substr(open + 11, close - open - 11));
        loadAll();
        ownLayer->setWorldView(view);
        ownLayer->setPathFinder(kCafeSide, kCafeSide, 64, 32);
    }

    // A map pet of a kind standing on a tile of the world view.
    CZQPet* placePet(int kind, engine::Point tile, int index = 301)
    {
        const engine::RefPtr<PetInfo> record = testsupport::activeMapPet(kind, tile, index);
        CZQPet* pet = CZQPetCreator::getInstance()->PetCreate(kind, record.get());
        EXPECT_NE(pet, nullptr);
        if (!pet)
            return nullptr;
        view->addChild(pet);
        view->InsertZNode(pet, tile, {1, 1}, false, 0, 2, false);
        pet->setPosition(petPosition(pet, tile));
        return pet;
    }

    // The main layer shows one door, at the sample cafe's door tile (1, 9), drawn by `node`: the
    // way an errand pet leaves and comes home.
    static void showDoor(engine::Node* node)
    {
        cafeApi().CSNGCatInnerObjMgr.getObjects.link([node](int) {
            MapObjectView door;
            door.type = 14;
            door.mapPos = {1, 9};
            door.node = node;
            return std::vector<MapObjectView>{door};
        });
    }

    // Frames of kDt with the wall clock moving along.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock->advance(kDt);
            engine::Director::instance().mainLoop(kDt);
        }
    }
    void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }

    static uint16_t stateOf(const CZQPet* pet) { return pet->getStateMachine()->getCurrentId(); }
    static void change(CZQPet* pet, uint16_t id) { pet->getStateMachine()->changeState(id); }
    static engine::Point tileOf(const CZQPet* pet) { return pet->getPetInfo()->getMapPos(); }

    std::optional<engine::ManualClock> clock;
    CZQLoadingSpriteMemMgr* registry = nullptr;
    std::unique_ptr<CZQPetData> pets;
    engine::Scene* scene = nullptr;
    VAZPanZoomLayer* view = nullptr;  // owned by the scene
};

} // namespace pettest
