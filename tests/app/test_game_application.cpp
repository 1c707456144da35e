// The application object: the start callback against the local configuration page, the first
// scene, the absence rule across background and foreground, the back key, the platform results
// and the native side of the entry points.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameLayerFixture.h"
#include "app/AppApi.h"
#include "app/CZQDownLoadingLayer.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "app/GameApplication.h"
#include "app/JniEntryPoints.h"
#include "app/WrenfieldScene.h"
#include "hud/CSNGOptionWnd.h"
#include "shop/ShopApi.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelTTF.h"
#include "support/EngineFixture.h"
#include "ui/CZQWndControler.h"

namespace {

// A configuration answer with which the start reaches the first scene. Tests that need a
// successful start serve this page; the failure tests put an empty answer or a fault in front of
// it.
constexpr const char* kGoodPage = "<RSLT Result=\"1\" aver=\"1.0.0\"></RSLT>";
// Title and message joined by a bar, the same shape quitDialogs() builds, so one string comparison
// checks both texts of the dialog.
constexpr const char* kQuit =
    "Network Connection|Network connection failure. Quit because the communication is not smooth.";

// Each test gets the base fixture's server, Java call recorder and layer helpers. Several engine
// services are process-wide singletons, so whatever a test could leave in them is put back here
// before the next one runs.
class GameApplicationTest : public gltest::GameLayerTest {
protected:
    // The base goes first because the configuration address below is built from the server's base
    // URL. The variable has to be in place before a test starts an application, since that is when
    // the page is requested.
    void SetUp() override
    {
        GameLayerTest::SetUp();
        // A game layer of an earlier test leaves itself registered with the clock.
        CZQTimer::setGameLayer(nullptr);
        setenv("CAFE_CONFIG_URL", (server.baseUrl() + "conf/check_config.html").c_str(), 1);
        // Alerts and the music state live in shared objects. An alert left by an earlier test
        // would break the exact comparison with AlertBox::shown().
        engine::AlertBox::clear();
        engine::AudioEngine::instance().reset();
        auto& store = engine::SettingsStore::instance();
        // These keys steer the behaviour under test and would otherwise carry over. A leftover
        // InGameLanguage, for example, would make the first scene hand over to the game layer at
        // once instead of waiting for the picker.
        for (const char* key : {"InGameLanguage", "InGameCountry", "isBuyInapp", "IsLogin_GooglePlay",
                                "IsFacebook_Login", "onedayclose"})
            store.remove(key);
    }
    void TearDown() override
    {
        resetEntryPointState();
        unsetenv("CAFE_CONFIG_URL");
        GameLayerTest::TearDown();
        // Cleared again after the base teardown, so the clock does not carry a pointer to this
        // test's layer into the next test.
        CZQTimer::setGameLayer(nullptr);
    }

