#include "net/NetFixture.h"

#include <cstdlib>
#include <thread>

#include "net/CZQConfig.h"
#include "net/JavaCalls.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "net/NetUpLinks.h"
#include "support/ServedGame.h"

void NetTest::SetUp()
{
    EngineTest::SetUp();
    runScene();
    ASSERT_TRUE(testsupport::serveGame(server));
    CurlApi::LoginKeyInit();
    java = testsupport::installConnectedJavaSide(m_previousJava);

    NetUpLinks& links = netUpLinks();
    links = NetUpLinks{};
    links.gameLayerExists = [this] { return gameLayer; };
    links.restartMessageBox = [this](int title, int body) { messageBoxes.emplace_back(title, body); };
    links.networkLog = [this](const std::string& category, const std::string& action, const std::string& detail) {
        networkErrors.push_back(category + "|" + action + "|" + detail);
    };
    links.showProgressOn = [this] { ++progressOnCalls; };
    links.windowControllerExists = [] { return true; };
    links.connectFail = [this] { ++connectFailCalls; };
}

void NetTest::TearDown()
{
    AsyncHttpClient::destroyInstance();
    netUpLinks() = NetUpLinks{};
    engine::setJavaSide(std::move(m_previousJava));
    testsupport::stopServing(server);
    CurlApi::LoginKeyInit();
    EngineTest::TearDown();
}

bool NetTest::framesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        frames(1);
        if (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::size_t NetTest::javaCalls(const char* method) const
{
    return java->callCount(kEngineHelperClass, method);
}
