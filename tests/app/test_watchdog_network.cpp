// The watchdog of hanging requests: the layer's tick that opens the network-delay window after
// more than five seconds in flight, and the window's waiting notice, restart offer at 30 s and
// forced restart at 60 s. Half-second frames keep the sums exact.
#include "GameLayerFixture.h"

#include "app/CSNGNetworkDelayWnd.h"
#include "ui/CZQWndControler.h"

namespace gltest {
namespace {

constexpr float kStep = 0.5f;

class Watchdog : public GameLayerTest {
protected:
    void SetUp() override
    {
        GameLayerTest::SetUp();
        ASSERT_NE(makeLayer(), nullptr);
        ASSERT_TRUE(layer->fnCreateWndControler());
        CZQWndControler* ui = layer->getWndControler();
        ASSERT_EQ(ui->getParent(), layer);
        EXPECT_EQ(ui->getZOrder(), CZQGameLayer::kWndControlerZ);
        ui->GameCreateWnd();
        // As the loading chain does: every registered window gets its layout file.
        while (ui->SetLodingUiList() == 1) {
        }
        window = ui->getWndAs<CSNGNetworkDelayWnd>(WndSlot::NetworkDelayWnd);
        ASSERT_NE(window, nullptr);
        layer->setbInitEnd(true);
        layer->fnStartNetworkWatch();
    }
    // A request that stays in flight for the whole test; the server lets go when it stops.
    void hang() { sendSlow(20000); }
    void step(int n) { frames(n, kStep); }
    bool shown(int index)
    {
        CZQBaseSpriteWnd* w = window->WndAtIndex(index);
        return w && w->isVisible();
    }
    void touchEnd(int index)
    {
        stWndEventPrc e;
        e.message = WND_MSG_ENDED;
        e.index = index;
        EXPECT_EQ(window->EventPro(e), 1);
    }

    CSNGNetworkDelayWnd* window = nullptr;
};

TEST_F(Watchdog, OpensOnlyAfterTheGraceAndMoreThanFiveSecondsInFlight)
{
    hang();
    step(20);  // the ten-second grace
    EXPECT_FLOAT_EQ(layer->getNetworkGrace(), 0.0f);
    EXPECT_FLOAT_EQ(layer->getNetworkWaitTime(), 0.0f);
    step(10);  // 5.0 s in flight exactly
    EXPECT_FALSE(window->isVisible());
    step(1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FLOAT_EQ(layer->getNetworkWaitTime(), 0.0f);
    step(20);
    EXPECT_FLOAT_EQ(layer->getNetworkWaitTime(), 0.0f) << "no counting while the window shows";
}

TEST_F(Watchdog, IdleNetworkAndWatchOffNeverOpenTheWindow)
{
    step(60);
    EXPECT_FALSE(window->isVisible()) << "nothing in flight";
    layer->setNetworkWatchOn(false);
    hang();
    step(60);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FLOAT_EQ(layer->getNetworkGrace(), 0.0f) << "grace ran out before the watch went off";
    window->setShow(true);  // the connect-fail service still opens it
    EXPECT_TRUE(window->isVisible());
}

TEST_F(Watchdog, WindowWaitsThenOffersThenForcesTheRestart)
{
    hang();
    layer->setProgressShown(true);
    window->setShow(true);
    EXPECT_EQ(window->getType(), WND_TYPE_POPUP) << "read on first show, it shows the backdrop";
    EXPECT_EQ(window->getDelayStage(), CSNGNetworkDelayWnd::kStageOpened);
    EXPECT_FALSE(shown(CSNGNetworkDelayWnd::kWaitNotice));
    EXPECT_FALSE(shown(CSNGNetworkDelayWnd::kRestartOffer));

    step(1);
    EXPECT_EQ(window->getDelayStage(), CSNGNetworkDelayWnd::kStageWaiting);
    EXPECT_TRUE(shown(CSNGNetworkDelayWnd::kWaitNotice));
    EXPECT_TRUE(shown(CSNGNetworkDelayWnd::kWaitNoticeText));
    EXPECT_EQ(javaCalls("fnStopProgress"), 1u) << "the game's spinner gives way to the notice";
    touchEnd(CSNGNetworkDelayWnd::kRestartBtn);
    EXPECT_EQ(javaCalls("RestartApp"), 0u) << "no restart before the offer";

    step(59);  // 30.0 s
    EXPECT_EQ(window->getDelayStage(), CSNGNetworkDelayWnd::kStageWaiting);
    step(1);
    EXPECT_EQ(window->getDelayStage(), CSNGNetworkDelayWnd::kStageOffer);
    EXPECT_TRUE(shown(CSNGNetworkDelayWnd::kRestartOffer));
    EXPECT_FALSE(shown(CSNGNetworkDelayWnd::kWaitNotice));

    step(59);  // 60.0 s
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(javaCalls("RestartApp"), 0u);
    step(1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(javaCalls("RestartApp"), 1u);
    step(10);
    EXPECT_EQ(javaCalls("RestartApp"), 1u) << "the tick ended with the restart";
}

TEST_F(Watchdog, PlayerRestartsFromTheOfferAndAnIdleMomentClosesTheWindow)
{
    hang();
    window->setShow(true);
    step(61);
    ASSERT_EQ(window->getDelayStage(), CSNGNetworkDelayWnd::kStageOffer);
    stWndEventPrc began;
    began.message = WND_MSG_BEGAN;
    began.index = CSNGNetworkDelayWnd::kRestartBtn;
    window->EventPro(began);
    EXPECT_EQ(javaCalls("RestartApp"), 0u) << "only the end of a touch restarts";
    touchEnd(CSNGNetworkDelayWnd::kRestartBtn);
    EXPECT_EQ(javaCalls("RestartApp"), 1u);

    server.stop();  // the hanging request ends
    ASSERT_TRUE(framesUntil([&] { return !window->isVisible(); }));
    EXPECT_EQ(window->getDelayStage(), CSNGNetworkDelayWnd::kStageOpened);
    EXPECT_FLOAT_EQ(window->getDelayTime(), 0.0f);
}

TEST_F(Watchdog, AFailedRequestShowsTheWindowAMomentThoughNothingIsLeftInFlight)
{
    // The wired subsystems answer: the failed answer reaches its sender, whose check opens the
    // window through the controller.
    server.setFault("cafe/ping", testserver::Fault::httpStatus(500));
    send("ping");
    ASSERT_TRUE(framesUntil([&] { return inFlight() == 0; }));
    ASSERT_TRUE(window->isVisible());
    step(1);
    EXPECT_TRUE(window->isVisible()) << "held open though nothing is in flight";
    EXPECT_TRUE(shown(CSNGNetworkDelayWnd::kWaitNotice));
    step(static_cast<int>(CSNGNetworkDelayWnd::kFailNoticeHold / kStep) + 1);
    EXPECT_FALSE(window->isVisible());

    // A hang after the notice is counted from its own start.
    hang();
    window->fnShowConnectFail();
    step(3);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FLOAT_EQ(window->getDelayTime(), 3 * kStep);
}

} // namespace
} // namespace gltest
