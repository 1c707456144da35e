#pragma once
// The touch-care popup: a baby's bath or sleep care, done by rubbing the pet. The pet leaves the
// map for the popup; every move of the finger fills the gauge by 1.2, and a close with the gauge
// past 100 rewards the care through the pet. Giving up (the back key, 1000 s) tells the player.
#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQPet;

class CSNGCarepopupWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Pet_care_popup.UI".
    enum Ctrl {
        kTouchImage = 1,  // image: its sprite plays the rub animation
        kText = 2,        // label: the care's text
        kGaugeFrame = 3,  // image: shown once rubbing starts
        kGauge = 5,       // gauge: the care's progress
        kClose = 6,       // button: no action of its own; touches on it do not rub
        kMoveImage = 7,   // image: follows the finger
        kBackKey = -2,    // the close stack's index: the back key gives up
    };
    // Sub-care states that rub.
    enum Care { kBath = 3, kSleep = 4 };
    static constexpr const char* kLayout = "Data/UI/Pet_care_popup.UI";
    static constexpr int kIndex = 48;
    static constexpr float kPerMove = 1.2f;

    CSNGCarepopupWnd();
    ~CSNGCarepopupWnd() override;

    static CSNGCarepopupWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGCarepopupWnd"; }

    void setShowTouchCare(bool show, CZQPet* pet);
    void tick(float dt);

    CZQPet* getSelPet() const { return m_pet.get(); }
    float getChargeProgress() const { return m_charge; }
    void setChargeProgress(float progress) { m_charge = progress; }
    float getLostTime() const { return m_lostTime; }
    bool getTouchStart() const { return m_touchStart; }

private:
    void giveUp();
    void backToState2(CZQPet* pet);

    engine::RefPtr<CZQPet> m_pet;
    float m_charge = 0;
    float m_lostTime = 0;
    bool m_touchStart = false;
    engine::Point m_moveStart;
    engine::Point m_petPosition;
};
