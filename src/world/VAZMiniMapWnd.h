#pragma once
// The minimap popup: ten slots, one per listed building, each showing a dot (something waits
// there), a new-content mark or a lock (not built, level too low). A tap on a slot closes the
// popup and brings the building into view, tapping it for the player or pointing at it. Its timer
// keeps the HUD's minimap dot and the pet hotel sale badge current, also while it is hidden.
#include <array>

#include "ui/CZQBaseSpriteWnd.h"

struct tagMINIMAPINFOMATION;

class VAZMiniMapWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/minimap.UI".
    enum Ctrl {
        kSlot0Button = 15,    // slot 0 (pet hotel): button
        kSlot0Dot = 16,       // slot 0: dot mark
        kSlot0New = 17,       // slot 0: new-content mark
        kSlot0Lock = 18,      // slot 0: lock mark
        kSlot0Picture = 10,   // slot 0: building picture (frame 1 once in service)
        kSlot1Button = 19,    // slot 1 (pet salon): button
        kSlot1Dot = 20,       // slot 1: dot mark
        kSlot1New = 21,       // slot 1: new-content mark
        kSlot1Lock = 22,      // slot 1: lock mark
        kSlot1Picture = 9,    // slot 1: building picture
        kSlot2Button = 39,    // slot 2 (costume shop): button
        kSlot2Dot = 40,       // slot 2: dot mark
        kSlot2New = 41,       // slot 2: new-content mark
        kSlot2Lock = 42,      // slot 2: lock mark
        kSlot2Picture = 6,    // slot 2: building picture
        kSlot3Button = 27,    // slot 3 (mystery store): button
        kSlot3Dot = 28,       // slot 3: dot mark
        kSlot3New = 29,       // slot 3: new-content mark
        kSlot3Lock = 30,      // slot 3: lock mark
        kSlot3Picture = 3,    // slot 3: building picture
        kSlot4Button = 43,    // slot 4 (upgrade lab): button
        kSlot4Dot = 44,       // slot 4: dot mark
        kSlot4New = 45,       // slot 4: new-content mark
        kSlot4Lock = 46,      // slot 4: lock mark
        kSlot4Picture = 8,    // slot 4: building picture
        kSlot5Button = 31,    // slot 5 (bus stop): button
        kSlot5Dot = 32,       // slot 5: dot mark
        kSlot5New = 33,       // slot 5: new-content mark
        kSlot5Lock = 34,      // slot 5: lock mark
        kSlot5Picture = 7,    // slot 5: building picture
        kSlot6Button = 35,    // slot 6 (secret garden): button
        kSlot6Dot = 36,       // slot 6: dot mark
        kSlot6New = 37,       // slot 6: new-content mark
        kSlot6Lock = 38,      // slot 6: lock mark
        kSlot6Picture = 4,    // slot 6: building picture
        kSlot7Button = 48,    // slot 7: button (no picture)
        kSlot7Dot = 49,       // slot 7: dot mark
        kSlot7New = 50,       // slot 7: new-content mark
        kSlot7Lock = 51,      // slot 7: lock mark
        kSlot8Button = 23,    // slot 8: button (no picture)
        kSlot8Dot = 24,       // slot 8: dot mark
        kSlot8New = 25,       // slot 8: new-content mark
        kSlot8Lock = 26,      // slot 8: lock mark
        kSlot9Button = 60,    // slot 9 (tourist bus): button
        kSlot9Dot = 61,       // slot 9: dot mark
        kSlot9New = 62,       // slot 9: new-content mark
        kSlot9Lock = 63,      // slot 9: lock mark
        kSlot9Picture = 52,   // slot 9: building picture
        kClose = 47,          // button: closes (the back key presses it too)
        kSaleBadge = 64,      // image: the pet hotel gacha sale badge
        kSaleLabel1 = 65,     // label: the sale percentage
        kSaleLabel2 = 66,     // label: the sale percentage, second line
    };
    static constexpr int kSlotCount = 10;
    static constexpr int kNoPicture = -1;
    // The controls of one slot.
    struct SlotCtrls {
        int button, dot, fresh, lock, picture;
    };
    static constexpr std::array<SlotCtrls, kSlotCount> kSlots{{
        {kSlot0Button, kSlot0Dot, kSlot0New, kSlot0Lock, kSlot0Picture},
        {kSlot1Button, kSlot1Dot, kSlot1New, kSlot1Lock, kSlot1Picture},
        {kSlot2Button, kSlot2Dot, kSlot2New, kSlot2Lock, kSlot2Picture},
        {kSlot3Button, kSlot3Dot, kSlot3New, kSlot3Lock, kSlot3Picture},
        {kSlot4Button, kSlot4Dot, kSlot4New, kSlot4Lock, kSlot4Picture},
        {kSlot5Button, kSlot5Dot, kSlot5New, kSlot5Lock, kSlot5Picture},
        {kSlot6Button, kSlot6Dot, kSlot6New, kSlot6Lock, kSlot6Picture},
        {kSlot7Button, kSlot7Dot, kSlot7New, kSlot7Lock, kNoPicture},
        {kSlot8Button, kSlot8Dot, kSlot8New, kSlot8Lock, kNoPicture},
        {kSlot9Button, kSlot9Dot, kSlot9New, kSlot9Lock, kSlot9Picture},
    }};
    static constexpr const char* kLayout = "Data/UI/minimap.UI";
    static constexpr int kIndex = 305;
    static constexpr float kTickSeconds = 0.3f;
    // The guide arrow put on a building whose build is over.
    static constexpr const char* kArrowScript = "Indicator.spr";
    static constexpr int kArrowTag = 201;
    static constexpr int kArrowZ = 10;
    static constexpr int kConstructionType = 53;
    // The view zooms out to this scale around the tapped building.
    static constexpr float kViewScale = 0.5f;

    VAZMiniMapWnd();
    ~VAZMiniMapWnd() override;

    // The minimap of the running controller, or null.
    static VAZMiniMapWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens with fresh marks, or hides.
    void fnShowMiniMap(bool show);
    // Slot i takes the manager's entry i (none past the list); after every reading of the list.
    void fnBindEntries();
    // The slots let go of their entries (the list is about to be replaced).
    void fnUnbindEntries();
    // The periodic refresh of the HUD dot and the sale badge.
    void tick(float dt);

    tagMINIMAPINFOMATION* getSlotEntry(int slot) const;
    CZQBaseSpriteWnd* getDotMark(int slot) const { return valid(slot) ? m_dot[slot] : nullptr; }
    CZQBaseSpriteWnd* getNewMark(int slot) const { return valid(slot) ? m_new[slot] : nullptr; }
    CZQBaseSpriteWnd* getLockMark(int slot) const { return valid(slot) ? m_lock[slot] : nullptr; }
    CZQBaseSpriteWnd* getSaleBadge() const { return m_saleBadge; }

    std::string_view kindName() const override { return "VAZMiniMapWnd"; }

private:
    static bool valid(int slot) { return slot >= 0 && slot < kSlotCount; }
    // A tap on a slot's building: point at it or tap it, then bring it into view.
    void goToEntry(const tagMINIMAPINFOMATION* entry);

    std::array<tagMINIMAPINFOMATION*, kSlotCount> m_entries{};  // not owned
    std::array<CZQBaseSpriteWnd*, kSlotCount> m_dot{};
    std::array<CZQBaseSpriteWnd*, kSlotCount> m_new{};
    std::array<CZQBaseSpriteWnd*, kSlotCount> m_lock{};
    CZQBaseSpriteWnd* m_saleBadge = nullptr;
    CZQBaseSpriteWnd* m_saleLabel1 = nullptr;
    CZQBaseSpriteWnd* m_saleLabel2 = nullptr;
};

// Adds the minimap's row to the window table; installWorldApi calls it.
void installMiniMapWndRow();
