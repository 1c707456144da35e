/*
 * Moves a guest over the cafe grid one tile at a time and picks what follows when the path is used
 * up. A walk message leads to PathFind, which fills the path and starts the first step through
 * runStep. When a step's move ends, stepEnd writes the reached tile to the guest; OnUpdate notices
 * that tile, advances the index and starts the next step, or calls arrive after the last one. The
 * callbacks and OnUpdate share the path, the index and the deadline, and do nothing unless this
 * state is current and has a path.
 */
#include "guests/FSG_Move.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CWellRandom.h"
#include "data/ObjData.h"
#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "guests/WalkPath.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "player/CSNGObjectInfo.h"
#include "trade/TradeApi.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

// Tag of the step actions, so that a new path drops the steps of the old one.
constexpr int kStepActionTag = 0x4753;
// Draws of a replacement target before the walk is given up: a start far off the grid can
// never give a valid one.
constexpr int kTargetDraws = 64;
// Door objects.
constexpr int kDoorType = 14;
// A pet stands this much above its tile, times its level scale.
constexpr float kPetLift = 50.0f;

using walk_path::asTile;

using walk_path::tileOf;

// Standing motions become walking ones.
void startWalking(CZQGuest* guest)
{
    // Motions other than the two standing ones are kept as they are.
    switch (guest->getCurMotion()) {
    case CZQGuest::kMotionStandFront: guest->ChangeMotion(CZQGuest::kMotionWalkFront); break;
    case CZQGuest::kMotionStandBack: guest->ChangeMotion(CZQGuest::kMotionWalkBack); break;
    default: break;
    }
    guest->setNamePos_Sit(false);
}

// A door object's place, from its record.
std::optional<guest_states::DoorPlace> doorPlaceOf(engine::Node* node)
{
    // The cast of a null node gives null, so a lookup that found nothing can be passed straight in
    // and comes back empty.
    const auto* object = dynamic_cast<const CSNGCatInnerObj*>(node);
    const CSNGObjectInfo* record = object ? object->getObjInfo() : nullptr;
    if (!record)
        return std::nullopt;
    return guest_states::DoorPlace{record->getMapPos(), record->getMirror(), node};
}

// The pet steps one tile down (toward the viewer) so that the guest stands beside it.
void petStepsDown(CZQGuest* guest, CZQPet* pet)
{
    PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!info)
        return;
    const engine::Point tile = info->getMapPos() + engine::Point(0, 1);
    // The record moves even when there is no view; only the sprite's place and its depth need one.
    // The lift grows with the level scale: at 1.5 the pet is drawn 75 units off the tile's own
    // position.
    info->setMapPos(tile);
    if (VAZPanZoomLayer* view = guest_states::view(guest)) {
        engine::Point at = view->getLocationFromTilePos(tile);
        at.y -= kPetLift * pet->getLevelScale();
        pet->setPosition(at);
        view->ReorderZNode(pet, tile, 0);
    }
}

}  // namespace

// Guards the callbacks, which belong to actions on the guest and not to the state machine. The
// check for an empty path also lets callers use the size less one as a valid last index.
bool FSG_Move::current(const CZQGuest* guest) const
{
    const auto* machine = guest ? guest->getStateMachine() : nullptr;
    return machine && machine->getCurrentId() == FSG_MOVE && !m_path.empty();
}

void FSG_Move::OnEnter(CZQGuest* guest)
{
    m_guest = guest;
    startWalking(guest);
}

void FSG_Move::OnLeave(CZQGuest* guest)
{
    m_guest = guest;
    // The path is emptied first, so current() is false for anything that still calls back.
    // Stopping the actions then takes every action off the guest, not just the tagged steps.
    m_path.clear();
    m_step = 0;
    m_stepDeadline = 0;
    m_lateFrames = 0;
    guest->stopAllActions();
    switch (guest->getCurMotion()) {
    case CZQGuest::kMotionWalkFront: guest->ChangeMotion(CZQGuest::kMotionStandFront); break;
    case CZQGuest::kMotionWalkBack: guest->ChangeMotion(CZQGuest::kMotionStandBack); break;
    default: break;
    }
}

