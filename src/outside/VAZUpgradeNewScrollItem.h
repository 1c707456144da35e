#pragma once
// One row of the facility upgrade window's list: an upgradable object's icon and level, the focus
// of the object shown and the mark of a step it can afford now.
#include "ui/CZQScrollItemWnd.h"

class VAZUpgradeNewScrollItem : public CZQScrollItemWnd {
public:
    // Control indices inside the row.
    enum Ctrl {
        kIcon = 1,        // image: the object's icon
        kFocus = 2,       // image: the object is the one shown
        kLevel = 4,       // label: its level
        kAffordable = 5,  // control: its next step is affordable
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    void fnFocus();
    int EventPro(stWndEventPrc event) override;

    std::string_view kindName() const override { return "VAZUpgradeNewScrollItem"; }
};
