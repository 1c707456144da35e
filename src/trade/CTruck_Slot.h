#pragma once
// One cargo slot of the market order window: the product on board (or the empty marker) and the
// button that takes it off again.
#include "ui/CZQImageWnd.h"

class ObjData;

class CTruck_Slot : public CZQImageWnd {
public:
    // Control indices inside a cargo slot.
    enum Ctrl {
        kPictureFirst = 62,  // buttons 62 to 64 and 66 to 68: the product's picture
        kPictureLast = 68,
        kRemoveFirst = 84,   // buttons 84 to 89: take the product off
        kRemoveLast = 89,
    };

    void initSlot();
    // Shows a product (or none); only a change of product acts. The trucks view shows a
    // delivery's cargo without the remove button.
    void setSlot(ObjData* product, bool trucksView);
    int EventPro(stWndEventPrc event) override;

    ObjData* getProduct() const { return m_product; }
    CZQBaseSpriteWnd* getRemoveButton() const { return m_remove; }

    std::string_view kindName() const override { return "CTruck_Slot"; }

private:
    ObjData* m_product = nullptr;  // a table row, not owned
    CZQBaseSpriteWnd* m_picture = nullptr;
    CZQBaseSpriteWnd* m_remove = nullptr;
    CZQBaseSpriteWnd* m_empty = nullptr;
};
