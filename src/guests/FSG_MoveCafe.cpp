/*
 * Walks a guest along the street outside the cafe and decides at certain tiles where it goes next.
 * OnUpdate picks a neighbouring tile on the way to the goal and starts a timed move. When that
 * move ends, stepEnd may choose a new goal and then writes the tile to the guest, which is what
 * lets OnUpdate take the next step. A visitor that gets a chair and an order turns toward the
 * door; others go from corner to corner until a street end, where the manager deletes them.
 */
#include "guests/FSG_MoveCafe.h"

#include <cmath>
#include <optional>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "data/CWellRandom.h"
#include "data/CZQBaseSprite.h"
#include "data/PlayEffect.h"
#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr const char* kDoorSound = "Data/Sound/yarro_win_SE_Sys01.mp3";
constexpr float kDoorOpenSeconds = 1.0f;
// A visitor whose order request is still out looks at the door again after this long.
constexpr float kDoorWaitSeconds = 1.0f;
// A street step is this much quicker than a step inside.
constexpr float kStreetStepQuicker = 0.2f;
constexpr int kChairType = 11;
// Tag of the street step, so that a walker standing at its end starts one step at a time.
constexpr int kStreetStepTag = 0x4d43;

bool odd() { return (CWellRandom::getInstance()->WELLRNG512a() & 1u) != 0; }

void hide(CZQBaseSprite* effect)
{
    if (effect)
        effect->setVisible(false);
}

// Zero means no walking motion for this direction; callers then keep the present one.
uint16_t walkMotionFor(uint8_t direction)
{
    if (direction == 2 || direction == 3)
        return CZQGuest::kMotionWalkFront;
    if (direction == 0 || direction == 1)
        return CZQGuest::kMotionWalkBack;
    return 0;
}

}  // namespace

void FSG_MoveCafe::OnEnter(CZQGuest* guest)
{
    m_guest = guest;
    guest->ChangeMotion(CZQGuest::kMotionEnter);
    const engine::Point at = guest->getMapPos();
    const std::optional<guest_states::DoorPlace> door = guest_states::door();
    // The tile the guest stands on tells where it comes from: a street end for a new walker, the
    // door for one that is leaving. On any other tile the walk's three points keep their earlier
    // values.
    if (at == kEndA) {
        m_current = m_next = kEndA;
        m_end = kCornerA;
    } else if (at == kEndB) {
        m_current = m_next = kEndB;
        m_end = kCornerC;
    } else if (door && at == door->tile) {
        const engine::Point outside = door->tile - engine::Point(1, 1);
        guest->setMapPos(outside);
        // The next tile equals the guest's own tile, so the first update takes a step at once.
        m_current = m_next = outside;
        guest->setState(GUEST_LEAVING_STREET);
        m_end = kApproach;
        hide(guest->getOrderCompleteEff());
        hide(guest->getSpecialOrderEff());
    }
    guest->setUsed(true);
    if (const uint16_t motion = walkMotionFor(guest->getDirection()))
        guest->ChangeMotion(motion);
}

void FSG_MoveCafe::OnLeave(CZQGuest* guest)
{
    guest->stopAllActions();
    guest->setState(GUEST_ENTERED);
    m_current = m_next = m_end = engine::Point();
}

void FSG_MoveCafe::OnUpdate(CZQGuest* guest)
{
    m_guest = guest;
    // During a move the next tile is already ahead of the guest's tile, so nothing new starts
    // until stepEnd makes them equal.
    if (guest->getMapPos() != m_next)
        return;
    if (m_next == kEndA) {
        m_next = engine::Point(-7, 49);
        guest->ChangeDirection(4);
    } else if (m_next == kEndB) {
        m_next = engine::Point(43, -7);
        guest->ChangeDirection(1);
    } else if (m_next == m_end) {
        // While no new goal has been chosen, the guest makes a timed move to the tile it is
        // already on. The end of that move runs stepEnd again, so a visitor that found no free
        // chair asks again.
        if (guest->getActionByTag(kStreetStepTag))
            return;
    } else {
        // The x distance is used up before y. From (5, 3) to (7, 4) the tiles are (6, 3), (7, 3)
        // and (7, 4).
        if (m_next.x < m_end.x) {
            m_next.x += 1;
            guest->ChangeDirection(3);
        } else if (m_next.x > m_end.x) {
            m_next.x -= 1;
            guest->ChangeDirection(1);
        } else if (m_next.y < m_end.y) {
            m_next.y += 1;
            guest->ChangeDirection(2);
        } else {
            m_next.y -= 1;
            guest->ChangeDirection(0);
        }
    }
    engine::RefPtr<engine::Node> self(this);
    engine::Action* step = engine::Sequence::create(
        engine::MoveTo::create(guest->getVelocity() - kStreetStepQuicker, guest_states::standPoint(guest, m_next)),
        engine::CallFuncN::create([self, this](engine::Node* node) { stepEnd(node); }));
    step->setTag(kStreetStepTag);
    guest->runAction(step);
    // Kept because stepEnd sets the direction again at the end of the step, and may replace it
    // when the guest is turned away.
    m_walkDirection = guest->getDirection();
    if (const uint16_t motion = walkMotionFor(m_walkDirection); motion && motion != guest->getCurMotion())
        guest->ChangeMotion(motion);
}

