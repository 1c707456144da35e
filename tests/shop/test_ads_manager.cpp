// The rewarded-video manager: rotation of the networks from the server's order, the fallback when
// the picked network has no video, the limits, the settings refresh, the Java side's results and
// the retries of networks that failed to load.
#include "shop/test_ads_fixture.h"

#include <cstdlib>

#include "shop/ShopApi.h"

namespace adstest {
namespace {

using ::testing::HasSubstr;

// --- rotation ------------------------------------------------------------------------------------

struct RotationCase {
    const char* name;
    const char* attributes;  // of CafeOrder besides the limits
    // Six shows on the default order 2, 1, 2, 1, 3 prove the wrap-around: the sixth is 2 again.
    // The length of this list also sets how many shows the test runs.
    std::vector<int> shown;  // networks of consecutive shows, every network ready
};

class AdsRotationTest : public AdsTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(AdsRotationTest, ShowsFollowTheServersOrder)
{
    const RotationCase& c = GetParam();
    cafeAdInfo(c.attributes);
    // With true the answer is already applied when the call returns, which is why the tests read
    // the request and the new settings without running frames.
    ASSERT_TRUE(ad()->get_cafe_ad_info(true));
    const auto sent = server.requestsFor("order/get_cafe_ad_info");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].P, "70");

    ready(true, true, true);
    std::vector<int> shown;
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        // The check picks the network and the show plays the one picked, so the two calls go in
        // this order for each round. A refused check ends the test here, because the show after it
        // would have nothing valid to play.
        ASSERT_TRUE(ad()->fnADCheck(true)) << c.name << " show " << i;
        ad()->fnADShow(nullptr, nullptr);
        shown.push_back(lastShown());
        EXPECT_EQ(ad()->getLog(), shown.back()) << "the analytics log names the network shown";
    }
    EXPECT_EQ(shown, c.shown) << c.name;
}

// In "3x9" the x is no digit and 9 is no network, which leaves 3 alone, so both shows are 3. "x"
// leaves nothing and an answer with only T has no order at all; both end in the default list.
INSTANTIATE_TEST_SUITE_P(
    Orders, AdsRotationTest,
    ::testing::Values(RotationCase{"no order: the default", "T=\"5\"", {2, 1, 2, 1, 3, 2}},
                      RotationCase{"order 31", "OD=\"31\"", {3, 1, 3}},
                      RotationCase{"unknown digits are skipped", "OD=\"3x9\"", {3, 3}},
                      RotationCase{"nothing usable: the default", "OD=\"x\"", {2, 1, 2, 1, 3, 2}}));

TEST_F(AdsTest, WithoutAnySettingsAdMobShowsAndEveryLaterAnswerReplacesTheOrder)
{
    ready(true, true, true);
    // No answer has been read yet, so the manager has to offer something from its own starting
    // state instead of refusing for want of an order.
    ASSERT_TRUE(ad()->fnADCheck(true));
    EXPECT_EQ(ad()->getSelectedAd(), eAD_NAME_ADMOB_REWARD_VIDEO);

    cafeAdInfo("OD=\"3\"");
    ad()->get_cafe_ad_info(true);
    cafeAdInfo("OD=\"1\"");
    ad()->get_cafe_ad_info(true);
    // Order 3 was read first and 1 second. Appending would give 3, 1 here, and the loop below
    // would then show network 3 in between.
    EXPECT_EQ(ad()->getRotation(), (std::vector<eAD_NAME>{1}));
    // The periodic refresh must not grow the list, and the shows follow the newest order only.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(ad()->fnADCheck(true));
        ad()->fnADShow(nullptr, nullptr);
        EXPECT_EQ(lastShown(), eAD_NAME_UNITYADS) << "show " << i;
    }

    // An answer without a usable order falls back to the default, never to an empty list.
    cafeAdInfo("OD=\"x\"");
    ad()->get_cafe_ad_info(true);
    EXPECT_EQ(ad()->getRotation(), (std::vector<eAD_NAME>{2, 1, 2, 1, 3}));
    cafeAdInfo("OD=\"31\"");
    // A different order is stored first. Without this step the default from the answer before
    // would still be in place, and the next check could not tell a return to the default from an
    // answer that was ignored.
    ad()->get_cafe_ad_info(true);
    cafeAdInfo("T=\"5\"");
    ad()->get_cafe_ad_info(true);
    EXPECT_EQ(ad()->getRotation(), (std::vector<eAD_NAME>{2, 1, 2, 1, 3}));
}

