#pragma once
// The walk of a visiting friend on the outside tiles (states 12 to 15): one tile at a time, first
// along y to the target's row, then along x, each step a move action whose end reaches the tile.
// At a waypoint the step is run once more to the tile already reached, so a waypoint sees the
// avatar arrive (previous tile one step away) and then stand (previous tile on it). Each state
// gives its waypoint table, its OnEnter and its OnLeave; a scene-graph node so that the step
// actions can call back into it.
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "pets/IState.h"

class CZQAvata;

class FSA_VisitWalk : public fsm::IState<CZQAvata>, public engine::Node {
public:
    // Tag of the step actions.
    static constexpr int kStepActionTag = 0x4156;

    // One waypoint: when the step tile is `at` and the previous tile passes the test, the walk
    // heads for `next`, or stands (state 1) when `stands`.
    struct Waypoint {
        enum Test : uint8_t {
            kPrevXAbove,    // previous x > bound
            kPrevXAtLeast,  // previous x >= bound
            kPrevYAtLeast,  // previous y >= bound
            kPrevYAtMost,   // previous y <= bound
        };
        engine::Point at;
        Test test;
        float bound;
        engine::Point next;
        bool stands = false;
    };

    void OnUpdate(CZQAvata* avatar) override;
    // The end of a step.
    void moveEnd(engine::Node* node);

    engine::Point previousTile() const { return m_prev; }
    engine::Point stepTile() const { return m_step; }
    engine::Point targetTile() const { return m_target; }
    bool stepping() const { return m_stepping; }

protected:
    // `skipsUpdateWhileStepping`: the whole update waits for a running step (the leaving walks),
    // not only the start of the next step.
    FSA_VisitWalk(uint16_t id, bool skipsUpdateWhileStepping)
        : m_id(id), m_skipsUpdateWhileStepping(skipsUpdateWhileStepping) {}

    // The waypoints of the walk, for this avatar.
    virtual std::vector<Waypoint> waypoints(const CZQAvata* avatar) const = 0;

    // The walk starts on the avatar's tile, heading for `target`.
    void startAt(CZQAvata* avatar, engine::Point target);
    // Stops every action: a step that runs is dropped.
    void stopSteps(CZQAvata* avatar);
    // Node at the tile's location (conversion flag on) and MapPos = tile; hidden. Where a visitor
    // that has left waits for its next visit.
    static void putAway(CZQAvata* avatar, engine::Point tile);

    CZQAvata* m_avatar = nullptr;

private:
    bool current(const CZQAvata* avatar) const;

    uint16_t m_id;
    bool m_skipsUpdateWhileStepping;
    engine::Point m_prev;
    engine::Point m_step;
    engine::Point m_target;
    bool m_stepping = false;
};
