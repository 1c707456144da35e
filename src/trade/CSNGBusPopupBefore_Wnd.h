#pragma once
// The tourist bus's waiting popup, opened instead of the board while the bus is away: three goods
// the next bus wants, the time until it is back, and the time-coupon price of calling it back now.
#include "ui/CZQBaseSpriteWnd.h"

class ObjData;

class CSNGBusPopupBefore_Wnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_bus_b02.UI".
    enum Ctrl {
        kTime = 2,        // label: the time until the bus is back
        kCallBack = 6,    // button: calls the bus back for the price
        kClose = 26,      // button: closes; the back key presses it
        kNpc = 49,        // image: the guide, "NPC050.spr"
        kPrice = 51,      // label: the time-coupon price
        kGoodsFirst = 54, // images 54 to 56: the three goods
        kGoodsLast = 56,
    };
    static constexpr const char* kLayout = "Data/UI/PopUp_bus_b02.UI";
    static constexpr int kIndex = 187;

    static CSNGBusPopupBefore_Wnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGBusPopupBefore_Wnd"; }

    void setshow_PopupBefore(bool show, ObjData* a, ObjData* b, ObjData* c);
    void tick(float dt);
    // The charge prompt's confirmation: the bus is called back on the blocking road.
    void CBCompletedSoon(engine::Node* node, void* data);

    ObjData* getGoods(int i) const { return i >= 0 && i < 3 ? m_goods[i] : nullptr; }
    int getPrice() const { return m_price; }

private:
    ObjData* m_goods[3] = {};
    int m_price = 0;
};
