#pragma once
// The baby care window: a baby's picture, its loyalty gauge and text, one icon per care of its
// kind (the done ones stamped) and the time until the next care; a care icon performs the current
// care. Reopened by the pet after a care succeeded, the gauge fills to the new loyalty in 2 s.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/CZQImageWnd.h"

class CZQPet;

// One care icon; its child "care_fonteff" is the stamp of a done care.
class CareIcon : public CZQImageWnd {
public:
    // Greys the icon and hides its stamp (named apart from the engine node's own init).
    void initCare();
    void setIcon(bool done);
    void setCareIconAction();
    void setTouch_Action();
    CZQBaseSpriteWnd* stamp() { return WndAtName("care_fonteff"); }
    bool isGrey() const { return m_grey; }
    std::string_view kindName() const override { return "CareIcon"; }

private:
    bool m_grey = false;
};

class CSNGPetBabyCareWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Pet_babycare.UI".
    enum Ctrl {
        kCountdown = 2,      // label: text 695 and the time to the next care
        kClose = 26,         // button: closes
        kPicture = 27,       // image: the baby's picture
        kIconFirst = 32,     // 32 to 43: the care icons, one per care of the kind
        kIconLast = 43,
        kHidden = 68,        // element hidden on every opening
        kGauge = 69,         // gauge: loyalty (inside panel 73)
        kPercent = 70,       // label: the gauge's percent (inside panel 73)
        kAdded = 71,         // label: the loyalty one care adds (inside panel 73)
        kLoyalText = 72,     // label: the loyalty wording (inside panel 73)
        kPanel = 73,         // panel: centred vertically; holds 69 to 72 in its own index scope
    };
    static constexpr const char* kLayout = "Data/UI/Pet_babycare.UI";
    static constexpr int kIndex = 49;
    static constexpr int kTextNext = 695;

    CSNGPetBabyCareWnd();
    ~CSNGPetBabyCareWnd() override;

    static CSNGPetBabyCareWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGPetBabyCareWnd"; }

    // Opens or refreshes the window for a pet (null closes it); justCared fills the gauge to the
    // new loyalty; onlyIfVisible leaves a hidden window alone.
    void setShow(CZQPet* pet, bool justCared, bool onlyIfVisible);
    void UpdateTime(float dt);
    // A changed loyalty wording fades to the new one (LoyalText puts it in).
    void Check_LoyalText();
    void LoyalText();

    CZQPet* getPet() const { return m_pet.get(); }
    float getGaugeValue() const { return m_gaugeValue; }
    int getDone() const { return m_done; }
    CareIcon* icon(int k) const { return k >= 0 && k < static_cast<int>(m_icons.size()) ? m_icons[static_cast<std::size_t>(k)] : nullptr; }
    // A control of the loyalty panel (69 to 72).
    CZQBaseSpriteWnd* panelControl(int index);

private:
    void showGauge();

    engine::RefPtr<CZQPet> m_pet;
    float m_gaugeValue = 0;
    int m_target = 0;
    int m_added = 0;
    float m_fillSpeed = 0;
    int m_done = 0;
    float m_panelY = 0;
    std::vector<CareIcon*> m_icons;
};