void FSG_Move::OnMsg(CZQGuest* guest, fsm::stFSMEventMsg msg)
{
    m_guest = guest;
    switch (msg.code) {
    case GUEST_WALK_TO:
    case GUEST_WALK_OUT_DOOR:
    case GUEST_WALK_TO_AGAIN: {
        // The message carries the address of a point. PathFind takes it by value, so the point has
        // to live only as long as this call.
        const auto* target = reinterpret_cast<const engine::Point*>(msg.param);
        if (!target)
            return;
        m_step = 0;
        PathFind(guest, guest->getMapPos(), *target, msg.code == GUEST_WALK_OUT_DOOR);
        break;
    }
    case GUEST_WALK_FOLLOW_END_POS: {
        const engine::Point target = guest->getMasterManagerEndPos();
        if (!m_path.empty()) {
            // A target that has shifted by at most two tiles on both axes keeps the present walk,
            // which avoids a new search for each small move. With a path ending at (10, 10), a
            // target of (12, 9) changes nothing, while (13, 10) starts a new path.
            const engine::Point last = tileOf(m_path.back());
            if (std::fabs(last.x - target.x) <= 2 && std::fabs(last.y - target.y) <= 2)
                return;
        }
        // Used here as a plain reset, without a change of state: it drops the old path and halts
        // the guest where it is before the new search.
        OnLeave(guest);
        m_step = 0;
        PathFind(guest, guest->getMapPos(), target, false);
        break;
    }
    default:
        return;
    }
    startWalking(guest);
}

void FSG_Move::PathFind(CZQGuest* guest, engine::Point from, engine::Point to, bool flag)
{
    m_guest = guest;
    const VAZPanZoomLayer* view = guest_states::view(guest);
    const engine::Size size = view ? view->getCurMapSize() : engine::Size();
    // The tile must lie inside both the finder's grid and the present map. The start itself is
    // refused too, so a request to walk to the guest's own tile also ends in a drawn target.
    auto walkable = [&](engine::Point t) {
        return t.x >= 0 && t.y >= 0 && t.x <= CZQPathFinder::kGrid - 1 && t.y <= CZQPathFinder::kGrid - 1 &&
               t.x <= size.width - 1 && t.y <= size.height - 1 && t != from;
    };
    bool found = walkable(to);
    // A bad target is replaced by a tile drawn around the start.
    for (int draws = 0; !found && draws < kTargetDraws; ++draws) {
        CWellRandom* random = CWellRandom::getInstance();
        // A remainder of 0 to 7 less 3 gives an offset from -3 to 4 on each axis.
        const int dx = static_cast<int>(random->WELLRNG512a() % 8) - 3;
        const int dy = static_cast<int>(random->WELLRNG512a() % 8) - 3;
        const auto x = static_cast<int8_t>(static_cast<int>(from.x) + dx);
        const auto y = static_cast<int8_t>(static_cast<int>(from.y) + dy);
        // Drawn tiles are kept at 2 or above: from x = 1 an offset of -3 gives -2, which becomes
        // 2. The result may still be the start or lie outside the map, so it is tested again.
        to = engine::Point(std::max<int>(x, 2), std::max<int>(y, 2));
        found = walkable(to);
    }

    // The steps of an earlier path are no longer wanted.
    while (guest->getActionByTag(kStepActionTag))
        guest->stopActionByTag(kStepActionTag);
    m_path.clear();
    if (found) {
        m_path = CZQPathFinder::getInstance()->PathFind(asTile(from), asTile(to), flag, false);
        // The finder lists the steps from the goal back.
        std::reverse(m_path.begin(), m_path.end());
    }

    if (m_path.empty()) {
        // With no step running, the deadline must be cleared, or OnUpdate would go on counting
        // late frames for a step that no longer exists.
        m_stepDeadline = 0;
        m_lateFrames = 0;
        // A leaving guest that cannot reach the door goes out through it all the same.
        if (guest->getState() != GUEST_TO_DOOR)
            return;
        const std::optional<guest_states::DoorPlace> door = guest_states::door();
        if (!door)
            return;
        guest->ChangeMotion(0);
        guest_states::placeAt(guest, door->tile);
        guest->changeState(FSG_MOVECAFE);
        return;
    }

    m_step = 0;
    // The first step changes the drawing depth halfway through its move; later steps do so after
    // the full step time. At 0.4 seconds per step that is 0.2 against 0.4.
    runStep(guest, guest->getVelocity() / 2);
    const uint8_t direction = guest->getDirection();
    guest->ChangeMotion(direction == 1 || direction == 2 ? CZQGuest::kMotionWalkFront : CZQGuest::kMotionWalkBack);
    guest->ChangeDirection(m_path.front().direction);
}

