#pragma once
// One row of the laboratory tab's buff list: the buff's icon, its focus, its running mark and time
// left, and the coupons held of its kind.
#include "ui/CZQScrollItemWnd.h"

struct tagLABORATORYDATA;

class VAZLabScrollItem : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kIcon = 7,      // image: the buff's icon
        kFocus = 8,     // image: the buff is the chosen one
        kRunning = 9,   // image: the buff runs
        kTimeLeft = 10, // label: its time left
        kCoupons = 12,  // label: "X%d" coupons held
        kCouponsShadow = 13,  // label: the same, drawn under it
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    void fnFocus(const tagLABORATORYDATA* buff);
    void fnCouponCountUpdate();
    void fnSetLabTimer();
    int EventPro(stWndEventPrc event) override;

    const tagLABORATORYDATA* getLabData() const { return m_row; }

    std::string_view kindName() const override { return "VAZLabScrollItem"; }

private:
    const tagLABORATORYDATA* m_row = nullptr;  // a row of the laboratory data
};
