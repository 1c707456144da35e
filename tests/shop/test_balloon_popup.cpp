// The balloon's gift popup as the player meets it: made by the window controller, opened by a
// touch on the balloon, and its three buttons tapped; the video plays through the ad manager and
// the Java side answers as the platform would.
#include "shop/test_ads_fixture.h"

#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/LabelTTF.h"
#include "shop/SNGADBallonWnd.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace adstest {
namespace {

using ::testing::HasSubstr;

// Each test starts with the popup built but hidden, one kind of video ready and canned answers for
// both balloon requests. The tests drive it through open() and tap(), then read the result from
// the popup's controls, the requests the server received and the Java calls.
class BalloonPopupTest : public AdsTest {
protected:
    void SetUp() override
    {
        // The base goes first because layer and server, used further down, belong to it.
        AdsTest::SetUp();
        // With the second flag set, the watch button has a reward video to play. A test that needs
        // none calls ready() again with all three flags off.
        ready(false, true, false);
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        // Created with new and kept as a raw pointer, so TearDown must release it.
        registry = new CZQLoadingSpriteMemMgr();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/UI_NEW2.Pack", false);
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        CZQLocalizaion::DeleteShareLocalizaion();
        ASSERT_TRUE(layer->fnCreateWndControler());
        controller = layer->getWndControler();
        ASSERT_NE(controller, nullptr);
        controller->GameCreateWnd();
        // The loading chain hands every window its layout file, one a frame.
        while (controller->SetLodingUiList() != 0) {
        }
        popup = SNGADBallonWnd::shared();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->isVisible()) << "made hidden";
        // The two answers carry different values, 7 here and 8 in the one for a new balloon. A
        // test that waits for value 8 therefore knows the new balloon's answer was read, and not
        // the one it opened with.
        server.setAnswer("event/complete_baloon_ad",
                         "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><BALOON RWD=\"N,3,7,0,0,5\" /></RSLT>");
        server.setAnswer("event/create_baloon_ad",
                         "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><BALOON RWD=\"Y,3,8,0,0,1\" /></RSLT>");
    }
    void TearDown() override
    {
        AdsTest::TearDown();
        registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        CZQLocalizaion::DeleteShareLocalizaion();
    }

    ZQBollonAdMgr* balloon() { return ZQBollonAdMgr::getShareUpgradeObjectData(); }
    // The balloon stand's touch opens the popup on the balloon on offer.
    void open(const char* balloonText)
    {
        // The text has to be read before the popup is shown, since the popup presents whatever
        // balloon is on offer at that moment. In "N,3,7,0,0,5" the N means a free gift, where Y
        // asks for a video, 7 is the gift's value and the last 5 is the count shown as "X 5".
        balloon()->fnReadBallonText(balloonText);
        popup->fnShowADBallon(true);
    }
    CZQBaseSpriteWnd* control(int index) { return popup->WndAtIndex(index); }
    bool shown(int index)
    {
        CZQBaseSpriteWnd* w = control(index);
        return w && w->isVisible();
    }
    std::string text(int index)
    {
        // The cast gives null for a missing control as well as for one of another type. Both end
        // in the "<no label>" text, so a comparison fails with a readable message and the test
        // does not crash.
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(control(index));
        return label && label->getLabelTTF() ? label->getLabelTTF()->getString() : std::string("<no label>");
    }
    // A finger on the middle of a control, in the screen's view coordinates.
    void tap(int index)
    {
        CZQBaseSpriteWnd* w = control(index);
        ASSERT_NE(w, nullptr);
        const engine::Size size = w->getContentSize();
        const engine::Point world = w->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
        // World y grows upwards and view y downwards, so y is flipped on the 480 high screen: a
        // control centred at world y 100 is touched at view y 380.
        const engine::Point viewPoint(world.x, 480 - world.y);
        engine::TouchDispatcher::instance().handleTouchesBegan({1}, {viewPoint});
        // The finger stays down for one frame, so press and release reach the window in separate
        // frames.
        frames(1);
        engine::TouchDispatcher::instance().handleTouchesEnded({1}, {viewPoint});
        frames(1);
    }
    std::size_t sent(const char* command) const { return server.requestsFor(std::string("event/") + command).size(); }

    CZQLoadingSpriteMemMgr* registry = nullptr;
    CZQWndControler* controller = nullptr;
    SNGADBallonWnd* popup = nullptr;
};

