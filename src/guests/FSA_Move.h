#pragma once
// State 2: the manager walks a searched path on the cafe grid to the tile the player touched,
// step by step on its move actions. Each step keeps a deadline, so a step whose move was lost
// re-synchronises with the avatar's tile. A scene-graph node so that the step actions can call
// back into it.
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "pets/IState.h"
#include "world/CZQPathFinder.h"

class CZQAvata;

class FSA_Move : public fsm::IState<CZQAvata>, public engine::Node {
public:
    using Step = CZQPathFinder::node;
    // The one event: walk to MasterManagerEndPos.
    static constexpr uint16_t kMsgWalkToEndPos = 4;
    // A step late by more than this many frames re-synchronises with the avatar's tile.
    static constexpr uint32_t kLateFrames = 10;
    // Grace after a step's planned end, in ms.
    static constexpr uint32_t kStepGraceMs = 100;
    // A new order within this many tiles of the current path's end (both axes) keeps the path.
    static constexpr int kKeepPathTiles = 2;
    // Tiles of the cafe grid a target may name: 0 to 41.
    static constexpr int kLastTile = CZQPathFinder::kGrid - 1;
    // Draws of a replacement target before the search gives up: from some starts no drawn tile
    // is ever acceptable.
    static constexpr int kTargetDraws = 64;
    // Tag of the step actions.
    static constexpr int kStepActionTag = 0x4153;

    std::string_view kindName() const override { return "FSA_Move"; }
    void OnEnter(CZQAvata* avatar) override;
    void OnLeave(CZQAvata* avatar) override;
    void OnUpdate(CZQAvata* avatar) override;
    void OnMsg(CZQAvata* avatar, fsm::stFSMEventMsg msg) override;

    // Searches a path to `target` (a target that is not acceptable is replaced by a tile drawn
    // around the start) and starts its first step; false when no path was found.
    bool PathFind(CZQAvata* avatar, stPOINT start, stPOINT target, bool flag);
    // The step callbacks of the move actions.
    void moveEnd(engine::Node* node);
    void reorderObject(engine::Node* node);

    const std::vector<Step>& path() const { return m_path; }  // first step to goal
    int step() const { return m_step; }
    uint32_t stepDeadline() const { return m_stepDeadline; }
    uint32_t lateFrames() const { return m_lateFrames; }
    // The target the last search used, after any redraw.
    stPOINT searchedTarget() const { return m_searched; }

private:
    // A target the search may take: on the grid, inside the avatar's map, not the start.
    bool checkway(const CZQAvata* avatar, stPOINT start, stPOINT target) const;
    // The avatar walks to the step at the index: the move then moveEnd, and in parallel the
    // depth callback after the same time; the deadline is set.
    void runStep(CZQAvata* avatar);
    bool current(const CZQAvata* avatar) const;

    CZQAvata* m_avatar = nullptr;
    std::vector<Step> m_path;
    int32_t m_step = 0;
    uint32_t m_stepDeadline = 0;  // ms clock; 0 none
    uint32_t m_lateFrames = 0;
    stPOINT m_searched;
};
