#pragma once
// The window that appears while a request hangs: a waiting notice first, a restart offer once
// the request has been in flight for 30 s, and a restart of the app by itself after 60 s. It
// closes as soon as nothing is in flight.
#include "ui/CZQBaseSpriteWnd.h"

class CSNGNetworkDelayWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/network.UI".
    enum Ctrl {
        kRestartOffer = 2,    // restart offer panel
        kRestartBtn = 8,      // restart button inside the offer
        kWaitNotice = 13,     // waiting notice
        kWaitNoticeText = 14, // waiting notice text
    };
    enum Stage {
        kStageOpened = 0,
        kStageWaiting = 1,
        kStageOffer = 2,
    };
    static constexpr const char* kLayout = "Data/UI/network.UI";
    static constexpr int kIndex = 240;
    static constexpr float kOfferAfter = 30.0f;
    static constexpr float kForceAfter = 60.0f;
    static constexpr float kWaitingBefore = 10.0f;
    // A failed request leaves nothing in flight, which would close the window on its next
    // frame; opened for a failure it stays this long.
    static constexpr float kFailNoticeHold = 3.0f;

    // Adds the window's row to the controller's window table.
    static void registerWindow();

    void setShow(bool show);
    // Opens the window for a request that failed (the controller's connect-fail service).
    void fnShowConnectFail();
    void tick(float dt);
    int EventPro(stWndEventPrc event) override;
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;

    float getDelayTime() const { return DelayTime; }
    int getDelayStage() const { return DelayStage; }

    std::string_view kindName() const override { return "CSNGNetworkDelayWnd"; }

private:
    void restartApp();

    float DelayTime = 0;
    float FailHold = 0;
    int DelayStage = kStageOpened;
};
