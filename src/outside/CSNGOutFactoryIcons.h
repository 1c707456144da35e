#pragma once
// One product layout of the outside factory window: a drag-order page (DragOrderPage.h) whose
// fired drag orders the product, or asks for its missing materials, while the building has a free
// queue slot.
#include <array>

#include "engine/core/Array.h"
#include "outside/DragOrderPage.h"

class ObjData;

// One product button and the product it shows.
struct tagOUTFACTORYITEM {
    CZQBaseSpriteWnd* button = nullptr;
    ObjData* product = nullptr;  // a table row, not owned
};

class CSNGOutFactoryIcons : public DragOrderPage {
public:
    // Control indices inside a product layout.
    enum Ctrl {
        kProductFirst = kFirstButton,  // buttons: products 1 to 5 of the page; a drag orders one
        kProductLast = kLastButton,
    };
    // The finger may wander this far before the drag fires.
    static constexpr float kFollowLimit = 49.0f;

    CSNGOutFactoryIcons();

    int EventPro(stWndEventPrc event) override;

    // Fills the five buttons with the products of the page shown.
    void fnSetIcon(const engine::RefArray<ObjData>& products);
    // Orders the product of a button, or opens the shortage popup for what it lacks.
    void fnCreateProduct(int button);
    // Ends a drag: the dragged button goes back to its place.
    void fniConInit() { resetDrag(); }

    bool getbDrag() const { return m_bDrag; }
    void setbDrag(bool on) { m_bDrag = on; }
    const std::array<tagOUTFACTORYITEM, kPerPage>& getItems() const { return m_items; }

    std::string_view kindName() const override { return "CSNGOutFactoryIcons"; }

protected:
    const engine::Node* orderWindow() const override;
    void fire(int k) override;
    void showUnlockedParts(CZQBaseSpriteWnd* button, bool unlocked) override;

private:
    engine::RefArray<ObjData> m_products;
    std::array<tagOUTFACTORYITEM, kPerPage> m_items{};
    bool m_bDrag = false;
};
