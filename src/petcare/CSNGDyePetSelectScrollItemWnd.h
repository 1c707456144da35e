#pragma once
// One pet of the dye salon's list: its picture and the selection mark.
#include "engine/core/Ref.h"
#include "pets/CZQPet.h"
#include "ui/CZQScrollItemWnd.h"

class CZQPet;

class CSNGDyePetSelectScrollItemWnd : public CZQScrollItemWnd {
public:
    // Row control indices of "Data/UI/salong_dye.UI".
    enum Ctrl {
        kPicture = 1,   // image: the pet's worn kind
        kSelection = 2, // image: shown on the selected pet
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    std::string_view kindName() const override { return "CSNGDyePetSelectScrollItemWnd"; }

    CZQPet* getPet() const { return m_pet.get(); }
    void setPet(CZQPet* pet) { m_pet = engine::RefPtr<CZQPet>(pet); }
    void showSelection(bool on);

private:
    engine::RefPtr<CZQPet> m_pet;
};
