#pragma once
// The dim backdrop behind popups. Its visibility follows the controller's modal test; a tap on
// it closes the topmost open popup unless the message box is up or a feature holds it open.
#include "ui/CZQBaseSpriteWnd.h"

class CSNGMessageBG : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kSprite = "MessageBG.spr";
    // Its index in the window table.
    static constexpr int kIndex = 8;
    static constexpr float kDesignWidth = 800;
    static constexpr float kDesignHeight = 480;

    CSNGMessageBG();

    using CZQBaseSpriteWnd::CreateWnd;
    // Full-screen backdrop with `file` as image, hidden.
    virtual bool CreateWnd(CZQBaseSpriteWnd* parent, const char* file);
    // The tap-outside rule on ended events; always 1.
    int EventPro(stWndEventPrc event) override;
    // A top-level window's own touch does not bubble anywhere: run the rule here.
    void TouchEnded(const engine::Point& point) override;

    std::string_view kindName() const override { return "CSNGMessageBG"; }
};
