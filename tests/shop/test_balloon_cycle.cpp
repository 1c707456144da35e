// The gift balloon: its texts, its three server requests, the five-minute wait kept across
// restarts, the checks while no video may be offered, and the completion with and without a video.
#include "shop/test_ads_fixture.h"

#include <array>

#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "events/EventsApi.h"
#include "shop/ShopApi.h"

namespace adstest {
namespace {

using ::testing::HasSubstr;

class BalloonTest : public AdsTest {
protected:
    void SetUp() override
    {
        AdsTest::SetUp();
        // AdMob alone has a video, which lets the balloon cycle run without its checks for a
        // missing video. Tests of that wait switch it off again.
        ready(false, true, false);
        stand = engine::Node::create();
        stand->setContentSize(engine::Size(60, 80));
        stand->setPosition(engine::Point(300, 200));
        // The layer holds the stand from here on, which is why the plain pointer in the fixture
        // stays valid while frames run.
        layer->addChild(stand);
        // The links put recorders in place of other modules, so a test can tell exactly what the
        // balloon passed on: missions counted, gifts shown and cards added.
        eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp.link(
            [this](int kind, int count, int, int, int, int, int) { missions.push_back({kind, count}); });
        shopApi().VAZNewMagicShopResultWnd.fnResultShow_GType.link(
            [this](bool show, const tagPACKAGECELL* gift, bool second) {
                EXPECT_TRUE(show);
                EXPECT_TRUE(second) << "the balloon's gift is the second step of the balloon";
                ASSERT_NE(gift, nullptr);
                // The gift is copied, because the pointer is only known to be good during the
                // call.
                shownGifts.push_back(*gift);
            });
        shopApi().CSNGNewMagicShopWnd.fnCalculCardCount.link([this](int card, int mode, int count) {
            cards.push_back({card, mode, count});
        });
    }

    ZQBollonAdMgr* balloon() { return ZQBollonAdMgr::getShareUpgradeObjectData(); }
    // The stand handed over and placed, as the interior object manager does at load.
    void placeStand()
    {
        // The object comes before its position, since placing works on the stand handed over and
        // starts the wait.
        balloon()->fnSetBallonObj(stand);
        balloon()->fnSetBallonObjPos();
    }
    // Whole seconds of frames at a coarse step (the game's clock and actions follow).
    void seconds(float s)
    {
        // The cast drops a rest below half a second. 100.5 seconds make 201 steps, while 0.4 would
        // make none.
        const int n = static_cast<int>(s / 0.5f);
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(0.5f);
    }
    void balloonAnswer(const char* command, const std::string& element)
    {
        // Wraps the element in an accepted answer. Tests of a refusal set their answer directly,
        // because the result here is fixed at 1.
        server.setAnswer(std::string("event/") + command,
                         "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\">" + element + "</RSLT>");
    }
    std::size_t sent(const char* command) const { return server.requestsFor(std::string("event/") + command).size(); }

