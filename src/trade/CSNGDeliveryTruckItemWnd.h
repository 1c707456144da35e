#pragma once
// One row of the market window's list of trucks on the road: the good the truck carries most of
// and its time left, counted down every frame by the server clock until the delivery is gone.
#include <cstdint>

#include "ui/CZQScrollItemWnd.h"

class CSNGDeliveryTruckItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside a row.
    enum Ctrl {
        kPicture = 3,  // button: the good the truck carries most of; a release selects the row
        kTime = 4,     // label: time left
        kMarker = 5,   // image: shown while the row is selected
    };
    // Seconds until a truck arriving at `arrival` (server clock) is at the stand; never negative.
    static int secondsLeft(uint32_t arrival);

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Binds the row to entry `row` of the market window's trucks view.
    void setItemWnd(int row) override;
    void SelectWnd(bool selected);
    bool isSelected();
    int getOrderId() const { return m_orderId; }
    // Per frame while bound: the time left of its truck.
    void tick(float dt);

    std::string_view kindName() const override { return "CSNGDeliveryTruckItemWnd"; }

private:
    void stopTick();

    int m_orderId = 0;
};