// --- fallback ------------------------------------------------------------------------------------

struct FallbackCase {
    const char* order;       // a one-network order picks that network every time
    // Passed to ready() in this order, which is also the order of the network numbers: Unity Ads
    // 1, AdMob 2, AppLovin 3.
    bool unity, admob, applovin;
    int expected;            // 0: no ad may be offered
};

class AdsFallbackTest : public AdsTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(AdsFallbackTest, APickedNetworkWithoutAVideoHandsOver)
{
    const FallbackCase& c = GetParam();
    cafeAdInfo(std::string("OD=\"") + c.order + "\"");
    ad()->get_cafe_ad_info(true);
    ready(c.unity, c.admob, c.applovin);

    const bool offered = ad()->fnADCheck(true);
    // A refusal is expected in just one situation, when none of the three networks has a video.
    // One ready network is enough for an offer, whatever the order says.
    EXPECT_EQ(offered, c.expected != 0);
    if (!offered)
        return;
    // The selection has to name the network that takes over, not the one the order asked for,
    // because the show below plays the selection.
    EXPECT_EQ(ad()->getSelectedAd(), c.expected);
    ad()->fnADShow(nullptr, nullptr);
    EXPECT_EQ(lastShown(), c.expected);
}

// The rows fix who takes over from whom. Network 2 hands over to 1 and then 3, network 3 to 2 and
// then 1, network 1 to 2 and then 3. For example order 3 with AppLovin empty gives 2, and with
// AdMob empty as well gives 1.
INSTANTIATE_TEST_SUITE_P(Matrix, AdsFallbackTest,
                         ::testing::Values(FallbackCase{"2", true, true, true, 2}, FallbackCase{"2", true, false, true, 1},
                                           FallbackCase{"2", false, false, true, 3}, FallbackCase{"3", true, true, true, 3},
                                           FallbackCase{"3", true, true, false, 2}, FallbackCase{"3", true, false, false, 1},
                                           FallbackCase{"1", true, true, true, 1}, FallbackCase{"1", false, true, true, 2},
                                           FallbackCase{"1", false, false, true, 3},
                                           FallbackCase{"2", false, false, false, 0}));

// --- limits --------------------------------------------------------------------------------------

TEST_F(AdsTest, LevelAndDailyCountDecideWhetherAnAdMayBeOffered)
{
    // One network has a video throughout, so each refusal below comes from the level or the count
    // and not from a missing video.
    ready(false, true, false);
    record()->setLevel(8);
    EXPECT_FALSE(ad()->fnADCheck(true)) << "below the default minimum level 9";
    record()->setLevel(9);
    EXPECT_TRUE(ad()->fnADCheck(true));

    // Zero limits in an answer keep the stored ones; today's views and garden runs count together.
    cafeAdInfo("LC=\"0\" LL=\"0\" ADC=\"44\" SGC=\"0\" ADCT=\"" + std::to_string(kNow - 60) + "\"");
    ad()->get_cafe_ad_info(true);
    // The limit stays at 45 although the answer said 0. With 44 views and 0 garden runs the sum is
    // 44, one below the limit, so the check that follows still offers an ad.
    EXPECT_EQ(ad()->getDailyLimit(), 45);
    EXPECT_EQ(ad()->getMinLevel(), 9);
    EXPECT_TRUE(ad()->fnADCheck(true));
    cafeAdInfo("LC=\"10\" LL=\"12\" ADC=\"6\" SGC=\"4\" ADCT=\"" + std::to_string(kNow - 60) + "\"");
    ad()->get_cafe_ad_info(true);
    // The answer raised the minimum level to 12. At level 9 the next check would be refused for
    // the level and would prove nothing about the count.
    record()->setLevel(12);
    EXPECT_FALSE(ad()->fnADCheck(true)) << "6 views and 4 garden runs reach the limit of 10";

    // A count stamped on an earlier server day starts again from zero.
    cafeAdInfo("ADC=\"10\" SGC=\"3\" ADCT=\"" + std::to_string(kNow - 86400) + "\"");
    ad()->get_cafe_ad_info(true);
    // Carried over, the 10 views and 3 garden runs would make 13. The stamp is 86400 seconds old,
    // a full day, so neither number may count for today.
    EXPECT_TRUE(ad()->fnADCheck(true));
    EXPECT_EQ(ad()->getViewCount(), 0);
    EXPECT_EQ(ad()->getSecretGardenCount(), 0);
    // The stamp moves to the present together with the reset, so that the views from here on
    // belong to the current day.
    EXPECT_EQ(ad()->getViewCountDay(), now());
}