    // Picks the quit dialog out of the recorded Java calls, in call order, one string per dialog.
    // std::get throws if either argument is not a string, so a changed call signature fails the
    // test rather than passing unnoticed.
    std::vector<std::string> quitDialogs() const
    {
        std::vector<std::string> out;
        for (const auto& c : java->callsTo(kEngineHelperClass, "showDialog_Quit"))
            out.push_back(std::get<std::string>(c.args[0]) + "|" + std::get<std::string>(c.args[1]));
        return out;
    }
    // Null both when no scene runs and when the running scene is of another type, so the tests can
    // use it to prove that the first scene was not started.
    static WrenfieldScene* runningFirstScene()
    {
        return dynamic_cast<WrenfieldScene*>(engine::Director::instance().getRunningScene());
    }
    // Steps one frame so a scene asked for takes over.
    void settle() { frames(1); }
};

TEST_F(GameApplicationTest, StartSetsTheFrameDriverAndRunsTheFirstScene)
{
    server.setConfigPage(kGoodPage);
    GameApplication app;
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    settle();

    auto& director = engine::Director::instance();
    EXPECT_EQ(director.getDesignResolutionSize().width, 800);
    EXPECT_EQ(director.getDesignResolutionSize().height, 480);
    EXPECT_EQ(director.getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
    EXPECT_EQ(director.getContentScaleFactor(), 1.0f);
    EXPECT_FALSE(director.isDisplayStats());
    // The interval is in seconds: 0.025 means 40 frames per second.
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 0.025);
    EXPECT_EQ(director.getDefaultTexturePixelFormat(), engine::TexturePixelFormat::RGBA4444);

    WrenfieldScene* first = runningFirstScene();
    ASSERT_NE(first, nullptr);
    // The game layer waits for its login stage before it joins the scene.
    ASSERT_NE(first->getGameLayer(), nullptr);
    // SetUp() removed the stored language, so the scene has made its game layer but no hand-over
    // has taken place yet.
    EXPECT_EQ(first->getGameLayer()->getParent(), nullptr);
    engine::LabelTTF* version = first->getVersionLabelTTF();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(first->getChildByTag(WrenfieldScene::kVersionTag), version);
    EXPECT_FALSE(version->isVisible());
    // The loading picture covers the window.
    engine::Node* picture = first->getChildren().at(0);
    EXPECT_EQ(picture->getZOrder(), 0);
    // Content size times scale gives the size on screen, so the check holds whatever the picture's
    // own pixel size. A picture 400 wide would need a scale of 2 to reach 800.
    EXPECT_FLOAT_EQ(picture->getContentSize().width * picture->getScaleX(), 800);
    EXPECT_FLOAT_EQ(picture->getContentSize().height * picture->getScaleY(), 480);
    EXPECT_TRUE(quitDialogs().empty());
}

TEST_F(GameApplicationTest, AnEmptyFirstAnswerIsRetriedAndThreeFailuresRunNoScene)
{
    {
        // The queued answer is used up by the first request and the standing page serves the next
        // one. That is why exactly two requests are expected below.
        server.queueAnswer(testserver::kConfigPageKey, "");
        server.setConfigPage(kGoodPage);
        GameApplication app;
        app.applicationDidFinishLaunching();
        settle();
        EXPECT_NE(runningFirstScene(), nullptr);
        EXPECT_EQ(server.requestsFor(testserver::kConfigPageKey).size(), 2u);
    }
    // The director still runs the scene from the first half. Without this reset the later check
    // that no first scene runs would find the old one.
    engine::Director::reset();
    CZQConfig::instance().resetToInitial();
    // Sticky keeps the fault in force for every attempt. The good page is still set on the server,
    // so a fault that wore off would let a retry succeed.
    server.setFaultForAll(testserver::Fault::httpStatus(503).makeSticky());
    GameApplication app;
    app.applicationDidFinishLaunching();
    settle();
    EXPECT_EQ(runningFirstScene(), nullptr);
    // Comparing the whole list also proves that the dialog appears once for the failed start, not
    // once for each failed attempt.
    EXPECT_EQ(quitDialogs(), std::vector<std::string>{kQuit});

    // The dialog's retry counts from zero again.
    server.clearFaults();
    app.fnCheckConfigResume();
    settle();
    EXPECT_NE(runningFirstScene(), nullptr);
    // Still the one dialog from the failed start: the successful retry adds none.
    EXPECT_EQ(quitDialogs().size(), 1u);
}

// A paused app may be ended without another frame: what was written before the pause is in the
// file by then, on the application's road and on the entry point's without an application.
TEST_F(GameApplicationTest, APauseFlushesTheSettingsWrittenBeforeIt)
{
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // Reads the file from disk instead of asking the store, whose memory already holds the new
    // value. A file that does not exist yet counts as not containing the text.
    auto fileHas = [&store](const std::string& text) {
        std::FILE* f = std::fopen(store.filePath().c_str(), "rb");
        std::string all;
        if (f) {
            char buffer[4096];
            // fread returns 0 at the end of the file, which stops the loop. The search runs on the
            // joined text, so a match that straddles two 4096-byte blocks is still found.
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                all.append(buffer, n);
            std::fclose(f);
        }
        return all.find(text) != std::string::npos;
    };
    GameApplication app;
    store.setString("PauseProbe", "before-pause");
    store.flushLater();
    // Shows that flushLater() alone has not written anything, so the text found after the pause
    // must have been written by the pause.
    ASSERT_FALSE(fileHas("before-pause"));
    app.applicationDidEnterBackground();
    EXPECT_TRUE(fileHas("before-pause"));
    EXPECT_FALSE(store.hasPendingFlush());

    // The same key gets a different text, so the check after onEnginePause() cannot be met by what
    // the first pause wrote.
    store.setString("PauseProbe", "entry-point");
    store.flushLater();
    onEnginePause();
    EXPECT_TRUE(fileHas("entry-point"));
}

TEST_F(GameApplicationTest, TheDownloadLayerHandsOverAtOnceWhenALanguageIsStored)
{
    struct Case {
        const char* stored;  // null: none
        bool joined;
    };
    // The order matters: the case without a language relies on SetUp() having removed the key, and
    // nothing removes it again between the rounds.
    const Case cases[] = {{nullptr, false}, {"Language_en", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined);
        java->clearCalls();
        if (c.stored)
            engine::SettingsStore::instance().setString("InGameLanguage", c.stored);
        WrenfieldScene* first = WrenfieldScene::create();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->getDownLoadingLayer(), nullptr);
        EXPECT_EQ(first->getDownLoadingLayer()->getParent(), first);
        EXPECT_EQ(first->getDownLoadingLayer()->getZOrder(), WrenfieldScene::kDownLoadingZ);
        ASSERT_NE(first->getGameLayer(), nullptr);
        // One comparison serves both cases: the parent is the scene after a hand-over and null
        // while the picker waits.
        EXPECT_EQ(first->getGameLayer()->getParent() == first, c.joined);
        EXPECT_EQ(javaCalls("SetGameInitJNI"), c.joined ? 1u : 0u);
        frames(1);  // the pool takes the scene
    }
}

