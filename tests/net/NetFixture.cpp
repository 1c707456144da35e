#include "net/NetFixture.h"

#include <cstdlib>
#include <thread>

#include "app/CZQConfig.h"
#include "app/JavaCalls.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "net/NetLinks.h"

void NetTest::SetUp()
{
    EngineTest::SetUp();
    runScene();
    ASSERT_TRUE(server.start());
    server.setClock(1700000000);
    setenv("CAFE_SERVER_BASE", server.baseUrl().c_str(), 1);
    CZQConfig::instance().resetToInitial();
    CZQConfig::instance().DownLoadConfig();
    CurlApi::LoginKeyInit();

    auto recording = std::make_unique<engine::RecordingJavaSide>();
    java = recording.get();
    java->setResult(kEngineHelperClass, "getConnectivityStatus", 1);
    m_previousJava = engine::setJavaSide(std::move(recording));

    NetLinks& links = netLinks();
    links = NetLinks{};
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
    netLinks() = NetLinks{};
    server.stop();
    engine::setJavaSide(std::move(m_previousJava));
    unsetenv("CAFE_SERVER_BASE");
    CZQConfig::instance().resetToInitial();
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
