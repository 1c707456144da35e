/*
 * Registers the guest's states and gives them their shared helpers for time, places, walks and
 * match pets. A state that is done usually calls leaveByDoor or walkToChair, which pick a tile and
 * pass it to walkTo, and walkTo puts the guest into FSG_MOVE. Door places are looked up afresh on
 * each call, so a moved door is followed. Helpers that return bool report whether a walk was
 * started, and on false the guest is unchanged.
 */
#include "guests/GuestStates.h"

#include <array>
#include <cstdlib>

#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerObj.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/FSG_Drink.h"
#include "guests/FSG_Enter.h"
#include "guests/FSG_MatchWait.h"
#include "guests/FSG_Move.h"
#include "guests/FSG_MoveCafe.h"
#include "guests/FSG_Order.h"
#include "guests/FSG_Sit.h"
#include "guests/FSG_SnackMatch.h"
#include "guests/FSG_Spectator.h"
#include "guests/FSG_Standby.h"
#include "pets/CZQPet.h"
#include "pets/PetWalk.h"
#include "player/CSNGObjectInfo.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/VAZPanZoomLayer.h"

void registerGuestStates(fsm::StateMachine<CZQGuest>& machine)
{
    machine.addState(new FSG_Enter(), FSG_ENTER, false);
    machine.addState(new FSG_Standby(), FSG_STANDBY, true);
    machine.addState(new FSG_Move(), FSG_MOVE, false);
    machine.addState(new FSG_ChangeMotion(), FSG_CHANGEMOTION, false);
    machine.addState(new FSG_Sit(), FSG_SIT, false);
    machine.addState(new FSG_Drink(), FSG_DRINK, false);
    machine.addState(new FSG_MatchWait(), FSG_MATCHWAIT, false);
    machine.addState(new FSG_Order(), FSG_ORDER, false);
    machine.addState(new FSG_SnackMatch(), FSG_SNACKMATCH, false);
    machine.addState(new FSG_Spectator(), FSG_SPECTATOR, false);
    machine.addState(new FSG_Out(), FSG_OUT, false);
    machine.addState(new FSG_MoveCafe(), FSG_MOVECAFE, false);
}

