#pragma once
// One recipe layout of the production machine window: up to five recipe buttons a page, the
// next-page button, and the drag that orders a recipe once it is pulled far enough over the
// window.
#include <array>

#include "ui/CZQBaseSpriteWnd.h"

class CZQButtonWnd;

class CSNGIconBack : public CZQBaseSpriteWnd {
public:
    // Control indices inside a recipe layout.
    enum Ctrl {
        kRecipeFirst = 1,  // buttons: recipes 1 to 5 of the page; a drag orders one
        kRecipeLast = 5,
        kNextPage = 37,    // button: the next page (wraps to the first)
    };
    static constexpr int kPerPage = 5;
    // How far a recipe follows the finger before the drag orders it.
    static constexpr float kFireDistance = 50.0f;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Keeps the buttons' layout places (after the layout is read).
    void initIcons();
    // Fills the five buttons with the recipes of a page (a page past the last is the first).
    void setIcon(int page);
    // A move of the finger anywhere: the dragged recipe follows, fires or lets go.
    void dragMove(const engine::Point& point);
    // Lets the dragged recipe go back to its place.
    void resetDrag();

    int getPage() const { return m_page; }
    int getDragIndex() const { return m_dragIndex; }
    bool getFired() const { return m_fired; }

    std::string_view kindName() const override { return "CSNGIconBack"; }

private:
    CZQBaseSpriteWnd* button(int k) const;

    uint8_t m_page = 0;
    int m_dragIndex = 0;  // 1 to 5, 0 for none
    bool m_fired = false;
    engine::Point m_offset;
    engine::Point m_last;
    std::array<engine::Point, kPerPage> m_places{};
};