TEST_F(GameApplicationTest, TheGameLayerJoinsAfterItsLoginStageOnEveryHandOver)
{
    // The login stage leaves CreateUiSpr scheduled on the layer, and the test reads that as the
    // sign that the stage has run.
    const auto loginStarted = [](CZQGameLayer* l) {
        return l->isScheduled(engine::schedule_selector(&CZQGameLayer::CreateUiSpr));
    };
    WrenfieldScene* first = WrenfieldScene::create();
    ASSERT_NE(first, nullptr);
    // The director never runs this scene, so the test holds its own reference for as long as it
    // uses the scene and gives it back at the end.
    first->retain();
    CZQGameLayer* made = first->getGameLayer();
    ASSERT_NE(made, nullptr);
    // No language stored: the picker waits, the login stage has not run.
    EXPECT_EQ(made->getParent(), nullptr);
    EXPECT_FALSE(loginStarted(made));

    EXPECT_EQ(first->initGameLayer(0), 1);
    EXPECT_EQ(first->getGameLayer(), made);
    EXPECT_TRUE(loginStarted(made));
    EXPECT_EQ(made->getParent(), first);
    EXPECT_EQ(made->getZOrder(), WrenfieldScene::kGameLayerZ);

    // A later hand-over runs the login stage again on the same layer.
    made->unschedule(engine::schedule_selector(&CZQGameLayer::CreateUiSpr));
    // The schedule was removed just before, so finding it again can only come from this call. The
    // layer already has the scene as its parent here, and the hand-over must cope with that.
    first->checkPatch(7);
    EXPECT_EQ(first->getGameLayer(), made);
    EXPECT_TRUE(loginStarted(made));
    EXPECT_EQ(made->getParent(), first);
    // One call for each of the two hand-overs.
    EXPECT_EQ(javaCalls("SetGameInitJNI"), 2u);
    first->release();
}

