#pragma once
// One item row of the expert window: the item's icon and name, its rating, progress, hint and
// reward, and a claim marker; a touch released on a claimable row claims the item.
#include "ui/CZQScrollItemWnd.h"

struct MeisterInfo;

class VAZExpertFourthTypeWnd : public CZQScrollItemWnd {
public:
    // Control indices of a row (row 5 of "Data/UI/workmanship.UI").
    enum Ctrl {
        kName = 6,        // label: the item's name
        kHint = 7,        // label: how to progress
        kBar = 9,         // progress bar: count of hurdle
        kReward = 11,     // label: the reward of the rating, text 158 without one
        kRating = 12,     // label: the rating's name
        kIcon = 13,       // image: the item's icon
        kClaim = 14,      // image: claim marker, animated while claimable
        kProgress = 15,   // label: "count / hurdle"
        kRatingLit = 16,  // label: the rating's name, coloured for it
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Binds the row to item n of the selected group.
    void setItemWnd(int index) override;
    void fnSetting(MeisterInfo* item);

    MeisterInfo* getEntry() const { return m_entry; }
    bool isClaimable() const { return m_claimable; }
    std::string_view kindName() const override { return "VAZExpertFourthTypeWnd"; }

private:
    MeisterInfo* m_entry = nullptr;
    bool m_claimable = false;
};
