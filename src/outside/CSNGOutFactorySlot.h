#pragma once
// One queue slot of the outside factory window: the queued product with its order's server id,
// its picture, its "empty" marker and its cancel button.
#include <cstdint>

#include "ui/CZQImageWnd.h"

class ObjData;

class CSNGOutFactorySlot : public CZQImageWnd {
public:
    // Control indices inside a slot.
    enum Ctrl {
        kCancel = 84,  // button: asks to cancel this slot's order
    };
    // Language texts.
    enum Text {
        kTextCancelTitle = 336,
        kTextCancelBody = 772,
        kTextDetailCaption = 3743,  // caption of the queued product's detail popup
    };

    // Takes its picture (first child button but the cancel) and marker (first child label).
    void initSlot();
    // Shows a product with its order's server id, or the empty marker without one.
    void setSlot(ObjData* product, uint32_t orderId);
    // The running order's picture is drawn larger.
    void setItemScale();
    int EventPro(stWndEventPrc event) override;
    void fnCancelAnswer(engine::Node* sender, void* data);

    ObjData* getProduct() const { return m_product; }
    uint32_t getOrderId() const { return m_orderId; }
    CZQBaseSpriteWnd* getSlot_Icon() const { return m_picture; }
    CZQBaseSpriteWnd* getEmptyText() const { return m_empty; }

    std::string_view kindName() const override { return "CSNGOutFactorySlot"; }

private:
    ObjData* m_product = nullptr;  // a table row, not owned
    // The order the cancel names: this slot's own, not the running one.
    uint32_t m_orderId = 0;
    CZQBaseSpriteWnd* m_picture = nullptr;
    CZQBaseSpriteWnd* m_empty = nullptr;
};
