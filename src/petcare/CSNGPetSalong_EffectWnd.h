#pragma once
// The salon's celebration after a pet's dye: flashes over the whole screen with a preview copy of
// the pet in the middle; it closes itself, or at a tap. Touches of the map and of the other
// windows are off while it plays.
#include "petcare/EffectTimeline.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQPet;

class CSNGPetSalong_EffectWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/Salong_effect.UI";
    static constexpr int kIndex = 195;

    CSNGPetSalong_EffectWnd();
    ~CSNGPetSalong_EffectWnd() override;
    static CSNGPetSalong_EffectWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void setShow(CZQPet* pet, bool show);
    void EndEffect();
    void Create_DummyPet(CZQPet* pet);

    CZQPet* getDummyPet() const { return m_dummyPet; }

    std::string_view kindName() const override { return "CSNGPetSalong_EffectWnd"; }

private:
    CZQPet* m_dummyPet = nullptr;                 // a child of this window
    CZQBaseSpriteWnd* m_sparkleCopy = nullptr;    // a child of this window
};
