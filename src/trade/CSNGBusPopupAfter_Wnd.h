#pragma once
// The tourist bus's send-off popup, opened when the bus is sent off with orders open: the bus can
// leave unfinished (cancel) or keep waiting.
#include "ui/CZQBaseSpriteWnd.h"

class CSNGBusPopupAfter_Wnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_bus_a02.UI".
    enum Ctrl {
        kKeep = 6,    // button: closes
        kClose = 26,  // button: closes; the back key presses it
        kLeave = 32,  // button: sends the bus away unfinished
        kNpc = 49,    // image: the guide, "NPC050.spr"
    };
    static constexpr const char* kLayout = "Data/UI/PopUp_bus_a02.UI";
    static constexpr int kIndex = 188;

    static CSNGBusPopupAfter_Wnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGBusPopupAfter_Wnd"; }

    void setshow_PopupAfter(bool show);
};