void FSG_MoveCafe::stepEnd(engine::Node* /*node*/)
{
    CZQGuest* guest = m_guest;
    // The callback may arrive after the guest has gone on to another state, where these tiles mean
    // nothing.
    const auto* machine = guest ? guest->getStateMachine() : nullptr;
    if (!machine || machine->getCurrentId() != FSG_MOVECAFE)
        return;
    // The guest may go back to the pool here, which may let go of it.
    engine::RefPtr<CZQGuest> keep(guest);
    CZQGuestMgr* mgr = guest_states::manager();
    CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
    const std::optional<guest_states::DoorPlace> door = guest_states::door();
    const bool leaving = guest->getState() == GUEST_LEAVING_STREET;
    const engine::Point approach = guest->getDirection() == 3 ? kApproachWest : kApproach;

    if (m_next == approach) {
        if (appApi().CZQGameLayer.getisFriendMap() || leaving) {
            m_end = odd() ? kCornerC : kCornerB;
        } else if (door && mgr && map) {
            auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(map->getEnableChair());
            // The order is created last, so none is made when an earlier check fails, and the
            // chair is taken only once the order exists. If any check fails the goal stays
            // unchanged.
            if (chair && mgr->getReservationVipNpc() == 0 && mgr->SerchGuest_InCafeAble(guest->getGuestIndex()) &&
                mgr->SerchOrderList_enAble(map->getObjectCount(kChairType, 0, -1)) &&
                mgr->create_cafe_order(guest->getGuestIndex())) {
                chair->setUsed(true);
                guest->setSitChair(chair);
                // For a door at (20, 20) this is (19, 21). Since x is settled first, a walker
                // coming up column 19 passes (19, 19), where its order is checked, before it gets
                // inside.
                m_end = door->tile + engine::Point(-1, 1);
            }
        }
    } else if (door && m_next == door->tile - engine::Point(1, 1)) {
        bool turnAway = leaving;
        if (!leaving) {
            if (mgr && !mgr->fnTemporaryStorageCheck(guest->getGuestIndex())) {
                // Its order has come: the door opens for it.
                guest_states::openDoor(*door, kDoorOpenSeconds);
                playEffect(kDoorSound);
            } else if (mgr && mgr->getDoorGuest() == guest->getGuestIndex()) {
                // Its order request is still out: it waits at the door and looks again.
                guest->ChangeMotion(CZQGuest::kMotionDoorWait);
                engine::RefPtr<engine::Node> self(this);
                guest->runAction(engine::Sequence::create(
                    engine::DelayTime::create(kDoorWaitSeconds),
                    engine::CallFuncN::create([self, this](engine::Node* node) { stepEnd(node); })));
                // Returning here leaves the guest's tile behind the next one, so OnUpdate stays
                // idle and only the delayed callback continues the walk.
                return;
            } else {
                guest->setState(GUEST_LEAVING_STREET);
                turnAway = true;
            }
        }
        if (turnAway) {
            // The guest's tile is not yet updated here, so the row is counted from the tile it
            // came from: reaching (19, 19) from (19, 18) gives (19, 17).
            const engine::Point at = guest->getMapPos();
            m_next = engine::Point(at.x, at.y - 1);
            m_end = kApproach;
            m_walkDirection = 0;
            guest->ChangeMotion(CZQGuest::kMotionWalkBack);
        }
    } else if (door && m_next == door->tile + engine::Point(-1, 1)) {
        if (leaving) {
            guest_states::openDoor(*door, kDoorOpenSeconds);
            playEffect(kDoorSound);
        } else {
            // The walk ends inside, so the tile is set here and the shared code at the end of this
            // method is skipped.
            guest->setMapPos(m_next);
            guest->setState(GUEST_ENTERED);
            guest->MoveCafe_End();
            return;
        }
    } else if (m_next == kEndA || m_next == kEndB) {
        // The guest is finished after this, so the method returns without touching it again.
        if (mgr)
            mgr->DeleteGuest(guest);
        return;
    } else if (m_next == kCornerA || m_next == kCornerB || m_next == kCornerC || m_next == kCornerD) {
        // Still the tile before this one, as it is updated only at the end of the step. Comparing
        // it with the corner shows from which side the walker came.
        const engine::Point from = m_current;
        if (m_next == kCornerA) {
            // A leaving guest coming from this side gets the street end on either draw, while a
            // visitor may also be sent on to another corner.
            if (from.y < kCornerA.y)
                m_end = odd() ? kEndA : (leaving ? kEndA : kCornerD);
            else if (from.y > kCornerA.y)
                m_end = odd() ? kCornerB : kCornerD;
            else
                m_end = odd() ? kEndA : (leaving ? kEndA : kCornerB);
        } else if (m_next == kCornerC) {
            if (from.x > kCornerC.x)
                m_end = guest->getFocus_NPC() ? kCornerB : (odd() ? kCornerB : kCornerD);
            else if (from.y > kCornerC.y)
                m_end = odd() ? kEndB : (leaving ? kEndB : kCornerB);
            else
                m_end = odd() ? kEndB : (leaving ? kEndB : kCornerD);
        } else if (m_next == kCornerB) {
            if (from.y > kCornerB.y)
                m_end = kCornerC;
            else
                m_end = kCornerA;
        } else {
            if (from.y < kCornerD.y)
                m_end = kCornerA;
            else
                m_end = kCornerC;
        }
        if (mgr)
            mgr->setenterCounterGuest(false);
    }

    m_current = m_next;
    guest->ChangeDirection(m_walkDirection);
    if (VAZPanZoomLayer* view = guest_states::view(guest)) {
        // In the strip just in front of the cafe the walker draws below the cafe's front.
        const bool low = door && std::fabs(m_next.x - door->tile.x) <= 3 && m_next.y >= door->tile.y - 7 &&
                         m_next.y < door->tile.y - 1;
        // For a door at (20, 20) the strip covers x from 17 to 23 and y from 13 to 18.
        view->ReorderZNode(guest, m_next, low ? 1 : 0);
    }
    // Completes the step: the guest's tile now equals the next one, so OnUpdate may go on.
    guest->setMapPos(m_next);
}
