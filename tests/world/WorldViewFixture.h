#pragma once
// Ground of the world-view tests: a running scene with one world view as the map builds it
// (a 6000 x 4000 world with its anchor in the middle, standing at the window's centre at scale 1),
// the loading chain ended, fixed-step frames, fingers reported through the touch dispatcher in
// window points, and an isometric tile map written on demand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Updata_User_Info.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/PngFile.h"
#include "engine/render/TMXTiledMap.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"
#include "app/SubsystemWiring.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace worldtest {

constexpr float kDt = 0.025f;

class WorldViewTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        // The world answers for its shown view (on top of whatever the test linked before).
        installWorldApi();
        VAZPanZoomLayer::setSortTimer(0);
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        view = VAZPanZoomLayer::create();
        ASSERT_NE(view, nullptr);
        view->setContentSize({VAZPanZoomLayer::kWorldWidth, VAZPanZoomLayer::kWorldHeight});
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(engine::Point{400, 240});
        scene->addChild(view);
    }

    void TearDown() override
    {
        testsupport::resetEngine();
        unwireSubsystems();
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        DataTest::TearDown();
    }


    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(kDt);
    }

    // Fingers in window points (origin bottom left); the dispatcher takes view pixels.
    static std::vector<engine::Point> toView(const std::vector<engine::Point>& window)
    {
        std::vector<engine::Point> out;
        for (const engine::Point& p : window)
            out.push_back({p.x, 480 - p.y});
        return out;
    }
    void fingersDown(const std::vector<int>& ids, const std::vector<engine::Point>& window)
    {
        engine::TouchDispatcher::instance().handleTouchesBegan(ids, toView(window));
    }
    void fingersMove(const std::vector<int>& ids, const std::vector<engine::Point>& window)
    {
        engine::TouchDispatcher::instance().handleTouchesMoved(ids, toView(window));
    }
    void fingersUp(const std::vector<int>& ids, const std::vector<engine::Point>& window)
    {
        engine::TouchDispatcher::instance().handleTouchesEnded(ids, toView(window));
    }

    // An isometric map of side x side tiles of tileW x tileH points with one layer "Layer 0".
    engine::TMXTiledMap* writeTileMap(int tileW, int tileH, int side)
    {
        const std::string png = (resourceDir() / "maps" / "tile.png").string();
        std::filesystem::create_directories(resourceDir() / "maps");
        EXPECT_TRUE(engine::png::writePlain(png, tileW, tileH, engine::Color4B{}));
        std::string data;
        for (int i = 0; i < side * side; ++i)
            data += i ? ",0" : "0";
        const std::string w = std::to_string(tileW), h = std::to_string(tileH), s = std::to_string(side);
        const std::string tmx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<map version=\"1.0\" orientation=\"isometric\" width=\"" + s + "\" height=\"" + s +
                                "\" tilewidth=\"" + w + "\" tileheight=\"" + h + "\">\n"
                                " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"" + w + "\" tileheight=\"" + h + "\">\n"
                                "  <image source=\"tile.png\" width=\"" + w + "\" height=\"" + h + "\"/>\n"
                                " </tileset>\n"
                                " <layer name=\"Layer 0\" width=\"" + s + "\" height=\"" + s + "\">\n"
                                "  <data encoding=\"csv\">" + data + "</data>\n"
                                " </layer>\n"
                                "</map>\n";
        const auto path = writeResource("maps/cafe.tmx", tmx);
        return engine::TMXTiledMap::create(path.string());
    }

    engine::Scene* scene = nullptr;
    VAZPanZoomLayer* view = nullptr;  // owned by the scene
};

} // namespace worldtest
