// The game layer's construction, spinner, per-frame Java call, reset, and the links it fills
// for the subsystems below it while it lives.
#include "GameLayerFixture.h"

#include "engine/render/LabelTTF.h"
#include "support/EngineFixture.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "app/AppApi.h"
#include "player/PlayerApi.h"

namespace gltest {
namespace {

// Runs a real game layer through its life and checks it from two sides: what its own getters
// report, and which calls reach the Java side, counted by name. Java answers are put in place
// before makeLayer, so construction can read them, and frames then drives the scheduled work. Many
// results turn on the end-of-loading flag, which the tests set by hand instead of running a load.
// Other layers reach this one through link tables, which are filled while it lives and fall back
// to empty values after endLayer.
TEST_F(GameLayerTest, ConstructionSetsTheSingletonHeaderClockAndVersionLabel)
{
    java->setResult(kEngineHelperClass, "getMemorySizeCheck", 1800000.0);
    java->setResult(kEngineHelperClass, "getPhoneName", std::string("Pixel"));
    ASSERT_NE(makeLayer(), nullptr);
    EXPECT_EQ(CZQGameLayer::_sm_SharedGameLayer, layer);
    EXPECT_EQ(layer->getRequestHeaders(), std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded"});
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->getParent(), layer);
    EXPECT_TRUE(layer->getMemorySizeCheck()) << "1,800,000 is enough";
    EXPECT_EQ(layer->getstrPhoneName(), "Pixel");
    EXPECT_EQ(layer->getCafeId(), -1);
    EXPECT_FLOAT_EQ(layer->getNetworkGrace(), 10.0f);
    EXPECT_EQ(layer->getFocusIndex(), 21);
    EXPECT_EQ(layer->getFacebookUserData()->getFacebookId(), "");

    engine::LabelTTF* label = layer->getVersionLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), layer);
    EXPECT_EQ(label->getString(), "Ver " + CZQConfig::instance().getBundleVersion());
    EXPECT_EQ(label->getZOrder(), CZQGameLayer::kVersionZ);
    EXPECT_EQ(label->getPosition(), (engine::Point{720, 13}));

    // The clock is a shared object that stays alive after the layer, so the layer has to detach it
    // on the way out; otherwise its parent would point at a destroyed node.
    endLayer();
    EXPECT_EQ(CZQGameLayer::_sm_SharedGameLayer, nullptr);
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->getParent(), nullptr) << "the clock outlives the layer";
}

TEST_F(GameLayerTest, SmallMemoryFailsTheCheck)
{
    // One below the value that passes in the construction test, so the two tests together pin the
    // limit: 1,800,000 is accepted and 1,799,999 is not.
    java->setResult(kEngineHelperClass, "getMemorySizeCheck", 1799999.0);
    ASSERT_NE(makeLayer(), nullptr);
    EXPECT_FALSE(layer->getMemorySizeCheck());
    EXPECT_EQ(layer->getMemorySize(), 1799999);
}

TEST_F(GameLayerTest, UpdateCallsReconnectWifiAboutEveryThreeSecondsUntilTheLayerIsCleanedUp)
{
    ASSERT_NE(makeLayer(), nullptr);
    // Half a second is exact in binary floating point, so six steps add up to 3.0 with no rounding
    // error. A step such as 0.1 could land on either side of the limit.
    frames(6, 0.5f);  // 3.0 s exactly: not yet more than three
    EXPECT_EQ(javaCalls("ReconnectWifi"), 0u);
    frames(1, 0.5f);
    EXPECT_EQ(javaCalls("ReconnectWifi"), 1u);
    // Seven more frames give exactly one more call whether the count restarts from zero (3.5 s) or
    // carries over the half second left from the first call (4.0 s), so the test does not depend
    // on which it is.
    frames(7, 0.5f);
    EXPECT_EQ(javaCalls("ReconnectWifi"), 2u);
    layer->cleanup();
    // Ten seconds is time enough for further calls, so an unchanged count shows that cleanup
    // stopped them.
    frames(20, 0.5f);
    EXPECT_EQ(javaCalls("ReconnectWifi"), 2u);
}

// The second show is dropped only in the row where both flags are true. Each of the other rows
// turns one flag off and expects both shows to reach Java.
struct SpinnerCase {
    const char* label;
    bool initEnd;
    bool watchOn;
    std::size_t javaShows;  // after fnShowProgress(true) twice
};

