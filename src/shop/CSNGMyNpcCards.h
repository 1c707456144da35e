#pragma once
// The my-cards row of the mystery store: the common cards of all eight NPCs, in the NPC order; a
// slot's button opens the single-card purchase for its NPC.
#include "ui/CZQScrollItemWnd.h"

class CSNGMyNpcCardItem : public CZQScrollItemWnd {
public:
    // Slot k: {button, marker image, card image, count label}.
    struct Slot {
        int button, marker, card, count;
    };
    static constexpr Slot kSlots[8] = {{17, 2, 3, 4},        {18, 6, 7, 8},        {19, 10, 11, 12},
                                       {20, 14, 15, 16},     {343, 340, 341, 342}, {348, 345, 346, 347},
                                       {353, 350, 351, 352}, {358, 355, 356, 357}};

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int row) override;
    void UpdateCardCount();
    std::string_view kindName() const override { return "CSNGMyNpcCardItem"; }
};