TEST_F(GameApplicationTest, TimeAwayAdvancesTheServerClockAndALongAbsenceRestarts)
{
    struct Case {
        double away;
        bool shopOpen;
        bool restarts;
    };
    // The limit lies between the first two rows: 120 seconds away does not restart, 121 does. The
    // third row is far beyond it, but an open shop holds the restart back.
    const Case cases[] = {{120, false, false}, {121, false, true}, {500, true, false}};
    ASSERT_NE(makeLayer(), nullptr);
    ASSERT_TRUE(layer->fnCreateWndControler());
    // Replaces real time, so an absence of 500 seconds passes instantly and is exact to the
    // second.
    engine::ManualClock clock;
    GameApplication app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        java->clearCalls();
        shopApi().VAZInAppUINew.isVisible.link([&] { return c.shopOpen; });
        // Set afresh in each round, so the expected times do not add up across the cases: 1120,
        // 1121 and 1500.
        CZQTimer::getShareLocalizaion()->fnSetServerTime(1000);
        app.applicationDidEnterBackground();
        EXPECT_TRUE(engine::Director::instance().isPaused());
        EXPECT_FALSE(engine::Director::instance().isAnimating());
        clock.advance(c.away);
        app.applicationWillEnterForeground();
        // The server clock moves on by the whole absence in every case, including the one that
        // asks for a restart.
        EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, 1000u + static_cast<unsigned>(c.away));
        EXPECT_EQ(javaCalls("RestartApp"), c.restarts ? 1u : 0u);
        // The return clears both marks of the absence, so the next round measures from its own
        // start.
        EXPECT_FALSE(layer->getSleepModeTimeCal());
        EXPECT_EQ(layer->getBackGrountEnterTime(), 0u);
        EXPECT_FALSE(engine::Director::instance().isPaused());
        EXPECT_TRUE(engine::Director::instance().isAnimating());
    }
}

TEST_F(GameApplicationTest, MusicFollowsTheOptionSwitchAcrossAPause)
{
    auto& audio = engine::AudioEngine::instance();
    GameApplication app;

    // Before the game layer exists only the frame driver stops.
    audio.playBackgroundMusic("bgm.mp3", true);
    app.applicationDidEnterBackground();
    // Without a game layer the pause leaves the music alone, although the director is paused.
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Playing);
    EXPECT_TRUE(engine::Director::instance().isPaused());
    app.applicationWillEnterForeground();
    EXPECT_FALSE(engine::Director::instance().isPaused());

    ASSERT_NE(makeLayer(), nullptr);
    ASSERT_TRUE(layer->fnCreateWndControler());
    CSNGOptionWnd* option = CSNGOptionWnd::shared();
    ASSERT_NE(option, nullptr) << "the controller builds the settings window with the login batch";
    option->setIsBgm(true);
    app.applicationDidEnterBackground();
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Paused);
    app.applicationWillEnterForeground();
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Playing);

    // Switched off, the return keeps it silent.
    option->setIsBgm(false);
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    // Going to the background paused the track, and with the switch off the return does not resume
    // it. The state is therefore Paused, where the round before ended in Playing.
    EXPECT_EQ(audio.musicState(), engine::AudioEngine::MusicState::Paused);
}

TEST_F(GameApplicationTest, TheBackKeyGoesToTheControllerOrExits)
{
    GameApplication app;
    app.fnBackKey();
    ASSERT_EQ(java->callsTo(kEngineHelperClass, "fnExitApp").size(), 1u);
    // With no game layer there is no controller to ask, and the exit goes out with code 0.
    EXPECT_EQ(java->callsTo(kEngineHelperClass, "fnExitApp")[0].args[0], engine::JavaValue(0));

    ASSERT_NE(makeLayer(), nullptr);
    ASSERT_TRUE(layer->fnCreateWndControler());
    // With no popup open the controller offers the exit advertisement first (code 1).
    shopApi().ZQAd.isAdMobFullscreenView.link([](uint32_t) { return true; });
    // Drops the exit recorded by the first key press, so the count of 1 below belongs to the
    // second press alone.
    java->clearCalls();
    app.fnBackKey();
    ASSERT_EQ(java->callsTo(kEngineHelperClass, "fnExitApp").size(), 1u);
    EXPECT_EQ(java->callsTo(kEngineHelperClass, "fnExitApp")[0].args[0], engine::JavaValue(1));
}

TEST_F(GameApplicationTest, LocaleStoresTheLanguageOnlyWhileNoneIsStored)
{
    struct Case {
        const char* stored;  // null: none
        const char* country;
        const char* language;
        const char* wantLanguage;
        const char* wantCountry;
    };
    // The country is stored in each case. The language is derived only when none is stored: zh
    // gives Language_zh, while k and a null language both give Language_en. In the last row the
    // stored Language_ko survives the ja passed in.
    const Case cases[] = {
        {nullptr, "KR", "k", "Language_en", "KR"},
        {nullptr, "TW", "zh", "Language_zh", "TW"},
        {nullptr, "US", nullptr, "Language_en", "US"},
        {"Language_ko", "JP", "ja", "Language_ko", "JP"},
    };
    GameApplication app;
    auto& store = engine::SettingsStore::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wantLanguage);
        // SetLocale() stored a language in the previous round, and that would block the choice in
        // this one.
        store.remove("InGameLanguage");
        if (c.stored)
            store.setString("InGameLanguage", c.stored);
        app.SetLocale(c.country, c.language);
        EXPECT_EQ(store.getString("InGameLanguage"), c.wantLanguage);
        EXPECT_EQ(store.getString("InGameCountry"), c.wantCountry);
    }
}