class Spinner : public GameLayerTest, public ::testing::WithParamInterface<SpinnerCase> {};

TEST_P(Spinner, RepeatedShowIsSkippedOnlyOnceTheGameIsPlayable)
{
    const SpinnerCase c = GetParam();
    ASSERT_NE(makeLayer(), nullptr);
    layer->setbInitEnd(c.initEnd);
    layer->setNetworkWatchOn(c.watchOn);
    layer->fnShowProgress(true);
    layer->fnShowProgress(true);
    EXPECT_EQ(javaCalls("fnStartProgress"), c.javaShows);
    EXPECT_TRUE(layer->getProgressShown());
    // A single hide is enough even where Java was told to start twice: shows are not counted, so
    // they need no matching number of hides.
    layer->fnShowProgress(false);
    EXPECT_EQ(javaCalls("fnStopProgress"), 1u);
}

// The label becomes the end of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(States, Spinner,
                         ::testing::Values(SpinnerCase{"loading", false, true, 2}, SpinnerCase{"playing", true, true, 1},
                                           SpinnerCase{"friend_map_built", true, false, 2}),
                         [](const ::testing::TestParamInfo<SpinnerCase>& p) { return std::string(p.param.label); });

TEST_F(GameLayerTest, ShowProgressOnBeforeLoadingOnlyClearsTheFlag)
{
    ASSERT_NE(makeLayer(), nullptr);
    // Raised by hand so that the false expected below is a real change and not just the starting
    // value.
    layer->setProgressShown(true);
    layer->fnShowProgress_On();
    EXPECT_FALSE(layer->getProgressShown());
    EXPECT_EQ(javaCalls("fnStartProgress"), 0u);
}

TEST_F(GameLayerTest, ShowProgressOnHidesItselfOnceNothingIsInFlight)
{
    ASSERT_NE(makeLayer(), nullptr);
    layer->setbInitEnd(true);
    sendSlow(200);
    layer->fnShowProgress_On();
    EXPECT_TRUE(layer->getProgressShown());
    EXPECT_EQ(javaCalls("fnStartProgress"), 1u);
    frames(3);
    // Guards the next check: if the request had already finished, a count of zero stops would say
    // nothing about waiting.
    ASSERT_GT(inFlight(), 0);
    EXPECT_EQ(javaCalls("fnStopProgress"), 0u) << "waits for the request";
    ASSERT_TRUE(framesUntil([&] { return inFlight() == 0; }));
    frames(1);
    EXPECT_FALSE(layer->getProgressShown());
    // The client's own hiding after the answer plus the auto-cancel's.
    const std::size_t stops = javaCalls("fnStopProgress");
    // Only a lower bound, since two places can hide the spinner. The exact count is kept as a
    // baseline, and five more frames must not raise it.
    EXPECT_GE(stops, 1u);
    frames(5);
    EXPECT_EQ(javaCalls("fnStopProgress"), stops) << "the auto-cancel ran once";
}

TEST_F(GameLayerTest, AutoCancelBeforeLoadingLeavesTheJavaSpinnerAlone)
{
    ASSERT_NE(makeLayer(), nullptr);
    layer->setbInitEnd(true);
    layer->fnShowProgress_On();
    layer->setbInitEnd(false);  // a reset before the next frame
    frames(2);
    EXPECT_FALSE(layer->getProgressShown());
    EXPECT_EQ(javaCalls("fnStopProgress"), 0u);
}

// The social data is dropped in one case only, a full logout outside sleep mode. A plain session
// reset keeps it, and so does a full logout in sleep mode.
struct ResetCase {
    const char* label;
    bool fullLogout;
    bool sleepMode;
    bool socialKept;
};

class Reset : public GameLayerTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(Reset, NewGameLayerClearsTheSessionAndKeepsAnswersAndTables)
{
    const ResetCase c = GetParam();
    ASSERT_NE(makeLayer(), nullptr);
    // A frame drains the pool, so the version label lives only as long as its parent holds it.
    frames(1);
    CSNGUser* user = CSNGUser::create();
    layer->setUser(user);
    layer->addChild(user);
    layer->getSocialFriendIds().insert("k1");
    layer->getFacebookFriendInfo().push_back(engine::create<engine::Node>());
    layer->setSleepMode(c.sleepMode);
    // This and the next four values differ from what the reset must leave, for example 77 against
    // -1, so a field the reset forgets makes the test fail.
    layer->setCafeId(77);
    layer->setbInitEnd(true);
    layer->setisFriendMap(true);
    layer->setFavorToggle(false);
    layer->setUiSprCount(4);
    // The login answer and the bad word list are the opposite case: they must come through the
    // reset unchanged.
    layer->setget_cafe_login_info("<RSLT Result=\"1\"/>");
    layer->getBadWords().push_back("bad");
    Updata_User_Info::GetInstance()->setGameLodingEnd(true);