TEST_F(AdsTest, LimitsPastTheIntRangeSaturate)
{
    cafeAdInfo("LC=\"1e30\" LL=\"inf\"");
    // Converting a double outside the int range to int is undefined behaviour in C++, so the value
    // has to be clamped before the conversion. One attribute is finite and one infinite because
    // both must end at the largest int.
    ad()->get_cafe_ad_info(true);
    EXPECT_EQ(ad()->getDailyLimit(), 2147483647);
    EXPECT_EQ(ad()->getMinLevel(), 2147483647);
    // Far below the range is no limit: the stored ones stay.
    cafeAdInfo("LC=\"-5e300\" LL=\"-inf\"");
    ad()->get_cafe_ad_info(true);
    // The stored values are still the maximum from the first answer. Clamped to the smallest int
    // and then stored, the limits would be negative and no ad could be offered within them.
    EXPECT_EQ(ad()->getDailyLimit(), 2147483647);
    EXPECT_EQ(ad()->getMinLevel(), 2147483647);
}

TEST_F(AdsTest, OrderRewardCountsAndSettingsOfTheAnswerAreKept)
{
    ad()->fnUnityAdsRewardInfoInit("3,5,8");
    // A null text is accepted and keeps the counts read before it; the three reads below still see
    // 3, 5, 8.
    ad()->fnUnityAdsRewardInfoInit(nullptr);
    // The position is counted from 1: position 1 gives 3 and position 3 gives 8. Position 4 is
    // past the end and gives 0 instead of reading beyond the list.
    EXPECT_EQ(ad()->fnUnityAdsCafeOrderRewardCount(1), 3);
    EXPECT_EQ(ad()->fnUnityAdsCafeOrderRewardCount(3), 8);
    EXPECT_EQ(ad()->fnUnityAdsCafeOrderRewardCount(4), 0);
    ad()->fnUnityAdsRewardInfoInit("7");
    EXPECT_EQ(ad()->fnUnityAdsCafeOrderRewardCount(1), 7);
    // A shorter text overwrites just the positions it has. "7" replaces the first count, while the
    // second keeps the 5 of the earlier text.
    EXPECT_EQ(ad()->fnUnityAdsCafeOrderRewardCount(2), 5);

    cafeAdInfo("T=\"600\" ADUT=\"1699999000\" SGC=\"2\" SGT=\"1699998000\"");
    ad()->get_cafe_ad_info(true);
    EXPECT_EQ(ad()->getCoolTime(), 600);
    EXPECT_EQ(ad()->getLastOrderAdTime(), 1699999000u);
    EXPECT_EQ(ad()->getSecretGardenCount(), 2);
    EXPECT_EQ(ad()->getSecretGardenTime(), 1699998000);

    // A refused answer changes nothing.
    server.setAnswer("order/get_cafe_ad_info", "<RSLT Result=\"-1\" timestamp=\"{{timestamp}}\"><CafeOrder T=\"1\" /></RSLT>");
    ad()->get_cafe_ad_info(true);
    // The refused answer carries T 1, so a manager that read the node without looking at the
    // result would now have 1 here instead of 600.
    EXPECT_EQ(ad()->getCoolTime(), 600);
}

// --- the settings refresh ------------------------------------------------------------------------

