#pragma once
// One product button of the arrived-goods window: the product's picture and the count still to
// unload; a tap unloads one, a hold of 1 s unloads one every 0.1 s.
#include "ui/CZQButtonWnd.h"

struct DeliveryWndInfo;

class CDelivery_SlotBtn : public CZQButtonWnd {
public:
    // The hold starts after this and then unloads one every step.
    static constexpr float kHoldDelay = 1.0f;
    static constexpr float kHoldStep = 0.1f;

    void initButton();
    void setEntry(DeliveryWndInfo* entry);
    DeliveryWndInfo* getEntry() const { return m_entry; }
    int getShownCount() const { return m_shown; }

    // The start of a touch: the hold may begin after its delay.
    void startHold();
    // Unloads one item for a tap; then the tap is recorded.
    void ClickedBtn();
    // Unloads one item of a hold; false when the hold ends.
    bool ClickingBtn();
    // Records what this tap or hold unloaded and re-arms the report.
    void EndClick();
    // Take-all's step on this button: up to `n` items, within the free capacity; the items moved.
    int AllDropBtn_Clicking(int n);
    void tick_Click_in(float dt);
    bool isHeld() const { return m_held; }

    std::string_view kindName() const override { return "CDelivery_SlotBtn"; }

private:
    void showCount();
    // The look of unloaded items: the spark, the experience icons and the flight to the storage
    // gauge; the effects' last position becomes the button's.
    void playUnloadEffects(int items);

    DeliveryWndInfo* m_entry = nullptr;  // owned by the window's list
    CZQBaseSpriteWnd* m_picture = nullptr;
    CZQBaseSpriteWnd* m_count = nullptr;
    int m_shown = 0;
    float m_holdTimer = 0;
    bool m_held = false;
    bool m_holding = false;
    int m_heldTaken = 0;
};
