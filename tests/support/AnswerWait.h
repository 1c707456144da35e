#pragma once
// Waiting for a request to the local game server and its handled answer, frame by frame as the
// game runs.
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>

#include "engine/core/Director.h"
#include "net/AsyncHttpClient.h"
#include "server/LocalGameServer.h"

namespace answerwait {

// Steps the frames that hand answers back: 20 of `dt`, and on a loaded machine more, while a
// request is still in flight (for at most 2 s of wall time), so a late answer does not fail a
// test; true when nothing is left in flight.
inline bool handBack(float dt = 0.025f)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int i = 0; i < 20 || (AsyncHttpClient::getInstance()->getRequestsInFlight() != 0 &&
                               std::chrono::steady_clock::now() < deadline);
         ++i) {
        engine::Director::instance().mainLoop(dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return AsyncHttpClient::getInstance()->getRequestsInFlight() == 0;
}

// Steps frames until `key` was asked `n` times in all and its answer was handled; true when it
// came and no request is left in flight.
inline bool answered(testserver::LocalGameServer& server, const std::string& key, std::size_t n)
{
    bool arrived = false;
    for (int i = 0; i < 300 && !arrived; ++i) {
        engine::Director::instance().mainLoop(0.025f);
        arrived = server.waitForRequests(key, n, std::chrono::milliseconds(10));
    }
    return handBack() && arrived;
}

// Steps frames until whatever is in flight came back (at least a few, at most 40).
inline void settle()
{
    for (int i = 0; i < 40; ++i) {
        engine::Director::instance().mainLoop(0.025f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (AsyncHttpClient::getInstance()->getRequestsInFlight() == 0 && i > 5)
            break;
    }
}

} // namespace answerwait