TEST_F(AdsTest, TheSettingsAreRefreshedAtThe75thCheckAndEvery90thAfter)
{
    ready(false, true, false);
    // The lambda asks the server again on each call, so the same expression gives the live number
    // of requests before and after each batch of checks.
    const auto refreshes = [&] { return server.requestsFor("order/get_cafe_ad_info").size(); };
    for (int i = 1; i <= 74; ++i)
        ad()->fnADCheck(false);
    // The 74 checks stop one short, which pins the first refresh to exactly the 75th. It comes 15
    // checks sooner than the later ones, which need 90 from a counter of zero.
    EXPECT_EQ(refreshes(), 0u);
    ad()->fnADCheck(false);
    // This refresh goes out in the background, unlike a call with true, so frames have to run.
    // Waiting for nothing in flight as well makes sure the next refresh is not held up by this
    // one.
    ASSERT_TRUE(framesUntil([&] { return refreshes() == 1 && inFlight() == 0; }));
    EXPECT_EQ(ad()->getRefreshCounter(), 0);

    for (int i = 1; i <= 89; ++i)
        ad()->fnADCheck(false);
    EXPECT_EQ(refreshes(), 1u);
    ad()->fnADCheck(false);
    ASSERT_TRUE(framesUntil([&] { return refreshes() == 2 && inFlight() == 0; }));
    // Checks that must not refresh leave the counter alone.
    ad()->fnADCheck(true);
    EXPECT_EQ(ad()->getRefreshCounter(), 0);
}

TEST_F(AdsTest, ARefreshTheGateRefusesIsTriedAgainHoweverLongTheGateStaysShut)
{
    ready(false, true, false);
    for (int i = 1; i <= 74; ++i)
        ad()->fnADCheck(false);
    // Twenty checks in a row while an ad is under way: the gate refuses every refresh.
    layer->setNetworkCheckAD(true);
    for (int i = 0; i < 20; ++i)
        ad()->fnADCheck(false);
    EXPECT_EQ(server.requestsFor("order/get_cafe_ad_info").size(), 0u);
    // The counter is held near the threshold while the gate is shut. If it ran on through all
    // twenty refusals, a comparison with one exact value would be passed by and the refresh would
    // not come back.
    EXPECT_LE(ad()->getRefreshCounter(), ZQAd::kRefreshAt + 1);

    layer->setNetworkCheckAD(false);
    layer->setNetworkTimer(0);
    // A single check after the gate opens is enough to send the refresh; the 90 checks are not
    // counted anew.
    ad()->fnADCheck(false);
    EXPECT_TRUE(framesUntil([&] { return server.requestsFor("order/get_cafe_ad_info").size() == 1; }));
    EXPECT_EQ(ad()->getRefreshCounter(), 0);
}

// --- results -------------------------------------------------------------------------------------

class AdsResultTest : public AdsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because ready() and ad() work on what it builds.
        AdsTest::SetUp();
        ready(false, true, false);
        probe = RewardProbe::create();
        // The reference from create() belongs to the pool and goes away once frames run. This one
        // keeps the probe alive until TearDown, so its counters can still be read after a
        // callback.
        probe->retain();
        ad()->setLoginCheck(true);
    }
    void TearDown() override
    {
        probe->release();
        AdsTest::TearDown();
    }
    // Plays the part of a game feature: check, hold the request gate, show with a callback. A
    // failed assertion in here leaves just this helper, so the test body goes on and reports its
    // own failures too.
    void offer()
    {
        ASSERT_TRUE(ad()->fnADCheck(true));
        layer->setNetworkCheckAD(true);
        ad()->fnADShow(probe, engine::callfunc_selector(&RewardProbe::onReward));
    }
    RewardProbe* probe = nullptr;
};

TEST_F(AdsResultTest, AShowLocksTheGameAndKeepsTheTimeAwayForTheReturn)
{
    offer();
    EXPECT_EQ(javaCalls("AdmobRewardVideoShowJNI"), 1u);
    EXPECT_TRUE(ad()->getGameInitLock());
    EXPECT_TRUE(layer->getSleepModeTimeCal());
    EXPECT_TRUE(ad()->hasPendingCallback());
    // The lock is read a second time through the shop's function table, because other modules see
    // the manager that way and must get the same state.
    EXPECT_TRUE(shopApi().ZQAd.getGameInitLock());
}

TEST_F(AdsResultTest, AClosedAdWithoutARewardCallsNothingBackAndSaysSo)
{
    offer();
    javaResult(ZQAd::kResultClosed);
    // The result is worked off on a later frame and not inside the Java side's call, so the state
    // is compared after a few frames.
    frames(3);
    EXPECT_EQ(probe->rewards, 0);
    EXPECT_FALSE(layer->getNetworkCheckAD());
    EXPECT_FALSE(ad()->getGameInitLock());
    EXPECT_FALSE(ad()->hasPendingCallback());
    EXPECT_EQ(ad()->getAD_Result(), 3);
    const auto closes = recordsOf(kCafeLog, kAdClose);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_THAT(closes[0], HasSubstr("\"Ad\":\"2\""));
    // Closing early is no view: the daily count grows with a reward, not with a show.
    EXPECT_EQ(ad()->getViewCount(), 0);
}

