#pragma once
// One product page of the market order window: up to seven product buttons, the next-page
// button, and the drag that loads goods onto the truck: one once the drag passes 30 points over
// the window, one more 0.7 s later, then one every 0.2 s while it is held.
#include <array>

#include "ui/CZQBaseSpriteWnd.h"

class CProduct_Icon;
struct MarketInfo;

class CProducts_Display : public CZQBaseSpriteWnd {
public:
    // Control indices inside a product page.
    enum Ctrl {
        kProductFirst = 1,  // buttons: products 1 to 7 of the page; a drag loads one
        kProductLast = 7,
        kNextPage = 141,    // button: the next page (wraps to the first)
    };
    static constexpr int kPerPage = 7;
    static constexpr float kFireDistance = 30.0f;
    // After the first load the hold waits this much longer once, then loads every step.
    static constexpr float kFirstHoldDelay = 0.5f;
    static constexpr float kHoldStep = 0.2f;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void initIcons();
    void changePage(int page);
    void dragMove(const engine::Point& point);
    void resetDrag();
    // The hold's per-frame tick.
    void holdTick(float dt);
    // Loads one of the dragged product; false when the drag should stop.
    bool fniConInTruck();
    void setTruckMoveLock(bool locked) { m_cargoShown = locked; }

    int getPage() const { return m_page; }
    int getDragIndex() const { return m_dragIndex; }
    bool getFired() const { return m_fired; }
    CProduct_Icon* icon(int k) const;

    std::string_view kindName() const override { return "CProducts_Display"; }

private:
    const MarketInfo* entryAt(int k) const;

    uint8_t m_page = 0;
    int m_dragIndex = 0;
    bool m_fired = false;
    engine::Point m_offset;
    engine::Point m_last;
    float m_holdTimer = 0;
    float m_holdDelay = 0;
    bool m_holding = false;
    bool m_cargoShown = false;
    std::array<CProduct_Icon*, kPerPage> m_icons{};
};
