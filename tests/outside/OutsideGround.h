#pragma once
// Ground of the outside object tests: the login ground (packed sample data, the local game server
// over real HTTP with its per-cafe state, the game layer and its controller with the message box),
// the player of the sample cafe 1001 at level 14, the sample object tables and the Object pack, the
// server clock at the served time, and on demand the shown cafe: a world view, the map with its
// first layer, and that layer's outside manager filled from the server's outside list.
#include "app/LoginFixture.h"
#include "support/AnswerWait.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQSprPacker.h"
#include "engine/core/Ref.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGCatOutObjMgr.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideLayers.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "world/CBaseMapInfo.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace outsidetest {

constexpr long kCafe = 1001;
constexpr int kLevel = 14;
constexpr const char* kList = "outcafe_objs/get_outcafe_objs";

// An answer with a Result and the nodes under it, on the served clock.
inline std::string rslt(const std::string& result, const std::string& nodes = " ")
{
    return "<RSLT Result=\"" + result + "\" timestamp=\"" + std::to_string(logintest::kNow) + "\">" + nodes +
           "</RSLT>";
}

class OutsideTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        user = CSNGUser::create();
        auto* made = new UserData();
        made->setCafeId(static_cast<int32_t>(kCafe));
        made->setName("Mina");
        made->setLevel(kLevel);
        // The tutorial is behind this player: the sample tutorial limits a player at quest 1.
        made->setQIdx_Tuto(14);
        user->setUserData(made);
        made->release();
        layer->setUser(user.get());
        layer->setCafeId(kCafe);
        rows = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(rows->Create("Data/ObjectData.csv"));
        kinds = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(kinds->Create("Data/Object.xml"));
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Object.Pack", true);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", true);
        CZQTimer::getShareLocalizaion()->ServerTime = static_cast<unsigned>(logintest::kNow);
    }

    void TearDown() override
    {
        if (map) {
            outside_layers::drop(map->getMapLayer(0));
            CSNGBaseMapMgr::setShown(nullptr);
            map.reset();
        }
        if (view)
            view->removeFromParentAndCleanup(true);
        view = nullptr;
        kinds.reset();
        rows.reset();
        user = nullptr;
        LoginTest::TearDown();
    }

    UserData* record() const { return user->getUserData(); }

    // The shown cafe: a world view, the map with its first layer; returns that layer's outside
    // manager (made on first use).
    CSNGCatOutObjMgr* showCafe()
    {
        if (!view) {
            view = VAZPanZoomLayer::create();
            scene->addChild(view, -1);
        }
        if (!map) {
            map = std::make_unique<CSNGBaseMapMgr>(0);
            engine::RefPtr<CBaseMapInfo> info(new CBaseMapInfo());
            info->release();
            EXPECT_TRUE(map->CreateMapLayer(info.get()));
            CSNGBaseMapMgr::setShown(map.get());
        }
        return outside_layers::of(map->getMapLayer(0), true);
    }
    engine::Node* firstLayer() const { return map ? map->getMapLayer(0) : nullptr; }

    // Fetches the outside list from the server (its sample answer unless the test set another),
    // reads it into the first layer's manager and builds every queued record, one per step; the
    // number of steps.
    int loadOutside()
    {
        CSNGCatOutObjMgr* mgr = showCafe();
        CurlApi api;
        EXPECT_TRUE(api.easyCmdCurlByPost("outcafe_objs", "get_outcafe_objs", std::to_string(kCafe).c_str(), false));
        mgr->ReadSeverScriptInfo(api.getResponseXml().c_str());
        int steps = 0;
        while (mgr->CreateLoadingObject() && steps < 1000)
            ++steps;
        return steps;
    }

    bool answered(const std::string& key, std::size_t n) { return answerwait::answered(server, key, n); }
    // Lets whatever is in flight come back.
    void settle() { answerwait::settle(); }
    std::size_t sent(const std::string& key) const { return server.requestsFor(key).size(); }
    std::string lastP(const std::string& key) const
    {
        const auto asked = server.requestsFor(key);
        return asked.empty() ? std::string() : asked.back().P;
    }

    engine::RefPtr<CSNGUser> user;
    std::unique_ptr<CZQObjectData> rows;
    std::unique_ptr<CZQObjectInfo> kinds;
    std::unique_ptr<CSNGBaseMapMgr> map;
    VAZPanZoomLayer* view = nullptr;
};

} // namespace outsidetest
