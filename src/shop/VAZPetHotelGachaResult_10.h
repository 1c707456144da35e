#pragma once
// The pet hotel's multi-draw result: up to eleven drawn pets or pet-card bundles in a grid, and a
// notice when the drawn pets do not fit into the hotel's rooms.
#include <array>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

struct HotelGachaItemInfo;

class VAZPetHotelGachaResult_10 : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/pethotel_popup_gacha_result.UI". Cell 0 has its own indices;
    // cell i of 1 to 10 has its icon at 42 + 4i, its count at 44 + 4i and its name at 43 + 4i.
    enum Ctrl {
        kClose = 26,          // button: closes (the back key presses it)
        kFirstIcon = 34,      // image: cell 0's icon
        kFirstName = 38,      // label: cell 0's name (nothing fills the names)
        kFirstCount = 44,     // label: cell 0's count of pet cards
        kIconStep = 4,        // between the icons, counts and names of cells 1 to 10
        kBadgeFirst = 86,     // image: cell 0's pet badge; the badges run to 96
        kBadgeLast = 96,
    };
    // Popup kinds the pet hotel sets before showing.
    enum Kind {
        kKindNormal = 0,
        kKindRoomsToBuy = 1,  // the pets do not fit; more rooms can be bought
        kKindNoRooms = 2,     // the pets do not fit; no more rooms can be bought
    };
    enum Text {
        kTextTitle = 133,
        kTextRoomsToBuy = 3657,
        kTextNoRooms = 3658,
    };
    static constexpr int kCells = 11;
    static constexpr const char* kLayout = "Data/UI/pethotel_popup_gacha_result.UI";
    static constexpr int kIndex = 304;

    VAZPetHotelGachaResult_10();
    ~VAZPetHotelGachaResult_10() override;

    static VAZPetHotelGachaResult_10* shared();

    // The layout indices of cell i (0 to 10).
    static int iconIndex(int cell);
    static int countIndex(int cell);
    static int nameIndex(int cell);
    static int badgeIndex(int cell);

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Shows the draw's results, one a cell (at most eleven; a null entry hides its cell), or hides.
    void fnPetHotelGachaResult10_Show(bool show, const std::vector<const HotelGachaItemInfo*>& results);
    void setPopupKind(int kind) { m_popupKind = kind; }
    int getPopupKind() const { return m_popupKind; }

    std::string_view kindName() const override { return "VAZPetHotelGachaResult_10"; }

private:
    int m_popupKind = kKindNormal;
};
