/*
 * Watches how long requests stay in flight and moves a popup from a waiting notice to a restart
 * offer and finally to an app restart. setShow resets the clock and the stage and starts or stops
 * tick, and fnShowConnectFail builds on it. On each frame tick reads the in-flight count from the
 * HTTP client and either advances the stage or closes the window. EventPro accepts the restart
 * button only at the offer stage that tick has set.
 */
#include "app/CSNGNetworkDelayWnd.h"

#include "app/CZQGameLayer.h"
#include "net/AsyncHttpClient.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndTable.h"

namespace {

int inFlight()
{
    AsyncHttpClient* client = AsyncHttpClient::existingInstance();
    return client ? client->getRequestsInFlight() : 0;
}

} // namespace

void CSNGNetworkDelayWnd::registerWindow()
{
    WndTableRow row;
    row.slot = WndSlot::NetworkDelayWnd;
    row.layout = kLayout;
    row.index = kIndex;
    row.batch = WndBatch::Game;
    row.step = 73;
    row.make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGNetworkDelayWnd()); };
    CZQWndTable::install(std::move(row));
}

// Base controls are built as buttons too, but setWindType records the kind that was asked for. A
// kind not handled here gives null.
CZQBaseSpriteWnd* CSNGNetworkDelayWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = nullptr;
    if (kind == WND_KIND_BASE || kind == WND_KIND_BUTTON)
        w = new CZQButtonWnd();
    else if (kind == WND_KIND_IMAGE)
        w = new CZQImageWnd();
    else if (kind == WND_KIND_LABELTTF)
        w = new CZQLabelTTFWnd();
    else
        return nullptr;
    w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool CSNGNetworkDelayWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGNetworkDelayWnd::setShow(bool show)
{
    // A layout not read yet is read by the first setVisible; start it hidden.
    if (!getPreLoad())
        setVisible(false);
    setVisible(show);
    DelayTime = 0;
    DelayStage = kStageOpened;
    FailHold = 0;
    if (!show) {
        unschedule(engine::schedule_selector(&CSNGNetworkDelayWnd::tick));
        return;
    }
    setShown(kRestartOffer, false);
    setShown(kWaitNotice, false);
    setShown(kWaitNoticeText, false);
    schedule(engine::schedule_selector(&CSNGNetworkDelayWnd::tick));
}

// FailHold is set after setShow because setShow clears it. With frames of 1 s the hold runs 3, 2,
// 1, 0 and the tick after that closes the window, provided nothing is in flight.
void CSNGNetworkDelayWnd::fnShowConnectFail()
{
    setShow(true);
    FailHold = kFailNoticeHold;
}

void CSNGNetworkDelayWnd::restartApp()
{
    if (CZQGameLayer* layer = CZQGameLayer::_sm_SharedGameLayer)
        layer->QuitApp_For_Network(nullptr, nullptr);
}

void CSNGNetworkDelayWnd::tick(float dt)
{
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGNetworkDelayWnd::tick));
        return;
    }
    // The clock runs while any request is in flight, not per request, so overlapping requests add
    // up to one wait. FailHold counts down only while nothing is in flight.
    if (inFlight() > 0) {
        DelayTime += dt;
    } else if (FailHold > 0) {
        FailHold -= dt;
    } else {
        DelayTime = 0;
        setShow(false);
        return;
    }
    if (DelayTime <= kWaitingBefore && DelayStage == kStageOpened) {
        DelayStage = kStageWaiting;
        setShown(kWaitNotice, true);
        setShown(kWaitNoticeText, true);
        if (CZQGameLayer* layer = CZQGameLayer::_sm_SharedGameLayer)
            layer->fnShowProgress(false);
        return;
    }
    if (DelayTime > kOfferAfter && DelayStage == kStageWaiting) {
        DelayStage = kStageOffer;
        setShown(kRestartOffer, true);
        setShown(kWaitNotice, false);
        setShown(kWaitNoticeText, false);
        return;
    }
    if (DelayTime > kForceAfter) {
        setShow(false);
        unschedule(engine::schedule_selector(&CSNGNetworkDelayWnd::tick));
        restartApp();
    }
}

int CSNGNetworkDelayWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && event.index == kRestartBtn && DelayStage == kStageOffer)
        restartApp();
    return 1;
}
