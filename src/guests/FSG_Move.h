#pragma once
// State 2: the guest walks a path on the cafe grid, step by step on its move actions, keeping a
// deadline per step so that a lost step re-synchronises; on arrival its errand decides the next
// state. Also a scene-graph node so that the step actions can call back into it.
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "pets/IState.h"
#include "world/CZQPathFinder.h"

class CZQGuest;

class FSG_Move : public fsm::IState<CZQGuest>, public engine::Node {
public:
    using Step = CZQPathFinder::node;
    // A step late by more than this many frames re-synchronises with the guest's tile.
    static constexpr int kLateFrames = 10;
    // Grace after a step's planned end, in ms.
    static constexpr int64_t kStepGraceMs = 100;

    std::string_view kindName() const override { return "FSG_Move"; }
    void OnEnter(CZQGuest* guest) override;
    void OnLeave(CZQGuest* guest) override;
    void OnUpdate(CZQGuest* guest) override;
    void OnMsg(CZQGuest* guest, fsm::stFSMEventMsg msg) override;

    // Searches a path (a target that is no valid walk target is replaced by a random tile near
    // the start) and starts its first step.
    void PathFind(CZQGuest* guest, engine::Point from, engine::Point to, bool flag);
    // The step callbacks of the move actions.
    void stepEnd(engine::Node* node);
    void reorderStep(engine::Node* node);

    const std::vector<Step>& path() const { return m_path; }  // start to goal
    int step() const { return m_step; }
    int64_t stepDeadline() const { return m_stepDeadline; }
    int lateFrames() const { return m_lateFrames; }

private:
    // The guest walks to the step at the index: move, then stepEnd; the depth callback after
    // `reorderAfter` seconds.
    void runStep(CZQGuest* guest, float reorderAfter);
    void arrive(CZQGuest* guest);
    bool current(const CZQGuest* guest) const;

    CZQGuest* m_guest = nullptr;
    std::vector<Step> m_path;
    int m_step = 0;
    int64_t m_stepDeadline = 0;  // ms clock; 0 none
    int m_lateFrames = 0;
};
