#pragma once
// The smithy (type 62): a slot production building whose parts (tail, hammer, light, eye, ears,
// dust) come alive while it works.
#include "outside/CSNGSlotOutObj.h"

class CSNGCatOut_ForgeObj : public CSNGSlotOutObj {
public:
    CSNGCatOut_ForgeObj();
    ~CSNGCatOut_ForgeObj() override;

    void Create() override;
    void setMirrorEffrct(int m) override;
    // Keeps the record's tile in step with the sprite; not scheduled.
    virtual void Update(float dt);
    virtual bool getIsDeleteAction() const { return m_isDeleteAction; }
    virtual void setIsDeleteAction(bool on) { m_isDeleteAction = on; }

    // The working animation; unless `keepFlag`, isWorking follows `on`.
    void set_effect_Animation(bool on, bool keepFlag);
    void fnLeftEarAction();
    void fnRightEarAction();
    // Pauses (false) or resumes (true) the parts, keeping the working state.
    void fnMomentStopAction(bool run);
    bool isWorking() const { return m_isWorking; }

    // The parts; the dusts are children of the ears (right dust on the left ear).
    enum Part { kTail, kHammer, kLight, kEye, kLeftEar, kRightEar, kRightDust, kLeftDust, kPartCount };
    CZQBaseSprite* getPart(Part p) const { return m_parts[p].get(); }

    std::string_view kindName() const override { return "CSNGCatOut_ForgeObj"; }

private:
    void placeParts();
    bool mirrored() const;
    // A dust hung on its ear, on its first frame and still; null when its script does not load.
    CZQBaseSprite* makeDust(Part which, CZQBaseSprite* ear);
    void playEarTwice(CZQBaseSprite* ear);

    bool m_isDeleteAction = false;
    engine::RefPtr<CZQBaseSprite> m_parts[kPartCount];
    bool m_isWorking = false;
};
