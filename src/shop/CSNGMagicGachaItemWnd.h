#pragma once
// One row of the mystery store's gacha page: a box with its price or its use counter; a tap asks
// before the store draws from it. Row n shows the visible box whose object sorts at n + 1.
#include "ui/CZQScrollItemWnd.h"

struct tagMAGICGACHADATA;

class CSNGMagicGachaItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kName = 2,         // label: the box's name
        kPicture = 3,      // image: the box
        kPriceIcon = 4,    // image: the currency, frame 1 gold, 2 cash
        kPriceBack = 5,    // image: behind the price (priced boxes)
        kPrice = 7,        // label: the price
        kSpare = 8,        // label: hidden
        kDraw = 9,         // button: asks, then draws
        kExplain = 10,     // label: the box object's explanation
        kCounterBack = 11, // image: behind the counter (use-count boxes)
        kCounterGauge = 12,// progress: the use counter against the need
        kCounter = 13,     // label: "uses/need"
        kCounterMark = 15, // image: the use-count mark
        kContents = 17,    // button: the box's goods list
    };
    // What a draw would meet now.
    enum State { kReady = 1, kShortOfGold = 2, kShortOfCash = 3, kShortOfUses = 4 };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    // Shows the row's box again (prices, counter, state).
    void fnUpdate();
    // Yes of the draw question.
    void fnBuyResult(engine::Node* node, void* data);
    std::string_view kindName() const override { return "CSNGMagicGachaItemWnd"; }

    const tagMAGICGACHADATA* getBox() const { return m_box; }
    int getState() const { return m_state; }

private:
    const tagMAGICGACHADATA* m_box = nullptr;  // a store record, not owned
    int m_state = kReady;
};
