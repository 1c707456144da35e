#pragma once
// Ground of the game-layer tests: sample data, a running scene with fixed-step frames, a
// recording Java side that reports a network, the local game server on 127.0.0.1 with the
// configuration pointed at it, and one game layer made as the first scene makes it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "net/CZQConfig.h"
#include "app/CZQGameLayer.h"
#include "app/SubsystemWiring.h"
#include "net/CZQTimer.h"
#include "net/JavaCalls.h"
#include "ui/Updata_User_Info.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/RecordingJavaSide.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "server/LocalGameServer.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"
#include "support/ServedGame.h"
#include "ui/CZQWndTable.h"

namespace gltest {

constexpr float kDt = 0.025f;

// A feature object whose callback hands the answer to the central check.
class Receiver : public engine::Node {
public:
    static Receiver* create() { return engine::create<Receiver>(); }
    bool init() override { return true; }
    void recive(AsyncHttpClient*, AsyncHttpResponse* response)
    {
        CurlApi api;
        checked.push_back(api.handleCurlData2(response));
    }
    std::vector<bool> checked;
};

class GameLayerTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        // The built subsystems answer as in the game; a test links what it records over them.
        unwireSubsystems();
        wireSubsystems();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        ASSERT_TRUE(testsupport::serveGame(server));
        CurlApi::LoginKeyInit();
        java = testsupport::installConnectedJavaSide(m_previousJava);
        CZQWndTable::clearAdded();
        CZQGameLayer::_dt_GrowStartTime = 0;
        receiver = Receiver::create();
        receiver->retain();
    }

    void TearDown() override
    {
        endLayer();
        AsyncHttpClient::destroyInstance();
        receiver->release();
        CZQWndTable::clearAdded();
        unwireSubsystems();
        Updata_User_Info::GetInstance()->setGameLodingEnd(false);
        engine::setJavaSide(std::move(m_previousJava));
        testsupport::stopServing(server);
        CurlApi::LoginKeyInit();
        testsupport::resetEngine();
        CZQTimer::DeleteShareLocalizaion();
        DataTest::TearDown();
    }

    // The layer as the first scene makes it: created, added to the scene; the test keeps a reference.
    CZQGameLayer* makeLayer()
    {
        layer = CZQGameLayer::create();
        if (!layer)
            return nullptr;
        layer->retain();
        scene->addChild(layer);
        return layer;
    }
    void endLayer()
    {
        if (!layer)
            return;
        layer->removeFromParentAndCleanup(true);
        layer->release();
        layer = nullptr;
        frames(1);
    }

    void frames(int n, float dt = kDt)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(dt);
    }
    // The engine fixture's wait; this ground stands on the data fixture, so it forwards.
    static bool framesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = testsupport::kWaitLimit)
    {
        return testsupport::EngineTest::framesUntil(done, limit);
    }

    // Sends one game command through the asynchronous road.
    void send(const std::string& command)
    {
        AsyncHttpRequest* request = CurlApi::makeGameRequest("cafe", command, RequestParams(1L), receiver,
                                                             httpresponse_selector(&Receiver::recive), "Receiver::recive");
        AsyncHttpClient::getInstance()->send(request);
        request->release();
    }
    // A request that stays in flight for `ms`.
    void sendSlow(int ms)
    {
        server.setFault("cafe/slow", testserver::Fault::delayed(std::chrono::milliseconds(ms)));
        send("slow");
    }
    int inFlight() const
    {
        AsyncHttpClient* c = AsyncHttpClient::existingInstance();
        return c ? c->getRequestsInFlight() : 0;
    }
    std::size_t javaCalls(const char* method) const { return java->callCount(kEngineHelperClass, method); }

    engine::Scene* scene = nullptr;
    CZQGameLayer* layer = nullptr;
    Receiver* receiver = nullptr;
    testserver::LocalGameServer server;
    engine::RecordingJavaSide* java = nullptr;

private:
    std::unique_ptr<engine::JavaSide> m_previousJava;
};

} // namespace gltest
