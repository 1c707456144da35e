#pragma once
// A row of the mailbox's stamp store: the reward, its amount and price, or the sold-out mark;
// a touch buys it after the checks and a confirmation.
#include <optional>

#include "social/StampStoreList.h"
#include "ui/CZQScrollItemWnd.h"

class VAZStampStoreItemWnd : public CZQScrollItemWnd {
public:
    // Control indices of the store row of "Data/UI/mailbox_new.UI".
    enum Ctrl {
        kIcon = 1,     // image: the reward
        kName = 2,     // label: its name
        kAmount = 3,   // label: "X%d"
        kForSaleA = 4, // controls 4 and 5: shown while for sale
        kForSaleB = 5,
        kPrice = 7,    // label: the price in stamps
        kSoldOut = 8,  // image: the sold-out mark
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    // After a purchase answer: refreshes, and plays the reward when it is this row's entry.
    void fnUpdate(const tagSTAMPSTORE& bought);
    void fnResultBuy(engine::Node*, void*);
    std::string_view kindName() const override { return "VAZStampStoreItemWnd"; }

    std::optional<int> entryIndex() const { return m_entry; }

private:
    const tagSTAMPSTORE* entry() const;
    void play(const tagSTAMPSTORE& e);

    std::optional<int> m_entry; // index into the mailbox's store list
};