    // The children go before newGameLayer runs; in the other order the new version label would be
    // swept away with the old nodes.
    layer->removeAllChildrenWithCleanup(true);
    layer->newGameLayer(c.fullLogout);

    EXPECT_EQ(layer->getUser(), nullptr);
    EXPECT_EQ(layer->getCafeId(), -1);
    EXPECT_FALSE(layer->getbInitEnd());
    EXPECT_FALSE(layer->getisFriendMap());
    EXPECT_TRUE(layer->getFavorToggle());
    EXPECT_EQ(layer->getUiSprCount(), 0);
    // Sleep mode ends up off in every case, yet it decides whether the social data stays, so the
    // reset has to use it before clearing it.
    EXPECT_FALSE(layer->getSleepMode());
    EXPECT_EQ(layer->getGameLogout(), c.fullLogout);
    EXPECT_EQ(layer->getGameLogoutandAccountout(), c.fullLogout);
    EXPECT_EQ(layer->getSocialFriendIds().count("k1"), c.socialKept ? 1u : 0u);
    EXPECT_EQ(layer->getFacebookFriendInfo().size(), c.socialKept ? 1u : 0u);
    EXPECT_EQ(layer->getget_cafe_login_info(), "<RSLT Result=\"1\"/>");
    EXPECT_EQ(layer->getBadWords().size(), 1u);
    EXPECT_FALSE(Updata_User_Info::GetInstance()->getGameLodingEnd());
    ASSERT_NE(layer->getVersionLabel(), nullptr);
    EXPECT_EQ(layer->getVersionLabel()->getParent(), layer) << "a new label replaces the removed one";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Reset,
                         ::testing::Values(ResetCase{"session", false, false, true},
                                           ResetCase{"logout", true, false, false},
                                           ResetCase{"logout_in_sleep_mode", true, true, true}),
                         [](const ::testing::TestParamInfo<ResetCase>& p) { return std::string(p.param.label); });

TEST_F(GameLayerTest, ReturnToLoginNeedsDataAndTheEndOfLoading)
{
    ASSERT_NE(makeLayer(), nullptr);
    // Given a value first, so that finding it empty at the end shows the return to login cleared
    // it.
    CurlApi::setLoginKey("key");
    // The login stage starts by scheduling its first step.
    const auto loginStarted = [&] { return layer->isScheduled(engine::schedule_selector(&CZQGameLayer::CreateUiSpr)); };
    // Each refused call fails one condition: the first has data but loading has not ended, the
    // second comes after loading but passes null.
    int yes = 1;
    layer->QuitApp_MustOut(nullptr, &yes);
    EXPECT_FALSE(loginStarted()) << "before the end of loading";
    layer->setbInitEnd(true);
    layer->QuitApp_MustOut(nullptr, nullptr);
    EXPECT_FALSE(loginStarted()) << "no data";
    // The notice of an object that ends the game calls it through the game layer's interface.
    appApi().CZQGameLayer.QuitApp_MustOut();
    EXPECT_TRUE(loginStarted());
    EXPECT_TRUE(CurlApi::getLoginKey().empty());
    EXPECT_TRUE(layer->getGameLogout());
    // With the flag down again, another call would be refused until the next load ends.
    EXPECT_FALSE(layer->getbInitEnd());
}

TEST_F(GameLayerTest, NetworkRestartLogsAndAsksTheJavaSide)
{
    ASSERT_NE(makeLayer(), nullptr);
    testsupport::LogCapture log;
    layer->QuitApp_For_Network(nullptr, nullptr);
    EXPECT_TRUE(log.contains("QuitApp"));
    EXPECT_EQ(javaCalls("RestartApp"), 1u);
}