TEST_F(AdsResultTest, ARewardThenACloseCallsTheFeatureBackOnceOnALaterFrame)
{
    offer();
    javaResult(ZQAd::kResultRewarded);
    // The reward alone sets a flag. The callback waits for the close that follows, which is how
    // the feature gets its answer when the ad has left the screen.
    EXPECT_TRUE(ad()->getRewarded());
    javaResult(ZQAd::kResultClosed);
    EXPECT_EQ(probe->rewards, 0) << "not inside the platform's call";
    frames(2);
    EXPECT_EQ(probe->rewards, 1);
    EXPECT_EQ(ad()->getViewCount(), 1);
    // The close record stands for an ad left without a reward, so a rewarded show must not write
    // one although it is closed as well.
    EXPECT_TRUE(recordsOf(kCafeLog, kAdClose).empty());
    EXPECT_FALSE(ad()->getGameInitLock());

    // A second close has nothing pending any more.
    javaResult(ZQAd::kResultClosed);
    frames(2);
    EXPECT_EQ(probe->rewards, 1);
}

TEST_F(AdsResultTest, TheViewThatReachesTheDailyLimitIsReported)
{
    cafeAdInfo("LC=\"2\" ADC=\"1\" ADCT=\"" + std::to_string(kNow - 10) + "\"");
    ad()->get_cafe_ad_info(true);
    offer();
    // One view is already counted and the limit is 2, so this reward makes 1 + 1 = 2 and reaches
    // it. The record is written at that moment, and the next check is refused.
    javaResult(ZQAd::kResultRewarded);
    javaResult(ZQAd::kResultClosed);
    frames(2);
    EXPECT_EQ(probe->rewards, 1);
    EXPECT_EQ(recordsOf(kCafeLog, kAdMaxCount).size(), 1u);
    EXPECT_FALSE(ad()->fnADCheck(true)) << "the limit is reached";
}

// A show that fails must not leave the game locked, the feature's window held or the request gate
// shut: otherwise the next ad, and every request behind the gate, is blocked for the rest of the run.
struct FailedShowCase {
    const char* name;
    const char* order;      // the network that is asked to show
    const char* missing;    // a show method the Java side lacks; null when it has all three
    int code;               // the failure the Java side reports after the show; 0 for none
};

class AdsFailedShowTest : public AdsResultTest, public ::testing::WithParamInterface<FailedShowCase> {};

TEST_P(AdsFailedShowTest, ReleasesTheLockAndTheFeatureAndTheNextShowWorks)
{
    const FailedShowCase& c = GetParam();
    cafeAdInfo(std::string("OD=\"") + c.order + "\"");
    ad()->get_cafe_ad_info(true);
    ready(true, true, true);
    frames(2);  // the probe's pooled reference is gone; only the fixture's stays
    // The baseline for the leak check. The show takes hold of its target, and the count has to be
    // back at this value after a failed show as well as after a rewarded one.
    const unsigned refs = probe->referenceCount();
    if (c.missing)
        java->setMissing(kEngineHelperClass, c.missing);

    offer();
    // With code 0 nothing is reported from outside: the missing show method is itself the failure,
    // and the manager has to release everything without any result arriving.
    if (c.code != 0)
        javaResult(c.code);
    frames(2);
    EXPECT_FALSE(ad()->getGameInitLock()) << c.name;
    EXPECT_FALSE(shopApi().ZQAd.getGameInitLock()) << c.name;
    EXPECT_FALSE(ad()->hasPendingCallback()) << c.name;
    EXPECT_EQ(probe->referenceCount(), refs) << c.name << ": the feature is let go";
    EXPECT_FALSE(layer->getNetworkCheckAD()) << c.name << ": the request gate opens again";
    EXPECT_EQ(probe->rewards, 0) << c.name;
    EXPECT_TRUE(recordsOf(kCafeLog, kAdClose).empty()) << c.name << ": nothing was closed";

    // A late close of the failed show calls nothing back.
    javaResult(ZQAd::kResultClosed);
    frames(2);
    EXPECT_EQ(probe->rewards, 0) << c.name;

    if (c.missing)
        java->setMissing(kEngineHelperClass, c.missing, false);
    // The same manager goes through a complete show again, so a lock, callback or gate left over
    // from the failure would surface here.
    offer();
    EXPECT_TRUE(ad()->getGameInitLock()) << c.name;
    javaResult(ZQAd::kResultRewarded);
    javaResult(ZQAd::kResultClosed);
    frames(2);
    EXPECT_EQ(probe->rewards, 1) << c.name << ": the next show rewards";
    EXPECT_FALSE(ad()->getGameInitLock()) << c.name;
    EXPECT_EQ(probe->referenceCount(), refs) << c.name;
}

