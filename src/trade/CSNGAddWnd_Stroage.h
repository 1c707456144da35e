#pragma once
// The add-item popup's storage picker: the goods of the fridge (kind 2) or the snack booth
// (kind 3) that may be listed, most held first, two to a row, and the storage's fill gauge.
#include <vector>

#include "engine/core/Ref.h"
#include "trade/AddObjInfo.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQScrollWnd_Optimization;

class CSNGAddWnd_Stroage : public CZQBaseSpriteWnd {
public:
    // Control indices of the picker pane.
    enum Ctrl {
        kList = 2,       // scroll list: rows of two goods (scroll item 2)
        kTabs = 3,       // panel: the two storage tabs, shown at the first opening
        kFridgeTab = 4,  // button: the fridge
        kBoothTab = 5,   // button: the snack booth
        kName = 6,       // label: the storage building's name
        kGauge = 8,      // image: the fill gauge, turned by the fill
        kFill = 10,      // label: "%d/%d"
    };
    static constexpr int kRow = 2;
    static constexpr int kFridge = 2;
    static constexpr int kSnackBooth = 3;
    // The gauge's turn at full.
    static constexpr float kFullTurn = 180;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGAddWnd_Stroage"; }

    void setWnd(bool show);
    void ChangeStroage(unsigned char kind);
    // The entry at an index (negative counts as 0), or null past the list.
    AddObjInfo* getAddOjbInfoAtIndex(int index) const;
    std::size_t getEntryCount() const { return m_entries.size(); }
    unsigned char getKind() const { return m_kind; }
    CZQScrollWnd_Optimization* getList() const { return m_list; }
    float getGaugeTurn() const { return m_turn; }

private:
    CZQScrollWnd_Optimization* m_list = nullptr;
    unsigned char m_kind = 0;
    float m_turn = 0;
    std::vector<engine::RefPtr<AddObjInfo>> m_entries;
};