void FSG_Move::runStep(CZQGuest* guest, float reorderAfter)
{
    // An index outside the path starts nothing and leaves the deadline as it was.
    if (m_step < 0 || m_step >= static_cast<int>(m_path.size()))
        return;
    const float velocity = guest->getVelocity();
    // The actions hold the state while they run.
    engine::RefPtr<engine::Node> self(this);
    engine::Action* move = engine::Sequence::create(
        engine::MoveTo::create(velocity, guest_states::standPoint(guest, tileOf(m_path[static_cast<std::size_t>(m_step)]))),
        engine::CallFuncN::create([self, this](engine::Node* node) { stepEnd(node); }));
    engine::Action* reorder = engine::Sequence::create(
        engine::DelayTime::create(reorderAfter),
        engine::CallFuncN::create([self, this](engine::Node* node) { reorderStep(node); }));
    // Both actions carry the same tag, which is why PathFind stops by tag in a loop until none is
    // left.
    move->setTag(kStepActionTag);
    reorder->setTag(kStepActionTag);
    guest->runAction(move);
    guest->runAction(reorder);
    // The velocity is the length of a step in seconds, so a larger value walks slower. At 0.4 the
    // deadline is 400 + 100 = 500 ms from now.
    m_stepDeadline = guest_states::nowMs() + static_cast<int64_t>(std::lround(velocity * 1000.0f)) + kStepGraceMs;
    m_lateFrames = 0;
}

void FSG_Move::stepEnd(engine::Node* /*node*/)
{
    if (!current(m_guest))
        return;
    const int last = static_cast<int>(m_path.size()) - 1;
    // The index is not advanced here. This only records the tile that was reached; OnUpdate
    // compares it and moves on, so a step is started from one place.
    const int at = std::min(std::max(m_step, 0), last);
    m_guest->setMapPos(tileOf(m_path[static_cast<std::size_t>(at)]));
    // Zero ends the watch on this step, so time spent until the next update does not count as
    // late.
    m_stepDeadline = 0;
    m_lateFrames = 0;
    m_guest->ChangeDirection(walk_path::facingAfter(m_path, at));
}

void FSG_Move::reorderStep(engine::Node* /*node*/)
{
    if (!current(m_guest))
        return;
    if (VAZPanZoomLayer* view = guest_states::view(m_guest))
        view->ReorderZNode(m_guest, walk_path::reorderTile(m_path, m_step), 0);
}

void FSG_Move::OnUpdate(CZQGuest* guest)
{
    m_guest = guest;
    if (!current(guest))
        return;
    const int last = static_cast<int>(m_path.size()) - 1;
    const engine::Point tile = guest->getMapPos();

    // A step whose move was lost: after some frames past its deadline the index follows the
    // guest's tile again.
    if (m_stepDeadline != 0 && guest_states::nowMs() - m_stepDeadline > 0) {
        // Counts updates past the deadline, not time: ten are tolerated and the eleventh starts
        // the re-synchronising. It then repeats on each late update until a step ends or a new one
        // starts, as those reset the count.
        if (++m_lateFrames > kLateFrames) {
            walk_path::resync(m_path, m_step, tile);
        }
    }

    if (!walk_path::onStep(m_path, m_step, tile))
        return;
    ++m_step;
    // With a path of five steps the last index is 4; once the index becomes 5 the walk is over.
    if (m_step <= last) {
        runStep(guest, guest->getVelocity());
        return;
    }
    // Has to stay the final call: it may leave this state or start another path, after which the
    // local tile and last index no longer hold.
    arrive(guest);
}