TEST_F(GameApplicationTest, PushIdsShorterThanTwoCharactersBecomeEmptyRid)
{
    GameApplication app;
    {
        testsupport::LogCapture log;
        // With no layer to hold it, the id is only reported in the log.
        app.setRID("abc");
        EXPECT_TRUE(log.contains("### g_GAMELAYER == NULL ###"));
    }
    ASSERT_NE(makeLayer(), nullptr);
    struct Case {
        const char* given;
        const char* kept;
    };
    // Two characters is the shortest id that is kept, so ab stays while x and the empty string are
    // replaced. ab has to stay last, because the null check below expects it to be the id still
    // held.
    const Case cases[] = {{"rid-123", "rid-123"}, {"x", "Empty_RID"}, {"", "Empty_RID"}, {"ab", "ab"}};
    for (const Case& c : cases) {
        app.setRID(c.given);
        EXPECT_EQ(layer->getRID(), c.kept) << c.given;
    }
    testsupport::LogCapture log;
    app.setRID(nullptr);
    EXPECT_TRUE(log.contains("### czRID == NULL ###"));
    // A null id is logged and leaves the earlier value in place; it does not turn into Empty_RID
    // as an empty string does.
    EXPECT_EQ(layer->getRID(), "ab");
}

TEST_F(GameApplicationTest, SignInResultsSetTheLayerAndTheStoredFlags)
{
    GameApplication app;
    auto& store = engine::SettingsStore::instance();
    ASSERT_NE(makeLayer(), nullptr);
    ASSERT_TRUE(layer->fnCreateWndControler());
    CZQHudLoginBtnWnd* start = CZQHudLoginBtnWnd::shared();
    ASSERT_NE(start, nullptr) << "the controller builds the start window with the login batch";
    // Each sign-in result shows the start window again.
    const auto shownAgain = [&](const std::function<void()>& result) {
        start->setVisible(false);
        result();
        return start->isVisible();
    };

    // Marks a sign-in as under way, so the check below can see the result clear it.
    layer->setIsGoogleLoginStart(true);
    EXPECT_TRUE(shownAgain([&] { app.getGoogleUserInfo("g-1", "a", nullptr); }));
    EXPECT_EQ(layer->getGoogleId(), "g-1");
    EXPECT_TRUE(layer->getIsGoogleLogin());
    EXPECT_FALSE(layer->getIsGoogleLoginStart());
    EXPECT_TRUE(store.getBool("IsLogin_GooglePlay"));

    EXPECT_TRUE(shownAgain([&] { app.FacebookLogin_Guest(); }));
    EXPECT_EQ(layer->getLoginType(), 1);
    EXPECT_FALSE(layer->getIsGoogleLogin());
    // The default passed is true, so a missing key would read as true. Only a stored false
    // satisfies this.
    EXPECT_FALSE(store.getBool("IsLogin_GooglePlay", true));

    app.getFacebookUserInfo("fb-1", "Mina", nullptr);
    EXPECT_EQ(layer->getFacebookUserData()->getFacebookId(), "fb-1");
    EXPECT_EQ(layer->getFacebookUserData()->getFacebookName(), "Mina");
    // The null picture address ends up as an empty string.
    EXPECT_EQ(layer->getFacebookUserData()->getFacebookUrl(), "");
    EXPECT_TRUE(layer->getisFacebookLogin());
    EXPECT_TRUE(store.getBool("IsFacebook_Login"));

    EXPECT_TRUE(shownAgain([&] { app.ShowLoginBtn(); }));
    // The flag was true after getFacebookUserInfo(), so the fall back to the login buttons is what
    // cleared it.
    EXPECT_FALSE(layer->getisFacebookLogin());
    app.setFacebookStateChange(true);
    EXPECT_TRUE(layer->getisFacebookLogin());

    app.setUUID("device-9");
    EXPECT_EQ(layer->getUUID(), "device-9");
    app.andoirdMacAddress("02:00:00:00:00:01");
    // A null address must leave the earlier one untouched.
    app.andoirdMacAddress(nullptr);
    EXPECT_EQ(app.getMacAddress(), "02:00:00:00:00:01");
}

