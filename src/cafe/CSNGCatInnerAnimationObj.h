#pragma once
// An animated decoration that builds its own moving parts by subtype: 1 a reindeer with nine
// blinking lamps, 2 and 3 a little train with a bobbing wagon, a squashing part and a dust puff.
#include <array>
#include <cstdint>

#include "cafe/CSNGCatInnerObj.h"

class CSNGCatInnerAnimationObj : public CSNGCatInnerObj {
public:
    static constexpr int kLamps = 9;

    CSNGCatInnerAnimationObj() = default;
    ~CSNGCatInnerAnimationObj() override;

    void Create() override;
    void Play_Animation();
    void Stop_Animation();
    // The train's dust puff shows, plays once and hides.
    void Add_Animation();
    // The parts' positions and flips for the object's current flip.
    void setting_Flip_Pos();
    // The base's turn, then the parts follow.
    void setMirrorEffrct(int mode) override;
    void tick_for_AnimationObj(float dt);

    CZQBaseSprite* getMainPart() const { return m_main.get(); }
    // Lamps 0 to 8; for the trains 0 the wagon, 1 the squashing part, 2 the dust puff.
    CZQBaseSprite* getPart(int i) const { return i >= 0 && i < kLamps ? m_parts[static_cast<std::size_t>(i)].get() : nullptr; }
    engine::Point getSavedPosition() const { return m_saved; }
    float getTimer() const { return m_timer; }
    uint8_t getBlinkPhase() const { return m_phase; }

    std::string_view kindName() const override { return "CSNGCatInnerAnimationObj"; }

private:
    int subtype() const;
    engine::RefPtr<CZQBaseSprite> m_main;
    std::array<engine::RefPtr<CZQBaseSprite>, kLamps> m_parts;
    engine::Point m_saved;
    float m_timer = 0;
    uint8_t m_phase = 0;
    bool m_ticking = false;
};