    engine::Node* stand = nullptr;
    std::vector<std::pair<int, int>> missions;
    std::vector<tagPACKAGECELL> shownGifts;
    std::vector<std::array<int, 3>> cards;
};

// --- texts ---------------------------------------------------------------------------------------

TEST_F(BalloonTest, ABalloonTextGivesTheKindOfBalloonAndItsGift)
{
    // A capital N as the first field means a free balloon. The other letters used, A, Y and the
    // small n, mean one for a video, so the comparison depends on the case. Numbers left out are
    // 0: "A,1,200" gives kind 1, value 200 and zeros for the rest.
    struct Case {
        const char* text;
        int state;
        tagPACKAGECELL gift;
    };
    const Case cases[] = {
        {"N,12,3,0,0,5", ZQBollonAdMgr::kStateFree, {12, 3, 0, 0, 5}},
        {"A,1,200", ZQBollonAdMgr::kStateAd, {1, 200, 0, 0, 0}},
        {"n,4,1,2,3,9", ZQBollonAdMgr::kStateAd, {4, 1, 2, 3, 9}},
        {"", ZQBollonAdMgr::kStateNone, {}},
    };
    for (const Case& c : cases) {
        // Each text is read by a new manager. Otherwise the empty text would meet the state and
        // gift of the case before it.
        ZQBollonAdMgr::DeleteShareUpgradeObjectData();
        balloon()->fnReadBallonText(c.text);
        const tagPACKAGECELL& g = balloon()->getGift();
        EXPECT_EQ(balloon()->getState(), c.state) << c.text;
        EXPECT_EQ(std::vector<int>({g.kind, g.value, g.subtype, g.frame, g.count}),
                  std::vector<int>({c.gift.kind, c.gift.value, c.gift.subtype, c.gift.frame, c.gift.count}))
            << c.text;
    }
}

// --- requests ------------------------------------------------------------------------------------

TEST_F(BalloonTest, TheLoginReadKeepsTheDaysCountAndItsBalloon)
{
    balloonAnswer("get_baloon_ad", "<BAEV N=\"3\" AD=\"N,2,100,0,0,1\" />");
    balloon()->get_baloon_ad(true);
    ASSERT_EQ(sent("get_baloon_ad"), 1u);
    EXPECT_EQ(server.requestsFor("event/get_baloon_ad")[0].P, "70");
    EXPECT_EQ(balloon()->getDayCount(), 3);
    EXPECT_EQ(balloon()->getState(), ZQBollonAdMgr::kStateFree);
    EXPECT_EQ(balloon()->getGift().value, 100);
    // The answer already carried a balloon. Asking for a new one would replace the gift the player
    // still has on offer.
    EXPECT_EQ(sent("create_baloon_ad"), 0u);

    // The server's midnight starts the day's count again.
    shopApi().ZQBollonAdMgr.setDayCount(0);
    EXPECT_EQ(balloon()->getDayCount(), 0);
}

TEST_F(BalloonTest, ALoginReadWithoutABalloonAsksForANewOneAtOnce)
{
    balloonAnswer("get_baloon_ad", "<BAEV N=\"1\" />");
    balloonAnswer("create_baloon_ad", "<BALOON RWD=\"Y,5,7,0,0,2\" />");
    balloon()->fnSetBallonObj(stand);
    // Made visible beforehand, as the check at the end could not show that the new balloon hides
    // the stand if it were hidden from the start.
    stand->setVisible(true);
    balloon()->get_baloon_ad(true);
    // The answer had no AD attribute, and the create request follows within the same call, so no
    // frames are needed before its balloon can be read.
    EXPECT_EQ(sent("create_baloon_ad"), 1u);
    EXPECT_EQ(balloon()->getState(), ZQBollonAdMgr::kStateAd);
    EXPECT_EQ(balloon()->getGift().count, 2);
    EXPECT_FALSE(stand->isVisible()) << "a new balloon hides the old one first";
}

TEST_F(BalloonTest, BelowTheAdMinimumLevelNothingIsAsked)
{
    // One below the minimum of 9. Each of the three requests has to look at the level itself, and
    // create does so both with true and with false.
    record()->setLevel(8);
    balloon()->get_baloon_ad(true);
    balloon()->create_baloon_ad(true);
    balloon()->create_baloon_ad(false);
    // Puts a balloon on offer, so the completion below is stopped by the level and not for want of
    // a balloon.
    balloon()->fnReadBallonText("N,1,1,0,0,1");
    layer->setNetworkCheckAD(true);
    balloon()->complete_baloon_ad(false, 1);
    frames(2);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(layer->getNetworkCheckAD()) << "a completion that cannot go out ends the ad's hold on the gate";
}

TEST_F(BalloonTest, AskingForAnotherBalloonWaitsForTheGateAndRestartsTheWait)
{
    balloonAnswer("create_baloon_ad", "<BALOON RWD=\"N,3,1,0,0,4\" />");
    // Keeps a request in flight long enough for the create call to meet a busy gate.
    sendSlow(150);
    balloon()->create_baloon_ad(false);
    EXPECT_EQ(sent("create_baloon_ad"), 0u) << "refused while another request is in flight";
    ASSERT_TRUE(framesUntil([&] { return inFlight() == 0; }));

    // The timer is cleared so that the second attempt is not refused because of the request that
    // has just ended.
    layer->setNetworkTimer(0);
    balloon()->create_baloon_ad(false);
    ASSERT_TRUE(framesUntil([&] { return balloon()->getState() == ZQBollonAdMgr::kStateFree; }));
    EXPECT_EQ(balloon()->getGift().count, 4);
    // The stored value is the moment the new balloon came, not the moment it is due; readers add
    // the 300 seconds themselves.
    EXPECT_EQ(readSetting(settings_keys::kBallonAD), static_cast<int>(now())) << "the next balloon is due in 300 s";
}

// --- completion ----------------------------------------------------------------------------------

struct CompletionCase {
    const char* balloon;    // the balloon on offer
    int watched;
    int action;             // analytics action of the "event" category
    bool counted;           // the monthly mission counts one step
};

class BalloonCompletionTest : public BalloonTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(BalloonCompletionTest, TheGiftIsGivenReportedAndTheNextBalloonPrepared)
{
    const CompletionCase& c = GetParam();
    balloonAnswer("complete_baloon_ad", "<BALOON RWD=\"N,12,4,0,0,3\" />");
    balloonAnswer("create_baloon_ad", "<BALOON RWD=\"N,2,50,0,0,1\" />");
    balloon()->fnSetBallonObj(stand);
    balloon()->fnReadBallonText(c.balloon);
    // A balloon taken without a video never had the gate, so it is held just for the watched
    // cases. In both the gate must be open at the end.
    if (c.watched)
        layer->setNetworkCheckAD(true);  // the video's reward arrives with the gate held
    balloon()->complete_baloon_ad(false, c.watched);
    // The create request is the last link of the chain, sent after the completion has been
    // answered, so its arrival shows that the answer was worked through.
    ASSERT_TRUE(framesUntil([&] { return sent("create_baloon_ad") == 1; }));
    frames(1);