TEST_F(GameApplicationTest, SocialFriendsAreKeptOncePerIdAndOnlyGivenTextsChange)
{
    GameApplication app;
    app.getFacebookFriendInfo("fb-1", "Mina", nullptr);
    ASSERT_NE(makeLayer(), nullptr);
    // A reference to the layer's own array, so the friends reported further down show up here
    // without fetching it again.
    engine::RefArray<engine::Ref>& friends = layer->getFacebookFriendInfo();
    ASSERT_TRUE(friends.empty()) << "a friend reported before the layer exists is not kept";

    const auto entry = [&](std::size_t i) { return dynamic_cast<UserFacebookData*>(friends.at(i)); };
    app.getFacebookFriendInfo("fb-1", "Mina", "http://pic/1.png");
    app.getFacebookFriendInfo("fb-2", "Jun", nullptr);
    ASSERT_EQ(friends.size(), 2u);
    ASSERT_NE(entry(0), nullptr);
    ASSERT_NE(entry(1), nullptr);
    EXPECT_EQ(entry(1)->getFacebookId(), "fb-2");
    EXPECT_EQ(entry(1)->getFacebookUrl(), "");

    // fb-1 is already listed, so its record is updated in place: the null name is skipped and the
    // new picture address replaces the old one.
    app.getFacebookFriendInfo("fb-1", nullptr, "http://pic/1b.png");
    ASSERT_EQ(friends.size(), 2u) << "a known id adds no record";
    EXPECT_EQ(entry(0)->getFacebookId(), "fb-1") << "and keeps its place";
    EXPECT_EQ(entry(0)->getFacebookName(), "Mina") << "a null name changes nothing";
    EXPECT_EQ(entry(0)->getFacebookUrl(), "http://pic/1b.png");
}

TEST_F(GameApplicationTest, PushNoticesBeforeTheirOwnersExistShowTheNativeAlert)
{
    GameApplication app;
    app.ShowPushDoGet();
    app.PushCreateFriend();
    // Neither notice finds its owner, so each falls back to the same alert and the list holds it
    // twice.
    const engine::AlertBox::Alert alert{"Please accept reconnection to push compensation.", "Push Alram"};
    EXPECT_EQ(engine::AlertBox::shown(), (std::vector<engine::AlertBox::Alert>{alert, alert}));

    ASSERT_NE(makeLayer(), nullptr);
    app.PushCreateFriend();
    EXPECT_TRUE(layer->getFriendFollow());
    // The count stays at 2: once the layer exists, the friend notice sets its flag instead of
    // showing another alert.
    EXPECT_EQ(engine::AlertBox::shown().size(), 2u);
}

TEST_F(GameApplicationTest, APurchaseSuccessSetsTheBoughtFlagAndTheNoticeCloseIsStored)
{
    GameApplication app;
    auto& store = engine::SettingsStore::instance();
    app.responseBilling(0);
    EXPECT_FALSE(store.getBool("isBuyInapp"));
    app.responseBilling(1);
    EXPECT_TRUE(store.getBool("isBuyInapp"));
    // A repeated success must leave the flag set, not toggle it.
    app.responseBilling(1);
    EXPECT_TRUE(store.getBool("isBuyInapp"));

    // The stored moment is the server time, kept as a double, so setting that clock makes the
    // expected value exact.
    CZQTimer::getShareLocalizaion()->fnSetServerTime(1234567);
    app.fnOneDayNotyClose();
    EXPECT_DOUBLE_EQ(store.getDouble("onedayclose"), 1234567.0);
}

