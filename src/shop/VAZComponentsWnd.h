#pragma once
// The effects popup of a landmark buff: its picture, name, effects and the time it has left. With
// a buy callback it shows the store price and a buy button that hands the purchase back to the
// window that opened it; without one (the HUD's current buff, the pendant rows) it only shows.
#include "engine/core/Ref.h"
#include "engine/core/Selectors.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

struct tagBUFFITEMDATA;

// One effect of the shown buff; a touch on it does nothing.
class VAZComponentsItemWnd : public CZQScrollItemWnd {
public:
    enum Ctrl {
        kIcon = 5, // image: frame effect type - 1
        kText = 6, // label: the effect's text
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int row) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZComponentsItemWnd"; }
};

class VAZComponentsWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_buff.UI".
    enum Ctrl {
        kClose = 23,       // button: closes, shown without a buy callback
        kPicture = 48,     // image: the buff's Image at its frame
        kName = 49,        // label: the buff's name
        kEffects = 52,     // list of the effects
        kEffectRow = 53,   // row template: a VAZComponentsItemWnd
        kTimeLeft = 54,    // label: the end condition
        kBuy = 55,         // button: buys, shown with a buy callback
        kPrice = 56,       // label: the store's price of PriceKey
        kBackClose = 57,   // no control: the back key's close
    };
    enum Text {
        kTextLevelEnd = 337,  // "%d": the last level the buff holds at
        kTextRemain = 50,     // caption before the time left
        kTextNotRunning = 2783,
    };
    static constexpr const char* kLayout = "Data/UI/popup_buff.UI";
    static constexpr int kIndex = 244;

    static VAZComponentsWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZComponentsWnd"; }

    // Shows a buff's effects (a missing buff leaves the popup as it is); with `buy` the buy
    // button runs it on `target` on the next action step, then the popup closes.
    void setShow(bool show, tagBUFFITEMDATA* buff, engine::Ref* target, engine::SEL_CallFuncND buy);
    // The time left of the running buff, every frame.
    void tick(float dt);
    tagBUFFITEMDATA* getBuffData() const { return m_BuffData; }
    void setBuffData(tagBUFFITEMDATA* buff) { m_BuffData = buff; }

private:
    void close();
    void stopTick();
    // Label 54 from the first end condition; true when it counts down the player's running buff.
    bool showTimeLeft();

    tagBUFFITEMDATA* m_BuffData = nullptr; // a ZQBuffData record, not owned
    engine::RefPtr<engine::Ref> m_target;
    engine::SEL_CallFuncND m_buy = nullptr;
    bool m_ticking = false;
};
