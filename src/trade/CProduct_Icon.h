#pragma once
// One product button of the market order window: the product's picture, its unit price and
// stored count in a market view, or the time left of a truck in the trucks view.
#include "ui/CZQButtonWnd.h"

struct MarketInfo;

class CProduct_Icon : public CZQButtonWnd {
public:
    static constexpr float kPictureScale = 1.2f;

    // Fills the button from an entry of the product list (null hides it).
    void setProduct_Icon(const MarketInfo* entry);
    const MarketInfo* getEntry() const { return m_entry; }
    // The place the layout gave it.
    void keepPlace() { m_place = getPosition(); }
    const engine::Point& getPlace() const { return m_place; }

    std::string_view kindName() const override { return "CProduct_Icon"; }

private:
    const MarketInfo* m_entry = nullptr;  // the window's list owns it
    engine::Point m_place;
};
