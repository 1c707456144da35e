#pragma once
// The landmark (interior object type 74) on its fixed plot of map layer 0: the object's own
// sprite, the part sprites of its theme (table subtypes 2 to 9) with their choreography, and the
// favour balloon. The parts live in the node tree; the slots keep a reference so that a part an
// action took away never dangles.
#include <array>
#include <cstdint>
#include <string>

#include "cafe/CSNGCatInnerObj.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {
class ActionInterval;
}

class CSNGCatInnerLandMarkObj : public CSNGCatInnerObj {
public:
    static constexpr int kPartCount = 27;
    static constexpr int kFirstTheme = 2;
    static constexpr int kLastTheme = 9;
    // The themes by table subtype; 2 and 9 differ only in their gifts.
    enum Theme {
        kLampTheme = 2,
        kCapeTheme = 3,
        kSweetsTheme = 4,
        kEggTheme = 5,
        kBearTheme = 6,
        kPrinceTheme = 7,
        kPumpkinTheme = 8,
        kGiftTheme = 9,
    };
    // The plot the landmark stands on, and its offset from the tile's map point.
    static constexpr int kPlotId = -1027;
    static constexpr engine::Point kPlotTile{22, -10};
    static constexpr engine::Point kPlotOffset{-20, -22};
    static constexpr int kBalloonZ = 10000000;
    // Children other windows take off the landmark (grade marker, guide arrow).
    static constexpr int kTagGradeMarker = 20130;
    // Tags of the subtype 4 pet's eye and mouth, children of the pet.
    static constexpr int kTagPetEye = 10000;
    static constexpr int kTagPetMouth = 10001;
    // The sparkle loop of subtype 6 stops once a sparkle would end at or after this clock.
    static constexpr float kSparkleEnd = 12.8f;

    // Tag and z-order base of a theme's parts (part = base + slot); 0 for a subtype without one.
    static int themeBase(int subtype);
    // The clock value a theme restarts above (strictly); 0 for the lamp-chase themes 2 and 9 and
    // for subtypes without a theme.
    static float cycleLength(int subtype);
    static bool hasTheme(int subtype) { return subtype >= kFirstTheme && subtype <= kLastTheme; }

    CSNGCatInnerLandMarkObj();
    ~CSNGCatInnerLandMarkObj() override;

    void Create() override;
    bool keepsOwnPlace() const override { return true; }
    virtual float getChangeTime() const { return m_changeTime; }
    virtual void setChangeTime(float seconds) { m_changeTime = seconds; }

    // Places the landmark at its plot, and the record there when it has one.
    void init_Position();
    // Shows (a new one) or hides the swinging favour balloon over the landmark's centre.
    void fnLandMarkFavorBalloon(bool show);

    // --- parts (CSNGCatInnerLandMarkObjParts.cpp) ---
    // Builds the theme's part sprites once, from Create.
    void Create_LandMarkEffect();

    // --- choreography (CSNGCatInnerLandMarkObjAction.cpp, ...ActionFigures.cpp) ---
    // Starts one cycle of the theme's actions.
    void Make_LandMark_Action();
    // End-of-sequence callback of subtypes 3 (the small lamps' chase restarts once) and 6 (the
    // hearts reset).
    void CBAction(engine::Node* node, void* data);

    // --- timelines (CSNGCatInnerLandMarkObjTimeline.cpp) ---
    // Every frame once loading has ended: the cycle clock, the restarts, the lamp chase and the
    // frame windows.
    void tick_for_LandMark(float dt);

    // --- sparkles and wanderers (CSNGCatInnerLandMarkObjSparkle.cpp) ---
    // `landmark` is the one whose clock decides whether a subtype 6 sparkle still runs.
    void fnSparkle(CZQBaseSprite* part, engine::Point low, engine::Point high, CSNGCatInnerLandMarkObj* landmark);
    // Action callbacks; `part` is the part sprite (the node the action ran on).
    void CBSparkle(engine::Node* node, void* part);
    void fnRandomMove(CZQBaseSprite* part, engine::Point low, engine::Point high, float speed);
    void CBRandomMove(engine::Node* node, void* part);

    // The theme subtype, the table row's as Create found it (the tables may go before the
    // landmark does); 0 without a row.
    int getThemeSubtype() const { return m_theme; }
    // The part in a slot; null for an empty slot or an index outside 0 to 26.
    CZQBaseSprite* getPart(int slot) const;
    // Where a part was made, in its parent's space, and the rotation it was made with.
    engine::Point getPartHome(int slot) const;
    float getPartHomeRotation(int slot) const;
    CZQBaseSprite* getFavorBalloon() const { return m_favorBalloon.get(); }
    uint8_t getLampStep() const { return m_lampStep; }
    void setLampStep(uint8_t step) { m_lampStep = step; }
    bool getGlowRising() const { return m_glowRising; }
    float getGlowStepTime() const { return m_glowStepTime; }
    float getPartStepTime(int slot) const;
    // Whether the per-frame tick runs.
    bool isTickScheduled() const;

    // A fresh one-pass action of a part's frame animation (the part keeps its own for
    // StartAnimation); null for a part without frames.
    static engine::ActionInterval* frameAnimationOnce(CZQBaseSprite* part);

    std::string_view kindName() const override { return "CSNGCatInnerLandMarkObj"; }
    void describe(std::string& out) const override;

private:
    // --- parts ---
    // Makes one part in a slot: loads the script (an empty slot when it does not load), sets
    // position, anchor, adds it to `parent` (the landmark when null) with z-order base + slot
    // unless `z` is given, and tags it base + slot. Null when not made.
    CZQBaseSprite* makePart(int slot, const char* file, engine::Point at, engine::Point anchor = {0.5f, 0.5f},
                            engine::Node* parent = nullptr, const int* z = nullptr);
    void partsLampTriangle(int subtype);
    void partsCapeAndLamps();
    void partsSweets();
    void partsEgg();
    void partsBear();
    void partsPrince();
    void partsPumpkin();

    // --- choreography, by theme ---
    void actionGiftBoxes();
    void actionCapeAndLamps();
    void actionSweets();
    void actionEgg();
    void actionBear();
    void actionPrince();
    void actionPumpkin();
    // Subtype 3's one restart of the small lamps' chase, subtype 6's heart reset.
    void restartSmallLampChase();
    void resetHearts();

    // --- timelines ---
    void lampChase();
    void bearRestart();
    void bearTimeline();
    void princeEye();
    void glowPulse();
    void pumpkinTimeline();

    int m_theme = 0;
    std::array<engine::RefPtr<CZQBaseSprite>, kPartCount> m_parts;
    std::array<engine::Point, kPartCount> m_partHome{};
    std::array<float, kPartCount> m_partHomeRotation{};
    engine::RefPtr<CZQBaseSprite> m_favorBalloon;
    uint8_t m_lampStep = 0;
    float m_changeTime = 0;
    bool m_glowRising = false;
    float m_glowStepTime = 0;
    std::array<float, kPartCount> m_partStepTime{};
    // Subtype 3's chase restarts once per cycle.
    bool m_chaseRestarted = false;
};