TEST_F(GameLayerTest, LinksAreFilledWhileTheLayerLivesAndClearedAfter)
{
    AppApi::CZQGameLayerLinks& app = appApi().CZQGameLayer;
    ASSERT_FALSE(app.exists());
    ASSERT_NE(makeLayer(), nullptr);
    CSNGUser* user = CSNGUser::create();
    UserData* record = new UserData();
    user->setUserData(record);
    // The user node keeps its own reference, so the one that came from new is given up here and
    // the record is reached through the node from now on.
    record->release();
    user->getUserData()->setLevel(12);
    layer->setUser(user);
    layer->setCafeId(55);
    layer->setIsGoogleLogin(true);
    layer->setCountDownExpentTime(90);
    layer->setisFriendMap(true);
    layer->getFacebookUserData()->setFacebookId("fb1");

    EXPECT_TRUE(app.exists());
    // Values written through the link are read back from the layer; further down the direction is
    // reversed, which shows that both sides share one state and not copies.
    app.setNetworkTimer(9);
    EXPECT_EQ(layer->getNetworkTimer(), 9u);
    app.setBeforeServerFruite(3);
    app.setBeforeServerPetBox(4);
    app.setBeforFavorStamp(5);
    EXPECT_EQ(layer->getBeforeServerFruite(), 3);
    EXPECT_EQ(layer->getBeforeServerPetBox(), 4);
    EXPECT_EQ(layer->getBeforFavorStamp(), 5);
    app.setShowDaily(true);
    EXPECT_TRUE(layer->getShowDaily());

    EXPECT_EQ(app.getUser(), user);
    EXPECT_EQ(app.getCafeId(), 55);
    EXPECT_TRUE(app.getIsGoogleLogin());
    EXPECT_EQ(appApi().UserFacebookData.getFacebookId(), "fb1");
    app.setBeforeServerLv(8);
    EXPECT_EQ(layer->getBeforeServerLv(), 8);

    EXPECT_EQ(app.getCountDownExpentTime(), 90);
    // This link sits in a different table and follows the layer's user to its record, so it too
    // depends on the layer being alive.
    EXPECT_EQ(playerApi().UserData.getLevel(), 12);
    EXPECT_TRUE(app.getisFriendMap());
    app.setCountry("TW");
    app.setLanguage("Language_zh");
    EXPECT_EQ(layer->getLanguage(), "Language_zh");
    EXPECT_EQ(layer->getCountry(), "TW");

    endLayer();
    EXPECT_FALSE(app.exists());
    EXPECT_EQ(app.getUser(), nullptr);
    // Zero here means there is no layer, while a freshly built layer reports -1.
    EXPECT_EQ(app.getCafeId(), 0);
    EXPECT_EQ(app.getCountDownExpentTime(), 0);
    EXPECT_EQ(playerApi().UserData.getLevel(), 0);
    EXPECT_FALSE(app.getisFriendMap());
}

TEST_F(GameLayerTest, UserNodeReachesThePlayerOnlyOnceLoadingHasEnded)
{
    ASSERT_NE(makeLayer(), nullptr);
    CSNGUser* user = CSNGUser::create();
    UserData* record = new UserData();
    user->setUserData(record);
    record->release();
    // The ids 3 and 4 are the same as in the answer below, so the level is what tells the two
    // records apart: 1 here, 9 in the answer.
    user->getUserData()->setAccountId(3);
    user->getUserData()->setCafeId(4);
    user->getUserData()->setLevel(1);
    layer->setUser(user);
    server.setAnswer("cafe/ping", R"(<RSLT Result="1" timestamp="1700000000"><User><UD AID="3" CID="4" CL="9"/></User></RSLT>)");

    send("ping");
    ASSERT_TRUE(framesUntil([&] { return receiver->checked.size() == 1; }));
    // The answer itself is accepted during loading; only its user node is held back from the
    // player.
    EXPECT_TRUE(receiver->checked[0]);
    EXPECT_EQ(user->getUserData()->getLevel(), 1) << "still loading";

    layer->setbInitEnd(true);
    // The same request and answer again, with the loading flag as the only difference, so the flag
    // alone accounts for the level going from 1 to 9.
    send("ping");
    ASSERT_TRUE(framesUntil([&] { return receiver->checked.size() == 2; }));
    EXPECT_EQ(user->getUserData()->getLevel(), 9);
}

} // namespace
} // namespace gltest
