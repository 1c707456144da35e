#pragma once
// One product layout of a production window: up to five product buttons a page, the next-page
// button, and the drag that orders a product once it is pulled far enough while the finger stays
// over the window. The outside factory window's layouts and the machine window's derive from it;
// each says which window the finger must stay over, what a fired drag orders and which parts of a
// button a locked product hides.
#include <array>
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class ObjData;

class DragOrderPage : public CZQBaseSpriteWnd {
public:
    // Control indices inside a product layout.
    enum Ctrl {
        kFirstButton = 1,  // buttons: products 1 to 5 of the page; a drag orders one
        kLastButton = 5,
        kNextPage = 37,    // button: the next page (wraps to the first)
    };
    static constexpr int kPerPage = 5;

    // Whether a world point lies on a window's rectangle.
    static bool covers(const engine::Node* window, const engine::Point& point);
    // Pages of n products (five a page).
    static int pageCount(int n);

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;

    // Keeps the buttons' layout places (after the layout is read).
    void initIcons();
    // A move of the finger anywhere: the dragged product follows, fires or lets go.
    void dragMove(const engine::Point& point);
    // Ends a drag: the dragged button goes back to its place.
    void resetDrag();

    int getPage() const { return m_page; }
    void setPage(int page) { m_page = static_cast<uint8_t>(page); }
    int getDragIndex() const { return m_dragIndex; }
    bool getFired() const { return m_fired; }

protected:
    // The button follows while neither offset component passes `followLimit`; with
    // `limitFollows` an offset of exactly the limit still follows.
    DragOrderPage(float followLimit, bool limitFollows);

    // Fills the five buttons with the products of a page; a page outside the list is the first.
    void fillPage(const engine::RefArray<ObjData>& products, int page);
    // The product button k (1 to 5) shows, or null.
    ObjData* shownProduct(int k) const;
    // A drag starts with button k at the touch point (any running one is reset first).
    void startDrag(int k, const engine::Point& point);
    CZQBaseSpriteWnd* button(int k) const;
    // Back to its layout place.
    void placeButton(int k);

    // The window the finger must stay over; null stops the drag.
    virtual const engine::Node* orderWindow() const = 0;
    // The drag of button k went far enough over the window (once per drag).
    virtual void fire(int k) = 0;
    // Shows or hides the parts of a button that only an unlocked product shows.
    virtual void showUnlockedParts(CZQBaseSpriteWnd* button, bool unlocked) = 0;

private:
    bool follows(const engine::Point& offset) const;

    float m_followLimit;
    bool m_limitFollows;
    uint8_t m_page = 0;
    std::array<engine::RefPtr<ObjData>, kPerPage> m_shown{};
    std::array<engine::Point, kPerPage> m_places{};
    int m_dragIndex = 0;  // 1 to 5, 0 for none
    bool m_fired = false;
    engine::Point m_offset;
    engine::Point m_last;
};
