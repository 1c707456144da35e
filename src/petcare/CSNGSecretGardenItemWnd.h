#pragma once
// One pet row of the secret garden's dig window: the pet's face and grade, its HP as text and bar,
// the selection frame, and the way to the recovery popup when the pet is short of HP.
#include "engine/core/Ref.h"
#include "ui/CZQScrollItemWnd.h"

class CZQImageWnd;
class CZQLabelTTFWnd;
class CZQPet;
class CZQProgressWnd;

class CSNGSecretGardenItemWnd : public CZQScrollItemWnd {
public:
    // Row control indices of "Data/UI/garden_b.UI" (row template 2 of list 1).
    enum Ctrl {
        kPetGradeImg = 1,   // image: tinted by the pet's rarity
        kPetSelectImg = 2,  // image: frame of the selected row
        kPetImg = 3,        // image: the pet's face
        kHpProgress = 5,    // progress: HP in percent of the maximum
        kPetHpLB = 6,       // label: "current/maximum" HP
        kRecover = 7,       // button: the recovery popup while HP is below the maximum
        kAddHpLB = 11,      // label: HP a recovery adds
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Fills the row with the dig window's pet at `index`.
    void setItemWnd(int index) override;
    std::string_view kindName() const override { return "CSNGSecretGardenItemWnd"; }

    CZQPet* getPet() const { return m_pet.get(); }
    void setSelected(bool on);
    bool isSelected() const;
    CZQLabelTTFWnd* getHpLabel() const { return m_hpLB; }
    CZQProgressWnd* getHpProgress() const { return m_hpProgress; }
    CZQImageWnd* getFace() const { return m_petImg; }

private:
    engine::RefPtr<CZQPet> m_pet;
    CZQImageWnd* m_petImg = nullptr;
    CZQImageWnd* m_gradeImg = nullptr;
    CZQBaseSpriteWnd* m_selectImg = nullptr;
    CZQLabelTTFWnd* m_hpLB = nullptr;
    CZQLabelTTFWnd* m_addHpLB = nullptr;
    CZQProgressWnd* m_hpProgress = nullptr;
};
