#pragma once
// The storage window: opened by a touch on the fridge (storage kind 2) or the snack booth (kind
// 3), it lists the items held in that storage four to a row, shows the fill on a needle gauge
// with "%d/%d", opens the expansion popup and, once the capacity grew, counts it up in 1.3 s.
#include <vector>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatInnerObj;
class CZQLabelTTFWnd;
class CZQScrollWnd_Optimization;
class ObjData;

// One listed item.
struct StroageWndInfo {
    ObjData* item = nullptr; // a table row, not owned
    int count = 0;
    uint8_t flagA = 0;
    uint8_t flagB = 0;
};

class CSNGStroageWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Stroage_a.UI".
    enum Ctrl {
        kList = 1,     // scroll list: the rows of items
        kRow = 2,      // scroll item: one row (CStroageItemsWnd)
        kName = 4,     // label: the storage object's name
        kKindName = 6, // label: which storage (text 3012 or 3011)
        kPicture = 15, // image: the storage, pulsing while the capacity counts up
        kNeedle = 16,  // image: the gauge's needle, turned about its centre
        kCaption = 17, // label: text 3004
        kFill = 18,    // label: stored over capacity
        kExpand = 5,   // button: opens the expansion popup
        kClose = 14,   // button: closes
    };
    enum Text {
        kTextFridge = 3012,
        kTextBooth = 3011,
        kTextCaption = 3004,
    };
    static constexpr const char* kLayout = "Data/UI/Stroage_a.UI";
    static constexpr int kIndex = 173;
    static constexpr int kPerRow = 4;
    // A grown capacity is counted up over this long.
    static constexpr float kCountUpSeconds = 1.3f;
    static constexpr float kHalfTurn = 180.0f;

    CSNGStroageWnd();
    ~CSNGStroageWnd() override;

    // The window of the running controller, or null.
    static CSNGStroageWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens for a storage object, or hides with none.
    void setShow(CSNGCatInnerObj* object);
    // The list and the gauge again, while shown.
    void updateWnd();
    // After a storage upgrade's answer, while shown: a grown capacity counts up, else the window
    // opens again on its object.
    void updateGage();
    // The expansion popup's close callback: counts a grown capacity up.
    void updataGage_Expend();
    void tick_UpgradeAni(float dt);

    // An entry of the list (a negative index counts as 0); null past the end.
    const StroageWndInfo* getStorageInfoAtIndex(int index) const;
    std::size_t getEntryCount() const { return m_entries.size(); }
    CSNGCatInnerObj* getObject() const { return m_object.get(); }
    // Storage kind of the shown object: 2 for a fridge, 3 for a snack booth, else 0.
    int storageKind() const;
    float getShownCapacity() const { return m_shownCapacity; }
    float getRate() const { return m_rate; }
    float getNeedleAngle() const;
    CZQScrollWnd_Optimization* getList() const { return m_list; }

    std::string_view kindName() const override { return "CSNGStroageWnd"; }

private:
    void showFill(int stored, float capacity);
    void stopPulse();
    void close();

    engine::RefPtr<CSNGCatInnerObj> m_object;
    std::vector<StroageWndInfo> m_entries;
    float m_shownCapacity = 0;
    float m_rate = 0;
    bool m_pulsing = false;
    CZQScrollWnd_Optimization* m_list = nullptr;
    CZQLabelTTFWnd* m_fill = nullptr;
    CZQBaseSpriteWnd* m_needle = nullptr;
    CZQBaseSpriteWnd* m_picture = nullptr;
};
