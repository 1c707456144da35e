#pragma once
// One page of the tourist bus board: a copy of one order with its goods, count, help mark, the
// stamp of a filled order and the portrait of the friend who filled it.
#include <cstdint>

#include "trade/BUSODER_INFO.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQAvataPhoto;

class CSNGBusPageWnd : public CZQBaseSpriteWnd {
public:
    // Child indices of a page of "Data/UI/Bus.UI".
    enum Ctrl {
        kItem = 5,         // image: the goods
        kStamp = 6,        // image: the stamp of an order the player filled
        kHelpMark = 7,     // image: help asked
        kCount = 9,        // label: the count wanted
        kPortraitBack = 10, // control: shown with the friend's portrait
        kPicture = 11,     // image: the friend's picture frame
        kFriendName = 12,  // label: the friend's name
        kNameBack = 13,    // control: shown with the friend's portrait
    };

    CSNGBusPageWnd();
    ~CSNGBusPageWnd() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGBusPageWnd"; }

    // Fills the page for the order of slot `slot` (0..11); an empty order hides it.
    void InitPage(const BUSODER_INFO& order, int slot);
    // The stamp falls onto the page.
    void Completa_Action();
    // The page pops when it is chosen.
    void Select_Action();

    const BUSODER_INFO& getOrder() const { return m_order; }
    // The order slot 0..11 (the base class keeps the layout index).
    int8_t getSlot() const { return m_slot; }
    bool stampShown();
    bool pictureShown();
    CZQAvataPhoto* getPortrait() const { return m_portrait; }

private:
    BUSODER_INFO m_order;
    int8_t m_slot = 0;
    CZQAvataPhoto* m_portrait = nullptr;
    bool m_bouncing = false;
};
