#pragma once
// One queue slot of the production machine window: the product waiting or in work, its picture,
// its "empty" marker and the cancel button of the running order.
#include "ui/CZQImageWnd.h"

class CZQLabelTTFWnd;
class ObjData;

class CSNGSlot : public CZQImageWnd {
public:
    // Control indices inside a slot.
    enum Ctrl {
        kCancel = 84,  // button: asks to cancel the running order
    };
    // Texts of the cancel question.
    enum Text { kTextCancelTitle = 336, kTextCancelBody = 772 };

    // Takes its picture (first child button of tag above 3) and marker (first such label).
    void initSlot();
    // Empties the slot (no product) or fills an empty one; true when it was filled.
    bool setSlot(ObjData* product, int secondsLeft);
    // The running product's picture is drawn larger.
    void setItemScale();
    int EventPro(stWndEventPrc event) override;
    void fnCancelPopupResult(engine::Node* sender, void* data);

    ObjData* getProduct() const { return m_product; }
    int getSecondsLeft() const { return m_secondsLeft; }
    CZQBaseSpriteWnd* getPicture() const { return m_picture; }
    CZQBaseSpriteWnd* getEmptyMarker() const { return m_empty; }

    std::string_view kindName() const override { return "CSNGSlot"; }

private:
    ObjData* m_product = nullptr;  // a table row, not owned
    int m_secondsLeft = 0;
    CZQBaseSpriteWnd* m_picture = nullptr;
    CZQBaseSpriteWnd* m_empty = nullptr;
};