// The first three rows pair each network with its own failure code. Code -7 matches no network and
// still has to end the show, since nothing else would release it. The last three rows take away
// the show method of the network asked.
INSTANTIATE_TEST_SUITE_P(
    Roads, AdsFailedShowTest,
    ::testing::Values(FailedShowCase{"AdMob reports a failure", "2", nullptr, ZQAd::kFailAdmob},
                      FailedShowCase{"Unity Ads reports a failure", "1", nullptr, ZQAd::kFailUnityAds},
                      FailedShowCase{"AppLovin reports a failure", "3", nullptr, ZQAd::kFailAppLovin},
                      FailedShowCase{"a failure code of no known network", "2", nullptr, -7},
                      FailedShowCase{"no AdMob show on the Java side", "2", "AdmobRewardVideoShowJNI", 0},
                      FailedShowCase{"no Unity Ads show on the Java side", "1", "UnityAdsShowJNI", 0},
                      FailedShowCase{"no AppLovin show on the Java side", "3", "AppLovinShowJNI", 0}));

TEST_F(AdsResultTest, AnotherNetworkFailingToLoadLeavesTheAdOnScreenPending)
{
    offer();
    // AdMob is the ad on screen, as it is the one network ready. These two codes belong to Unity
    // Ads and AppLovin, so they tell of a failed load elsewhere and must not end the running show.
    javaResult(ZQAd::kFailUnityAds);
    javaResult(ZQAd::kFailAppLovin);
    EXPECT_TRUE(ad()->getGameInitLock());
    EXPECT_TRUE(ad()->hasPendingCallback());
    javaResult(ZQAd::kResultRewarded);
    javaResult(ZQAd::kResultClosed);
    frames(2);
    EXPECT_EQ(probe->rewards, 1);
    EXPECT_FALSE(ad()->getGameInitLock());
}

// --- failures and retries ------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    int code;
    // Unity Ads is initialised again for a retry, while the other two have a reload method of
    // their own.
    const char* retryMethod;
    // After failures 1, 2, 3, 4: whether a retry follows a minute later.
    bool retried[4];
    // Failure counter after each failure.
    int counts[4];
};

class AdsFailureTest : public AdsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AdsFailureTest, RetriesAMinuteLaterAndReportsTheThirdFailure)
{
    const FailureCase& c = GetParam();
    // A failure code is the negated network number: the AppLovin code -3 gives network 3.
    const eAD_NAME network = -c.code;
    for (int i = 0; i < 4; ++i) {
        // Taken anew in each round, so the comparison sees the retry of this failure alone and not
        // those of earlier rounds.
        const std::size_t before = javaCalls(c.retryMethod);
        javaResult(c.code);
        EXPECT_EQ(ad()->getFailCount(network), c.counts[i]) << c.name << " failure " << i + 1;
        // The tick runs every second of frames; the clock is moved past the minute.
        frames(45);
        EXPECT_EQ(javaCalls(c.retryMethod), before) << c.name << ": not before the minute";
        // The clock jumps 61 seconds, one past the minute. The frames after it let the tick notice
        // that the retry is due.
        setNow(now() + 61);
        frames(45);
        EXPECT_EQ(javaCalls(c.retryMethod), before + (c.retried[i] ? 1u : 0u)) << c.name << " failure " << i + 1;
    }
    const auto reports = recordsOf(kCafeLog, kAdFailLoad);
    // Four failures make one report. For AdMob and AppLovin the fourth must not report again, and
    // for Unity Ads it is the first of a new count.
    ASSERT_EQ(reports.size(), 1u) << c.name;
    EXPECT_THAT(reports[0], HasSubstr("\"Ad\":\"" + std::to_string(network) + "\""));
    EXPECT_THAT(reports[0], HasSubstr("\"AddInfo\":\"KR\""));
    EXPECT_TRUE(recordsOf(kCafeLog, kAdError).empty()) << "errors wait for the login";
}

