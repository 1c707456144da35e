#pragma once
// The small bubble over a touched NPC billboard stand: the NPC call with its five-minute
// cool-down, a favour request for the NPC and the way into the billboard window, with the stand
// buff of the shown billboard floating up over it. A stand without a billboard goes straight to
// the billboard window.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatInnerObj;
class CZQButtonWnd;

class VAZStandPopStatusWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/standpop_status.UI".
    enum Ctrl {
        kBillBoard = 1,     // button: opens the billboard window for the stand
        kHelp = 80,         // button: asks friends for a favour on the NPC (grayed while one is pending)
        kHelpIcon = 81,     // image: grayed together with 80
        kCall = 83,         // button: calls the NPC; frame 1 while no call can be made
        kCoolPicture = 84,  // image: the call cool-down's clock
        kCoolLabel = 85,    // label: the cool-down's time left
        kCallCaption = 89,  // label: the call button's caption
        kCallCaption2 = 90, // label: its second caption
    };
    // Language texts.
    enum Text {
        kTextCallOther = 3637,      // a call for another NPC is pending
        kTextCallThis = 3638,       // the call for this NPC is pending
        kTextCall = 3639,           // caption of a free call, and the refusal's title
        kTextCallPending = 3640,    // refusal: a call is already pending
    };
    static constexpr const char* kLayout = "Data/UI/standpop_status.UI";
    static constexpr int kIndex = 237;
    static constexpr const char* kFont = "Data/Font/NotoSans-Bold.ttf";
    // The tag of the floating buff text.
    static constexpr int kBuffTextTag = 11102;
    static constexpr int kBuffTextZ = 10000;
    static constexpr float kBuffFontSize = 22;
    static constexpr float kBuffRise = 120;
    static constexpr float kBuffSeconds = 2.5f;
    // Seconds after a call before the NPC can be called again.
    static constexpr int kCallCoolSeconds = 300;
    static constexpr float kTickSeconds = 0.5f;
    // The effect a called stand shows, and the village quest kind of a call.
    static constexpr int kCallEffect = 35;
    static constexpr int kQuestCall = 30;
    // The favour kind of an NPC.
    static constexpr int kFavorNpc = 2;
    // The bubble stays within these bounds of the screen.
    static constexpr float kMinX = 250, kMaxX = 550, kMinY = 150, kMaxY = 250;
    static constexpr float kLift = 140;
    static constexpr float kMoveSeconds = 0.5f;

    VAZStandPopStatusWnd();
    ~VAZStandPopStatusWnd() override;

    // The window of the running controller, or null.
    static VAZStandPopStatusWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens over a stand (nothing without one), or closes with false.
    void setShow_StandPopStatusWnd(bool show, CSNGCatInnerObj* stand);
    // Grays or ungrays 80 and 81 by the pending favour of the stand's NPC.
    void CheckFavor();
    void tick_for_npcBillBord(float dt);

    // The stand is held: a stand removed from the map while the bubble is open stays valid.
    CSNGCatInnerObj* getSelectObject() const { return m_stand.get(); }
    void setSelectObject(CSNGCatInnerObj* stand);
    int64_t getLastCallTime() const { return m_lastCallTime; }
    void setLastCallTime(int64_t seconds) { m_lastCallTime = seconds; }
    CZQButtonWnd* getHelpBtn() const { return m_helpBtn; }
    void setHelpBtn(CZQButtonWnd* button) { m_helpBtn = button; }

    std::string_view kindName() const override { return "VAZStandPopStatusWnd"; }

private:
    int standVip() const;
    // Seconds of the cool-down left; 0 or less when the NPC can be called.
    int64_t coolLeft() const;
    void place(CSNGCatInnerObj* stand);
    void showCallButton();
    void showCoolLabel(int64_t left);
    std::string buffText() const;
    void floatBuffText();
    void startTick();
    void stopTick();
    void call();

    engine::RefPtr<CSNGCatInnerObj> m_stand;
    int64_t m_lastCallTime = 0;
    CZQButtonWnd* m_helpBtn = nullptr;  // a child of the window
};
