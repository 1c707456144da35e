/*
 * Starts a scene against a local game server and replaces the links to the app and UI with lambdas
 * that record what was asked of them. Set-up clears existing wiring before it links its own
 * recorders. Tear-down destroys the HTTP client first, then unwires, restores the earlier Java
 * side and stops the server.
 */
#include "net/NetFixture.h"

#include <cstdlib>

#include "net/CZQConfig.h"
#include "net/JavaCalls.h"
#include "net/AsyncHttpClient.h"
#include "net/CurlApi.h"
#include "app/AppApi.h"
#include "app/SubsystemWiring.h"
#include "ui/UiApi.h"
#include "support/ServedGame.h"

void NetTest::SetUp()
{
    EngineTest::SetUp();
    runScene();
    ASSERT_TRUE(testsupport::serveGame(server));
    CurlApi::LoginKeyInit();
    java = testsupport::installConnectedJavaSide(m_previousJava);

    unwireSubsystems();
    AppApi::CZQGameLayerLinks& layer = appApi().CZQGameLayer;
    // Reads the member at call time, so a test can switch gameLayer on or off midway.
    layer.exists.link([this] { return gameLayer; });
    layer.QuitApp_For_Network.link([this](int title, int body) { messageBoxes.emplace_back(title, body); });
    appApi().GameApplication.fnNetworkLog.link(
        [this](const std::string& category, const std::string& action, const std::string& detail) {
            networkErrors.push_back(category + "|" + action + "|" + detail);
        });
    layer.fnShowProgress_On.link([this] { ++progressOnCalls; });
    uiApi().CZQWndControler.exists.link([] { return true; });
    uiApi().CZQWndControler.fnPopUpGameServerConnectFail.link([this] { ++connectFailCalls; });
}

void NetTest::TearDown()
{
    AsyncHttpClient::destroyInstance();
    // The linked lambdas capture this fixture, so they must be gone before it is.
    unwireSubsystems();
    engine::setJavaSide(std::move(m_previousJava));
    testsupport::stopServing(server);
    CurlApi::LoginKeyInit();
    EngineTest::TearDown();
}

std::size_t NetTest::javaCalls(const char* method) const
{
    return java->callCount(kEngineHelperClass, method);
}