TEST_F(GameApplicationTest, ProductDataAndAdResultsReachTheirOwners)
{
    GameApplication app;
    ASSERT_NE(makeLayer(), nullptr);
    // Opened before the calls, because the video result is checked only through the line it logs.
    testsupport::LogCapture log;
    app.fnSetProductData("code", "data");
    app.fnSetProductData("code", "later");
    app.fnSetProductData("half", nullptr);
    app.fnUnityAdsResult(3);
    EXPECT_EQ(layer->fnFindInAppPrice("code"), "data") << "the first report of a code wins";
    EXPECT_EQ(layer->fnFindInAppPrice("half"), "") << "a pair without its price is not listed";
    EXPECT_TRUE(log.contains("### ZQAd::UnityAdsResult 3 ###")) << "the ad manager takes the video result";
}

TEST_F(GameApplicationTest, TheAssetPathSetterAppendsPathAndAssetsEachTime)
{
    appendExternalAssetPath("/sdcard/cafe/");
    appendExternalAssetPath("/sdcard/cafe/");
    // Two calls give four entries: duplicates are kept, and each path is followed by its assets/
    // entry. The order is part of the check, both for the kept list and for the one the file
    // utilities search.
    const std::vector<std::string> want{"/sdcard/cafe/", "assets/", "/sdcard/cafe/", "assets/"};
    EXPECT_EQ(externalSearchPaths(), want);
    EXPECT_EQ(engine::FileUtils::instance().searchPaths(), want);
}

TEST_F(GameApplicationTest, TheRenderSurfaceCreatesOneApplicationAndLaterReloads)
{
    server.setConfigPage(kGoodPage);
    EXPECT_EQ(sharedGameApplication(), nullptr);
    // The first surface creates the application and starts it, which accounts for the single
    // configuration request.
    onRenderSurfaceCreated(1280, 720);
    GameApplication* app = sharedGameApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(engine::Director::instance().getFrameSize().width, 1280);
    EXPECT_EQ(server.requestsFor(testserver::kConfigPageKey).size(), 1u);

    // The address of observer serves only as the key for registering and removing the callback;
    // its value is never read.
    int foreground = 0;
    int observer = 0;
    engine::NotificationCenter::instance().addObserver(&observer, "event_come_to_foreground",
                                                       [&](engine::Ref*) { ++foreground; });
    // A second surface, as after a lost render context, keeps the application, announces the
    // return to the foreground and does not fetch the configuration again.
    onRenderSurfaceCreated(1280, 720);
    // The callback refers to a local counter, so it has to be gone before the test returns.
    engine::NotificationCenter::instance().removeAllObservers(&observer);
    EXPECT_EQ(sharedGameApplication(), app);
    EXPECT_EQ(foreground, 1);
    EXPECT_EQ(server.requestsFor(testserver::kConfigPageKey).size(), 1u);
}

// The device's files folder comes from the Java side, and only when no folder is set: a host
// that chose one keeps it.
TEST_F(GameApplicationTest, TheWritableFolderComesFromTheJavaSideWhenNoneIsSet)
{
    server.setConfigPage(kGoodPage);
    auto& files = engine::FileUtils::instance();
    // Kept so the end of the test can put it back; the file utilities are shared with the tests
    // that follow.
    const std::string hostFolder = files.writablePath();
    ASSERT_FALSE(hostFolder.empty());
    const std::string device = hostFolder + "device-files";
    std::filesystem::create_directories(device);
    java->setResult(kEngineHelperClass, "getWritablePath", device);

    onRenderSurfaceCreated(800, 480);
    EXPECT_EQ(files.writablePath(), hostFolder) << "a folder already set stays";
    EXPECT_TRUE(java->callsTo(kEngineHelperClass, "getWritablePath").empty());

    // Forgets the application, so the next surface counts as the first one again and goes through
    // the folder setup.
    resetEntryPointState();
    // An empty path is what counts as no folder set, and only then is the Java side asked.
    files.setWritablePath("");
    onRenderSurfaceCreated(800, 480);
    // The Java side answered without a trailing slash; the stored path has one, so file names can
    // be appended directly.
    EXPECT_EQ(files.writablePath(), device + "/");
    EXPECT_EQ(java->callsTo(kEngineHelperClass, "getWritablePath").size(), 1u);
    // The settings store now lives in the device's folder.
    auto& store = engine::SettingsStore::instance();
    EXPECT_EQ(store.filePath(), device + "/UserDefault.txt");
    EXPECT_EQ(engine::ProtectedStore::instance().filePath(), device + "/Protected.dat");
    store.setInt("ProbeKey", 7);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(std::filesystem::exists(device + "/UserDefault.txt"));

    resetEntryPointState();
    files.setWritablePath(hostFolder);
    // Both stores were working from the device folder. Reloading them after the path is restored
    // brings them back to the host folder's files for later tests.
    engine::SettingsStore::instance().reload();
    engine::ProtectedStore::instance().reload();
}

