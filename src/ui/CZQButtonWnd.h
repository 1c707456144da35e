#pragma once
// The push button (kind 1): its sprite shows frame 0 normal, 1 pressed, 2 disabled; a touch that
// begins on it plays a short press animation and a click sound, and its began, moved and ended
// events go to its owner window with kind 1.
#include "ui/CZQBaseSpriteWnd.h"

enum BUTTON_FRAME : unsigned {
    BUTTON_FRAME_NORMAL = 0,    // also an unchecked radio button
    BUTTON_FRAME_PRESSED = 1,   // also a checked radio button
    BUTTON_FRAME_DISABLED = 2,
};

class CZQButtonWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kClickSound = "Data/Sound/yarro_win_SE_Act01.mp3";
    static constexpr const char* kClickSoundAlt = "Data/Sound/yarro_win_SE_Act07.mp3";
    // Each step of the press animation.
    static constexpr float kPressStep = 0.07f;

    CZQButtonWnd();

    using CZQBaseSpriteWnd::CreateWnd;
    // A button made in code with the image `file`.
    virtual bool CreateWnd(CZQBaseSpriteWnd* parent, const char* file);
    bool CreateWnd(CZQBaseSpriteWnd* parent, stWndInfo* info) override;
    bool CreateWnd(CZQBaseSpriteWnd* parent, const stWndInfo& info) override;
    virtual void ChangeBtnFrame(unsigned frame);
    virtual void ButtonAction();
    virtual void CallBackButtonAction();
    virtual bool getDisableSound() const { return m_disableSound; }
    virtual void setDisableSound(bool off) { m_disableSound = off; }
    virtual uint8_t getSoundKind() const { return m_soundKind; }
    virtual void setSoundKind(uint8_t kind) { m_soundKind = kind; }

    void TouchBegin(const engine::Point& point) override;
    void TouchEnded(const engine::Point& point) override;
    void TouchMove(const engine::Point& point) override;
    void IsTouchIn() override {}
    void IsTouchOut() override {}
    void setIsEnable(bool enabled) override;

    bool isPressing() const { return m_pressing; }
    std::string_view kindName() const override { return "CZQButtonWnd"; }

protected:
    const char* alertName() const override { return "CZQButtonWnd"; }

private:
    bool m_disableSound = false;
    uint8_t m_soundKind = 0;
    bool m_pressing = false;
};
