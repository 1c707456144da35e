#pragma once
// The two pet-toy popups: the monthly event's announcement of new pet toys (offered once the
// cafe's first production ends) and the item shop's purchase popup, which shows a toy with a pet
// playing on it, the species it serves, its bonus and play time, and runs the shop's next buy step.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatInnerObj;
class CZQPet;
struct PetToyShopOffer;

class VAZNewPettoyPopupWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/package_update.UI".
    enum Ctrl {
        kLeftPicture = 61,   // image: the help record's left picture
        kRightPicture = 67,  // image: its right picture
        kText1A = 5,         // labels 5, 6: text 1
        kText1B = 6,
        kText2A = 100,       // labels 100, 101: text 2
        kText2B = 101,
        kText3A = 64,        // labels 64, 65: text 3
        kText3B = 65,
        kText4A = 62,        // labels 62, 63: text 4
        kText4B = 63,
        kText5A = 68,        // labels 68, 69: text 5
        kText5B = 69,
        kText6 = 102,        // label: text 6
        kClose = 58,         // button: closes (the back key presses it too)
        kNeverAgain = 59,    // button: closes and stores "NewItemPopup"
        kHideOnly = 72,      // button: hides without the landmark-buff offer
    };
    static constexpr const char* kLayout = "Data/UI/package_update.UI";
    static constexpr int kIndex = 266;

    static VAZNewPettoyPopupWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZNewPettoyPopupWnd"; }

    void fnShow(bool show);

private:
    // Hides the popup after asking for the landmark-buff offer.
    void close();
};

class VAZBuyShopPettoyPopup : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_result_pettoy.UI".
    enum Ctrl {
        kStage = 12,        // image: the toy with the preview pet, or the entry's icon
        kName = 8,          // label: the object record's name
        kPrice = 19,        // label: the entry's price
        kCurrency = 18,     // image: frame 0 gold, 1 cash
        kDescription = 11,  // label: text 9061 (pet toy) or 9062 with the species
        kAllSpecies = 13,   // label: shown for a toy that serves every species
        kSpeciesA = 14,     // images 14, 15: the species served, one frame per species
        kSpeciesB = 15,
        kHidden = 16,       // image: hidden at every opening
        kContinue = 9,      // button: runs the shop's next buy step
        kClose = 20,        // button: hides (the back key presses it too); not during a scenario quest
    };
    enum Text {
        kTextToy = 9061,    // species, bonus, minutes
        kTextOther = 9062,  // species
    };
    static constexpr const char* kLayout = "Data/UI/popup_result_pettoy.UI";
    static constexpr int kIndex = 263;

    VAZBuyShopPettoyPopup();
    ~VAZBuyShopPettoyPopup() override;

    static VAZBuyShopPettoyPopup* shared();

    bool ReadScriptInfo(const char* path) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZBuyShopPettoyPopup"; }

    void fnSetShow(bool show, const PetToyShopOffer* entry, std::function<void()> buy);

    CZQPet* getPreviewPet() const { return m_pet.get(); }
    CSNGCatInnerObj* getToy() const { return m_toy.get(); }
    // The species names the description was built with ("ALL" for every species).
    const std::string& getSpeciesText() const { return m_species; }

private:
    void stageToy(const PetToyShopOffer& entry, int reactionMotion);
    void stageIcon(const PetToyShopOffer& entry);

    std::function<void()> m_buy;
    engine::RefPtr<CZQPet> m_pet;             // built at the first pet-toy opening, kept
    engine::RefPtr<CSNGCatInnerObj> m_toy;    // rebuilt at every pet-toy opening
    engine::RefPtr<engine::Node> m_icon;      // the entry's icon for other objects
    std::string m_species;
};