void FSG_Move::arrive(CZQGuest* guest)
{
    CZQGuestMgr* mgr = guest_states::manager();
    switch (guest->getState()) {
    case GUEST_TO_CHAIR:
        guest->setState(GUEST_SEATED);
        guest->changeState(FSG_SIT);
        break;
    case GUEST_TO_COUNTER:
        if (mgr)
            mgr->fnTemporaryStorageDeleteOrder(guest->getGuestIndex());
        worldApi().CSNGBaseMapMgr.setMenu();
        if (tradeApi().CSNGOrderBoardWnd.isVisible())
            tradeApi().CSNGOrderBoardWnd.settingMenuPage(false);
        guest->changeState(FSG_ORDER);
        break;
    case GUEST_TO_DOOR: {
        const engine::Point at = guest->getMapPos();
        std::optional<guest_states::DoorPlace> door;
        if (VAZPanZoomLayer* view = guest_states::view(guest)) {
            // Looks for a door on the two neighbouring tiles before falling back to the general
            // one. From (10, 10) it tries (10, 11), then (11, 10), so a guest uses the door it
            // stands at.
            door = doorPlaceOf(view->getObjectAtPosition(at + engine::Point(0, 1), kDoorType, true, nullptr));
            if (!door)
                door = doorPlaceOf(view->getObjectAtPosition(at + engine::Point(1, 0), kDoorType, true, nullptr));
        }
        if (!door)
            door = guest_states::door();
        if (!door)
            break;
        // The chair is released only now, at the door. Both sides of the link are cleared, so the
        // chair can be given out again and this guest no longer points to it.
        if (CSNGCatInnerChairObj* chair = guest->getSitChair()) {
            chair->setUsed(false);
            guest->setSitChair(nullptr);
        }
        // A second, short walk through the doorway: for a door at (20, 20) the goal is (19, 19).
        // Its end is handled by the GUEST_OUT_DOOR case.
        guest_states::walkTo(guest, GUEST_OUT_DOOR, GUEST_WALK_OUT_DOOR, door->tile - engine::Point(1, 1));
        guest_states::openDoor(*door, 1.0f);
        if (CZQPet* pet = guest->getmatchPet())
            pet->setWaitNPC(false);
        guest->setCompletOrder(false);
        break;
    }
    case GUEST_TO_SNACK_PET:
        guest->changeState(FSG_SNACKMATCH);
        if (guest->getCurMotion() == CZQGuest::kMotionStandBack)
            guest->ChangeMotion(CZQGuest::kMotionStandFront);
        petStepsDown(guest, guest->getmatchPet());
        break;
    case GUEST_OUT_DOOR: {
        const std::optional<guest_states::DoorPlace> door = guest_states::door();
        if (!door)
            break;
        // The door's tile must be set before the change of state, because FSG_MoveCafe::OnEnter
        // recognises a departing guest by finding it exactly there.
        guest->setMapPos(door->tile);
        guest->changeState(FSG_MOVECAFE);
        break;
    }
    case GUEST_TO_WATCH:
    case GUEST_LEAVING_STREET:
        if (CZQPet* pet = guest->getmatchPet()) {
            pet->setSellLock(true);
            petStepsDown(guest, pet);
        }
        guest->changeState(FSG_SPECTATOR);
        break;
    case GUEST_MANAGER_TO_OBJECT: {
        CSNGCatInnerObj* object = guest->getMasterManagerTouchObj();
        const CSNGObjectInfo* record = object ? object->getObjInfo() : nullptr;
        if (record) {
            const engine::Point g = guest->getMapPos();
            const engine::Point o = record->getMapPos();
            const ObjData* data = object->getObjData();
            const float w = data ? data->getWorkspaceX() : 1;
            const float h = data ? data->getWorkspaceY() : 1;
            uint8_t direction = 0;
            uint16_t motion = CZQGuest::kMotionStandBack;
            // The sides are tested in x first, then y, measured from the object's tile and its
            // size. For an object at (10, 10) with a width of 2, a guest at x = 8 or less gets
            // direction 1 and one at x = 11 or more gets 3. Between those, y decides: at or below
            // 10 less the height gives 2, and all else keeps direction 0 with the back view.
            if (g.x <= o.x - w) {
                direction = 1;
                motion = CZQGuest::kMotionStandFront;
            } else if (g.x >= o.x + 1) {
                direction = 3;
                motion = CZQGuest::kMotionStandBack;
            } else if (g.y <= o.y - h) {
                direction = 2;
                motion = CZQGuest::kMotionStandFront;
            }
            guest->setDirection(direction);
            guest->ChangeMotion(motion);
        }
        // Cleared even when no record was found, so the errand does not keep hold of the object.
        guest->setMasterManagerTouchObj(nullptr);
        guest->changeState(FSG_STANDBY);
        break;
    }
    default:
        break;
    }
}
