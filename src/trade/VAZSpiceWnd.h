#pragma once
// The order spice popup: for one guest order, how many of each of the three spices (goods 166 to
// 168, named by a product's Feed) it needs and how many are stored, the ribbons that buy the
// shortfall, the guide to where a spice is made, and serving the order spiced. The filled slots
// are centred in the slot row (control 3, a panel of its own index space).
#include <array>
#include <optional>

#include "guests/GuestsApi.h"
#include "ui/CZQBaseSpriteWnd.h"

class ObjData;

class VAZSpiceWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Popup_spice.UI".
    enum Ctrl {
        kRow = 3,   // panel: the three slots
        kClose = 22, // button: closes; the back key presses it
        kServe = 72, // button: serves the order spiced (greyed while a spice is short)
    };
    // Control indices of the slot row, slot k = 0, 1, 2.
    enum RowCtrl {
        kFrame = 23,         // image 23 + k: the slot's frame
        kIcon = 28,          // image 28 + k: the spice
        kStored = 43,        // label 43 + 2k: the stored count, red while short
        kNeeded = 44,        // label 44 + 2k: the needed count
        kCharge = 54,        // button 54 + 2k: buys the shortfall with ribbons
        kChargePrice = 55,   // label 55 + 2k: its ribbons
        kCheck = 61,         // image 61 + k: enough in storage
        kBookmark = 88,      // button 88 + 3k: follows the guide to the spice
        kBookmarkIcon = 89,  // image 89 + 3k
        kBookmarkText = 90,  // label 90 + 3k
    };
    static constexpr const char* kLayout = "Data/UI/Popup_spice.UI";
    static constexpr int kIndex = 323;
    static constexpr int kSpices = 3;
    // The spices' goods indices.
    static constexpr int kFirstSpice = 166;

    struct Slot {
        ObjData* spice = nullptr;
        int index = 0;   // the spice's goods index
        int missing = 0; // needed - stored when short, else 0
    };

    // The slot row of control 3: its controls, touches handed to the popup.
    class Row : public CZQBaseSpriteWnd {
    public:
        CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
        int EventPro(stWndEventPrc event) override;
        std::string_view kindName() const override { return "VAZSpiceWnd::Row"; }
    };

    static VAZSpiceWnd* shared();
    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZSpiceWnd"; }

    void fnSpiceView(bool show, const ODER_INFO* order);
    // Fills the slots from the kept order and the storage; nothing while closed.
    void fnSetSlot();

    const Slot& getSlot(int k) const { return m_slots[static_cast<std::size_t>(k)]; }
    int getFilled() const { return m_filled; }
    Row* getRow() const { return m_row; }

private:
    CZQBaseSpriteWnd* rowControl(int index) const;

    std::array<Slot, kSpices> m_slots{};
    std::optional<ODER_INFO> m_order;
    Row* m_row = nullptr; // a child of the popup
    int m_filled = 0;
};