TEST_F(BalloonPopupTest, EachKindOfBalloonHasItsOwnFace)
{
    struct Case {
        const char* balloon;
        bool take, another;
        const char* title;
        const char* body;
    };
    // The two texts differ only in the first letter, so that letter alone decides which button and
    // which wording appear. The watch button is expected on both kinds.
    const Case cases[] = {
        {"N,3,7,0,0,5", true, false, "A gift balloon!", "Take the gift the balloon brought."},
        {"Y,3,7,0,0,5", false, true, "A video balloon!", "Watch a short video for this gift or ask for another balloon."},
    };
    for (const Case& c : cases) {
        open(c.balloon);
        ASSERT_TRUE(popup->isVisible()) << c.balloon;
        EXPECT_EQ(popup->getType(), WND_TYPE_POPUP);
        EXPECT_EQ(shown(SNGADBallonWnd::kTakeGift), c.take) << c.balloon;
        EXPECT_EQ(shown(SNGADBallonWnd::kAnother), c.another) << c.balloon;
        EXPECT_TRUE(shown(SNGADBallonWnd::kWatchAd));
        EXPECT_EQ(text(SNGADBallonWnd::kTitle), c.title);
        EXPECT_EQ(text(SNGADBallonWnd::kText), c.body);
        // The same popup object serves both cases, so it is hidden before the next text is read.
        popup->fnShowADBallon(false);
        EXPECT_FALSE(popup->isVisible());
    }
}

TEST_F(BalloonPopupTest, TheOpeningRaisesTheGiftAndRevealsItsCountLater)
{
    open("N,3,7,0,0,5");
    CZQBaseSpriteWnd* icon = control(SNGADBallonWnd::kGiftIcon);
    ASSERT_NE(icon, nullptr);
    // Read before any frame has run, so this is the resting place the rise is measured from.
    const float start = icon->getPosition().y;
    EXPECT_FALSE(shown(SNGADBallonWnd::kCount));
    // The label already holds its text while it is still hidden; only its visibility waits.
    EXPECT_EQ(text(SNGADBallonWnd::kCount), "X 5");
    frames(30);  // 0.75 s
    EXPECT_TRUE(shown(SNGADBallonWnd::kCount));
    EXPECT_TRUE(shown(SNGADBallonWnd::kCountShadow));
    EXPECT_FLOAT_EQ(icon->getPosition().y, start + SNGADBallonWnd::kIconRise);

    // A second opening starts from the same place, not from where the first one ended.
    popup->fnShowADBallon(false);
    // The count changes from 5 to 9, so a label left over from the first opening would be noticed.
    open("N,3,7,0,0,9");
    EXPECT_FLOAT_EQ(icon->getPosition().y, start);
    EXPECT_EQ(text(SNGADBallonWnd::kCount), "X 9");
}

TEST_F(BalloonPopupTest, WithoutABalloonThePopupDoesNotStayOpen)
{
    open("");
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(BalloonPopupTest, TakingTheFreeGiftCompletesWithoutAVideo)
{
    open("N,3,7,0,0,5");
    tap(SNGADBallonWnd::kTakeGift);
    // The request for a new balloon follows the completion of the old one, so once it has arrived
    // the completion can be checked without another wait.
    ASSERT_TRUE(framesUntil([&] { return sent("create_baloon_ad") == 1; }));
    const auto done = server.requestsFor("event/complete_baloon_ad");
    ASSERT_EQ(done.size(), 1u);
    // The last field tells whether a video was watched: 0 here, 1 in the tests that play one.
    EXPECT_EQ(done[0].P, "70,0");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(recordsOf(kEventLog, kBalloonDoneNo).size(), 1u);
    EXPECT_EQ(shows(), 0u);
}

TEST_F(BalloonPopupTest, AskingForAnotherBalloonClosesThePopup)
{
    open("Y,3,7,0,0,5");
    tap(SNGADBallonWnd::kAnother);
    EXPECT_FALSE(popup->isVisible());
    // The opened balloon had value 7, so 8 can only come from the server's answer for the new
    // balloon. Waiting for it also makes the request counts below final.
    ASSERT_TRUE(framesUntil([&] { return balloon()->getGift().value == 8; }));
    EXPECT_EQ(sent("create_baloon_ad"), 1u);
    EXPECT_EQ(sent("complete_baloon_ad"), 0u);
}

TEST_F(BalloonPopupTest, WatchingTheVideoGivesTheGiftOnceThePlatformReportsTheReward)
{
    open("Y,3,7,0,0,5");
    tap(SNGADBallonWnd::kWatchAd);
    EXPECT_EQ(lastShown(), eAD_NAME_ADMOB_REWARD_VIDEO);
    EXPECT_TRUE(layer->getNetworkCheckAD()) << "the gate stays shut while the video plays";
    EXPECT_TRUE(popup->isVisible());

    // The platform: reward earned, then the video closed.
    javaResult(ZQAd::kResultRewarded);
    // Both results are needed, in this order. The reward earns the gift, while a close without it
    // gives nothing, as the next test shows.
    javaResult(ZQAd::kResultClosed);
    ASSERT_TRUE(framesUntil([&] { return sent("create_baloon_ad") == 1; }));
    const auto done = server.requestsFor("event/complete_baloon_ad");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].P, "70,1");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(layer->getNetworkCheckAD());
    const auto reports = recordsOf(kEventLog, kBalloonDone);
    ASSERT_EQ(reports.size(), 1u);
    // The report repeats the text of the balloon that was opened, though a new one has been
    // requested by now.
    EXPECT_THAT(reports[0], HasSubstr("\"AddInfo\":\"RWD:N,3,7,0,0,5 AD:1\""));
    EXPECT_THAT(reports[0], HasSubstr("\"Ad\":\"2\""));
}

