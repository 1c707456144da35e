#pragma once
// The tourist bus (object type 45, the fixed system object -1008): it drives to its stop beside
// the cafe and away again when the tourist bus order board tells it to, and changes its look with
// the bus level.
#include <string>

#include "cafe/CSNGCatInnerObj.h"

class CSNGCatInnerTourBusObj : public CSNGCatInnerObj {
public:
    static constexpr int kServerId = -1008;
    // The stop, where the bus comes from and where it leaves to.
    static constexpr engine::Point kStopTile{-15, -7};
    static constexpr engine::Point kArriveFromTile{-15, -50};
    static constexpr engine::Point kLeaveToTile{-15, 50};
    static constexpr float kArriveSeconds = 5;
    static constexpr float kLeavePause = 1;
    static constexpr float kLeaveSeconds = 7;
    static constexpr const char* kSmokeScript = "eff_smoke_a.spr";
    static constexpr const char* kCompleteScript = "lvup_eff_old.spr";
    static constexpr const char* kDriveSound = "Data/Sound/11.mp3";
    static constexpr const char* kStopSound = "Data/Sound/10.mp3";
    // The levels that have a look of their own.
    static constexpr int kLevels = 2;

    // What the bus does now.
    enum class Drive { Parked, Arriving, AtStop, Leaving, Gone };

    CSNGCatInnerTourBusObj();
    ~CSNGCatInnerTourBusObj() override;

    void Create() override;
    void Update(float dt) override;

    // At the stop at once (true) or driving in from the road (false).
    void setStartDriving(bool atStop);
    void setEndDriving();
    void StartCompleteAni();
    void UpgradeTouristbus(int level);
    // Action callbacks: arrived at the stop, gone down the road, completion effect played.
    void EndAnimation(engine::Node* node, void* data);
    void EndAnimation2(engine::Node* node, void* data);
    void EndCompleteAni(engine::Node* node, void* data);

    int getBusLevel() const { return m_level; }
    CZQBaseSprite* getWheel() const { return m_wheel.get(); }
    CZQBaseSprite* getBody() const { return m_body.get(); }
    CZQBaseSprite* getSmoke() const { return m_smoke.get(); }
    CZQBaseSprite* getCompleteEffect() const { return m_complete.get(); }
    Drive getDrive() const { return m_drive; }
    // Whether the shown cafe's bus may drive now (a world view and an active bus time).
    static bool busActive();

    std::string_view kindName() const override { return "CSNGCatInnerTourBusObj"; }
    void describe(std::string& out) const override;

private:
    void setWheelAndSmoke(bool running);
    void placeAtStop();

    engine::RefPtr<CZQBaseSprite> m_wheel;
    engine::RefPtr<CZQBaseSprite> m_body;
    engine::RefPtr<CZQBaseSprite> m_smoke;
    engine::RefPtr<CZQBaseSprite> m_complete;
    bool m_updateScheduled = false;
    int m_level = 0;
    Drive m_drive = Drive::Parked;
};
