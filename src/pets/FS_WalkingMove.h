#pragma once
// State 7: the errand walk out of the door along fixed waypoints outside the cafe and back.
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "pets/IState.h"

class CZQPet;

class FS_WalkingMove : public fsm::IState<CZQPet>, public engine::Node {
public:
    std::string_view kindName() const override { return "FS_WalkingMove"; }

    void OnEnter(CZQPet* pet) override;
    void OnLeave(CZQPet* pet) override;
    void OnUpdate(CZQPet* pet) override;
    // The step callback: stores the tile and picks the next waypoint.
    void stepEnd();

    // The waypoint after reaching `current` coming from `previous`, for a player level and the
    // door's tile; `errandBubble` tells the bubble shows there, `hide`/`show` the pet's
    // visibility. Also the arrival at home (returns home itself).
    struct Turn {
        engine::Point waypoint;
        bool errandBubble = false;
        bool hide = false;
        bool show = false;
        bool home = false;
        bool doorCloses = false;
        bool matched = false;  // a rule applied
    };
    static Turn nextWaypoint(engine::Point current, engine::Point previous, engine::Point waypoint, int playerLevel,
                             engine::Point doorTile);

    engine::Point waypoint() const { return m_waypoint; }
    engine::Point currentTile() const { return m_current; }

private:
    CZQPet* m_pet = nullptr;  // set by every call of the machine; the step callback uses it
    engine::Point m_previous;
    engine::Point m_current;
    engine::Point m_waypoint;
};