// The render thread's frames are timed by the clock; touches arrive in view pixels and reach
// the delegates in design points.
TEST_F(GameApplicationTest, FramesFollowTheClockAndTouchesReachTheDelegates)
{
    engine::ManualClock clock(2'000'000.0);
    auto& director = engine::Director::instance();
    director.setFrameSize({1600, 960});
    // The frame is 1600 by 960 pixels for a design of 800 by 480, so two pixels make one design
    // point on both axes.
    director.setDesignResolutionSize(800, 480, engine::ResolutionPolicy::ExactFit);
    const uint64_t before = director.getTotalFrames();
    onRenderFrame();
    clock.advance(0.04);
    onRenderFrame();
    EXPECT_EQ(director.getTotalFrames(), before + 2);
    EXPECT_NEAR(director.getDeltaTime(), 0.04f, 1e-6f);

    // Records each phase with the touch id and its rounded design position, so the whole sequence
    // can be compared at the end.
    struct Finger : engine::TargetedTouchDelegate {
        std::vector<std::string> seen;
        void note(const char* phase, engine::Touch* t)
        {
            const engine::Point p = t->getLocation();
            seen.push_back(engine::formatString("%s %d %.0f,%.0f", phase, t->getID(), p.x, p.y));
        }
        // Returning true claims the touch; the later phases of a touch go only to a targeted
        // delegate that claimed it.
        bool touchBegan(engine::Touch* t, engine::TouchEvent*) override { note("began", t); return true; }
        void touchMoved(engine::Touch* t, engine::TouchEvent*) override { note("moved", t); }
        void touchEnded(engine::Touch* t, engine::TouchEvent*) override { note("ended", t); }
        void touchCancelled(engine::Touch* t, engine::TouchEvent*) override { note("cancelled", t); }
    } finger;
    auto& touches = engine::TouchDispatcher::instance();
    touches.addTargetedDelegate(&finger, 0, true);
    // View pixels count from the top and design points from the bottom. x is 200 / 2 = 100 and y
    // is 480 - 160 / 2 = 400.
    onTouches(TouchPhase::Began, {3}, {engine::Point(200, 160)});
    onTouches(TouchPhase::Moved, {3}, {engine::Point(400, 480)});
    onTouches(TouchPhase::Ended, {3}, {engine::Point(400, 480)});
    // The bottom left corner of the view: 480 - 960 / 2 = 0, so the touch lands on the design
    // origin. The new id keeps this cancelled touch apart from the one that ended.
    onTouches(TouchPhase::Began, {4}, {engine::Point(0, 960)});
    onTouches(TouchPhase::Cancelled, {4}, {engine::Point(0, 960)});
    // The delegate is a local object, so it is taken out of the shared dispatcher before it goes
    // out of scope.
    touches.removeDelegate(&finger);
    EXPECT_EQ(finger.seen, (std::vector<std::string>{"began 3 100,400", "moved 3 200,240", "ended 3 200,240",
                                                     "began 4 0,0", "cancelled 4 0,0"}));
}

} // namespace

namespace {

TEST_F(GameApplicationTest, TheScreenshotIsWrittenThenHandedToTheWidget)
{
    ASSERT_FALSE(engine::FileUtils::instance().writablePath().empty());
    const std::string file = engine::FileUtils::instance().writablePath() + GameApplication::kScreenshotFile;
    // Removes a picture left by an earlier run, so the file found below must come from this click.
    std::remove(file.c_str());
    GameApplication app;
    app.onCafeSdkWidgetScreenshotClick();
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(file));
    const auto calls = java->callsTo(kCafeSdkClass, "startImageWrite");
    ASSERT_EQ(calls.size(), 1u);
    // The widget gets the bare file name as its last argument, not the full path checked above;
    // the arguments before it are -1 and two empty strings.
    EXPECT_EQ(calls[0].args, (std::vector<engine::JavaValue>{-1, std::string(), std::string(), std::string("screenshot.png")}));
}

} // namespace
