#pragma once
// The timer gauge: one small window over the object of the shown cafe that waits on a timer (an
// interior object being built, the expansion site, a pet toy in use, an outside building under
// construction, the pet matching house resting after a delivery). It shows the name, the time
// left, a progress bar and the ribbon price of finishing now; its button finishes the wait
// through the charge prompt.
#include <cstdint>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGCatInnerObj;
class CSNGCatOutObj;
class CZQLabelTTFWnd;
class CZQProgressWnd;

class CSNGBuildGageWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Machine_gage.UI".
    enum Ctrl {
        kFinish = 2,      // button: finishes the wait now (through the charge prompt)
        kName = 4,        // label: the object's name
        kTime = 5,        // label: the time left
        kPrice = 7,       // label: the ribbon price of finishing now
        kProgress = 8,    // progress: the part of the wait done
        kWarning = 9,     // label: a warning line (not written here)
        kToyFirst = 11,   // labels 11 and 12: shown for pet toys only
        kToyLast = 12,
    };
    // What the gauge is over.
    enum class Kind : uint8_t { None, Build, Expansion, PetToy, Outside, PetMatching };
    static constexpr const char* kLayout = "Data/UI/Machine_gage.UI";
    static constexpr int kIndex = 70;

    CSNGBuildGageWnd();
    ~CSNGBuildGageWnd() override;

    // The gauge of the running controller, or null.
    static CSNGBuildGageWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void ShowBuildGage(CSNGCatInnerObj* obj, const std::string& text, bool show);
    void ShowExpentGage(CSNGCatInnerObj* site, bool show);
    void ShowPetToyGage(CSNGCatInnerObj* toy, bool show);
    void ShowOutObjBuildGage(bool show, CSNGCatOutObj* obj);
    // The cool time of the pet matching house.
    void VAZCatOut_PetMatchingHouseShow(bool show, CSNGCatOutObj* house);

    // One look of the shown kind: time, price and progress; hides when the wait is over.
    void tick(float dt);
    // The charge prompt's yes.
    void CBPopupResult(engine::Node* node, void* data);

    bool getUILock() const { return m_uiLock; }
    void setUILock(bool on) { m_uiLock = on; }
    Kind getKind() const { return m_kind; }
    int getPrice() const { return m_price; }
    float getProgressPercent() const { return m_percent; }
    CSNGCatInnerObj* getSelectObject() const { return m_select.get(); }
    CSNGCatOutObj* getSelectOutObj() const { return m_selectOut.get(); }

    std::string_view kindName() const override { return "CSNGBuildGageWnd"; }

private:
    // Shows for a kind: colour, name, the toy labels, the tick and the back key.
    void open(Kind kind, const std::string& name, bool toyLabels);
    void close();
    // Over the object's screen point, kept on screen when asked (the map moves by the rest).
    void place(engine::Node* object, bool keepOnScreen, float lowerBy = 0);
    // Writes time, price and progress; percent in 0..100 and over when done.
    void show(int64_t remaining, int price, float percent);
    // Opens the charge prompt for the shown objects (they become the pending ones).
    void askCharge();
    // The pending interior object lacked the coupons: the lock and the tutorial step.
    void lockShort();

    bool m_uiLock = false;
    Kind m_kind = Kind::None;
    CZQProgressWnd* m_progress = nullptr;
    CZQLabelTTFWnd* m_nameLabel = nullptr;
    CZQLabelTTFWnd* m_priceLabel = nullptr;
    CZQLabelTTFWnd* m_timeLabel = nullptr;
    engine::RefPtr<CSNGCatInnerObj> m_select;
    engine::RefPtr<CSNGCatOutObj> m_selectOut;
    engine::RefPtr<CSNGCatInnerObj> m_pending;
    engine::RefPtr<CSNGCatOutObj> m_pendingOut;
    bool m_prompted = false;
    // The price as computed, not read back from its label (which may show Persian digits).
    int m_price = 0;
    float m_percent = 0;
};
