#pragma once
// The express picker's storage browser: a material and a product tab, the goods of the chosen
// storage (fewest held first) in rows of two cells, the storage's name and its used/capacity
// gauge.
//
//   CSNGSpeedy_Stroage   the browser (window 1 of "Data/UI/Popup_speedy.UI")
//   CSpeedyItemsWnd      a row of the list: cells for entries 2 x row and 2 x row + 1
//   CSpeedySlot          a cell: the entry's icon ("icon") and held count ("num")
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;
class ObjData;

// One listed good: its record and the count held when the list was built.
struct SpeedyObjInfo {
    ObjData* objData = nullptr;
    int32_t count = 0;
};

class CSNGSpeedy_Stroage : public CZQBaseSpriteWnd {
public:
    // Control indices inside the browser.
    enum Ctrl {
        kList = 2,      // scroll list: rows of two cells
        kTabs = 3,      // window: the tab group
        kMaterials = 4, // control: the material tab
        kProducts = 5,  // control: the product tab
        kName = 6,      // label: the storage building's name
        kRow = 2,       // scroll item: the row template
        kGauge = 13,    // image: the half-circle gauge
        kUsed = 15,     // label: used/capacity
    };
    static constexpr int kMaterialKind = 2, kProductKind = 3;

    // The gauge's angle for `total` of `capacity` places: at most 180; none without a capacity.
    static float gaugeDegrees(int total, int capacity);

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGSpeedy_Stroage"; }

    void ChangeStroage(unsigned char kind);
    void setWnd(bool show);
    void SortingObj();
    SpeedyObjInfo* getAddOjbInfoAtIndex(int i);
    unsigned char getKind() const { return m_kind; }
    std::size_t entryCount() const { return m_entries.size(); }

private:
    CZQScrollWnd_Optimization* m_list = nullptr;
    unsigned char m_kind = 0;
    std::vector<std::unique_ptr<SpeedyObjInfo>> m_entries;
    bool m_gaugeCentred = false;
};

class CSpeedySlot : public CZQButtonWnd {
public:
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    // The cell's own touches do nothing: its row hands the choice on.
    int EventPro(stWndEventPrc) override { return 1; }
    std::string_view kindName() const override { return "CSpeedySlot"; }

    void initWnd();
    void setSlot(SpeedyObjInfo* entry);
    void SelectSlot();
    SpeedyObjInfo* getEntry() const { return m_entry; }

private:
    CZQBaseSpriteWnd* m_icon = nullptr;
    CZQBaseSpriteWnd* m_num = nullptr;
    SpeedyObjInfo* m_entry = nullptr;
};

class CSpeedyItemsWnd : public CZQScrollItemWnd {
public:
    // Cell indices of a row.
    enum Ctrl { kFirstCell = 1, kSecondCell = 4 };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSpeedyItemsWnd"; }
    void setItemWnd(int row) override;
};
