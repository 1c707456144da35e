#pragma once
// A row of the pet image album's species list: the sub-species' picture, its focus frame while it
// is the album's page, a news mark while something is due, and the locked text for a sub-species
// the player has not met yet; a tap selects it, or offers the pet hotel's gacha when locked.
#include "ui/CZQScrollItemWnd.h"

struct tagPETIMGCOLLECTIONDATA;

class VAZPetSelectScrollItem : public CZQScrollItemWnd {
public:
    // Control indices of a row of "Data/UI/pet_collect_new03.UI".
    enum Ctrl {
        kPicture = 1,     // image: the sub-species' picture, grey while locked
        kFocus = 2,       // any: shown on the album's selected sub-species
        kLocked = 3,      // label: the locked text
        kLockedCopy = 4,  // label: the locked text again
        kNews = 5,        // image: something is due in this sub-species
    };
    // The layout's item kind of these rows.
    static constexpr int kItemIndex = 2;
    static constexpr int kTextLocked = 3691;
    static constexpr int kTextGachaOffer = 3696;
    // Message box type 10: yes 2687, no 57.
    static constexpr int kGachaBoxKind = 10;

    ~VAZPetSelectScrollItem() override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Binds the entry of SortIndex row + 1; without one the row hides.
    void setItemWnd(int row) override;
    void fnFocus(int subSpecies);
    // The locked row's offer confirmed: the album closes and the hotel gacha opens.
    void fnPetGachaGo(engine::Node* node, void* data);

    tagPETIMGCOLLECTIONDATA* getEntry() const { return m_entry; }
    // Null while the sub-species is locked.
    tagPETIMGCOLLECTIONDATA* getShownEntry() const { return m_shown; }
    std::string_view kindName() const override { return "VAZPetSelectScrollItem"; }

private:
    tagPETIMGCOLLECTIONDATA* m_entry = nullptr;  // owned by the collection book
    tagPETIMGCOLLECTIONDATA* m_shown = nullptr;
};
