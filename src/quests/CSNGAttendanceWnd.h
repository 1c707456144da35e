#pragma once
// The daily attendance's mascot scene ("Data/UI/Attendance.UI", preloaded): on the day's first
// login the mascot walks in over the cafe map and waits for a touch; the touch plays its
// reaction, after which the scene slides out and opens the seven-day gift page. The window also
// holds the gift table the page shows.
#include <array>
#include <string>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

class CZQBaseSprite;

// One row of "Data/NewDailyGift.csv".
struct DAILYGIFEINFO {
    uint8_t GiftKind = 0;      // the attendance kind the row belongs to
    uint32_t GiftType = 0;     // the gift kind (its icon)
    uint8_t GiftDaytIndex = 0; // the day of the cycle, 1 to 7
    uint32_t Amount = 0;
    uint16_t Type = 0;
    uint16_t SubType = 0;
    uint8_t Frame = 0;
};

class CSNGAttendanceWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Attendance.UI"; a release on either is offered to the mascot.
    enum Ctrl {
        kBackdrop = 1, // image: the scene's backdrop, faded out at the end
        kButton = 2,   // button: the touch area
    };
    // The scene's sprites, children of the window.
    enum Sprite { kMascotA, kMascotB, kMascotC, kMascotD, kTouchHint, kTwinkle, kLightRing, kGather, kSprites };
    static constexpr const char* kLayout = "Data/UI/Attendance.UI";
    static constexpr const char* kGiftTable = "Data/NewDailyGift.csv";
    static constexpr int kIndex = 197;

    CSNGAttendanceWnd();
    ~CSNGAttendanceWnd() override;

    static CSNGAttendanceWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // True plays the scene; false ends it and opens the gift page.
    void setshow_AttendanceWnd(bool show);
    void tick(float dt);

    bool CSVRead_DailyGift(const char* path);
    const std::vector<DAILYGIFEINFO>& getGifts() const { return m_gifts; }

    CZQBaseSprite* sprite(Sprite s) const { return m_sprites[s]; }
    // The twinkle that tells the mascot can be touched; null until it shows.
    CZQBaseSprite* touchTwinkle() const { return m_touchTwinkle; }
    bool isTouched() const { return m_touched; }
    // Its twinkle shows: the next touch is taken.
    bool isTouchable() const;
    bool isReacting() const { return m_reacting; }

    std::string_view kindName() const override { return "CSNGAttendanceWnd"; }
    // Which mascot step shows, whether it can be touched, touched, reacting.
    void describe(std::string& out) const override;

private:
    void createSprites();
    void startExit();

    std::vector<DAILYGIFEINFO> m_gifts;
    std::array<CZQBaseSprite*, kSprites> m_sprites{}; // children of the window
    CZQBaseSprite* m_touchTwinkle = nullptr;          // a child once made
    float m_elapsed = 0;
    bool m_touched = false;
    bool m_reacting = false;
};