namespace guest_states {

namespace {

// Figures stand this far below their tile's location.
constexpr float kStandDrop = 20.0f;

stPOINT asTile(engine::Point p) { return stPOINT::of(p); }

}  // namespace

int64_t nowMs() { return engine::Clock::nowMillis(); }

// The limit itself does not count: with since 1000 and ms 2000 the result turns true at 3001. If
// the wall clock is set back, the difference shrinks and the wait grows longer.
bool passed(int64_t since, int64_t ms)
{
    return since != 0 && nowMs() - since > ms;
}

CZQGuestMgr* manager() { return CZQGuestMgr::shared(); }

VAZPanZoomLayer* view(const CZQGuest* guest)
{
    if (guest)
        if (auto* parent = dynamic_cast<VAZPanZoomLayer*>(guest->getParent()))
            return parent;
    return VAZPanZoomLayer::current();
}

engine::Point standPoint(const CZQGuest* guest, engine::Point tile)
{
    const VAZPanZoomLayer* v = view(guest);
    // Without a view the result is (0, -20), not a place on the map.
    engine::Point at = v ? v->getLocationFromTilePos(tile) : engine::Point();
    at.y -= kStandDrop;
    return at;
}

// Position and tile are set together so that the drawn figure and the tile used for path searches
// agree.
void placeAt(CZQGuest* guest, engine::Point tile)
{
    if (!guest)
        return;
    guest->setPosition(standPoint(guest, tile));
    guest->setMapPos(tile);
}

std::optional<DoorPlace> door()
{
    const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const std::optional<MapObjectView> found = map ? map->getDoor() : std::nullopt;
    if (!found)
        return std::nullopt;
    DoorPlace place{found->mapPos, found->mirror, found->node};
    // The placed object's record is the one that moves with it.
    if (const auto* object = dynamic_cast<const CSNGCatInnerObj*>(found->node))
        if (const CSNGObjectInfo* record = object->getObjInfo()) {
            place.tile = record->getMapPos();
            place.mirror = record->getMirror();
        }
    return place;
}

// A door at (5, 8) gives (4, 8) when mirrored and (5, 7) otherwise.
engine::Point doorFrontTile(const DoorPlace& d)
{
    return d.mirror ? engine::Point(d.tile.x - 1, d.tile.y) : engine::Point(d.tile.x, d.tile.y - 1);
}

void openDoor(const DoorPlace& d, float seconds)
{
    auto* object = dynamic_cast<CSNGCatInnerObj*>(d.node);
    if (!object)
        return;
    object->setCloseDoorTime(seconds);
    object->ChangeFrame(1);
}

void walkTo(CZQGuest* guest, uint8_t errand, uint16_t code, engine::Point target)
{
    if (!guest || !guest->getStateMachine())
        return;
    guest->setState(errand);
    // No callbacks run here, so a state that starts a walk must reset its own fields, or do so
    // when it is next entered. FSG_MOVE is made current before it gets its event.
    guest->getStateMachine()->setCurrentState(FSG_MOVE);
    engine::Point at = target;
    // The event carries the address of a local, so the receiver must copy the tile before sendMsg
    // returns.
    guest->sendMsg(FSG_MOVE, fsm::stFSMEventMsg{code, reinterpret_cast<intptr_t>(&at)});
}

bool leaveByDoor(CZQGuest* guest)
{
    const std::optional<DoorPlace> d = door();
    if (!guest || !d)
        return false;
    engine::logf("CZQGuest: guest %d leaves by the door", guest->getGuestIndex());
    walkTo(guest, GUEST_TO_DOOR, GUEST_WALK_TO, doorFrontTile(*d));
    return true;
}

// For a chair at (10, 12) the tiles tried are (9, 11), (9, 12), (10, 11) and (10, 12). If none has
// a path, the walk is still started towards (9, 11) and the result is true, so true does not
// promise that the chair can be reached.
bool walkToChair(CZQGuest* guest)
{
    CSNGCatInnerChairObj* chair = guest ? guest->getSitChair() : nullptr;
    const CSNGObjectInfo* record = chair ? chair->getObjInfo() : nullptr;
    if (!record)
        return false;
    const engine::Point base = record->getMapPos() - engine::Point(1, 1);
    engine::Point target = base;
    static constexpr std::array<engine::Point, 4> kOffsets{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};
    CZQPathFinder* finder = CZQPathFinder::getInstance();
    for (const engine::Point offset : kOffsets) {
        const engine::Point candidate = base + offset;
        if (!finder->PathFind(asTile(candidate), asTile(guest->getMapPos()), false, false).empty()) {
            target = candidate;
            break;
        }
    }
    walkTo(guest, GUEST_TO_CHAIR, GUEST_WALK_TO, target);
    return true;
}

// Only the grid value is tested, not whether a path leads there. Around (10, 10) the first
// candidate is (9, 8).
engine::Point freeTileAround(engine::Point tile)
{
    static constexpr std::array<engine::Point, 8> kOffsets{
        {{-1, -2}, {0, -2}, {1, -1}, {1, 0}, {0, 1}, {-1, 1}, {-2, 0}, {-2, -1}}};
    const CZQPathFinder* finder = CZQPathFinder::getInstance();
    for (const engine::Point offset : kOffsets) {
        const engine::Point candidate = tile + offset;
        if (finder->getTileState(asTile(candidate)) != CZQPathFinder::kBlocked)
            return candidate;
    }
    return tile;
}

void releaseMatchPet(CZQGuest* guest, bool toStandby)
{
    if (CZQPet* pet = guest ? guest->getmatchPet() : nullptr) {
        pet->setSellLock(false);
        pet->setWaitNPC(false);
        if (toStandby)
            changePetState(pet, PET_FS_STANDBY);
    }
    // Cleared last, since the pet to unlock is read from this field.
    if (guest)
        guest->setmatchPet(nullptr);
}

// The guest must not be null. Callers come here only when the entry flag is clear; it is set
// before the state change, so the entry is already held when FSG_ENTER begins.
void stayAsVisitor(CZQGuest* guest, CZQGuestMgr* mgr)
{
    guest->setType(GUEST_KIND_NORMAL);
    releaseMatchPet(guest, false);
    if (mgr)
        mgr->setenterCounterGuest(true);
    guest->changeState(FSG_ENTER);
}

void cheerMatchPet(CZQPet* pet, intptr_t playMode)
{
    static constexpr uint16_t kCheerA = 13;
    static constexpr uint16_t kCheerB = 15;
    fsm::StateMachine<CZQPet>* machine = pet ? pet->getStateMachine() : nullptr;
    if (!machine)
        return;
    // The motion and play mode are sent to the state before it is entered, so they are there when
    // it starts. An odd draw gives 13, an even one 15.
    machine->sendMsg(PET_FS_CHANGEMOTION, {(lrand48() & 1) ? kCheerA : kCheerB, playMode});
    changePetState(pet, PET_FS_CHANGEMOTION);
}

} // namespace guest_states
