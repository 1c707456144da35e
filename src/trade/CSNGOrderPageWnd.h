#pragma once
// One page of the order board: a copy of one order slot with its experience, gold and medals, and
// a frame that tells its state (0 normal, 1 VIP, 2 cool-down, 4 pet order, 6 ad order, 7 ad wait).
#include <cstdint>

#include "guests/GuestsApi.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGOrderPageWnd : public CZQBaseSpriteWnd {
public:
    // Child indices of a page of "Data/UI/PopUp_allorder_new.UI".
    enum Ctrl {
        kPartA = 25,      // control: hidden in the cool-down and ad-wait states (with 28, 31)
        kExp = 27,        // label: normal plus special experience
        kPartB = 28,
        kGoldBack = 29,   // image: frame 1 with the ad bonus
        kGold = 30,       // label: gold
        kMedalImg = 31,   // image: medals (hidden)
        kMedals = 33,     // label: medals
        kVipMarkA = 56,   // images: the VIP special-order marks
        kVipMarkB = 57,
        kCheck = 59,      // image: the order is ready
    };
    // Frames of the page's own sprite.
    enum Frame { kNormal = 0, kVip = 1, kCoolDown = 2, kPetOrder = 4, kAdOrder = 6, kAdWait = 7 };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    // A release anywhere on the page selects it on the board.
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGOrderPageWnd"; }

    // Fills the page for an order; false when it stays hidden.
    bool InitPage(const ODER_INFO& order);
    // The gold label and its backdrop from the page's order.
    void setGold();
    // The wobble after a short wait.
    void Open_Select_Action();
    // The wobble: a pop and a swing, to the right on an even draw and to the left on an odd one.
    void Select_Action();

    ODER_INFO& getOrder() { return m_order; }
    const ODER_INFO& getOrder() const { return m_order; }
    int getSlotIndex() const { return m_slotIndex; }
    void setSlotIndex(int slot) { m_slotIndex = slot; }
    unsigned getFrame() const { return m_frame; }

    // Every shown good held in its count and the pet conditions met: the board's and the check
    // mark's one rule.
    static bool isReady(const ODER_INFO& order);

private:
    void setFrame(unsigned frame);

    ODER_INFO m_order;
    int m_slotIndex = 0;
    unsigned m_frame = kNormal;
};
