#pragma once
// Ground of the guest walk tests: the sample cafe (a door at (1, 9), a counter at (5, 6), eight
// chairs) on the pets' 20 x 20 stage with its path grid, manual wall clock and fixed-step frames,
// and the guest manager over the sample guest data, whose pooled guests walk inside the cafe and
// along the street around it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "GuestStageFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CafeLayers.h"
#include "data/CWellRandom.h"
#include "data/CZQSprPacker.h"
#include "engine/core/Ref.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/FSG_Move.h"
#include "guests/FSG_MoveCafe.h"
#include "guests/GuestStates.h"
#include "net/AsyncHttpClient.h"
#include "server/LocalGameServer.h"
#include "support/ServedGame.h"

namespace walktest {

using guesttest::kBehindDoor;
using guesttest::kCounter;
using guesttest::kDoor;
constexpr engine::Point kDoorInside{1, 8};   // the door's front tile inside
constexpr engine::Point kDoorOutside{0, 8};  // door - (1, 1)

// The parity of the WELL512a generator's next draw, without drawing it.
inline bool nextDrawOdd()
{
    CWellRandom peek = *CWellRandom::getInstance();
    return (peek.WELLRNG512a() & 1u) != 0;
}
// Draws until the next draw has the parity asked for.
inline void steerNextDraw(bool odd)
{
    while (nextDrawOdd() != odd)
        CWellRandom::getInstance()->WELLRNG512a();
}

class GuestWalkTest : public guesttest::GuestStageTest {
protected:
    void SetUp() override
    {
        GuestStageTest::SetUp();
        if (HasFatalFailure())
            return;
        buildManager();
        if (HasFatalFailure())
            return;
        const auto door = guest_states::door();
        ASSERT_TRUE(door.has_value());
        ASSERT_EQ(door->tile, kDoor);
        ASSERT_EQ(door->mirror, 0);
        ASSERT_EQ(chairs().size(), 8u);
        ASSERT_NE(own->getEnableChair(), nullptr);
    }

    void TearDown() override
    {
        for (CZQGuest* guest : placed)
            guest->LeaveCafe();
        placed.clear();
        if (server) {
            AsyncHttpClient::destroyInstance();
            testsupport::stopServing(*server);
            server.reset();
            engine::setJavaSide(std::move(previousJava));
        }
        appApi().CZQGameLayer.getisFriendMap.unlink();
        GuestStageTest::TearDown();
    }

    // A pooled guest standing on a tile of the world view, in its depth list, ticking, idle.
    CZQGuest* onMap(int index, engine::Point tile)
    {
        CZQGuest* guest = pooled(index);
        if (!guest)
            return nullptr;
        if (!guest->getParent()) {
            view->addChild(guest, 100);
            view->InsertZNode(guest, tile, {1, 1}, false, 0, 3, false);
        }
        guest_states::placeAt(guest, tile);
        guest->EnterCafe(false);
        guest->setVisible(true);
        placed.push_back(guest);
        return guest;
    }

    // A pooled guest set off along the street from a tile, facing a direction.
    CZQGuest* onStreet(int index, engine::Point tile, uint8_t direction)
    {
        CZQGuest* guest = onMap(index, tile);
        if (!guest)
            return nullptr;
        guest->setDirection(direction);
        guest->MoveCafe();
        return guest;
    }

    static FSG_Move* walk(const CZQGuest* guest)
    {
        return dynamic_cast<FSG_Move*>(guest->getStateMachine()->getState(FSG_MOVE));
    }
    static FSG_MoveCafe* street(const CZQGuest* guest)
    {
        return dynamic_cast<FSG_MoveCafe*>(guest->getStateMachine()->getState(FSG_MOVECAFE));
    }

    CSNGCatInnerObj* doorObject() const
    {
        const auto door = guest_states::door();
        return door ? dynamic_cast<CSNGCatInnerObj*>(door->node) : nullptr;
    }

    // Frames until `done` holds; false when `limit` seconds pass first. `each` runs before every
    // frame.
    bool until(const std::function<bool()>& done, double limit, const std::function<void()>& each = {})
    {
        for (int i = 0; i < static_cast<int>(limit / pettest::kDt + 0.5); ++i) {
            if (done())
                return true;
            if (each)
                each();
            frames(1);
        }
        return done();
    }

    // The local game server, answering order/create_cafe_order with a refusal, so that a
    // request that goes out comes back at once and changes no order.
    void serve()
    {
        server.emplace(testserver::LocalGameServer::defaultAnswerFolder());
        ASSERT_TRUE(testsupport::serveGame(*server));
        testsupport::installConnectedJavaSide(previousJava);
        server->setAnswer(kCreateOrder, "<RSLT Result=\"-3\" timestamp=\"1700000000\"/>");
    }
    // Frames (with short real waits, so the server can answer) until the requests in flight are
    // handled; false after `limit` seconds of frames.
    bool settle(double limit = 5)
    {
        return until([] { return AsyncHttpClient::getInstance()->getRequestsInFlight() == 0; }, limit,
                     [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
    }

    static constexpr const char* kCreateOrder = "order/create_cafe_order";

    std::vector<CZQGuest*> placed;
    std::optional<testserver::LocalGameServer> server;
    std::unique_ptr<engine::JavaSide> previousJava;
};

} // namespace walktest
