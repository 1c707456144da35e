#pragma once
// The NPC card list: the eight NPCs' cards in two rows of four with the count owned and a buy
// button each (covered and without one while the NPC's billboard is not open), and the special
// card beside them, available once its cafe object stands and the level allows it. Buying opens
// the one-card purchase popup.
#include <array>

#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;

// A row of the list: four card slots.
class VAZMagicCardScrollItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row template (2).
    enum Ctrl {
        kBack0 = 2, kPicture0 = 3, kCount0 = 4,        // slot 0: backing picture, card picture, owned count
        kBack1 = 6,  kPicture1 = 7, kCount1 = 8,       // slot 1
        kBack2 = 10,  kPicture2 = 11, kCount2 = 12,    // slot 2
        kBack3 = 14,  kPicture3 = 15, kCount3 = 16,    // slot 3
        kBuy0 = 17, kBuy1 = 36, kBuy2 = 37, kBuy3 = 38,  // buttons: open the purchase of the slot's card
    };
    static constexpr int kSlots = 4;
    static constexpr std::array<int, kSlots> kBuy{kBuy0, kBuy1, kBuy2, kBuy3};
    static constexpr std::array<int, kSlots> kPicture{kPicture0, kPicture1, kPicture2, kPicture3};
    static constexpr std::array<int, kSlots> kBack{kBack0, kBack1, kBack2, kBack3};
    static constexpr std::array<int, kSlots> kCount{kCount0, kCount1, kCount2, kCount3};

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int row) override;
    // Refreshes the owned counts only.
    void UpdateWnd();
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMagicCardScrollItemWnd"; }

    // The card of slot i, 0 when the slot is empty.
    int cardOf(int slot) const { return slot >= 0 && slot < kSlots ? m_cards[static_cast<std::size_t>(slot)] : 0; }

private:
    std::array<int, kSlots> m_cards{};
};

class VAZMagicCard : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/magiccard_new.UI".
    enum Ctrl {
        kRow = 2,            // scroll row template (VAZMagicCardScrollItemWnd)
        kClose = 24,         // button: closes (the back key presses it too)
        kStore = 61,         // button: closes and opens the mystery store's card page
        kGoTo = 67,          // button: closes and moves the map to the pet hotel
        kSpecialBack = 70,   // image: the special card's backing
        kSpecialPicture = 71,  // image: the special card
        kSpecialCount = 72,  // label: special cards owned
        kSpecialBuy = 73,    // button: opens the purchase of the special card
        kList = 74,          // scroll list: the two rows of NPC cards
    };
    static constexpr const char* kLayout = "Data/UI/magiccard_new.UI";
    static constexpr int kIndex = 271;
    // Card numbers by row and slot.
    static constexpr std::array<std::array<int, 4>, 2> kOrder{{{5, 3, 2, 8}, {6, 4, 7, 1}}};

    static VAZMagicCard* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMagicCard"; }

    // Opens (the exchange check and the list refreshed) or closes the list.
    void fnSetShow(bool show);
    // Rebuilds the rows from the top, or refreshes the counts of the rows in view.
    void fnScrollUpdate(bool rebuild);

    int getChoseVIPNum() const { return m_chosenCard; }
    void setChoseVIPNum(int card) { m_chosenCard = card; }
    CZQScrollWnd_Optimization* list();

private:
    void goToHotel();
    int m_chosenCard = 0;
};
