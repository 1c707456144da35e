#pragma once
// The dye salon's palette purchase popup: for the colours picked on the palette, offers the two
// highest dye materials whose draws can give each colour, and buys the checked ones.
#include <string>
#include <utility>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

class ObjData;

class CSNGPetColorPaletteBuyWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_salong_palette.UI"; slot k (0 to 5) adds 7k (names add k).
    enum Ctrl {
        kSwatchA = 6,        // image: part 1's chosen colour
        kSwatchB = 8,        // image: part 2's
        kSwatchC = 10,       // image: part 3's
        kSlotRow = 15,       // image: slot k's row, shown while the slot holds a material with a picture
        kSlotPicture = 16,   // image: slot k's material
        kSlotCheck = 17,     // image: slot k's check box (frame 1 checked); a touch toggles
        kSlotCount = 18,     // label: slot k's held count "x%d"
        kSlotPrice = 20,     // label: slot k's price in gold
        kSlotName = 57,      // label: slot k's material name (57 + k)
        kHidden = 63,        // control: hidden at every opening
        kTotal = 66,         // label: the total price
        kClose = 69,         // button: hides
        kBuy = 71,           // button: buys the checked materials; greyed below a total of 1
        kCheckAll = 74,      // image: checks or unchecks every slot
        kNoColourA = 77,     // label: text 12051 for part 1 without a chosen colour
        kNoColourB = 78,     // label: the same for part 2
        kNoColourC = 79,     // label: the same for part 3
    };
    static constexpr int kSlotStep = 7;
    static constexpr int kSlots = 6;
    enum Text { kTextNoColour = 12051, kTextNoInfoTitle = 12043 };
    static constexpr const char* kLayout = "Data/UI/popup_salong_palette.UI";
    static constexpr int kIndex = 287;

    static CSNGPetColorPaletteBuyWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGPetColorPaletteBuyWnd"; }

    // The chosen colours of parts 1, 2 and 3; 0 for a part left as it is.
    void setShow_PetColorPaletteBuy(bool show, int a, int b, int c);
    void setting_UI();
    void setting_Price();
    // The checked slots' materials with a count of 1 each, for the purchase's item text.
    std::vector<std::pair<const ObjData*, int>> checkedMaterials() const;

    ObjData* getSlot(int k) const { return k >= 0 && k < kSlots ? m_slots[k] : nullptr; }
    bool isChecked(int k) const;
    int getTotal() const { return m_total; }

private:
    void buy();
    void toggle(int k);
    void checkAll();
    bool slotShown(int k) const;

    int m_colour[3] = {};
    ObjData* m_slots[kSlots] = {}; // the object table's
    bool m_checked[kSlots] = {};
    bool m_allChecked = false;
    int m_total = 0;
};
