#pragma once
// The twelve states of a guest's state machine, registered by the guest's constructor, and what
// the states share: the millisecond clock, tiles and places, the walk hand-over and the leave by
// the door. The classes themselves are in the FSG_*.h headers of this folder.
#include <cstdint>
#include <optional>

#include "engine/core/Geometry.h"
#include "pets/StateMachine.h"

class CZQGuest;
class CZQGuestMgr;
class CZQPet;
class VAZPanZoomLayer;

// Ids of the guest's states.
enum eGUEST_STATE : uint16_t {
    FSG_ENTER = 0,
    FSG_STANDBY = 1,  // initial
    FSG_MOVE = 2,
    FSG_CHANGEMOTION = 3,  // registered only
    FSG_SIT = 4,
    FSG_DRINK = 5,
    FSG_MATCHWAIT = 6,
    FSG_ORDER = 7,
    FSG_SNACKMATCH = 8,
    FSG_SPECTATOR = 9,
    FSG_OUT = 10,  // registered only
    FSG_MOVECAFE = 11,
};

// Events of the path walk (FSG_Move); the parameter of 0, 2 and 3 is the address of the target
// tile, valid for the call.
enum eGUEST_WALK_EVENT : uint16_t {
    GUEST_WALK_TO = 0,
    GUEST_WALK_NOTHING = 1,
    GUEST_WALK_OUT_DOOR = 2,  // the path may pass the door
    GUEST_WALK_TO_AGAIN = 3,
    GUEST_WALK_FOLLOW_END_POS = 4,  // the manager NPC follows its MasterManagerEndPos
};

// Registers the twelve states under their ids; standby is made current without OnEnter.
void registerGuestStates(fsm::StateMachine<CZQGuest>& machine);

namespace guest_states {

// The states' clock: milliseconds of the wall clock, compared as signed differences.
int64_t nowMs();
// True once more than `ms` milliseconds have passed since `since` (0 = not set: false).
bool passed(int64_t since, int64_t ms);
// The guest manager of the game layer; null when none.
CZQGuestMgr* manager();
// The world view the guest stands in: its parent when that is one, else the shown one.
VAZPanZoomLayer* view(const CZQGuest* guest);
// Where a figure stands on a tile: the tile's location moved 20 points down.
engine::Point standPoint(const CZQGuest* guest, engine::Point tile);
// Node at the tile's stand point and MapPos = tile.
void placeAt(CZQGuest* guest, engine::Point tile);

// The cafe's door (type 14): its tile and mirror; none without a door.
struct DoorPlace {
    engine::Point tile;
    int mirror = 0;
    engine::Node* node = nullptr;
};
std::optional<DoorPlace> door();
// The door's front tile inside: the tile less one in x when mirrored, else less one in y.
engine::Point doorFrontTile(const DoorPlace& d);
// Opens the door for `seconds` (its close timer) showing frame 1.
void openDoor(const DoorPlace& d, float seconds);

// Hands the guest to the path walk: errand, state 2 current without callbacks, then the walk
// event with the target.
void walkTo(CZQGuest* guest, uint8_t errand, uint16_t code, engine::Point target);
// The leave by the door: errand 6 and a walk to the door's front tile; nothing without a door.
// True when the walk was started.
bool leaveByDoor(CZQGuest* guest);
// The walk back to the chair: the chair's tile - (1, 1) moved by the first of (0, 0), (0, 1),
// (1, 0), (1, 1) from whose tile a path to the guest exists; errand 2. False without a chair.
bool walkToChair(CZQGuest* guest);
// The first tile around (x, y) whose grid value is not blocked, in the order (-1, -2), (0, -2),
// (+1, -1), (+1, 0), (0, +1), (-1, +1), (-2, 0), (-2, -1); the tile itself when all are.
engine::Point freeTileAround(engine::Point tile);

// The guest lets go of its match pet: the pet may be sold again and waits for no guest; with
// `toStandby` it also goes back to its own doings (pet state 0).
void releaseMatchPet(CZQGuest* guest, bool toStandby);
// After a snack or a watched pet, with no other guest coming in, the guest stays on as an ordinary
// visitor: it lets go of its pet, enters again (state 0) and holds the entry for itself.
void stayAsVisitor(CZQGuest* guest, CZQGuestMgr* mgr);
// The pet cheers once (motion 13 or 15, by an `lrand48` draw) in its change-motion state, with the
// state's play mode.
void cheerMatchPet(CZQPet* pet, intptr_t playMode);

} // namespace guest_states
