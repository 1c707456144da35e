#pragma once
// The storage fill gauge: a small needle gauge that pops up while gained items fly into storage.
// It shows the count over the capacity and turns its needle one degree a tick toward the fill,
// takes new values for 3 s after it was shown and hides 5 s after it was shown. No buttons.
#include "ui/CZQBaseSpriteWnd.h"

class CZQLabelTTFWnd;

class CSNGStorageGageWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Gage_stroage.UI".
    enum Ctrl {
        kNeedle = 1,  // image: the needle, turned about its centre
        kCaption = 2, // label: kept as the layout has it
        kFill = 3,    // label: the count over the capacity
    };
    static constexpr const char* kLayout = "Data/UI/Gage_stroage.UI";
    static constexpr int kIndex = 169;
    // The needle's rest: five whole turns, so an empty storage points as the layout draws it
    // and a full one half a turn further.
    static constexpr int kRestAngle = 1800;
    static constexpr int kFullTurn = 180;
    static constexpr float kTickSeconds = 0.3f;
    // Values are taken until this long after a show; the gauge hides at the other.
    static constexpr float kTakeSeconds = 3.0f;
    static constexpr float kHideSeconds = 5.0f;

    CSNGStorageGageWnd();
    ~CSNGStorageGageWnd() override;

    // The gauge of the running controller, or null.
    static CSNGStorageGageWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // The gauge has no controls: a touch on it goes on to the windows and HUD buttons beneath.
    bool IsTouch(const engine::Point& point) override;

    // Unless closing: the capacity and count shown and the needle's target.
    void initGage(int capacity, int count);
    // Raises the shown count (an item on its way); ignored while closing.
    void addShownCount(float count);
    // Shows, restarting the timing, or hides.
    void setShow(bool show);
    // The end of an item's flight: the target and the label follow the shown values.
    void NeedleMoveAction();
    void tick(float dt);

    int getTargetAngle() const { return m_target; }
    float getNeedleAngle() const;
    bool getClosing() const { return m_closing; }
    float getElapsed() const { return m_elapsed; }
    float getCount() const { return m_count; }
    float getCapacity() const { return m_capacity; }

    std::string_view kindName() const override { return "CSNGStorageGageWnd"; }

private:
    // The needle's angle for the shown values; a capacity of 0 reads as empty.
    int angleFor() const;

    CZQBaseSpriteWnd* m_needle = nullptr;
    CZQLabelTTFWnd* m_fill = nullptr;
    float m_elapsed = 0;
    int m_target = kRestAngle;
    float m_capacity = 0;
    float m_count = 0;
    bool m_closing = false;
};
