#pragma once
// One costume of the costume shop's list, for the shop's current part: picture, name, stamina and
// skill values, price with its currency, and marks for owned, worn and previewed. A tap tries it on.
#include <cstdint>

#include "data/AvataCosData.h"
#include "engine/core/Ref.h"
#include "ui/CZQScrollItemWnd.h"

class CSNGAvataCosShopItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kStamina = 6,       // label: "+%d", or "%d" for 0
        kSkill = 7,         // label: the same
        kPrice = 8,         // label: the price
        kIcon = 9,          // image: the costume's picture
        kName = 10,         // label: the costume's name
        kPreviewMark = 12,  // image: the preview wears it
        kOwnedText = 13,    // label: shown when owned
        kWornText = 14,     // label: shown while the preview wears it
        kCurrency = 105,    // image: frame 1 gold, 2 cash
        kOwnedMark = 106,   // image: shown when owned
        kNotOwned = 107,    // any: shown only for costumes not owned
    };
    enum CurrencyFrame {
        kFrameGold = 1,
        kFrameCash = 2,
    };

    CSNGAvataCosShopItemWnd();
    ~CSNGAvataCosShopItemWnd() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Binds the row-th shop costume of the shop's current part; past them the row hides.
    void setItemWnd(int row) override;

    // The picture of a look ("<part sprite>_icon.spr", frame 1) on an image control; false when
    // the look has no sprite or its picture does not load.
    static bool showCostumeIcon(CZQBaseSpriteWnd* image, uint16_t part, uint16_t look);
    // "+%d" for a value above 0, else "%d".
    static std::string signedValue(int value);

    AvataCosData* getCosData() const { return m_cosData.get(); }
    bool getOwned() const { return m_owned; }

    std::string_view kindName() const override { return "CSNGAvataCosShopItemWnd"; }

private:
    engine::RefPtr<AvataCosData> m_cosData;
    bool m_owned = false;
};