    const auto done = server.requestsFor("event/complete_baloon_ad");
    ASSERT_EQ(done.size(), 1u);
    // The second field tells the server whether a video was watched: the rows send "70,0" or
    // "70,1".
    EXPECT_EQ(done[0].P, "70," + std::to_string(c.watched));
    EXPECT_FALSE(layer->getNetworkCheckAD());

    const auto reports = recordsOf(kEventLog, c.action);
    ASSERT_EQ(reports.size(), 1u);
    // The record for a watched video adds the AD field; the one without a video carries the gift
    // text alone. The text is that of the completion's answer, not of the balloon on offer.
    const std::string detail =
        c.action == kBalloonDone ? "RWD:N,12,4,0,0,3 AD:" + std::to_string(c.watched) : "RWD:N,12,4,0,0,3";
    EXPECT_THAT(reports[0], HasSubstr("\"AddInfo\":\"" + detail + "\""));
    const std::vector<std::pair<int, int>> counted = c.counted ? std::vector<std::pair<int, int>>{{18, 1}}
                                                               : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(missions, counted);

    // The gift given shows in the gacha result; its cards reach the mystery store.
    ASSERT_EQ(shownGifts.size(), 1u);
    // The balloon on offer had kind 1 and the answer has kind 12. The server's answer decides what
    // is given.
    EXPECT_EQ(shownGifts[0].kind, 12);
    EXPECT_EQ(cards, (std::vector<std::array<int, 3>>{{3, 3, 3}}));
    // The next balloon is the create answer's, due 300 s from now.
    EXPECT_EQ(balloon()->getState(), ZQBollonAdMgr::kStateFree);
    EXPECT_EQ(balloon()->getGift().value, 50);
    EXPECT_EQ(readSetting(settings_keys::kBallonAD), static_cast<int>(now()));
}

// The mission follows the video and not the kind of balloon: a free balloon counts when a video
// was watched with it and does not count otherwise.
INSTANTIATE_TEST_SUITE_P(Outcomes, BalloonCompletionTest,
                         ::testing::Values(CompletionCase{"N,1,1,0,0,1", 0, kBalloonDoneNo, false},
                                           CompletionCase{"N,1,1,0,0,1", 1, kBalloonDone, true},
                                           CompletionCase{"Y,1,1,0,0,1", 1, kBalloonDone, true}));

TEST_F(BalloonTest, ABalloonGoneOnTheServerIsReplacedAtOnce)
{
    server.setAnswer("event/complete_baloon_ad", "<RSLT Result=\"-2\" timestamp=\"{{timestamp}}\"><BALOON /></RSLT>");
    balloonAnswer("create_baloon_ad", "<BALOON RWD=\"Y,2,9,0,0,1\" />");
    balloon()->fnReadBallonText("N,1,1,0,0,1");
    balloon()->complete_baloon_ad(false, 0);
    // The refusal leads straight to a new request; the player is not left with a balloon the
    // server no longer knows.
    ASSERT_TRUE(framesUntil([&] { return sent("create_baloon_ad") == 1; }));
    EXPECT_EQ(balloon()->getState(), ZQBollonAdMgr::kStateAd);
    EXPECT_TRUE(records().empty()) << "nothing was given";
    EXPECT_TRUE(shownGifts.empty());

    // Without a balloon on offer a completion sends nothing.
    balloon()->setState(ZQBollonAdMgr::kStateNone);
    balloon()->complete_baloon_ad(true, 0);
    // Still the one request from before: without a balloon on offer the call returns before it
    // sends anything.
    EXPECT_EQ(sent("complete_baloon_ad"), 1u);
}

TEST_F(BalloonTest, ALostCompletionBringsTheSameBalloonBackAndTheNextTakeGivesIt)
{
    balloon()->fnSetBallonObj(stand);
    balloon()->fnReadBallonText("N,1,1,0,0,1");
    server.setFault("event/complete_baloon_ad", testserver::Fault::httpStatus(500));
    layer->setNetworkCheckAD(true);
    balloon()->complete_baloon_ad(false, 1);
    EXPECT_FALSE(stand->isVisible()) << "hidden while the completion is on its way";
    // The request having arrived is not enough. The failure is handled once nothing is in flight
    // any more, and the frame after it brings the stand back.
    ASSERT_TRUE(framesUntil([&] { return sent("complete_baloon_ad") == 1 && inFlight() == 0; }));
    frames(1);
    EXPECT_FALSE(layer->getNetworkCheckAD());
    EXPECT_TRUE(stand->isVisible()) << "the gift is still there to take";
    // The state stays as it was, which is what lets the second completion below go out; with no
    // balloon on offer it would send nothing.
    EXPECT_EQ(balloon()->getState(), ZQBollonAdMgr::kStateFree);
    EXPECT_TRUE(shownGifts.empty());

    balloonAnswer("complete_baloon_ad", "<BALOON RWD=\"N,1,1,0,0,1\" />");
    balloonAnswer("create_baloon_ad", "<BALOON RWD=\"N,2,50,0,0,1\" />");
    layer->setNetworkTimer(0);
    balloon()->complete_baloon_ad(false, 1);
    ASSERT_TRUE(framesUntil([&] { return sent("create_baloon_ad") == 1; }));
    // Two completions were sent but one was answered, so the gift is shown once.
    EXPECT_EQ(shownGifts.size(), 1u);
}

TEST_F(BalloonTest, ALostCreateIsAskedAgainWhenTheNextBalloonWouldBeDue)
{
    balloon()->fnSetBallonObj(stand);
    server.setFault("event/create_baloon_ad", testserver::Fault::closedWithoutAnswer());
    balloon()->create_baloon_ad(false);
    ASSERT_TRUE(framesUntil([&] { return sent("create_baloon_ad") == 1 && inFlight() == 0; }));
    // No balloon may be on offer after a lost answer. The next attempt comes from the timer and
    // not from the failure itself.
    EXPECT_EQ(balloon()->getState(), ZQBollonAdMgr::kStateNone);

    balloonAnswer("create_baloon_ad", "<BALOON RWD=\"Y,2,9,0,0,1\" />");
    layer->setNetworkTimer(0);
    // Stops 10 seconds before the interval is over, and the 20 seconds below carry it 10 past,
    // which places the new request around the 300 seconds and not earlier.
    seconds(ZQBollonAdMgr::kBalloonInterval - 10);
    EXPECT_EQ(sent("create_baloon_ad"), 1u);
    seconds(20);
    ASSERT_TRUE(framesUntil([&] { return balloon()->getState() == ZQBollonAdMgr::kStateAd; }));
    EXPECT_EQ(sent("create_baloon_ad"), 2u);
}

// --- timing --------------------------------------------------------------------------------------

struct WaitCase {
    const char* name;
    int storedAgo;     // "BallonAD" this many seconds before the login
    float hiddenFor;   // the balloon is still hidden after this many seconds
};

class BalloonWaitTest : public BalloonTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(BalloonWaitTest, TheWaitAtLoginIsWhatIsLeftOfTheFiveMinutes)
{
    const WaitCase& c = GetParam();
    // Stored before the stand is placed, because placing reads it to work out the wait that is
    // left.
    writeSetting(settings_keys::kBallonAD, static_cast<int>(kNow) - c.storedAgo);
    placeStand();
    // The stand was put at 200, so the balloon hangs 200 above it.
    EXPECT_EQ(stand->getPosition().y, 400.0f) << "the balloon floats above its stand";
    if (c.hiddenFor > 0) {
        EXPECT_FALSE(stand->isVisible());
        // Looks one second before the end and one second after it: with 200 left, the balloon is
        // hidden at 199 and visible at 201.
        seconds(c.hiddenFor - 1);
        EXPECT_FALSE(stand->isVisible()) << c.name;
        seconds(2);
    }
    EXPECT_TRUE(stand->isVisible()) << c.name;
    // It fades in and bobs for ever.
    EXPECT_GT(engine::Director::instance().getActionManager().numberOfRunningActionsInTarget(stand), 0u);
    // Three seconds are enough for the fade to finish. The bobbing goes on, so the height is
    // compared with a tolerance of 10 and not exactly.
    seconds(3);
    EXPECT_EQ(stand->getOpacity(), 255);
    EXPECT_NEAR(stand->getPosition().y, 400.0f, 10.0f);
}

// What is left is 300 minus the age: 100 seconds ago leaves 200, and 400 leaves nothing. The last
// row stores kNow - kNow = 0, the value of a setting that was never written.
INSTANTIATE_TEST_SUITE_P(Stored, BalloonWaitTest,
                         ::testing::Values(WaitCase{"100 s ago: 200 s left", 100, 200},
                                           WaitCase{"400 s ago: at once", 400, 0},
                                           WaitCase{"never: at once", static_cast<int>(kNow), 0}));

TEST_F(BalloonTest, WhileNoVideoMayBeOfferedTheCycleAsksAgainEveryTenSeconds)
{
    ready(false, false, false);
    writeSetting(settings_keys::kBallonAD, static_cast<int>(kNow) - 100);
    placeStand();
    // A second start must not add a second round of checks.
    balloon()->fnCompleteAfterReBallon(true);
    java->clearCalls();
    seconds(100.5f);
    // A check every 10 seconds makes 10 in 100.5 seconds, each asking AdMob once. A second round
    // started by the call above would make 20.
    EXPECT_EQ(javaCalls("isAdmobRewardVideoJNI"), 10u);
    EXPECT_FALSE(stand->isVisible());

    // A video becomes ready: the login's wait resumes from the stored time (300 s after it).
    ready(false, true, false);
    seconds(10);
    // The setting holds kNow - 100, and 300 seconds after that is kNow + 200. The time spent
    // without a video does not push the due moment back.
    const uint32_t due = kNow + 200;
    // Counted from the present clock, as the earlier frames have already used up part of the wait.
    // It stops 2 seconds short, and the 4 seconds below go past the due time.
    seconds(static_cast<float>(due - now()) - 2);
    EXPECT_FALSE(stand->isVisible());
    seconds(4);
    EXPECT_TRUE(stand->isVisible());
}

TEST_F(BalloonTest, NoBalloonShowsOnAFriendsMap)
{
    layer->setisFriendMap(true);
    balloon()->fnSetBallonObj(stand);
    EXPECT_FALSE(stand->isVisible());
    EXPECT_EQ(balloon()->getBallonObj(), nullptr) << "a friend's stand is not the player's balloon";

    layer->setisFriendMap(false);
    // Handed over again on the player's own map, because the first attempt was turned away and the
    // manager has no stand yet.
    balloon()->fnSetBallonObj(stand);
    layer->setisFriendMap(true);
    balloon()->fnBallonShow();
    // Long enough to include the retry at 20 seconds, which has to be refused as well while the
    // friend's map is open.
    seconds(30);
    EXPECT_FALSE(stand->isVisible());
    layer->setisFriendMap(false);
    // The next retry falls at 40 seconds. With the 30 before, these 21 reach 51 and take it in.
    seconds(21);
    EXPECT_TRUE(stand->isVisible()) << "the show is tried again every 20 s";
}

TEST_F(BalloonTest, TheLevelUpToTheAdLevelShowsTheFirstBalloonAtOnce)
{
    balloon()->fnSetBallonObj(stand);
    balloon()->setBallonNowShow(true);
    balloon()->fnCompleteAfterReBallon(false);
    EXPECT_TRUE(stand->isVisible());
    // The mark is used up by this show, so later balloons go through the usual wait again.
    EXPECT_FALSE(balloon()->getBallonNowShow());
}

} // namespace
} // namespace adstest