TEST_F(BalloonPopupTest, AVideoClosedEarlyGivesNothingAndFreesTheGate)
{
    open("Y,3,7,0,0,5");
    tap(SNGADBallonWnd::kWatchAd);
    javaResult(ZQAd::kResultClosed);
    // A few spare frames, so that a completion sent by mistake would have time to reach the server
    // before the count is read.
    frames(5);
    EXPECT_EQ(sent("complete_baloon_ad"), 0u);
    EXPECT_FALSE(layer->getNetworkCheckAD());
    EXPECT_TRUE(popup->isVisible()) << "the player may still ask for another balloon";
}

TEST_F(BalloonPopupTest, AVideoThatCannotPlayLeavesThePopupReadyForAnotherTry)
{
    open("Y,3,7,0,0,5");
    // First failure: the Java method cannot be found, so the video is never started and no result
    // will ever arrive to end the wait.
    java->setMissing(kEngineHelperClass, "AdmobRewardVideoShowJNI");
    tap(SNGADBallonWnd::kWatchAd);
    EXPECT_EQ(shows(), 0u);
    EXPECT_FALSE(layer->getNetworkCheckAD()) << "no video comes, so no close would open the gate";
    EXPECT_TRUE(popup->isVisible());

    java->setMissing(kEngineHelperClass, "AdmobRewardVideoShowJNI", false);
    tap(SNGADBallonWnd::kWatchAd);
    ASSERT_EQ(shows(), 1u);
    // Second failure: the call reaches Java this time, but the platform answers that it failed.
    // The gate and the game lock must both be released by that answer alone, as no close follows.
    javaResult(ZQAd::kFailAdmob);
    frames(5);
    EXPECT_FALSE(layer->getNetworkCheckAD());
    EXPECT_FALSE(ad()->getGameInitLock());
    EXPECT_EQ(sent("complete_baloon_ad"), 0u);

    tap(SNGADBallonWnd::kWatchAd);
    // Two and not three, because the first tap never reached Java. This last try shows that
    // neither failure left anything behind that blocks a normal reward.
    ASSERT_EQ(shows(), 2u);
    javaResult(ZQAd::kResultRewarded);
    javaResult(ZQAd::kResultClosed);
    ASSERT_TRUE(framesUntil([&] { return sent("create_baloon_ad") == 1; }));
    const auto done = server.requestsFor("event/complete_baloon_ad");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].P, "70,1");
}

TEST_F(BalloonPopupTest, WithNoVideoReadyTheWatchButtonClosesAndTheWaitStartsAgain)
{
    ready(false, false, false);
    open("Y,3,7,0,0,5");
    tap(SNGADBallonWnd::kWatchAd);
    EXPECT_EQ(shows(), 0u);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(layer->getNetworkCheckAD());
    EXPECT_NE(balloon()->getActionByTag(ZQBollonAdMgr::kWaitTag), nullptr) << "the cycle checks again later";

    // A refused gate leaves the popup as it is.
    ready(false, true, false);
    open("Y,3,7,0,0,5");
    // A video is ready again, so it is the slow send that stops this one from starting. Unlike the
    // case above, the popup stays open.
    sendSlow(150);
    tap(SNGADBallonWnd::kWatchAd);
    EXPECT_EQ(shows(), 0u);
    EXPECT_TRUE(popup->isVisible());
}

} // namespace
} // namespace adstest
