#pragma once
// One product layout of the outside factory window: up to five product buttons a page, the
// next-page button, and the drag that orders a product once it is pulled far enough over the
// window.
#include <array>
#include <cstdint>

#include "engine/core/Array.h"
#include "ui/CZQBaseSpriteWnd.h"

class ObjData;

// One product button and the product it shows.
struct tagOUTFACTORYITEM {
    CZQBaseSpriteWnd* button = nullptr;
    ObjData* product = nullptr;  // a table row, not owned
};

class CSNGOutFactoryIcons : public CZQBaseSpriteWnd {
public:
    // Control indices inside a product layout.
    enum Ctrl {
        kProductFirst = 1,  // buttons: products 1 to 5 of the page; a drag orders one
        kProductLast = 5,
        kNextPage = 37,     // button: the next page (wraps to the first)
    };
    static constexpr int kPerPage = 5;
    // The finger may wander this far before the drag fires.
    static constexpr float kFollowLimit = 49.0f;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Keeps the buttons' layout places (after the layout is read).
    void initIcons();
    // Fills the five buttons with the products of the page shown.
    void fnSetIcon(const engine::RefArray<ObjData>& products);
    // A move of the finger anywhere: the dragged product follows, fires or lets go.
    void dragMove(const engine::Point& point);
    // Orders the product of a button, or opens the shortage popup for what it lacks.
    void fnCreateProduct(int button);
    // Ends a drag: the dragged button goes back to its place.
    void fniConInit();

    int getPage() const { return m_page; }
    void setPage(int page) { m_page = static_cast<uint8_t>(page); }
    bool getbDrag() const { return m_bDrag; }
    void setbDrag(bool on) { m_bDrag = on; }
    int getDragIndex() const { return m_dragIndex; }
    bool getFired() const { return m_fired; }
    const std::array<tagOUTFACTORYITEM, kPerPage>& getItems() const { return m_items; }

    std::string_view kindName() const override { return "CSNGOutFactoryIcons"; }

private:
    CZQBaseSpriteWnd* button(int k) const;

    uint8_t m_page = 0;
    engine::RefArray<ObjData> m_products;
    std::array<tagOUTFACTORYITEM, kPerPage> m_items{};
    std::array<engine::Point, kPerPage> m_places{};
    bool m_bDrag = false;
    int m_dragIndex = 0;  // 1 to 5, 0 for none
    bool m_fired = false;
    engine::Point m_offset;
    engine::Point m_last;
};
