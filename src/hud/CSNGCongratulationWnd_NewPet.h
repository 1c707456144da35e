#pragma once
// The new-pet popup: a pet look just added to the player's pet collection, with the star burst.
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

class PetData;

class CSNGCongratulationWnd_NewPet : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Newpet_popup.UI".
    enum Ctrl {
        kPicture = 2,  // image: the pet's picture
        kName = 3,     // label: the pet's name
        kClose = 4,    // button: closes
    };
    static constexpr const char* kLayout = "Data/UI/Newpet_popup.UI";
    static constexpr int kIndex = 109;
    static constexpr int kZ = 999;

    static CSNGCongratulationWnd_NewPet* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // A pet record opens the popup for it; none closes it.
    void setShow(PetData* pet, const std::string& text);
    PetData* getPet() const { return m_pet; }
    const std::string& getText() const { return m_text; }

    std::string_view kindName() const override { return "CSNGCongratulationWnd_NewPet"; }

private:
    void clear();

    PetData* m_pet = nullptr;  // a table record, not owned
    std::string m_text;
};
