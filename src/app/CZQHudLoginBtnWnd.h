#pragma once
// The title screen's start window. Its button starts the login with the sign-in kind that fits
// the device (the Google account when the game layer's Google flag is set, else the device
// account after a confirmation), it keeps the login id of the last attempt, shows itself again
// whenever an attempt ends outside the game, and owns the leave popup of an account that is
// being deleted (login answer -4), whose yes sends the leave cancel.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Selectors.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQButtonWnd;

class CZQHudLoginBtnWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of the window (built in code, no layout script).
    enum Ctrl {
        kStartArea = 1,  // the start area: a press starts like the button
        kStartBtn = 2,   // the start button
    };
    // Message texts of the window.
    enum Text {
        kTextGuestTitle = 133,     // device-account confirmation title
        kTextGuestBody = 58,       // device-account confirmation body
        kTextLeaveTitle = 227,     // leave popup title
        kTextLeaveBody = 226,      // leave popup body: days + 1 and the remaining time
        kTextLeftDays = 204,       // remaining time: days, hours
        kTextLeftHours = 205,      // hours, minutes
        kTextLeftMinutes = 206,    // minutes, seconds
        kTextLeftSeconds = 210,    // seconds
        kTextCancelTitle = 128,    // leave cancel result title
        kTextCancelDone = 129,     // leave cancelled
        kTextCancelFailed = 130,   // the leave cancel did not reach the server
    };

    static constexpr int kIndex = 1;
    static constexpr uint8_t kWindowType = 9;
    static constexpr const char* kStartSprite = "StartBtn.spr";
    // The start button's place on the title screen (design points, bottom-left origin).
    static constexpr float kStartX = 240.0f;
    static constexpr float kStartY = 105.0f;
    // An account asks to leave and is deleted this many seconds later (15 days).
    static constexpr unsigned kLeaveDelay = 1296000;
    // Request parameters are built in a 1024-byte buffer.
    static constexpr std::size_t kMaxParams = 1023;

    CZQHudLoginBtnWnd();
    ~CZQHudLoginBtnWnd() override;

    // The window of the running controller, or null.
    static CZQHudLoginBtnWnd* shared();

    using CZQBaseSpriteWnd::CreateWnd;
    // Full-screen window with the start button; the controller passes no parent and no file.
    virtual bool CreateWnd(CZQBaseSpriteWnd* parent, const char* file);
    virtual CZQButtonWnd* getStartBtn() const { return m_startBtn; }
    virtual void setStartBtn(CZQButtonWnd* button) { m_startBtn = button; }

    int EventPro(stWndEventPrc event) override;

    // The whole login for a sign-in kind ("111" device, "101" Google, "" a remembered id).
    // False when it ended before the hand-over.
    bool Login(const char* kind, int unused = 0);
    // The window shows again; false also hides the spinner.
    void LoginOk(bool keepSpinner);
    // Device-account confirmation: yes starts the device login.
    void Guest_Login(engine::Node* node, void* data);
    // The notice box of an inspection: its OK runs the start-up sign-in choice again.
    void CBStartLogin(engine::Node* node, void* data);

    // The leave popup of a login answer with result -4.
    void fnLeaveCafeDayPopup(const char* answer);
    void AcountOutMessage(engine::Node* node, void* data);
    // The leave popup's body for a leave asked at `requestedAt`, seen at `now` (server seconds).
    static std::string leaveBody(unsigned requestedAt, unsigned now, bool persian);

    // The one-frame hand-over step to the game layer's loading chain.
    void initGameLayer(float dt);

    // Who runs the login request and the loads: the start window itself, or the account choice.
    struct Road {
        bool stamps = true;                       // loading-time stamps
        CZQBaseSpriteWnd* choiceWnd = nullptr;    // shown again before the start window at a stop
        engine::Node* handOver = nullptr;         // schedules its own hand-over step
        engine::SEL_SCHEDULE handOverStep = nullptr;
    };
    // From the login request on (both roads); false when it stopped before the hand-over.
    bool runLogin(const std::string& loginId, const std::string& kind, const Road& road);

    // Answer readers of the login.
    bool ReadServerAcountInfo(const char* answer);
    // The login id the pre-login answer names; empty when the sequence ends here.
    std::string ReadServerAcountSelect(const char* answer);
    void ReadServerPostInfo(const char* answer);
    void fnReadServerGiftInfo(const char* answer);
    void ReadServerPresentInfo(const char* answer);
    void fnGetNoticelist_XML(const char* answer);
    // The notice list's language code for a language name (1 for names outside the table).
    static int noticeLanguageCode(const std::string& languageName);

    const std::string& getLoginId() const { return m_loginId; }
    void setLoginId(std::string id) { m_loginId = std::move(id); }

    std::string_view kindName() const override { return "CZQHudLoginBtnWnd"; }

private:
    // The pre-login of a Google account; false when the sequence ends here, else `loginId` is
    // the id to send.
    bool preLogin(const std::string& googleId, const std::string& deviceKey, std::string& loginId);
    // Rows of the loads after the login answer; false at a stop.
    bool loadPlayer(const Road& road);
    bool loadRows(const Road& road);
    void handOver(const Road& road);
    // The three stops of the sequence.
    void loginStop(const Road& road);
    void markStop(const Road& road);
    void loadStop();

    std::string m_loginId;
    CZQButtonWnd* m_startBtn = nullptr;  // a child of the window
};
