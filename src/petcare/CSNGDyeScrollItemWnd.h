#pragma once
// One dye material of the dye salon's list: icon, count, name and price; the free dye shows its
// mark, the salon's own dye its way to the salon, the others their buy button.
#include "ui/CZQScrollItemWnd.h"

class ObjData;

class CSNGDyeScrollItemWnd : public CZQScrollItemWnd {
public:
    // Row control indices of "Data/UI/salong_dye.UI".
    enum Ctrl {
        kIcon = 1,       // image: the material
        kCount = 3,      // label: "x%d" held (free dyes for frame 0)
        kName = 4,       // label: the material's name
        kBuyBack = 6,    // image: behind the buy button
        kBuyPrice = 7,   // image: behind the price
        kPrice = 8,      // label: the gold price
        kSalon = 9,      // button: the way to the pet salon (frame 1)
        kSalonBack = 12, // image: behind it
        kFreeMark = 13,  // label: the free-dye mark (frame 0)
        kSelection = 14, // image: shown on the selected material
        kBuy = 15,       // button: buys the material (frames 2 to 10)
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    std::string_view kindName() const override { return "CSNGDyeScrollItemWnd"; }

    ObjData* getObjData() const { return m_material; }
    void setObjData(ObjData* material) { m_material = material; }
    void showSelection(bool on);

private:
    ObjData* m_material = nullptr; // the object table's
};
