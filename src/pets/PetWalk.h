#pragma once
// What the wander (FS_Move) and the run to a guest or the door (FS_InGuestMove) share: the way
// check, the path start, the step walk along the path and the two step callbacks. The state is
// also a scene-graph node so that the step actions on the pet can call back into it. Also the
// small tile, place and state helpers that every pet state uses.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "pets/IState.h"
#include "world/CZQPathFinder.h"

class CZQPet;
class VAZPanZoomLayer;

// The world view a pet stands in: its parent when that is a world view, else the shown one.
VAZPanZoomLayer* petView(const CZQPet* pet);
// The pet's record tile as bytes (floats holding whole numbers; a negative one wraps).
stPOINT petTile(const CZQPet* pet);
// Where a pet stands on a tile: the tile's location, lifted 50 x level scale for kinds above 0.
engine::Point petPosition(const CZQPet* pet, engine::Point tile);
// Puts a pet that is on the floor (no stage object, no pet toy, parent the world view) back on
// its record tile and re-sorts it there.
void snapPetToTile(CZQPet* pet);
// Re-sorts the pet in the depth list of its world view at a tile.
void reorderPet(CZQPet* pet, engine::Point tile, uint8_t flag = 0);
// A tutorial quest of line 0 runs: the walks hold still.
bool tutorialRunning();
// The kind of the pet's table row (the record's kind without a row).
int petKind(const CZQPet* pet);
// The pet lies on a stage object (its record names one).
bool onStage(const CZQPet* pet);
// Motions the idle draw gives (6 to 9, 13 to 15), which leaving states put back to standing.
inline bool isIdleMotion(int motion) { return (motion >= 6 && motion <= 9) || (motion >= 13 && motion <= 15); }
// The machine of the pet changes state.
void changePetState(CZQPet* pet, uint16_t id);

class PetWalk : public fsm::IState<CZQPet>, public engine::Node {
public:
    using Step = CZQPathFinder::node;

    void OnMsg(CZQPet* pet, fsm::stFSMEventMsg msg) override;

    const std::vector<Step>& path() const { return m_path; }
    int32_t stepIndex() const { return m_index; }
    stPOINT target() const { return m_target; }
    bool stopRequested() const { return m_stop; }
    uint16_t nextState() const { return m_next; }

    // The step callbacks (run by the step actions; they check the machine's current id).
    void stepEnd();
    void halfStep();

protected:
    struct Tuning {
        uint16_t stateId;
        float moveFactor;        // of PetData::getSpeed, every step
        float firstDelayFactor;  // half-step delay of the first step
        float delayFactor;       // half-step delay of the later steps
        bool inGuest;            // run to a guest: its step end does not reposition the pet
        uint16_t frontWalk;      // walking motions of the front view (directions 1, 2) ...
        uint16_t backWalk;       // ... and of the back view (0, 3), for kinds above 0
    };
    explicit PetWalk(const Tuning& tuning) : m_tuning(tuning) {}

    // The target is free, on the grid and the map, and not the pet's tile (a target equal to
    // the tile is cleared).
    bool wayCheck(CZQPet* pet, stPOINT tile, stPOINT& target) const;
    // Starts walking a path from `start` (moved to the nearest free tile when blocked) to `goal`;
    // false when there is none.
    bool pathStart(CZQPet* pet, stPOINT start, stPOINT goal);
    // The walk along the path, once per tick: true when the pet reached the step at the index
    // and the index moved on.
    bool advanceStep(CZQPet* pet);
    // Moves to the step at the index and, when the stop flag is set, hands over.
    void continueWalk(CZQPet* pet);
    void clearPath();
    // The common part of leaving a walk: a pet on the floor is snapped to its tile, the path,
    // a stop asked of this walk and its deadline are dropped and the step actions stopped; false
    // (nothing done) for a pet on a stage object.
    bool leaveWalk(CZQPet* pet);
    // The nearest free tile from a blocked one (four directions, the nearest first).
    stPOINT nearestFree(stPOINT start) const;
    void runStep(CZQPet* pet, const Step& step, float delayFactor);
    bool current() const;
    // The walking motion of the path's first step: the state's own for kinds above 0, the plain
    // walk (5 front, 4 back) for the others.
    void startMotion(CZQPet* pet, uint8_t direction) const;
    // The walking motion for the standing one: 1 and 0 to the state's own, 3 to 5, 2 to 4.
    void walkMotion(CZQPet* pet) const;

    CZQPet* m_pet = nullptr;  // set by every call of the machine; the step callbacks use it
    Tuning m_tuning;
    std::vector<Step> m_path;  // start to goal
    int32_t m_index = 0;
    uint16_t m_next = 0;
    bool m_stop = false;
    std::optional<int64_t> m_deadline;  // ms clock
    stPOINT m_target{};                 // (0, 0) none
};
