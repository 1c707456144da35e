#pragma once
// One costume of the purchase confirmation: picture, name, price with its currency and a check
// that takes the costume in or out of the purchase.
#include "data/AvataCosData.h"
#include "engine/core/Ref.h"
#include "ui/CZQScrollItemWnd.h"

class CSNGAvataCosShopConfirmItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kIcon = 1,      // image: the costume's picture
        kName = 2,      // label: its name
        kPrice = 4,     // label: its price
        kCurrency = 5,  // image: frame 1 gold, 2 cash
        kCheck = 6,     // image: frame 1 while it is to be bought; a tap toggles it
    };

    CSNGAvataCosShopConfirmItemWnd();
    ~CSNGAvataCosShopConfirmItemWnd() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Binds the row-th costume of the confirmation; past the list the row hides.
    void setItemWnd(int row) override;
    // Shows the check on or off.
    void setChecked(bool on);

    AvataCosData* getCosData() const { return m_cosData.get(); }

    std::string_view kindName() const override { return "CSNGAvataCosShopConfirmItemWnd"; }

private:
    engine::RefPtr<AvataCosData> m_cosData;
};