// The third failure takes the AdMob and AppLovin counters from 2 to 4, past 3, so the fourth makes
// 5 and brings neither a retry nor a second report.
INSTANTIATE_TEST_SUITE_P(
    Networks, AdsFailureTest,
    ::testing::Values(FailureCase{"AdMob", ZQAd::kFailAdmob, "AdmobRewardReloadJNI", {true, true, false, false}, {1, 2, 4, 5}},
                      FailureCase{"AppLovin", ZQAd::kFailAppLovin, "AppLovinReloadJNI", {true, true, false, false},
                                  {1, 2, 4, 5}},
                      // Unity Ads starts again from zero after its report and keeps retrying.
                      FailureCase{"Unity Ads", ZQAd::kFailUnityAds, "UnityAdsInitJNI", {true, true, false, true},
                                  {1, 2, 0, 1}}));

TEST_F(AdsTest, AfterLoginEveryFailureIsAnErrorRecordAndTheEndOfLoadingListsFailedNetworks)
{
    ad()->setLoginCheck(true);
    javaResult(ZQAd::kFailAppLovin);
    javaResult(-7);
    const auto errors = recordsOf(kCafeLog, kAdError);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("\"Ad\":\"3\""));
    // A code of no known network is still recorded, with its negated value as the number.
    EXPECT_THAT(errors[1], HasSubstr("\"Ad\":\"7\""));
    EXPECT_TRUE(ad()->getAppLovinFail());
    EXPECT_FALSE(ad()->getAdmobFail());

    javaResult(ZQAd::kFailUnityAds);
    // The records are read from the recorded Java calls. Without clearing them, the three errors
    // written so far would be counted along with the list.
    java->clearCalls();
    ad()->fnADFailLog();
    const auto listed = recordsOf(kCafeLog, kAdError);
    ASSERT_EQ(listed.size(), 2u);
    // The list follows the network numbers and not the order of the failures: AppLovin failed
    // first but comes second. AdMob has not failed, and code 7 belongs to no network, so neither
    // appears.
    EXPECT_THAT(listed[0], HasSubstr("\"Ad\":\"1\""));
    EXPECT_THAT(listed[1], HasSubstr("\"Ad\":\"3\""));
}

// --- full-screen cool times ----------------------------------------------------------------------

struct FullscreenCase {
    const char* adi;   // attributes of the ADI node
    // Selects which cool time applies: 0 takes E, 1 takes F. Kind 5 has none of its own in the
    // rows below.
    int kind;
    int elapsed;       // seconds since the last full-screen ad
    bool expected;
};

class AdsFullscreenTest : public AdsTest, public ::testing::WithParamInterface<FullscreenCase> {};

TEST_P(AdsFullscreenTest, TheCoolTimesComeWithEveryAnswer)
{
    const FullscreenCase& c = GetParam();
    // Any answer's ADI node reaches the manager through the central check.
    server.setAnswer("cafe/any", std::string("<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><ADI ") + c.adi + " /></RSLT>");
    send("any");
    ASSERT_TRUE(framesUntil([&] { return !receiver->checked.empty(); }));
    ASSERT_TRUE(receiver->checked[0]);
    // The frames run while waiting moved the clock. Setting it back makes the elapsed seconds of
    // the case exact, which the rows one second apart depend on.
    setNow(kNow);
    EXPECT_EQ(ad()->isAdMobFullscreenView(kNow - static_cast<uint32_t>(c.elapsed), c.kind), c.expected)
        << c.adi << " kind " << c.kind << " after " << c.elapsed;
}

