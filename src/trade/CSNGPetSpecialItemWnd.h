#pragma once
// One row of the order window's VIP pet list: the pet's face, its HP as text and gauge, and the
// recovery button. It names its pet by list position; the window looks the pet up again.
#include "ui/CZQScrollItemWnd.h"

class CZQLabelTTFWnd;
class CZQProgressWnd;

class CSNGPetSpecialItemWnd : public CZQScrollItemWnd {
public:
    // Child indices of row 176 of "Data/UI/customer_order_new04.UI".
    enum Ctrl {
        kFace = 3,      // image: the pet's face
        kGauge = 5,     // progress: current HP over the maximum
        kHp = 6,        // label: "current/maximum"
        kRecover = 7,   // button: the HP recovery popup
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGPetSpecialItemWnd"; }

    CZQBaseSpriteWnd* getPetImage() const { return m_petImage; }
    CZQLabelTTFWnd* getPetHPLB() const { return m_petHPLB; }
    CZQProgressWnd* getProgress() const { return m_progress; }
    // The list position shown; -1 while none.
    int getShownIndex() const { return m_shown; }

private:
    CZQBaseSpriteWnd* m_petImage = nullptr;
    CZQLabelTTFWnd* m_petHPLB = nullptr;
    CZQProgressWnd* m_progress = nullptr;
    int m_shown = -1;
};