// The wait has to be exceeded, not just reached: with E 100 an age of 100 is refused and 101
// accepted. OF holds one switch per kind, separated by #, and a 0 at the position of the kind
// refuses even after 500 seconds. Kind 5 ignores E and waits 30 seconds.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AdsFullscreenTest,
    ::testing::Values(FullscreenCase{"E=\"100\" F=\"20\"", 0, 100, false}, FullscreenCase{"E=\"100\" F=\"20\"", 0, 101, true},
                      FullscreenCase{"E=\"100\" F=\"20\"", 1, 21, true}, FullscreenCase{"E=\"100\" OF=\"0#1#1\"", 0, 500, false},
                      FullscreenCase{"F=\"20\" OF=\"1#0\"", 1, 500, false}, FullscreenCase{"E=\"100\"", 5, 30, false},
                      FullscreenCase{"E=\"100\"", 5, 31, true}));

TEST_F(AdsTest, TheBackKeyAsksTheManagerAndTheViewMarkHoldsTheAdBack)
{
    ad()->fnSettingAdmobFullScreanCoolTime(nullptr, false);
    EXPECT_TRUE(shopApi().ZQAd.isAdMobFullscreenView(kNow - 1)) << "no cool time yet";
    // With no cool time the age alone would allow the ad, even more so after 1000 seconds. The
    // refusal below therefore comes from this mark.
    ad()->setAdMobFullScreenViewCheck(1);
    EXPECT_FALSE(shopApi().ZQAd.isAdMobFullscreenView(kNow - 1000));
}

TEST_F(AdsTest, AtLoginTheAdiNodeAlsoCarriesTheMonthlyMultiplier)
{
    // The parser works inside the buffer it is given and its nodes point into it, so the text has
    // to be a writable string that outlives the document.
    std::string text = "<ADI E=\"5\" C=\"3\" />";
    rapidxml::xml_document<char> doc;
    doc.parse<0>(text.data());
    ad()->fnSettingAdmobFullScreanCoolTime(doc.first_node(), false);
    EXPECT_EQ(layer->getMonthlyMagnificationBuff(), 0);
    ad()->fnSettingAdmobFullScreanCoolTime(doc.first_node(), true);
    // The flag marks the login read. The same node was read with false just before and left the
    // multiplier at 0.
    EXPECT_EQ(layer->getMonthlyMagnificationBuff(), 3);
    EXPECT_EQ(ad()->getFullscreenCoolTime(0), 5u);
}

// --- start-up ------------------------------------------------------------------------------------

TEST_F(AdsTest, TheGameLayerStartsBothNetworksOnceWithTheConfiguredIds)
{
    endLayer();
    // Whether the networks were started is remembered by the manager, so the old one has to go
    // before a first start can be observed.
    ZQAd::DeleteShareLocalizaion();
    setenv("CAFE_ADMOB_ID", "unit-7", 1);
    // The configuration picks up the environment here, so the variable must be set before this
    // call, and both must come before the new layer starts the networks.
    CZQConfig::instance().resetToInitial();
    java->clearCalls();
    ASSERT_NE(makeLayer(), nullptr);
    unsetenv("CAFE_ADMOB_ID");

    const auto admob = java->callsTo(kEngineHelperClass, "AdmobRewardVideoInitJNI");
    ASSERT_EQ(admob.size(), 1u);
    EXPECT_EQ(std::get<std::string>(admob[0].args[0]), "unit-7");
    EXPECT_EQ(javaCalls("UnityAdsInitJNI"), 1u);
    EXPECT_EQ(ad()->getParent(), layer) << "the tick runs on the game layer";
    EXPECT_TRUE(ad()->isScheduled(engine::schedule_selector(&ZQAd::fnTick)));

    // A second start is ignored even with another id, so the ids of the first start stay in force.
    ad()->fnAdmobRewardVideoInit("again");
    ad()->UnityAdsInit("again");
    EXPECT_EQ(javaCalls("AdmobRewardVideoInitJNI"), 1u);
    EXPECT_EQ(javaCalls("UnityAdsInitJNI"), 1u);

    // The loading chain's ad steps after the login reads.
    cafeAdInfo("OD=\"1\"");
    ad()->get_cafe_ad_info(true);
    ad()->fnAppLovinInit();
    ad()->setLoginCheck(true);
    EXPECT_EQ(ad()->getRotation(), (std::vector<eAD_NAME>{1}));
    EXPECT_EQ(javaCalls("AppLovinInitJNI"), 1u);
    EXPECT_TRUE(ad()->getLoginCheck());
}

} // namespace
} // namespace adstest
